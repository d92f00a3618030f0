// The contact sheet of the baked resources folder: every region of every atlas with its name, every
// nine-patch stretched, the window icons, every particle effect caught in mid-burst, the default
// skin's drawables and styles, and every font with sample lines, laid out on 1920 x 1200 pages and saved as
// <build>/screenshots/contact-sheet-<n>.png, for a person to look the whole set over. The test
// also checks that each piece left ink where it was drawn and that the set is complete: an atlas
// for every art theme with a region for every source, every font of the layout header able to
// draw the whole character set.

#include "TestPaths.h"
#include "framework/app/assets/ResourceLayout.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/GfxFixtures.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/json/Json.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/ShapeRenderer.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/Viewport.h"
#include "platform/ui/Skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using gfxtest::inkIn;
using gfxtest::pixelsIn;
using platform::FileHandle;
using platform::gfx::AtlasRegion;
using platform::gfx::BitmapFont;
using platform::gfx::Color;
using platform::gfx::GlyphLayout;
using platform::gfx::Pixmap;
using platform::gfx::SpriteBatch;
namespace layout = zoltra::app::assets;

// Window size and page size at once: windowConfig opens the window with these values, layOut fills
// pages of the same size, and the test expects screenshots to match them.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1200;
constexpr float MARGIN = 24;
constexpr float GAP = 14;
constexpr float CAPTION_GAP = 6;
// render clears the page to this colour, and the caption check passes the same constant to inkIn
// as the bare page. BACKING plays that part for the pieces themselves, so drawing and checking
// must keep using the same pair.
const Color BACKGROUND = Color::bytes(52, 56, 66);
// Behind every piece, so that its bounds show.
const Color BACKING = Color::bytes(70, 75, 88);

// The test compares the two trees: what SOURCES holds must turn up in what was loaded from BAKED.
const std::filesystem::path SOURCES = std::filesystem::path(testpaths::sourceDir()) / "resources";
const std::filesystem::path BAKED = std::filesystem::path(testpaths::bakedDir());

// Sample lines: the letters, the digits, then the accents and signs beyond ASCII.
const char* SAMPLE = "Tessaria — the quick brown fox jumps over 13 lazy dragons! 0123456789 +-*/=%";
const char* SAMPLE_ACCENTS = "ÀÁÂÃÄÅ ÆÇ ÉÊË ß æœéñöü € “…” ‘’ – ¿¡ × ÷ ± ≤ ≥ ←↑→↓ ♥ © ½";

// Looks at the folder itself, not below it, and expects the extension with its dot. A folder that
// does not exist gives an empty list. The result is sorted because directory iteration has no set
// order, and the order of the tiles follows from it.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder, const std::string& extension) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The art themes: every folder of the art sources but those baked as loose pictures (the window
// icons, the full-screen splash cards), which are no atlases.
std::vector<std::string> artThemes() {
    // A new art folder that is not baked into an atlas has to be added here, or create will try to
    // load an atlas for it.
    const std::set<std::string> loosePictures{"window", "splash"};
    std::vector<std::string> themes;
    for (const auto& entry : std::filesystem::directory_iterator(SOURCES / "art"))
        if (entry.is_directory() && !loosePictures.contains(entry.path().filename().string()))
            themes.push_back(entry.path().filename().string());
    // Sorted for the same layout on every run; create fills atlasNames and atlases in this order.
    std::sort(themes.begin(), themes.end());
    return themes;
}

std::filesystem::path bakedPath(const std::string& relative) { return BAKED / relative; }

// One piece on a page: what it is called, the size of its art, and how to draw it.
struct Tile {
    std::string caption;
    float artWidth = 0;
    float artHeight = 0;
    // Called on every render of the tile's page. The functions refer to regions, fonts, icons and
    // drawables owned by the Sheet, so those must stay in place as long as the tiles exist. Empty
    // for a heading, and calling an empty std::function throws.
    std::function<void(SpriteBatch&, float x, float y)> draw; // (x, y): the art's bottom-left corner
    bool heading = false; // a section title across the page
    // render then leaves out the backing, and the test looks for a dark rim and white letters
    // instead of counting ink against BACKING.
    bool overPicture = false; // drawn over parchment rather than the plain backing
    // The share of its box the piece must cover (glints and lines of text cover little).
    float minInk = 0.1f;
    // Where it landed: page and the art's box (y up).
    int page = 0;
    // Filled in by layOut. width is that of the art or the caption, whichever is wider, and height
    // includes the gap and the caption line, so anything about the art alone must use artWidth and
    // artHeight.
    float x = 0, y = 0, width = 0, height = 0;
};

