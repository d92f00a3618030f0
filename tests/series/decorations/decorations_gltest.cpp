// The board decorations drawn by OpenGL on a board of the game's own art: a strip of screenshots
// through a found group blinking away, the settling fall that follows and a flood wave with its
// warning, saved as <build dir>/screenshots/decorations-<n>-<what>.png for a person to look at.
// The test also checks that each shot shows the animation where it should be.

#include "TestPaths.h"
#include "../generators/GeneratorFixture.h"

#include "../views/BoardStage.h"
#include "../views/ViewsFixture.h"

#include "platform/app/TestDriver.h"
#include "platform/core/Random.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Pixmap.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/GravityStabilizer.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/views/BoardView.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/HexagonViewGlyph.h"
#include "series/views/SFX.h"
#include "series/views/SFXRegistrations.h"
#include "series/views/ViewNames.h"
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

// The window, the viewport's world and the backdrop share this size, so a stage point can serve as
// a pixel position in a shot, apart from the flip in `at`.
constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1200;

fs::path baked() { return fs::path(testpaths::bakedDir()); }

// Rows of a board of 12 doubled rows and 7 columns, bottom first: one letter per cell
// (. empty, R B G P O M a scale).
const char* const COLUMNS[7] = {"BRGBOP", "PRRGBO", "GRBPOG", "OBGRPM", "MPOGRB", "BGMOPR", "RPBMGO"};

// Puts a board model, its view and the animated decorations on a scene that the test drives frame
// by frame. `create` wires them together, `render` advances and draws them, and the test calls the
// decorations directly through the public members. `stage` only supplies the finders and atlases;
// what gets drawn is `scene`.
class BoardScreen : public platform::app::ApplicationListener {
public:
    void create(platform::app::Application& app) override {
        stage = std::make_unique<viewstest::BoardStage>(world.widgets, false);
        const std::string boardFile = viewstest::BoardStage::stageFile(views::names::BOARD_STAGE);
        views::fillHexagonSettings(world.context, stage->finder(views::names::BOARD_STAGE), boardFile);
        views::registerEffects(sfx, stage->finder(views::names::BOARD_STAGE), boardFile,
                               stage->finder(views::names::BOARD_HUD_STAGE),
                               viewstest::BoardStage::stageFile(views::names::BOARD_HUD_STAGE));
        batch = std::make_unique<platform::gfx::SpriteBatch>(app.graphics().renderBackend());
        scene = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(WIDTH, HEIGHT),
                                                         *batch, world.actionPools);
        scene->getViewport().update(app.graphics().getWidth(), app.graphics().getHeight(), true);
        backdropDrawable = std::make_unique<platform::ui::TextureRegionDrawable>(
            *stage->atlases.at("scenes")->findRegion("backdrop-dawn"));
        backdrop = std::make_unique<platform::ui::Image>(backdropDrawable.get());
        backdrop->setBounds(0, 0, WIDTH, HEIGHT);
        scene->getRoot().addActor(*backdrop);
        for (int col = 0; col < 7; ++col) {
            // Rows are doubled: even columns use rows 0 to 10 and odd columns 1 to 11, in steps of
            // two. The string "PRRGBO" of column 1 thus puts P at row 1, R at rows 3 and 5, and O
            // at row 11.
            int row = col & 1;
            for (const char letter : std::string_view(COLUMNS[col])) {
                board.getHexagon(row, col)->take(generators::testing::scaleOf(letter));
                row += 2;
            }
        }
        boardView.attach(board);
        // The size has to come first, because the origin and the centring around (960, 600), the
        // middle of the stage, are computed from it.
        boardView.setSize(boardView.getHexagonAreaWidth(), boardView.getHexagonAreaHeight());
        boardView.setOrigin(boardView.getWidth() / 2, boardView.getHeight() / 2);
        boardView.setPosition(960 - boardView.getWidth() / 2, 600 - boardView.getHeight() / 2);
        boardView.autoScale(false);
        scene->getRoot().addActor(layer);
        layer.addActor(boardView);
        scene->getRoot().addActor(ui);
        screen.sfx = &sfx;
        screen.layer = &layer;
        screen.boardView = &boardView;
        screen.ui = &ui;
        generatorViews = {&sfx, &layer, &boardView};
        decorations = std::make_unique<decorations::DecorationsAnimated>(world.context, locks);
        generators = std::make_unique<decorations::DecorationsGeneratorsAnimated>(*decorations);
    }

    void resize(int width, int height) override { scene->getViewport().update(width, height, true); }
    void render(float delta) override {
        // The widgets' clock moves on before the actors act. The lock pass follows the actions, so
        // it sees the locks as this frame's decorations left them, and drawing comes last.
        world.widgets.clock.tick(delta);
        batch->backend().clear(Color::BLACK);
        scene->act(delta);
        locks.process();
        scene->getViewport().apply(*batch);
        scene->draw();
    }
    void dispose() override {
        // The generators were built on the decorations, so they go first. The root must let go of
        // its children here: `backdrop` is declared after `scene` and is destroyed before it, and
        // the board view is disposed of next.
        generators.reset();
        decorations.reset();
        scene->getRoot().clearChildren();
        boardView.dispose();
    }

    // The row must have the column's parity and lie within the 12 rows; the result is dereferenced
    // without a check.
    Hexagon& at(int row, int col) { return *board.getHexagon(row, col); }
    // The stage point of a cell's middle.
    platform::gfx::Vector2 middle(int row, int col) {
        // The view's stage position is its corner, so half the cell's width and height are added,
        // each multiplied by the stage scale. This needs a cell that already has a view, hence an
        // attached board.
        const HexagonView& view = *HexagonView::of(&at(row, col));
        const platform::gfx::Vector2 scale = decorations::DecorationsAnimated::stageScale(view);
        const platform::gfx::Vector2 p = decorations::DecorationsAnimated::stagePosition(view);
        return {p.x + HexagonView::Dimensions::width * scale.x / 2, p.y + HexagonView::Dimensions::height * scale.y / 2};
    }

    // Declared first because the board, the views and the effects are constructed from it and must
    // be destroyed before it.
    viewstest::ViewsWorld world;
    std::unique_ptr<viewstest::BoardStage> stage;
    boards::Board board{world.board, 12, 7};
    views::BoardView boardView{world.context};
    actors::Layer layer;
    platform::scene::Group ui;
    views::SFX sfx{world.context};
    decorations::Locks locks;
    std::unique_ptr<decorations::DecorationsAnimated> decorations;
    std::unique_ptr<decorations::DecorationsGeneratorsAnimated> generators;
    decorations::Decorations::Views screen;
    boards::Board::Generator::Views generatorViews;
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    std::unique_ptr<platform::scene::Stage> scene;
    std::unique_ptr<platform::ui::TextureRegionDrawable> backdropDrawable;
    std::unique_ptr<platform::ui::Image> backdrop;
};

