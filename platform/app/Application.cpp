/*
 * Opens a GLFW window with an OpenGL 3.3 core context and drives a listener through its life:
 * create, resize, render, pause, resume and dispose. Application forwards to Impl, which owns the
 * window and is also the Graphics object handed out. Each frame polls GLFW, whose callbacks post
 * input and record size, focus and close changes; then it handles a close, a pending resize and
 * the input, renders and swaps. Frames come from run or from a caller stepping frame itself, until
 * frame returns false. Disposing ends the listener and hides the window; the context lives until
 * Impl is destroyed.
 */
#include "platform/app/Application.h"

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/gfx/GlDebug.h"
#include "platform/gfx/GlRenderBackend.h"

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace platform::app {

namespace {

const Logger& log() {
    static const Logger logger{"Application"};
    return logger;
}

void onGlfwError(int code, const char* description) {
    log().error("GLFW error {}: {}", code, description ? description : "");
}

// glfwGetError also clears the stored error, so call this once per failure, before other GLFW
// calls replace it; a second call gives "unknown cause".
std::string lastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "unknown cause";
}

// GLFW is one library per process. It is initialised on first use (a window, or a monitor
// query before any window) and kept until the process ends (which closes it): closing the display connection
// between two windows would make an X server without other clients reset, and refuse the next
// window while it does.
bool initGlfwOnce() {
    // Stays false after a failure, so a later call tries again from the start.
    static bool initialised = false;
    if (initialised) return true;
    // GLFW allows this before glfwInit, and it must come first for errors of the initialisation
    // itself to reach the log.
    glfwSetErrorCallback(onGlfwError);
    const char* display = std::getenv("DISPLAY");
    // Retrying makes sense only when a display is named. Then 30 attempts with 100 ms pauses block
    // the caller for about 3 seconds at worst; otherwise the first failure is final.
    const bool mayRetry = display && *display;
    // A display server that is just starting or resetting refuses connections for a moment.
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (glfwInit()) {
            initialised = true;
            return true;
        }
        if (!mayRetry) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

[[noreturn]] void throwNoDisplay() {
    throw Error("", "cannot open a window: no display available (" + lastGlfwError() +
                        "); run with a display, or under xvfb-run for tests");
}

// Creating one guarantees that GLFW is running, or throws. It has no destructor because the
// library is never closed between uses.
struct GlfwUse {
    GlfwUse() {
        if (!initGlfwOnce()) throwNoDisplay();
    }
};

// The last value is the colour depth as a sum: 8 + 8 + 8 bits give 24.
VideoMode toVideoMode(const GLFWvidmode& m) {
    return {m.width, m.height, m.refreshRate, m.redBits + m.greenBits + m.blueBits};
}

VideoMode currentMode(GLFWmonitor* monitor) {
    const GLFWvidmode* m = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (!m) throw Error("", "the monitor reports no video mode");
    return toVideoMode(*m);
}

// The list is copied because GLFW owns the array. Without a monitor, or when GLFW fails, count
// stays 0 and the result is empty.
std::vector<VideoMode> modesOf(GLFWmonitor* monitor) {
    std::vector<VideoMode> out;
    int count = 0;
    const GLFWvidmode* modes = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; i < count; ++i) out.push_back(toVideoMode(modes[i]));
    return out;
}

GLFWmonitor* primaryMonitor() {
    GLFWmonitor* m = glfwGetPrimaryMonitor();
    if (!m) throw Error("", "no monitor found: " + lastGlfwError());
    return m;
}

// GLFW reports a key it cannot name as -1, which becomes Unknown here. The cast relies on Key
// using GLFW's own numbering.
Key toKey(int glfwKey) {
    return (glfwKey >= 0 && glfwKey < KEY_COUNT) ? static_cast<Key>(glfwKey) : Key::Unknown;
}

} // namespace

// --- the window ---------------------------------------------------------------------------------

struct Application::Impl final : Graphics {
    Application& app;
    ApplicationListener& listener;
    WindowConfig config;
    // Initialised with the members, so GLFW is running before the constructor body opens the
    // window.
    GlfwUse glfw;
    GLFWwindow* window = nullptr;
    std::unique_ptr<gfx::GlRenderBackend> backend;
    Input input;