// create loads everything and places all tiles once; after that render draws only the tiles whose
// page equals the member page. The test turns the pages by changing that member between
// screenshots.
struct Sheet : platform::app::ApplicationListener {
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<platform::gfx::ShapeRenderer> shapes;
    platform::gfx::ScreenViewport viewport;
    platform::gfx::RenderBackend* backend = nullptr;

    // Names and objects sit in parallel vectors, here and for the fonts and effects: entry i of
    // one belongs to entry i of the other, so they must be filled together.
    std::vector<std::string> atlasNames;
    std::vector<std::unique_ptr<platform::gfx::TextureAtlas>> atlases;
    std::vector<std::string> fontNames;
    std::vector<std::unique_ptr<BitmapFont>> fonts;
    // Held by value, and the tiles keep references to the elements, so nothing may be added once
    // collectTiles has run. The same goes for effects.
    std::vector<platform::gfx::Texture> icons;
    std::vector<std::string> effectNames;
    std::vector<std::unique_ptr<platform::gfx::TextureAtlas>> effectAtlases;
    std::vector<platform::fx::ParticleEffect> effects;
    // Each effect draws from a generator of its own, seeded alike, so that a tile looks the same
    // whatever other effects the set holds.
    static constexpr std::uint64_t EFFECT_SEED = 1;
    // Each generator lives on the heap, so its address stays the same while the vector grows and
    // effects are built with it.
    std::vector<std::unique_ptr<platform::Random>> effectRandoms;
    // One per font, under the font's index. Sized in one go before the font tiles take references
    // into it.
    std::vector<GlyphLayout> layouts;
    std::unique_ptr<platform::ui::Skin> skin;
    // The names the skin file gives its drawables and its label styles.
    std::vector<std::string> skinDrawables;
    std::vector<std::string> labelStyles;

    BitmapFont* captionFont = nullptr;
    BitmapFont* headingFont = nullptr;
    // Stays empty unless the ui atlas yields the patch, so every use tests it first.
    std::optional<platform::gfx::NinePatch> parchment;
    std::vector<Tile> tiles;
    // The count comes from layOut; the member after it is the page render shows, counted from 0.
    int pages = 0;
    int page = 0;

    // A plain search by file stem. An unknown name throws instead of returning null, so a font
    // missing from the bake stops create with that name in the error.
    BitmapFont& font(std::string_view name) {
        for (std::size_t i = 0; i < fontNames.size(); ++i)
            if (fontNames[i] == name) return *fonts[i];
        throw platform::Error(std::string(name), "no such baked font");
    }

    // The order matters. The fonts come before loadSkin, whose font lookup calls font(); the
    // caption and heading fonts come before layOut, which measures text with them; and the tiles
    // must be collected before they can be placed.
    void create(platform::app::Application& app) override {
        backend = &app.graphics().renderBackend();
        batch = std::make_unique<SpriteBatch>(*backend);
        shapes = std::make_unique<platform::gfx::ShapeRenderer>(*backend);
        for (const std::string& theme : artThemes()) {
            atlasNames.push_back(theme);
            atlases.push_back(platform::gfx::TextureAtlas::load(FileHandle(bakedPath(layout::atlasPath(theme)))));
        }
        for (const auto& fnt : filesIn(bakedPath(std::string(layout::BITMAP_FONT_FOLDER.folder)), ".fnt")) {
            fontNames.push_back(fnt.stem().string());
            fonts.push_back(BitmapFont::load(FileHandle(fnt)));
        }
        for (int size : layout::WINDOW_ICON_SIZES)
            icons.push_back(platform::gfx::Texture::load(FileHandle(
                bakedPath(layout::resourcePath(layout::windowIconName(size), layout::TEXTURE_FOLDER)))));
        for (const auto& file : filesIn(bakedPath(std::string(layout::PARTICLE_FOLDER.folder)), ".json")) {
            const FileHandle handle(file);
            const auto data = platform::fx::ParticleEffectData::parse(handle);
            // The effect names its atlas relative to its own file, hence the sibling lookup.
            effectAtlases.push_back(platform::gfx::TextureAtlas::load(handle.sibling(data.atlas)));
            effectRandoms.push_back(std::make_unique<platform::Random>(EFFECT_SEED));
            effects.emplace_back(data, platform::fx::ParticleEffect::atlasLookup(*effectAtlases.back()), *effectRandoms.back(),
                                 handle.pathString());
            effectNames.push_back(file.stem().string());
        }
        loadSkin();
        captionFont = &font(layout::SMALL_FONT.name);
        headingFont = &font(layout::HEADING_FONT.name);
        for (std::size_t i = 0; i < atlasNames.size(); ++i)
            if (atlasNames[i] == "ui") parchment = atlases[i]->createPatch("parchment");
        collectTiles();
        layOut();
    }

