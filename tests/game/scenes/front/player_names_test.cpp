/*
 * Pins down the rules for player names: which characters may stand in one, how typed text becomes
 * a name or is refused, how names are ordered for a list and which default is offered when some
 * are taken. Typed text, lists and defaults are UTF-8 strings, while single characters are checked
 * as whole code points. The tests share no fixture and mostly run tables of input and expected
 * result, so a changed rule shows up as a failing row.
 */
#include "game/scenes/front/PlayerNames.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tessaria6::scenes::PlayerNames;

namespace {

// The general category decides: letters (Lu, Ll, Lt, Lm, Lo) and decimal digits (Nd) pass, other
// numbers (Nl, No) and marks (Mn) do not. So é passes as the single code point U+00E9, but the
// combining accent U+0301 is refused.
TEST(PlayerNames, OnlyLettersOfAnyScriptAndDecimalDigitsAreNameCharacters) {
    struct Case {
        char32_t c;
        bool accepted;
        const char* what;
    };
    const Case cases[] = {
        {U'a', true, "latin small"},          {U'Z', true, "latin capital"},
        {U'7', true, "ascii digit"},          {U'é', true, "latin with accent"},
        {U'ß', true, "sharp s"},              {U'Ж', true, "cyrillic"},
        {U'λ', true, "greek"},                {U'中', true, "han (Lo)"},
        {U'あ', true, "hiragana (Lo)"},       {U'ǅ', true, "title case (Lt)"},
        {U'ʰ', true, "modifier letter (Lm)"}, {U'٣', true, "arabic-indic digit (Nd)"},
        {U'९', true, "devanagari digit (Nd)"}, {U'𝐀', true, "letter beyond the BMP"},
        {U' ', false, "space"},               {U'-', false, "hyphen"},
        {U'_', false, "underscore"},          {U'.', false, "full stop"},
        {U'/', false, "slash"},               {U'\\', false, "backslash"},
        {U':', false, "colon"},               {U'\u00A0', false, "no-break space"},
        {U'\t', false, "tab"},                {U'\r', false, "carriage return"},
        {U'\0', false, "nul"},                {U'²', false, "superscript two (No)"},
        {U'Ⅻ', false, "roman numeral (Nl)"},  {U'½', false, "vulgar fraction (No)"},
        {U'\u0301', false, "combining accent (Mn)"}, {U'€', false, "currency symbol"},
        {U'♥', false, "symbol"},              {U'\uFFFD', false, "replacement character"},
        {U'\U0001F600', false, "emoji"},      {U'\uE000', false, "private use"},
    };
    // The unary plus turns the char32_t into a plain integer, so a failure prints the code point
    // in hex.
    for (const Case& c : cases)
        EXPECT_EQ(PlayerNames::isNameCharacter(c.c), c.accepted) << c.what << " U+" << std::hex << +c.c;
}

TEST(PlayerNames, TheGeneratedRangesAreSortedAndDisjoint) {
    const auto ranges = PlayerNames::nameCharacterRanges();
    // An assertion that ends the test, because back() on an empty range list below would be
    // undefined.
    ASSERT_FALSE(ranges.empty());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_LE(ranges[i].first, ranges[i].last) << i;
        // Touching ranges would have been merged by the generator.
        if (i > 0) {
            // Both ends are inclusive, hence the + 1: a range ending at U+0039 followed by one
            // starting at U+003A fails here.
            EXPECT_GT(ranges[i].first, ranges[i - 1].last + 1) << i;
        }
    }
    // With the order checked above, the last range holds the largest code point, so one comparison
    // bounds them all.
    EXPECT_LE(ranges.back().last, U'\U0010FFFF');
}

