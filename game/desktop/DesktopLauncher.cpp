/*
 * Starts the process: it picks the configuration of the build, gives it to the game, lets it
 * prepare the window and runs the loop. The three objects live inside the try block, so the
 * application is destroyed before the window configuration and the game it was given.
 */
#include "game/desktop/DesktopLauncher.h"

#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"

#include <iostream>

#ifndef TESSARIA_CHEATS
// A build that does not set the option counts as 0 and so becomes a release build.
#define TESSARIA_CHEATS 0
#endif

namespace tessaria6::desktop {

DesktopLauncher::BuildType DesktopLauncher::buildType() {
    return TESSARIA_CHEATS ? BuildType::DEBUG : BuildType::RELEASE;
}

std::unique_ptr<zoltra::app::BuildConfig> DesktopLauncher::createConfig() {
    if (buildType() == BuildType::DEBUG) return std::make_unique<DebugConfig>();
    return std::make_unique<ReleaseConfig>();
}

int DesktopLauncher::main() {
    try {
        JynDesktopGame game(createConfig());
        platform::app::WindowConfig window;
        // The window configuration must be complete before the application is constructed from it.
        game.getConfig().configureApp(window, game);
        platform::app::Application application(game, window);
        application.run();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "Tessaria could not start: " << e.what() << '\n';
        return 1;
    }
}

} // namespace tessaria6::desktop