    void loadSkin() {
        const FileHandle file(bakedPath(layout::resourcePath(layout::DEFAULT_SKIN_NAME, layout::SKIN_FOLDER)));
        platform::ui::SkinOptions options;
        // The skin's fonts are the game's own baked fonts, as the registry gives them to it.
        options.resourceFont = [this](std::string_view name) { return &font(name); };
        skin = platform::ui::Skin::load(file, std::move(options));
        // The file is parsed a second time as plain JSON just to list the names in it, which
        // collectSkinTiles then asks the loaded skin for. A section that is absent simply adds no
        // names.
        const platform::json::Value root = platform::json::parse(file.readText(), file.pathString());
        if (const platform::json::Value* drawables = root.find(platform::ui::skinkeys::DRAWABLES))
            for (const auto& [name, value] : drawables->asObject()) skinDrawables.push_back(name);
        if (const platform::json::Value* styles = root.find(platform::ui::skinkeys::STYLES))
            if (const platform::json::Value* labels = styles->find(platform::ui::skinkeys::LABEL))
                for (const auto& [name, value] : labels->asObject()) labelStyles.push_back(name);
    }

    // Leaves minInk and overPicture at their defaults. Tiles that need other values are filled in
    // by hand in collectTiles.
    void addTile(std::string caption, float width, float height, std::function<void(SpriteBatch&, float, float)> draw) {
        Tile t;
        t.caption = std::move(caption);
        t.artWidth = width;
        t.artHeight = height;
        t.draw = std::move(draw);
        tiles.push_back(std::move(t));
    }

