#pragma once
// Where the board screen sets its parts, in the 1920 x 1200 design space: the level hub lays the
// board, the chains, the goals and the pieces by it, and the board scene, the editor and the
// tests read the same value.

namespace tessaria6::scenes {

struct BoardLayout {
    // The board's centre, the chain strip under it and the goals in their panel above it, clear of
    // the interface's top bar.
    float boardX = 960;
    float boardY = 540;
    // In a battle the enemy column and its speech bubbles hold the screen's left side up to
    // battleLeft: a board wider than the room beside them moves right, by battleShift at most
    // (the strike counter stands further right), and what is still too wide is scaled down.
    float battleLeft = 540;
    float battleShift = 50;
    float chainScale = 0.45f;
    float chainY = 36;
    // The strip of a fixed feed's chains still to come: its scale, its left edge from the board's
    // middle (and never nearer the dealt chain's right end than the chain's gap), its lift from
    // the chain's foot, and how near the screen's right edge it may come.
    float feedScale = 0.3f;
    float feedOffset = 400;
    float feedRise = 20;
    float feedMargin = 20;
    float screenRight = 1920;
    float chainGap = 40;
    float goalsX = 330;
    float goalsY = 1031;
    // The column of shaped pieces, left of the board, between the goal panel's frame and the
    // control panel: tall pieces queued shrink it rather than push it into either.
    float piecesX = 200;
    float piecesY = 650;
    float piecesTop = 955;
    float piecesBottom = 240;
};

inline constexpr BoardLayout BOARD_LAYOUT{};

} // namespace tessaria6::scenes
