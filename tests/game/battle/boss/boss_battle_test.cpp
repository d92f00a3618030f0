// The boss battle controller on a headless level with recording twins: activation and the
// equipment, the chains and arrows that hurt the boss, the enemy turns that hurt the hero, the
// barrier, silence and slow-down hooks, and which cards the battle lets the player use.

#include "BossFixture.h"
#include "series/boards/FindChainResults.h"

#include <gtest/gtest.h>

#include <vector>

using boss::World;
using tessaria6::scenes::ui::AttackDecorationHeadless;
using tessaria::boards::FindChainResults;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::powers::CardType;
using tessaria6::scenes::Arrow;
using tessaria6::scenes::BattleSystem;
using Attack = BattleSystem::Attack;
using Table = BattleSystem::BattleTable;
using Floating = tessaria6::scenes::BossBattleHost::FloatingLabel;

namespace {

// The pointer is dereferenced without a null check, so row and column must name a cell that exists
// on the board. The reference points into the world's own board and is good only while that World
// lives.
Hexagon& cell(World& w, int row, int col) { return *w.level.board().getHexagon(row, col); }

// Chains of scales laid straight on the board, as the chain search would report them.
void addChain(World& w, FindChainResults& results, std::initializer_list<std::pair<int, int>> cells,
              Trigger token = Trigger::DEFAULT) {
    // Pointers rather than copies, so the battle sees the very cells of the board, with whatever
    // token they carry.
    std::vector<Hexagon*> chain;
    for (const auto& [row, col] : cells) {
        Hexagon& c = cell(w, row, col);
        c.take(ScaleKind::RED);
        // DEFAULT means a plain scale, and the cell's trigger is then left as it was. Any other
        // token goes on every cell of the chain, so a chain of three puts three tokens on the
        // board.
        if (token != Trigger::DEFAULT) c.setTrigger(token);
        chain.push_back(&c);
    }
    results.addChain(chain);
}

} // namespace

// The pendant lifts the hero from 1000 to 1500, the bow adds ten points per rank, and the ring
// lets one more arrow lie in wait, four instead of three. The second and third cases mix the
// pieces, which shows that each one acts on its own figure.
TEST(BossActivation, EquipmentRaisesEnergyBowDamageAndTheArrowLimit) {
    struct Case {
        bool pendant;
        int bow;
        bool ring;
        // The expected maximum energy, bow bonus and arrow limit for the equipment named above
        // them.
        int energy, bonus, latent;
    };
    for (const Case& c : std::vector<Case>{{false, 0, false, 1000, 0, 3},
                                           {true, 1, false, 1500, 10, 3},
                                           {false, 2, true, 1000, 20, 4}}) {
        // A fresh World for each case, since the equipment is put on the host first and activation
        // turns it into stats.
        World w(Table::_5.ordinal());
        w.host.pendant = c.pendant;
        w.host.bow = c.bow;
        w.host.ring = c.ring;
        w.activate();
        EXPECT_TRUE(w.battle.isActive());
        EXPECT_EQ(w.battle.getHeroStats().maxEnergy, c.energy);
        EXPECT_EQ(w.battle.getHeroStats().energy, c.energy);
        EXPECT_EQ(w.battle.getBowAttackBonus(), c.bonus);
        // The limit is a static member, so all battles in the process share it, and it reflects an
        // activation rather than one World. It is checked right after this case's own activate()
        // for that reason.
        EXPECT_EQ(BattleSystem::maxLatentArrows, c.latent);
        // The pair is the number of arrows on the board and then the limit. The level starts
        // empty, hence the 0.
        EXPECT_EQ(w.host.arrowsOnBoard, std::make_pair(0, c.latent));
        // Badges come in the order bow, ring, pendant. The bow shows its rank, the other two only
        // 0 or 1.
        EXPECT_EQ(w.host.badges, (std::vector<int>{c.bow, c.ring ? 1 : 0, c.pendant ? 1 : 0}));
    }
}

