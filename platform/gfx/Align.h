#pragma once
// Alignment bit flags for text and layout: a side, or a corner as the sum of its two sides.

namespace platform::gfx {

struct Align {
    static constexpr int center = 1;
    static constexpr int top = 2;
    static constexpr int bottom = 4;
    static constexpr int left = 8;
    static constexpr int right = 16;
    static constexpr int topLeft = top | left;
    static constexpr int topRight = top | right;
    static constexpr int bottomLeft = bottom | left;
    static constexpr int bottomRight = bottom | right;

    static constexpr bool isLeft(int a) { return (a & left) != 0; }
    static constexpr bool isRight(int a) { return (a & right) != 0; }
    static constexpr bool isTop(int a) { return (a & top) != 0; }
    static constexpr bool isBottom(int a) { return (a & bottom) != 0; }
    static constexpr bool isCenterHorizontal(int a) { return (a & (left | right)) == 0; }
    static constexpr bool isCenterVertical(int a) { return (a & (top | bottom)) == 0; }
};

} // namespace platform::gfx
