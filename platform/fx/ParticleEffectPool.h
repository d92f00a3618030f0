#pragma once
// Effect instances made from one prototype and reused: `obtain` hands out an idle copy of the
// prototype (to be placed and started), `free` takes it back and makes it the prototype again
// (values, scaling, flips, position), without allocating once the pool has made its instances.

#include "platform/core/Pool.h"
#include "platform/fx/ParticleEffect.h"

#include <cstddef>

namespace platform::fx {

class ParticleEffectPool {
public:
    // Keeps at most `max` idle instances; `initial` are made at once.
    explicit ParticleEffectPool(ParticleEffect prototype, std::size_t initial = 0, std::size_t max = 64);

    ParticleEffectPool(const ParticleEffectPool&) = delete;
    ParticleEffectPool& operator=(const ParticleEffectPool&) = delete;

    // Owned by the pool; valid until the pool is destroyed.
    ParticleEffect* obtain();
    void free(ParticleEffect* effect);

    const ParticleEffect& prototype() const { return prototype_; }
    std::size_t idle() const { return pool_.idle(); }
    std::size_t created() const { return pool_.created(); }

private:
    ParticleEffect prototype_;
    Pool<ParticleEffect> pool_;
};

} // namespace platform::fx
