/*
 * Changes an actor's properties over time or at one stroke, and combines such changes into
 * sequences, parallels, repeats and waits. Timed actions note a start value in begin and write to
 * the target in update; the pair bases do so through the read and write of their subclasses.
 * Relative changes go through RelativeChannel, so they add up with changes made elsewhere.
 * Composites and wrappers call act on what they hold until it returns true, and some then check
 * that they still have an actor, since a child may have taken them off it. restart rewinds
 * progress, while reset also restores the default settings.
 */
#include "platform/scene/Actions.h"

#include <algorithm>
#include <cmath>

namespace platform::scene {

// --- RelativeChannel --------------------------------------------------------------------------------

float RelativeChannel::step(float current, float percent) {
    float value;
    // The exact float comparison is meant: last_ is the very value handed out by the previous
    // step, so any difference counts as a change from outside.
    if (current == last_) {
        // Nobody else changed the value since our last step: place it from the start, so that
        // the end lands exactly on start + amount.
        value = percent == 1 ? start_ + amount_ : start_ + amount_ * percent;
    } else {
        // Someone else changes it too: add our share on top, and measure from here on.
        value = current + amount_ * (percent - lastPercent_);
        // Moves the start to where it would have been with the outside change included, so later
        // steps can use the exact branch again. With start 0 and amount 10, the step at 0.5 gives
        // 5; if someone then sets 8, the step at 0.75 gives 8 + 10 * 0.25 = 10.5 and start_
        // becomes 3, so the end is 13: our 10 plus their 3.
        start_ = value - amount_ * percent;
    }
    // The caller has to write this value to the target as it is, or the next step takes the
    // difference for someone else's change.
    last_ = value;
    lastPercent_ = percent;
    return value;
}

// --- pairs of values ----------------------------------------------------------------------------

void PairToAction::begin() {
    if (const Actor* target = getTarget()) {
        // Read here and not when the action is set up, so a move that follows another in a
        // sequence starts from where that one ended.
        const gfx::Vector2 start = read(*target);
        startX_ = start.x;
        startY_ = start.y;
    }
}

void PairToAction::update(float percent) {
    if (Actor* target = getTarget()) write(*target, lerpExact(startX_, endX_, percent), lerpExact(startY_, endY_, percent));
}

void PairToAction::reset() {
    TemporalAction::reset();
    startX_ = startY_ = 0;
    // The constructor's value is 1 for ScaleToAction and 0 for position and size, so a reused
    // scale action with no end set goes to normal scale and not to nothing.
    endX_ = endY_ = resetValue_;
}

void PairByAction::begin() {
    if (const Actor* target = getTarget()) {
        const gfx::Vector2 start = read(*target);
        // Each value has its own channel: an outside change to x leaves y on its exact path.
        x_.begin(start.x, amountX_);
        y_.begin(start.y, amountY_);
    }
}

void PairByAction::update(float percent) {
    if (Actor* target = getTarget()) {
        // The target is read anew in each update because the channels find outside changes by
        // comparing this value with their last one.
        const gfx::Vector2 current = read(*target);
        const float x = x_.step(current.x, percent);
        const float y = y_.step(current.y, percent);
        write(*target, x, y);
    }
}

void PairByAction::reset() {
    TemporalAction::reset();
    // The channels need no clearing, since their begin overwrites all four of their fields.
    amountX_ = amountY_ = 0;
}

// Must measure the same point that write places; with different alignments the actor would jump at
// the first update.
gfx::Vector2 MoveToAction::read(const Actor& t) const { return {t.getX(alignment_), t.getY(alignment_)}; }
void MoveToAction::write(Actor& t, float x, float y) const { t.setPosition(x, y, alignment_); }

void MoveToAction::reset() {
    PairToAction::reset();
    // Actions::moveTo doesn't set an alignment, so one left over from an earlier use would shift
    // its end point.
    alignment_ = gfx::Align::bottomLeft;
}

gfx::Vector2 SizeToAction::read(const Actor& t) const { return {t.getWidth(), t.getHeight()}; }
void SizeToAction::write(Actor& t, float x, float y) const { t.setSize(x, y); }

gfx::Vector2 ScaleToAction::read(const Actor& t) const { return {t.getScaleX(), t.getScaleY()}; }
void ScaleToAction::write(Actor& t, float x, float y) const { t.setScale(x, y); }

// No alignment is needed here: a shift by an amount is the same whichever point of the actor is
// measured.
gfx::Vector2 MoveByAction::read(const Actor& t) const { return {t.getX(), t.getY()}; }
void MoveByAction::write(Actor& t, float x, float y) const { t.setPosition(x, y); }

gfx::Vector2 SizeByAction::read(const Actor& t) const { return {t.getWidth(), t.getHeight()}; }
void SizeByAction::write(Actor& t, float x, float y) const { t.setSize(x, y); }

gfx::Vector2 ScaleByAction::read(const Actor& t) const { return {t.getScaleX(), t.getScaleY()}; }
void ScaleByAction::write(Actor& t, float x, float y) const { t.setScale(x, y); }

// --- rotation -------------------------------------------------------------------------------------

void RotateToAction::begin() {
    Actor* target = getTarget();
    if (target == nullptr) return;
    start_ = target->getRotation();
}

void RotateToAction::update(float percent) {
    Actor* target = getTarget();
    if (target == nullptr) return;
    // The plain way follows the numbers: from 350 to 10 it turns back through 340 degrees.
    if (!shortest_) {
        target->setRotation(lerpExact(start_, end_, percent));
        return;
    }
    // The short way may arrive a full turn away from end_, such as at 370 for an end of 10, so the
    // last update writes end_ itself.
    if (percent == 1) {
        target->setRotation(end_);
        return;
    }
    // The difference brought into [-180, 180).
    const float delta = std::fmod(std::fmod(end_ - start_, 360.0f) + 540.0f, 360.0f) - 180.0f;
    // From 350 to 10 the difference is -340; adding 540 gives 200, and taking off 180 leaves 20,
    // so the turn runs from 350 up towards 370. The 540 is 360 + 180: fmod keeps the sign of its
    // first argument, and the extra turn makes the sum positive before the second fmod. A
    // difference of exactly half a turn, 180 or -180, comes out as -180.
    target->setRotation(start_ + delta * percent);
}

void RotateToAction::reset() {
    TemporalAction::reset();
    start_ = end_ = 0;
    shortest_ = false;
}

void RotateByAction::begin() {
    Actor* target = getTarget();
    if (target == nullptr) return;
    rotation_.begin(target->getRotation(), amount_);
}

void RotateByAction::update(float percent) {
    Actor* target = getTarget();
    if (target == nullptr) return;
    // The channel gets the rotation as it is now, so two rotations running on one actor add up
    // instead of overwriting each other.
    target->setRotation(rotation_.step(target->getRotation(), percent));
}

void RotateByAction::reset() {
    TemporalAction::reset();
    amount_ = 0;
}

// --- colour ---------------------------------------------------------------------------------------

void ColorAction::begin() {
    Actor* target = getTarget();
    if (target == nullptr) return;
    start_ = target->getColor();
}

void ColorAction::update(float percent) {
    Actor* target = getTarget();
    if (target == nullptr) return;
    // At 0 the stored colour goes back unchanged, without passing through the interpolation.
    if (percent == 0) {
        target->setColor(start_);
        return;
    }
    // Alpha is written along with the other three, so beside an AlphaAction on the same target,
    // whichever updates later in the frame decides the alpha.
    target->setColor(gfx::Color{lerpExact(start_.r, end_.r, percent), lerpExact(start_.g, end_.g, percent),
                                lerpExact(start_.b, end_.b, percent), lerpExact(start_.a, end_.a, percent)});
}

void ColorAction::reset() {
    TemporalAction::reset();
    start_ = end_ = gfx::Color{};
}

void AlphaAction::begin() {
    Actor* target = getTarget();
    if (target == nullptr) return;
    start_ = target->getColor().a;
}

void AlphaAction::update(float percent) {
    Actor* target = getTarget();
    if (target == nullptr) return;
    // Leaves red, green and blue alone, so a fade can run while something else changes them.
    target->setAlpha(percent == 0 ? start_ : lerpExact(start_, end_, percent));
}

void AlphaAction::reset() {
    TemporalAction::reset();
    start_ = end_ = 0;
}

// --- one-shot actions -----------------------------------------------------------------------------

bool VisibleAction::act(float) {
    // No flag records that this has run: acting again only sets the same value again.
    if (Actor* target = getTarget()) target->setVisible(visible_);
    return true;
}

void VisibleAction::reset() {
    Action::reset();
    visible_ = false;
}

bool TouchableAction::act(float) {
    if (Actor* target = getTarget()) target->setTouchable(touchable_);
    return true;
}

void TouchableAction::reset() {
    Action::reset();
    touchable_ = Touchable::enabled;
}

bool RemoveActorAction::act(float) {
    if (!removed_) {
        // Set before the call, so an act that arrives during remove or after it does nothing until
        // restart clears the flag.
        removed_ = true;
        if (Actor* target = getTarget()) target->remove();
    }
    return true;
}

void RemoveActorAction::reset() {
    Action::reset();
    removed_ = false;
}

bool RunnableAction::act(float) {
    if (!ran_) {
        // Marked before the call, so the function isn't called a second time if it leads back into
        // act. The flag also matters in a ParallelAction, which goes on calling children that have
        // ended.
        ran_ = true;
        run();
    }
    return true;
}

void RunnableAction::run() {
    // Calling an empty std::function throws, so an action with no function set just ends.
    if (runnable_) runnable_();
}

void RunnableAction::reset() {
    Action::reset();
    // Lets go of whatever the function captured, instead of holding it until the next use.
    runnable_ = nullptr;
    ran_ = false;
}

// --- delay ----------------------------------------------------------------------------------------

bool DelayAction::act(float delta) {
    if (time_ < duration_) {
        time_ += delta;
        if (time_ < duration_) return false;
        // Only the time beyond the delay goes to the wrapped action. With a duration of 0.2 and
        // 0.15 already waited, a delta of 0.1 passes on 0.05; later calls skip this block and pass
        // their full delta.
        delta = time_ - duration_;
    }
    // With nothing wrapped, the time left over is dropped; a following action in a sequence starts
    // with the next act.
    if (action_ == nullptr) return true;
    return action_->act(delta);
}

void DelayAction::restart() {
    DelegateAction::restart();
    time_ = 0;
}

void DelayAction::reset() {
    DelegateAction::reset();
    duration_ = 0;
    time_ = 0;
}

// --- composites -----------------------------------------------------------------------------------

void ParentAction::addAction(ActionPtr action) {
    assert(action != nullptr);
    // A child added while the composite is already on an actor gets that actor now; otherwise
    // setActor hands it over later.
    if (getActor() != nullptr) action->setActor(getActor());
    actions_.push_back(std::move(action));
}

void ParentAction::setActor(Actor* actor) {
    for (ActionPtr& a : actions_) a->setActor(actor);
    Action::setActor(actor);
}

void ParentAction::restart() {
    for (ActionPtr& a : actions_) a->restart();
}

void ParentAction::reset() {
    Action::reset();
    // Children go back to their pools; the vector keeps its room for the next use.
    actions_.clear();
}

bool ParentAction::contains(const Action& action) const {
    if (Action::contains(action)) return true;
    // Asks the children in turn, so an action is found at any depth of nested composites.
    // AfterAction relies on this to recognise the action that holds it.
    return std::any_of(actions_.begin(), actions_.end(), [&](const ActionPtr& a) { return a->contains(action); });
}

bool SequenceAction::act(float delta) {
    // An empty sequence ends at once, and one that has run through keeps returning true until it
    // is restarted.
    if (index_ >= actions_.size()) return true;
    if (actions_[index_]->act(delta)) {
        // The children may have been cleared along with the actor, so neither index_ nor actions_
        // is used after this.
        if (getActor() == nullptr) return true; // removed meanwhile
        // At most one child acts per call, even if it ended at once: three instant actions take
        // three calls. The end of the last child ends the sequence in the same call.
        ++index_;
        if (index_ >= actions_.size()) return true;
    }
    return false;
}

void SequenceAction::restart() {
    ParentAction::restart();
    index_ = 0;
}

void SequenceAction::reset() {
    ParentAction::reset();
    index_ = 0;
}

bool ParallelAction::act(float delta) {
    if (complete_) return true;
    // Assumed done until a child says otherwise, so a parallel with no children ends on its first
    // act.
    complete_ = true;
    // Goes by index and reads the size again each round, because a child's act may change the
    // vector, which would invalidate iterators.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Children that have ended are called again until the whole group is done, so an action
        // used here has to put up with act after its end.
        if (!actions_[i]->act(delta)) complete_ = false;
        if (getActor() == nullptr) return true; // removed meanwhile
    }
    return complete_;
}

