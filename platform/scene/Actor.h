#pragma once
// The scene-graph node: a rectangle in its parent's coordinates (x, y its lower-left corner, y
// up) with a size, an origin for scaling and rotation, a scale, a rotation in degrees
// (counter-clockwise), a colour whose alpha fades it and its children, visibility, touchability,
// a name, and any user object. It runs its timed actions in act(), draws itself in draw(), is
// found by hit(), and notifies its listeners of the events fired on it.
//
// Holds: Touchable, Actor.
//
// Ownership. A parent group either owns a child (added as std::unique_ptr) or borrows it (added
// by reference; its owner keeps it alive, and destroying a borrowed actor takes it out of its
// parent). Listeners are owned or borrowed the same way. Actions are always owned (ActionPtr).
// Removing an owned actor or listener while its stage is busy (acting, drawing, handing out
// input) or while its group walks its children destroys it only after the walk, so a callback
// may remove anything, even the actor it runs on.
//
// Events. fire(event) runs the capture phase from the root down to this actor, then this
// actor's listeners, then the bubble phase up to the root (see Event.h); it answers whether the
// event was cancelled. On a stage, listeners may remove and destroy anything; off any stage they
// must not destroy the actors the event is passing through.
//
// Coordinates. "Parent" coordinates are those x and y are in; "local" ones have (0, 0) at the
// actor's lower-left corner before scale and rotation; "stage" ones are the root's; "screen"
// ones are window pixels, y down from the top-left. Conversions apply scale and rotation about
// the origin (a group that is not a transform group only translates its children).

#include "platform/gfx/Color.h"
#include "platform/gfx/Vector2.h"
#include "platform/scene/Action.h"
#include "platform/scene/Event.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class SpriteBatch;
}

namespace platform::scene {

class Group;
class Stage;

// Whether an actor receives touches. childrenOnly: its children do, the actor itself does not.
enum class Touchable { enabled, disabled, childrenOnly };

class Actor {
public:
    Actor();
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // --- frame -------------------------------------------------------------------------------
    // Runs the actions for delta seconds. Groups then act their children.
    virtual void act(float delta);
    // Draws the actor in its parent's coordinates; the base draws nothing. parentAlpha is the
    // product of the ascendants' alphas.
    virtual void draw(gfx::SpriteBatch& batch, float parentAlpha);
    // The deepest visible actor at (x, y) in local coordinates, or none. With touchable, only
    // actors that receive touches count.
    virtual Actor* hit(float x, float y, bool touchable);

    // --- tree --------------------------------------------------------------------------------
    // Takes the actor out of its parent (destroying it if the parent owned it). False without a
    // parent.
    bool remove();
    Group* getParent() const { return parent_; }
    bool hasParent() const { return parent_ != nullptr; }
    Stage* getStage() const { return stage_; }
    // Whether the parent owns this actor.
    bool isOwnedByParent() const { return ownedByParent_; }
    // True when `actor` is this actor or one of its ascendants.
    bool isDescendantOf(const Actor& actor) const;
    // True when `actor` is this actor or one of its descendants.
    bool isAscendantOf(const Actor& actor) const { return actor.isDescendantOf(*this); }
    // The nearest ascendant (this actor included) of type T, or none.
    template <class T> T* firstAscendant();

    // Drawing order among siblings: the last child is drawn last (on top) and hit first.
    void toFront();
    void toBack();
    // Moves the actor to that position among its siblings (clamped); false if nothing changed.
    bool setZIndex(int index);
    // The position among the siblings, -1 without a parent.
    int getZIndex() const;

    // --- events ------------------------------------------------------------------------------
    // Fires the event on this actor (capture, target, bubble). True when it was cancelled.
    bool fire(Event& event);
    // Notifies this actor's listeners (capture or normal) only. True when it was cancelled.
    bool notify(Event& event, bool capture);

