/*
 * Filters log lines by one process-wide level and sends those that pass to a spdlog logger on
 * stderr, made when the first line is written.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<LogLevel> currentLevel{LogLevel::Info};

spdlog::logger& sink() {
    // stderr, so that a tool's standard output stays its own.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("tessaria");
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        // Everything passes spdlog's own filter, so `currentLevel` alone decides.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::None: break;
    }
    return spdlog::level::off;
}

} // namespace

void Log::setLevel(LogLevel level) { currentLevel = level; }
LogLevel Log::level() { return currentLevel; }

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    // Logger::emit has checked this already, but direct callers may not have.
    if (!enabled(level)) return;
    // The message goes in as an argument, so braces in it are printed as they are.
    sink().log(toSpd(level), "[{}] {}", tag, message);
}

} // namespace platform
