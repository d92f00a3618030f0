/*
 * Ties the identity of a campaign level to a small index into one constant table, so that a level
 * can be passed around by value and its data read from its row. A caller starts from a chapter and
 * sublevel, `get` walks the table and returns the constant for the matching row, and the getters
 * then read that same row. The declarations, the rows and the numbered definitions at the end are
 * three parallel lists that must keep the same order. The star column also mirrors the table in
 * `Star`, so a star that moves has to be changed in both places.
 */
#pragma once
// The campaign's level table: one constant per level of the 13 chapters, with its chapter, its
// position in the chapter, its kind and the star it hides. The profile file stores levels by
// constant name, so the names are part of that format.

#include "framework/types/NamedConstant.h"
#include "game/campaign/LevelKind.h"
#include "game/campaign/Star.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessaria6::scenes {

// Order and index follow the text order of the names, not the order of play: `_10_1` has index 11
// and `_2_1` has index 51. Code that needs the next level should go by chapter and sublevel
// through `get`, since adding 1 to the index of `_1_1` gives `_1_10`, not `_1_2`.
class Level : public zoltra::types::NamedConstant<Level> {
public:
    // Written out as a dotted string of its own, so renaming the class or its namespace does not
    // change it.
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.Level";
    // Declared in the order of their names sorted as text, '_' before the digits: `_1_10` comes
    // right after `_1_1`, and the whole of chapter 10 before chapter 2.
    static const Level NONE, _1_1, _1_10, _1_2, _1_3, _1_4, _1_5, _1_6, _1_7, _1_8, _1_9, _10_1, _10_10,
                       _10_2, _10_3, _10_4, _10_5, _10_6, _10_7, _10_8, _10_9, _11_1, _11_10, _11_2, _11_3,
                       _11_4, _11_5, _11_6, _11_7, _11_8, _11_9, _12_1, _12_10, _12_2, _12_3, _12_4, _12_5,
                       _12_6, _12_7, _12_8, _12_9, _13_1, _13_10, _13_2, _13_3, _13_4, _13_5, _13_6, _13_7,
                       _13_8, _13_9, _2_1, _2_10, _2_2, _2_3, _2_4, _2_5, _2_6, _2_7, _2_8, _2_9, _3_1, _3_10,
                       _3_2, _3_3, _3_4, _3_5, _3_6, _3_7, _3_8, _3_9, _4_1, _4_10, _4_2, _4_3, _4_4, _4_5,
                       _4_6, _4_7, _4_8, _4_9, _5_1, _5_10, _5_2, _5_3, _5_4, _5_5, _5_6, _5_7, _5_8, _5_9,
                       _6_1, _6_10, _6_2, _6_3, _6_4, _6_5, _6_6, _6_7, _6_8, _6_9, _7_1, _7_10, _7_2, _7_3,
                       _7_4, _7_5, _7_6, _7_7, _7_8, _7_9, _8_1, _8_10, _8_2, _8_3, _8_4, _8_5, _8_6, _8_7,
                       _8_8, _8_9, _9_1, _9_10, _9_2, _9_3, _9_4, _9_5, _9_6, _9_7, _9_8, _9_9;

    // A default-made level is a valid value that stands for no level, which is why `get` can
    // return one on a miss.
    constexpr Level() = default; // NONE
    // The chapter number 1 to 13 (-1 for NONE).
    constexpr int getLevel() const { return row().level; }
    // The position in the chapter 1 to 10 (-1 for NONE).
    constexpr int getSublevel() const { return row().sublevel; }
    // NONE answers `Normal` here, so the kind cannot tell a missing level from a plain one;
    // compare with NONE first. The table uses `Normal` and `Floaters` only, and the tenth sublevel
    // of every chapter is `Floaters`. `Battle` does not occur among these rows.
    constexpr LevelKind getKind() const { return row().kind; }
    // The stars hidden in this level: none or one.
    std::span<const Star> getStars() const {
        // The one-element span points at the star field inside the constant table, so no list is
        // built and the result does not depend on this `Level` object staying alive. The test for
        // NONE is needed because the field always holds some `Star`: without it, `_1_1` would
        // report one star, NONE, instead of an empty span. For `_10_5` the span holds `Star::_1`.
        return row().star == Star::NONE ? std::span<const Star>() : std::span<const Star>(&row().star, 1);
    }