    EventListener& addListener(std::unique_ptr<EventListener> listener);
    template <class T> T& addListener(std::unique_ptr<T> listener) {
        T& ref = *listener;
        addListener(std::unique_ptr<EventListener>(std::move(listener)));
        return ref;
    }
    // Borrowed: the caller keeps it alive while it is added. False if it already was.
    bool addListener(EventListener& listener);
    bool removeListener(EventListener& listener);
    EventListener& addCaptureListener(std::unique_ptr<EventListener> listener);
    bool addCaptureListener(EventListener& listener);
    bool removeCaptureListener(EventListener& listener);
    // Removes every listener of kind T (T or derived from it), normal and capture; how many.
    template <class T> int removeListeners();
    // Removes every listener, normal and capture.
    void clearListeners();
    // The listeners in the order they are notified.
    std::vector<EventListener*> getListeners() const { return present(listeners_); }
    std::vector<EventListener*> getCaptureListeners() const { return present(captureListeners_); }
    bool hasListener(const EventListener& listener) const;

    // --- actions -----------------------------------------------------------------------------
    // Starts the action on this actor (from the next act if added during one).
    void addAction(ActionPtr action);
    // Removes a top-level action and gives it back to its pool (after the walk when removed
    // during act); false if it is not one of this actor's.
    bool removeAction(Action& action);
    // Removes every action.
    void clearActions();
    bool hasActions() const { return actionCount_ > 0; }
    int getActionCount() const { return actionCount_; }
    // Whether `action` is one of the actor's top-level actions.
    bool hasAction(const Action& action) const;
    // Calls f(Action&) for every top-level action, in order. Outside act(), f must not add or
    // remove actions of this actor.
    template <class F> void forEachAction(F&& f) const {
        for (const ActionPtr& a : actions_)
            if (a) f(*a);
    }

    // Removes actions and listeners (a group also its children).
    virtual void clear();

    // --- properties --------------------------------------------------------------------------
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    float getX() const { return x_; }
    float getY() const { return y_; }
    // The x of a point of the actor given by an alignment (platform::gfx::Align flags).
    float getX(int alignment) const;
    float getY(int alignment) const;
    virtual void setX(float x);
    virtual void setY(float y);
    // Puts the point given by the alignment at x (or y).
    void setX(float x, int alignment);
    void setY(float y, int alignment);
    virtual void setPosition(float x, float y);
    // Puts the point given by the alignment at (x, y).
    void setPosition(float x, float y, int alignment);
    virtual void moveBy(float dx, float dy);
    float getRight() const { return x_ + width_; }
    float getTop() const { return y_ + height_; }

    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    void setWidth(float width);
    void setHeight(float height);
    void setSize(float width, float height);
    void sizeBy(float size) { setSize(width_ + size, height_ + size); }
    void sizeBy(float width, float height) { setSize(width_ + width, height_ + height); }
    void setBounds(float x, float y, float width, float height);

    float getOriginX() const { return originX_; }
    float getOriginY() const { return originY_; }
    void setOriginX(float x) { originX_ = x; }
    void setOriginY(float y) { originY_ = y; }
    void setOrigin(float x, float y) { originX_ = x; originY_ = y; }
    // The origin at the point of the actor given by the alignment (its centre for Align::center).
    void setOrigin(int alignment);

    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scale) { setScale(scale, scaleY_); }
    void setScaleY(float scale) { setScale(scaleX_, scale); }
    void scaleBy(float scale) { setScale(scaleX_ + scale, scaleY_ + scale); }
    void scaleBy(float scaleX, float scaleY) { setScale(scaleX_ + scaleX, scaleY_ + scaleY); }

    // Degrees, counter-clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees);
    void rotateBy(float degrees) { setRotation(rotation_ + degrees); }

    virtual const gfx::Color& getColor() const { return color_; }
    virtual void setColor(const gfx::Color& color) { color_ = color; }
    void setColor(float r, float g, float b, float a) { setColor(gfx::Color{r, g, b, a}); }
    void setAlpha(float alpha);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Whether this actor and all its ascendants are visible.
    bool ascendantsVisible() const;

    Touchable getTouchable() const { return touchable_; }
    void setTouchable(Touchable touchable) { touchable_ = touchable; }
    // Receives touches itself (Touchable::enabled).
    bool isTouchable() const { return touchable_ == Touchable::enabled; }

    const std::any& getUserObject() const { return userObject_; }
    void setUserObject(std::any object) { userObject_ = std::move(object); }

