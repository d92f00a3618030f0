#pragma once
// Timed actions on bars: the horizontal or vertical fill of a partial image, or any actor's
// width, from its value when the action begins to the end value (exactly, at the end).
//
// Holds: ValueToAction (what the three share), FillHorizontalAction, FillVertical, WidthAction.
//
//   image.addAction(FillHorizontalAction::fillTo(stage.actions(), 0.75f, 0.4f, Interpolation::pow2Out));
//
// The fill actions take an ImagePartial (or a kind derived from it) as target; any other target
// is a programming error that development builds assert on.

#include "platform/scene/Action.h"
#include "platform/scene/Actions.h"

namespace zoltra::actors {

class ImagePartial;

// One float of the target, moved from its value at the start to `endValue`.
class ValueToAction : public platform::scene::TemporalAction {
public:
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;
    // The target's value, and setting it; a target of the wrong kind reads and takes nothing.
    virtual bool read(float& value) = 0;
    virtual void write(float value) = 0;
    ImagePartial* partialTarget();

    float startValue = 0;
    float endValue = 0;
};

class FillHorizontalAction : public ValueToAction {
public:
    static platform::scene::Pooled<FillHorizontalAction>
    fillTo(const platform::scene::Actions& actions, float fill, float duration,
           platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    void setFill(float fill) { endValue = fill; }
    float getFill() const { return endValue; }

protected:
    bool read(float& value) override;
    void write(float value) override;
};

class FillVertical : public ValueToAction {
public:
    static platform::scene::Pooled<FillVertical>
    fill(const platform::scene::Actions& actions, float fill, float duration,
         platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    void setEndFill(float fill) { endValue = fill; }
    float getEndFill() const { return endValue; }

protected:
    bool read(float& value) override;
    void write(float value) override;
};

class WidthAction : public ValueToAction {
public:
    static platform::scene::Pooled<WidthAction>
    widthTo(const platform::scene::Actions& actions, float width, float duration,
            platform::scene::Interpolation interpolation = platform::scene::Interpolation::linear);

    void setWidth(float width) { endValue = width; }
    float getWidth() const { return endValue; }

protected:
    bool read(float& value) override;
    void write(float value) override;
};

} // namespace zoltra::actors
