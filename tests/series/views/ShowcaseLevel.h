/*
 * Turns a level record into a board, chain and goals, and puts real views of them on a scene.
 * ShowcaseLevel holds the model and ShowcaseScreen the widgets, assets and scene around it.
 * ShowcaseScreen::build() must run before its members are used, and its order matters: the assets
 * and view settings come first, then the level, then the views that attach to it. Actors are added
 * to the root from back to front, so the backdrop lies under the board and the goals over their
 * panel.
 */
#pragma once
// The showcase level of the display tests (every scale kind and token, restricted, closed and
// hidden cells): its board, chain and goals, set up as the level builder does for what the views
// show.

#include "TestPaths.h"
#include "BoardStage.h"
#include "ViewsFixture.h"
#include "game/levelfile/LevelQyr.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Image.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/boards/Target.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/BoardViewAssets.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/TargetView.h"

#include <memory>
#include <string>

namespace viewstest {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;

// The level's board, chain and goals, set up as the level builder does for what the views show.
struct ShowcaseLevel {
    static inline const std::string FILE =
        std::string(testpaths::sourceDir()) + "/tests/fixtures/levels/views-showcase.json";

    // Kept after the constructor, but its goals have been moved into the target by then and should
    // be read from there.
    tessaria6::LevelQyr record;
    std::unique_ptr<Board> board;
    std::unique_ptr<tessaria::boards::PlayChain> chain;
    tessaria::boards::Target target;

    ShowcaseLevel(tessaria::boards::BoardContext& context, const platform::FileHandle& file)
        : record(tessaria6::LevelQyr::read(file)) {
        board = std::make_unique<Board>(context, record.rows, record.cols);
        // Hidden and unplayable cells are marked before scales, restrictions and triggers are laid
        // on the board, so these meet the board in its final shape.
        board->hideCells(record.hidden);
        board->setNonPlayable(record.nonPlayable);
        for (const auto& t : record.initialScaleSet)
            if (Hexagon* h = board->getHexagon(t.row, t.col); Hexagon::isPresent(h) && t.getScaleKind()) h->take(*t.getScaleKind());
        for (const auto& t : record.restriction)
            if (Hexagon* h = board->getHexagon(t.row, t.col); Hexagon::isPresent(h) && t.getScaleKind())
                h->setRestricted(*t.getScaleKind());
        for (const auto& t : record.triggers)
            if (Hexagon* h = board->getHexagon(t.row, t.col); Hexagon::isPresent(h) && t.getTrigger()) h->setTrigger(*t.getTrigger());
        chain = std::make_unique<tessaria::boards::PlayChain>(
            tessaria::boards::PlayChainGenerator::create(*record.playChainDescription, context));
        board->set(*chain);
        // Each goal is moved, not copied, which is why the loop takes the record's goals by plain
        // reference.
        for (auto& goal : record.goals) target.addGoal(std::move(goal));
    }
};

// The showcase level drawn by the real views over a chapter backdrop, as the display tests and
// their screenshots show it: the board centred on a point, its coat of loose tokens, the dealt
// chain under it and the goal panel where the test puts it.
struct ShowcaseScreen {
    // All values are in the units of the 1920 x 1200 scene. The goals are added to the root and
    // not to the panel, so goalsX and goalsY count from the scene's corner and have to be moved
    // along with the panel.
    struct Placement {
        float boardX, boardY;              // the board's centre
        float panelX, panelY, panelWidth;  // the goal panel (112 high)
        float goalsX, goalsY;              // the goals inside it
        // It stands last with a default so that a test can leave it out of its braces.
        float panelHeight = 112;
    };

    ViewsWorld world{false};
    std::unique_ptr<BoardStage> stage;
    std::unique_ptr<ShowcaseLevel> level;
    // Declared before the scene that draws with it, so it is destroyed after the scene.
    std::unique_ptr<platform::gfx::SpriteBatch> batch;
    std::unique_ptr<platform::scene::Stage> scene;
    std::unique_ptr<tessaria::views::BoardView> boardView;
    std::unique_ptr<tessaria::views::BoardCoatGlyphs> coat;
    std::unique_ptr<tessaria::views::PlayChainViewStandard> chainView;
    std::unique_ptr<tessaria::views::TargetView> goals;
    std::unique_ptr<platform::ui::Image> backdrop;
    std::unique_ptr<platform::ui::Image> goalPanel;
    std::unique_ptr<platform::ui::NinePatchDrawable> panelDrawable;
    std::unique_ptr<platform::ui::TextureRegionDrawable> backdropDrawable;

