/*
 * Narrows incoming events to change events and hands each to changed() along with the actor being
 * notified.
 */
#include "platform/scene/ChangeListener.h"

namespace platform::scene {

bool ChangeListener::handle(Event& event) {
    auto* change = dynamic_cast<ChangeEvent*>(&event);
    if (change == nullptr || event.getListenerActor() == nullptr) return false;
    changed(*change, *event.getListenerActor());
    return false;
}

} // namespace platform::scene
