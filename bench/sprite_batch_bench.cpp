// The sprite batch with the graphics device out of the loop: the cost of submitting a sprite
// (vertex generation, state checks, flushes), for sprites from one page and with a texture
// switch every N sprites. Run with --benchmark_repetitions to compare medians.

#include "platform/gfx/RenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::gfx;

// Takes the flushes and only looks at them, so the batch's work cannot be optimised away.
class NullBackend : public RenderBackend {
public:
    void setViewport(int, int, int, int) override {}
    void clear(const Color&) override {}
    void drawSprites(const SpriteDraw& draw) override {
        benchmark::DoNotOptimize(draw.vertices.back().x);
        countDrawCall();
    }
    void drawShapes(const ShapeDraw&) override {}
};

constexpr int SPRITES = 10000;

struct Pages {
    Texture a = Texture::detached(2048, 2048, "a");
    Texture b = Texture::detached(2048, 2048, "b");
    TextureRegion ra{a, 100, 100, 64, 64};
    TextureRegion rb{b, 100, 100, 64, 64};
};

void perSprite(benchmark::State& state, const NullBackend& backend) {
    state.SetItemsProcessed(state.iterations() * SPRITES);
    // Seconds per sprite, shown with an SI prefix ("17.1n" is 17.1 ns).
    state.counters["time_per_sprite"] = benchmark::Counter(static_cast<double>(state.iterations()) * SPRITES,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draws_per_frame"] =
        benchmark::Counter(static_cast<double>(backend.drawCalls()) / static_cast<double>(state.iterations()));
}

void BM_OnePage(benchmark::State& state) {
    Pages pages;
    NullBackend backend;
    SpriteBatch batch(backend);
    for (auto _ : state) {
        batch.begin();
        for (int i = 0; i < SPRITES; ++i)
            batch.draw(pages.ra, static_cast<float>(i % 1900), static_cast<float>(i % 1180), 64, 64);
        batch.end();
    }
    perSprite(state, backend);
}
BENCHMARK(BM_OnePage);

void BM_OnePageRotatedScaledTinted(benchmark::State& state) {
    Pages pages;
    NullBackend backend;
    SpriteBatch batch(backend);
    for (auto _ : state) {
        batch.begin();
        for (int i = 0; i < SPRITES; ++i) {
            batch.setColor(Color(1, 1, 1, static_cast<float>(i % 10) * 0.1f));
            batch.draw(pages.ra, static_cast<float>(i % 1900), static_cast<float>(i % 1180), 32, 32, 64, 64, 1.25f,
                       0.75f, static_cast<float>(i % 360));
        }
        batch.end();
    }
    perSprite(state, backend);
}
BENCHMARK(BM_OnePageRotatedScaledTinted);

// A texture switch every N sprites.
void BM_TextureSwitchEvery(benchmark::State& state) {
    const auto every = static_cast<int>(state.range(0));
    Pages pages;
    NullBackend backend;
    SpriteBatch batch(backend);
    for (auto _ : state) {
        batch.begin();
        for (int i = 0; i < SPRITES; ++i)
            batch.draw((i / every) % 2 ? pages.rb : pages.ra, static_cast<float>(i % 1900), static_cast<float>(i % 1180),
                       64, 64);
        batch.end();
    }
    perSprite(state, backend);
}
BENCHMARK(BM_TextureSwitchEvery)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