    void build(platform::app::Application& app, const Placement& at) {
        // The atlases are loaded as real textures here, so the application's window must be up
        // when build() is called.
        stage = std::make_unique<BoardStage>(world.widgets, false);
        const std::string file = BoardStage::stageFile(tessaria::views::names::BOARD_STAGE);
        // The cell and goal settings are read from the stage's widgets into the context before any
        // view is made from that context.
        tessaria::views::fillHexagonSettings(world.context, stage->finder(tessaria::views::names::BOARD_STAGE), file);
        tessaria::views::fillTargetSettings(world.context, stage->finder(tessaria::views::names::BOARD_STAGE), file);
        level = std::make_unique<ShowcaseLevel>(world.board, platform::FileHandle(ShowcaseLevel::FILE));
        batch = std::make_unique<platform::gfx::SpriteBatch>(app.graphics().renderBackend());
        scene = std::make_unique<platform::scene::Stage>(std::make_unique<platform::gfx::FitViewport>(1920, 1200), *batch,
                                                         world.actionPools);
        world.context.setInput(&app.input());
        world.context.setShaderFolder(platform::FileHandle(BoardStage::baked() / "shaders"));

        // The image is given only a plain pointer to its drawable, so the drawable is kept as a
        // member; a local one would be gone when build() returns.
        backdropDrawable = std::make_unique<platform::ui::TextureRegionDrawable>(
            *stage->atlases.at("scenes")->findRegion("backdrop-dawn"));
        backdrop = std::make_unique<platform::ui::Image>(backdropDrawable.get());
        backdrop->setBounds(0, 0, 1920, 1200);
        scene->getRoot().addActor(*backdrop);

        boardView = std::make_unique<tessaria::views::BoardView>(world.context);
        boardView->attach(*level->board);
        // The size comes from the cells, so it can be asked for only after the board is attached;
        // origin and position below are worked out from it.
        boardView->setSize(boardView->getHexagonAreaWidth(), boardView->getHexagonAreaHeight());
        boardView->setOrigin(boardView->getWidth() / 2, boardView->getHeight() / 2);
        // Turns the wanted centre into the lower left corner: for a centre at x = 960 and a board
        // 1000 wide, x becomes 960 - 500 = 460.
        boardView->setPosition(at.boardX - boardView->getWidth() / 2, at.boardY - boardView->getHeight() / 2);
        boardView->autoScale(false);
        scene->getRoot().addActor(*boardView);
        coat = std::make_unique<tessaria::views::BoardCoatGlyphs>(world.context);
        coat->attach(*level->board);
        // Added after the board view, so the coat is drawn over the cells.
        scene->getRoot().addActor(*coat);

        chainView = std::make_unique<tessaria::views::PlayChainViewStandard>(world.context);
        chainView->attach(*level->chain);
        // ShowcaseLevel leaves its chain undealt. It is dealt here, once the view is attached, so
        // the view is there when the scales arrive.
        level->chain->nextChain();
        chainView->setScale(0.45f);
        // The area width doesn't include the scale, so it is multiplied by 0.45 before halving: a
        // width of 800 shows as 360 and starts 180 left of the board's centre. The factor must
        // match the one given to setScale().
        chainView->setPosition(at.boardX - chainView->getHexagonAreaWidth() * 0.45f / 2, 36);
        scene->getRoot().addActor(*chainView);

        panelDrawable = std::make_unique<platform::ui::NinePatchDrawable>(*stage->atlases.at("ui")->createPatch("panel"));
        goalPanel = std::make_unique<platform::ui::Image>(panelDrawable.get());
        goalPanel->setBounds(at.panelX, at.panelY, at.panelWidth, at.panelHeight);
        scene->getRoot().addActor(*goalPanel);
        goals = std::make_unique<tessaria::views::TargetView>(world.context);
        // The goals were moved into the target when the level was built, so they are all there
        // when the view attaches.
        goals->attach(level->target);
        goals->setPosition(at.goalsX, at.goalsY);
        scene->getRoot().addActor(*goals);
    }
};

} // namespace viewstest
