// The boss battle played through: battle `_5` on a fixture board, chains laid by the harness and
// resolved by the real turn controller, enemy turns run by the harness, to the boss's defeat and,
// with other draws, to the battle-lost window.

#include "BossHarness.h"

#include <gtest/gtest.h>

using boss::Harness;
using tessaria6::scenes::BattleSystem;
using Table = BattleSystem::BattleTable;

TEST(BossHarness, PlaysTheFifthBattleToTheBossesDefeat) {
    Harness harness(Table::_5.ordinal(), 11);
    auto& w = harness.world;
    w.host.pendant = true;
    harness.start();
    ASSERT_TRUE(w.host.boardClicks);
    int healed = 0;
    while (!harness.finished() && harness.moves < 200) {
        ASSERT_TRUE(harness.move()) << "move " << harness.moves;
        // The player keeps the hero up with health cards, as the card deck would.
        if (w.battle.getHeroStats().energy < w.battle.getHeroStats().maxEnergy / 2 &&
            w.battle.canUseCard(tessaria::powers::CardType::HEALTH_100)) {
            w.battle.recoverPlayerEnergy(100);
            ++healed;
        }
    }
    ASSERT_TRUE(w.battle.isPlayerVictory());
    EXPECT_FALSE(w.lost.shown);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 0);
    // The boss fell to the chains the turn controller resolved: 350 takes 39 chains of 9, less
    // what the minion's blast did, more what its potions healed.
    EXPECT_GE(harness.moves, 20);
    EXPECT_GT(harness.enemyTurns, 5);
    EXPECT_TRUE(w.boss.defeated);
    EXPECT_FALSE(w.boss.isActive());
    // The goal saw it and the controller was stopped.
    EXPECT_TRUE(tessaria::boards::GoalBoss(w.battle).reached());
    EXPECT_FLOAT_EQ(tessaria::boards::GoalBoss(w.battle).getProgress(), 0.0f);
    EXPECT_TRUE(w.level.mainVM().isSuspended());
    EXPECT_EQ(w.host.music.back(), BattleSystem::MUSIC_VICTORY);
    // The enemy's turns came every two moves and hurt the hero.
    EXPECT_GT(w.boss.attacks, 0);
    EXPECT_FALSE(w.minions.announcements.empty());
    EXPECT_GT(healed, 0);
    EXPECT_FALSE(w.battle.isRequestingEnemyTurn());
}

TEST(BossHarness, OtherDrawsEndInTheLostWindowWhoseButtonsRetryOrLeave) {
    Harness harness(Table::_5.ordinal(), 6);
    auto& w = harness.world;
    harness.start();
    while (!harness.finished() && harness.moves < 200) ASSERT_TRUE(harness.move()) << "move " << harness.moves;
    ASSERT_TRUE(w.lost.shown);
    EXPECT_FALSE(w.battle.isPlayerVictory());
    EXPECT_EQ(w.battle.getHeroStats().energy, 0);
    EXPECT_TRUE(w.hero.defeated);
    EXPECT_FALSE(w.host.boardClicks);
    EXPECT_TRUE(w.lost.outsidePit);
    EXPECT_EQ(w.lost.shows, 1);
    EXPECT_EQ(w.host.music.back(), BattleSystem::MUSIC_DEFEAT);
    EXPECT_FALSE(w.level.mainVM().isSuspended());
    w.lost.retry();
    EXPECT_EQ(w.host.resets, 1);
    w.lost.skip();
    EXPECT_EQ(w.host.nextScenes, 1);
    EXPECT_EQ(w.host.metaSelections, 0);
}
