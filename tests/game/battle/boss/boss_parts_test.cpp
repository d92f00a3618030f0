// The GL-free mechanics of the boss battle's parts: the portrait's attack table, bar and talk,
// the minions' paths and attack schedule, the arrow selector's grants and choices, and the
// Dragonfante gauge with its award table.

#include "BossFixture.h"
#include "game/battle/boss/ArrowSelectorModel.h"
#include "game/battle/boss/BattleAvatarModel.h"
#include "game/battle/boss/BattleMinionModel.h"
#include "game/battle/boss/Dragonfante.h"
#include "series/boards/BoardFixture.h"
#include "series/boards/FindChainResults.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

using boss::World;
using tessaria6::scenes::BattleSystem;
using namespace tessaria6::scenes::ui;
using Attack = BattleSystem::Attack;
using Stats = BattleSystem::BattleStats;
using Table = BattleSystem::BattleTable;

namespace {

// The default maximum of 100 lets a test's energy be read as a percentage; the remaining fields
// keep what a new BattleStats holds.
Stats fighter(int energy, int maxEnergy = 100) {
    Stats stats;
    stats.energy = energy;
    stats.maxEnergy = maxEnergy;
    return stats;
}

} // namespace

// ---- the portrait

TEST(BattlePortrait, AWeightedDrawTakesTheFirstSumAboveTheDraw) {
    // Before setAttacks runs there is no attack to draw, so the result is NONE whatever the
    // number.
    BattleAvatarModel model;
    EXPECT_EQ(model.getRandomAttack(0.5f), Attack::NONE);
    // Each attack takes three numbers: ordinal, weight and count. Weights 1 and 3 add up to 4, so
    // the running sums are 1/4 = 0.25 for RANDOM_SCALE and 1.0 for DIRECT_HIT_BOSS.
    ASSERT_TRUE(model.setAttacks(Stats::AttackSet::create(
        {Attack::RANDOM_SCALE.ordinal(), 1, 4, Attack::DIRECT_HIT_BOSS.ordinal(), 3, 1})));
    EXPECT_EQ(model.getRandomAttack(0.0f), Attack::RANDOM_SCALE);
    EXPECT_EQ(model.getRandomAttack(0.2499f), Attack::RANDOM_SCALE);
    // The sum must lie strictly above the draw: 0.2499 is still under the first sum of 0.25, while
    // 0.25 itself already belongs to the second attack.
    EXPECT_EQ(model.getRandomAttack(0.25f), Attack::DIRECT_HIT_BOSS);
    EXPECT_EQ(model.getRandomAttack(0.9999f), Attack::DIRECT_HIT_BOSS);
    EXPECT_EQ(model.getAttackCount(Attack::RANDOM_SCALE), 4);
    EXPECT_EQ(model.getAttackCount(Attack::DIRECT_HIT_BOSS), 1);
    // A kind met twice, or unknown, is left out.
    EXPECT_FALSE(model.setAttacks(Stats::AttackSet::create({Attack::POTION.ordinal(), 1, 1, Attack::POTION.ordinal(), 1, 2, 99, 1, 1})));
    // The size is 1 because setAttacks replaces the earlier table and drops both the repeated
    // potion and ordinal 99. The first entry of a repeated kind wins, so the count below is 1 and
    // not 2, even though the call returned false.
    EXPECT_EQ(model.getAttacks().size(), 1u);
    EXPECT_EQ(model.getAttackCount(Attack::POTION), 1);
}

