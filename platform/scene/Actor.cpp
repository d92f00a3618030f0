/*
 * Keeps the state of one scene-graph node and runs its actions, listeners and coordinate
 * conversions. act() and notify() call code that may add or remove entries in the lists being
 * walked, so both walk by index up to a count taken at the start. A removal during the walk
 * empties its slot instead of erasing it, and the gaps are closed once the walk is over. Events
 * travel along the parent chain from root to target and back, and conversions go through the same
 * chain, one parent step at a time. Property setters report real changes through the xxxChanged()
 * hooks.
 */
#include "platform/scene/Actor.h"

#include "platform/gfx/Align.h"
#include "platform/scene/Group.h"
#include "platform/scene/InputEvent.h"
#include "platform/scene/Stage.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cmath>
#include <numbers>

namespace platform::scene {

using gfx::Align;
using gfx::Vector2;

Actor::Actor() = default;

Actor::~Actor() {
    // A borrowed actor destroyed by its owner leaves its parent (owned ones were detached by
    // the parent that destroys them).
    if (parent_ != nullptr) parent_->forgetDestroyedChild(*this);
    // act() and notify() go on using members after a callback returns, so the actor has to outlive
    // both. A callback that removes its own actor relies on the destruction being put off until
    // they have returned.
    assert(!acting_ && notifying_ == 0 && "an actor was destroyed while it was running");
    // Actions go back to their pools with the vectors; listeners die with their slots.
}

// Defined here because turning a Group pointer into an Actor pointer needs the full Group type,
// which the header only forward-declares. firstAscendant() in the header climbs through this.
Actor* Actor::parentActor() const { return parent_; }

// --- frame ------------------------------------------------------------------------------------------

void Actor::act(float delta) {
    if (actions_.empty()) return;
    assert(!acting_ && "Actor::act re-entered");
    acting_ = true;
    // Only the actions present now run; those added meanwhile wait for the next frame, and so do
    // those another actor added during this act of the stage.
    const std::uint64_t frame = stage_ != nullptr ? stage_->actingFrame_ : 0;
    // addAction() may reallocate the vector while an action runs, so the loop keeps indexes, not
    // iterators, and reads the slot again after each call.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Action* action = actions_[i].get();
        if (action == nullptr || (frame != 0 && action->addedInFrame_ == frame)) continue;
        // A finished action may already have been removed from within its own act(), which leaves
        // its slot null. Detaching it again would dereference that null and lower actionCount_
        // twice.
        if (action->act(delta) && actions_[i].get() == action) detachAction(i);
    }
    // Cleared before the gaps are closed: from here on detachAction() erases directly instead of
    // leaving a gap.
    acting_ = false;
    if (actionsHaveGaps_) compactActions();
    // Returned to their pools only now: nothing of theirs is on the stack any more.
    while (!removedActions_.empty()) removedActions_.pop_back();
}

void Actor::draw(gfx::SpriteBatch&, float) {}

Actor* Actor::hit(float x, float y, bool touchable) {
    if (touchable && touchable_ != Touchable::enabled) return nullptr;
    if (!visible_) return nullptr;
    // The far edges are exclusive: with a width of 100, x = 0 hits and x = 100 misses, so two
    // actors side by side do not both claim the shared edge. An actor of zero width or height
    // cannot be hit.
    return x >= 0 && x < width_ && y >= 0 && y < height_ ? this : nullptr;
}

// --- tree ---------------------------------------------------------------------------------------

bool Actor::remove() {
    if (parent_ == nullptr) return false;
    return parent_->removeActor(*this, true);
}

bool Actor::isDescendantOf(const Actor& actor) const {
    for (const Actor* a = this; a != nullptr; a = a->parent_) {
        if (a == &actor) return true;
    }
    return false;
}

// setZIndex() clamps the index to the last position, so INT_MAX means on top for any number of
// siblings.
void Actor::toFront() { setZIndex(INT_MAX); }

void Actor::toBack() { setZIndex(0); }

bool Actor::setZIndex(int index) {
    if (parent_ == nullptr) return false;
    std::vector<Actor*>& children = parent_->children_;
    const auto current = std::find(children.begin(), children.end(), this);
    assert(current != children.end());
    const std::size_t from = static_cast<std::size_t>(current - children.begin());
    // The list holds at least this actor, so size() - 1 cannot wrap around. Negative indexes mean
    // the bottom.
    const std::size_t to = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), children.size() - 1);
    if (from == to) return false;
    // Rotating only the range between the two positions keeps the order of the other siblings.
    // With children A B C D, moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to)
        std::rotate(children.begin() + static_cast<long>(from), children.begin() + static_cast<long>(from) + 1,
                    children.begin() + static_cast<long>(to) + 1);
    else
        std::rotate(children.begin() + static_cast<long>(to), children.begin() + static_cast<long>(from),
                    children.begin() + static_cast<long>(from) + 1);
    parent_->childrenChanged();
    return true;
}

