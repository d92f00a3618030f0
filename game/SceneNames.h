#pragma once
// The names of the game's scenes and the routing names the scene graph understands. A scene's
// name is its scene file's name below the scene folder, without the extension; its identifier is
// the asset identifier of that file.
//
// Level names: the level prefix, the chapter, and optionally the separator and the level:
// "board3-7" is chapter 3, level 7 (the board scene of chapter 3 is "board3"). A name may carry
// the marker, which is dropped before the numbers are read ("board#3-7").
//
// The texts here and the files in resources/scenes agree one to one.

#include <string>
#include <string_view>

namespace tessaria6 {

struct SceneNames {
    // --- scenes registered at start-up, in the order of registration --------------------------
    static constexpr std::string_view QUIT = "quit";
    static constexpr std::string_view SPLASH = "splash";
    static constexpr std::string_view PRESENTATION = "presentation";
    static constexpr std::string_view MAIN_MENU = "mainmenu";
    // The board scene of chapter i (1 to 14), and of the pit (chapter 100).
    static constexpr std::string_view BOARD_FORMAT = "board{}";
    static constexpr int BOARD_CHAPTERS = 14;
    static constexpr int PIT_CHAPTER = 100;
    // The board scene that plays a level outside the chapters.
    static constexpr std::string_view BOARD = "board";
    // The story player of interlude i (1 to 21).
    static constexpr std::string_view STORY_FORMAT = "story{}";
    static constexpr int STORIES = 21;
    static constexpr std::string_view DIALOGUE_1 = "dialogue1";
    static constexpr std::string_view DIALOGUE_2 = "dialogue2";
    static constexpr std::string_view DIALOGUE_3 = "dialogue3";
    static constexpr std::string_view STORY_LAUNCHER = "storylauncher";
    static constexpr std::string_view ENDING = "ending";
    static constexpr std::string_view ENDING_2 = "ending2";
    static constexpr std::string_view ENDING_3 = "ending3";
    static constexpr std::string_view ENDING_4 = "ending4";
    static constexpr std::string_view BOARD_EDITOR = "boardeditor";
    static constexpr std::string_view PLAYERS = "players";
    static constexpr std::string_view OPTIONS = "options";
    static constexpr std::string_view WORLD_MAP = "worldmap";
    static constexpr std::string_view MODE_SELECTION = "modeselection";
    static constexpr std::string_view CHAPTER = "chapter";
    static constexpr std::string_view COLOSSEUM = "colosseum";
    static constexpr std::string_view LAB = "lab";
    static constexpr std::string_view TAVERN = "tavern";
    static constexpr std::string_view VILLAGE = "village";
    static constexpr std::string_view STORY_SO_FAR = "storysofar";
    static constexpr std::string_view ACHIEVEMENTS = "achievements";

    // The loader scene's own scene file.
    static constexpr std::string_view LOADER = "loader";

    // --- routing names ---------------------------------------------------------------------------
    static constexpr std::string_view LEVEL_PREFIX = "board";
    static constexpr std::string_view LEVEL_MARKER = "#";
    static constexpr std::string_view LEVEL_SEPARATOR = "-";
    static constexpr std::string_view WORLD_MAP_PREFIX = "worldmap";
    static constexpr std::string_view PIT_PREFIX = "pit";
    static constexpr std::string_view FINAL_STORY_PREFIX = "finalstory";
    // The main menu's choice 0 and the story-so-far page's way on: the first level.
    static constexpr std::string_view PLAY = "board1-1";
    static constexpr std::string_view MODE = MODE_SELECTION;
    static constexpr std::string_view MISSIONS = "missions";
    // Scene names beginning with it go back to the main menu whatever their choice.
    static constexpr std::string_view MENU_RETURN_PREFIX = "ending";

    // The first scene of a new player.
    static constexpr std::string_view FIRST_SCENE_FOR_NEW_PLAYER = STORY_SO_FAR;

    // "board3", "story7".
    static std::string board(int chapter);
    // The board scene that plays a level of that chapter: the chapter's own (1 to 14), the pit's,
    // or the fixed board for every other chapter (0 and 15 to 20: colosseum boards, missions).
    static std::string boardContext(int chapter);
    static bool hasOwnBoard(int chapter) { return (chapter >= 1 && chapter <= BOARD_CHAPTERS) || chapter == PIT_CHAPTER; }
    static std::string story(int number);
    // "board3-7": the level name the board session saves.
    static std::string level(int chapter, int level);
    // The scene file of a scene name: "presentation" -> "presentation.json".
    static std::string fileOf(std::string_view name);
    // The scene name of a scene identifier: its last path component without the extension.
    static std::string nameOf(std::string_view sceneID);
};

} // namespace tessaria6
