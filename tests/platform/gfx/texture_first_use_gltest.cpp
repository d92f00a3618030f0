// Atlas pages read and uploaded when first drawn: a page nothing drew costs no GPU object, the
// page a sprite is drawn from goes up with its own pixels at that draw, and a page image that is
// missing, of the wrong size or broken is reported naming its file. A page decoded ahead on
// another thread goes up with the same pixels, whether its job ran before the draw, runs at the
// same time or never ran; one that broke on that thread is reported at its draw as well.

#include "GfxFixtures.h"

#include "platform/app/TestDriver.h"
#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/TextureMemory.h"
#include "platform/gfx/BitmapFont.h"
#include "tools/font/FontBaker.h"
#include "platform/gfx/Viewport.h"

#include <epoxy/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace {

using namespace platform::gfx;
using namespace gfxtest;
using platform::app::Application;
using platform::app::TestDriver;

// Two pages of one atlas: a red square on the first, the four-colour quad on the second.
FileHandle twoPageAtlas(const FileHandle& folder) {
    solid(32, 32, Color::RED).writePng(folder.child("pages-1.png"));
    quadrants().writePng(folder.child("pages-2.png"));
    const FileHandle atlas = folder.child("pages.atlas");
    atlas.writeText("atlas 1\n"
                    "page pages-1.png 32 32 linear linear\n"
                    "region red -1 0 0 32 32 0 0 32 32\n"
                    "page pages-2.png 64 64 linear linear\n"
                    "region quad -1 0 0 64 64 0 0 64 64\n");
    return atlas;
}

std::vector<std::uint8_t> texels(const Texture& texture) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
    glBindTexture(GL_TEXTURE_2D, texture.glHandle());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

// Draws the quad of the second page each frame, and nothing of the first.
struct QuadOnly : platform::app::ApplicationListener {
    explicit QuadOnly(FileHandle atlasFile) : atlasFile(std::move(atlasFile)) {}
    void create(Application& app) override {
        backend = &app.graphics().renderBackend();
        atlas = TextureAtlas::load(atlasFile);
        loadedUploaded = atlas->textures()[0].isUploaded() || atlas->textures()[1].isUploaded();
        batch = std::make_unique<SpriteBatch>(*backend);
    }
    void resize(int w, int h) override { viewport.update(w, h, true); }
    void render(float) override {
        backend->clear(Color::BLACK);
        viewport.apply(*batch);
        batch->begin();
        batch->draw(*atlas->findRegion("quad"), 100, 50, 64, 64);
        batch->end();
    }

    FileHandle atlasFile;
    std::unique_ptr<TextureAtlas> atlas;
    std::unique_ptr<SpriteBatch> batch;
    ScreenViewport viewport;
    RenderBackend* backend = nullptr;
    bool loadedUploaded = true;
};

TEST(TextureFirstUse, OnlyThePageDrawnFromIsUploadedAndItShowsItsOwnPixels) {
    const FileHandle folder = outputFolder("texture-first-use/drawn");
    QuadOnly scene(twoPageAtlas(folder));
    TestDriver driver(scene, smallWindow("first use test"));
    driver.step(1);
    EXPECT_FALSE(scene.loadedUploaded) << "loading the atlas uploaded a page";
    const auto& pages = scene.atlas->textures();
    EXPECT_FALSE(pages[0].isUploaded());
    EXPECT_EQ(pages[0].gpuBytes(), 0u);
    EXPECT_FALSE(pages[0].isDetached());
    EXPECT_TRUE(pages[1].isUploaded());
    EXPECT_EQ(pages[1].gpuBytes(), 64u * 64u * 4u);

    const Pixmap shot = driver.screenshot(screenshotFile("gfx-first-use.png"));
    // The quad drawn at (100, 50) from its bottom-left corner, 64 pixels a side, y up.
    EXPECT_LT(distance(at(shot, 116, 98), QUAD_TOP_LEFT), 0.05f);
    EXPECT_LT(distance(at(shot, 148, 98), QUAD_TOP_RIGHT), 0.05f);
    EXPECT_LT(distance(at(shot, 116, 66), QUAD_BOTTOM_LEFT), 0.05f);
    EXPECT_LT(distance(at(shot, 148, 66), QUAD_BOTTOM_RIGHT), 0.05f);
    EXPECT_FALSE(pages[0].isUploaded());

    // Asked for, the other page goes up with exactly its file's pixels.
    EXPECT_EQ(texels(pages[0]), Pixmap::load(folder.child("pages-1.png")).pixels());
    EXPECT_TRUE(pages[0].isUploaded());
}

