#pragma once
// A particle effect: emitters (ParticleEmitter.h) placed, flipped and scaled together, loaded
// from an effect file (ParticleEffectData.h, which documents the format).
//
// Life cycle: a loaded effect is idle; `start` begins every emitter (after its delay), `update`
// advances it, `draw` draws it; `isComplete` turns true once no emitter will emit again and the
// last particle has died (a continuous emitter never completes until `allowCompletion`).
// `reset` empties the effect and leaves it idle; callers replay an effect by reset, then start.
//
// An effect is a value: copying it copies every emitter with its particles (the images stay
// shared with their atlas). It draws through the sprite batch only, and random draws come from
// the source it was given (the display's), which must outlive it.
//
// Scaling is kept as two factors relative to the file's sizes, never baked into the values, so
// that scaling by f and then by 1/f gives the file's effect back.

#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/fx/ParticleEmitter.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {
class SpriteBatch;
class TextureAtlas;
} // namespace platform::gfx

namespace platform::fx {

// Finds an image by region name; nullptr when there is none.
using RegionLookup = std::function<const gfx::TextureRegion*(std::string_view name)>;

class ParticleEffect {
public:
    // An effect without emitters: draws nothing, always complete.
    ParticleEffect() = default;
    // Binds the images of parsed data. An image the lookup does not know throws platform::Error
    // naming `source`, the emitter and the image.
    ParticleEffect(const ParticleEffectData& data, const RegionLookup& images, Random& random,
                   std::string source = {});

    // Parses and binds an effect file's text; every fault is a platform::Error naming `source`.
    static ParticleEffect load(std::string_view text, std::string_view source, const RegionLookup& images,
                               Random& random);
    static ParticleEffect load(const FileHandle& file, const RegionLookup& images, Random& random);
    // A lookup of an atlas's regions by name (the atlas must outlive the effects bound with it).
    static RegionLookup atlasLookup(const gfx::TextureAtlas& atlas);

    // A deep copy (every emitter and its particles); the same as copying the value.
    ParticleEffect copy() const { return *this; }

    // --- placing ---------------------------------------------------------------------------
    void setPosition(float x, float y);
    float getX() const { return frame_.x; }
    float getY() const { return frame_.y; }
    // Mirrors the effect about its position; the flags are absolute (calling twice with the
    // same flags changes nothing). Particles already alive keep their course.
    void setFlip(bool flipX, bool flipY);
    bool isFlipX() const { return frame_.flipX; }
    bool isFlipY() const { return frame_.flipY; }

    // --- scaling (relative to the file's sizes; particles already alive keep theirs) ---------
    // Relative: multiplies the current scaling.
    void scaleEffect(float factor) { scaleEffect(factor, factor); }
    void scaleEffect(float sizeFactor, float motionFactor);
    // Absolute: the scaling becomes these factors.
    void setScale(float factor) { setScale(factor, factor); }
    void setScale(float sizeScale, float motionScale);
    float getSizeScale() const { return frame_.sizeScale; }
    float getMotionScale() const { return frame_.motionScale; }

    // --- running -----------------------------------------------------------------------------
    void start();
    // Empties the effect and leaves it idle; without keepScale its scaling returns to 1.
    void reset(bool keepScale = true);
    void update(float delta);
    // Draws at the current state. Additive emitters switch the batch to additive blending;
    // the batch's colour and blend state are as before afterwards.
    void draw(gfx::SpriteBatch& batch) const;
    // update(delta), then draw.
    void draw(gfx::SpriteBatch& batch, float delta);
    bool isComplete() const;
    // Lets every continuous emitter finish its current cycle and stop.
    void allowCompletion();

    // --- emitters ------------------------------------------------------------------------------
    std::span<ParticleEmitter> getEmitters() { return emitters_; }
    std::span<const ParticleEmitter> getEmitters() const { return emitters_; }
    // The first emitter of that name, or nullptr.
    ParticleEmitter* findEmitter(std::string_view name);
    bool isEmpty() const { return emitters_.empty(); }

    // The file (or name) the effect was loaded from, for messages.
    const std::string& source() const { return source_; }
    Random* getRandom() const { return random_; }
    void setRandom(Random& random) { random_ = &random; }

private:
    std::vector<ParticleEmitter> emitters_;
    EmitterFrame frame_;
    Random* random_ = nullptr;
    std::string source_;
};

} // namespace platform::fx
