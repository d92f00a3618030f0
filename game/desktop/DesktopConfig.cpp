/*
 * Supplies the settings in which the player's and the developer's desktop builds differ and turns
 * them into a window setup. The derived constructors pick a Settings record and the folders; the
 * base constructor makes those folders absolute, so a later change of working directory does not
 * move them. configureApp then fills the window configuration and stores the fitted size. This
 * object owns the window listener, so it has to live as long as the window that uses it.
 */
#include "game/desktop/DesktopConfig.h"

#include "framework/app/WindowFit.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/desktop/WindowResolution.h"

#include <cassert>

namespace tessaria6::desktop {

namespace assets = zoltra::app::assets;

std::filesystem::path resourcesBesideExecutable() {
    return platform::executableFolder().path() / "resources";
}

// Normalising is done on the text of the path: "/game/bin/../resources" becomes "/game/resources".
// An empty levels path is kept empty, because getLevels takes emptiness as the sign to fall back
// to the base class's folder.
DesktopConfig::DesktopConfig(Settings settings, std::filesystem::path resources, std::filesystem::path levels)
    : appName_(std::move(settings.appName)), windowTitle_(std::move(settings.windowTitle)),
      assetsDir_(std::filesystem::absolute(resources).lexically_normal()),
      levelsDir_(levels.empty() ? levels : std::filesystem::absolute(levels).lexically_normal()),
      userClass_(User::userClass()),
      logLevel_(settings.logLevel), cheats_(settings.cheats), startInFullscreen_(settings.startInFullscreen) {}

std::string DesktopConfig::getFirstSceneForNewPlayer() const {
    return std::string(SceneNames::FIRST_SCENE_FOR_NEW_PLAYER);
}

// A size whose file does not exist is left out, so the list can end up shorter or empty. Clearing
// first keeps a repeated call from listing the icons twice.
void DesktopConfig::setIcons(platform::app::WindowConfig& config) const {
    config.icons.clear();
    const platform::FileHandle images = getResources().child(assets::TEXTURE_FOLDER.folder);
    for (int size : assets::WINDOW_ICON_SIZES) {
        const platform::FileHandle icon = images.child(assets::fileName(assets::windowIconName(size), assets::TEXTURE_FOLDER));
        if (icon.exists()) config.icons.push_back(icon);
    }
}

void DesktopConfig::configureApp(platform::app::WindowConfig& config, zoltra::app::JynApplicationListener& listener) {
    configureApp(config, listener, platform::app::Application::primaryMonitorMode());
}

void DesktopConfig::configureApp(platform::app::WindowConfig& config, zoltra::app::JynApplicationListener& listener,
                                 const platform::app::VideoMode& monitor) {
    // Another kind of listener trips the assert; where asserts are compiled out, the window
    // listener is left unset and the rest of the setup still runs.
    auto* game = dynamic_cast<JynDesktopGame*>(&listener);
    assert(game && "the desktop window serves the desktop game");
    if (game) {
        // The configuration gets a raw pointer. A second call destroys the earlier listener, so a
        // configuration filled before must be out of use by then.
        windowListener_ = std::make_unique<DesktopWindowListener>(*game);
        config.windowListener = windowListener_.get();
    }
    // The window listener pauses and resumes the screen itself.
    config.pauseWhenUnfocused = false;
    setIcons(config);
    config.title = windowTitle_;
    config.resizable = false;
    const zoltra::app::WindowSize fitted = WindowResolution::getIdealSize(monitor);
    config.windowedWidth = fitted.width;
    config.windowedHeight = fitted.height;
    WindowResolution::setSizeLimits(config, fitted.width, fitted.height);
    WindowResolution::center(config, monitor, fitted.width, fitted.height);
    // Until this line getWindowResolution answers 1920 by 1200. JynGame::createHub reads it, so
    // configureApp has to run before the game is created.
    windowResolution_ = {fitted.width, fitted.height};
}

ReleaseConfig::ReleaseConfig() : ReleaseConfig(resourcesBesideExecutable()) {}

// The application name names the player's data folder, whose names are all lower case.
ReleaseConfig::ReleaseConfig(std::filesystem::path resources)
    : DesktopConfig(Settings{"tessaria", "Tessaria", platform::LogLevel::None, false, true}, std::move(resources)) {}

DebugConfig::DebugConfig() : DebugConfig(resourcesBesideExecutable(), sourceLevelsFolder()) {}

// Settings is filled by position: the last two values turn cheats on and full screen off.
DebugConfig::DebugConfig(std::filesystem::path resources, std::filesystem::path levels)
    : DesktopConfig(Settings{"tessaria-debug", "Tessaria (debug)", platform::LogLevel::Debug, true, false},
                    std::move(resources), std::move(levels)) {}

// The macro has no fallback in this file, which also holds ReleaseConfig, so a release build needs
// it defined too.
std::filesystem::path sourceLevelsFolder() { return std::filesystem::path(TESSARIA_SOURCE_LEVELS); }

platform::FileHandle DesktopConfig::getLevels() const {
    if (levelsDir_.empty()) return BuildConfig::getLevels();
    return platform::FileHandle(levelsDir_);
}

} // namespace tessaria6::desktop
