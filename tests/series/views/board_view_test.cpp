// The board view: cells on the doubled-row grid, the covered area and the fit to the screen,
// the click capture, the hovered cell, the editor's rows and columns, and the click bypass.

#include "ViewsFixture.h"
#include "platform/app/Input.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/InputEvent.h"
#include "platform/scene/InputListener.h"
#include "platform/scene/Stage.h"
#include "series/views/BoardView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace viewstest;
using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::views::BoardView;
using D = HexagonView::Dimensions;

// A board of 10 rows and 5 columns with its view. The world is declared first because the board
// and the view are built from its contexts, and members are destroyed in reverse order, so it also
// outlives them.
struct BoardViewTest : ::testing::Test {
    ViewsWorld world;
    Board board{world.board, 10, 5};
    BoardView view{world.context};

    void SetUp() override {
        world.fillCellSettings();
        view.attach(board);
    }

    // A press on the cell's view; answers whether the press was reported handled.
    bool press(Hexagon& cell, int button) {
        platform::scene::InputEvent event(platform::scene::InputEvent::Type::touchDown);
        event.setButton(button);
        event.setPointer(0);
        HexagonView* cellView = HexagonView::of(&cell);
        // The point lies in the middle part of the hexagon, 10 past the left tip, and is turned
        // into stage coordinates because that is what the event carries.
        const platform::gfx::Vector2 stage = cellView->localToStageCoordinates({D::tw + 10, 50});
        event.setStageX(stage.x);
        event.setStageY(stage.y);
        // The event is fired at the cell's view directly, with no stage or hit test choosing the
        // target.
        cellView->fire(event);
        return event.isHandled();
    }
};

TEST_F(BoardViewTest, EveryCellStandsOnTheDoubledRowGrid) {
    ASSERT_EQ(view.getHexagonViews().size(), board.getAllHexagons().size());
    for (Hexagon* cell : board.getAllHexagons()) {
        const HexagonView* cellView = HexagonView::of(cell);
        ASSERT_NE(cellView, nullptr);
        EXPECT_EQ(cellView->getHexagon(), cell);
        // Columns are a box and one tip apart, as neighbouring columns overlap by a tip. Rows are
        // half a cell height apart, so cell (3, 1) stands at about (97, 171).
        EXPECT_FLOAT_EQ(cellView->getX(), static_cast<float>(cell->getCol()) * 96.99899f);
        EXPECT_FLOAT_EQ(cellView->getY(), static_cast<float>(cell->getRow()) * 56.99577f);
        EXPECT_FLOAT_EQ(cellView->getWidth(), D::boxWidth);
    }
    // Five columns take five boxes and six tips, since each inner tip is shared by two columns.
    // Ten rows take nine half heights and one whole cell, which makes eleven halves.
    EXPECT_FLOAT_EQ(view.getHexagonAreaWidth(), 5 * D::boxWidth + 6 * D::tw);
    EXPECT_FLOAT_EQ(view.getHexagonAreaHeight(), 11 * 0.5f * D::height);
}

TEST_F(BoardViewTest, AnOffsetMovesEveryCell) {
    view.getHexagonOffset() = {20, 30};
    // SetUp has already attached the board without an offset, so it is attached again to place the
    // cells with the new one.
    view.attach(board);
    const Hexagon* origin = board.getHexagon(0, 0);
    EXPECT_FLOAT_EQ(HexagonView::of(origin)->getX(), 20);
    EXPECT_FLOAT_EQ(HexagonView::of(origin)->getY(), 30);
}

