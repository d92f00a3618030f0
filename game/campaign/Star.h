#pragma once
// The 40 stars hidden on the campaign's boards, each with the level that hides it. The profile
// file stores the collected stars by constant name, so the names are part of that format.

#include "framework/types/NamedConstant.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tessaria6::scenes {

class Star : public zoltra::types::NamedConstant<Star> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.Star";
    // Numbered while walking the level table in its declaration order: `_1` lies in chapter 10.
    static const Star NONE, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18,
                      _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35,
                      _36, _37, _38, _39, _40;

    constexpr Star() = default; // NONE
    constexpr int getLevel() const { return row().level; }
    constexpr int getSublevel() const { return row().sublevel; }

    // The first star of that level, in declaration order; NONE when the level hides none.
    static constexpr Star get(int level, int sublevel) {
        for (std::size_t i = 0; i < ROWS.size(); ++i)
            if (ROWS[i].level == level && ROWS[i].sublevel == sublevel) return Star(static_cast<std::uint8_t>(i));
        return Star();
    }
    static constexpr int getCount() { return static_cast<int>(ROWS.size()) - 1; }

private:
    friend zoltra::types::NamedConstant<Star>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        int level;
        int sublevel;
    };
    static constexpr std::array<Row, 41> ROWS{{
        {"NONE", -1, -1},
        {"_1", 10, 5},
        {"_2", 10, 8},
        {"_3", 12, 1},
        {"_4", 12, 2},
        {"_5", 12, 5},
        {"_6", 12, 6},
        {"_7", 12, 7},
        {"_8", 13, 5},
        {"_9", 13, 6},
        {"_10", 13, 8},
        {"_11", 13, 9},
        {"_12", 2, 5},
        {"_13", 2, 6},
        {"_14", 2, 7},
        {"_15", 3, 2},
        {"_16", 3, 5},
        {"_17", 3, 7},
        {"_18", 4, 2},
        {"_19", 4, 4},
        {"_20", 5, 1},
        {"_21", 5, 2},
        {"_22", 5, 3},
        {"_23", 5, 5},
        {"_24", 5, 9},
        {"_25", 6, 2},
        {"_26", 6, 3},
        {"_27", 6, 8},
        {"_28", 8, 1},
        {"_29", 8, 2},
        {"_30", 8, 3},
        {"_31", 8, 4},
        {"_32", 8, 5},
        {"_33", 8, 6},
        {"_34", 8, 7},
        {"_35", 8, 8},
        {"_36", 9, 1},
        {"_37", 9, 2},
        {"_38", 9, 3},
        {"_39", 9, 5},
        {"_40", 9, 9},
    }};
};

inline constexpr Star Star::NONE{0}, Star::_1{1}, Star::_2{2}, Star::_3{3}, Star::_4{4}, Star::_5{5},
                      Star::_6{6}, Star::_7{7}, Star::_8{8}, Star::_9{9}, Star::_10{10}, Star::_11{11},
                      Star::_12{12}, Star::_13{13}, Star::_14{14}, Star::_15{15}, Star::_16{16},
                      Star::_17{17}, Star::_18{18}, Star::_19{19}, Star::_20{20}, Star::_21{21},
                      Star::_22{22}, Star::_23{23}, Star::_24{24}, Star::_25{25}, Star::_26{26},
                      Star::_27{27}, Star::_28{28}, Star::_29{29}, Star::_30{30}, Star::_31{31},
                      Star::_32{32}, Star::_33{33}, Star::_34{34}, Star::_35{35}, Star::_36{36},
                      Star::_37{37}, Star::_38{38}, Star::_39{39}, Star::_40{40};

} // namespace tessaria6::scenes
