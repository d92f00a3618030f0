// The board decorations without a display: the model changes each makes, and how often and when
// each calls back (at once where the animated one does, else on the next tick).

#include "DecorationsFixture.h"

#include "series/boards/GoalEnemies.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/GravityGroupStabilizer.h"
#include "series/boards/GravityStabilizer.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayChainGeneratorRandom.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaria::decorations::testing {
namespace {

using boards::FindChainResults;
using boards::Stabilizer;
using Kind = DecorationsHeadless::Kind;

// A found group of three red cells at (0,0), (2,0), (1,1), with its periphery.
void findRedGroup(World& w, FindChainResults& results) {
    // In doubled rows (1,1) touches both (0,0) and (2,0), so the three cells form one connected
    // group. Each is put with the default token and set not to react to groups; a test that wants
    // more changes the cells after this call.
    for (const auto& [row, col] : {std::pair{0, 0}, {2, 0}, {1, 1}}) w.put(row, col, ScaleKind::RED);
    std::vector<Hexagon*> group{&w.at(0, 0), &w.at(2, 0), &w.at(1, 1)};
    results.addChain(group);
    // Comes after addChain, since the periphery is the ring around the chains already in the
    // results. Here it has four cells: (4,0), (3,1), (0,2) and (2,2).
    results.computePeriphery(w.board);
}

// One entry point with its expected timing. The call may fill the cell list with cells of the
// board or with copies from the pool; the test sorts them out when it cleans up.
struct TimingCase {
    const char* name;
    std::function<void(World&, FindChainResults&, std::vector<Hexagon*>&)> call;
    // Callbacks made before the call returns.
    int atOnce;
    // Further callbacks made by the first frame after the call, on top of those made at once.
    int onTick;
};

TEST(BoardDecorationsHeadless, EachEntryPointCallsBackAsOftenAndWhenItsAnimatedTwinDoes) {
    using F = FindChainResults;
    using L = std::vector<Hexagon*>;
    // Each case makes exactly one decoration call, since the loop below checks the call count of
    // the headless twin against 1.
    const TimingCase cases[] = {
        {"flight to the board", [](World& w, F&, L&) {
             w.decorations.flyFromPlayChainToBoard().run(w.views, w.at(0, 0), 0.15f, 0, w.counted());
         }, 0, 1},
        {"cancel", [](World& w, F&, L&) {
             w.decorations.cancelScale().run(w.views, w.at(0, 0), 0.15f, 0, w.counted());
         }, 0, 1},
        {"expiry", [](World& w, F&, L&) {
             w.decorations.cancelScale().runExpired(w.views, w.at(0, 0), 0.15f, 0, w.counted());
         }, 0, 1},
        {"destruction", [](World& w, F&, L&) {
             w.put(0, 0, ScaleKind::BLUE);
             w.decorations.destroyScale().run(w.views, w.at(0, 0), w.counted());
         }, 0, 1},
        {"found group, once per cell", [](World& w, F& results, L&) {
             // Three found cells give three callbacks, so a caller has to capture its lock once
             // per cell and not once per call.
             findRedGroup(w, results);
             w.decorations.highlightChainFoundOnBoard().run(w.views, w.board, results, w.counted());
         }, 0, 3},
        {"no group found", [](World& w, F& results, L&) {
             // With nothing found there is no callback, not even a single one for the call. A
             // caller that captured its lock once regardless would wait forever.
             w.decorations.highlightChainFoundOnBoard().run(w.views, w.board, results, w.counted());
         }, 0, 0},
        {"chain-click flash", [](World& w, F& results, L&) {
             findRedGroup(w, results);
             w.decorations.highlightChainFoundOnBoard().runChainClick(w.views, w.board, results, w.counted());
         }, 0, 3},
        {"periphery: the rock blinks, the rest call back at once", [](World& w, F& results, L&) {
             findRedGroup(w, results);
             // Changed after the periphery was listed, which still works because the list points
             // at the board's cells. Of the four neighbours only this one reacts and calls back on
             // the tick; the other three call back at once, hence 3 and 1.
             w.at(4, 0).setTrigger(Trigger::ROCK_NON_GOAL);
             w.at(4, 0).setPeripherySensible(true);
             w.decorations.highlightPeriphery().run(w.views, results, w.counted());
         }, 3, 1},
        {"column shift up, the top copy stays", [](World& w, F&, L& column) {
             // Four copies, from rows 0, 2, 4 and 6. One of them has nowhere to go, so there are
             // three moves and three callbacks. The copies come from the pool and are freed at the
             // end of the case.
             for (int row = 0; row <= 6; row += 2) column.push_back(w.at(row, 0).makeClone(w.context.getCellPool()));
             w.decorations.moveColumnUp().run(w.views, column, w.board, 0.3f, 0, w.counted());
         }, 0, 3},
        {"column shift down, the bottom copy stays", [](World& w, F&, L& column) {
             for (int row = 0; row <= 6; row += 2) column.push_back(w.at(row, 2).makeClone(w.context.getCellPool()));
             w.decorations.moveColumnDown().run(w.views, column, w.board, 0.3f, 0, w.counted());
         }, 0, 3},
        {"swap", [](World& w, F&, L&) {
             // Two cells move, but the swap counts as one and calls back once.
             w.decorations.swapScale().run(w.views, w.at(0, 0), w.at(2, 0), 0.3f, 0, w.counted());
         }, 0, 1},
        {"refill of three cells, once", [](World& w, F&, L& cells) {
             // A refill calls back once for the whole list, unlike the clearing below, which calls
             // back for each of its cells.
             cells = {&w.at(0, 0), &w.at(2, 0), &w.at(4, 0)};
             w.decorations.fallSingleClickMode().run(w.views, w.board, true, cells, 0.3f, 0, w.counted());
         }, 0, 1},
        {"refill of no cell, once at once", [](World& w, F&, L& cells) {
             // No cell means nothing to wait for, but the single callback is still due and comes
             // during the call.
             w.decorations.fallSingleClickMode().run(w.views, w.board, true, cells, 0.3f, 0, w.counted());
         }, 1, 0},
        {"clearing five cells", [](World& w, F&, L& cells) {
             cells = {&w.at(0, 0), &w.at(2, 0), &w.at(4, 0), &w.at(6, 0), &w.at(1, 1)};
             w.decorations.fallSingleClickMode().runClearBoard(w.views, cells, 1.8f, 0, w.counted());
         }, 0, 5},
        {"coins", [](World& w, F&, L&) { w.decorations.gotCoins().run(w.views, w.at(0, 0), w.counted()); }, 0, 1},
        {"lucky golden", [](World& w, F&, L&) {
             w.decorations.gotCoins().runLuckyGolden(w.views, w.at(0, 0), w.counted());
         }, 0, 1},
        {"star", [](World& w, F&, L&) { w.decorations.gotStar().run(w.views, w.at(0, 0), w.counted()); }, 1, 0},
        {"key", [](World& w, F&, L&) { w.decorations.gotKey().run(w.views, w.at(0, 0), w.counted()); }, 1, 0},
        {"door", [](World& w, F&, L&) {
             w.put(0, 0, ScaleKind::NONE, Trigger::LOCKED_DOOR);
             w.decorations.unlockDoor().run(w.views, w.at(0, 0), w.counted());
         }, 1, 0},
        {"bomb", [](World& w, F&, L&) {
             w.decorations.explodeBomb().run(w.views, w.board, w.at(2, 0), w.counted());
         }, 1, 0},
        {"block", [](World& w, F&, L&) {
             w.put(0, 0, ScaleKind::NONE, Trigger::BLOCK);
             w.decorations.explodeBlock().run(w.views, w.at(0, 0), 0.15f, 0, w.counted());
         }, 0, 1},
        {"hint on a cell", [](World& w, F&, L&) {
             w.decorations.singleClickHint().run(w.views, &w.at(0, 0), w.counted());
         }, 0, 1},
        {"hint without a cell", [](World& w, F&, L&) {
             // No cell to point at, so the callback comes at once and not on the tick as for a
             // hint on a cell.
             w.decorations.singleClickHint().run(w.views, nullptr, w.counted());
         }, 1, 0},
        {"hint on the null cell", [](World& w, F&, L&) {
             // The shared null cell has to be treated like a null pointer, with the same timing.
             w.decorations.singleClickHint().run(w.views, &Hexagon::NONE, w.counted());
         }, 1, 0},
        {"refused click", [](World& w, F&, L&) {
             w.decorations.nonClickable().run(w.views, w.at(0, 0), w.counted());
         }, 1, 0},
        {"bandit blade", [](World& w, F&, L&) {
             w.decorations.banditBlade().run(w.views, w.at(0, 0), w.counted());
         }, 1, 0},
        {"prescience", [](World& w, F&, L&) { w.decorations.prescience().run(w.views, w.counted()); }, 1, 0},
        {"boss arrow", [](World& w, F&, L&) {
             w.decorations.arrowForBossQyr6().run(w.views, w.board, w.at(0, 0), w.counted());
         }, 1, 0},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        FindChainResults results(w.context.getCellPool());
        std::vector<Hexagon*> cells;
        c.call(w, results, cells);
        EXPECT_EQ(w.callbacks, c.atOnce);
        w.frame();
        EXPECT_EQ(w.callbacks, c.atOnce + c.onTick);
        // Nothing may be owed after one frame, whatever the case was.
        EXPECT_TRUE(w.headless.isIdle());
        // A second frame shows that no callback is repeated or comes late.
        w.frame();
        EXPECT_EQ(w.callbacks, c.atOnce + c.onTick);
        EXPECT_EQ(w.headless.getCallCount(), 1);
        // Tells a copy from a cell of the board by its address: the board returns its own cell for
        // that position, and a copy is a different object. Only copies go back to the pool, as the
        // board still uses its own cells. Cells with column -1 are passed over before the board is
        // asked.
        for (Hexagon* copy : cells)
            if (copy->getCol() != -1 && copy != w.board.getHexagon(copy->getRow(), copy->getCol()))
                Hexagon::free(w.context.getCellPool(), copy);
    }
}

// These entry points take no callback, so a turn cannot wait for them. They must therefore leave
// the model alone, or a change could go unnoticed by the rules that run next.
TEST(BoardDecorationsHeadless, DecorationsWithoutCompletionChangeNothingAndOweNothing) {
    World w;
    FindChainResults results(w.context.getCellPool());
    findRedGroup(w, results);
    boards::Target target;
    // Handed over only because the call needs one. It is not set on the board and no settling has
    // run in this world.
    auto& stabilizer = static_cast<Stabilizer::GravityStabilizer&>(
        w.context.getStabilizer(Stabilizer::Type::GRAVITY_DOWN));
    const std::string before = contentOf(w.board);
    w.decorations.clickHighlight().run(w.views, w.at(0, 0));
    w.decorations.destroyScale().runFireball(w.views, w.at(0, 0), 10, 50);
    w.decorations.flyFromBoardToTarget().runNormal(w.views, results, target, 1.9f, 0);
    w.decorations.flyFromBoardToTarget().runPeriphery(w.views, results, target, 1.9f, 0);
    w.decorations.flyFromBoardToTarget().runFFB(w.views, stabilizer, target, 0.95f, 0.6f);
    w.decorations.moveColumnGhostArrow().run(w.views, w.at(2, 0), Trigger::ARROW_UP);
    w.decorations.swapScale().runStart(w.views, w.at(0, 0));
    w.decorations.swapScale().runCancel(w.views);
    w.decorations.scaleOnBoard().run(w.views, w.at(0, 0));
    w.decorations.scaleOnBoard().runCancelAll(w.views, w.board);
    // Checked without playing a frame, so it shows that the calls left nothing to be done on the
    // next tick.
    EXPECT_TRUE(w.headless.isIdle());
    EXPECT_EQ(contentOf(w.board), before);
    // Calls are counted even when they have no effect on the model. The ten calls above each count
    // once, starts and cancels included.
    EXPECT_EQ(w.headless.getCallCount(), 10);
    EXPECT_EQ(w.headless.getCallCount(Kind::FLY_TO_TARGET_FFB), 1);
}

TEST(BoardDecorationsHeadless, TheConquestEmptiesTheFoundCellsAndTakesOnlyTheirGoalTokens) {
    World w;
    FindChainResults results(w.context.getCellPool());
    findRedGroup(w, results);
    // Set after the group is found, because finding it puts the cells afresh with the default
    // token.
    w.at(0, 0).setTrigger(Trigger::CAPTURE_GOAL);
    w.at(2, 0).setTrigger(Trigger::CHEST);
    w.at(1, 1).setTrigger(Trigger::COVER_GOAL);
    w.decorations.highlightChainFoundOnBoard().run(w.views, w.board, results, w.counted());
    // No frame has run yet, so the cells are emptied during the call itself. Only the callbacks
    // wait for the tick.
    for (const auto& [row, col] : {std::pair{0, 0}, {2, 0}, {1, 1}}) EXPECT_FALSE(w.at(row, col).isTaken());
    EXPECT_EQ(w.at(0, 0).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(w.at(2, 0).getTrigger(), Trigger::CHEST);
    EXPECT_EQ(w.at(1, 1).getTrigger(), Trigger::DEFAULT);
    // The flash of the chain-click mode leaves the cells as they are.
    World flash;
    FindChainResults found(flash.context.getCellPool());
    findRedGroup(flash, found);
    const std::string before = contentOf(flash.board);
    flash.decorations.highlightChainFoundOnBoard().runChainClick(flash.views, flash.board, found, flash.counted());
    // The frame lets the callbacks run, so a change made on completion would show in the
    // comparison too.
    flash.frame();
    EXPECT_EQ(contentOf(flash.board), before);
}

// A conquest spends the tokens that a scale laid on the cell meets: the cover, the capture and the
// flower. Every other token stays for its own rule to act on.
TEST(BoardDecorationsHeadless, AConquestSpendsOnlyTheCoverCaptureAndFlowerTokens) {
    const std::vector<Trigger> spent{Trigger::COVER_GOAL, Trigger::CAPTURE_GOAL, Trigger::FLOWER_GOAL};
    // Goes through every token there is, so a token added later is expected to stay unless it is
    // also listed as spent.
    for (const Trigger token : Trigger::VALUES) {
        SCOPED_TRACE(std::string(token.name()));
        World w;
        FindChainResults results(w.context.getCellPool());
        findRedGroup(w, results);
        // Replaces the token of one group cell after the group was found. The other two keep the
        // default token, so the result depends on this cell alone.
        w.at(2, 0).setTrigger(token);
        w.decorations.highlightChainFoundOnBoard().run(w.views, w.board, results, w.counted());
        w.frame();
        EXPECT_FALSE(w.at(2, 0).isTaken());
        const bool isSpent = std::find(spent.begin(), spent.end(), token) != spent.end();
        EXPECT_EQ(w.at(2, 0).getTrigger().name(), isSpent ? Trigger::DEFAULT.name() : token.name());
    }
}

TEST(BoardDecorationsHeadless, OnlyReactingPeripheryCellsAreEmptied) {
    World w;
    FindChainResults results(w.context.getCellPool());
    // And a chest that does not react to groups.
    w.put(0, 2, ScaleKind::GREEN, Trigger::CHEST);
    // The red group touches the chest at (0,2) through (1,1), so the chest is listed in the
    // periphery although it is not set to react. The helper leaves that cell as it was put.
    findRedGroupWithPeriphery(w.board, results);
    w.decorations.highlightPeriphery().run(w.views, results, w.counted());
    // The blue minion and the chest do not react and call back at once. The rock and the red
    // minion call back on the tick, which brings the count to 4 below.
    EXPECT_EQ(w.callbacks, 2);
    for (const auto& [row, col] : {std::pair{4, 0}, {3, 1}})
        EXPECT_EQ(contentOf(w.at(row, col)), "NONE/DEFAULT/DEFAULT/NONE visible") << row << "," << col;
    EXPECT_EQ(contentOf(w.at(2, 2)), "BLUE/COLORED_MINION_GOAL/DEFAULT/NONE visible periphery");
    EXPECT_EQ(contentOf(w.at(0, 2)), "GREEN/CHEST/DEFAULT/NONE visible");
    w.frame();
    EXPECT_EQ(w.callbacks, 4);
}

TEST(BoardDecorationsHeadless, ASettlingFallEmptiesItsDestinationsUntilEachFallEnds) {
    World w;
    auto& stabilizer = static_cast<Stabilizer::GravityStabilizer&>(
        w.context.getStabilizer(Stabilizer::Type::GRAVITY_DOWN));
    // Set before the settling, so the board fills the records of this very stabilizer, and the
    // decoration reads them from it.
    w.board.set(stabilizer);
    // A skull at the bottom of column 0 drops off the board; a blue and an orange scale fall to
    // the bottoms of columns 0 and 2.
    w.put(0, 0, ScaleKind::NONE, Trigger::SKULL_GOAL);
    w.put(6, 0, ScaleKind::BLUE);
    w.put(5, 1, ScaleKind::GREEN, Trigger::KEY);
    w.put(6, 2, ScaleKind::ORANGE);
    w.board.stabilize();

    // The model has already settled when the decoration is called. This text is what the board has
    // to return to once the falls have ended.
    const std::string settled = contentOf(w.board);
    const std::size_t falls = stabilizer.getFallRecord().size();
    const std::size_t dropped = stabilizer.getFallFromBoardRecord().size();
    ASSERT_EQ(dropped, 1u);
    // The blue and the orange scale fall for certain. The exact number is left open and read from
    // the record, so the callback count below follows whatever was recorded.
    ASSERT_GE(falls, 2u);
    w.decorations.stabilizeFall().run(w.views, stabilizer, 0.3f, 0, w.counted());
    for (const auto& fall : stabilizer.getFallRecord()) {
        // The destination, the second of each recorded pair, is empty while its scale is on the
        // way. Otherwise the scale would be seen at both ends of the fall.
        EXPECT_FALSE(fall.second->isTaken());
    }
    EXPECT_EQ(w.callbacks, 0);
    w.frame();
    // One callback for each recorded fall and one for each cell that dropped off the board, all in
    // the same frame.
    EXPECT_EQ(w.callbacks, static_cast<int>(falls + dropped));
    EXPECT_EQ(contentOf(w.board), settled);

    // A settle that moved nothing: no callback at all.
    w.board.stabilize();
    // A new settling starts with fresh records. If the old falls were kept, the call below would
    // play them again and call back for them.
    ASSERT_TRUE(stabilizer.getFallRecord().empty());
    w.callbacks = 0;
    w.decorations.stabilizeFall().run(w.views, stabilizer, 0.3f, 0, w.counted());
    w.frame();
    EXPECT_EQ(w.callbacks, 0);
}

TEST(BoardDecorationsHeadless, AGroupFallCallsBackPerMovedCellAndPerStillGroup) {
    World w;
    auto& stabilizer = static_cast<Stabilizer::GravityGroupStabilizer&>(
        w.context.getStabilizer(Stabilizer::Type::GRAVITY_GROUP_DOWN));
    // As with the single falls, the group stabilizer must be on the board before it settles,
    // because its groups are read afterwards.
    w.board.set(stabilizer);
    // A blue pair in column 0 above a gap, and a red scale resting at the bottom of column 2.
    w.put(4, 0, ScaleKind::BLUE);
    w.put(6, 0, ScaleKind::BLUE);
    w.put(0, 2, ScaleKind::RED);
    w.board.stabilize();
    const std::string settled = contentOf(w.board);
    int expected = 0;
    // A group that descends calls back for each of its cells, a group at rest once whatever its
    // size. A falling pair and one resting scale would make 2 + 1 = 3.
    for (const auto& group : stabilizer.getGroups())
        expected += group.getDescendCount() == 0 ? 1 : static_cast<int>(group.getGroup().size());
    // Guards against an empty list of groups, with which the rest of the test would pass without
    // checking anything.
    ASSERT_GT(expected, 0);
    w.decorations.stabilizeFallGroup().run(w.views, stabilizer, w.board, 0.3f, 0, w.counted());
    // Only the cells of moving groups are emptied for the fall. A group at rest keeps its scales
    // on the board throughout.
    for (const auto& group : stabilizer.getGroups())
        for (const Hexagon* h : group.getGroup()) EXPECT_EQ(h->isTaken(), group.getDescendCount() == 0);
    w.frame();
    EXPECT_EQ(w.callbacks, expected);
    EXPECT_EQ(contentOf(w.board), settled);
}

TEST(BoardDecorationsHeadless, ASwapEmptiesBothCellsAndGivesTheirOwnKindsBackForTheCallerToExchange) {
    World w;
    w.put(0, 0, ScaleKind::RED, Trigger::STAR);
    w.put(2, 0, ScaleKind::BLUE);
    std::string atCallback;
    // The last number is 5 here and not 0, and the callback still arrives with the very next
    // frame: the headless twin does not wait for animation times.
    w.decorations.swapScale().run(w.views, w.at(0, 0), w.at(2, 0), 0.3f, 5.0f,
                                  [&] { atCallback = contentOf(w.at(0, 0)) + " | " + contentOf(w.at(2, 0)); });
    EXPECT_FALSE(w.at(0, 0).isTaken());
    EXPECT_FALSE(w.at(2, 0).isTaken());
    w.frame();
    // Both cells have their own content back, token included, by the time the callback runs. The
    // caller can therefore exchange them there; had they still been empty, it would exchange
    // nothing.
    EXPECT_EQ(atCallback, "RED/STAR/DEFAULT/NONE visible | BLUE/DEFAULT/DEFAULT/NONE visible");
}

TEST(BoardDecorationsHeadless, ARefillRestoresItsCellsAndAClearingEmptiesThemForGood) {
    World w;
    w.put(0, 0, ScaleKind::RED);
    w.put(2, 0, ScaleKind::GREEN, Trigger::CHEST);
    std::vector<Hexagon*> cells{&w.at(0, 0), &w.at(2, 0)};
    const std::string refilled = contentOf(w.board);
    w.decorations.fallSingleClickMode().run(w.views, w.board, true, cells, 0.3f, 0, w.counted());
    // Emptied until the tick, so that a scale is not on the board before it has fallen into place.
    EXPECT_FALSE(w.at(0, 0).isTaken());
    EXPECT_FALSE(w.at(2, 0).isTaken());
    w.frame();
    EXPECT_EQ(contentOf(w.board), refilled);
    EXPECT_EQ(w.callbacks, 1);

    w.decorations.fallSingleClickMode().runClearBoard(w.views, cells, 1.8f, 0, w.counted());
    // Tokens go along with the scales, here the chest at (2,0), and they go during the call.
    for (const Hexagon* h : cells) EXPECT_EQ(contentOf(*h), "NONE/DEFAULT/DEFAULT/NONE visible");
    w.frame();
    // One callback from the refill and one for each of the two cleared cells. The cells stay empty
    // after this frame, whereas the refill gave them their content back.
    EXPECT_EQ(w.callbacks, 3);
    EXPECT_EQ(contentOf(w.at(0, 0)), "NONE/DEFAULT/DEFAULT/NONE visible");
}

TEST(BoardDecorationsHeadless, TokensThatGoAtTheCallAndScalesThatGoOnCompletion) {
    World w;
    w.put(0, 0, ScaleKind::NONE, Trigger::LOCKED_DOOR);
    w.put(2, 0, ScaleKind::NONE, Trigger::BLOCK);
    w.put(4, 0, ScaleKind::PINK, Trigger::STAR);
    w.decorations.unlockDoor().run(w.views, w.at(0, 0), w.counted());
    w.decorations.explodeBlock().run(w.views, w.at(2, 0), 0.15f, 0, w.counted());
    w.decorations.destroyScale().run(w.views, w.at(4, 0), w.counted());
    // Read before any frame: the door and the block lose their tokens during the call, although
    // the block calls back only on the tick.
    EXPECT_EQ(w.at(0, 0).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(contentOf(w.at(2, 0)), "NONE/DEFAULT/DEFAULT/NONE visible");
    // The destroyed scale stays in the model while it explodes.
    EXPECT_EQ(w.at(4, 0).getScaleKind(), ScaleKind::PINK);
    w.frame();
    EXPECT_EQ(w.at(4, 0).getScaleKind(), ScaleKind::NONE);
    // The explosion removes the scale alone. The token under it stays on the cell.
    EXPECT_EQ(w.at(4, 0).getTrigger(), Trigger::STAR);
    // One from the door during its call, then one each from the block and the destroyed scale on
    // the tick.
    EXPECT_EQ(w.callbacks, 3);
}

TEST(BoardDecorationsHeadless, AnImmediatePlacingLaysTheScaleBeforeItReturns) {
    World w;
    boards::PlayChain chain(std::make_unique<boards::PlayChainGeneratorRandom>(
        boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, w.random));
    chain.nextChain();
    w.board.set(chain);
    // Read before the call, because laying the scale moves the chain on to its next slot.
    const ScaleKind next = chain.getNextScaleKind();
    w.decorations.flyFromPlayChainToBoard().runImmediate(w.views, w.board, w.at(0, 0), 0.15f, 0, w.counted());
    EXPECT_EQ(w.at(0, 0).getScaleKind(), next);
    // One slot has been used, so the scale was laid exactly once and through the chain. The
    // callback is still to come, and the frame below must not lay a second one.
    EXPECT_EQ(chain.getNext(), 1);
    EXPECT_EQ(w.callbacks, 0);
    w.frame();
    EXPECT_EQ(w.callbacks, 1);
}

// The turn waits on its lock: captured once per call, released by each callback.
TEST(BoardDecorationsHeadless, ATurnWaitingOnTheConquestGoesOnInTheFrameAfterTheCall) {
    World w;
    FindChainResults results(w.context.getCellPool());
    findRedGroup(w, results);
    // Makes one neighbour react, so the lock is released at both times: during the call by the
    // three cells that do not react, and on the tick by this one.
    w.at(4, 0).setPeripherySensible(true);
    w.at(4, 0).setTrigger(Trigger::ROCK_NON_GOAL);
    bool resumed = false;
    const std::int32_t lock = w.locks.obtain();
    w.locks.attach(lock, [&] { resumed = true; });
    const auto cells = results.getAllHexagons().size() + results.getPeriphery().size();
    // One capture for each callback to come: 3 found cells and 4 neighbours make 7. With fewer the
    // turn would go on too early, with more it would never go on.
    for (std::size_t i = 0; i < cells; ++i) w.locks.capture(lock);
    const auto release = [&] { w.locks.release(lock); };
    w.decorations.highlightChainFoundOnBoard().run(w.views, w.board, results, release);
    w.decorations.highlightPeriphery().run(w.views, results, release);
    // The controller's step ends; the same frame's pass still finds the lock counting.
    w.locks.process();
    EXPECT_FALSE(resumed);
    // The tick makes the last four releases, three for the group and one for the rock, and the
    // lock pass that follows in the same frame finds the count at zero. The tick has to come
    // before the pass, or the turn would lose a frame.
    w.frame();
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(w.locks.contains(lock));
}

TEST(BoardDecorationsHeadless, ADestroyedEnemyReleasesTheCallersLockWithOrWithoutAnEnemiesGoal) {
    for (const bool enemiesGoal : {true, false}) {
        SCOPED_TRACE(enemiesGoal ? "with an enemies goal" : "without one");
        World w;
        boards::Target target;
        // Present in both passes, so the second one has a target with goals, just none for
        // enemies.
        target.addGoal(std::make_unique<boards::GoalCollect>(ScaleKind::RED, 10));
        if (enemiesGoal) target.addGoal(std::make_unique<boards::GoalEnemies>());
        bool resumed = false;
        const std::int32_t lock = w.locks.obtain();
        w.locks.attach(lock, [&] { resumed = true; });
        w.locks.capture(lock);
        w.decorations.flyFromBoardToTarget().runEnemyDestroyed(w.views, lock, target, 300, 900, 1.9f, 0);
        // With an enemies goal the release waits for the tick. Without one there is nothing to fly
        // to and the lock is released at once, but the attached action still runs only in the lock
        // pass of the frame below.
        EXPECT_EQ(w.locks.getCount(lock), enemiesGoal ? 1 : 0);
        w.frame();
        EXPECT_TRUE(resumed);
    }
}

TEST(BoardDecorationsHeadless, ARestartDropsEveryCompletionOwedToTheOldLevelAndTheSwapMark) {
    World w;
    w.put(0, 0, ScaleKind::RED);
    w.decorations.swapScale().runStart(w.views, w.at(0, 0));
    w.decorations.destroyScale().run(w.views, w.at(0, 0), w.counted());
    EXPECT_TRUE(w.headless.isSwapMarked());
    // Called while the destruction is still owed. If it were kept, the old completion would empty
    // a cell and call back in the new level.
    w.decorations.restart(w.views);
    w.frame();
    EXPECT_EQ(w.callbacks, 0);
    // The destroyed scale leaves the model on completion, so with the completion dropped it is
    // still there.
    EXPECT_EQ(w.at(0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_FALSE(w.headless.isSwapMarked());
    // A new mark may be set at once.
    w.decorations.swapScale().runStart(w.views, w.at(0, 0));
    EXPECT_TRUE(w.headless.isSwapMarked());
}

TEST(BoardDecorationsHeadless, CallsMadeByACallbackWaitForTheFollowingTick) {
    World w;
    w.put(0, 0, ScaleKind::RED);
    w.put(2, 0, ScaleKind::BLUE);
    // The inner call is made while the tick is running its completions. The tick must leave it for
    // the next one, since a chain of such calls would otherwise run out within a single frame.
    w.decorations.destroyScale().run(w.views, w.at(0, 0), [&] {
        w.decorations.destroyScale().run(w.views, w.at(2, 0), w.counted());
    });
    w.frame();
    // The first frame has emptied (0,0) and started the second destruction, but not completed it.
    // The frame after that does.
    EXPECT_TRUE(w.at(2, 0).isTaken());
    EXPECT_EQ(w.callbacks, 0);
    w.frame();
    EXPECT_FALSE(w.at(2, 0).isTaken());
    EXPECT_EQ(w.callbacks, 1);
}

} // namespace
} // namespace tessaria::decorations::testing