// Checks the battle twice, right after activation and after the entrance. Until the portraits have
// settled, the board takes no clicks and the minions stay hidden.
TEST(BossActivation, PortraitsEnterThenTheMinionsComeAndThePlayerMoves) {
    World w(Table::_5.ordinal());
    w.activate();
    EXPECT_FALSE(w.host.boardClicks);
    EXPECT_EQ(w.host.decorations, 1);
    EXPECT_EQ(w.hero.x, BattleSystem::avatarX);
    EXPECT_EQ(w.boss.x, BattleSystem::bossX);
    EXPECT_EQ(w.boss.name, "battle.boss.5");
    EXPECT_EQ(w.boss.avatar, "boss-5");
    EXPECT_EQ(w.boss.model.getAttacks().size(), 3u);
    EXPECT_FALSE(w.minions.shown);
    // Three seconds come to 3 * 60 + 1 = 181 frames. The extra frame keeps a delay that ends right
    // on the last frame from being missed through rounding.
    w.seconds(3.0f);
    EXPECT_TRUE(w.hero.settled);
    EXPECT_TRUE(w.minions.shown);
    EXPECT_EQ(w.minions.model.getVisuals().size(), 1u);
    EXPECT_TRUE(w.host.boardClicks);
    EXPECT_TRUE(w.hero.hasTurn);
    EXPECT_FALSE(w.boss.hasTurn);
    EXPECT_EQ(w.host.buttonsEnabled, 1);
    // The boss has spoken its opening line.
    ASSERT_FALSE(w.boss.talks.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test. The end of the
    // key is left open, and any of the opening lines passes.
    EXPECT_EQ(w.boss.talks.front().rfind("battle.talk.enemy.start.", 0), 0u);
}

TEST(BossActivation, TipsKeepTheBoardClosedAndMissingPartsAreSkippedWithALogLine) {
    World w(Table::_5.ordinal());
    w.host.tipsHoldClicks = true;
    // Passing false leaves the boss portrait, the minions, the arrow selector and the lost window
    // unbound. The hero's portrait is still there.
    w.activate(false);
    w.seconds(3.0f);
    EXPECT_FALSE(w.host.boardClicks);
    EXPECT_EQ(w.host.buttonsEnabled, 0);
    EXPECT_FALSE(w.host.logs.empty());
    // Hits and turns go on without a boss portrait, a minion side or a window.
    w.battle.hitEnemy(10);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 340);
    // Twice the hero's 1000 points: the energy stops at 0 and does not go negative, and the fall
    // has to get by without a window to open.
    w.battle.hitPlayer(2000);
    EXPECT_EQ(w.battle.getHeroStats().energy, 0);
    // Nothing is asserted about this call itself. It passes by returning although no arrow
    // selector is bound.
    w.battle.tryNewArrowGeneration();
    EXPECT_FALSE(w.battle.canUseCard(CardType::RALENTIZE_MINIONS));
}

// Every scale in every chain is a hit of its own, and all hits of one resolution share the same
// damage: 3 with one chain, 4 with two. One chain of three takes 3 * 3 = 9 and leaves 341. Chains
// of three and four take 7 * 4 = 28 and leave 322.
TEST(BossHits, ChainsHitTheBossOnceAScaleWithOnePointMorePerExtraChain) {
    struct Case {
        std::vector<std::vector<std::pair<int, int>>> chains;
        int hits, damage;
    };
    const std::vector<Case> cases{
        {{{{0, 0}, {2, 0}, {4, 0}}}, 3, 3},
        {{{{0, 0}, {2, 0}, {4, 0}}, {{0, 2}, {2, 2}, {4, 2}, {6, 2}}}, 7, 4},
    };
    for (const Case& c : cases) {
        World w(Table::_5.ordinal());
        w.activate();
        // Declared after the World because it is built on the cell pool of that World's board, and
        // so it is destroyed first.
        FindChainResults results(w.level.board().getContext().getCellPool());
        for (const auto& chain : c.chains) {
            std::vector<Hexagon*> cells;
            for (const auto& [row, col] : chain) {
                cell(w, row, col).take(ScaleKind::RED);
                cells.push_back(&cell(w, row, col));
            }
            results.addChain(cells);
        }
        w.battle.hitEnemyViaCombinations(results);
        EXPECT_EQ(w.decoration.getCallCount(AttackDecorationHeadless::Kind::SCALE_COMBINATION), c.hits);
        // Only the first flight sounds.
        EXPECT_EQ(w.decoration.getSoundCount(), 1);
        // The damage lands with the flights, not before.
        EXPECT_EQ(w.battle.getEnemyStats().energy, 350);
        // A single tick lands all the flights, so the whole sum is gone at once.
        w.decoration.tick();
        EXPECT_EQ(w.battle.getEnemyStats().energy, 350 - c.hits * c.damage);
        // One label per hit, each with the damage of a single scale and not the total.
        ASSERT_EQ(w.host.hitLabels.size(), static_cast<std::size_t>(c.hits));
        EXPECT_EQ(w.host.hitLabels.front().damage, c.damage);
    }
}

