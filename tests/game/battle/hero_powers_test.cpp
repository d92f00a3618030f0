// The chargeable hero powers played headless over real levels and the real turn controller: the
// gauges' row, charging from chains, the rule that offers a power each frame, the five powers'
// effects, and the charges a level keeps.

#include "LevelFixtures.h"
#include "game/levels/HeadlessPowers.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "series/boards/FindChainResults.h"
#include "series/generators/GeneratorFlood.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::generators::GeneratorType;
using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::HeadlessPowers;
using tessaria6::scenes::EnemyFloaterSystem;
using tessaria6::scenes::FPUSystem;
using FPU = FPUSystem::FPU;

namespace {

// Every level in these tests is built from this one seed, so a run can be repeated exactly.
constexpr std::uint64_t POWERS_SEED = 11;
// The default set of offered powers, and the list the loops walk. At namespace scope the list's
// backing array lives as long as the program, so it can serve as a default argument.
const std::initializer_list<FPU> ALL{FPU::BLADE, FPU::ZAP, FPU::PRESCIENCE, FPU::TIME_WARP, FPU::MYSTIC};

// An empty tag leaves the level without a battle. The tag's text also decides the arrows:
// "enemies:100turns;16" contains ";16" and gets two of them, which gives its boss an energy of 2.
tessaria6::LevelQyr levelWith(const std::string& tag = "", bool flood = false) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    if (!tag.empty()) record.tags = {tag};
    if (flood) record.generators.push_back(GeneratorType::Flood);
    // A boss's energy is its arrows on the board.
    if (tag.find(";16") != std::string::npos)
        record.triggers.add(2, 0, Trigger::ARROW_BOSS_QYR6).add(7, 3, Trigger::ARROW_BOSS_QYR6);
    return record;
}

// A level with its powers, settled and waiting for the first click.
struct Powered {
    // The order matters: the level is built first, then the powers over it, then the board
    // settles, and only then do the gauges start. With settleFirst false the powers start while
    // the opening is still playing.
    explicit Powered(tessaria6::LevelQyr record, int chapter = 3, int sublevel = 2,
                     std::initializer_list<FPU> available = ALL, bool settleFirst = true)
        : level(record, "levels/powers.json", {chapter, sublevel}, POWERS_SEED), powers(level, chapter, sublevel) {
        // Without critical hits the damage is exact, so a zap of 300 on 400 energy must leave 100.
        // A level without enemies has no such system, hence the null check.
        if (level.enemyFloaterSystem() != nullptr) level.floaterBattle().criticalProb = 0.0f;
        if (settleFirst) {
            // An EXPECT, because the ASSERT macros return from the function and cannot be used in
            // a constructor.
            EXPECT_TRUE(level.settle());
        }
        powers.start(available);
    }
    explicit Powered(const std::string& tag, bool flood = false) : Powered(levelWith(tag, flood)) {}

    FPUSystem& system() { return powers.system(); }
    // Asks the rule directly, without a frame having to pass or the gauge having to be full.
    bool acceptable(FPU power) { return system().powerIsAcceptable(power); }
    Hexagon& cell(int row, int col) { return *level.board().getHexagon(row, col); }
    // Fills the gauge at once. The false keeps the charged feedback silent, so tests that count
    // feedbacks still start from 0.
    void charge(FPU power) { powers.gauge(power).updateFill(FPUSystem::MAX_FILL_FACTOR, false); }

    // Members are built in the order of their declaration, and the powers take the level in their
    // constructor, so the level has to stay first.
    HeadlessLevel level;
    HeadlessPowers powers;
};

} // namespace

// ---- the gauges

