#pragma once
// A widget's value changed (a slider moved, a check box toggled, a text typed). The widget fires
// a ChangeEvent on itself; a listener that cancels it asks the widget to undo the change.
//
// Holds: ChangeEvent, ChangeListener.

#include "platform/scene/Event.h"

namespace platform::scene {

class ChangeEvent : public Event {
public:
    ChangeEvent() = default;
    void reset() override { *this = ChangeEvent{}; }
};

class ChangeListener : public EventListener {
public:
    // Calls changed() for change events and answers false (a change is never consumed).
    bool handle(Event& event) override;
    // actor: the listener actor (the one this listener is added to).
    virtual void changed(ChangeEvent& event, Actor& actor) = 0;
};

} // namespace platform::scene
