#pragma once
// What the smoke runs share about the game they drive: its window opened through the test driver
// from another folder than the game's, and whether a scene is on screen with no switch under way.

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/board/SceneBoard.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/scene/Stage.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace smoke {

// The game's window as the shipped game configures it, with the first frame stepped. Only the
// frames a run looks at (its screenshots) are drawn: the others run the whole game but put no
// pixels on the screen, which is most of a frame's cost on the software renderer.
inline std::unique_ptr<platform::app::TestDriver> openWindow(tessaria6::desktop::JynDesktopGame& game) {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    platform::app::WindowConfig window;
    game.getConfig().configureApp(window, game);
    auto driver = std::make_unique<platform::app::TestDriver>(game, window);
    driver->setUnseenFramesDrawn(false);
    driver->step();
    return driver;
}

inline bool sceneShown(tessaria6::desktop::JynDesktopGame& game, std::string_view name) {
    auto& scenes = game.getHub().getScenes();
    const auto* context = scenes.getRunningContext();
    return context && tessaria6::SceneNames::nameOf(context->getAssetID()) == name && !scenes.isSwitching();
}

// Enters the board scene of `chapter` with the level file played as its level `sublevel`, as the
// scene graph enters a level; null when the scene did not come up within `patience`.
inline tessaria6::scenes::SceneBoard* enterLevel(tessaria6::desktop::JynDesktopGame& game,
                                                 platform::app::TestDriver& driver, const std::filesystem::path& file,
                                                 int chapter, int sublevel, std::chrono::milliseconds patience) {
    auto& board = game.getSceneArguments().board;
    board.level = chapter;
    board.sublevel = sublevel;
    board.problem.clear();
    board.data = tessaria6::LevelQyr::read(platform::FileHandle(file));
    auto& hub = game.getHub();
    const std::string context = tessaria6::SceneNames::boardContext(chapter);
    hub.getScenes().gotoScene(
        hub.getAssets().getID(tessaria6::SceneNames::fileOf(context), zoltra::app::assets::AssetTypeCustom::SCENE));
    if (!driver.stepUntil([&] { return sceneShown(game, context); }, 600, 1.0f / 20, patience)) return nullptr;
    return dynamic_cast<tessaria6::scenes::SceneBoard*>(hub.getScenes().getRunningScene());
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

} // namespace smoke
