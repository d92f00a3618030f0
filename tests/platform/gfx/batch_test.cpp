// The sprite batch and shape renderer over the recording backend: what reaches the device,
// and when.

#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureRegion.h"

#include <gtest/gtest.h>

using namespace platform::gfx;

namespace {

// Sprites and shapes are sent through the renderers into a backend that only records, and the
// tests then read back its draws and quads. A flush shows as a new entry in draws(), so most
// checks count entries after end() or around a single change. Declaration order matters: the batch
// is built on the backend and the region on the page, so each must come after what it refers to.
struct BatchFixture : ::testing::Test {
    RecordingRenderBackend backend;
    SpriteBatch batch{backend};
    Texture page = Texture::detached(256, 256, "page");
    Texture other = Texture::detached(64, 64, "other");
    TextureRegion region{page, 0, 0, 32, 16};
};

// Position, scale, rotation and colour differ from sprite to sprite, yet none of them may split
// the batch. The sprites fill a grid of 40 columns and 50 rows, so sprite 41 lands at (10, 10).
TEST_F(BatchFixture, TwoThousandSpritesFromOnePageAreOneDrawCall) {
    batch.begin();
    for (int i = 0; i < 2000; ++i) {
        batch.setColor(Color(i % 2 ? 1.0f : 0.5f, 1, 1, 1)); // colour changes never flush
        batch.draw(region, static_cast<float>(i % 40) * 10, static_cast<float>(i / 40) * 10, 16, 16, 32, 16, 1.5f, 1.5f,
                   static_cast<float>(i));
    }
    batch.end();
    // This must be an ASSERT: the lines below index draws()[0], which does not exist when nothing
    // was recorded.
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].quadCount(), 2000);
    EXPECT_EQ(backend.draws()[0].texture, &page);
    EXPECT_EQ(batch.renderCalls(), 1);
}

// Under a probe, a drawn screen only names its textures, each at every flush of it: nothing
// reaches the device, nor the draw count; without it, draws go on as before.
TEST_F(BatchFixture, UnderAProbeDrawsOnlyNameTheirTextures) {
    ShapeRenderer shapes(backend);
    std::vector<const Texture*> named;
    // The probe holds a reference to a local vector, while the backend belongs to the fixture and
    // outlives it.
    backend.setProbe([&](const Texture* texture) { named.push_back(texture); });
    EXPECT_TRUE(backend.isProbing());
    batch.begin();
    batch.draw(region, 0, 0);
    batch.draw(other, 0, 0);
    batch.draw(region, 5, 5);
    batch.end();
    shapes.begin(ShapeRenderer::ShapeType::Filled);
    shapes.rect(0, 0, 10, 10);
    shapes.end();
    // Going from page to other flushes page, going back flushes other, and end() flushes page
    // again, so page is named twice. The filled rectangle adds no entry, since shapes have no
    // texture.
    EXPECT_EQ(named, (std::vector<const Texture*>{&page, &other, &page}));
    EXPECT_TRUE(backend.draws().empty());
    EXPECT_EQ(backend.drawCalls(), 0);

    // An empty function ends the probing. The list must then stay at three names while the next
    // batch reaches draws() again.
    backend.setProbe({});
    EXPECT_FALSE(backend.isProbing());
    batch.begin();
    batch.draw(region, 0, 0);
    batch.end();
    EXPECT_EQ(named.size(), 3u);
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].texture, &page);
}

