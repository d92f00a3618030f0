#pragma once
// The goal of a battle against a column of enemies: reached when no enemy is left to fight; its
// progress is the share of enemies defeated. Made by the level hub, never read from a level file.

#include "series/boards/GoalBattle.h"

namespace tessaria::boards {

class GoalEnemies final : public GoalBattle {
public:
    // What the goal asks of the enemy column (the enemy-column battle implements it).
    class Battle {
    public:
        // Every enemy of the column, defeated ones included.
        virtual int getTotalCount() const = 0;
        virtual int getAliveCount() const = 0;
        virtual bool isPlayerVictory() const = 0;

    protected:
        ~Battle() = default;
    };

    // Without a column there is nothing to fight: the goal is reached.
    GoalEnemies() = default;
    explicit GoalEnemies(const Battle& battle) : enemyFloaterSystem_(&battle) {}

    std::unique_ptr<Goal> cloneFrom(const Goal& goal) const override;
    // Defeated enemies / all enemies.
    std::string getFormatedProgress() const override;
    Kind getKind() const override { return Kind::ENEMIES; }
    // 1 for a column without enemies.
    float getProgress() const override;
    bool reached() const override { return !enemyFloaterSystem_ || enemyFloaterSystem_->isPlayerVictory(); }

    const Battle* getEnemyFloaterSystem() const { return enemyFloaterSystem_; }

private:
    const Battle* enemyFloaterSystem_ = nullptr;
};

} // namespace tessaria::boards
