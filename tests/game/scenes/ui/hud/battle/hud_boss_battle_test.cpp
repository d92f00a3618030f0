// The boss battle's parts on the baked interface stage: the registry's hidden hero portrait, the
// lost window (each keeps its own dark overlay, its buttons run the retry and skip given, hiding
// it takes the overlay away), the Dragonfante gauge's fill and filling count, and the arrow
// selector over a small real board, pressed through the stage as the player presses it, and the
// bow's pad raised over a cell by the hero arm.

#include "../HudBoardFixture.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/battle/ComponentBattleAvatar.h"
#include "game/battle/HeroArm.h"
#include "game/battle/ArrowHitable.h"
#include "game/scenes/ui/hud/battle/ComponentArrowFiringPad.h"
#include "game/scenes/ui/hud/battle/ComponentArrowSelector.h"
#include "game/scenes/ui/hud/battle/ComponentBattleLost.h"
#include "game/scenes/ui/hud/battle/ComponentDragonfante.h"
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"
#include "series/decorations/headless/Locks.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using tessaria6::scenes::Arrow;
using tessaria::powers::CardType;

TEST(BossBattleScreen, EachLostWindowKeepsItsOwnOverlay) {
    hudtest::Hud hud;
    BoardUI ui(hud.host);
    auto first = std::make_unique<ComponentBattleLost>(ui);
    auto second = std::make_unique<ComponentBattleLost>(ui);
    EXPECT_NE(&first->getOverlay(), &second->getOverlay());
    int retries = 0, skips = 0;
    first->show(true, [&] { ++retries; }, [&] { ++skips; });
    // A window built after it leaves its overlay on the stage.
    EXPECT_TRUE(first->getOverlay().hasParent());
    EXPECT_TRUE(first->getOverlay().isVisible());
    second.reset();
    EXPECT_TRUE(first->getOverlay().hasParent());
    hud.touch(first->getOK());
    hud.touch(first->getCancel());
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(skips, 1);
    first->hide();
    EXPECT_FALSE(first->getOverlay().isVisible());
    EXPECT_FALSE(first->getGroup().isVisible());
}

TEST(BossBattlePortrait, TheRegistryBuildsTheHeroPortraitHidden) {
    hudtest::Hud hud;
    BoardUI ui(hud.host);
    ASSERT_TRUE(ui.has(BoardUI::ComponentType::HERO_AVATAR));
    auto& hero = ui.get<ComponentBattleAvatar>(BoardUI::ComponentType::HERO_AVATAR);
    EXPECT_FALSE(hero.isVisible());
    EXPECT_FALSE(hero.getGroup().isVisible());
    // A restart builds it again over the same actors, still hidden, with no bars left behind.
    ui.restart();
    auto& again = ui.get<ComponentBattleAvatar>(BoardUI::ComponentType::HERO_AVATAR);
    EXPECT_FALSE(again.getGroup().isVisible());
    EXPECT_EQ(again.getGroup().findActor("groupBattleAvatar-green"), nullptr);
}

TEST(BossBattleGauge, FillsFromThePointsAndCountsItsFillings) {
    hudtest::Hud hud;
    BoardUI ui(hud.host);
    ComponentDragonfante gauge(ui);
    EXPECT_FALSE(gauge.isActive());
    gauge.show();
    EXPECT_TRUE(gauge.isActive());
    gauge.init(900);
    EXPECT_EQ(gauge.getPoints(), 900);
    gauge.update(1200);
    EXPECT_EQ(gauge.getPoints(), 100);
    EXPECT_EQ(gauge.getFillingCount(), 2);
    // The bar catches up at 100 points a second; each completed filling is counted on the label.
    hud.run(13.0f);
    EXPECT_LE(gauge.getGauge().getAccumPoints(), 0.01f);
    auto* label = hud.stage.getRoot().findActor<zoltra::widgets::SuperLabel>(ComponentDragonfante::LBL_CHARGE);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTextAsString(), "x2");
    gauge.hide();
    EXPECT_FALSE(gauge.isActive());
}

