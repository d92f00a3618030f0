#pragma once
// What a scene switch hands the scene it enters, set just before the switch and read by the
// target scene when it starts: the level the board scene plays, the interlude the story player
// plays and where it leads afterwards, the chapter whose title card is shown, the folder of the
// splash images. One object per run, kept by the game's application object, so that several
// games in one process (tests) do not share them.

#include "game/LevelQyr.h"
#include "platform/core/Files.h"

#include <string>

namespace tessaria6 {

struct SceneArguments {
    // The board scene's level: chapter, level within the chapter, and the level record.
    struct BoardLevel {
        int level = 1;
        int sublevel = 1;
        LevelQyr data;
    };
    // The story player's interlude and the level it leads on to.
    struct Story {
        static constexpr int FINAL_CIDI = 21;
        int ID = 1;
        int AT_END_GOTO_LEVEL = 1;
        int AT_END_GOTO_SUBLEVEL = 1;
        bool do_recompile = false;
    };
    struct Chapter {
        int ID = 1;
    };
    // Where the village and the tavern lead on when the player leaves them after a level.
    struct AfterLevel {
        std::string nextScene;
    };
    // Where the achievements gallery leads on, and whether it was entered between two levels.
    struct Achievements {
        std::string nextScene;
        bool nextSceneInLevels = false;
    };

    BoardLevel board;
    Story story;
    Chapter chapter;
    AfterLevel village;
    AfterLevel tavern;
    Achievements achievements;
    // The splash images' folder below the resources root.
    platform::FileHandle splashDirectory;
};

} // namespace tessaria6
