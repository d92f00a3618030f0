// The boss battle's sights as a player meets them, under Xvfb through the test driver: the
// opening of the floaters-boss fixture (the burst and its two title plates, the boss enlarged
// beside the board, then settled in the column), a boss arrow in flight from its cell and the boss
// hit, the debris of a fallen floater, and on the pit fixture its counter of enemy turns under a
// loot window. Screenshots go to <build dir>/screenshots/arrows-opening.png,
// arrows-boss-enlarged.png, arrows-boss-settled.png, arrows-flight.png, arrows-hit.png,
// arrows-debris.png and arrows-loot.png.

#include "TestPaths.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/battle/ArrowNames.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/battle/ComponentFiredArrow.h"
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"
#include "game/scenes/ui/hud/rewards/ComponentLoot.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Files.h"
#include "series/boards/Trigger.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using T = scenes::ui::BoardUI::ComponentType;

namespace {


struct Game : smoke::MenuRun {
    Game() : MenuRun("arrows") { player("Tester"); }
};

// Whether an actor, as drawn (scaled about its origin), lies whole on the 1920 x 1200 screen.
bool onScreen(const platform::scene::Actor& actor) {
    const auto low = actor.localToStageCoordinates({0, 0});
    const auto high = actor.localToStageCoordinates({actor.getWidth(), actor.getHeight()});
    return low.x >= 0 && low.y >= 0 && high.x <= 1920 && high.y <= 1200;
}

bool overlap(const platform::scene::Actor& a, const platform::scene::Actor& b) {
    const auto aLow = a.localToStageCoordinates({0, 0}), aHigh = a.localToStageCoordinates({a.getWidth(), a.getHeight()});
    const auto bLow = b.localToStageCoordinates({0, 0}), bHigh = b.localToStageCoordinates({b.getWidth(), b.getHeight()});
    return aLow.x < bHigh.x && bLow.x < aHigh.x && aLow.y < bHigh.y && bLow.y < aHigh.y;
}

tessaria::boards::Hexagon* bossArrowCell(tessaria::boards::Board& board) {
    for (tessaria::boards::Hexagon* cell : board.getAllHexagons())
        if (cell->getTrigger() == tessaria::boards::Trigger::ARROW_BOSS_QYR6) return cell;
    return nullptr;
}

} // namespace

TEST(ArrowsSmoke, TheBossEntersAndTakesAnArrowFromItsCell) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "floaters-boss.json", 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    ASSERT_NE(hub->getBoardUI(), nullptr);
    scenes::ui::BoardUI& ui = *hub->getBoardUI();
    // The opening runs from the column's activation: a second and a bit in, the burst and the
    // title plates are up.
    ASSERT_TRUE(g.driver->stepUntil([&] { return column->isActive(); }, 600, smoke::FRAME, smoke::LOADING_PATIENCE));
    EXPECT_TRUE(column->inStartSequence());
    g.driver->step(70, smoke::FRAME);
    auto& stage = hub->hudRoot();
    EXPECT_TRUE(stage.findActor(scenes::ui::hud::IMG_BOSS_TITLE_1)->isVisible());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-opening.png"), smoke::FRAME);
    auto& views = ui.get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    const auto& floaters = column->getFloaters();
    int bossIndex = -1;
    for (std::size_t i = 0; i < floaters.size(); ++i)
        if (floaters[i].maxEnergy == 3) bossIndex = static_cast<int>(i);
    ASSERT_GE(bossIndex, 0);
    const auto& boss = floaters[static_cast<std::size_t>(bossIndex)];
    // Enlarged at its pause beside the board, the boss stays whole on the screen.
    const platform::scene::Actor& bossPortrait = *views.getVisual(boss.visualIndex).imgAvatar;
    g.driver->step(30, smoke::FRAME);
    EXPECT_GT(bossPortrait.getScaleX(), 2);
    EXPECT_TRUE(onScreen(bossPortrait));
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-boss-enlarged.png"), smoke::FRAME);
    g.driver->step(120, smoke::FRAME);
    EXPECT_FALSE(column->inStartSequence());
    EXPECT_TRUE(bossPortrait.isVisible());
    EXPECT_FALSE(bossPortrait.hasActions());
    // The hero's opening line leaves the plate of moves left in sight.
    const platform::scene::Actor* talk = stage.findActor(scenes::ui::ComponentHeroAvatarQyr6::TALK_BOX);
    const platform::scene::Actor* plate = stage.findActor(scenes::ui::hud::IMG_ENEMY_ACTION_BAR);
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(talk->isVisible());
    EXPECT_TRUE(plate->isVisible());
    EXPECT_FALSE(overlap(*talk, *plate));
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-boss-settled.png"), smoke::FRAME);

    // The player takes a boss-arrow token: the arrow flies from its cell to the boss.
    tessaria::boards::Hexagon* cell = bossArrowCell(hub->board());
    ASSERT_NE(cell, nullptr);
    auto& locks = hub->locks();
    const std::int32_t lock = locks.obtain();
    locks.capture(lock);
    int released = 0;
    locks.attach(lock, [&released] { ++released; });
    column->attackArrow(*cell, locks, lock);
    auto& arrow = ui.get<scenes::ui::ComponentFiredArrowBossQyr6>(T::FIRED_ARROW_BOSS_QYR6);
    g.driver->step(15, smoke::FRAME);
    EXPECT_TRUE(arrow.image(scenes::Arrow::ETHER).isVisible());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-flight.png"), smoke::FRAME);
    g.driver->step(20, smoke::FRAME);
    EXPECT_EQ(boss.getEnergy(), 2);
    EXPECT_FALSE(arrow.image(scenes::Arrow::ETHER).isVisible());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-hit.png"), smoke::FRAME);
    g.driver->step(120, smoke::FRAME);
    EXPECT_EQ(released, 1);

    // The soldier at its side falls: its debris flies apart and the screen shakes.
    for (const auto& entry : floaters)
        if (entry.maxEnergy != 3 && entry.canBeTarget()) column->hitEnemy(entry.visualIndex, 10000);
    g.driver->step(25, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-debris.png"), smoke::FRAME);
    g.driver->step(400, smoke::FRAME);
    EXPECT_TRUE(locks.isEmpty());
}

TEST(ArrowsSmoke, ThePitCountsItsEnemyTurnsUnderALootWindow) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "pit" / "100-1.json", SceneNames::PIT_CHAPTER, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    g.driver->step(180, smoke::FRAME);
    ASSERT_NE(hub->getBoardUI(), nullptr);
    auto& counter = hub->getBoardUI()->get<scenes::ui::ComponentPitCounter>(T::PIT_COUNTER);
    EXPECT_TRUE(counter.getCounter().isVisible());
    scenes::ui::ComponentLoot loot(*hub->getBoardUI());
    int taken = 0;
    loot.show(tessaria::powers::CardType::GOLD_500, 1, {[&taken] { ++taken; }});
    g.driver->step(200, smoke::FRAME);
    EXPECT_TRUE(loot.getWindow().getOK().isVisible());
    EXPECT_THAT(std::string(loot.getWindow().card(tessaria::powers::CardType::GOLD_500).getCardDescriptionWidget().getText()),
                ::testing::HasSubstr("1000"));
    g.driver->screenshot(FileHandle(smoke::SHOTS / "arrows-loot.png"), smoke::FRAME);
    loot.hide();
}
