/*
 * Holds the edited line as code points in chars_ and derives from it, in textChanged(), the UTF-8
 * text, its byte offsets and the pen position of each character. Cursor and selection are indices
 * into those tables, textOffset_ the scroll distance. Stage events reach Input, which calls
 * pressKey() and typeChar() or moves the cursor itself. A user edit copies the text, changes it,
 * refreshes the tables and then lets endEdit() fire the change event, which may restore the copy.
 * Code that alters chars_ has to call textChanged() before the tables are read again.
 */
#include "platform/ui/TextField.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Sizing.h"
#include "platform/ui/Skin.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

using app::Key;
using scene::InputEvent;

namespace {

// Seconds before the first repeat and between later ones: a key held for half a second acts at 0,
// 0.4, 0.45 and about 0.5.
constexpr float REPEAT_DELAY = 0.4f;
constexpr float REPEAT_INTERVAL = 0.05f;

// Refuses control characters, so line breaks and tabs cannot enter chars_ and the text stays one
// line.
bool printable(char32_t c) { return c >= 32 && c != 127 && !(c >= 0x80 && c < 0xa0); }

// From 0xc0 up everything counts as part of a word, accented letters and other scripts included.
// An apostrophe does not, so "don't" is two words.
bool isWordChar(char32_t c) {
    return c == U'_' || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0xc0;
}

bool repeats(Key key) { return key == Key::Left || key == Key::Right || key == Key::Backspace || key == Key::Delete; }

// Walks depth first in child order, which makes that the Tab order. An invisible group hides all
// fields below it.
void collectFields(const scene::Group& group, std::vector<TextField*>& out) {
    for (scene::Actor* child : group.getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* field = dynamic_cast<TextField*>(child)) {
            if (!field->isDisabled()) out.push_back(field);
        } else if (const auto* g = dynamic_cast<const scene::Group*>(child)) {
            collectFields(*g, out);
        }
    }
}

} // namespace

// The style must be set before setText(), which checks and measures with its font. Length limit
// and filter still have their defaults here, so the font is the one rule that can drop a printable
// character.
TextField::TextField(std::string_view text, const TextFieldStyle& style) : style_(style) {
    addListener(input_);
    addListener(focus_);
    setText(text);
    setSize(getPrefWidth(), getPrefHeight());
}

TextField::TextField(std::string_view text, const Skin& skin, std::string_view styleName)
    : TextField(text, skin.get<TextFieldStyle>(styleName)) {}

// The listeners are members and are destroyed before the base class part of the field, so they are
// taken off first.
TextField::~TextField() {
    removeListener(input_);
    removeListener(focus_);
}

// Positions and cached layouts depend on the font. The characters are not checked again, so ones
// the new font lacks stay in the text.
void TextField::setStyle(const TextFieldStyle& style) {
    style_ = style;
    visible_.invalidate();
    message_.invalidate();
    computeGlyphPositions();
    invalidateHierarchy();
}

// --- text --------------------------------------------------------------------------------------

bool TextField::takes(char32_t c, int lengthAfterRemoval) {
    if (maxLength_ > 0 && lengthAfterRemoval >= maxLength_) return false;
    if (onlyFontChars_ && style_.font != nullptr && !style_.font->hasGlyph(c)) return false;
    if (filter_ != nullptr && !filter_->acceptChar(*this, c)) return false;
    return true;
}

bool TextField::accepts(char32_t c) {
    if (!printable(c)) return false;
    // Typing replaces the selection, so its length does not count: with a limit of 5 and 2 of 5
    // characters selected, 3 remain and the character fits.
    const int selected = hasSelection() ? std::abs(cursor_ - selectionStart_) : 0;
    return takes(c, getLength() - selected);
}

