// A level played in the board scene as a player plays it, under Xvfb through the test driver: the
// level is read from its file and switched to as the scene graph does, the stored winning clicks
// are clicked on the cells where the window shows them, chain by chain, until the board is won;
// the win is in the player's profile file with the place to go on from, and the retry button
// builds the level again; a board that fills without a group is lost and says so. The screen
// after 1.5 s of play, during the well-done celebration and with the victory window open is saved
// in <build dir>/screenshots/board-start.png, board-well-done.png and board-won.png, the lost
// board in board-lost.png.

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/levels/LevelTrace.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/BoardSession.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/ComponentMessages.h"
#include "game/scenes/ui/hud/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "framework/widgets/SuperLabel.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "series/views/HexagonView.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;

namespace {

constexpr float FAST = 1.0f / 20;
constexpr float FRAME = 1.0f / 60;
constexpr std::chrono::milliseconds LOADING_PATIENCE{60000};
const fs::path FIXTURES = fs::path(TESSARIA_SOURCE_DIR) / "tests" / "fixtures";
const fs::path SHOTS = fs::path(TESSARIA_BUILD_DIR) / "screenshots";

struct Game {
    smoke::DataFolder data{"board"};
    desktop::JynDesktopGame game{std::make_unique<desktop::ReleaseConfig>(fs::path(TESSARIA_BUILD_DIR) / "resources")};
    std::unique_ptr<platform::app::TestDriver> driver = smoke::openWindow(game);

