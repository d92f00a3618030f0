/*
 * Defines the closed set of nine alignments and finds them by number or by name. The private
 * constructor keeps other code from making new ones, and both lookups walk the same list from
 * values(). They differ on a miss: a number falls back to center, while a name gives an empty
 * result.
 */
#pragma once
// The label alignments of stage files: bit sets of the platform's alignment flags (centre 1,
// top 2, bottom 4, left 8, right 16; a corner is the sum of its two sides).

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zoltra::widgets {

class SuperLabelAlign {
public:
    // Only declared here, because the class is still incomplete at this point; the constexpr
    // definitions follow below it.
    static const SuperLabelAlign center, top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight;

    constexpr int getValue() const { return value; }
    constexpr int ordinal() const { return ordinal_; }
    constexpr std::string_view name() const { return name_; }

    // The first constant whose value is the number; center when none is.
    static const SuperLabelAlign& valueOf(int number);
    // The match is exact and case-sensitive: "topLeft" is found, "topleft" is not.
    static std::optional<SuperLabelAlign> valueOf(std::string_view name);
    static std::span<const SuperLabelAlign* const> values();

    // Comparing ordinals is enough because each constant has its own, and a copy keeps the ordinal
    // of its source.
    constexpr bool operator==(const SuperLabelAlign& other) const { return ordinal_ == other.ordinal_; }

private:
    constexpr SuperLabelAlign(int ordinal, std::string_view name, int value)
        : ordinal_(ordinal), name_(name), value(value) {}

    int ordinal_;
    std::string_view name_;
    int value;
};

// Being inline, each constant is one object across all sources that include the header, so its
// address is the same everywhere.
inline constexpr SuperLabelAlign SuperLabelAlign::center{0, "center", 1};
inline constexpr SuperLabelAlign SuperLabelAlign::top{1, "top", 2};
inline constexpr SuperLabelAlign SuperLabelAlign::bottom{2, "bottom", 4};
inline constexpr SuperLabelAlign SuperLabelAlign::left{3, "left", 8};
inline constexpr SuperLabelAlign SuperLabelAlign::right{4, "right", 16};
// The value is top 2 plus left 8; the other corners are summed likewise, bottomRight being 4 + 16
// = 20.
inline constexpr SuperLabelAlign SuperLabelAlign::topLeft{5, "topLeft", 10};
inline constexpr SuperLabelAlign SuperLabelAlign::topRight{6, "topRight", 18};
inline constexpr SuperLabelAlign SuperLabelAlign::bottomLeft{7, "bottomLeft", 12};
inline constexpr SuperLabelAlign SuperLabelAlign::bottomRight{8, "bottomRight", 20};

inline std::span<const SuperLabelAlign* const> SuperLabelAlign::values() {
    // Listed in ordinal order, so values()[i]->ordinal() equals i; a new constant has to keep to
    // that. The array is static, so the returned span does not dangle.
    static constexpr std::array<const SuperLabelAlign*, 9> all{&center,  &top,      &bottom,     &left,       &right,
                                                               &topLeft, &topRight, &bottomLeft, &bottomRight};
    return all;
}

inline const SuperLabelAlign& SuperLabelAlign::valueOf(int number) {
    // Compares whole numbers, not single bits: 10 gives topLeft, while 3 (center and top together)
    // matches no constant and gives center.
    for (const SuperLabelAlign* a : values())
        if (a->value == number) return *a;
    return center;
}

inline std::optional<SuperLabelAlign> SuperLabelAlign::valueOf(std::string_view text) {
    for (const SuperLabelAlign* a : values())
        if (a->name_ == text) return *a;
    return std::nullopt;
}

} // namespace zoltra::widgets
