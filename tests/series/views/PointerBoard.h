#pragma once
// A board of 10 x 6 cells in its view on a screen-sized stage over a recording batch, with a
// scripted pointer: for the tests of what follows the pointer over the board.

#include "ViewsFixture.h"
#include "platform/app/Input.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "series/boards/BoardFixture.h"
#include "series/views/BoardView.h"

#include <cmath>
#include <memory>

namespace viewstest {

struct PointerBoard {
    ViewsWorld world;
    tessaria::boards::Board board{world.board, 10, 6};
    std::unique_ptr<tessaria::boards::PlayChain> chain =
        tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch{backend, 2000};
    platform::scene::Stage stage{std::make_unique<platform::gfx::ScreenViewport>(), batch, world.actionPools};
    tessaria::views::BoardView view{world.context};
    platform::app::Input input;

    // The board in its view at (300, 200), taking touches, the pointer read from `input`.
    void setUpBoard() {
        world.fillCellSettings();
        board.set(*chain);
        stage.getViewport().update(1920, 1200, true);
        view.attach(board);
        view.setPosition(300, 200);
        view.enableTouch();
        stage.getRoot().addActor(view);
        world.context.setInput(&input);
    }
    void pointAtScreen(int x, int y) {
        input.postCursor(x, y);
        input.processEvents();
    }
    // The pointer in the middle of the cell.
    void pointAt(const tessaria::boards::Hexagon* cell) {
        using D = HexagonView::Dimensions;
        const platform::gfx::Vector2 p = HexagonView::of(cell)->localToScreenCoordinates({D::width / 2, D::height / 2});
        pointAtScreen(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
};

} // namespace viewstest
