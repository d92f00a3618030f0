/*
 * Turns window input into events for a tree of actors, and acts and draws that tree. A press or
 * move is converted through the viewport, hit-tested from the root and fired at the actor found;
 * drags and touch-ups go to the listeners recorded in touchFocuses_ instead. Listeners may remove
 * actors, move focus or call back into the stage while an event runs. For that reason removed
 * objects are kept until the outermost BusyScope ends, and walks over the touch focuses use
 * snapshots that forgetTouchFocuses can blank.
 */
#include "platform/scene/Stage.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/FocusListener.h"

#include <algorithm>
#include <cassert>

namespace platform::scene {

using gfx::Vector2;

namespace {

// The mouse without a button is pointer -1 and fails this test, so it never indexes the
// per-pointer arrays.
bool validPointer(int pointer) { return pointer >= 0 && pointer < Stage::MAX_POINTERS; }

} // namespace

// Uses the caller's pools through a pointer, so they must outlive the stage; ownPools_ stays
// empty.
Stage::Stage(std::unique_ptr<gfx::Viewport> viewport, gfx::SpriteBatch& batch, ActionPools& pools)
    : pools_(&pools), viewport_(std::move(viewport)), batch_(batch), root_(std::make_unique<Group>()) {
    assert(viewport_ != nullptr);
    root_->setStage(this);
    touchFocuses_.reserve(8);
}

// Creates and owns its pools. pools_ is initialised from ownPools_, so ownPools_ has to be
// declared before it in the class.
Stage::Stage(std::unique_ptr<gfx::Viewport> viewport, gfx::SpriteBatch& batch)
    : ownPools_(std::make_unique<ActionPools>()), pools_(ownPools_.get()), viewport_(std::move(viewport)),
      batch_(batch), root_(std::make_unique<Group>()) {
    assert(viewport_ != nullptr);
    root_->setStage(this);
    touchFocuses_.reserve(8);
}

Stage::~Stage() {
    // Destroying the stage from inside one of its own events would pull it away from under the
    // code still running.
    assert(busy_ == 0);
    keyboardFocus_ = nullptr;
    scrollFocus_ = nullptr;
    touchFocuses_.clear();
    pointerOverActors_.fill(nullptr);
    mouseOverActor_ = nullptr;
    while (!removedListeners_.empty()) removedListeners_.pop_back();
    while (!removedActors_.empty()) removedActors_.pop_back();
    // The actors leave while the stage is still whole: one that hears it leaves may still reach
    // the root (a widget taking its pop-up and the pop-up's listener off it).
    root_->setStage(nullptr);
    root_.reset();
}

// Closes one level of nesting. Only the outermost level destroys the parked listeners and actors,
// because an inner caller may still hold pointers to them.
void Stage::leaveBusy() {
    assert(busy_ > 0);
    if (--busy_ > 0) return;
    // Nothing of the stage is running any more: what was removed meanwhile can go.
    ++busy_;
    while (!removedListeners_.empty()) removedListeners_.pop_back();
    while (!removedActors_.empty()) removedActors_.pop_back();
    // The count was held at one during the clearing, so a destructor that enters and leaves the
    // stage could not start the same clearing again inside it.
    --busy_;
}

// --- frame ------------------------------------------------------------------------------------------

void Stage::act(float delta) {
    BusyScope busy(*this);
    time_ += delta;
    // The pointer may now be over another actor although it did not move: actors move too.
    for (int p = 0; p < MAX_POINTERS; ++p) {
        const auto i = static_cast<std::size_t>(p);
        Actor* overLast = pointerOverActors_[i];
        // A pressed pointer is tested again at its last known position. A released one gets a
        // final exit if it was over an actor.
        if (pointerTouched_[i]) {
            pointerOverActors_[i] = fireEnterAndExit(overLast, pointerScreenX_[i], pointerScreenY_[i], p);
        } else if (overLast != nullptr) {
            // Cleared before the event is fired, so an act called from a listener does not send
            // the same exit again.
            pointerOverActors_[i] = nullptr;
            InputEvent event = pointerEvent(InputEvent::Type::exit, pointerScreenX_[i], pointerScreenY_[i], p, -1);
            overLast->fire(event);
        }
    }
    // Skipped until some mouse position is known. While a button is down, pointer 0 is followed as
    // well, so one actor can receive an enter for pointer 0 and another for -1.
    if (mouseSeen_) mouseOverActor_ = fireEnterAndExit(mouseOverActor_, mouseScreenX_, mouseScreenY_, -1);
    // Each act takes a new number from acts_. If an action in act 7 calls act again, the inner one
    // runs as 8, and 7 is put back for the rest of the outer one.
    const std::uint64_t outer = actingFrame_;
    actingFrame_ = ++acts_;
    root_->act(delta);
    actingFrame_ = outer;
}

void Stage::draw() {
    BusyScope busy(*this);
    gfx::OrthographicCamera& camera = viewport_->camera();
    // Done before the visibility check, so the camera is up to date even in a frame that draws
    // nothing.
    camera.update();
    if (!root_->isVisible()) return;
    assert(!batch_.isDrawing() && "the stage begins and ends the batch itself");
    batch_.setProjectionMatrix(camera.combined());
    batch_.begin();
    root_->draw(batch_, 1);
    batch_.end();
}

// Answers the actor now under the pointer, for the caller to store. When it differs from the last
// one, exit is fired before enter, and each is fired only at an actor still on this stage. An
// actor removed by a listener can still be asked for its stage, because the caller's BusyScope
// keeps it alive.
Actor* Stage::fireEnterAndExit(Actor* overLast, int screenX, int screenY, int pointer) {
    const Vector2 st = screenToStageCoordinates({static_cast<float>(screenX), static_cast<float>(screenY)});
    Actor* over = hit(st.x, st.y, true);
    if (over == overLast) return overLast;
    if (overLast != nullptr && overLast->getStage() == this) {
        InputEvent event = pointerEvent(InputEvent::Type::exit, screenX, screenY, pointer, -1);
        event.setRelatedActor(over);
        overLast->fire(event);
    }
    // A listener may have taken the new actor off the stage meanwhile.
    if (over != nullptr && over->getStage() == this) {
        InputEvent event = pointerEvent(InputEvent::Type::enter, screenX, screenY, pointer, -1);
        // The exit listener may have removed the old actor, in which case the enter event names
        // none.
        event.setRelatedActor(overLast != nullptr && overLast->getStage() == this ? overLast : nullptr);
        over->fire(event);
    }
    // Checked again because the enter listener may have removed the actor. forgetActor has cleared
    // the stored pointer by then, and the caller's assignment would bring it back.
    return over != nullptr && over->getStage() == this ? over : nullptr;
}

// --- tree ---------------------------------------------------------------------------------------

void Stage::clear() {
    // Comes before the actors leave, so the cancelled touches and lost focuses are still reported
    // to actors in the tree.
    unfocusAll();
    root_->clear();
}

Actor* Stage::hit(float stageX, float stageY, bool touchable) {
    // Stage coordinates are the root's parent coordinates, so a root that was moved or scaled is
    // still hit correctly.
    const Vector2 p = root_->parentToLocalCoordinates({stageX, stageY});
    return root_->hit(p.x, p.y, touchable);
}

// --- view ---------------------------------------------------------------------------------------

void Stage::setViewport(std::unique_ptr<gfx::Viewport> viewport) {
    assert(viewport != nullptr);
    // Destroys the previous viewport, so references to it or to its camera end here.
    viewport_ = std::move(viewport);
}

Vector2 Stage::screenToStageCoordinates(Vector2 screen) const { return viewport_->unproject(screen); }

Vector2 Stage::stageToScreenCoordinates(Vector2 stage) const { return viewport_->project(stage); }

bool Stage::isInsideViewport(int screenX, int screenY) const {
    const gfx::Viewport& v = *viewport_;
    // Window rows run down from the top; the viewport's rectangle is counted from the bottom.
    const int glY = v.backBufferHeight() - screenY;
    // The flip makes the lower bound exclusive and the upper one inclusive. With a back buffer and
    // viewport 480 high, row 0 becomes 480 and row 479 becomes 1, both inside, while row 480
    // becomes 0 and is outside.
    return screenX >= v.screenX() && screenX < v.screenX() + v.screenWidth() && glY > v.screenY() &&
           glY <= v.screenY() + v.screenHeight();
}

// --- input --------------------------------------------------------------------------------------

void Stage::notePointer(int screenX, int screenY, int pointer, int touched) {
    if (validPointer(pointer)) {
        const auto i = static_cast<std::size_t>(pointer);
        // touched is 1 for a press, 0 for a release and -1 for a move, which leaves the pressed
        // state as it was.
        if (touched >= 0) pointerTouched_[i] = touched != 0;
        pointerScreenX_[i] = screenX;
        pointerScreenY_[i] = screenY;
    }
    // The desktop's mouse is pointer 0: it is where the pointer is.
    if (pointer == 0 || pointer == -1) {
        mouseSeen_ = true;
        mouseScreenX_ = screenX;
        mouseScreenY_ = screenY;
    }
}

InputEvent Stage::pointerEvent(InputEvent::Type type, int screenX, int screenY, int pointer, int button) {
    const Vector2 st = screenToStageCoordinates({static_cast<float>(screenX), static_cast<float>(screenY)});
    InputEvent event(type);
    event.setStage(this);
    event.setStageX(st.x);
    event.setStageY(st.y);
    event.setPointer(pointer);
    event.setButton(button);
    return event;
}

// Hands a drag or touch-up straight to each listener holding a focus on the event's pointer,
// without a hit test. It walks a snapshot because handlers may add or remove focuses, and checks
// each entry against the live list before using it.
void Stage::toTouchFocuses(InputEvent& event, bool release) {
    const std::size_t level = focusSnapshot();
    for (std::size_t i = 0; i < focusSnapshots_[level].size(); ++i) {
        // Copied, because a handler that removes its actor gets the snapshot entry blanked while
        // it is still in use.
        const TouchFocus focus = focusSnapshots_[level][i];
        if (focus.listener == nullptr) continue; // forgotten meanwhile
        // A release must also match the button that was pressed; a drag carries button -1 and
        // matches by pointer alone.
        if (focus.pointer != event.getPointer() || (release && focus.button != event.getButton())) continue;
        const auto it = std::find(touchFocuses_.begin(), touchFocuses_.end(), focus);
        if (it == touchFocuses_.end()) continue; // cancelled or handed out meanwhile
        // Taken out before the listener runs, so a cancel made inside its touchUp does not send it
        // a second one.
        if (release) touchFocuses_.erase(it);
        event.setTarget(focus.target);
        event.setListenerActor(focus.listenerActor);
        if (focus.listener->handle(event)) event.handle();
    }
    releaseFocusSnapshot();
}

bool Stage::touchDown(int screenX, int screenY, int pointer, int button) {
    // Returns before the pointer is noted, so a press outside the viewport does not count as
    // touched in act.
    if (!isInsideViewport(screenX, screenY)) return false;
    notePointer(screenX, screenY, pointer, 1);
    BusyScope busy(*this);
    InputEvent event = pointerEvent(InputEvent::Type::touchDown, screenX, screenY, pointer, button);
    Actor* target = hit(event.getStageX(), event.getStageY(), true);
    // When nothing is hit the root gets the press, so its listeners can react to empty space, but
    // only if its touchable setting is enabled.
    if (target != nullptr)
        target->fire(event);
    else if (root_->getTouchable() == Touchable::enabled)
        root_->fire(event);
    return event.isHandled();
}

bool Stage::touchDragged(int screenX, int screenY, int pointer) {
    // There is no viewport test here, so a drag that began inside goes on reaching its listeners
    // outside.
    notePointer(screenX, screenY, pointer, -1);
    if (touchFocuses_.empty()) return false;
    BusyScope busy(*this);
    InputEvent event = pointerEvent(InputEvent::Type::touchDragged, screenX, screenY, pointer, -1);
    toTouchFocuses(event, false);
    return event.isHandled();
}

bool Stage::touchUp(int screenX, int screenY, int pointer, int button) {
    // Noted before the early return: even with no focus held, act must learn of the release to
    // send the exit.
    notePointer(screenX, screenY, pointer, 0);
    if (touchFocuses_.empty()) return false;
    BusyScope busy(*this);
    InputEvent event = pointerEvent(InputEvent::Type::touchUp, screenX, screenY, pointer, button);
    toTouchFocuses(event, true);
    return event.isHandled();
}

bool Stage::mouseMoved(int screenX, int screenY) {
    // The position is recorded even outside the viewport, so the next act can notice that the
    // mouse has left an actor.
    notePointer(screenX, screenY, -1, -1);
    if (!isInsideViewport(screenX, screenY)) return false;
    BusyScope busy(*this);
    InputEvent event = pointerEvent(InputEvent::Type::mouseMoved, screenX, screenY, -1, -1);
    Actor* target = hit(event.getStageX(), event.getStageY(), true);
    (target != nullptr ? *target : *root_).fire(event);
    return event.isHandled();
}

bool Stage::scrolled(float amountX, float amountY) {
    BusyScope busy(*this);
    // A scroll brings no position of its own, so the last mouse position is used. The receiver is
    // the scroll focus or the root, whatever lies under the mouse.
    InputEvent event = pointerEvent(InputEvent::Type::scrolled, mouseScreenX_, mouseScreenY_, -1, -1);
    event.setScrollAmountX(amountX);
    event.setScrollAmountY(amountY);
    (scrollFocus_ != nullptr ? *scrollFocus_ : *root_).fire(event);
    return event.isHandled();
}

bool Stage::fireOnKeyboardFocus(InputEvent& event) {
    BusyScope busy(*this);
    event.setStage(this);
    (keyboardFocus_ != nullptr ? *keyboardFocus_ : *root_).fire(event);
    return event.isHandled();
}

bool Stage::keyDown(app::Key key) {
    InputEvent event(InputEvent::Type::keyDown);
    event.setKeyCode(key);
    return fireOnKeyboardFocus(event);
}

bool Stage::keyUp(app::Key key) {
    InputEvent event(InputEvent::Type::keyUp);
    event.setKeyCode(key);
    return fireOnKeyboardFocus(event);
}

bool Stage::keyTyped(char32_t character) {
    InputEvent event(InputEvent::Type::keyTyped);
    event.setCharacter(character);
    return fireOnKeyboardFocus(event);
}

// --- focus --------------------------------------------------------------------------------------

namespace {

// Moves one kind of focus, asking the actor losing it and the one gaining it.
bool moveFocus(Stage& stage, Actor*& focus, Actor* actor, FocusEvent::Type type) {
    // Asking for the actor that already has the focus succeeds without any event.
    if (focus == actor) return true;
    Actor* old = focus;
    if (old != nullptr) {
        FocusEvent lost(type);
        lost.setStage(&stage);
        lost.setFocused(false);
        lost.setRelatedActor(actor);
        old->fire(lost);
        // The actor losing the focus can refuse by cancelling the event, and nothing has changed
        // yet at this point.
        if (lost.isCancelled()) return false;
        // A listener may have taken the actor off the stage meanwhile: no focus on it then.
        if (actor != nullptr && actor->getStage() != &stage) {
            // Cleared only if it still names the old actor: a listener may have moved the focus
            // itself, and that choice stands.
            if (focus == old) focus = nullptr;
            return false;
        }
    }
    // Set before the event, so the gaining actor's listeners already find it focused.
    focus = actor;
    if (actor != nullptr) {
        FocusEvent gained(type);
        gained.setStage(&stage);
        gained.setFocused(true);
        gained.setRelatedActor(old);
        actor->fire(gained);
        if (gained.isCancelled()) {
            // A refusal by the new actor gives the focus back without another event to the old
            // one, or leaves none if the old one is no longer on this stage.
            focus = old != nullptr && old->getStage() == &stage ? old : nullptr;
            return false;
        }
    }
    return true;
}

} // namespace

bool Stage::setKeyboardFocus(Actor* actor) {
    if (actor != nullptr && actor->getStage() != this) {
        // With asserts compiled out, the request is refused and the focus stays where it is.
        assert(false && "keyboard focus on an actor of another stage");
        return false;
    }
    BusyScope busy(*this);
    return moveFocus(*this, keyboardFocus_, actor, FocusEvent::Type::keyboard);
}

bool Stage::setScrollFocus(Actor* actor) {
    if (actor != nullptr && actor->getStage() != this) {
        assert(false && "scroll focus on an actor of another stage");
        return false;
    }
    BusyScope busy(*this);
    return moveFocus(*this, scrollFocus_, actor, FocusEvent::Type::scroll);
}

void Stage::unfocus(Actor& actor) {
    // Also the focuses of listeners above it that were touching it: their touch ends here.
    cancelTouchFocuses(
        [](const TouchFocus& f, const void* a) {
            const auto& subtree = *static_cast<const Actor*>(a);
            return f.listenerActor->isDescendantOf(subtree) || f.target->isDescendantOf(subtree);
        },
        &actor);
    // This goes through the setter, so the losing actor hears of it and may refuse, unlike in
    // forgetActor.
    if (scrollFocus_ != nullptr && scrollFocus_->isDescendantOf(actor)) setScrollFocus(nullptr);
    if (keyboardFocus_ != nullptr && keyboardFocus_->isDescendantOf(actor)) setKeyboardFocus(nullptr);
}

void Stage::unfocusAll() {
    setScrollFocus(nullptr);
    setKeyboardFocus(nullptr);
    cancelTouchFocus();
}

// Drops every pointer the stage holds into this subtree, silently: no focus event, no cancelling
// touch-up and no chance to refuse.
void Stage::forgetActor(Actor& actor) {
    if (keyboardFocus_ != nullptr && keyboardFocus_->isDescendantOf(actor)) keyboardFocus_ = nullptr;
    if (scrollFocus_ != nullptr && scrollFocus_->isDescendantOf(actor)) scrollFocus_ = nullptr;
    forgetTouchFocuses([&](const TouchFocus& f) {
        return f.listenerActor->isDescendantOf(actor) || f.target->isDescendantOf(actor);
    });
    for (Actor*& over : pointerOverActors_)
        if (over != nullptr && over->isDescendantOf(actor)) over = nullptr;
    if (mouseOverActor_ != nullptr && mouseOverActor_->isDescendantOf(actor)) mouseOverActor_ = nullptr;
}

void Stage::forgetListener(EventListener& listener, Actor& listenerActor) {
    // Both must match, since the same listener may hold a focus through another actor, which has
    // to survive.
    forgetTouchFocuses([&](const TouchFocus& f) { return f.listener == &listener && f.listenerActor == &listenerActor; });
}

template <class Select> void Stage::forgetTouchFocuses(Select select) {
    std::erase_if(touchFocuses_, select);
    // Also out of the walks over them: a cancel still to be sent would reach a listener that may
    // be gone.
    for (int level = 0; level < focusWalks_; ++level) {
        // Entries are blanked rather than erased, because the running walks go by index. Blank
        // ones are skipped, as select may follow their null actor pointers.
        for (TouchFocus& f : focusSnapshots_[static_cast<std::size_t>(level)])
            if (f.listener != nullptr && select(f)) f = TouchFocus{};
    }
}

void Stage::addTouchFocus(EventListener& listener, Actor& listenerActor, Actor& target, int pointer, int button) {
    touchFocuses_.push_back(TouchFocus{&listener, &listenerActor, &target, pointer, button});
}

// Removes at most one matching entry and sends no cancel; without a match it does nothing.
void Stage::removeTouchFocus(EventListener& listener, Actor& listenerActor, Actor& target, int pointer, int button) {
    const TouchFocus focus{&listener, &listenerActor, &target, pointer, button};
    const auto it = std::find(touchFocuses_.begin(), touchFocuses_.end(), focus);
    if (it != touchFocuses_.end()) touchFocuses_.erase(it);
}

bool Stage::isTouchFocus(const TouchFocus& focus) const {
    return std::find(touchFocuses_.begin(), touchFocuses_.end(), focus) != touchFocuses_.end();
}

// Calls the listener directly with a touch-up at the cancelled coordinates, and ignores its
// answer. The focus must already be out of touchFocuses_.
void Stage::sendCancel(const TouchFocus& focus) {
    InputEvent event(InputEvent::Type::touchUp);
    event.setStage(this);
    event.setStageX(InputEvent::CANCELLED_COORDINATE);
    event.setStageY(InputEvent::CANCELLED_COORDINATE);
    event.setPointer(focus.pointer);
    event.setButton(focus.button);
    event.setTarget(focus.target);
    event.setListenerActor(focus.listenerActor);
    focus.listener->handle(event);
}

void Stage::cancelTouchFocuses(bool (*select)(const TouchFocus&, const void*), const void* context) {
    if (touchFocuses_.empty()) return;
    BusyScope busy(*this);
    // The snapshot must be taken before the erase, or the focuses to cancel would be lost.
    const std::size_t level = focusSnapshot();
    // Take them all out first: a cancelled listener must not find itself still holding a focus.
    std::erase_if(touchFocuses_, [&](const TouchFocus& f) { return select(f, context); });
    for (std::size_t i = 0; i < focusSnapshots_[level].size(); ++i) {
        const TouchFocus focus = focusSnapshots_[level][i];
        // The snapshot also holds the focuses that were kept, so the selection is applied again;
        // blanked entries are passed over first.
        if (focus.listener != nullptr && select(focus, context)) sendCancel(focus);
    }
    releaseFocusSnapshot();
}

void Stage::cancelTouchFocus() {
    cancelTouchFocuses([](const TouchFocus&, const void*) { return true; }, nullptr);
}

void Stage::cancelTouchFocus(Actor& actor) {
    cancelTouchFocuses(
        [](const TouchFocus& f, const void* a) { return f.listenerActor->isDescendantOf(*static_cast<const Actor*>(a)); },
        &actor);
}

void Stage::cancelTouchFocusExcept(EventListener* listener, Actor* listenerActor) {
    // Carries both pointers through the single context argument, because a lambda with captures
    // could not become the plain function pointer that cancelTouchFocuses takes.
    struct Keep {
        EventListener* listener;
        Actor* actor;
    } keep{listener, listenerActor};
    cancelTouchFocuses(
        [](const TouchFocus& f, const void* k) {
            const auto* kept = static_cast<const Keep*>(k);
            return !(f.listener == kept->listener && f.listenerActor == kept->actor);
        },
        &keep);
}

// Copies the current focuses into a buffer for this nesting level and answers the level. A cancel
// sent from within a touch-up walk on level 0 uses level 1, so the outer walk keeps its own
// entries. Each call needs its releaseFocusSnapshot, in reverse order.
std::size_t Stage::focusSnapshot() {
    const auto level = static_cast<std::size_t>(focusWalks_++);
    if (focusSnapshots_.size() <= level) focusSnapshots_.emplace_back();
    focusSnapshots_[level] = touchFocuses_;
    return level;
}

} // namespace platform::scene
