#pragma once
// The build configurations of the desktop game. The launcher builds ReleaseConfig, or DebugConfig
// (log lines, cheats) in a build with the TESSARIA_CHEATS option (DesktopLauncher).
//
// configureApp prepares the window before the loop starts: the window listener, the four icons,
// the title, a size that cannot be changed by the player, fitted 16:10 to the primary monitor
// below a margin of 8 % of its height, its limits and its centred position; the fitted size
// becomes the window resolution. Whether the game runs full screen is the profile's to decide.

#include "framework/app/BuildConfig.h"
#include "game/desktop/DesktopWindowListener.h"

#include <memory>
#include <string>

namespace tessaria6::desktop {

class DesktopConfig : public zoltra::app::BuildConfig {
public:
    void configureApp(platform::app::WindowConfig& config, zoltra::app::JynApplicationListener& listener) override;
    // The same against a given monitor mode.
    void configureApp(platform::app::WindowConfig& config, zoltra::app::JynApplicationListener& listener,
                      const platform::app::VideoMode& monitor);
    std::string getFirstSceneForNewPlayer() const override;
    platform::LogLevel getLogLevel() const override { return logLevel_; }
    std::optional<std::string> getMusicForNewPlayer() const override { return std::nullopt; }
    std::string getName() const override { return appName_; }
    zoltra::types::Pair<int> getResolution() const override { return resolution_; }
    platform::FileHandle getResources() const override { return platform::FileHandle(assetsDir_); }
    platform::FileHandle getLevels() const override;
    zoltra::app::users::UserClass getUserClass() const override { return userClass_; }
    zoltra::types::Pair<int> getWindowResolution() const override { return windowResolution_; }
    bool hasCheats() const override { return cheats_; }
    void locateResources() override {}
    void setUserClass(zoltra::app::users::UserClass) override {}
    bool trapQuit() const override { return true; }

    const std::string& getWindowTitle() const { return windowTitle_; }
    bool startsInFullscreen() const { return startInFullscreen_; }

protected:
    struct Settings {
        std::string appName;
        std::string windowTitle;
        platform::LogLevel logLevel;
        bool cheats;
        bool startInFullscreen;
    };
    // `resources`: the resources folder (beside the executable unless given); `levels`: the level
    // files' folder, the resources' own when empty.
    DesktopConfig(Settings settings, std::filesystem::path resources, std::filesystem::path levels = {});

private:
    void setIcons(platform::app::WindowConfig& config) const;

    std::string appName_;
    std::string windowTitle_;
    std::filesystem::path assetsDir_;
    std::filesystem::path levelsDir_;
    zoltra::types::Pair<int> resolution_{1920, 1200};
    zoltra::types::Pair<int> windowResolution_{1920, 1200};
    zoltra::app::users::UserClass userClass_;
    platform::LogLevel logLevel_;
    bool cheats_;
    bool startInFullscreen_;
    std::unique_ptr<DesktopWindowListener> windowListener_;
};

class ReleaseConfig final : public DesktopConfig {
public:
    // The resources folder beside the executable.
    ReleaseConfig();
    explicit ReleaseConfig(std::filesystem::path resources);
};

// The developer's build reads and writes the level files of the source tree itself, so that what
// the board editor saves outlives the next bake of the resources; tests name a folder of their own.
class DebugConfig final : public DesktopConfig {
public:
    DebugConfig();
    explicit DebugConfig(std::filesystem::path resources, std::filesystem::path levels = {});
};

// The source tree's levels folder, an absolute path compiled into the developer's build.
std::filesystem::path sourceLevelsFolder();

// The resources folder beside the running executable, as an absolute path.
std::filesystem::path resourcesBesideExecutable();

} // namespace tessaria6::desktop
