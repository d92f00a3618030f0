#pragma once
// Who appears in the story interludes and the dialogues, and the names by which the script, the
// scene and stage files and the strings tables know them. The story player builds its character
// table from STORY_CAST in this order; the dialogue scene its speakers from DIALOGUE_CAST.
//
// A story character's state picture is the widget "img" + name + state ("imgZaryaHappy"), its
// portrait the widget named in its state, a crop of that same picture ("icoZaryaHappy"), so that
// the face in the speech box is the face on the stage; both live in the story's shared default
// stage. Display
// names are message keys of the game's messages.
//
// The texts here and the files in resources/ agree one to one.

#include "game/story/StoryScript.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

struct StoryCast {
    using State = StoryScript::CharacterStateType;

    struct StatePicture {
        State state;
        std::string_view imageID;
        std::string_view iconID;
    };

    struct Character {
        std::string_view name;    // as a script writes it
        std::string_view nameID;  // message key of the shown name
        int portraitOffset;       // the speaker portrait moves this far left
        std::array<StatePicture, 7> states;
        int stateCount;
    };

    static constexpr Character STORY_CAST[] = {
        {"Zarya", "story.name.zarya", 0,
         {{{State::NORMAL, "imgZaryaNormal", "icoZarya"},
           {State::HAPPY, "imgZaryaHappy", "icoZaryaHappy"},
           {State::SAD, "imgZaryaSad", "icoZaryaSad"},
           {State::ANGRY, "imgZaryaAngry", "icoZaryaAngry"}}},
         4},
        {"Maren", "story.name.maren", 0, {{{State::NORMAL, "imgMarenNormal", "icoMaren"}}}, 1},
        {"Bram", "story.name.bram", 10,
         {{{State::NORMAL, "imgBramNormal", "icoBram"}, {State::ANGRY, "imgBramAngry", "icoBramAngry"}}}, 2},
        {"Hulda", "story.name.hulda", 100, {{{State::NORMAL, "imgHuldaNormal", "icoHulda"}}}, 1},
        {"Vask", "story.name.vask", 0,
         {{{State::NORMAL, "imgVaskNormal", "icoVask"},
           {State::ATTACK, "imgVaskAttack", "icoVaskAttack"},
           {State::SMIRK, "imgVaskSmirk", "icoVaskSmirk"},
           {State::HURT, "imgVaskHurt", "icoVaskHurt"}}},
         4},
        {"Lio", "story.name.lio", 0, {{{State::NORMAL, "imgLioNormal", "icoLio"}}}, 1},
        {"Siniestra", "story.name.siniestra", 0,
         {{{State::NORMAL, "imgSiniestraNormal", "icoSiniestra"},
           {State::ATTACK, "imgSiniestraAttack", "icoSiniestraAttack"},
           {State::HAPPY, "imgSiniestraHappy", "icoSiniestraHappy"},
           {State::HURT, "imgSiniestraHurt", "icoSiniestraHurt"},
           {State::HURT2, "imgSiniestraHurt2", "icoSiniestraHurt2"},
           {State::HURT3, "imgSiniestraHurt3", "icoSiniestraHurt3"},
           {State::SMIRK, "imgSiniestraSmirk", "icoSiniestraSmirk"}}},
         7},
        {"Dragon", "story.name.dragon", 15,
         {{{State::NORMAL, "imgDragonNormal", "icoDragon"}, {State::ATTACK, "imgDragonAttack", "icoDragonAttack"}}},
         2},
        {"Morvath", "story.name.morvath", 0,
         {{{State::NORMAL, "imgMorvathNormal", "icoMorvath"},
           {State::ANGRY, "imgMorvathAngry", "icoMorvathAngry"},
           {State::ATTACK, "imgMorvathAttack", "icoMorvathAttack"},
           {State::HURT, "imgMorvathHurt", "icoMorvathHurt"}}},
         4},
        {"Nessa", "story.name.nessa", 20, {{{State::NORMAL, "imgNessaNormal", "icoNessa"}}}, 1},
        {"Cedric", "story.name.cedric", 0,
         {{{State::NORMAL, "imgCedricNormal", "icoCedric"},
           {State::SHADOW, "imgCedricShadow", "icoCedricShadow"},
           {State::ATTACK, "imgCedricAttack", "icoCedricAttack"}}},
         3},
        // The dragon in its ice speaks with the dragon's name and its woken portrait.
        {"IceDragon", "story.name.dragon", 0, {{{State::NORMAL, "imgIceDragonNormal", "icoDragonAttack"}}}, 1},
        // Siniestra's phantom, sent from afar, is still Siniestra.
        {"Phantom", "story.name.siniestra", 0, {{{State::NORMAL, "imgPhantomNormal", "icoSiniestra"}}}, 1},
    };

    // The names a speech line may begin with, for the script's reader.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const Character& c : STORY_CAST) out.emplace_back(c.name);
        return out;
    }

    // The story stages' fixed widgets: the first stage's background, the second stage's picture
    // (shown by the alternate background word), and the default stage's picture a background hides.
    static constexpr std::string_view BACKGROUND = "imgBg";
    static constexpr std::string_view ALTERNATE_BACKGROUND = "imgBgAlt";
    static constexpr std::string_view HIDDEN_BY_BACKGROUND = "imgCover";
    // The typewriter label's name in the default stage.
    static constexpr std::string_view TYPEWRITER = "lblTextTypewritter";
    // The story scene files: "story1" to "story21" (their stages "story1" and "story1-alt"), and
    // the default stage every one of them shares.
    static constexpr std::string_view SCENE_FILE_FORMAT = "story{}";
    static constexpr std::string_view ALTERNATE_STAGE_FORMAT = "story{}-alt";
    static constexpr std::string_view DEFAULT_STAGE = "story";
    // Width of the text box a spoken line is typed into.
    static constexpr int TEXT_WIDTH = 1100;
    // The font of the story text (a font resource name).
    static constexpr std::string_view TEXT_FONT = "story";
};

} // namespace tessaria6::scenes
