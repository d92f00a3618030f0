#pragma once
// The base of a class of named constants: a content table (the levels, the card kinds, ...)
// whose constants carry constructor data, compare by identity and are stored by name.
//
// A constant is a small value holding its ordinal; its data sits in one constexpr table of
// rows, `ROWS`, in declaration order, each row starting with the constant's name. A derived
// class `T` declares its constants as `static const T`, defines them as `inline constexpr`
// after the class, names itself in `TYPE_NAME` (dotted: "tessaria6.scenes.Level") and befriends
// `NamedConstant<T>`. The JSON record mapping then stores its constants by name.

#include "platform/core/json/Record.h"

#include <array>
#include <compare>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zoltra::types {

template <class Derived> class NamedConstant {
public:
    using NamedConstantBase = NamedConstant;

    constexpr int ordinal() const { return ordinal_; }
    constexpr std::string_view name() const { return row().name; }

    // Every constant, in declaration order.
    static std::span<const Derived> values() {
        static constexpr auto all = [] {
            std::array<Derived, Derived::ROWS.size()> constants{};
            for (std::size_t i = 0; i < constants.size(); ++i) constants[i] = Derived(static_cast<std::uint8_t>(i));
            return constants;
        }();
        return all;
    }

    friend constexpr bool operator==(const Derived& a, const Derived& b) { return a.ordinal() == b.ordinal(); }
    friend constexpr std::strong_ordering operator<=>(const Derived& a, const Derived& b) {
        return a.ordinal() <=> b.ordinal();
    }
    // By name, so that a failed check or a log line says which constant it was, not its byte.
    friend std::ostream& operator<<(std::ostream& out, const Derived& constant) { return out << constant.name(); }

protected:
    constexpr NamedConstant() = default;
    explicit constexpr NamedConstant(std::uint8_t ordinal) : ordinal_(ordinal) {}

    constexpr const auto& row() const { return Derived::ROWS[ordinal_]; }

private:
    std::uint8_t ordinal_ = 0;
};

// The (name, constant) table the JSON record mapping reads, built once from the constant table.
template <class T> std::span<const platform::json::EnumConstant<T>> namedConstants() {
    static const std::vector<platform::json::EnumConstant<T>> table = [] {
        std::vector<platform::json::EnumConstant<T>> constants;
        for (const T& value : T::values()) constants.push_back({value.name(), value});
        return constants;
    }();
    return table;
}

template <class T>
concept NamedConstantClass = requires { typename T::NamedConstantBase; } &&
                             std::is_same_v<typename T::NamedConstantBase, NamedConstant<T>>;

} // namespace zoltra::types

namespace platform::json {
template <zoltra::types::NamedConstantClass T> struct EnumTraits<T> {
    static constexpr std::string_view typeName = T::TYPE_NAME;
    static std::span<const EnumConstant<T>> constants() { return zoltra::types::namedConstants<T>(); }
};
} // namespace platform::json
