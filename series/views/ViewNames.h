#pragma once
// The fixed texts the board views and the board screen's data agree on: the names of the stage
// widgets that serve as the cell-drawing assets, the goal panel's bases and the effect
// prototypes, the sounds the views play, the message keys, and the shader files. The stage
// layout files use exactly these names.

#include <string_view>

namespace tessaria::views::names {

// ---- texts of the views
// Closes an auto-counter number too wide for its cell.
inline constexpr std::string_view AUTO_COUNTER_TRUNCATION = "+";
// Sounds played through the level hub, by name (the hub adds the sound files' suffix).
inline constexpr std::string_view SOUND_CHAIN_DEALT = "deal";
inline constexpr std::string_view SOUND_GOAL_REACHED = "goal";
// The message of a boss goal's panel.
inline constexpr std::string_view MESSAGE_BOSS_GOAL = "board.goal.boss";
// The strip of coming chains replaces the board stage's widget of this name.
inline constexpr std::string_view FEED_STRIP = "grpChainFeed";
// The miniature cell views of the strip are named this and their number.
inline constexpr std::string_view FEED_MINIATURE_CELL = "feedCell";
// The shader folder below the resources.
inline constexpr std::string_view SHADER_FOLDER = "shaders/";

// ---- cell-drawing assets (board stage)
inline constexpr std::string_view CELL_EMPTY = "imgCellEmpty";
inline constexpr std::string_view CELL_ADJACENT = "imgCellAdjacent";
inline constexpr std::string_view CELL_CLOSED = "imgCellClosed";
inline constexpr std::string_view CELL_BORDER = "imgCellBorder";
inline constexpr std::string_view CELL_COVER = "imgCellCover";
inline constexpr std::string_view CELL_FLOWER = "imgCellFlower";
// Followed by the colour's name (imgCellTakenRED, ...).
inline constexpr std::string_view CELL_TAKEN = "imgCellTaken";
inline constexpr std::string_view CELL_CROSS = "imgCellCross";
inline constexpr std::string_view CELL_MINION = "imgCellMinion";
inline constexpr std::string_view CELL_RESTRICTED = "imgCellRestricted";
// Followed by the token's name (imgTokenBLOCK, ...).
inline constexpr std::string_view TOKEN = "imgToken";
inline constexpr std::string_view TOKEN_UNDER_STAR = "ptcTokenUnderStar";
inline constexpr std::string_view TOKEN_OVER_CHEST = "ptcTokenOverChest";
inline constexpr std::string_view MOVABLE_PARTICLES = "ptcCellMovable";
// Followed by 1 to 7.
inline constexpr std::string_view STAIN = "imgStain";
inline constexpr int STAIN_COUNT = 7;
inline constexpr std::string_view AUTO_COUNTER_LABEL = "lblCellCounter";

// ---- the goal panel (board stage)
inline constexpr std::string_view GOAL_LABEL_DESCRIPTION = "lblGoalDescription";
inline constexpr std::string_view GOAL_LABEL_VALUE = "lblGoalValue";
inline constexpr std::string_view GOAL_CHECKMARK = "aniGoalCheckmark";
inline constexpr std::string_view GOAL_CHECKMARK_PARTICLES = "ptcGoalCheckmark";
// Followed by the colour's name (imgGoalCollectRED, ...).
inline constexpr std::string_view GOAL_CAPTURE = "imgGoalCapture";
inline constexpr std::string_view GOAL_COLLECT = "imgGoalCollect";
inline constexpr std::string_view GOAL_COVER = "imgGoalCover";
inline constexpr std::string_view GOAL_FLOWER = "imgGoalFlower";
inline constexpr std::string_view GOAL_SKULL = "imgGoalSkull";
inline constexpr std::string_view GOAL_ROCK = "imgGoalRock";
inline constexpr std::string_view GOAL_SHADOW = "imgGoalShadow";
inline constexpr std::string_view GOAL_COLORED_MINION = "imgGoalMinion";
inline constexpr std::string_view GOAL_ENEMIES = "imgGoalEnemies";
inline constexpr std::string_view GOAL_BAR_BACKGROUND = "imgGoalBarBack";
inline constexpr std::string_view GOAL_BAR_COVER = "imgGoalBarCover";
inline constexpr std::string_view GOAL_BAR_FLOWER = "imgGoalBarFlower";
// Followed by the colour's name (imgGoalCollectRED, ...).
inline constexpr std::string_view GOAL_BAR = "imgGoalBar";

// ---- effect prototypes: "sfx" and the id's name (sfxHEXAGON_BASE, ...), in the board stage or
// the HUD stage as the registration table says.
inline constexpr std::string_view SFX_PREFIX = "sfx";

} // namespace tessaria::views::names

namespace tessaria::views::names {
// The stage files that hold the widgets above.
inline constexpr std::string_view BOARD_STAGE = "board";
inline constexpr std::string_view BOARD_HUD_STAGE = "board-hud";
} // namespace tessaria::views::names
