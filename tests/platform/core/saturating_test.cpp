/*
 * Checks an addition that stops at the ends of its type's range instead of overflowing, with a
 * table of int sums around both limits and single cases for a narrower and a wider type.
 */
#include "platform/core/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

TEST(AddSaturated, StopsAtTheEndsOfTheRangeAndAddsPlainlyWithin) {
    struct Case {
        int a, b, sum;
    };
    // Sums that land exactly on a limit, such as 2147483000 + 647, stand beside those that pass
    // it; operands of opposite sign cannot overflow.
    const Case cases[] = {
        {MAX - 1, 1, MAX},       {MAX, 1, MAX},  {MAX, MAX, MAX}, {MAX - 300, 299, MAX - 1}, {1, MAX, MAX},
        {MIN + 1, -1, MIN},      {MIN, -1, MIN}, {MIN, MIN, MIN}, {MAX, MIN, -1},            {MAX, -5, MAX - 5},
        {2147483000, 647, MAX},  {7, -9, -2},    {0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::addSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
    // Any whole-number type.
    EXPECT_EQ(platform::addSaturated<std::int8_t>(120, 100), 127);
    EXPECT_EQ(platform::addSaturated<std::int64_t>(std::numeric_limits<std::int64_t>::max(), 1),
              std::numeric_limits<std::int64_t>::max());
}

} // namespace
