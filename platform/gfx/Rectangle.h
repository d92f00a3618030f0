#pragma once
// An axis-aligned rectangle by its lower-left corner and size, by value.

namespace platform::gfx {

struct Rectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr bool overlaps(const Rectangle& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr bool operator==(const Rectangle&) const = default;
};

} // namespace platform::gfx
