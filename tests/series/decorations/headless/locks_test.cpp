// The lock table: continuations run in the pass that finds their count at zero or below, in the
// order the locks were obtained; a level restart drops every lock without running it.

#include "series/decorations/headless/Locks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaria::decorations {
namespace {

// Names are appended to `ran` as continuations run, so comparing the whole vector checks both
// which locks completed and in what order.
class LocksTest : public ::testing::Test {
protected:
    Locks locks;
    std::vector<std::string> ran;

    // A lock with a continuation that notes its name.
    std::int32_t lock(const std::string& name) {
        // A fresh lock has a count of zero. Unless the test captures it, the next `process` runs
        // its continuation.
        const std::int32_t id = locks.obtain();
        locks.attach(id, [this, name] { ran.push_back(name); });
        return id;
    }
};

// Ids aren't reused, even after `clear`. Late releases depend on this: an id from before a restart
// can't match a newer lock. `getIndex` gives the next id to be handed out, here 4 after ids 0 to
// 3.
TEST_F(LocksTest, IdsStartAtZeroAndGrowByOneAcrossPassesAndClears) {
    EXPECT_EQ(locks.obtain(), 0);
    EXPECT_EQ(locks.obtain(), 1);
    locks.attach(0, [] {});
    locks.attach(1, [] {});
    locks.process();
    EXPECT_EQ(locks.obtain(), 2);
    locks.clear();
    EXPECT_EQ(locks.obtain(), 3);
    EXPECT_EQ(locks.getIndex(), 4);
}

// The second pass shows that the lock was removed along with its continuation, so it can't run
// twice.
TEST_F(LocksTest, ALockNeverCapturedCompletesAtTheNextPass) {
    const std::int32_t id = lock("a");
    EXPECT_TRUE(ran.empty());
    locks.process();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_FALSE(locks.contains(id));
    locks.process();
    EXPECT_EQ(ran.size(), 1u);
}

// Three captures need three releases. Reaching zero only makes the lock eligible; the continuation
// runs from `process`, never from inside `release`.
TEST_F(LocksTest, ReleasingToZeroRunsNothingUntilThePass) {
    const std::int32_t id = lock("a");
    for (int i = 0; i < 3; ++i) locks.capture(id);
    locks.process();
    EXPECT_TRUE(ran.empty());
    for (int i = 0; i < 3; ++i) locks.release(id);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(locks.getCount(id), 0);
    locks.process();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
}

// One capture and two releases leave the count at -1. The pass tests for zero or below, so a
// surplus release doesn't strand the lock.
TEST_F(LocksTest, ACountBelowZeroCompletesLikeZero) {
    const std::int32_t id = lock("a");
    locks.capture(id);
    locks.release(id);
    locks.release(id);
    EXPECT_EQ(locks.getCount(id), -1);
    locks.process();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
}

TEST_F(LocksTest, LocksReachingZeroTogetherRunInTheOrderTheyWereObtained) {
    const std::int32_t a = lock("a");
    const std::int32_t b = lock("b");
    const std::int32_t c = lock("c");
    for (const std::int32_t id : {a, b, c}) locks.capture(id);
    // c is released before a, yet a runs first: the pass follows the order of obtaining, not of
    // release. b still counts 1 and stays for a later pass.
    locks.release(c);
    locks.release(a);
    locks.process();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    locks.release(b);
    locks.process();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_TRUE(locks.isEmpty());
}

// The ids are 0 for a, 1 for b and 2 for the lock obtained while a's continuation runs. The pass
// moves on through 1 and then reaches 2, so additions to the table during a pass must be tolerated
// and visited.
TEST_F(LocksTest, ALockObtainedByAContinuationCompletesInTheSamePassAfterOlderLocks) {
    const std::int32_t a = locks.obtain();
    locks.attach(a, [this] {
        ran.push_back("a");
        lock("new");
    });
    lock("b");
    locks.process();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "new"}));
    EXPECT_TRUE(locks.isEmpty());
}

