#pragma once
// The caption the level-start banner shows: the final battle's and a chapter guardian's (the
// tenth level) have their own, chapter 13 names its levels after the epilogue, the pit is the pit,
// and every other level (colosseum and mission battles too) is "Level chapter-level". A pattern
// of the message table that does not take its numbers is reported, and the game's built-in
// pattern for its key is filled instead.

#include "game/strings/MessageBase.h"

#include <string>
#include <string_view>

namespace tessaria6::scenes {

struct LevelCaption {
    static constexpr std::string_view KEY_LEVEL = "hud.level";
    static constexpr std::string_view KEY_LATE = "hud.level.late";
    static constexpr std::string_view KEY_LATE_CHAPTER = "hud.level.lateChapter";
    static constexpr std::string_view KEY_PIT = "hud.pit";
    static constexpr std::string_view KEY_BOSS = "hud.start.boss";
    static constexpr std::string_view KEY_FINAL_BOSS = "hud.start.finalBoss";
    static constexpr int LATE_CHAPTER = 13;
    static constexpr int BOSS_SUBLEVEL = 10;

    static std::string of(const MessageBase& messages, int chapter, int sublevel);
};

} // namespace tessaria6::scenes
