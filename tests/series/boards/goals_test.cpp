// Goals and the target: counting conquered cells, progress, copies and the goal panel.

#include "BoardFixture.h"
#include "series/boards/GoalBoss.h"
#include "series/boards/GoalEnemies.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/Target.h"

#include <cmath>

namespace tessaria::boards {
namespace {

using testing::BoardTest;

// Feeds single conquered cells to goals and to a Target and checks what is counted. Collecting
// goals decide by the colour and token of a cell, so this helper builds such cells without a
// board. Battle goals count no cells but read their state from a Battle object, which Boss and
// Column below implement with plain fields. A Target passes a cell on to its goals and then tells
// its view, and its copies let counts be gathered apart and brought back.
Hexagon conquered(ScaleKind kind, Trigger trigger = Trigger::DEFAULT) {
    Hexagon h;
    h.take(kind);
    h.setTrigger(trigger);
    return h;
}

TEST(Goals, EachFormCountsTheCellsOfItsKindAndToken) {
    // The owned goal makes a Case movable but not copyable.
    struct Case {
        const char* goal;
        std::unique_ptr<Goal> make;
        Hexagon cell;
        bool counts;
    };
    // Each form meets a cell it accepts, one it refuses, or both. A token matters as much as the
    // colour: a red scale with a star does not count for collecting red, and a plain blue does not
    // count for capturing blue.
    Case cases[] = {
        {"collect red: a red scale", std::make_unique<GoalCollect>(ScaleKind::RED, 10), conquered(ScaleKind::RED), true},
        {"collect red: a red scale with a star", std::make_unique<GoalCollect>(ScaleKind::RED, 10),
         conquered(ScaleKind::RED, Trigger::STAR), false},
        {"collect red: a blue scale", std::make_unique<GoalCollect>(ScaleKind::RED, 10), conquered(ScaleKind::BLUE),
         false},
        {"capture blue: a captured blue", std::make_unique<GoalCapture>(ScaleKind::BLUE, 2),
         conquered(ScaleKind::BLUE, Trigger::CAPTURE_GOAL), true},
        {"capture blue: a plain blue", std::make_unique<GoalCapture>(ScaleKind::BLUE, 2), conquered(ScaleKind::BLUE),
         false},
        {"capture blue: a captured red", std::make_unique<GoalCapture>(ScaleKind::BLUE, 2),
         conquered(ScaleKind::RED, Trigger::CAPTURE_GOAL), false},
        {"cover: any scale on a cover", std::make_unique<GoalCover>(5), conquered(ScaleKind::PINK, Trigger::COVER_GOAL),
         true},
        {"rock: a rock", std::make_unique<GoalRock>(1), conquered(ScaleKind::NONE, Trigger::ROCK_GOAL), true},
        {"skull: a skull", std::make_unique<GoalSkull>(1), conquered(ScaleKind::GREEN, Trigger::SKULL_GOAL), true},
        {"shadow: a star", std::make_unique<GoalShadow>(1), conquered(ScaleKind::GREEN, Trigger::STAR), false},
        {"flower: a flower", std::make_unique<GoalFlower>(1), conquered(ScaleKind::RED, Trigger::FLOWER_GOAL), true},
        {"minion: a minion", std::make_unique<GoalColoredMinion>(1),
         conquered(ScaleKind::RED, Trigger::COLORED_MINION_GOAL), true},
    };
    // By reference, since a Case cannot be copied and the goal inside it is changed.
    for (Case& c : cases) {
        // Asking whether a cell fits and counting it must agree. The question alone counts
        // nothing, so the total after one conquest is exactly 1 or 0.
        EXPECT_EQ(c.make->isCompatibleTarget(c.cell), c.counts) << c.goal;
        c.make->hexagonConquered(c.cell);
        EXPECT_EQ(c.make->getCollectedScales(), c.counts ? 1 : 0) << c.goal;
    }
}

TEST(Goals, FormsCarryTheirKindScaleAndToken) {
    EXPECT_EQ(GoalCover(3).getKind(), Goal::Kind::COVER);
    // A cover goal takes scales of any colour, so its scale kind is ANY rather than a single
    // colour.
    EXPECT_EQ(GoalCover(3).getScaleKind(), ScaleKind::ANY);
    EXPECT_EQ(GoalCover(3).getTrigger(), Trigger::COVER_GOAL);
    EXPECT_EQ(GoalCapture(ScaleKind::RED, 3).getTrigger(), Trigger::CAPTURE_GOAL);
    EXPECT_EQ(GoalColoredMinion(3).getKind(), Goal::Kind::COLORED_MINION);
    const GoalRock unread;
    EXPECT_EQ(unread.getKind(), Goal::Kind::COLLECT); // what the level-file reader starts from
}

TEST(Goals, ProgressIsTheCountedShareCappedAtOne) {
    GoalCollect goal(ScaleKind::RED, 10);
    const Hexagon red = conquered(ScaleKind::RED);
    // Five of ten gives 0.5.
    for (int i = 0; i < 5; ++i) goal.hexagonConquered(red);
    EXPECT_FLOAT_EQ(goal.getProgress(), 0.5f);
    EXPECT_FALSE(goal.reached());
    EXPECT_EQ(goal.getFormatedProgress(), "5/10");
    // Seven more make twelve matching cells against ten required; the raw share of 1.2 is capped
    // at 1.
    for (int i = 0; i < 7; ++i) goal.hexagonConquered(red);
    EXPECT_FLOAT_EQ(goal.getProgress(), 1.0f);
    EXPECT_TRUE(goal.reached());
}

TEST(Goals, AGoalThatRequiresNothingIsReachedWithProgressOne) {
    const GoalCollect goal(ScaleKind::RED, 0);
    EXPECT_TRUE(goal.reached());
    // Dividing zero counted by zero required would give NaN, so this case needs its own answer.
    EXPECT_FALSE(std::isnan(goal.getProgress()));
    EXPECT_FLOAT_EQ(goal.getProgress(), 1.0f);
}

TEST(Goals, CopyTakesTheCountOnlyFromAGoalOfTheSameKind) {
    GoalCollect source(ScaleKind::BLUE, 4);
    const Hexagon blue = conquered(ScaleKind::BLUE);
    for (int i = 0; i < 3; ++i) source.hexagonConquered(blue);

    // Kind means the form of the goal, not its colour: both are collect goals, so red takes over
    // the 3 counted for blue.
    GoalCollect sameKindOtherColour(ScaleKind::RED, 4);
    sameKindOtherColour.copy(source);
    EXPECT_EQ(sameKindOtherColour.getCollectedScales(), 3);

    // The required number is the same as in the source, so only the different kind can keep the
    // count at 0.
    GoalCover otherKind(4);
    otherKind.copy(source);
    EXPECT_EQ(otherKind.getCollectedScales(), 0);
}

TEST(Goals, CloneFromKeepsTheSettingsAndStartsCountingAgain) {
    GoalCapture goal(ScaleKind::GREEN, 9);
    const Hexagon captured = conquered(ScaleKind::GREEN, Trigger::CAPTURE_GOAL);
    // Seven of nine are counted, so a count carried into the clone would show.
    for (int i = 0; i < 7; ++i) goal.hexagonConquered(captured);
    const auto clone = goal.cloneFrom(goal);
    // The clone must keep the concrete type although it is returned as a general goal.
    EXPECT_NE(dynamic_cast<const GoalCapture*>(clone.get()), nullptr);
    EXPECT_EQ(clone->getCollectedScales(), 0);
    EXPECT_EQ(clone->getRequiredScaleCount(), 9);
    EXPECT_EQ(clone->getScaleKind(), ScaleKind::GREEN);
    // Equality leaves the count out: the clone stands at 0 and the goal at 7. The required number
    // does matter, as 8 against 9 shows.
    EXPECT_TRUE(clone->equals(goal));
    EXPECT_FALSE(clone->equals(GoalCapture(ScaleKind::GREEN, 8)));
}

class GoalCountTest : public BoardTest {};

TEST_F(GoalCountTest, CountsTheTokensOnTheBoard) {
    Board board(context, 4, 4);
    put(board, 0, 0, ScaleKind::RED, Trigger::CAPTURE_GOAL);
    put(board, 2, 0, ScaleKind::BLUE, Trigger::CAPTURE_GOAL);
    put(board, 1, 1, ScaleKind::RED, Trigger::CAPTURE_GOAL);
    // A cover on a cell without a colour is counted as well when no colour is asked for.
    put(board, 3, 3, ScaleKind::NONE, Trigger::COVER_GOAL);
    EXPECT_EQ(GoalGenericCollect::getGoalCount(board, Trigger::CAPTURE_GOAL), 3);
    // With a colour given, only the two red cells remain of the three captures.
    EXPECT_EQ(GoalGenericCollect::getGoalCount(board, Trigger::CAPTURE_GOAL, ScaleKind::RED), 2);
    EXPECT_EQ(GoalGenericCollect::getGoalCount(board, Trigger::COVER_GOAL), 1);
    EXPECT_EQ(GoalGenericCollect::getGoalCount(board, Trigger::SKULL_GOAL), 0);
}

// A battle whose stats and outcome are set by hand. Victory is a separate flag and does not follow
// from the energy.
struct Boss : GoalBoss::Battle {
    BattleStats stats;
    bool victory = false;
    const BattleStats& getEnemyStats() const override { return stats; }
    bool isPlayerVictory() const override { return victory; }
    std::string getGoalText() const override { return "Defeat the boss"; }
};

// Victory follows from the number alive, so a column that never held an enemy is already won.
struct Column : GoalEnemies::Battle {
    int total = 0;
    int alive = 0;
    int getTotalCount() const override { return total; }
    int getAliveCount() const override { return alive; }
    bool isPlayerVictory() const override { return alive == 0; }
};

TEST(BattleGoals, TheBossGoalReadsTheBattle) {
    Boss boss;
    // The goal keeps referring to this battle, so changes made after its construction show through
    // it.
    boss.stats.maxEnergy = 200;
    boss.stats.energy = 50;
    const GoalBoss goal(boss);
    // Progress is the boss's remaining share of energy: 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(goal.getProgress(), 0.25f);
    EXPECT_FALSE(goal.reached());
    EXPECT_EQ(goal.getFormatedProgress(), "Defeat the boss");
    // Reaching the goal depends on the victory flag alone; the energy is still 50 here.
    boss.victory = true;
    EXPECT_TRUE(goal.reached());
    EXPECT_FALSE(goal.isCompatibleTarget(conquered(ScaleKind::RED)));
    EXPECT_EQ(goal.getKind(), Goal::Kind::BOSS);
}

TEST(BattleGoals, NothingToFightGivesProgressOne) {
    Boss boss; // maxEnergy 0
    EXPECT_FLOAT_EQ(GoalBoss(boss).getProgress(), 1.0f);
    // The same rule sits in the stats themselves: a maximum of zero gives a full share instead of
    // a division by zero.
    EXPECT_FLOAT_EQ(BattleStats{}.getEnergyPct(), 1.0f);
    Column empty;
    EXPECT_FLOAT_EQ(GoalEnemies(empty).getProgress(), 1.0f);
    EXPECT_TRUE(GoalEnemies(empty).reached());
    // A boss goal without a battle also counts as reached.
    EXPECT_TRUE(GoalBoss().reached());
}

TEST(BattleGoals, TheEnemiesGoalCountsDefeatedEnemies) {
    Column column;
    // One of four is defeated, which gives (4 - 3) / 4 = 0.25 and the text "1/4".
    column.total = 4;
    column.alive = 3;
    const GoalEnemies goal(column);
    EXPECT_FLOAT_EQ(goal.getProgress(), 0.25f);
    EXPECT_EQ(goal.getFormatedProgress(), "1/4");
    EXPECT_FALSE(goal.reached());
    const auto clone = goal.cloneFrom(goal);
    // The clone watches the same column as the original; the battle itself is not duplicated.
    EXPECT_EQ(static_cast<const GoalEnemies&>(*clone).getEnemyFloaterSystem(), &column);
    EXPECT_FALSE(clone->equals(goal)); // battle goals are equal only to themselves
    EXPECT_TRUE(goal.equals(goal));
}

TEST(BattleStatsSets, CountWholeEntriesAndRefuseBrokenOnes) {
    // An attack entry takes three numbers, so six make 2 entries; a minion entry below takes two,
    // so four make 2.
    EXPECT_EQ(BattleStats::AttackSet::create({9, 1, 2, 11, 1, 1}).count(), 2);
    EXPECT_EQ(BattleStats::MinionSet::create({0, 20, 0, 20}).count(), 2);
    // Two numbers do not fill an attack entry, just as one does not fill a minion entry. A partial
    // entry is refused, not dropped.
    EXPECT_THROW(BattleStats::AttackSet::create({9, 1}), std::invalid_argument);
    EXPECT_THROW(BattleStats::MinionSet::create({0}), std::invalid_argument);
    EXPECT_EQ(BattleStats::AttackSet::EMPTY.count(), 0);
}

// ---- the target ---------------------------------------------------------------------------

struct Panel : Target::View {
    // Keeps the operations in the order they arrive, so tests can check both which ones came and
    // how many.
    std::vector<Target::Operation> received;
    void update(Target::Operation operation, const Hexagon* hexagon) override {
        received.push_back(operation);
        // The operations sent in these tests concern the whole target, so no cell comes with them.
        EXPECT_EQ(hexagon, nullptr);
    }
};

TEST(TargetTest, AnEmptyTargetIsReached) {
    // With no goals there is nothing left to reach.
    EXPECT_TRUE(Target().reached());
    EXPECT_TRUE(Target::EMPTY.reached());
}

TEST(TargetTest, ConqueredCellsGoToEveryGoalAndThePanelHearsOnce) {
    Target target;
    // addGoal takes ownership and returns the target, which allows the calls to be chained; goals
    // keep the order in which they were added.
    target.addGoal(std::make_unique<GoalCover>(2)).addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 2));
    Panel panel;
    target.setView(&panel);
    // The red scale lies on a cover, so the cover goal counts it and the collect goal refuses it
    // because of the token.
    target.hexagonConquered(conquered(ScaleKind::RED, Trigger::COVER_GOAL));
    EXPECT_EQ(target.getGoals()[0]->getCollectedScales(), 1);
    EXPECT_EQ(target.getGoals()[1]->getCollectedScales(), 0);
    // One message per conquered cell, not one per goal.
    EXPECT_EQ(panel.received, std::vector<Target::Operation>{Target::Operation::HEXAGON_CONQUERED});
    EXPECT_EQ(target.getCollectedScales(), 1);
    EXPECT_FALSE(target.reached());
}