// The steps run in order inside one open batch and build on each other: "same shader again" needs
// the shader set just before it, and the uniform step needs that shader to be current.
TEST_F(BatchFixture, FlushesOnlyOnTextureShaderBlendProjectionOrWhenFull) {
    ShaderProgram shader = ShaderProgram::detached("custom");
    struct Step {
        const char* what;
        std::function<void()> change;
        bool flushes;
    };
    const std::vector<Step> steps = {
        {"same texture", [&] {}, false},
        {"colour", [&] { batch.setColor(Color::RED); }, false},
        {"transform", [&] { batch.setTransformMatrix(Affine2::translation(5, 5)); }, false},
        {"texture", [&] { batch.draw(other, 0, 0); }, true},
        {"shader", [&] { batch.setShader(&shader); }, true},
        {"same shader again", [&] { batch.setShader(&shader); }, false},
        {"uniform of the current shader", [&] { shader.setUniformf("u_fill", 0.5f); }, true},
        {"default shader", [&] { batch.setShader(nullptr); }, true},
        {"blend function", [&] { batch.setBlendFunction(BlendFactor::SrcAlpha, BlendFactor::One); }, true},
        {"same blend function", [&] { batch.setBlendFunction(BlendFactor::SrcAlpha, BlendFactor::One); }, false},
        {"blending off", [&] { batch.disableBlending(); }, true},
        {"projection", [&] { batch.setProjectionMatrix(Affine2::scaling(0.01f, 0.01f)); }, true},
    };
    batch.begin();
    batch.draw(region, 0, 0);
    for (const Step& step : steps) {
        // Counting before the change catches a flush made either by the change itself or by the
        // draw after it. The texture step causes two, one for page and one for other, hence the
        // test for growth and not for exactly one.
        const std::size_t before = backend.draws().size();
        step.change();
        batch.draw(region, 0, 0);
        const bool flushed = backend.draws().size() > before;
        EXPECT_EQ(flushed, step.flushes) << step.what;
    }
    batch.end();
}

TEST_F(BatchFixture, AFullBatchFlushesAndKeepsGoing) {
    // This batch has its own limit of 100 sprites but shares the fixture's backend. 250 sprites
    // then go out as 100, 100 and 50, the last part at end().
    SpriteBatch small(backend, 100);
    small.begin();
    for (int i = 0; i < 250; ++i) small.draw(region, 0, 0);
    small.end();
    ASSERT_EQ(backend.draws().size(), 3u);
    EXPECT_EQ(backend.draws()[0].quadCount(), 100);
    EXPECT_EQ(backend.draws()[2].quadCount(), 50);
    EXPECT_EQ(small.maxSpritesInBatch(), 100);
}

TEST_F(BatchFixture, ADrawnDrawBeforeAUniformChangeKeepsTheOldValue) {
    // The quads submitted under a uniform value must reach the device before the value changes.
    ShaderProgram shader = ShaderProgram::detached("fill");
    batch.begin();
    batch.setShader(&shader);
    // No quad is waiting yet, so setting the uniform here must not record a draw. Only the second
    // change, with one quad pending, and end() do, which makes two.
    shader.setUniformf("u_amount", 0.25f);
    batch.draw(region, 0, 0);
    shader.setUniformf("u_amount", 0.75f);
    batch.draw(region, 10, 0);
    batch.end();
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].shader, &shader);
    EXPECT_EQ(backend.draws()[0].quadCount(), 1);
}

TEST_F(BatchFixture, QuadsCarryPositionColourAndTextureCoordinates) {
    batch.begin();
    batch.setColor(Color(1, 0, 0, 0.5f));
    batch.draw(region, 10, 20);                                  // pixel size 32 x 16
    // The origin is (0, 0), so scaling 10 x 10 by 2 and 3 leaves the corner in place and gives 20
    // x 30.
    batch.draw(region, 0, 0, 0, 0, 10, 10, 2, 3, 0);             // scaled
    batch.draw(page, 5, 5, 10, 10, 0.25f, 0.75f, 0.5f, 0.5f);     // explicit coordinates
    // The matrix applies from here on: the three quads already submitted keep their untranslated
    // positions, and only the fourth moves to (100, 200).
    batch.setTransformMatrix(Affine2::translation(100, 200));
    batch.draw(region, 0, 0, 4, 4);
    batch.end();
    const auto quads = backend.quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].bounds(), (Rectangle{10, 20, 32, 16}));
    // The expected colour takes the same trip through the packed form, because an alpha of 0.5 may
    // not survive it exactly.
    EXPECT_EQ(quads[0].color(), Color::fromPacked(Color(1, 0, 0, 0.5f).toPacked()));
    // Bottom-left takes (u, v2), top-left (u, v): the image's top row is drawn at the top.
    EXPECT_FLOAT_EQ(quads[0].corners[0].v, region.v2());
    EXPECT_FLOAT_EQ(quads[0].corners[1].v, region.v());
    EXPECT_EQ(quads[1].bounds(), (Rectangle{0, 0, 20, 30}));
    // With explicit coordinates the first pair goes to the bottom-left corner as given and the
    // second pair to the opposite one, so v is 0.75 at the bottom and 0.5 at the top.
    EXPECT_FLOAT_EQ(quads[2].corners[0].u, 0.25f);
    EXPECT_FLOAT_EQ(quads[2].corners[0].v, 0.75f);
    EXPECT_FLOAT_EQ(quads[2].corners[2].u, 0.5f);
    EXPECT_FLOAT_EQ(quads[2].corners[2].v, 0.5f);
    EXPECT_EQ(quads[3].bounds(), (Rectangle{100, 200, 4, 4}));
}