struct SelectorTest : ::testing::Test, hudtest::HudBoard {
    std::unique_ptr<BoardUI> ui;
    std::unique_ptr<ComponentArrowSelector> selector;
    void make() {
        ui = std::make_unique<BoardUI>(host);
        selector = std::make_unique<ComponentArrowSelector>(*ui);
        selector->show();
    }
};

TEST_F(SelectorTest, OnlyReleasedKindsShowAndEmptyOnesAreGreyed) {
    host.player.accumCard(CardType::ARROW_SILVER_RELEASED, 1);
    make();
    EXPECT_TRUE(selector->getGroup().isVisible());
    EXPECT_FLOAT_EQ(selector->getGroup().getX(), ComponentArrowSelector::X);
    EXPECT_FLOAT_EQ(selector->getGroup().getWidth(), ComponentArrowSelector::WIDTH);
    for (const Arrow& kind : Arrow::values()) {
        const bool released = kind == Arrow::WOOD || kind == Arrow::SILVER;
        EXPECT_EQ(selector->getButton(kind).isVisible(), released) << kind.name();
        EXPECT_EQ(selector->getCountLabel(kind).isVisible(), released) << kind.name();
        EXPECT_EQ(selector->getCountLabel(kind).getTextAsString(), kind == Arrow::WOOD ? "2" : "0") << kind.name();
        EXPECT_FLOAT_EQ(selector->getButton(kind).getColor().a, kind == Arrow::WOOD ? 1.0f : ComponentArrowSelector::GREYED)
            << kind.name();
    }
    EXPECT_TRUE(selector->getMarker().isVisible());
    EXPECT_EQ(selector->getNameLabel().getTextAsString(), host.message(Arrow::WOOD.getName()));
    // A granted arrow lights its kind up; one taken back below nothing leaves 0.
    selector->updateArrowCount(Arrow::SILVER, 1);
    EXPECT_EQ(selector->getCountLabel(Arrow::SILVER).getTextAsString(), "1");
    EXPECT_FLOAT_EQ(selector->getButton(Arrow::SILVER).getColor().a, 1.0f);
    selector->updateArrowCount(Arrow::SILVER, -2);
    EXPECT_EQ(selector->getModel().getCount(Arrow::SILVER.ordinal()), 0);
    EXPECT_EQ(selector->getCountLabel(Arrow::SILVER).getTextAsString(), "0");
}

TEST_F(SelectorTest, APressSelectsOnlyWhileTheBoardTakesClicksBeforeTheFirstScale) {
    host.player.accumCard(CardType::ARROW_IRON_RELEASED, 1);
    host.chapter = 3;
    host.sublevel = 10;
    make();
    ASSERT_EQ(selector->getModel().getCount(Arrow::IRON.ordinal()), 1);
    boardView.setClickAllowed(false);
    touch(selector->getButton(Arrow::IRON));
    EXPECT_EQ(selector->getSelectedArrow(), Arrow::WOOD);
    boardView.setClickAllowed(true);
    touch(selector->getButton(Arrow::IRON));
    EXPECT_EQ(selector->getSelectedArrow(), Arrow::IRON);
    const auto& iron = selector->getButton(Arrow::IRON);
    EXPECT_FLOAT_EQ(selector->getMarker().getX(), iron.getX() - 4);
    EXPECT_EQ(selector->getNameLabel().getTextAsString(), host.message(Arrow::IRON.getName()));
    // Once the chain's first scale is down the choice is made.
    chain.gotoNextScale();
    touch(selector->getButton(Arrow::WOOD));
    EXPECT_EQ(selector->getSelectedArrow(), Arrow::IRON);
}

