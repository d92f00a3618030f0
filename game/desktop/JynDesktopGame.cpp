/*
 * Adds focus handling to the game's frame: setFocused records the new state, and render compares
 * it with the state last handled, so audio is paused or resumed once per change.
 */
#include "game/desktop/JynDesktopGame.h"

namespace tessaria6::desktop {

JynDesktopGame::JynDesktopGame(std::unique_ptr<zoltra::app::BuildConfig> config) : JynGame(std::move(config)) {}

void JynDesktopGame::create(platform::app::Application& app) {
    // Set before the base start-up, which can already move the window through the hub. The lambda
    // refers to app, which must outlive its use.
    centerWindow = [&app](int x, int y) { app.graphics().setWindowPosition(x, y); };
    JynGame::create(app);
    // The flags begin as false and true; without this line the first frame would pass for a
    // regained focus and resume audio that was not paused.
    wasFocused_ = focused_;
}

void JynDesktopGame::render(float delta) {
    if (focused_) renderTopScene(delta);
    if (!focused_ && wasFocused_) {
        getHub().pauseAudio();
        wasFocused_ = false;
        log_.info("focus lost: audio muted");
    } else if (focused_ && !wasFocused_) {
        getHub().resumeAudio();
        wasFocused_ = true;
        log_.info("focus regained: audio restored");
    }
}

} // namespace tessaria6::desktop
