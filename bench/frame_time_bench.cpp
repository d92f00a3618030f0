// A full 1920 x 1200 frame of 2,000 sprites from one atlas page on a real window (run under
// Xvfb with Mesa's software GL): clear, draw, wait for the device, swap. One iteration is one
// frame; compare medians over repetitions (--benchmark_repetitions=5).

#include "platform/app/Application.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureRegion.h"
#include "platform/gfx/Viewport.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

using namespace platform::gfx;
using platform::app::Application;

constexpr int SPRITES = 2000;

struct Frame : platform::app::ApplicationListener {
    std::unique_ptr<Texture> page;
    std::vector<TextureRegion> regions;
    std::unique_ptr<SpriteBatch> batch;
    FitViewport viewport{1920, 1200};
    RenderBackend* backend = nullptr;
    // Grows by the delta of each frame and feeds only the rotation in render, so the sprites turn
    // while their places stay fixed.
    float time = 0;

    // The order matters: the regions are cut from `page`, and the batch is built over the
    // `backend` taken here, so both must exist first.
    void create(Application& app) override {
        backend = &app.graphics().renderBackend();
        // One 512 x 512 page of sixteen 128 x 128 sprites.
        Pixmap image(512, 512);
        for (int i = 0; i < 16; ++i)
            image.fillRectangle((i % 4) * 128 + 4, (i / 4) * 128 + 4, 120, 120,
                                Color(0.2f + 0.05f * i, 1 - 0.05f * i, 0.5f, 1));
        page = std::make_unique<Texture>(image, TextureParams::linear());
        for (int i = 0; i < 16; ++i) regions.emplace_back(*page, (i % 4) * 128, (i / 4) * 128, 128, 128);
        batch = std::make_unique<SpriteBatch>(*backend);
    }
    void resize(int w, int h) override { viewport.update(w, h, true); }
    void render(float delta) override {
        time += delta;
        backend->clear(Color::BLACK);
        viewport.apply(*batch);
        batch->begin();
        for (int i = 0; i < SPRITES; ++i) {
            // The multipliers scatter the sprites without a random source, so every frame has the
            // same layout: sprite 20 lands at x = 1940 % 1860 = 80, y = 1220 % 1140 = 80.
            const float x = static_cast<float>((i * 97) % 1860), y = static_cast<float>((i * 61) % 1140);
            // Neighbouring sprites take different regions, but all sixteen share one page, so the
            // texture never changes within the frame.
            batch->draw(regions[static_cast<std::size_t>(i % 16)], x, y, 32, 32, 64, 64, 1, 1, time * 30 + i);
        }
        batch->end();
    }
};

void BM_FullFrame2000Sprites(benchmark::State& state) {
    if (!Application::hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // One window for every repetition.
    static Frame frame;
    static std::unique_ptr<Application> app;
    if (!app) {
        platform::app::WindowConfig config;
        config.title = "frame time";
        config.windowedWidth = 1920;
        config.windowedHeight = 1200;
        config.windowX = 0;
        config.windowY = 0;
        config.decorated = false;
        // With vsync on, the swap could wait for the screen's refresh and the benchmark would
        // measure that wait.
        config.vsync = false;
        app = std::make_unique<Application>(frame, config);
        // Runs before the timed loop, which keeps the one-time work out of the figures;
        // `frame.backend` is null until create has run.
        app->frame(1.0f / 60); // create, resize, first upload
    }
    const std::function<void()> finish = [] { glFinish(); };
    // Drops the draw calls of the warm-up frame and of earlier repetitions, since the window
    // outlives them and the average below divides by this run's iterations alone.
    frame.backend->resetDrawCalls();
    for (auto _ : state) app->frame(1.0f / 60, finish);
    state.counters["draws_per_frame"] =
        benchmark::Counter(static_cast<double>(frame.backend->drawCalls()) / static_cast<double>(state.iterations()));
    state.counters["sprites_per_frame"] = SPRITES;
}
// Real time, because the wait in glFinish may be spent on work done outside this thread, which its
// CPU time would miss.
BENCHMARK(BM_FullFrame2000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
