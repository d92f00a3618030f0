#pragma once
// The stock actions and `Actions`, the factory that takes them from a run context's pools.
//
// Holds:
//   PairToAction, PairByAction      bases: two values of the target to an end pair, or by amounts
//   MoveToAction, MoveByAction      position (to a point, optionally by an alignment; by an amount)
//   SizeToAction, SizeByAction      size
//   ScaleToAction, ScaleByAction    scale
//   RotateToAction, RotateByAction  rotation (degrees)
//   ColorAction, AlphaAction        colour, alpha of the colour
//   VisibleAction, TouchableAction  set once
//   RemoveActorAction               takes the target out of its parent, once
//   RunnableAction                  calls a function once
//   DelayAction                     waits, then runs the action it wraps (if any)
//   ParentAction                    base of the composites: owns its children, hands them its actor
//   SequenceAction, ParallelAction  one after the other (one step per frame), all at once
//   RepeatAction                    a number of times, or forever
//   AfterAction                     waits until every other action that was on the actor when it
//                                   was added has ended, then runs the action it wraps
//   Actions                         the factory
//
// Absolute actions read their start value when they begin and end exactly on the end value.
// Relative ones (…By) end exactly at start + amount when nothing else moved the actor meanwhile;
// otherwise they add their part on top of the other changes.
//
//   Actions a = stage.actions();
//   actor.addAction(a.sequence(a.delay(0.2f), a.moveBy(30, 0, 0.5f, Interpolation::pow2Out),
//                              a.run([&] { done = true; })));
//
// A run action stores its function in a std::function: a lambda capturing up to two pointers
// is kept without a heap allocation.

#include "platform/gfx/Align.h"
#include "platform/gfx/Color.h"
#include "platform/scene/Action.h"
#include "platform/scene/Actor.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::scene {

// Moves two values of the target (position, size, scale) from where they are when it begins
// to an end pair.
class PairToAction : public TemporalAction {
public:
    void reset() override;

protected:
    // The value the end pair takes on reset.
    explicit PairToAction(float resetValue = 0) : resetValue_(resetValue), endX_(resetValue), endY_(resetValue) {}
    void begin() override;
    void update(float percent) override;
    virtual gfx::Vector2 read(const Actor& target) const = 0;
    virtual void write(Actor& target, float x, float y) const = 0;

    float resetValue_;
    float startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
};

class MoveToAction : public PairToAction {
public:
    void setPosition(float x, float y) { endX_ = x; endY_ = y; }
    void setPosition(float x, float y, int alignment) { endX_ = x; endY_ = y; alignment_ = alignment; }
    float getX() const { return endX_; }
    float getY() const { return endY_; }
    void setX(float x) { endX_ = x; }
    void setY(float y) { endY_ = y; }
    float getStartX() const { return startX_; }
    float getStartY() const { return startY_; }
    // The point of the actor that moves to (x, y) (platform::gfx::Align flags; bottom-left by default).
    int getAlignment() const { return alignment_; }
    void setAlignment(int alignment) { alignment_ = alignment; }
    void reset() override;

protected:
    gfx::Vector2 read(const Actor& target) const override;
    void write(Actor& target, float x, float y) const override;

private:
    int alignment_ = gfx::Align::bottomLeft;
};

class SizeToAction : public PairToAction {
public:
    void setSize(float width, float height) { endX_ = width; endY_ = height; }
    float getWidth() const { return endX_; }
    float getHeight() const { return endY_; }

protected:
    gfx::Vector2 read(const Actor& target) const override;
    void write(Actor& target, float x, float y) const override;
};

class ScaleToAction : public PairToAction {
public:
    ScaleToAction() : PairToAction(1) {}
    void setScale(float scale) { endX_ = endY_ = scale; }
    void setScale(float x, float y) { endX_ = x; endY_ = y; }
    float getX() const { return endX_; }
    float getY() const { return endY_; }

protected:
    gfx::Vector2 read(const Actor& target) const override;
    void write(Actor& target, float x, float y) const override;
};

// One value changed relatively: exact at the end when nothing else changed it meanwhile.
class RelativeChannel {
public:
    void begin(float current, float amount) {
        start_ = last_ = current;
        amount_ = amount;
        lastPercent_ = 0;
    }
    float step(float current, float percent);

private:
    float start_ = 0, last_ = 0, amount_ = 0, lastPercent_ = 0;
};

