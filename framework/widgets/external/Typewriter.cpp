/*
 * Builds the cursor cycle and the two cursor flags; each constructor ends up delegating to the
 * default one, which supplies the two-entry cycle.
 */
#include "framework/widgets/external/Typewriter.h"

namespace zoltra::external {

Typewriter::Typewriter()
    : appender(std::vector<std::u32string>{std::u32string(CURSOR_SHOWN), std::u32string(CURSOR_HIDDEN)},
               DEFAULT_CURSOR_DURATION) {}

// Only the first entry is replaced. The list is copied out because getAppendices gives read-only
// access, and the second entry keeps its place in the cycle.
Typewriter::Typewriter(std::u32string cursor) : Typewriter() {
    std::vector<std::u32string> cursors = appender.getAppendices();
    cursors.front() = std::move(cursor);
    appender.set(std::move(cursors), DEFAULT_CURSOR_DURATION);
}

Typewriter::Typewriter(bool whileTyping, bool afterTyping) : Typewriter() {
    cursorWhileTyping = whileTyping;
    cursorAfterTyping = afterTyping;
}

Typewriter::Typewriter(std::u32string cursor, bool whileTyping, bool afterTyping) : Typewriter(std::move(cursor)) {
    cursorWhileTyping = whileTyping;
    cursorAfterTyping = afterTyping;
}

} // namespace zoltra::external
