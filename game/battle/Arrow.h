#pragma once
// The hero's arrows: five kinds, each with how many one token grants, how hard one arrow hits,
// what the arrow selector asks for it and how it is aimed. Stronger arrows cost less.

#include "framework/types/NamedConstant.h"
#include "series/boards/Trigger.h"

#include <array>
#include <cassert>
#include <string_view>

namespace tessaria6::scenes {

// How an arrow finds its target: on its own, aimed, or aimed at anything.
class ArrowTargetting : public zoltra::types::NamedConstant<ArrowTargetting> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.ArrowTargetting";
    static const ArrowTargetting AUTOMATIC, MANUAL, MANUAL_PLUS;

    constexpr ArrowTargetting() = default; // AUTOMATIC
    // The message key of its description.
    constexpr std::string_view getDescription() const { return row().description; }

private:
    friend zoltra::types::NamedConstant<ArrowTargetting>;
    using NamedConstant::NamedConstant;
    struct Row {
        std::string_view name;
        std::string_view description;
    };
    static constexpr std::array<Row, 3> ROWS{{
        {"AUTOMATIC", "arrow.targetting.automatic"},
        {"MANUAL", "arrow.targetting.manual"},
        {"MANUAL_PLUS", "arrow.targetting.manual_plus"},
    }};
};

inline constexpr ArrowTargetting ArrowTargetting::AUTOMATIC{0}, ArrowTargetting::MANUAL{1},
                                 ArrowTargetting::MANUAL_PLUS{2};

class Arrow : public zoltra::types::NamedConstant<Arrow> {
public:
    static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.Arrow";
    static const Arrow WOOD, IRON, SILVER, GOLD, ETHER;

    constexpr Arrow() = default; // WOOD

    constexpr int getBaseCount() const { return row().baseCount; }
    constexpr int getBaseAttack() const { return row().baseAttack; }
    constexpr int getBaseCost() const { return row().baseCost; }
    constexpr ArrowTargetting getTargetting() const { return row().targetting; }
    // Message keys.
    constexpr std::string_view getName() const { return row().nameKey; }
    constexpr std::string_view getDescription() const { return row().description; }

    // The arrow a board token grants. Only the five arm-arrow tokens grant one; any other token
    // is a caller error and grants wood.
    static Arrow convert(tessaria::boards::Trigger token) {
        for (const Arrow& arrow : values())
            if (arrow.getToken() == token) return arrow;
        assert(false && "only an arm-arrow token grants an arrow");
        return Arrow();
    }
    // The board token of this arrow.
    static constexpr tessaria::boards::Trigger convert(Arrow arrow) { return arrow.getToken(); }

private:
    friend zoltra::types::NamedConstant<Arrow>;
    using NamedConstant::NamedConstant;
    constexpr tessaria::boards::Trigger getToken() const { return row().token; }
    struct Row {
        std::string_view name;
        int baseCount;
        int baseAttack;
        int baseCost;
        ArrowTargetting targetting;
        tessaria::boards::Trigger token;
        std::string_view nameKey;
        std::string_view description;
    };
    static constexpr std::array<Row, 5> ROWS{{
        {"WOOD", 1, 10, 100, ArrowTargetting::AUTOMATIC, tessaria::boards::Trigger::ARM_ARROW_WOOD, "arrow.wood.name",
         "arrow.wood.description"},
        {"IRON", 1, 15, 90, ArrowTargetting::MANUAL, tessaria::boards::Trigger::ARM_ARROW_IRON, "arrow.iron.name",
         "arrow.iron.description"},
        {"SILVER", 1, 20, 80, ArrowTargetting::MANUAL, tessaria::boards::Trigger::ARM_ARROW_SILVER,
         "arrow.silver.name", "arrow.silver.description"},
        {"GOLD", 1, 35, 60, ArrowTargetting::AUTOMATIC, tessaria::boards::Trigger::ARM_ARROW_GOLD, "arrow.gold.name",
         "arrow.gold.description"},
        {"ETHER", 1, 60, 50, ArrowTargetting::MANUAL_PLUS, tessaria::boards::Trigger::ARM_ARROW_ETHER,
         "arrow.ether.name", "arrow.ether.description"},
    }};
};

inline constexpr Arrow Arrow::WOOD{0}, Arrow::IRON{1}, Arrow::SILVER{2}, Arrow::GOLD{3}, Arrow::ETHER{4};

} // namespace tessaria6::scenes