// The scale is the room divided by the area's height, capped at 1. The room is 550, or 470 when
// compact: 7 rows need 8 × 56.99577 = 456 and stay at 1, while 15 rows need 912 and shrink to
// 0.603, or to 0.515 when compact.
TEST(BoardViewScale, TheBoardIsOnlyEverShrunkToFit) {
    struct Case {
        int rows;
        bool compact;
        float expected;
    };
    // Area heights: (rows + 1) × 56.99577.
    for (const Case& c : {Case{7, true, 1}, Case{15, false, 550 / (16 * 56.99577f)}, Case{15, true, 470 / (16 * 56.99577f)},
                          Case{31, true, 470 / (32 * 56.99577f)}, Case{8, false, 1}}) {
        ViewsWorld world;
        Board board(world.board, c.rows, 4);
        BoardView view(world.context);
        view.attach(board);
        view.autoScale(c.compact);
        EXPECT_NEAR(view.getScaleX(), c.expected, 1e-5f) << c.rows;
        // Both axes must have exactly the same scale, or the hexagons would be distorted.
        EXPECT_EQ(view.getScaleX(), view.getScaleY());
    }
    ViewsWorld world;
    // Four rows make an area 5 × 56.99577 = 285 high, so the room given below is 142.5. That call
    // passes the height itself instead of the compact flag.
    Board tall(world.board, 4, 4);
    BoardView view(world.context);
    view.attach(tall);
    // A board twice the height it must fit in gets half size.
    view.autoScale(view.getHexagonAreaHeight() / 2);
    EXPECT_FLOAT_EQ(view.getScaleX(), 0.5f);
}

TEST_F(BoardViewTest, ClicksAreRecordedAsTheTableSays) {
    Hexagon& a = *board.getHexagon(2, 0);
    Hexagon& b = *board.getHexagon(3, 1);
    struct Case {
        const char* what;
        bool allowed;
        int button;
        bool handled;
        bool recorded;
    };
    // A left press is recorded but stays unhandled. Right and middle presses are neither recorded
    // nor handled. With clicks off, a left press is swallowed: handled, yet not recorded.
    for (const Case& c : {Case{"left", true, platform::app::Buttons::LEFT, false, true},
                          Case{"right", true, platform::app::Buttons::RIGHT, false, false},
                          Case{"middle", true, platform::app::Buttons::MIDDLE, false, false},
                          Case{"left, clicks off", false, platform::app::Buttons::LEFT, true, false}}) {
        // Without this the cell recorded by the left press would still be there when the right
        // press is checked.
        view.clearLastClickedHexagon();
        view.setClickAllowed(c.allowed);
        EXPECT_EQ(press(a, c.button), c.handled) << c.what;
        EXPECT_EQ(view.getLastClickedHexagon(), c.recorded ? &a : nullptr) << c.what;
    }
    // The last row of the table left clicks switched off.
    view.setClickAllowed(true);
    press(a, platform::app::Buttons::LEFT);
    press(b, platform::app::Buttons::LEFT);
    // Only the latest click is kept; the press on b replaces a.
    EXPECT_EQ(view.getLastClickedHexagon(), &b);
    view.clearLastClickedHexagon();
    EXPECT_EQ(view.getLastClickedHexagon(), nullptr);
    // Sets the clicked cell without any press event.
    view.forceLastClickedHexagon(&a);
    EXPECT_EQ(view.getLastClickedHexagon(), &a);
}

TEST_F(BoardViewTest, ABypassListenerTakesTheCellsClicksUntilCancelled) {
    // Counts the presses that reach it and reports each as handled.
    struct Counting : platform::scene::InputListener {
        int presses = 0;
        bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
            ++presses;
            return true;
        }
    } bypass;
    view.bypassInputListener(bypass);
    // One bypass at a time: a second is refused even when it is the same listener.
    EXPECT_THROW(view.bypassInputListener(bypass), std::logic_error);
    Hexagon& a = *board.getHexagon(2, 0);
    press(a, platform::app::Buttons::LEFT);
    EXPECT_EQ(bypass.presses, 1);
    // While the bypass is in place the view's own recording doesn't see the press.
    EXPECT_EQ(view.getLastClickedHexagon(), nullptr);
    view.cancelBypassInputListener();
    // Cancelling needs a bypass to be in place, so the second cancel throws.
    EXPECT_THROW(view.cancelBypassInputListener(), std::logic_error);
    press(a, platform::app::Buttons::LEFT);
    // The count stays at 1, so the press after the cancel went back to the board view alone.
    EXPECT_EQ(bypass.presses, 1);
    EXPECT_EQ(view.getLastClickedHexagon(), &a);
}

