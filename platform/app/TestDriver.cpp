/*
 * Turns test steps into application frames and scripted input into queued events. The input
 * helpers only post, so what they send takes effect when the next frame runs, and everything
 * posted between two frames arrives as one batch in posting order.
 */
#include "platform/app/TestDriver.h"

namespace platform::app {

TestDriver::TestDriver(ApplicationListener& listener, WindowConfig config) : app_(listener, std::move(config)) {}

int TestDriver::step(int frames, float delta) {
    int ran = 0;
    while (ran < frames && app_.frame(delta)) ++ran;
    return ran;
}

bool TestDriver::stepUntil(const std::function<bool()>& done, int maxFrames, float delta,
                           std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // With zero patience the deadline has already passed, so maxFrames alone bounds the loop;
    // otherwise it runs until both limits are spent. Testing before each frame means a condition
    // already met costs no frame.
    for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < deadline; ++i) {
        if (done()) return true;
        if (!app_.frame(delta)) return done();
    }
    return done();
}

void TestDriver::moveTo(int x, int y) { input().postCursor(x, y); }

void TestDriver::press(int x, int y, int button) {
    // The cursor goes first because a button event carries no position; dispatch reports the last
    // one processed.
    input().postCursor(x, y);
    input().postButton(button, true);
}

void TestDriver::release(int x, int y, int button) {
    input().postCursor(x, y);
    input().postButton(button, false);
}

void TestDriver::click(int x, int y, int button) {
    press(x, y, button);
    release(x, y, button);
}

void TestDriver::keyDown(Key key) { input().postKey(key, true); }
void TestDriver::keyUp(Key key) { input().postKey(key, false); }

void TestDriver::tapKey(Key key) {
    keyDown(key);
    keyUp(key);
}

void TestDriver::type(std::u32string_view text) {
    for (char32_t c : text) input().postChar(c);
}

void TestDriver::scroll(float amountX, float amountY) { input().postScroll(amountX, amountY); }

void TestDriver::setUnseenFramesDrawn(bool drawn) {
    unseenFramesDrawn_ = drawn;
    graphics().renderBackend().setRasterizing(drawn);
}

gfx::Pixmap TestDriver::screenshot(const FileHandle& file, float delta) {
    gfx::Pixmap shot;
    graphics().renderBackend().setRasterizing(true);
    // Captures between render and swap; the shot stays empty if the callback is not reached.
    app_.frame(delta, [&] { shot = app_.graphics().screenshot(); });
    graphics().renderBackend().setRasterizing(unseenFramesDrawn_);
    // Screenshots are looked at, not shipped: the quicker squeeze.
    if (!shot.empty()) shot.writePng(file, gfx::PngEffort::FAST);
    return shot;
}

} // namespace platform::app