void ParallelAction::restart() {
    ParentAction::restart();
    complete_ = false;
}

void ParallelAction::reset() {
    ParentAction::reset();
    complete_ = false;
}

bool RepeatAction::act(float delta) {
    // A count of 0 ends without running the action. FOREVER is -1 and executedCount_ then stays at
    // 0, so the two never meet.
    if (executedCount_ == repeatCount_) return true;
    if (action_ == nullptr) return true;
    if (action_->act(delta)) {
        // finish() is looked at only here, once the wrapped action has ended, so the current
        // repetition runs to its end.
        if (finished_) return true;
        if (getActor() == nullptr) return true; // removed meanwhile
        if (repeatCount_ > 0) ++executedCount_;
        if (executedCount_ == repeatCount_) return true;
        // Reached only when another repetition follows, which begins with the next act. With a
        // count of 2, the first end makes the count 1 and restarts; the second makes it 2 and
        // returns above, with no restart.
        action_->restart();
    }
    return false;
}

void RepeatAction::restart() {
    DelegateAction::restart();
    executedCount_ = 0;
    finished_ = false;
}

void RepeatAction::reset() {
    DelegateAction::reset();
    repeatCount_ = 0;
    executedCount_ = 0;
    finished_ = false;
}

void AfterAction::setActor(Actor* actor) {
    DelegateAction::setActor(actor);
    // Pointers noted on an earlier actor must go before the new one's actions are noted; with a
    // null actor the list stays empty.
    waitingFor_.clear();
    if (actor != nullptr) rememberOthers();
}