// The potion in the second chain also cancels the hits of the first, which holds no token at all.
// The rule covers the whole resolution, not the chain with the potion.
TEST(BossHits, APotionInAnyChainSparesTheBoss) {
    World w(Table::_5.ordinal());
    w.activate();
    FindChainResults results(w.level.board().getContext().getCellPool());
    addChain(w, results, {{0, 0}, {2, 0}, {4, 0}});
    addChain(w, results, {{0, 2}, {2, 2}, {4, 2}}, Trigger::POTION);
    w.battle.hitEnemyViaCombinations(results);
    // Hits land only on a tick, so without this step the energy would still be 350 even if flights
    // had been launched.
    w.decoration.tick();
    EXPECT_EQ(w.decoration.getCallCount(AttackDecorationHeadless::Kind::SCALE_COMBINATION), 0);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 350);
    EXPECT_TRUE(w.host.hitLabels.empty());
}

TEST(BossHits, AnArrowInAChainRestoresTheExtraArrowsAtTheNextCycle) {
    World w(Table::_5.ordinal());
    w.activate();
    // The multiplier is the extra count plus the arrow itself: two extra give 3, none give 1.
    w.battle.setExtraArrowCount(2);
    EXPECT_EQ(w.host.extraArrows, 2);
    EXPECT_EQ(w.host.arrowMultiplier, 3);
    FindChainResults results(w.level.board().getContext().getCellPool());
    addChain(w, results, {{0, 0}, {2, 0}, {4, 0}}, Trigger::ARM_ARROW_WOOD);
    // The hit only marks the extra arrows for restoring. They stay in force until cycleStart(),
    // which puts the count back to 0 and clears the mark.
    w.battle.hitEnemyViaCombinations(results);
    EXPECT_TRUE(w.battle.isRestoringArrowExtraCount());
    w.battle.cycleStart();
    EXPECT_EQ(w.host.extraArrows, 0);
    EXPECT_EQ(w.host.arrowMultiplier, 1);
    EXPECT_FALSE(w.battle.isRestoringArrowExtraCount());
    // Three arrow tokens lie on the board.
    EXPECT_EQ(w.battle.getArrowOnBoardCount(), 3);
}

TEST(BossHits, ABeatenBossFallsAtZeroWithItsMinionsAndTakesNoMore) {
    World w(Table::_5.ordinal());
    w.activate();
    // One point short of the boss's 350, so nothing of the victory may have happened yet.
    w.battle.hitEnemy(349);
    EXPECT_FALSE(w.battle.isPlayerVictory());
    EXPECT_EQ(w.host.suspended, 0);
    // Five points against the one left: the energy stops at 0, and the victory effects run within
    // this same call, with no frame stepped.
    w.battle.hitEnemy(5);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 0);
    EXPECT_TRUE(w.battle.isPlayerVictory());
    EXPECT_FALSE(w.boss.isActive());
    EXPECT_TRUE(w.boss.defeated);
    EXPECT_EQ(w.host.suspended, 1);
    EXPECT_EQ(w.host.music.back(), BattleSystem::MUSIC_VICTORY);
    EXPECT_EQ(w.host.countSound(BattleSystem::SOUND_DEFEAT), 1);
    EXPECT_TRUE(w.boss.bar.red);
    // Remembered so that the last hit can be shown to leave no label as well as no damage.
    const std::size_t labels = w.host.hitLabels.size();
    w.battle.hitEnemy(10);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 0);
    EXPECT_EQ(w.host.hitLabels.size(), labels);
    EXPECT_EQ(w.host.suspended, 1);
}

