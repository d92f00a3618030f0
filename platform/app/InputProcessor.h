#pragma once
// Receives input events on the frame loop, before the frame's render call. Screen coordinates
// are window pixels with y down from the top-left corner. Each handler answers whether it
// handled the event (a multiplexer stops at the first that did).

#include "platform/app/Keys.h"

#include <algorithm>
#include <vector>

namespace platform::app {

class InputProcessor {
public:
    virtual ~InputProcessor() = default;
    virtual bool keyDown(Key) { return false; }
    virtual bool keyUp(Key) { return false; }
    virtual bool keyTyped(char32_t) { return false; }
    // pointer is always 0 on the desktop; button is a Buttons constant.
    virtual bool touchDown(int /*screenX*/, int /*screenY*/, int /*pointer*/, int /*button*/) { return false; }
    virtual bool touchUp(int /*screenX*/, int /*screenY*/, int /*pointer*/, int /*button*/) { return false; }
    virtual bool touchDragged(int /*screenX*/, int /*screenY*/, int /*pointer*/) { return false; }
    virtual bool mouseMoved(int /*screenX*/, int /*screenY*/) { return false; }
    virtual bool scrolled(float /*amountX*/, float /*amountY*/) { return false; }
};

// Hands each event to its processors in order until one handles it.
class InputMultiplexer : public InputProcessor {
public:
    void addProcessor(InputProcessor& p) { processors_.push_back(&p); }
    void addProcessor(std::size_t index, InputProcessor& p) {
        processors_.insert(processors_.begin() + static_cast<long>(std::min(index, processors_.size())), &p);
    }
    void removeProcessor(InputProcessor& p) { std::erase(processors_, &p); }
    void clear() { processors_.clear(); }
    const std::vector<InputProcessor*>& processors() const { return processors_; }

    bool keyDown(Key k) override { return any([&](InputProcessor& p) { return p.keyDown(k); }); }
    bool keyUp(Key k) override { return any([&](InputProcessor& p) { return p.keyUp(k); }); }
    bool keyTyped(char32_t c) override { return any([&](InputProcessor& p) { return p.keyTyped(c); }); }
    bool touchDown(int x, int y, int pointer, int button) override {
        return any([&](InputProcessor& p) { return p.touchDown(x, y, pointer, button); });
    }
    bool touchUp(int x, int y, int pointer, int button) override {
        return any([&](InputProcessor& p) { return p.touchUp(x, y, pointer, button); });
    }
    bool touchDragged(int x, int y, int pointer) override {
        return any([&](InputProcessor& p) { return p.touchDragged(x, y, pointer); });
    }
    bool mouseMoved(int x, int y) override { return any([&](InputProcessor& p) { return p.mouseMoved(x, y); }); }
    bool scrolled(float ax, float ay) override { return any([&](InputProcessor& p) { return p.scrolled(ax, ay); }); }

private:
    template <class F> bool any(F&& f) {
        // By index, so a processor may add or remove processors while handling an event.
        for (std::size_t i = 0; i < processors_.size(); ++i)
            if (f(*processors_[i])) return true;
        return false;
    }
    std::vector<InputProcessor*> processors_;
};

} // namespace platform::app
