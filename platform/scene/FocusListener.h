#pragma once
// Keyboard and scroll focus changes, fired by the stage on the actor that loses the focus and
// on the actor that gains it. Cancelling the event keeps the focus where it was.
//
// Holds: FocusEvent, FocusListener.

#include "platform/scene/Event.h"

namespace platform::scene {

class FocusEvent : public Event {
public:
    enum class Type { keyboard, scroll };

    FocusEvent() = default;
    explicit FocusEvent(Type type) : type_(type) {}

    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    // True on the actor gaining the focus, false on the one losing it.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }
    // The other side of the change: the actor losing the focus, or the one gaining it.
    Actor* getRelatedActor() const { return relatedActor_; }
    void setRelatedActor(Actor* actor) { relatedActor_ = actor; }

    void reset() override { *this = FocusEvent{}; }

private:
    Type type_ = Type::keyboard;
    bool focused_ = false;
    Actor* relatedActor_ = nullptr;
};

class FocusListener : public EventListener {
public:
    // Passes focus events on to the two virtuals; never handles them itself.
    bool handle(Event& event) override;
    virtual void keyboardFocusChanged(FocusEvent& event, Actor& actor, bool focused);
    virtual void scrollFocusChanged(FocusEvent& event, Actor& actor, bool focused);
};

} // namespace platform::scene
