#pragma once
// The twelve missions of the campaign, used by their identity alone. The profile file stores
// missions by constant name, so the names are part of that format.

#include "framework/types/NamedConstant.h"

#include <array>
#include <string_view>

namespace tessaria6::scenes {

class Mission : public zoltra::types::NamedConstant<Mission> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.Mission";
    static const Mission NONE, PUZZLE_1, BLUE_GREEDY, PUZZLE_2, YELA, DRAGONPHANT, COINCATCH, PUZZLE_3,
                         SNOW_LADY, FEAR, DESPAIR, TALMIR, LE_FOU;

    constexpr Mission() = default; // NONE

private:
    friend zoltra::types::NamedConstant<Mission>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
    };
    static constexpr std::array<Row, 13> ROWS{{
        {"NONE"},
        {"PUZZLE_1"},
        {"BLUE_GREEDY"},
        {"PUZZLE_2"},
        {"YELA"},
        {"DRAGONPHANT"},
        {"COINCATCH"},
        {"PUZZLE_3"},
        {"SNOW_LADY"},
        {"FEAR"},
        {"DESPAIR"},
        {"TALMIR"},
        {"LE_FOU"},
    }};
};

inline constexpr Mission Mission::NONE{0}, Mission::PUZZLE_1{1}, Mission::BLUE_GREEDY{2},
                         Mission::PUZZLE_2{3}, Mission::YELA{4}, Mission::DRAGONPHANT{5},
                         Mission::COINCATCH{6}, Mission::PUZZLE_3{7}, Mission::SNOW_LADY{8}, Mission::FEAR{9},
                         Mission::DESPAIR{10}, Mission::TALMIR{11}, Mission::LE_FOU{12};

} // namespace tessaria6::scenes
