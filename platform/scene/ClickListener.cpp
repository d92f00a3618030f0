/*
 * Turns raw touch input into clicks. A touch-down claims one pointer and stores its position,
 * drags of that pointer refresh the pressed state, and its touch-up decides whether clicked() runs
 * before the press is reset. Hovering is tracked separately from presses, through enter and exit.
 * The stored touch-down position doubles as the centre of the tap square, which serves both the
 * over test and the click count.
 */
#include "platform/scene/ClickListener.h"

#include "platform/scene/Actor.h"
#include "platform/scene/Stage.h"

#include <cmath>

namespace platform::scene {

void ClickListener::clicked(InputEvent&, float, float) {}

bool ClickListener::touchDown(InputEvent& event, float x, float y, int pointer, int button) {
    if (pressed_) return false;
    // Only pointer 0 is filtered by button; other pointers may press with whatever button they
    // report.
    if (pointer == 0 && button_ != -1 && button != button_) return false;
    pressed_ = true;
    pressedPointer_ = pointer;
    pressedButton_ = button;
    touchDownX_ = x;
    touchDownY_ = y;
    (void)event;
    return true;
}

void ClickListener::touchDragged(InputEvent& event, float x, float y, int pointer) {
    if (pointer != pressedPointer_ || cancelled_) return;
    // A press that moved beyond the tap square is no tap any more, even while it stays over the
    // actor (a drag across it): its release may still click but does not count up.
    if (!inTapSquare(x, y)) invalidateTapSquare();
    Actor* actor = event.getListenerActor();
    pressed_ = actor != nullptr && isOver(*actor, x, y);
}

void ClickListener::touchUp(InputEvent& event, float x, float y, int pointer, int button) {
    if (pointer != pressedPointer_) return;
    if (!cancelled_ && !event.isTouchFocusCancel()) {
        Actor* actor = event.getListenerActor();
        bool touchUpOver = actor != nullptr && isOver(*actor, x, y);
        // The desktop's pointer must be released with the button that pressed it.
        if (touchUpOver && pointer == 0 && button_ != -1 && button != button_) touchUpOver = false;
        if (touchUpOver) {
            const double time = event.getStage() != nullptr ? event.getStage()->getTime() : 0;
            // With the default interval, clicks at 1.0 and 1.3 count 1 and 2, while one at 1.8
            // comes 0.5 later and counts 1 again. The count is updated before clicked(), so an
            // override can read it there.
            if (lastTapTime_ < 0 || time - lastTapTime_ > tapCountInterval_ || !inTapSquare())
                tapCount_ = 0;
            ++tapCount_;
            lastTapTime_ = time;
            clicked(event, x, y);
        }
    }
    pressed_ = false;
    pressedPointer_ = -1;
    pressedButton_ = -1;
    cancelled_ = false;
}

void ClickListener::enter(InputEvent&, float, float, int pointer, Actor*) {
    if (pointer == -1 && !cancelled_) over_ = true;
}

void ClickListener::exit(InputEvent&, float, float, int pointer, Actor*) {
    if (pointer == -1 && !cancelled_) over_ = false;
}

void ClickListener::cancel() {
    if (pressedPointer_ == -1) return;
    // pressedPointer_ stays set so that the matching touchUp is still recognised; it skips the
    // click and clears this flag.
    cancelled_ = true;
    pressed_ = false;
}

bool ClickListener::isOver(Actor& actor, float x, float y) const {
    Actor* hit = actor.hit(x, y, true);
    if (hit == nullptr || !hit->isDescendantOf(actor)) return inTapSquare(x, y);
    return true;
}

bool ClickListener::inTapSquare(float x, float y) const {
    if (touchDownX_ == -1 && touchDownY_ == -1) return false;
    return std::abs(x - touchDownX_) < tapSquareSize_ && std::abs(y - touchDownY_) < tapSquareSize_;
}

} // namespace platform::scene
