// The boss battle on the board screen, reached only through the test harness's binding: the
// registry's hero portrait and a boss portrait of the same make enter over the showcase board,
// the boss's minion travels its path, then the hero falls and the battle-lost window opens over its dark overlay. Saved as
// <build>/screenshots/boss-battle-entry.png and boss-battle-lost.png to be looked at; the test
// checks that both portraits settle where the battle puts them with their bars drawn, that the
// minion moves, and that the
// screen darkens behind the window.

#include "HudScreen.h"
#include "game/scenes/battle/BattleSystem.h"
#include "game/scenes/battle/boss/BossBattleHeadless.h"
#include "game/scenes/ui/battle/headless/AttackDecorationHeadless.h"
#include "game/scenes/ui/battle/headless/AttackPerformer.h"
#include "game/scenes/ui/hud/ComponentBattleAvatar.h"
#include "game/scenes/ui/hud/ComponentBattleLost.h"
#include "game/scenes/ui/hud/ComponentBattleMinion.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/Pixmap.h"
#include "series/decorations/headless/Locks.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using tessaria6::scenes::BattleSystem;

struct Screen final : hudtest::HudScreen, AttackPerformer::Host {
    tessaria::decorations::Locks locks;
    std::unique_ptr<AttackDecorationHeadless> decoration;
    std::unique_ptr<AttackPerformer> performer;
    std::unique_ptr<BattleClockStage> clock;
    BossBattleHostHeadless battleHost;
    std::unique_ptr<ComponentBattleAvatar> boss;
    std::unique_ptr<ComponentBattleLost> lost;
    std::unique_ptr<ComponentBattleMinion> minions;
    BattleSystem battle = BattleSystem::create(BattleSystem::BattleTable::_5.ordinal());

    tessaria::boards::Board& getBoard() override { return *level->board; }
    tessaria::decorations::Locks& getLocks() override { return locks; }
    AttackPerformer::Views getViews() override { return {}; }

    void started() override {
        decoration = std::make_unique<AttackDecorationHeadless>(locks);
        performer = std::make_unique<AttackPerformer>(*decoration);
        performer->init(*this);
        clock = std::make_unique<BattleClockStage>(*hud);
        auto& hero = ui->get<ComponentBattleAvatar>(BoardUI::ComponentType::HERO_AVATAR);
        boss = std::make_unique<ComponentBattleAvatar>(*ui, ComponentBattleAvatar::bossNames());
        lost = std::make_unique<ComponentBattleLost>(*ui);
        minions = std::make_unique<ComponentBattleMinion>(*ui, *performer, host->getRandom(), host->getDisplayRandom());
        for (ComponentBattleAvatar* portrait : {&hero, boss.get()})
            portrait->bind(*performer, host->getRandom(), host->getDisplayRandom());
        BattleSystem::Parts parts{battleHost, *clock, *performer, *level->board, host->getRandom(),
                                  host->getDisplayRandom()};
        parts.heroAvatar = &hero;
        parts.enemyAvatar = boss.get();
        parts.battleLost = lost.get();
        parts.minionAvatar = minions.get();
        parts.heroActor = &hero.getGroup();
        parts.enemyActor = &boss->getGroup();
        battle.activate(parts);
    }
    void dispose() override {
        minions.reset();
        lost.reset();
        boss.reset();
        HudScreen::dispose();
    }
};

TEST(BossBattleScreen, BothPortraitsEnterThenTheLostWindowDimsTheBoard) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    Screen screen;
    platform::app::TestDriver driver(screen, viewstest::boardWindow());
    driver.step(240); // 4 s: both entries and their first lines
    const platform::gfx::Pixmap entry = driver.screenshot(
        platform::FileHandle(std::string(TESSARIA_BUILD_DIR) + "/screenshots/boss-battle-entry.png"));
    auto& hero = screen.ui->get<ComponentBattleAvatar>(BoardUI::ComponentType::HERO_AVATAR);
    EXPECT_FLOAT_EQ(hero.getGroup().getX(), BattleSystem::avatarX);
    EXPECT_FLOAT_EQ(hero.getGroup().getY(), BattleSystem::avatarY);
    EXPECT_FLOAT_EQ(screen.boss->getGroup().getX(), BattleSystem::bossX);
    EXPECT_FLOAT_EQ(screen.boss->getGroup().getY(), BattleSystem::bossY);
    ASSERT_NE(hero.getGreenBar(), nullptr);
    EXPECT_TRUE(hero.getGreenBar()->isVisible());
    EXPECT_TRUE(screen.boss->getGreenBar()->isVisible());
    EXPECT_TRUE(screen.battleHost.boardClicks);
    // The boss's one minion came in with the battle and travels its path.
    ASSERT_EQ(screen.minions->getModel().getVisuals().size(), 1u);
    auto& minion = screen.minions->getPortrait(0);
    EXPECT_TRUE(minion.isVisible());
    const float x0 = minion.getX(), y0 = minion.getY();
    driver.step(30);
    EXPECT_GT(std::abs(minion.getX() - x0) + std::abs(minion.getY() - y0), 1.0f);

    // The boss takes a blow: its bar shortens and the number follows.
    screen.battle.hitEnemy(300);
    driver.step(30);
    EXPECT_TRUE(screen.boss->getRedBar()->isVisible());
    EXPECT_FALSE(screen.boss->getGreenBar()->isVisible());

    screen.battle.hitPlayer(2000);
    driver.step(60);
    const platform::gfx::Pixmap fallen = driver.screenshot(
        platform::FileHandle(std::string(TESSARIA_BUILD_DIR) + "/screenshots/boss-battle-lost.png"));
    ASSERT_TRUE(screen.lost->getGroup().isVisible());
    EXPECT_TRUE(screen.lost->getOverlay().isVisible());
    EXPECT_FALSE(screen.battleHost.boardClicks);
    const platform::gfx::Color dimmed = fallen.getColor(960, 1200 - 250), before = entry.getColor(960, 1200 - 250);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.75f * (before.r + before.g + before.b));
}

} // namespace
