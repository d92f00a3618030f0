/*
 * Turns an arrow image toward its goal and flies it over the battle screen with a particle trail
 * beside it. Both components bind one image per arrow kind when built, and fire() picks one by the
 * kind's ordinal. The boss flight runs by itself, its callbacks being steps of a timed sequence on
 * the group. The hero flight has no timed end: after fire(), update() must run every frame to test
 * the targets and the screen edges, and it ends the flight with at most one callback.
 */
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"

#include "game/battle/ArrowHitable.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/BoardUI.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

platform::gfx::Vector2 unitAt(float degrees) {
    const float radians = degrees * PI / 180;
    return {std::cos(radians), std::sin(radians)};
}

// The arrow's centre at (x, y), turned about its centre, in front of its fellows, shown.
void aim(SuperImage& image, float x, float y, float angle) {
    // An unfinished flight's moveTo would go on pulling the image away from its new start.
    image.clearActions();
    image.setPosition(x - image.getWidth() / 2, y - image.getHeight() / 2);
    image.setOrigin(image.getWidth() / 2, image.getHeight() / 2);
    image.setRotation(angle);
    image.toFront();
    image.setVisible(true);
}

template <std::size_t N>
std::array<SuperImage*, N> bindImages(const platform::scene::Group& in, std::string_view file,
                                      const std::array<std::string_view, N>& names,
                                      SuperImage& (*finder)(const platform::scene::Group&, std::string_view,
                                                            std::string_view)) {
    std::array<SuperImage*, N> images{};
    for (std::size_t i = 0; i < N; ++i) {
        images[i] = &finder(in, file, names[i]);
        images[i]->setTouchable(Touchable::disabled);
    }
    return images;
}

} // namespace

// Works from the slope z = y / x: slopes below 1 use one rational formula, steeper ones its mirror
// taken from a right angle, and the signs of x and y then choose the half turn. (0, 0) gives 0.
float fastAtan2(float y, float x) {
    if (x == 0.0f) {
        if (y > 0.0f) return PI / 2;
        if (y == 0.0f) return 0.0f;
        return -PI / 2;
    }
    const float z = y / x;
    if (std::fabs(z) < 1.0f) {
        const float atan = z / (1.0f + 0.28f * z * z);
        if (x < 0.0f) return y < 0.0f ? atan - PI : atan + PI;
        return atan;
    }
    // For y = 2, x = 1 this is 1.571 - 2 / 4.28 = 1.104. With x = -1 the slope is -2 and the
    // result 2.038, already in the upper left quarter, so only a negative y needs the half turn
    // taken off.
    const float atan = PI / 2 - z / (z * z + 0.28f);
    return y < 0.0f ? atan - PI : atan;
}

// ---- the boss arrow

ComponentFiredArrowBossQyr6::ComponentFiredArrowBossQyr6(BoardUI& ui) : Component(ui) {
    group = &find<SuperGroup>(hud::GROUP_BOSS_ARROW);
    // The flights of an earlier build of the level are not this one's to finish.
    group->clearActions();
    group->setTouchable(Touchable::disabled);
    arrowImages = bindImages(*group, stageUIFile(), hud::IMG_BOSS_ARROWS, &Component::findOn<SuperImage>);
    partArrowTrail = &find<SuperParticles>(*group, hud::PART_BOSS_ARROW_TRAIL);
    partArrowTrail->setTouchable(Touchable::disabled);
    for (SuperImage* image : arrowImages) image->clearActions();
    partArrowTrail->clearActions();
    partArrowTrail->setVisible(false);
    group->setVisible(true);
    hide();
}

void ComponentFiredArrowBossQyr6::hide() {
    Component::hide();
    for (SuperImage* image : arrowImages) image->setVisible(false);
}

void ComponentFiredArrowBossQyr6::fire(Arrow kind, float startX, float startY, float targetX, float targetY,
                                       float duration, Callback onImpact, Callback onDone) {
    const platform::scene::Actions a = actions();
    const float angle = fastAtan2(targetY - startY, targetX - startX) * 180 / PI;
    imgArrow = arrowImages[static_cast<std::size_t>(kind.ordinal())];
    arrow = kind;
    // pos holds the unit direction of flight, not a place.
    pos = unitAt(angle);
    displayed = true;

    aim(*imgArrow, startX, startY, angle);
    imgArrow->addAction(a.moveTo(targetX - imgArrow->getWidth() / 2, targetY - imgArrow->getHeight() / 2, duration,
                                 Interpolation::linear));

    // The flight's callbacks keep their own clock on the group, not on the image: a newer
    // arrow of the same kind takes the image over, and this flight still lands and ends.
    ++flightsInAir;
    // With a duration of 0.5 the impact is called at 0.5 s and the end at 2.2 s. The first delay
    // must equal the image's moveTo time, or the impact would not match what is seen.
    group->addAction(a.sequence(a.delay(duration), a.run([onImpact = std::move(onImpact)] {
                                    if (onImpact) onImpact();
                                }),
                                a.delay(REST_SECONDS), a.run([this, onDone = std::move(onDone)] {
                                    // The count drops before the callback, so an onDone that reads
                                    // it or fires again finds this flight already ended.
                                    --flightsInAir;
                                    if (onDone) onDone();
                                })));

    partArrowTrail->clearActions();
    // The trail starts ahead of the arrow's centre: at angle 0 an image 200 wide puts it 100 to
    // the right. It ends where the arrow's centre also stops, so the gap closes during the flight.
    partArrowTrail->setPosition(startX + imgArrow->getWidth() * pos.x * 0.5f,
                                startY + imgArrow->getHeight() * pos.y * 0.5f);
    partArrowTrail->reset();
    partArrowTrail->start();
    partArrowTrail->toFront();
    partArrowTrail->setVisible(true);
    partArrowTrail->addAction(a.sequence(a.moveTo(targetX, targetY, duration, Interpolation::linear), a.hide()));
}

