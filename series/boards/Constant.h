#pragma once
// The base of the board's enumerations that carry data (scale kinds, tokens, chain items, chain
// types and feeds): a constant is its ordinal, compared and ordered by it; each enumeration gives
// its constants their data through tables indexed by the ordinal.

#include <compare>
#include <cstdint>
#include <ostream>

namespace tessaria::boards {

template <class Enumeration> class Constant {
public:
    constexpr int ordinal() const { return ordinal_; }
    constexpr bool operator==(const Constant&) const = default;
    constexpr auto operator<=>(const Constant&) const = default;
    // By its name in the enumeration's own table, so that a failed check or a log line says which
    // constant it was rather than its byte.
    friend std::ostream& operator<<(std::ostream& out, const Enumeration& constant) { return out << constant.name(); }

protected:
    constexpr Constant() = default;
    constexpr explicit Constant(int ordinal) : ordinal_(static_cast<std::uint8_t>(ordinal)) {}

private:
    std::uint8_t ordinal_ = 0;
};

} // namespace tessaria::boards
