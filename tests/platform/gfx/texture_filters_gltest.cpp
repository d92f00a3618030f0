// Texture filters as the driver holds them: plain textures and font pages filtered linearly
// without a mipmap chain, and a mipmap filter (given at upload, later, or by an atlas page) with
// its chain built down to one texel.

#include "GfxFixtures.h"

#include "GfxFixtures.h"

#include "platform/app/TestDriver.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureAtlas.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using namespace platform::gfx;
using namespace gfxtest;

// The driver is built from the listener, so blank is declared first and outlives it. The raw GL
// calls in the helpers below need a current context, so they may run only while a driver exists.
struct TextureFilters : ::testing::Test {
    BlankListener blank;
    platform::app::TestDriver driver{blank, smallWindow("texture filters test")};
};

// Defaulted equality compares both filters and the chain in one EXPECT_EQ.
struct GlState {
    int minFilter = 0, magFilter = 0;
    int level1Width = 0; // 0: no mipmap chain
    bool operator==(const GlState&) const = default;
};

// Asks GL itself instead of the Texture's own fields, so a filter that was stored but never sent
// to the driver would show up here.
GlState stateOf(const Texture& texture) {
    GlState s;
    glBindTexture(GL_TEXTURE_2D, texture.glHandle());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &s.magFilter);
    // Level 1 of a 64 pixel wide texture is 32 wide; a level that was never specified reports 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &s.level1Width);
    glBindTexture(GL_TEXTURE_2D, 0);
    return s;
}

// The one texel of a 64 x 64 texture's last mipmap level.
std::array<std::uint8_t, 4> smallestLevel(const Texture& texture) {
    std::array<std::uint8_t, 4> texel{};
    glBindTexture(GL_TEXTURE_2D, texture.glHandle());
    // Halving 64 six times gives 1, so level 6 is a single texel and its four RGBA bytes just fill
    // the array. For a texture of another size the level number would have to change.
    glGetTexImage(GL_TEXTURE_2D, 6, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texel;
}

// Left half red, right half blue: every mipmap level averages to purple.
Pixmap halves() {
    Pixmap p(64, 64);
    p.fill(Color::bytes(255, 0, 0));
    // The edge at x = 32 lies on a texel border down to the 2 x 2 level, so with box filtering the
    // colours first mix in the last level.
    p.fillRectangle(32, 0, 32, 64, Color::bytes(0, 0, 255));
    return p;
}

// Half of 255 is 127.5, and the tolerance of 2 lets a driver round either way. Alpha is not
// checked.
void expectPurple(const std::array<std::uint8_t, 4>& texel) {
    EXPECT_NEAR(texel[0], 128, 2);
    EXPECT_NEAR(texel[1], 0, 2);
    EXPECT_NEAR(texel[2], 128, 2);
}

TEST_F(TextureFilters, EachWayOfGivingAFilterReachesTheDriver) {
    struct Case {
        const char* name;
        TextureParams params;
        GlState state;
    };
    // The last row keeps a plain linear filter and sets genMipMaps, so the chain must come from
    // the flag alone; the two rows before it set only a mipmap filter.
    const Case cases[] = {
        {"default", {}, {GL_NEAREST, GL_NEAREST, 0}},
        {"linear", TextureParams::linear(), {GL_LINEAR, GL_LINEAR, 0}},
        {"trilinear", {TextureFilter::MipMapLinearLinear, TextureFilter::Linear}, {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 32}},
        {"mipmap nearest", {TextureFilter::MipMapLinearNearest, TextureFilter::Nearest},
         {GL_LINEAR_MIPMAP_NEAREST, GL_NEAREST, 32}},
        {"chain asked for", {.minFilter = TextureFilter::Linear, .magFilter = TextureFilter::Linear, .genMipMaps = true},
         {GL_LINEAR, GL_LINEAR, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture texture(halves(), c.params, c.name);
        EXPECT_EQ(stateOf(texture), c.state);
        // Rows without a chain have no level 6 to read back.
        if (c.state.level1Width > 0) expectPurple(smallestLevel(texture));
    }

    // A mipmap filter given later builds the chain then.
    Texture later(halves(), TextureParams::linear(), "later");
    // The texture went up with a plain linear filter, so its chain has to be built from the image
    // already on the GPU or held by the texture.
    later.setFilter(TextureFilter::MipMapLinearLinear, TextureFilter::Linear);
    EXPECT_EQ(stateOf(later), (GlState{GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 32}));
    expectPurple(smallestLevel(later));
}

TEST_F(TextureFilters, FontPagesAreLinearAndAtlasPagesTakeTheirFilesFilters) {
    const FileHandle folder = outputFolder("texture-filters");
    const auto font = BitmapFont::load(bakeTestFont(folder));
    ASSERT_FALSE(font->pages().empty());
    for (const auto& page : font->pages()) EXPECT_EQ(stateOf(*page.texture()), (GlState{GL_LINEAR, GL_LINEAR, 0}));

    halves().writePng(folder.child("halves.png"));
    const FileHandle atlasFile = folder.child("filters.atlas");
    // Both pages name the same image with different filters, so the filter has to follow the page
    // entry and not the file.
    atlasFile.writeText("atlas 1\n"
                        "page halves.png 64 64 mipmap linear\n"
                        "region all -1 0 0 64 64 0 0 64 64\n"
                        "page halves.png 64 64 linear linear\n"
                        "region again -1 0 0 64 64 0 0 64 64\n");
    const auto atlas = TextureAtlas::load(atlasFile);
    // An ASSERT, because the lines below index both pages.
    ASSERT_EQ(atlas->textures().size(), 2u);
    EXPECT_EQ(stateOf(atlas->textures()[0]), (GlState{GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 32}));
    expectPurple(smallestLevel(atlas->textures()[0]));
    EXPECT_EQ(stateOf(atlas->textures()[1]), (GlState{GL_LINEAR, GL_LINEAR, 0}));
}

} // namespace