void AfterAction::rememberOthers() {
    // A snapshot: actions added to the actor later are not waited for.
    getActor()->forEachAction([&](const Action& a) {
        // The action that holds this one is not one to wait for.
        if (!a.contains(*this)) waitingFor_.push_back(Waited{&a, a.getSerial()});
    });
}

bool AfterAction::act(float delta) {
    Actor* actor = getActor();
    if (actor == nullptr) return true;
    std::erase_if(waitingFor_, [&](const Waited& w) {
        // The address alone isn't enough, since a pooled action can come back to the same actor as
        // a new one; its serial then differs and the old wait counts as over. hasAction is asked
        // first, so the serial is read only while the actor has that action.
        return !actor->hasAction(*w.action) || w.action->getSerial() != w.serial;
    });
    if (!waitingFor_.empty()) return false;
    if (action_ == nullptr) return true;
    // The first act of the wrapped action falls in the same call that finds the list empty, with
    // the full delta.
    return action_->act(delta);
}

void AfterAction::restart() {
    DelegateAction::restart();
    // A restarted after waits again for what is on the actor now.
    waitingFor_.clear();
    if (getActor() != nullptr) rememberOthers();
}

void AfterAction::reset() {
    DelegateAction::reset();
    waitingFor_.clear();
}

// --- Actions ----------------------------------------------------------------------------------------

