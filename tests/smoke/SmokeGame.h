#pragma once
// What the smoke runs share about the game they drive: its window opened through the test driver
// from another folder than the game's, and whether a scene is on screen with no switch under way.

#include "framework/app/assets/AssetTypeCustom.h"
#include "game/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/board/SceneBoard.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include <chrono>

#include <filesystem>
#include <memory>
#include <string_view>

namespace smoke {

// The game's window as the shipped game configures it, with the first frame stepped.
inline std::unique_ptr<platform::app::TestDriver> openWindow(tessaria6::desktop::JynDesktopGame& game) {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    platform::app::WindowConfig window;
    game.getConfig().configureApp(window, game);
    auto driver = std::make_unique<platform::app::TestDriver>(game, window);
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

} // namespace smoke