    bool shown(std::string_view name) { return smoke::sceneShown(game, name); }
    // The level file played as level `sublevel` of chapter `chapter`, the game's source seeded.
    scenes::SceneBoard& play(const fs::path& file, int chapter, int sublevel, std::uint64_t seed) {
        auto& board = game.getSceneArguments().board;
        board.level = chapter;
        board.sublevel = sublevel;
        board.data = LevelQyr::read(FileHandle(file));
        game.getRandom().game.setSeed(seed);
        // As the scene graph enters a level whose file it has read.
        auto& hub = game.getHub();
        hub.getScenes().gotoScene(hub.getAssets().getID(SceneNames::fileOf(SceneNames::board(chapter)),
                                                        zoltra::app::assets::AssetTypeCustom::SCENE));
        EXPECT_TRUE(driver->stepUntil([&] { return shown(SceneNames::board(chapter)); }, 600, FAST, LOADING_PATIENCE));
        auto* scene = dynamic_cast<scenes::SceneBoard*>(game.getHub().getScenes().getRunningScene());
        if (scene == nullptr) throw std::runtime_error("the board scene is not running");
        return *scene;
    }
    // Clicks the cell where the window shows it, once the controller waits for a click.
    bool click(scenes::BoardHub& hub, tessaria::boards::Hexagon& cell) {
        if (!driver->stepUntil([&] { return hub.isWaitingForClick(); }, 1200, FRAME)) return false;
        const auto* view = tessaria::views::HexagonView::of(&cell);
        const auto centre = view->localToStageCoordinates(
            {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2});
        const auto screen = view->getStage()->stageToScreenCoordinates(centre);
        driver->click(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
        driver->step(3, FRAME);
        return true;
    }
    // Clicks the middle of a button where the window shows it.
    void click(const platform::scene::Actor& button) {
        const auto centre = button.localToStageCoordinates({button.getWidth() / 2, button.getHeight() / 2});
        const auto screen = button.getStage()->stageToScreenCoordinates(centre);
        driver->click(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
        driver->step(3, FRAME);
    }
    // The interface's message box, where the session's dialogs stand.
    static const scenes::MessageBoxExt& messageBox(const scenes::SceneBoard& scene) {
        auto* hud = scene.getInterface();
        if (hud == nullptr) throw std::runtime_error("the board scene has no interface");
        return hud->get<scenes::ui::ComponentMsgBox>(scenes::ui::BoardUI::ComponentType::MESSAGE_BOX).getMessageBox();
    }
    void newPlayer(std::string_view name) {
        auto* users = game.getHub().getUsers();
        ASSERT_NE(users, nullptr);
        ASSERT_EQ(users->createPlayer(name), zoltra::app::users::IUserManager::ProfileError::NONE);
        users->setActiveUser(name);
    }
};

} // namespace

TEST(BoardSmoke, AStoredWinIsClickedToVictoryAndTheLevelCanBeRetried) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, FAST, LOADING_PATIENCE));
    g.newPlayer("Mira");
    const levels::LevelTrace trace = levels::LevelTrace::read(FileHandle(FIXTURES / "solutions" / "generators-trace.json"));
    scenes::SceneBoard& scene = g.play(FIXTURES / "solutions" / trace.level, 1, 1, static_cast<std::uint64_t>(trace.seed));
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    EXPECT_TRUE(scene.getProblem().empty());
    // The interface stands over the level: its top bar names the level played.
    ASSERT_NE(scene.getInterface(), nullptr);
    EXPECT_TRUE(scene.getInterface()->has(scenes::ui::BoardUI::ComponentType::TOP_BAR));

    // The board comes in, then waits for the first scale.
    g.driver->step(90, FRAME);
    EXPECT_TRUE(hub->isRunning());
    g.driver->screenshot(FileHandle(SHOTS / "board-start.png"), FRAME);

    for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
        tessaria::boards::Hexagon* cell = hub->board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
        ASSERT_TRUE(tessaria::boards::Hexagon::isPresent(cell)) << "click " << i / 2;
        ASSERT_TRUE(g.click(*hub, *cell)) << "the controller never waited for click " << i / 2;
        ASSERT_FALSE(hub->isLost()) << "lost after click " << i / 2;
    }
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200, FRAME));
    EXPECT_GE(hub->getPlays(), static_cast<int>(trace.clicks.size() / 2) / 3);
    scenes::BoardSession* session = scene.getSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getState(), scenes::BoardSession::State::VICTORY);
    EXPECT_EQ(session->getLoot().currentFirstTime, session->getLoot().currentTime);
    // The well-done celebration plays, then the victory window opens over the board and its
    // caskets drop into place.
    scenes::ui::BoardUI* hud = scene.getInterface();
    ASSERT_NE(hud, nullptr);
    const auto windowShown = [&] {
        return hud->has(scenes::ui::BoardUI::ComponentType::VICTORY) &&
               hud->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY).isVisible();
    };
    g.driver->step(120, FRAME);
    g.driver->screenshot(FileHandle(SHOTS / "board-well-done.png"), FRAME);
    EXPECT_TRUE(g.driver->stepUntil(windowShown, 360, FRAME));
    g.driver->step(60, FRAME);
    g.driver->screenshot(FileHandle(SHOTS / "board-won.png"), FRAME);

    // The win is saved: the level is completed, its first time kept, and the player goes on from
    // the next level (or the mode selection while its file is missing).
    const bool nextExists = fs::exists(fs::path(TESSARIA_BUILD_DIR) / "resources" / "levels" / "1-2.json");
    const platform::json::Value saved = g.data.profile("Mira");
    ASSERT_NE(saved.find("savedWhere"), nullptr) << g.data.profileText();
    EXPECT_EQ(saved.find("savedWhere")->asString(), nextExists ? "board1-2" : std::string(SceneNames::MODE_SELECTION));
    ASSERT_NE(saved.find("completedLevels"), nullptr) << g.data.profileText();
    ASSERT_EQ(saved.find("completedLevels")->asArray().size(), 1u);
    EXPECT_EQ(saved.find("completedLevels")->asArray()[0].asString(), "_1_1");
    EXPECT_NE(saved.find("firstTimes"), nullptr);
    EXPECT_NE(saved.find("victoriesAfterTavern"), nullptr);

    // The player asks for the level again from the victory window (from the box that stands
    // for it while the interface has none): the level is built afresh and nothing of the won game
    // is left.
    if (hud->has(scenes::ui::BoardUI::ComponentType::VICTORY)) {
        auto& window = hud->get<scenes::ui::ComponentVictoryWindow>(scenes::ui::BoardUI::ComponentType::VICTORY);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.getFigures().level, 1);
        // The window comes in before its buttons take clicks.
        g.driver->step(120, FRAME);
        g.click(window.getRetry());
    } else {
        const scenes::MessageBoxExt& box = g.messageBox(scene);
        ASSERT_TRUE(box.isShown());
        EXPECT_EQ(std::string(box.getTitle().getText()), "Well done!");
        g.click(box.getCancel());
    }
    EXPECT_EQ(hub->getBuilds(), 2);
    EXPECT_EQ(session->getState(), scenes::BoardSession::State::NORMAL);
    EXPECT_FALSE(session->isShouldRetry());
    EXPECT_TRUE(hub->locks().isEmpty());
    g.driver->step(2, FRAME);
    EXPECT_EQ(scene.getOutcome(), scenes::SceneBoard::Outcome::PLAYING);
    EXPECT_FALSE(hub->isWon());
    EXPECT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 600, FRAME));
    g.driver->step(60, FRAME);
    g.driver->screenshot(FileHandle(SHOTS / "board-retried.png"), FRAME);
}