TEST(TargetTest, WithoutAPanelTheTargetWorksAlone) {
    Target level;
    level.addGoal(std::make_unique<GoalCover>(2));
    level.hexagonConquered(conquered(ScaleKind::RED, Trigger::COVER_GOAL));
    Target working = Target::createCopy(level);
    // Brings over the one cover counted so far, so a single further cover reaches the required 2.
    working.copy(level);
    EXPECT_EQ(working.getGoals()[0]->getCollectedScales(), 1);
    working.hexagonConquered(conquered(ScaleKind::BLUE, Trigger::COVER_GOAL));
    EXPECT_TRUE(working.reached());
    // Without a view this must simply do nothing.
    working.notifyView(Target::Operation::PLAY);
}

TEST(TargetTest, TheFirstGoalThatAcceptsACellIsTheCompatibleOne) {
    Target target;
    // Both goals accept a plain red scale; the order of adding decides, so the first one is
    // returned.
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::ANY, 1))
        .addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 1));
    const Hexagon red = conquered(ScaleKind::RED);
    EXPECT_EQ(target.getCompatibleTarget(red), target.getGoals()[0].get());
    EXPECT_EQ(target.getCompatibleTarget(conquered(ScaleKind::RED, Trigger::STAR)), nullptr);
    // Asking without a cell finds none of the collect goals. Once the enemies goal is added, the
    // same call finds that one.
    EXPECT_EQ(target.getCompatibleTarget(), nullptr);
    Column column;
    target.addGoal(std::make_unique<GoalEnemies>(column));
    EXPECT_EQ(target.getCompatibleTarget(), target.getGoals()[2].get());
}

