#pragma once
// The stock timed actions of effect widgets and a few buttons: show a node, hold it, expand it
// with a bounce and fade it, start it late, restart its particles, and the small press, jump and
// zoom feedbacks. Each factory changes a few of the node's properties at once and returns one
// new action (most often a sequence) that the caller attaches; no factory attaches anything.
//
// The two-argument factories have the shape of the effect registry's action function and are
// passed to `SFX::act` as they stand. Lengths, at a glance: expansive, expansive2 0.7 s;
// expansiveFast 0.5 s; expansiveScale its duration + 0.3 s; hold, holdClean 5 s; lateStart 5.9 s;
// lateStartParticles3/6/9/12 5.3/5.6/5.9/6.2 s; showBouncing 1 s (+ its delay); showSmoothZoom
// 0.4 s; jump, press, tinyExpand 0.11 s; expandAndKeep, expansiveFastForever and forever never end.
//
// The target scales are a factor times the node's x scale read at call time, set on both axes.

#include "platform/scene/Actions.h"

namespace tessaria::views {

class SFXActions {
public:
    using Actions = platform::scene::Actions;
    using Actor = platform::scene::Actor;
    using ActionPtr = platform::scene::ActionPtr;

    SFXActions() = delete;

    static ActionPtr expandAndKeep(const Actions& a, Actor& node);
    static ActionPtr expansive(const Actions& a, Actor& node);
    static ActionPtr expansive2(const Actions& a, Actor& node);
    static ActionPtr expansiveFast(const Actions& a, Actor& node);
    static ActionPtr expansiveFastForever(const Actions& a, Actor& node);
    static ActionPtr expansiveScale(const Actions& a, Actor& node, float factor, float duration);
    static ActionPtr forever(const Actions& a, Actor& node);
    static ActionPtr hold(const Actions& a, Actor& node);
    static ActionPtr holdClean(const Actions& a, Actor& node);
    static ActionPtr lateStart(const Actions& a, Actor& node);
    // The node must be a particle widget (zoltra::widgets::SuperParticles); any other node is
    // only shown late.
    static ActionPtr lateStartParticles3(const Actions& a, Actor& node);
    static ActionPtr lateStartParticles6(const Actions& a, Actor& node);
    static ActionPtr lateStartParticles9(const Actions& a, Actor& node);
    static ActionPtr lateStartParticles12(const Actions& a, Actor& node);
    static ActionPtr showBouncing(const Actions& a, Actor& node);
    static ActionPtr showBouncing(const Actions& a, Actor& node, float delay);
    static ActionPtr showSmoothZoom(const Actions& a, Actor& node);
    // With `untouchable`, the node takes no touches while it moves.
    static ActionPtr jump(const Actions& a, Actor& node, bool untouchable);
    static ActionPtr press(const Actions& a, Actor& node, bool untouchable);
    static ActionPtr tinyExpand(const Actions& a, Actor& node, bool untouchable);

private:
    static ActionPtr expand(const Actions& a, Actor& node, float factor, float duration);
    static ActionPtr lateStartParticles(const Actions& a, Actor& node, float delay);
    static ActionPtr nudge(const Actions& a, bool untouchable, float dx, float dy);
};

} // namespace tessaria::views