    // --- coordinates -------------------------------------------------------------------------
    gfx::Vector2 parentToLocalCoordinates(gfx::Vector2 parent) const;
    gfx::Vector2 localToParentCoordinates(gfx::Vector2 local) const;
    gfx::Vector2 stageToLocalCoordinates(gfx::Vector2 stage) const;
    gfx::Vector2 localToStageCoordinates(gfx::Vector2 local) const;
    // To and from window pixels (y down); the point unchanged without a stage.
    gfx::Vector2 screenToLocalCoordinates(gfx::Vector2 screen) const;
    gfx::Vector2 localToScreenCoordinates(gfx::Vector2 local) const;
    // Into the coordinates of an ascendant (or of the root when `ascendant` is not one).
    gfx::Vector2 localToAscendantCoordinates(const Actor* ascendant, gfx::Vector2 local) const;
    // Into another actor's local coordinates, through the stage (or the common root).
    gfx::Vector2 localToActorCoordinates(const Actor& actor, gfx::Vector2 local) const;

protected:
    virtual void positionChanged() {}
    virtual void sizeChanged() {}
    virtual void scaleChanged() {}
    virtual void rotationChanged() {}

    // Whether converting between parent and local coordinates applies scale and rotation (plain
    // actors draw themselves with theirs); a group answers its transform flag.
    virtual bool appliesScaleAndRotation() const { return true; }

    // Called by the parent (and the stage) as the actor enters or leaves a stage.
    virtual void setStage(Stage* stage);
    void setParent(Group* parent) { parent_ = parent; }

private:
    friend class Group;
    friend class Stage;

    struct ListenerSlot {
        EventListener* listener = nullptr;
        std::unique_ptr<EventListener> owned;
    };

    Actor* parentActor() const;
    static std::vector<EventListener*> present(const std::vector<ListenerSlot>& slots);
    EventListener& addListenerTo(std::vector<ListenerSlot>& slots, std::unique_ptr<EventListener> listener);
    bool addListenerTo(std::vector<ListenerSlot>& slots, EventListener& listener);
    bool removeListenerFrom(std::vector<ListenerSlot>& slots, EventListener& listener);
    void removeListenerAt(std::vector<ListenerSlot>& slots, std::size_t index);
    void disposeListener(std::unique_ptr<EventListener> listener);
    void compactListeners();
    void detachAction(std::size_t index);
    void compactActions();

    std::string name_;
    Group* parent_ = nullptr;
    Stage* stage_ = nullptr;
    bool ownedByParent_ = false;
    float x_ = 0, y_ = 0;
    float width_ = 0, height_ = 0;
    float originX_ = 0, originY_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    gfx::Color color_ = gfx::Color::WHITE;
    bool visible_ = true;
    Touchable touchable_ = Touchable::enabled;
    std::any userObject_;

    std::vector<ListenerSlot> listeners_;
    std::vector<ListenerSlot> captureListeners_;
    // Listeners removed while they were being notified, destroyed when notifying ends.
    std::vector<std::unique_ptr<EventListener>> removedListeners_;
    int notifying_ = 0;
    bool listenersHaveGaps_ = false;

    std::vector<ActionPtr> actions_;
    // Actions that ended or were removed during act(), returned to their pools after it.
    std::vector<ActionPtr> removedActions_;
    int actionCount_ = 0;
    bool acting_ = false;
    bool actionsHaveGaps_ = false;
};

template <class T> T* Actor::firstAscendant() {
    for (Actor* a = this; a != nullptr; a = a->parentActor()) {
        if (T* t = dynamic_cast<T*>(a)) return t;
    }
    return nullptr;
}

template <class T> int Actor::removeListeners() {
    int removed = 0;
    for (std::vector<ListenerSlot>* slots : {&listeners_, &captureListeners_}) {
        for (std::size_t i = 0; i < slots->size();) {
            EventListener* l = (*slots)[i].listener;
            if (l != nullptr && dynamic_cast<T*>(l) != nullptr) {
                const std::size_t before = slots->size();
                removeListenerAt(*slots, i);
                ++removed;
                if (slots->size() < before) continue; // erased: the next one moved into i
            }
            ++i;
        }
    }
    return removed;
}

} // namespace platform::scene
