// Steady-state particle work must not touch the heap: this file replaces the global allocation
// functions of the whole test program with counting ones, armed only inside a measured block.

#include "CountingAllocator.h"
#include "FxFixture.h"

#include "platform/core/Random.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ParticleEffectPool.h"
#include "platform/gfx/SpriteBatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>
#include <cstdlib>
#include <new>

using allocationcount::AllocationCounter;

namespace {

// Takes the batch's flushes and keeps nothing.
class CountingBackend : public platform::gfx::RenderBackend {
public:
    void setViewport(int, int, int, int) override {}
    void clear(const platform::gfx::Color&) override {}
    void drawSprites(const platform::gfx::SpriteDraw& draw) override {
        // The sum runs over the backend's whole life, so in the steady-state test it includes the
        // warm-up frames as well as the measured ones.
        quads += draw.quadCount();
        countDrawCall();
    }
    void drawShapes(const platform::gfx::ShapeDraw&) override { countDrawCall(); }
    long quads = 0;
};

// Every kind of value and both blendings, so that every path of update and draw runs.
constexpr const char* BUSY = R"({ emitters: [
  { name: sparkle, images: [spark, dot], maxParticles: 120, continuous: true, duration: 0.7, burst: [2, 5],
    emission: {from: 80, to: 40}, life: [0.3, 0.9], spawn: {shape: ellipse, width: 30, height: 20},
    angle: [0, 360], velocity: {from: [20, 60], to: 0}, rotation: {from: [0, 360], to: 180, relative: true},
    scale: {from: 1, to: 0.2}, gravity: -30, tint: [[0, ffffff], [0.5, ffd34d], [1, e23b3b]],
    transparency: [[0, 0], [0.2, 1], [1, 0]], blend: additive },
  { name: dust, images: [dot], animateImages: true, maxParticles: 60, continuous: true, attached: true,
    duration: 1.3, emission: 30, life: [0.5, 1.5], spawn: {shape: box, width: 40, height: 6},
    angle: [80, 100], velocity: [5, 15], wind: [-4, 4], tint: c8b496, transparency: [[0, 0.6], [1, 0]] },
] })";

// Guards the two tests below: with a counter that saw nothing, their checks for zero would pass
// without proving anything. make_unique allocates the vector object, and the vector allocates one
// block for its 16 ints, which makes 2.
TEST(ParticleAllocation, TheCounterSeesAnAllocation) {
    AllocationCounter counter;
    auto boxed = std::make_unique<std::vector<int>>(16);
    EXPECT_EQ(counter.count(), 2) << "the vector object and its elements";
}

TEST(ParticleAllocation, SteadyStateUpdateAndDrawAllocateNothing) {
    fxtest::Images images;
    platform::Random random{3};
    CountingBackend backend;
    platform::gfx::SpriteBatch batch(backend, 512);
    platform::fx::ParticleEffect effect = platform::fx::ParticleEffect::load(BUSY, "busy.effect", images.lookup(), random);
    effect.setPosition(100, 100);
    effect.scaleEffect(1.5f);
    effect.setFlip(true, false);
    effect.start();
    const auto frame = [&](int i) {
        // The place steps from 100 to 149 and jumps back, so the attached and the free emitter
        // both draw while the effect moves.
        effect.setPosition(100.0f + static_cast<float>(i % 50), 100.0f);
        batch.begin();
        effect.draw(batch, 1.0f / 60.0f);
        batch.end();
    };
    // 120 frames of 1/60 s are 2 s, more than the longest life (1.5 s) and the longest cycle (1.3
    // s), so places have been reused before counting begins.
    for (int i = 0; i < 120; ++i) frame(i); // warm up: the emitters fill and start recycling

    long allocated = 0;
    {
        // The counter lives only within these braces. Its result is copied out so that the checks,
        // which may allocate inside googletest, run after it is gone.
        AllocationCounter counter;
        for (int i = 0; i < 600; ++i) frame(i);
        allocated = counter.count();
    }
    EXPECT_EQ(allocated, 0);
    EXPECT_GT(backend.quads, 600) << "the frames drew particles";
    EXPECT_GT(effect.getEmitters()[0].getActiveCount(), 0);
}

TEST(ParticleAllocation, PooledEffectsAreReusedWithoutAllocating) {
    fxtest::Images images;
    platform::Random random{4};
    // The pool makes its 4 effects here, before counting. A round holds two at a time, so obtain()
    // finds an idle one and created() stays at 4.
    platform::fx::ParticleEffectPool pool(
        platform::fx::ParticleEffect::load(BUSY, "busy.effect", images.lookup(), random), 4);
    long allocated = 0;
    {
        AllocationCounter counter;
        for (int round = 0; round < 20; ++round) {
            platform::fx::ParticleEffect* a = pool.obtain();
            platform::fx::ParticleEffect* b = pool.obtain();
            a->start();
            b->start();
            // 30 steps are 0.5 s, less than the sparkle cycle of 0.7 s, so the effects go back to
            // the pool in mid-run.
            for (int i = 0; i < 30; ++i) {
                a->update(1.0f / 60.0f);
                b->update(1.0f / 60.0f);
            }
            // Replaces the three tint stops with one colour, so bringing back the prototype's
            // longer list is measured too.
            a->getEmitters()[0].getTint().setColor(platform::gfx::Color::RED);
            pool.free(a);
            pool.free(b);
        }
        allocated = counter.count();
    }
    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(pool.created(), 4u);
}

} // namespace
