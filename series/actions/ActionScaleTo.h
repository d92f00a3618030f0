#pragma once
// Tweens the target's scale from what it is when the action begins to an end scale; the goal
// panel makes its highlight jump with it. Without a target it does nothing.

#include "platform/scene/Actions.h"

namespace tessaria::actions {

class ActionScaleTo : public platform::scene::TemporalAction {
public:
    static platform::scene::Pooled<ActionScaleTo> scaleTo(const platform::scene::Actions& actions, float x, float y,
                                                          float duration = 0,
                                                          platform::scene::Interpolation interpolation =
                                                              platform::scene::Interpolation::linear);

    virtual float getX() const { return endX_; }
    virtual float getY() const { return endY_; }
    virtual void setScale(float scale) { endX_ = endY_ = scale; }
    virtual void setScale(float x, float y) {
        endX_ = x;
        endY_ = y;
    }
    virtual void setX(float x) { endX_ = x; }
    virtual void setY(float y) { endY_ = y; }

protected:
    void begin() override;
    void update(float percent) override;

private:
    float startX_ = 0;
    float startY_ = 0;
    float endX_ = 0;
    float endY_ = 0;
};

} // namespace tessaria::actions
