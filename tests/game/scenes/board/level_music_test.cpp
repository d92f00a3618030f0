// What a level plays over its board scene's music.
#include "game/scenes/board/LevelMusic.h"

#include <gtest/gtest.h>

using tessaria6::scenes::LevelMusic;
using tessaria6::scenes::Mission;

TEST(LevelMusic, TheLevelsMusicByItsPlace) {
    const std::string scene = "meadow.ogg";
    struct Case {
        int chapter, sublevel;
        std::string_view music;
    };
    const std::vector<Case> cases{
        {13, 12, LevelMusic::BATTLE_MUSIC_FINAL}, // a colosseum battle late in the story
        {3, 12, LevelMusic::BATTLE_MUSIC},        // and an early one
        {4, 13, LevelMusic::BATTLE_MUSIC},        // Yela's mission
        {10, 13, LevelMusic::BATTLE_MUSIC},       // the Snow Lady's
        {2, 13, scene},                           // another mission plays the scene's music
        {12, 8, LevelMusic::BATTLE_MUSIC},        // a battle against enemies
        {13, 10, LevelMusic::BATTLE_MUSIC_FINAL}, // and one from chapter 13 on
        {100, 1, scene},                          // the pit
        {12, 1, scene},                           // a plain campaign level
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelMusic::toPlay(scene, c.chapter, c.sublevel), c.music) << c.chapter << "-" << c.sublevel;
    // A scene without music keeps every level of it silent.
    for (const Case& c : cases) EXPECT_EQ(LevelMusic::toPlay(LevelMusic::NO_MUSIC, c.chapter, c.sublevel), LevelMusic::NO_MUSIC);
}

TEST(LevelMusic, TheScenesOwnMusicIsItsFirstThatIsNoBattleMusic) {
    EXPECT_EQ(LevelMusic::background({"battle.ogg", "meadow.ogg", "river.ogg"}), "meadow.ogg");
    EXPECT_EQ(LevelMusic::background({"battle.ogg", "battle-final.ogg"}), LevelMusic::NO_MUSIC);
    EXPECT_EQ(LevelMusic::background({}), LevelMusic::NO_MUSIC);
}

TEST(LevelMusic, TheMissionsByTheirPlaces) {
    EXPECT_EQ(LevelMusic::missionAt(4, 13), Mission::YELA);
    EXPECT_EQ(LevelMusic::missionAt(15, 13), Mission::LE_FOU);
    EXPECT_EQ(LevelMusic::missionAt(4, 12), Mission::NONE);
    EXPECT_EQ(LevelMusic::missionLevels().size(), 8u);
}
