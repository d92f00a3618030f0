// The board screen's views at their heaviest: one frame of a 15 x 20 board (300 cells holding
// scales and tokens), its dealt chain and a goal panel of three goals, drawn by the real views.
//
//   BM_BoardFrameAgainstMinimal   under Xvfb, one window: each iteration draws one frame of the
//                                 views and one frame of a minimal program that draws the very
//                                 same quads from one buffer with one draw call, each timed to
//                                 glFinish; counters give both times, their ratio and the draw
//                                 calls of each
//   BM_BoardFrameSubmitCpu        no GL at all: the CPU time to act and submit one frame into a
//                                 backend that drops what it is given, and the heap allocations
//                                 made per steady frame (operator new is counted)
//
// Run: xvfb-run -a -s "-screen 0 1920x1200x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench/bench_board_views

#include "../tests/series/views/BoardStage.h"
#include "../tests/series/views/ViewsFixture.h"
#include "platform/app/Application.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/boards/Target.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/TargetView.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace viewstest;
using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;

constexpr int COLS = 15;
constexpr int ROWS = 40; // doubled rows: 20 cells in each column

// A backend that keeps nothing: what is left is the CPU work of acting and submitting a frame.
class DroppingBackend final : public platform::gfx::RenderBackend {
public:
    void setViewport(int, int, int, int) override {}
    void clear(const platform::gfx::Color&) override {}
    void drawSprites(const platform::gfx::SpriteDraw&) override { countDrawCall(); }
    void drawShapes(const platform::gfx::ShapeDraw&) override { countDrawCall(); }
};

// The board screen of the benchmark over a given sprite batch.
struct BoardScreen {
    ViewsWorld world;
    std::unique_ptr<BoardStage> assets;
    std::unique_ptr<Board> board;
    std::unique_ptr<tessaria::boards::PlayChain> chain;
    tessaria::boards::Target target;
    std::unique_ptr<platform::scene::Stage> stage;
    std::unique_ptr<tessaria::views::BoardView> boardView;
    std::unique_ptr<tessaria::views::BoardCoatGlyphs> coat;
    std::unique_ptr<tessaria::views::PlayChainViewStandard> chainView;
    std::unique_ptr<tessaria::views::TargetView> goals;

    BoardScreen(platform::gfx::SpriteBatch& batch, bool detached) : world(detached) {
        assets = std::make_unique<BoardStage>(world.widgets, detached);
        const std::string file = BoardStage::stageFile(tessaria::views::names::BOARD_STAGE);
        tessaria::views::fillHexagonSettings(world.context, assets->finder(tessaria::views::names::BOARD_STAGE), file);
        tessaria::views::fillTargetSettings(world.context, assets->finder(tessaria::views::names::BOARD_STAGE), file);
        board = std::make_unique<Board>(world.board, ROWS, COLS);
        platform::Random fill(99);
        const ScaleKind kinds[] = {ScaleKind::RED,    ScaleKind::BLUE, ScaleKind::GREEN, ScaleKind::PINK,
                                   ScaleKind::ORANGE, ScaleKind::MAGENTA, ScaleKind::NONE, ScaleKind::NONE};
        const Trigger tokens[] = {Trigger::STAR, Trigger::KEY, Trigger::BOMB, Trigger::CHEST, Trigger::BLOCK};
        for (Hexagon* h : board->getAllHexagons()) {
            h->take(kinds[fill.nextInt(8)]);
            if (fill.nextInt(6) == 0) h->setTrigger(tokens[fill.nextInt(5)]);
        }
        chain = std::make_unique<tessaria::boards::PlayChain>(tessaria::boards::PlayChainGenerator::create(
            tessaria::boards::PlayChainDescription(tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_5_FROM_6,
                                                   tessaria::boards::PlayChainDescription::Feed::RANDOM),
            world.board));
        board->set(*chain);
        target.addGoal(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::RED, 30));
        target.addGoal(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::BLUE, 30));
        target.addGoal(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::GREEN, 30));

        stage = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(1920, 1200), batch,
                                                         world.actionPools);
        stage->getViewport().update(1920, 1200, true);
        boardView = std::make_unique<tessaria::views::BoardView>(world.context);
        boardView->attach(*board);
        boardView->setSize(boardView->getHexagonAreaWidth(), boardView->getHexagonAreaHeight());
        boardView->setOrigin(boardView->getWidth() / 2, boardView->getHeight() / 2);
        boardView->setPosition(960 - boardView->getWidth() / 2, 600 - boardView->getHeight() / 2);
        boardView->autoScale(false);
        stage->getRoot().addActor(*boardView);
        coat = std::make_unique<tessaria::views::BoardCoatGlyphs>(world.context);
        coat->attach(*board);
        stage->getRoot().addActor(*coat);
        chainView = std::make_unique<tessaria::views::PlayChainViewStandard>(world.context);
        chainView->attach(*chain);
        chain->nextChain();
        chainView->setScale(0.45f);
        chainView->setPosition(800, 40);
        stage->getRoot().addActor(*chainView);
        goals = std::make_unique<tessaria::views::TargetView>(world.context);
        goals->attach(target);
        goals->setPosition(330, 1126);
        stage->getRoot().addActor(*goals);
        for (Hexagon* h : board->getAllHexagons()) target.hexagonConquered(*h);
        // Past every entry animation: a steady frame.
        for (int i = 0; i < 240; ++i) frame(1 / 60.0f);
    }
    ~BoardScreen() { stage->getRoot().clearChildren(); }

    void frame(float delta) {
        world.widgets.clock.tick(delta);
        stage->act(delta);
        stage->getViewport().apply(stage->getBatch());
        stage->draw();
    }
};

