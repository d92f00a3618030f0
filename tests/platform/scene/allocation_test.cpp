// Counts heap allocations made through operator new while a stage runs steady-state frames.
// Replacing the global operator new affects the whole test program; it only counts between
// startCounting() and stopCounting().

#include "CountingAllocator.h"
#include "SceneFixture.h"

#include <optional>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::optional<allocationcount::AllocationCounter> counter;

void startCounting() { counter.emplace(); }

long stopCounting() {
    const long counted = counter->count();
    counter.reset();
    return counted;
}

} // namespace

namespace {

using namespace scenetest;

TEST(AllocationCounter, SeesAllocations) {
    startCounting();
    auto p = std::make_unique<int>(3);
    volatile int* escape = p.get(); // keeps the compiler from leaving the allocation out
    const long counted = stopCounting();
    EXPECT_EQ(*escape, 3);
    EXPECT_EQ(counted, 1);
}

// A stage with many actors in groups: some run forever (moves, fades, turns, colours), some
// finish and are given new actions from the pools every few frames, some are removed and
// re-added (borrowed), and the whole stage is acted and drawn.
struct SteadyStage : SceneFixture {
    static constexpr int GROUPS = 10;
    static constexpr int PER_GROUP = 100;

    std::vector<Group*> groups;
    std::vector<Box*> boxes;
    Box wanderer{&region};
    int reissued = 0;

    SteadyStage() {
        for (int g = 0; g < GROUPS; ++g) {
            Group& group = addGroup(stage.getRoot(), "g" + std::to_string(g), static_cast<float>(g) * 70, 20);
            group.setScale(1.25f);
            group.setOrigin(30, 30);
            groups.push_back(&group);
            for (int i = 0; i < PER_GROUP; ++i) {
                Box& b = add(group, "b", static_cast<float>(i % 10) * 6, static_cast<float>(i / 10) * 6, 5, 5);
                boxes.push_back(&b);
                switch (i % 4) {
                case 0:
                    b.addAction(a.forever(a.sequence(a.moveBy(4, 2, 0.3f, Interpolation::pow2Out),
                                                     a.moveBy(-4, -2, 0.2f, Interpolation::smooth))));
                    break;
                case 1:
                    b.addAction(a.forever(a.parallel(a.rotateBy(90, 0.5f), a.sequence(a.fadeOut(0.25f), a.fadeIn(0.25f)))));
                    break;
                case 2: reissue(b); break;
                default:
                    b.addAction(a.forever(a.sequence(a.color(gfx::Color::RED, 0.4f, Interpolation::sine),
                                                     a.color(gfx::Color::WHITE, 0.4f), a.delay(0.1f))));
                }
            }
        }
        stage.addActor(wanderer);
    }

    // Gives the box a short program that ends by giving it a new one.
    void reissue(Box& b) {
        ++reissued;
        b.addAction(a.sequence(a.delay(0.05f), a.scaleTo(1.2f, 1.2f, 0.1f, Interpolation::swingOut),
                               a.scaleTo(1, 1, 0.05f), a.run([this, &b] { reissue(b); })));
    }

    void frame(int n) {
        // The wanderer changes groups every frame.
        groups[static_cast<std::size_t>(n % GROUPS)]->addActor(wanderer);
        stage.act(FRAME);
        stage.draw();
        backend.reset();
    }
};

TEST(Allocations, SteadyStateFramesAllocateNothing) {
    SteadyStage s;
    for (int i = 0; i < 120; ++i) s.frame(i); // warm the pools and the buffers
    const int reissuedBefore = s.reissued;
    startCounting();
    for (int i = 120; i < 240; ++i) s.frame(i);
    const long counted = stopCounting();
    EXPECT_EQ(counted, 0);
    EXPECT_GT(s.reissued, reissuedBefore + 250) << "actions were taken from the pools meanwhile";
    EXPECT_GT(s.pools.outstanding(), 750u);
}

} // namespace
