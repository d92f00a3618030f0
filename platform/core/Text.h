#pragma once
// Small text helpers the data-file readers share.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::text {

// The text without its leading and trailing spaces and tabs.
inline std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole text read as a decimal int (a leading minus allowed); nothing when it is empty, holds
// anything else or is out of range.
inline std::optional<int> toInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace platform::text
