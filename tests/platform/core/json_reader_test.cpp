/*
 * Pins down which texts the JSON parser accepts, what it makes of them, and which place and cause
 * it names for the rest. Accepted inputs are parsed and written back as compact standard JSON, so
 * those cases exercise parser and writer together. Rejected inputs must throw a platform::Error
 * whose cause starts with line and column. Numbers too small for a double have their own table,
 * because they are rounded instead of refused. Single tests at the end cover the nesting limit,
 * integer exactness and the positions kept in parsed values.
 */
#include "platform/core/json_sample.h"

#include "platform/core/Error.h"
#include "platform/core/json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace platform::json;

namespace {

// Comments, spacing, bare words and trailing commas vanish in this form, so a relaxed text and its
// standard twin compare equal.
std::string canonical(std::string_view text) { return write(parse(text, "case.json"), {OutputType::Json}); }

struct Accepted {
    std::string input;
    std::string json; // the same document as compact standard JSON
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct it prints.
void PrintTo(const Accepted& c, std::ostream* os) { *os << jsontest::printable(c.input); }

class jsonReaderAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(jsonReaderAccepts, ReadsTheDocument) {
    EXPECT_EQ(canonical(GetParam().input), GetParam().json) << GetParam().input;
}

// The number rows show where integers end. 9007199254740993 is 2^53 + 1, which no double holds, so
// its digits survive only if it never passes through one. 9223372036854775808 is one past the
// largest signed 64-bit integer and becomes a double; being 2^63 it still prints exactly, while
// the 30-digit number is shortened to 1.2345678901234568e+29.
INSTANTIATE_TEST_SUITE_P(
    Standard, jsonReaderAccepts,
    testing::Values(Accepted{"{}", "{}"}, Accepted{" [ 1 , 2 ,3 ] ", "[1,2,3]"},
                    Accepted{"{\"a\": 1, \"b\": [true, false, null]}", "{\"a\":1,\"b\":[true,false,null]}"},
                    Accepted{"{\"true\": \"\", \"a b\": \"12\"}", "{\"true\":\"\",\"a b\":\"12\"}"},
                    Accepted{"\r\n\t\"x\"\r\n", "\"x\""}, Accepted{"true", "true"},
                    Accepted{"[[], {}, [{}]]", "[[],{},[{}]]"},
                    // Escapes, surrogate pairs, and UTF-8 passed through as it stands.
                    Accepted{R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
                    Accepted{R"("\u00e9\u20AC\ud83d\ude00")", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
                    Accepted{"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
                    Accepted{R"(["\u0000", "\u001F", "\u007f"])", "[\"\\u0000\",\"\\u001f\",\"\x7F\"]"},
                    // Numbers: integers exact within 64 bits, doubles otherwise.
                    Accepted{"[0, -0, 12, -7, 1.5e3, -1.25E-2, 0.1, 1E+2, 5e-324]",
                             "[0,0,12,-7,1500,-0.0125,0.1,100,5e-324]"},
                    Accepted{"[9223372036854775807, -9223372036854775808, 9007199254740993]",
                             "[9223372036854775807,-9223372036854775808,9007199254740993]"},
                    Accepted{"[9223372036854775808, 123456789012345678901234567890]",
                             "[9223372036854775808,1.2345678901234568e+29]"}));

// A bare word is read as a string unless it is exactly true, false or null: True and nulls come
// back quoted. One comma may follow the last element or member, but the Structure table below
// refuses "[,]" and "[1,,2]".
INSTANTIATE_TEST_SUITE_P(
    Relaxed, jsonReaderAccepts,
    testing::Values(Accepted{"{rows: 3, kind: Battle}", "{\"rows\":3,\"kind\":\"Battle\"}"},
                    Accepted{"{$id: x.y-z_1$, _n: True}", "{\"$id\":\"x.y-z_1$\",\"_n\":\"True\"}"},
                    Accepted{"[1, 2,]", "[1,2]"}, Accepted{"{a: [],}", "{\"a\":[]}"},
                    Accepted{"// head\n{a: /* in */ 1} // tail", "{\"a\":1}"},
                    Accepted{"/**/[/* a */1/***/]/*\n*/", "[1]"}, Accepted{"// only\n0", "0"},
                    Accepted{"[nulls, falsey, trueish]", "[\"nulls\",\"falsey\",\"trueish\"]"}));

// Line and column both count from 1.
struct Rejected {
    std::string input;
    int line;
    int column;
    std::string cause;
};
void PrintTo(const Rejected& c, std::ostream* os) { *os << jsontest::printable(c.input); }

class jsonReaderRejects : public testing::TestWithParam<Rejected> {};

TEST_P(jsonReaderRejects, NamesSourceLineColumnAndCause) {
    const auto& c = GetParam();
    try {
        parse(c.input, "bad.json");
        FAIL() << "accepted " << c.input;
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "bad.json");
        // The trailing ": " closes the column number, so an expected column 1 cannot match a
        // reported column 16.
        const std::string where = "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        EXPECT_EQ(e.cause().substr(0, where.size()), where) << e.cause();
        EXPECT_THAT(e.cause(), ::testing::HasSubstr(c.cause)) << e.cause();
    }
}

// The position is that of the offending token, or one past the last character when the text ends
// early: "{" fails at column 2. In "{a: hello world}" the bare word stops at the space, leaving
// 'w' at column 11. Quoted and bare spellings are the same name, hence the duplicate 'a' at column
// 16. The input with a zero byte needs its explicit length of 5, since a std::string built from
// the literal alone would end before that byte.
INSTANTIATE_TEST_SUITE_P(
    Structure, jsonReaderRejects,
    testing::Values(Rejected{"", 1, 1, "expected a value, found end of text"},
                    Rejected{"  \n ", 2, 2, "expected a value, found end of text"},
                    Rejected{"{", 1, 2, "expected a name, found end of text"},
                    Rejected{"[1 2]", 1, 4, "expected ',' or ']', found '2'"},
                    Rejected{"[1,,2]", 1, 4, "expected a value, found ','"},
                    Rejected{"[,]", 1, 2, "expected a value, found ','"},
                    Rejected{"{,}", 1, 2, "expected a name, found ','"},
                    Rejected{"{a 1}", 1, 4, "expected ':', found '1'"},
                    Rejected{"{a: hello world}", 1, 11, "expected ',' or '}', found 'w'"},
                    Rejected{"{a: 1} x", 1, 8, "unexpected 'x' after the value"},
                    Rejected{"[1]]", 1, 4, "unexpected ']' after the value"},
                    Rejected{"{\"a\": 1, b: 2, a: 3}", 1, 16, "duplicate name 'a'"},
                    Rejected{"{\n  a: 1,\n  b: ?\n}", 3, 6, "expected a value, found '?'"},
                    Rejected{"\"\xC3\xA9\" 1", 1, 5, "unexpected '1'"}, // columns count characters
                    Rejected{std::string("[1,\0]", 5), 1, 4, "found byte 0x00"},
                    Rejected{"/* open", 1, 1, "comment without its closing */"},
                    Rejected{"/ 1", 1, 1, "expected a value, found '/'"}));

// NaN and Infinity are refused although other bare words pass as strings. The word true may be a
// name only in quotes, and a bare word ends at the first non-ASCII byte: the h is column 5, the
// byte 0xC3 column 6.
INSTANTIATE_TEST_SUITE_P(
    Words, jsonReaderRejects,
    testing::Values(Rejected{"NaN", 1, 1, "'NaN' is no JSON value"},
                    Rejected{"[Infinity]", 1, 2, "'Infinity' is no JSON value"},
                    Rejected{"{true: 1}", 1, 2, "the name 'true' must be quoted"},
                    Rejected{"{a: 'x'}", 1, 5, "expected a value, found '''"},
                    Rejected{"{a: h\xC3\xA9llo}", 1, 6, "found byte 0xC3"},
                    Rejected{"{1a: 1}", 1, 2, "expected a name, found '1'"}));

// Range is judged by the value, not the written exponent: 1000e306 and 0.0000001e316 are both
// 1e309, above the largest double of about 1.8e308. A range error points at the start of the
// number, sign included, while a syntax error points at the character where a digit was needed or
// not allowed.
INSTANTIATE_TEST_SUITE_P(
    Numbers, jsonReaderRejects,
    testing::Values(Rejected{"01", 1, 2, "must not start with 0"}, Rejected{"-01", 1, 3, "must not start with 0"},
                    Rejected{"-", 1, 2, "expected a digit, found end of text"},
                    Rejected{"-Infinity", 1, 2, "expected a digit, found 'I'"},
                    Rejected{"1.", 1, 3, "expected a digit"}, Rejected{".5", 1, 1, "expected a value, found '.'"},
                    Rejected{"+1", 1, 1, "expected a value, found '+'"}, Rejected{"1e", 1, 3, "expected a digit"},
                    Rejected{"1e+", 1, 4, "expected a digit"}, Rejected{"0x10", 1, 2, "unexpected 'x'"},
                    Rejected{"[1e400]", 1, 2, "number out of range"}, Rejected{"-1e400", 1, 1, "number out of range"},
                    Rejected{"1000e306", 1, 1, "number out of range"},
                    Rejected{"0.0000001e316", 1, 1, "number out of range"},
                    Rejected{"1e99999999999999999999", 1, 1, "number out of range"}));

INSTANTIATE_TEST_SUITE_P(
    Strings, jsonReaderRejects,
    testing::Values(Rejected{"\"abc", 1, 1, "string without its closing quote"},
                    Rejected{"[\"a\\x\"]", 1, 5, "invalid escape 'x'"},
                    Rejected{"\"\\u12G4\"", 1, 6, "expected a hex digit, found 'G'"},
                    Rejected{"\"\\ud800\"", 1, 2, "unpaired surrogate"},
                    Rejected{"\"\\udc00\"", 1, 2, "unpaired surrogate"},
                    Rejected{"\"x\\ud800\\u0041\"", 1, 3, "unpaired surrogate"},
                    Rejected{"\"tab\there\"", 1, 5, "control character byte 0x09"},
                    Rejected{"\"line\nbreak\"", 1, 6, "control character byte 0x0A"},
                    Rejected{"\"\xC0\x80\"", 1, 2, "invalid UTF-8"},         // overlong
                    Rejected{"\"\xE0\x80\xAF\"", 1, 2, "invalid UTF-8"},     // overlong
                    Rejected{"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"},     // encoded surrogate
                    Rejected{"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8"}, // beyond U+10FFFF
                    Rejected{"\"\xF5\x80\x80\x80\"", 1, 2, "invalid UTF-8"},
                    Rejected{"\"a\xE2\x82\"", 1, 3, "invalid UTF-8"}, // cut short
                    Rejected{"\"\x80\"", 1, 2, "invalid UTF-8"}));

struct Underflow {
    std::string input;
    double value; // the nearest double: zero (signed as the input) or a subnormal
};
void PrintTo(const Underflow& c, std::ostream* os) { *os << c.input; }

class jsonReaderUnderflow : public testing::TestWithParam<Underflow> {};

TEST_P(jsonReaderUnderflow, ReadsTheNearestDouble) {
    const auto& c = GetParam();
    const Value v = parse(c.input, "tiny.json");
    ASSERT_TRUE(v.isNumber()) << c.input;
    EXPECT_EQ(v.asDouble(), c.value) << c.input;
    // 0.0 and -0.0 compare equal, so the sign needs this check of its own.
    EXPECT_EQ(std::signbit(v.asDouble()), std::signbit(c.value)) << c.input;
}

// The smallest subnormal is about 4.94e-324, and half of it about 2.47e-324 is where rounding
// turns. 2.5e-324 lies just above and rounds up to denorm_min; 0.00001e-320 is 1e-325 and becomes
// zero.
INSTANTIATE_TEST_SUITE_P(
    Numbers, jsonReaderUnderflow,
    testing::Values(Underflow{"1e-400", 0.0}, Underflow{"-1e-400", -0.0},
                    Underflow{"99999999999999999e-999", 0.0}, Underflow{"123456e-330", 0.0},
                    Underflow{"0.00001e-320", 0.0}, Underflow{"1e-99999999999999999999", 0.0},
                    Underflow{"2.5e-324", std::numeric_limits<double>::denorm_min()},
                    Underflow{"-1e-310", -1e-310}));

// The text is a single line of brackets, so the first one beyond the limit stands at column
// kMaxDepth + 1, which is where the error must point.
TEST(jsonReader, NestsUpToTheDepthLimit) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(parse(nested(kMaxDepth), "deep.json"));
    try {
        parse(nested(kMaxDepth + 1), "deep.json");
        FAIL() << "accepted a nesting beyond the limit";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.cause(), "line 1, column " + std::to_string(kMaxDepth + 1) + ": nesting deeper than " +
                                 std::to_string(kMaxDepth) + " levels");
    }
}

// Through a double, 9007199254740993 would round to 9007199254740992 and the two elements would
// compare equal. The spelling does not decide the type: 1e2 is a whole number within 64 bits and
// counts as an integer, 1e30 does not fit and stays a double.
TEST(jsonReader, KeepsIntegersExactAndTellsThemFromDoubles) {
    const Value v = parse("[9007199254740993, 9007199254740992, 2.5, 1e2, 1e30]", "n.json");
    EXPECT_EQ(v.asArray()[0].asInt64(), 9007199254740993);
    EXPECT_NE(v.asArray()[0], v.asArray()[1]);
    EXPECT_FALSE(v.asArray()[2].isInteger());
    EXPECT_TRUE(v.asArray()[3].isInteger());
    EXPECT_EQ(v.asArray()[3].asInt64(), 100);
    EXPECT_FALSE(v.asArray()[4].isInteger());
}

TEST(jsonReader, RecordsWhereEachValueBegins) {
    const Value v = parse("{\n  a: [1,\n    \"\xC3\xA9\", x],\n}", "p.json");
    const auto at = [](const Value& x) { return std::pair(x.position().line, x.position().column); };
    EXPECT_EQ(at(v), std::pair(1, 1));
    const Value& a = *v.find("a");
    EXPECT_EQ(at(a), std::pair(2, 6));
    EXPECT_EQ(at(a.asArray()[1]), std::pair(3, 5));
    EXPECT_EQ(at(a.asArray()[2]), std::pair(3, 10));
}

} // namespace
