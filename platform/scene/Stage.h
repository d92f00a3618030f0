#pragma once
// A stage: the root group of one scene graph, the viewport that maps its world onto the window,
// and the input routing into it. It is an input processor: give it (or an
// app::InputMultiplexer holding several stages, the top-most first) to the window's input.
//
// Frame:  stage.act(delta); stage.getViewport().apply(batch); stage.draw();
//   act   updates which actor each pointer is over (firing enter and exit, also when actors
//         moved under a still pointer), then acts the root. Its clock (getTime) is the sum of
//         the deltas it was given; click listeners measure tap intervals with it.
//   draw  sets the batch's projection from the viewport's camera and draws the root between
//         begin() and end().
//
// Input (screen coordinates: window pixels, y down; only events inside the viewport's screen
// rectangle, as of its last update(), reach pointer handling):
//   touchDown     fired on the actor hit at the point (the root when nothing is hit and the root
//                 is touchable); a listener
//                 that handles it gets the touch focus of that pointer
//   touchDragged  to the listeners holding the touch focus of that pointer
//   touchUp       to the listeners holding the touch focus of that pointer and button, which
//                 lose it
//   mouseMoved    fired on the actor under the pointer (or the root)
//   scrolled      fired on the scroll focus (or the root) at the mouse position
//   key events    fired on the keyboard focus (or the root)
// Each answers whether a listener handled the event; a multiplexer stops there.
//
// Focus: keyboard and scroll focus may be set to any actor of the stage or cleared (none);
// touch focuses can be cancelled (their listeners get a touch-up over nothing). Removing an
// actor from the stage drops every focus and over-state on it and its descendants.
//
// Actions: the stage refers to an ActionPools (the run context's, or its own when made without
// one); `actions()` builds actions from it (see Action.h).

#include "platform/app/InputProcessor.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Group.h"
#include "platform/scene/InputEvent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {
class SpriteBatch;
}

namespace platform::scene {

class Stage : public app::InputProcessor {
public:
    // The most pointers the stage tracks at once.
    static constexpr int MAX_POINTERS = 20;

    Stage(std::unique_ptr<gfx::Viewport> viewport, gfx::SpriteBatch& batch, ActionPools& pools);
    // With pools of its own.
    Stage(std::unique_ptr<gfx::Viewport> viewport, gfx::SpriteBatch& batch);
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // --- frame -------------------------------------------------------------------------------
    void act(float delta);
    void draw();
    // Seconds of act time since the stage was made.
    double getTime() const { return time_; }

    // --- tree --------------------------------------------------------------------------------
    Group& getRoot() { return *root_; }
    const Group& getRoot() const { return *root_; }
    template <class T> T& addActor(std::unique_ptr<T> actor) { return root_->addActor(std::move(actor)); }
    void addActor(Actor& actor) { root_->addActor(actor); }
    const std::vector<Actor*>& getActors() const { return root_->getChildren(); }
    // Removes every actor, action and listener of the root and every focus.
    void clear();
    // The actor at (stageX, stageY), or none (see Actor::hit).
    Actor* hit(float stageX, float stageY, bool touchable);

    // --- view --------------------------------------------------------------------------------
    gfx::Viewport& getViewport() { return *viewport_; }
    const gfx::Viewport& getViewport() const { return *viewport_; }
    void setViewport(std::unique_ptr<gfx::Viewport> viewport);
    gfx::OrthographicCamera& getCamera() { return viewport_->camera(); }
    gfx::SpriteBatch& getBatch() { return batch_; }
    // The viewport's world size.
    float getWidth() const { return viewport_->worldWidth(); }
    float getHeight() const { return viewport_->worldHeight(); }
    gfx::Vector2 screenToStageCoordinates(gfx::Vector2 screen) const;
    gfx::Vector2 stageToScreenCoordinates(gfx::Vector2 stage) const;
    // Whether window pixel (x, y), y down, lies in the viewport's screen rectangle.
    bool isInsideViewport(int screenX, int screenY) const;

    // --- actions -----------------------------------------------------------------------------
    ActionPools& getActionPools() { return *pools_; }
    Actions actions() { return Actions(*pools_); }

    // --- input -------------------------------------------------------------------------------
    bool touchDown(int screenX, int screenY, int pointer, int button) override;
    bool touchUp(int screenX, int screenY, int pointer, int button) override;
    bool touchDragged(int screenX, int screenY, int pointer) override;
    bool mouseMoved(int screenX, int screenY) override;
    bool scrolled(float amountX, float amountY) override;
    bool keyDown(app::Key key) override;
    bool keyUp(app::Key key) override;
    bool keyTyped(char32_t character) override;

    // --- focus -------------------------------------------------------------------------------
    // Moves the keyboard focus (none clears it), firing focus events on the actor losing it and
    // the one gaining it; false when a listener cancelled the change.
    bool setKeyboardFocus(Actor* actor);
    Actor* getKeyboardFocus() const { return keyboardFocus_; }
    bool setScrollFocus(Actor* actor);
    Actor* getScrollFocus() const { return scrollFocus_; }
    // Forgets the keyboard and scroll focus when they are on the actor or a descendant (firing
    // the focus events), and cancels the touch focuses of listeners on it or touching it.
    void unfocus(Actor& actor);
    void unfocusAll();