// The ids are 0 for older, 1 for cleanup and 2 for younger. When cleanup runs, the pass has
// already gone by 0 but has yet to reach 2, so the younger lock completes now and the older one on
// the next pass.
TEST_F(LocksTest, ReleasingAnOlderLockWaitsForTheNextPassAndAYoungerOneDoesNot) {
    const std::int32_t older = lock("older");
    locks.capture(older);
    const std::int32_t cleanup = locks.obtain();
    const std::int32_t younger = lock("younger");
    locks.capture(younger);
    // Attached last because the closure needs the id of `younger`, which is obtained after
    // `cleanup`.
    locks.attach(cleanup, [&] {
        ran.push_back("cleanup");
        locks.release(older);
        locks.release(younger);
    });
    locks.process();
    EXPECT_EQ(ran, (std::vector<std::string>{"cleanup", "younger"}));
    locks.process();
    EXPECT_EQ(ran, (std::vector<std::string>{"cleanup", "younger", "older"}));
}

// Two captures and one release would leave a count of 1, and the new continuation would add 100.
// Neither survives: the lock is removed once its continuation has run, so `runs` stays at 1.
TEST_F(LocksTest, AContinuationMayTouchItsOwnIdAndTheLockEndsAllTheSame) {
    const std::int32_t id = locks.obtain();
    int runs = 0;
    locks.attach(id, [&] {
        ++runs;
        locks.capture(id);
        locks.capture(id);
        locks.release(id);
        locks.attach(id, [&] { runs += 100; });
    });
    locks.process();
    locks.process();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(locks.contains(id));
}

// However many passes go by, a lock with a positive count is neither run nor dropped.
TEST_F(LocksTest, ALockStillCountingWhenTheLevelIsLeftNeverRuns) {
    const std::int32_t id = lock("a");
    locks.capture(id);
    for (int frame = 0; frame < 100; ++frame) locks.process();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(locks.contains(id));
}

TEST_F(LocksTest, ARestartDropsEveryLockAndLateReleasesOfOldLocksAreIgnored) {
    const std::int32_t old = lock("old");
    locks.capture(old);
    lock("old, never captured");
    locks.clear();
    EXPECT_TRUE(locks.isEmpty());
    const std::int32_t fresh = lock("fresh");
    locks.capture(fresh);
    // The old level's animation ends after the restart: its release finds nothing.
    locks.release(old);
    // Capturing or attaching to a dropped id must not bring it back, and must not touch the new
    // lock, whose count is still 1.
    locks.capture(old);
    locks.attach(old, [this] { ran.push_back("stale"); });
    locks.process();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(locks.getCount(fresh), 1);
    locks.release(fresh);
    locks.process();
    EXPECT_EQ(ran, std::vector<std::string>{"fresh"});
}

// Clearing inside a continuation ends the current pass. The lock obtained straight afterwards
// therefore waits for the next pass, unlike one obtained by a continuation that doesn't clear.
TEST_F(LocksTest, ARestartFromAContinuationStopsThePassAndNothingOfTheOldLevelRuns) {
    const std::int32_t restart = locks.obtain();
    locks.attach(restart, [this] {
        ran.push_back("restart");
        locks.clear();
        lock("new level");
    });
    lock("old level");
    locks.process();
    EXPECT_EQ(ran, std::vector<std::string>{"restart"});
    locks.process();
    EXPECT_EQ(ran, (std::vector<std::string>{"restart", "new level"}));
}

TEST_F(LocksTest, DebugWritesOneLinePerLockInTableOrder) {
    const std::int32_t a = lock("a");
    locks.capture(a);
    // Obtained without a continuation, to cover the other wording of the debug line.
    locks.obtain();
    ::testing::internal::CaptureStdout();
    locks.debug();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "lock 0: count 1, attached\nlock 1: count 0, no continuation\n");
}

} // namespace
} // namespace tessaria::decorations