TEST_F(BoardViewTest, TheEditorsColumnsAndRowsGrowAndShrinkTheArea) {
    const float width = view.getHexagonAreaWidth(), height = view.getHexagonAreaHeight();
    const std::size_t cells = view.getHexagonViews().size();
    // The board grows first and the view follows, because the view needs the new cells to exist.
    board.addColumnRight();
    view.addColumnRight(board);
    EXPECT_FLOAT_EQ(view.getHexagonAreaWidth(), width + D::boxWidth + D::tw);
    EXPECT_FLOAT_EQ(view.getHexagonAreaHeight(), height);
    EXPECT_EQ(view.getHexagonViews().size(), board.getAllHexagons().size());
    // Shrinking goes the other way round: the view lets go of the column while its cells are still
    // on the board.
    view.removeColumnRight(board);
    board.removeColumnRight();
    EXPECT_EQ(view.getHexagonViews().size(), cells);
    board.addRowTop();
    view.addRowTop(board);
    // A row adds only half a cell height, since rows interlock, whereas a column adds a box and a
    // tip.
    EXPECT_FLOAT_EQ(view.getHexagonAreaHeight(), height + D::boxHeightDiv2);
    EXPECT_EQ(view.getHexagonViews().size(), board.getAllHexagons().size());
}

TEST_F(BoardViewTest, ThePointerOverASlantedTipFindsThatCell) {
    platform::gfx::RecordingRenderBackend backend;
    platform::gfx::SpriteBatch batch(backend, 100);
    platform::scene::Stage stage(std::make_unique<platform::gfx::ScreenViewport>(), batch, world.actionPools);
    // The viewport must have its size before cell coordinates are converted to screen coordinates
    // below.
    stage.getViewport().update(1920, 1200, true);
    stage.getRoot().addActor(view);
    platform::app::Input input;
    world.context.setInput(&input);
    const Hexagon* cell = board.getHexagon(3, 1);
    const HexagonView* cellView = HexagonView::of(cell);
    // Inside the right tip of (3, 1), also inside the box of its neighbour (2, 2)'s rectangle bounds.
    const platform::gfx::Vector2 tip = cellView->localToScreenCoordinates({D::tw + 62 + 8, D::height / 2});
    input.postCursor(static_cast<int>(std::lround(tip.x)), static_cast<int>(std::lround(tip.y)));
    // The posted cursor position takes effect when the queued events are processed, so the hovered
    // cell is read only after this.
    input.processEvents();
    EXPECT_EQ(view.getHoveredHexagon(), cell);
    // Far outside the 1920 x 1200 screen, where there is no cell to find.
    input.postCursor(5000, 5000);
    input.processEvents();
    EXPECT_EQ(view.getHoveredHexagon(), nullptr);
    // The view belongs to the fixture and outlives this local stage, so it is taken off before the
    // stage goes.
    stage.getRoot().removeActor(view);
}

TEST_F(BoardViewTest, SmoothScalingWaitsForTheRunningActionsAndATenthMore) {
    const platform::scene::Actions a = world.context.actions();
    // 30 rows make an area 31 × 56.99577 = 1767 high, so the compact room of 470 gives a target
    // scale of about 0.266.
    Board tall(world.board, 30, 4);
    view.attach(tall);
    view.setSize(view.getHexagonAreaWidth(), view.getHexagonAreaHeight());
    // Stands for an animation already running on the view, one second long.
    view.addAction(a.delay(1));
    view.autoScaleSmooth(true);
    const float target = 470 / view.getHexagonAreaHeight();
    // Ten steps of 0.1 use up the delay, and the scale must not have moved yet.
    for (int i = 0; i < 10; ++i) view.act(0.1f);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1);
    // Two more steps cover the extra tenth and the start of the shrinking.
    for (int i = 0; i < 2; ++i) view.act(0.1f);
    EXPECT_LT(view.getScaleX(), 1);
    // Another second is enough for the scale to arrive at its target.
    for (int i = 0; i < 10; ++i) view.act(0.1f);
    EXPECT_FLOAT_EQ(view.getScaleX(), target);
    // The origin is at half the width, so the board shrinks towards its middle and not towards its
    // left edge.
    EXPECT_FLOAT_EQ(view.getOriginX(), view.getWidth() / 2);
}

} // namespace