    // Set once listener.create has returned; until then the listener gets no pause, resume or
    // dispose.
    bool created = false;
    bool disposed = false;
    bool exitRequested = false;
    bool paused = false;
    // Starts true so that the listener hears the size once before its first render.
    bool resizePending = true;
    // Size in pixels, which on a scaled display can differ from the window size in screen
    // coordinates.
    int fbWidth = 0, fbHeight = 0;
    float delta = 0;
    // Raised before each render, so the first one sees 0.
    long long frameId = -1;
    int fps = 0;
    int framesThisSecond = 0;
    double secondStart = 0;
    // Where the window was before it went full screen.
    int windowedX = 0, windowedY = 0;

    Impl(Application& app, ApplicationListener& listener, WindowConfig cfg)
        : app(app), listener(listener), config(std::move(cfg)) {
        openWindow();
    }

    ~Impl() override {
        // The backend goes first, while the context it was made for still exists; destroying the
        // window destroys that context too.
        backend.reset();
        if (window) glfwDestroyWindow(window);
    }

    void openWindow() {
        GLFWmonitor* primary = primaryMonitor();
        // Taken before a full-screen window can change the monitor's mode, because the windowed
        // position below is centred in this size.
        const VideoMode desktop = currentMode(primary);

        // GLFW keeps hints from one window to the next, so start from the defaults.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, gfx::GlDebug::ENABLED ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, config.resizable ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_DECORATED, config.decorated ? GLFW_TRUE : GLFW_FALSE);
        // Shown only once it has its size and place.
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        // A full-screen window stays up when it loses the focus instead of minimising.
        glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
        glfwWindowHint(GLFW_FOCUS_ON_SHOW, config.focusOnShow ? GLFW_TRUE : GLFW_FALSE);

        GLFWmonitor* fullscreen = config.fullscreenMode ? primary : nullptr;
        const int w = config.fullscreenMode ? config.fullscreenMode->width : config.windowedWidth;
        const int h = config.fullscreenMode ? config.fullscreenMode->height : config.windowedHeight;
        if (w <= 0 || h <= 0) throw Error("", "window size must be positive");
        if (fullscreen) glfwWindowHint(GLFW_REFRESH_RATE, config.fullscreenMode->refreshRate);
        window = glfwCreateWindow(w, h, config.title.c_str(), fullscreen, nullptr);
        if (!window) throw Error("", "cannot open an OpenGL 3.3 core window: " + lastGlfwError());
        // The swap interval, the debug hook and the backend all need a current context, so this
        // precedes them.
        glfwMakeContextCurrent(window);
        glfwSwapInterval(config.vsync ? 1 : 0);
        gfx::GlDebug::install();

        // A negative coordinate in the config means centred: a 1280 wide window on a 1920 wide
        // desktop gets x = (1920 - 1280) / 2 = 320.
        windowedX = config.windowX >= 0 ? config.windowX : (desktop.width - config.windowedWidth) / 2;
        windowedY = config.windowY >= 0 ? config.windowY : (desktop.height - config.windowedHeight) / 2;
        if (!fullscreen) {
            glfwSetWindowSizeLimits(window, limit(config.minWidth), limit(config.minHeight), limit(config.maxWidth),
                                    limit(config.maxHeight));
            glfwSetWindowPos(window, windowedX, windowedY);
        }
        setIcons();
        // Installed before the window is shown, so the window listener also hears the focus event
        // that showing may cause.
        installCallbacks();
        if (config.visible) glfwShowWindow(window);
        glfwGetFramebufferSize(window, &fbWidth, &fbHeight);

        backend = std::make_unique<gfx::GlRenderBackend>();
        log().info("window {}x{} on {}", fbWidth, fbHeight, gfx::GlRenderBackend::rendererInfo());
        if (config.windowListener) config.windowListener->created();
    }

    // A negative limit means no limit; 0 is passed on as it is.
    static int limit(int v) { return v < 0 ? GLFW_DONT_CARE : v; }

    void setIcons() {
        if (config.icons.empty()) return;
        // The images only point into the pixmaps, so these are all loaded before a pointer is
        // taken and live until GLFW has copied the data.
        std::vector<gfx::Pixmap> pixmaps;
        for (const FileHandle& f : config.icons) pixmaps.push_back(gfx::Pixmap::load(f));
        std::vector<GLFWimage> images;
        for (gfx::Pixmap& p : pixmaps) images.push_back({p.width(), p.height(), p.pixels().data()});
        glfwSetWindowIcon(window, static_cast<int>(images.size()), images.data());
    }

