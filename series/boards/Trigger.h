/*
 * Defines the tokens as constants of a small class that wraps an ordinal, in place of a plain
 * enum, so that they can carry methods such as `name()` and `getColor()`. Ordinals run without
 * gaps from 0 to 28 and act as indices into `VALUES` and into the name table in Trigger.cpp. A new
 * token therefore needs a declaration, a definition with the next ordinal, a larger `SIZE`, an
 * entry in `VALUES` and a row in that table.
 */
#pragma once
// The token a cell can carry (and a chain slot can bring onto the board). `DEFAULT` is no token.
// Which tokens occupy a cell, fall or break is the cell's to say; what a token does when its
// cell is conquered is the turn controller's. Stored in level files by name.

#include "platform/core/json/Record.h"
#include "series/boards/Color.h"
#include "series/boards/Constant.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tessaria::boards {

// The class passes itself to its base as the template argument, so the base is a separate type for
// each constant family and tokens do not share one with `ScaleKind`.
class Trigger : public Constant<Trigger> {
public:
    // The constants are only declared here, because the class is still incomplete at this point
    // and cannot yet have objects of its own type. The definitions follow the class.
    static const Trigger DEFAULT;
    static const Trigger CAPTURE_GOAL;
    static const Trigger COVER_GOAL;
    static const Trigger BLOCK;
    static const Trigger SKULL_GOAL;
    static const Trigger SHADOW_GOAL;
    static const Trigger ROCK_GOAL;
    static const Trigger ROCK_NON_GOAL;
    static const Trigger STAR;
    static const Trigger ARROW_UP;
    static const Trigger ARROW_DOWN;
    static const Trigger BOMB;
    static const Trigger CHEST;
    static const Trigger LIGHT_BRINGER;
    static const Trigger DRAGON_SLAYER;
    static const Trigger POTION;
    static const Trigger ARM_ARROW_WOOD;
    static const Trigger ARM_ARROW_IRON;
    static const Trigger ARM_ARROW_SILVER;
    static const Trigger ARM_ARROW_GOLD;
    static const Trigger ARM_ARROW_ETHER;
    static const Trigger ZAP;
    static const Trigger COLORED_MINION_GOAL;
    static const Trigger GRAYBLOCK;
    static const Trigger ARROW_BOSS_QYR6;
    static const Trigger FLOWER_GOAL;
    static const Trigger KEY;
    static const Trigger LOCKED_DOOR;
    static const Trigger LUCKY_GOLDEN;

    // Must be one more than the highest ordinal, 28; it sizes both `VALUES` and the name table.
    static constexpr int SIZE = 29;
    static const std::array<Trigger, SIZE> VALUES;

    std::string_view name() const;
    // Rocks are dark grey, every other token brown.
    Color getColor() const;

    static std::optional<Trigger> valueOf(std::string_view name);

private:
    using Constant::Constant;
};

// Being `inline`, these definitions can sit in a header included by many source files and still
// name one object each.
inline constexpr Trigger Trigger::DEFAULT{0};
inline constexpr Trigger Trigger::CAPTURE_GOAL{1};
inline constexpr Trigger Trigger::COVER_GOAL{2};
inline constexpr Trigger Trigger::BLOCK{3};
inline constexpr Trigger Trigger::SKULL_GOAL{4};
inline constexpr Trigger Trigger::SHADOW_GOAL{5};
inline constexpr Trigger Trigger::ROCK_GOAL{6};
inline constexpr Trigger Trigger::ROCK_NON_GOAL{7};
inline constexpr Trigger Trigger::STAR{8};
inline constexpr Trigger Trigger::ARROW_UP{9};
inline constexpr Trigger Trigger::ARROW_DOWN{10};
inline constexpr Trigger Trigger::BOMB{11};
inline constexpr Trigger Trigger::CHEST{12};
inline constexpr Trigger Trigger::LIGHT_BRINGER{13};
inline constexpr Trigger Trigger::DRAGON_SLAYER{14};
inline constexpr Trigger Trigger::POTION{15};
inline constexpr Trigger Trigger::ARM_ARROW_WOOD{16};
inline constexpr Trigger Trigger::ARM_ARROW_IRON{17};
inline constexpr Trigger Trigger::ARM_ARROW_SILVER{18};
inline constexpr Trigger Trigger::ARM_ARROW_GOLD{19};
inline constexpr Trigger Trigger::ARM_ARROW_ETHER{20};
inline constexpr Trigger Trigger::ZAP{21};
inline constexpr Trigger Trigger::COLORED_MINION_GOAL{22};
inline constexpr Trigger Trigger::GRAYBLOCK{23};
inline constexpr Trigger Trigger::ARROW_BOSS_QYR6{24};
inline constexpr Trigger Trigger::FLOWER_GOAL{25};
inline constexpr Trigger Trigger::KEY{26};
inline constexpr Trigger Trigger::LOCKED_DOOR{27};
inline constexpr Trigger Trigger::LUCKY_GOLDEN{28};
// Listed by ordinal, so that `VALUES[6]` is `ROCK_GOAL`, whose ordinal is 6. It must come after
// the constants, whose values it copies at compile time.
inline constexpr std::array<Trigger, Trigger::SIZE> Trigger::VALUES{
    DEFAULT, CAPTURE_GOAL, COVER_GOAL, BLOCK, SKULL_GOAL, SHADOW_GOAL, ROCK_GOAL, ROCK_NON_GOAL,
    STAR, ARROW_UP, ARROW_DOWN, BOMB, CHEST, LIGHT_BRINGER, DRAGON_SLAYER, POTION, ARM_ARROW_WOOD,
    ARM_ARROW_IRON, ARM_ARROW_SILVER, ARM_ARROW_GOLD, ARM_ARROW_ETHER, ZAP, COLORED_MINION_GOAL,
    GRAYBLOCK, ARROW_BOSS_QYR6, FLOWER_GOAL, KEY, LOCKED_DOOR, LUCKY_GOLDEN};

} // namespace tessaria::boards

// The specialisation sits beside the class so that code including this header sees it before using
// the traits for `Trigger`.
template <> struct platform::json::EnumTraits<tessaria::boards::Trigger> {
    static constexpr std::string_view typeName = "tessaria.boards.Trigger";
    // Defined in Trigger.cpp, where the table is; only the span crosses into other files.
    static std::span<const EnumConstant<tessaria::boards::Trigger>> constants();
};