    // The first level of that chapter and sublevel in declaration order; NONE when there is none
    // (the pit, the colosseum and the mission battles have no constant).
    static constexpr Level get(int level, int sublevel) {
        // A plain scan from the top, needed because the text order rules out a simple formula from
        // chapter and sublevel. For `get(1, 10)` it passes NONE at 0 and `_1_1` at 1, then matches
        // at 2, which is `_1_10`. Each pair occurs once in the table, so the first match is the
        // only one. The cast to eight bits holds for the 131 rows here; an index of 256 would wrap
        // to 0 and come back as NONE.
        for (std::size_t i = 0; i < ROWS.size(); ++i)
            if (ROWS[i].level == level && ROWS[i].sublevel == sublevel) return Level(static_cast<std::uint8_t>(i));
        // Reached for any pair without a row, such as `get(3, 11)` or `get(14, 1)`. The pair -1,
        // -1 gives NONE too, but through a match with the first row.
        return Level();
    }
    // The number of campaign levels, NONE not counted.
    static constexpr int getCount() { return static_cast<int>(ROWS.size()) - 1; }
    // The last regular sublevel of a chapter; the colosseum and mission battles lie above it.
    static constexpr int getMaxRegularSublevel() { return 10; }

private:
    // The rows are private, so the base needs this friendship to reach them.
    friend zoltra::types::NamedConstant<Level>;
    using NamedConstant::NamedConstant;
    // The data of one level. The fields are filled by position in the table below, so a change in
    // their order has to be made in every row as well.
    struct Row {
        // Must be spelled like the constant with the same index. The compiler does not compare the
        // two, and a changed spelling would no longer match names already written to profile
        // files.
        std::string_view name;
        // Together with the sublevel this is the key that `get` searches by, so the pair must stay
        // unique: of two equal rows only the first could be found.
        int level;
        // Counts from 1, not from 0. It is kept as a number of its own and is not read out of the
        // name.
        int sublevel;
        // Belongs to the level as a whole; in this table every level that hides a star is
        // `Normal`.
        LevelKind kind;
        // Room for a single star, with `Star::NONE` for a level that hides nothing. A second star
        // in one level would need another form of this field and of `getStars`.
        Star star;
    };
    // The position of a row is the index of its constant. NONE takes 0, and 13 chapters of 10
    // levels fill 1 to 130, hence the size 131. The size is written by hand: too many rows do not
    // compile, but with too few the array is padded with rows of empty name and level 0, which
    // `getCount` would count. The star of a row must agree with the row of that star in `Star`:
    // `_2_5` holds `Star::_12`, whose own row says 2, 5.
    static constexpr std::array<Row, 131> ROWS{{
        {"NONE", -1, -1, LevelKind::Normal, Star::NONE},
        {"_1_1", 1, 1, LevelKind::Normal, Star::NONE},
        {"_1_10", 1, 10, LevelKind::Floaters, Star::NONE},
        {"_1_2", 1, 2, LevelKind::Normal, Star::NONE},
        {"_1_3", 1, 3, LevelKind::Normal, Star::NONE},
        {"_1_4", 1, 4, LevelKind::Normal, Star::NONE},
        {"_1_5", 1, 5, LevelKind::Floaters, Star::NONE},
        {"_1_6", 1, 6, LevelKind::Normal, Star::NONE},
        {"_1_7", 1, 7, LevelKind::Normal, Star::NONE},
        {"_1_8", 1, 8, LevelKind::Normal, Star::NONE},
        {"_1_9", 1, 9, LevelKind::Floaters, Star::NONE},
        {"_10_1", 10, 1, LevelKind::Floaters, Star::NONE},
        {"_10_10", 10, 10, LevelKind::Floaters, Star::NONE},
        {"_10_2", 10, 2, LevelKind::Floaters, Star::NONE},
        {"_10_3", 10, 3, LevelKind::Floaters, Star::NONE},
        {"_10_4", 10, 4, LevelKind::Floaters, Star::NONE},
        {"_10_5", 10, 5, LevelKind::Normal, Star::_1},
        {"_10_6", 10, 6, LevelKind::Normal, Star::NONE},
        {"_10_7", 10, 7, LevelKind::Normal, Star::NONE},
        {"_10_8", 10, 8, LevelKind::Normal, Star::_2},
        {"_10_9", 10, 9, LevelKind::Normal, Star::NONE},
        {"_11_1", 11, 1, LevelKind::Normal, Star::NONE},
        {"_11_10", 11, 10, LevelKind::Floaters, Star::NONE},
        {"_11_2", 11, 2, LevelKind::Normal, Star::NONE},
        {"_11_3", 11, 3, LevelKind::Normal, Star::NONE},
        {"_11_4", 11, 4, LevelKind::Normal, Star::NONE},
        {"_11_5", 11, 5, LevelKind::Normal, Star::NONE},
        {"_11_6", 11, 6, LevelKind::Normal, Star::NONE},
        {"_11_7", 11, 7, LevelKind::Normal, Star::NONE},
        {"_11_8", 11, 8, LevelKind::Normal, Star::NONE},
        {"_11_9", 11, 9, LevelKind::Normal, Star::NONE},
        {"_12_1", 12, 1, LevelKind::Normal, Star::_3},
        {"_12_10", 12, 10, LevelKind::Floaters, Star::NONE},
        {"_12_2", 12, 2, LevelKind::Normal, Star::_4},
        {"_12_3", 12, 3, LevelKind::Normal, Star::NONE},
        {"_12_4", 12, 4, LevelKind::Normal, Star::NONE},
        {"_12_5", 12, 5, LevelKind::Normal, Star::_5},
        {"_12_6", 12, 6, LevelKind::Normal, Star::_6},
        {"_12_7", 12, 7, LevelKind::Normal, Star::_7},
        {"_12_8", 12, 8, LevelKind::Floaters, Star::NONE},
        {"_12_9", 12, 9, LevelKind::Floaters, Star::NONE},
        {"_13_1", 13, 1, LevelKind::Normal, Star::NONE},
        {"_13_10", 13, 10, LevelKind::Floaters, Star::NONE},
        {"_13_2", 13, 2, LevelKind::Normal, Star::NONE},
        {"_13_3", 13, 3, LevelKind::Normal, Star::NONE},
        {"_13_4", 13, 4, LevelKind::Normal, Star::NONE},
        {"_13_5", 13, 5, LevelKind::Normal, Star::_8},
        {"_13_6", 13, 6, LevelKind::Normal, Star::_9},
        {"_13_7", 13, 7, LevelKind::Normal, Star::NONE},
        {"_13_8", 13, 8, LevelKind::Normal, Star::_10},
        {"_13_9", 13, 9, LevelKind::Normal, Star::_11},
        {"_2_1", 2, 1, LevelKind::Normal, Star::NONE},
        {"_2_10", 2, 10, LevelKind::Floaters, Star::NONE},
        {"_2_2", 2, 2, LevelKind::Normal, Star::NONE},
        {"_2_3", 2, 3, LevelKind::Normal, Star::NONE},
        {"_2_4", 2, 4, LevelKind::Floaters, Star::NONE},
        {"_2_5", 2, 5, LevelKind::Normal, Star::_12},
        {"_2_6", 2, 6, LevelKind::Normal, Star::_13},
        {"_2_7", 2, 7, LevelKind::Normal, Star::_14},
        {"_2_8", 2, 8, LevelKind::Floaters, Star::NONE},
        {"_2_9", 2, 9, LevelKind::Normal, Star::NONE},
        {"_3_1", 3, 1, LevelKind::Normal, Star::NONE},
        {"_3_10", 3, 10, LevelKind::Floaters, Star::NONE},
        {"_3_2", 3, 2, LevelKind::Normal, Star::_15},
        {"_3_3", 3, 3, LevelKind::Normal, Star::NONE},
        {"_3_4", 3, 4, LevelKind::Normal, Star::NONE},
        {"_3_5", 3, 5, LevelKind::Normal, Star::_16},
        {"_3_6", 3, 6, LevelKind::Normal, Star::NONE},
        {"_3_7", 3, 7, LevelKind::Normal, Star::_17},
        {"_3_8", 3, 8, LevelKind::Normal, Star::NONE},
        {"_3_9", 3, 9, LevelKind::Normal, Star::NONE},
        {"_4_1", 4, 1, LevelKind::Floaters, Star::NONE},
        {"_4_10", 4, 10, LevelKind::Floaters, Star::NONE},
        {"_4_2", 4, 2, LevelKind::Normal, Star::_18},
        {"_4_3", 4, 3, LevelKind::Floaters, Star::NONE},
        {"_4_4", 4, 4, LevelKind::Normal, Star::_19},
        {"_4_5", 4, 5, LevelKind::Floaters, Star::NONE},
        {"_4_6", 4, 6, LevelKind::Normal, Star::NONE},
        {"_4_7", 4, 7, LevelKind::Normal, Star::NONE},
        {"_4_8", 4, 8, LevelKind::Normal, Star::NONE},
        {"_4_9", 4, 9, LevelKind::Floaters, Star::NONE},
        {"_5_1", 5, 1, LevelKind::Normal, Star::_20},
        {"_5_10", 5, 10, LevelKind::Floaters, Star::NONE},
        {"_5_2", 5, 2, LevelKind::Normal, Star::_21},
        {"_5_3", 5, 3, LevelKind::Normal, Star::_22},
        {"_5_4", 5, 4, LevelKind::Floaters, Star::NONE},
        {"_5_5", 5, 5, LevelKind::Normal, Star::_23},
        {"_5_6", 5, 6, LevelKind::Normal, Star::NONE},
        {"_5_7", 5, 7, LevelKind::Floaters, Star::NONE},
        {"_5_8", 5, 8, LevelKind::Normal, Star::NONE},
        {"_5_9", 5, 9, LevelKind::Normal, Star::_24},
        {"_6_1", 6, 1, LevelKind::Normal, Star::NONE},
        {"_6_10", 6, 10, LevelKind::Floaters, Star::NONE},
        {"_6_2", 6, 2, LevelKind::Normal, Star::_25},
        {"_6_3", 6, 3, LevelKind::Normal, Star::_26},
        {"_6_4", 6, 4, LevelKind::Normal, Star::NONE},
        {"_6_5", 6, 5, LevelKind::Floaters, Star::NONE},
        {"_6_6", 6, 6, LevelKind::Normal, Star::NONE},
        {"_6_7", 6, 7, LevelKind::Floaters, Star::NONE},
        {"_6_8", 6, 8, LevelKind::Normal, Star::_27},
        {"_6_9", 6, 9, LevelKind::Floaters, Star::NONE},
        {"_7_1", 7, 1, LevelKind::Normal, Star::NONE},
        {"_7_10", 7, 10, LevelKind::Floaters, Star::NONE},
        {"_7_2", 7, 2, LevelKind::Normal, Star::NONE},
        {"_7_3", 7, 3, LevelKind::Normal, Star::NONE},
        {"_7_4", 7, 4, LevelKind::Normal, Star::NONE},
        {"_7_5", 7, 5, LevelKind::Normal, Star::NONE},
        {"_7_6", 7, 6, LevelKind::Normal, Star::NONE},
        {"_7_7", 7, 7, LevelKind::Normal, Star::NONE},
        {"_7_8", 7, 8, LevelKind::Normal, Star::NONE},
        {"_7_9", 7, 9, LevelKind::Normal, Star::NONE},
        {"_8_1", 8, 1, LevelKind::Normal, Star::_28},
        {"_8_10", 8, 10, LevelKind::Floaters, Star::NONE},
        {"_8_2", 8, 2, LevelKind::Normal, Star::_29},
        {"_8_3", 8, 3, LevelKind::Normal, Star::_30},
        {"_8_4", 8, 4, LevelKind::Normal, Star::_31},
        {"_8_5", 8, 5, LevelKind::Normal, Star::_32},
        {"_8_6", 8, 6, LevelKind::Normal, Star::_33},
        {"_8_7", 8, 7, LevelKind::Normal, Star::_34},
        {"_8_8", 8, 8, LevelKind::Normal, Star::_35},
        {"_8_9", 8, 9, LevelKind::Normal, Star::NONE},
        {"_9_1", 9, 1, LevelKind::Normal, Star::_36},
        {"_9_10", 9, 10, LevelKind::Floaters, Star::NONE},
        {"_9_2", 9, 2, LevelKind::Normal, Star::_37},
        {"_9_3", 9, 3, LevelKind::Normal, Star::_38},
        {"_9_4", 9, 4, LevelKind::Normal, Star::NONE},
        {"_9_5", 9, 5, LevelKind::Normal, Star::_39},
        {"_9_6", 9, 6, LevelKind::Normal, Star::NONE},
        {"_9_7", 9, 7, LevelKind::Normal, Star::NONE},
        {"_9_8", 9, 8, LevelKind::Normal, Star::NONE},
        {"_9_9", 9, 9, LevelKind::Normal, Star::_40},
    }};
};

