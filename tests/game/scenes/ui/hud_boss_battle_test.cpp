// The boss battle's parts on the baked interface stage: the registry's hidden hero portrait, the
// lost window (each keeps its own dark overlay, its buttons run the retry and skip given, hiding
// it takes the overlay away) and the Dragonfante gauge's fill and filling count.

#include "HudFixture.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/ComponentBattleAvatar.h"
#include "game/scenes/ui/hud/ComponentBattleLost.h"
#include "game/scenes/ui/hud/ComponentDragonfante.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;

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

} // namespace