int Actor::getZIndex() const { return parent_ == nullptr ? -1 : parent_->indexOf(*this); }

bool Actor::ascendantsVisible() const {
    for (const Actor* a = this; a != nullptr; a = a->parent_) {
        if (!a->isVisible()) return false;
    }
    return true;
}

// Only records the pointer; actions and listeners stay in place when the actor changes stage.
void Actor::setStage(Stage* stage) { stage_ = stage; }

// --- events -------------------------------------------------------------------------------------

namespace {

// The ascendants of an actor, nearest first, without a heap allocation for any sane depth.
class Ascendants {
public:
    // Copies the chain up front, so a listener that moves an actor to another parent does not
    // change the path of an event already under way. The 33rd ascendant is the first to go into
    // more_, at index 0.
    explicit Ascendants(Actor* first) {
        for (Actor* a = first; a != nullptr; a = a->getParent()) {
            if (count_ < inline_.size())
                inline_[count_] = a;
            else
                more_.push_back(a);
            ++count_;
        }
    }
    std::size_t size() const { return count_; }
    Actor* operator[](std::size_t i) const { return i < inline_.size() ? inline_[i] : more_[i - inline_.size()]; }

private:
    std::array<Actor*, 32> inline_{};
    std::vector<Actor*> more_;
    std::size_t count_ = 0;
};

} // namespace

bool Actor::fire(Event& event) {
    if (event.getStage() == nullptr) event.setStage(stage_);
    // The target stays the same for the whole trip, while notify() sets the listener actor anew at
    // each stop.
    event.setTarget(this);
    // While the stage hands out the event, whatever a listener removes stays alive until the end.
    Stage* stage = stage_;
    if (stage != nullptr) ++stage->busy_;
    // Undoes the increment of busy_ on every way out, early returns included. It holds its own
    // copy of the pointer because a listener may take this actor off the stage, which changes
    // stage_ before the count is given back.
    struct Leave {
        Stage* stage;
        ~Leave() {
            if (stage != nullptr) stage->leaveBusy();
        }
    } leave{stage};

    const Ascendants ascendants(parentActor());
    // The root is the last entry, so counting down runs the capture phase from the root towards
    // the target. Stopping here keeps the event from reaching the target at all.
    for (std::size_t i = ascendants.size(); i-- > 0;) {
        ascendants[i]->notify(event, true);
        if (event.isStopped()) return event.isCancelled();
    }
    notify(event, true);
    if (event.isStopped()) return event.isCancelled();
    notify(event, false);
    // An event that does not bubble has still gone through the capture phase and both of the
    // target's own lists by now.
    if (!event.getBubbles() || event.isStopped()) return event.isCancelled();
    for (std::size_t i = 0; i < ascendants.size(); ++i) {
        ascendants[i]->notify(event, false);
        if (event.isStopped()) return event.isCancelled();
    }
    return event.isCancelled();
}

bool Actor::notify(Event& event, bool capture) {
    // The reference to the vector stays valid when listeners are added, but references to its
    // elements may not, hence the indexing by i below.
    std::vector<ListenerSlot>& slots = capture ? captureListeners_ : listeners_;
    if (slots.empty()) return event.isCancelled();
    if (event.getStage() == nullptr) event.setStage(stage_);
    ++notifying_;
    // Listeners added during the walk lie beyond this count and miss this event. Stopping the
    // event does not end the loop: the remaining listeners of this actor are still called, and
    // fire() checks for the stop afterwards.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        EventListener* listener = slots[i].listener;
        if (listener == nullptr) continue;
        // Set for every listener: one may have fired this very event on another actor.
        event.setListenerActor(this);
        event.setCapture(capture);
        if (!listener->handle(event)) continue;
        event.handle();
        auto* input = dynamic_cast<InputEvent*>(&event);
        // Only a handled touchDown that asks for touch focus goes further; other events are done
        // once they are marked as handled.
        if (input == nullptr || input->getType() != InputEvent::Type::touchDown || !input->getTouchFocus()) continue;
        Stage* stage = event.getStage();
        // A listener that removed itself while handling gets no focus.
        if (stage != nullptr && slots[i].listener == listener && input->getTarget() != nullptr)
            stage->addTouchFocus(*listener, *this, *input->getTarget(), input->getPointer(), input->getButton());
    }
    // A listener can fire another event on the same actor, so calls may nest. Only the outermost
    // one closes gaps and destroys listeners, since the outer loops still depend on their indexes.
    if (--notifying_ == 0) {
        if (listenersHaveGaps_) compactListeners();
        while (!removedListeners_.empty()) removedListeners_.pop_back();
    }
    return event.isCancelled();
}

