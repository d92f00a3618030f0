#pragma once
// The window's events for the desktop game: a close request opens the quit confirmation while
// quitting is trapped (the window stays open), else it closes the window; focus changes reach
// the application object and pause or resume the current screen.

#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace tessaria6::desktop {

class JynDesktopGame;

class DesktopWindowListener final : public platform::app::WindowListener {
public:
    explicit DesktopWindowListener(JynDesktopGame& game) : game_(game) {}

    bool closeRequested() override;
    void focusGained() override;
    void focusLost() override;

private:
    JynDesktopGame& game_;
    platform::Logger log_{"DesktopWindowListener"};
};

} // namespace tessaria6::desktop
