#pragma once
// What the smoke runs share about the game they drive: where they find the baked resources and
// the fixtures and put their screenshots, its configuration, its window opened through the test
// driver from another folder than the game's, whether a scene is on screen with no switch under
// way, and a run's own data folder, game and window together, with what most runs do with them:
// clicks, a player's profile, a level entered.

#include "SmokeDataFolder.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/SceneBoard.h"
#include "platform/app/Keys.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/scene/Stage.h"
#include "series/boards/Hexagon.h"
#include "series/views/HexagonView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace smoke {

// The game's clock steps: a fast one while waiting for a scene, and one frame of a 60 Hz screen.
inline constexpr float FAST = 1.0f / 20;
inline constexpr float FRAME = 1.0f / 60;
// How long a scene may take to load on a busy machine under the software renderer.
inline constexpr std::chrono::milliseconds LOADING_PATIENCE{60000};
inline const std::filesystem::path FIXTURES = std::filesystem::path(testpaths::sourceDir()) / "tests" / "fixtures";
// The campaign's level files as shipped.
inline const std::filesystem::path LEVELS = std::filesystem::path(testpaths::sourceDir()) / "resources" / "levels";
inline const std::filesystem::path SHOTS = std::filesystem::path(testpaths::buildDir()) / "screenshots";
inline const std::filesystem::path RESOURCES = std::filesystem::path(testpaths::buildDir()) / "resources";

// The shipped game's configuration over those resources, or with `cheats` the developer's, whose
// board editor writes the level files of `levels` (none given: none).
inline std::unique_ptr<zoltra::app::BuildConfig> configOf(bool cheats, const std::filesystem::path& resources = RESOURCES,
                                                          const std::filesystem::path& levels = {}) {
    if (cheats) return std::make_unique<tessaria6::desktop::DebugConfig>(resources, levels);
    return std::make_unique<tessaria6::desktop::ReleaseConfig>(resources);
}

// The game's window as the shipped game configures it, started from `folder`, with the first
// frame stepped. Only the frames a run looks at (its screenshots) are drawn: the others run the
// whole game but put no pixels on the screen, which is most of a frame's cost on the software
// renderer.
inline std::unique_ptr<platform::app::TestDriver> openWindow(
    tessaria6::desktop::JynDesktopGame& game, const std::filesystem::path& folder = std::filesystem::temp_directory_path()) {
    std::filesystem::current_path(folder);
    platform::app::WindowConfig window;
    game.getConfig().configureApp(window, game);
    auto driver = std::make_unique<platform::app::TestDriver>(game, window);
    driver->setUnseenFramesDrawn(false);
    driver->step();
    return driver;
}

// The name of the scene running, empty before the first.
inline std::string runningName(tessaria6::desktop::JynDesktopGame& game) {
    const auto* context = game.getHub().getScenes().getRunningContext();
    return context ? tessaria6::SceneNames::nameOf(context->getAssetID()) : std::string();
}

inline bool sceneShown(tessaria6::desktop::JynDesktopGame& game, std::string_view name) {
    return runningName(game) == name && !game.getHub().getScenes().isSwitching();
}

// Asks for the board scene of `chapter` with the level file played as its level `sublevel`, as the
// scene graph asks for a level; the name of the scene asked for. A file that cannot be read goes
// to the scene as the graph hands it on: no level, and the cause.
inline std::string askForLevel(tessaria6::desktop::JynDesktopGame& game, const std::filesystem::path& file, int chapter,
                               int sublevel) {
    auto& board = game.getSceneArguments().board;
    board.level = chapter;
    board.sublevel = sublevel;
    board.problem.clear();
    board.file = platform::FileHandle(file);
    try {
        board.data = tessaria6::LevelQyr::read(board.file);
    } catch (const platform::Error& e) {
        board.data = tessaria6::LevelQyr{};
        board.problem = e.what();
    }
    auto& hub = game.getHub();
    std::string context = tessaria6::SceneNames::boardContext(chapter);
    hub.getScenes().gotoScene(
        hub.getAssets().getID(tessaria6::SceneNames::fileOf(context), zoltra::app::assets::AssetTypeCustom::SCENE));
    return context;
}

// Enters the board scene as askForLevel asks for it; null when the scene did not come up within
// `patience`.
inline tessaria6::scenes::SceneBoard* enterLevel(tessaria6::desktop::JynDesktopGame& game,
                                                 platform::app::TestDriver& driver, const std::filesystem::path& file,
                                                 int chapter, int sublevel, std::chrono::milliseconds patience) {
    const std::string context = askForLevel(game, file, chapter, sublevel);
    if (!driver.stepUntil([&] { return sceneShown(game, context); }, 600, 1.0f / 20, patience)) return nullptr;
    return dynamic_cast<tessaria6::scenes::SceneBoard*>(game.getHub().getScenes().getRunningScene());
}

