#pragma once
// The minimum size of a same-kind group that is conquered. A new board uses `_3`; a level file
// names its own as `{length: 4}`.

#include "platform/core/json/Record.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tessaria::boards {

class Hexagon;

class Combination {
public:
    static constexpr std::string_view jsonName = "tessaria.boards.Combination";
    static const Combination _3;
    static const Combination _4;
    // A group of one cell is no group: a level file asking for less than this is refused.
    static constexpr int MIN_LENGTH = 2;

    int length = 0;

    constexpr Combination() = default;
    constexpr explicit Combination(int length) : length(length) {}

    bool isValid(std::span<Hexagon* const> group) const { return isValid(group.size()); }
    bool isValid(std::size_t groupSize) const { return static_cast<long long>(groupSize) >= length; }

    bool equals(const Combination& other) const { return length == other.length; }
    std::string toString() const { return std::to_string(length); }

    constexpr bool operator==(const Combination&) const = default;
};

inline constexpr Combination Combination::_3{3};
inline constexpr Combination Combination::_4{4};

platform::json::Value toJson(const Combination& combination);
// Refuses a combination without `length` or shorter than `MIN_LENGTH`: with length 0 every scale
// laid would be conquered at once.
void fromJson(const platform::json::Value& json, Combination& out, const platform::json::Context& ctx);

} // namespace tessaria::boards
