/*
 * Passes board events and queries on to a list of goals held in the order they were added.
 * Conquered cells and copied progress change the goals first and then notify the view, so the
 * panel reads finished state. Position in the list matters: it pairs goals in `copy` and decides
 * which goal the searches return.
 */
#include "series/boards/Target.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace tessaria::boards {
namespace {

const platform::Logger targetLog{"Target"};

} // namespace

Target Target::createCopy(const Target& target) {
    Target copy;
    for (const auto& goal : target.goals_) copy.addGoal(goal->cloneFrom(*goal));
    return copy;
}

// A null goal is dropped, which lets the loops below dereference every entry unchecked. The view
// is not told about an added goal.
Target& Target::addGoal(std::unique_ptr<Goal> goal) {
    if (goal) goals_.push_back(std::move(goal));
    return *this;
}

void Target::copy(const Target& other) {
    // Checked before any goal is touched, so a refused copy changes nothing and sends no
    // notification.
    if (other.goals_.size() != goals_.size()) {
        targetLog.info("a target of {} goals cannot take the progress of one of {}", goals_.size(),
                       other.goals_.size());
        return;
    }
    for (std::size_t i = 0; i < goals_.size(); ++i) goals_[i]->copy(*other.goals_[i]);
    notifyView(Operation::COPY);
}

void Target::hexagonConquered(const Hexagon& hexagon) {
    for (const auto& goal : goals_) goal->hexagonConquered(hexagon);
    notifyView(Operation::HEXAGON_CONQUERED);
}

bool Target::reached() const {
    return std::all_of(goals_.begin(), goals_.end(), [](const auto& goal) { return goal->reached(); });
}

int Target::getCollectedScales() const {
    int sum = 0;
    for (const auto& goal : goals_) sum += goal->getCollectedScales();
    return sum;
}

Goal* Target::getCompatibleTarget(const Hexagon& hexagon) const {
    for (const auto& goal : goals_)
        if (goal->isCompatibleTarget(hexagon)) return goal.get();
    return nullptr;
}

Goal* Target::getCompatibleTarget() const {
    for (const auto& goal : goals_)
        if (goal->getKind() == Goal::Kind::ENEMIES) return goal.get();
    return nullptr;
}

// One-directional: a target with goal A equals one with A and B, but not the reverse. Two equal
// goals here may match the same goal there, and an empty target equals any other.
bool Target::equals(const Target& other) const {
    return std::all_of(goals_.begin(), goals_.end(), [&](const auto& mine) {
        return std::any_of(other.goals_.begin(), other.goals_.end(), [&](const auto& theirs) {
            // The kind is compared first, so a goal's `equals` is only called with a goal of its
            // own kind.
            return theirs->getKind() == mine->getKind() && mine->equals(*theirs);
        });
    });
}

// The view's cell argument is null for every operation, `HEXAGON_CONQUERED` included.
void Target::notifyView(Operation operation) const {
    if (view_) view_->update(operation, nullptr);
}

} // namespace tessaria::boards
