// The way from a won board through the village, as a player goes it, under Xvfb through the test
// driver with the game's source seeded: a player with the blade, the tavern due and coins enough
// wins a level by clicks; the victory window's Continue leads to the power chamber, where the
// blade's step is bought (the file: level 2, the coins less 1000); the chamber's exit opens the
// tavern, where a bet of 500 is lost to the empty-pot card and taken: the file holds the coins
// less 500 and no victories since the tavern. A win whose save fails is told over the victory
// window, which waits until the player closed the box. Screens are saved in
// <build dir>/screenshots/won-board-*.png.

#include "FailingFolders.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/users/UserManager.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/levels/LevelTrace.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SaveNotice.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/tavern/SceneTavern.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/village/SceneVillage.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using FPU = scenes::SceneVillage::FPU;

namespace {


struct Won {
    scenes::SceneBoard* scene = nullptr;
    scenes::ui::ComponentVictoryWindow* window = nullptr;
};

struct Game : smoke::Run {
    Game() : Run("won-board") {}
    // Level 1-1 played by the stored clicks of a won game, up to its victory window on screen;
    // `beforeWin` runs once the board is in, before the first click.
    void winByTrace(Won& won, const std::function<void()>& beforeWin = {}) {
        const levels::LevelTrace trace =
            levels::LevelTrace::read(FileHandle(smoke::FIXTURES / "solutions" / "generators-trace.json"));
        auto& board = game.getSceneArguments().board;
        board.level = 1;
        board.sublevel = 1;
        board.data = LevelQyr::read(FileHandle(smoke::FIXTURES / "solutions" / trace.level));
        game.getRandom().game.setSeed(static_cast<std::uint64_t>(trace.seed));
        auto& hub = game.getHub();
        hub.getScenes().gotoScene(
            hub.getAssets().getID(SceneNames::fileOf(SceneNames::board(1)), zoltra::app::assets::AssetTypeCustom::SCENE));
        ASSERT_TRUE(waitFor(SceneNames::board(1)));
        auto& scene = running<scenes::SceneBoard>();
        won.scene = &scene;
        scenes::BoardHub* level = scene.getBoardHub();
        ASSERT_NE(level, nullptr) << scene.getProblem();
        driver->step(90, smoke::FRAME);
        if (beforeWin) beforeWin();
        for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
            tessaria::boards::Hexagon* cell = level->board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
            ASSERT_TRUE(tessaria::boards::Hexagon::isPresent(cell)) << "click " << i / 2;
            ASSERT_TRUE(clickCell(*level, *cell)) << "the controller never waited for click " << i / 2;
        }
        ASSERT_TRUE(driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200, smoke::FRAME));
        scenes::ui::BoardUI* ui = scene.getInterface();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->has(scenes::ui::BoardUI::ComponentType::VICTORY));
        won.window = &ui->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY);
        ASSERT_TRUE(driver->stepUntil([&] { return won.window->isVisible(); }, 600, smoke::FRAME));
    }

    int storedInt(std::string_view key, int absent) {
        const platform::json::Value p = data.profile("Zarya");
        const platform::json::Value* v = p.find(key);
        return v ? v->asInt() : absent;
    }
    int storedBladeLevel() {
        const platform::json::Value p = data.profile("Zarya");
        const platform::json::Value* v = p.find("fpuLevel");
        return v && !v->asArray().empty() ? v->asArray()[0].asInt() : 1;
    }
};

} // namespace

TEST(WonBoardSmoke, AWinLeadsThroughThePowerChamberToTheTavernAndEachStepIsSaved) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    auto& users = *g.game.getHub().getUsers();
    User& zarya = smoke::activePlayer(g.game, "Zarya");
    zarya.setFPUAvailable(FPU::BLADE);
    zarya.setPowerChamberTutorialSeen(true);
    zarya.setCoins(1600);
    for (int v = 0; v < 4; ++v) zarya.registerVictoryAfterTavern();
    ASSERT_TRUE(users.saveAll());

    // The level won by its stored clicks.
    Won won;
    ASSERT_NO_FATAL_FAILURE(g.winByTrace(won));
    auto& window = *won.window;
    g.driver->step(180, smoke::FRAME);
    g.shot("won-board-victory");
    const int coinsAfterWin = zarya.getCoins();
    ASSERT_GE(coinsAfterWin, 1600);
    g.click(window.getOK());

    // The chamber, with the level's route to follow.
    ASSERT_TRUE(g.waitFor(SceneNames::VILLAGE));
    const std::string route = g.game.getSceneArguments().village.nextScene;
    EXPECT_EQ(route, SceneNames::level(1, 2));
    auto& chamber = g.running<scenes::SceneVillage>();
    g.driver->step(200, smoke::FRAME);
    g.shot("won-board-chamber");
    ASSERT_TRUE(chamber.partsOf(0).buy->isVisible());
    g.click(*chamber.partsOf(0).buy);
    EXPECT_EQ(g.storedBladeLevel(), 2);
    EXPECT_EQ(g.storedInt("coins", 0), coinsAfterWin - 1000);
    g.driver->step(30, smoke::FRAME);
    g.shot("won-board-bought");

    // Still due: the exit opens the tavern, which takes the route on and clears the victories. Its
    // table is drawn from the game's source, seeded here for a table with an empty-pot card.
    g.game.getRandom().game.setSeed(1);
    g.click(*chamber.getDefaultStage()->getRoot().findActor("btnExitText"));
    ASSERT_TRUE(g.waitFor(SceneNames::TAVERN));
    EXPECT_EQ(g.game.getSceneArguments().tavern.nextScene, route);
    EXPECT_EQ(g.storedInt("victoriesAfterTavern", 0), 0);
    auto& tavern = g.running<scenes::SceneTavern>();
    g.driver->step(150, smoke::FRAME);
    ASSERT_TRUE(tavern.isBetPanelShown());
    g.click(tavern.w("btnBet500"));
    // The bet flies to the bag before the table takes a pick.
    g.driver->step(120, smoke::FRAME);
    ASSERT_EQ(tavern.getGame().getBet(), 500);
    g.shot("won-board-tavern-table");

    // The empty-pot card turned, then the pot taken.
    scenes::SceneTavern::ModifierProvider* nul = nullptr;
    for (auto* p : tavern.getProviders())
        if (scenes::SceneTavern::faceOf(*p) == scenes::TavernGame::BetModifier::NUL) nul = p;
    ASSERT_NE(nul, nullptr) << "the table holds no empty-pot card";
    g.clickAt(*tavern.getDefaultStage(), nul->getX() + 85, nul->getY() + 115);
    EXPECT_TRUE(nul->isSelected());
    g.driver->step(60, smoke::FRAME);
    EXPECT_EQ(tavern.getOutcome(), 0);
    g.click(tavern.w("btnPull"));
    g.driver->step(90, smoke::FRAME);
    ASSERT_TRUE(tavern.isSummaryShown());
    g.shot("won-board-tavern-summary");
    g.click(tavern.w("btnVictoryOK"));
    EXPECT_EQ(g.storedInt("coins", 0), coinsAfterWin - 1000 - 500);
    EXPECT_EQ(g.storedInt("victoriesAfterTavern", 0), 0);
    // And on along the route: the next level, through the story told before it.
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::story(1)) || g.shown(SceneNames::board(1)); }, 900,
                                    smoke::FAST, smoke::LOADING_PATIENCE))
        << smoke::runningName(g.game);
}

