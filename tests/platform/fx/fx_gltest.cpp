// A looping frame animation, an additive sparkle and an alpha dust cloud drawn by OpenGL from
// an atlas this test bakes with the atlas packer, saved as a screenshot and checked pixel by pixel.

#include "TestPaths.h"
#include "TestFolders.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/fx/Animation.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "tools/atlas/AtlasPacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::FileHandle;
using platform::gfx::Color;
using platform::gfx::Pixmap;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 600;
const Color BACKGROUND = Color::bytes(27, 35, 64);
// The four animation frames: board colours a player tells apart at a glance.
const Color FRAME_COLORS[4] = {Color::bytes(68, 177, 245), Color::bytes(233, 26, 37), Color::bytes(108, 215, 27),
                               Color::bytes(240, 129, 0)};
const Color DUST = Color::bytes(200, 180, 150);
constexpr float FRAME_DURATION = 0.25f;
// Where things are drawn, in world units (y up).
constexpr float ANIMATION_X = 80, ANIMATION_Y = 220, ANIMATION_SIZE = 128;
constexpr float SPARKLE_X = 480, SPARKLE_Y = 300;
constexpr float DUST_X = 780, DUST_Y = 200;

FileHandle workFolder() { return testfolders::outputFolder("fx-gltest"); }

Pixmap filled(int size, const Color& rim, const Color& inside) {
    Pixmap p(size, size);
    p.fill(rim);
    p.fillRectangle(2, 2, size - 4, size - 4, inside);
    return p;
}

// A soft round image: `shape` gives the opacity at a distance r from the centre (1 at the rim).
template <class Shape> Pixmap soft(int size, const Color& color, Shape shape) {
    Pixmap p(size, size);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            p.setColor(x, y, color.withAlpha(std::clamp(shape(std::sqrt(dx * dx + dy * dy) / half, dx, dy), 0.0f, 1.0f)));
        }
    return p;
}

// Bakes the atlas with the atlas packer: four 32 x 32 frames with a white rim, a 16 x 16
// sparkle (a glow with a cross of rays) and a 16 x 16 puff of dust; then the two effect files.
void bakeAtlas(const FileHandle& folder) {
    std::vector<tools::atlas::PackImage> images;
    const auto add = [&](std::string name, int index, Pixmap pixels) {
        tools::atlas::PackImage image;
        image.name = std::move(name);
        image.index = index;
        image.pixels = std::move(pixels);
        image.source = "fx_gltest " + image.name;
        images.push_back(std::move(image));
    };
    for (int i = 0; i < 4; ++i) add("frame", i, filled(32, Color::WHITE, FRAME_COLORS[i]));
    add("sparkle", -1, soft(16, Color::WHITE, [](float r, float dx, float dy) {
        const float glow = std::pow(std::max(0.0f, 1.0f - r), 2.0f);
        const bool ray = std::fabs(dx) < 1.0f || std::fabs(dy) < 1.0f;
        return glow + (ray ? 1.0f - r : 0.0f);
    }));
    add("dust", -1, soft(16, DUST, [](float r, float, float) { return 1.0f - r * r; }));
    folder.mkdirs();
    tools::atlas::writeAtlas(tools::atlas::pack(std::move(images), "fx", {}), folder, "fx");

    folder.child("sparkle.effect").writeText(R"({
  atlas: fx.atlas,
  emitters: [ {
    name: sparkle, images: [sparkle], maxParticles: 150, continuous: true, blend: additive,
    duration: 1, burst: 20, emission: 90, life: [0.5, 0.9],
    spawn: {shape: ellipse, width: 16, height: 16}, angle: [0, 360], velocity: {from: [40, 110], to: [5, 20]},
    rotation: {from: [0, 90], to: 180, relative: true}, scale: {from: [1.5, 2.5], to: 0.4},
    tint: [[0, ffffff], [0.6, ffd34d], [1, ff9a2e]], transparency: [[0, 0.2], [0.15, 1], [1, 0]],
  } ],
})");
    folder.child("dust.effect").writeText(R"({
  atlas: fx.atlas,
  emitters: [ {
    name: dust, images: [dust], maxParticles: 80, continuous: true, duration: 2, burst: 10, emission: 30,
    life: [1, 1.6], spawn: {shape: box, width: 120, height: 8}, angle: [70, 110], velocity: [10, 30],
    wind: [-6, 6], scale: {from: 1.5, to: 3.5}, tint: c8b496, transparency: [[0, 0], [0.3, 0.6], [1, 0]],
  } ],
})");
}

