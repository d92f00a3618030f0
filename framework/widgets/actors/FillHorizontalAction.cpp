/*
 * Moves one float of an actor over time with pooled actions. The static factories go through
 * timedTo, which takes an action with its duration and interpolation and stores the end value.
 * When the action starts, begin reads the start value from the target, and each update then writes
 * an interpolated value back. The concrete actions differ only in how they read and write that
 * float.
 */
#include "framework/widgets/actors/FillHorizontalAction.h"

#include "framework/widgets/actors/ImagePartial.h"

#include <cassert>

namespace zoltra::actors {

using platform::scene::Interpolation;
using platform::scene::Pooled;

namespace {
// The setter is passed as a member pointer because each action names its own differently; A is
// deduced from it, so callers need not spell out the action type.
template <class A> Pooled<A> timedTo(const platform::scene::Actions& actions, float end, float duration,
                                     Interpolation interpolation, void (A::*set)(float)) {
    Pooled<A> action = actions.timed<A>(duration, interpolation);
    ((*action).*set)(end);
    return action;
}
} // namespace

void ValueToAction::begin() {
    // The start is read here and not in the factory, so an action that begins late starts from the
    // value the target has by then. A failed read falls back to 0, which has no effect on the
    // target because write skips it too.
    if (!read(startValue)) startValue = 0;
}

// From 0.25 to 0.75, a percent of 0.5 writes 0.5.
void ValueToAction::update(float percent) { write(platform::scene::lerpExact(startValue, endValue, percent)); }

void ValueToAction::reset() {
    TemporalAction::reset();
    // A pooled action is used again, so values left here would leak into its next run.
    startValue = endValue = 0;
}

ImagePartial* ValueToAction::partialTarget() {
    // Outside development builds a wrong target is left alone: an exception would escape the
    // actor's act walk.
    auto* image = dynamic_cast<ImagePartial*>(getTarget());
    // With NDEBUG defined the assert disappears and null reaches read and write, which both test
    // for it. A null target ends up here as well, since dynamic_cast of null gives null.
    assert(image != nullptr && "a fill action needs a partial image as its target");
    return image;
}

Pooled<FillHorizontalAction> FillHorizontalAction::fillTo(const platform::scene::Actions& actions, float fill,
                                                          float duration, Interpolation interpolation) {
    return timedTo(actions, fill, duration, interpolation, &FillHorizontalAction::setFill);
}

bool FillHorizontalAction::read(float& value) {
    ImagePartial* image = partialTarget();
    if (image != nullptr) value = image->getHorizontalFillFactor();
    return image != nullptr;
}

void FillHorizontalAction::write(float value) {
    // The image clamps what it is given to [0, 1], although endValue is kept unclamped. A linear
    // run from 0.5 to 1.5 therefore shows a full bar from half of its duration onwards.
    if (ImagePartial* image = partialTarget()) image->setHorizontalFillFactor(value);
}

Pooled<FillVertical> FillVertical::fill(const platform::scene::Actions& actions, float fill, float duration,
                                        Interpolation interpolation) {
    return timedTo(actions, fill, duration, interpolation, &FillVertical::setEndFill);
}

bool FillVertical::read(float& value) {
    ImagePartial* image = partialTarget();
    if (image != nullptr) value = image->getVerticalFillFactor();
    return image != nullptr;
}

void FillVertical::write(float value) {
    if (ImagePartial* image = partialTarget()) image->setVerticalFillFactor(value);
}

Pooled<WidthAction> WidthAction::widthTo(const platform::scene::Actions& actions, float width, float duration,
                                         Interpolation interpolation) {
    // This setWidth is the action's own and only stores endValue; the actor's width changes in
    // write.
    return timedTo(actions, width, duration, interpolation, &WidthAction::setWidth);
}

bool WidthAction::read(float& value) {
    if (getTarget() == nullptr) return false;
    value = getTarget()->getWidth();
    return true;
}

void WidthAction::write(float value) {
    if (getTarget() != nullptr) getTarget()->setWidth(value);
}

} // namespace zoltra::actors
