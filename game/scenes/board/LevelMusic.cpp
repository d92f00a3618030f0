/*
 * Picks a level's music in two steps: `background` finds the scene's own track, and `toPlay` keeps
 * it or puts a battle track in its place. The campaign table is asked first, then the colosseum's
 * level number, then the mission table, and a place that none of them claims keeps the scene's
 * track.
 */
#include "game/scenes/board/LevelMusic.h"

#include "game/campaign/Level.h"

#include <cassert>

namespace tessaria6::scenes {

const std::array<std::pair<Mission, std::pair<int, int>>, 8>& LevelMusic::missionLevels() {
    static const std::array<std::pair<Mission, std::pair<int, int>>, 8> table{{
        {Mission::BLUE_GREEDY, {2, 13}},
        {Mission::YELA, {4, 13}},
        {Mission::DRAGONPHANT, {5, 13}},
        {Mission::SNOW_LADY, {10, 13}},
        {Mission::FEAR, {12, 13}},
        {Mission::DESPAIR, {13, 13}},
        {Mission::TALMIR, {14, 13}},
        {Mission::LE_FOU, {15, 13}},
    }};
    return table;
}

Mission LevelMusic::missionAt(int chapter, int sublevel) {
    for (const auto& [mission, place] : missionLevels())
        if (place.first == chapter && place.second == sublevel) return mission;
    return Mission::NONE;
}

std::string LevelMusic::background(const std::vector<std::string>& sceneMusic) {
    for (const std::string& name : sceneMusic)
        if (name != BATTLE_MUSIC && name != BATTLE_MUSIC_FINAL) return name;
    // `toPlay` reads this value as silence.
    return std::string(NO_MUSIC);
}

std::string LevelMusic::toPlay(std::string_view background, int chapter, int sublevel) {
    // The switch is inclusive: chapter 12 still gets `BATTLE_MUSIC`, chapter 13 gets
    // `BATTLE_MUSIC_FINAL`.
    const auto battle = [chapter] { return std::string(chapter >= FINAL_CHAPTER ? BATTLE_MUSIC_FINAL : BATTLE_MUSIC); };
    // Must come first: a scene without music stays silent even in a battle.
    if (background == NO_MUSIC) return std::string(NO_MUSIC);
    const Level level = Level::get(chapter, sublevel);
    if (level != Level::NONE) {
        // Only plain boards and battles against enemies are campaign levels.
        assert(level.getKind() != LevelKind::Battle);
        return level.getKind() == LevelKind::Normal ? std::string(background) : battle();
    }
    if (sublevel == COLOSSEUM_SUBLEVEL) return battle();
    const Mission mission = missionAt(chapter, sublevel);
    // Both missions lie below `FINAL_CHAPTER` (chapters 4 and 10), so the plain battle track is
    // named directly.
    if (mission == Mission::YELA || mission == Mission::SNOW_LADY) return std::string(BATTLE_MUSIC);
    return std::string(background);
}

} // namespace tessaria6::scenes
