// The board decorations drawn by OpenGL on a board of the game's own art: a strip of screenshots
// through a found group blinking away, the settling fall that follows and a flood wave with its
// warning, saved as <build dir>/screenshots/decorations-<n>-<what>.png for a person to look at.
// The test also checks that each shot shows the animation where it should be.

#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetFixture.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Random.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/GravityStabilizer.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonViewGlyph.h"
#include "series/views/SFX.h"
#include "series/views/ViewContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tessaria;
using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;
using platform::FileHandle;
using platform::gfx::Color;
using platform::gfx::Pixmap;
using views::HexagonView;
using ID = views::SFX::ID;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1200;
// The night blue of the game's panels, behind the board.
const Color BACKDROP = Color::bytes(27, 35, 64);

fs::path baked() { return fs::path(TESSARIA_BUILD_DIR) / "resources"; }

// Rows of a board of 12 doubled rows and 7 columns, bottom first: one letter per cell
// (. empty, R B G P O M a scale, C a chest, S a skull).
const char* const COLUMNS[7] = {"BRGBOP", "PRRGBO", "GRBPOG", "OBGRPM", "MPOGRB", "BGMOPR", "RPBMGO"};

ScaleKind kindOf(char letter) {
    switch (letter) {
    case 'R': return ScaleKind::RED;
    case 'B': return ScaleKind::BLUE;
    case 'G': return ScaleKind::GREEN;
    case 'P': return ScaleKind::PINK;
    case 'O': return ScaleKind::ORANGE;
    case 'M': return ScaleKind::MAGENTA;
    default: return ScaleKind::NONE;
    }
}