Pooled<MoveToAction> Actions::moveTo(float x, float y, float duration, Interpolation interpolation) const {
    Pooled<MoveToAction> a = timed<MoveToAction>(duration, interpolation);
    a->setPosition(x, y);
    return a;
}

Pooled<MoveToAction> Actions::moveToAligned(float x, float y, int alignment, float duration,
                                            Interpolation interpolation) const {
    Pooled<MoveToAction> a = timed<MoveToAction>(duration, interpolation);
    // Sets the alignment before the action begins, so the start is measured at the same point as
    // the end.
    a->setPosition(x, y, alignment);
    return a;
}

Pooled<MoveByAction> Actions::moveBy(float amountX, float amountY, float duration, Interpolation interpolation) const {
    Pooled<MoveByAction> a = timed<MoveByAction>(duration, interpolation);
    a->setAmount(amountX, amountY);
    return a;
}

Pooled<SizeToAction> Actions::sizeTo(float width, float height, float duration, Interpolation interpolation) const {
    Pooled<SizeToAction> a = timed<SizeToAction>(duration, interpolation);
    a->setSize(width, height);
    return a;
}

Pooled<SizeByAction> Actions::sizeBy(float amountWidth, float amountHeight, float duration,
                                     Interpolation interpolation) const {
    Pooled<SizeByAction> a = timed<SizeByAction>(duration, interpolation);
    a->setAmount(amountWidth, amountHeight);
    return a;
}

