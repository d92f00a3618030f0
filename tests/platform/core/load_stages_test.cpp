// The loading stages' running totals: a stage timed inside another counts for itself alone, and
// the steps of a thread that is not the frame thread are kept apart.

#include "platform/core/LoadStages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using platform::LoadStage;
using platform::LoadStageTimer;

// One millisecond in nanoseconds, the unit of the totals.
constexpr std::int64_t MS = 1'000'000;

// The totals keep running from test to test, so a test reads them before and after its work and
// looks only at the difference.
std::int64_t frameTotal(LoadStage stage) {
    return platform::loadStageTotals().frameThread[static_cast<std::size_t>(stage)];
}
std::int64_t otherTotal(LoadStage stage) {
    return platform::loadStageTotals().otherThreads[static_cast<std::size_t>(stage)];
}

} // namespace

TEST(LoadStages, AStageInsideAnotherCountsForItselfAlone) {
    const std::int64_t buildBefore = frameTotal(LoadStage::SceneBuild);
    const std::int64_t decodeBefore = frameTotal(LoadStage::ImageDecode);
    {
        const LoadStageTimer building(LoadStage::SceneBuild);
        // Declared second, so destroyed first: the inner stage ends before the outer one, and the
        // whole sleep falls within the inner.
        const LoadStageTimer decoding(LoadStage::ImageDecode);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::int64_t decoded = frameTotal(LoadStage::ImageDecode) - decodeBefore;
    const std::int64_t built = frameTotal(LoadStage::SceneBuild) - buildBefore;
    // sleep_for waits at least the time asked for but may take longer, so the time slept has only
    // a lower bound, and the outer stage is measured against it.
    EXPECT_GE(decoded, 100 * MS);
    // The building around the decoding did nothing of its own.
    EXPECT_LT(built, decoded / 2) << "the decoding inside it was counted as building too";
}

TEST(LoadStages, TheOuterStageGoesOnAfterTheInnerOneEnds) {
    const std::int64_t buildBefore = frameTotal(LoadStage::SceneBuild);
    {
        const LoadStageTimer building(LoadStage::SceneBuild);
        { const LoadStageTimer reading(LoadStage::FileRead); }
        // The reading timer has already ended with its own braces, so these 50 ms reach the
        // building total only if the outer stage resumes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GE(frameTotal(LoadStage::SceneBuild) - buildBefore, 50 * MS);
}

TEST(LoadStages, ABackgroundThreadsStepsAreKeptApartFromTheFrameThreads) {
    const std::int64_t frameBefore = frameTotal(LoadStage::TextureUpload);
    const std::int64_t otherBefore = otherTotal(LoadStage::TextureUpload);
    std::thread worker([] {
        // The worker marks itself before it starts the timer, so its step is booked under the
        // other threads.
        platform::markBackgroundThread();
        const LoadStageTimer uploading(LoadStage::TextureUpload);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    });
    // After the join the worker's timer has been destroyed, so its time is in the totals read
    // below.
    worker.join();
    EXPECT_EQ(frameTotal(LoadStage::TextureUpload), frameBefore);
    EXPECT_GE(otherTotal(LoadStage::TextureUpload) - otherBefore, 30 * MS);
}
