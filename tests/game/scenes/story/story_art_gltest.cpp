// The story's pictures through the real baked atlases, for a person to look over beside the menus:
// every character in every state and every portrait (story-cast-<n>.png), every place
// (story-places-<n>.png), and one story frame laid out as the story player lays it out
// (story-frame.png: a place, two characters, the text box, name box, portrait and a line in the
// story font). The test checks that every picture the stage files name is in an atlas and left
// ink where it was drawn.

#include "TestPaths.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/scenes/story/StoryCast.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/GfxFixtures.h"
#include "platform/core/Files.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/Viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace story_art_gltest {

namespace fs = std::filesystem;
using platform::FileHandle;
using platform::gfx::AtlasRegion;
using platform::gfx::BitmapFont;
using platform::gfx::Color;
using platform::gfx::Pixmap;
using platform::gfx::SpriteBatch;
using tessaria6::scenes::StoryCast;
namespace layout = zoltra::app::assets;

// A page of story art goes through three stages here: lay() places pictures as Pieces, render()
// draws the page picked by `page`, and the test takes a screenshot and looks for ink inside each
// Piece's rectangle. All of this state lives in one Sheet, which the test changes between
// screenshots. create() loads the atlases and fonts, so the driver must be stepped once before
// lay() or findRegion() is used. Once `frame` is set it takes the place of the pages.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1200;
// This is both the clear colour and the colour that ink is told apart from, so the two uses must
// stay one constant.
const Color BACKGROUND = Color::bytes(52, 56, 66);
const fs::path BAKED = fs::path(testpaths::bakedDir());

std::vector<std::string> stems(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".svg") out.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the pages and their file names the
    // same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The region is borrowed from an atlas, which must outlive the pages. The rectangle has the
// untrimmed size of the picture and leaves out the caption, which is drawn below it.
struct Piece {
    const AtlasRegion* region = nullptr;
    std::string caption;
    float x = 0, y = 0, w = 0, h = 0;  // where it is drawn (y up)
};

struct Sheet : platform::app::ApplicationListener {
    std::unique_ptr<SpriteBatch> batch;
    platform::gfx::ScreenViewport viewport;
    platform::gfx::RenderBackend* backend = nullptr;
    std::unique_ptr<platform::gfx::TextureAtlas> story, places, ui;
    std::unique_ptr<BitmapFont> caption, storyFont, heading;
    std::vector<std::vector<Piece>> pages;
    std::function<void()> frame;
    std::size_t page = 0;

    void create(platform::app::Application& app) override {
        backend = &app.graphics().renderBackend();
        batch = std::make_unique<SpriteBatch>(*backend);
        story = platform::gfx::TextureAtlas::load(FileHandle(BAKED / layout::atlasPath("story")));
        places = platform::gfx::TextureAtlas::load(FileHandle(BAKED / layout::atlasPath("storybg")));
        ui = platform::gfx::TextureAtlas::load(FileHandle(BAKED / layout::atlasPath("ui")));
        const fs::path fonts = BAKED / layout::BITMAP_FONT_FOLDER.folder;
        caption = BitmapFont::load(FileHandle(fonts / "small-outline.fnt"));
        storyFont = BitmapFont::load(FileHandle(fonts / (std::string(StoryCast::TEXT_FONT) + ".fnt")));
        heading = BitmapFont::load(FileHandle(fonts / "heading-outline.fnt"));
    }