TEST_F(SelectorTest, AnEmptyKindShowsTheNoticeAndANonArrowTokenGivesNothingBack) {
    host.player.accumCard(CardType::ARROW_GOLD_RELEASED, 1);
    make();
    touch(selector->getButton(Arrow::GOLD));
    EXPECT_EQ(selector->getSelectedArrow(), Arrow::WOOD);
    EXPECT_TRUE(selector->getNotice().isVisible());
    run(3.0f);
    EXPECT_FALSE(selector->getNotice().isVisible());
    chain.setTrigger(0, tessaria::boards::Trigger::POTION);
    touch(selector->getButton(Arrow::WOOD));
    EXPECT_EQ(selector->getModel().getCount(Arrow::WOOD.ordinal()), 2);
    chain.setTrigger(0, tessaria::boards::Trigger::ARM_ARROW_GOLD);
    touch(selector->getButton(Arrow::WOOD));
    EXPECT_EQ(selector->getModel().getCount(Arrow::GOLD.ordinal()), 1);
    EXPECT_EQ(selector->getCountLabel(Arrow::GOLD).getTextAsString(), "1");
}

TEST_F(SelectorTest, GrantsDrawOnTheGameSourceAndShowOnTheCounts) {
    make();
    int before = selector->getModel().getCount(Arrow::WOOD.ordinal());
    for (int i = 0; i < 5; ++i) selector->tryNewArrowGeneration();
    const int after = selector->getModel().getCount(Arrow::WOOD.ordinal());
    // The fifth miss in a row grants whatever its draw: five tries grant at least once.
    EXPECT_GT(after, before);
    EXPECT_EQ(selector->getCountLabel(Arrow::WOOD).getTextAsString(), std::to_string(after));
}

// A boss that takes every arrow: a box on the left of the stage.
struct BossBox final : ArrowHitable {
    int impacts = 0;
    bool hit(float x, float y, float width, float height) override {
        return x < 400 && x + width > 100 && y < 960 && y + height > 640;
    }
    void impacted(Arrow, float, float) override { ++impacts; }
    bool isActive() const override { return true; }
    bool isSensibleToArrowTargetting(tessaria6::scenes::ArrowTargetting) const override { return true; }
    void setActive(bool) override {}
};

struct PadTest : ::testing::Test, hudtest::HudBoard {
    std::unique_ptr<BoardUI> ui;
    std::unique_ptr<ComponentArrowFiringPad> pad;
    tessaria6::scenes::HeroArm arm;
    tessaria::decorations::Locks locks;
    BossBox boss;
    void SetUp() override {
        ui = std::make_unique<BoardUI>(host);
        pad = std::make_unique<ComponentArrowFiringPad>(*ui);
        arm.bind(pad.get(), &bow(), &boss, {});
    }
    ComponentFiredArrow& bow() { return ui->get<ComponentFiredArrow>(BoardUI::ComponentType::FIRED_ARROW); }
    std::int32_t take(tessaria::boards::Hexagon& cell, tessaria::boards::Trigger token) {
        const std::int32_t lock = locks.obtain();
        locks.capture(lock);
        arm.activate(cell, locks, lock, token);
        return lock;
    }
    // Frames of the stage with the bow's arrow looking for its target, until the volley is over.
    void fly() {
        for (int frame = 0; frame < 100 && arm.holdsLock(); ++frame) {
            stage.act(0.05f);
            bow().update();
        }
    }
    platform::gfx::Vector2 padCentre() const {
        return {pad->getPad().getX() + pad->getPad().getWidth() / 2, pad->getPad().getY() + pad->getPad().getHeight() / 2};
    }
};

