#pragma once
// One emitter of a particle effect: its values (as loaded, and adjustable afterwards: tints,
// angles, ...), its images and its particles, which live in an array made once at load so that
// emitting, updating and drawing allocate nothing.
//
// An emitter is idle until started. Started, it waits its delay, then runs emission cycles of
// `duration` seconds: a burst when a cycle begins, then the emission rate over the cycle. A
// one-shot emitter stops after one cycle; a continuous one repeats until completion is allowed.
// It is complete when it emits no more and its last particle has died.

#include "platform/core/Random.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/gfx/RenderBackend.h"
#include "platform/gfx/TextureRegion.h"

#include <string_view>
#include <vector>

namespace platform::gfx {
class SpriteBatch;
}

namespace platform::fx {

// What an emitter takes from its effect on every call.
struct EmitterFrame {
    float x = 0, y = 0;        // the effect's position
    float sizeScale = 1;
    float motionScale = 1;
    bool flipX = false, flipY = false;
};

class ParticleEmitter {
public:
    ParticleEmitter(EmitterData data, std::vector<const gfx::TextureRegion*> regions);

    const std::string& getName() const { return data_.name; }

    // --- values (adjustable after loading) -------------------------------------------------
    GradientValue& getTint() { return data_.tint; }
    RangedValue& getAngle() { return data_.angle; }
    RangedValue& getEmission() { return data_.emission; }
    RangedValue& getLife() { return data_.life; }
    RangedValue& getVelocity() { return data_.velocity; }
    RangedValue& getRotation() { return data_.rotation; }
    RangedValue& getScale() { return data_.scale; }
    RangedValue& getGravity() { return data_.gravity; }
    RangedValue& getWind() { return data_.wind; }
    Curve& getTransparency() { return data_.transparency; }
    Range& getBurst() { return data_.burst; }
    SpawnArea& getSpawn() { return data_.spawn; }
    EmitterOffset& getOffset() { return data_.offset; }
    const EmitterData& data() const { return data_; }

    bool isContinuous() const { return data_.continuous; }
    void setContinuous(bool continuous) { data_.continuous = continuous; }
    bool isAdditive() const { return data_.blend == Blending::ADDITIVE; }
    void setAdditive(bool additive) { data_.blend = additive ? Blending::ADDITIVE : Blending::ALPHA; }
    bool isAttached() const { return data_.attached; }
    void setAttached(bool attached) { data_.attached = attached; }
    float getDelay() const { return data_.delay; }
    void setDelay(float seconds) { data_.delay = seconds; }
    float getDuration() const { return data_.duration; }
    // Above 0 for a continuous emitter.
    void setDuration(float seconds) { data_.duration = seconds; }
    int getMaxParticles() const { return data_.maxParticles; }
    const std::vector<const gfx::TextureRegion*>& getRegions() const { return regions_; }

    // --- running ---------------------------------------------------------------------------
    // Begins emitting from the start of the delay; living particles go on.
    void start();
    // Back to the beginning: no particle, idle until started.
    void reset();
    // Lets a continuous emitter finish its current cycle instead of beginning another.
    void allowCompletion() { allowCompletion_ = true; }
    void update(float delta, Random& random, const EmitterFrame& frame);
    // Sets the batch's colour per particle and its blend state: additive, or `alphaBlend` for an
    // alpha emitter (the caller's own state). The caller restores both.
    void draw(gfx::SpriteBatch& batch, const EmitterFrame& frame, const gfx::BlendState& alphaBlend) const;

    bool isComplete() const { return !running_ && activeCount_ == 0; }
    bool isRunning() const { return running_; }
    int getActiveCount() const { return activeCount_; }

private:
    // A living particle. Draws from the emitter's ranges are made once, at birth, with the
    // effect's scaling and flips already applied.
    struct Particle {
        float x = 0, y = 0;        // attached: relative to the emitter; free: in the world
        float dirX = 1, dirY = 0;  // direction of motion
        float pushX = 0, pushY = 0; // velocity gained from gravity and wind
        float age = 0, life = 1;
        float speedLow = 0, speedHigh = 0;
        float rotationLow = 0, rotationHigh = 0;
        float scaleLow = 1, scaleHigh = 1;
        float gravityLow = 0, gravityHigh = 0;
        float windLow = 0, windHigh = 0;
        float mirrorX = 1, mirrorY = 1; // -1 draws the image mirrored
        int region = 0;
    };

    void beginCycle(Random& random, const EmitterFrame& frame);
    void emitFor(float seconds, Random& random, const EmitterFrame& frame);
    void spawn(Random& random, const EmitterFrame& frame);
    // Slots not holding a live particle.
    double freeRoom() const;
    void updateParticles(float delta);
    float cyclePercent() const;

    EmitterData data_;
    std::vector<const gfx::TextureRegion*> regions_;
    std::vector<Particle> particles_; // maxParticles of them; the first activeCount_ are alive
    int activeCount_ = 0;

    bool running_ = false;
    bool allowCompletion_ = false;
    bool cycleBegun_ = false;
    double delayTimer_ = 0;
    double cycleTime_ = 0;
    double emissionDue_ = 0;     // particles owed by the emission rate, not yet born
    float emissionLow_ = 0;      // this cycle's draws from the emission ranges
    float emissionHigh_ = 0;
};

} // namespace platform::fx
