#pragma once
// An RGBA colour of four floats in [0, 1], by value, with the usual constants and a packed
// 32-bit form (bytes r, g, b, a in memory order) that vertex data carries.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::gfx {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static const Color WHITE, BLACK, CLEAR, LIGHT_GRAY, GRAY, DARK_GRAY, RED, GREEN, BLUE, YELLOW,
        ORANGE, MAGENTA, CYAN, PINK, GOLD, SALMON;

    // From 0xRRGGBBAA, the way colours are written in source.
    static constexpr Color rgba8888(std::uint32_t v) {
        return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                (v & 0xff) / 255.0f};
    }
    static constexpr Color rgb888(std::uint32_t v) { return rgba8888((v << 8) | 0xffu); }
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "rrggbb" or "rrggbbaa", with or without a leading '#'; nothing for anything else.
    static std::optional<Color> fromHex(std::string_view hex);

    // The packed form: r in the lowest byte, so that the four bytes lie in memory as r, g, b, a.
    constexpr std::uint32_t toPacked() const {
        return static_cast<std::uint32_t>(channel(r)) | static_cast<std::uint32_t>(channel(g)) << 8 |
               static_cast<std::uint32_t>(channel(b)) << 16 | static_cast<std::uint32_t>(channel(a)) << 24;
    }
    static constexpr Color fromPacked(std::uint32_t p) {
        return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f, ((p >> 24) & 0xff) / 255.0f};
    }
    constexpr std::uint32_t toRgba8888() const {
        return static_cast<std::uint32_t>(channel(r)) << 24 | static_cast<std::uint32_t>(channel(g)) << 16 |
               static_cast<std::uint32_t>(channel(b)) << 8 | static_cast<std::uint32_t>(channel(a));
    }
    // "rrggbbaa", lower case.
    std::string toHex() const;

    constexpr Color& set(float nr, float ng, float nb, float na) { r = nr; g = ng; b = nb; a = na; return *this; }
    constexpr Color& clamp() {
        r = std::clamp(r, 0.0f, 1.0f); g = std::clamp(g, 0.0f, 1.0f);
        b = std::clamp(b, 0.0f, 1.0f); a = std::clamp(a, 0.0f, 1.0f);
        return *this;
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float na) const { return {r, g, b, na}; }
    constexpr Color lerp(const Color& to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    constexpr bool operator==(const Color&) const = default;

private:
    static constexpr int channel(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

inline constexpr Color Color::WHITE{1, 1, 1, 1};
inline constexpr Color Color::BLACK{0, 0, 0, 1};
inline constexpr Color Color::CLEAR{0, 0, 0, 0};
inline constexpr Color Color::LIGHT_GRAY{0.75f, 0.75f, 0.75f, 1};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::DARK_GRAY{0.25f, 0.25f, 0.25f, 1};
inline constexpr Color Color::RED{1, 0, 0, 1};
inline constexpr Color Color::GREEN{0, 1, 0, 1};
inline constexpr Color Color::BLUE{0, 0, 1, 1};
inline constexpr Color Color::YELLOW{1, 1, 0, 1};
inline constexpr Color Color::ORANGE{1, 0.647f, 0, 1};
inline constexpr Color Color::MAGENTA{1, 0, 1, 1};
inline constexpr Color Color::CYAN{0, 1, 1, 1};
inline constexpr Color Color::PINK{1, 0.412f, 0.706f, 1};
inline constexpr Color Color::GOLD{1, 0.843f, 0, 1};
inline constexpr Color Color::SALMON{0.98f, 0.502f, 0.447f, 1};

} // namespace platform::gfx
