// A level dealt as shaped pieces, played in the board scene under Xvfb through the test driver as
// a player plays it: the column of pieces stands beside the board, the placement preview hangs
// under the pointer over the cells one click would lay and follows it off the board, the right
// button and the wheel turn the piece (and the preview with it), a turn asked for while a piece is
// being laid waits for the next piece, and the stored winning game, with its turns made by right
// clicks, wins the level. Screenshots in <build dir>/screenshots: shaped-preview.png (the piece
// over its cells), shaped-turned.png (the same after one right click), shaped-off-board.png (the
// piece following the pointer beside the board) and shaped-won.png. 4-2, which offers no hero
// power, stalled: its box offers the restart alone (shaped-stalled-4-2.png), and the restart
// builds the board afresh (shaped-stalled-4-2-restarted.png).

#include "game/levels/LevelRules.h"
#include "game/levels/LevelTrace.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "series/boards/PlayChainGeneratorPreAllocated.h"
#include "series/views/HexagonView.h"
#include "series/views/MorphologyHighlight.h"

#include "PieceCells.h"
#include "SmokeGame.h"
#include "SmokeTraces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

using namespace tessaria6;
using platform::FileHandle;
using tessaria::boards::Hexagon;
using tessaria::boards::PlayChainMorphology;
using tessaria::views::HexagonView;
using testsupport::pieceCells;
using D = tessaria::views::HexagonView::Dimensions;

namespace {

using smoke::FIXTURES;
using smoke::FRAME;

platform::gfx::Vector2 centre(const HexagonView& view) { return view.localToStageCoordinates({D::width / 2, D::height / 2}); }

struct Game : smoke::Run {
    Game() : Run("shaped") {}
    scenes::BoardHub* hub = nullptr;

    // The window's pixel where the stage point is shown.
    std::pair<int, int> screenOf(platform::gfx::Vector2 stagePoint) {
        const auto screen = hub->boardView().getStage()->stageToScreenCoordinates(stagePoint);
        return {static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
    }
    std::pair<int, int> screenOf(const Hexagon& cell) { return screenOf(centre(*HexagonView::of(&cell))); }
    // The board waits for a click, and a turn asked for meanwhile has been made (on the frame
    // after).
    bool waitForClick() {
        const bool waiting = driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, FRAME);
        driver->step(1, FRAME);
        return waiting;
    }
    // The pointer over the cell, long enough for the preview to come (it takes the column's
    // current piece's place once that has risen) and settle there.
    void hover(const Hexagon& cell) {
        const auto [x, y] = screenOf(cell);
        driver->moveTo(x, y);
        driver->stepUntil([&] { return !hub->getPieceView()->getCurrentPlayChainPlaceholder().isVisible(); }, 600, FRAME);
        driver->step(30, FRAME);
    }
    void rightClick(const Hexagon& cell) {
        const auto [x, y] = screenOf(cell);
        driver->click(x, y, platform::app::Buttons::RIGHT);
        driver->step(3, FRAME);
    }
    // The board cells the preview's cells hang over, in slot order; null for a cell over none.
    std::vector<const Hexagon*> covered() {
        std::vector<const Hexagon*> cells;
        for (const HexagonView* slot : hub->getPreview()->getHexagonViews()) {
            const auto c = centre(*slot);
            const Hexagon* under = nullptr;
            for (const Hexagon* cell : hub->board().getAllHexagons()) {
                if (!Hexagon::isPresent(cell)) continue;
                const auto b = centre(*HexagonView::of(cell));
                if (std::abs(b.x - c.x) < 2 && std::abs(b.y - c.y) < 2) under = cell;
            }
            cells.push_back(under);
        }
        return cells;
    }
    // The cells the dealt piece covers laid from `start` in its present shape.
    std::vector<const Hexagon*> pattern(const Hexagon& start) {
        const PlayChainMorphology& shape = hub->playChain().getMorphology();
        PlayChainMorphology::RowCol rowCol{start.getRow(), start.getCol()};
        std::vector<const Hexagon*> cells{&start};
        for (int i = 0; i + 1 < hub->playChain().getChainSize(); ++i) {
            PlayChainMorphology::transformRowCol(shape.getLeftLink(i, i + 1), rowCol);
            cells.push_back(hub->board().getHexagon(rowCol.getFirst(), rowCol.getSecond()));
        }
        return cells;
    }
    const PlayChainMorphology* turned(const PlayChainMorphology& shape) {
        return hub->board().getContext().getFullSet().find(shape.getRotated());
    }
};

} // namespace