    static Impl& of(GLFWwindow* w) { return *static_cast<Impl*>(glfwGetWindowUserPointer(w)); }

    void installCallbacks() {
        // The callbacks find their Impl through this raw pointer, so it must be set before one
        // fires and the object must not move; Application holds it by unique_ptr.
        glfwSetWindowUserPointer(window, this);
        // Key repeats match neither branch and are dropped.
        glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
            if (action == GLFW_PRESS) of(w).input.postKey(toKey(key), true);
            else if (action == GLFW_RELEASE) of(w).input.postKey(toKey(key), false);
        });
        glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int c) { of(w).input.postChar(static_cast<char32_t>(c)); });
        glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
            of(w).input.postButton(button, action == GLFW_PRESS);
        });
        glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
            // Rounded down, not cut off: a cursor at -0.5 is outside the window and must become
            // -1, where a plain cast would give 0.
            of(w).input.postCursor(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        });
        glfwSetScrollCallback(window, [](GLFWwindow* w, double dx, double dy) {
            // Wheel away from the user scrolls up: negative, as in most toolkits.
            of(w).input.postScroll(static_cast<float>(-dx), static_cast<float>(-dy));
        });
        glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) { of(w).focusChanged(focused == GLFW_TRUE); });
        glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
            if (auto* l = of(w).config.windowListener) l->iconified(iconified == GLFW_TRUE);
        });
        glfwSetWindowMaximizeCallback(window, [](GLFWwindow* w, int maximized) {
            if (auto* l = of(w).config.windowListener) l->maximized(maximized == GLFW_TRUE);
        });
        glfwSetWindowCloseCallback(window, [](GLFWwindow* w) { of(w).closeRequested(); });
        glfwSetDropCallback(window, [](GLFWwindow* w, int count, const char** paths) {
            if (auto* l = of(w).config.windowListener) l->filesDropped(std::vector<std::string>(paths, paths + count));
        });
        glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) {
            if (auto* l = of(w).config.windowListener) l->refreshRequested();
        });
        glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int width, int height) {
            Impl& impl = of(w);
            // Skips a size that syncFramebufferSize has already recorded, which would otherwise
            // cause a second resize.
            if (width == impl.fbWidth && height == impl.fbHeight) return;
            impl.fbWidth = width;
            impl.fbHeight = height;
            // Only noted here; frame tells the listener, so several changes within one poll end in
            // a single resize.
            impl.resizePending = true;
        });
    }

    // The window listener hears every change, but the paused flag makes the listener's pause and
    // resume strictly alternate, however often the same state is reported.
    void focusChanged(bool focused) {
        if (focused) {
            if (config.windowListener) config.windowListener->focusGained();
            if (config.pauseWhenUnfocused && created && paused) {
                paused = false;
                listener.resume();
            }
        } else {
            if (config.windowListener) config.windowListener->focusLost();
            if (config.pauseWhenUnfocused && created && !paused) {
                paused = true;
                listener.pause();
            }
        }
    }

    // GLFW raises the close flag before its callback runs, so a refusal by the window listener has
    // to lower it again. Without a window listener the close is accepted.
    void closeRequested() {
        const bool close = !config.windowListener || config.windowListener->closeRequested();
        glfwSetWindowShouldClose(window, close ? GLFW_TRUE : GLFW_FALSE);
        if (close) log().info("window closed");
    }

    bool frame(float frameDelta, const std::function<void()>& beforeSwap) {
        if (disposed) return false;
        if (!created) {
            // Done in the first frame, not in the constructor, because the listener may use app's
            // graphics and input, which need impl_ to be set.
            listener.create(app);
            created = true;
        }
        glfwPollEvents();
        if (glfwWindowShouldClose(window)) exitRequested = true;
        // A close that arrives with this poll ends the application without another resize, input
        // or render call.
        if (exitRequested) {
            dispose();
            return false;
        }
        if (resizePending) {
            // Cleared before the call, so a size change the listener makes inside resize is kept
            // for the next frame.
            resizePending = false;
            glViewport(0, 0, fbWidth, fbHeight);
            listener.resize(fbWidth, fbHeight);
        }
        // After the resize, so that input handlers already work with the new size.
        input.processEvents();
        delta = frameDelta;
        ++frameId;
        countFps();
        listener.render(frameDelta);
        // The last moment at which the back buffer surely holds the finished frame; after the swap
        // its content is undefined.
        if (beforeSwap) beforeSwap();
        // Also a frame nobody draws: the driver learns a new window size at a swap, and a window
        // never presented would keep the back buffer it was created with.
        glfwSwapBuffers(window);
        // Catches an exit or close asked for during input or render, so no further frame starts.
        if (exitRequested || glfwWindowShouldClose(window)) {
            dispose();
            return false;
        }
        return true;
    }

    // The rate is the number of frames in the last stretch of at least one second. With a frame
    // every 0.3 s, the fourth arrives after 1.2 s and the rate becomes 4.
    void countFps() {
        const double now = glfwGetTime();
        ++framesThisSecond;
        if (now - secondStart >= 1.0) {
            fps = framesThisSecond;
            framesThisSecond = 0;
            secondStart = now;
        }
    }

    void dispose() {
        if (disposed) return;
        // Set before the listener is told, so a dispose call from inside listener.dispose returns
        // at once.
        disposed = true;
        if (created) listener.dispose();
        // Only hidden: the window and its context remain until the destructor.
        if (window) glfwHideWindow(window);
    }

    GLFWmonitor* monitorOfWindow() const {
        if (GLFWmonitor* m = glfwGetWindowMonitor(window)) return m;
        // Windowed: the monitor that holds the window's centre.
        int wx = 0, wy = 0, ww = 0, wh = 0;
        glfwGetWindowPos(window, &wx, &wy);
        glfwGetWindowSize(window, &ww, &wh);
        // With two 1920 wide monitors side by side, a 400 wide window at x = 1800 has its centre
        // at 2000 and belongs to the second. The upper bounds are exclusive, so a shared edge
        // counts for one monitor only. A centre outside every monitor falls back to the primary.
        const int cx = wx + ww / 2, cy = wy + wh / 2;
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        for (int i = 0; i < count; ++i) {
            int mx = 0, my = 0;
            glfwGetMonitorPos(monitors[i], &mx, &my);
            const GLFWvidmode* m = glfwGetVideoMode(monitors[i]);
            if (m && cx >= mx && cx < mx + m->width && cy >= my && cy < my + m->height) return monitors[i];
        }
        return glfwGetPrimaryMonitor();
    }

    // --- Graphics ---
    int getWidth() const override { return fbWidth; }
    int getHeight() const override { return fbHeight; }
    // Asks GLFW for screen coordinates, unlike getWidth, which gives framebuffer pixels.
    int getWindowWidth() const override {
        int w = 0, h = 0;
        glfwGetWindowSize(window, &w, &h);
        return w;
    }
    int getWindowHeight() const override {
        int w = 0, h = 0;
        glfwGetWindowSize(window, &w, &h);
        return h;
    }
    float getDeltaTime() const override { return delta; }
    long long getFrameId() const override { return frameId; }
    int getFramesPerSecond() const override { return fps; }
    bool isFullscreen() const override { return glfwGetWindowMonitor(window) != nullptr; }
    bool supportsDisplayModeChange() const override { return true; }
    VideoMode getDisplayMode() const override { return currentMode(monitorOfWindow()); }
    std::vector<VideoMode> getDisplayModes() const override { return modesOf(monitorOfWindow()); }

    // Only width and height must match a mode of the window's monitor; the refresh rate is a wish,
    // and 0 or less leaves it to GLFW. An unknown size returns false and changes nothing.
    bool setFullscreenMode(const VideoMode& mode) override {
        GLFWmonitor* monitor = monitorOfWindow();
        const std::vector<VideoMode> modes = modesOf(monitor);
        const bool known = std::any_of(modes.begin(), modes.end(), [&](const VideoMode& m) {
            return m.width == mode.width && m.height == mode.height;
        });
        if (!known) return false;
        if (!isFullscreen()) glfwGetWindowPos(window, &windowedX, &windowedY);
        glfwSetWindowMonitor(window, monitor, 0, 0, mode.width, mode.height,
                             mode.refreshRate > 0 ? mode.refreshRate : GLFW_DONT_CARE);
        glfwSwapInterval(config.vsync ? 1 : 0);
        syncFramebufferSize();
        return true;
    }

    bool setWindowedMode(int width, int height) override {
        if (width <= 0 || height <= 0) return false;
        if (isFullscreen()) {
            // Leaving full screen centres the window: 1280x720 in a 1920x1080 mode lands at 320,
            // 180.
            const VideoMode m = currentMode(monitorOfWindow());
            const int x = (m.width - width) / 2, y = (m.height - height) / 2;
            glfwSetWindowMonitor(window, nullptr, x, y, width, height, GLFW_DONT_CARE);
        } else {
            glfwSetWindowSize(window, width, height);
        }
        syncFramebufferSize();
        return true;
    }

    // The size callback may come only with a later poll, so the size is read at once to keep
    // getWidth and getHeight current after a mode change.
    void syncFramebufferSize() {
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        if (w != fbWidth || h != fbHeight) {
            fbWidth = w;
            fbHeight = h;
            resizePending = true;
        }
    }

    void setWindowPosition(int x, int y) override { glfwSetWindowPos(window, x, y); }
    int getWindowX() const override {
        int x = 0, y = 0;
        glfwGetWindowPos(window, &x, &y);
        return x;
    }
    int getWindowY() const override {
        int x = 0, y = 0;
        glfwGetWindowPos(window, &x, &y);
        return y;
    }
    void setTitle(const std::string& title) override { glfwSetWindowTitle(window, title.c_str()); }
    void setVSync(bool vsync) override {
        // Remembered because setFullscreenMode applies it again after its switch.
        config.vsync = vsync;
        glfwSwapInterval(vsync ? 1 : 0);
    }
    gfx::RenderBackend& renderBackend() override { return *backend; }
    // Reads the back buffer, so take it after drawing and before the swap: in render or in
    // beforeSwap.
    gfx::Pixmap screenshot() const override { return gfx::GlRenderBackend::readBackBuffer(0, 0, fbWidth, fbHeight); }
};