// The limit is tested against the text built so far, so "abcdef" with a limit of 3 becomes "abc".
// A filter called from here sees getLength() grow while getText() still returns the old text.
void TextField::setText(std::string_view text) {
    chars_.clear();
    cursor_ = 0;
    hasSelection_ = false;
    const std::u32string decoded = utf8::decode(text);
    for (char32_t c : decoded)
        if (printable(c) && takes(c, getLength())) chars_.push_back(c);
    cursor_ = getLength();
    textOffset_ = 0;
    textChanged();
}

void TextField::appendText(std::string_view text) { insert(utf8::decode(text), false); }

void TextField::insert(std::u32string_view chars, bool byUser) {
    // Copied before the selection is deleted, so that a cancelled edit brings the selected
    // characters back too.
    const std::u32string before = byUser ? chars_ : std::u32string();
    const int cursorBefore = cursor_;
    deleteSelection();
    for (char32_t c : chars) {
        if (!printable(c) || !takes(c, getLength())) continue;
        chars_.insert(chars_.begin() + cursor_, c);
        ++cursor_;
    }
    textChanged();
    if (byUser) endEdit(before, cursorBefore);
}

// Changes chars_ and the cursor but not the derived tables; callers follow up with textChanged().
void TextField::deleteSelection() {
    if (!hasSelection()) {
        // A press leaves the flag set with both ends equal. Clearing it keeps a later cursor move
        // from turning into a selection.
        hasSelection_ = false;
        return;
    }
    const int from = std::min(selectionStart_, cursor_), to = std::max(selectionStart_, cursor_);
    removeRange(from, to);
    cursor_ = from;
    hasSelection_ = false;
}

void TextField::removeRange(int from, int to) {
    from = std::clamp(from, 0, getLength());
    to = std::clamp(to, from, getLength());
    chars_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Runs after textChanged(), so listeners of the event read the new text. Typing "a" over a
// selected "a" leaves the text equal and fires nothing. A cancelled edit restores text and cursor,
// but not the selection.
void TextField::endEdit(const std::u32string& before, int cursorBefore) {
    if (chars_ == before) return;
    scene::ChangeEvent event;
    if (fire(event)) {
        chars_ = before;
        cursor_ = std::min(cursorBefore, getLength());
        hasSelection_ = false;
        textChanged();
    }
}

// The indices are clamped first because the steps below look them up. byteOffsets_ gets one entry
// more than there are characters, so the end of the text is a valid index too: "aé" gives 0, 1, 3.
void TextField::textChanged() {
    cursor_ = std::clamp(cursor_, 0, getLength());
    selectionStart_ = std::clamp(selectionStart_, 0, getLength());
    text_.clear();
    byteOffsets_.clear();
    for (char32_t c : chars_) {
        byteOffsets_.push_back(text_.size());
        utf8::append(text_, c);
    }
    byteOffsets_.push_back(text_.size());
    computeGlyphPositions();
    keepCursorVisible();
    resetBlink();
}

std::string TextField::getSelection() const {
    if (!hasSelection()) return {};
    const int from = std::min(selectionStart_, cursor_), to = std::max(selectionStart_, cursor_);
    return text_.substr(byteOffsets_[static_cast<std::size_t>(from)],
                        byteOffsets_[static_cast<std::size_t>(to)] - byteOffsets_[static_cast<std::size_t>(from)]);
}

void TextField::setCursorPosition(int position) {
    cursor_ = std::clamp(position, 0, getLength());
    hasSelection_ = false;
    keepCursorVisible();
    resetBlink();
}

// The start may lie after the end: (5, 2) selects characters 2 to 4 with the cursor at 2. Code
// that needs the ordered pair takes min and max.
void TextField::setSelection(int start, int end) {
    selectionStart_ = std::clamp(start, 0, getLength());
    cursor_ = std::clamp(end, 0, getLength());
    hasSelection_ = selectionStart_ != cursor_;
    keepCursorVisible();
    resetBlink();
}

void TextField::setDisabled(bool disabled) {
    disabled_ = disabled;
    // act() repeats through applyKey(), which does not look at disabled_, so a held key is dropped
    // here.
    if (disabled) cancelRepeat();
}

bool TextField::hasKeyboardFocus() const {
    const scene::Stage* stage = getStage();
    return stage != nullptr && stage->getKeyboardFocus() == this;
}

bool TextField::isCursorShown() const { return hasKeyboardFocus() && cursorOn_ && !disabled_; }

void TextField::resetBlink() {
    blinkTimer_ = 0;
    cursorOn_ = true;
}

// --- geometry ----------------------------------------------------------------------------------

void TextField::computeGlyphPositions() {
    // One entry per character plus the end of the text. Without a font all stay 0, and lookups by
    // cursor remain valid.
    glyphPositions_.assign(chars_.size() + 1, 0.0f);
    const gfx::BitmapFont* font = style_.font;
    if (font == nullptr) return;
    const gfx::BitmapFontData& data = font->data();
    const float sx = font->getScaleX();
    float pen = 0;
    char32_t prev = 0;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const gfx::Glyph* g = data.drawnGlyph(chars_[i]);
        // Kerning moves the pen before the position is stored: advances 10 and 8 with a kerning of
        // -1 at scale 1 give 0, 9, 17. A character without a glyph takes no width and leaves prev
        // alone, so its neighbours are kerned together.
        if (g != nullptr && prev != 0) pen += static_cast<float>(data.kerning(prev, g->id)) * sx;
        glyphPositions_[i] = pen;
        if (g == nullptr) continue;
        pen += static_cast<float>(g->xadvance) * sx;
        prev = g->id;
    }
    glyphPositions_.back() = pen;
}