// The boss of 350 and the hero of 1000, each hit to one point left, to exactly none and past it:
// one point stands, none falls as surely as less than none.
TEST(BossHits, BossAndHeroFallAtExactlyNoEnergy) {
    // Offsets from the full energy. The boss is hit for 349, 350 and 351, the hero for 999, 1000
    // and 1001.
    for (const int beyond : {-1, 0, 1}) {
        SCOPED_TRACE(beyond);
        const bool falls = beyond >= 0;
        // This name hides the namespace boss for the rest of the loop body. World is still found
        // through the using declaration above, and boss.boss is the portrait inside the fixture.
        World boss(Table::_5.ordinal());
        boss.activate();
        ASSERT_EQ(boss.battle.getEnemyStats().energy, 350);
        boss.battle.hitEnemy(350 + beyond);
        EXPECT_EQ(boss.battle.getEnemyStats().energy, falls ? 0 : 1);
        EXPECT_EQ(boss.battle.isPlayerVictory(), falls);
        EXPECT_EQ(boss.boss.defeated, falls);
        EXPECT_EQ(boss.host.countSound(BattleSystem::SOUND_DEFEAT), falls ? 1 : 0);

        // A second World, because in two of the three rounds the first battle is already won.
        World hero(Table::_5.ordinal());
        hero.activate();
        hero.seconds(3.0f);
        ASSERT_EQ(hero.battle.getHeroStats().energy, 1000);
        hero.battle.hitPlayer(1000 + beyond);
        EXPECT_EQ(hero.battle.getHeroStats().energy, falls ? 0 : 1);
        EXPECT_EQ(hero.hero.defeated, falls);
        EXPECT_EQ(hero.lost.shown, falls);
    }
}

TEST(BossHits, TheDamageCheatOnlyWorksWithItsKeysHeld) {
    World w(Table::_5.ordinal());
    w.activate();
    w.battle.hitEnemy(1);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 349);
    // With the keys held the same hit of 1 takes all of the remaining 349 points. The plain hit
    // before it shows that the amount alone does not do this.
    w.host.cheatHeld = true;
    w.battle.hitEnemy(1);
    EXPECT_EQ(w.battle.getEnemyStats().energy, 0);
}

TEST(BossHits, HitLabelsFloatNearTheBossAndArrowsAddTheBow) {
    World w(Table::_5.ordinal());
    w.host.bow = 1;
    w.activate();
    // A gold arrow's 35 and the elven bow's 10.
    w.battle.arrowHitBoss(Arrow::GOLD);
    // 350 - 35 - 10 = 305. The bow's bonus is part of the same hit, so there is one label and one
    // arrow counted.
    EXPECT_EQ(w.battle.getEnemyStats().energy, 305);
    EXPECT_EQ(w.battle.getEnemyStats().arrowHitsReceived, 1);
    ASSERT_EQ(w.host.hitLabels.size(), 1u);
    const auto& label = w.host.hitLabels.front();
    // The label starts from a point 50 left of the portrait's centre and 200 from its y, with a
    // random shift of up to 100 on both axes. Only the range can be checked, closed at the low end
    // and open at the high end.
    const float x = w.boss.getGroupBounds().centerX() - 50.0f, y = w.boss.getGroupBounds().y + 200.0f;
    EXPECT_GE(label.x, x - 100.0f);
    EXPECT_LT(label.x, x + 100.0f);
    EXPECT_GE(label.y, y - 100.0f);
    EXPECT_LT(label.y, y + 100.0f);
}

