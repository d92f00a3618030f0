#pragma once
// The board screen as the turn controller sees it: the board view that takes the clicks, the
// hover feedback, the placement preview of shaped chains, the play-chain strip and the goal
// panel. Each is a small interface without display code; the real views implement them in the
// game, `HeadlessScreen` implements them for tests, the automatic player and the level tools.

#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"
#include "series/boards/PlayChain.h"

namespace tessaria::controllers {

class BoardScreen {
public:
    class BoardView {
    public:
        // The cell the player last clicked, `Hexagon::NONE` when there is none.
        virtual const boards::Hexagon& getLastClickedHexagon() const = 0;
        virtual void clearLastClickedHexagon() = 0;
        virtual void enableTouch() = 0;
        virtual void disableTouch() = 0;
        // Views for the row the board has just grown at its top.
        virtual void addRowTop(const boards::Board& board) = 0;
        // Resizes the view to its cells; with `moveDown` it also moves down by the height it gained,
        // so that the old cells stay where they were.
        virtual void resizeToCells(bool moveDown) = 0;
        // Rescales smoothly to fit the board's new size: to the compact height but on a level
        // whose chains come from a fixed feed.
        virtual void autoScaleSmooth(bool compact) = 0;

    protected:
        ~BoardView() = default;
    };

    class HoverHighlight {
    public:
        virtual void clearLastHoveredHexagon() = 0;
        // Follows the pointer.
        virtual void update() = 0;

    protected:
        ~HoverHighlight() = default;
    };

    class MorphologyHighlight {
    public:
        // The shaped chain's placeholder is still animating or shown; never on other levels.
        virtual bool isLocked() const = 0;
        virtual void attach(boards::PlayChain& playChain) = 0;
        virtual void update() = 0;
        virtual void placedOnBoard() = 0;
        virtual void clearLastHighlight() = 0;

    protected:
        ~MorphologyHighlight() = default;
    };

    class PlayChainView {
    public:
        virtual void attach(boards::PlayChain& playChain) = 0;

    protected:
        ~PlayChainView() = default;
    };

    class TargetView {
    public:
        // The goal panel shows its next change after this many seconds.
        virtual void setUpdateDelay(float seconds) = 0;

    protected:
        ~TargetView() = default;
    };

    BoardView* boardView = nullptr;
    HoverHighlight* hoverHighlight = nullptr;
    // The hover feedback while the bandit blade is out; none keeps the ordinary one.
    HoverHighlight* bladeHoverHighlight = nullptr;
    MorphologyHighlight* morphologyHighlight = nullptr;
    PlayChainView* playChainView = nullptr;
    TargetView* targetView = nullptr;
};

} // namespace tessaria::controllers