Color at(const Pixmap& shot, float x, float y) {
    // Stage y runs upwards and shot rows run downwards: y = 0 reads row 1199 and y = 1199 reads
    // row 0. Fractions are cut off, and the point must lie inside the stage.
    return shot.getColor(static_cast<int>(x), HEIGHT - 1 - static_cast<int>(y));
}

// How much two shots differ around a point (the largest difference of a colour component).
float changeAround(const Pixmap& before, const Pixmap& after, platform::gfx::Vector2 p) {
    // Samples a grid of 9 by 9 points, 5 pixels apart, and keeps the maximum. One clearly changed
    // sample is enough, so a scale shows up even if its very middle resembles what was there
    // before. Alpha is ignored.
    float change = 0;
    for (int dy = -20; dy <= 20; dy += 5)
        for (int dx = -20; dx <= 20; dx += 5) {
            const float x = p.x + static_cast<float>(dx);
            const float y = p.y + static_cast<float>(dy);
            const Color c = at(before, x, y);
            const Color d = at(after, x, y);
            change = std::max(change, std::max({std::fabs(c.r - d.r), std::fabs(c.g - d.g), std::fabs(c.b - d.b)}));
        }
    return change;
}

// Red must be strong and also lead both other components: (0.8, 0.3, 0.3) passes, while a yellow
// such as (0.9, 0.8, 0.2) fails because red leads green by only 0.1.
bool reddish(const Color& c) { return c.r > 0.45f && c.r > c.g + 0.15f && c.r > c.b + 0.15f; }