EventListener& Actor::addListener(std::unique_ptr<EventListener> listener) {
    return addListenerTo(listeners_, std::move(listener));
}

bool Actor::addListener(EventListener& listener) { return addListenerTo(listeners_, listener); }

bool Actor::removeListener(EventListener& listener) { return removeListenerFrom(listeners_, listener); }

EventListener& Actor::addCaptureListener(std::unique_ptr<EventListener> listener) {
    return addListenerTo(captureListeners_, std::move(listener));
}

bool Actor::addCaptureListener(EventListener& listener) { return addListenerTo(captureListeners_, listener); }

bool Actor::removeCaptureListener(EventListener& listener) {
    return removeListenerFrom(captureListeners_, listener);
}

void Actor::clearListeners() {
    for (std::vector<ListenerSlot>* slots : {&listeners_, &captureListeners_}) {
        // Going backwards means that erasing entry i does not shift the ones still to visit. The
        // size is checked again because each removal also calls into the stage.
        for (std::size_t i = slots->size(); i-- > 0;) {
            if (i < slots->size() && (*slots)[i].listener != nullptr) removeListenerAt(*slots, i);
        }
    }
}

bool Actor::hasListener(const EventListener& listener) const {
    for (const std::vector<ListenerSlot>* slots : {&listeners_, &captureListeners_}) {
        for (const ListenerSlot& s : *slots)
            if (s.listener == &listener) return true;
    }
    return false;
}

// Skips the gaps left by removals during notify(), so callers do not see null entries.
std::vector<EventListener*> Actor::present(const std::vector<ListenerSlot>& slots) {
    std::vector<EventListener*> result;
    result.reserve(slots.size());
    for (const ListenerSlot& s : slots)
        if (s.listener != nullptr) result.push_back(s.listener);
    return result;
}

// Does not look for duplicates, since a listener handed over as a unique_ptr should have no other
// owner. The reference is taken first because the pointer is moved into the slot.
EventListener& Actor::addListenerTo(std::vector<ListenerSlot>& slots, std::unique_ptr<EventListener> listener) {
    assert(listener != nullptr);
    EventListener& ref = *listener;
    slots.push_back(ListenerSlot{&ref, std::move(listener)});
    return ref;
}

// Looks for a duplicate in this list only, so one listener can be both a normal and a capture
// listener. The slot's owner stays null, so removal does not destroy the listener.
bool Actor::addListenerTo(std::vector<ListenerSlot>& slots, EventListener& listener) {
    for (const ListenerSlot& s : slots)
        if (s.listener == &listener) return false;
    slots.push_back(ListenerSlot{&listener, nullptr});
    return true;
}

bool Actor::removeListenerFrom(std::vector<ListenerSlot>& slots, EventListener& listener) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].listener == &listener) {
            removeListenerAt(slots, i);
            return true;
        }
    }
    return false;
}

void Actor::removeListenerAt(std::vector<ListenerSlot>& slots, std::size_t index) {
    // Taken out first, so that an owned listener is still alive when the stage is told to forget
    // it, and the list no longer shows it by then.
    ListenerSlot slot = std::move(slots[index]);
    if (notifying_ > 0) {
        // Moving a slot empties its owner but merely copies the raw listener pointer, so the slot
        // must be reset for notify() to skip it.
        slots[index] = ListenerSlot{};
        listenersHaveGaps_ = true;
    } else {
        slots.erase(slots.begin() + static_cast<long>(index));
    }
    if (stage_ != nullptr) stage_->forgetListener(*slot.listener, *this);
    if (slot.owned) disposeListener(std::move(slot.owned));
}