TEST(TextureFirstUse, AReleasedPageGoesUpAgainWithItsOwnPixelsAtItsNextDraw) {
    const FileHandle folder = outputFolder("texture-first-use/released");
    QuadOnly scene(twoPageAtlas(folder));
    TestDriver driver(scene, smallWindow("first use release test"));
    driver.step(1);
    const auto& pages = scene.atlas->textures();
    ASSERT_TRUE(pages[1].isUploaded());
    // Only the page that is up gives anything back.
    EXPECT_EQ(releaseTextureUploads(), 64u * 64u * 4u);
    EXPECT_FALSE(pages[0].isUploaded());
    EXPECT_FALSE(pages[1].isUploaded());
    EXPECT_EQ(pages[1].gpuBytes(), 0u);
    EXPECT_EQ(releaseTextureUploads(), 0u);

    driver.step(1);
    EXPECT_TRUE(pages[1].isUploaded());
    EXPECT_FALSE(pages[0].isUploaded());
    const Pixmap shot = driver.screenshot(screenshotFile("gfx-first-use-again.png"));
    EXPECT_LT(distance(at(shot, 116, 98), QUAD_TOP_LEFT), 0.05f);
    EXPECT_LT(distance(at(shot, 148, 66), QUAD_BOTTOM_RIGHT), 0.05f);
    EXPECT_EQ(texels(pages[1]), Pixmap::load(folder.child("pages-2.png")).pixels());
}

TEST(TextureFirstUse, APageDrawnSinceARoundStartedStaysUpAndTheOthersGo) {
    BlankListener blank;
    TestDriver driver(blank, smallWindow("first use round test"));
    const FileHandle folder = outputFolder("texture-first-use/round");
    quadrants().writePng(folder.child("quad.png"));
    Texture shared = Texture::onFirstUse(folder.child("quad.png"), 64, 64);
    Texture left = Texture::onFirstUse(folder.child("quad.png"), 64, 64);
    Texture comingIn = Texture::onFirstUse(folder.child("quad.png"), 64, 64);
    // The screen before draws two pages; the one coming in draws one of them and a page of its own.
    (void)shared.glHandle();
    (void)left.glHandle();
    const std::uint64_t round = startTextureRound();
    (void)shared.glHandle();
    (void)comingIn.glHandle();

    EXPECT_EQ(releaseTextureUploadsNotDrawnSince(round), 64u * 64u * 4u);
    EXPECT_TRUE(shared.isUploaded());
    EXPECT_TRUE(comingIn.isUploaded());
    EXPECT_FALSE(left.isUploaded());
    // The next round: the page not drawn in it goes, and comes back whole at its next draw.
    const std::uint64_t next = startTextureRound();
    (void)comingIn.glHandle();
    EXPECT_EQ(releaseTextureUploadsNotDrawnSince(next), 64u * 64u * 4u);
    EXPECT_FALSE(shared.isUploaded());
    EXPECT_TRUE(comingIn.isUploaded());
    EXPECT_EQ(texels(shared), quadrants().pixels());
}