TEST(BossHits, AMinionFellByAnArrowExplodesOnItsBoss) {
    World w(Table::_5.ordinal());
    w.activate();
    // The minions appear only after the portraits have entered, so minion 0 cannot be hit earlier.
    w.seconds(3.0f);
    // A black minion of 20: 15 leaves 5, the next 15 fells it and its blast takes 100.
    w.minions.impacted(0, Arrow::IRON);
    EXPECT_EQ(w.minions.getEnergy(0), 5);
    EXPECT_EQ(w.host.countSound(BattleSystem::SOUND_MINION_HIT), 1);
    // A hit that does not fell the minion halts it for a while. After 1.1 seconds it is on its way
    // again.
    EXPECT_TRUE(w.minions.model.getVisuals()[0].isStopped());
    w.seconds(1.1f);
    EXPECT_FALSE(w.minions.model.getVisuals()[0].isStopped());
    w.minions.impacted(0, Arrow::IRON);
    EXPECT_EQ(w.minions.getEnergy(0), 0);
    EXPECT_FALSE(w.minions.model.getVisuals()[0].isActive());
    // Only the blast reaches the boss: 350 - 100 = 250. The 15 points of the arrow are spent on
    // the minion.
    EXPECT_EQ(w.battle.getEnemyStats().energy, 250);
}

TEST(BossAngles, TheBowAimsLeftAtTheBoss) {
    World w(Table::_5.ordinal());
    w.activate();
    const auto boss = w.boss.getGroupBounds();
    // The start point lies level with a quarter of the portrait's height, so the line to the boss
    // is flat.
    const float angle = w.battle.angleToBoss(1500.0f, boss.y + boss.height * 0.25f);
    // Straight left can come out as 180 or as -180 degrees, so the sign is dropped before
    // comparing.
    EXPECT_NEAR(std::abs(angle), 180.0f, 0.01f);
    // Starting on the boss's own centre line makes the shot vertical, and the angle must be 90
    // despite the random part in the method's name.
    EXPECT_NEAR(w.battle.getRandomAttackAngle(boss.centerX(), 0.0f), 90.0f, 0.01f);
}

// The request comes when the counted moves reach the maximum of 2, not after it is passed. A
// beaten boss stops asking although the count has not been reset.
TEST(BossTurns, TheEnemyAsksForItsTurnAfterTheAllowedMoves) {
    World w(Table::_5.ordinal());
    w.activate();
    EXPECT_EQ(w.battle.getMaxPlayerTurns(), 2);
    w.battle.countPlayerTurn();
    EXPECT_FALSE(w.battle.isRequestingEnemyTurn());
    w.battle.countPlayerTurn();
    EXPECT_TRUE(w.battle.isRequestingEnemyTurn());
    w.battle.hitEnemy(1000);
    EXPECT_FALSE(w.battle.isRequestingEnemyTurn());
}

TEST(BossTurns, TheBossThenItsMinionsStrikeAndThePlayerGetsTheTurnBack) {
    World w(Table::_5.ordinal());
    w.activate();
    w.seconds(3.0f);
    // Counts the calls instead of noting one, so a turn that reports its end twice would fail. The
    // callback holds it by reference, so it must live until the turn is over.
    int done = 0;
    w.battle.enterEnemyTurn([&] { ++done; });
    EXPECT_EQ(w.battle.getTurnHolder(), BattleSystem::TurnHolder::ENEMY);
    EXPECT_FALSE(w.battle.inPlayerTurn());
    EXPECT_TRUE(w.boss.hasTurn);
    EXPECT_FALSE(w.hero.hasTurn);
    EXPECT_EQ(w.host.countSound(BattleSystem::SOUND_ENEMY_TURN), 1);
    // The strikes play out over frames, so the callback runs only after the clock and the
    // animations have been stepped. Ten seconds leave room for the boss and the minion.
    w.seconds(10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.boss.attacks, 1);
    // The minion's direct hit always lands on the hero.
    EXPECT_EQ(w.minions.announcements.size(), 1u);
    EXPECT_LT(w.battle.getHeroStats().energy, 1000);
    // The caller hands the turn back; the harness likewise does so at a following cycle. This also
    // sets the count of moves to 0.
    w.battle.enterPlayerTurn();
    EXPECT_TRUE(w.battle.inPlayerTurn());
    EXPECT_EQ(w.battle.getPlayerTurnCount(), 0);
    EXPECT_TRUE(w.hero.hasTurn);
    EXPECT_FALSE(w.boss.hasTurn);
}

