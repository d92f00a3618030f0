/*
 * Evaluates the curves, ranges and colour gradients of an emitter, finds the extremes a ranged
 * value can reach, and turns them all into JSON and back. Curve and gradient evaluation share one
 * search for the segment around a time and then interpolate inside it. Reading works downwards: a
 * ranged value hands its members to the range and curve readers, which take their floats through
 * one checked number reader. The readers check order and bounds before calling the setters,
 * because the setters merely assert them. Code after a failed check relies on the context's fail
 * call not returning.
 */
#include "platform/fx/ParticleValues.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace platform::fx {
namespace {

// Equal neighbours pass, so two points may share a time and form a step. The bounds test is a
// negated "inside" test so that NaN, for which both comparisons are false, is refused.
bool risingInUnitInterval(const std::vector<float>& times) {
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!(times[i] >= 0.0f && times[i] <= 1.0f)) return false;
        if (i > 0 && times[i] < times[i - 1]) return false;
    }
    return true;
}

float number(const json::Value& value, const json::Context& ctx) {
    if (!value.isNumber()) ctx.fail(value, "expected a number");
    const double d = value.asDouble();
    // The bound holds for the float kept, not the text: the written form of the largest value
    // accepted is a little above it as a double and must read again.
    constexpr float LIMIT = 1.0e30f;
    // This coarse bound keeps the narrowing below well inside float's range; the exact limit is
    // then tested on the rounded float.
    if (!std::isfinite(d) || std::fabs(d) > 2.0 * LIMIT) ctx.fail(value, "number out of range");
    const float f = static_cast<float>(d);
    if (std::fabs(f) > LIMIT) ctx.fail(value, "number out of range");
    return f;
}

// Index i of a list of times as the position of piecewise-linear interpolation: the segment
// [times[i], times[i+1]] that holds t, and how far along it t lies.
struct Segment {
    std::size_t index;
    float fraction;
};

// With times 0, 0.5, 1 and t = 0.75 the result is index 1, fraction 0.5. At or beyond an end the
// fraction is 0 and the index names the end point itself. Where two inner points share a time, t
// equal to it still belongs to the earlier segment with fraction 1, and the second point takes
// over just after. An empty list gives index 0, so callers must rule it out before indexing.
Segment locate(const std::vector<float>& times, float t) {
    const std::size_t n = times.size();
    if (n <= 1 || t <= times[0]) return {0, 0.0f};
    if (t >= times[n - 1]) return {n - 1, 0.0f};
    std::size_t i = 1;
    while (times[i] < t) ++i; // times[i - 1] < t <= times[i]
    const float span = times[i] - times[i - 1];
    const float f = span > 0 ? (t - times[i - 1]) / span : 1.0f;
    return {i - 1, f};
}

json::Value pair(float a, json::Value b) {
    json::Value p = json::Value::array();
    p.push(json::Value(a));
    p.push(std::move(b));
    return p;
}

} // namespace

// ---- Curve ------------------------------------------------------------------------------------

Curve::Curve(std::initializer_list<std::pair<float, float>> points) {
    for (const auto& [t, v] : points) {
        times_.push_back(t);
        values_.push_back(v);
    }
    assert(risingInUnitInterval(times_));
}

float Curve::at(float t) const {
    if (times_.empty()) return 1.0f;
    const Segment s = locate(times_, t);
    // Fraction 0 covers the flat parts before the first and after the last point, where a
    // following value to blend with may not exist.
    if (s.fraction == 0.0f || s.index + 1 >= values_.size()) return values_[s.index];
    return values_[s.index] + (values_[s.index + 1] - values_[s.index]) * s.fraction;
}

void Curve::set(std::vector<float> times, std::vector<float> values) {
    assert(times.size() == values.size() && risingInUnitInterval(times));
    times_ = std::move(times);
    values_ = std::move(values);
}

// ---- RangedValue ------------------------------------------------------------------------------

float RangedValue::lowest() const {
    // The value is linear in each draw, so its least value lies at an end of each range and at
    // a point of the curve (outside its points the curve is flat).
    const auto least = [](const Range& r, float weight) { return std::min(r.min * weight, r.max * weight); };
    // The low range has weight 1 - c and the high range c, so a curve value above 1 makes the low
    // weight negative and swaps which end is least. With low [1, 2], high [10, 20] and c = 1.5,
    // the low part is min(-0.5, -1) = -1 and the high part 15, so the least value is 14.
    const auto at = [&](float c) { return relative ? least(low, 1.0f) + least(high, c) : least(low, 1.0f - c) + least(high, c); };
    if (curve.empty()) return at(1.0f);
    float best = at(curve.values()[0]);
    for (float c : curve.values()) best = std::min(best, at(c));
    return best;
}

