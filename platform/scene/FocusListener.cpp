/*
 * Sorts focus events by type into two overridable callbacks, passing the event's target rather
 * than the listener's actor, so a listener on an ascendant still learns whose focus changed.
 */
#include "platform/scene/FocusListener.h"

namespace platform::scene {

bool FocusListener::handle(Event& event) {
    auto* focus = dynamic_cast<FocusEvent*>(&event);
    if (focus == nullptr || event.getTarget() == nullptr) return false;
    if (focus->getType() == FocusEvent::Type::keyboard)
        keyboardFocusChanged(*focus, *event.getTarget(), focus->isFocused());
    else
        scrollFocusChanged(*focus, *event.getTarget(), focus->isFocused());
    return false;
}

void FocusListener::keyboardFocusChanged(FocusEvent&, Actor&, bool) {}
void FocusListener::scrollFocusChanged(FocusEvent&, Actor&, bool) {}

} // namespace platform::scene