TEST(BattlePortrait, ASilenceOnASilencedTargetEndsAtOnceAndDownedFightersDoNotAttack) {
    BattleAvatarModel model;
    model.setAttacks(Stats::AttackSet::create({Attack::SILENCE.ordinal(), 1, 1}));
    Stats attacker = fighter(100), target = fighter(100);
    // With a single attack in the table the draw of 0.3 can only give SILENCE. Preparing the
    // strike already changes the target, setting its silenceCount to 2, which is why the same call
    // further down returns nothing.
    auto strike = model.prepareAttack(attacker, target, 0.3f);
    ASSERT_TRUE(strike.has_value());
    EXPECT_EQ(strike->kind, Attack::SILENCE);
    EXPECT_EQ(target.silenceCount, 2);
    EXPECT_FALSE(model.prepareAttack(attacker, target, 0.3f).has_value());
    Stats fallen = fighter(0);
    EXPECT_FALSE(model.prepareAttack(fallen, target, 0.3f).has_value());
    EXPECT_FALSE(model.prepareAttack(attacker, fallen, 0.3f).has_value());

    // The twin runs the completion at once and shows nothing.
    World w(Table::_1000.ordinal());
    // The boss portrait draws from the table it was handed, so the result below depends on the
    // attacks listed for battle _1000.
    w.boss.setAttacks(w.battle.getEnemyStats().attacks);
    Stats boss = fighter(100), hero = fighter(1000, 1000);
    hero.silenceCount = 1;
    int done = 0;
    // No time is stepped after this call, so the completion has to run inside attack itself. A
    // caller waiting for it would otherwise never get the turn back.
    w.boss.attack(boss, hero, [](int) {}, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.boss.talks.empty());
    EXPECT_EQ(w.boss.attacks, 0);
}

TEST(BattlePortrait, TheBarTurnsRedAtAQuarter) {
    struct Case {
        int energy;
        bool red;
    };
    // With a maximum of 100 the limit is 25, and it is inclusive: 25 is red and 26 is green.
    // Exactly one of the two colours shows, even at 0 energy, where the text reads "0".
    for (const Case& c : std::vector<Case>{{25, true}, {26, false}, {0, true}, {100, false}}) {
        const auto bar = BattleAvatarModel::energyBar(fighter(c.energy));
        EXPECT_EQ(bar.red, c.red) << c.energy;
        EXPECT_EQ(bar.green, !c.red) << c.energy;
        EXPECT_EQ(bar.hp, std::to_string(c.energy));
    }
    World w(Table::_5.ordinal());
    // The talk follows the energy last given to updateEnergy: 25 of 100 is hurt badly, and raising
    // it to 60 brings back the ordinary line.
    w.hero.updateEnergy(fighter(25));
    EXPECT_EQ(w.hero.getHeroImpactedTalk(), "battle.talk.hero.hurt.badly");
    w.hero.updateEnergy(fighter(60));
    EXPECT_EQ(w.hero.getHeroImpactedTalk(), "battle.talk.hero.hurt");
}

TEST(BattlePortrait, SidesTalkAndSoundsFollowTheBossName) {
    EXPECT_TRUE(BattleAvatarModel::isHeroSide(1500.0f));
    // The position 960 itself does not count as the hero's side.
    EXPECT_FALSE(BattleAvatarModel::isHeroSide(960.0f));
    // This lookup returns the key itself, so a boss name such as "battle.boss.5" matches its own
    // key and the lines come back as keys that can be compared without any translated text.
    const BattleAvatarModel::Message keys = [](std::string_view key) { return std::string(key); };
    EXPECT_EQ(BattleAvatarModel::enemyImpactedSound(keys, "battle.boss.5"), "boss-hit-5");
    // The number of the sound cannot be read off the name: c20 maps to 24, while 5 maps to 5.
    EXPECT_EQ(BattleAvatarModel::enemyImpactedSound(keys, "battle.boss.c20"), "boss-hit-24");
    EXPECT_EQ(BattleAvatarModel::enemyImpactedSound(keys, "nobody"), BattleAvatarModel::NO_SOUND);
    EXPECT_EQ(BattleAvatarModel::enemyStartSound(keys, "battle.boss.8"), "boss-start-8");
    EXPECT_EQ(BattleAvatarModel::enemyStartSound(keys, "battle.boss.18"), "boss-start-18");
    // Having a hit sound does not imply a start sound: the same boss 5 gave boss-hit-5 above and
    // gives NO_SOUND here.
    EXPECT_EQ(BattleAvatarModel::enemyStartSound(keys, "battle.boss.5"), BattleAvatarModel::NO_SOUND);
    platform::Random display(3);
    EXPECT_EQ(BattleAvatarModel::attackTalk(keys, "battle.boss.17", display), "battle.talk.special.attack");
    for (int i = 0; i < 50; ++i) {
        // The line's key ends in its number, so the text after the last dot is the draw. Fifty
        // draws check that it stays from 1 to 20, both ends included.
        const std::string line = BattleAvatarModel::enemyImpactedTalk(keys, "battle.boss.2", display);
        const int n = std::stoi(line.substr(line.rfind('.') + 1));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 20);
    }
}

// ---- the minions