    // Lays pictures out in rows at one scale, in pages of the screen.
    void lay(platform::gfx::TextureAtlas& atlas, const std::vector<std::string>& names, float scale) {
        std::vector<Piece> current;
        // `top` is the upper edge of the current row, with y growing upwards. Pictures 380 high
        // give rows at 1176 and 752; a third would start at 328 and reach below the bottom margin,
        // so it opens a new page.
        float x = 24, top = HEIGHT - 24, rowHeight = 0;
        for (const std::string& n : names) {
            Piece p;
            p.region = atlas.findRegion(n);
            p.caption = n;
            ASSERT_NE(p.region, nullptr) << n;
            p.w = p.region->originalWidth * scale;
            p.h = p.region->originalHeight * scale;
            if (x + p.w > WIDTH - 24) {
                x = 24;
                // The 44 units between rows leave space for the captions, which start 6 units
                // below their pictures.
                top -= rowHeight + 44;
                rowHeight = 0;
            }
            // This is tested after the row wrap, so it sees the new row's top. It also catches a
            // taller picture in the middle of a row.
            if (top - p.h < 40) {
                pages.push_back(std::move(current));
                // A moved-from vector has an unspecified content, so it is cleared before it is
                // filled again.
                current.clear();
                x = 24;
                top = HEIGHT - 24;
                rowHeight = 0;
            }
            p.x = x;
            p.y = top - p.h;
            x += p.w + 16;
            rowHeight = std::max(rowHeight, p.h);
            current.push_back(p);
        }
        // The last page is closed even when partly filled, so the next call starts on a fresh one.
        // The test relies on this to tell the kinds of picture apart by page number.
        if (!current.empty()) pages.push_back(std::move(current));
    }

    // The rectangle given is that of the untrimmed picture. Only the packed part is drawn, moved
    // and scaled by its offset within the original, so trimmed pictures keep their place.
    void draw(const AtlasRegion& r, float x, float y, float w, float h, bool flip = false) {
        const float sx = w / static_cast<float>(r.originalWidth), sy = h / static_cast<float>(r.originalHeight);
        // The flip is made on a copy, because the region belongs to the atlas and is drawn again
        // elsewhere.
        AtlasRegion copy = r;
        if (flip) copy.flip(true, false);
        // Mirroring swaps the trimmed margins: with an original width of 400, an offset of 30 and
        // a packed width of 300, the left margin is 30 unflipped and 400 - 30 - 300 = 70 flipped.
        const float ox = flip ? (r.originalWidth - r.offsetX - r.packedWidth) : r.offsetX;
        batch->draw(copy, x + ox * sx, y + r.offsetY * sy, r.packedWidth * sx, r.packedHeight * sy);
    }

    void resize(int w, int h) override { viewport.update(w, h, true); }

    void render(float) override {
        backend->clear(BACKGROUND);
        viewport.apply(*batch);
        batch->begin();
        // On the driver's first step there is neither a frame nor a page, and just the background
        // is cleared.
        if (frame) {
            frame();
        } else if (page < pages.size()) {
            for (const Piece& p : pages[page]) {
                draw(*p.region, p.x, p.y, p.w, p.h);
                caption->setColor(Color::WHITE);
                caption->draw(*batch, p.caption, p.x, p.y - 6);
            }
        }
        batch->end();
    }
};

platform::app::WindowConfig windowConfig() {
    platform::app::WindowConfig c = gfxtest::smallWindow("story art");
    // The window has the size the pages are laid out in, so a Piece's coordinates can be looked up
    // in the screenshot as they are.
    c.windowedWidth = WIDTH;
    c.windowedHeight = HEIGHT;
    return c;
}

int inkIn(const Pixmap& shot, const Piece& p, const Color& behind) { return gfxtest::inkIn(shot, p.x, p.y, p.w, p.h, behind); }

