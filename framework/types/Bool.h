#pragma once
// A two-valued enumeration for boolean widget properties, stored by constant name.

#include "platform/core/json/Record.h"

#include <array>
#include <ostream>
#include <span>
#include <string_view>

namespace zoltra::types {

class Bool {
public:
    static const Bool TRUE;
    static const Bool FALSE;

    constexpr Bool() = default;

    static constexpr const Bool& convert(bool value);
    constexpr bool value() const { return value_; }
    constexpr int ordinal() const { return value_ ? 0 : 1; }
    constexpr std::string_view name() const { return value_ ? "TRUE" : "FALSE"; }
    constexpr std::string_view toString() const { return value_ ? "true" : "false"; }

    constexpr bool operator==(const Bool&) const = default;

private:
    constexpr explicit Bool(bool value) : value_(value) {}
    bool value_ = false;
};

inline constexpr Bool Bool::TRUE{true};
inline constexpr Bool Bool::FALSE{false};

constexpr const Bool& Bool::convert(bool value) { return value ? TRUE : FALSE; }

// By name, so that a failed check or a log line says which constant it was.
inline std::ostream& operator<<(std::ostream& out, Bool value) { return out << value.name(); }

} // namespace zoltra::types

template <> struct platform::json::EnumTraits<zoltra::types::Bool> {
    static constexpr std::string_view typeName = "zoltra.types.Bool";
    static std::span<const EnumConstant<zoltra::types::Bool>> constants() {
        static constexpr std::array<EnumConstant<zoltra::types::Bool>, 2> all{{
            {"TRUE", zoltra::types::Bool::TRUE},
            {"FALSE", zoltra::types::Bool::FALSE},
        }};
        return all;
    }
};
