/*
 * Keeps one table that pairs message keys with sample arguments and a fallback pattern, and
 * answers from it both what a key's fallback is and whether a loaded message table fits.
 * reportMessagePatterns hands the table to checkMessagePatterns, which tries each pattern it finds
 * against the samples, and then logs the faults it gets back.
 */
#include "game/scenes/ui/hud/HudPatterns.h"

#include "game/scenes/ui/hud/level/LevelCaption.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/battle/ComponentDragonfante.h"
#include "platform/core/Log.h"

#include <cstdint>

namespace tessaria6::scenes::ui::hud {

namespace {
// The samples exist for their kinds, one each for whole numbers, reals and text. messagePatterns()
// copies them into its table on its first call, so that call must not come from another file's
// static initialiser, which may run before these are built.
const platform::FormatArg INT{std::int64_t{1}};
const platform::FormatArg REAL{1.0};
const platform::FormatArg TEXT{std::string("x")};
} // namespace

const std::vector<PatternUse>& messagePatterns() {
    // Built on the first call and kept until the program ends, so references to it stay good. A
    // sample must list its kinds in the order the component passes them: MSG_LEVEL_LATE takes
    // text, then a whole number, to suit "%s %d".
    static const std::vector<PatternUse> uses{
        {MSG_PROGRESS, {REAL}, "%.0f%%"},
        {MSG_LEVEL, {INT, INT}, "Level %d-%d"},
        {MSG_LEVEL_LATE, {TEXT, INT}, "%s %d"},
        {MSG_FLOOD_TURNS, {INT}, "%d"},
        {MSG_PIT_TURNS, {INT}, "%d"},
        {MSG_ENEMY_ACTION_TURNS, {INT}, "%d"},
        {ComponentDragonfante::CHARGE_KEY, {INT}, "x%d"},
        {MSG_FPU_LEVEL, {INT}, "Level %d"},
        {MSG_GROUP_SIZE, {INT}, "Groups\nof %d"},
        {MSG_VICTORY_TITLE, {INT, INT}, "Level %d-%d complete"},
        {MSG_VICTORY_TITLE_LATE, {INT}, "Epilogue %d complete"},
        {MSG_VICTORY_TIME_EQUAL, {TEXT, TEXT}, "%s, your best is %s: this one!"},
        {MSG_VICTORY_TIME_BEST, {TEXT, TEXT}, "%s (your best: %s)"},
        {MSG_VICTORY_PICK_COINS, {INT}, "+%d"},
        {MSG_BOSS_UNLOCKED, {TEXT}, "%s now waits for you in the colosseum."},
        {MSG_BONUS_BLADE, {INT}, "%d"},
        {MSG_ANNOUNCE_MISSION, {TEXT}, "A new mission awaits: %s! Touch here to see it."},
        {MSG_LOOT_COUNT, {INT}, "x%d"},
        {LevelCaption::KEY_BOSS, {INT}, "Chapter %d: the guardian"},
        {LevelCaption::KEY_FINAL_BOSS, {INT}, "Chapter %d: the last stand"},
    };
    return uses;
}

std::string_view builtInPattern(std::string_view key) {
    for (const PatternUse& use : messagePatterns())
        if (use.key == key) return use.builtIn;
    // The match is exact. Callers must test for this empty view before using it as a pattern.
    return {};
}

std::vector<std::string> checkMessagePatterns(const MessageBase& messages) {
    std::vector<std::string> faults;
    for (const PatternUse& use : messagePatterns()) {
        if (!messages.has(use.key)) continue;
        const std::string pattern = messages.get(use.key);
        // An empty cause means that the pattern fits.
        const std::string cause = platform::CheckedFormat::check(pattern, use.sample);
        if (!cause.empty()) faults.push_back("key '" + std::string(use.key) + "': pattern '" + pattern + "': " + cause);
    }
    return faults;
}

int reportMessagePatterns(const MessageBase& messages, std::string_view source) {
    const std::vector<std::string> faults = checkMessagePatterns(messages);
    const platform::Logger log{"HUD"};
    for (const std::string& fault : faults)
        log.error("{}: {}; its built-in pattern or the plain figures stand in its place", source, fault);
    // An entry yields at most one fault, so the count cannot exceed the table's size and the cast
    // loses nothing.
    return static_cast<int>(faults.size());
}

} // namespace tessaria6::scenes::ui::hud
