/*
 * Works out the enemy goal's text and progress from the counts of a battle it does not own; clones
 * point to the same battle, which must outlive them. With 5 enemies and 2 alive the text is "3/5"
 * and the progress 0.6.
 */
#include "series/boards/GoalEnemies.h"

namespace tessaria::boards {

std::unique_ptr<Goal> GoalEnemies::cloneFrom(const Goal& goal) const {
    const auto* enemies = dynamic_cast<const GoalEnemies*>(&goal);
    if (!enemies || !enemies->enemyFloaterSystem_) return std::make_unique<GoalEnemies>();
    return std::make_unique<GoalEnemies>(*enemies->enemyFloaterSystem_);
}

std::string GoalEnemies::getFormatedProgress() const {
    if (!enemyFloaterSystem_) return "0/0";
    const int all = enemyFloaterSystem_->getTotalCount();
    return std::to_string(all - enemyFloaterSystem_->getAliveCount()) + "/" + std::to_string(all);
}

float GoalEnemies::getProgress() const {
    const int all = enemyFloaterSystem_ ? enemyFloaterSystem_->getTotalCount() : 0;
    // Covers a missing battle too, so the pointer is set below.
    if (all <= 0) return 1.0f;
    return static_cast<float>(all - enemyFloaterSystem_->getAliveCount()) / static_cast<float>(all);
}

} // namespace tessaria::boards
