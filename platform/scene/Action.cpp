/*
 * Runs timed actions and returns them to their pools. The pool resets an action through a chain of
 * reset() calls up to the base, which in turn calls the virtual restart(), so each class clears
 * its progress there.
 */
#include "platform/scene/Action.h"

namespace platform::scene {

void Action::setActor(Actor* actor) {
    actor_ = actor;
    // A target set earlier wins, and removing the actor leaves the target in place.
    if (target_ == nullptr) target_ = actor;
}

// The pool and serial survive, as they belong to the object across its uses.
void Action::reset() {
    actor_ = nullptr;
    target_ = nullptr;
    addedInFrame_ = 0;
    restart();
}

void ActionDeleter::operator()(Action* action) const noexcept {
    ActionPoolBase* pool = action->getPool();
    assert(pool != nullptr && "an action handle holds an action that no pool made");
    if (pool != nullptr) pool->free(action);
}

ActionPools::~ActionPools() {
    assert(outstanding() == 0 && "actions outlive the pools they came from");
}

std::size_t ActionPools::outstanding() const {
    std::size_t n = 0;
    for (const auto& [type, pool] : pools_) n += pool->outstanding();
    return n;
}

// --- TemporalAction ------------------------------------------------------------------------------

bool TemporalAction::act(float delta) {
    if (complete_) return true;
    if (!began_) {
        begin();
        began_ = true;
    }
    time_ += delta;
    // A duration of 0 completes on the first act, so the division below is never reached with it.
    complete_ = time_ >= duration_;
    float percent = 1;
    if (!complete_) percent = interpolation_.apply(time_ / duration_);
    update(reverse_ ? 1 - percent : percent);
    if (complete_) end();
    return complete_;
}

void TemporalAction::restart() {
    time_ = 0;
    began_ = false;
    complete_ = false;
}

void TemporalAction::reset() {
    Action::reset();
    duration_ = 0;
    interpolation_ = Interpolation::linear;
    reverse_ = false;
}

// --- RelativeTemporalAction ------------------------------------------------------------------------

void RelativeTemporalAction::begin() { lastPercent_ = 0; }

// Percents of 0.25, 0.75 and 1 pass on 0.25, 0.5 and 0.25, which add up to the whole change.
void RelativeTemporalAction::update(float percent) {
    updateRelative(percent - lastPercent_);
    lastPercent_ = percent;
}

void RelativeTemporalAction::reset() {
    TemporalAction::reset();
    lastPercent_ = 0;
}

// --- DelegateAction --------------------------------------------------------------------------------

void DelegateAction::setAction(ActionPtr action) {
    // Replacing the handle sends any previous action back to its pool.
    action_ = std::move(action);
    if (action_ && getActor() != nullptr) action_->setActor(getActor());
}

void DelegateAction::setActor(Actor* actor) {
    if (action_) action_->setActor(actor);
    Action::setActor(actor);
}

void DelegateAction::setTarget(Actor* target) {
    if (action_) action_->setTarget(target);
    Action::setTarget(target);
}

void DelegateAction::restart() {
    if (action_) action_->restart();
}

void DelegateAction::reset() {
    // Runs while the wrapped action is still held, so restart() reaches it before its handle is
    // released.
    Action::reset();
    action_.reset();
}

// Asks the wrapped action in turn, so nested wrappers are searched to any depth.
bool DelegateAction::contains(const Action& action) const {
    return Action::contains(action) || (action_ && action_->contains(action));
}

} // namespace platform::scene