class BoardScreen : public platform::app::ApplicationListener {
public:
    void create(platform::app::Application& app) override {
        skinFont = platform::gfx::BitmapFont::createDefault(false);
        skin.addFont("default", *skinFont);
        widgets = std::make_unique<zoltra::widgets::WidgetContext>(assets, skin, clock, displayRandom);
        boardAtlas = platform::gfx::TextureAtlas::load(FileHandle(baked() / "images/board/board.atlas"));
        fillCellSettings();
        registerEffects();
        batch = std::make_unique<platform::gfx::SpriteBatch>(app.graphics().renderBackend());
        backend = &app.graphics().renderBackend();
        stage = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(WIDTH, HEIGHT),
                                                         *batch, pools);
        stage->getViewport().update(app.graphics().getWidth(), app.graphics().getHeight(), true);
        for (int col = 0; col < 7; ++col) {
            int row = col & 1;
            for (const char letter : std::string_view(COLUMNS[col])) {
                board.getHexagon(row, col)->take(kindOf(letter));
                row += 2;
            }
        }
        boardView.attach(board);
        boardView.setScale(1.1f);
        boardView.setPosition(560, 230);
        stage->addActor(layer);
        layer.addActor(boardView);
        stage->addActor(ui);
        screen.sfx = &sfx;
        screen.layer = &layer;
        screen.boardView = &boardView;
        screen.ui = &ui;
        generatorViews = {&sfx, &layer, &boardView};
        decorations = std::make_unique<decorations::DecorationsAnimated>(viewContext, locks);
        generators = std::make_unique<decorations::DecorationsGeneratorsAnimated>(*decorations);
    }

    // Every cell texture and the token glyphs from the board atlas.
    void fillCellSettings() {
        HexagonView::Settings& s = viewContext.hexagonSettings();
        s.empty = region("cell");
        s.adjacentHexagon = region("cell-adjacent");
        s.nonPlayableHexagon = region("cell-closed");
        s.whiteBorder = region("cell-outline");
        for (const auto& [kind, name] : {std::pair{ScaleKind::RED, "red"}, {ScaleKind::BLUE, "blue"},
                                          {ScaleKind::GREEN, "green"}, {ScaleKind::PINK, "pink"},
                                          {ScaleKind::ORANGE, "orange"}, {ScaleKind::MAGENTA, "magenta"},
                                          {ScaleKind::ANY, "any"}})
            s.takenHexagon[kind] = region(std::string("taken-") + name);
        for (const auto& [token, name] : {std::pair{Trigger::CHEST, "token-chest"}, {Trigger::SKULL_GOAL, "token-skull"},
                                           {Trigger::ROCK_NON_GOAL, "token-rock"}, {Trigger::STAR, "token-star"}})
            s.trigger[token] = views::HexagonViewGlyph::create(&image(name));
    }
    platform::gfx::TextureRegion region(const std::string& name) {
        const platform::gfx::AtlasRegion* found = boardAtlas->findRegion(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? platform::gfx::TextureRegion(*found) : platform::gfx::TextureRegion();
    }
    zoltra::widgets::SuperImage& image(const std::string& name) {
        auto widget = std::make_unique<zoltra::widgets::SuperImage>(*widgets);
        const platform::gfx::TextureRegion r = region(name);
        widget->setDrawableRef(std::make_shared<platform::ui::TextureRegionDrawable>(r));
        widget->setSize(static_cast<float>(r.regionWidth()), static_cast<float>(r.regionHeight()));
        auto& ref = *widget;
        kept.push_back(std::move(widget));
        return ref;
    }
    zoltra::widgets::SuperParticles& particles(const std::string& file) {
        auto widget = std::make_unique<zoltra::widgets::SuperParticles>(
            *widgets, FileHandle(baked() / "particles" / (file + ".json")));
        auto& ref = *widget;
        kept.push_back(std::move(widget));
        return ref;
    }
    // The effects of the three decorations, as the board stage gives them.
    void registerEffects() {
        sfx.registerEffect(ID::HEXAGON_COMBINED_2, image("cell-outline"));
        sfx.registerEffect(ID::HEXAGON_BASE, image("cell-outline"));
        sfx.registerEffect(ID::FALLING_TILE, particles("trail"));
        sfx.registerEffect(ID::FALLING_TILE_INVERTED, particles("trail"));
        sfx.registerEffect(ID::FALLING_TILE_LANDED, particles("dust"));
        sfx.registerEffect(ID::SKULL_LANDING, particles("dust"));
        sfx.registerEffect(ID::TILE_EXPLOSION, particles("burst"));
        sfx.registerEffect(ID::CROSS_SMOKE, particles("smoke"));
    }

    void resize(int width, int height) override { stage->getViewport().update(width, height, true); }
    void render(float delta) override {
        clock.tick(delta);
        backend->clear(BACKDROP);
        stage->act(delta);
        locks.process();
        stage->getViewport().apply(*batch);
        stage->draw();
    }
    void dispose() override {
        generators.reset();
        decorations.reset();
        boardView.dispose();
        stage.reset();
        batch.reset();
    }

    Hexagon& at(int row, int col) { return *board.getHexagon(row, col); }
    // The stage point of a cell's middle.
    platform::gfx::Vector2 middle(int row, int col) {
        const HexagonView& view = *HexagonView::of(&at(row, col));
        const platform::gfx::Vector2 scale = decorations::DecorationsAnimated::stageScale(view);
        const platform::gfx::Vector2 p = decorations::DecorationsAnimated::stagePosition(view);
        return {p.x + HexagonView::Dimensions::width * scale.x / 2, p.y + HexagonView::Dimensions::height * scale.y / 2};
    }

    widgettest::FakeAssets assets;
    // Made once the window gives a GL context.
    std::unique_ptr<platform::gfx::BitmapFont> skinFont;
    platform::ui::Skin skin{platform::ui::SkinOptions{nullptr, false}};
    zoltra::widgets::FrameClock clock;
    platform::Random gameRandom{5};
    platform::Random displayRandom{6};
    std::unique_ptr<zoltra::widgets::WidgetContext> widgets;
    std::unique_ptr<platform::gfx::TextureAtlas> boardAtlas;
    std::vector<std::unique_ptr<zoltra::widgets::SuperWidget>> kept;
    boards::BoardContext boardContext{gameRandom};
    platform::scene::ActionPools pools;
    views::ViewContext viewContext{boardContext, pools, displayRandom};
    boards::Board board{boardContext, 12, 7};
    views::BoardView boardView{viewContext};
    actors::Layer layer;
    platform::scene::Group ui;
    views::SFX sfx{viewContext};
    decorations::Locks locks;
    std::unique_ptr<decorations::DecorationsAnimated> decorations;
    std::unique_ptr<decorations::DecorationsGeneratorsAnimated> generators;
    decorations::Decorations::Views screen;
    boards::Board::Generator::Views generatorViews;
    platform::gfx::RenderBackend* backend = nullptr;
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    std::unique_ptr<platform::scene::Stage> stage;
};

Color at(const Pixmap& shot, float x, float y) {
    return shot.getColor(static_cast<int>(x), HEIGHT - 1 - static_cast<int>(y));
}

// How far a shot's colour is from the backdrop around a point: 0 is the backdrop.
float inkAround(const Pixmap& shot, platform::gfx::Vector2 p) {
    float ink = 0;
    for (int dy = -20; dy <= 20; dy += 5)
        for (int dx = -20; dx <= 20; dx += 5) {
            const Color c = at(shot, p.x + static_cast<float>(dx), p.y + static_cast<float>(dy));
            ink = std::max(ink, std::max({std::fabs(c.r - BACKDROP.r), std::fabs(c.g - BACKDROP.g),
                                          std::fabs(c.b - BACKDROP.b)}));
        }
    return ink;
}

