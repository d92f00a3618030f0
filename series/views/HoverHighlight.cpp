/*
 * Moves a single playable mark from cell view to cell view as the pointer travels. Each poll first
 * asks whether the mark is frozen, then takes the hovered cell from the board view, clears the
 * mark on the cell just left and runs the start test on the new one. The last hovered cell is the
 * state that links one poll to the next.
 */
#include "series/views/HoverHighlight.h"

#include "platform/app/Input.h"
#include "platform/app/Keys.h"
#include "platform/scene/Stage.h"
#include "series/views/ViewContext.h"

namespace tessaria::views {

using boards::Hexagon;

HoverHighlight::HoverHighlight(boards::Board& board, BoardView& boardView) : board(board), boardView(boardView) {
    HoverHighlight::clearLastHoveredHexagon();
}

bool HoverHighlight::canPlayOnHexagon(boards::Board& board, const Hexagon* hexagon) {
    if (!Hexagon::isPresent(hexagon)) return false;
    if (board.getCurrentChain().getSize() != 0) return false;
    if (!board.isHexagonPlayScaleArrowCompatible(hexagon, board.getPlayChain().getNextTrigger())) return false;
    // The laid chain is empty by now, so this is the full chain size: 5 - 0 = 5.
    const int remaining = board.getPlayChain().getChainSize() - board.getCurrentChain().getSize();
    return board.canStartChain(hexagon, remaining);
}

void HoverHighlight::clearLastHoveredHexagon() {
    if (HexagonView* view = HexagonView::of(lastHoveredHexagon)) view->setHoveredPlayable(false);
    lastHoveredHexagon = nullptr;
}

void HoverHighlight::setDiscardArea(float x, float y, float width, float height) {
    discardArea = platform::gfx::Rectangle{x, y, width, height};
}

bool HoverHighlight::mouseInDiscardArea() const {
    const platform::app::Input* input = boardView.getContext().getInput();
    if (!discardArea || getStage() == nullptr || input == nullptr) return false;
    // Input gives screen pixels, while the area is in stage units, hence the conversion before the
    // test.
    localV = getStage()->screenToStageCoordinates(
        {static_cast<float>(input->getX()), static_cast<float>(input->getY())});
    return discardArea->contains(localV.x, localV.y);
}

bool HoverHighlight::frozen() const {
    const platform::app::Input* input = boardView.getContext().getInput();
    return !isVisible() || boardView.getTouchable() == platform::scene::Touchable::disabled ||
           !boardView.isClickAllowed() || mouseInDiscardArea() ||
           (input != nullptr && input->isKeyPressed(platform::app::Key::ShiftLeft));
}

void HoverHighlight::update() {
    if (frozen()) return;
    Hexagon* hovered = boardView.getHoveredHexagon();
    if (hovered != lastHoveredHexagon) {
        if (HexagonView* previous = HexagonView::of(lastHoveredHexagon)) previous->setHoveredPlayable(false);
        lastHoveredHexagon = hovered;
    }
    // Tested again on every poll, even over the same cell, because the board or the next token may
    // have changed since.
    if (HexagonView* view = HexagonView::of(hovered)) view->setHoveredPlayable(canPlayOnHexagon(board, hovered));
}

} // namespace tessaria::views
