#pragma once
// Filling of the interface's texts: literal patterns of the code through printf, patterns of the
// message table through the checked formatter only.

#include "game/scenes/ui/hud/HudPatterns.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace tessaria6::scenes::ui::hud {

// Only a string literal of the code is taken: a pattern read from data cannot reach printf.
template <std::size_t N, class... A> std::string format(const char (&pattern)[N], A... args) {
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, args...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

template <class T> std::string plainArg(const T& value) {
    if constexpr (std::is_floating_point_v<T>) return platform::CheckedFormat::of("%g", value);
    else if constexpr (std::is_arithmetic_v<T>) return std::to_string(value);
    else return std::string(value);
}

template <class... A> std::string plainArgs(const A&... args) {
    std::string plain;
    ((plain += (plain.empty() ? "" : " ") + plainArg(args)), ...);
    return plain;
}

// A pattern of the message table filled through the checked formatter. A pattern that does not
// fit its arguments is logged, and the arguments stand plainly in its place.
template <class... A> std::string fill(const std::string& pattern, const A&... args) {
    try {
        return platform::CheckedFormat::of(pattern, args...);
    } catch (const platform::Error& e) {
        platform::Logger{"HUD"}.error("{}", e.what());
        return plainArgs(args...);
    }
}

// The same for the pattern the table holds under `key`: one that does not fit is logged, and the
// key's built-in pattern fills the figures instead, so the player still reads a sentence.
template <class... A> std::string fillKeyed(std::string_view key, const std::string& pattern, const A&... args) {
    try {
        return platform::CheckedFormat::of(pattern, args...);
    } catch (const platform::Error& e) {
        platform::Logger{"HUD"}.error("{}", e.what());
        const std::string builtIn(builtInPattern(key));
        return builtIn.empty() || builtIn == pattern ? plainArgs(args...) : hud::fill(builtIn, args...);
    }
}

} // namespace tessaria6::scenes::ui::hud
