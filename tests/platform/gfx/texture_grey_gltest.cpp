// Grey textures: a font page of grey and alpha goes to the GPU at two bytes a texel and draws as
// the same pixels held as RGBA, tinted, blended, scaled and drawn into.

#include "GfxFixtures.h"

#include "platform/app/TestDriver.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/Viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace platform::gfx;
using namespace gfxtest;
using platform::app::Application;
using platform::app::TestDriver;

// The font's first page on the left, its RGBA twin on the right, each shrunk and stretched into
// a 150 x 190 box, tinted and blended over a backdrop of stripes.
struct Twins : platform::app::ApplicationListener {
    explicit Twins(FileHandle fontFile) : fontFile(std::move(fontFile)) {}
    void create(Application& app) override {
        backend = &app.graphics().renderBackend();
        font = BitmapFont::load(fontFile);
        const Texture& grey = *font->pages().front().texture();
        twin = std::make_unique<Texture>(Pixmap::load(FileHandle(grey.name())), TextureParams::linear(), "twin");
        backdrop = std::make_unique<Texture>(stripes(), TextureParams{}, "stripes");
        batch = std::make_unique<SpriteBatch>(*backend);
    }
    void resize(int w, int h) override { viewport.update(w, h, true); }
    void render(float) override {
        backend->clear(Color::BLACK);
        viewport.apply(*batch);
        batch->begin();
        batch->draw(*backdrop, 0, 0, 320, 200);
        batch->setColor(Color::bytes(255, 200, 120, 220));
        batch->draw(*font->pages().front().texture(), 5, 5, 150, 190);
        batch->draw(*twin, 165, 5, 150, 190);
        batch->setColor(Color::WHITE);
        batch->end();
    }
    static Pixmap stripes() {
        Pixmap p(320, 200);
        for (int x = 0; x < 320; x += 20) p.fillRectangle(x, 0, 10, 200, Color::bytes(40, 90, 160));
        return p;
    }

    FileHandle fontFile;
    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<Texture> twin, backdrop;
    std::unique_ptr<SpriteBatch> batch;
    ScreenViewport viewport;
    RenderBackend* backend = nullptr;
};

// How the left box compares with the right one, pixel by pixel.
struct Comparison {
    int equal = 0;
    int largestStep = 0; // the largest difference of one channel, in 1/255
};

Comparison compareBoxes(const Pixmap& shot) {
    Comparison c;
    for (int y = 5; y < 195; ++y)
        for (int x = 5; x < 155; ++x) {
            const std::uint32_t a = shot.getPixel(x, y), b = shot.getPixel(x + 160, y);
            if (a == b) ++c.equal;
            for (int shift = 8; shift < 32; shift += 8)
                c.largestStep = std::max(c.largestStep, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                                  static_cast<int>((b >> shift) & 0xff)));
        }
    return c;
}

// Filtering between texels rounds a little differently for the two formats, by a step or two of
// 255 at a few edges; everything else is the same to the bit.
void expectSameLook(const Pixmap& shot) {
    const Comparison c = compareBoxes(shot);
    EXPECT_LE(c.largestStep, 2);
    EXPECT_GE(c.equal, 150 * 190 * 99 / 100);
}

TEST(GreyTexture, AFontPageTakesHalfTheMemoryAndDrawsAsItsRgbaTwin) {
    Twins scene(bakeTestFont(outputFolder("texture-grey")));
    TestDriver driver(scene, smallWindow("grey texture test"));
    driver.step(1);
    const Texture& grey = *scene.font->pages().front().texture();
    EXPECT_EQ(grey.layout(), PixelLayout::GREY_ALPHA);
    EXPECT_EQ(grey.gpuBytes(), static_cast<std::size_t>(grey.width()) * grey.height() * 2);
    EXPECT_EQ(scene.twin->layout(), PixelLayout::RGBA);

    const Pixmap shot = driver.screenshot(screenshotFile("gfx-grey-twins.png"));
    // The glyphs show at all: the boxes hold more than the backdrop.
    EXPECT_GT(pixelsIn(shot, 5, 5, 150, 190, [](const Color& c) { return c.r > 0.5f; }), 200);
    expectSameLook(shot);

    // Drawn into, the grey page takes the red of the pixmap as its grey, and still matches the
    // twin drawn into with the same grey pixels.
    Pixmap patch(40, 30);
    patch.fill(Color::bytes(180, 180, 180, 140));
    const_cast<Texture&>(grey).draw(patch, 10, 20);
    scene.twin->draw(patch, 10, 20);
    expectSameLook(driver.screenshot(screenshotFile("gfx-grey-twins-drawn.png")));
}

} // namespace