TEST(BattleMinions, BoxMinionsBeginAtTheirShiftedCorner) {
    platform::Random display(1);
    MinionVisual first(BattleSystem::Minion::BLACK, MinionVisual::PathType::BOX, 0, display);
    first.start();
    EXPECT_EQ(first.getPosition(), (MinionPoint{100, 900}));
    EXPECT_EQ(first.getPath().getEnd(), (MinionPoint{1700, 900}));
    MinionPathBox shifted;
    shifted.shiftTravelPoints();
    // The corners are in travel order and the fourth joins the first. The minion with shift 1
    // travels from (100, 300) to (100, 900), ending where the one with shift 0 begins, so one
    // shift sets a minion one side of the box behind.
    EXPECT_EQ(shifted.getTravelPoints(),
              (std::vector<MinionPoint>{{1700, 300}, {100, 300}, {100, 900}, {1700, 900}}));
    MinionVisual second(BattleSystem::Minion::BLACK, MinionVisual::PathType::BOX, 1, display);
    second.start();
    EXPECT_EQ(second.getPosition(), (MinionPoint{100, 300}));
    EXPECT_EQ(second.getPath().getEnd(), (MinionPoint{100, 900}));
    // Speeds come from [0.1, 0.5).
    EXPECT_GE(first.getPath().getSpeed(), 0.1f);
    EXPECT_LT(first.getPath().getSpeed(), 0.5f);
    EXPECT_EQ(MinionVisual::pathTypeOf(BattleSystem::Minion::RED), MinionVisual::PathType::RANDOM);
    EXPECT_EQ(MinionVisual::pathTypeOf(BattleSystem::Minion::PURPLE), MinionVisual::PathType::CURVED);
}

TEST(BattleMinions, SlowingQuartersTheSpeedAndCancellingGoesOnFromTheSameTime) {
    platform::Random display(2);
    MinionVisual minion(BattleSystem::Minion::RED, MinionVisual::PathType::RANDOM, 0, display);
    minion.start();
    // Half a second is played first so that the animation time kept below is one already under
    // way, not the starting value.
    minion.updatePosition(0.5f);
    const float speed = minion.getPath().getSpeed();
    const float time = minion.getPath().getAnimTime();
    minion.ralentize();
    // A speed of 0.4, for example, drops to 0.1 while slowed. Cancelling restores the full speed
    // and leaves the animation time alone, so the minion does not jump along its path.
    EXPECT_FLOAT_EQ(minion.getPath().getSpeed(), speed * 0.25f);
    minion.cancelRalentize();
    EXPECT_FLOAT_EQ(minion.getPath().getSpeed(), speed);
    EXPECT_FLOAT_EQ(minion.getPath().getAnimTime(), time);
    // Stopped by an arrow: no move until it resumes at the same time.
    minion.stop();
    // The position is copied after the stop, so the next update, although it passes half a second,
    // must leave both the place and the time as they were.
    const MinionPoint at = minion.getPosition();
    minion.updatePosition(0.5f);
    EXPECT_EQ(minion.getPosition(), at);
    EXPECT_FLOAT_EQ(minion.getPath().getAnimTime(), time);
    minion.resume();
    minion.updatePosition(0.1f);
    EXPECT_GT(minion.getPath().getAnimTime(), time);
}

TEST(BattleMinions, ThreeMinionsAnnounceAtOneAndAHalfFourAndSixAndAHalfSeconds) {
    World w(Table::_C8.ordinal());
    ASSERT_EQ(w.battle.getEnemyMinions().size(), 3u);
    // The visuals that attack pauses and announces are dealt by show, so it comes first.
    w.minions.show(w.battle.getEnemyMinions(), {});
    Stats hero = fighter(1000, 1000);
    int done = 0, hits = 0;
    // This callback only adds up the damage and leaves the hero's energy at 1000, so no minion
    // finds the target down and all three strike.
    w.minions.attack(hero, [&](int damage) { hits += damage; }, [&] { ++done; });
    // Every minion halts as soon as the attack begins, before the first announcement, and the
    // check at the end shows them moving again once the completion has run.
    for (const auto& visual : w.minions.model.getVisuals()) EXPECT_TRUE(visual.isPaused());
    // Nine seconds reach past the last announcement at 6.5 s, leaving time for its strike and the
    // completion.
    w.seconds(9.0f);
    ASSERT_EQ(w.minions.announcements.size(), 3u);
    // The first announcement waits 1.5 s and the others follow 2.5 s apart: 1.5 + 2.5 = 4.0 and
    // 4.0 + 2.5 = 6.5. The tolerance of 0.02 s allows for time advancing in steps.
    const float expected[] = {1.5f, 4.0f, 6.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.minions.announcements[static_cast<std::size_t>(i)].minion, i);
        EXPECT_NEAR(w.minions.announcements[static_cast<std::size_t>(i)].at, expected[i], 0.02f);
        EXPECT_TRUE(w.minions.announcements[static_cast<std::size_t>(i)].sound);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(hits, 3 * AttackPerformer::DIRECT_HIT_DAMAGE);
    for (const auto& visual : w.minions.model.getVisuals()) EXPECT_FALSE(visual.isPaused());
}