// The silence starts at 2 and every enemy turn takes one off. At 1 the turn is skipped, at 0 the
// silence is cancelled and the boss strikes in that same turn.
TEST(BossTurns, ASilencedBossSkipsOneTurnAndStrikesAtTheNext) {
    World w(Table::_5.ordinal());
    w.activate();
    w.seconds(3.0f);
    w.battle.silenceEnemy();
    EXPECT_EQ(w.battle.getEnemyStats().silenceCount, 2);
    EXPECT_EQ(w.decoration.getCallCount(AttackDecorationHeadless::Kind::SILENCE), 1);
    EXPECT_FALSE(w.battle.canUseCard(CardType::SILENCE));
    int done = 0;
    w.battle.countPlayerTurn();
    w.battle.enterEnemyTurn([&] { ++done; });
    // A skipped turn calls back at once, with no frame stepped. A caller must be ready for its
    // callback to run before enterEnemyTurn() returns.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.battle.getEnemyStats().silenceCount, 1);
    // One move had been counted, and the skipped turn leaves -1, one lower than the 0 that
    // enterPlayerTurn() gives.
    EXPECT_EQ(w.battle.getPlayerTurnCount(), -1);
    EXPECT_TRUE(w.battle.inPlayerTurn());
    EXPECT_EQ(w.boss.attacks, 0);
    // The card stays refused while the count is 1, so silences cannot be piled up.
    EXPECT_FALSE(w.battle.canUseCard(CardType::SILENCE));
    w.battle.enterEnemyTurn([&] { ++done; });
    EXPECT_EQ(w.battle.getEnemyStats().silenceCount, 0);
    EXPECT_EQ(w.decoration.getCallCount(AttackDecorationHeadless::Kind::CANCEL_SILENCE), 1);
    EXPECT_EQ(w.boss.attacks, 1);
    // Unlike the skipped turn, this one needs frames to play out before it calls back a second
    // time.
    w.seconds(10.0f);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(w.battle.canUseCard(CardType::SILENCE));
}

TEST(BossTurns, ABarrierTakesOneHitThenTheNextHurts) {
    World w(Table::_5.ordinal());
    w.activate();
    w.battle.setHeroBarrier();
    EXPECT_TRUE(w.hero.barrier);
    EXPECT_FALSE(w.battle.canUseCard(CardType::BARRIER));
    // The barrier swallows the whole hit and is used up by it. A floating label takes the place of
    // the damage label, and the energy stays at 1000.
    w.battle.hitPlayer(50);
    EXPECT_EQ(w.battle.getHeroStats().energy, 1000);
    EXPECT_EQ(w.battle.getHeroStats().barrierDuration, 0);
    EXPECT_FALSE(w.hero.barrier);
    ASSERT_EQ(w.host.floatingLabels.size(), 1u);
    EXPECT_EQ(w.host.floatingLabels[0].label, Floating::PROTECTED_BY_BARRIER);
    EXPECT_EQ(w.host.countSound(BattleSystem::SOUND_BARRIER), 1);
    EXPECT_TRUE(w.host.hitLabels.empty());
    w.battle.hitPlayer(50);
    EXPECT_EQ(w.battle.getHeroStats().energy, 950);
    EXPECT_EQ(w.hero.shakes, 1);
    ASSERT_EQ(w.host.hitLabels.size(), 1u);
    EXPECT_EQ(w.host.hitLabels[0].damage, 50);
    EXPECT_EQ(w.hero.talks.back(), "battle.talk.hero.hurt");
    EXPECT_TRUE(w.battle.canUseCard(CardType::BARRIER));
}

TEST(BossTurns, RecoveryIsCappedAtTheMaximumAndShowsTheAmountAsked) {
    World w(Table::_5.ordinal());
    w.activate();
    w.battle.hitPlayer(100);
    // A quarter of the maximum is 250, and 900 + 250 would make 1150, so the energy stops at 1000.
    // The label still says 250 although only 100 was restored.
    w.battle.recoverPlayerEnergyPct(0.25f);
    EXPECT_EQ(w.battle.getHeroStats().energy, 1000);
    ASSERT_FALSE(w.host.floatingLabels.empty());
    EXPECT_EQ(w.host.floatingLabels.back().label, Floating::GOT_ENERGY);
    EXPECT_EQ(w.host.floatingLabels.back().amount, 250);
    EXPECT_EQ(w.hero.bar.hp, "1000");
    EXPECT_EQ(w.host.energyGains, 1);
}

