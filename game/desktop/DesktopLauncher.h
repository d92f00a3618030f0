#pragma once
// The process entry point of the desktop game. The command line is never read.
//
// The configuration is fixed when the game is built: a developer build (the TESSARIA_CHEATS
// option) runs DebugConfig, with its log lines and cheats; any other build runs ReleaseConfig.
// Nothing the player has (profile, file, key) changes which.

#include "framework/app/BuildConfig.h"

#include <memory>

namespace tessaria6::desktop {

struct DesktopLauncher {
    enum class BuildType { DEBUG, RELEASE };

    // What this executable was built as.
    static BuildType buildType();
    // The configuration of that build, its resources folder beside the executable.
    static std::unique_ptr<zoltra::app::BuildConfig> createConfig();

    // Builds the configuration and the application object, sets up the window and runs the
    // loop until the game ends; 0 then, 1 when the game could not start (the cause is written
    // to the error stream).
    static int main();
};

} // namespace tessaria6::desktop
