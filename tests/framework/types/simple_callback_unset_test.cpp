#include "framework/types/SimpleCallbackUnset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using zoltra::types::SimpleCallback;
using zoltra::types::SimpleCallbackUnset;

namespace {

TEST(SimpleCallbackUnset, RunningItLogsTheTypeAndTheCallback) {
    const SimpleCallbackUnset unset("SceneTavern", "onBet");
    // Passed on as a plain callback, it still says who forgot it.
    const SimpleCallback passed = unset;
    testing::internal::CaptureStderr();
    passed.run();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, ::testing::HasSubstr("[SceneTavern]")) << log;
    EXPECT_THAT(log, ::testing::HasSubstr("onBet")) << log;
    EXPECT_FALSE(passed.empty());
}

} // namespace
