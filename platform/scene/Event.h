#pragma once
// Events of the scene graph and the listeners that receive them.
//
// Holds:
//   Event          the base of every event: stage, target, listener actor, phase, and the
//                  handled / stopped / cancelled flags
//   EventListener  what an actor notifies: answers whether it handled the event
//
// Firing (Actor::fire): the event first goes down from the root to the target through the
// capture listeners of every ascendant (capture phase, target included), then to the target's
// own listeners, then up through the normal listeners of every ascendant (bubble phase, unless
// bubbles is off). `stop()` ends the propagation after the current actor's listeners; `handle()`
// only marks the event handled (the stage then reports the input as consumed); `cancel()` does
// both and marks it cancelled (a change or focus event that is cancelled is undone by whoever
// fired it).
//
// Events are plain values made on the stack by whoever fires them; nothing keeps them.

namespace platform::scene {

class Actor;
class Stage;

class Event {
public:
    virtual ~Event() = default;

    // Marks the event handled; propagation goes on.
    void handle() { handled_ = true; }
    // Ends propagation after the listeners of the current actor.
    void stop() { stopped_ = true; }
    // handle() + stop(), and marks the event cancelled.
    void cancel() {
        cancelled_ = true;
        stopped_ = true;
        handled_ = true;
    }
    bool isHandled() const { return handled_; }
    bool isStopped() const { return stopped_; }
    bool isCancelled() const { return cancelled_; }

    // The stage the event belongs to (set when fired, from the target's stage if none was set).
    Stage* getStage() const { return stage_; }
    void setStage(Stage* stage) { stage_ = stage; }
    // The actor the event was fired on.
    Actor* getTarget() const { return target_; }
    void setTarget(Actor* target) { target_ = target; }
    // The actor whose listener is being notified right now.
    Actor* getListenerActor() const { return listenerActor_; }
    void setListenerActor(Actor* actor) { listenerActor_ = actor; }
    // True while the capture listeners are notified.
    bool isCapture() const { return capture_; }
    void setCapture(bool capture) { capture_ = capture; }
    // Whether the event bubbles up to the ascendants after the target (default true).
    bool getBubbles() const { return bubbles_; }
    void setBubbles(bool bubbles) { bubbles_ = bubbles; }

    // Back to a fresh event, for firing the same object again.
    virtual void reset() { *this = Event{}; }

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

private:
    Stage* stage_ = nullptr;
    Actor* target_ = nullptr;
    Actor* listenerActor_ = nullptr;
    bool capture_ = false;
    bool bubbles_ = true;
    bool handled_ = false;
    bool stopped_ = false;
    bool cancelled_ = false;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    // True when the listener handled the event (the actor then calls event.handle()).
    virtual bool handle(Event& event) = 0;
};

} // namespace platform::scene
