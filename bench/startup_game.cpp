// The game started as its launcher starts it (release configuration, resources beside the
// executable, the real clock), reporting for bench/startup when its first frame was drawn, when the
// main menu stood on the screen, and its memory then. Times are wall-clock nanoseconds since the
// epoch, so that the script can count from the moment it launched the program.

#include "ProcessMemory.h"
#include "game/desktop/JynGame.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "platform/app/Application.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace {

long long wallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main() {
    using namespace tessaria6;
    try {
        desktop::JynDesktopGame game(std::make_unique<desktop::ReleaseConfig>());
        platform::app::WindowConfig window;
        game.getConfig().configureApp(window, game);
        platform::app::Application app(game, window);

        // The launcher's loop, watching the scenes go by (the game makes them in its first frame).
        auto atMenu = [&] {
            auto& scenes = game.getHub().getScenes();
            const auto* context = scenes.getRunningContext();
            return context && SceneNames::nameOf(context->getAssetID()) == SceneNames::MAIN_MENU &&
                   !scenes.isSwitching();
        };
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        long long firstFrame = 0;
        long long menu = 0;
        int menuFrames = 0;
        bool first = true;
        // The menu counts as shown once it has stood for half a second of frames.
        while (menuFrames < 30) {
            const auto now = std::chrono::steady_clock::now();
            const float delta = first ? 0.0f : std::chrono::duration<float>(now - last).count();
            last = now;
            if (!app.frame(delta)) {
                std::fprintf(stderr, "startup: the game ended before its main menu\n");
                return 1;
            }
            if (first) firstFrame = wallClockNs();
            first = false;
            if (atMenu()) {
                if (menu == 0) menu = wallClockNs();
                ++menuFrames;
            }
            if (now - start > std::chrono::seconds(120)) {
                std::fprintf(stderr, "startup: no main menu after two minutes\n");
                return 1;
            }
        }
        const bench::ProcessMemory memory = bench::ProcessMemory::now();
        std::printf("window %dx%d\nfirst-frame-ns %lld\nmenu-ns %lld\nrss-kb %ld\npeak-rss-kb %ld\n",
                    app.graphics().getWindowWidth(), app.graphics().getWindowHeight(), firstFrame, menu,
                    memory.residentKb, memory.peakResidentKb);
        app.exit();
        app.frame(0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup: %s\n", e.what());
        return 1;
    }
}
