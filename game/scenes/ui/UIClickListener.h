#pragma once
// The base of the click listeners of the menu and meta scenes: a press and a release on the
// widget make a click; the pointer coming over the widget reaches it too. Holds a function per
// event so that a scene wires a button in one line.

#include "platform/scene/Actor.h"
#include "platform/scene/ClickListener.h"

#include <functional>
#include <memory>
#include <utility>

namespace tessaria6::scenes::ui {

class UIClickListener : public platform::scene::ClickListener {
public:
    using Handler = std::function<void()>;

    UIClickListener() = default;
    explicit UIClickListener(Handler onClick, Handler onEnter = {})
        : onClick_(std::move(onClick)), onEnter_(std::move(onEnter)) {}

    // Removes every UIClickListener from the actor, and no other listener.
    static void removeListeners(platform::scene::Actor& actor) { actor.removeListeners<UIClickListener>(); }
    // The actor's one UIClickListener from now on: the earlier ones are removed first.
    static void replaceListeners(platform::scene::Actor& actor, Handler onClick) {
        removeListeners(actor);
        actor.addListener(std::make_unique<UIClickListener>(std::move(onClick)));
    }

    void clicked(platform::scene::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        if (onClick_) onClick_();
    }
    void enter(platform::scene::InputEvent& event, float x, float y, int pointer,
               platform::scene::Actor* fromActor) override {
        ClickListener::enter(event, x, y, pointer, fromActor);
        // Only the pointer coming from outside the widget, not from one of its parts to another.
        const platform::scene::Actor* widget = event.getListenerActor();
        const bool fromOutside = !fromActor || !widget || !fromActor->isDescendantOf(*widget);
        if (onEnter_ && fromOutside) onEnter_();
    }

private:
    Handler onClick_;
    Handler onEnter_;
};

} // namespace tessaria6::scenes::ui
