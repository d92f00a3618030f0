// The boss battle on the board screen, reached only through the test harness's binding: the
// registry's hero portrait and a boss portrait of the same make enter over the showcase board,
// the boss's minion travels its path, then the hero falls and the battle-lost window opens over
// its dark overlay. In a second run the arrow selector stands top right and an iron arrow token
// taken from a cell raises the bow's pad over that cell, aimed at the boss; the shot hits it.
// Saved as <build>/screenshots/boss-battle-entry.png, boss-battle-lost.png and
// boss-battle-bow.png to be looked at; the test checks that both portraits settle where the
// battle puts them with their bars drawn, that the minion moves, that the screen darkens behind
// the window, and where the selector and the pad stand.

#include "TestPaths.h"
#include "../HudScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/HeroArm.h"
#include "game/battle/boss/BossBattleHeadless.h"
#include "game/battle/AttackDecorationHeadless.h"
#include "game/battle/AttackPerformer.h"
#include "game/scenes/ui/hud/battle/ComponentArrowFiringPad.h"
#include "game/scenes/ui/hud/battle/ComponentArrowSelector.h"
#include "game/scenes/ui/hud/battle/ComponentBattleAvatar.h"
#include "game/scenes/ui/hud/battle/ComponentBattleLost.h"
#include "game/scenes/ui/hud/battle/ComponentBattleMinion.h"
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/Pixmap.h"
#include "series/decorations/headless/Locks.h"
#include "series/views/HexagonView.h"

#include <gtest/gtest.h>

namespace boss_battle_gltest {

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
    std::unique_ptr<ComponentArrowSelector> selector;
    std::unique_ptr<ComponentArrowFiringPad> pad;
    tessaria6::scenes::HeroArm arm;
    platform::scene::Actor* bowTicker = nullptr;
    BattleSystem battle = BattleSystem::create(BattleSystem::BattleTable::_5.ordinal());

    tessaria::boards::Board& getBoard() override { return *level->board; }
    tessaria::decorations::Locks& getLocks() override { return locks; }
    AttackPerformer::Views getViews() override { return {}; }

    void prepare(hudtest::FakeHost& fake) override {
        fake.player.accumCard(tessaria::powers::CardType::ARROW_IRON_RELEASED, 1);
        fake.player.accumCard(tessaria::powers::CardType::ARROW_ETHER_RELEASED, 1);
        fake.boardView = boardView.get();
        fake.chain = level->chain.get();
    }
    void started() override {
        decoration = std::make_unique<AttackDecorationHeadless>(locks);
        performer = std::make_unique<AttackPerformer>(*decoration);
        performer->init(*this);
        clock = std::make_unique<BattleClockStage>(*hud);
        auto& hero = ui->get<ComponentBattleAvatar>(BoardUI::ComponentType::HERO_AVATAR);
        boss = std::make_unique<ComponentBattleAvatar>(*ui, ComponentBattleAvatar::bossNames());
        lost = std::make_unique<ComponentBattleLost>(*ui);
        minions = std::make_unique<ComponentBattleMinion>(*ui, *performer, host->getRandom(), host->getDisplayRandom());
        selector = std::make_unique<ComponentArrowSelector>(*ui, chainView.get());
        pad = std::make_unique<ComponentArrowFiringPad>(*ui);
        pad->bindBattle(battle);
        // The bow's arrow looks for its targets once a frame.
        auto& bow = ui->get<ComponentFiredArrow>(BoardUI::ComponentType::FIRED_ARROW);
        bowTicker = &hud->getRoot().addActor(std::make_unique<FrameTicker>([&bow](float) { bow.update(); }));
        for (ComponentBattleAvatar* portrait : {&hero, boss.get()})
            portrait->bind(*performer, host->getRandom(), host->getDisplayRandom());
        BattleSystem::Parts parts{battleHost, *clock, *performer, *level->board, host->getRandom(),
                                  host->getDisplayRandom()};
        parts.heroAvatar = &hero;
        parts.enemyAvatar = boss.get();
        parts.battleLost = lost.get();
        parts.minionAvatar = minions.get();
        parts.arrowSelector = selector.get();
        parts.heroActor = &hero.getGroup();
        parts.enemyActor = &boss->getGroup();
        battle.activate(parts);
    }
    void dispose() override {
        if (bowTicker) bowTicker->remove();
        pad.reset();
        selector.reset();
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
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/boss-battle-entry.png"));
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
    // Shown again, the minions start over: one portrait on the stage, and it still travels.
    const std::size_t children = screen.minions->getGroup().getChildren().size();
    screen.minions->show(screen.battle.getEnemyMinions(), nullptr);
    EXPECT_EQ(screen.minions->getGroup().getChildren().size(), children);
    auto& again = screen.minions->getPortrait(0);
    const float x1 = again.getX(), y1 = again.getY();
    driver.step(30);
    EXPECT_GT(std::abs(again.getX() - x1) + std::abs(again.getY() - y1), 1.0f);

    // The boss takes a blow: its bar shortens and the number follows.
    screen.battle.hitEnemy(300);
    driver.step(30);
    EXPECT_TRUE(screen.boss->getRedBar()->isVisible());
    EXPECT_FALSE(screen.boss->getGreenBar()->isVisible());

    screen.battle.hitPlayer(2000);
    driver.step(60);
    const platform::gfx::Pixmap fallen = driver.screenshot(
        platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/boss-battle-lost.png"));
    ASSERT_TRUE(screen.lost->getGroup().isVisible());
    EXPECT_TRUE(screen.lost->getOverlay().isVisible());
    EXPECT_FALSE(screen.battleHost.boardClicks);
    const platform::gfx::Color dimmed = fallen.getColor(960, 1200 - 250), before = entry.getColor(960, 1200 - 250);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.75f * (before.r + before.g + before.b));
}

TEST(BossBattleScreen, TheSelectorStandsTopRightAndTheBowsPadRisesOverTheArrowsCell) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    using tessaria6::scenes::Arrow;
    Screen screen;
    platform::app::TestDriver driver(screen, viewstest::boardWindow());
    driver.step(240);
    auto& selector = *screen.selector;
    selector.show();
    selector.updateArrowCount(Arrow::ETHER, 2);
    EXPECT_TRUE(selector.getGroup().isVisible());
    EXPECT_FLOAT_EQ(selector.getGroup().getX(), ComponentArrowSelector::X);
    EXPECT_FLOAT_EQ(selector.getGroup().getY(), ComponentArrowSelector::Y);
    for (const Arrow& kind : Arrow::values())
        EXPECT_EQ(selector.getButton(kind).isVisible(), kind == Arrow::WOOD || kind == Arrow::IRON || kind == Arrow::ETHER)
            << kind.name();
    EXPECT_EQ(selector.getCountLabel(Arrow::ETHER).getTextAsString(), "2");

