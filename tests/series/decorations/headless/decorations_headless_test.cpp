// The headless generator decorations: each call completes exactly once, on the next tick and
// never inside the call, with exactly the model change its animated twin makes.

#include "platform/core/Random.h"
#include "series/boards/BoardContext.h"
#include "series/decorations/headless/DecorationsGeneratorsHeadless.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaria::decorations {
namespace {

using boards::Board;
using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;
using Kind = DecorationsGeneratorsHeadless::Kind;

// Members are built in declaration order, and each needs the one above it: the context takes the
// seeded random source, the board takes the context. Reordering them would hand a constructor an
// object that doesn't exist yet.
class HeadlessDecorationsTest : public ::testing::Test {
protected:
    platform::Random random{7};
    boards::BoardContext context{random};
    // Six rows by three columns. The cells used in these tests have a row and a column that are
    // both even or both odd, such as (2, 0) and (3, 1).
    Board board{context, 6, 3};
    DecorationsGeneratorsHeadless headless;
    // Calls go through the interface, as a generator would make them, while `headless` is the same
    // object seen with its tick, counters and recorded calls.
    DecorationsGenerators& decorations = headless;
    DecorationsGenerators::Views views;
    std::vector<std::string> completed;

    DecorationsGenerators::Callback record(std::string name) {
        // The name is copied into the closure because the callback runs on a later tick, long
        // after `record` has returned. The closure also holds `this`, so it must not outlive the
        // fixture.
        return [this, name] { completed.push_back(name); };
    }
    // Dereferences without a null check, so pass only positions that hold a cell.
    Hexagon& at(int row, int col) { return *board.getHexagon(row, col); }
};

// Six calls are made but only five carry a callback: `runFlooded` takes none. That is why the call
// count is 6 while the pending and completed counts are 5.
TEST_F(HeadlessDecorationsTest, EveryCallCompletesOnceOnTheNextTickInCallOrder) {
    std::vector<Hexagon*> ring{&at(0, 0), &at(2, 0)};
    decorations.fall().run(views, at(0, 0), Trigger::CHEST, 0.5f, 0, record("fall"));
    decorations.fallAggressive().runRock(views, at(2, 0), Trigger::ROCK_NON_GOAL, 0.5f, 0, record("rock"));
    decorations.collectionLoop().run(views, ring, 0.5f, 0, record("loop"));
    decorations.flood().run(views, board, {}, 0.5f, 0, record("flood"));
    decorations.flood().runFlooded(views, board, ring, 0.5f, 0);
    decorations.movement().run(views, at(1, 1), at(3, 1), 0.5f, 0, record("movement"));

    // Nothing may complete inside the call itself, so the list must still be empty before the
    // first tick.
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(headless.getPendingCount(), 5u);
    EXPECT_EQ(headless.getCallCount(), 6);
    headless.tick();
    EXPECT_EQ(completed, (std::vector<std::string>{"fall", "rock", "loop", "flood", "movement"}));
    EXPECT_EQ(headless.getCompletedCount(), 5);
    EXPECT_TRUE(headless.isIdle());
    // A second tick with nothing queued must leave the count at 5, which proves that a completion
    // is dropped once it has run.
    headless.tick();
    EXPECT_EQ(headless.getCompletedCount(), 5);
    for (const Kind kind : {Kind::FALL, Kind::FALL_ROCK, Kind::COLLECTION_LOOP, Kind::FLOOD, Kind::FLOODED,
                            Kind::MOVEMENT})
        EXPECT_EQ(headless.getCallCount(kind), 1);
}

// The second fall is requested while the first tick is still running callbacks. It must be queued
// for the next tick, not picked up by the current one; otherwise a chain of completions could
// unroll within a single tick.
TEST_F(HeadlessDecorationsTest, ACallMadeByACompletionWaitsForTheFollowingTick) {
    decorations.fall().run(views, at(0, 0), Trigger::CHEST, 0.5f, 0, [&] {
        completed.push_back("first");
        decorations.fall().run(views, at(2, 0), Trigger::SKULL_GOAL, 0.5f, 0, record("second"));
    });
    headless.tick();
    EXPECT_EQ(completed, (std::vector<std::string>{"first"}));
    // The model change waits together with the callback, so the cell still has its default trigger
    // after the first tick.
    EXPECT_EQ(at(2, 0).getTrigger(), Trigger::DEFAULT);
    headless.tick();
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(at(2, 0).getTrigger(), Trigger::SKULL_GOAL);
}

// Three calls with three different effects on the tick: a fall sets the trigger and keeps the
// cell's scale, a rock also removes the scale and leaves the periphery sensible, and a movement
// changes neither of its cells.
TEST_F(HeadlessDecorationsTest, FallingTokensLandOnTheTickAndOnlyThem) {
    at(0, 0).take(ScaleKind::BLUE);
    at(2, 0).take(ScaleKind::RED);
    at(4, 0).take(ScaleKind::GREEN);
    decorations.fall().run(views, at(0, 0), Trigger::SKULL_GOAL, 0.5f, 0, [] {});
    decorations.fallAggressive().runRock(views, at(2, 0), Trigger::ROCK_NON_GOAL, 0.5f, 0, [] {});
    decorations.movement().run(views, at(4, 0), at(1, 1), 0.5f, 0, [] {});
    // Checked before the tick: the trigger hasn't landed and the rock hasn't yet cleared the red
    // scale.
    EXPECT_EQ(at(0, 0).getTrigger(), Trigger::DEFAULT);
    EXPECT_TRUE(at(2, 0).isTaken());
    headless.tick();
    EXPECT_EQ(at(0, 0).getTrigger(), Trigger::SKULL_GOAL);
    EXPECT_EQ(at(0, 0).getScaleKind(), ScaleKind::BLUE);
    EXPECT_FALSE(at(2, 0).isTaken());
    EXPECT_EQ(at(2, 0).getTrigger(), Trigger::ROCK_NON_GOAL);
    EXPECT_TRUE(at(2, 0).isPeripherySensible());
    // The movement's cells are shown, not changed.
    EXPECT_EQ(at(4, 0).getScaleKind(), ScaleKind::GREEN);
    EXPECT_FALSE(at(1, 1).isTaken());
}

TEST_F(HeadlessDecorationsTest, EachCallIsRecordedWithWhatItWasGiven) {
    std::vector<Hexagon*> overflow{&at(4, 2)};
    // This call comes before the wave so that the sequence numbers can be compared below; the 0.25
    // delay on the next call differs from the other delays, so a mixed-up record would show.
    decorations.flood().runFlooded(views, board, overflow, 0.5f, 0);
    decorations.flood().run(views, board, overflow, 0.5f, 0.25f, [] {});
    decorations.movement().run(views, at(0, 0), at(3, 1), 0.5f, 0, [] {});
    const auto* flooded = headless.getLastCall(Kind::FLOODED);
    const auto* flood = headless.getLastCall(Kind::FLOOD);
    const auto* movement = headless.getLastCall(Kind::MOVEMENT);
    // Must stay an assertion that ends the test, since the lines below dereference these pointers.
    // A kind that was never called gives null, as the fall does.
    ASSERT_TRUE(flooded && flood && movement);
    EXPECT_EQ(headless.getLastCall(Kind::FALL), nullptr);
    EXPECT_LT(flooded->sequence, flood->sequence);
    EXPECT_EQ(flood->cells, overflow);
    EXPECT_EQ(flood->board, &board);
    EXPECT_FLOAT_EQ(flood->delay, 0.25f);
    // A movement records its source in `from` and its destination in `hexagon`.
    EXPECT_EQ(movement->from, &at(0, 0));
    EXPECT_EQ(movement->hexagon, &at(3, 1));
    // The flooded animation has no completion: only the wave and the movement wait.
    EXPECT_EQ(headless.getPendingCount(), 2u);
}

// The restart goes through the interface and discards the queued model change as well as the
// callback: the later tick neither records "fall" nor turns the cell into a chest.
TEST_F(HeadlessDecorationsTest, ARestartForgetsEveryCompletionOwedToTheOldLevel) {
    decorations.fall().run(views, at(0, 0), Trigger::CHEST, 0.5f, 0, record("fall"));
    decorations.restart();
    EXPECT_TRUE(headless.isIdle());
    headless.tick();
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(at(0, 0).getTrigger(), Trigger::DEFAULT);
}

} // namespace
} // namespace tessaria::decorations
