/*
 * Plays bursts by giving each light of a fixed set a start point and two parallel actions, a blink
 * and a move. Both blink forms and radial send a light through place, which resets it, and then
 * through run, which needs the group on a stage because the stage makes the actions. The lights
 * are reused, so a burst started during another takes them over where they are.
 */
#include "game/scenes/ui/hud/rewards/SparkleLights.h"

#include "platform/core/Error.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Stage.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace tessaria6::scenes::ui {

using zoltra::widgets::SuperImage;

SparkleLights::SparkleLights(const SuperImage& light, int count, platform::Random& source, float delay)
    : SuperGroup(light.context()), baseLight(&light), maxLights(count), random(&source), initialDelay(delay) {
    assert(count > 0 && count % 4 == 0 && "sparkle lights come in fours");
    // Stops a bad count where asserts are compiled out: 8 passes, 0 and 6 throw.
    if (count <= 0 || count % 4 != 0) throw platform::Error("", "sparkle lights come in fours, not " + std::to_string(count));
    lights.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SuperImage& copy = addActor(light.superCloneKind());
        copy.setTouchable(platform::scene::Touchable::disabled);
        copy.setVisible(false);
        copy.toFront();
        lights.push_back(&copy);
    }
}

std::unique_ptr<zoltra::widgets::SuperWidget> SparkleLights::superClone() const {
    // Built from the base light, not from the current copies, so a tint or scale set on this group
    // does not carry over. The random source is shared.
    return std::make_unique<SparkleLights>(*baseLight, maxLights, *random, initialDelay);
}

void SparkleLights::place(SuperImage& light, float x, float y) {
    light.setPosition(x, y);
    // Drops what an earlier burst left running, which would otherwise go on moving and fading the
    // light.
    light.clearActions();
    light.setVisible(true);
}

void SparkleLights::run(SuperImage& light, float wait, float dx, float dy, float drift) {
    platform::scene::Stage* stage = getStage();
    assert(stage != nullptr && "a burst plays on a stage");
    if (stage == nullptr) return;
    platform::scene::Actions a = stage->actions();
    // The move does not wait for the blink. With a wait of 0.5 and a drift of 1 s, the light is
    // halfway along when it starts to fade in, and both end together at 1.0 s.
    light.addAction(a.parallel(a.sequence(a.delay(wait), a.fadeIn(0.2f), a.delay(0.1f), a.fadeOut(0.2f)),
                               a.moveBy(dx, dy, drift)));
}

void SparkleLights::blink(float x, float y, float width, float height, float dx, float dy) {
    for (SuperImage* light : lights) {
        // A draw of 0.75 with a width of 100 gives x + 25.
        const float px = x + (-width / 2 + random->nextFloat() * width);
        const float py = y + (-height / 2 + random->nextFloat() * height);
        place(*light, px, py);
        // A draw of 0.25 with dx 40 gives 20 - 40 = -20.
        const float driftX = random->nextFloat() * 2 * dx - dx;
        const float driftY = random->nextFloat() * 2 * dy - dy;
        run(*light, initialDelay, driftX, driftY, 1.0f);
    }
}

void SparkleLights::blink(float x, float y, float width, float height) {
    for (SuperImage* light : lights) {
        const float px = x + (-width / 2 + random->nextFloat() * width);
        const float py = y + (-height / 2 + random->nextFloat() * height);
        place(*light, px, py);
        const float wait = initialDelay * random->nextFloat();
        const float driftX = random->nextFloat() * 20 - 10;
        const float driftY = random->nextFloat() * 200 - 100;
        run(*light, wait, driftX, driftY, 1.0f);
    }
}

void SparkleLights::blinkRadial(float x, float y, float radius, float duration) {
    radial(x, y, radius, 0, duration, false);
}

void SparkleLights::blinkRadial(float x, float y, float radius, float jitter, float duration) {
    radial(x, y, radius, jitter, duration, true);
}

void SparkleLights::radial(float x, float y, float radius, float jitter, float duration, bool jittered) {
    // The floor applies before the jitter, so it bounds the base radius and not each light's own.
    const float r0 = std::max(radius, 0.1f);
    const auto n = static_cast<float>(lights.size());
    for (std::size_t i = 0; i < lights.size(); ++i) {
        SuperImage& light = *lights[i];
        place(light, x, y);
        const float r = jittered ? r0 + (random->nextFloat() * 2 * jitter - jitter) : r0;
        const float wait = initialDelay * random->nextFloat();
        // With 8 lights, light 2 leaves at a quarter turn.
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / n;
        run(light, wait, r * std::cos(angle), r * std::sin(angle), duration);
    }
}

void SparkleLights::color(const platform::gfx::Color& tint) {
    for (SuperImage* light : lights) light->setColor(tint);
}

void SparkleLights::hide() {
    // The actions are not cleared: a running burst plays on unseen until place shows the lights
    // again.
    for (SuperImage* light : lights) light->setVisible(false);
}

void SparkleLights::scale(float factor) {
    for (SuperImage* light : lights) light->setScale(factor);
}

void SparkleLights::sendBehind(platform::scene::Actor& actor) {
    toFront();
    actor.toFront();
}

void SparkleLights::toFront() {
    for (SuperImage* light : lights) light->toFront();
}

} // namespace tessaria6::scenes::ui