TEST(BattleMinions, ATargetDownMidWayStopsTheRestAndInactiveMinionsKeepNoPlace) {
    World w(Table::_C8.ordinal());
    w.minions.show(w.battle.getEnemyMinions(), {});
    // Exploding the first minion before the attack takes it out of the schedule without
    // renumbering the others, so the one that opens the attack still reports index 1.
    w.minions.explode(0);
    Stats hero = fighter(50, 1000);
    int done = 0;
    // The attack does not lower the energy itself; the callback does. The attack looks at the same
    // hero object again before later strikes, so that object must live until the attack has ended.
    w.minions.attack(hero, [&](int damage) { hero.energy -= damage; }, [&] { ++done; });
    w.seconds(9.0f);
    // The second minion, now the first to act, announces at 1.5 s and fells the hero; the third
    // shows nothing and still runs the completion.
    ASSERT_EQ(w.minions.announcements.size(), 1u);
    EXPECT_EQ(w.minions.announcements[0].minion, 1);
    EXPECT_NEAR(w.minions.announcements[0].at, 1.5f, 0.02f);
    EXPECT_EQ(hero.energy, 0);
    EXPECT_EQ(done, 1);
    // An attack cut short must also set the minions moving again, including those that never
    // struck.
    for (const auto& visual : w.minions.model.getVisuals()) EXPECT_FALSE(visual.isPaused());

    // All at once with attack2: three strikes after 1.5 s.
    World all(Table::_C8.ordinal());
    all.minions.show(all.battle.getEnemyMinions(), {});
    int strikes = 0, finished = 0;
    // attack2 takes no target, so there is no energy to check between strikes. The three
    // announcements are already recorded when the call returns, before any time has passed.
    all.minions.attack2([&](int) { ++strikes; }, [&] { ++finished; });
    EXPECT_EQ(all.minions.announcements.size(), 3u);
    all.seconds(1.4f);
    EXPECT_EQ(strikes, 0);
    // 1.4 + 0.5 = 1.9 s, which is past the strikes at 1.5 s; the check just before showed none at
    // 1.4 s.
    all.seconds(0.5f);
    EXPECT_EQ(strikes, 3);
    EXPECT_EQ(finished, 1);
}

// A strike that leaves the hero exactly no energy stops the minions after it, as one past it
// does; one that leaves a point lets the next minion strike.
TEST(BattleMinions, AHeroStruckDownToExactlyNoEnergyStopsTheRest) {
    // Each call plays one whole attack in a fresh world against a hero with the given energy and
    // returns the damage of every strike that landed, so the size of the list tells how many
    // minions acted.
    const auto strikes = [](int energy) {
        World w(Table::_C8.ordinal());
        w.minions.show(w.battle.getEnemyMinions(), {});
        Stats hero = fighter(energy, 100000);
        std::vector<int> hits;
        int done = 0;
        // The comma runs both steps for each hit: the damage is recorded, then taken from the
        // hero, whose energy the attack reads before the next minion.
        w.minions.attack(hero, [&](int damage) { hits.push_back(damage), hero.energy -= damage; }, [&] { ++done; });
        w.seconds(12.0f);
        EXPECT_EQ(done, 1) << energy;
        return hits;
    };
    // With 100000 energy the hero outlasts all three strikes, which gives the full list to compare
    // with.
    const std::vector<int> all = strikes(100000);
    ASSERT_EQ(all.size(), 3u);
    // The damage is measured, not written in, so the cases below stay at the edge if the damage
    // changes. It must be above 1, or first - 1 would give a hero who is down before the attack
    // begins.
    const int first = all[0];
    ASSERT_GT(first, 1);
    // If a strike deals 50, a hero with 51 is left with 1, the second strike brings him to -49 and
    // the third never comes. With 50 or 49 the first strike already ends it.
    EXPECT_EQ(strikes(first + 1).size(), 2u) << "a point left: the second minion strikes";
    EXPECT_EQ(strikes(first).size(), 1u) << "exactly none left: nobody strikes after";
    EXPECT_EQ(strikes(first - 1).size(), 1u);
}