    // The skin's drawables at a sample size, then its styles put together as their widgets would.
    void collectSkinTiles() {
        using namespace platform::ui;
        addHeading("skin " + std::string(layout::DEFAULT_SKIN_NAME) + ": drawables");
        for (const std::string& name : skinDrawables) {
            Drawable& d = skin->getDrawable(name);
            // At least 160 x 72, more if the drawable's minimum asks for it: a minimum width of
            // 200 gives 200. The drawing function works out the same size again, so the two
            // expressions must stay alike.
            addTile(name, std::max(160.0f, d.getMinWidth()), std::max(72.0f, d.getMinHeight()),
                    [&d](SpriteBatch& b, float x, float y) { d.draw(b, x, y, std::max(160.0f, d.getMinWidth()), std::max(72.0f, d.getMinHeight())); });
        }
        addHeading("skin " + std::string(layout::DEFAULT_SKIN_NAME) + ": styles");
        for (const std::string& name : labelStyles) {
            const LabelStyle& style = skin->get<LabelStyle>(name);
            // The 24 are 12 pixels on either side of the text, which is drawn from x + 12.
            const float w = GlyphLayout(*style.font, "Label style " + name).width + 24;
            // Dark means that the three channels sum to less than half of their maximum of 3:
            // (0.3, 0.2, 0.1) gives 0.6 and gets parchment behind it. A style without a colour is
            // drawn white and counts as light.
            const bool dark = style.fontColor && style.fontColor->r + style.fontColor->g + style.fontColor->b < 1.5f;
            addTile("label " + name, w, style.font->getLineHeight() + 16, [this, &style, name, dark](SpriteBatch& b, float x, float y) {
                // Dark ink is meant for parchment.
                if (dark && parchment) parchment->draw(b, x, y, GlyphLayout(*style.font, "Label style " + name).width + 24, style.font->getLineHeight() + 16);
                // The colour is kept in the font, which several styles and tiles share, so it is
                // set before every draw.
                style.font->setColor(style.fontColor.value_or(Color::WHITE));
                // Puts the text's y half a capital's height above the middle of the tile. With a
                // line height of 30 and capitals of 20 the tile is 46 high and the text goes to y
                // + 33, which is 23 + 10.
                style.font->draw(b, "Label style " + name, x + 12, y + style.font->getLineHeight() + 8 - (style.font->getLineHeight() - style.font->getCapHeight()) / 2);
            });
        }
        const TextButtonStyle& button = skin->get<TextButtonStyle>();
        struct State {
            const char* name;
            Drawable* background;
            std::optional<Color> color;
            float offsetY;
        };
        const State states[] = {{"up", button.up, button.fontColor, button.unpressedOffsetY},
                                {"over", button.over, button.overFontColor, button.unpressedOffsetY},
                                {"down", button.down, button.downFontColor, button.pressedOffsetY},
                                {"disabled", button.disabled, button.disabledFontColor, button.unpressedOffsetY}};
        for (const State& state : states) {
            // The state is captured by copy, as the array ends with this function while the tile
            // lives on. The style belongs to the skin and can be held by reference.
            addTile(std::string("textButton default: ") + state.name, 240, 84, [&button, state](SpriteBatch& b, float x, float y) {
                state.background->draw(b, x, y, 240, 84);
                BitmapFont& f = *button.font;
                // The caption is centred between the background's borders, not in the whole
                // button: a top border of 20 and a bottom one of 10 give 64 and 10, so the middle
                // is at 37 instead of 42. The state's own offset comes on top.
                const float contentTop = y + 84 - state.background->getTopHeight();
                const float contentBottom = y + state.background->getBottomHeight();
                const GlyphLayout caption(f, "Play");
                // A state without a colour falls back to the button's plain one, and that to
                // white.
                f.setColor(state.color.value_or(button.fontColor.value_or(Color::WHITE)));
                f.draw(b, "Play", x + (240 - caption.width) / 2,
                       (contentTop + contentBottom) / 2 + f.getCapHeight() / 2 + state.offsetY);
            });
        }
        const CheckBoxStyle& check = skin->get<CheckBoxStyle>();
        for (const bool on : {false, true}) {
            addTile(std::string("checkBox default: ") + (on ? "on" : "off"), 220, 56, [&check, on](SpriteBatch& b, float x, float y) {
                Drawable& box = *(on ? check.checkboxOn : check.checkboxOff);
                box.draw(b, x + 4, y + 4, 48, 48);
                check.font->setColor(check.fontColor.value_or(Color::WHITE));
                check.font->draw(b, "Music", x + 64, y + 28 + check.font->getCapHeight() / 2);
            });
        }
        const ProgressBarStyle& progress = skin->get<ProgressBarStyle>();
        addTile("progressBar default at 60 %", 360, 40, [&progress](SpriteBatch& b, float x, float y) {
            progress.background->draw(b, x, y + 6, 360, 28);
            // The filled part is 216 of the 360 pixels, drawn over the whole bar.
            progress.knobBefore->draw(b, x, y + 6, 0.6f * 360, 28);
        });
        const SliderStyle& slider = skin->get<SliderStyle>();
        for (const bool over : {false, true}) {
            addTile(std::string("slider default") + (over ? ": over" : ""), 360, 44, [&slider, over](SpriteBatch& b, float x, float y) {
                slider.background->draw(b, x, y + 8, 360, 28);
                slider.knobBefore->draw(b, x, y + 8, 0.4f * 360, 28);
                Drawable& knob = *(over ? slider.knobOver : slider.knob);
                // The value sits at 0.4 * 360 = 144; taking off half the knob's 40 pixels centres
                // it there, from 124 to 164. Vertically, track and knob share the middle at y +
                // 22.
                knob.draw(b, x + 0.4f * 360 - 20, y + 2, 40, 40);
            });
        }
        const ScrollPaneStyle& scroll = skin->get<ScrollPaneStyle>();
        addTile("scrollPane default", 260, 220, [&scroll](SpriteBatch& b, float x, float y) {
            // The vertical bar starts 24 up, above the strip of the horizontal one, and fills the
            // rest: 24 + 196 is the tile's 220. The horizontal bar ends at 232, short of the
            // vertical one at 236.
            scroll.vScroll->draw(b, x + 236, y + 24, 24, 196);
            scroll.vScrollKnob->draw(b, x + 236, y + 120, 24, 80);
            scroll.hScroll->draw(b, x, y, 232, 24);
            scroll.hScrollKnob->draw(b, x + 40, y, 90, 24);
        });
        const WindowStyle& window = skin->get<WindowStyle>();
        const LabelStyle& body = skin->get<LabelStyle>();
        addTile("window default over its stage dimming", 520, 260, [&window, &body](SpriteBatch& b, float x, float y) {
            // The dimming goes first and fills the tile; the window lies over it with 20 pixels
            // left free on each side, so its top edge is at y + 240.
            window.stageBackground->draw(b, x, y, 520, 260);
            window.background->draw(b, x + 20, y + 20, 480, 220);
            BitmapFont& title = *window.titleFont;
            title.setColor(window.titleFontColor);
            // Centred in the window's width, and vertically in its top border: with a border of 60
            // and capitals of 20 the text goes to y + 220, ten above the border's middle at 210.
            title.draw(b, "Options", x + 20 + (480 - GlyphLayout(title, "Options").width) / 2,
                       y + 240 - (window.background->getTopHeight() - title.getCapHeight()) / 2);
            body.font->setColor(body.fontColor.value_or(Color::WHITE));
            body.font->draw(b, "Sound and music volume", x + 20 + window.background->getLeftWidth(),
                            y + 240 - window.background->getTopHeight() - 10);
        });
    }