TEST(PlayerNames, ATypedTextStandsForANameOnlyWhenEveryRuleHolds) {
    struct Case {
        std::string typed;
        std::optional<std::string> name;
    };
    // Trimming comes before the other rules, so " NoNe " is refused as the reserved name. Length
    // counts characters, not bytes: fifteen Ä take 30 bytes and pass. "\x01" is a literal of its
    // own because the hex escape would otherwise swallow the A of Anna.
    const Case cases[] = {
        {"Anna", "Anna"},
        {"  Anna \t\r\n", "Anna"},           // trimmed of spaces and control characters
        {"\x01" "Anna\x1F", "Anna"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"An na", std::nullopt},             // an inner space is no name character
        {"Anna-Lena", std::nullopt},
        {"../save", std::nullopt},           // never anything a path could be made of
        {"a/b", std::nullopt},
        {"Zoë2", "Zoë2"},
        {"ÅsaÖberg", "ÅsaÖberg"},
        {"Николай", "Николай"},
        {"123456789012345", "123456789012345"}, // 15 characters
        {"1234567890123456", std::nullopt},     // 16
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ"}, // 15 characters of two bytes each
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", std::nullopt},
        {"none", std::nullopt},              // the reserved name in any letter case
        {"NONE", std::nullopt},
        {" NoNe ", std::nullopt},
        {"none1", "none1"},
        {"nonE\xC3", std::nullopt},          // malformed UTF-8
        {"\xFF\xFE", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerNames::fromTyped(c.typed), c.name) << '"' << c.typed << '"';
}

TEST(PlayerNames, TheListIsInUtf16CodeUnitOrder) {
    // The last two names tell the orders apart: comparing UTF-8 bytes would put 0xEF before 0xF0
    // and swap them.
    std::vector<std::string> names{"bert", "Anna", "anna", "Zoe", "Émile", "1st", "\xF0\x9D\x90\x80x", "\xEF\xBD\x81"};
    PlayerNames::sortForList(names);
    // Digits, capitals, small letters, then by code units: the surrogate pair of U+1D400 (0xD835)
    // comes before the fullwidth a (0xFF41), although its code point is larger.
    const std::vector<std::string> expected{"1st", "Anna", "Zoe", "anna", "bert", "Émile", "\xF0\x9D\x90\x80x",
                                            "\xEF\xBD\x81"};
    EXPECT_EQ(names, expected);
}

TEST(PlayerNames, TheDefaultNameIsTheFirstThatNoProfileCarriesExactly) {
    struct Case {
        std::vector<std::string> taken;
        std::string expected;
    };
    // Holds the base and every numbered name up to the limit, so no default is left and the result
    // is empty. Without its last entry just that one is free; the expected "Hero98" therefore ties
    // the table to a limit of 98.
    std::vector<std::string> all{"Hero"};
    for (int n = 1; n <= PlayerNames::MAX_NUMBERED_DEFAULT; ++n) all.push_back("Hero" + std::to_string(n));
    std::vector<std::string> allButLast(all.begin(), all.end() - 1);
    const Case cases[] = {
        {{}, "Hero"},
        {{"Anna"}, "Hero"},
        {{"hero"}, "Hero"}, // letter case counts here: the base is offered, and creating it is a duplicate
        {{"Hero"}, "Hero1"},
        {{"Hero", "Hero1", "Hero3"}, "Hero2"},
        {{"Hero1"}, "Hero"},
        {allButLast, "Hero98"},
        {all, ""},
    };
    // The lowest free number wins, even in a gap: with Hero, Hero1 and Hero3 taken, the result is
    // Hero2.
    for (const Case& c : cases)
        EXPECT_EQ(PlayerNames::defaultName("Hero", "%s%d", c.taken), c.expected) << c.taken.size();
}

TEST(PlayerNames, ADefaultNamePatternThatDoesNotFitIsReported) {
    // "Hero" is taken so that the pattern has to be used. It must take the base first and then the
    // number; a swapped order or a missing number throws.
    EXPECT_THROW(PlayerNames::defaultName("Hero", "%d%s", {"Hero"}), platform::Error);
    EXPECT_THROW(PlayerNames::defaultName("Hero", "%s", {"Hero"}), platform::Error);
    // Without a clash the pattern is never needed.
    EXPECT_EQ(PlayerNames::defaultName("Hero", "%d%s", {}), "Hero");
}

} // namespace