TEST(TextureFirstUse, ATextureDrawnIntoOrMadeFromPixelsKeepsItsImage) {
    BlankListener blank;
    TestDriver driver(blank, smallWindow("first use kept test"));
    const FileHandle folder = outputFolder("texture-first-use/kept");
    quadrants().writePng(folder.child("quad.png"));
    Texture drawnInto = Texture::onFirstUse(folder.child("quad.png"), 64, 64);
    drawnInto.draw(solid(8, 8, Color::BLUE), 0, 0);
    Texture fromPixels(quadrants());
    Texture untouched = Texture::onFirstUse(folder.child("quad.png"), 64, 64);
    (void)untouched.glHandle();

    EXPECT_EQ(releaseTextureUploads(), 64u * 64u * 4u);
    EXPECT_FALSE(untouched.isUploaded());
    EXPECT_TRUE(drawnInto.isUploaded());
    EXPECT_TRUE(fromPixels.isUploaded());
    // The blue square drawn in is still there, on the first texels.
    const auto pixels = texels(drawnInto);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
    // A moved texture is released where it now lives, and its image read again when asked for.
    Texture moved = std::move(untouched);
    (void)moved.glHandle();
    EXPECT_TRUE(moved.isUploaded());
    EXPECT_EQ(releaseTextureUploads(), 64u * 64u * 4u);
    EXPECT_FALSE(moved.isUploaded());
    EXPECT_EQ(texels(moved), quadrants().pixels());
}

// The header stays whole; the image data after it does not.
void cutImageData(const FileHandle& file) {
    std::vector<unsigned char> bytes = file.readBytes();
    bytes.resize(bytes.size() / 2);
    file.writeBytes(bytes.data(), bytes.size());
}

struct FirstUseErrors : ::testing::Test {
    BlankListener blank;
    TestDriver driver{blank, smallWindow("first use errors test")};
    FileHandle folder = outputFolder("texture-first-use/errors");
};

TEST_F(FirstUseErrors, AMissingOrMisSizedPageIsRefusedWhenTheAtlasLoads) {
    const FileHandle atlas = twoPageAtlas(folder);
    folder.child("pages-2.png").remove();
    try {
        TextureAtlas::load(atlas);
        ADD_FAILURE() << "a missing page was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), folder.child("pages-2.png").pathString());
    }
    solid(64, 32, Color::BLUE).writePng(folder.child("pages-2.png"));
    try {
        TextureAtlas::load(atlas);
        ADD_FAILURE() << "a page of the wrong size was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), folder.child("pages-2.png").pathString());
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("64x32, expected 64x64")) << e.what();
    }
}

TEST_F(FirstUseErrors, APageThatWillNotDecodeIsReportedOnceAtItsFirstDrawNamingTheFile) {
    const FileHandle file = folder.child("broken.png");
    quadrants().writePng(file);
    Texture texture = Texture::onFirstUse(file, 64, 64);
    cutImageData(file);
    try {
        (void)texture.glHandle();
        ADD_FAILURE() << "a broken page was uploaded";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), file.pathString());
    }
    // Afterwards it draws as nothing instead of failing every frame.
    EXPECT_EQ(texture.glHandle(), 0u);
    EXPECT_FALSE(texture.isUploaded());
}

