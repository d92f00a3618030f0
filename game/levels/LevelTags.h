#pragma once
// The level tags of a level file (`"tags": [...]`): short commands for what the record's typed
// fields do not say. A tag is a keyword followed directly by its argument; the keywords are
// tried in the order of `KEYWORDS` and the first that begins the tag decides. Fields are
// separated by the generator tags' field separator, entries of the tutorial and free boxes by
// `INNER_SEPARATOR`; numbers are decimal integers, percentages integers over 100.
//
//   fill:60;2;4;skull;force  special click fill: 60 % of the board, 2 to 4 skull tokens
//   generator:0;35;3;4       generator settings (see GeneratorTags.h)
//   loop:0;4;*               collection loop path (see GeneratorTags.h)
//   tutorial:4,2,tip.first;6,2,tip.second,1
//                            cell tutorial: row, column, message key, optional dependence
//   freebox:300,400,tip.free,2
//                            free message box: x, y, message key, optional style
//   multibox:5,0;0;1;tip.a;1;4;2;0;0;0|0,1;1;0;tip.b;0;-1;-1;1;1;0
//                            multi-box tips, one entry per box apart by MULTI_BOX_ENTRY_SEPARATOR,
//                            ten fields each: style,size,picture; display; update; message key;
//                            location style; two location numbers; close buttons; close action;
//                            condition (every number an ordinal; see ComponentMultiBox.h)
//   offboard:<anything>      off-board message box: recognised, no effect on the level
//   info:tip.info            information box
//   boss:3                   boss battle number 3
//   enemies:12turns;0;4;4    enemy column: at most 12 player turns, enemies 0, 4 and 4
//   gravity                  the gravity switch is offered
//   flowers:6                a flower goal of 6 flowers
//
// A malformed tag, or one that names no keyword, is logged with its text and changes nothing.
// A boss battle tag is refused with an error instead, because a board level cannot hold that
// battle (it is still checked field by field first); so is an enemy column tag that cannot make a
// battle (LevelBuilder.h says which).

#include "platform/core/json/Record.h"
#include "series/generators/GeneratorTags.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaria6::levels {

struct LevelTags {
    enum class Kind {
        SPECIAL_CLICK_FILL,
        GENERATOR_SETTINGS,
        COLLECTION_LOOP_PATH,
        CELL_TUTORIAL,
        FREE_BOX,
        MULTI_BOX,
        OFF_BOARD_BOX,
        INFO_BOX,
        BOSS_BATTLE,
        ENEMY_COLUMN,
        GRAVITY_SWITCH,
        FLOWER_GOAL
    };

    struct Keyword {
        Kind kind;
        std::string_view text;
    };

    static constexpr std::array<Keyword, 12> KEYWORDS{{
        {Kind::SPECIAL_CLICK_FILL, "fill:"},
        {Kind::GENERATOR_SETTINGS, tessaria::generators::GeneratorTags::SETTINGS},
        {Kind::COLLECTION_LOOP_PATH, tessaria::generators::GeneratorTags::COLLECTION_LOOP_PATH},
        {Kind::CELL_TUTORIAL, "tutorial:"},
        {Kind::FREE_BOX, "freebox:"},
        {Kind::MULTI_BOX, "multibox:"},
        {Kind::OFF_BOARD_BOX, "offboard:"},
        {Kind::INFO_BOX, "info:"},
        {Kind::BOSS_BATTLE, "boss:"},
        {Kind::ENEMY_COLUMN, "enemies:"},
        {Kind::GRAVITY_SWITCH, "gravity"},
        {Kind::FLOWER_GOAL, "flowers:"},
    }};

