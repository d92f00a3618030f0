#pragma once
// One goal of a level's target: it counts the conquered cells that matter to it (or asks a battle
// whether it is won) and tells whether it is reached, how far it has come, and whether a cell
// would count for it. Goals in level files are stored with their type tag (`class`).

#include "platform/core/json/Record.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tessaria::boards {

class Hexagon;

class Goal {
public:
    enum class Kind {
        COLLECT,
        CAPTURE,
        COVER,
        ROCK,
        SKULL,
        SHADOW,
        CLEAR_BOARD,
        COVER_BOARD,
        BOSS,
        ENEMIES,
        COLORED_MINION,
        FLOWER
    };

    virtual ~Goal() = default;

    // A new goal of this goal's class with the argument's settings and nothing counted yet.
    virtual std::unique_ptr<Goal> cloneFrom(const Goal& goal) const = 0;
    // Takes over another goal's progress when it is of the same kind.
    virtual void copy(const Goal& goal) = 0;
    virtual bool equals(const Goal& other) const = 0;
    virtual int getCollectedScales() const = 0;
    virtual std::string getFormatedProgress() const = 0;
    virtual Kind getKind() const = 0;
    // From 0 to 1.
    virtual float getProgress() const = 0;
    virtual int getRequiredScaleCount() const = 0;
    virtual ScaleKind getScaleKind() const = 0;
    virtual Trigger getTrigger() const = 0;
    virtual void hexagonConquered(const Hexagon& hexagon) = 0;
    virtual bool isCompatibleTarget(const Hexagon& hexagon) const = 0;
    virtual bool reached() const = 0;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::boards

template <> struct platform::json::EnumTraits<tessaria::boards::Goal::Kind> {
    static constexpr std::string_view typeName = "tessaria.boards.Goal.Kind";
    static std::span<const EnumConstant<tessaria::boards::Goal::Kind>> constants() {
        using K = tessaria::boards::Goal::Kind;
        static constexpr std::array<EnumConstant<K>, 12> all{{
            {"COLLECT", K::COLLECT},
            {"CAPTURE", K::CAPTURE},
            {"COVER", K::COVER},
            {"ROCK", K::ROCK},
            {"SKULL", K::SKULL},
            {"SHADOW", K::SHADOW},
            {"CLEAR_BOARD", K::CLEAR_BOARD},
            {"COVER_BOARD", K::COVER_BOARD},
            {"BOSS", K::BOSS},
            {"ENEMIES", K::ENEMIES},
            {"COLORED_MINION", K::COLORED_MINION},
            {"FLOWER", K::FLOWER},
        }};
        return all;
    }
};

// The eight counting goal types a level file may name.
template <> struct platform::json::Polymorphic<tessaria::boards::Goal> {
    static const TypeRegistry<tessaria::boards::Goal>& registry();
};
