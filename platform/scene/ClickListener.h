#pragma once
// Detects clicks: a touch-down on the actor and a touch-up over it with the same pointer and
// button. Tracks whether the pointer is over the actor (`isOver`) and whether it is pressed
// (`isPressed`, true only while the press is still over the actor), and counts quick
// successive clicks (`getTapCount`).
//
// A touch-up within the tap square (14 units each way from the touch-down) still counts as over
// the actor, so a click survives a little jitter at an edge. Clicks that follow each other within
// the tap interval (0.4 s of the stage's act time) count up; a slower one, or one whose press left
// the tap square on the way (even if it stayed over the actor), starts again at 1. `cancel()`
// ends the current press without a click.
//
// `button` is the button that clicks (platform::app::Buttons::LEFT by default; -1 for any).

#include "platform/scene/InputListener.h"

namespace platform::scene {

class ClickListener : public InputListener {
public:
    static constexpr float DEFAULT_TAP_SQUARE_SIZE = 14;
    static constexpr float DEFAULT_TAP_COUNT_INTERVAL = 0.4f;

    explicit ClickListener(int button = 0) : button_(button) {}

    // Called on a touch-up over the actor that completes a press.
    virtual void clicked(InputEvent& event, float x, float y);

    bool touchDown(InputEvent& event, float x, float y, int pointer, int button) override;
    void touchUp(InputEvent& event, float x, float y, int pointer, int button) override;
    void touchDragged(InputEvent& event, float x, float y, int pointer) override;
    void enter(InputEvent& event, float x, float y, int pointer, Actor* fromActor) override;
    void exit(InputEvent& event, float x, float y, int pointer, Actor* toActor) override;

    // Ends the current press without a click.
    void cancel();
    // Whether (x, y), in the listener actor's coordinates, is over it (a hit test).
    bool isOver(Actor& actor, float x, float y) const;
    bool inTapSquare(float x, float y) const;
    bool inTapSquare() const { return touchDownX_ != -1; }
    void invalidateTapSquare() { touchDownX_ = -1; }

    // The pointer is over the actor or pressed on it.
    bool isOver() const { return over_ || pressed_; }
    // Pressed and still over the actor.
    bool isPressed() const { return pressed_; }
    int getTapCount() const { return tapCount_; }
    void setTapCount(int count) { tapCount_ = count; }
    float getTouchDownX() const { return touchDownX_; }
    float getTouchDownY() const { return touchDownY_; }
    int getPressedPointer() const { return pressedPointer_; }
    int getPressedButton() const { return pressedButton_; }
    int getButton() const { return button_; }
    void setButton(int button) { button_ = button; }
    float getTapSquareSize() const { return tapSquareSize_; }
    void setTapSquareSize(float size) { tapSquareSize_ = size; }
    float getTapCountInterval() const { return tapCountInterval_; }
    void setTapCountInterval(float seconds) { tapCountInterval_ = seconds; }

private:
    int button_;
    float tapSquareSize_ = DEFAULT_TAP_SQUARE_SIZE;
    float tapCountInterval_ = DEFAULT_TAP_COUNT_INTERVAL;
    float touchDownX_ = -1;
    float touchDownY_ = -1;
    int pressedPointer_ = -1;
    int pressedButton_ = -1;
    bool pressed_ = false;
    bool over_ = false;
    bool cancelled_ = false;
    int tapCount_ = 0;
    double lastTapTime_ = -1;
};

} // namespace platform::scene
