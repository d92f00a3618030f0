// The board screen with its interface as a player sees it 1.5 s into a level: the showcase board
// with its chain and goals over a chapter backdrop, the top bar, the control buttons filling
// towards skipping, the flood counter, the gravity switch, the level's note and the opening's
// caption with its dragon; then a tip pointing at a cell, then the flood-loss panel. Saved as
// <build>/screenshots/hud-level-start.png, hud-tip.png and hud-flood-lost.png to be looked at;
// the test checks that the bar and the buttons are drawn where they stand, that the tip stands by
// its cell, and that the screen darkens behind the panel.

#include "TestPaths.h"
#include "HudFixture.h"
#include "series/views/ShowcaseLevel.h"
#include "series/views/ViewsFixture.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/tips/ComponentInfoBox.h"
#include "game/scenes/ui/hud/level/ComponentGravitySwitch.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/ui/Image.h"
#include "series/generators/GeneratorFlood.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/TargetView.h"

#include <gtest/gtest.h>

namespace hud_screen_gltest {

using namespace viewstest;
using tessaria6::scenes::ui::BoardUI;

struct Screen : platform::app::ApplicationListener, ShowcaseScreen, hudtest::HudOverScene {
    std::unique_ptr<tessaria::generators::GeneratorFlood> flood;
    std::unique_ptr<BoardUI> ui;

    void create(platform::app::Application& app) override {
        // The goals sit under the bar, left of the counters.
        ShowcaseScreen::build(app, {960, 540, 40, 962, 1240, 140, 1012, 100});
        goalPanel->setName("imgGoalPanel");
        goals->resetGroups([] {});
        HudOverScene::build(*scene, *batch, world.widgets, world.actionPools);
        host->player.setCoins(1250);
        host->player.setScore(4380);
        host->player.setGotStar(tessaria6::scenes::Star::_1);
        host->player.setGotKey(tessaria6::scenes::Key::_1);
        ui = std::make_unique<BoardUI>(*host);
        flood = std::make_unique<tessaria::generators::GeneratorFlood>(nullptr);
        flood->attach(*level->board);
        ui->get<tessaria6::scenes::ui::ComponentFloodCounter>(BoardUI::ComponentType::FLOOD_COUNTER).activate(*flood);
        auto& note = ui->get<tessaria6::scenes::ui::ComponentInfoBox>(BoardUI::ComponentType::INFO_BOX);
        note.setMessages({"info.flood"});
        note.show();
        host->playBoard = level->board.get();
        host->chain = level->chain.get();
        host->boardView = boardView.get();
        host->gravity = tessaria::boards::Stabilizer::Type::GRAVITY_DOWN;
        ui->refreshTopBar();
        ui->get<tessaria6::scenes::ui::ComponentGravitySwitch>(BoardUI::ComponentType::GRAVITY_SWITCH).show();
        ui->get<tessaria6::scenes::ui::ComponentStartLevel>(BoardUI::ComponentType::START_LEVEL)
            .activate("Level 3-2", [] {}, 0.2f);
    }
    void resize(int width, int height) override {
        resizeBoth(*scene, width, height);
    }
    void render(float delta) override {
        world.widgets.clock.tick(delta);
        frame(*scene, *batch, delta);
    }
    void dispose() override {
        ui.reset();
        scene->getRoot().clearChildren();
    }
};

TEST(HudScreen, DrawsTheBarButtonsAndCountersOverTheBoard) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    Screen screen;
    platform::app::TestDriver driver(screen, boardWindow());
    driver.step(90); // 1.5 s at 60 frames a second
    const platform::gfx::Pixmap shot = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-level-start.png"));
    ASSERT_EQ(shot.width(), 1920);
    ASSERT_EQ(shot.height(), 1200);
    // The bar's panel is drawn across the top, not the backdrop's sky: it differs from the pixel
    // of the same column just below the bar.
    const auto differs = [&](int x, int y1, int y2) {
        const platform::gfx::Color a = shot.getColor(x, 1200 - y1), b = shot.getColor(x, 1200 - y2);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f;
    };
    EXPECT_TRUE(differs(1400, 1122, 1100));
    EXPECT_TRUE(differs(75, 112, 230));

    // A tip at a cell of the board: its arrow's point lies on the cell, its bubble beside it.
    using MB = tessaria6::scenes::ui::ComponentMultiBox;
    auto& tip = screen.ui->get<MB>(BoardUI::ComponentType::MULTI_BOX);
    tessaria::boards::Hexagon* target = nullptr;
    for (tessaria::boards::Hexagon* cell : screen.level->board->getAllHexagons())
        if (cell->getRow() >= 4 && cell->getCol() == 2 && tessaria::views::HexagonView::of(cell) != nullptr) {
            target = cell;
            break;
        }
    ASSERT_NE(target, nullptr);
    tip.addBox(MB::BoxStyle::POINTING_LEFT, MB::BoxSize::S1, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL,
               MB::UpdateStyle::BY_SCALE, screen.host->message("hud.showcase.cellTip"), MB::LocationStyle::HEXAGON,
               target->getRow(), target->getCol(), MB::CloseButtonStyle::TOPRIGHT_AND_CENTER, MB::CloseAction::HIDE,
               MB::Dependency::NONE);
    tip.activate();
    driver.step(120);
    const platform::gfx::Pixmap tipShot = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-tip.png"));
    ASSERT_TRUE(tip.getGroup().isVisible());
    const auto* arrow = tip.getArrow(MB::BoxStyle::POINTING_LEFT);
    const auto point = arrow->localToStageCoordinates({0, arrow->getHeight() / 2});
    const auto* cellView = tessaria::views::HexagonView::of(target);
    const auto expected = cellView->localToStageCoordinates({1.5f * cellView->getWidth(), 0.5f * cellView->getHeight()});
    EXPECT_NEAR(point.x, expected.x, 1e-2);
    EXPECT_NEAR(point.y, expected.y, 1e-2);
    // The bubble's parchment, bright, right of the arrow.
    const platform::gfx::Color paper = tipShot.getColor(static_cast<int>(point.x + 200), 1200 - static_cast<int>(point.y));
    EXPECT_GT(paper.r + paper.g + paper.b, 2.2f);
    tip.hide();
    tip.reset();

    // The level lost to the flood (the note closed long before): the panel over the goal bar, the
    // screen dimmed behind it.
    screen.ui->get<tessaria6::scenes::ui::ComponentInfoBox>(BoardUI::ComponentType::INFO_BOX).hide();
    screen.ui->get<tessaria6::scenes::ui::ComponentException>(BoardUI::ComponentType::MESSAGE_EXCEPTION)
        .activate("hud.flood.lost.title", "hud.flood.lost.text");
    driver.step(200);
    const platform::gfx::Pixmap lost = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-flood-lost.png"));
    const platform::gfx::Color dimmed = lost.getColor(960, 1200 - 300), before = shot.getColor(960, 1200 - 300);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.75f * (before.r + before.g + before.b));
}

} // namespace hud_screen_gltest
