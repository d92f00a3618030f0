/*
 * Checks printf-style formatting with typed arguments from both sides: pattern and argument lists
 * that must render to an exact text, and lists that must be refused with a platform::Error. Each
 * table row becomes one parameterized case, so a further pattern is covered by adding a row to the
 * matching table. The last test goes through the variadic entry point, which takes plain C++
 * values instead of a FormatArg list.
 */
#include "platform/core/Error.h"
#include "platform/core/Format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::CheckedFormat;
using platform::FormatArg;

namespace {

struct Fits {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

class FormatFits : public testing::TestWithParam<Fits> {};

TEST_P(FormatFits, RendersAsPrintfWould) {
    const auto& c = GetParam();
    EXPECT_EQ(CheckedFormat::format(c.pattern, c.args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFits,
    testing::Values(Fits{"Level %d", {std::int64_t{7}}, "Level 7"},
                    Fits{"%02d:%02d", {std::int64_t{3}, std::int64_t{9}}, "03:09"},
                    Fits{"%.1f%%", {12.345}, "12.3%"},
                    Fits{"Hello %s!", {std::string("Mira")}, "Hello Mira!"},
                    Fits{"[%5s|%-5s]", {std::string("ab"), std::string("cd")}, "[   ab|cd   ]"},
                    Fits{"%.2s", {std::string("abcdef")}, "ab"},
                    Fits{"%x", {std::int64_t{255}}, "ff"},
                    Fits{"no conversions", {}, "no conversions"},
                    // A text argument is never read as a pattern itself.
                    Fits{"%s", {std::string("%d%n%s")}, "%d%n%s"}));

struct Misfit {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* cause;
};

class FormatMisfits : public testing::TestWithParam<Misfit> {};

TEST_P(FormatMisfits, AreRefusedWithThePattern) {
    const auto& c = GetParam();
    try {
        CheckedFormat::format(c.pattern, c.args);
        FAIL() << "accepted " << c.pattern;
    } catch (const platform::Error& e) {
        // Pattern and cause are both looked for as substrings, so the wording around them may
        // change without breaking the test.
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.pattern)) << e.what();
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.cause)) << e.what();
    }
    // check() has to report the same misfit as a non-empty result instead of an exception.
    EXPECT_FALSE(CheckedFormat::check(c.pattern, c.args).empty());
}

// Both directions of a count mismatch are refused: "%d and %d" with one argument, and "%d" with
// two.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatMisfits,
    testing::Values(Misfit{"%s coins", {std::int64_t{5}}, "does not fit argument 1"},
                    Misfit{"%d and %d", {std::int64_t{5}}, "more conversions"},
                    Misfit{"%d", {std::int64_t{1}, std::int64_t{2}}, "only 1 conversion"},
                    Misfit{"%d", {1.5}, "does not fit"},
                    Misfit{"%n", {std::int64_t{1}}, "unknown conversion"},
                    Misfit{"%p", {std::int64_t{1}}, "unknown conversion"},
                    Misfit{"50%", {}, "without its type"},
                    Misfit{"%999d", {std::int64_t{1}}, "width too large"},
                    Misfit{"%.500f", {1.0}, "precision too large"}));

TEST(CheckedFormat, OfConvertsNativeArguments) {
    // 99.6 under %.0f rounds to 100, and %% gives the single percent sign after it.
    EXPECT_EQ(CheckedFormat::of("%s has %d stars (%.0f%%)", "Ada", 12, 99.6), "Ada has 12 stars (100%)");
}

} // namespace
