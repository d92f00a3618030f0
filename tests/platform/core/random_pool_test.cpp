/*
 * Checks the seeded random source and the object pool. Fixed seeds make each run draw the same
 * numbers, so the statistical checks give the same result every time. The pool tests follow
 * objects through obtain and free and count those left idle.
 */
#include "platform/core/Pool.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

namespace {

TEST(Random, SameSeedSameSequence) {
    platform::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.nextInt(1000);
        EXPECT_EQ(x, b.nextInt(1000));
        // Single draws of different seeds may agree, so one difference in 100 is enough. The |=
        // still evaluates its right side once differs is true, which keeps c drawing.
        differs |= x != c.nextInt(1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
    platform::Random r(7);
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int x = r.nextInt(6);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 6);
        ++seen[static_cast<std::size_t>(x)];
        const float f = r.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    for (int count : seen) EXPECT_GT(count, 800); // each face near 1000
    EXPECT_THROW(r.nextInt(0), std::invalid_argument);
}

TEST(Random, ShuffleIsAPermutation) {
    platform::Random r(1);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    auto shuffled = v;
    r.shuffle(shuffled);
    // A shuffle may leave the order as it was; the fixed seed makes this check repeatable.
    EXPECT_NE(shuffled, v);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, v);
}

struct Widget {
    int value = 0;
    void reset() { value = 0; }
};

TEST(Pool, ReusesAndResetsFreedObjects) {
    platform::Pool<Widget> pool(2);
    Widget* a = pool.obtain();
    a->value = 5;
    pool.free(a);
    Widget* b = pool.obtain();
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(pool.created(), 1u);
}

TEST(Pool, KeepsAtMostItsCapIdle) {
    platform::Pool<Widget> pool(2);
    std::vector<Widget*> out{pool.obtain(), pool.obtain(), pool.obtain()};
    for (auto* w : out) pool.free(w);
    EXPECT_EQ(pool.idle(), 2u);
    // The pool already holds its two idle objects, so asking for five adds none.
    pool.fill(5);
    EXPECT_EQ(pool.idle(), 2u);
}

} // namespace
