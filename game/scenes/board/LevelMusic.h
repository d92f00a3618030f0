#pragma once
// What a level plays: the board scene's own music (the first of its scene file's musics that is
// no battle music), or a battle music for the battles, or silence when the scene has none.
//
//   the scene has no music                      silence
//   a campaign level                            the scene's music; a battle against enemies
//                                               plays the battle music (the final one from
//                                               chapter 13 on)
//   a colosseum battle (level 12)               the battle music (final from chapter 13 on)
//   the missions of Yela and the Snow Lady      the battle music
//   the pit and every other mission             the scene's music

#include "game/campaign/Mission.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria6::scenes {

struct LevelMusic {
    static constexpr std::string_view NO_MUSIC = "";
    static constexpr std::string_view BATTLE_MUSIC = "battle.ogg";
    static constexpr std::string_view BATTLE_MUSIC_FINAL = "battle-final.ogg";
    static constexpr int COLOSSEUM_SUBLEVEL = 12;
    static constexpr int FINAL_CHAPTER = 13;

    // The mission battles and their places: (chapter, level).
    static const std::array<std::pair<Mission, std::pair<int, int>>, 8>& missionLevels();
    // The mission played at that place, or Mission::NONE.
    static Mission missionAt(int chapter, int sublevel);

    // The scene's own music among its scene file's musics.
    static std::string background(const std::vector<std::string>& sceneMusic);
    // The music of the level at that place over a scene playing `background`.
    static std::string toPlay(std::string_view background, int chapter, int sublevel);
};

} // namespace tessaria6::scenes
