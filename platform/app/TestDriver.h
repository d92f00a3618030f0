#pragma once
// Drives an application frame by frame for tests: a fixed delta instead of the real clock,
// scripted input through the window's input queue, and screenshots of the back buffer.
//
//   TestDriver driver(game, config);
//   driver.step(3);                       // create, resize, three frames of 1/60 s
//   driver.click(400, 300);               // pointer down and up at window pixels (y down)
//   driver.step();
//   driver.screenshot(FileHandle("screenshots/menu.png"));

#include "platform/app/Application.h"

#include <chrono>
#include <functional>

namespace platform::app {

class TestDriver {
public:
    static constexpr float DEFAULT_DELTA = 1.0f / 60.0f;

    TestDriver(ApplicationListener& listener, WindowConfig config);

    // Runs `frames` frames of `delta` seconds each; stops early when the application ends.
    // Returns the number of frames run.
    int step(int frames = 1, float delta = DEFAULT_DELTA);
    // Runs frames until `done` answers true or `maxFrames` have run; true if `done` was met.
    // What waits on the loader thread advances on the real clock, not by frames: with a
    // `patience`, frames go on past `maxFrames` until that much real time has passed since the
    // call, so that a busy machine does not fail a wait that a quiet one passes.
    bool stepUntil(const std::function<bool()>& done, int maxFrames, float delta = DEFAULT_DELTA,
                   std::chrono::milliseconds patience = std::chrono::milliseconds{0});

    // Scripted input, delivered at the start of the next frame.
    void moveTo(int x, int y);
    void press(int x, int y, int button = Buttons::LEFT);
    void release(int x, int y, int button = Buttons::LEFT);
    void click(int x, int y, int button = Buttons::LEFT);
    void keyDown(Key key);
    void keyUp(Key key);
    void tapKey(Key key);
    void type(std::u32string_view text);
    void scroll(float amountX, float amountY);

    // Renders one more frame and saves its back buffer as PNG (folders made as needed);
    // returns the pixels.
    gfx::Pixmap screenshot(const FileHandle& file, float delta = DEFAULT_DELTA);
    // With false, the frames of step() and stepUntil() run the whole game but put no pixels on
    // the screen; only screenshot() frames are drawn. For runs that look at few frames of many.
    void setUnseenFramesDrawn(bool drawn);
    Application& application() { return app_; }
    Input& input() { return app_.input(); }
    Graphics& graphics() { return app_.graphics(); }

private:
    Application app_;
    bool unseenFramesDrawn_ = true;
};

} // namespace platform::app