float RangedValue::highest() const {
    const auto most = [](const Range& r, float weight) { return std::max(r.min * weight, r.max * weight); };
    const auto at = [&](float c) { return relative ? most(low, 1.0f) + most(high, c) : most(low, 1.0f - c) + most(high, c); };
    if (curve.empty()) return at(1.0f);
    float best = at(curve.values()[0]);
    for (float c : curve.values()) best = std::max(best, at(c));
    return best;
}

// ---- GradientValue ----------------------------------------------------------------------------

gfx::Color GradientValue::at(float t) const {
    // Bounded by the shorter list so that no read runs past the colours. locate() searches the
    // full timeline, hence the clamp of its index below.
    const std::size_t stops = std::min(times_.size(), colors_.size() / 3);
    if (stops == 0) return gfx::Color::WHITE;
    Segment s = locate(times_, t);
    if (s.index >= stops) s = {stops - 1, 0.0f};
    const float* a = &colors_[s.index * 3];
    if (s.fraction == 0.0f || s.index + 1 >= stops) return {a[0], a[1], a[2], 1.0f};
    const float* b = a + 3;
    const float f = s.fraction;
    return {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f, 1.0f};
}

void GradientValue::setColors(std::span<const float> rgb) {
    assert(rgb.size() % 3 == 0 && "colours come in red, green, blue triples");
    const std::size_t n = std::min(rgb.size(), colors_.size());
    std::copy_n(rgb.begin(), n, colors_.begin());
}

void GradientValue::setColor(const gfx::Color& color) {
    for (std::size_t i = 0; i + 2 < colors_.size(); i += 3) {
        colors_[i] = color.r;
        colors_[i + 1] = color.g;
        colors_[i + 2] = color.b;
    }
}

void GradientValue::set(std::vector<float> times, std::vector<float> rgb) {
    // Unlike a curve, a gradient needs at least one stop: an empty one would be written as an
    // empty list, which fromJson refuses.
    assert(!times.empty() && rgb.size() == times.size() * 3 && risingInUnitInterval(times));
    times_ = std::move(times);
    colors_ = std::move(rgb);
}

// ---- JSON -------------------------------------------------------------------------------------

json::Value toJson(const Range& range) {
    if (range.min == range.max) return json::Value(range.min);
    json::Value out = json::Value::array();
    out.push(json::Value(range.min));
    out.push(json::Value(range.max));
    return out;
}

void fromJson(const json::Value& value, Range& out, const json::Context& ctx) {
    if (value.isNumber()) {
        out.set(number(value, ctx));
        return;
    }
    if (!value.isArray() || value.size() != 2) ctx.fail(value, "expected a number or [min, max]");
    const auto& a = value.asArray();
    const float lo = number(a[0], ctx.index(0));
    const float hi = number(a[1], ctx.index(1));
    if (hi < lo) ctx.fail(value, "the range's max is below its min");
    out.set(lo, hi);
}

json::Value toJson(const Curve& curve) {
    json::Value out = json::Value::array();
    // A one-point curve is written as a list too, since a bare number would read back at time 0
    // and lose another time. An empty curve becomes [], which reads back as empty.
    for (std::size_t i = 0; i < curve.times().size(); ++i) out.push(pair(curve.times()[i], json::Value(curve.values()[i])));
    return out;
}

void fromJson(const json::Value& value, Curve& out, const json::Context& ctx) {
    if (value.isNumber()) {
        out.set({0.0f}, {number(value, ctx)});
        return;
    }
    if (!value.isArray()) ctx.fail(value, "expected a curve: [[time, value], ...]");
    std::vector<float> times, values;
    std::size_t i = 0;
    for (const auto& point : value.asArray()) {
        const json::Context at = ctx.index(i++);
        if (!point.isArray() || point.size() != 2) at.fail(point, "expected a curve point [time, value]");
        const float t = number(point.asArray()[0], at);
        if (t < 0.0f || t > 1.0f) at.fail(point, "curve time outside 0 to 1");
        if (!times.empty() && t < times.back()) at.fail(point, "curve times must rise");
        times.push_back(t);
        values.push_back(number(point.asArray()[1], at));
    }
    out.set(std::move(times), std::move(values));
}