    // Art size and draw function stay empty, so whatever walks the tiles has to treat a heading
    // apart, as render and the test do.
    void addHeading(std::string text) {
        Tile t;
        t.caption = std::move(text);
        t.heading = true;
        tiles.push_back(std::move(t));
    }

    void collectTiles() {
        for (std::size_t a = 0; a < atlases.size(); ++a) {
            platform::gfx::TextureAtlas& atlas = *atlases[a];
            addHeading("atlas " + atlasNames[a] + ": " + std::to_string(atlas.regions().size()) + " regions on " +
                       std::to_string(atlas.textures().size()) + " page(s)");
            for (const AtlasRegion& region : atlas.regions()) {
                Tile t;
                t.caption = region.index >= 0 ? region.name + layout::REGION_INDEX_MARK + std::to_string(region.index)
                                              : region.name;
                // The size before trimming. Drawing adds the trim offsets, so a trimmed region
                // sits inside its box where it sat in the source picture.
                t.artWidth = static_cast<float>(region.originalWidth);
                t.artHeight = static_cast<float>(region.originalHeight);
                t.draw = [&region](SpriteBatch& b, float x, float y) { b.draw(region, x + region.offsetX, y + region.offsetY); };
                tiles.push_back(std::move(t));
            }
            bool anyPatch = false;
            for (const AtlasRegion& region : atlas.regions()) {
                if (!region.splits) continue;
                // The heading waits for the first region with splits, so an atlas without
                // nine-patches gets no empty section.
                if (!anyPatch) addHeading("atlas " + atlasNames[a] + ": nine-patches stretched");
                anyPatch = true;
                const auto patch = atlas.createPatch(region.name);
                Tile t;
                t.caption = region.name;
                // Three times the width and one and a half times the height, but never below 240 x
                // 60: a patch 40 wide is shown at 240, one 100 wide at 300. The drawing function
                // copies both the patch and the size.
                t.artWidth = std::max(3.0f * region.originalWidth, 240.0f);
                t.artHeight = std::max(1.5f * region.originalHeight, 60.0f);
                t.draw = [patch = *patch, w = t.artWidth, h = t.artHeight](SpriteBatch& b, float x, float y) {
                    patch.draw(b, x, y, w, h);
                };
                tiles.push_back(std::move(t));
            }
        }
        addHeading("window icons");
        // create loaded the icons in the order of WINDOW_ICON_SIZES, so one index serves both.
        for (std::size_t i = 0; i < icons.size(); ++i) {
            Tile t;
            t.caption = layout::windowIconName(layout::WINDOW_ICON_SIZES[i]);
            t.artWidth = static_cast<float>(icons[i].width());
            t.artHeight = static_cast<float>(icons[i].height());
            t.draw = [&icon = icons[i]](SpriteBatch& b, float x, float y) { b.draw(icon, x, y); };
            tiles.push_back(std::move(t));
        }
        addHeading("particle effects, a fifth of a second in");
        for (std::size_t i = 0; i < effects.size(); ++i) {
            Tile t;
            t.caption = effectNames[i];
            t.artWidth = 240;
            t.artHeight = 200;
            // The board scenes' ambient effects fade in slowly over the whole level: they are shown
            // three seconds in, as a player first sees them settle. They are sparse and faint by
            // design, so that no cell is ever hidden behind them.
            const bool ambient = effectNames[i].starts_with("ambient-");
            // Steps of a sixtieth of a second: 180 make three seconds, 12 make a fifth of one.
            const int steps = ambient ? 180 : 12;
            // Shares of a box of 240 x 200, or 48000 pixels: an ambient effect must cover 480 of
            // them, any other 1440.
            t.minInk = ambient ? 0.01f : 0.03f;
            t.draw = [&effect = effects[i], steps](SpriteBatch& b, float x, float y) {
                // Each render of the tile plays the effect again from its start, so how many
                // frames the driver has drawn does not change the moment shown.
                effect.reset();
                // An ambient effect spawns over the whole screen: here it spawns within its tile.
                for (auto& emitter : effect.getEmitters()) {
                    // Only shrinks: a spawn area already smaller than 200 x 160 keeps its size.
                    // The limits stay below the tile's own 240 x 200.
                    emitter.getSpawn().width = std::min(emitter.getSpawn().width, 200.0f);
                    emitter.getSpawn().height = std::min(emitter.getSpawn().height, 160.0f);
                }
                effect.setPosition(x + 120, y + 100);
                effect.start();
                for (int step = 0; step < steps; ++step) effect.update(1.0f / 60.0f);
                effect.draw(b);
            };
            tiles.push_back(std::move(t));
        }
        collectSkinTiles();
        addHeading("fonts (the outlined ones over parchment)");
        // Must come before the loop below, whose tiles keep references to the elements; resizing
        // later would leave those dangling.
        layouts.resize(fonts.size());
        // In the layout header's order, each font above its outlined variant; any other after.
        std::vector<std::size_t> order;
        for (const layout::BakedFont& baked : layout::BAKED_FONTS)
            for (const std::string& name : {std::string(baked.name), layout::outlinedFontName(baked)})
                for (std::size_t i = 0; i < fonts.size(); ++i)
                    if (fontNames[i] == name) order.push_back(i);
        // A font the header does not name is still shown, at the end, although the test will then
        // report it.
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
        for (std::size_t i : order) {
            BitmapFont& f = *fonts[i];
            Tile t;
            // 1920 less both margins and 32 leaves 1840 for the text. The tile adds the 32 back as
            // 16 on each side and so fills the row exactly, which puts every font on a row of its
            // own.
            const float width = WIDTH - 2 * MARGIN - 32;
            layouts[i].setText(f, std::string(SAMPLE) + "\n" + SAMPLE_ACCENTS, Color::WHITE, width,
                               platform::gfx::Align::left, true);
            t.caption = fontNames[i] + ": " + f.data().face + ", " + std::to_string(f.data().size) + " px";
            t.artWidth = width + 32;
            // Room for the wrapped text with 12 pixels above it and below it, and for the part of
            // a line that its capitals do not take up.
            t.artHeight = layouts[i].height + f.getLineHeight() - f.getCapHeight() + 24;
            t.overPicture = fontNames[i].ends_with(layout::OUTLINED_FONT_SUFFIX);
            t.minInk = 0.02f;
            t.draw = [&f, &l = layouts[i], h = t.artHeight](SpriteBatch& b, float x, float y) {
                f.draw(b, l, x + 16, y + h - 12);
            };
            tiles.push_back(std::move(t));
        }
    }

