// One frame of everything the 2D renderer draws, on a real window under Mesa's software GL:
// atlas sprites (tinted, flipped, rotated, scaled), a nine-patch, wrapped centred text with
// colour markup, the built-in font, explicit texture coordinates, a shader fill, shapes and
// alpha blending. The screenshot goes to <build>/screenshots/gfx-render.png.

#include "GfxFixtures.h"

#include "platform/app/TestDriver.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/Viewport.h"

#include "CountingAllocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>


namespace {

using namespace platform::gfx;
using platform::app::Application;
using platform::app::ApplicationListener;
using platform::app::TestDriver;
using platform::app::WindowConfig;
using namespace gfxtest;

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
const Color BACKGROUND = Color::bytes(26, 26, 31);

const char* FILL_FRAGMENT = R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoords;
uniform sampler2D u_texture;
uniform vec4 u_fill;
uniform vec4 u_fillEnd;
uniform vec2 u_span; // left edge and width of the fill, in window pixels
out vec4 fragColor;
void main() {
    float t = clamp((gl_FragCoord.x - u_span.x) / u_span.y, 0.0, 1.0);
    fragColor = mix(u_fill, u_fillEnd, t) * v_color * texture(u_texture, v_texCoords);
}
)";

const char* MARKUP_TEXT = "Tessaria [#ff3030]red words[] wrap and stay centred";

struct Scene : ApplicationListener {
    FileHandle atlasFile, fontFile;
    std::unique_ptr<TextureAtlas> atlas;
    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<BitmapFont> builtIn;
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<ShapeRenderer> shapes;
    std::unique_ptr<ShaderProgram> fill;
    ScreenViewport viewport;
    RenderBackend* backend = nullptr;
    std::vector<AtlasRegion*> sparks;
    GlyphLayout markupLayout;
    GlyphLayout builtInLayout;
    int sprites = 0; // > 0: draw only that many sprites (the draw-call count)

    Scene(FileHandle atlasFile, FileHandle fontFile) : atlasFile(std::move(atlasFile)), fontFile(std::move(fontFile)) {}

    void create(Application& app) override {
        backend = &app.graphics().renderBackend();
        atlas = TextureAtlas::load(atlasFile);
        sparks = atlas->findRegions("spark");
        font = BitmapFont::load(fontFile);
        font->setMarkupEnabled(true);
        builtIn = BitmapFont::createDefault();
        batch = std::make_unique<SpriteBatch>(*backend);
        shapes = std::make_unique<ShapeRenderer>(*backend);
        fill = std::make_unique<ShaderProgram>(ShaderProgram::defaultSpriteVertexSource(), FILL_FRAGMENT, "fill");
    }

    void resize(int w, int h) override { viewport.update(w, h, true); }

    void render(float) override {
        backend->clear(BACKGROUND);
        viewport.apply(*batch);
        batch->begin();
        if (sprites > 0)
            drawSprites();
        else
            drawScene();
        batch->end();
        if (sprites == 0) drawShapes();
    }

    void drawSprites() {
        const AtlasRegion& quad = *atlas->findRegion("quad");
        for (int i = 0; i < sprites; ++i)
            batch->draw(quad, static_cast<float>((i * 37) % 760), static_cast<float>((i * 53) % 560), 8, 8, 16, 16, 1, 1,
                        static_cast<float>(i % 360));
    }

