#pragma once
// The message keys of the story's scenes (chapter cards, the story so far, the endings) and the
// built-in dialogues: who speaks each line, the keys of their names and lines, their portraits and
// particles. The texts are in the game's messages; the widgets in the scene and stage files.
//
// The texts here and the files in resources/ agree one to one.

#include "game/campaign/ChapterTexts.h"

#include <string>
#include <string_view>

namespace tessaria6::scenes {

// The chapter card's keys are ChapterTexts' (game/campaign/ChapterTexts.h): the world map names
// its worlds by them too.
struct StoryTexts : ChapterTexts {
    // --- the story so far: stage texts, which its stage's labels show as they stand ------------------
    static constexpr std::string_view STORY_SO_FAR_TITLE = "storysofar.title";
    static constexpr std::string_view STORY_SO_FAR_TEXT = "storysofar.text";
    static constexpr std::string_view STORY_SO_FAR_PROMPT = "storysofar.prompt";

    // --- endings ------------------------------------------------------------------------------------
    // The results page: its fixed texts, the levels line (completed, of all) and one line per
    // statistic; the three achievement ratings (below 40 %, below 100 %, all).
    static constexpr std::string_view ENDING_CONGRATULATIONS = "ending.congratulations";
    static constexpr std::string_view ENDING_CONGRATULATIONS_SUB = "ending.congratulationsSub";
    static constexpr std::string_view ENDING_STATS_CAPTION = "ending.statsCaption";
    static constexpr std::string_view ENDING_NEXT = "ending.next";
    static constexpr std::string_view ENDING_LEVELS = "ending.levels";
    static constexpr std::string_view ENDING_PLAYS = "ending.plays";
    static constexpr std::string_view ENDING_CHAINS = "ending.chains";
    static constexpr std::string_view ENDING_SCALES = "ending.scales";
    static constexpr std::string_view ENDING_SCORE = "ending.score";
    static constexpr std::string_view ENDING_COINS = "ending.coins";
    static constexpr std::string_view ENDING_STARS = "ending.stars";
    static constexpr std::string_view ENDING_GOLDEN_BAGS = "ending.goldenBags";
    static constexpr std::string_view ENDING_ACHIEVEMENTS = "ending.achievements";
    static constexpr std::string_view ENDING_TAVERN_COINS = "ending.tavernCoins";
    static constexpr std::string_view ENDING_KEYS = "ending.keys";
    static constexpr std::string_view ENDING_USED_KEYS = "ending.usedKeys";
    static constexpr std::string_view ENDING_RATING_LOW = "ending.rating.low";
    static constexpr std::string_view ENDING_RATING_MID = "ending.rating.mid";
    static constexpr std::string_view ENDING_RATING_ALL = "ending.rating.all";
    // The royal-mode announcement and the levels-left page (completed, of all).
    static constexpr std::string_view ENDING_ROYAL_INFO = "ending.royal.info";
    static constexpr std::string_view ENDING_ROYAL_MODE = "ending.royal.mode";
    static constexpr std::string_view ENDING_ROYAL_PIT = "ending.royal.pit";
    static constexpr std::string_view ENDING_LEVELS_LEFT = "ending.levelsLeft";

    // --- dialogues ----------------------------------------------------------------------------------
    // Line k of dialogue n is "dialogue.n.k"; dialogues 29 and 30 are stored under the first two
    // dialogue scene names, the others under "dialogue.n".
    static constexpr std::string_view DIALOGUE_LINE_FORMAT = "dialogue.{}.{}";
    static constexpr std::string_view DIALOGUE_KEY_FORMAT = "dialogue.{}";
    static constexpr std::string_view NO_PARTICLES = "";

    struct Speaker {
        std::string_view nameID;   // message key of the name; the character table's key
        std::string_view portrait; // portrait widget in the dialogue scenes' default stage
        int offset;                // the portrait's vertical offset from the centre
    };
    // C1 to C15.
    static constexpr Speaker DIALOGUE_CAST[] = {
        {"dialogue.name.zarya", "icoDlgZarya", -130},
        {"dialogue.name.zaryaStruck", "icoDlgZaryaStruck", -110},
        {"dialogue.name.maren", "icoDlgMaren", -50},
        {"dialogue.name.bram", "icoDlgBram", -50},
        {"dialogue.name.vask", "icoDlgVask", -130},
        {"dialogue.name.nessa", "icoDlgNessa", -100},
        {"dialogue.name.siniestra", "icoDlgSiniestra", -80},
        {"dialogue.name.morvath", "icoDlgMorvath", -130},
        {"dialogue.name.lio", "icoDlgLio", -50},
        {"dialogue.name.cedric", "icoDlgCedric", -50},
        {"dialogue.name.hulda", "icoDlgHulda", -50},
        {"dialogue.name.warden", "icoDlgWarden", -50},
        {"dialogue.name.kesk", "icoDlgKesk", -130},
        {"dialogue.name.dragon", "icoDlgDragon", -50},
        {"dialogue.name.dragonVoice", "icoDlgDragonVoice", -50},
    };

