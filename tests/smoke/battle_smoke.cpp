// The battle against a column of enemies as a player meets it, under Xvfb through the test driver:
// a floaters level three seconds in, with its column, its target marker and the plate of moves
// left; the same column after hits (one floater low and red, one destroyed) and a monster's
// attack with its line; and the pit with its
// random column and its counter of enemy turns. Screenshots go to <build dir>/screenshots/
// battle-floaters.png, battle-hits.png and battle-pit.png.

#include "framework/app/assets/AssetTypeCustom.h"
#include "game/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/scenes/battle/EnemyFloaterSystem.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/ComponentCounters.h"
#include "game/scenes/ui/hud/ComponentEnemyFloater.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using T = scenes::ui::BoardUI::ComponentType;

namespace {

constexpr float FAST = 1.0f / 20;
constexpr float FRAME = 1.0f / 60;
constexpr std::chrono::milliseconds LOADING_PATIENCE{60000};
const fs::path FIXTURES = fs::path(TESSARIA_SOURCE_DIR) / "tests" / "fixtures";
const fs::path SHOTS = fs::path(TESSARIA_BUILD_DIR) / "screenshots";
const fs::path RESOURCES = fs::path(TESSARIA_BUILD_DIR) / "resources";

struct Game {
    smoke::DataFolder data{"battle"};
    desktop::JynDesktopGame game{std::make_unique<desktop::ReleaseConfig>(RESOURCES)};
    std::unique_ptr<platform::app::TestDriver> driver = smoke::openWindow(game);

    Game() {
        EXPECT_TRUE(driver->stepUntil([&] { return smoke::sceneShown(game, SceneNames::MAIN_MENU); }, 600, FAST,
                                      LOADING_PATIENCE));
        auto* users = game.getHub().getUsers();
        users->createPlayer("Tester");
        users->setActiveUser("Tester");
    }
    scenes::SceneBoard& play(const fs::path& file, int chapter, int sublevel) {
        scenes::SceneBoard* scene = smoke::enterLevel(game, *driver, file, chapter, sublevel, LOADING_PATIENCE);
        if (scene == nullptr) throw std::runtime_error("the board scene is not running");
        return *scene;
    }
};

} // namespace

TEST(BattleSmoke, AFloatersLevelShowsItsColumnAndTakesHits) {
    Game g;
    scenes::SceneBoard& scene = g.play(FIXTURES / "levels" / "floaters.json", 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    g.driver->step(180, FRAME);
    EXPECT_TRUE(column->isActive());
    ASSERT_NE(hub->getBoardUI(), nullptr);
    auto& views = hub->getBoardUI()->get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    ASSERT_EQ(views.getVisualCount(), 4);
    for (int view = 0; view < 4; ++view) EXPECT_TRUE(views.getVisual(view).imgAvatar->isVisible()) << view;
    EXPECT_EQ(views.getTargetVisual(), column->getFloaters()[0].visualIndex);
    g.driver->screenshot(FileHandle(SHOTS / "battle-floaters.png"), FRAME);

    // The soldier falls; the red soldier is left low, its bar red.
    const int soldier = column->getFloaters()[0].visualIndex;
    const int red = column->getFloaters()[1].visualIndex;
    column->hitEnemy(red, 150);
    EXPECT_TRUE(views.getVisual(red).imgEnergyBarFillRed->isVisible());
    EXPECT_FALSE(views.getVisual(red).imgEnergyBarFill->isVisible());
    column->hitEnemy(soldier, 500);
    EXPECT_FALSE(views.getVisual(soldier).imgAvatar->isVisible());
    EXPECT_EQ(column->getAliveCount(), 3);
    // The monster strikes the chain and says so.
    int attacked = 0;
    column->enemyAttack(3, [&attacked] { ++attacked; });
    EXPECT_EQ(attacked, 1);
    EXPECT_TRUE(views.getVisual(column->getFloaters()[3].visualIndex).lblMsgBox->isVisible());
    g.driver->step(30, FRAME);
    g.driver->screenshot(FileHandle(SHOTS / "battle-hits.png"), FRAME);
    g.driver->step(300, FRAME);
    // The destroyed floater's flight to the goal panel has ended; nothing holds the board up.
    EXPECT_TRUE(hub->locks().isEmpty());
}

TEST(BattleSmoke, ThePitDrawsItsColumnAndCountsTheEnemyTurns) {
    Game g;
    scenes::SceneBoard& scene = g.play(FIXTURES / "levels" / "pit" / "100-1.json", SceneNames::PIT_CHAPTER, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    g.driver->step(180, FRAME);
    EXPECT_TRUE(column->isActive());
    EXPECT_EQ(column->getTotalCount(), 2);
    auto& counter = hub->getBoardUI()->get<scenes::ui::ComponentPitCounter>(T::PIT_COUNTER);
    EXPECT_TRUE(counter.getCounter().isVisible());
    EXPECT_EQ(std::string(counter.getCounter().getText()), "10");
    g.driver->screenshot(FileHandle(SHOTS / "battle-pit.png"), FRAME);
}