    void drawScene() {
        AtlasRegion& quad = *atlas->findRegion("quad");
        // Plain, tinted, flipped, rotated and scaled.
        batch->setColor(Color::WHITE);
        batch->draw(quad, 40, 480);
        batch->setColor(Color(0.5f, 0.5f, 0.5f, 1));
        batch->draw(quad, 140, 480);
        batch->setColor(Color::WHITE);
        quad.flip(true, false);
        batch->draw(quad, 240, 480);
        quad.flip(true, false);
        batch->draw(quad, 340, 480, 32, 32, 64, 64, 1, 1, 90);
        batch->draw(quad, 440, 420, 0, 0, 64, 64, 2, 2, 0);
        batch->draw(*sparks[0], 600, 500);
        batch->draw(*sparks[1], 620, 500);

        // A nine-patch panel, and a half-transparent white square blended over its face.
        const NinePatch panel = *atlas->createPatch("panel");
        panel.draw(*batch, 40, 250, 300, 150);
        const AtlasRegion& white = *atlas->findRegion("white");
        batch->setColor(Color(1, 1, 1, 0.5f));
        batch->draw(white, 200, 280, 40, 40);
        batch->setColor(Color::WHITE);

        // Wrapped, centred text with a colour, and the built-in font.
        markupLayout.setText(*font, MARKUP_TEXT, Color::WHITE, 380, Align::center, true);
        font->draw(*batch, markupLayout, 380, 400);
        builtInLayout.setText(*builtIn, "BUILT-IN FONT 42");
        builtIn->draw(*batch, builtInLayout, 40, 200);
        builtIn->draw(*batch, "the quick brown fox: jumps {over} [lazy] dogs?!", 40, 70);

        // The top-right quadrant of the quad only, by explicit texture coordinates.
        const float uMid = (quad.u() + quad.u2()) / 2, vMid = (quad.v() + quad.v2()) / 2;
        batch->draw(*quad.texture(), 400, 150, 60, 60, uMid, vMid, quad.u2(), quad.v());

        // Shader fills: a gradient, then a second fill whose uniforms change between the draws.
        batch->setShader(fill.get());
        fill->setUniformf("u_fill", 0.1f, 0.2f, 0.9f, 1);
        fill->setUniformf("u_fillEnd", 0.9f, 0.2f, 0.1f, 1);
        fill->setUniformf("u_span", 480, 200);
        batch->draw(white, 480, 160, 200, 50);
        fill->setUniformf("u_fill", 0.2f, 0.9f, 0.3f, 1);
        fill->setUniformf("u_fillEnd", 0.2f, 0.9f, 0.3f, 1);
        batch->draw(white, 480, 100, 200, 40);
        batch->setShader(nullptr);
    }

    void drawShapes() {
        viewport.apply(*shapes);
        shapes->begin(ShapeRenderer::ShapeType::Filled);
        shapes->setColor(Color::ORANGE);
        shapes->rect(700, 40, 60, 60);
        shapes->set(ShapeRenderer::ShapeType::Line);
        shapes->setColor(Color::WHITE);
        shapes->rect(690.5f, 30.5f, 80, 80);
        shapes->end();
    }
};

WindowConfig windowConfig() {
    WindowConfig c;
    c.title = "gfx render test";
    c.windowedWidth = WIDTH;
    c.windowedHeight = HEIGHT;
    c.vsync = false;
    c.focusOnShow = false;
    return c;
}

struct RenderTest : ::testing::Test {
    static void SetUpTestSuite() {
        const FileHandle folder = outputFolder("gfx-render");
        atlasFile() = bakeTestAtlas(folder);
        fontFile() = bakeTestFont(folder);
    }
    static FileHandle& atlasFile() {
        static FileHandle f;
        return f;
    }
    static FileHandle& fontFile() {
        static FileHandle f;
        return f;
    }
    Scene scene{atlasFile(), fontFile()};
};

void expectColor(const Pixmap& shot, float x, float y, const Color& expected, const char* what, float tolerance = 6) {
    const Color got = at(shot, x, y);
    EXPECT_LE(distance(got, expected), tolerance)
        << what << " at (" << x << ", " << y << "): got " << got.toHex() << ", expected " << expected.toHex();
}

