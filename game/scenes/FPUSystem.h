#pragma once
// The chargeable hero powers of a played level. So far only their kinds: the profile indexes its
// per-power tables by the kind's ordinal and stores the available kinds by constant name.

#include "framework/types/NamedConstant.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class FPUSystem {
public:
    // The five power kinds; the ordinal is the index in the profile's and the village's tables.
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
};

inline constexpr FPUSystem::FPU FPUSystem::FPU::BLADE{0}, FPUSystem::FPU::ZAP{1},
                                FPUSystem::FPU::PRESCIENCE{2}, FPUSystem::FPU::TIME_WARP{3},
                                FPUSystem::FPU::MYSTIC{4};

} // namespace tessaria6::scenes