TEST(ShapedBoardSmoke, ThePieceHangsUnderThePointerTurnsOnARightClickAndTheStoredGameWins) {
    Game g;
    // The preview finds the cells under the pointer as it is drawn: every frame is drawn here.
    g.driver->setUnseenFramesDrawn(true);
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    const levels::LevelTrace trace = levels::LevelTrace::read(FileHandle(FIXTURES / "solutions" / "shaped-trace.json"));
    ASSERT_EQ(trace.outcome, levels::LevelTrace::WIN);
    g.game.getRandom().game.setSeed(static_cast<std::uint64_t>(trace.seed));
    scenes::SceneBoard* scene =
        smoke::enterLevel(g.game, *g.driver, FIXTURES / "solutions" / trace.level, 1, 1, smoke::LOADING_PATIENCE);
    ASSERT_NE(scene, nullptr);
    g.hub = scene->getBoardHub();
    ASSERT_NE(g.hub, nullptr) << scene->getProblem();
    ASSERT_TRUE(g.hub->hasMorphology());
    ASSERT_NE(g.hub->getPreview(), nullptr);
    ASSERT_NE(g.hub->getPieceView(), nullptr);
    ASSERT_TRUE(g.waitForClick());
    EXPECT_TRUE(g.hub->getPieceView()->isVisible());

    // Over a cell the piece hangs on the cells one click lays from there.
    Hexagon& first = *g.hub->board().getHexagon(trace.clicks[0], trace.clicks[1]);
    g.hover(first);
    EXPECT_EQ(g.covered(), g.pattern(first));
    EXPECT_FALSE(g.hub->getPieceView()->getCurrentPlayChainPlaceholder().isVisible())
        << "the column's current piece stays up while the preview shows it";
    g.shot("shaped-preview");

    // A right click turns it one step about its first cell, the preview with it; five more go round.
    const PlayChainMorphology& dealt = g.hub->playChain().getMorphology();
    g.rightClick(first);
    EXPECT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(g.turned(dealt)));
    g.hover(first);
    EXPECT_EQ(g.covered(), g.pattern(first));
    g.shot("shaped-turned");
    for (int i = 0; i < 5; ++i) g.rightClick(first);
    EXPECT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(&dealt));
    // The wheel turns it either way.
    g.driver->scroll(0, -1);
    g.driver->step(3, FRAME);
    EXPECT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(g.turned(dealt)));
    g.driver->scroll(0, 1);
    g.driver->step(3, FRAME);
    EXPECT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(&dealt));

    // Off the board the piece follows the pointer, its first cell under it.
    const auto boardLeft = g.hub->boardView().localToStageCoordinates({0, 0});
    const platform::gfx::Vector2 beside{boardLeft.x - 150, 600};
    {
        const auto [x, y] = g.screenOf(beside);
        g.driver->moveTo(x, y);
        g.driver->step(40, FRAME);
    }
    const auto pivot = centre(*g.hub->getPreview()->getFirstView());
    EXPECT_NEAR(pivot.x, beside.x, 4);
    EXPECT_NEAR(pivot.y, beside.y, 60);
    for (const Hexagon* cell : g.covered()) EXPECT_EQ(cell, nullptr);
    g.shot("shaped-off-board");

    // The stored game, its turns made with the right button before their clicks.
    std::size_t rotation = 0;
    for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
        SCOPED_TRACE(i / 2);
        ASSERT_TRUE(g.waitForClick());
        Hexagon& cell = *g.hub->board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
        for (; rotation < trace.rotations.size() && static_cast<std::size_t>(trace.rotations[rotation]) == i / 2; ++rotation) {
            const PlayChainMorphology& before = g.hub->playChain().getMorphology();
            g.rightClick(cell);
            ASSERT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(g.turned(before)));
        }
        g.hover(cell);
        ASSERT_EQ(g.covered(), g.pattern(cell)) << "the preview does not show what the click lays";
        const auto laid = g.pattern(cell);
        const auto* generator =
            dynamic_cast<const tessaria::boards::PlayChainGeneratorPreAllocated*>(&g.hub->playChain().getGenerator());
        ASSERT_NE(generator, nullptr);
        const PlayChainMorphology& coming = generator->getQueueEntry(0).getMorphology();
        const auto [x, y] = g.screenOf(cell);
        g.driver->click(x, y);
        // A turn asked for with the click waits for it, and then while the piece is being laid.
        if (i == 0) g.driver->click(x, y, platform::app::Buttons::RIGHT);
        g.driver->step(1, FRAME);
        // The piece is laid where the preview hung.
        for (const Hexagon* c : laid) EXPECT_NE(c->getScaleKind(), tessaria::boards::ScaleKind::NONE);
        if (i == 0) {
            // The turn is the next piece's.
            EXPECT_EQ(g.hub->getRotationsAsked(), 1);
            ASSERT_TRUE(g.waitForClick());
            EXPECT_EQ(g.hub->getRotationsAsked(), 0);
            EXPECT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(g.turned(coming)));
            for (int k = 0; k < 5; ++k) g.rightClick(cell);
            EXPECT_EQ(pieceCells(g.hub->playChain().getMorphology()), pieceCells(&coming));
        }
    }
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene->getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200, FRAME));
    g.driver->step(30, FRAME);
    g.shot("shaped-won");
}