// Measured on the plain background even while another one is drawn, so the text does not shift on
// focus or disabling.
float TextField::innerLeft() const { return style_.background != nullptr ? style_.background->getLeftWidth() : 0; }

float TextField::innerWidth() const {
    float w = getWidth();
    if (const Drawable* bg = style_.background) w -= bg->getLeftWidth() + bg->getRightWidth();
    return std::max(0.0f, w);
}

// Text that fills the field gets no offset, as scrolling places it then. With 60 units of text in
// 100, right gives 40 and centre 20.
float TextField::textAlignOffset() const {
    const float total = glyphPositions_.back(), w = innerWidth();
    if (total >= w) return 0;
    if (gfx::Align::isRight(align_)) return w - total;
    if (!gfx::Align::isLeft(align_)) return (w - total) / 2;
    return 0;
}

// Scrolls just far enough: width 100, cursor at 180, offset 0 gives 80. The third test closes a
// gap on the right after a deletion: a total of 150 pulls 80 back to 50. For text shorter than the
// field that result is negative, hence the last line.
void TextField::keepCursorVisible() {
    const float w = innerWidth();
    const float total = glyphPositions_.back();
    const float cx = glyphPositions_[static_cast<std::size_t>(cursor_)];
    if (cx - textOffset_ > w) textOffset_ = cx - w;
    if (cx < textOffset_) textOffset_ = cx;
    if (total - textOffset_ < w) textOffset_ = total - w;
    textOffset_ = std::max(0.0f, textOffset_);
}

