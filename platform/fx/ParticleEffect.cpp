/*
 * Runs a group of emitters as one effect. Construction resolves image names to regions once and
 * fails as a whole if one is not found; afterwards start, update and draw loop over the emitters
 * in data order. Placement, flip and scale live in one shared frame that update and draw hand to
 * each emitter, so the setters need not touch the emitters.
 */
#include "platform/fx/ParticleEffect.h"

#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"

#include <algorithm>
#include <cassert>

namespace platform::fx {

ParticleEffect::ParticleEffect(const ParticleEffectData& data, const RegionLookup& images, Random& random,
                               std::string source)
    : random_(&random), source_(std::move(source)) {
    emitters_.reserve(data.emitters.size());
    for (std::size_t i = 0; i < data.emitters.size(); ++i) {
        const EmitterData& e = data.emitters[i];
        std::vector<const gfx::TextureRegion*> regions;
        regions.reserve(e.images.size());
        for (const auto& name : e.images) {
            // An empty lookup counts as finding nothing, since calling an empty std::function
            // would throw std::bad_function_call instead of the Error below.
            const gfx::TextureRegion* region = images ? images(name) : nullptr;
            if (!region) {
                // An unnamed emitter is reported by its index, counted from 0.
                const std::string emitter = e.name.empty() ? "emitter " + std::to_string(i) : "emitter '" + e.name + "'";
                const std::string atlas = data.atlas.empty() ? std::string("the atlas") : "atlas '" + data.atlas + "'";
                // Uses source_ because the parameter has already been moved from.
                throw Error(source_, emitter + ": image '" + name + "' is not in " + atlas);
            }
            regions.push_back(region);
        }
        if (regions.empty()) throw Error(source_, "emitter " + std::to_string(i) + " has no image");
        emitters_.emplace_back(e, std::move(regions));
    }
}

ParticleEffect ParticleEffect::load(std::string_view text, std::string_view source, const RegionLookup& images,
                                    Random& random) {
    return ParticleEffect(ParticleEffectData::parse(text, source), images, random, std::string(source));
}

ParticleEffect ParticleEffect::load(const FileHandle& file, const RegionLookup& images, Random& random) {
    return load(file.readText(), file.pathString(), images, random);
}

RegionLookup ParticleEffect::atlasLookup(const gfx::TextureAtlas& atlas) {
    return [&atlas](std::string_view name) -> const gfx::TextureRegion* { return atlas.findRegion(name); };
}

void ParticleEffect::setPosition(float x, float y) {
    frame_.x = x;
    frame_.y = y;
}

void ParticleEffect::setFlip(bool flipX, bool flipY) {
    frame_.flipX = flipX;
    frame_.flipY = flipY;
}

// Factors compound: 2 then 0.5 returns to 1, but after a 0 only an absolute setScale can bring the
// size back.
void ParticleEffect::scaleEffect(float sizeFactor, float motionFactor) {
    frame_.sizeScale *= sizeFactor;
    frame_.motionScale *= motionFactor;
}

void ParticleEffect::setScale(float sizeScale, float motionScale) {
    frame_.sizeScale = sizeScale;
    frame_.motionScale = motionScale;
}

void ParticleEffect::start() {
    for (auto& e : emitters_) e.start();
}

// Position and flip survive even when the scale does not.
void ParticleEffect::reset(bool keepScale) {
    for (auto& e : emitters_) e.reset();
    if (!keepScale) setScale(1.0f);
}

void ParticleEffect::update(float delta) {
    // A default-built effect has no random source, so this return must precede the assert and the
    // dereference.
    if (emitters_.empty()) return;
    assert(random_ != nullptr && "a particle effect with emitters has a random source");
    for (auto& e : emitters_) e.update(delta, *random_, frame_);
}

void ParticleEffect::draw(gfx::SpriteBatch& batch) const {
    if (emitters_.empty()) return;
    const gfx::Color color = batch.getColor();
    const gfx::BlendState blend = batch.getBlendState();
    // Each emitter gets the blend state saved before the loop, not whatever the previous emitter
    // left in the batch.
    for (const auto& e : emitters_) e.draw(batch, frame_, blend);
    batch.setColor(color);
    if (!(batch.getBlendState() == blend)) batch.setBlendState(blend);
}

void ParticleEffect::draw(gfx::SpriteBatch& batch, float delta) {
    // Updating first means the picture shows the state after delta.
    update(delta);
    draw(batch);
}

bool ParticleEffect::isComplete() const {
    return std::all_of(emitters_.begin(), emitters_.end(), [](const ParticleEmitter& e) { return e.isComplete(); });
}

void ParticleEffect::allowCompletion() {
    for (auto& e : emitters_) e.allowCompletion();
}

// The pointer aims into this effect's own vector: a copy has separate emitters, and assigning to
// the effect may invalidate it.
ParticleEmitter* ParticleEffect::findEmitter(std::string_view name) {
    for (auto& e : emitters_)
        if (e.getName() == name) return &e;
    return nullptr;
}

} // namespace platform::fx
