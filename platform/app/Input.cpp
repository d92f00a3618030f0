/*
 * Queues input as it is posted and replays it once per frame. The post functions only append
 * events; processEvents resets the per-frame state, then dispatch applies each event in arrival
 * order, updating the polled state before it tells the processor, so a handler that polls sees the
 * event already in effect. Key and button codes are checked on posting, which lets dispatch index
 * its tables unchecked.
 */
#include "platform/app/Input.h"

namespace platform::app {

namespace {
// Key::Unknown is -1 and fails here, so it never becomes a table index.
bool validKey(Key key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < KEY_COUNT;
}
bool validButton(int b) { return b >= 0 && b < Buttons::COUNT; }
} // namespace

Input::Input() {
    // Room for a burst of events, so ordinary frames never grow the queues.
    queue_.reserve(256);
    processing_.reserve(256);
}

bool Input::isKeyPressed(Key key) const { return validKey(key) && keys_[static_cast<std::size_t>(key)]; }
bool Input::isKeyJustPressed(Key key) const { return validKey(key) && justPressed_[static_cast<std::size_t>(key)]; }
bool Input::isButtonPressed(int button) const { return validButton(button) && buttons_[static_cast<std::size_t>(button)]; }
bool Input::isButtonJustPressed(int button) const {
    return validButton(button) && buttonsJust_[static_cast<std::size_t>(button)];
}

bool Input::isTouched() const {
    for (bool b : buttons_)
        if (b) return true;
    return false;
}

void Input::postKey(Key key, bool pressed) {
    if (!validKey(key)) return;
    Event e{pressed ? Type::KeyDown : Type::KeyUp};
    e.a = static_cast<int>(key);
    queue_.push_back(e);
}

void Input::postChar(char32_t c) {
    Event e{Type::Char};
    e.c = c;
    queue_.push_back(e);
}

void Input::postButton(int button, bool pressed) {
    if (!validButton(button)) return;
    Event e{pressed ? Type::ButtonDown : Type::ButtonUp};
    e.a = button;
    queue_.push_back(e);
}

void Input::postCursor(int x, int y) {
    Event e{Type::Cursor};
    e.a = x;
    e.b = y;
    queue_.push_back(e);
}

void Input::postScroll(float amountX, float amountY) {
    Event e{Type::Scroll};
    e.fx = amountX;
    e.fy = amountY;
    queue_.push_back(e);
}

void Input::processEvents() {
    // A press and release in one batch leave isKeyPressed false but isKeyJustPressed true until
    // the next call, so polling still notices a quick tap.
    justPressed_.fill(false);
    buttonsJust_.fill(false);
    justTouched_ = false;
    deltaX_ = 0;
    deltaY_ = 0;
    // A processor may post new events while handling these; they wait for the next frame.
    processing_.swap(queue_);
    queue_.clear();
    for (const Event& e : processing_) dispatch(e);
    processing_.clear();
}

void Input::dispatch(const Event& e) {
    switch (e.type) {
    case Type::KeyDown: {
        const auto k = static_cast<std::size_t>(e.a);
        // Only a change of state moves the count: a repeated down of a held key counts once, and
        // an up for a key not held cannot push it below zero.
        if (!keys_[k]) ++keysHeld_;
        keys_[k] = true;
        justPressed_[k] = true;
        if (processor_) processor_->keyDown(static_cast<Key>(e.a));
        break;
    }
    case Type::KeyUp: {
        const auto k = static_cast<std::size_t>(e.a);
        if (keys_[k]) --keysHeld_;
        keys_[k] = false;
        if (processor_) processor_->keyUp(static_cast<Key>(e.a));
        break;
    }
    case Type::Char:
        if (processor_) processor_->keyTyped(e.c);
        break;
    case Type::ButtonDown:
        buttons_[static_cast<std::size_t>(e.a)] = true;
        buttonsJust_[static_cast<std::size_t>(e.a)] = true;
        justTouched_ = true;
        if (processor_) processor_->touchDown(x_, y_, 0, e.a);
        break;
    case Type::ButtonUp:
        buttons_[static_cast<std::size_t>(e.a)] = false;
        if (processor_) processor_->touchUp(x_, y_, 0, e.a);
        break;
    case Type::Cursor:
        // Deltas add up over the batch and must be taken before the position is overwritten: from
        // x 10, moves to 15 and then 12 give 5 - 3 = 2.
        deltaX_ += e.a - x_;
        deltaY_ += e.b - y_;
        x_ = e.a;
        y_ = e.b;
        if (processor_) {
            if (isTouched())
                processor_->touchDragged(x_, y_, 0);
            else
                processor_->mouseMoved(x_, y_);
        }
        break;
    case Type::Scroll:
        if (processor_) processor_->scrolled(e.fx, e.fy);
        break;
    }
}

} // namespace platform::app