TEST(HeroPowers, ThreeGaugesAreCentredThirtyApartAndTheirStoredChargesComeBackQuietly) {
    tessaria6::LevelQyr record = levelWith();
    HeadlessLevel level(record, "levels/powers.json", {3, 2}, POWERS_SEED);
    HeadlessPowers powers(level, 3, 2);
    // Stored charges and upgrade levels are set before start, which carries them over into the
    // gauges.
    powers.storedFills[FPU::PRESCIENCE.ordinal()] = 400;
    powers.storedFills[FPU::MYSTIC.ordinal()] = 1000;
    powers.upgradeLevels[FPU::MYSTIC.ordinal()] = 3;
    powers.start({FPU::BLADE, FPU::PRESCIENCE, FPU::MYSTIC});
    struct Row {
        FPU power;
        float x;
        int fill;
    };
    // Gauges are 150 wide with 30 between them, so they stand 180 apart. Three take 3 x 150 + 2 x
    // 30 = 510, from 705 to 1215, which puts the middle of the row at 960.
    for (const Row& row : {Row{FPU::BLADE, 705, 0}, Row{FPU::PRESCIENCE, 885, 400}, Row{FPU::MYSTIC, 1065, 1000}}) {
        SCOPED_TRACE(row.power.name());
        const auto& gauge = powers.gauge(row.power);
        EXPECT_TRUE(gauge.shown);
        EXPECT_FLOAT_EQ(gauge.x, row.x);
        EXPECT_FLOAT_EQ(gauge.y, 20);
        EXPECT_EQ(gauge.fill, row.fill);
        // The mystic comes back full at 1000 and still gives no feedback: that belongs to a gauge
        // that fills during play.
        EXPECT_EQ(gauge.chargedFeedbacks, 0);
        EXPECT_FLOAT_EQ(powers.system().getX(row.power), row.x);
    }
    EXPECT_FLOAT_EQ(powers.system().getGaugesRight(), 1065 + 150);
    EXPECT_EQ(powers.gauge(FPU::MYSTIC).level, 3);
    // A power that is not offered has a null gauge in the system and an x of 0, so callers must
    // check for null before they use it.
    for (FPU absent : {FPU::ZAP, FPU::TIME_WARP}) {
        EXPECT_FALSE(powers.gauge(absent).shown);
        EXPECT_EQ(powers.system().getGauge(absent), nullptr);
        EXPECT_FLOAT_EQ(powers.system().getX(absent), 0);
    }
}

