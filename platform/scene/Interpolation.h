#pragma once
// Easing curves for timed actions: a plain function of the elapsed fraction t in [0, 1] that
// answers the progress, 0 at t = 0 and exactly 1 at t = 1 for every stock curve (so an action
// lands on its end value however the frame deltas fell). An Interpolation is a small value:
// a function pointer and up to four parameters, copied freely, compared by value.
//
// Stock curves (static constants):
//   linear                    t
//   smooth                    t²(3 − 2t)                       (smoothstep)
//   smooth2                   smooth(smooth(t))
//   smoother, fade            t³(t(6t − 15) + 10)              (smootherstep)
//   powNIn / powNOut / powN   N = 2..5: tᴺ, 1 − (1 − t)ᴺ, and the in-out pair
//                             (2t)ᴺ/2 for t <= 0.5, else 1 − (2(1 − t))ᴺ/2
//   sineIn / sineOut / sine   1 − cos(tπ/2), sin(tπ/2), (1 − cos(tπ))/2
//   circleIn / circleOut / circle   1 − √(1 − t²), √(1 − (1 − t)²), and the in-out pair
//   elasticOut                base 2, power 10, 7 half-waves, scale 1: 1 + 2^(−10t)·sin(7πt), 0 at t = 0
//   swingIn / swingOut        tension 2: t²((s + 1)t − s), (t − 1)²((s + 1)(t − 1) + s) + 1
//   swing                     the in-out pair of swingIn and swingOut with tension 3
//   bounceOut                 four bounces: widths (0.68, 0.34, 0.2, 0.15), heights (1, 0.26, 0.11, 0.03)
//   bounceIn                  1 − bounceOut(1 − t)
//   bounce                    in-out: (1 − g(1 − 2t))/2 for t <= 0.5, else g(2t − 1)/2 + 0.5, where
//                             g(a) = a/0.34 below a = 0.34 and bounceOut(a) above
// Parameterised forms: makePowIn/Out/InOut(power), makeSwingIn/Out/InOut(tension),
// makeElasticOut(base, power, halfWaves, scale).

#include <array>

namespace platform::scene {

class Interpolation {
public:
    using Plain = float (*)(float t);
    using Parameters = std::array<float, 4>;
    using WithParameters = float (*)(float t, const Parameters& parameters);

    // Any function of t; the caller makes it start at 0 and end at 1.
    constexpr Interpolation(Plain function) : plain_(function) {}
    constexpr Interpolation(WithParameters function, Parameters parameters)
        : withParameters_(function), parameters_(parameters) {}

    float apply(float t) const { return plain_ != nullptr ? plain_(t) : withParameters_(t, parameters_); }
    // The value between start and end at t.
    float apply(float start, float end, float t) const { return start + (end - start) * apply(t); }
    float operator()(float t) const { return apply(t); }

    constexpr bool operator==(const Interpolation&) const = default;

    static const Interpolation linear, smooth, smooth2, smoother, fade;
    static const Interpolation pow2, pow2In, pow2Out, pow3, pow3In, pow3Out, pow4, pow4In, pow4Out, pow5, pow5In,
        pow5Out;
    static const Interpolation sine, sineIn, sineOut;
    static const Interpolation circle, circleIn, circleOut;
    static const Interpolation elasticOut;
    static const Interpolation swing, swingIn, swingOut;
    static const Interpolation bounce, bounceIn, bounceOut;

    static Interpolation makePowIn(int power);
    static Interpolation makePowOut(int power);
    static Interpolation makePowInOut(int power);
    static Interpolation makeSwingIn(float tension);
    static Interpolation makeSwingOut(float tension);
    static Interpolation makeSwingInOut(float tension);
    // 1 + base^(−power·t) · sin(halfWaves·π·t) · scale, 0 at t = 0 and 1 at t = 1.
    static Interpolation makeElasticOut(float base, float power, int halfWaves, float scale);