TEST(BattleMinions, ShowDealsDistinctBoxShifts) {
    World w(Table::_C6.ordinal());
    w.minions.show(w.battle.getEnemyMinions(), {});
    ASSERT_EQ(w.minions.model.getVisuals().size(), 3u);
    std::set<std::pair<float, float>> corners;
    for (const auto& visual : w.minions.model.getVisuals())
        corners.insert({visual.getPosition().x, visual.getPosition().y});
    EXPECT_EQ(corners.size(), 3u);
    const auto shifts = w.minions.model.getBoxShifts();
    // Four shifts are dealt, one for each corner, although only three minions stand here.
    // Comparing as sets ignores the order they were dealt in, which may vary.
    EXPECT_EQ(std::set<int>(shifts.begin(), shifts.end()), (std::set<int>{0, 1, 2, 3}));
}

// ---- the arrow selector

TEST(ArrowSelector, TheFifthMissGrantsAndADrawOfSixTenthsGrantsAtOnce) {
    ArrowSelectorModel model({}, false);
    // The first number decides whether an arrow is granted, the second which kind. A draw of 0.9
    // is above the limit of 0.6 and misses, and each miss raises the try counter.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(model.generate(0.9f, 0.0f).has_value()) << i;
    EXPECT_EQ(model.getCurrentTry(), 4);
    // The fifth try grants although its draw is a miss too, and the grant sets the counter back to
    // 0.
    EXPECT_EQ(model.generate(0.9f, 0.5f), ArrowSelectorModel::WOOD);
    EXPECT_EQ(model.getCurrentTry(), 0);
    // The limit is inclusive: 0.6 itself grants, with no earlier misses needed.
    EXPECT_EQ(model.generate(0.6f, 0.5f), ArrowSelectorModel::WOOD);
    // Two arrows of wood at the start and two grants make 4.
    EXPECT_EQ(model.getCount(ArrowSelectorModel::WOOD), 4);
}

