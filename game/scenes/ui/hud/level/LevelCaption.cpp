/*
 * Picks the message key for a chapter and sublevel by testing the special cases from the narrowest
 * to the widest, then fills that key's pattern.
 */
#include "game/scenes/ui/hud/level/LevelCaption.h"

#include "game/SceneNames.h"
#include "game/scenes/ui/hud/HudFormat.h"

namespace tessaria6::scenes {

namespace {
template <class... A> std::string filled(const MessageBase& messages, std::string_view key, const A&... args) {
    return ui::hud::fillKeyed(key, messages.get(key), args...);
}
} // namespace

// The order decides overlaps: (13, 10) is the final boss, (13, 4) late, (5, 10) a boss, (5, 4)
// plain. The pit precedes the boss test, so its tenth sublevel stays the pit.
std::string LevelCaption::of(const MessageBase& messages, int chapter, int sublevel) {
    if (chapter == LATE_CHAPTER && sublevel == BOSS_SUBLEVEL) return filled(messages, KEY_FINAL_BOSS, chapter);
    if (chapter == LATE_CHAPTER) return filled(messages, KEY_LATE, messages.get(KEY_LATE_CHAPTER), sublevel);
    if (chapter == SceneNames::PIT_CHAPTER) return messages.get(KEY_PIT);
    if (sublevel == BOSS_SUBLEVEL) return filled(messages, KEY_BOSS, chapter);
    return filled(messages, KEY_LEVEL, chapter, sublevel);
}

} // namespace tessaria6::scenes