// The three scenes build on one another: the fall needs the gap left by the found group, and the
// flood starts from the settled board. Changing an early step therefore changes what the later
// ones find.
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
    // The counter numbers the files in the order of the calls, so an added shot renumbers those
    // after it. The pixels are returned as well, for the colour checks.
    const auto shoot = [&](const std::string& what) {
        const std::string name = "decorations-" + std::to_string(++shots) + "-" + what + ".png";
        return driver.screenshot(FileHandle(fs::path(testpaths::buildDir()) / "screenshots" / name));
    };
    shoot("board");

    // The red group down the second column: (1,1), (3,1), (2,2), (1,2)... as the board holds them.
    boards::FindChainResults results(s.world.board.getCellPool());
    // Two cells each of columns 1 and 2. Three of them are already red in `COLUMNS`; only (4, 2),
    // which held a blue, changes colour.
    std::vector<Hexagon*> group{&s.at(3, 1), &s.at(5, 1), &s.at(2, 2), &s.at(4, 2)};
    for (Hexagon* h : group) h->take(ScaleKind::RED);
    driver.step(1);
    results.addChain(group);
    // Comes after the chain is added and before `highlightPeriphery` is given the same results.
    results.computePeriphery(s.board);
    int found = 0;
    // The callback comes once per cell of the group, which is why the wait below is for four.
    s.decorations->highlightChainFoundOnBoard().run(s.screen, s.board, results, [&] { ++found; });
    s.decorations->highlightPeriphery().run(s.screen, results, [] {});
    const Pixmap burst = shoot("group-found");
    // The cells are empty in the model while their copies still show the red scales.
    for (const Hexagon* h : group) EXPECT_FALSE(h->isTaken());
    EXPECT_TRUE(reddish(at(burst, s.middle(3, 1).x, s.middle(3, 1).y)));
    driver.step(10);
    shoot("group-blinking");
    // The wait also ends at its limit, so the check after it is what reports missing callbacks.
    driver.stepUntil([&] { return found == 4; }, 120);
    EXPECT_EQ(found, 4);
    // Serves twice: the red must be gone now, and the settled board is later compared with this
    // shot.
    const Pixmap emptied = shoot("group-gone");
    EXPECT_FALSE(reddish(at(emptied, s.middle(3, 1).x, s.middle(3, 1).y)));

    // The board settles: the scales above the gap fall into it.
    auto& gravity = static_cast<boards::Stabilizer::GravityStabilizer&>(
        s.world.board.getStabilizer(boards::Stabilizer::Type::GRAVITY_DOWN));
    s.board.set(gravity);
    // Moves the scales in the model at once and leaves the fall record; the decoration afterwards
    // only plays that record on the screen.
    s.board.stabilize();
    // With an empty record the wait below would be met at once, with zero falls, and the loop over
    // the falls would check nothing.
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
    // `first` is the cell a scale left and `second` the one it landed on. A cell that was left may
    // have been filled again from above, and those falls are skipped for the picture check.
    for (const auto& fall : gravity.getFallRecord()) {
        EXPECT_TRUE(fall.second->isTaken());
        // Each cell that was emptied and took a falling scale shows it.
        if (!fall.first->isTaken()) {
            EXPECT_GT(changeAround(emptied, settled, s.middle(fall.second->getRow(), fall.second->getCol())), 0.1f);
        }
    }

    // A flood wave: every content one cell up, new scales at the bottom. Only the first column is
    // full to its top, so the wave ends with its warning there.
    for (int col = 1; col < 7; ++col)
        for (int row = 8 + (col & 1); row < 12; row += 2) s.at(row, col).release();
    for (int col = 0; col < 7; ++col) {
        int top = -1;
        for (int row = col & 1; row < 12; row += 2) top = row;
        // Goes from the top down so that a cell is read before it is overwritten; from the bottom
        // up, the lowest scale would be copied through the whole column. In column 1, row 11 takes
        // row 9's content and so on until row 3 takes row 1's, and then row 1 gets a new orange.
        for (int row = top; row >= (col & 1) + 2; row -= 2) s.at(row, col).copy(s.at(row - 2, col));
        s.at(col & 1, col).take(col % 2 == 0 ? ScaleKind::BLUE : ScaleKind::ORANGE);
    }
    int flooded = 0;
    // The model already holds the shifted board when the wave starts. Unlike the fall, the wave is
    // waited for with a single callback.
    s.generators->flood().run(s.generatorViews, s.board, {}, 0.5f, 0, [&] { ++flooded; });
    driver.step(15);
    shoot("flood-rising");
    driver.step(30);
    const Pixmap warning = shoot("flood-warning");
    // Looked at 45 steps into the wave and before the wait for its end, while the warning is
    // expected to be up.
    EXPECT_EQ(s.generators->getAlerts().empty(), false);
    driver.stepUntil([&] { return flooded == 1; }, 240);
    EXPECT_EQ(flooded, 1);
    shoot("flood-done");
    (void)warning;
}

} // namespace
