#pragma once
// Typing and a cursor blink advanced together. `type` gives the shown part of a text; the cursor
// is kept for callers that want one (no cursor is appended to the typed text).

#include "framework/widgets/external/Appender.h"
#include "framework/widgets/external/CharSequenceInterpolator.h"

#include <string>
#include <string_view>

namespace zoltra::external {

class Typewriter {
public:
    static constexpr float DEFAULT_CHARS_PER_SECOND = 40;
    static constexpr float DEFAULT_CURSOR_DURATION = 0.5f;
    // The cursor shown, then the blank that blinks it away.
    static constexpr std::u32string_view CURSOR_SHOWN = U"|";
    static constexpr std::u32string_view CURSOR_HIDDEN = U"";

    Typewriter();
    // Replaces the shown cursor text.
    explicit Typewriter(std::u32string cursor);
    Typewriter(bool cursorWhileTyping, bool cursorAfterTyping);
    Typewriter(std::u32string cursor, bool cursorWhileTyping, bool cursorAfterTyping);

    void update(float delta) {
        interpolator.update(delta);
        appender.update(delta);
    }
    std::u32string type(std::u32string_view text) const { return interpolator.interpolate(text); }
    std::u32string updateAndType(std::u32string_view text, float delta) {
        update(delta);
        return type(text);
    }

    float getCharsPerSecond() const { return interpolator.getCharsPerSecond(); }
    void setCharsPerSecond(float value) { interpolator.setCharsPerSecond(value); }
    float getTime() const { return interpolator.getTime(); }
    void setTime(float value) { interpolator.setTime(value); }

    CharSequenceInterpolator& getInterpolator() { return interpolator; }
    void setInterpolator(CharSequenceInterpolator value) { interpolator = value; }
    Appender& getAppender() { return appender; }
    void setAppender(Appender value) { appender = std::move(value); }
    bool isCursorWhileTyping() const { return cursorWhileTyping; }
    void setCursorWhileTyping(bool value) { cursorWhileTyping = value; }
    bool isCursorAfterTyping() const { return cursorAfterTyping; }
    void setCursorAfterTyping(bool value) { cursorAfterTyping = value; }

private:
    CharSequenceInterpolator interpolator{DEFAULT_CHARS_PER_SECOND};
    Appender appender;
    bool cursorWhileTyping = false;
    bool cursorAfterTyping = true;
};

} // namespace zoltra::external
