#pragma once
// The desktop application: a GLFW window with an OpenGL 3.3 core context, the frame loop that
// drives an ApplicationListener, and the window's graphics and input.
//
// Holds:
//   VideoMode            a monitor's resolution and refresh rate
//   WindowConfig         how the window is made (title, icons, size, limits, position, ...)
//   WindowListener       window events a game may react to (close request it may refuse, focus)
//   ApplicationListener  the game: create, resize, render (once per frame), pause, resume, dispose
//   Graphics             the window's surface: sizes, frame delta, full screen / windowed, backend
//   Application          owns the window and runs the loop (or single frames, for the test driver)
//
// Lifecycle: the constructor opens the window; the first frame calls create() then resize()
// with the back-buffer size; every frame processes window events and input, then calls
// render(delta); losing focus calls pause(), regaining it resume() (with
// pauseWhenUnfocused); exit() ends the loop after the current frame, then dispose() is called.
// Without a display the constructor throws platform::Error saying so.

#include "platform/app/Input.h"
#include "platform/core/Files.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/RenderBackend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::app {

struct VideoMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    int bitsPerPixel = 0;
    bool operator==(const VideoMode&) const = default;
};

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void created() {}
    virtual void iconified(bool /*isIconified*/) {}
    virtual void maximized(bool /*isMaximized*/) {}
    virtual void focusLost() {}
    virtual void focusGained() {}
    // The user asked to close the window: true lets it close (and the application end),
    // false keeps it open.
    virtual bool closeRequested() { return true; }
    virtual void filesDropped(const std::vector<std::string>& /*files*/) {}
    virtual void refreshRequested() {}
};

struct WindowConfig {
    std::string title = "Tessaria";
    // PNG icons, typically 32, 64, 96 and 128 pixels; a bad file throws platform::Error.
    std::vector<FileHandle> icons;
    int windowedWidth = 1280;
    int windowedHeight = 800;
    // Size limits of the windowed window; -1 = no limit.
    int minWidth = -1, minHeight = -1, maxWidth = -1, maxHeight = -1;
    // Top-left corner on the desktop; -1 = centred on the primary monitor.
    int windowX = -1, windowY = -1;
    bool resizable = false;
    bool decorated = true;
    bool visible = true;
    bool vsync = true;
    // Takes the input focus when shown (tests running side by side turn it off).
    bool focusOnShow = true;
    // Starts full screen in this mode of the primary monitor.
    std::optional<VideoMode> fullscreenMode;
    // Calls the listener's pause() on focus loss and resume() on focus gain.
    bool pauseWhenUnfocused = true;
    WindowListener* windowListener = nullptr;
};

class Application;

class ApplicationListener {
public:
    virtual ~ApplicationListener() = default;
    virtual void create(Application& app) = 0;
    virtual void resize(int /*width*/, int /*height*/) {}
    // Once per frame; delta is the time since the previous frame, in seconds.
    virtual void render(float delta) = 0;
    virtual void pause() {}
    virtual void resume() {}
    virtual void dispose() {}
};

class Graphics {
public:
    virtual ~Graphics() = default;
    // Back-buffer size in pixels (what viewports are updated with).
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // The window's size in screen coordinates (pointer events use these).
    virtual int getWindowWidth() const = 0;
    virtual int getWindowHeight() const = 0;
    virtual float getDeltaTime() const = 0;
    virtual long long getFrameId() const = 0;
    virtual int getFramesPerSecond() const = 0;

    virtual bool isFullscreen() const = 0;
    virtual bool supportsDisplayModeChange() const = 0;
    // The current mode of the monitor the window is on, and that monitor's modes.
    virtual VideoMode getDisplayMode() const = 0;
    virtual std::vector<VideoMode> getDisplayModes() const = 0;
    // Full screen on the window's monitor in that mode; false if the mode cannot be set.
    virtual bool setFullscreenMode(const VideoMode& mode) = 0;
    // Windowed at that size (centred on the monitor when leaving full screen).
    virtual bool setWindowedMode(int width, int height) = 0;
    virtual void setWindowPosition(int x, int y) = 0;
    virtual int getWindowX() const = 0;
    virtual int getWindowY() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setVSync(bool vsync) = 0;

    // The device under every SpriteBatch and ShapeRenderer of the game.
    virtual gfx::RenderBackend& renderBackend() = 0;
    // The back buffer as it is now (call after drawing, before the frame ends).
    virtual gfx::Pixmap screenshot() const = 0;
};

class Application {
public:
    // Opens the window (the listener is called from the first frame on). Throws platform::Error
    // without a display or when no OpenGL 3.3 core context can be had.
    Application(ApplicationListener& listener, WindowConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Whether a display can be opened at all (GLFW initialises).
    static bool hasDisplay();
    // The primary monitor's modes, readable before any window exists. Throws platform::Error
    // without a display.
    static VideoMode primaryMonitorMode();
    static std::vector<VideoMode> primaryMonitorModes();

    // Runs frames with the real clock until exit() or an accepted close request, then
    // disposes the listener.
    void run();
    // One frame with the given delta: window events, input, render, buffer swap. Returns false
    // once the application has ended (exit, accepted close). The test driver uses it.
    // beforeSwap runs after render, before the buffers swap (screenshots).
    bool frame(float delta, const std::function<void()>& beforeSwap = {});
    // Ends the loop after the current frame.
    void exit();
    bool isRunning() const;
    // Calls the listener's dispose() once (run() and the destructor do it too).
    void dispose();

    // Routes a close request as the window's close button does (for tests).
    void requestClose();
    // Reports a focus change as the window does (for tests).
    void simulateFocus(bool focused);

    Graphics& graphics();
    Input& input();
    ApplicationListener& listener();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::app