TEST(BossTurns, TheHeroFallingOpensTheLostWindowOnce) {
    // An ordinary level and the pit level take the same path until the window is skipped. The
    // first goes on to the next scene, the second to the meta selection.
    for (int level : {3, BattleSystem::PIT_LEVEL}) {
        World w(Table::_5.ordinal());
        w.host.level = level;
        w.activate();
        w.seconds(3.0f);
        // Leaves 10 of 1000, so the window must stay closed. The second hit goes far past 0 and is
        // cut off there.
        w.battle.hitPlayer(990);
        EXPECT_FALSE(w.lost.shown);
        w.battle.hitPlayer(990);
        EXPECT_EQ(w.battle.getHeroStats().energy, 0);
        EXPECT_FALSE(w.hero.isActive());
        EXPECT_TRUE(w.hero.defeated);
        EXPECT_FALSE(w.host.boardClicks);
        ASSERT_TRUE(w.lost.shown);
        EXPECT_EQ(w.lost.outsidePit, level != BattleSystem::PIT_LEVEL);
        EXPECT_EQ(w.host.music.back(), BattleSystem::MUSIC_DEFEAT);
        // The boss gloats two seconds later.
        w.seconds(2.1f);
        w.lost.retry();
        EXPECT_EQ(w.host.resets, 1);
        w.lost.skip();
        EXPECT_EQ(w.host.nextScenes, level == BattleSystem::PIT_LEVEL ? 0 : 1);
        EXPECT_EQ(w.host.metaSelections, level == BattleSystem::PIT_LEVEL ? 1 : 0);
        // No further enemy turn starts, and the window is not opened again.
        w.battle.hitPlayer(10);
        EXPECT_EQ(w.lost.shows, 1);
        // A fallen hero has less than full energy, and that alone makes a health card usable.
        EXPECT_TRUE(w.battle.canUseCard(CardType::HEALTH_50));
    }
}

TEST(BossTurns, TheMinionsSlowDownForThreeCyclesThenTheWornOffLabelFloats) {
    World w(Table::_5.ordinal());
    w.activate();
    w.seconds(3.0f);
    EXPECT_TRUE(w.battle.canUseCard(CardType::RALENTIZE_MINIONS));
    // Taken before the slow-down, so the test can check both the quarter speed and the exact
    // return to the old one.
    const float speed = w.minions.model.getVisuals()[0].getPath().getSpeed();
    w.battle.ralentizeMinions();
    EXPECT_TRUE(w.minions.isRalentized());
    EXPECT_FALSE(w.battle.canUseCard(CardType::RALENTIZE_MINIONS));
    EXPECT_FLOAT_EQ(w.minions.model.getVisuals()[0].getPath().getSpeed(), speed * 0.25f);
    w.battle.cycleStart();
    w.battle.cycleStart();
    EXPECT_TRUE(w.minions.isRalentized());
    // The third cycle ends the slow-down. The two before it leave the minions slow, so the count
    // runs out on the cycle and not one later.
    w.battle.cycleStart();
    EXPECT_FALSE(w.minions.isRalentized());
    EXPECT_FLOAT_EQ(w.minions.model.getVisuals()[0].getPath().getSpeed(), speed);
    EXPECT_EQ(w.battle.getCancelRalentizeCounter(), 0);
    ASSERT_FALSE(w.host.floatingLabels.empty());
    EXPECT_EQ(w.host.floatingLabels.back().label, Floating::POWER_HAS_WORN_OFF);
    EXPECT_EQ(w.host.floatingLabels.back().y, 400.0f);
}

