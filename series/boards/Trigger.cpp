/*
 * Holds the table that ties each token to its name, and answers name and colour queries for it.
 * `name()` reads the table by ordinal, while the JSON enum traits expose the same rows as a span.
 */
#include "series/boards/Trigger.h"

namespace tessaria::boards {
namespace {

// Rows follow the ordinals in the header: `BOMB` is 11 and stands twelfth. A surplus row fails to
// compile, but a missing one shifts or empties names silently. The strings are what level files
// store, so changing one cuts off the files that use it.
constexpr std::array<platform::json::EnumConstant<Trigger>, Trigger::SIZE> TRIGGER_CONSTANTS{{
    {"DEFAULT", Trigger::DEFAULT},
    {"CAPTURE_GOAL", Trigger::CAPTURE_GOAL},
    {"COVER_GOAL", Trigger::COVER_GOAL},
    {"BLOCK", Trigger::BLOCK},
    {"SKULL_GOAL", Trigger::SKULL_GOAL},
    {"SHADOW_GOAL", Trigger::SHADOW_GOAL},
    {"ROCK_GOAL", Trigger::ROCK_GOAL},
    {"ROCK_NON_GOAL", Trigger::ROCK_NON_GOAL},
    {"STAR", Trigger::STAR},
    {"ARROW_UP", Trigger::ARROW_UP},
    {"ARROW_DOWN", Trigger::ARROW_DOWN},
    {"BOMB", Trigger::BOMB},
    {"CHEST", Trigger::CHEST},
    {"LIGHT_BRINGER", Trigger::LIGHT_BRINGER},
    {"DRAGON_SLAYER", Trigger::DRAGON_SLAYER},
    {"POTION", Trigger::POTION},
    {"ARM_ARROW_WOOD", Trigger::ARM_ARROW_WOOD},
    {"ARM_ARROW_IRON", Trigger::ARM_ARROW_IRON},
    {"ARM_ARROW_SILVER", Trigger::ARM_ARROW_SILVER},
    {"ARM_ARROW_GOLD", Trigger::ARM_ARROW_GOLD},
    {"ARM_ARROW_ETHER", Trigger::ARM_ARROW_ETHER},
    {"ZAP", Trigger::ZAP},
    {"COLORED_MINION_GOAL", Trigger::COLORED_MINION_GOAL},
    {"GRAYBLOCK", Trigger::GRAYBLOCK},
    {"ARROW_BOSS_QYR6", Trigger::ARROW_BOSS_QYR6},
    {"FLOWER_GOAL", Trigger::FLOWER_GOAL},
    {"KEY", Trigger::KEY},
    {"LOCKED_DOOR", Trigger::LOCKED_DOOR},
    {"LUCKY_GOLDEN", Trigger::LUCKY_GOLDEN},
}};

constexpr Color BROWN = Color::fromBytes(139, 69, 19, 255);
constexpr Color DARK_GREY = Color::fromBytes(63, 63, 63, 255);

} // namespace

std::string_view Trigger::name() const { return TRIGGER_CONSTANTS[ordinal()].name; }

Color Trigger::getColor() const {
    // A new token is brown unless it is added to this test.
    return (*this == ROCK_GOAL || *this == ROCK_NON_GOAL) ? DARK_GREY : BROWN;
}

std::optional<Trigger> Trigger::valueOf(std::string_view name) { return platform::json::enumByName<Trigger>(name); }

} // namespace tessaria::boards

std::span<const platform::json::EnumConstant<tessaria::boards::Trigger>>
platform::json::EnumTraits<tessaria::boards::Trigger>::constants() {
    // The span points at a table with static storage, so callers may keep it.
    return tessaria::boards::TRIGGER_CONSTANTS;
}
