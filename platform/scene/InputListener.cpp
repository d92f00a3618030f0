/*
 * Sorts an event by its type and passes it to the matching virtual. Key events are answered first
 * because they need no position; for the rest, handle works out one local position and then
 * switches on the type again. The returned bool reports whether the event was handled, and
 * Stage::toTouchFocuses marks the event handled when it is true.
 */
#include "platform/scene/InputListener.h"

#include "platform/scene/Actor.h"

namespace platform::scene {

bool InputListener::handle(Event& event) {
    // An event of another class gives null here and is declined, so one listener list can carry
    // several kinds of event.
    auto* input = dynamic_cast<InputEvent*>(&event);
    if (input == nullptr) return false;
    using Type = InputEvent::Type;
    switch (input->getType()) {
    case Type::keyDown: return keyDown(*input, input->getKeyCode());
    case Type::keyUp: return keyUp(*input, input->getKeyCode());
    case Type::keyTyped: return keyTyped(*input, input->getCharacter());
    default: break;
    }
    gfx::Vector2 local{input->getStageX(), input->getStageY()};
    // A cancelling touch-up carries the lowest float as its position, which no conversion could
    // make meaningful, so the listener receives that value unchanged. Without a listener actor
    // there is no local space, and the stage coordinates are passed on.
    if (!input->isTouchFocusCancel() && input->getListenerActor() != nullptr)
        local = input->toCoordinates(*input->getListenerActor());
    switch (input->getType()) {
    case Type::touchDown: return touchDown(*input, local.x, local.y, input->getPointer(), input->getButton());
    case Type::touchUp:
        touchUp(*input, local.x, local.y, input->getPointer(), input->getButton());
        return true;
    case Type::touchDragged:
        touchDragged(*input, local.x, local.y, input->getPointer());
        return true;
    case Type::mouseMoved: return mouseMoved(*input, local.x, local.y);
    case Type::scrolled:
        return scrolled(*input, local.x, local.y, input->getScrollAmountX(), input->getScrollAmountY());
    case Type::enter: enter(*input, local.x, local.y, input->getPointer(), input->getRelatedActor()); return false;
    case Type::exit: exit(*input, local.x, local.y, input->getPointer(), input->getRelatedActor()); return false;
    default: return false;
    }
}

bool InputListener::touchDown(InputEvent&, float, float, int, int) { return false; }
void InputListener::touchUp(InputEvent&, float, float, int, int) {}
void InputListener::touchDragged(InputEvent&, float, float, int) {}
bool InputListener::mouseMoved(InputEvent&, float, float) { return false; }
void InputListener::enter(InputEvent&, float, float, int, Actor*) {}
void InputListener::exit(InputEvent&, float, float, int, Actor*) {}
bool InputListener::scrolled(InputEvent&, float, float, float, float) { return false; }
bool InputListener::keyDown(InputEvent&, app::Key) { return false; }
bool InputListener::keyUp(InputEvent&, app::Key) { return false; }
bool InputListener::keyTyped(InputEvent&, char32_t) { return false; }

} // namespace platform::scene
