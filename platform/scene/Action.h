#pragma once
// Timed actions: small objects that change an actor over time, owned by the actor they run on,
// taken from per-type pools and given back when they end.
//
// Holds:
//   Action                  the base: act(delta) answers whether the action is done
//   ActionDeleter, Pooled<T>, ActionPtr
//                           the owning handle of a pooled action: destroying it returns the
//                           action to the pool it came from (reset, ready to be reused)
//   ActionPools             the per-type pools of one run context
//   TemporalAction          the timed base: duration, elapsed time, interpolation, reverse;
//                           begin() once, update(percent) every frame, end() once
//   RelativeTemporalAction  a timed action that adds the change of each frame (move by, ...)
//   DelegateAction          wraps one other action (delay, repeat, after)
//
// Where the pools live. An ActionPools object belongs to a run context, never to the process:
// the application keeps one for the whole run and hands it to every stage it makes
// (Stage(viewport, batch, pools)); a stage made without one owns its own. Code with a stage at
// hand takes actions through `stage.actions()` (or `actor.getStage()->actions()`); code that
// works on actors not on any stage (templates, pooled widgets waiting in their pool) uses the
// run context's ActionPools directly: `Actions(pools)`. Every action remembers the pool it came
// from and goes back there when its handle is destroyed, whatever stage its actor is on by then,
// so an actor may move between stages, or leave them all, while its actions run. The pools must
// outlive every action taken from them (development builds check this when the pools go).
//
// Pools keep at most `maxFreePerType` idle actions of each type (100 by default) and destroy
// the rest. Each type's pool is made on first use with its free list reserved at that size, so
// that taking and returning actions allocates nothing once the pools are warm.
//
// Running. Actor::act(delta) calls act(delta) on each of its actions in the order they were
// added; an action that answers true is removed and returned. Actions added during that walk,
// or to any actor of a stage while the stage acts, run from the next frame, whichever actor
// comes first in the walk. An action removed during the walk (by itself, by another action or by
// a callback) is detached at once (its actor becomes none, which composites check after every
// child) and returned to its pool after the walk, so nothing runs on a freed object.
//
// A sequence starts its next child in the frame after the previous one ended, so every step,
// even one of duration 0, takes at least one frame; a delay passes the time left over to the
// action it wraps.

#include "platform/scene/Interpolation.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform::scene {

class Actor;
class ActionPoolBase;

class Action {
public:
    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Advances the action by delta seconds; true when it is done.
    virtual bool act(float delta) = 0;
    // Sets the action back to its start, keeping its settings (repeat and forever call it).
    virtual void restart() {}

    // The actor the action runs on. Set by Actor::addAction (and to none on removal); also
    // becomes the target when no target was set.
    Actor* getActor() const { return actor_; }
    virtual void setActor(Actor* actor);
    // The actor the action changes: the actor it runs on unless set otherwise.
    Actor* getTarget() const { return target_; }
    virtual void setTarget(Actor* target) { target_ = target; }

    // Whether `action` is this action or one of the actions it holds.
    virtual bool contains(const Action& action) const { return &action == this; }

    // Clears the actor, the target and the action's own state, as a fresh action. The pool
    // calls it when the action comes back; derived actions reset their fields and call up.
    virtual void reset();

    // Changes every time the action is taken from its pool: tells a reused action apart from
    // the run it had before.
    std::uint32_t getSerial() const { return serial_; }
    // The pool the action came from (none for an action made outside the pools).
    ActionPoolBase* getPool() const { return pool_; }

private:
    friend class ActionPoolBase;
    friend class Actor;
    Actor* actor_ = nullptr;
    Actor* target_ = nullptr;
    ActionPoolBase* pool_ = nullptr;
    std::uint32_t serial_ = 0;
    // The stage frame during whose act the action was added (0: not during one).
    std::uint64_t addedInFrame_ = 0;
};

// Returns an action to its pool.
struct ActionDeleter {
    void operator()(Action* action) const noexcept;
};

template <class T> using Pooled = std::unique_ptr<T, ActionDeleter>;
using ActionPtr = Pooled<Action>;

class ActionPoolBase {
public:
    virtual ~ActionPoolBase() = default;
    // Resets the action and keeps it idle, or destroys it when enough are idle.
    virtual void free(Action* action) = 0;

    std::size_t idle() const { return idleCount(); }
    // Actions handed out and not yet returned.
    std::size_t outstanding() const { return outstanding_; }
    // Actions made since the pool exists.
    std::size_t created() const { return created_; }
    std::size_t maxFree() const { return maxFree_; }

protected:
    explicit ActionPoolBase(std::size_t maxFree) : maxFree_(maxFree) {}
    virtual std::size_t idleCount() const = 0;
    // Marks an action as coming from this pool for a new use.
    void handOut(Action& action) {
        action.pool_ = this;
        ++action.serial_;
        ++outstanding_;
    }
    void takeBack() {
        assert(outstanding_ > 0);
        --outstanding_;
    }