// 4-2 offers no hero power (its chapter takes the blade away, and a player there has no other):
// a stalled board there offers the restart alone, which builds the board afresh.
TEST(ShapedBoardSmoke, AStalledBoardWithoutAPowerOffersTheRestartAlone) {
    smoke::TracedGame g("shaped-stalled");
    g.player("Tester");
    tessaria6::scenes::SceneBoard* scene = g.enter(4, 2, 1);
    ASSERT_NE(scene, nullptr);
    tessaria6::scenes::BoardHub* hub = scene->getBoardHub();
    ASSERT_NE(hub, nullptr) << scene->getProblem();
    g.readTips(*scene);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_FALSE(hub->getFPUSystem().hasUsablePower());
    // No room left: the board stalls as the turn controller finds it after a play.
    hub->board().setLostEvaluator([] { return tessaria::boards::Board::LostCondition::STALLED; });
    hub->board().checkForGameLost();
    ASSERT_TRUE(g.driver->stepUntil(
        [&] { return scene->getOutcome() == tessaria6::scenes::SceneBoard::Outcome::LOST; }, 600, smoke::FRAME));
    auto& box = scene->getInterface()
                    ->get<tessaria6::scenes::ui::ComponentMsgBox>(tessaria6::scenes::ui::BoardUI::ComponentType::MESSAGE_BOX)
                    .getMessageBox();
    g.driver->step(30, smoke::FRAME);
    ASSERT_TRUE(box.isShown());
    EXPECT_EQ(std::string(box.getTitle().getText()), "No room left");
    EXPECT_THAT(std::string(box.getText().getText()), ::testing::Not(::testing::HasSubstr("Choose No"))) << box.getText().getText();
    EXPECT_TRUE(box.getOK().isVisible());
    EXPECT_EQ(std::string(box.getOK().getText()), "Restart");
    EXPECT_FALSE(box.getCancel().isVisible());
    g.shot("shaped-stalled-4-2");

    const int builds = hub->getBuilds();
    g.click(box.getOK(), 30);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->getBuilds() != builds && hub->hasStarted(); }, 900, smoke::FRAME));
    g.dismissTips(*scene);
    // The restart builds the interface afresh, its box among it.
    EXPECT_FALSE(scene->getInterface()
                     ->get<tessaria6::scenes::ui::ComponentMsgBox>(tessaria6::scenes::ui::BoardUI::ComponentType::MESSAGE_BOX)
                     .getMessageBox()
                     .isShown());
    EXPECT_FALSE(hub->isLost());
    EXPECT_EQ(scene->getOutcome(), tessaria6::scenes::SceneBoard::Outcome::PLAYING);
    EXPECT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 900, smoke::FRAME));
    g.shot("shaped-stalled-4-2-restarted");
}
