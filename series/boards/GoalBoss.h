#pragma once
// The goal of a one-on-one battle: reached when the battle reports the player's victory; its
// progress is the boss's remaining energy. Made by the level hub when a battle starts, never
// read from a level file.

#include "series/boards/BattleStats.h"
#include "series/boards/GoalBattle.h"

namespace tessaria::boards {

class GoalBoss final : public GoalBattle {
public:
    // What the goal asks of the battle (the battle system implements it).
    class Battle {
    public:
        virtual const BattleStats& getEnemyStats() const = 0;
        virtual bool isPlayerVictory() const = 0;
        // The goal's text on the goal panel, from the game's message table.
        virtual std::string getGoalText() const = 0;

    protected:
        ~Battle() = default;
    };

    // Without a battle there is nothing to fight: the goal is reached.
    GoalBoss() = default;
    explicit GoalBoss(const Battle& battle) : battleSystem_(&battle) {}

    std::unique_ptr<Goal> cloneFrom(const Goal& goal) const override;
    std::string getFormatedProgress() const override;
    Kind getKind() const override { return Kind::BOSS; }
    float getProgress() const override;
    bool reached() const override { return !battleSystem_ || battleSystem_->isPlayerVictory(); }

    const Battle* getBattleSystem() const { return battleSystem_; }

private:
    const Battle* battleSystem_ = nullptr;
};

} // namespace tessaria::boards