// Changes two values of the target (position, size, scale) by an amount.
class PairByAction : public TemporalAction {
public:
    void setAmount(float x, float y) { amountX_ = x; amountY_ = y; }
    float getAmountX() const { return amountX_; }
    float getAmountY() const { return amountY_; }
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;
    virtual gfx::Vector2 read(const Actor& target) const = 0;
    virtual void write(Actor& target, float x, float y) const = 0;

private:
    float amountX_ = 0, amountY_ = 0;
    RelativeChannel x_, y_;
};

class MoveByAction : public PairByAction {
protected:
    gfx::Vector2 read(const Actor& target) const override;
    void write(Actor& target, float x, float y) const override;
};

class SizeByAction : public PairByAction {
public:
    float getAmountWidth() const { return getAmountX(); }
    float getAmountHeight() const { return getAmountY(); }

protected:
    gfx::Vector2 read(const Actor& target) const override;
    void write(Actor& target, float x, float y) const override;
};

class ScaleByAction : public PairByAction {
protected:
    gfx::Vector2 read(const Actor& target) const override;
    void write(Actor& target, float x, float y) const override;
};

class RotateToAction : public TemporalAction {
public:
    void setRotation(float degrees) { end_ = degrees; }
    float getRotation() const { return end_; }
    // Turns the short way round (through at most 180°) instead of by end − start.
    void setUseShortestDirection(bool shortest) { shortest_ = shortest; }
    bool isUseShortestDirection() const { return shortest_; }
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

private:
    float start_ = 0, end_ = 0;
    bool shortest_ = false;
};

class RotateByAction : public TemporalAction {
public:
    void setAmount(float degrees) { amount_ = degrees; }
    float getAmount() const { return amount_; }
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

private:
    float amount_ = 0;
    RelativeChannel rotation_;
};

class ColorAction : public TemporalAction {
public:
    void setEndColor(const gfx::Color& color) { end_ = color; }
    const gfx::Color& getEndColor() const { return end_; }
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

private:
    gfx::Color start_, end_;
};

class AlphaAction : public TemporalAction {
public:
    void setAlpha(float alpha) { end_ = alpha; }
    float getAlpha() const { return end_; }
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

private:
    float start_ = 0, end_ = 0;
};

class VisibleAction : public Action {
public:
    bool act(float delta) override;
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void reset() override;

private:
    bool visible_ = false;
};

class TouchableAction : public Action {
public:
    bool act(float delta) override;
    void setTouchable(Touchable touchable) { touchable_ = touchable; }
    Touchable getTouchable() const { return touchable_; }
    void reset() override;

private:
    Touchable touchable_ = Touchable::enabled;
};

class RemoveActorAction : public Action {
public:
    bool act(float delta) override;
    void restart() override { removed_ = false; }
    void reset() override;

private:
    bool removed_ = false;
};

class RunnableAction : public Action {
public:
    bool act(float delta) override;
    void restart() override { ran_ = false; }
    void reset() override;
    void setRunnable(std::function<void()> runnable) { runnable_ = std::move(runnable); }
    const std::function<void()>& getRunnable() const { return runnable_; }
    // Calls the function (act calls it once).
    void run();

private:
    std::function<void()> runnable_;
    bool ran_ = false;
};

class DelayAction : public DelegateAction {
public:
    bool act(float delta) override;
    void restart() override;
    void reset() override;
    void finish() { time_ = duration_; }
    float getTime() const { return time_; }
    void setTime(float time) { time_ = time; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

private:
    float duration_ = 0;
    float time_ = 0;
};

// Base of the composites: owns its children and hands them its actor.
class ParentAction : public Action {
public:
    void addAction(ActionPtr action);
    const std::vector<ActionPtr>& getActions() const { return actions_; }
    void setActor(Actor* actor) override;
    void restart() override;
    void reset() override;
    bool contains(const Action& action) const override;

protected:
    std::vector<ActionPtr> actions_;
};

class SequenceAction : public ParentAction {
public:
    bool act(float delta) override;
    void restart() override;
    void reset() override;
    int getIndex() const { return static_cast<int>(index_); }

private:
    std::size_t index_ = 0;
};

class ParallelAction : public ParentAction {
public:
    bool act(float delta) override;
    void restart() override;
    void reset() override;

private:
    bool complete_ = false;
};

class RepeatAction : public DelegateAction {
public:
    static constexpr int FOREVER = -1;