// Finds the nearest gap between characters, not the character hit: with positions 0, 10, 20, a
// distance of 14 gives 1 and 16 gives 2. A tie goes to the left, and points beyond the text give
// its start or end.
int TextField::indexAt(float x) const {
    const float rel = x - innerLeft() - textAlignOffset() + textOffset_;
    int best = 0;
    float bestDistance = std::abs(glyphPositions_[0] - rel);
    for (std::size_t i = 1; i < glyphPositions_.size(); ++i) {
        const float d = std::abs(glyphPositions_[i] - rel);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

float TextField::cursorX() const {
    return innerLeft() + textAlignOffset() + glyphPositions_[static_cast<std::size_t>(cursor_)] - textOffset_;
}

// Independent of the text, so an edit needs no new layout of the parents.
float TextField::getPrefWidth() const { return 150; }

float TextField::getPrefHeight() const {
    return sizing::around(style_.background, 0, style_.font != nullptr ? sizing::lineHeight(*style_.font) : 0).y;
}

void TextField::layout() { keepCursorVisible(); }

// --- editing -----------------------------------------------------------------------------------

int TextField::wordStart(int from) const {
    // Skips separators first, then the word: in "foo bar" 7 goes to 4, and 4 goes to 0.
    int i = from;
    while (i > 0 && !isWordChar(chars_[static_cast<std::size_t>(i - 1)])) --i;
    while (i > 0 && isWordChar(chars_[static_cast<std::size_t>(i - 1)])) --i;
    return i;
}

int TextField::wordEnd(int from) const {
    // Stops behind the word, not at the start of the next: in "foo bar" 0 goes to 3, and 3 goes to
    // 7.
    int i = from;
    const int n = getLength();
    while (i < n && !isWordChar(chars_[static_cast<std::size_t>(i)])) ++i;
    while (i < n && isWordChar(chars_[static_cast<std::size_t>(i)])) ++i;
    return i;
}

// Grows both ways from the gap at index: in "foo bar" index 3 touches "foo" and selects it.
// Between two separators nothing is selected.
void TextField::selectWordAt(int index) {
    int start = index, end = index;
    const int n = getLength();
    while (start > 0 && isWordChar(chars_[static_cast<std::size_t>(start - 1)])) --start;
    while (end < n && isWordChar(chars_[static_cast<std::size_t>(end)])) ++end;
    setSelection(start, end);
}

void TextField::moveCursor(bool forward, bool byWord) {
    if (shift_) {
        // selectionStart_ holds an old value while nothing is selected, so the first shifted step
        // anchors it at the cursor. Later steps move the cursor alone.
        if (!hasSelection()) {
            selectionStart_ = cursor_;
            hasSelection_ = true;
        }
    } else if (hasSelection()) {
        // Without Shift the selection collapses to the side the cursor moves to.
        cursor_ = forward ? std::max(cursor_, selectionStart_) : std::min(cursor_, selectionStart_);
        hasSelection_ = false;
        // The collapse uses up the key: with 2 to 5 selected, Left goes to 2 and Right to 5, even
        // with Control held.
        return;
    } else {
        hasSelection_ = false;
    }
    if (byWord)
        cursor_ = forward ? wordEnd(cursor_) : wordStart(cursor_);
    else
        cursor_ = std::clamp(cursor_ + (forward ? 1 : -1), 0, getLength());
}

void TextField::focusNext(bool backwards) {
    scene::Stage* stage = getStage();
    if (stage == nullptr) return;
    std::vector<TextField*> fields;
    collectFields(stage->getRoot(), fields);
    const auto it = std::find(fields.begin(), fields.end(), this);
    // This field is missing from the list when it is disabled or when it or a group above it is
    // invisible.
    if (it == fields.end() || fields.size() < 2) return;
    const auto n = static_cast<long>(fields.size());
    // Adding n - 1 steps back without going negative: from the first of 3 fields, (0 + 2) % 3 is
    // the last.
    const long index = ((it - fields.begin()) + (backwards ? n - 1 : 1)) % n;
    TextField* next = fields[static_cast<std::size_t>(index)];
    if (stage->setKeyboardFocus(next)) next->selectAll();
}

void TextField::notifyListener(char32_t c) {
    if (listener_ != nullptr) listener_->keyTyped(*this, c);
}

// Cursor keys break to the shared tail that scrolls and restarts the blink. Deletions return early
// because textChanged() has done both. Modifiers return false, so pressKey() starts no repeat for
// them.
bool TextField::applyKey(Key key) {
    switch (key) {
    case Key::ShiftLeft:
    case Key::ShiftRight: shift_ = true; return false;
    case Key::ControlLeft:
    case Key::ControlRight: control_ = true; return false;
    case Key::Left:
    case Key::Right: moveCursor(key == Key::Right, control_); break;
    case Key::Home:
    case Key::End: {
        const int target = key == Key::Home ? 0 : getLength();
        if (shift_) {
            if (!hasSelection()) {
                selectionStart_ = cursor_;
                hasSelection_ = true;
            }
        } else {
            hasSelection_ = false;
        }
        cursor_ = target;
        break;
    }
    case Key::Backspace:
    case Key::Delete: {
        // At the edge of the text nothing is removed, so endEdit() finds the copy equal and fires
        // no event, yet the listener is still told of the key. It is told last and therefore sees
        // the text after a possible undo.
        const std::u32string before = chars_;
        const int cursorBefore = cursor_;
        if (hasSelection()) {
            deleteSelection();
        } else if (key == Key::Backspace && cursor_ > 0) {
            // With Control, "foo bar" and the cursor at 7 leave "foo ".
            const int from = control_ ? wordStart(cursor_) : cursor_ - 1;
            removeRange(from, cursor_);
            cursor_ = from;
        } else if (key == Key::Delete && cursor_ < getLength()) {
            removeRange(cursor_, control_ ? wordEnd(cursor_) : cursor_ + 1);
        }
        hasSelection_ = false;
        textChanged();
        endEdit(before, cursorBefore);
        notifyListener(key == Key::Backspace ? U'\b' : U'\x7f');
        return true;
    }
    case Key::A:
        // Without Control the letter is left to typeChar().
        if (!control_) return false;
        selectAll();
        return true;
    case Key::Enter:
    case Key::NumpadEnter: notifyListener(U'\r'); return true;
    case Key::Tab:
        if (focusTraversal_) focusNext(shift_);
        notifyListener(U'\t');
        return true;
    default: return false;
    }
    keepCursorVisible();
    resetBlink();
    return true;
}

bool TextField::pressKey(Key key) {
    if (disabled_) return false;
    const bool used = applyKey(key);
    // Another repeating key takes over from the one held. Other keys leave it running, so pressing
    // Shift while Left repeats starts extending a selection.
    if (used && repeats(key)) {
        repeatKey_ = key;
        repeatTimer_ = REPEAT_DELAY;
    }
    return used;
}

// Has no disabled test, so a modifier released while the field is disabled does not stay set.
void TextField::releaseKey(Key key) {
    if (key == Key::ShiftLeft || key == Key::ShiftRight) shift_ = false;
    if (key == Key::ControlLeft || key == Key::ControlRight) control_ = false;
    if (key == repeatKey_) cancelRepeat();
}

bool TextField::typeChar(char32_t c) {
    if (disabled_) return false;
    if (c == U'\r' || c == U'\n') {
        notifyListener(c);
        return true;
    }
    if (!printable(c)) return false;
    // Tested before insert(), which deletes the selection first: a refused character would
    // otherwise still erase the selected text.
    if (accepts(c)) insert(std::u32string_view(&c, 1), true);
    notifyListener(c);
    return true;
}

// --- frame -------------------------------------------------------------------------------------

void TextField::act(float delta) {
    Widget::act(delta);
    if (!hasKeyboardFocus()) {
        cancelRepeat();
        return;
    }
    // A blink time of 0 would keep the loop from ending; here it leaves the cursor as it is. Long
    // frames toggle more than once: 0.7 s at 0.32 flips twice and keeps 0.06.
    if (blinkTime_ > 0) {
        blinkTimer_ += delta;
        while (blinkTimer_ >= blinkTime_) {
            blinkTimer_ -= blinkTime_;
            cursorOn_ = !cursorOn_;
        }
    }
    if (repeatKey_ != Key::Unknown) {
        repeatTimer_ -= delta;
        // Adding the interval keeps the overshoot: at -0.08 the key acts twice and 0.02 remains.
        // The key is tested again each round because a listener called by applyKey() may disable
        // the field, which cancels the repeat.
        while (repeatTimer_ <= 0 && repeatKey_ != Key::Unknown) {
            repeatTimer_ += REPEAT_INTERVAL;
            applyKey(repeatKey_);
        }
    }
}

void TextField::draw(gfx::SpriteBatch& batch, float parentAlpha) {
    validate();
    const bool focused = hasKeyboardFocus();
    const Drawable* bg = style_.background;
    if (disabled_ && style_.disabledBackground != nullptr)
        bg = style_.disabledBackground;
    else if (focused && style_.focusedBackground != nullptr)
        bg = style_.focusedBackground;
    const gfx::Color color = getColor();
    const float alpha = color.a * parentAlpha;
    const float x = getX(), y = getY();
    batch.setColor(color.r, color.g, color.b, alpha);
    if (bg != nullptr) bg->draw(batch, x, y, getWidth(), getHeight());

    gfx::BitmapFont* font = style_.font;
    if (font == nullptr) return;
    const Drawable* base = style_.background;
    const float padBottom = base != nullptr ? base->getBottomHeight() : 0;
    const float padTop = base != nullptr ? base->getTopHeight() : 0;
    const float textHeight = sizing::lineHeight(*font);
    // Centres the line between the paddings: height 40, paddings of 5 and a line of 20 put it 10
    // above y. With a descent of -4 and a cap height of 12, capTop is then 26 above y.
    const float blockBottom = y + padBottom + (getHeight() - padTop - padBottom - textHeight) / 2;
    const float capTop = blockBottom - font->getDescent() + font->getCapHeight();
    const float left = x + innerLeft(), right = left + innerWidth();
    // Where character 0 would start; left of the field once the text is scrolled.
    const float origin = left + textAlignOffset() - textOffset_;

    if (focused && hasSelection() && style_.selection != nullptr) {
        const auto from = static_cast<std::size_t>(std::min(selectionStart_, cursor_));
        const auto to = static_cast<std::size_t>(std::max(selectionStart_, cursor_));
        // Clipped to the inner area. A selection scrolled out of sight ends up with x1 at or below
        // x0 and is skipped.
        const float x0 = std::max(left, origin + glyphPositions_[from]);
        const float x1 = std::min(right, origin + glyphPositions_[to]);
        if (x1 > x0) style_.selection->draw(batch, x0, blockBottom, x1 - x0, textHeight);
    }

    if (chars_.empty()) {
        if (!focused && !messageText_.empty()) {
            gfx::BitmapFont* messageFont = style_.messageFont != nullptr ? style_.messageFont : font;
            // Without a colour of its own the hint takes the text colour at half its alpha.
            gfx::Color c = color * style_.messageFontColor.value_or(style_.fontColor.withAlpha(style_.fontColor.a * 0.5f));
            c.a *= parentAlpha;
            const gfx::GlyphLayout& l = message_.update(*messageFont, messageText_, c, innerWidth(), align_, false,
                                                        "...", messageFont->getScaleX(), messageFont->getScaleY());
            messageFont->draw(batch, l, left, capTop);
        }
    } else {
        // Only the characters that fit wholly inside the field are laid out and drawn.
        std::size_t first = 0;
        while (first < chars_.size() && origin + glyphPositions_[first] < left - 0.5f) ++first;
        // Entry end + 1 is the right edge of character end, and exists for the last one too. The
        // half unit of tolerance keeps a character that touches the border from being dropped by
        // rounding.
        std::size_t end = first;
        while (end < chars_.size() && origin + glyphPositions_[end + 1] <= right + 0.5f) ++end;
        gfx::Color fontColor = style_.fontColor;
        if (disabled_ && style_.disabledFontColor)
            fontColor = *style_.disabledFontColor;
        else if (focused && style_.focusedFontColor)
            fontColor = *style_.focusedFontColor;
        gfx::Color c = color * fontColor;
        c.a *= parentAlpha;
        const std::string_view shown = std::string_view(text_).substr(byteOffsets_[first], byteOffsets_[end] - byteOffsets_[first]);
        const gfx::GlyphLayout& l =
            visible_.update(*font, shown, c, 0, gfx::Align::left, false, {}, font->getScaleX(), font->getScaleY());
        // The piece is laid out from its own start, so it is moved to the position of its first
        // character to line up with cursor and selection.
        font->draw(batch, l, origin + glyphPositions_[first], capTop);
    }

    if (isCursorShown() && style_.cursor != nullptr) {
        const float w = style_.cursor->getMinWidth() > 0 ? style_.cursor->getMinWidth() : 1;
        batch.setColor(color.r, color.g, color.b, alpha);
        style_.cursor->draw(batch, std::round(x + cursorX()), blockBottom, w, textHeight);
    }
}

// --- input -------------------------------------------------------------------------------------

bool TextField::Input::touchDown(InputEvent& event, float x, float y, int pointer, int button) {
    if (!ClickListener::touchDown(event, x, y, pointer, button)) return false;
    // A disabled field still takes the press, but gets no focus and moves no cursor.
    if (field_.disabled_) return true;
    if (scene::Stage* stage = field_.getStage()) stage->setKeyboardFocus(&field_);
    const int index = field_.indexAt(x);
    if (field_.shift_) {
        if (!field_.hasSelection()) field_.selectionStart_ = field_.cursor_;
    } else {
        field_.selectionStart_ = index;
    }
    field_.cursor_ = index;
    // Set while both ends may be equal, so hasSelection() stays false until a drag, which moves
    // just the cursor, pulls them apart.
    field_.hasSelection_ = true;
    field_.dragSelecting_ = true;
    field_.keepCursorVisible();
    field_.resetBlink();
    return true;
}

void TextField::Input::touchDragged(InputEvent& event, float x, float y, int pointer) {
    // A drag beyond the tap square ends the tap: a drag-select's release is no double press.
    ClickListener::touchDragged(event, x, y, pointer);
    if (!field_.dragSelecting_) return;
    field_.cursor_ = field_.indexAt(x);
    field_.keepCursorVisible();
    field_.resetBlink();
}

void TextField::Input::touchUp(InputEvent& event, float x, float y, int pointer, int button) {
    field_.dragSelecting_ = false;
    ClickListener::touchUp(event, x, y, pointer, button);
}

void TextField::Input::clicked(InputEvent&, float, float) {
    if (field_.disabled_) return;
    // The press has already placed the cursor. A fourth tap gives 0 and keeps that, and a sixth
    // selects a word again.
    const int taps = getTapCount() % 4;
    if (taps == 2)
        field_.selectWordAt(field_.cursor_);
    else if (taps == 3)
        field_.selectAll();
}

bool TextField::Input::keyDown(InputEvent&, Key key) {
    if (!field_.hasKeyboardFocus()) return false;
    // The result is dropped: a focused field reports the key as handled even when it had no use
    // for it.
    field_.pressKey(key);
    return true;
}

bool TextField::Input::keyUp(InputEvent&, Key key) {
    if (!field_.hasKeyboardFocus()) return false;
    field_.releaseKey(key);
    return true;
}

bool TextField::Input::keyTyped(InputEvent&, char32_t c) {
    if (!field_.hasKeyboardFocus()) return false;
    field_.typeChar(c);
    return true;
}

void TextField::Focus::keyboardFocusChanged(scene::FocusEvent&, scene::Actor& actor, bool focused) {
    if (&actor != &field_) return;
    if (!focused) {
        field_.cancelRepeat();
        // keyUp() ignores keys once the focus is gone, so a modifier released elsewhere would
        // otherwise stay set.
        field_.shift_ = field_.control_ = false;
        field_.dragSelecting_ = false;
    }
    field_.resetBlink();
}

} // namespace platform::ui
