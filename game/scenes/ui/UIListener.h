#pragma once
// The base of the game's own input listeners (pointer enter, exit and down; key down): scenes
// derive their button, label, background and key listeners from it and override what they need.
// A scene that attaches its listener first removes the game's earlier ones of the same base, so a
// widget never answers twice; listeners of other kinds (the buttons' own, the default click sound)
// stay.

#include "platform/scene/Actor.h"
#include "platform/scene/InputListener.h"

#include <functional>
#include <utility>

namespace tessaria6::scenes::ui {

class UIListener : public platform::scene::InputListener {
public:
    // Removes every UIListener from the actor, and no other listener.
    static void removeListeners(platform::scene::Actor& actor) { actor.removeListeners<UIListener>(); }
};

// A press on the widget runs its function and is taken.
class UIPressListener : public UIListener {
public:
    explicit UIPressListener(std::function<void()> onPress) : onPress_(std::move(onPress)) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        if (onPress_) onPress_();
        return true;
    }

private:
    std::function<void()> onPress_;
};

} // namespace tessaria6::scenes::ui