// A click where the window shows that point of the stage, then a few frames.
inline void clickAt(platform::app::TestDriver& driver, const platform::scene::Stage& stage, float x, float y,
                    int frames = 3) {
    const auto screen = stage.stageToScreenCoordinates({x, y});
    driver.click(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    driver.step(frames, 1.0f / 60);
}

// A click in the middle of a widget where the window shows it.
inline void click(platform::app::TestDriver& driver, const platform::scene::Actor& actor, int frames = 3) {
    const auto centre = actor.localToStageCoordinates({actor.getWidth() / 2, actor.getHeight() / 2});
    clickAt(driver, *actor.getStage(), centre.x, centre.y, frames);
}

// A new player's profile, made the active one.
inline tessaria6::User& activePlayer(tessaria6::desktop::JynDesktopGame& game, const std::string& name) {
    auto& users = *game.getHub().getUsers();
    users.createPlayer(name);
    users.setActiveUser(name);
    return *tessaria6::User::of(users.getActiveUser());
}

// One smoke run's game: its own empty data folder (made before the game reads its profiles), the
// game in the shipped configuration unless the run brings another, and its window.
struct Run {
    DataFolder data;
    tessaria6::desktop::JynDesktopGame game;
    std::unique_ptr<platform::app::TestDriver> driver;

    explicit Run(const std::string& name, std::unique_ptr<zoltra::app::BuildConfig> config = nullptr)
        : data(name), game(config ? std::move(config) : std::make_unique<tessaria6::desktop::ReleaseConfig>(RESOURCES)),
          driver(openWindow(game)) {}

    bool shown(std::string_view name) { return sceneShown(game, name); }
    bool waitFor(std::string_view name, int steps = 900) {
        return driver->stepUntil([&] { return shown(name); }, steps, FAST, LOADING_PATIENCE);
    }
    template <class T> T& running() {
        auto* scene = dynamic_cast<T*>(game.getHub().getScenes().getRunningScene());
        if (scene == nullptr) throw std::runtime_error("not the scene expected: " + runningName(game) + " is running");
        return *scene;
    }
    platform::gfx::Pixmap shot(const std::string& name) {
        return driver->screenshot(platform::FileHandle(SHOTS / (name + ".png")), FRAME);
    }

    // A new player's profile, made the active one.
    tessaria6::User& player(const std::string& name) { return activePlayer(game, name); }
    // The level file played as level `sublevel` of `chapter`, entered as the scene graph enters it.
    tessaria6::scenes::SceneBoard& play(const std::filesystem::path& file, int chapter, int sublevel) {
        tessaria6::scenes::SceneBoard* scene = enterLevel(game, *driver, file, chapter, sublevel, LOADING_PATIENCE);
        if (scene == nullptr) throw std::runtime_error("the board scene is not running");
        return *scene;
    }
    // The first level, played as the scene graph plays it from the level's name, once its board
    // has come in.
    void playFirstLevel() {
        game.getHub().getScenes().getGraph().gotoScene(tessaria6::SceneNames::level(1, 1));
        ASSERT_TRUE(waitFor(tessaria6::SceneNames::board(1)));
        driver->step(30, FRAME);
    }
    void clickAt(const platform::scene::Stage& stage, float x, float y, int frames = 3) {
        smoke::clickAt(*driver, stage, x, y, frames);
    }
    void click(const platform::scene::Actor& actor, int frames = 3) { smoke::click(*driver, actor, frames); }
    // Clicks the cell where the window shows it.
    void clickCell(const tessaria::boards::Hexagon& cell) {
        using tessaria::views::HexagonView;
        const HexagonView* view = HexagonView::of(&cell);
        const auto centre = view->localToStageCoordinates({HexagonView::Dimensions::width / 2, HexagonView::Dimensions::height / 2});
        clickAt(*view->getStage(), centre.x, centre.y);
    }
    // The same once the board waits for a click; false when it never does.
    bool clickCell(tessaria6::scenes::BoardHub& hub, const tessaria::boards::Hexagon& cell) {
        if (!driver->stepUntil([&] { return hub.isWaitingForClick(); }, 1200, FRAME)) return false;
        clickCell(cell);
        return true;
    }
    // A developer key: the key with Control held, then a few frames.
    void pressWithControl(platform::app::Key key) {
        driver->keyDown(platform::app::Key::ControlLeft);
        driver->tapKey(key);
        driver->keyUp(platform::app::Key::ControlLeft);
        driver->step(3, FRAME);
    }
};

// A run that starts where the game opens, once the main menu is shown.
struct MenuRun : Run {
    explicit MenuRun(const std::string& name, std::unique_ptr<zoltra::app::BuildConfig> config = nullptr)
        : Run(name, std::move(config)) {
        EXPECT_TRUE(waitFor(tessaria6::SceneNames::MAIN_MENU));
    }
};

} // namespace smoke