TEST_F(RenderTest, DrawsWhatItWasAsked) {
    TestDriver driver(scene, windowConfig());
    driver.step(1);
    const Pixmap shot = driver.screenshot(screenshotFile("gfx-render.png"));
    ASSERT_EQ(shot.width(), WIDTH);
    ASSERT_EQ(shot.height(), HEIGHT);

    expectColor(shot, 5, 5, BACKGROUND, "background");
    // Plain: the image's top row is at the top.
    expectColor(shot, 56, 528, QUAD_TOP_LEFT, "plain top-left");
    expectColor(shot, 88, 528, QUAD_TOP_RIGHT, "plain top-right");
    expectColor(shot, 56, 496, QUAD_BOTTOM_LEFT, "plain bottom-left");
    expectColor(shot, 88, 496, QUAD_BOTTOM_RIGHT, "plain bottom-right");
    // Tinted by half.
    expectColor(shot, 156, 528, Color(QUAD_TOP_LEFT.r * 0.5f, QUAD_TOP_LEFT.g * 0.5f, QUAD_TOP_LEFT.b * 0.5f), "tinted", 3);
    // Mirrored left to right.
    expectColor(shot, 256, 528, QUAD_TOP_RIGHT, "flipped top-left");
    expectColor(shot, 288, 528, QUAD_TOP_LEFT, "flipped top-right");
    // Turned a quarter counter-clockwise: the top-left quadrant went to the bottom-left.
    expectColor(shot, 356, 496, QUAD_TOP_LEFT, "rotated bottom-left");
    expectColor(shot, 388, 496, QUAD_BOTTOM_LEFT, "rotated bottom-right");
    expectColor(shot, 356, 528, QUAD_TOP_RIGHT, "rotated top-left");
    // Twice the size from the lower-left corner.
    expectColor(shot, 450, 540, QUAD_TOP_LEFT, "scaled top-left");
    expectColor(shot, 560, 430, QUAD_BOTTOM_RIGHT, "scaled bottom-right");
    // Numbered frames in index order.
    expectColor(shot, 608, 508, Color::MAGENTA, "frame 0");
    expectColor(shot, 628, 508, Color::CYAN, "frame 1");

    // Nine-patch: the rim keeps its 12 pixels, the face fills the rest.
    expectColor(shot, 46, 325, PANEL_RIM, "panel left rim");
    expectColor(shot, 334, 325, PANEL_RIM, "panel right rim");
    expectColor(shot, 190, 395, PANEL_RIM, "panel top rim");
    expectColor(shot, 60, 325, PANEL_FACE, "panel face near the rim");
    expectColor(shot, 300, 380, PANEL_FACE, "panel face");
    // Half-transparent white over the face: source alpha, one minus source alpha.
    expectColor(shot, 220, 300, PANEL_FACE.lerp(Color::WHITE, 0.5f), "blended", 3);

    // Explicit texture coordinates: only the top-right quadrant, whole.
    expectColor(shot, 404, 154, QUAD_TOP_RIGHT, "uv lower-left");
    expectColor(shot, 456, 206, QUAD_TOP_RIGHT, "uv upper-right");
    expectColor(shot, 430, 180, QUAD_TOP_RIGHT, "uv centre");

    // Shader fills: a left-to-right gradient, and the second fill in its own colour.
    expectColor(shot, 481, 185, Color(0.1f, 0.2f, 0.9f), "gradient left", 8);
    expectColor(shot, 678, 185, Color(0.9f, 0.2f, 0.1f), "gradient right", 8);
    expectColor(shot, 580, 185, Color(0.5f, 0.2f, 0.5f), "gradient middle", 8);
    expectColor(shot, 580, 120, Color(0.2f, 0.9f, 0.3f), "second fill", 3);

    // Shapes.
    expectColor(shot, 730, 70, Color::ORANGE, "filled rectangle", 3);
    expectColor(shot, 690, 70, Color::WHITE, "outline", 3);

    // Wrapped centred text: the ink lies in the layout's box, centred on its line width.
    const GlyphLayout& layout = scene.markupLayout;
    EXPECT_GE(layout.lineCount(), 2);
    const Box ink = inkBox(shot, 370, 380 - layout.height - 20, 770, 410, BACKGROUND);
    ASSERT_GT(ink.width(), 0);
    EXPECT_GE(ink.left, 380 - 2);
    EXPECT_LE(ink.right, 760 + 2);
    EXPECT_NEAR(ink.top, 400, 3);                              // the capitals reach the top
    EXPECT_NEAR(ink.bottom, 400 - layout.height, scene.font->getLineHeight() * 0.4f); // descenders
    EXPECT_NEAR((ink.left + ink.right) / 2, 570, 8);
    EXPECT_GE(ink.width(), layout.width - 4);
    int red = 0;
    for (float y = ink.bottom; y < ink.top; ++y)
        for (float x = ink.left; x < ink.right; ++x) {
            const Color c = at(shot, x, y);
            if (c.r > 0.8f && c.g < 0.35f && c.b < 0.35f) ++red;
        }
    EXPECT_GT(red, 30) << "the marked-up words are red";

    // The built-in font.
    const Box builtIn = inkBox(shot, 30, 170, 300, 210, BACKGROUND);
    EXPECT_NEAR(builtIn.left, 40, 1);
    EXPECT_NEAR(builtIn.top, 200, 1);
    EXPECT_NEAR(builtIn.height(), scene.builtIn->getCapHeight(), 1);
    EXPECT_NEAR(builtIn.width(), scene.builtInLayout.width, 2 * scene.builtIn->getSpaceXadvance());
}

TEST_F(RenderTest, TwoThousandSpritesFromOnePageTakeOneDrawCall) {
    scene.sprites = 2000;
    TestDriver driver(scene, windowConfig());
    driver.step(1);
    scene.backend->resetDrawCalls();
    driver.step(1);
    EXPECT_EQ(scene.backend->drawCalls(), 1);
    EXPECT_EQ(scene.batch->maxSpritesInBatch(), 2000);
}

TEST_F(RenderTest, AnUnchangingSceneAllocatesNothingAfterItsFirstFrame) {
    TestDriver driver(scene, windowConfig());
    driver.step(1);
    long counted = 0;
    {
        allocationcount::AllocationCounter counter;
        driver.step(100);
        counted = counter.count();
    }
    EXPECT_EQ(counted, 0);
}

} // namespace