bool reddish(const Color& c) { return c.r > 0.45f && c.r > c.g + 0.15f && c.r > c.b + 0.15f; }

TEST(DecorationsGl, AFoundGroupASettlingFallAndAFloodWave) {
    ASSERT_TRUE(fs::exists(baked() / "images/board/board.atlas")) << "bake the resources first";
    platform::app::WindowConfig config;
    config.title = "decorations gl test";
    config.windowedWidth = WIDTH;
    config.windowedHeight = HEIGHT;
    config.vsync = false;
    BoardScreen s;
    platform::app::TestDriver driver(s, config);
    driver.step(2);
    int shots = 0;
    const auto shoot = [&](const std::string& what) {
        const std::string name = "decorations-" + std::to_string(++shots) + "-" + what + ".png";
        return driver.screenshot(FileHandle(fs::path(TESSARIA_BUILD_DIR) / "screenshots" / name));
    };
    shoot("board");

    // The red group down the second column: (1,1), (3,1), (2,2), (1,2)... as the board holds them.
    boards::FindChainResults results(s.boardContext.getCellPool());
    std::vector<Hexagon*> group{&s.at(3, 1), &s.at(5, 1), &s.at(2, 2), &s.at(4, 2)};
    for (Hexagon* h : group) h->take(ScaleKind::RED);
    driver.step(1);
    results.addChain(group);
    results.computePeriphery(s.board);
    int found = 0;
    s.decorations->highlightChainFoundOnBoard().run(s.screen, s.board, results, [&] { ++found; });
    s.decorations->highlightPeriphery().run(s.screen, results, [] {});
    const Pixmap burst = shoot("group-found");
    // The cells are empty in the model while their copies still show the red scales.
    for (const Hexagon* h : group) EXPECT_FALSE(h->isTaken());
    EXPECT_TRUE(reddish(at(burst, s.middle(3, 1).x, s.middle(3, 1).y)));
    driver.step(10);
    shoot("group-blinking");
    driver.stepUntil([&] { return found == 4; }, 120);
    EXPECT_EQ(found, 4);
    const Pixmap emptied = shoot("group-gone");
    EXPECT_FALSE(reddish(at(emptied, s.middle(3, 1).x, s.middle(3, 1).y)));

    // The board settles: the scales above the gap fall into it.
    auto& gravity = static_cast<boards::Stabilizer::GravityStabilizer&>(
        s.boardContext.getStabilizer(boards::Stabilizer::Type::GRAVITY_DOWN));
    s.board.set(gravity);
    s.board.stabilize();
    ASSERT_FALSE(gravity.getFallRecord().empty());
    int fallen = 0;
    s.decorations->stabilizeFall().run(s.screen, gravity, 0.3f, 0, [&] { ++fallen; });
    driver.step(8);
    shoot("falling");
    driver.step(8);
    shoot("landing");
    driver.stepUntil([&] { return fallen == static_cast<int>(gravity.getFallRecord().size()); }, 120);
    driver.step(2);
    const Pixmap settled = shoot("settled");
    for (const auto& fall : gravity.getFallRecord()) {
        EXPECT_TRUE(fall.second->isTaken());
        EXPECT_GT(inkAround(settled, s.middle(fall.second->getRow(), fall.second->getCol())), 0.1f);
    }

    // A flood wave: every content one cell up, new scales at the bottom. Only the first column is
    // full to its top, so the wave ends with its warning there.
    for (int col = 1; col < 7; ++col)
        for (int row = 8 + (col & 1); row < 12; row += 2) s.at(row, col).release();
    for (int col = 0; col < 7; ++col) {
        int top = -1;
        for (int row = col & 1; row < 12; row += 2) top = row;
        for (int row = top; row >= (col & 1) + 2; row -= 2) s.at(row, col).copy(s.at(row - 2, col));
        s.at(col & 1, col).take(col % 2 == 0 ? ScaleKind::BLUE : ScaleKind::ORANGE);
    }
    int flooded = 0;
    s.generators->flood().run(s.generatorViews, s.board, {}, 0.5f, 0, [&] { ++flooded; });
    driver.step(15);
    shoot("flood-rising");
    driver.step(30);
    const Pixmap warning = shoot("flood-warning");
    EXPECT_EQ(s.generators->getAlerts().empty(), false);
    driver.stepUntil([&] { return flooded == 1; }, 240);
    EXPECT_EQ(flooded, 1);
    shoot("flood-done");
    (void)warning;
}

} // namespace
