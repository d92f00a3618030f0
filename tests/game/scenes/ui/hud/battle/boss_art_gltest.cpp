// The one-on-one battle's pictures as the baked interface atlas draws them, for a person to look
// over: the bosses' portraits at entrance size under their names, then at the 128 px a portrait
// must still read at, then the minions, the arrow buttons, the badges, the hero's gear, the
// firing pad and the lost window's emblem on the interface's night blue. Saved as
// <build>/screenshots/boss-art-<n>.png; the test checks that every piece left ink where it was
// drawn.

#include "TestPaths.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/battle/BattleSystem.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/GfxFixtures.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/Viewport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace boss_art_gltest {

using platform::FileHandle;
using platform::gfx::BitmapFont;
using platform::gfx::Color;
using platform::gfx::Pixmap;
namespace layout = zoltra::app::assets;
using tessaria6::scenes::BattleSystem;

constexpr int WIDTH = 1920, HEIGHT = 1200;
// Render() fills each piece's box with this colour and the test passes it to the ink count as the
// background, so both have to use the same constant.
const Color NIGHT = Color::bytes(27, 35, 64);
const std::filesystem::path BAKED = std::filesystem::path(testpaths::bakedDir());

// One picture with its caption, placed on one page. The box covers the picture alone; the caption
// is drawn under it and isn't part of width or height.
struct Piece {
    std::string region, caption;
    int page = 0;
    float x = 0, y = 0, width = 0, height = 0; // y up, the picture's bottom-left corner
};

// The bosses' display names, from the baked message table.
std::map<std::string, std::string> bossNames() {
    std::istringstream lines(FileHandle(BAKED / "strings" / "messages.txt").readText());
    // A line is split at its first '=', so a text may itself contain that sign. A repeated key
    // keeps its last text.
    std::map<std::string, std::string> texts;
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos) texts[line.substr(0, eq)] = line.substr(eq + 1);
    std::map<std::string, std::string> names;
    // Keyed by portrait region, not by entry: where entries share a portrait, emplace keeps the
    // first one's name. A name key absent from the table yields an empty caption, because
    // operator[] inserts an empty string.
    for (const auto& entry : BattleSystem::BattleTable::values())
        if (entry != BattleSystem::BattleTable::_NONE)
            names.emplace(std::string(entry.getImgAvatarName()), texts[std::string(entry.getName())]);
    return names;
}

// Lays out all pieces once in create(), then draws just the pieces whose page equals `page`. The
// test turns the pages by setting that field between screenshots.
struct Sheet : platform::app::ApplicationListener {
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    std::unique_ptr<platform::gfx::ShapeRenderer> shapes;
    platform::gfx::ScreenViewport viewport;
    platform::gfx::RenderBackend* backend = nullptr;
    std::unique_ptr<platform::gfx::TextureAtlas> atlas;
    std::unique_ptr<BitmapFont> font;
    std::vector<Piece> pieces;
    int page = 0, pages = 0;

    void create(platform::app::Application& app) override {
        backend = &app.graphics().renderBackend();
        batch = std::make_unique<platform::gfx::SpriteBatch>(*backend);
        shapes = std::make_unique<platform::gfx::ShapeRenderer>(*backend);
        atlas = platform::gfx::TextureAtlas::load(FileHandle(BAKED / layout::atlasPath("ui")));
        font = BitmapFont::load(FileHandle(BAKED / layout::resourcePath(layout::SMALL_FONT.name, layout::BITMAP_FONT_FOLDER)));
        // Comes last because row() measures regions in the atlas and captions in the font.
        layOut();
    }

    // Rows from the top left; `scale` sizes the pictures of a row group.
    void row(const std::vector<std::pair<std::string, std::string>>& items, float scale, float& top, int& current) {
        float x = 24, rowHeight = 0;
        for (const auto& [region, caption] : items) {
            const auto* found = atlas->findRegion(region);
            // A region missing from the atlas gets a 40 by 40 box, so the layout still completes
            // and the test can report the missing name.
            const float w = found ? static_cast<float>(found->originalWidth) * scale : 40;
            const float h = found ? static_cast<float>(found->originalHeight) * scale : 40;
            // A slot is as wide as the wider of picture and caption, which keeps neighbouring
            // captions apart.
            const float boxWidth = std::max(w, GlyphWidth(caption));
            // The right limit is 1896: at x = 1700 a slot 200 wide would end at 1900, so it starts
            // a new row at 24 instead.
            if (x + boxWidth > WIDTH - 24) {
                x = 24;
                top -= rowHeight + 14;
                rowHeight = 0;
            }
            // Counts the caption's line as well as the picture. If the two would reach below 16,
            // the piece moves to the top of the next page.
            if (top - h - font->getLineHeight() < 16) {
                ++current;
                top = HEIGHT - 24;
            }
            // With y up, the bottom edge is top minus height: top 1176 and height 128 give y 1048,
            // with the caption at 1042.
            pieces.push_back({region, caption, current, x, top - h, w, h});
            x += boxWidth + 16;
            // The 6 matches the gap render() leaves between picture and caption.
            rowHeight = std::max(rowHeight, h + font->getLineHeight() + 6);
        }
        // The loop moves `top` down only when it wraps, so the last row's height is taken off
        // here.
        top -= rowHeight + 18;
    }

    float GlyphWidth(const std::string& text) const { return platform::gfx::GlyphLayout(*font, text).width; }

