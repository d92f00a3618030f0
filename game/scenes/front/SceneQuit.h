#pragma once
// The quit confirmation, shown on top of the running scene when the player asks to quit (a close
// request of the window while quitting is trapped, or the main menu's quit button). Confirming
// ends the game (after saving every profile); cancelling returns to the scene beneath as it was.
// While it is shown, a further close request closes the window at once.

#include "game/scenes/SuperSceneQyr.h"

#include <string_view>

namespace tessaria6::scenes {

class SceneQuit : public SuperSceneQyr {
public:
    static constexpr std::string_view CONFIRM_NAME = "btnQuitConfirm";
    static constexpr std::string_view CANCEL_NAME = "btnQuitCancel";
    static constexpr std::string_view MESSAGE_NAME = "lblQuitMessage";

    explicit SceneQuit(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void show() override;
    void hide() override;

private:
    void setup() override;
};

} // namespace tessaria6::scenes