Pooled<ScaleToAction> Actions::scaleTo(float x, float y, float duration, Interpolation interpolation) const {
    Pooled<ScaleToAction> a = timed<ScaleToAction>(duration, interpolation);
    a->setScale(x, y);
    return a;
}

Pooled<ScaleByAction> Actions::scaleBy(float amountX, float amountY, float duration, Interpolation interpolation) const {
    Pooled<ScaleByAction> a = timed<ScaleByAction>(duration, interpolation);
    a->setAmount(amountX, amountY);
    return a;
}

Pooled<RotateToAction> Actions::rotateTo(float degrees, float duration, Interpolation interpolation,
                                         bool useShortestDirection) const {
    Pooled<RotateToAction> a = timed<RotateToAction>(duration, interpolation);
    a->setRotation(degrees);
    a->setUseShortestDirection(useShortestDirection);
    return a;
}

Pooled<RotateByAction> Actions::rotateBy(float degrees, float duration, Interpolation interpolation) const {
    Pooled<RotateByAction> a = timed<RotateByAction>(duration, interpolation);
    a->setAmount(degrees);
    return a;
}

Pooled<ColorAction> Actions::color(const gfx::Color& color, float duration, Interpolation interpolation) const {
    Pooled<ColorAction> a = timed<ColorAction>(duration, interpolation);
    a->setEndColor(color);
    return a;
}

Pooled<AlphaAction> Actions::alpha(float alpha, float duration, Interpolation interpolation) const {
    Pooled<AlphaAction> a = timed<AlphaAction>(duration, interpolation);
    a->setAlpha(alpha);
    return a;
}

Pooled<VisibleAction> Actions::visible(bool visible) const {
    Pooled<VisibleAction> a = action<VisibleAction>();
    a->setVisible(visible);
    return a;
}

Pooled<TouchableAction> Actions::touchable(Touchable touchable) const {
    Pooled<TouchableAction> a = action<TouchableAction>();
    a->setTouchable(touchable);
    return a;
}

// With no target set, the action removes the actor it runs on.
Pooled<RemoveActorAction> Actions::removeActor() const { return action<RemoveActorAction>(); }

Pooled<RemoveActorAction> Actions::removeActor(Actor& target) const {
    Pooled<RemoveActorAction> a = action<RemoveActorAction>();
    // The action refers to this actor without owning it, so the actor has to exist still when the
    // action runs.
    a->setTarget(&target);
    return a;
}

Pooled<RunnableAction> Actions::run(std::function<void()> runnable) const {
    Pooled<RunnableAction> a = action<RunnableAction>();
    a->setRunnable(std::move(runnable));
    return a;
}

Pooled<DelayAction> Actions::delay(float duration) const {
    Pooled<DelayAction> a = action<DelayAction>();
    a->setDuration(duration);
    return a;
}

Pooled<DelayAction> Actions::delay(float duration, ActionPtr action) const {
    Pooled<DelayAction> a = delay(duration);
    a->setAction(std::move(action));
    return a;
}

Pooled<RepeatAction> Actions::repeat(int count, ActionPtr action) const {
    // The parameter hides the member template of the same name, hence this->.
    Pooled<RepeatAction> a = this->action<RepeatAction>();
    a->setCount(count);
    // Ownership passes to the repeat, which restarts this one action for each round instead of
    // making new ones.
    a->setAction(std::move(action));
    return a;
}

Pooled<RepeatAction> Actions::forever(ActionPtr action) const { return repeat(RepeatAction::FOREVER, std::move(action)); }

Pooled<AfterAction> Actions::after(ActionPtr action) const {
    Pooled<AfterAction> a = this->action<AfterAction>();
    // What to wait for isn't settled here but when the action is given its actor.
    a->setAction(std::move(action));
    return a;
}

} // namespace platform::scene
