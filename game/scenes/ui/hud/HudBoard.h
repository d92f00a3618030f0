#pragma once
// What the tips and the start-level window read of the board: whether a token lies on it (shown
// or hidden under another), and where a cell's view stands on the stage.

#include "platform/gfx/Vector2.h"
#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Trigger.h"
#include "series/views/HexagonView.h"

#include <optional>

namespace tessaria6::scenes::ui {

// Some cell of the board carries the token, as its token or as its hidden one; no board has none.
inline bool boardHasTrigger(const tessaria::boards::Board* board, tessaria::boards::Trigger trigger) {
    if (board == nullptr) return false;
    for (const tessaria::boards::Hexagon* cell : board->getAllHexagons())
        if (cell->getTrigger() == trigger || cell->getHiddenTrigger() == trigger) return true;
    return false;
}

// The point (fx · width, fy · height) of the cell's view, on the stage. No cell, or a cell without
// a view (one the board does not show), has no such point: a tip meant for it is not shown.
inline std::optional<platform::gfx::Vector2> cellPoint(const tessaria::boards::Hexagon* cell, float fx, float fy) {
    if (!tessaria::boards::Hexagon::isPresent(cell)) return std::nullopt;
    const tessaria::views::HexagonView* view = tessaria::views::HexagonView::of(cell);
    if (view == nullptr) return std::nullopt;
    return view->localToStageCoordinates({fx * view->getWidth(), fy * view->getHeight()});
}

} // namespace tessaria6::scenes::ui
