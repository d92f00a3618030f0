#pragma once
// Easing curves of the board screen's interface, apart from the platform's interpolations: each
// takes the elapsed time t, the start value b, the change c and the duration d, and returns the
// value at t (single precision). The battle minions' paths move by them.

#include "platform/core/json/Record.h"

#include <array>
#include <span>
#include <string_view>

namespace tessaria6::scenes::ui {

class Animation {
public:
    enum class Type {
        EaseInQuad,
        EaseOutQuad,
        EaseInOutQuad,
        EaseInCubic,
        EaseOutCubic,
        EaseInOutCubic,
        EaseInQuart,
        EaseOutQuart,
        EaseInOutQuart,
        EaseOutBack,
        Linear,
    };

    static float easeLinear(double t, float b, float c, double d);
    static float easeInQuad(double t, float b, float c, double d);
    static float easeOutQuad(double t, float b, float c, double d);
    static float easeInOutQuad(double t, float b, float c, double d);
    static float easeInCubic(double t, float b, float c, double d);
    static float easeOutCubic(double t, float b, float c, double d);
    static float easeInOutCubic(double t, float b, float c, double d);
    static float easeInQuart(double t, float b, float c, double d);
    static float easeOutQuart(double t, float b, float c, double d);
    static float easeInOutQuart(double t, float b, float c, double d);
    // Overshoots the end by a little before it settles there.
    static float easeOutBack(double t, float b, float c, double d);
    // The curve of a kind.
    static float ease(Type type, double t, float b, float c, double d);
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria6::scenes::ui

template <> struct platform::json::EnumTraits<tessaria6::scenes::ui::Animation::Type> {
    static constexpr std::string_view typeName = "tessaria6.scenes.ui.Animation.Type";
    static std::span<const EnumConstant<tessaria6::scenes::ui::Animation::Type>> constants() {
        using E = tessaria6::scenes::ui::Animation::Type;
        static constexpr std::array<EnumConstant<E>, 11> table{{
            {"EaseInQuad", E::EaseInQuad},
            {"EaseOutQuad", E::EaseOutQuad},
            {"EaseInOutQuad", E::EaseInOutQuad},
            {"EaseInCubic", E::EaseInCubic},
            {"EaseOutCubic", E::EaseOutCubic},
            {"EaseInOutCubic", E::EaseInOutCubic},
            {"EaseInQuart", E::EaseInQuart},
            {"EaseOutQuart", E::EaseOutQuart},
            {"EaseInOutQuart", E::EaseInOutQuart},
            {"EaseOutBack", E::EaseOutBack},
            {"Linear", E::Linear},
        }};
        return table;
    }
};
