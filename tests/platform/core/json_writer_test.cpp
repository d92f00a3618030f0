/*
 * Checks the text made from JSON values in the relaxed and the standard form, compact and pretty,
 * mostly by comparing it with exact strings. The sample document and the number and word tables
 * also go back through the parser, so the writer's choice of quotes and digits is held to what the
 * parser takes it for. Two parameterized suites carry the tables, one for doubles and one for
 * words that may stand without quotes.
 */
#include "platform/core/json_sample.h"

#include "platform/core/Error.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace platform::json;

namespace {

// Every kind of value, and texts that the relaxed form could take for something else.
Value sample() {
    Value doc;
    doc.set("rows", 3);
    doc.set("name", "Mira Vale");
    doc.set("kind", "Battle");
    Value tags;
    // Only the first text may stay bare. The others would read as a keyword or a number, are
    // empty, start with a minus sign, or hold a space, non-ASCII bytes or characters that need
    // escapes.
    for (const char* t : {"a.b-c_1", "true", "null", "NaN", "12", "", "-a", "x y", "\xC3\xA9", "q\"\\\n\x01"})
        tags.push(t);
    doc.set("tags", std::move(tags));
    doc.set("ok", false);
    doc.set("none", nullptr);
    doc.set("ratio", 0.1);
    doc.set("big", std::numeric_limits<std::int64_t>::min());
    doc.set("empty", Value::object());
    doc.set("list", Value::array());
    doc.set("a b", 1);
    return doc;
}

constexpr const char* kTags = R"([a.b-c_1,"true","null","NaN","12","","-a","x y",")"
                              "\xC3\xA9"
                              R"(","q\"\\\n\u0001"])";

TEST(jsonWriter, MinimalFormQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(write(sample()), std::string("{rows:3,name:\"Mira Vale\",kind:Battle,tags:") + kTags +
                                   ",ok:false,none:null,ratio:0.1,big:-9223372036854775808,empty:{},list:[],\"a b\":1}");
}

TEST(jsonWriter, StandardFormQuotesEveryNameAndString) {
    Value v;
    v.set("kind", "Battle");
    v.set("tags", Array{Value("a"), Value("")});
    EXPECT_EQ(write(v, {OutputType::Json}), R"({"kind":"Battle","tags":["a",""]})");
}

TEST(jsonWriter, PrettyPrintsWithTwoSpaceIndentation) {
    Value v;
    v.set("a", Array{Value(1), Value::object()});
    // The inner set returns the new member's value, so the chained set fills the object under b
    // and does not add c at the top level.
    v.set("b", Value::object()).set("c", "x y");
    EXPECT_EQ(write(v, {OutputType::Minimal, true}), "{\n  a: [\n    1,\n    {}\n  ],\n  b: {\n    c: \"x y\"\n  }\n}");
    EXPECT_EQ(write(v, {OutputType::Json, true}),
              "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": {\n    \"c\": \"x y\"\n  }\n}");
}

TEST(jsonWriter, WhatItWritesReadsBackEqual) {
    for (const OutputType output : {OutputType::Json, OutputType::Minimal})
        for (const bool pretty : {false, true}) {
            const std::string text = write(sample(), {output, pretty});
            // Equality covers member order and exact integers, so this also proves that the
            // smallest 64-bit integer survives the trip without passing through a double.
            EXPECT_EQ(parse(text, "round.json"), sample()) << text;
        }
}

struct Written {
    double value;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Written;
// failures then show the text and not raw bytes.
void PrintTo(const Written& c, std::ostream* os) { *os << c.text; }

class jsonWriterNumbers : public testing::TestWithParam<Written> {};

TEST_P(jsonWriterNumbers, AreShortestAndReadBackBitForBit) {
    const auto [value, text] = GetParam();
    EXPECT_EQ(write(Value(value)), text);
    const double back = parse(text, "n.json").asDouble();
    // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
}

// The last literal, 2^53 + 1, has no double of its own and rounds to 2^53, hence a text ending in
// 2. The table also takes in the smallest and the largest positive double.
INSTANTIATE_TEST_SUITE_P(Doubles, jsonWriterNumbers,
                         testing::Values(Written{0.1, "0.1"}, Written{1.0 / 3, "0.3333333333333333"},
                                         Written{-2.5, "-2.5"}, Written{1e300, "1e+300"}, Written{5e-324, "5e-324"},
                                         Written{1e21, "1e+21"}, Written{123456.0, "123456"},
                                         Written{100000.0, "100000"}, Written{0.0, "0"},
                                         Written{1.7976931348623157e308, "1.7976931348623157e+308"},
                                         Written{9007199254740993.0, "9007199254740992"}));

TEST(jsonWriter, RefusesNumbersThatAreNotFinite) {
    // The number sits inside an array, so the refusal must also work for nested values.
    for (const double d : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(write(Array{Value(d)}), platform::Error);
}

struct Word {
    const char* text;
    bool plain;
};
// The table holds an empty word and one with non-ASCII bytes, which printable turns into "(empty)"
// and \x escapes.
void PrintTo(const Word& c, std::ostream* os) { *os << jsontest::printable(c.text); }

class jsonPlainWords : public testing::TestWithParam<Word> {};

TEST_P(jsonPlainWords, AreThoseThatReadBackAsTheSameText) {
    const auto [text, plain] = GetParam();
    EXPECT_EQ(isPlainWord(text), plain) << text;
    if (plain) {
        // The word is parsed without quotes, and asString throws unless the parser took it for a
        // string.
        EXPECT_EQ(parse(text, "w.json").asString(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Words, jsonPlainWords,
                         testing::Values(Word{"Battle", true}, Word{"_x", true}, Word{"$id", true},
                                         Word{"tessaria.boards.GoalCollect", true}, Word{"a-1.5", true},
                                         Word{"True", true}, Word{"nullable", true}, Word{"", false},
                                         Word{"true", false}, Word{"false", false}, Word{"null", false},
                                         Word{"NaN", false}, Word{"Infinity", false}, Word{"12", false},
                                         Word{"-a", false}, Word{".a", false}, Word{"a b", false},
                                         Word{"a/b", false}, Word{"\xC3\xA9t\xC3\xA9", false}));

} // namespace