    static constexpr std::string_view FIELD_SEPARATOR = tessaria::generators::GeneratorTags::FIELD_SEPARATOR;
    static constexpr std::string_view INNER_SEPARATOR = ",";
    // The multi-box tips: boxes apart by the entry separator, their fields by the field separator,
    // the numbers of the first field (style, size, picture) by the inner separator.
    static constexpr std::string_view MULTI_BOX_ENTRY_SEPARATOR = "|";
    static constexpr std::string_view MULTI_BOX_FIELD_SEPARATOR = FIELD_SEPARATOR;
    static constexpr int MULTI_BOX_FIELDS = 10;
    // The special click fill's token words (compared without regard to case) and its forcing word.
    static constexpr std::string_view SKULL_WORD = "skull";
    static constexpr std::string_view NO_TOKEN_WORD = "none";
    static constexpr std::string_view NO_FORCING_WORD = "free";
    // Ends the enemy column's turn limit: `12turns`.
    static constexpr std::string_view TURN_MARKER = "turns";
    // The multi-page box's tip text, the argument of its tag: tips separated by `TIP_SEPARATOR`; a
    // tip holds the field marker and `TIP_FIELDS` fields separated by `TIP_FIELD_SEPARATOR` (box
    // style with size and picture split by `TIP_SUB_SEPARATOR`, display, update, message key,
    // location style, row, column, close button, close action, dependency), numbers by ordinal:
    //   multibox:0,1;0;0;tip.basics;0;0;0;0;0;2
    static constexpr std::string_view TIP_SEPARATOR = "|";
    static constexpr std::string_view TIP_FIELD_MARKER = ";";
    static constexpr std::string_view TIP_FIELD_SEPARATOR = ";";
    static constexpr std::string_view TIP_SUB_SEPARATOR = ",";
    static constexpr int TIP_FIELDS = 10;
    // Where a tip keeps its message key and its dependency, counting fields from 0.
    static constexpr int TIP_MESSAGE_FIELD = 3;
    static constexpr int TIP_DEPENDENCY_FIELD = 9;
    // Enemies are named by their ordinal in the enemy table.
    static constexpr int MAX_ENEMY = 28;
    // The battle numbers a boss battle tag may name: the battle table's rows after its empty one.
    static constexpr int FIRST_BATTLE = 1;
    static constexpr int LAST_BATTLE = 44;
    // A colosseum board n-12 names the colosseum's n-th battle, which follows the 23 battles of
    // the road in the battle table: `boss:24` for the first, `boss:43` for the twentieth.
    static constexpr int COLOSSEUM_BOARDS = 20;
    static constexpr int COLOSSEUM_SUBLEVEL = 12;
    static constexpr int colosseumBattle(int board) { return 23 + board; }
    // The mission boards (sublevel 13) and the battle of the road each names, its energy growing
    // along the road: 2-13 `boss:5`, ..., 15-13 `boss:22`.
    struct MissionBattle {
        int chapter;
        int battle;
    };
    static constexpr int MISSION_SUBLEVEL = 13;
    static constexpr std::array<MissionBattle, 8> MISSION_BATTLES{{
        {2, 5}, {4, 8}, {5, 9}, {10, 13}, {12, 16}, {13, 18}, {14, 21}, {15, 22},
    }};
    static constexpr int SPECIAL_CLICK_FILL_FIELDS = 5;

    // The keyword that decides a tag, or null when none begins it.
    static const Keyword* match(std::string_view tag);

    // The fields of a tag's argument apart by `separator`, each trimmed of blanks.
    static std::vector<std::string_view> split(std::string_view text, std::string_view separator);

    // What an enemy column tag's argument asks for: its turn limit (0 for none) and its enemies
    // by ordinal, in order.
    struct EnemyColumn {
        int maxTurns = 0;
        std::vector<int> enemies;
    };
    // The column, or why it cannot be one: a turn limit that is not a positive number of turns,
    // an enemy outside the table, or no enemy at all.
    static std::variant<EnemyColumn, std::string> parseEnemyColumn(std::string_view argument);
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::levels

template <> struct platform::json::EnumTraits<tessaria6::levels::LevelTags::Kind> {
    static constexpr std::string_view typeName = "tessaria6.levels.LevelTags.Kind";
    static std::span<const EnumConstant<tessaria6::levels::LevelTags::Kind>> constants() {
        using E = tessaria6::levels::LevelTags::Kind;
        static constexpr std::array<EnumConstant<E>, 12> table{{
            {"SPECIAL_CLICK_FILL", E::SPECIAL_CLICK_FILL},
            {"GENERATOR_SETTINGS", E::GENERATOR_SETTINGS},
            {"COLLECTION_LOOP_PATH", E::COLLECTION_LOOP_PATH},
            {"CELL_TUTORIAL", E::CELL_TUTORIAL},
            {"FREE_BOX", E::FREE_BOX},
            {"MULTI_BOX", E::MULTI_BOX},
            {"OFF_BOARD_BOX", E::OFF_BOARD_BOX},
            {"INFO_BOX", E::INFO_BOX},
            {"BOSS_BATTLE", E::BOSS_BATTLE},
            {"ENEMY_COLUMN", E::ENEMY_COLUMN},
            {"GRAVITY_SWITCH", E::GRAVITY_SWITCH},
            {"FLOWER_GOAL", E::FLOWER_GOAL},
        }};
        return table;
    }
};

