/*
 * Runs one emitter frame by frame. Each update first moves and removes the living particles, then
 * spends the frame's time on the delay and on emission cycles, which give birth to new ones.
 * Living particles are packed at the front of a fixed array, and the active count alone says which
 * slots count. Scaling and flips are fixed in a particle at birth; the effect's position is fixed
 * then too for free particles, but added at drawing for attached ones.
 */
#include "platform/fx/ParticleEmitter.h"

#include "platform/gfx/SpriteBatch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace platform::fx {
namespace {

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;
// Rate-owed particles within this much of a whole one are born now: summing a rate over frame
// deltas must not lose the last particle of a second to rounding.
constexpr double EMISSION_SLACK = 1.0e-4;
// However long a frame took, one update runs at most this many emission cycles.
constexpr int MAX_CYCLES_PER_UPDATE = 1000;

} // namespace

// The array is sized from data_, not from the parameter, which has been moved from by then; this
// relies on data_ being declared before particles_. The clamp keeps a negative count from turning
// into a huge size.
ParticleEmitter::ParticleEmitter(EmitterData data, std::vector<const gfx::TextureRegion*> regions)
    : data_(std::move(data)), regions_(std::move(regions)),
      particles_(static_cast<std::size_t>(std::max(data_.maxParticles, 0))) {
    assert(!regions_.empty() && "an emitter needs at least one image");
}

void ParticleEmitter::start() {
    running_ = true;
    allowCompletion_ = false;
    cycleBegun_ = false;
    delayTimer_ = 0;
    cycleTime_ = 0;
    emissionDue_ = 0;
}

// Stopping must follow start(), which sets running_. The slots need no clearing, since spawn()
// writes every field of the one it takes.
void ParticleEmitter::reset() {
    start();
    running_ = false;
    activeCount_ = 0;
}

// Runs from 0 to 1: 0.2 seconds into a cycle of 0.5 gives 0.4. A cycle without length stays at 0
// instead of dividing by zero.
float ParticleEmitter::cyclePercent() const {
    return data_.duration > 0 ? static_cast<float>(std::min(cycleTime_ / data_.duration, 1.0)) : 0.0f;
}

void ParticleEmitter::update(float delta, Random& random, const EmitterFrame& frame) {
    // Comes before any birth, so new particles are not aged by the frame they are born in, and
    // before the running test, so those left over still live out their lives.
    updateParticles(delta);
    if (!running_) return;

    double remaining = delta;
    if (delayTimer_ < data_.delay) {
        delayTimer_ += remaining;
        if (delayTimer_ < data_.delay) return;
        // Only the time past the delay goes to emission: with a delay of 0.5, a timer at 0.45 and
        // a delta of 0.1, 0.05 remains.
        remaining = delayTimer_ - data_.delay;
        delayTimer_ = data_.delay;
    }
    // One pass per cycle touched by this frame. A continuous emitter with a duration of 0.5 and a
    // delta of 1.2 spends 0.5, 0.5 and 0.2, with a burst at the start of each.
    for (int cycles = 0;; ++cycles) {
        if (!cycleBegun_) beginCycle(random, frame);
        // Negative when the duration was shortened below the time already run; the cycle then ends
        // at once without time going backwards.
        const double step = std::min(remaining, data_.duration - cycleTime_);
        if (step > 0) emitFor(static_cast<float>(step), random, frame);
        cycleTime_ += std::max(step, 0.0);
        remaining -= std::max(step, 0.0);
        if (cycleTime_ < data_.duration) break;
        if (!data_.continuous || allowCompletion_ || data_.duration <= 0) {
            running_ = false;
            break;
        }
        // emissionDue_ is left alone, so a fraction of a particle carries over into the next
        // cycle.
        cycleTime_ = 0;
        cycleBegun_ = false;
        // When a cycle ends exactly with the frame, the next one and its burst wait for the next
        // update.
        if (remaining <= 0 || cycles >= MAX_CYCLES_PER_UPDATE) break;
    }
}

void ParticleEmitter::beginCycle(Random& random, const EmitterFrame& frame) {
    cycleBegun_ = true;
    // Drawn once and held for the whole cycle, so the rate follows its curve without jumping from
    // frame to frame.
    emissionLow_ = data_.emission.low.sample(random);
    emissionHigh_ = data_.emission.high.sample(random);
    // Births beyond the free room would be dropped anyway; counting them could take forever.
    const double burst = std::min(std::round(static_cast<double>(data_.burst.sample(random))), freeRoom());
    for (long i = 0; i < static_cast<long>(burst); ++i) spawn(random, frame);
}