    // Rows from the top left, a new row for every heading, a new page when the next row would run
    // off the bottom.
    void layOut() {
        // top is the upper edge of the current row with y pointing up, so it falls as rows are
        // added. The starting values leave the margin free on all sides.
        float x = MARGIN, top = HEIGHT - MARGIN, rowHeight = 0;
        int current = 0;
        auto newRow = [&] {
            x = MARGIN;
            top -= rowHeight + GAP;
            rowHeight = 0;
        };
        for (Tile& t : tiles) {
            const float captionHeight = t.heading ? headingFont->getLineHeight() : captionFont->getLineHeight();
            const float captionWidth =
                GlyphLayout(t.heading ? *headingFont : *captionFont, t.caption).width;
            // A long caption widens its tile, so that it does not run into the next one.
            t.width = t.heading ? WIDTH - 2 * MARGIN : std::max(t.artWidth, captionWidth);
            const float height = t.heading ? captionHeight : t.artHeight + CAPTION_GAP + captionHeight;
            if (t.heading || x + t.width > WIDTH - MARGIN) newRow();
            // Checked after a possible new row, and for every tile, so a tall piece in the middle
            // of a row also moves to a new page. With top at 200, a tile 190 high would end at 10,
            // inside the margin of 24. A tile taller than a whole page is placed all the same, and
            // the test's bounds checks would catch it.
            if (top - height < MARGIN) {
                ++current;
                x = MARGIN;
                top = HEIGHT - MARGIN;
                rowHeight = 0;
            }
            t.page = current;
            t.x = x;
            // The art hangs from the row's top and its caption goes below it. A heading has no art
            // height, so its y is the top itself.
            t.y = top - t.artHeight;
            t.height = height;
            x += t.width + GAP;
            // The tallest tile decides how far newRow goes down.
            rowHeight = std::max(rowHeight, height);
        }
        pages = current + 1;
    }

    void resize(int w, int h) override { viewport.update(w, h, true); }