    std::size_t maxFree_;
    std::size_t outstanding_ = 0;
    std::size_t created_ = 0;

    friend class ActionPools;
};

template <class T> class ActionPool final : public ActionPoolBase {
public:
    explicit ActionPool(std::size_t maxFree) : ActionPoolBase(maxFree) { free_.reserve(maxFree); }

    T* obtain() {
        std::unique_ptr<T> action;
        if (free_.empty()) {
            action = std::make_unique<T>();
            ++created_;
        } else {
            action = std::move(free_.back());
            free_.pop_back();
        }
        handOut(*action);
        return action.release();
    }

    void free(Action* action) override {
        std::unique_ptr<T> owned(static_cast<T*>(action));
        takeBack();
        owned->reset();
        if (free_.size() < maxFree_) free_.push_back(std::move(owned));
    }

    // Makes `count` idle actions now (up to the maximum), so that later takes do not allocate.
    void fill(std::size_t count) {
        for (std::size_t i = 0; i < count && free_.size() < maxFree_; ++i) {
            free_.push_back(std::make_unique<T>());
            ++created_;
        }
    }

    void setMaxFree(std::size_t maxFree) {
        maxFree_ = maxFree;
        if (free_.size() > maxFree_) free_.resize(maxFree_);
        free_.reserve(maxFree_);
    }

private:
    std::size_t idleCount() const override { return free_.size(); }
    std::vector<std::unique_ptr<T>> free_;
};

class ActionPools {
public:
    static constexpr std::size_t DEFAULT_MAX_FREE = 100;

    explicit ActionPools(std::size_t maxFreePerType = DEFAULT_MAX_FREE) : maxFreePerType_(maxFreePerType) {}
    // Development builds assert that every action taken has come back.
    ~ActionPools();
    ActionPools(const ActionPools&) = delete;
    ActionPools& operator=(const ActionPools&) = delete;

    // A fresh action of type T from its pool.
    template <class T> Pooled<T> obtain() { return Pooled<T>(pool<T>().obtain()); }

    // The pool of T, made on first use.
    template <class T> ActionPool<T>& pool() {
        auto it = pools_.find(std::type_index(typeid(T)));
        if (it == pools_.end())
            it = pools_.emplace(std::type_index(typeid(T)), std::make_unique<ActionPool<T>>(maxFreePerType_)).first;
        return static_cast<ActionPool<T>&>(*it->second);
    }

    // Actions of all types handed out and not yet returned.
    std::size_t outstanding() const;
    std::size_t maxFreePerType() const { return maxFreePerType_; }

private:
    std::size_t maxFreePerType_;
    std::unordered_map<std::type_index, std::unique_ptr<ActionPoolBase>> pools_;
};

class TemporalAction : public Action {
public:
    bool act(float delta) override;
    void restart() override;
    void reset() override;

    // Makes the next act() jump to the end.
    void finish() { time_ = duration_; }

    float getTime() const { return time_; }
    void setTime(float time) { time_ = time; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    const Interpolation& getInterpolation() const { return interpolation_; }
    void setInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }
    // Runs the action backwards: update() gets 1 − percent.
    bool isReverse() const { return reverse_; }
    void setReverse(bool reverse) { reverse_ = reverse; }
    bool isComplete() const { return complete_; }

protected:
    // Once, before the first update (reads the start values).
    virtual void begin() {}
    // Every frame with the eased progress, 0 to 1; exactly 1 (or 0 when reversed) on the last.
    virtual void update(float percent) = 0;
    // Once, after the last update.
    virtual void end() {}

private:
    float duration_ = 0;
    float time_ = 0;
    Interpolation interpolation_ = Interpolation::linear;
    bool reverse_ = false;
    bool began_ = false;
    bool complete_ = false;
};

// The value between start and end at percent, landing exactly on each end.
inline float lerpExact(float start, float end, float percent) {
    if (percent == 1) return end;
    return start + (end - start) * percent;
}

class RelativeTemporalAction : public TemporalAction {
public:
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;
    // The part of the whole change that belongs to this frame.
    virtual void updateRelative(float percentDelta) = 0;

private:
    float lastPercent_ = 0;
};

class DelegateAction : public Action {
public:
    void setAction(ActionPtr action);
    Action* getAction() const { return action_.get(); }

    void setActor(Actor* actor) override;
    void setTarget(Actor* target) override;
    void restart() override;
    void reset() override;
    bool contains(const Action& action) const override;

protected:
    ActionPtr action_;
};

} // namespace platform::scene