TEST(HeroPowers, ALevelWithoutPowersShowsNoGaugeAndChargesNothing) {
    // The empty list offers no power. The chain laid next would charge any gauge that was offered,
    // so fills of 0 show that absent gauges are passed over.
    Powered level(levelWith(), 3, 2, {});
    ASSERT_TRUE(fixtures::layChain(level.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    for (FPU power : ALL) {
        EXPECT_FALSE(level.powers.gauge(power).shown) << power.name();
        EXPECT_EQ(level.powers.gauge(power).fill, 0) << power.name();
    }
}

// ---- charging

TEST(HeroPowers, ChainsOfThreeAndFourChargeEightyAndTheTimeWarpDouble) {
    // The results are put together by hand and given straight to the system, so the sum depends on
    // the chains alone and not on how a board plays them.
    Powered level(levelWith());
    tessaria::boards::FindChainResults results(level.level.board().getContext().getCellPool());
    // A search that found nothing charges nothing.
    level.system().update(results);
    for (FPU power : ALL) EXPECT_EQ(level.powers.gauge(power).fill, 0) << power.name();
    std::vector<Hexagon*> three{&level.cell(0, 0), &level.cell(2, 0), &level.cell(4, 0)};
    std::vector<Hexagon*> four{&level.cell(1, 1), &level.cell(3, 1), &level.cell(5, 1), &level.cell(7, 1)};
    results.addChain(three);
    results.addChain(four);
    level.system().update(results);
    // Both chains count in one update. A chain of three alone is worth 36, as the played chain in
    // the next test shows, so the chain of four adds 44. The time warp doubles the sum to 160.
    EXPECT_EQ(level.powers.gauge(FPU::BLADE).fill, 80);
    EXPECT_EQ(level.powers.gauge(FPU::ZAP).fill, 80);
    EXPECT_EQ(level.powers.gauge(FPU::MYSTIC).fill, 80);
    EXPECT_EQ(level.powers.gauge(FPU::TIME_WARP).fill, 160);
}

TEST(HeroPowers, APlayedChainChargesByTheFillRateAndAFullGaugeTakesNoMore) {
    tessaria6::LevelQyr record = levelWith();
    HeadlessLevel level(record, "levels/powers.json", {3, 2}, POWERS_SEED);
    ASSERT_TRUE(level.settle());
    HeadlessPowers powers(level, 3, 2);
    // Rates and stored charges go in before start. The powers left alone here charge at a rate of
    // 1.
    powers.fillRates[FPU::BLADE.ordinal()] = 2;
    powers.storedFills[FPU::MYSTIC.ordinal()] = 990;
    powers.start({FPU::BLADE, FPU::TIME_WARP, FPU::MYSTIC});
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    // One chain of three: 4 x (3 + 6) = 36 units, times the rate.
    EXPECT_EQ(powers.gauge(FPU::BLADE).fill, 72);
    // The time warp reaches 72 by its own doubling of the 36 units, the blade by its rate of 2.
    EXPECT_EQ(powers.gauge(FPU::TIME_WARP).fill, 72);
    // 990 + 36 would be 1026, so the fill is cut at 1000. Reaching the top gives the one feedback.
    EXPECT_EQ(powers.gauge(FPU::MYSTIC).fill, 1000);
    EXPECT_EQ(powers.gauge(FPU::MYSTIC).chargedFeedbacks, 1);
    // A second chain of three, on other cells and in another colour, adds 72 to the blade again.
    // The mystic is already full, so it neither grows nor repeats its feedback.
    ASSERT_TRUE(fixtures::layChain(level, ScaleKind::BLUE, {{1, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(powers.gauge(FPU::MYSTIC).fill, 1000);
    EXPECT_EQ(powers.gauge(FPU::MYSTIC).chargedFeedbacks, 1);
    EXPECT_EQ(powers.gauge(FPU::BLADE).fill, 144);
}

// ---- the rule that offers a power

namespace {

// One row of the table: a level to build, a change to make to it, and the answer expected for one
// power. Rows are filled by position, so the order of the fields must match the table. A row with
// nothing to change passes nullptr for arrange.
struct RuleCase {
    const char* rule;
    std::string tag;
    bool flood = false;
    int chapter = 3, sublevel = 2;
    // Settle the level before the powers start (a boss's opening is still playing without).
    bool settle = true;
    std::function<void(Powered&)> arrange;
    FPU power;
    bool expected;
};

// One enemy with a countdown long enough not to interfere. Outside the rows that need something
// else, it gives a level where the zap and the time warp both have something to work on.
const std::string BATTLE = "enemies:100turns;0";

// Most rows start from a battle where powers would be offered and change one thing, so a refusal
// can be put down to that change. The click mode row changes two: it bars powers as well and still
// expects the blade, which shows that the click mode is decided before the bar.
std::vector<RuleCase> ruleCases() {
    return {
        {"every enemy down", BATTLE, false, 3, 2, true,
         [](Powered& p) {
             // An enemy with no energy counts as down but stays in the list, so the battle still
             // exists and has nobody left to fight.
             for (auto& entry : p.level.enemyFloaterSystem()->getFloaters()) entry.energy = 0;
         },
         FPU::BLADE, false},
        {"the blade is armed", BATTLE, false, 3, 2, true,
         [](Powered& p) { p.powers.activateBanditBlade([] {}, [] {}); }, FPU::MYSTIC, false},
        {"the designer is open", BATTLE, false, 3, 2, true,
         [](Powered& p) { p.powers.effects().designerShown = true; }, FPU::BLADE, false},
        {"prescience early in chapter 7", BATTLE, false, 7, 9, true, nullptr, FPU::PRESCIENCE, false},
        {"no zap on a tenth sublevel", BATTLE, false, 3, 10, true, nullptr, FPU::ZAP, false},
        {"the blade in a click mode, even where powers are barred", "", false, 3, 2, true,
         [](Powered& p) {
             p.powers.specialClick = true;
             p.powers.powersAllowed = false;
         },
         FPU::BLADE, true},
        {"a level that bars powers", BATTLE, false, 3, 2, true,
         [](Powered& p) { p.powers.powersAllowed = false; }, FPU::BLADE, false},
        {"the enemies' turn", BATTLE, false, 3, 2, true,
         [](Powered& p) { p.level.enemyFloaterSystem()->enterEnemyTurn([] {}); }, FPU::BLADE, false},
        {"the battle's opening", "enemies:100turns;16", false, 3, 2, false, nullptr, FPU::MYSTIC, false},
        {"the goal panel animating", BATTLE, false, 3, 2, true,
         [](Powered& p) { p.powers.targetAnimating = true; }, FPU::BLADE, false},
        {"a scale of the chain laid", BATTLE, false, 3, 2, true,
         [](Powered& p) {
             // The colour is dealt first so that the click on the corner lays a known scale. The
             // chain is then begun but not finished, and no power may break into it.
             fixtures::dealColour(p.level.playChain(), ScaleKind::RED);
             ASSERT_TRUE(p.level.click(p.cell(0, 0)));
         },
         FPU::BLADE, false},
        {"a time warp with nothing to push back", "", false, 3, 2, true, nullptr, FPU::TIME_WARP, false},
        {"the board waits for a click", BATTLE, false, 3, 2, true, nullptr, FPU::ZAP, true},
        {"a held board that is not lost", BATTLE, false, 3, 2, true,
         [](Powered& p) { p.powers.clicksAllowed = false; }, FPU::BLADE, false},
    };
}

// Holding clicks alone makes a board that offers nothing, as the last row of the table shows. The
// evaluator has to be in place before the check runs, because the check is what turns the hold
// into a stalled loss.
void markStalled(Powered& p) {
    p.powers.clicksAllowed = false;
    p.level.board().setLostEvaluator([] { return Board::LostCondition::STALLED; });
    p.level.board().checkForGameLost();
}

} // namespace

TEST(HeroPowers, EachRuleOfTheOfferDecidesInItsTurn) {
    const std::vector<RuleCase> cases = ruleCases();
    // Pins the size of the table, so a row that is added or dropped has to be acknowledged here.
    ASSERT_EQ(cases.size(), 14u);
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each row gets a level of its own, so that an armed blade or a barred level cannot leak
        // into the next one.
        Powered p(levelWith(c.tag, c.flood), c.chapter, c.sublevel, ALL, c.settle);
        if (c.arrange) c.arrange(p);
        EXPECT_EQ(p.acceptable(c.power), c.expected);
    }
}

TEST(HeroPowers, TheNeighboursOfEachRuleStillPass) {
    // The same levels, the rule's other side.
    {
        // The table refuses prescience at sublevel 9 of chapter 7. Sublevel 10 already offers it,
        // and so does the third sublevel of chapter 8.
        Powered p(levelWith(BATTLE), 7, 10);
        EXPECT_TRUE(p.acceptable(FPU::PRESCIENCE));
        Powered later(levelWith(BATTLE), 8, 3);
        EXPECT_TRUE(later.acceptable(FPU::PRESCIENCE));
        EXPECT_TRUE(later.acceptable(FPU::ZAP));
    }
    {
        // The tenth sublevel holds back the zap and leaves the blade, so the refusal belongs to
        // that power and not to the level.
        Powered p(levelWith(BATTLE), 3, 10);
        EXPECT_FALSE(p.acceptable(FPU::ZAP));
        EXPECT_TRUE(p.acceptable(FPU::BLADE));
    }
    {
        // No battle: the zap is never offered, the others are.
        Powered p(levelWith());
        EXPECT_FALSE(p.acceptable(FPU::ZAP));
        EXPECT_TRUE(p.acceptable(FPU::MYSTIC));
        // The same two switches that let the blade through in the table do not help the mystic:
        // the click mode makes an exception for the blade alone.
        p.powers.specialClick = true;
        p.powers.powersAllowed = false;
        EXPECT_FALSE(p.acceptable(FPU::MYSTIC));
    }
    {
        // A time warp passes on a flood's counter, or on the enemies' countdown; not on a
        // column without a turn limit.
        Powered flood(levelWith("", true));
        EXPECT_TRUE(flood.acceptable(FPU::TIME_WARP));
        Powered counted(levelWith(BATTLE));
        EXPECT_TRUE(counted.acceptable(FPU::TIME_WARP));
        Powered endless(levelWith("enemies:0"));
        endless.level.enemyFloaterSystem()->setMaxPlayerTurns(EnemyFloaterSystem::INFINITE_TURNS);
        EXPECT_FALSE(endless.acceptable(FPU::TIME_WARP));
    }
}

TEST(HeroPowers, AStalledBoardOffersOnlyTheBladeAndTheMystic) {
    // The flood gives the time warp a counter to push back, so its refusal below comes from the
    // stall and not from a lack of anything to do.
    Powered p(levelWith("", true));
    markStalled(p);
    for (FPU power : ALL)
        EXPECT_EQ(p.acceptable(power), power == FPU::BLADE || power == FPU::MYSTIC) << power.name();
}

// A stalled board can go on only with a power that can be fired: offered, full and acceptable.
TEST(HeroPowers, AStalledBoardGoesOnOnlyWithAFullPowerItOffers) {
    // The two lists are separate because a power must be both offered and full. The last row has
    // full gauges and an offered blade, yet no single power meets all the conditions, so the board
    // cannot go on.
    struct Case {
        const char* what;
        std::initializer_list<FPU> available;
        std::initializer_list<FPU> charged;
        bool usable;
    };
    const Case cases[] = {
        {"no power offered", {}, {}, false},
        {"the blade offered, its gauge not full", {FPU::BLADE}, {}, false},
        {"the blade full", {FPU::BLADE}, {FPU::BLADE}, true},
        {"the mystic full", {FPU::MYSTIC, FPU::PRESCIENCE}, {FPU::MYSTIC}, true},
        {"only powers a stalled board refuses are full", {FPU::BLADE, FPU::PRESCIENCE, FPU::TIME_WARP},
         {FPU::PRESCIENCE, FPU::TIME_WARP}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Powered p(levelWith("", true), 3, 2, c.available);
        // Only the gauges named in the row are filled, and this happens before the board stalls.
        // The others keep their empty start.
        for (FPU power : c.charged) p.charge(power);
        markStalled(p);
        EXPECT_EQ(p.system().hasUsablePower(), c.usable);
    }
}

TEST(HeroPowers, EveryFrameTheButtonsFollowTheRule) {
    Powered p(levelWith(BATTLE));
    // A step asks the rule and sets the buttons by its answer.
    p.powers.step();
    EXPECT_TRUE(p.powers.gauge(FPU::ZAP).buttonsEnabled);
    p.system().disableFPU();
    EXPECT_FALSE(p.powers.gauge(FPU::ZAP).buttonsEnabled);
    p.powers.powersAllowed = false;
    // Enabling the powers turns the buttons on without asking the rule, so the zap lights up even
    // though the level now bars powers. The next step asks, and corrects it.
    p.system().enableFPU();
    EXPECT_TRUE(p.powers.gauge(FPU::ZAP).buttonsEnabled);
    p.powers.step();
    EXPECT_FALSE(p.powers.gauge(FPU::ZAP).buttonsEnabled);
    EXPECT_FALSE(p.powers.gauge(FPU::BLADE).buttonsEnabled);
}

// ---- the powers

TEST(HeroPowers, TheBladeDestroysTheClickedCellAndTheUseIsCounted) {
    Powered p(levelWith());
    // The cell must hold a scale first, or finding it empty at the end would prove nothing.
    p.cell(4, 2).take(ScaleKind::RED);
    p.charge(FPU::BLADE);
    // Pressing only arms the blade. The use is counted at once and the other buttons go off, but
    // nothing is destroyed until a cell is clicked.
    ASSERT_TRUE(p.powers.press(FPU::BLADE));
    EXPECT_TRUE(p.powers.effects().bladeShown);
    EXPECT_TRUE(p.level.mainVM().isBanditBladeActivated());
    EXPECT_FALSE(p.powers.gauge(FPU::MYSTIC).buttonsEnabled);
    EXPECT_EQ(p.system().getPowerUsedCount(), 1);
    ASSERT_TRUE(p.level.click(p.cell(4, 2)));
    ASSERT_TRUE(p.powers.settle());
    EXPECT_FALSE(p.level.mainVM().isBanditBladeActivated());
    EXPECT_FALSE(p.cell(4, 2).isTaken());
    // The blade's end hides its message; the charge is spent.
    EXPECT_FALSE(p.powers.effects().bladeShown);
    EXPECT_EQ(p.powers.gauge(FPU::BLADE).fill, 0);
}

TEST(HeroPowers, CancellingTheBladeLeavesItsGaugeFullWithoutFeedback) {
    Powered p(levelWith());
    p.charge(FPU::BLADE);
    ASSERT_TRUE(p.powers.press(FPU::BLADE));
    // The press has already emptied the gauge, so the full fill after the cancel is a charge given
    // back and not one that was never spent.
    EXPECT_EQ(p.powers.gauge(FPU::BLADE).fill, 0);
    p.powers.effects().pressCancel();
    EXPECT_FALSE(p.level.mainVM().isBanditBladeActivated());
    EXPECT_FALSE(p.powers.effects().bladeShown);
    EXPECT_EQ(p.powers.effects().counted("hideBlade"), 1);
    EXPECT_EQ(p.powers.gauge(FPU::BLADE).fill, FPUSystem::MAX_FILL_FACTOR);
    EXPECT_EQ(p.powers.gauge(FPU::BLADE).chargedFeedbacks, 0);
    ASSERT_TRUE(p.powers.settle());
    // Had the blade stayed armed, the rule would still refuse it here.
    EXPECT_TRUE(p.acceptable(FPU::BLADE));
}

TEST(HeroPowers, TheZapStrikesTheTargetWithItsUpgradedDamage) {
    Powered p(levelWith("enemies:100turns;8"));
    p.powers.zapPower = 300;
    EnemyFloaterSystem& battle = *p.level.enemyFloaterSystem();
    auto& mage = battle.getFloaters()[0];
    ASSERT_EQ(mage.energy, 400);
    p.charge(FPU::ZAP);
    // The gauge's own button is pressed here, after an update of the buttons, so the bolt can be
    // seen in flight: touches are off and the energy is still 400. Settling lands the hit, and 400
    // - 300 leaves 100.
    p.system().updateUI();
    ASSERT_TRUE(p.powers.gauge(FPU::ZAP).press());
    // The board holds while the bolt flies.
    EXPECT_FALSE(p.level.screen().isTouchable());
    EXPECT_EQ(mage.energy, 400);
    ASSERT_TRUE(p.powers.settle());
    EXPECT_EQ(mage.energy, 100);
    EXPECT_EQ(p.powers.effects().counted("zapHit"), 1);
    EXPECT_EQ(p.powers.usedPowerUps, 1);
    EXPECT_TRUE(p.level.screen().isTouchable());
}

TEST(HeroPowers, AZapAtAnImmuneTargetOnlyTalksAndSpendsTheCharge) {
    tessaria6::LevelQyr record = levelWith("enemies:100turns;16");
    record.triggers.add(2, 0, Trigger::ARROW_BOSS_QYR6).add(7, 3, Trigger::ARROW_BOSS_QYR6);
    Powered p(std::move(record));
    auto& boss = p.level.enemyFloaterSystem()->getFloaters()[0];
    p.charge(FPU::ZAP);
    ASSERT_TRUE(p.powers.press(FPU::ZAP));
    EXPECT_EQ(p.powers.effects().counted("zapImmune"), 1);
    EXPECT_EQ(p.powers.effects().lastTalk, std::string(FPUSystem::MSG_ZAP_IMMUNE));
    EXPECT_EQ(p.powers.effects().counted("zap"), 0);
    // The boss still has the 2 energy of its two arrows. The charge is gone, yet the use is not
    // added to the count of used power-ups.
    EXPECT_EQ(boss.energy, 2);
    EXPECT_EQ(p.powers.gauge(FPU::ZAP).fill, 0);
    EXPECT_EQ(p.powers.usedPowerUps, 0);
}

TEST(HeroPowers, AZapKillingTheLastEnemyWinsTheLevel) {
    tessaria6::LevelQyr record = levelWith("enemies:100turns;0");
    // With the goals cleared, nothing but the enemy stands between the zap and the win. Its 250
    // energy is below the zap's 300.
    record.goals.clear();
    Powered p(std::move(record));
    p.powers.zapPower = 300;
    p.level.enemyFloaterSystem()->getFloaters()[0].energy = 250;
    p.charge(FPU::ZAP);
    ASSERT_TRUE(p.powers.press(FPU::ZAP));
    EXPECT_EQ(p.level.enemyFloaterSystem()->getAliveCount(), 0);
    EXPECT_TRUE(p.level.isWon());
}

// A power that fells the last enemy wins there and then: it is no move, so neither the flood nor
// the enemies' countdown moves on.
TEST(HeroPowers, APowerThatFellsTheLastEnemyWinsWithoutCountingAMove) {
    for (FPU power : {FPU::ZAP, FPU::MYSTIC}) {
        SCOPED_TRACE(std::string(power.name()));
        tessaria6::LevelQyr record = levelWith("enemies:5turns;0", true);
        record.goals.clear();
        Powered p(std::move(record));
        // The cast gives null if the first generator is not a flood, and the check after it stops
        // the test before the pointer is used.
        auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(p.level.board().getGenerators().at(0));
        ASSERT_NE(flood, nullptr);
        EnemyFloaterSystem& column = *p.level.enemyFloaterSystem();
        // Low enough for a zap of the default strength, so both powers fell the enemy in one use.
        column.getFloaters()[0].energy = 50;
        // Both counters are read before the press, since the test is about how far they move and
        // not about their values.
        const int wave = flood->getTurnsForNextWave();
        const int moves = column.getPlayerTurnCount();
        p.charge(power);
        ASSERT_TRUE(p.powers.press(power));
        EXPECT_TRUE(p.level.isWon());
        EXPECT_EQ(flood->getTurnsForNextWave(), wave);
        EXPECT_EQ(column.getPlayerTurnCount(), moves);
    }
}

// One that leaves an enemy standing is played as a move, as a play would be.
TEST(HeroPowers, APowerThatLeavesAnEnemyStandingEndsTheTurn) {
    // Two enemies, so one zap cannot end the battle. The turn then passes as after a chain: the
    // flood comes one turn nearer and the column counts one more player turn.
    Powered p(levelWith("enemies:5turns;0;0", true));
    auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(p.level.board().getGenerators().at(0));
    ASSERT_NE(flood, nullptr);
    EnemyFloaterSystem& column = *p.level.enemyFloaterSystem();
    const int wave = flood->getTurnsForNextWave();
    const int moves = column.getPlayerTurnCount();
    p.charge(FPU::ZAP);
    ASSERT_TRUE(p.powers.press(FPU::ZAP));
    EXPECT_FALSE(p.level.isOver());
    EXPECT_EQ(flood->getTurnsForNextWave(), wave - 1);
    EXPECT_EQ(column.getPlayerTurnCount(), moves + 1);
}

TEST(HeroPowers, PrescienceLoadsTheDesignedChainAndAClosedDesignerGivesTheChargeBack) {
    Powered p(levelWith());
    p.charge(FPU::PRESCIENCE);
    ASSERT_TRUE(p.powers.press(FPU::PRESCIENCE));
    EXPECT_TRUE(p.powers.effects().designerShown);
    EXPECT_FALSE(p.acceptable(FPU::BLADE));
    // Closing by hand undoes the press: the charge returns, no chain is loaded and no use is
    // counted.
    p.powers.effects().closeDesignerByHand();
    EXPECT_FALSE(p.powers.effects().designerShown);
    EXPECT_EQ(p.powers.gauge(FPU::PRESCIENCE).fill, FPUSystem::MAX_FILL_FACTOR);
    EXPECT_EQ(p.powers.effects().counted("loadDesignedChain"), 0);
    EXPECT_EQ(p.powers.usedPowerUps, 0);
    // This press needs no new charge, because it spends the one just given back.
    ASSERT_TRUE(p.powers.press(FPU::PRESCIENCE));
    p.powers.effects().finishDesigner();
    EXPECT_EQ(p.powers.effects().counted("loadDesignedChain"), 1);
    EXPECT_EQ(p.powers.gauge(FPU::PRESCIENCE).fill, 0);
    EXPECT_EQ(p.powers.usedPowerUps, 1);
    EXPECT_TRUE(p.powers.gauge(FPU::BLADE).buttonsEnabled);
}

TEST(HeroPowers, TheTimeWarpPrefersTheFloodToTheEnemiesCountdown) {
    Powered p(levelWith(BATTLE, true));
    // Two turns rather than the default of one, so the upgrade shows in the result. The flood's
    // counter ends exactly 2 higher, so the time warp does not also cost a turn.
    p.powers.timeWarpExtraTurns = 2;
    auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(p.level.board().getGenerators().at(0));
    ASSERT_NE(flood, nullptr);
    const int floodBefore = flood->getTurnsForNextWave();
    const int enemyBefore = p.level.enemyFloaterSystem()->getTurnsForNextAction();
    p.charge(FPU::TIME_WARP);
    ASSERT_TRUE(p.powers.press(FPU::TIME_WARP));
    EXPECT_EQ(flood->getTurnsForNextWave(), floodBefore + 2);
    EXPECT_EQ(p.level.enemyFloaterSystem()->getTurnsForNextAction(), enemyBefore);
    EXPECT_EQ(p.powers.effects().counted("timeWarpFlood"), 1);
    EXPECT_EQ(p.powers.effects().counted("refreshFlood"), 1);
    EXPECT_EQ(p.powers.effects().counted("timeWarpEnemyAction"), 0);
    EXPECT_EQ(p.powers.usedPowerUps, 1);
}

TEST(HeroPowers, WithoutAFloodTheTimeWarpPushesTheEnemiesBack) {
    Powered p(levelWith("enemies:5turns;0"));
    const int before = p.level.enemyFloaterSystem()->getTurnsForNextAction();
    p.charge(FPU::TIME_WARP);
    ASSERT_TRUE(p.powers.press(FPU::TIME_WARP));
    // The extra turns are left at their default, which moves the countdown by 1.
    EXPECT_EQ(p.level.enemyFloaterSystem()->getTurnsForNextAction(), before + 1);
    EXPECT_EQ(p.powers.effects().counted("refreshEnemyAction"), 1);
}

TEST(HeroPowers, TheMysticFellsAnEnemyInBattle) {
    Powered p(levelWith("enemies:100turns;1;0"));
    p.charge(FPU::MYSTIC);
    ASSERT_TRUE(p.powers.press(FPU::MYSTIC));
    // One of the two enemies falls. In battle the mystic refills no gauge, which is why the list
    // of refills has to be empty.
    EXPECT_EQ(p.level.enemyFloaterSystem()->getAliveCount(), 1);
    EXPECT_EQ(p.powers.effects().counted("catSlash"), 1);
    EXPECT_TRUE(p.powers.effects().refills.empty());
    EXPECT_TRUE(p.level.screen().isTouchable());
    EXPECT_EQ(p.powers.usedPowerUps, 1);
}

TEST(HeroPowers, OutsideBattleTheMysticRefillsTheOtherGaugesByTheirRates) {
    tessaria6::LevelQyr record = levelWith();
    HeadlessLevel level(record, "levels/powers.json", {3, 2}, POWERS_SEED);
    ASSERT_TRUE(level.settle());
    HeadlessPowers powers(level, 3, 2);
    powers.fillRates[FPU::BLADE.ordinal()] = 2;
    powers.storedFills[FPU::MYSTIC.ordinal()] = 1000;
    powers.start({FPU::BLADE, FPU::PRESCIENCE, FPU::MYSTIC});
    // The gauges took their charges at start, so clearing the store now leaves the mystic full and
    // the press below still works.
    powers.storedFills = {};
    ASSERT_TRUE(powers.press(FPU::MYSTIC));
    // A refill is worth 250 times the gauge's rate: 500 for the blade at 2 and 250 for prescience
    // at 1. The mystic gets nothing for itself, so there are two refills and not three.
    EXPECT_EQ(powers.gauge(FPU::BLADE).fill, 500);
    EXPECT_EQ(powers.gauge(FPU::PRESCIENCE).fill, 250);
    EXPECT_EQ(powers.gauge(FPU::MYSTIC).fill, 0);
    EXPECT_EQ(powers.effects().refills.size(), 2u);
    EXPECT_FLOAT_EQ(powers.effects().refills[0].first, powers.gauge(FPU::BLADE).x + 70);
}

// ---- charges kept

// A power fired where it finds nothing to work on (a zap with no battle, the cat with only a boss
// standing, a time warp with no counter) says so in the log, starts no effect and leaves the board
// and the other powers free.
TEST(HeroPowers, APowerWithNothingToWorkOnLeavesTheBoardAndTheButtonsFree) {
    // The actions are called directly because the rule would refuse such a press. The last field
    // names the effect that must not have started.
    struct Case {
        const char* name;
        std::string tag;
        std::function<void(FPUSystem&)> fire;
        const char* effect;
    };
    const std::vector<Case> cases{
        {"a zap without a battle", "", [](FPUSystem& s) { s.actionZap(); }, "zap"},
        {"the cat with only a boss standing", "enemies:100turns;16", [](FPUSystem& s) { s.actionMysticInBattle(); },
         "catSlash"},
        {"a time warp with nothing to push back", "", [](FPUSystem& s) { s.actionTimeWarp(); }, "refreshEnemyAction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Powered p(levelWith(c.tag));
        ASSERT_TRUE(p.level.screen().isTouchable());
        c.fire(p.system());
        EXPECT_TRUE(p.powers.settle());
        EXPECT_EQ(p.powers.effects().counted(c.effect), 0);
        EXPECT_EQ(p.powers.usedPowerUps, 0);
        EXPECT_TRUE(p.level.screen().isTouchable());
        // A lock left behind by an action that gave up would keep the board held, so the test
        // looks at the locks too and then fires a blade to show that play goes on.
        EXPECT_TRUE(p.level.locks().isEmpty());
        p.charge(FPU::BLADE);
        EXPECT_TRUE(p.powers.press(FPU::BLADE));
    }
}

TEST(HeroPowers, OnlyStoringAtVictoryKeepsTheChargesGained) {
    Powered p(levelWith());
    ASSERT_TRUE(fixtures::layChain(p.level, ScaleKind::RED, {{0, 0}, {2, 0}, {4, 0}}));
    // A lost level stores nothing: the profile keeps what it had.
    EXPECT_EQ(p.powers.storedFills[FPU::BLADE.ordinal()], 0);
    // Until this call the gains live only in the gauges. It writes them to the store: 36 for one
    // chain of three and the doubled 72 for the time warp.
    p.system().storeCharges();
    EXPECT_EQ(p.powers.storedFills[FPU::BLADE.ordinal()], 36);
    EXPECT_EQ(p.powers.storedFills[FPU::TIME_WARP.ordinal()], 72);
}
