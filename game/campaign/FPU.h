#pragma once
// The five hero power kinds. The battles charge and fire them (the battles' power system names
// them `FPUSystem::FPU`); the profile indexes its per-power tables by the kind's ordinal and
// stores the available kinds by constant name, so the names are part of that format.

#include "framework/types/NamedConstant.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class FPU : public zoltra::types::NamedConstant<FPU> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.FPUSystem.FPU";
    static const FPU BLADE, ZAP, PRESCIENCE, TIME_WARP, MYSTIC;

    constexpr FPU() = default; // BLADE

private:
    friend zoltra::types::NamedConstant<FPU>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
    };
    static constexpr std::array<Row, 5> ROWS{{
        {"BLADE"},
        {"ZAP"},
        {"PRESCIENCE"},
        {"TIME_WARP"},
        {"MYSTIC"},
    }};
};

inline constexpr FPU FPU::BLADE{0}, FPU::ZAP{1}, FPU::PRESCIENCE{2}, FPU::TIME_WARP{3}, FPU::MYSTIC{4};

} // namespace tessaria6::scenes