    void render(float) override {
        backend->clear(BACKGROUND);
        viewport.apply(*shapes);
        // All backings are drawn in a pass of their own before the batch begins, so that they lie
        // beneath the pieces.
        shapes->begin(platform::gfx::ShapeRenderer::ShapeType::Filled);
        shapes->setColor(BACKING);
        for (const Tile& t : tiles)
            if (t.page == page && !t.heading && !t.overPicture) shapes->rect(t.x, t.y, t.artWidth, t.artHeight);
        shapes->end();
        viewport.apply(*batch);
        batch->begin();
        for (const Tile& t : tiles) {
            if (t.page != page) continue;
            if (t.heading) {
                headingFont->setColor(Color::bytes(255, 211, 77));
                headingFont->draw(*batch, t.caption, t.x, t.y + t.artHeight);
                // A heading has no draw function, so it must not reach the call below.
                continue;
            }
            if (t.overPicture && parchment) {
                batch->setColor(Color::WHITE);
                parchment->draw(*batch, t.x, t.y, t.artWidth, t.artHeight);
            }
            batch->setColor(Color::WHITE);
            t.draw(*batch, t.x, t.y);
            // The piece may have left a tint on the batch, or a colour on the caption font, which
            // is one of the baked fonts that tiles draw with too. Both are set back to white
            // before the caption.
            batch->setColor(Color::WHITE);
            captionFont->setColor(Color::WHITE);
            captionFont->draw(*batch, t.caption, t.x, t.y - CAPTION_GAP);
        }
        batch->end();
    }
};

// The window must be as large as a page. It neither waits for the display's refresh nor takes the
// focus when it opens.
platform::app::WindowConfig windowConfig() {
    platform::app::WindowConfig c;
    c.title = "contact sheet";
    c.windowedWidth = WIDTH;
    c.windowedHeight = HEIGHT;
    c.vsync = false;
    c.focusOnShow = false;
    return c;
}

// Decodes UTF-8 into code points, dropping line ends but keeping spaces. The input must be well
// formed, as bytes are not validated; a sequence cut off at the end is only kept from reading past
// it.
std::u32string charactersOf(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The first byte tells how many follow. The mask below then keeps its payload bits: for é,
        // bytes C3 A9, one byte follows, C3 & 1F gives 3, and 3 * 64 + 29 hex makes E9.
        const int extra = b < 0x80 ? 0 : b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3;
        char32_t c = extra == 0 ? b : b & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        i += static_cast<std::size_t>(extra) + 1;
        if (c != U'\n' && c != U'\r') out.push_back(c);
    }
    return out;
}

