#pragma once
// The base of every component of the board screen's interface, and what they share: finding
// their actors by name on the two stages of the level, and the touch listener of their buttons.
//
// A component builds no widgets: the stage layout holds every actor it names, of the kind it
// expects. A missing actor, or one of another kind, is a layout error naming the stage file.

#include "game/scenes/ui/UIListener.h"
#include "platform/core/Error.h"
#include "platform/scene/Group.h"
#include "platform/scene/InputEvent.h"
#include "platform/scene/Stage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace zoltra::actors {
class Overlay;
}

namespace tessaria6::scenes::ui {

class BoardUI;
class HudHost;

class Component {
public:
    explicit Component(BoardUI& ui) : ui(ui) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void hide() { displayed = false; }
    virtual bool isVisible() const { return displayed; }
    virtual void playSound(std::string_view name);
    virtual void show() { displayed = true; }

protected:
    HudHost& host() const;
    platform::scene::Stage& stageUI() const;
    platform::scene::Actions actions() const { return stageUI().actions(); }

    // The actor of that name on the interface stage, of the expected kind.
    template <class T> T& find(std::string_view name) const { return find<T>(stageUI().getRoot(), name); }
    template <class T> T& find(const platform::scene::Group& in, std::string_view name) const {
        return findOn<T>(in, stageUIFile(), name);
    }
    // The same in a group of a stage whose layout comes from `file`.
    template <class T> static T& findOn(const platform::scene::Group& in, std::string_view file, std::string_view name) {
        platform::scene::Actor* actor = in.findActor(name);
        if (actor == nullptr) layoutError(file, "the interface needs an actor named " + std::string(name));
        T* typed = dynamic_cast<T*>(actor);
        if (typed == nullptr)
            layoutError(file, "the actor " + std::string(name) + " must be a " + kindName(typeid(T).name()));
        return *typed;
    }
    std::string_view stageUIFile() const;
    // The interface stage's dimming backdrop of that name, black at 85 %, hidden: the stage's own
    // when it has one (a component built again over the stage takes it up again), else a new one.
    zoltra::actors::Overlay& stageOverlay(std::string_view name) const;
    [[noreturn]] static void layoutError(std::string_view file, std::string cause);
    static std::string kindName(std::string_view mangled);

    BoardUI& ui;
    bool displayed = false;
};

// An actor that hands each frame's delta to `step`: a component whose state runs on the stage's
// clock adds one to the stage, so it moves only while the stage acts.
class FrameTicker final : public platform::scene::Actor {
public:
    explicit FrameTicker(std::function<void(float)> step) : step_(std::move(step)) {}
    void act(float delta) override {
        platform::scene::Actor::act(delta);
        step_(delta);
    }

private:
    std::function<void(float)> step_;
};

// The listener of an interface button: a touch down runs the action (when there is one) and is
// consumed: it goes no further than the button, so neither the board under a note nor a group
// holding the button sees it.
class HudTouchListener : public UIListener {
public:
    using Action = std::function<void()>;
    explicit HudTouchListener(Action action) : action_(std::move(action)) {}

    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        if (action_) action_();
        event.stop();
        return true;
    }

    // The actor's one interface listener from now on: those of an earlier component built over
    // the same actor go first.
    static void attach(platform::scene::Actor& actor, Action action) {
        UIListener::removeListeners(actor);
        actor.addListener(std::make_unique<HudTouchListener>(std::move(action)));
    }

private:
    Action action_;
};

} // namespace tessaria6::scenes::ui