TEST_F(PadTest, ThePadStandsBesideItsCellAimsAtThePointerAndAPressShoots) {
    auto& cell = nth(12);
    const std::int32_t lock = take(cell, tessaria::boards::Trigger::ARM_ARROW_SILVER);
    ASSERT_TRUE(pad->getPad().isVisible());
    EXPECT_TRUE(pad->getBow().isVisible());
    EXPECT_FALSE(pad->isAutomaticEnemyFire());
    EXPECT_FALSE(pad->getArmLine(0).isVisible());
    const auto anchor = cellPoint(cell, 1.04f, 0.5f);
    EXPECT_NEAR(padCentre().x, anchor.x, 0.01f);
    EXPECT_NEAR(padCentre().y, anchor.y, 0.01f);
    EXPECT_EQ(pad->getCountLabel().getTextAsString(), "1");
    // Pointer positions are the pad's own: its middle is the bow's pivot.
    const float w = pad->getPad().getWidth(), h = pad->getPad().getHeight();
    struct Case {
        float x, y, angle;
    };
    for (const Case& c : {Case{w / 2 + 10, h / 2 + 10, 45}, Case{w / 2 - 10, h / 2, 180}, Case{w / 2, h / 2 - 10, -90}}) {
        pad->rotate(c.x, c.y);
        EXPECT_NEAR(pad->getBow().getRotation(), c.angle, 1e-3) << c.x << ", " << c.y;
    }
    // A press on the pad shoots along the bow, down and off the screen; the volley of one arrow
    // is then spent and the pad goes down.
    ASSERT_TRUE(pad->canFireExternal());
    touch(pad->getPad());
    EXPECT_FALSE(pad->isAllowFire());
    EXPECT_EQ(pad->getArrowCount(), 0);
    fly();
    EXPECT_EQ(arm.getFiringCount(), 1);
    EXPECT_EQ(locks.getCount(lock), 0);
    EXPECT_FALSE(pad->getPad().isVisible());
    EXPECT_FALSE(pad->getBow().isVisible());
}

TEST_F(PadTest, AutomaticArrowsShootAtOnceAndTheEtherDrawsItsGuideLine) {
    arm.setExtraArrowCount(1);
    const std::int32_t lock = take(nth(3), tessaria::boards::Trigger::ARM_ARROW_WOOD);
    EXPECT_TRUE(pad->isAutomaticEnemyFire());
    // Both arrows of the volley go on their own, one after the other.
    fly();
    EXPECT_EQ(arm.getFiringCount(), 2);
    EXPECT_EQ(locks.getCount(lock), 0);
    EXPECT_FALSE(pad->getPad().isVisible());

    take(nth(3), tessaria::boards::Trigger::ARM_ARROW_ETHER);
    EXPECT_TRUE(pad->isAutomaticGuideLine());
    for (int i = 0; i < ComponentArrowFiringPad::ARM_LINE_PARTS; ++i) EXPECT_TRUE(pad->getArmLine(i).isVisible()) << i;
    // The line follows the bow: its first light one step out along it.
    pad->rotate(pad->getPad().getWidth() / 2, pad->getPad().getHeight());
    EXPECT_NEAR(pad->getArmLine(0).getX(), padCentre().x, 0.5f);
    EXPECT_NEAR(pad->getArmLine(0).getY(), padCentre().y + ComponentArrowFiringPad::ARM_LINE_STEP, 0.5f);
    // Out of arrows the pad comes down whatever the count says.
    pad->setArrowCount(-1);
    EXPECT_FALSE(pad->getPad().isVisible());
    EXPECT_FALSE(pad->getArmLine(0).isVisible());
    EXPECT_FALSE(pad->canFireExternal());
}

TEST_F(PadTest, ACellWithoutAViewStillGetsAPadSoTheVolleyCanEnd) {
    tessaria::boards::Hexagon loose;
    const std::int32_t lock = take(loose, tessaria::boards::Trigger::ARM_ARROW_IRON);
    ASSERT_TRUE(pad->getPad().isVisible());
    EXPECT_NEAR(padCentre().x, 960.0f, 0.01f);
    EXPECT_NEAR(padCentre().y, 600.0f, 0.01f);
    pad->fireExternal();
    fly();
    EXPECT_EQ(locks.getCount(lock), 0);
}

} // namespace