    // A listener receives the drags and the touch-up of that pointer and button.
    void addTouchFocus(EventListener& listener, Actor& listenerActor, Actor& target, int pointer, int button);
    void removeTouchFocus(EventListener& listener, Actor& listenerActor, Actor& target, int pointer, int button);
    // Sends every touch-focus listener a cancelling touch-up and drops the focuses.
    void cancelTouchFocus();
    // The same for the focuses whose listener actor is `actor` or one of its descendants.
    void cancelTouchFocus(Actor& actor);
    // Every focus except that of this listener on this actor (a scroll pane taking over a drag).
    void cancelTouchFocusExcept(EventListener* listener, Actor* listenerActor);
    int getTouchFocusCount() const { return static_cast<int>(touchFocuses_.size()); }

    // The actor the mouse is over (none before the first mouse event).
    Actor* getMouseOverActor() const { return mouseOverActor_; }

    // True during act, draw and the handling of an input event.
    bool isBusy() const { return busy_ > 0; }

private:
    friend class Group;
    friend class Actor;

    struct TouchFocus {
        EventListener* listener = nullptr;
        Actor* listenerActor = nullptr;
        Actor* target = nullptr;
        int pointer = 0;
        int button = 0;
        bool operator==(const TouchFocus&) const = default;
    };

    // Marks the stage busy for a scope; destroys what was removed meanwhile when it ends.
    class BusyScope {
    public:
        explicit BusyScope(Stage& stage) : stage_(stage) { ++stage_.busy_; }
        ~BusyScope() { stage_.leaveBusy(); }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Stage& stage_;
    };

    void leaveBusy();
    void deferDestroy(std::unique_ptr<Actor> actor) { removedActors_.push_back(std::move(actor)); }
    void deferDestroy(std::unique_ptr<EventListener> listener) { removedListeners_.push_back(std::move(listener)); }
    // Drops every reference the stage keeps to the actor and its descendants.
    void forgetActor(Actor& actor);
    // Drops the touch focuses of a listener that was removed from an actor.
    void forgetListener(EventListener& listener, Actor& listenerActor);
    // Drops the touch focuses select(focus) picks, also from the walks over them.
    template <class Select> void forgetTouchFocuses(Select select);
    Actor* fireEnterAndExit(Actor* overLast, int screenX, int screenY, int pointer);
    // Remembers where a pointer is; touched: 1 down, 0 up, -1 unchanged.
    void notePointer(int screenX, int screenY, int pointer, int touched);
    InputEvent pointerEvent(InputEvent::Type type, int screenX, int screenY, int pointer, int button);
    // Hands a drag (or, with release, a touch-up, which ends the focus) to the listeners
    // holding the touch focus of its pointer (and button).
    void toTouchFocuses(InputEvent& event, bool release);
    // Fires a key event on the keyboard focus (or the root); whether it was handled.
    bool fireOnKeyboardFocus(InputEvent& event);
    bool isTouchFocus(const TouchFocus& focus) const;
    void sendCancel(const TouchFocus& focus);
    void cancelTouchFocuses(bool (*select)(const TouchFocus&, const void*), const void* context);
    // Copies the touch focuses for a walk over them (nested walks get their own copy); the level.
    std::size_t focusSnapshot();
    void releaseFocusSnapshot() { --focusWalks_; }

    std::unique_ptr<ActionPools> ownPools_;
    ActionPools* pools_;
    std::unique_ptr<gfx::Viewport> viewport_;
    gfx::SpriteBatch& batch_;
    std::unique_ptr<Group> root_;

    double time_ = 0;
    // Counts the acts; while one runs, actingFrame_ is its number (0 otherwise).
    std::uint64_t acts_ = 0;
    std::uint64_t actingFrame_ = 0;
    int busy_ = 0;
    std::vector<std::unique_ptr<Actor>> removedActors_;
    std::vector<std::unique_ptr<EventListener>> removedListeners_;

    std::vector<TouchFocus> touchFocuses_;
    std::vector<std::vector<TouchFocus>> focusSnapshots_;
    int focusWalks_ = 0;
    Actor* keyboardFocus_ = nullptr;
    Actor* scrollFocus_ = nullptr;

    std::array<Actor*, MAX_POINTERS> pointerOverActors_{};
    std::array<bool, MAX_POINTERS> pointerTouched_{};
    std::array<int, MAX_POINTERS> pointerScreenX_{};
    std::array<int, MAX_POINTERS> pointerScreenY_{};
    Actor* mouseOverActor_ = nullptr;
    bool mouseSeen_ = false;
    int mouseScreenX_ = 0;
    int mouseScreenY_ = 0;
};

} // namespace platform::scene
