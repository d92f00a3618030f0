#pragma once
// The board screen's interface over a small real board: a 10 x 5 board with its cell views on the
// board stage, a dealt chain of three scales, and the fake level reading them.

#include "HudFixture.h"
#include "series/boards/BoardFixture.h"
#include "series/views/BoardView.h"
#include "series/views/ViewsFixture.h"

namespace hudtest {

struct HudBoard : Hud {
    viewstest::ViewsWorld views;
    tessaria::boards::Board board{views.board, 10, 5};
    tessaria::views::BoardView boardView{views.context};
    tessaria::boards::PlayChain chain{std::make_unique<tessaria::boards::testing::FixedChainGenerator>(
        std::vector<tessaria::boards::ScaleKind>{tessaria::boards::ScaleKind::RED, tessaria::boards::ScaleKind::BLUE,
                                                 tessaria::boards::ScaleKind::GREEN})};

    HudBoard() {
        views.fillCellSettings();
        boardView.attach(board);
        boardView.setPosition(400, 200);
        boardStage.getRoot().addActor(boardView);
        chain.nextChain();
        host.playBoard = &board;
        host.chain = &chain;
        host.boardView = &boardView;
    }

    // The board's cells in the order of its cell set.
    tessaria::boards::Hexagon& nth(int n) {
        int i = 0;
        for (tessaria::boards::Hexagon* hexagon : board.getAllHexagons())
            if (i++ == n) return *hexagon;
        return **board.getAllHexagons().begin();
    }
    // The player clicks a cell (the board view records it for this frame).
    void click(tessaria::boards::Hexagon& hexagon) { boardView.forceLastClickedHexagon(&hexagon); }
    // The stage point (fx · width, fy · height) of a cell's view.
    platform::gfx::Vector2 cellPoint(tessaria::boards::Hexagon& hexagon, float fx, float fy) {
        const auto* view = tessaria::views::HexagonView::of(&hexagon);
        return view->localToStageCoordinates({fx * view->getWidth(), fy * view->getHeight()});
    }
};

} // namespace hudtest
