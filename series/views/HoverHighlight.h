#pragma once
// Before the first scale of a chain is laid, the cell under the pointer draws with the adjacent
// cell texture when a chain could start there, so the player sees where a click will be taken.
// The turn controller polls `update` once per frame while it waits for a click; the highlight
// finds the hovered cell through the board view and sets or clears that view's hoveredPlayable
// mark. It draws nothing itself.
//
// The mark freezes (stays as it is) while the node is hidden, the board view takes no touches,
// clicks are switched off, the pointer is in the discard area or the left Shift key is held.
//
// Holds: HoverHighlight, HoverHighlightSpecialClickMode (does nothing: special click modes and
// switched-off feedback).

#include "platform/gfx/Rectangle.h"
#include "platform/gfx/Vector2.h"
#include "platform/scene/Actor.h"
#include "series/boards/Board.h"
#include "series/views/BoardView.h"

#include <optional>

namespace tessaria::views {

class HoverHighlight : public platform::scene::Actor {
public:
    HoverHighlight(boards::Board& board, BoardView& boardView);

    // The start test: a cell, no scale of the chain laid yet, the next scale's token fits, and
    // the board says the whole chain can start there.
    static bool canPlayOnHexagon(boards::Board& board, const boards::Hexagon* hexagon);

    virtual void cancelDiscardArea() { discardArea.reset(); }
    virtual void clearLastHoveredHexagon();
    virtual boards::Hexagon* getLastHoveredHexagon() const { return lastHoveredHexagon; }
    virtual bool mouseInDiscardArea() const;
    // A stage-space rectangle in which the pointer gives no feedback.
    virtual void setDiscardArea(float x, float y, float width, float height);
    virtual void update();

    void draw(platform::gfx::SpriteBatch&, float) override {}

protected:
    boards::Board& board;
    BoardView& boardView;
    boards::Hexagon* lastHoveredHexagon = nullptr;

private:
    bool frozen() const;

    std::optional<platform::gfx::Rectangle> discardArea;
    mutable platform::gfx::Vector2 localV;
};

class HoverHighlightSpecialClickMode : public HoverHighlight {
public:
    using HoverHighlight::HoverHighlight;
    static bool canPlayOnHexagon(boards::Board&, const boards::Hexagon*) { return false; }
    void clearLastHoveredHexagon() override {}
    void update() override {}
};

} // namespace tessaria::views
