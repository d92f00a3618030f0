// The hover highlight's marks and when they freeze, the surrogates' placement in stage space,
// and the board coat's copies of loose tokens.

#include "PointerBoard.h"
#include "ViewsFixture.h"
#include "platform/app/Input.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "series/boards/BoardFixture.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/SurrogateHexagonViews.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace viewstest;
using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::views::BoardCoatGlyphs;
using tessaria::views::BoardView;
using tessaria::views::HoverHighlight;
using tessaria::views::HoverHighlightSpecialClickMode;
using tessaria::views::SurrogateHexagonViews;
using D = HexagonView::Dimensions;

// The fixture puts a hover highlight on the same stage as the board view that PointerBoard sets
// up. A test moves the pointer, calls hover.update() by hand and then reads the marks off the cell
// views.
struct BoardScreen : ::testing::Test, PointerBoard {
    void SetUp() override {
        setUpBoard();
        stage.getRoot().addActor(hover);
    }
    // The highlight is a member of this struct and is destroyed before the PointerBoard base that
    // brings the stage, so the root lets go of it here, while both still exist.
    void TearDown() override { stage.getRoot().clearChildren(); }

    // The mark is read from the cell's own view and not from the highlight, so a test sees what
    // the board would show, whatever the highlight remembers.
    bool marked(const Hexagon* cell) { return HexagonView::of(cell)->isHoveredPlayable(); }

    HoverHighlight hover{board, view};
};

TEST_F(BoardScreen, TheMarkFollowsThePointerFromCellToCellAndOffTheBoard) {
    const Hexagon* a = board.getHexagon(4, 2);
    const Hexagon* b = board.getHexagon(6, 2);
    pointAt(a);
    hover.update();
    EXPECT_TRUE(marked(a));
    EXPECT_EQ(hover.getLastHoveredHexagon(), a);
    pointAt(b);
    hover.update();
    EXPECT_FALSE(marked(a));
    EXPECT_TRUE(marked(b));
    // pointAt needs a cell, so the cursor is posted by hand to a point off the board. The posted
    // move is handled in processEvents, and the update after it finds no cell: the mark goes and
    // the remembered cell becomes null.
    input.postCursor(1900, 5);
    input.processEvents();
    hover.update();
    EXPECT_FALSE(marked(b));
    EXPECT_EQ(hover.getLastHoveredHexagon(), nullptr);
}

TEST_F(BoardScreen, TheMarkFreezesUnderShiftADiscardAreaAndWhileClicksAreOff) {
    const Hexagon* a = board.getHexagon(4, 2);
    const Hexagon* b = board.getHexagon(6, 2);
    // One way to hold the mark still: on starts it, off ends it, and what names the case in a
    // failure message.
    struct Freeze {
        const char* what;
        std::function<void()> on, off;
    };
    const std::vector<Freeze> freezes{
        {"left shift", [&] { input.postKey(platform::app::Key::ShiftLeft, true); input.processEvents(); },
         [&] { input.postKey(platform::app::Key::ShiftLeft, false); input.processEvents(); }},
        {"discard area", [&] { hover.setDiscardArea(0, 0, 1920, 1200); }, [&] { hover.cancelDiscardArea(); }},
        {"clicks off", [&] { view.setClickAllowed(false); }, [&] { view.setClickAllowed(true); }},
        {"touch off", [&] { view.disableTouch(); }, [&] { view.enableTouch(); }},
        {"hidden", [&] { hover.setVisible(false); }, [&] { hover.setVisible(true); }},
    };
    // Each round ends with its freeze lifted and b marked, so the next one starts unfrozen, and
    // its first update takes the mark back to a.
    for (const Freeze& f : freezes) {
        pointAt(a);
        hover.update();
        // The freeze starts between marking a and moving to b. An update under it must therefore
        // do neither half of its work: a keeps its mark and b gets none.
        f.on();
        pointAt(b);
        hover.update();
        EXPECT_TRUE(marked(a)) << f.what;
        EXPECT_FALSE(marked(b)) << f.what;
        f.off();
        // The pointer has not moved since the freeze began; this update alone must catch up,
        // clearing a and marking b.
        hover.update();
        EXPECT_FALSE(marked(a)) << f.what;
        EXPECT_TRUE(marked(b)) << f.what;
    }
}

TEST_F(BoardScreen, NoCellIsMarkedOnceTheChainHasBegun) {
    Hexagon* a = board.getHexagon(4, 2);
    pointAt(a);
    hover.update();
    ASSERT_TRUE(marked(a));
    // Playing the marked cell begins the chain. The next update has to take away the mark already
    // there, and moving on to another cell must not bring a new one.
    board.play(*a);
    hover.update();
    EXPECT_FALSE(marked(a));
    pointAt(board.getHexagon(8, 4));
    hover.update();
    EXPECT_FALSE(marked(board.getHexagon(8, 4)));
}

TEST_F(BoardScreen, TheSpecialClickModeNeitherMarksNorClears) {
    const Hexagon* a = board.getHexagon(4, 2);
    pointAt(a);
    hover.update();
    // A second highlight over the same board and view, driven directly. The mark on a was left by
    // hover, so it shows whether the special mode's update or clear touches marks at all.
    HoverHighlightSpecialClickMode special(board, view);
    pointAt(board.getHexagon(6, 2));
    special.update();
    special.clearLastHoveredHexagon();
    EXPECT_TRUE(marked(a));
    EXPECT_FALSE(marked(board.getHexagon(6, 2)));
    // The answer is false even for a, an empty cell that the ordinary highlight has just marked as
    // playable.
    EXPECT_FALSE(HoverHighlightSpecialClickMode::canPlayOnHexagon(board, a));
}

