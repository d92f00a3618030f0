#pragma once
// The base of the board's enumerations that carry data (scale kinds, tokens, chain items, chain
// types and feeds): a constant is its ordinal, compared and ordered by it; each enumeration gives
// its constants their data through tables indexed by the ordinal.

#include <compare>
#include <cstdint>

namespace tessaria::boards {

template <class Enumeration> class Constant {
public:
    constexpr int ordinal() const { return ordinal_; }
    constexpr bool operator==(const Constant&) const = default;
    constexpr auto operator<=>(const Constant&) const = default;

protected:
    constexpr Constant() = default;
    constexpr explicit Constant(int ordinal) : ordinal_(static_cast<std::uint8_t>(ordinal)) {}

private:
    std::uint8_t ordinal_ = 0;
};

} // namespace tessaria::boards