// The window: one frame of the views, or one frame of the same quads in one draw call.
struct Window : platform::app::ApplicationListener {
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    std::unique_ptr<BoardScreen> screen;
    platform::gfx::RenderBackend* backend = nullptr;
    // The minimal program: every quad of a views frame, in one buffer.
    std::vector<platform::gfx::SpriteVertex> quads;
    const platform::gfx::Texture* page = nullptr;
    platform::gfx::Affine2 projection;
    bool minimal = false;

    void create(platform::app::Application& app) override {
        backend = &app.graphics().renderBackend();
        batch = std::make_unique<platform::gfx::SpriteBatch>(*backend);
        screen = std::make_unique<BoardScreen>(*batch, false);
        // One views frame recorded: its quads are the minimal program's buffer.
        platform::gfx::RecordingRenderBackend recorder;
        platform::gfx::SpriteBatch recording(recorder);
        screen->stage->getViewport().apply(recording);
        recording.begin();
        screen->stage->getRoot().draw(recording, 1);
        recording.end();
        quads = recorder.spriteVertices();
        page = recorder.draws().front().texture;
        projection = recorder.draws().front().projection;
    }
    void render(float delta) override {
        backend->clear(platform::gfx::Color::BLACK);
        if (!minimal) {
            screen->frame(delta);
            return;
        }
        platform::gfx::SpriteDraw draw;
        draw.texture = page;
        draw.projection = projection;
        draw.vertices = quads;
        backend->drawSprites(draw);
    }
};

void BM_BoardFrameAgainstMinimal(benchmark::State& state) {
    if (!platform::app::Application::hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    static Window window;
    static std::unique_ptr<platform::app::Application> app;
    if (!app) {
        app = std::make_unique<platform::app::Application>(window, boardWindow());
        app->frame(1.0f / 60);
    }
    const std::function<void()> finish = [] { glFinish(); };
    using Clock = std::chrono::steady_clock;
    double views = 0, minimal = 0;
    long long viewDraws = 0, minimalDraws = 0;
    for (auto _ : state) {
        window.minimal = false;
        window.backend->resetDrawCalls();
        auto t0 = Clock::now();
        app->frame(1.0f / 60, finish);
        auto t1 = Clock::now();
        viewDraws += window.backend->drawCalls();
        window.minimal = true;
        window.backend->resetDrawCalls();
        app->frame(1.0f / 60, finish);
        auto t2 = Clock::now();
        minimalDraws += window.backend->drawCalls();
        views += std::chrono::duration<double, std::milli>(t1 - t0).count();
        minimal += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["views_ms"] = views / n;
    state.counters["minimal_ms"] = minimal / n;
    state.counters["ratio"] = views / minimal;
    state.counters["views_draws"] = static_cast<double>(viewDraws) / n;
    state.counters["minimal_draws"] = static_cast<double>(minimalDraws) / n;
    state.counters["quads"] = static_cast<double>(window.quads.size() / 4);
}
BENCHMARK(BM_BoardFrameAgainstMinimal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

void BM_BoardFrameSubmitCpu(benchmark::State& state) {
    DroppingBackend backend;
    platform::gfx::SpriteBatch batch(backend);
    BoardScreen screen(batch, true);
    const long long before = allocations.load();
    long long frames = 0;
    backend.resetDrawCalls();
    for (auto _ : state) {
        screen.frame(1 / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["draws_per_frame"] = static_cast<double>(backend.drawCalls()) / static_cast<double>(frames);
}
BENCHMARK(BM_BoardFrameSubmitCpu)->Unit(benchmark::kMicrosecond);


} // namespace