TEST(TargetTest, AWorkingCopyBringsItsCountsBack) {
    Target level;
    level.addGoal(std::make_unique<GoalCover>(3)).addGoal(std::make_unique<GoalCollect>(ScaleKind::BLUE, 3));
    Panel panel;
    level.setView(&panel);
    Target working = Target::createCopy(level);
    // The view is not copied, so counting on the working copy does not reach the panel.
    EXPECT_EQ(working.getView(), nullptr);
    working.hexagonConquered(conquered(ScaleKind::RED, Trigger::COVER_GOAL));
    working.hexagonConquered(conquered(ScaleKind::BLUE));
    working.hexagonConquered(conquered(ScaleKind::BLUE));
    // The counts return in one step, and the panel hears a single COPY instead of three conquests.
    level.copy(working);
    EXPECT_EQ(level.getGoals()[0]->getCollectedScales(), 1);
    EXPECT_EQ(level.getGoals()[1]->getCollectedScales(), 2);
    EXPECT_EQ(panel.received, std::vector<Target::Operation>{Target::Operation::COPY});
    EXPECT_TRUE(level.equals(working));
}

TEST(TargetTest, CopyBetweenTargetsOfDifferentSizesIsRefused) {
    Target level;
    level.addGoal(std::make_unique<GoalCover>(3));
    Target other;
    other.addGoal(std::make_unique<GoalCover>(3)).addGoal(std::make_unique<GoalRock>(1));
    // Gives the cover goal of the other target a count of 1, so that a partial copy would show in
    // level.
    other.hexagonConquered(conquered(ScaleKind::RED, Trigger::COVER_GOAL));
    Panel panel;
    level.setView(&panel);
    // One goal against two: nothing is copied, not even for the matching cover goal, and the panel
    // hears nothing.
    level.copy(other);
    EXPECT_EQ(level.getGoals()[0]->getCollectedScales(), 0);
    EXPECT_TRUE(panel.received.empty());
    EXPECT_TRUE(level.equals(other));  // other holds an equal cover goal
    EXPECT_FALSE(other.equals(level)); // but level has no rock goal
}

} // namespace
} // namespace tessaria::boards
