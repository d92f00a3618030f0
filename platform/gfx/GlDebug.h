#pragma once
// GL debug output in development builds: where the context has KHR_debug (core since 4.3), every
// GL error the driver reports is logged with its source (API, shader compiler, window system,
// ...), its type and the driver's message, synchronously, so that the log line comes from inside
// the call that caused it. Release builds install nothing and ask for no debug context.

#include <string>

namespace platform::gfx::GlDebug {

// Whether this build asks for a debug context and installs the output.
constexpr bool ENABLED =
#ifdef NDEBUG
    false;
#else
    true;
#endif

// On the current context: installs the output when the context has KHR_debug; false otherwise.
bool install();
// Whether the output is installed on the current context.
bool installed();

// The errors reported since the start of the run, and the last one's log line (tests look at
// them).
int errorCount();
std::string lastError();

} // namespace platform::gfx::GlDebug