class FxScene : public platform::app::ApplicationListener {
public:
    void create(platform::app::Application& app) override {
        const FileHandle folder = workFolder();
        bakeAtlas(folder);
        atlas = platform::gfx::TextureAtlas::load(folder.child("fx.atlas"));
        const auto frames = atlas->findRegions("frame");
        animation = platform::fx::Animation(FRAME_DURATION, frames, platform::fx::PlayMode::LOOP, &random);
        const auto lookup = platform::fx::ParticleEffect::atlasLookup(*atlas);
        sparkle = platform::fx::ParticleEffect::load(folder.child("sparkle.effect"), lookup, random);
        dust = platform::fx::ParticleEffect::load(folder.child("dust.effect"), lookup, random);
        sparkle.setPosition(SPARKLE_X, SPARKLE_Y);
        dust.setPosition(DUST_X, DUST_Y);
        sparkle.start();
        dust.start();
        batch = std::make_unique<platform::gfx::SpriteBatch>(app.graphics().renderBackend());
        backend = &app.graphics().renderBackend();
        camera.setToOrtho(WIDTH, HEIGHT);
        camera.update();
    }
    void resize(int width, int height) override { batch->setViewport(0, 0, width, height); }
    void render(float delta) override {
        backend->clear(BACKGROUND);
        batch->setProjectionMatrix(camera.combined());
        batch->begin();
        batch->setColor(Color::WHITE);
        shownFrame = animation.getKeyFrameIndex(stateTime);
        batch->draw(*animation.getKeyFrame(stateTime), ANIMATION_X, ANIMATION_Y, ANIMATION_SIZE, ANIMATION_SIZE);
        dust.draw(*batch, delta);
        sparkle.draw(*batch, delta);
        batch->end();
        stateTime += delta;
    }
    void dispose() override { batch.reset(); }

    platform::Random random{2024};
    std::unique_ptr<platform::gfx::TextureAtlas> atlas;
    platform::fx::Animation animation;
    platform::fx::ParticleEffect sparkle, dust;
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    platform::gfx::RenderBackend* backend = nullptr;
    platform::gfx::OrthographicCamera camera;
    float stateTime = 0;
    int shownFrame = -1;
};

Color at(const Pixmap& shot, float worldX, float worldY) {
    return shot.getColor(static_cast<int>(worldX), HEIGHT - 1 - static_cast<int>(worldY));
}

bool near(const Color& a, const Color& b, float tolerance = 3.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

TEST(FxGl, AnimationSparkleAndDustOnScreen) {
    platform::app::WindowConfig config;
    config.title = "fx gl test";
    config.windowedWidth = WIDTH;
    config.windowedHeight = HEIGHT;
    config.vsync = false;
    FxScene scene;
    platform::app::TestDriver driver(scene, config);
    driver.step(80);
    const Pixmap shot =
        driver.screenshot(FileHandle(std::string(testpaths::buildDir()) + "/screenshots/fx_animation_particles.png"));
    ASSERT_EQ(shot.width(), WIDTH);
    ASSERT_EQ(shot.height(), HEIGHT);

    EXPECT_TRUE(near(at(shot, 5, 5), BACKGROUND));

    // 81 frames of 1/60 s: the loop has passed its four frames once and shows frame 1 again.
    ASSERT_EQ(scene.shownFrame, 1);
    EXPECT_TRUE(near(at(shot, ANIMATION_X + ANIMATION_SIZE / 2, ANIMATION_Y + ANIMATION_SIZE / 2), FRAME_COLORS[1]));
    EXPECT_TRUE(near(at(shot, ANIMATION_X + 2, ANIMATION_Y + ANIMATION_SIZE / 2), Color::WHITE)) << "the frame's rim";

    // Light adds up: where sparkles crowd, the screen turns pure white. Blended by plain alpha
    // it never could: a sparkle is fully opaque only once its tint has turned towards gold.
    int white = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx) {
            const Color c = at(shot, SPARKLE_X + static_cast<float>(dx), SPARKLE_Y + static_cast<float>(dy));
            if (std::min({c.r, c.g, c.b}) >= 250.0f / 255.0f) ++white;
        }
    EXPECT_GT(white, 30);

    // Dust covers the background but never shines above its own colour.
    int dusty = 0;
    bool brighterThanDust = false;
    for (int dy = -10; dy <= 60; ++dy)
        for (int dx = -90; dx <= 90; ++dx) {
            const Color c = at(shot, DUST_X + static_cast<float>(dx), DUST_Y + static_cast<float>(dy));
            if (!near(c, BACKGROUND, 20.0f / 255.0f)) ++dusty;
            brighterThanDust |= c.r > DUST.r + 3.0f / 255.0f || c.g > DUST.g + 3.0f / 255.0f;
        }
    EXPECT_GT(dusty, 500);
    EXPECT_FALSE(brighterThanDust);
}

} // namespace