// Takes ownership, so returning without passing the pointer on destroys the listener. A busy stage
// takes precedence, because its walk can last longer than this actor's notify(). Off a busy stage,
// the outermost notify() empties removedListeners_.
void Actor::disposeListener(std::unique_ptr<EventListener> listener) {
    if (stage_ != nullptr && stage_->isBusy())
        stage_->deferDestroy(std::move(listener));
    else if (notifying_ > 0)
        removedListeners_.push_back(std::move(listener));
    // Otherwise nothing of it runs: it goes now.
}

// Both lists share one flag and one notifying_ count, as a capture listener may remove a normal
// one and the other way round; so both are swept together.
void Actor::compactListeners() {
    auto empty = [](const ListenerSlot& s) { return s.listener == nullptr; };
    std::erase_if(listeners_, empty);
    std::erase_if(captureListeners_, empty);
    listenersHaveGaps_ = false;
}

// --- actions ------------------------------------------------------------------------------------

void Actor::addAction(ActionPtr action) {
    assert(action != nullptr);
    // Off a stage the stamp is 0, which act() does not compare, as it skips by stamp only when the
    // frame is not 0. There the count taken at the start of act() is what holds back new actions.
    action->addedInFrame_ = stage_ != nullptr ? stage_->actingFrame_ : 0;
    action->setActor(this);
    actions_.push_back(std::move(action));
    // Counted separately because actions_.size() includes the null slots that removals leave
    // during act().
    ++actionCount_;
}

bool Actor::removeAction(Action& action) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].get() == &action) {
            detachAction(i);
            return true;
        }
    }
    return false;
}

void Actor::clearActions() {
    for (std::size_t i = actions_.size(); i-- > 0;) {
        if (i < actions_.size() && actions_[i] != nullptr) detachAction(i);
    }
}

bool Actor::hasAction(const Action& action) const {
    for (const ActionPtr& a : actions_)
        if (a.get() == &action) return true;
    return false;
}

void Actor::detachAction(std::size_t index) {
    // Moving the pointer out leaves null in the slot, which is the gap that act(), forEachAction()
    // and compactActions() recognise.
    ActionPtr action = std::move(actions_[index]);
    --actionCount_;
    action->setActor(nullptr);
    if (acting_) {
        actionsHaveGaps_ = true;
        // The action may be the one whose act() is on the stack, so it is kept until the walk is
        // over.
        removedActions_.push_back(std::move(action));
    } else {
        actions_.erase(actions_.begin() + static_cast<long>(index));
    }
}

void Actor::compactActions() {
    std::erase_if(actions_, [](const ActionPtr& a) { return a == nullptr; });
    actionsHaveGaps_ = false;
}

// May be called from an action or a listener: entries then turn into gaps, and the running walk
// skips them.
void Actor::clear() {
    clearActions();
    clearListeners();
}

// --- properties ---------------------------------------------------------------------------------

namespace {

// How far the point an alignment names lies from the lower-left corner, along one axis.
float alignedOffset(int alignment, int low, int high, float size) {
    if ((alignment & high) != 0) return size;
    if ((alignment & low) != 0) return 0;
    return size / 2;
}

} // namespace

float Actor::getX(int alignment) const { return x_ + alignedOffset(alignment, Align::left, Align::right, width_); }

float Actor::getY(int alignment) const { return y_ + alignedOffset(alignment, Align::bottom, Align::top, height_); }

// Writes x_ directly instead of going through setPosition(), as setY() and moveBy() do with their
// fields. A subclass that must see every move should therefore override positionChanged(), not one
// setter.
void Actor::setX(float x) {
    if (x_ == x) return;
    x_ = x;
    positionChanged();
}

void Actor::setY(float y) {
    if (y_ == y) return;
    y_ = y;
    positionChanged();
}

// With a width of 80, placing the right edge at 100 sets x to 20. The width counts as it is now,
// so a later resize moves that edge.
void Actor::setX(float x, int alignment) { setX(x - alignedOffset(alignment, Align::left, Align::right, width_)); }

void Actor::setY(float y, int alignment) { setY(y - alignedOffset(alignment, Align::bottom, Align::top, height_)); }

void Actor::setPosition(float x, float y) {
    if (x_ == x && y_ == y) return;
    x_ = x;
    y_ = y;
    positionChanged();
}

void Actor::setPosition(float x, float y, int alignment) {
    setPosition(x - alignedOffset(alignment, Align::left, Align::right, width_),
                y - alignedOffset(alignment, Align::bottom, Align::top, height_));
}

void Actor::moveBy(float dx, float dy) {
    if (dx == 0 && dy == 0) return;
    x_ += dx;
    y_ += dy;
    positionChanged();
}

void Actor::setWidth(float width) { setSize(width, height_); }

