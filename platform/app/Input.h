#pragma once
// Keyboard and pointer input of the window: events queued as they arrive and handed to the
// input processor at the start of each frame, plus polling of held keys, buttons and the
// pointer position. The test driver posts scripted events through the same queue.

#include "platform/app/InputProcessor.h"
#include "platform/app/Keys.h"

#include <array>
#include <vector>

namespace platform::app {

class Input {
public:
    Input();

    void setInputProcessor(InputProcessor* processor) { processor_ = processor; }
    InputProcessor* getInputProcessor() const { return processor_; }

    // --- polling (state as of the events processed so far) -----------------------------------
    bool isKeyPressed(Key key) const;
    // Pressed during the events of this frame.
    bool isKeyJustPressed(Key key) const;
    bool isAnyKeyPressed() const { return keysHeld_ > 0; }
    bool isButtonPressed(int button) const;
    bool isButtonJustPressed(int button) const;
    // Any button held.
    bool isTouched() const;
    bool justTouched() const { return justTouched_; }
    // Pointer position in window pixels, y down from the top-left.
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getDeltaX() const { return deltaX_; }
    int getDeltaY() const { return deltaY_; }

    // --- events (from the window callbacks or a test script) ----------------------------------
    void postKey(Key key, bool pressed);
    void postChar(char32_t c);
    void postButton(int button, bool pressed);
    void postCursor(int x, int y);
    void postScroll(float amountX, float amountY);

    // Called by the application at the start of a frame: resets the per-frame flags, then
    // applies the queued events to the polled state and hands them to the processor in order.
    void processEvents();
    std::size_t pendingEvents() const { return queue_.size(); }

private:
    enum class Type { KeyDown, KeyUp, Char, ButtonDown, ButtonUp, Cursor, Scroll };
    struct Event {
        Type type;
        int a = 0, b = 0; // key / button / x, y
        float fx = 0, fy = 0;
        char32_t c = 0;
    };
    void dispatch(const Event& e);

    InputProcessor* processor_ = nullptr;
    std::vector<Event> queue_;
    std::vector<Event> processing_;
    std::array<bool, KEY_COUNT> keys_{};
    std::array<bool, KEY_COUNT> justPressed_{};
    std::array<bool, Buttons::COUNT> buttons_{};
    std::array<bool, Buttons::COUNT> buttonsJust_{};
    int keysHeld_ = 0;
    bool justTouched_ = false;
    int x_ = 0, y_ = 0, deltaX_ = 0, deltaY_ = 0;
};

} // namespace platform::app