void ParticleEmitter::emitFor(float seconds, Random& random, const EmitterFrame& frame) {
    // cycleTime_ advances only after this call, so the rate and the births of this step all use
    // the time at which the step began.
    const float rate = data_.emission.value(emissionLow_, emissionHigh_, cyclePercent());
    // At 30 a second and 60 updates a second each update adds 0.5, so a particle is born on every
    // second one.
    emissionDue_ += static_cast<double>(std::max(rate, 0.0f)) * seconds;
    // Written as a negated test so that a NaN returns here too, before it could be cast to a
    // count.
    if (!(emissionDue_ >= 1.0 - EMISSION_SLACK)) return;
    // Every whole particle due is taken off at once; those the emitter has no room for are dropped.
    const double due = std::floor(emissionDue_ + EMISSION_SLACK);
    const double born = std::min(due, freeRoom());
    for (long i = 0; i < static_cast<long>(born); ++i) spawn(random, frame);
    // Takes off what was due, not what was born, so a full emitter builds up no backlog. The slack
    // can leave a tiny negative rest, which the next births make up for.
    emissionDue_ -= due;
}

double ParticleEmitter::freeRoom() const {
    return static_cast<double>(particles_.size()) - static_cast<double>(activeCount_);
}

void ParticleEmitter::spawn(Random& random, const EmitterFrame& frame) {
    // A full emitter drops what it cannot hold rather than bursting later.
    if (activeCount_ >= static_cast<int>(particles_.size())) return;
    // The slot may still hold a dead particle's values, so every field has to be set below,
    // including one added later.
    Particle& p = particles_[static_cast<std::size_t>(activeCount_++)];
    const float t = cyclePercent();
    const float mx = frame.flipX ? -1.0f : 1.0f;
    const float my = frame.flipY ? -1.0f : 1.0f;

    float sx = 0, sy = 0;
    const float halfW = data_.spawn.width * 0.5f * frame.sizeScale;
    const float halfH = data_.spawn.height * 0.5f * frame.sizeScale;
    switch (data_.spawn.shape) {
    case SpawnShape::BOX:
        sx = (random.nextFloat() * 2.0f - 1.0f) * halfW;
        sy = (random.nextFloat() * 2.0f - 1.0f) * halfH;
        break;
    case SpawnShape::ELLIPSE: {
        // The square root spreads births evenly over the area instead of crowding the centre.
        const float a = random.nextFloat() * 2.0f * std::numbers::pi_v<float>;
        // A draw of 0.25 gives 0.5: a quarter of the births fall within half the radius, which is
        // a quarter of the area.
        const float r = std::sqrt(random.nextFloat());
        sx = std::cos(a) * r * halfW;
        sy = std::sin(a) * r * halfH;
        break;
    }
    case SpawnShape::POINT: break;
    }
    p.x = sx * mx;
    p.y = sy * my;
    // An attached particle keeps only its place around the emitter; draw() adds the effect's
    // position and the offset.
    if (!data_.attached) {
        p.x += frame.x + data_.offset.x * frame.sizeScale * mx;
        p.y += frame.y + data_.offset.y * frame.sizeScale * my;
    }

    float angle = data_.angle.sample(random, t);
    // Mirrors the direction: 60 degrees becomes 120 under flipX, and then -120 if flipY is set as
    // well.
    if (frame.flipX) angle = 180.0f - angle;
    if (frame.flipY) angle = -angle;
    p.dirX = std::cos(angle * DEGREES);
    p.dirY = std::sin(angle * DEGREES);
    p.pushX = p.pushY = 0;
    p.age = 0;
    // The loader's check does not cover a life adjusted afterwards; the floor keeps age / life
    // from dividing by zero.
    p.life = std::max(data_.life.sample(random, t), 1.0e-4f);

    p.speedLow = data_.velocity.low.sample(random) * frame.motionScale;
    p.speedHigh = data_.velocity.high.sample(random) * frame.motionScale;
    // One flip reverses the sense of turning, while two together restore it.
    const float spin = frame.flipX != frame.flipY ? -1.0f : 1.0f;
    p.rotationLow = data_.rotation.low.sample(random) * spin;
    p.rotationHigh = data_.rotation.high.sample(random) * spin;
    p.scaleLow = data_.scale.low.sample(random) * frame.sizeScale;
    p.scaleHigh = data_.scale.high.sample(random) * frame.sizeScale;
    // Accelerations need the mirror sign here; the speeds above do not, as the direction already
    // carries it.
    p.gravityLow = data_.gravity.low.sample(random) * frame.motionScale * my;
    p.gravityHigh = data_.gravity.high.sample(random) * frame.motionScale * my;
    p.windLow = data_.wind.low.sample(random) * frame.motionScale * mx;
    p.windHigh = data_.wind.high.sample(random) * frame.motionScale * mx;
    p.mirrorX = mx;
    p.mirrorY = my;
    p.region = data_.animateImages || regions_.size() <= 1 ? 0 : random.nextInt(static_cast<int>(regions_.size()));
}

