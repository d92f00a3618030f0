// act + draw of a stage of many actors carrying actions, per frame, over a recording backend
// (no GL): the cost of the scene graph and the actions, and of feeding the sprite batch.

#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Stage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace platform::scene;
namespace gfx = platform::gfx;

// Measures how long a populated scene graph takes to act and to draw at a fixed 1/60 s step. Scene
// owns the whole setup: its constructor fills the stage with groups of sprites and gives them
// actions from shared pools. Its frame() then runs act, draw and a backend reset in that order.
// Each benchmark builds its own Scene and runs 60 untimed frames, one simulated second, so the
// timed loop starts with the actions already under way. The timed loops cover the full frame, act
// alone or draw alone.
constexpr float FRAME = 1.0f / 60.0f;

class Sprite : public Actor {
public:
    explicit Sprite(const gfx::TextureRegion& region) : region_(region) { setSize(8, 8); }
    void draw(gfx::SpriteBatch& batch, float parentAlpha) override {
        const gfx::Color& c = getColor();
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        batch.draw(region_, getX(), getY(), getOriginX(), getOriginY(), getWidth(), getHeight(), getScaleX(),
                   getScaleY(), getRotation());
    }

private:
    // Held by reference, so the region must outlive the sprite; Scene declares its region before
    // the stage that owns the sprites.
    const gfx::TextureRegion& region_;
};

// Member order matters: batch is built from backend, region from page, and stage from batch and
// pools. Destruction runs in reverse, so the stage goes before the things it refers to.
struct Scene {
    gfx::RecordingRenderBackend backend;
    gfx::SpriteBatch batch{backend};
    gfx::Texture page = gfx::Texture::detached(256, 256, "bench-page");
    gfx::TextureRegion region{page, 0, 0, 8, 8};
    ActionPools pools{1000};
    Stage stage{makeViewport(), batch, pools};

    static std::unique_ptr<gfx::Viewport> makeViewport() {
        auto v = std::make_unique<gfx::FitViewport>(1920.0f, 1200.0f);
        v->update(1920, 1200, true);
        return v;
    }

    // `actors` sprites in groups of `perGroup` (transform groups, scaled and turning), each with
    // one of four action programs; a quarter of them finish and get a new program every few
    // frames, taken from the pools.
    Scene(int actors, int perGroup) {
        Actions a = stage.actions();
        Group* group = nullptr;
        for (int i = 0; i < actors; ++i) {
            if (i % perGroup == 0) {
                group = &stage.addActor(std::make_unique<Group>());
                // Sixteen groups to a row, 110 units apart: group 17 lands in column 1, row 1, at
                // (110, 110).
                group->setPosition(static_cast<float>((i / perGroup) % 16) * 110, static_cast<float>((i / perGroup) / 16) * 110);
                group->setOrigin(50, 50);
                group->setScale(1.1f);
                group->addAction(a.forever(a.rotateBy(360, 20)));
            }
            Sprite& s = group->addActor(std::make_unique<Sprite>(region));
            // A 10 by 10 grid inside the group, so sprite 237 sits at (70, 30). Positions repeat
            // every 100 sprites, and larger groups stack them.
            s.setPosition(static_cast<float>(i % 10) * 10, static_cast<float>((i / 10) % 10) * 10);
            switch (i % 4) {
            case 0:
                // The two moves cancel out, so the sprite does not drift however long the loop
                // runs.
                s.addAction(a.forever(a.sequence(a.moveBy(6, 3, 0.3f, Interpolation::pow2Out),
                                                 a.moveBy(-6, -3, 0.2f, Interpolation::smooth))));
                break;
            case 1:
                s.addAction(a.forever(a.parallel(a.rotateBy(90, 0.5f), a.sequence(a.fadeOut(0.25f), a.fadeIn(0.25f)))));
                break;
            case 2: reissue(s); break;
            default:
                s.addAction(a.forever(a.sequence(a.color(gfx::Color::GOLD, 0.4f, Interpolation::sine),
                                                 a.color(gfx::Color::WHITE, 0.4f), a.delay(0.1f))));
            }
        }
    }

    // The final run step calls this method again, so the chain renews itself about every 0.2 s.
    // The callback keeps this and a reference to the actor, so both must stay in place while the
    // action can run.
    void reissue(Actor& s) {
        Actions a = stage.actions();
        s.addAction(a.sequence(a.delay(0.05f), a.scaleTo(1.3f, 1.3f, 0.1f, Interpolation::swingOut),
                               a.scaleTo(1, 1, 0.05f), a.run([this, &s] { reissue(s); })));
    }

    void frame() {
        stage.act(FRAME);
        stage.draw();
        backend.reset();
    }
};

void BM_StageActAndDraw(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 60; ++i) scene.frame();
    for (auto _ : state) scene.frame();
    state.counters["actors"] = static_cast<double>(state.range(0));
    state.counters["drawCalls/frame"] = static_cast<double>(scene.batch.renderCalls());
}
// The same 5000 sprites as 50 groups of 100, then as one group.
BENCHMARK(BM_StageActAndDraw)->Args({5000, 100})->Args({5000, 5000})->Unit(benchmark::kMicrosecond);

void BM_StageActOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 100);
    for (int i = 0; i < 60; ++i) scene.frame();
    for (auto _ : state) scene.stage.act(FRAME);
}
BENCHMARK(BM_StageActOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_StageDrawOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 100);
    for (int i = 0; i < 60; ++i) scene.frame();
    for (auto _ : state) {
        // Nothing acts here, so every iteration draws the scene as the warm-up left it.
        scene.stage.draw();
        scene.backend.reset();
    }
}
BENCHMARK(BM_StageDrawOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