    bool act(float delta) override;
    void restart() override;
    void reset() override;
    // Ends after the current repetition.
    void finish() { finished_ = true; }
    int getCount() const { return repeatCount_; }
    void setCount(int count) { repeatCount_ = count; }

private:
    int repeatCount_ = 0;
    int executedCount_ = 0;
    bool finished_ = false;
};

class AfterAction : public DelegateAction {
public:
    bool act(float delta) override;
    void setActor(Actor* actor) override;
    void restart() override;
    void reset() override;
    // How many of the actions it waits for are still running (as of its last act).
    int getWaitingCount() const { return static_cast<int>(waitingFor_.size()); }

private:
    struct Waited {
        const Action* action;
        std::uint32_t serial;
    };
    void rememberOthers();
    std::vector<Waited> waitingFor_;
};

// Takes actions from a run context's pools and sets them up. A small value (one pointer).
class Actions {
public:
    explicit Actions(ActionPools& pools) : pools_(&pools) {}
    ActionPools& pools() const { return *pools_; }

    // A fresh action of any type (custom actions too), from its pool.
    template <class T> Pooled<T> action() const { return pools_->obtain<T>(); }
    // A fresh timed action of any type with its duration and interpolation set.
    template <class T>
    Pooled<T> timed(float duration, Interpolation interpolation = Interpolation::linear) const {
        Pooled<T> a = action<T>();
        a->setDuration(duration);
        a->setInterpolation(interpolation);
        return a;
    }

    Pooled<MoveToAction> moveTo(float x, float y, float duration = 0,
                                Interpolation interpolation = Interpolation::linear) const;
    Pooled<MoveToAction> moveToAligned(float x, float y, int alignment, float duration = 0,
                                       Interpolation interpolation = Interpolation::linear) const;
    Pooled<MoveByAction> moveBy(float amountX, float amountY, float duration = 0,
                                Interpolation interpolation = Interpolation::linear) const;
    Pooled<SizeToAction> sizeTo(float width, float height, float duration = 0,
                                Interpolation interpolation = Interpolation::linear) const;
    Pooled<SizeByAction> sizeBy(float amountWidth, float amountHeight, float duration = 0,
                                Interpolation interpolation = Interpolation::linear) const;
    Pooled<ScaleToAction> scaleTo(float x, float y, float duration = 0,
                                  Interpolation interpolation = Interpolation::linear) const;
    Pooled<ScaleByAction> scaleBy(float amountX, float amountY, float duration = 0,
                                  Interpolation interpolation = Interpolation::linear) const;
    Pooled<RotateToAction> rotateTo(float degrees, float duration = 0,
                                    Interpolation interpolation = Interpolation::linear,
                                    bool useShortestDirection = false) const;
    Pooled<RotateByAction> rotateBy(float degrees, float duration = 0,
                                    Interpolation interpolation = Interpolation::linear) const;
    Pooled<ColorAction> color(const gfx::Color& color, float duration = 0,
                              Interpolation interpolation = Interpolation::linear) const;
    Pooled<AlphaAction> alpha(float alpha, float duration = 0,
                              Interpolation interpolation = Interpolation::linear) const;
    Pooled<AlphaAction> fadeIn(float duration, Interpolation interpolation = Interpolation::linear) const {
        return alpha(1, duration, interpolation);
    }
    Pooled<AlphaAction> fadeOut(float duration, Interpolation interpolation = Interpolation::linear) const {
        return alpha(0, duration, interpolation);
    }

    Pooled<VisibleAction> visible(bool visible) const;
    Pooled<VisibleAction> show() const { return visible(true); }
    Pooled<VisibleAction> hide() const { return visible(false); }
    Pooled<TouchableAction> touchable(Touchable touchable) const;
    // Removes the actor it runs on (or its target).
    Pooled<RemoveActorAction> removeActor() const;
    Pooled<RemoveActorAction> removeActor(Actor& target) const;
    Pooled<RunnableAction> run(std::function<void()> runnable) const;

    Pooled<DelayAction> delay(float duration) const;
    Pooled<DelayAction> delay(float duration, ActionPtr action) const;

    template <class... A> Pooled<SequenceAction> sequence(A&&... actions) const {
        Pooled<SequenceAction> s = action<SequenceAction>();
        (s->addAction(ActionPtr(std::forward<A>(actions))), ...);
        return s;
    }
    template <class... A> Pooled<ParallelAction> parallel(A&&... actions) const {
        Pooled<ParallelAction> p = action<ParallelAction>();
        (p->addAction(ActionPtr(std::forward<A>(actions))), ...);
        return p;
    }
    Pooled<RepeatAction> repeat(int count, ActionPtr action) const;
    Pooled<RepeatAction> forever(ActionPtr action) const;
    // Runs `action` once every other action the actor had when this one was added has ended.
    Pooled<AfterAction> after(ActionPtr action) const;

private:
    ActionPools* pools_;
};

} // namespace platform::scene
