#pragma once
// Easing curves of the board screen's interface, apart from the platform's interpolations: each
// takes the elapsed time t, the start value b, the change c and the duration d, and returns the
// value at t (single precision). The battle minions' paths move by them.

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

} // namespace tessaria6::scenes::ui
