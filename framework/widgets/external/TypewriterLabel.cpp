/*
 * Types out a text whose colour tags must not count as typed characters. setText splits the text
 * into visible characters and tags; advance then types the visible part, puts the reached tags
 * back and adds a line break where the current word will not fit. draw calls advance with the
 * clock's frame time, so each draw moves typing on and a second draw in one frame would move it
 * twice. Without a font draw returns first and typing stands still.
 */
#include "framework/widgets/external/TypewriterLabel.h"

#include "platform/core/Error.h"
#include "platform/gfx/Align.h"
#include "platform/ui/Utf8.h"

namespace zoltra::external {

namespace utf8 = platform::ui::utf8;

namespace {

// The tags of a text and the text without them.
struct Extracted {
    std::vector<TypewriterLabel::Markup> markups;
    std::u32string visible;
};

// For "a[RED]b" the tag runs from 1 to 5 and the visible text is "ab". Positions count in the full
// text, tags included. A second opening bracket replaces the first as the tag's start, and a
// bracket left open stays visible.
Extracted extract(const std::u32string& text, std::string_view source, const std::string& label) {
    Extracted out;
    int open = -1;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == U'[') {
            open = i;
        } else if (text[static_cast<std::size_t>(i)] == U']') {
            if (open < 0)
                throw platform::Error(std::string(source), (label.empty() ? "" : "label " + label + ": ") +
                                                               "the text \"" + utf8::encode(text) +
                                                               "\" closes a colour tag it never opened, at character " +
                                                               std::to_string(i + 1));
            out.markups.push_back(
                {open, i, open, text.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(i - open + 1))});
            open = -1;
        }
    }
    std::size_t from = 0;
    // Tags were found from left to right and do not overlap, so from only moves forward and each
    // pass copies the stretch between two tags.
    for (const TypewriterLabel::Markup& m : out.markups) {
        out.visible.append(text, from, static_cast<std::size_t>(m.startIndex) - from);
        from = static_cast<std::size_t>(m.endIndex) + 1;
    }
    out.visible.append(text, from);
    return out;
}

} // namespace

TypewriterLabel::TypewriterLabel(std::unique_ptr<platform::gfx::BitmapFont> labelFont,
                                 const widgets::FrameClock& frameClock)
    : font(std::move(labelFont)), clock(frameClock) {
    // Replaces the cursor cycle that Typewriter sets up by default.
    typewriter.getAppender().set({U"", U".", U"..", U"..."}, CURSOR_DURATION);
}

void TypewriterLabel::setText(std::string_view value, std::string_view source) {
    std::u32string set = utf8::decode(value);
    // Runs before any member is assigned, so a throw cannot leave text and tags from different
    // sources mixed.
    Extracted extracted = extract(set, source, getName());
    markupText = std::move(set);
    markups = std::move(extracted.markups);
    text = extracted.visible;
    nonMarkupText = std::move(extracted.visible);
    typewriter.setTime(0);
}

std::string TypewriterLabel::getText() const { return utf8::encode(text); }

std::u32string TypewriterLabel::expandMarkup(std::u32string_view shown) const {
    std::u32string expanded(shown);
    // Must run in stored order: an insertion index counts the earlier tags, so it is right only
    // once they are back. In "a[RED]b[]" the tags sit at 1 and 7: "a" grows to 6 characters and
    // stops short of the second, while "ab" grows to 7 and takes both.
    for (const Markup& m : markups) {
        if (expanded.size() >= static_cast<std::size_t>(m.insertionIndex))
            expanded.insert(static_cast<std::size_t>(m.insertionIndex), m.content);
    }
    return expanded;
}

// Needs a font. Wraps at the actor's width, so a greater height means more lines.
float TypewriterLabel::layoutHeight(std::u32string_view laid) {
    measure.setText(*font, utf8::encode(laid), font->getColor(), getWidth(), platform::gfx::Align::left, true);
    return measure.height;
}

std::u32string TypewriterLabel::advance(float delta) {
    const std::u32string shown = typewriter.updateAndType(text, delta);
    std::u32string measuring = shown;
    // Completes the word being typed: for "one two" with "one t" shown, "one two." is measured.
    // After a space no word is open, so both measurements match and no break is added.
    if (!shown.empty() && shown.back() != U' ') {
        const std::size_t end = text.find(U' ', shown.size());
        measuring.append(text, shown.size(), (end == std::u32string::npos ? text.size() : end) - shown.size());
        measuring.append(MEASURE_SUFFIX);
    }
    std::u32string expanded = expandMarkup(shown);
    if (font == nullptr) return expanded;
    // Measured as drawn: with the tags read as markup, not as glyphs.
    const bool markupWas = font->isMarkupEnabled();
    font->setMarkupEnabled(true);
    const float shownHeight = layoutHeight(expanded);
    const float completedHeight = layoutHeight(expandMarkup(measuring));
    font->setMarkupEnabled(markupWas);
    // The finished word would wrap although its typed part still fits. "one t" then becomes "one
    // \nt", so the word starts on the line where it will end. The break is not stored but worked
    // out again on each call.
    if (shownHeight > 0 && shownHeight < completedHeight) {
        // E is a prefix of the set text (tags and all), so the break goes after its last space,
        // or after its first character when it has none.
        std::size_t at = expanded.size() - 1;
        while (at > 0 && expanded[at] != U' ') --at;
        expanded.insert(at + 1, 1, U'\n');
    }
    return expanded;
}

void TypewriterLabel::draw(platform::gfx::SpriteBatch& batch, float) {
    if (font == nullptr) return;
    const bool markupWas = font->isMarkupEnabled();
    font->setMarkupEnabled(true);
    // advance restores the markup flag it finds, which is already on here, so the tags still work
    // in the draw call below.
    const std::u32string shown = advance(clock.getDeltaTime());
    const platform::gfx::Color colorWas = font->getColor();
    font->setColor(getColor());
    font->draw(batch, utf8::encode(shown), getX(), getY(), getWidth(), platform::gfx::Align::left, true);
    // The font is reachable through getFont, so its colour and markup flag are put back after
    // drawing.
    font->setColor(colorWas);
    font->setMarkupEnabled(markupWas);
}

} // namespace zoltra::external