TEST_F(BatchFixture, RotationTurnsCounterClockwiseAboutTheOrigin) {
    batch.begin();
    batch.draw(region, 0, 0, 0, 0, 10, 4, 1, 1, 90);
    batch.end();
    const auto quads = backend.quads();
    ASSERT_EQ(quads.size(), 1u);
    const Rectangle b = quads[0].bounds();
    // A quarter turn takes (x, y) to (-y, x), so the 10 x 4 rectangle covers x from -4 to 0 and y
    // from 0 to 10. The sine and cosine are rounded, so the comparison needs a tolerance.
    EXPECT_NEAR(b.x, -4, 1e-4);
    EXPECT_NEAR(b.y, 0, 1e-4);
    EXPECT_NEAR(b.width, 4, 1e-4);
    EXPECT_NEAR(b.height, 10, 1e-4);
    // The bottom-right corner (10, 0) went to (0, 10).
    EXPECT_NEAR(quads[0].corners[3].x, 0, 1e-4);
    EXPECT_NEAR(quads[0].corners[3].y, 10, 1e-4);
}

TEST_F(BatchFixture, ColourIsHeldByValue) {
    Color c = Color::GREEN;
    batch.setColor(c);
    // Changing the caller's colour after setColor() must not reach the batch, nor may changing the
    // copy that getColor() gave out.
    c.r = 1;
    EXPECT_EQ(batch.getColor(), Color::GREEN);
    Color got = batch.getColor();
    got.b = 1;
    EXPECT_NE(got, batch.getColor());
    EXPECT_EQ(batch.getColor(), Color::GREEN);
}

TEST(ShapeRendererTest, LinesAndFilledRectanglesGoOutAsTheirPrimitives) {
    RecordingRenderBackend backend;
    ShapeRenderer shapes(backend);
    shapes.begin(ShapeRenderer::ShapeType::Line);
    shapes.setColor(Color::YELLOW);
    shapes.line(0, 0, 10, 10);
    shapes.rect(0, 0, 5, 5);
    // A filled rectangle in the middle of a Line session needs triangles, so it becomes a draw of
    // its own after the lines.
    shapes.filledRect(1, 1, 2, 2);
    shapes.end();
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].primitive, ShapePrimitive::Lines);
    // The line has two vertices and the outline has four edges of two vertices each. The filled
    // rectangle below is two triangles, hence six.
    EXPECT_EQ(backend.draws()[0].vertexCount, 2u + 8u);
    EXPECT_EQ(backend.draws()[1].primitive, ShapePrimitive::Triangles);
    EXPECT_EQ(backend.draws()[1].vertexCount, 6u);
    EXPECT_EQ(Color::fromPacked(backend.shapeVertices()[0].color), Color::YELLOW);
    // Drawing triangles on the way must not change the type that begin() was given.
    EXPECT_EQ(shapes.getCurrentType(), ShapeRenderer::ShapeType::Line);
}

} // namespace
