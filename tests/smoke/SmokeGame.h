#pragma once
// What the smoke runs share about the game they drive: its window opened through the test driver
// from another folder than the game's, and whether a scene is on screen with no switch under way.

#include "game/SceneNames.h"
#include "game/desktop/JynDesktopGame.h"
#include "platform/app/TestDriver.h"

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

} // namespace smoke
