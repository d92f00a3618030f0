// The board screen as a player sees it, drawn by the real views at 1920 x 1200 from a level file
// of every scale kind and token with restricted, closed and hidden cells: the board, its coat of
// loose tokens, the dealt chain and the goal panel, over a chapter backdrop. The screenshot is
// saved as <build>/screenshots/board-views.png to be looked at; the test checks that cells show
// the colours of their scales where they stand.

#include "TestPaths.h"
#include "BoardStage.h"
#include "ShowcaseLevel.h"
#include "ViewsFixture.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Image.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/TargetView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace viewstest;
using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using D = HexagonView::Dimensions;

struct Screen : platform::app::ApplicationListener, ShowcaseScreen {
    void create(platform::app::Application& app) override {
        build(app, {1060, 600, 40, 1070, 1840, 330, 1126});
        boardView->enableTouch();
        HexagonView::of(level->board->getHexagon(2, 0))->setStain(2);
        HexagonView::of(level->board->getHexagon(9, 5))->setStain(5);
        // A group of the gravity rules outlines the sides of its cells that face outwards.
        HexagonView::of(level->board->getHexagon(1, 7))->setOverlayDraw(Hexagon::View::Overlay::LINE, {1, 1, 1, 0, 1, 1});
        HexagonView::of(level->board->getHexagon(3, 7))->setOverlayDraw(Hexagon::View::Overlay::LINE, {0, 1, 1, 1, 1, 0});
        goals->resetGroups([this] { conquer(); });
    }
    // Once the panel has come in: three red scales and the caged blue one are conquered.
    void conquer() {
        goals->setUpdateDelay(0.2f);
        for (auto [row, col] : {std::pair{0, 0}, std::pair{1, 5}, std::pair{1, 7}, std::pair{2, 8}})
            level->target.hexagonConquered(*level->board->getHexagon(row, col));
    }
    void resize(int width, int height) override { scene->getViewport().update(width, height, true); }
    void render(float delta) override {
        world.widgets.clock.tick(delta);
        batch->backend().clear(platform::gfx::Color::BLACK);
        scene->act(delta);
        scene->getViewport().apply(*batch);
        scene->draw();
    }
    void dispose() override { scene->getRoot().clearChildren(); }
};

TEST(BoardScreen, DrawsTheLevelAsThePlayerSeesIt) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    Screen screen;
    platform::app::TestDriver driver(screen, boardWindow());
    driver.step(360);
    const platform::gfx::Pixmap shot = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/board-views.png"));
    ASSERT_EQ(shot.width(), 1920);
    ASSERT_EQ(shot.height(), 1200);

    // The middle of each gem shows its colour: its strongest channel is the colour's.
    struct Probe {
        int row, col;
        ScaleKind kind;
    };
    for (const Probe& p : {Probe{0, 0, ScaleKind::RED}, Probe{0, 2, ScaleKind::BLUE}, Probe{0, 4, ScaleKind::GREEN}}) {
        const HexagonView* view = HexagonView::of(screen.level->board->getHexagon(p.row, p.col));
        const platform::gfx::Vector2 centre = view->localToStageCoordinates({D::width / 2, D::height / 2 - 4});
        const platform::gfx::Color c = shot.getColor(static_cast<int>(std::lround(centre.x)),
                                                     1200 - static_cast<int>(std::lround(centre.y)));
        const tessaria::boards::Color want = p.kind.getColor();
        const float wantMax = std::max({want.r, want.g, want.b});
        const float got[] = {c.r, c.g, c.b};
        const float wanted[] = {want.r, want.g, want.b};
        int strongest = 0, wantedStrongest = 0;
        for (int i = 1; i < 3; ++i) {
            if (got[i] > got[strongest]) strongest = i;
            if (wanted[i] > wanted[wantedStrongest]) wantedStrongest = i;
        }
        EXPECT_EQ(strongest, wantedStrongest) << p.kind.name() << " at (" << p.row << ", " << p.col << "): " << c.r
                                              << " " << c.g << " " << c.b;
        EXPECT_GT(got[strongest], 0.35f * wantMax) << p.kind.name();
    }
    // The outlined group's bottom side is lit: brighter than the same side of a cell without it.
    const auto light = [](const platform::gfx::Color& c) { return c.r + c.g + c.b; };
    const auto bottomOf = [&](int row, int col) {
        const HexagonView* view = HexagonView::of(screen.level->board->getHexagon(row, col));
        const platform::gfx::Vector2 p = view->localToStageCoordinates({D::width / 2, 3});
        return shot.getColor(static_cast<int>(std::lround(p.x)), 1200 - static_cast<int>(std::lround(p.y)));
    };
    EXPECT_GT(light(bottomOf(1, 7)), light(bottomOf(1, 3)) + 0.3f);
}

} // namespace
