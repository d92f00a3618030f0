#include "game/desktop/DesktopLauncher.h"

#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"

#include <iostream>

namespace tessaria6::desktop {

int DesktopLauncher::main() {
    try {
        JynDesktopGame game(std::make_unique<ReleaseConfig>());
        platform::app::WindowConfig window;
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
