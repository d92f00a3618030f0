#include "platform/fx/ParticleEffectPool.h"

#include <cassert>
#include <memory>

namespace platform::fx {

ParticleEffectPool::ParticleEffectPool(ParticleEffect prototype, std::size_t initial, std::size_t max)
    : prototype_(std::move(prototype)), pool_(max, [this] {
          auto effect = std::make_unique<ParticleEffect>(prototype_);
          effect->reset();
          return effect;
      }) {
    prototype_.reset();
    pool_.fill(initial);
}

ParticleEffect* ParticleEffectPool::obtain() { return pool_.obtain(); }

void ParticleEffectPool::free(ParticleEffect* effect) {
    assert(effect != nullptr);
    // Copy-assigning over an instance of the same prototype reuses its storage: every list has
    // the prototype's length already, so nothing is allocated.
    *effect = prototype_;
    pool_.free(effect); // resets it too: empty and idle
}

} // namespace platform::fx