    struct Dialogue {
        int number;
        // The speakers of its lines in order, as numbers into DIALOGUE_CAST counted from 1.
        std::string_view speakers;
    };
    static constexpr Dialogue DIALOGUES[] = {
        {1, "3 1 4"},
        {2, "8 10 8 7 8 10 7 8 8 13 10 8 7"},
        {3, "15"},
        {4, "15"},
        {5, "15"},
        {6, "15"},
        {7, "3 4 1 3 1 3 4 1 3 1"},
        {8, "3 4 3 4 3 1 4 1"},
        {9, "4 1 3 4 3 1 3 4 1 4 1 3 1"},
        {10, "15"},
        {11, "1 5 1 5 1 5 1 5 1 5 1 5 1 5 1 5"},
        {12, "5 1 5 9 5 1"},
        {13, "5 1 5 1 5 1 5 1 5"},
        {14, "5 1 5 1 5 1 5"},
        {15, "6 1 6 1 5 1 5 6 1 6 5 6 1 6 1 5 6 5 6 5 6 1 6 1 5 1"},
        {16, "7 1 7 1 7 1 7 1 7 2 5 6 2 5 6 5 6 5 6 5 6 5 6 5 1"},
        {18, "5 1 6 1 6 5 6 1 5 1 1 6 1 5 6 1 6"},
        {19, "8"},
        {20, "13 10 13 10"},
        {21, "15"},
        {22, "6 1 6 1 5 6 1 6 1 6 1 6 1 6"},
        {23, "10 6 10 1 10 6 5"},
        {24, "1 5"},
        {25, "13 11 13 11 13 11 13 11"},
        {26, "1 6 5 1 6 1 6 1 6"},
        {27, "6 5 1 5 6 1 6 1 5 6"},
        {28, "12 1 12 1"},
        {29, "10 1 15 15 13 6 5 1 14 1 14 1 14 14 1 14 1 14 1"},
        {30, "8 13 8 13 8"},
    };
    static constexpr int DIALOGUE_LINES = 242;

    // Lines that also set off a stage event: an event's key is its line's key.
    static constexpr std::string_view SINIESTRA_PRESENTATION = "dialogue.16.1";
    static constexpr std::string_view ZARYA_IS_HIT_BY_SINIESTRA = "dialogue.16.10";
    static constexpr std::string_view CEDRIC_VANISHES = "dialogue.29.1";
    static constexpr std::string_view SACRED_DRAGON_BREAKS_ICE = "dialogue.29.4";
    static constexpr std::string_view FOOLISH_GIRL = "dialogue.29.9";
    static constexpr std::string_view FAKE_PROTECTOR = "dialogue.29.11";
    static constexpr std::string_view FINAL_MESSAGE_ADVENTURE = "dialogue.29.16";

    // P1 to P5 and the hit event's own particle widget, in the dialogue scenes' default stage.
    static constexpr std::string_view DIALOGUE_PARTICLES[] = {"partDlgMagic", "partDlgIce", "partDlgEmbers",
                                                             "partDlgBlade", "partDlgStrike"};
    static constexpr std::string_view HIT_PARTICLES = "partDlgHit";
    // The six sounds of the stage events: the ice breaking, the blow and its echo, Siniestra's
    // entrance, and the two taunts of the last dialogue.
    static constexpr std::string_view DIALOGUE_SOUNDS[] = {"dialogue-ice", "dialogue-hit", "dialogue-hit-echo",
                                                          "dialogue-presentation", "dialogue-foolish",
                                                          "dialogue-fake"};
    // The plain background (in the scene file's first stage) and the special location's (in the
    // default stage): Morvath's hall.
    static constexpr std::string_view DIALOGUE_BACKGROUND = "imgBg";
    static constexpr std::string_view DIALOGUE_SPECIAL_BACKGROUND = "imgBgHall";
};

} // namespace tessaria6::scenes
