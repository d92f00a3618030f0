/*
 * Answers for the goal from a battle it points to but does not own, so the battle must outlive the
 * goal and each clone made from it.
 */
#include "series/boards/GoalBoss.h"

namespace tessaria::boards {

std::unique_ptr<Goal> GoalBoss::cloneFrom(const Goal& goal) const {
    const auto* boss = dynamic_cast<const GoalBoss*>(&goal);
    if (!boss || !boss->battleSystem_) return std::make_unique<GoalBoss>();
    return std::make_unique<GoalBoss>(*boss->battleSystem_);
}

std::string GoalBoss::getFormatedProgress() const { return battleSystem_ ? battleSystem_->getGoalText() : ""; }

float GoalBoss::getProgress() const { return battleSystem_ ? battleSystem_->getEnemyStats().getEnergyPct() : 1.0f; }

} // namespace tessaria::boards
