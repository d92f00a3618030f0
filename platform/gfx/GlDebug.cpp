/*
 * Routes the GL driver's debug messages into the log. install() registers onMessage, which the
 * driver then calls from inside GL calls: errors raise a counter and replace the stored last line,
 * while other messages are only logged. errorCount() and lastError() read that shared state, which
 * install() does not reset.
 */
#include "platform/gfx/GlDebug.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>

#include <atomic>
#include <mutex>
#include <string_view>

namespace platform::gfx::GlDebug {

namespace {

const Logger& log() {
    static const Logger logger{"GlDebug"};
    return logger;
}

std::atomic<int> errors{0};
std::atomic<bool> active{false};
// Guards last: a string, unlike the two atomics above, cannot be read while another thread writes
// it.
std::mutex lastMutex;
std::string last;

std::string_view sourceName(GLenum source) {
    switch (source) {
    case GL_DEBUG_SOURCE_API: return "API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "window system";
    case GL_DEBUG_SOURCE_SHADER_COMPILER: return "shader compiler";
    case GL_DEBUG_SOURCE_THIRD_PARTY: return "third party";
    case GL_DEBUG_SOURCE_APPLICATION: return "application";
    default: return "other";
    }
}

std::string_view typeName(GLenum type) {
    switch (type) {
    case GL_DEBUG_TYPE_ERROR: return "error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "deprecated behaviour";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "undefined behaviour";
    case GL_DEBUG_TYPE_PORTABILITY: return "portability";
    case GL_DEBUG_TYPE_PERFORMANCE: return "performance";
    default: return "other";
    }
}

void GLAPIENTRY onMessage(GLenum source, GLenum type, GLuint id, GLenum, GLsizei length, const GLchar* message,
                          const void*) {
    // A negative length means the message is null-terminated, so its size is measured here.
    const std::string text(message, length >= 0 ? static_cast<std::size_t>(length) : std::string_view(message).size());
    const std::string line = fmt::format("GL {} from {} (id {}): {}", typeName(type), sourceName(source), id, text);
    if (type == GL_DEBUG_TYPE_ERROR) {
        ++errors;
        {
            const std::lock_guard lock(lastMutex);
            last = line;
        }
        log().error("{}", line);
    } else {
        log().debug("{}", line);
    }
}

} // namespace

bool install() {
    // Cleared first, so an early return leaves installed() false even after an earlier success.
    active = false;
    if (!ENABLED) return false;
    // epoxy gives ten times the major version plus the minor, so 43 is 4.3; a 3.3 context (33)
    // needs the extension.
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return false;
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onMessage, nullptr);
    // Errors and undefined behaviour; the drivers' notes on performance would drown them.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    // Must follow the call that switches every message off, which would otherwise silence these
    // two types too.
    for (GLenum type : {GL_DEBUG_TYPE_ERROR, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR})
        glDebugMessageControl(GL_DONT_CARE, type, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    active = true;
    log().info("GL debug output on");
    return true;
}

bool installed() { return active; }

int errorCount() { return errors; }

std::string lastError() {
    const std::lock_guard lock(lastMutex);
    return last;
}

} // namespace platform::gfx::GlDebug
