// The boss battle's lost window on the baked interface stage: each window keeps its own dark
// overlay, its buttons run the retry and skip given, and hiding it takes the overlay away.

#include "HudFixture.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/ComponentBattleAvatar.h"
#include "game/scenes/ui/hud/ComponentBattleLost.h"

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

} // namespace