TEST(BoardSmoke, ABoardFilledWithoutAGroupIsLost) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, FAST, LOADING_PATIENCE));
    scenes::SceneBoard& scene = g.play(FIXTURES / "levels" / "stalled.json", 2, 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    for (int row : {0, 2, 4}) ASSERT_TRUE(g.click(*hub, *hub->board().getHexagon(row, 0))) << row;
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::LOST; }, 600, FRAME));
    EXPECT_TRUE(hub->isLost());
    // The box says the board is stalled and offers the level again.
    const scenes::MessageBoxExt& box = g.messageBox(scene);
    EXPECT_TRUE(box.isShown());
    EXPECT_EQ(std::string(box.getTitle().getText()), "No room left");
    g.driver->step(30, FRAME);
    g.driver->screenshot(FileHandle(SHOTS / "board-lost.png"), FRAME);
}

TEST(BoardSmoke, ALevelThatCannotBeSetUpIsShownInTheMessageBoxByName) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, FAST, LOADING_PATIENCE));
    scenes::SceneBoard& scene = g.play(FIXTURES / "levels" / "boss.json", 3, 4, 1);
    EXPECT_EQ(scene.getBoardHub(), nullptr);
    EXPECT_NE(scene.getProblem().find("boss"), std::string::npos) << scene.getProblem();
    const scenes::MessageBoxExt* box = scene.getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    const std::string text(box->getText().getText());
    EXPECT_NE(text.find("board3-4"), std::string::npos) << text;
    EXPECT_NE(text.find("boss"), std::string::npos) << text;
    g.driver->step(30, FRAME);
    g.driver->screenshot(FileHandle(SHOTS / "board-unplayable.png"), FRAME);
}

TEST(BoardSmoke, TheFirstLevelsOfEachChapterStandOverTheirChaptersBackdrop) {
    Game g;
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, FAST, LOADING_PATIENCE));
    for (const auto& [chapter, sublevel] : {std::pair(1, 1), {2, 9}, {3, 1}, {4, 2}, {5, 1}, {5, 8}, {6, 1}, {7, 1}}) {
        const std::string name = std::to_string(chapter) + "-" + std::to_string(sublevel);
        SCOPED_TRACE(name);
        scenes::SceneBoard& scene =
            g.play(fs::path(TESSARIA_SOURCE_DIR) / "resources" / "levels" / (name + ".json"), chapter, sublevel, 1);
        ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
        EXPECT_TRUE(scene.getProblem().empty());
        // The board comes in and the level's tip shows; the screen as the player first sees it.
        g.driver->step(150, FRAME);
        EXPECT_TRUE(scene.getBoardHub()->isRunning());
        g.driver->screenshot(FileHandle(SHOTS / ("board-level-" + name + ".png")), FRAME);
    }
}
