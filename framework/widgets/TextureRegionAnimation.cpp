/*
 * Translates play modes to their stage-file names and back by scanning one shared table, so a row
 * added there serves both directions.
 */
#include "framework/widgets/TextureRegionAnimation.h"

namespace zoltra::widgets {

using platform::fx::PlayMode;

namespace {
constexpr std::array<std::pair<PlayMode, std::string_view>, 6> NAMES{{
    {PlayMode::NORMAL, "NORMAL"},
    {PlayMode::REVERSED, "REVERSED"},
    {PlayMode::LOOP, "LOOP"},
    {PlayMode::LOOP_REVERSED, "LOOP_REVERSED"},
    {PlayMode::LOOP_PINGPONG, "LOOP_PINGPONG"},
    {PlayMode::LOOP_RANDOM, "LOOP_RANDOM"},
}};
} // namespace

std::string_view playModeName(PlayMode mode) {
    for (const auto& [m, name] : NAMES)
        if (m == mode) return name;
    // A mode missing from the table is written as NORMAL, while an unknown name gives nullopt
    // instead.
    return "NORMAL";
}

std::optional<PlayMode> playModeByName(std::string_view name) {
    for (const auto& [m, n] : NAMES)
        if (n == name) return m;
    return std::nullopt;
}

} // namespace zoltra::widgets
