#pragma once
// The kinds of level: a plain board, a one-on-one battle, a battle against a column of enemies.
// Level files and the level table store the kind by constant name.

#include "platform/core/json/Record.h"

#include <array>
#include <span>
#include <string_view>

namespace tessaria6::scenes {

enum class LevelKind { Normal, Battle, Floaters };

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes

namespace platform::json {
template <> struct EnumTraits<tessaria6::scenes::LevelKind> {
    static constexpr std::string_view typeName = "tessaria6.scenes.LevelKind";
    static std::span<const EnumConstant<tessaria6::scenes::LevelKind>> constants() {
        using tessaria6::scenes::LevelKind;
        static constexpr std::array<EnumConstant<LevelKind>, 3> table{{
            {"Normal", LevelKind::Normal},
            {"Battle", LevelKind::Battle},
            {"Floaters", LevelKind::Floaters},
        }};
        return table;
    }
};
} // namespace platform::json
