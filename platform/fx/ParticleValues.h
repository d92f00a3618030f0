#pragma once
// The values an emitter is made of, with their JSON forms (see ParticleEffectData.h for the file).
//
// Holds:
//  - Range:         a number drawn uniformly between `min` and `max`;
//  - Curve:         a piecewise-linear function of a time in [0, 1] (over a particle's life or an
//                   emitter's cycle); no point at all means the constant 1;
//  - RangedValue:   a value that moves from a `low` range to a `high` range along a curve;
//  - GradientValue: colour stops (red, green, blue) along a time in [0, 1].
//
// None of them allocates when evaluated.

#include "platform/core/Random.h"
#include "platform/core/json/Record.h"
#include "platform/gfx/Color.h"

#include <span>
#include <vector>

namespace platform::fx {

// JSON: a number (min = max) or [min, max].
struct Range {
    float min = 0;
    float max = 0;

    float sample(Random& random) const { return min == max ? min : min + (max - min) * random.nextFloat(); }
    void set(float value) { min = max = value; }
    void set(float lo, float hi) { min = lo; max = hi; }
    bool operator==(const Range&) const = default;
};

// JSON: [[time, value], ...] with times rising in [0, 1], or a number (one point, a constant).
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<float, float>> points);

    // The value at time t; before the first point the first value, after the last the last one.
    float at(float t) const;
    bool empty() const { return times_.empty(); }
    const std::vector<float>& times() const { return times_; }
    const std::vector<float>& values() const { return values_; }
    // Times must rise and lie in [0, 1]; both lists are equally long.
    void set(std::vector<float> times, std::vector<float> values);
    bool operator==(const Curve&) const = default;

    // 0 at the start, 1 at the end: what "from ... to" means when no curve is given.
    static Curve linear() { return Curve{{0.0f, 0.0f}, {1.0f, 1.0f}}; }

private:
    std::vector<float> times_;
    std::vector<float> values_;
};

// value(t) = low + (high - low) * curve(t), or low + high * curve(t) when `relative` (the high
// range is then a change added to the start). `low` and `high` are each drawn once: per particle
// when it is born, or per emission cycle. With no curve the value is `high` throughout
// (low + high when relative).
//
// JSON:  5 | [min, max]                      a constant (drawn in the range)
//        {from: 5 | [min, max], to: 0 | [min, max], curve: [[t, v], ...], relative: true}
//        without `curve`, from goes linearly to to.
class RangedValue {
public:
    RangedValue() = default;
    explicit RangedValue(float constant) { low.set(constant); high.set(constant); }
    RangedValue(Range from, Range to, Curve curve = Curve::linear(), bool relative = false)
        : low(from), high(to), curve(std::move(curve)), relative(relative) {}

    Range low;
    Range high;
    Curve curve;
    bool relative = false;

    // Sets the end range (both of its ends), which is the whole value of a constant.
    void setHigh(float value) { high.set(value); }
    void setHigh(float min, float max) { high.set(min, max); }
    void setLow(float value) { low.set(value); }
    void setLow(float min, float max) { low.set(min, max); }

    // The value at t for the given draws from `low` and `high`.
    float value(float lowDraw, float highDraw, float t) const {
        const float c = curve.empty() ? 1.0f : curve.at(t);
        return relative ? lowDraw + highDraw * c : lowDraw + (highDraw - lowDraw) * c;
    }
    // Both ends drawn anew: for values that are read once.
    float sample(Random& random, float t) const { return value(low.sample(random), high.sample(random), t); }
    // The smallest value any draw can give at any time (for checks of loaded files).
    float lowest() const;
    // The largest value any draw can give at any time.
    float highest() const;
    bool operator==(const RangedValue&) const = default;
};

// Colour stops over time. `getColors` holds red, green, blue triples, one per stop, so that a
// caller may recolour a loaded effect stop by stop.
//
// JSON: [[time, "rrggbb"], ...] with times rising in [0, 1], or one "rrggbb" (a constant colour).
class GradientValue {
public:
    GradientValue() : times_{0.0f}, colors_{1.0f, 1.0f, 1.0f} {}

    // The colour at t (alpha 1).
    gfx::Color at(float t) const;

    const std::vector<float>& getTimeline() const { return times_; }
    const std::vector<float>& getColors() const { return colors_; }
    // Replaces the colours; the list keeps one triple per stop (extra values are ignored,
    // missing stops keep their colour). Allocates nothing.
    void setColors(std::span<const float> rgb);
    // Every stop becomes this colour.
    void setColor(const gfx::Color& color);
    // Replaces the whole gradient: times rising in [0, 1], one triple per time.
    void set(std::vector<float> times, std::vector<float> rgb);
    bool operator==(const GradientValue&) const = default;

private:
    std::vector<float> times_;
    std::vector<float> colors_;
};

// JSON hooks (found by argument-dependent lookup from platform::json's record mapping).
json::Value toJson(const Range& range);
void fromJson(const json::Value& value, Range& out, const json::Context& ctx);
json::Value toJson(const Curve& curve);
void fromJson(const json::Value& value, Curve& out, const json::Context& ctx);
json::Value toJson(const RangedValue& ranged);
void fromJson(const json::Value& value, RangedValue& out, const json::Context& ctx);
json::Value toJson(const GradientValue& gradient);
void fromJson(const json::Value& value, GradientValue& out, const json::Context& ctx);

} // namespace platform::fx
