/*
 * Passes window events on to the game: the result of closeRequested decides whether the window
 * closes, and the focus calls set the game's flag before they touch the current screen, if there
 * is one.
 */
#include "game/desktop/DesktopWindowListener.h"

#include "framework/app/GameHub.h"
#include "game/desktop/JynDesktopGame.h"

namespace tessaria6::desktop {

bool DesktopWindowListener::closeRequested() {
    // While the game has no hub, the request closes the window directly.
    if (game_.gameHub && game_.gameHub->trappingQuit) {
        game_.quit();
        return false;
    }
    log_.info("window closed");
    return true;
}

void DesktopWindowListener::focusGained() {
    game_.setFocused(true);
    if (auto* screen = game_.getScreen()) screen->resume();
}

void DesktopWindowListener::focusLost() {
    game_.setFocused(false);
    if (auto* screen = game_.getScreen()) screen->pause();
}

} // namespace tessaria6::desktop
