// The window and its frame loop under Xvfb: lifecycle, window set-up, close requests, focus,
// scripted input, full screen and back, screenshots, frames run without drawing.

#include "TestFolders.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Error.h"
#include "platform/gfx/Pixmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform::app;
using platform::FileHandle;
using platform::gfx::Color;

namespace {

FileHandle outputFolder() { return testfolders::outputFolder("app"); }

// Records every call it gets and polls input while rendering.
struct Game : ApplicationListener, InputProcessor {
    std::vector<std::string> calls;
    std::vector<float> deltas;
    // Set by create(), so render() relies on create() having run first.
    Application* app = nullptr;
    bool shiftHeldAtRender = false;
    int touchX = -1, touchY = -1, touchButton = -1;
    Color clear = Color::BLACK;

    void create(Application& a) override {
        app = &a;
        // Registers the game for input events; without this touchDown() would get none.
        a.input().setInputProcessor(this);
        calls.push_back("create");
    }
    void resize(int w, int h) override { calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    void render(float delta) override {
        // A row of render calls shrinks to one entry, so a test's expected list does not depend on
        // the number of frames. The deltas below keep one entry per frame.
        if (calls.empty() || calls.back() != "render") calls.push_back("render");
        deltas.push_back(delta);
        // The key state is polled inside the frame, which tests a different path from the events
        // that go to the input processor.
        shiftHeldAtRender = app->input().isKeyPressed(Key::ShiftLeft);
        app->graphics().renderBackend().clear(clear);
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void dispose() override { calls.push_back("dispose"); }

    bool touchDown(int x, int y, int, int button) override {
        touchX = x;
        touchY = y;
        touchButton = button;
        return true;
    }
};

struct Window : WindowListener {
    // Close requests are refused until a test allows them.
    bool allowClose = false;
    int closeRequests = 0;
    int losses = 0, gains = 0;
    bool closeRequested() override {
        ++closeRequests;
        return allowClose;
    }
    void focusLost() override { ++losses; }
    void focusGained() override { ++gains; }
};

WindowConfig config(WindowListener* listener = nullptr) {
    WindowConfig c;
    c.title = "app test";
    c.windowedWidth = 640;
    c.windowedHeight = 400;
    c.minWidth = 320;
    c.minHeight = 200;
    c.maxWidth = 640;
    c.maxHeight = 400;
    c.windowX = 100;
    c.windowY = 50;
    c.vsync = false;
    // Away from the pointer and without taking the focus, so that windows of tests running
    // side by side never move the focus to or from this one.
    c.focusOnShow = false;
    // The listener is passed as a plain pointer, so it has to outlive the driver. The tests
    // declare it before the driver, and locals are destroyed in reverse order.
    c.windowListener = listener;
    return c;
}

TEST(ApplicationGlTest, VideoModesAreReadableBeforeAnyWindow) {
    // Whatever screen the display has: the current mode is a real one, and one of its modes.
    const VideoMode mode = Application::primaryMonitorMode();
    EXPECT_GT(mode.width, 0);
    EXPECT_GT(mode.height, 0);
    EXPECT_GT(mode.bitsPerPixel, 0);
    const auto modes = Application::primaryMonitorModes();
    EXPECT_NE(std::find(modes.begin(), modes.end(), mode), modes.end());
    EXPECT_TRUE(Application::hasDisplay());

    // The mode read before any window is the one a window finds the monitor in.
    struct Idle : ApplicationListener {
        void create(Application&) override {}
        void render(float) override {}
    } idle;
    TestDriver driver(idle, config());
    EXPECT_EQ(driver.graphics().getDisplayMode(), mode);
}

TEST(ApplicationGlTest, LifecycleRunsCreateResizeRenderAndDisposeWithTheGivenDeltas) {
    Game game;
    {
        // The inner block destroys the driver before the calls are compared. The list with its
        // single dispose therefore also shows that destruction does not dispose a second time.
        TestDriver driver(game, config());
        EXPECT_TRUE(game.calls.empty()) << "nothing is called before the first frame";
        // step() gives back the number of frames that ran, which is less than asked for once the
        // loop has ended.
        EXPECT_EQ(driver.step(3, 0.25f), 3);
        EXPECT_EQ(driver.graphics().getWidth(), 640);
        EXPECT_EQ(driver.graphics().getHeight(), 400);
        EXPECT_EQ(driver.graphics().getWindowX(), 100);
        EXPECT_EQ(driver.graphics().getWindowY(), 50);
        EXPECT_FLOAT_EQ(driver.graphics().getDeltaTime(), 0.25f);
        // Frame ids count from 0, so the third frame is 2.
        EXPECT_EQ(driver.graphics().getFrameId(), 2);
        EXPECT_FALSE(driver.graphics().isFullscreen());
        driver.application().exit();
        EXPECT_EQ(driver.step(5), 0) << "exit ends the loop";
        EXPECT_FALSE(driver.application().isRunning());
    }
    const std::vector<std::string> expected = {"create", "resize 640x400", "render", "dispose"};
    EXPECT_EQ(game.calls, expected);
    EXPECT_EQ(game.deltas, (std::vector<float>{0.25f, 0.25f, 0.25f}));
}

TEST(ApplicationGlTest, ACloseRequestGoesToTheListenerWhichMayRefuseIt) {
    Game game;
    Window window;
    TestDriver driver(game, config(&window));
    driver.step(1);
    driver.application().requestClose();
    EXPECT_EQ(driver.step(2), 2) << "a refused close keeps the window open";
    // Two frames ran, but the request was put to the listener once: a refusal uses it up.
    EXPECT_EQ(window.closeRequests, 1);
    window.allowClose = true;
    driver.application().requestClose();
    EXPECT_EQ(driver.step(1), 0);
    // The game is disposed of within step(), while the driver still exists.
    EXPECT_EQ(game.calls.back(), "dispose");
}

TEST(ApplicationGlTest, FocusLossPausesAndFocusGainResumesOnce) {
    Game game;
    Window window;
    TestDriver driver(game, config(&window));
    driver.step(1);
    // Drops the entries of the first frame, so that the list below holds only the focus calls.
    game.calls.clear();
    // Each change is sent twice. The window listener hears all four messages, whereas the game is
    // paused and resumed only when the state changes.
    driver.application().simulateFocus(false);
    driver.application().simulateFocus(false);
    driver.application().simulateFocus(true);
    driver.application().simulateFocus(true);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(window.losses, 2);
    EXPECT_EQ(window.gains, 2);
}

TEST(ApplicationGlTest, ScriptedInputArrivesAsEventsAndInPolling) {
    Game game;
    TestDriver driver(game, config());
    driver.step(1);
    // The key stays down across the click and the next frame, until keyUp() below.
    driver.keyDown(Key::ShiftLeft);
    driver.click(123, 45, Buttons::RIGHT);
    driver.step(1);
    EXPECT_TRUE(game.shiftHeldAtRender);
    EXPECT_EQ(game.touchX, 123);
    EXPECT_EQ(game.touchY, 45);
    EXPECT_EQ(game.touchButton, Buttons::RIGHT);
    EXPECT_EQ(driver.input().getX(), 123);
    driver.keyUp(Key::ShiftLeft);
    driver.step(1);
    EXPECT_FALSE(game.shiftHeldAtRender);
}

TEST(ApplicationGlTest, FullScreenAndBackToWindowed) {
    Game game;
    TestDriver driver(game, config());
    driver.step(1);
    Graphics& g = driver.graphics();
    EXPECT_TRUE(g.supportsDisplayModeChange());
    const VideoMode mode = g.getDisplayMode();
    // Asks for the mode the monitor is already in, which is one it supports.
    ASSERT_TRUE(g.setFullscreenMode(mode));
    driver.step(2);
    EXPECT_TRUE(g.isFullscreen());
    EXPECT_EQ(g.getWidth(), mode.width);
    EXPECT_EQ(g.getHeight(), mode.height);
    // The refused mode must not cause a resize either, or the count below would come to more than
    // three.
    EXPECT_FALSE(g.setFullscreenMode(VideoMode{1234, 567, 60, 24})) << "a mode the monitor lacks";

    ASSERT_TRUE(g.setWindowedMode(640, 400));
    driver.step(2);
    EXPECT_FALSE(g.isFullscreen());
    EXPECT_EQ(g.getWidth(), 640);
    EXPECT_EQ(g.getHeight(), 400);
    // rfind with position 0 looks only at the start of the string, so this is a prefix test.
    const auto resizes = std::count_if(game.calls.begin(), game.calls.end(), [](const std::string& c) {
        return c.rfind("resize", 0) == 0;
    });
    EXPECT_EQ(resizes, 3) << "first frame, full screen, windowed";
    // The last entry is the render that followed the change, so the resize stands just before it.
    EXPECT_EQ(game.calls[game.calls.size() - 2], "resize 640x400");
}

TEST(ApplicationGlTest, ScreenshotsHoldTheFrameJustDrawn) {
    Game game;
    game.clear = Color::bytes(10, 120, 200);
    TestDriver driver(game, config());
    driver.step(1);
    const FileHandle file = outputFolder().child("clear.png");
    const platform::gfx::Pixmap shot = driver.screenshot(file);
    EXPECT_EQ(shot.width(), 640);
    // The bytes are red, green, blue and alpha from high to low: 10, 120 and 200 are 0a, 78 and
    // c8, and full opacity is ff.
    EXPECT_EQ(shot.getPixel(320, 200), 0x0a78c8ffu);
    // The file is loaded again, so the image on disk is checked as well as the one returned.
    EXPECT_EQ(platform::gfx::Pixmap::load(file).getPixel(0, 0), 0x0a78c8ffu);
}

TEST(ApplicationGlTest, UnseenFramesRunButOnlyScreenshotsAreDrawn) {
    Game game;
    game.clear = Color::bytes(10, 120, 200);
    TestDriver driver(game, config());
    driver.setUnseenFramesDrawn(false);
    driver.step(2);
    // A frame taken by driver.screenshot() is drawn even with the switch off.
    EXPECT_EQ(driver.screenshot(outputFolder().child("first.png")).getPixel(320, 200), 0x0a78c8ffu);
    // A frame nobody looks at renders (the game is called) but leaves the pixels alone.
    game.clear = Color::bytes(200, 30, 40);
    const std::size_t rendered = game.deltas.size();
    platform::gfx::Pixmap unseen;
    // The callback reads the pixels through graphics().screenshot(), which does not make the frame
    // count as a seen one; driver.screenshot() would have it drawn and so could not show the
    // difference.
    driver.application().frame(TestDriver::DEFAULT_DELTA, [&] { unseen = driver.graphics().screenshot(); });
    EXPECT_EQ(game.deltas.size(), rendered + 1);
    // The new colour 200, 30, 40 is c8, 1e, 28 in hex, and it must not have reached the pixels.
    EXPECT_NE(unseen.getPixel(320, 200), 0xc81e28ffu);
    EXPECT_EQ(driver.screenshot(outputFolder().child("second.png")).getPixel(320, 200), 0xc81e28ffu);
    // Drawing every frame again.
    driver.setUnseenFramesDrawn(true);
    game.clear = Color::bytes(20, 200, 60);
    driver.application().frame(TestDriver::DEFAULT_DELTA, [&] { unseen = driver.graphics().screenshot(); });
    // 20, 200, 60 is 14, c8, 3c in hex: the same kind of callback now finds a drawn frame.
    EXPECT_EQ(unseen.getPixel(320, 200), 0x14c83cffu);
}

TEST(ApplicationGlTest, WindowIconsComeFromPngsAndABadOneIsNamed) {
    const FileHandle dir = outputFolder();
    platform::gfx::Pixmap icon(32, 32);
    icon.fill(Color::GOLD);
    icon.writePng(dir.child("icon-32.png"));
    dir.child("broken.png").writeText("not a png");

    Game game;
    WindowConfig good = config();
    good.icons = {dir.child("icon-32.png")};
    {
        // The block ends the first window before the second driver starts.
        TestDriver driver(game, good);
        EXPECT_EQ(driver.step(1), 1);
    }
    WindowConfig bad = config();
    bad.icons = {dir.child("broken.png")};
    try {
        // The icon is read while the driver is being set up, so the exception comes out of the
        // constructor.
        TestDriver driver(game, bad);
        ADD_FAILURE() << "a broken icon was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), dir.child("broken.png").pathString());
    }
}

} // namespace