// Defined after the class because `Level` is still incomplete inside its own body, and `inline` so
// that several source files can include the header. Each number must be the position of the row
// with the same name. Within a chapter, sublevel 1 comes first, 10 second, and 2 to 9 sit at the
// chapter's first index plus the sublevel: chapter 5 starts at 81, so `_5_7` is 81 + 7 = 88. A row
// inserted in the middle shifts every later number.
inline constexpr Level Level::NONE{0}, Level::_1_1{1}, Level::_1_10{2}, Level::_1_2{3}, Level::_1_3{4},
                       Level::_1_4{5}, Level::_1_5{6}, Level::_1_6{7}, Level::_1_7{8}, Level::_1_8{9},
                       Level::_1_9{10}, Level::_10_1{11}, Level::_10_10{12}, Level::_10_2{13},
                       Level::_10_3{14}, Level::_10_4{15}, Level::_10_5{16}, Level::_10_6{17},
                       Level::_10_7{18}, Level::_10_8{19}, Level::_10_9{20}, Level::_11_1{21},
                       Level::_11_10{22}, Level::_11_2{23}, Level::_11_3{24}, Level::_11_4{25},
                       Level::_11_5{26}, Level::_11_6{27}, Level::_11_7{28}, Level::_11_8{29},
                       Level::_11_9{30}, Level::_12_1{31}, Level::_12_10{32}, Level::_12_2{33},
                       Level::_12_3{34}, Level::_12_4{35}, Level::_12_5{36}, Level::_12_6{37},
                       Level::_12_7{38}, Level::_12_8{39}, Level::_12_9{40}, Level::_13_1{41},
                       Level::_13_10{42}, Level::_13_2{43}, Level::_13_3{44}, Level::_13_4{45},
                       Level::_13_5{46}, Level::_13_6{47}, Level::_13_7{48}, Level::_13_8{49},
                       Level::_13_9{50}, Level::_2_1{51}, Level::_2_10{52}, Level::_2_2{53}, Level::_2_3{54},
                       Level::_2_4{55}, Level::_2_5{56}, Level::_2_6{57}, Level::_2_7{58}, Level::_2_8{59},
                       Level::_2_9{60}, Level::_3_1{61}, Level::_3_10{62}, Level::_3_2{63}, Level::_3_3{64},
                       Level::_3_4{65}, Level::_3_5{66}, Level::_3_6{67}, Level::_3_7{68}, Level::_3_8{69},
                       Level::_3_9{70}, Level::_4_1{71}, Level::_4_10{72}, Level::_4_2{73}, Level::_4_3{74},
                       Level::_4_4{75}, Level::_4_5{76}, Level::_4_6{77}, Level::_4_7{78}, Level::_4_8{79},
                       Level::_4_9{80}, Level::_5_1{81}, Level::_5_10{82}, Level::_5_2{83}, Level::_5_3{84},
                       Level::_5_4{85}, Level::_5_5{86}, Level::_5_6{87}, Level::_5_7{88}, Level::_5_8{89},
                       Level::_5_9{90}, Level::_6_1{91}, Level::_6_10{92}, Level::_6_2{93}, Level::_6_3{94},
                       Level::_6_4{95}, Level::_6_5{96}, Level::_6_6{97}, Level::_6_7{98}, Level::_6_8{99},
                       Level::_6_9{100}, Level::_7_1{101}, Level::_7_10{102}, Level::_7_2{103},
                       Level::_7_3{104}, Level::_7_4{105}, Level::_7_5{106}, Level::_7_6{107},
                       Level::_7_7{108}, Level::_7_8{109}, Level::_7_9{110}, Level::_8_1{111},
                       Level::_8_10{112}, Level::_8_2{113}, Level::_8_3{114}, Level::_8_4{115},
                       Level::_8_5{116}, Level::_8_6{117}, Level::_8_7{118}, Level::_8_8{119},
                       Level::_8_9{120}, Level::_9_1{121}, Level::_9_10{122}, Level::_9_2{123},
                       Level::_9_3{124}, Level::_9_4{125}, Level::_9_5{126}, Level::_9_6{127},
                       Level::_9_7{128}, Level::_9_8{129}, Level::_9_9{130};

} // namespace tessaria6::scenes