TEST(BossTurns, AnEnemyPotionHealsTheBossThenReleasesItsLock) {
    World w(Table::_5.ordinal());
    w.activate();
    w.battle.hitEnemy(100);
    // The lock is captured once before the potion is handed over, and the potion's flight gives it
    // back. The count is 0 again only after the tick that also heals the boss.
    const std::int32_t lock = w.level.locks().obtain();
    w.level.locks().capture(lock);
    w.battle.gotEnemyPotion(cell(w, 0, 0), w.level.locks(), lock);
    // Still 350 - 100 = 250: the healing waits for the flight, as damage does. The tick then adds
    // 50.
    EXPECT_EQ(w.battle.getEnemyStats().energy, 250);
    w.decoration.tick();
    EXPECT_EQ(w.battle.getEnemyStats().energy, 300);
    EXPECT_EQ(w.level.locks().getCount(lock), 0);
    // Never above the maximum.
    for (int i = 0; i < 2; ++i) {
        // Each potion needs its own lock, since each flight releases the one it was given. Both
        // land in one tick: 300 + 50 + 50 would be 400 and is held at 350.
        const std::int32_t more = w.level.locks().obtain();
        w.level.locks().capture(more);
        w.battle.gotEnemyPotion(cell(w, 0, 0), w.level.locks(), more);
    }
    w.decoration.tick();
    EXPECT_EQ(w.battle.getEnemyStats().energy, 350);
}

TEST(BossTurns, TheAttackPoseReachesThePortraitAndTheSelector) {
    World w(Table::_5.ordinal());
    w.activate();
    // One call sets both views, and the cancel must clear both. The selector's arrow is optional,
    // with empty meaning that none is in use.
    w.battle.startHeroAttackPose(Arrow::SILVER);
    EXPECT_TRUE(w.hero.attackPose);
    EXPECT_EQ(w.selector.inUse, Arrow::SILVER);
    w.battle.cancelHeroAttackPose();
    EXPECT_FALSE(w.hero.attackPose);
    EXPECT_FALSE(w.selector.inUse.has_value());
}

TEST(BossCards, EachCardIsUsableOnlyWhenItCanDoSomething) {
    // Never activated, so only cards that need nothing from a running battle may be used here.
    World idle(Table::_5.ordinal());
    // Before activation no hero arm is bound.
    EXPECT_FALSE(idle.battle.canUseCard(CardType::ARROW_EXTRA_COUNT_2));
    EXPECT_TRUE(idle.battle.canUseCard(CardType::GOLD_100));
    EXPECT_TRUE(idle.battle.canUseCard(CardType::PRESCIENCE));

    World w(Table::_5.ordinal());
    w.activate();
    EXPECT_FALSE(w.battle.canUseCard(CardType::HEALTH_50));
    EXPECT_TRUE(w.battle.canUseCard(CardType::SILENCE));
    EXPECT_TRUE(w.battle.canUseCard(CardType::FURY_STORM));
    EXPECT_TRUE(w.battle.canUseCard(CardType::ARROW_EXTRA_COUNT_1));
    EXPECT_TRUE(w.battle.canUseCard(CardType::BARRIER));
    EXPECT_TRUE(w.battle.canUseCard(CardType::RALENTIZE_MINIONS));
    // The smallest possible loss is enough: at 999 of 1000 all three health cards open up,
    // whatever amount they restore.
    w.battle.hitPlayer(1);
    for (CardType health : {CardType::HEALTH_20, CardType::HEALTH_50, CardType::HEALTH_100})
        EXPECT_TRUE(w.battle.canUseCard(health));
    // One extra arrow in force blocks even the card that would give three, so these cards neither
    // add up nor replace one another.
    w.battle.setExtraArrowCount(1);
    EXPECT_FALSE(w.battle.canUseCard(CardType::ARROW_EXTRA_COUNT_3));
    w.battle.hitEnemy(1000);
    EXPECT_FALSE(w.battle.canUseCard(CardType::FURY_STORM));
    w.host.heroArm = false;
    // Back to 0 so that the cause of the earlier refusal no longer applies once the hero's arm is
    // gone.
    w.battle.setExtraArrowCount(0);
    EXPECT_FALSE(w.battle.canUseCard(CardType::ARROW_EXTRA_COUNT_1));
}