void Actor::setHeight(float height) { setSize(width_, height); }

// The lower-left corner stays where it is and the actor grows up and to the right; the origin is
// not adjusted either.
void Actor::setSize(float width, float height) {
    if (width_ == width && height_ == height) return;
    width_ = width;
    height_ = height;
    sizeChanged();
}

void Actor::setBounds(float x, float y, float width, float height) {
    // Position goes first, so positionChanged() still sees the old size. Each hook runs only if
    // its part really changed.
    setPosition(x, y);
    setSize(width, height);
}

// Computed once from the current size: after a resize, call it again to keep the origin at that
// point.
void Actor::setOrigin(int alignment) {
    originX_ = alignedOffset(alignment, Align::left, Align::right, width_);
    originY_ = alignedOffset(alignment, Align::bottom, Align::top, height_);
}

void Actor::setScale(float scaleX, float scaleY) {
    if (scaleX_ == scaleX && scaleY_ == scaleY) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    scaleChanged();
}

// The angle is stored as given, without wrapping. 360 therefore counts as a change from 0, and
// conversions then take the path with sine and cosine.
void Actor::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    rotationChanged();
}

void Actor::setAlpha(float alpha) {
    // Goes through the virtual getter and setter, so a subclass that keeps its colour elsewhere
    // gets the new alpha too.
    gfx::Color c = getColor();
    c.a = alpha;
    setColor(c);
}

// --- coordinates --------------------------------------------------------------------------------

Vector2 Actor::parentToLocalCoordinates(Vector2 p) const {
    if (!appliesScaleAndRotation() || (rotation_ == 0 && scaleX_ == 1 && scaleY_ == 1)) return {p.x - x_, p.y - y_};
    const float tox = p.x - x_ - originX_;
    const float toy = p.y - y_ - originY_;
    if (rotation_ == 0) return {tox / scaleX_ + originX_, toy / scaleY_ + originY_};
    const float r = rotation_ * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {(tox * c + toy * s) / scaleX_ + originX_, (tox * -s + toy * c) / scaleY_ + originY_};
}

// Scales about the origin first and rotates afterwards; swapping them would skew the result when
// the two scales differ. At (100, 50) with origin (0, 0), scale 1 and a rotation of 90, the local
// point (10, 0) becomes (100, 60), up to rounding.
Vector2 Actor::localToParentCoordinates(Vector2 l) const {
    if (!appliesScaleAndRotation() || (rotation_ == 0 && scaleX_ == 1 && scaleY_ == 1)) return {l.x + x_, l.y + y_};
    const float tox = (l.x - originX_) * scaleX_;
    const float toy = (l.y - originY_) * scaleY_;
    if (rotation_ == 0) return {tox + originX_ + x_, toy + originY_ + y_};
    const float r = rotation_ * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {tox * c - toy * s + originX_ + x_, tox * s + toy * c + originY_ + y_};
}

Vector2 Actor::stageToLocalCoordinates(Vector2 stage) const {
    // The recursion reaches the root first, then each level converts on the way back down. The
    // root's own position and scale count too, which matches localToStageCoordinates().
    if (parent_ != nullptr) stage = parent_->stageToLocalCoordinates(stage);
    return parentToLocalCoordinates(stage);
}

Vector2 Actor::localToStageCoordinates(Vector2 local) const { return localToAscendantCoordinates(nullptr, local); }

Vector2 Actor::screenToLocalCoordinates(Vector2 screen) const {
    if (stage_ == nullptr) return screen;
    return stageToLocalCoordinates(stage_->screenToStageCoordinates(screen));
}

Vector2 Actor::localToScreenCoordinates(Vector2 local) const {
    if (stage_ == nullptr) return local;
    return stage_->stageToScreenCoordinates(localToStageCoordinates(local));
}

Vector2 Actor::localToAscendantCoordinates(const Actor* ascendant, Vector2 local) const {
    // Stops before applying the ascendant's own transform, so the result is in its local
    // coordinates. Null, or an actor that is not in the chain, lets the loop run through the root.
    for (const Actor* a = this; a != nullptr && a != ascendant; a = a->parent_) local = a->localToParentCoordinates(local);
    return local;
}

Vector2 Actor::localToActorCoordinates(const Actor& actor, Vector2 local) const {
    // Goes up to the root and down again, which gives a meaningful point only if both actors hang
    // under the same root.
    return actor.stageToLocalCoordinates(localToStageCoordinates(local));
}

} // namespace platform::scene