TEST_F(BoardScreen, ASurrogateTakesTheStagePlaceAndScaleOfItsCell) {
    SurrogateHexagonViews surrogates(world.context);
    Hexagon* cell = board.getHexagon(3, 1);
    // The kind and the playable flag are set so that the checks can tell what is carried over: the
    // surrogate's cell takes the PINK kind but is playable although its source is not.
    cell->take(ScaleKind::PINK);
    cell->setPlayable(false);
    // The scale is set on the whole board view and not on the cell, so the 0.5 expected of the
    // surrogate has to come from the cell's place in the stage.
    view.setScale(0.5f);
    HexagonView* s = surrogates.newEntry(*cell);
    EXPECT_FLOAT_EQ(s->getWidth(), D::width);
    EXPECT_TRUE(s->getHexagon()->isPlayable());
    EXPECT_EQ(s->getHexagon()->getScaleKind(), ScaleKind::PINK);
    EXPECT_EQ(s->getHexagon()->getView(), s);
    surrogates.mimicInStage(*s, *HexagonView::of(cell));
    const platform::gfx::Vector2 corner = HexagonView::of(cell)->localToStageCoordinates({0, 0});
    EXPECT_FLOAT_EQ(s->getX(), corner.x);
    EXPECT_FLOAT_EQ(s->getY(), corner.y);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.5f);
    // The two extra arguments name a point inside the cell, in the cell's own units. Half the
    // width and height put the surrogate's origin on the cell's centre on the stage, where the
    // call without them used the corner.
    surrogates.mimicInStage(*s, *HexagonView::of(cell), D::width / 2, D::height / 2);
    const platform::gfx::Vector2 centre = HexagonView::of(cell)->localToStageCoordinates({D::width / 2, D::height / 2});
    EXPECT_FLOAT_EQ(s->getX(), centre.x);
    const std::size_t idle = world.context.getCellPool().idle();
    surrogates.release(s);
    // The second release of the same surrogate must do nothing: the idle count rises by one cell,
    // not two.
    surrogates.release(s);
    EXPECT_EQ(world.context.getCellPool().idle(), idle + 1);
}

TEST_F(BoardScreen, TheCoatRepeatsLooseTokensOfEmptyCellsOnly) {
    BoardCoatGlyphs coat(world.context);
    stage.getRoot().addActor(coat);
    coat.attach(board);
    ASSERT_EQ(coat.getTriggerSurrogates().size(), board.getAllHexagons().size());
    Hexagon* star = board.getHexagon(2, 0);
    Hexagon* block = board.getHexagon(4, 0);
    Hexagon* key = board.getHexagon(6, 0);
    star->setTrigger(Trigger::STAR);
    block->setTrigger(Trigger::BLOCK);
    key->setTrigger(Trigger::KEY);
    // Copies and cells are paired by index: the copy at position i belongs to the i-th cell of
    // getAllHexagons(). A cell that is not on the board gives null.
    const auto copyOf = [&](const Hexagon* cell) {
        std::size_t i = 0;
        for (const Hexagon* h : board.getAllHexagons()) {
            if (h == cell) return coat.getTriggerSurrogates()[i];
            ++i;
        }
        return static_cast<HexagonView*>(nullptr);
    };
    // BLOCK is left out although its cell is empty too, and the two loose tokens are drawn in the
    // order of their cells.
    EXPECT_EQ(world.draw(coat), (std::vector<std::string>{"token-STAR", "token-KEY"}));
    // Each copy keeps particle clones of its own, apart from the real view's.
    world.draw(*HexagonView::of(star));
    EXPECT_NE(copyOf(star)->getTriggerUnder().glyph.getParticles(),
              HexagonView::of(star)->getTriggerUnder().glyph.getParticles());
    // Taking a kind fills the key's cell, so its token is no longer repeated and only the star
    // remains.
    key->take(ScaleKind::RED);
    EXPECT_EQ(world.draw(coat), (std::vector<std::string>{"token-STAR"}));
    // A decoration moving the star hides its glyph group: the coat hides its copy too.
    HexagonView::of(star)->drawFlags = HexagonView::DrawFlags::base;
    EXPECT_TRUE(world.draw(coat).empty());
    HexagonView::of(star)->drawFlags = HexagonView::DrawFlags::glyph;
    EXPECT_EQ(world.draw(coat), (std::vector<std::string>{"token-STAR"}));
    HexagonView::of(star)->drawFlags = HexagonView::DrawFlags::none;
    EXPECT_TRUE(world.draw(coat).empty());
    HexagonView::of(star)->drawFlags = HexagonView::DrawFlags::all;
    // The copy stands where its cell shows on the stage.
    world.draw(coat);
    const platform::gfx::Vector2 corner = HexagonView::of(star)->localToStageCoordinates({0, 0});
    EXPECT_FLOAT_EQ(copyOf(star)->getX(), corner.x);
    // The editor adds a row: the next frame has one copy per cell again.
    board.addRowTop();
    // The board grows first and the view is then given the new row, before the coat draws again.
    view.addRowTop(board);
    world.draw(coat);
    EXPECT_EQ(coat.getTriggerSurrogates().size(), board.getAllHexagons().size());
    coat.dispose();
}

} // namespace
