// Typing text out at a fixed rate with colour tags in place, and the cursor cycle.

#include "framework/widgets/external/Appender.h"
#include "framework/widgets/external/CharSequenceInterpolator.h"
#include "framework/widgets/external/MathUtils.h"
#include "framework/widgets/external/TypewriterLabel.h"
#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/ui/Utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

namespace utf8 = platform::ui::utf8;

using namespace zoltra::external;
using zoltra::widgets::FrameClock;

// Makes a label wide enough by default that short texts do not wrap. The tests declare the clock
// before the label, so it outlives it.
std::unique_ptr<TypewriterLabel> label(const FrameClock& clock, float width = 1000) {
    auto l = std::make_unique<TypewriterLabel>(platform::gfx::BitmapFont::createDefault(true), clock);
    l->setSize(width, 100);
    return l;
}

// Moves the typing on by delta seconds and gives what is to be drawn then, with tags and line
// breaks included. A delta of 0 reads the current state.
std::string typed(TypewriterLabel& l, float delta) { return utf8::encode(l.advance(delta)); }

TEST(Typewriter, RevealsFortyCharactersPerSecond) {
    const std::u32string line(100, U'x');
    // The count is time times 40, cut off and not rounded: 0.12 s gives 4.8 and shows 4, 0.13 s
    // gives 5.2 and shows 5. It stays between 0 and the length of the text.
    const struct {
        float time;
        std::size_t shown;
    } cases[] = {{0, 0}, {0.11f, 4}, {0.12f, 4}, {0.13f, 5}, {1.0f, 40}, {2.5f, 100}, {60.0f, 100}, {-1.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(
            CharSequenceInterpolator::interpolate(line, c.time, 40, platform::scene::Interpolation::linear).size(),
            c.shown)
            << c.time;
    EXPECT_FLOAT_EQ(CharSequenceInterpolator::duration(100, 40), 2.5f);
    // The range from 2 up to 6 covers "cdef". At 0.05 s two characters are due, counted from the
    // start of the range, which gives "cd".
    EXPECT_EQ(
        CharSequenceInterpolator::interpolate(U"abcdefgh", 0.05f, 40, 2, 6, platform::scene::Interpolation::linear),
        U"cd");

    FrameClock clock;
    auto l = label(clock, 1.0e6f); // wide enough for the whole line: no break goes in
    l->setText(std::string(100, 'x'));
    // The deltas add up to 0.11, 0.12 and 0.13 s, the same times as in the table above.
    EXPECT_EQ(typed(*l, 0.11f).size(), 4u);
    EXPECT_EQ(typed(*l, 0.01f).size(), 4u);
    EXPECT_EQ(typed(*l, 0.01f).size(), 5u);
    l->setText("abcdef");
    EXPECT_EQ(typed(*l, 0.0f), "") << "setText restarts typing";
}

TEST(Typewriter, TagsTakeEffectWhereTheyStand) {
    FrameClock clock;
    auto l = label(clock);
    l->setText("ab[#ff0000]cd[]ef");
    EXPECT_EQ(l->getText(), "abcdef");
    ASSERT_EQ(l->getMarkups().size(), 2u);
    // Counted in the text without tags: two characters stand before the first tag.
    EXPECT_EQ(l->getMarkups()[0].startIndex, 2);
    EXPECT_EQ(l->getMarkups()[1].content, U"[]");
    // A tag goes in as soon as the characters before it are shown, so "ab" already ends with the
    // colour though nothing coloured follows yet.
    const struct {
        const char* shown;
        const char* drawn;
    } cases[] = {
        {"", ""},
        {"ab", "ab[#ff0000]"},
        {"abc", "ab[#ff0000]c"},
        {"abcd", "ab[#ff0000]cd[]"},
        {"abcdef", "ab[#ff0000]cd[]ef"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::encode(l->expandMarkup(utf8::decode(c.shown))), c.drawn) << c.shown;
    // Typed at 40 characters per second: three characters after 0.075 s.
    EXPECT_EQ(typed(*l, 0.076f), "ab[#ff0000]c");

    l->setText("[GOLD]Gold");
    EXPECT_EQ(typed(*l, 0), "[GOLD]") << "a tag at the start stands before the first character";
}

TEST(Typewriter, AStrayClosingBracketIsABadText) {
    FrameClock clock;
    auto l = label(clock);
    l->setText("fine");
    try {
        // The bracket is at index 4 and reported as character 5, counted from 1. The second
        // argument is the file named in the error. The check has to come before the old text is
        // replaced, since the label must keep it.
        l->setText("oops] here", "story/chapter1.txt");
        ADD_FAILURE() << "a stray bracket was taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), "story/chapter1.txt");
        EXPECT_THAT(e.cause(), ::testing::HasSubstr("character 5")) << e.cause();
    }
    EXPECT_EQ(l->getText(), "fine") << "the label keeps its text";
    l->setText("[unclosed");
    EXPECT_EQ(l->getText(), "[unclosed") << "an opening bracket alone is text";
}

TEST(Typewriter, AWordThatWillNotFitStartsOnTheNextLineFromItsFirstLetter) {
    FrameClock clock;
    const auto measuring = label(clock);
    // Wrapping depends on the font, so the label widths below are given in multiples of a measured
    // character, here a quarter of the width of four.
    const float charWidth = platform::gfx::GlyphLayout(*measuring->getFont(), "aaaa").width / 4;
    // Room for "one two " and a little more, not for "three".
    auto l = label(clock, charWidth * 10.5f);
    l->setText("one two three");
    // A little over the time of one character, so rounding cannot lose one. The surplus is 0.004
    // characters a step, far too little to add one within this test.
    const float step = 1.0f / 40.0f + 0.0001f;
    for (int i = 0; i < 8; ++i) typed(*l, step);
    EXPECT_EQ(typed(*l, 0), "one two ");
    EXPECT_EQ(typed(*l, step), "one two \nt") << "the break comes with the first letter";
    // From then on the word is on the second line at every step, until it wraps there by itself.
    for (int i = 0; i < 4; ++i) {
        const std::string shown = typed(*l, step);
        platform::gfx::GlyphLayout drawn;
        drawn.setText(*l->getFont(), shown, platform::gfx::Color::WHITE, l->getWidth(), platform::gfx::Align::left,
                      true);
        EXPECT_EQ(drawn.lineCount(), 2) << shown;
    }

    auto fits = label(clock, charWidth * 40);
    fits->setText("one two three");
    EXPECT_EQ(typed(*fits, 10), "one two three");

    auto narrow = label(clock, charWidth * 3.5f);
    narrow->setText("abcdefgh");
    typed(*narrow, step);
    EXPECT_EQ(typed(*narrow, step), "a\nb") << "a line without spaces breaks after its first character";
}

TEST(Appender, CyclesItsSuffixesOnTheirDurations) {
    // One cycle lasts 1.75 s, with changes at 0.5 and 0.75 s. The updates below reach 0.4, 0.6,
    // 0.8 and 1.9 s, which gives the indices 0, 1, 2 and, past the end of the cycle, 0 again.
    Appender cursor({U"_", U" ", U"-"}, {0.5f, 0.25f, 1.0f});
    EXPECT_EQ(cursor.append(U"x"), U"x_");
    EXPECT_EQ(cursor.update(0.4f), 0);
    EXPECT_EQ(cursor.update(0.2f), 1);
    EXPECT_EQ(cursor.update(0.2f), 2);
    EXPECT_EQ(cursor.update(1.1f), 0);
    // Asks for a given time, independent of how far the updates have come.
    EXPECT_EQ(cursor.appendixAt(0.6f), U" ");
    EXPECT_EQ(cursor.appendixAt(10), U"-");
    EXPECT_EQ(cursor.appendixAt(-1), U"_");
    EXPECT_THROW(Appender({U"a", U"b"}, std::vector<float>{1}), std::invalid_argument);
}

TEST(MathUtils, ArraysAndWrapping) {
    std::vector<float> v{3, -1, 4};
    EXPECT_FLOAT_EQ(MathUtils::sum(v), 6);
    EXPECT_FLOAT_EQ(MathUtils::amplitude(v), 5);
    // The bounds may be given in either order. With false as last argument they no longer belong
    // to the range.
    EXPECT_TRUE(MathUtils::between(2, 4, 1));
    EXPECT_FALSE(MathUtils::between(4, 4, 1, false));
    EXPECT_FLOAT_EQ(MathUtils::normalize(7, 5), 2);
    EXPECT_FLOAT_EQ(MathUtils::normalize(-7, 5), -2);
    EXPECT_FLOAT_EQ(MathUtils::normalize(370, 0, 360), 10);
    EXPECT_FLOAT_EQ(MathUtils::nearest(2.6f, v), 3);
    EXPECT_FLOAT_EQ(MathUtils::replaceNaN(std::nanf(""), 1), 1);
    // Works in place: the smallest value, -1, becomes 0 and the largest, 4, becomes 10.
    MathUtils::scale(v, 0, 10, false);
    EXPECT_FLOAT_EQ(v[1], 0);
    EXPECT_FLOAT_EQ(v[2], 10);
    const std::vector<float> weights{1, 2, 3}, items{10, 20, 30};
    // The running sums of the weights are 1, 3 and 6. The value 2.5 lies between the first two, so
    // the second item is chosen.
    EXPECT_FLOAT_EQ(MathUtils::elementAtSum(2.5f, weights, items), 20);
}

} // namespace