TEST(ContactSheet, ShowsTheWholeBakedSet) {
    Sheet sheet;
    platform::app::TestDriver driver(sheet, windowConfig());
    // The first step has to run before anything is checked, since create fills the lists the test
    // reads.
    driver.step(1);

    // Every art theme became an atlas holding a region for each of its sources.
    ASSERT_FALSE(sheet.atlases.empty());
    for (std::size_t a = 0; a < sheet.atlases.size(); ++a) {
        for (const auto& svg : filesIn(SOURCES / "art" / sheet.atlasNames[a], ".svg")) {
            // A source named name_N is frame N of the region name.
            const std::string stem = svg.stem().string();
            std::smatch frame;
            // The first group is greedy, so only the last number counts: a_1_2 is frame 2 of a_1.
            // The match points into stem, which is why stem is a named variable that outlives it.
            const bool numbered = std::regex_match(stem, frame, std::regex(R"((.+)_(\d+))"));
            const auto* region = numbered ? sheet.atlases[a]->findRegion(frame[1].str(), std::stoi(frame[2].str()))
                                          : sheet.atlases[a]->findRegion(stem);
            EXPECT_NE(region, nullptr) << "atlas " << sheet.atlasNames[a] << " lacks " << svg.filename();
        }
    }
    // The fonts are exactly those the layout header names, plain and outlined, and each draws
    // every character of the character set.
    std::set<std::string> expected;
    for (const layout::BakedFont& f : layout::BAKED_FONTS) {
        expected.insert(std::string(f.name));
        expected.insert(layout::outlinedFontName(f));
    }
    // Comparing whole sets reports a font too many as well as one that is missing.
    EXPECT_EQ(std::set<std::string>(sheet.fontNames.begin(), sheet.fontNames.end()), expected);
    const std::u32string characters = charactersOf(FileHandle(SOURCES / "fonts" / "characters.txt").readText());
    // Guards the loop below, which would pass without checking anything if the file were read as
    // empty.
    ASSERT_GT(characters.size(), 190u);
    for (std::size_t i = 0; i < sheet.fonts.size(); ++i)
        for (char32_t c : characters)
            EXPECT_TRUE(sheet.fonts[i]->hasGlyph(c)) << sheet.fontNames[i] << " has no U+" << std::hex << static_cast<unsigned>(c);
    // The bakes that draw players' names carry every letter of the names' alphabets; the others
    // only those the game's own text uses.
    const std::u32string nameLetters = charactersOf(FileHandle(SOURCES / "fonts" / "name-characters.txt").readText());
    ASSERT_GT(nameLetters.size(), 900u);
    // Counts the name letters that the general character set also has. A font that is not meant
    // for names should hold exactly these and no more.
    const auto inText = static_cast<std::size_t>(std::count_if(nameLetters.begin(), nameLetters.end(), [&](char32_t c) {
        return characters.find(c) != std::u32string::npos;
    }));
    std::set<std::string> drawNames;
    for (const layout::BakedFont& f : layout::BAKED_FONTS) {
        // Any value but NONE puts the letters into the plain bake; only PLAIN_AND_OUTLINED puts
        // them into the outlined one too.
        if (f.nameLetters != layout::NameLetters::NONE) drawNames.insert(std::string(f.name));
        if (f.nameLetters == layout::NameLetters::PLAIN_AND_OUTLINED) drawNames.insert(layout::outlinedFontName(f));
    }
    for (std::size_t i = 0; i < sheet.fonts.size(); ++i) {
        const bool carries = drawNames.contains(sheet.fontNames[i]);
        std::size_t held = 0;
        for (char32_t c : nameLetters) held += sheet.fonts[i]->hasGlyph(c) ? 1 : 0;
        // Equality works both ways: a name font lacking a letter fails, and so does another font
        // that carries letters it has no use for.
        EXPECT_EQ(held, carries ? nameLetters.size() : inText) << sheet.fontNames[i];
    }
    EXPECT_EQ(sheet.effects.size(), filesIn(SOURCES / "particles", ".json").size());

    ASSERT_GE(sheet.pages, 1);
    for (int p = 0; p < sheet.pages; ++p) {
        // Set before the screenshot, because render picks its tiles by this value.
        sheet.page = p;
        const std::string name = "contact-sheet-" + std::to_string(p + 1) + ".png";
        const Pixmap shot = driver.screenshot(FileHandle(std::filesystem::path(testpaths::buildDir()) / "screenshots" / name));
        ASSERT_EQ(shot.width(), WIDTH);
        ASSERT_EQ(shot.height(), HEIGHT);
        for (const Tile& t : sheet.tiles) {
            if (t.page != p || t.heading) continue;
            EXPECT_GE(t.x, 0.0f);
            EXPECT_LE(t.x + t.width, WIDTH);
            // The lowest point of a tile is the bottom of its caption line, not of its art.
            EXPECT_GE(t.y - CAPTION_GAP - sheet.captionFont->getLineHeight(), 0.0f) << t.caption << " runs off " << name;
            // The piece itself shows.
            const float area = t.artWidth * t.artHeight;
            if (t.overPicture) {
                // White letters in a dark rim, over the light parchment.
                const int rim = pixelsIn(shot, t.x, t.y, t.artWidth, t.artHeight,
                                         [](const Color& c) { return c.r + c.g + c.b < 0.6f; });
                const int white = pixelsIn(shot, t.x, t.y, t.artWidth, t.artHeight,
                                           [](const Color& c) { return c.b > 0.95f && c.g > 0.95f; });
                EXPECT_GE(rim, static_cast<int>(t.minInk * area)) << "no dark rim round " << t.caption << " on " << name;
                EXPECT_GE(white, static_cast<int>(t.minInk * area / 2)) << "no white letters in " << t.caption << " on " << name;
            } else {
                // With the default minInk of 0.1, a tenth of the box must differ from the plain
                // backing, so a piece that drew nothing, or drew elsewhere, fails here.
                EXPECT_GE(inkIn(shot, t.x, t.y, t.artWidth, t.artHeight, BACKING), static_cast<int>(t.minInk * area))
                    << t.caption << " on " << name;
            }
            // Its name is written beneath it.
            EXPECT_GT(inkIn(shot, t.x, t.y - CAPTION_GAP - sheet.captionFont->getLineHeight(), t.width,
                            sheet.captionFont->getLineHeight(), BACKGROUND),
                      20)
                << "no caption under " << t.caption << " on " << name;
        }
    }
}

} // namespace
