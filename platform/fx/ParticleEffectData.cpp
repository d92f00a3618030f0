/*
 * Turns the text of an effect into checked data and back into text. Parsing goes in two passes
 * over one JSON tree: the first fills the structs, the second sets each emitter beside the JSON it
 * came from and checks limits that depend on the values. The tree is kept until the second pass
 * ends, because a failed check points its error at a value inside it. The two tables at the top
 * pair the words of the format with the enum constants.
 */
#include "platform/fx/ParticleEffectData.h"

#include <array>
#include <cmath>

namespace platform::json {

std::span<const EnumConstant<fx::Blending>> EnumTraits<fx::Blending>::constants() {
    // Static, because the returned span only refers to the array and must stay valid after the
    // call.
    static constexpr std::array<EnumConstant<fx::Blending>, 2> values{{
        {"alpha", fx::Blending::ALPHA},
        {"additive", fx::Blending::ADDITIVE},
    }};
    return values;
}

std::span<const EnumConstant<fx::SpawnShape>> EnumTraits<fx::SpawnShape>::constants() {
    static constexpr std::array<EnumConstant<fx::SpawnShape>, 3> values{{
        {"point", fx::SpawnShape::POINT},
        {"box", fx::SpawnShape::BOX},
        {"ellipse", fx::SpawnShape::ELLIPSE},
    }};
    return values;
}

} // namespace platform::json

namespace platform::fx {
namespace {

// The member of an emitter object, for pointing an error at it (the emitter itself when the
// member was left out).
const json::Value& memberOr(const json::Value& emitter, std::string_view key) {
    const json::Value* v = emitter.find(key);
    return v ? *v : emitter;
}

// The cause may be a view of a string built in the call itself; that temporary lives until the
// call ends, so it must not be kept longer.
void check(bool ok, const json::Value& emitter, std::string_view key, const json::Context& ctx, std::string_view cause) {
    if (!ok) ctx.child(key).fail(memberOr(emitter, key), cause);
}

// Infinity passes a test such as `>= 0`, so delay and duration need this as well: an infinite
// delay would never run out.
bool finite(float v) { return std::isfinite(v); }

void validate(const EmitterData& e, const json::Value& json, const json::Context& ctx) {
    check(!e.images.empty(), json, "images", ctx, "an emitter needs at least one image");
    for (const auto& name : e.images) check(!name.empty(), json, "images", ctx, "an image name is empty");
    // Checked ahead of the burst, whose limit is this number.
    check(e.maxParticles >= 1 && e.maxParticles <= ParticleEffectData::MAX_PARTICLES, json, "maxParticles", ctx,
          "maxParticles must lie between 1 and " + std::to_string(ParticleEffectData::MAX_PARTICLES));
    check(finite(e.delay) && e.delay >= 0, json, "delay", ctx, "the delay must not be negative");
    check(finite(e.duration) && e.duration >= 0, json, "duration", ctx, "the duration must not be negative");
    // A cycle of no length would repeat forever within one update.
    check(!e.continuous || e.duration > 0, json, "duration", ctx, "a continuous emitter needs a duration above 0");
    // With maxParticles 40, a burst of [8, 12] passes and [8, 50] is refused.
    check(e.burst.min >= 0, json, "burst", ctx, "the burst must not be negative");
    // More than the emitter holds would be dropped on the spot.
    check(e.burst.max <= static_cast<float>(e.maxParticles), json, "burst", ctx,
          "the burst must not exceed maxParticles (" + std::to_string(e.maxParticles) + ")");
    check(e.emission.lowest() >= 0, json, "emission", ctx, "the emission rate must not be negative");
    // The cast makes the message read 1000000 instead of 1000000.000000.
    check(e.emission.highest() <= ParticleEffectData::MAX_EMISSION, json, "emission", ctx,
          "the emission rate must not exceed " + std::to_string(static_cast<long>(ParticleEffectData::MAX_EMISSION)) +
              " particles a second");
    // Zero is refused too, since a particle's age is divided by its life.
    check(e.life.lowest() > 0, json, "life", ctx, "a particle's life must be above 0 seconds");
    check(e.spawn.width >= 0 && e.spawn.height >= 0, json, "spawn", ctx, "the spawn area's size must not be negative");
}

} // namespace

ParticleEffectData ParticleEffectData::parse(std::string_view text, std::string_view source) {
    const json::Value root = json::parse(text, source);
    const json::Context ctx(source);
    ParticleEffectData data;
    json::fromValue(root, data, ctx);
    const json::Value* emitters = root.find("emitters");
    // A missing list is reported at the root, an empty one at the list itself.
    if (!emitters || data.emitters.empty()) ctx.fail(emitters ? *emitters : root, "a particle effect needs at least one emitter");
    for (std::size_t i = 0; i < data.emitters.size(); ++i)
        validate(data.emitters[i], emitters->asArray()[i], ctx.child("emitters").index(i));
    return data;
}

ParticleEffectData ParticleEffectData::parse(const FileHandle& file) {
    return parse(file.readText(), file.pathString());
}

// No limits are checked here: values changed in code meet them when the text is parsed again.
std::string ParticleEffectData::write() const {
    return json::writeRecord(*this, {json::OutputType::Minimal, true});
}

} // namespace platform::fx
