#pragma once
// The application log: one log for the whole run, each line tagged with the simple name of
// the type that writes it. The level comes from the build configuration (none when shipped).

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { None, Error, Info, Debug };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();
    static bool enabled(LogLevel level) { return level != LogLevel::None && level <= Log::level(); }
    static void write(LogLevel level, std::string_view tag, std::string_view message);
};

// A log handle for one type: `Logger log{"BoardHub"}; log.info("level {} loaded", id);`
class Logger {
public:
    explicit Logger(std::string tag) : tag_(std::move(tag)) {}

    template <class... A> void error(fmt::format_string<A...> f, A&&... a) const {
        emit(LogLevel::Error, f, std::forward<A>(a)...);
    }
    template <class... A> void info(fmt::format_string<A...> f, A&&... a) const {
        emit(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A> void debug(fmt::format_string<A...> f, A&&... a) const {
        emit(LogLevel::Debug, f, std::forward<A>(a)...);
    }
    const std::string& tag() const { return tag_; }

private:
    template <class... A> void emit(LogLevel level, fmt::format_string<A...> f, A&&... a) const {
        if (Log::enabled(level)) Log::write(level, tag_, fmt::format(f, std::forward<A>(a)...));
    }
    std::string tag_;
};

} // namespace platform
