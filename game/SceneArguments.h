#pragma once
// What a scene switch hands the scene it enters, set just before the switch and read by the
// target scene when it starts: the level the board scene plays, the interlude the story player
// plays and where it leads afterwards, the chapter whose title card is shown, the folder of the
// splash images. One object per run, kept by the game's application object, so that several
// games in one process (tests) do not share them.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Files.h"

#include <string>
#include <string_view>

namespace tessaria6 {

struct SceneArguments {
    // The board scene's level: chapter, level within the chapter, and the level record.
    // Both numbers are -1 until a level is prepared, so the world map opens no chapter on a run's
    // first visit.
    struct BoardLevel {
        int level = -1;
        int sublevel = -1;
        LevelQyr data;
        // Why the level cannot be played (its file missing or broken), with the file's name;
        // empty when `data` was read. The board scene shows it in its message box.
        std::string problem;
        // The file `data` was read from, which the board names when it cannot set the level up;
        // empty for a level read from no file.
        platform::FileHandle file;
    };
    // The story player's interlude and the level it leads on to.
    struct Story {
        static constexpr int FINAL_CIDI = 21;
        int ID = 1;
        int AT_END_GOTO_LEVEL = 1;
        int AT_END_GOTO_SUBLEVEL = 1;
        bool do_recompile = false;
        // The story script's faults were told to the player in this run: every story reads the
        // same script, so once is enough (until the script is read again).
        bool faultsTold = false;
        // A story the script could not play, skipped on its way to its board and not seen: the
        // routing to that board passes it over once (and clears this), so the board opens, and the
        // story is due again at the level's next entry. 0 for none.
        int passedOver = 0;
    };
    struct Chapter {
        int ID = 1;
    };
    // Where the village and the tavern lead on when the player leaves them after a level.
    struct AfterLevel {
        std::string nextScene;
    };

    // The world map's memory across its visits: the chapter last clicked in this run (-1 until a
    // click) and the profile that clicked it, since another player starts from their own progress.
    // And the saved place a profile could not go on at, which the map's next entry tells (empty
    // once told).
    struct WorldMap {
        int lastClickedWorld = -1;
        std::string lastClickedBy;
        std::string unreachablePlace;
    };
    // Where the achievements gallery leads when it is left, and whether the visit is a detour on
    // the way from play. Callers set both just before switching to the gallery.
    struct Achievements {
        static constexpr std::string_view UNSET = "";
        std::string nextScene{UNSET};
        bool nextSceneInLevels = false;
    };
    // The dialogue scene's dialogue and the level it leads on to.
    struct Dialogue {
        int ID = 1;
        int AT_END_GOTO_LEVEL = 1;
        int AT_END_GOTO_SUBLEVEL = 1;
    };

    BoardLevel board;
    Story story;
    Chapter chapter;
    AfterLevel village;
    AfterLevel tavern;
    WorldMap worldMap;
    Achievements achievements;
    Dialogue dialogue;
    // The splash images' folder below the resources root.
    platform::FileHandle splashDirectory;
};

} // namespace tessaria6