void ParticleEmitter::updateParticles(float delta) {
    int i = 0;
    while (i < activeCount_) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.age += delta;
        // The index stays put after the move, so the particle brought in is updated in this same
        // pass. With three alive and the first one dead, the third is copied to slot 0 and handled
        // next.
        if (p.age >= p.life) {
            // The last living particle takes the dead one's place.
            p = particles_[static_cast<std::size_t>(--activeCount_)];
            continue;
        }
        const float t = p.age / p.life;
        // Wind and gravity add up over the life, while the particle's own speed is computed afresh
        // each time. A gravity of -200 over 0.1 seconds adds -20 to pushY, which moves the
        // particle by -2 in that step.
        p.pushX += data_.wind.value(p.windLow, p.windHigh, t) * delta;
        p.pushY += data_.gravity.value(p.gravityLow, p.gravityHigh, t) * delta;
        const float speed = data_.velocity.value(p.speedLow, p.speedHigh, t);
        p.x += (p.dirX * speed + p.pushX) * delta;
        p.y += (p.dirY * speed + p.pushY) * delta;
        ++i;
    }
}

void ParticleEmitter::draw(gfx::SpriteBatch& batch, const EmitterFrame& frame, const gfx::BlendState& alphaBlend) const {
    if (activeCount_ == 0) return;
    const gfx::BlendState& blend = isAdditive() ? gfx::BlendState::additive() : alphaBlend;
    if (!(batch.getBlendState() == blend)) batch.setBlendState(blend);

    // Stays zero for free particles, whose position has included the effect's place and the offset
    // since birth.
    float originX = 0, originY = 0;
    if (data_.attached) {
        originX = frame.x + data_.offset.x * frame.sizeScale * (frame.flipX ? -1.0f : 1.0f);
        originY = frame.y + data_.offset.y * frame.sizeScale * (frame.flipY ? -1.0f : 1.0f);
    }
    const int frames = static_cast<int>(regions_.size());
    for (int i = 0; i < activeCount_; ++i) {
        const Particle& p = particles_[static_cast<std::size_t>(i)];
        const float t = p.age / p.life;
        const float alpha = data_.transparency.at(t);
        if (alpha <= 0.0f) continue;
        // With 4 images, t = 0.6 gives 2.4 and so image 2; the min keeps a product that rounds up
        // to 4 on the last image.
        const int index = data_.animateImages ? std::min(frames - 1, static_cast<int>(t * static_cast<float>(frames))) : p.region;
        const gfx::TextureRegion& region = *regions_[static_cast<std::size_t>(index)];
        const gfx::Color tint = data_.tint.at(t);
        batch.setColor(tint.r, tint.g, tint.b, std::min(alpha, 1.0f));
        const float w = static_cast<float>(region.regionWidth());
        const float h = static_cast<float>(region.regionHeight());
        const float scale = data_.scale.value(p.scaleLow, p.scaleHigh, t);
        const float rotation = data_.rotation.value(p.rotationLow, p.rotationHigh, t);
        // Half the size is both taken off the position and passed as the origin, so scaling,
        // mirroring and rotation turn about the image's centre, which stays on the particle.
        batch.draw(region, originX + p.x - w * 0.5f, originY + p.y - h * 0.5f, w * 0.5f, h * 0.5f, w, h,
                   scale * p.mirrorX, scale * p.mirrorY, rotation);
    }
}

} // namespace platform::fx