TEST(ArrowSelector, ChancesFollowTheCostsOfTheReleasedKinds) {
    ArrowSelectorModel wood({}, false);
    ASSERT_EQ(wood.getArrowProb().size(), 1u);
    // With wood alone its sum is the last one, and the last sum is set to 1.01. Lying above 1, it
    // catches every draw below 1 whatever the rounding.
    EXPECT_FLOAT_EQ(wood.getArrowProb()[0].second, 1.01f);
    for (float r : {0.0f, 0.5f, 0.999f}) EXPECT_EQ(wood.kindFor(r), ArrowSelectorModel::WOOD);

    ArrowSelectorModel all({true, true, true, true, true}, false);
    // These are running sums, so a kind's chance is the gap to the sum before it: 0.2632 for the
    // first and 0.7105 - 0.5 = 0.2105 for the third. A draw of 0.6 lies between 0.5 and 0.7105 and
    // gives SILVER.
    const std::vector<float> expected{0.2632f, 0.5f, 0.7105f, 0.8684f, 1.01f};
    ASSERT_EQ(all.getArrowProb().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(all.getArrowProb()[i].second, expected[i], 1e-4);
    EXPECT_EQ(all.kindFor(0.6f), ArrowSelectorModel::SILVER);
    EXPECT_EQ(all.kindFor(0.1f), ArrowSelectorModel::WOOD);
    EXPECT_EQ(all.kindFor(0.95f), ArrowSelectorModel::ETHER);
}

TEST(ArrowSelector, StartingCountsAndChoices) {
    ArrowSelectorModel model({false, true, false, false, false}, true);
    // Wood starts with 2 arrows although its own flag is false; the released iron starts with 1.
    EXPECT_EQ(model.getCount(ArrowSelectorModel::WOOD), 2);
    EXPECT_EQ(model.getCount(ArrowSelectorModel::IRON), 1);
    EXPECT_TRUE(model.isEnabled(ArrowSelectorModel::IRON));
    EXPECT_FALSE(model.isEnabled(ArrowSelectorModel::GOLD));
    // A kind without arrows keeps the selection.
    EXPECT_FALSE(model.press(ArrowSelectorModel::GOLD, std::nullopt));
    EXPECT_EQ(model.getSelectedArrow(), ArrowSelectorModel::WOOD);
    EXPECT_TRUE(model.press(ArrowSelectorModel::IRON, std::nullopt));
    EXPECT_EQ(model.getSelectedArrow(), ArrowSelectorModel::IRON);
    // Only an arrow token in the chain gives its arrow back; any other token gives nothing.
    model.selectArrow(ArrowSelectorModel::WOOD, std::nullopt);
    // Selecting a kind spends nothing, so the count stays at 2.
    EXPECT_EQ(model.getCount(ArrowSelectorModel::WOOD), 2);
    model.selectArrow(ArrowSelectorModel::WOOD, ArrowSelectorModel::IRON);
    // The arrow that comes back is of the kind passed as the second argument, not of the kind
    // selected: iron goes from 1 to 2 while wood is chosen.
    EXPECT_EQ(model.getCount(ArrowSelectorModel::IRON), 2);
    // No count goes below 0.
    EXPECT_FALSE(model.updateArrowCount(ArrowSelectorModel::GOLD, -1));
    EXPECT_EQ(model.getCount(ArrowSelectorModel::GOLD), 0);
}

TEST(ArrowSelector, TheBattleGrantsThroughTheSelectorWithTheGameSource) {
    World w(Table::_5.ordinal());
    w.activate();
    // Five tries are enough whatever the game's source draws, since the fifth miss in a row
    // grants.
    for (int i = 0; i < 5; ++i) w.battle.tryNewArrowGeneration();
    EXPECT_FALSE(w.selector.grants.empty());
    // Only wood can be drawn in this battle, so every recorded grant adds to the 2 wood arrows of
    // the start.
    EXPECT_EQ(w.selector.model.getCount(ArrowSelectorModel::WOOD), 2 + static_cast<int>(w.selector.grants.size()));
}

TEST(ArrowSelector, APressCountsOnlyWhileTheBoardOrTheTipsTakeClicksAndBeforeTheFirstScale) {
    using tessaria::boards::ScaleKind;
    const auto fresh = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    auto started = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    // Moving on to the next scale ends the first play, and from then on the arrow can no longer be
    // changed for this chain.
    started->gotoNextScale();
    ASSERT_FALSE(started->inFirstPlay());
    struct Case {
        bool clicks, tips;
        const tessaria::boards::PlayChain* chain;
        bool accepted;
    };
    // A press needs clicks on the board or on the tips, a chain, and that chain still in its first
    // play. Either source of clicks is enough, but both together do not make up for a missing
    // chain.
    for (const Case& c : {Case{true, false, fresh.get(), true}, Case{false, true, fresh.get(), true},
                          Case{true, true, fresh.get(), true}, Case{false, false, fresh.get(), false},
                          Case{true, false, started.get(), false}, Case{false, true, started.get(), false},
                          Case{true, true, nullptr, false}}) {
        const ArrowSelectorModel::PressContext context{c.clicks, c.tips, c.chain};
        EXPECT_EQ(ArrowSelectorModel::acceptsPress(context), c.accepted)
            << c.clicks << c.tips << (c.chain == started.get());
        // An ignored press changes nothing, even on a kind without arrows.
        ArrowSelectorModel model({true, true, true, true, true}, false);
        // GOLD has no arrows here, so an accepted press answers NOT_ENOUGH and an ignored one
        // IGNORED. The two answers show whether the context was checked before the count.
        const auto result = model.press(ArrowSelectorModel::GOLD, context);
        EXPECT_EQ(result, c.accepted ? ArrowSelectorModel::Press::NOT_ENOUGH : ArrowSelectorModel::Press::IGNORED);
        EXPECT_EQ(model.press(ArrowSelectorModel::WOOD, context),
                  c.accepted ? ArrowSelectorModel::Press::SELECTED : ArrowSelectorModel::Press::IGNORED);
    }
}

TEST(ArrowSelector, OnlyAnArrowTokenInTheChainGivesItsOwnArrowBack) {
    using tessaria::boards::ScaleKind;
    using tessaria::boards::Trigger;
    const std::vector<ScaleKind> kinds{ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN};
    struct Case {
        std::vector<Trigger> tokens;
        std::optional<int> back;
    };
    // DEFAULT is passed over in the search for the first token, so an ether arrow behind it is
    // still found, while a potion in front of an arrow ends the search with nothing.
    for (const Case& c : {Case{{}, std::nullopt}, Case{{Trigger::POTION}, std::nullopt},
                          Case{{Trigger::ARM_ARROW_GOLD}, ArrowSelectorModel::GOLD},
                          Case{{Trigger::DEFAULT, Trigger::ARM_ARROW_ETHER}, ArrowSelectorModel::ETHER},
                          // The first token tells: a potion before an arrow gives nothing.
                          Case{{Trigger::POTION, Trigger::ARM_ARROW_IRON}, std::nullopt}}) {
        const auto chain = tessaria::boards::testing::fixedChain(kinds, c.tokens);
        EXPECT_EQ(ArrowSelectorModel::chainArrow(chain.get()), c.back) << c.tokens.size();
        // Selecting through the twin: every count stays but the token's own.
        World w(Table::_5.ordinal());
        w.selector.context = {true, false, chain.get()};
        ASSERT_EQ(w.selector.press(tessaria6::scenes::Arrow::WOOD), ArrowSelectorModel::Press::SELECTED);
        // All kinds are checked, so an arrow credited to the wrong one would show. An empty c.back
        // equals no kind, which leaves 2 for wood and 0 for the rest.
        for (int kind = 0; kind < ArrowSelectorModel::KINDS; ++kind)
            EXPECT_EQ(w.selector.model.getCount(kind), (kind == ArrowSelectorModel::WOOD ? 2 : 0) + (c.back == kind ? 1 : 0))
                << kind;
    }
    EXPECT_EQ(ArrowSelectorModel::chainArrow(nullptr), std::nullopt);
}

TEST(ArrowSelector, APressOnAKindWithoutArrowsShowsTheNoticeAndKeepsTheSelection) {
    using tessaria::boards::ScaleKind;
    const auto chain = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    World w(Table::_5.ordinal());
    w.selector.context = {true, false, chain.get()};
    EXPECT_EQ(w.selector.press(tessaria6::scenes::Arrow::IRON), ArrowSelectorModel::Press::NOT_ENOUGH);
    EXPECT_EQ(w.selector.notices, 1);
    EXPECT_EQ(w.selector.model.getSelectedArrow(), ArrowSelectorModel::WOOD);
    // No count goes below 0, however much is taken.
    EXPECT_FALSE(w.selector.model.updateArrowCount(ArrowSelectorModel::WOOD, -3));
    // Taking 3 from 2 reports false yet still leaves 0, not the old 2. The press that follows is
    // therefore refused even for the kind that is selected.
    EXPECT_EQ(w.selector.model.getCount(ArrowSelectorModel::WOOD), 0);
    EXPECT_EQ(w.selector.press(tessaria6::scenes::Arrow::WOOD), ArrowSelectorModel::Press::NOT_ENOUGH);
    EXPECT_EQ(w.selector.notices, 2);
}

// ---- the firing pad

TEST(ArrowFiringPad, ThePadHoldsTheAttackPoseUntilItsCountRunsOut) {
    using tessaria::boards::Trigger;
    // The pad must close at a count of 0 and also at one below it, so both are played through.
    for (const int last : {0, -1}) {
        World w(Table::_5.ordinal());
        w.activate();
        // The pad reaches the hero's pose and the selector's arrow in use through this battle, so
        // closing it has to undo both.
        ArrowFiringPadHeadless pad(&w.battle);
        const auto& cell = **w.level.board().getAllHexagons().begin();
        pad.show(Trigger::ARM_ARROW_IRON, cell);
        EXPECT_TRUE(pad.shown);
        EXPECT_FALSE(pad.automatic);
        EXPECT_TRUE(w.hero.attackPose);
        EXPECT_EQ(w.selector.inUse, tessaria6::scenes::Arrow::IRON);
        pad.setArrowCount(2);
        EXPECT_TRUE(pad.canFireExternal());
        pad.setArrowCount(last);
        EXPECT_FALSE(pad.shown) << last;
        EXPECT_FALSE(pad.canFireExternal());
        EXPECT_FALSE(w.hero.attackPose) << last;
        EXPECT_FALSE(w.selector.inUse.has_value()) << last;
    }
    // Wood and gold find their own way; iron, silver and ether are aimed.
    World w(Table::_5.ordinal());
    // Without a battle the pad can still be shown, which is enough to read how each kind is aimed.
    ArrowFiringPadHeadless pad;
    const auto& cell = **w.level.board().getAllHexagons().begin();
    for (const auto& arrow : tessaria6::scenes::Arrow::values()) {
        pad.show(tessaria6::scenes::Arrow::convert(arrow), cell);
        EXPECT_EQ(pad.automatic, arrow == tessaria6::scenes::Arrow::WOOD || arrow == tessaria6::scenes::Arrow::GOLD)
            << arrow.name();
    }
}

// ---- the Dragonfante gauge

TEST(Dragonfante, PointsAreTwoAChainAndOneACell) {
    World w(Table::_1.ordinal());
    auto& board = w.level.board();
    // The results take their storage from the board's own cell pool, so the board has to outlive
    // them.
    tessaria::boards::FindChainResults results(board.getContext().getCellPool());
    std::vector<tessaria::boards::Hexagon*> first{board.getHexagon(0, 0), board.getHexagon(2, 0), board.getHexagon(4, 0)};
    std::vector<tessaria::boards::Hexagon*> second{board.getHexagon(0, 2), board.getHexagon(2, 2), board.getHexagon(4, 2),
                                                   board.getHexagon(6, 2)};
    DragonfanteGauge gauge;
    results.addChain(first);
    // One chain of three cells gives 2 + 3 = 5. With the chain of four added, the results hold two
    // chains and seven cells: 2 * 2 + 7 = 11.
    EXPECT_EQ(gauge.computePoints(results), 5);
    results.addChain(second);
    EXPECT_EQ(gauge.computePoints(results), 11);
    // Hidden, it takes nothing; shown, it counts.
    gauge.update(results);
    EXPECT_EQ(gauge.getPoints(), 0);
    gauge.show();
    gauge.update(results);
    EXPECT_EQ(gauge.getPoints(), 11);
    // The controller's inert gauge ignores every result.
    Dragonfante::NONE.update(results);
}

TEST(Dragonfante, EveryThousandPointsMakeAFilling) {
    DragonfanteGauge gauge;
    gauge.show();
    gauge.update(900);
    EXPECT_EQ(gauge.getFillingCount(), 0);
    gauge.update(1200);
    // 900 + 1200 = 2100 points make two fillings and leave 100, a tenth of the next one. A single
    // update can therefore complete more than one filling.
    EXPECT_EQ(gauge.getPoints(), 100);
    EXPECT_EQ(gauge.getFillingCount(), 2);
    EXPECT_FLOAT_EQ(gauge.getFillFactor(), 0.1f);
    // The bar follows at 100 points a second and starts again from empty at the top.
    int completed = 0;
    // At 100 points a second the bar needs 21 s for the 2100 points. The 25 s played here let it
    // catch up, passing the top twice on the way.
    for (int i = 0; i < 60 * 25; ++i)
        if (gauge.updateFillFactor2(1.0f / 60.0f)) ++completed;
    EXPECT_EQ(completed, 2);
    // The accumulated points are those the bar has yet to show, so they run down to about 0 once
    // it has caught up.
    EXPECT_LE(gauge.getAccumPoints(), 0.01f);
    EXPECT_GE(gauge.getShownFill(), 0.0f);
}

TEST(Dragonfante, TheAwardWeightsAddUpTo127) {
    // Both the number of awards and the sum of their weights are fixed here, so adding an award or
    // changing a weight means updating these figures as well.
    int total = 0;
    for (const auto& award : DragonfanteAward::values()) total += award.getProb();
    EXPECT_EQ(DragonfanteAward::values().size(), 18u);
    EXPECT_EQ(total, 127);
    // One award can hand out several cards: this one stands for three cards of the HEALTH_20 type,
    // not one card of 60.
    EXPECT_EQ(DragonfanteAward::HEALTH_20x3.getCardType(), tessaria::powers::CardType::HEALTH_20);
    EXPECT_EQ(DragonfanteAward::HEALTH_20x3.getCount(), 3);
}