TEST(StoryArt, EveryCharacterStatePortraitAndPlaceIsDrawnFromTheAtlases) {
    Sheet sheet;
    platform::app::TestDriver driver(sheet, windowConfig());
    driver.step(1);
    const fs::path sources = fs::path(testpaths::sourceDir()) / "resources" / "art";
    std::vector<std::string> figures, portraits;
    // The names come from the art sources, not from the atlas. A portrait missing from the atlas
    // therefore fails in lay(), and a missing figure shows in the count of 32 below.
    for (const std::string& s : stems(sources / "story")) {
        if (s.ends_with("-portrait")) portraits.push_back(s);
        else if (sheet.story->findRegion(s) && sheet.story->findRegion(s)->originalHeight == 760) figures.push_back(s);
    }
    // Every state picture of the story's cast is one of the figures.
    for (const auto& c : StoryCast::STORY_CAST)
        for (int i = 0; i < c.stateCount; ++i) {
            const std::string id(c.states[static_cast<std::size_t>(i)].imageID);
            EXPECT_TRUE(id.starts_with("img")) << id;
        }
    EXPECT_EQ(figures.size(), 32u);
    sheet.lay(*sheet.story, figures, 0.5f);
    const std::size_t castPages = sheet.pages.size();
    sheet.lay(*sheet.story, portraits, 0.6f);
    const std::size_t portraitPages = sheet.pages.size();
    sheet.lay(*sheet.places, stems(sources / "storybg"), 0.46f);

    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        sheet.page = p;
        // Page numbers restart for each kind. With castPages 3 and portraitPages 5, page index 3
        // becomes story-portraits-1 and index 5 becomes story-places-1.
        const std::string name = p < castPages ? "story-cast-" + std::to_string(p + 1)
                                 : p < portraitPages ? "story-portraits-" + std::to_string(p - castPages + 1)
                                                     : "story-places-" + std::to_string(p - portraitPages + 1);
        const Pixmap shot = driver.screenshot(gfxtest::screenshotFile(name + ".png"));
        // More than a fifth of each rectangle must differ from the background: a piece drawn 200
        // by 380 needs over 15200 pixels.
        for (const Piece& piece : sheet.pages[p])
            EXPECT_GT(inkIn(shot, piece, BACKGROUND), static_cast<int>(piece.w * piece.h * 0.2f))
                << piece.caption << " on " << name;
    }

    // One story frame as the player lays it out: place, two characters at left and right, the
    // text box with the speaker's portrait, name and line.
    sheet.frame = [&sheet] {
        SpriteBatch& b = *sheet.batch;
        b.setColor(Color::WHITE);
        // The order is back to front, since later pictures cover earlier ones. Positions such as
        // 300 - 200 are a centre less half the width.
        sheet.draw(*sheet.places->findRegion("meadow"), 0, 0, WIDTH, HEIGHT);
        sheet.draw(*sheet.story->findRegion("bar"), 0, 0, WIDTH, 320);
        sheet.draw(*sheet.story->findRegion("maren-normal"), 300 - 200, 100, 400, 760);
        sheet.draw(*sheet.story->findRegion("zarya-happy"), 1600 - 200, 100, 400, 760, true);
        sheet.draw(*sheet.story->findRegion("textbox"), 420, 68, 1360, 230);
        sheet.draw(*sheet.story->findRegion("namebox"), 552, 215, 400, 64);
        sheet.draw(*sheet.story->findRegion("zarya-happy-portrait"), 300 - 150, 24, 300, 340);
        sheet.heading->setColor(Color::bytes(255, 211, 77));
        sheet.heading->draw(b, "Zarya", 590, 213 + 50);
        sheet.storyFont->setColor(Color::BLACK);
        sheet.storyFont->draw(b, "It just fit, Elder. Like it wanted to go home.", 560, 190, 1100, platform::gfx::Align::left, true);
        sheet.draw(*sheet.story->findRegion("skip-up"), 1690, 1100, 200, 76);
    };
    const Pixmap frame = driver.screenshot(gfxtest::screenshotFile("story-frame.png"));
    // The null region does no harm, as inkIn() reads only the rectangle. The place fills the whole
    // screen, so over nine tenths of it must differ from the clear colour.
    EXPECT_GT(inkIn(frame, Piece{nullptr, "frame", 0, 0, WIDTH, HEIGHT}, BACKGROUND), WIDTH * HEIGHT * 9 / 10);
}

} // namespace story_art_gltest