// A page decoded ahead: the job run before the first draw, on another thread, while the texture
// waits; run while the draw waits for it; or never started, the draw decoding it itself. Each
// goes up with the file's own pixels, and a job that comes after the draw does nothing.
TEST_F(FirstUseErrors, APageDecodedAheadGoesUpWithItsFilesPixelsWhicheverComesFirst) {
    const FileHandle file = folder.child("ahead.png");
    quadrants().writePng(file);
    const std::vector<std::uint8_t> expected = Pixmap::load(file).pixels();

    Texture before = Texture::onFirstUse(file, 64, 64);
    std::function<void()> job = before.decodeAhead();
    ASSERT_TRUE(job);
    EXPECT_TRUE(before.isDecodingAhead());
    EXPECT_FALSE(before.decodeAhead()) << "a second job for one image";
    std::thread(job).join();
    EXPECT_FALSE(before.isUploaded()) << "decoding ahead uploaded";
    EXPECT_EQ(texels(before), expected);
    EXPECT_FALSE(before.isDecodingAhead());
    EXPECT_FALSE(before.decodeAhead()) << "a job for an image that is up";

    Texture together = Texture::onFirstUse(file, 64, 64);
    std::thread beside(together.decodeAhead());
    EXPECT_EQ(texels(together), expected);
    beside.join();

    Texture never = Texture::onFirstUse(file, 64, 64);
    std::function<void()> late = never.decodeAhead();
    EXPECT_EQ(texels(never), expected);
    late();
    EXPECT_EQ(texels(never), expected);

    // Dropped before its draw, the image is decoded at the draw as without it.
    Texture dropped = Texture::onFirstUse(file, 64, 64);
    std::function<void()> unwanted = dropped.decodeAhead();
    unwanted();
    EXPECT_EQ(dropImagesDecodedAhead(), 1u);
    EXPECT_FALSE(dropped.isDecodingAhead());
    EXPECT_EQ(texels(dropped), expected);
}

TEST_F(FirstUseErrors, APageThatBrokeWhileDecodedAheadIsReportedAtItsFirstDrawNamingTheFile) {
    const FileHandle file = folder.child("broken-ahead.png");
    quadrants().writePng(file);
    Texture texture = Texture::onFirstUse(file, 64, 64);
    cutImageData(file);
    std::thread(texture.decodeAhead()).join();
    try {
        (void)texture.glHandle();
        ADD_FAILURE() << "a page broken on the other thread was uploaded";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), file.pathString());
    }
    EXPECT_EQ(texture.glHandle(), 0u);
    EXPECT_FALSE(texture.isUploaded());
}

// A font's first page goes up as it is loaded, since every text draws from it; a later page (the
// letters of players' names) only when a glyph on it is first drawn.
struct FontText : platform::app::ApplicationListener {
    explicit FontText(FileHandle fnt) : fnt(std::move(fnt)) {}
    void create(Application& app) override {
        backend = &app.graphics().renderBackend();
        font = BitmapFont::load(fnt);
        batch = std::make_unique<SpriteBatch>(*backend);
    }
    void resize(int w, int h) override { viewport.update(w, h, true); }
    void render(float) override {
        backend->clear(Color::BLACK);
        viewport.apply(*batch);
        batch->begin();
        font->draw(*batch, text, 10, 100);
        batch->end();
    }

    FileHandle fnt;
    std::string text = "Abc";
    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<SpriteBatch> batch;
    ScreenViewport viewport;
    RenderBackend* backend = nullptr;
};

TEST(TextureFirstUse, AFontsLaterPagesGoUpWhenALetterOnThemIsFirstDrawn) {
    const FileHandle folder = outputFolder("texture-first-use/font");
    tools::font::BakeOptions options;
    options.size = 24;
    options.characters = "Abc";
    options.pagedCharacters = "\xce\xb1\xce\xb2\xce\xb3\xd0\xb0\xd0\xb1\xd0\xb2"; // three Greek, three Cyrillic
    tools::font::writeFont(tools::font::bake(FileHandle("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "f", options),
                           folder, "f");
    FontText scene(folder.child("f.fnt"));
    TestDriver driver(scene, smallWindow("font first use test"));
    driver.step(1);
    const auto& pages = scene.font->pages();
    ASSERT_GT(pages.size(), 1u);
    EXPECT_TRUE(pages[0].texture()->isUploaded());
    for (std::size_t p = 1; p < pages.size(); ++p) EXPECT_FALSE(pages[p].texture()->isUploaded()) << p;

    scene.text = "A\xce\xb2" "c"; // Abc with a Greek beta
    driver.step(1);
    const auto betaPage = static_cast<std::size_t>(scene.font->data().glyph(U'\u03B2')->page);
    ASSERT_GT(betaPage, 0u);
    EXPECT_TRUE(pages[betaPage].texture()->isUploaded());
}

} // namespace