    // The minion is a target for aimed arrows only.
    const auto minionTargets = screen.minions->getTargets();
    ASSERT_EQ(minionTargets.size(), 1u);
    EXPECT_TRUE(minionTargets[0]->isActive());
    EXPECT_TRUE(minionTargets[0]->isSensibleToArrowTargetting(tessaria6::scenes::ArrowTargetting::MANUAL));
    EXPECT_FALSE(minionTargets[0]->isSensibleToArrowTargetting(tessaria6::scenes::ArrowTargetting::AUTOMATIC));
    EXPECT_TRUE(screen.boss->isSensibleToArrowTargetting(tessaria6::scenes::ArrowTargetting::AUTOMATIC));

    // The arm shoots at the boss alone (the wandering minion would make the shot's landing a
    // matter of timing); an iron token from a cell in the board's middle.
    auto& hero = screen.ui->get<ComponentBattleAvatar>(BoardUI::ComponentType::HERO_AVATAR);
    auto& bow = screen.ui->get<ComponentFiredArrow>(BoardUI::ComponentType::FIRED_ARROW);
    screen.arm.bind(screen.pad.get(), &bow, screen.boss.get(), {});
    tessaria::boards::Hexagon* cell = nullptr;
    for (tessaria::boards::Hexagon* hexagon : screen.level->board->getAllHexagons())
        if (tessaria::views::HexagonView::of(hexagon) != nullptr && hexagon->getCol() == screen.level->board->getCols() / 2)
            cell = hexagon;
    ASSERT_NE(cell, nullptr);
    const std::int32_t lock = screen.locks.obtain();
    screen.locks.capture(lock);
    screen.arm.activate(*cell, screen.locks, lock, tessaria::boards::Trigger::ARM_ARROW_IRON);
    auto& pad = *screen.pad;
    ASSERT_TRUE(pad.getPad().isVisible());
    EXPECT_FALSE(pad.isAutomaticEnemyFire());
    EXPECT_EQ(pad.getCountLabel().getTextAsString(), "1");
    const auto* view = tessaria::views::HexagonView::of(cell);
    const auto anchor = view->localToStageCoordinates({1.04f * view->getWidth(), 0.5f * view->getHeight()});
    EXPECT_NEAR(pad.getPad().getX() + pad.getPad().getWidth() / 2, anchor.x, 0.5f);
    EXPECT_NEAR(pad.getPad().getY() + pad.getPad().getHeight() / 2, anchor.y, 0.5f);
    EXPECT_TRUE(screen.locks.contains(lock));
    // The bow turns on the boss as the pointer would aim it from the pad.
    const auto boss = screen.boss->getGroupBounds();
    const float padX = pad.getPad().getX(), padY = pad.getPad().getY();
    pad.rotate(boss.centerX() - padX, boss.y + boss.height * 0.5f - padY);
    EXPECT_GT(std::abs(pad.getBow().getRotation()), 90.0f);
    driver.step(20);
    driver.screenshot(platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/boss-battle-bow.png"));
    // The hero stands armed while the pad is up.
    EXPECT_FALSE(hero.getImgAvatar().isVisible());

    const int before = screen.battle.getEnemyStats().energy;
    ASSERT_TRUE(pad.canFireExternal());
    pad.fireExternal();
    EXPECT_FALSE(pad.canFireExternal());
    for (int frame = 0; frame < 180 && screen.arm.holdsLock(); ++frame) driver.step(1);
    EXPECT_FALSE(screen.arm.holdsLock());
    EXPECT_EQ(screen.battle.getEnemyStats().energy, before - Arrow::IRON.getBaseAttack());
    EXPECT_EQ(screen.battle.getEnemyStats().arrowHitsReceived, 1);
    // The volley is spent: the pad is down and the hero out of the pose.
    EXPECT_FALSE(pad.getPad().isVisible());
    EXPECT_FALSE(pad.getBow().isVisible());
    EXPECT_TRUE(hero.getImgAvatar().isVisible());
}

} // namespace boss_battle_gltest