// ---- the hero's arrow

ComponentFiredArrow::ComponentFiredArrow(BoardUI& ui) : Component(ui) {
    auto& group = find<SuperGroup>(hud::GROUP_FIRED_ARROW);
    group.setTouchable(Touchable::disabled);
    group.setVisible(true);
    arrowImages = bindImages(group, stageUIFile(), hud::IMG_FIRED_ARROWS, &Component::findOn<SuperImage>);
    partArrowTrail = &find<SuperParticles>(group, hud::PART_FIRED_ARROW_TRAIL);
    partArrowTrail->setTouchable(Touchable::disabled);
    for (SuperImage* image : arrowImages) image->clearActions();
    partArrowTrail->clearActions();
    partArrowTrail->setVisible(false);
    hide();
}

void ComponentFiredArrow::hide() {
    Component::hide();
    for (SuperImage* image : arrowImages) image->setVisible(false);
}

void ComponentFiredArrow::fire(Arrow kind, float x, float y, float angle, float duration, Callback hit,
                               Callback oob) {
    const platform::scene::Actions a = actions();
    imgArrow = arrowImages[static_cast<std::size_t>(kind.ordinal())];
    arrow = kind;
    // Firing while an arrow is still in the air replaces its callbacks, so the earlier flight ends
    // without calling either and is not counted.
    onHit = std::move(hit);
    onOOB = std::move(oob);
    pos = unitAt(angle);
    // The duration is the time for 2000 units, not for the way to a target: 0.5 s means 4000 units
    // a second.
    const float farX = x + FAR * pos.x, farY = y + FAR * pos.y;
    displayed = true;

    aim(*imgArrow, x, y, angle);
    imgArrow->addAction(a.moveTo(farX - imgArrow->getWidth() / 2, farY - imgArrow->getHeight() / 2, duration,
                                 Interpolation::linear));

    partArrowTrail->clearActions();
    partArrowTrail->setPosition(x + imgArrow->getWidth() * pos.x * 0.5f, y + imgArrow->getHeight() * pos.y * 0.5f);
    partArrowTrail->reset();
    partArrowTrail->start();
    partArrowTrail->toFront();
    partArrowTrail->setVisible(true);
    partArrowTrail->addAction(a.sequence(a.moveTo(farX, farY, duration, Interpolation::linear), a.hide()));
}

// Targets are tried in the order they registered and the first match wins. The box tested is the
// image's unturned rectangle, as its rotation is not passed on. imgArrow must be set, which
// update() checks first.
ArrowHitable* ComponentFiredArrow::hitObject() const {
    for (ArrowHitable* target : hitables)
        if (target->isActive() && target->isSensibleToArrowTargetting(arrow.getTargetting()) &&
            target->hit(imgArrow->getX(), imgArrow->getY(), imgArrow->getWidth(), imgArrow->getHeight()))
            return target;
    return nullptr;
}

bool ComponentFiredArrow::outOfBounds() const {
    // The rectangle holds its edges.
    const float x = imgArrow->getX(), y = imgArrow->getY();
    // Only the image's own x and y are tested: an arrow 200 wide is out on the left as soon as x
    // drops below 0, but on the right only once x passes 1920 and all of it is beyond the edge.
    return x < bounds.x || y < bounds.y || x > bounds.x + bounds.width || y > bounds.y + bounds.height;
}

void ComponentFiredArrow::endFlight() {
    imgArrow->clearActions();
    imgArrow->setVisible(false);
}

void ComponentFiredArrow::update() {
    // Visibility marks a flight as under way, so hide() in mid-flight stops the checks too: no
    // callback runs and the flight is not counted.
    if (imgArrow == nullptr || !imgArrow->isVisible()) return;
    ArrowHitable* target = hitObject();
    if (target == nullptr && !outOfBounds()) return;
    const float x = imgArrow->getX(), y = imgArrow->getY();
    endFlight();
    // The flight is over before anyone hears of it: a completion that fires the next arrow at
    // once replaces these callbacks while one of them is still running, and counts this one.
    ++firingCount;
    // Both members are emptied, so the callback that does not apply is dropped here and cannot run
    // for a later flight.
    Callback hit = std::exchange(onHit, {});
    Callback gone = std::exchange(onOOB, {});
    if (target != nullptr) {
        target->impacted(arrow, x, y);
        if (hit) hit();
    } else if (gone) {
        gone();
    }
}

} // namespace tessaria6::scenes::ui
