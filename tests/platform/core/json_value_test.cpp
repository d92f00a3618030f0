/*
 * Builds JSON values in memory and checks what they hold, with no text parsed or written. A value
 * starts as null and becomes an object or an array at its first set or push. Members keep the
 * order in which they were added, and equality depends on that order. Typed reads throw when the
 * value is of another kind or out of range, and their messages are compared word for word.
 */
#include "platform/core/Error.h"
#include "platform/core/json/Value.h"

#include <gtest/gtest.h>

using namespace platform::json;

namespace {

TEST(jsonValue, SetReplacesOrAppendsInOrder) {
    Value v;
    v.set("b", 1);
    v.set("a", 2);
    v.set("b", "three");
    ASSERT_TRUE(v.isObject());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v.asObject()[0].first, "b");
    EXPECT_EQ(v.asObject()[0].second.asString(), "three");
    EXPECT_EQ(v.find("a")->asInt(), 2);
    EXPECT_EQ(v.find("c"), nullptr);
}

TEST(jsonValue, PushMakesNullAnArray) {
    Value v;
    // The first push adds a null and returns it, so the second push lands in that null and makes
    // it an array: the result is [[2]], with one outer element.
    v.push(Value()).push(2); // push returns the new element
    ASSERT_TRUE(v.isArray());
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.asArray()[0], Value(Array{Value(2)}));
    EXPECT_EQ(Value("x").size(), 0u);
}

TEST(jsonValue, TypedAccessNamesTheExpectedType) {
    const auto causeOf = [](auto read) {
        try {
            read();
        } catch (const platform::Error& e) {
            return e.cause();
        }
        return std::string("no error");
    };
    EXPECT_EQ(causeOf([] { Value("x").asBool(); }), "expected a boolean, found string");
    EXPECT_EQ(causeOf([] { Value(true).asDouble(); }), "expected a number, found boolean");
    EXPECT_EQ(causeOf([] { Value().asObject(); }), "expected an object, found null");
    EXPECT_EQ(causeOf([] { Value(1).asArray(); }), "expected an array, found number");
    EXPECT_EQ(causeOf([] { Value(Array{}).asString(); }), "expected a string, found array");
    EXPECT_EQ(causeOf([] { Value(2.5).asInt64(); }), "expected a whole number within 64 bits");
    // 1 << 31 is 2147483648, one above the largest int; the smallest int, read next from a double,
    // still fits.
    EXPECT_EQ(causeOf([] { Value(std::int64_t{1} << 31).asInt(); }), "expected a whole number within 32 bits");
    EXPECT_EQ(causeOf([] { Value(-2147483648.0).asInt(); }), "no error");
    EXPECT_EQ(causeOf([] { Value(1).find("a"); }), "expected an object, found number");
}

TEST(jsonValue, IntegersAreWholeNumbersWithin64Bits) {
    EXPECT_TRUE(Value(3).isInteger());
    EXPECT_TRUE(Value(3.0).isInteger());
    EXPECT_EQ(Value(-4.0).asInt64(), -4);
    EXPECT_FALSE(Value(3.5).isInteger());
    // 2^63 is one past the largest 64-bit integer, while -2^63 is itself the smallest.
    EXPECT_FALSE(Value(9223372036854775808.0).isInteger());
    EXPECT_TRUE(Value(-9223372036854775808.0).isInteger());
    EXPECT_FALSE(Value("3").isInteger());
}

TEST(jsonValue, EqualityIsStructural) {
    Value a(Array{Value(1), Value("x")});
    Value b(Array{Value(1.0), Value("x")});
    b.setPosition({4, 2});
    EXPECT_EQ(a, b); // neither position nor integer-ness counts
    // Both would round to 2^53 as doubles, so integers must be compared as integers.
    EXPECT_NE(Value(std::int64_t{9007199254740993}), Value(std::int64_t{9007199254740992}));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(), Value(Object{}));
    Value ab, ba;
    ab.set("a", 1);
    ab.set("b", 2);
    ba.set("b", 2);
    ba.set("a", 1);
    EXPECT_NE(ab, ba); // members keep their order
}

} // namespace
