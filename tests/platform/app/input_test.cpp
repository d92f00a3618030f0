// Input queueing and polling, and the clear failure without a display (no window needed).

#include "platform/app/Application.h"
#include "platform/app/Input.h"
#include "platform/core/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace platform::app;

namespace {

// Writes each callback it overrides as a short text, so a test can compare a whole sequence with
// one vector. Its answer is the handle flag: false lets an event travel on to the next processor,
// true ends its way.
struct Recorder : InputProcessor {
    std::vector<std::string> events;
    bool handle = false;
    bool keyDown(Key k) override { return note("down " + std::to_string(static_cast<int>(k))); }
    bool keyUp(Key k) override { return note("up " + std::to_string(static_cast<int>(k))); }
    bool keyTyped(char32_t c) override { return note("typed " + std::to_string(static_cast<int>(c))); }
    bool touchDown(int x, int y, int, int b) override { return note("touch " + pos(x, y) + " " + std::to_string(b)); }
    bool touchUp(int x, int y, int, int b) override { return note("release " + pos(x, y) + " " + std::to_string(b)); }
    bool touchDragged(int x, int y, int) override { return note("drag " + pos(x, y)); }
    bool mouseMoved(int x, int y) override { return note("move " + pos(x, y)); }
    // The horizontal amount is dropped and the cast cuts off the fraction of the vertical one, so
    // 2 gives "scroll 2" and 0.5 would give "scroll 0".
    bool scrolled(float, float dy) override { return note("scroll " + std::to_string(static_cast<int>(dy))); }
    bool note(std::string e) {
        events.push_back(std::move(e));
        return handle;
    }
    static std::string pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

TEST(InputTest, EventsReachTheProcessorInOrderAtTheNextFrame) {
    Input input;
    Recorder r;
    input.setInputProcessor(&r);
    input.postCursor(10, 20);
    input.postButton(Buttons::LEFT, true);
    input.postCursor(15, 25);
    input.postButton(Buttons::LEFT, false);
    input.postKey(Key::A, true);
    input.postChar(U'a');
    input.postScroll(0, 2);
    // Posting must not call the processor; the seven events wait until processEvents() runs.
    EXPECT_TRUE(r.events.empty());
    input.processEvents();
    // The cursor event is a move while no button is held and a drag after the press. Button events
    // are posted without a position and take the latest one: 10,20 for the press, 15,25 for the
    // release.
    const std::vector<std::string> expected = {"move 10,20", "touch 10,20 0", "drag 15,25", "release 15,25 0",
                                               "down 65", "typed 97", "scroll 2"};
    EXPECT_EQ(r.events, expected);
    EXPECT_EQ(input.pendingEvents(), 0u);
}

TEST(InputTest, PollingFollowsTheProcessedEvents) {
    Input input;
    input.postKey(Key::ShiftLeft, true);
    input.postButton(Buttons::RIGHT, true);
    input.postCursor(300, 200);
    input.processEvents();
    EXPECT_TRUE(input.isKeyPressed(Key::ShiftLeft));
    EXPECT_TRUE(input.isKeyJustPressed(Key::ShiftLeft));
    EXPECT_TRUE(input.isAnyKeyPressed());
    EXPECT_TRUE(input.isButtonPressed(Buttons::RIGHT));
    EXPECT_FALSE(input.isButtonPressed(Buttons::LEFT));
    // The right button alone is down here, so a touch does not depend on the left one.
    EXPECT_TRUE(input.isTouched());
    EXPECT_TRUE(input.justTouched());
    EXPECT_EQ(input.getX(), 300);
    EXPECT_EQ(input.getY(), 200);
    // The position started at 0, so the way to 300 counts as this frame's movement.
    EXPECT_EQ(input.getDeltaX(), 300);

    input.processEvents(); // a frame without events: held stays held, "just" is over
    EXPECT_TRUE(input.isKeyPressed(Key::ShiftLeft));
    EXPECT_FALSE(input.isKeyJustPressed(Key::ShiftLeft));
    EXPECT_FALSE(input.justTouched());
    EXPECT_EQ(input.getDeltaX(), 0);

    input.postKey(Key::ShiftLeft, false);
    input.postButton(Buttons::RIGHT, false);
    input.processEvents();
    EXPECT_FALSE(input.isKeyPressed(Key::ShiftLeft));
    EXPECT_FALSE(input.isAnyKeyPressed());
    EXPECT_FALSE(input.isTouched());
    EXPECT_FALSE(input.isKeyPressed(Key::Unknown));
}

TEST(InputTest, AMultiplexerStopsAtTheFirstProcessorThatHandles) {
    Recorder first, second, third;
    // The first recorder answers false and passes the key on; the second answers true, so the
    // third must see nothing.
    second.handle = true;
    InputMultiplexer multiplexer;
    multiplexer.addProcessor(first);
    multiplexer.addProcessor(second);
    multiplexer.addProcessor(third);
    EXPECT_TRUE(multiplexer.keyDown(Key::Space));
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(second.events.size(), 1u);
    EXPECT_TRUE(third.events.empty());
    // With the handling recorder gone, the next key runs through to the third, and the result is
    // false because nobody handled it.
    multiplexer.removeProcessor(second);
    EXPECT_FALSE(multiplexer.keyDown(Key::Space));
    EXPECT_EQ(third.events.size(), 1u);
}

struct Nothing : ApplicationListener {
    void create(Application&) override {}
    void render(float) override {}
};

TEST(ApplicationTest, WithoutADisplayItSaysSoInsteadOfCrashing) {
    const char* display = std::getenv("DISPLAY");
    // The value is copied before unsetenv, which may invalidate the pointer from getenv. The null
    // check is needed because a std::string must not be built from a null pointer.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Nothing game;
    try {
        Application app(game, WindowConfig{});
        // Reached when the constructor returns normally, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE() << "a window opened without a display";
    } catch (const platform::Error& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("no display")) << e.what();
    }
    EXPECT_FALSE(Application::hasDisplay());
    EXPECT_THROW(Application::primaryMonitorMode(), platform::Error);
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