    void layOut() {
        const auto names = bossNames();
        std::vector<std::pair<std::string, std::string>> portraits, small;
        std::set<std::string> seen;
        for (const auto& entry : BattleSystem::BattleTable::values()) {
            const std::string avatar(entry.getImgAvatarName());
            // _NONE is tested first and so never enters `seen`. After that each portrait is laid
            // out once, however many entries use it.
            if (entry == BattleSystem::BattleTable::_NONE || !seen.insert(avatar).second) continue;
            // at() finds each avatar, since bossNames() walks the same entries and leaves out just
            // _NONE.
            portraits.emplace_back(avatar, names.at(avatar));
        }
        // Drops the first five characters for a short caption, as "boss-pad" becomes "pad" further
        // down. A name shorter than five would throw.
        for (const auto& [avatar, name] : portraits) small.emplace_back(avatar, avatar.substr(5));
        float top = HEIGHT - 24;
        int current = 0;
        row(portraits, 0.7f, top, current);
        // The small portraits always open a new page, so there are at least two pages, which the
        // test relies on.
        ++current;
        top = HEIGHT - 24;
        // At 128 px high: what a portrait must still say at a glance.
        row(small, 128.0f / 340.0f, top, current);
        std::vector<std::pair<std::string, std::string>> minions, pieces2;
        for (const auto& kind : BattleSystem::Minion::values())
            minions.emplace_back(std::string(kind.getImgName()), std::string(kind.getImgName()).substr(5));
        row(minions, 1.0f, top, current);
        for (const char* piece : {"boss-arrow-wood", "boss-arrow-iron", "boss-arrow-silver", "boss-arrow-gold",
                                  "boss-arrow-ether", "boss-arrow-selected", "boss-arrow-plate", "boss-badge-multiplier",
                                  "boss-badge-arrows", "boss-gear-frame", "boss-bow-standard", "boss-bow-elven",
                                  "boss-bow-legendary", "boss-ring-mystical", "boss-pendant-defender", "boss-pad",
                                  "boss-pad-glow", "boss-bow", "boss-lost-emblem"})
            pieces2.emplace_back(piece, std::string(piece).substr(5));
        row(pieces2, 1.0f, top, current);
        pages = current + 1;
    }

    // The ink count uses piece coordinates directly on the screenshot, so world units must match
    // window pixels with the origin at the bottom left.
    void resize(int w, int h) override { viewport.update(w, h, true); }

    void render(float) override {
        backend->clear(Color::bytes(52, 56, 66));
        viewport.apply(*shapes);
        shapes->begin(platform::gfx::ShapeRenderer::ShapeType::Filled);
        shapes->setColor(NIGHT);
        // All the boxes are filled before the batch begins, so that the pictures land on top of
        // them. Each box reaches 4 units past its picture.
        for (const Piece& p : pieces)
            if (p.page == page) shapes->rect(p.x - 4, p.y - 4, p.width + 8, p.height + 8);
        shapes->end();
        viewport.apply(*batch);
        batch->begin();
        for (const Piece& p : pieces) {
            if (p.page != page) continue;
            if (const auto* region = atlas->findRegion(p.region)) {
                batch->setColor(Color::WHITE);
                batch->draw(*region, p.x, p.y, p.width, p.height);
            }
            font->setColor(Color::WHITE);
            font->draw(*batch, p.caption, p.x, p.y - 6);
        }
        batch->end();
    }
};

platform::app::WindowConfig windowConfig() {
    platform::app::WindowConfig c;
    c.title = "boss art";
    // The same constants bound the layout, so a page fills the window exactly.
    c.windowedWidth = WIDTH;
    c.windowedHeight = HEIGHT;
    c.vsync = false;
    c.focusOnShow = false;
    return c;
}

TEST(BossArtSheet, EveryPictureOfTheBattleDrawsWhereItIsLaidOut) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    Sheet sheet;
    platform::app::TestDriver driver(sheet, windowConfig());
    // `pages` stays 0 until create() has run the layout.
    driver.step(1);
    ASSERT_GE(sheet.pages, 2);
    for (int p = 0; p < sheet.pages; ++p) {
        sheet.page = p;
        const std::string name = "boss-art-" + std::to_string(p + 1) + ".png";
        const Pixmap shot = driver.screenshot(FileHandle(std::filesystem::path(testpaths::buildDir()) / "screenshots" / name));
        for (const Piece& piece : sheet.pieces) {
            if (piece.page != p) continue;
            // Ends the test at the first missing region, before its placeholder box is measured
            // for ink.
            ASSERT_NE(sheet.atlas->findRegion(piece.region), nullptr) << piece.region;
            // Fails for a picture too tall for a page: placed at the top, 1176, anything higher
            // than that gets a negative y.
            EXPECT_GE(piece.y, 0.0f) << piece.region;
            EXPECT_LE(piece.x + piece.width, WIDTH) << piece.region;
            // The picture covers a good share of its box: no blank or stray-transparent bake.
            const int ink = gfxtest::inkIn(shot, piece.x, piece.y, piece.width, piece.height, NIGHT);
            // The threshold is a twentieth of the box: a 100 by 100 picture needs more than 500
            // inked pixels.
            EXPECT_GT(static_cast<float>(ink), 0.05f * piece.width * piece.height) << piece.region;
        }
    }
}

} // namespace boss_art_gltest
