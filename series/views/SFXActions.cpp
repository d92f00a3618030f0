/*
 * Builds timed actions from the small steps of `Actions`. Whatever a function does to the node
 * directly takes effect at the call, before the caller has attached anything; the steps inside the
 * returned action run later. Several variants only pass fixed numbers to the shared builders
 * `expand`, `lateStartParticles` and `nudge`. With `SFX::act` the widget returns to its pool when
 * the action ends, so the action's length is the effect's lifetime.
 */
#include "series/views/SFXActions.h"

#include "framework/widgets/SuperParticlesBase.h"
#include "platform/gfx/Align.h"

namespace tessaria::views {

using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {
constexpr float HOLD = 5;
} // namespace

// The target is fixed at the call: a node at scale 0.8 with factor 2 grows to 1.6. The node ends
// transparent and still enlarged; the first step puts back the alpha, but not the scale.
SFXActions::ActionPtr SFXActions::expand(const Actions& a, Actor& node, float factor, float duration) {
    node.setVisible(true);
    const float s = factor * node.getScaleX();
    return a.sequence(a.alpha(1), a.scaleTo(s, s, duration, Interpolation::bounce), a.alpha(0, 0.3f));
}

// The endless last step keeps the action from finishing, so the return to the pool that `SFX::act`
// puts after it is not reached, and the caller has to take the widget away itself.
SFXActions::ActionPtr SFXActions::expandAndKeep(const Actions& a, Actor& node) {
    node.setVisible(true);
    const float s = 1.3f * node.getScaleX();
    return a.sequence(a.alpha(1), a.scaleTo(1, 1), a.scaleTo(s, s, 0.2f, Interpolation::bounce),
                      a.forever(a.delay(1)));
}

SFXActions::ActionPtr SFXActions::expansive(const Actions& a, Actor& node) { return expand(a, node, 1.5f, 0.4f); }
SFXActions::ActionPtr SFXActions::expansive2(const Actions& a, Actor& node) { return expand(a, node, 2, 0.4f); }
SFXActions::ActionPtr SFXActions::expansiveFast(const Actions& a, Actor& node) { return expand(a, node, 1.5f, 0.2f); }

SFXActions::ActionPtr SFXActions::expansiveScale(const Actions& a, Actor& node, float factor, float duration) {
    return expand(a, node, factor, duration);
}

SFXActions::ActionPtr SFXActions::expansiveFastForever(const Actions& a, Actor& node) {
    // Read once, outside the loop: each round restarts from scale 1 and goes to this same target,
    // so the node does not grow from round to round. A round takes 0.2 + 0.3 + 0.5 = 1 s.
    const float s = 1.5f * node.getScaleX();
    return a.forever(a.sequence(a.alpha(1), a.scaleTo(1, 1), a.scaleTo(s, s, 0.2f, Interpolation::bounce),
                                a.alpha(0, 0.3f), a.delay(0.5f)));
}

SFXActions::ActionPtr SFXActions::forever(const Actions& a, Actor&) { return a.forever(a.delay(1)); }

SFXActions::ActionPtr SFXActions::hold(const Actions& a, Actor& node) {
    node.setVisible(true);
    return a.delay(HOLD);
}

SFXActions::ActionPtr SFXActions::holdClean(const Actions& a, Actor&) { return a.delay(HOLD); }

SFXActions::ActionPtr SFXActions::lateStart(const Actions& a, Actor& node) {
    node.setVisible(false);
    return a.sequence(a.delay(0.9f), a.show(), a.delay(HOLD));
}

SFXActions::ActionPtr SFXActions::lateStartParticles(const Actions& a, Actor& node, float delay) {
    node.setVisible(false);
    auto* particles = dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&node);
    // The particles restart after the wait, so the burst begins when the node appears and not
    // while it is hidden. The lambda keeps a raw pointer, so the node must outlive the action.
    return a.sequence(a.delay(delay), a.show(), a.run([particles] {
        if (particles == nullptr) return;
        particles->reset();
        particles->start();
    }),
                      a.delay(HOLD));
}

SFXActions::ActionPtr SFXActions::lateStartParticles3(const Actions& a, Actor& node) {
    return lateStartParticles(a, node, 0.3f);
}
SFXActions::ActionPtr SFXActions::lateStartParticles6(const Actions& a, Actor& node) {
    return lateStartParticles(a, node, 0.6f);
}
SFXActions::ActionPtr SFXActions::lateStartParticles9(const Actions& a, Actor& node) {
    return lateStartParticles(a, node, 0.9f);
}
SFXActions::ActionPtr SFXActions::lateStartParticles12(const Actions& a, Actor& node) {
    return lateStartParticles(a, node, 1.2f);
}

SFXActions::ActionPtr SFXActions::showBouncing(const Actions& a, Actor& node) {
    node.setVisible(true);
    node.clearActions();
    // Centres the scaling from the current size, so width and height must be set before this call.
    node.setOrigin(node.getWidth() * 0.5f, node.getHeight() * 0.5f);
    return a.sequence(a.scaleTo(0.3f, 0.3f), a.scaleTo(1, 1, 1, Interpolation::bounceOut));
}

SFXActions::ActionPtr SFXActions::showBouncing(const Actions& a, Actor& node, float delay) {
    node.setVisible(false);
    node.clearActions();
    node.setOrigin(node.getWidth() * 0.5f, node.getHeight() * 0.5f);
    // Shrinks while still hidden, so the node is first seen at 0.3 and not at its earlier scale.
    return a.sequence(a.delay(delay), a.scaleTo(0.3f, 0.3f), a.show(), a.scaleTo(1, 1, 1, Interpolation::bounceOut));
}

SFXActions::ActionPtr SFXActions::showSmoothZoom(const Actions& a, Actor& node) {
    node.setVisible(true);
    node.clearActions();
    node.setOrigin(node.getWidth() * 0.5f, node.getHeight() * 0.5f);
    return a.sequence(a.scaleTo(0.3f, 0.3f), a.scaleTo(1, 1, 0.4f, Interpolation::smoother));
}

// The two relative moves cancel out, so the node ends where it stood: a jump adds 7 to y in 0.07 s
// and takes it off in 0.04 s. The last step leaves touches enabled, whatever they were before.
SFXActions::ActionPtr SFXActions::nudge(const Actions& a, bool untouchable, float dx, float dy) {
    auto s = a.sequence();
    if (untouchable) s->addAction(a.touchable(Touchable::disabled));
    s->addAction(a.moveBy(dx, dy, 0.07f));
    s->addAction(a.moveBy(-dx, -dy, 0.04f));
    if (untouchable) s->addAction(a.touchable(Touchable::enabled));
    return s;
}

SFXActions::ActionPtr SFXActions::jump(const Actions& a, Actor&, bool untouchable) {
    return nudge(a, untouchable, 0, 7);
}

SFXActions::ActionPtr SFXActions::press(const Actions& a, Actor&, bool untouchable) {
    return nudge(a, untouchable, 5, -5);
}

SFXActions::ActionPtr SFXActions::tinyExpand(const Actions& a, Actor& node, bool untouchable) {
    node.setOrigin(platform::gfx::Align::center);
    node.setScale(1);
    auto s = a.sequence();
    if (untouchable) s->addAction(a.touchable(Touchable::disabled));
    s->addAction(a.scaleTo(1.1f, 1.1f, 0.07f));
    s->addAction(a.scaleTo(1, 1, 0.04f));
    if (untouchable) s->addAction(a.touchable(Touchable::enabled));
    return s;
}

} // namespace tessaria::views