json::Value toJson(const RangedValue& ranged) {
    // The short form is read back as two equal ranges with an empty curve and no relative flag, so
    // it is written in just that state.
    if (ranged.curve.empty() && !ranged.relative && ranged.low == ranged.high) return toJson(ranged.high);
    json::Value out = json::Value::object();
    out.set("from", toJson(ranged.low));
    out.set("to", toJson(ranged.high));
    // A missing curve key means linear to the reader, so linear is left out, while an empty curve
    // has to be written, as [].
    if (!(ranged.curve == Curve::linear())) out.set("curve", toJson(ranged.curve));
    if (ranged.relative) out.set("relative", json::Value(true));
    return out;
}

void fromJson(const json::Value& value, RangedValue& out, const json::Context& ctx) {
    if (!value.isObject()) {
        Range r;
        fromJson(value, r, ctx);
        out = RangedValue(r, r, Curve(), false);
        return;
    }
    // Members collect in a local, so out is assigned after the whole object has been accepted. The
    // linear curve stands unless a curve key replaces it.
    RangedValue result({}, {}, Curve::linear(), false);
    bool hasFrom = false, hasTo = false;
    for (const auto& [key, member] : value.asObject()) {
        const json::Context at = ctx.child(key);
        if (key == "from") {
            fromJson(member, result.low, at);
            hasFrom = true;
        } else if (key == "to") {
            fromJson(member, result.high, at);
            hasTo = true;
        } else if (key == "curve") {
            fromJson(member, result.curve, at);
        } else if (key == "relative") {
            if (!member.isBool()) at.fail(member, "expected true or false");
            result.relative = member.asBool();
        } else {
            at.fail(member, "unknown key '" + key + "' in a ranged value (from, to, curve, relative)");
        }
    }
    if (!hasFrom || !hasTo) ctx.fail(value, "a ranged value object needs both 'from' and 'to'");
    out = std::move(result);
}

json::Value toJson(const GradientValue& gradient) {
    const auto& times = gradient.getTimeline();
    const auto& rgb = gradient.getColors();
    const auto hex = [&](std::size_t i) {
        return gfx::Color(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 1.0f).toHex().substr(0, 6);
    };
    // A colour string is read back as one stop at time 0, so a lone stop at another time keeps the
    // list form.
    if (times.size() == 1 && times[0] == 0.0f) return json::Value(hex(0));
    json::Value out = json::Value::array();
    for (std::size_t i = 0; i < times.size(); ++i) out.push(pair(times[i], json::Value(hex(i))));
    return out;
}

namespace {

// Appends three floats per colour, which keeps rgb in step with the times its caller pushes. The
// parsed alpha is dropped, as gradients hold none.
void readColor(const json::Value& value, std::vector<float>& rgb, const json::Context& ctx) {
    if (!value.isString()) ctx.fail(value, "expected a colour \"rrggbb\"");
    const auto color = gfx::Color::fromHex(value.asString());
    if (!color) ctx.fail(value, "'" + value.asString() + "' is not a colour \"rrggbb\"");
    rgb.push_back(color->r);
    rgb.push_back(color->g);
    rgb.push_back(color->b);
}

} // namespace

void fromJson(const json::Value& value, GradientValue& out, const json::Context& ctx) {
    std::vector<float> times, rgb;
    if (value.isString()) {
        times.push_back(0.0f);
        readColor(value, rgb, ctx);
    } else {
        if (!value.isArray() || value.size() == 0) ctx.fail(value, "expected a colour or [[time, \"rrggbb\"], ...]");
        std::size_t i = 0;
        for (const auto& stop : value.asArray()) {
            const json::Context at = ctx.index(i++);
            if (!stop.isArray() || stop.size() != 2) at.fail(stop, "expected a colour stop [time, \"rrggbb\"]");
            const float t = number(stop.asArray()[0], at);
            if (t < 0.0f || t > 1.0f) at.fail(stop, "colour stop time outside 0 to 1");
            if (!times.empty() && t < times.back()) at.fail(stop, "colour stop times must rise");
            times.push_back(t);
            readColor(stop.asArray()[1], rgb, at);
        }
    }
    out.set(std::move(times), std::move(rgb));
}

} // namespace platform::fx