// --- the application ----------------------------------------------------------------------------

Application::Application(ApplicationListener& listener, WindowConfig config)
    : impl_(std::make_unique<Impl>(*this, listener, std::move(config))) {}

Application::~Application() {
    // Runs while impl_ is still intact, so the listener can release its resources with the context
    // alive.
    if (impl_) impl_->dispose();
}

// Also starts GLFW and leaves it running; with DISPLAY set but unreachable it waits through all
// the retries.
bool Application::hasDisplay() { return initGlfwOnce(); }

VideoMode Application::primaryMonitorMode() {
    // Makes the query work before any window has been opened.
    GlfwUse use;
    return currentMode(primaryMonitor());
}

std::vector<VideoMode> Application::primaryMonitorModes() {
    GlfwUse use;
    return modesOf(primaryMonitor());
}

void Application::run() {
    double last = glfwGetTime();
    bool first = true;
    while (true) {
        const double now = glfwGetTime();
        // The first frame has no predecessor, so its delta is 0. The second one's delta covers the
        // whole first frame, listener.create included.
        const auto delta = first ? 0.0f : static_cast<float>(now - last);
        first = false;
        last = now;
        if (!impl_->frame(delta, {})) break;
    }
}

bool Application::frame(float delta, const std::function<void()>& beforeSwap) { return impl_->frame(delta, beforeSwap); }

// Only raises a flag: called from render, it still lets that frame be swapped before the listener
// is disposed.
void Application::exit() { impl_->exitRequested = true; }

bool Application::isRunning() const { return !impl_->disposed; }

void Application::dispose() { impl_->dispose(); }

// Takes the same path as the window's close button, so the window listener can refuse, which it
// cannot do with exit.
void Application::requestClose() {
    impl_->closeRequested();
}

void Application::simulateFocus(bool focused) { impl_->focusChanged(focused); }

Graphics& Application::graphics() { return *impl_; }
Input& Application::input() { return impl_->input; }
ApplicationListener& Application::listener() { return impl_->listener; }

} // namespace platform::app
