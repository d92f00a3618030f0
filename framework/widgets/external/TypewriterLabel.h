#pragma once
// Dialogue typed out character by character. Colour tags of the font's markup ("[#ff8800]",
// "[RED]", "[]") embedded in the text take effect exactly where they stand, once typing has
// reached them; a word being typed never jumps from the end of one line to the next when it
// completes, because the line break is put in front of it as soon as its first letter shows.
//
// Typing advances by the frame time while the label is drawn, so a hidden label waits. The
// text block's top edge lies at the actor's y; it wraps at the actor's width.

#include "framework/widgets/FrameClock.h"
#include "framework/widgets/external/Typewriter.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/scene/Actor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::external {

class TypewriterLabel : public platform::scene::Actor {
public:
    // One tag of the set text.
    struct Markup {
        int startIndex = 0;     // its opening bracket in the set text
        int endIndex = 0;       // its closing bracket
        int insertionIndex = 0; // where it is put back into a shown text (its start)
        std::u32string content; // brackets included
    };

    static constexpr std::u32string_view EMPTY_TEXT = U"";
    // The label's cursor cycle (kept for callers; the label draws no cursor).
    static constexpr float CURSOR_DURATION = 0.375f;
    // Stands for what may follow a word when measuring whether it still fits its line.
    static constexpr std::u32string_view MEASURE_SUFFIX = U".";

    TypewriterLabel(std::unique_ptr<platform::gfx::BitmapFont> font, const widgets::FrameClock& clock);

    // Stores the text, extracts its tags and restarts typing. A closing bracket without an
    // opening one throws platform::Error naming `source` (the file the text came from) and the
    // position; the label keeps its previous text then.
    void setText(std::string_view text, std::string_view source = {});
    // The visible text (without tags), UTF-8.
    std::string getText() const;
    const std::u32string& getMarkupText() const { return markupText; }
    const std::vector<Markup>& getMarkups() const { return markups; }

    // One frame of typing: advances by delta and gives the text to draw, tags re-inserted and
    // the line break of a word that will not fit its line put in.
    std::u32string advance(float delta);
    // The shown text with every tag it has reached put back in.
    std::u32string expandMarkup(std::u32string_view shown) const;

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    void dispose() { font.reset(); }

    Typewriter& getTypewriter() { return typewriter; }
    platform::gfx::BitmapFont* getFont() const { return font.get(); }

private:
    float layoutHeight(std::u32string_view text);

    Typewriter typewriter;
    std::unique_ptr<platform::gfx::BitmapFont> font;
    const widgets::FrameClock& clock;
    std::u32string text{EMPTY_TEXT};
    std::u32string markupText{EMPTY_TEXT};
    std::u32string nonMarkupText{EMPTY_TEXT};
    std::vector<Markup> markups;
    platform::gfx::GlyphLayout measure;
};

} // namespace zoltra::external
