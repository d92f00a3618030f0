/*
 * Converts colours to and from hexadecimal text: fromHex gathers the digits into one integer that
 * rgb888 or rgba8888 splits into channels, and toHex prints the packed channels back.
 */
#include "platform/gfx/Color.h"

#include <fmt/format.h>

namespace platform::gfx {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : hex) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    // Six digits carry no alpha, so rgb888 makes them opaque: "ff0000" becomes 0xff0000ff.
    return hex.size() == 6 ? rgb888(v) : rgba8888(v);
}

std::string Color::toHex() const { return fmt::format("{:08x}", toRgba8888()); }

} // namespace platform::gfx
