#pragma once
// printf-style filling of the interface's message patterns.

#include <cstdio>
#include <string>

namespace tessaria6::scenes::ui::hud {

template <class... A> std::string format(const std::string& pattern, A... args) {
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), args...);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern.c_str(), args...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

} // namespace tessaria6::scenes::ui::hud
