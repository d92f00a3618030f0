#pragma once
// An input event as the stage hands it to actors: pointer events carry stage coordinates,
// pointer and button; key events the key or the typed character; scroll events the amounts;
// enter and exit the actor the pointer came from or goes to.

#include "platform/app/Keys.h"
#include "platform/gfx/Vector2.h"
#include "platform/scene/Event.h"

#include <limits>

namespace platform::scene {

class InputEvent : public Event {
public:
    enum class Type {
        touchDown,
        touchUp,
        touchDragged,
        // The pointer moved with no button down.
        mouseMoved,
        // The pointer came over an actor (fired on the actor it entered).
        enter,
        // The pointer left an actor (fired on the actor it left).
        exit,
        scrolled,
        keyDown,
        keyUp,
        keyTyped,
    };

    // The stage coordinates of a touch-up that cancels a touch focus: over nothing.
    static constexpr float CANCELLED_COORDINATE = std::numeric_limits<float>::lowest();

    InputEvent() = default;
    explicit InputEvent(Type type) : type_(type) {}

    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }

    float getStageX() const { return stageX_; }
    float getStageY() const { return stageY_; }
    void setStageX(float x) { stageX_ = x; }
    void setStageY(float y) { stageY_ = y; }
    // The stage coordinates converted into the actor's own coordinates.
    gfx::Vector2 toCoordinates(const Actor& actor) const;

    // The pointer (0 on the desktop; -1 for the mouse in enter and exit without a button down).
    int getPointer() const { return pointer_; }
    void setPointer(int pointer) { pointer_ = pointer; }
    // platform::app::Buttons constant; -1 when no button is involved.
    int getButton() const { return button_; }
    void setButton(int button) { button_ = button; }

    app::Key getKeyCode() const { return keyCode_; }
    void setKeyCode(app::Key key) { keyCode_ = key; }
    char32_t getCharacter() const { return character_; }
    void setCharacter(char32_t c) { character_ = c; }

    float getScrollAmountX() const { return scrollAmountX_; }
    float getScrollAmountY() const { return scrollAmountY_; }
    void setScrollAmountX(float amount) { scrollAmountX_ = amount; }
    void setScrollAmountY(float amount) { scrollAmountY_ = amount; }

    // Enter: the actor the pointer came from; exit: the actor it goes to (may be none).
    Actor* getRelatedActor() const { return relatedActor_; }
    void setRelatedActor(Actor* actor) { relatedActor_ = actor; }

    // Whether a listener that handles a touch-down gets the touch focus of that pointer (the
    // following drags and the touch-up go straight to it). Default true.
    bool getTouchFocus() const { return touchFocus_; }
    void setTouchFocus(bool touchFocus) { touchFocus_ = touchFocus; }

    // True for the touch-up the stage sends when it cancels a touch focus.
    bool isTouchFocusCancel() const { return stageX_ == CANCELLED_COORDINATE || stageY_ == CANCELLED_COORDINATE; }

    void reset() override { *this = InputEvent{}; }

private:
    Type type_ = Type::touchDown;
    float stageX_ = 0;
    float stageY_ = 0;
    int pointer_ = 0;
    int button_ = -1;
    app::Key keyCode_ = app::Key::Unknown;
    char32_t character_ = 0;
    float scrollAmountX_ = 0;
    float scrollAmountY_ = 0;
    Actor* relatedActor_ = nullptr;
    bool touchFocus_ = true;
};

} // namespace platform::scene
