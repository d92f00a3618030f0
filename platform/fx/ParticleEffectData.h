#pragma once
// The particle effect file: what an effect is made of, read from our own small JSON format,
// without any image (a loader may read it on a worker thread and bind the images later).
//
// One file per effect, in the relaxed JSON of platform/core/json (comments, unquoted words and
// trailing commas allowed). Every member but `emitters` and, per emitter, `images` and
// `maxParticles` may be left out; the default is given after each. An unknown member is an error.
//
//   {
//     atlas: "particles.atlas",   // the atlas the image names come from, beside this file ("")
//     emitters: [ {                 // drawn in this order
//       name: sparkle,              // for callers and error messages ("")
//       images: [spark, star],      // region names in the atlas: each particle takes one at random
//       animateImages: false,       // true: every particle shows the images in turn over its life
//       maxParticles: 40,           // the most particles alive at once; room for them is made at load
//       continuous: false,          // true: the emission cycle repeats until completion is allowed
//       attached: false,            // true: living particles follow the effect when it moves
//       blend: additive,            // additive (light: sparkles, embers) or alpha (smoke, dust) (alpha)
//       delay: 0,                   // seconds before the first cycle (0)
//       duration: 0.5,              // seconds of one emission cycle; above 0 when continuous (1)
//       burst: [8, 12],             // particles emitted at once when a cycle begins (0)
//       emission: {from: 30, to: 0},// particles per second over the cycle (0)
//       life: [0.4, 0.8],           // seconds a particle lives, above 0, chosen at its birth over the cycle (1)
//       offset: {x: 0, y: 0},       // the emitter's place relative to the effect's position
//       spawn: {shape: ellipse, width: 20, height: 20}, // where particles are born around it:
//                                   // point, box or ellipse, centred on the emitter (point)
//       angle: [60, 120],           // direction of motion in degrees, 0 = right, counter-clockwise,
//                                   // chosen at birth over the cycle (90)
//       velocity: {from: [80, 140], to: [0, 20]}, // speed in units per second over the life (0)
//       rotation: {from: [0, 360], to: 180, relative: true}, // image rotation in degrees over the life (0)
//       scale: {from: 1, to: 0.2},  // image size over the life, 1 = the region's pixel size (1)
//       gravity: -200,              // vertical acceleration, units per second squared, over the life (0)
//       wind: 0,                    // horizontal acceleration over the life (0)
//       tint: [[0, ffffff], [1, "7a1000"]], // colour over the life, or one colour (ffffff); a colour
//                                   // that starts with a digit is quoted
//       transparency: [[0, 0], [0.2, 1], [1, 0]], // opacity over the life, or one number (1)
//     } ]
//   }
//
// Value forms (ParticleValues.h): a ranged value is a number, [min, max], or
// {from, to, curve, relative}; a curve is [[time, value], ...] with times rising in [0, 1].
// Values "over the life" run from a particle's birth (time 0) to its death (time 1); values
// "over the cycle" from the start of the emission cycle to its end.
//
// Scaling an effect scales particle sizes, the spawn area and the offset (size) and velocity,
// gravity and wind (motion). Flipping mirrors angles, rotations, offsets, spawn positions,
// accelerations and the images about the effect's position.
//
// Every fault is a platform::Error naming the file, the line and column and the member.

#include "platform/core/Files.h"
#include "platform/core/json/Record.h"
#include "platform/fx/ParticleValues.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::fx {

enum class Blending { ALPHA, ADDITIVE };
enum class SpawnShape { POINT, BOX, ELLIPSE };

struct EmitterOffset {
    float x = 0;
    float y = 0;
    template <class V> void fields(V& v) {
        v("x", x);
        v("y", y);
    }
    bool operator==(const EmitterOffset&) const = default;
};

struct SpawnArea {
    SpawnShape shape = SpawnShape::POINT;
    float width = 0;
    float height = 0;
    template <class V> void fields(V& v) {
        v("shape", shape);
        v("width", width);
        v("height", height);
    }
    bool operator==(const SpawnArea&) const = default;
};

// One emitter of the file, member by member (see above).
struct EmitterData {
    std::string name;
    std::vector<std::string> images;
    bool animateImages = false;
    int maxParticles = 0;
    bool continuous = false;
    bool attached = false;
    Blending blend = Blending::ALPHA;
    float delay = 0;
    float duration = 1;
    Range burst;
    RangedValue emission{0.0f};
    RangedValue life{1.0f};
    EmitterOffset offset;
    SpawnArea spawn;
    RangedValue angle{90.0f};
    RangedValue velocity{0.0f};
    RangedValue rotation{0.0f};
    RangedValue scale{1.0f};
    RangedValue gravity{0.0f};
    RangedValue wind{0.0f};
    GradientValue tint;
    Curve transparency;

    template <class V> void fields(V& v) {
        v("name", name);
        v("images", images);
        v("animateImages", animateImages);
        v("maxParticles", maxParticles);
        v("continuous", continuous);
        v("attached", attached);
        v("blend", blend);
        v("delay", delay);
        v("duration", duration);
        v("burst", burst);
        v("emission", emission);
        v("life", life);
        v("offset", offset);
        v("spawn", spawn);
        v("angle", angle);
        v("velocity", velocity);
        v("rotation", rotation);
        v("scale", scale);
        v("gravity", gravity);
        v("wind", wind);
        v("tint", tint);
        v("transparency", transparency);
    }
    bool operator==(const EmitterData&) const = default;
};

struct ParticleEffectData {
    static constexpr std::string_view jsonName = "particle effect";
    std::string atlas;
    std::vector<EmitterData> emitters;

    template <class V> void fields(V& v) {
        v("atlas", atlas);
        v("emitters", emitters);
    }
    bool operator==(const ParticleEffectData&) const = default;

    // The most particles one emitter may hold; a file asking for more is refused.
    static constexpr int MAX_PARTICLES = 100000;
    // The highest emission rate, in particles a second: the fullest emitter filled ten times a
    // second. A file asking for more is refused.
    static constexpr float MAX_EMISSION = 10.0f * MAX_PARTICLES;

    // Reads and checks a whole file's text; `source` names it in errors.
    static ParticleEffectData parse(std::string_view text, std::string_view source);
    static ParticleEffectData parse(const FileHandle& file);
    // The file text; parse(write()) gives the same data.
    std::string write() const;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace platform::fx

namespace platform::json {

template <> struct EnumTraits<fx::Blending> {
    static constexpr std::string_view typeName = "platform.fx.Blending";
    static std::span<const EnumConstant<fx::Blending>> constants();
};

template <> struct EnumTraits<fx::SpawnShape> {
    static constexpr std::string_view typeName = "platform.fx.SpawnShape";
    static std::span<const EnumConstant<fx::SpawnShape>> constants();
};

} // namespace platform::json