    // The curve functions themselves, for the constants above.
    static float linearAt(float t);
    static float smoothAt(float t);
    static float smooth2At(float t);
    static float smootherAt(float t);
    static float powInAt(float t, const Parameters& p);
    static float powOutAt(float t, const Parameters& p);
    static float powInOutAt(float t, const Parameters& p);
    static float sineInAt(float t);
    static float sineOutAt(float t);
    static float sineAt(float t);
    static float circleInAt(float t);
    static float circleOutAt(float t);
    static float circleAt(float t);
    static float elasticOutAt(float t, const Parameters& p);
    static float swingInAt(float t, const Parameters& p);
    static float swingOutAt(float t, const Parameters& p);
    static float swingInOutAt(float t, const Parameters& p);
    static float bounceOutAt(float t);
    static float bounceInAt(float t);
    static float bounceAt(float t);

private:
    Plain plain_ = nullptr;
    WithParameters withParameters_ = nullptr;
    Parameters parameters_{};
};

inline constexpr Interpolation Interpolation::linear{&Interpolation::linearAt};
inline constexpr Interpolation Interpolation::smooth{&Interpolation::smoothAt};
inline constexpr Interpolation Interpolation::smooth2{&Interpolation::smooth2At};
inline constexpr Interpolation Interpolation::smoother{&Interpolation::smootherAt};
inline constexpr Interpolation Interpolation::fade{&Interpolation::smootherAt};
inline constexpr Interpolation Interpolation::pow2{&Interpolation::powInOutAt, {2}};
inline constexpr Interpolation Interpolation::pow2In{&Interpolation::powInAt, {2}};
inline constexpr Interpolation Interpolation::pow2Out{&Interpolation::powOutAt, {2}};
inline constexpr Interpolation Interpolation::pow3{&Interpolation::powInOutAt, {3}};
inline constexpr Interpolation Interpolation::pow3In{&Interpolation::powInAt, {3}};
inline constexpr Interpolation Interpolation::pow3Out{&Interpolation::powOutAt, {3}};
inline constexpr Interpolation Interpolation::pow4{&Interpolation::powInOutAt, {4}};
inline constexpr Interpolation Interpolation::pow4In{&Interpolation::powInAt, {4}};
inline constexpr Interpolation Interpolation::pow4Out{&Interpolation::powOutAt, {4}};
inline constexpr Interpolation Interpolation::pow5{&Interpolation::powInOutAt, {5}};
inline constexpr Interpolation Interpolation::pow5In{&Interpolation::powInAt, {5}};
inline constexpr Interpolation Interpolation::pow5Out{&Interpolation::powOutAt, {5}};
inline constexpr Interpolation Interpolation::sine{&Interpolation::sineAt};
inline constexpr Interpolation Interpolation::sineIn{&Interpolation::sineInAt};
inline constexpr Interpolation Interpolation::sineOut{&Interpolation::sineOutAt};
inline constexpr Interpolation Interpolation::circle{&Interpolation::circleAt};
inline constexpr Interpolation Interpolation::circleIn{&Interpolation::circleInAt};
inline constexpr Interpolation Interpolation::circleOut{&Interpolation::circleOutAt};
inline constexpr Interpolation Interpolation::elasticOut{&Interpolation::elasticOutAt, {2, 10, 7, 1}};
inline constexpr Interpolation Interpolation::swing{&Interpolation::swingInOutAt, {3}};
inline constexpr Interpolation Interpolation::swingIn{&Interpolation::swingInAt, {2}};
inline constexpr Interpolation Interpolation::swingOut{&Interpolation::swingOutAt, {2}};
inline constexpr Interpolation Interpolation::bounce{&Interpolation::bounceAt};
inline constexpr Interpolation Interpolation::bounceIn{&Interpolation::bounceInAt};
inline constexpr Interpolation Interpolation::bounceOut{&Interpolation::bounceOutAt};

} // namespace platform::scene
