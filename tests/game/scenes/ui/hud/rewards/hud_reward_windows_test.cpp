// The reward pieces no level opens yet, over the baked interface stage: the window of an
// unlocked colosseum boss and the bonus blade's counter.

#include "../HudFixture.h"
#include "game/scenes/ui/hud/rewards/ComponentRewardWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;

// Builds each reward piece directly over a BoardUI, as a local of its test, and checks its
// widgets. The boss window is taken through show(), a run of the clock, a touch on OK and hide(),
// twice over with different bosses. The blade's counter is driven by show() and then update().
struct RewardWindowsTest : ::testing::Test, hudtest::Hud {
    std::unique_ptr<BoardUI> ui;
    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
};

TEST_F(RewardWindowsTest, TheUnlockedBossWindowNamesItsBattleAndShowsItsPortrait) {
    ComponentBossUnlocked window(*ui);
    EXPECT_FALSE(window.getGroup().isVisible());
    int ok = 0;
    window.show(2, {[&] { ++ok; }});
    EXPECT_TRUE(window.isVisible());
    // The second colosseum battle is Snaggletooth's.
    EXPECT_EQ(window.getDescription().getText(), "Snaggletooth now waits for you in the colosseum.");
    // Walks through all the portraits, since one left visible from another boss would overlap the
    // right one.
    for (int boss = 1; boss <= ComponentBossUnlocked::BOSS_COUNT; ++boss)
        EXPECT_EQ(window.getPortrait(boss).isVisible(), boss == 2) << boss;
    EXPECT_FLOAT_EQ(window.getPortrait(2).getX(), 349);
    EXPECT_FLOAT_EQ(window.getPortrait(2).getY(), 185);
    EXPECT_FLOAT_EQ(window.getPortrait(2).getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(window.getGroup().getX(), (1920 - window.getGroup().getWidth()) / 2);
    EXPECT_TRUE(window.getOverlay().isVisible());
    EXPECT_FALSE(host.sounds.empty());
    run(1.0f);
    EXPECT_TRUE(window.getGroup().isVisible());
    EXPECT_FLOAT_EQ(window.getGroup().getScaleX(), 1);
    touch(window.getOK());
    EXPECT_EQ(ok, 1);

    // Shown again without hide() and with no callback: text and portrait must change, and the
    // earlier callback must be dropped, so ok stays at 1.
    window.show(20, {});
    EXPECT_EQ(window.getDescription().getText(), "The Undefeated Champion now waits for you in the colosseum.");
    EXPECT_TRUE(window.getPortrait(20).isVisible());
    EXPECT_FALSE(window.getPortrait(2).isVisible());
    run(1.0f);
    touch(window.getOK());
    EXPECT_EQ(ok, 1);

    window.hide();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.getGroup().isVisible());
    EXPECT_FALSE(window.getOverlay().isVisible());
}

TEST_F(RewardWindowsTest, TheBonusBladeCountsTheChainsLeftBeforeItsRefill) {
    ComponentBonusBlade blade(*ui);
    EXPECT_FALSE(blade.getGroup().isVisible());
    blade.show();
    EXPECT_TRUE(blade.getGroup().isVisible());
    EXPECT_FLOAT_EQ(blade.getGroup().getX(), ComponentBonusBlade::X);
    EXPECT_FLOAT_EQ(blade.getGroup().getY(), ComponentBonusBlade::Y);
    // Showing the blade does not show its counter; the first update() does.
    EXPECT_FALSE(blade.getCounter().isVisible());
    blade.update(2);
    // Both results fit five minus the argument: 5 - 2 = 3 here and 5 - 5 = 0 below.
    EXPECT_EQ(blade.getCounter().getText(), "3");
    EXPECT_TRUE(blade.getCounter().isVisible());
    blade.update(5);
    EXPECT_EQ(blade.getCounter().getText(), "0");
}

} // namespace
