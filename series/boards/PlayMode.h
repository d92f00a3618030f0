#pragma once
// The click mode of a level; the level hub picks the turn controller's special mode from it.

#include "platform/core/json/Record.h"

#include <array>
#include <span>
#include <string_view>

namespace tessaria::boards {

enum class PlayMode { STANDARD, BANDIT_BLADE, SWAP, CHAIN_CLICK };

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::PlayMode> {
    static constexpr std::string_view typeName = "tessaria.boards.PlayMode";
    static std::span<const EnumConstant<tessaria::boards::PlayMode>> constants() {
        using tessaria::boards::PlayMode;
        static constexpr std::array<EnumConstant<PlayMode>, 4> all{{
            {"STANDARD", PlayMode::STANDARD},
            {"BANDIT_BLADE", PlayMode::BANDIT_BLADE},
            {"SWAP", PlayMode::SWAP},
            {"CHAIN_CLICK", PlayMode::CHAIN_CLICK},
        }};
        return all;
    }
};
