#pragma once
// printf-style filling of the interface's message patterns.

#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <type_traits>

namespace tessaria6::scenes::ui::hud {

template <class... A> std::string format(const std::string& pattern, A... args) {
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), args...);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern.c_str(), args...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

template <class T> std::string plainArg(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) return std::to_string(value);
    else return std::string(value);
}

// A pattern of the message table filled through the checked formatter. A pattern that does not
// fit its arguments is logged, and the arguments stand plainly in its place.
template <class... A> std::string fill(const std::string& pattern, const A&... args) {
    try {
        return platform::CheckedFormat::of(pattern, args...);
    } catch (const platform::Error& e) {
        platform::Logger{"HUD"}.error("{}", e.what());
        std::string plain;
        ((plain += (plain.empty() ? "" : " ") + plainArg(args)), ...);
        return plain;
    }
}

} // namespace tessaria6::scenes::ui::hud
