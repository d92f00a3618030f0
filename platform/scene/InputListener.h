#pragma once
// Turns input events into calls of one virtual per kind, with the coordinates converted into the
// listener actor's own coordinates. Derive and override what you need; everything does nothing
// by default.
//
// Answers: a touchDown that returns true handles the event and (unless the event's touch focus
// flag is off) gives this listener the touch focus of that pointer, so the drags and the
// touch-up of that pointer come straight to it wherever they happen. touchUp and touchDragged
// reaching a listener count as handled. mouseMoved, scrolled and the key handlers answer whether
// they handled the event. enter and exit never handle it.

#include "platform/scene/Event.h"
#include "platform/scene/InputEvent.h"

namespace platform::scene {

class InputListener : public EventListener {
public:
    bool handle(Event& event) override;

    virtual bool touchDown(InputEvent& event, float x, float y, int pointer, int button);
    virtual void touchUp(InputEvent& event, float x, float y, int pointer, int button);
    virtual void touchDragged(InputEvent& event, float x, float y, int pointer);
    virtual bool mouseMoved(InputEvent& event, float x, float y);
    // fromActor: the actor the pointer was over before (may be none).
    virtual void enter(InputEvent& event, float x, float y, int pointer, Actor* fromActor);
    // toActor: the actor the pointer is over now (may be none).
    virtual void exit(InputEvent& event, float x, float y, int pointer, Actor* toActor);
    virtual bool scrolled(InputEvent& event, float x, float y, float amountX, float amountY);
    virtual bool keyDown(InputEvent& event, app::Key key);
    virtual bool keyUp(InputEvent& event, app::Key key);
    virtual bool keyTyped(InputEvent& event, char32_t character);
};

} // namespace platform::scene
