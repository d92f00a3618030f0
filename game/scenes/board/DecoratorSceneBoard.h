#pragma once
// The chapters' ambient particles: each chapter's decoration stage holds numbered particle
// widgets (partAmbient1, partAmbient2, ...) that run for the whole level, behind the board and
// over the backdrop. The board scene starts them each time it is entered. The pit counts as
// chapter 13. A chapter without a decoration stage shows none; a chapter outside the table is
// logged and shows none.

#include "game/scenes/SceneStages.h"

#include <array>
#include <string>
#include <string_view>

namespace tessaria6::scenes {

struct DecoratorSceneBoard {
    // The decoration stage of a chapter and its particle widgets, by number from 1.
    static constexpr std::string_view STAGE_FORMAT = "board-ambient{}.json";
    static constexpr std::string_view PARTICLE_FORMAT = "partAmbient{}";
    static constexpr int CHAPTERS = 13;
    // How many particle widgets each chapter starts, chapters 1 to 13.
    static constexpr std::array<int, CHAPTERS> PARTICLES{1, 2, 3, 3, 1, 1, 5, 1, 1, 1, 3, 3, 2};

    // The chapter whose decorations a level shows: its own, the pit's are chapter 13's.
    static int decorationChapter(int chapter);
    // The particle widgets of that chapter, or -1 for a chapter outside the table.
    static int particleCount(int chapter);
    static std::string stageName(int chapter);
    static std::string particleName(int number);

    // Starts the particles of the level's chapter in `stages`; the number started, or -1 (and a
    // log line) for a chapter outside the table.
    static int apply(const SceneStages& stages, int chapter);
};

} // namespace tessaria6::scenes