// The save of a win fails (a failure injected into the write, or a read-only data folder where the
// run may mount one): the box saying so stands over the victory window at once, takes the clicks
// meant for the window under it, and once closed the failure counts as told: Continue leads on.
TEST(WonBoardSmoke, AWinWhoseSaveFailsIsToldOverTheVictoryWindowBeforeContinue) {
    struct Case {
        bool mounted;
        std::string cause;
        std::string shot;
    };
    for (const Case& c : {Case{false, "write failed", "won-board-save-failed"},
                          Case{true, "Read-only file system", "won-board-save-read-only"}}) {
        SCOPED_TRACE(c.shot);
        Game g;
        ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
        auto* users = dynamic_cast<zoltra::app::users::UserManager*>(g.game.getHub().getUsers());
        ASSERT_NE(users, nullptr);
        smoke::activePlayer(g.game, "Zarya");
        ASSERT_TRUE(users->saveAll());
        // The file as the level's start saved it.
        std::string before;
        std::optional<testfolders::MountedFolder> readOnly;
        Won won;
        ASSERT_NO_FATAL_FAILURE(g.winByTrace(won, [&] {
            before = g.data.profileText();
            if (!c.mounted) {
                users->setWriteOptions({.keepBackup = true, .failAfterBytes = 10});
                return;
            }
            readOnly.emplace(g.data.profileFile().parent_path(), testfolders::MountedFolder::Kind::READ_ONLY);
        }));
        if (readOnly && !readOnly->refused().empty()) GTEST_SKIP() << readOnly->refused();
        EXPECT_EQ(g.data.profileText(), before) << "the win did not reach the file";

        scenes::MessageBoxExt* box = won.scene->noticeBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(g.driver->stepUntil([&] { return box->isShown(); }, 10, smoke::FRAME)) << "no box told the failure";
        EXPECT_EQ(std::string(box->getTitle().getText()), "Not saved");
        const std::string text(box->getText().getText());
        EXPECT_THAT(text, ::testing::HasSubstr(g.data.profileFile().parent_path().string())) << text;
        EXPECT_THAT(text, ::testing::HasSubstr(c.cause)) << text;
        g.driver->step(120, smoke::FRAME);
        g.shot(c.shot);

        // Continue is under the box: the click stays in the box, and the board waits.
        ASSERT_TRUE(won.window->isVisible());
        g.click(won.window->getOK());
        g.driver->step(30, smoke::FRAME);
        EXPECT_TRUE(g.shown(SceneNames::board(1))) << "Continue led on under the box, to " << smoke::runningName(g.game);
        EXPECT_TRUE(box->isShown());
        EXPECT_TRUE(g.game.getSaveNotice().isOwed(users->getSaveFailures())) << "told before the box was closed";

        // The box's own OK is what a click there reaches; once closed, the failure was told.
        g.click(box->getOK());
        EXPECT_FALSE(box->isShown());
        EXPECT_FALSE(g.game.getSaveNotice().isOwed(users->getSaveFailures()));
        g.driver->step(10, smoke::FRAME);
        EXPECT_FALSE(box->isShown()) << "a failure once told is not told again";
        ASSERT_TRUE(won.window->isVisible());

        users->setWriteOptions({});
        readOnly.reset();
        g.click(won.window->getOK());
        ASSERT_TRUE(g.driver->stepUntil([&] { return !g.shown(SceneNames::board(1)); }, 900, smoke::FAST, smoke::LOADING_PATIENCE))
            << "Continue did not lead on";
    }
}
