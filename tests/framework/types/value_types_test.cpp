// The shared value types: pairs, the two-valued enumeration and the one-argument callback.

#include "framework/types/Bool.h"
#include "framework/types/Pair.h"
#include "framework/types/SimpleCallback.h"
#include "framework/types/SimplePair.h"

#include <gtest/gtest.h>

#include <memory>

namespace zoltra::types {
namespace {

// Its compareTo returns multiples of 3, so a result that was passed through can be told from one
// reduced to -1 or 1.
struct Wide {
    int v;
    int compareTo(const Wide& other) const { return (v - other.v) * 3; }
    bool operator==(const Wide&) const = default;
};

TEST(PairTest, ComparesFirstMembersToOneAndPassesTheSecondComparisonThrough) {
    EXPECT_EQ(Pair<int>(1, 5).compareTo(Pair<int>(2, 0)), -1);
    EXPECT_EQ(Pair<int>(3, 0).compareTo(Pair<int>(2, 9)), 1);
    EXPECT_EQ(Pair<int>(2, 1).compareTo(Pair<int>(2, 4)), -1);
    EXPECT_EQ(Pair<int>(2, 4).compareTo(Pair<int>(2, 4)), 0);
    // The first members tie, so the second comparison, (1 - 2) * 3 = -3, comes back unchanged.
    EXPECT_EQ((Pair<int, Wide>(2, Wide{1}).compareTo(Pair<int, Wide>(2, Wide{2}))), -3);
    // Here the first members differ: (1 - 5) * 3 = -12 is reduced to its sign.
    EXPECT_EQ((Pair<Wide, int>(Wide{1}, 0).compareTo(Pair<Wide, int>(Wide{5}, 0))), -1);
}

TEST(PairTest, EqualValuesMakeEqualPairsAndCopiesShareValues) {
    const Pair<int> a(2, 3);
    const Pair<int> b(2, 3);
    EXPECT_TRUE(a.equals(b));
    EXPECT_NE(&a, &b);
    auto shared = std::make_shared<int>(7);
    SimplePair<std::shared_ptr<int>> one(shared, shared);
    SimplePair<std::shared_ptr<int>> two;
    two.copyValues(one);
    EXPECT_EQ(two.getFirst().get(), shared.get());
    EXPECT_TRUE(two.sameValues(one));
    // Shared pointers compare by address, so another int holding 7 is not the same value.
    two.setSecond(std::make_shared<int>(7));
    EXPECT_FALSE(two.equals(one));
}

TEST(BoolTest, ConvertsBothWays) {
    EXPECT_EQ(Bool::convert(false), Bool::FALSE);
    EXPECT_FALSE(Bool::FALSE.value());
    EXPECT_TRUE(Bool::convert(true).value());
    EXPECT_NE(Bool::TRUE.toString(), Bool::FALSE.toString());
    EXPECT_EQ(platform::json::enumByName<Bool>("TRUE"), Bool::TRUE);
}

TEST(SimpleCallbackTest, RunsWithItsArgumentAndNoneDoesNothing) {
    int seen = 0;
    // The argument travels as std::any, and any_cast needs the exact type: an int passes, while a
    // long or a double would throw.
    const SimpleCallback callback([&](const std::any& value) { seen = std::any_cast<int>(value); });
    callback.run(5);
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(SimpleCallback::NONE.empty());
    // NONE holds no function, so running it must return quietly.
    SimpleCallback::NONE.run(3);
    EXPECT_FALSE(callback.empty());
}

} // namespace
} // namespace zoltra::types
