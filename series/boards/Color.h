#pragma once
// A display colour of the board's vocabulary (scale kinds, tokens): components 0 to 1.
// The views turn it into their own colour type; the rules never draw.

namespace tessaria::boards {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // From components of 0 to 255, as the palette is written.
    static constexpr Color fromBytes(int r, int g, int b, int a) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace tessaria::boards
