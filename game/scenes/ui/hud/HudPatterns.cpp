#include "game/scenes/ui/hud/HudPatterns.h"

#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/battle/ComponentDragonfante.h"
#include "platform/core/Log.h"

#include <cstdint>

namespace tessaria6::scenes::ui::hud {

namespace {
const platform::FormatArg INT{std::int64_t{1}};
const platform::FormatArg REAL{1.0};
const platform::FormatArg TEXT{std::string("x")};
} // namespace

const std::vector<PatternUse>& messagePatterns() {
    static const std::vector<PatternUse> uses{
        {MSG_PROGRESS, {REAL}},
        {MSG_LEVEL, {INT, INT}},
        {MSG_LEVEL_LATE, {TEXT, INT}},
        {MSG_FLOOD_TURNS, {INT}},
        {MSG_PIT_TURNS, {INT}},
        {MSG_ENEMY_ACTION_TURNS, {INT}},
        {ComponentDragonfante::CHARGE_KEY, {INT}},
        {MSG_FPU_LEVEL, {INT}},
        {MSG_VICTORY_TITLE, {INT, INT}},
        {MSG_VICTORY_TITLE_LATE, {INT}},
        {MSG_VICTORY_TIME_EQUAL, {TEXT, TEXT}},
        {MSG_VICTORY_TIME_BEST, {TEXT, TEXT}},
        {MSG_VICTORY_PICK_COINS, {INT}},
        {MSG_BOSS_UNLOCKED, {TEXT}},
        {MSG_BONUS_BLADE, {INT}},
        {MSG_ANNOUNCE_MISSION, {TEXT}},
        {MSG_LOOT_COUNT, {INT}},
    };
    return uses;
}

std::vector<std::string> checkMessagePatterns(const MessageBase& messages) {
    std::vector<std::string> faults;
    for (const PatternUse& use : messagePatterns()) {
        if (!messages.has(use.key)) continue;
        const std::string pattern = messages.get(use.key);
        const std::string cause = platform::CheckedFormat::check(pattern, use.sample);
        if (!cause.empty()) faults.push_back("key '" + std::string(use.key) + "': pattern '" + pattern + "': " + cause);
    }
    return faults;
}

int reportMessagePatterns(const MessageBase& messages, std::string_view source) {
    const std::vector<std::string> faults = checkMessagePatterns(messages);
    const platform::Logger log{"HUD"};
    for (const std::string& fault : faults)
        log.error("{}: {}; the figures will be shown plainly in its place", source, fault);
    return static_cast<int>(faults.size());
}

} // namespace tessaria6::scenes::ui::hud
