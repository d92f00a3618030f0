#pragma once
// The victory rule of a level: reach the target, cover the board, or clear it. The level hub
// installs the matching victory and lost evaluators on the board.

#include "platform/core/json/Record.h"

#include <array>
#include <span>
#include <string_view>

namespace tessaria::boards {

enum class VictoryCondition { STANDARD, COVER, CLEAR };

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::VictoryCondition> {
    static constexpr std::string_view typeName = "tessaria.boards.VictoryCondition";
    static std::span<const EnumConstant<tessaria::boards::VictoryCondition>> constants() {
        using tessaria::boards::VictoryCondition;
        static constexpr std::array<EnumConstant<VictoryCondition>, 3> all{{
            {"STANDARD", VictoryCondition::STANDARD},
            {"COVER", VictoryCondition::COVER},
            {"CLEAR", VictoryCondition::CLEAR},
        }};
        return all;
    }
};
