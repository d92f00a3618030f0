// The end of a won level as a player sees it: the showcase board with its interface, the
// well-done celebration over it, then the victory window with its figures and three reward
// caskets, and the casket picked. Saved as <build>/screenshots/hud-well-done.png,
// hud-victory.png and hud-victory-picked.png to be looked at; the test checks that the screen
// darkens behind the celebration and that the window's panel and caskets are drawn where they
// stand.

#include "TestPaths.h"
#include "../HudScreen.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/rewards/ComponentRewardWindows.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "series/views/ShowcaseLevel.h"
#include "series/views/ViewsFixture.h"
#include "series/views/TargetView.h"

#include <gtest/gtest.h>

namespace hud_victory_gltest {

using namespace viewstest;
using tessaria6::scenes::ui::BoardUI;
using tessaria6::scenes::ui::ComponentVictoryWindow;
using tessaria6::scenes::ui::ComponentWellDone;

struct Screen : hudtest::HudScreen {
    bool opened = false;
    int saves = 0;
    // What the screen shows over the level; the end of a won level unless a test says otherwise.
    std::function<void(Screen&)> start = [](Screen& screen) { screen.celebrate(); };

    void prepare(hudtest::FakeHost& level) override { level.player.setRoyal(); }
    void started() override { start(*this); }
    void celebrate() {
        ui->get<ComponentWellDone>(BoardUI::ComponentType::WELL_DONE).activate(
            [this] {
                opened = true;
                ui->get<ComponentVictoryWindow>(BoardUI::ComponentType::VICTORY)
                    .show(3, 2, 24, 17, 61, 4, 6, 95, 112, 101, true, 0, 1, [this] { ++saves; }, host->player,
                          {[] {}, [] {}});
            },
            0.5f, 0.7f);
    }
};

float brightness(const platform::gfx::Pixmap& shot, int x, int y) {
    const platform::gfx::Color c = shot.getColor(x, 1200 - y);
    return c.r + c.g + c.b;
}

TEST(HudVictory, TheCelebrationThenTheWindowWithItsCaskets) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    Screen screen;
    platform::app::TestDriver driver(screen, boardWindow());
    // Only the screenshots are looked at: the seconds between them run undrawn.
    driver.setUnseenFramesDrawn(false);
    driver.step(1);
    const platform::gfx::Pixmap before = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-before-victory.png"));
    driver.step(125); // 2.1 s: the text has dropped in, the runes turn, a firework has burst
    const platform::gfx::Pixmap celebration = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-well-done.png"));
    EXPECT_LT(brightness(celebration, 300, 300), brightness(before, 300, 300));
    EXPECT_FALSE(screen.opened);

    driver.step(190); // 3.7 s the window opens; 1.5 s later its caskets stand
    ASSERT_TRUE(screen.opened);
    const platform::gfx::Pixmap window = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-victory.png"));
    // The panel's night blue inside the window, a casket's wood and gold on the shelf.
    const platform::gfx::Color panel = window.getColor(400, 1200 - 900);
    EXPECT_GT(panel.b, panel.r);
    const platform::gfx::Color casket = window.getColor(360 + 345 + 65, 1200 - (210 + 202 + 80));
    EXPECT_GT(casket.r, casket.b);

    auto& victory = screen.ui->get<ComponentVictoryWindow>(BoardUI::ComponentType::VICTORY);
    victory.pickSlot(1);
    driver.step(40);
    driver.screenshot(platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-victory-picked.png"));
    EXPECT_EQ(screen.saves, 1);
    EXPECT_EQ(screen.host->player.getCoins(), 1250 + ComponentVictoryWindow::PICK_COINS);
}

// The five power gauges down the right of the board, one charging, one full, one with its hint
// open and one locked, with praise and points floating over the board; then the window of an
// unlocked colosseum boss. Saved as
// hud-power-gauges.png and hud-boss-unlocked.png.
TEST(HudVictory, ThePowerGaugesAndTheUnlockedBossWindow) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    using tessaria6::scenes::ui::ComponentFillablePowerUp;
    using T = BoardUI::ComponentType;
    std::unique_ptr<tessaria6::scenes::ui::ComponentBossUnlocked> boss;
    Screen screen;
    screen.start = [&](Screen& s) {
        const std::vector<T> powers{T::FPU_ZAP, T::FPU_BLADE, T::FPU_PRESCIENCE, T::FPU_TIME_WARP, T::FPU_MYSTIC};
        for (std::size_t i = 0; i < powers.size(); ++i) {
            auto& gauge = s.ui->get<ComponentFillablePowerUp>(powers[i]);
            gauge.show(1330, 860 - 200 * static_cast<float>(i), static_cast<int>(i) + 1);
        }
        s.ui->get<ComponentFillablePowerUp>(T::FPU_ZAP).updateFill(450);
        s.ui->get<ComponentFillablePowerUp>(T::FPU_BLADE).restoreFill();
        s.ui->get<ComponentFillablePowerUp>(T::FPU_PRESCIENCE).updateFill(800);
        s.ui->get<ComponentFillablePowerUp>(T::FPU_PRESCIENCE).showHint();
        s.ui->get<ComponentFillablePowerUp>(T::FPU_TIME_WARP).restoreFill();
        s.ui->get<ComponentFillablePowerUp>(T::FPU_TIME_WARP).disableButtons();
        boss = std::make_unique<tessaria6::scenes::ui::ComponentBossUnlocked>(*s.ui);
    };
    platform::app::TestDriver driver(screen, boardWindow());
    driver.setUnseenFramesDrawn(false);
    driver.step(30);
    // Praise over the board and the points of a chain, half a second in.
    auto& praise = screen.ui->get<tessaria6::scenes::ui::ComponentCongratulations>(T::CONGRATULATIONS);
    praise.showFloatingMessage(960, 640, "Splendid!", "conquer");
    praise.showFloatingScore(760, 480, "+240");
    driver.step(30);
    const platform::gfx::Pixmap gauges = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-power-gauges.png"));
    // The bar of the full gauge glows blue where the empty one's trough stays dark.
    const auto& blade = screen.ui->get<ComponentFillablePowerUp>(T::FPU_BLADE);
    const platform::gfx::Color full = gauges.getColor(1330 + 13 + 100, 1200 - (660 + 10));
    EXPECT_GT(full.b, 0.5f);
    EXPECT_TRUE(blade.isChargedUp());

    boss->show(7, {[] {}});
    driver.step(60);
    driver.screenshot(platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/hud-boss-unlocked.png"));
    EXPECT_TRUE(boss->getGroup().isVisible());
    boss.reset();
}

} // namespace hud_victory_gltest
