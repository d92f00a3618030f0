#pragma once
// A board screen without a window for decoration tests: the views' headless world (recording
// batch, detached textures), a board of 8 doubled rows and 3 columns with its view in the first
// animation layer, a dealt chain with its view, the effect registry with a prototype for every
// effect id, the level's lock table, and either the animated decorations or their headless twin.
// A frame ends as the board screen ends it: the layers act, then (headless) the twin ticks, then
// the lock pass runs.
//
// Cells of the board (row, column): columns 0 and 2 at rows 0 2 4 6, column 1 at rows 1 3 5 7.

#include "headless/DecorationsFixture.h"
#include "../views/ViewsFixture.h"

#include "series/boards/PlayChainGeneratorRandom.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/decorations/headless/DecorationsGeneratorsHeadless.h"
#include "series/views/BoardView.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/SFX.h"
#include "series/views/TargetView.h"

#include <memory>
#include <string>

namespace tessaria::decorations::testing {

inline constexpr float FRAME = 1 / 60.0f;

struct ScreenWorld {
    enum class Kind { ANIMATED, HEADLESS };

    explicit ScreenWorld(Kind kind, int rows = 8, int cols = 3) : kind(kind), board(views.board, rows, cols) {
        views.fillCellSettings();
        chain.nextChain();
        board.set(chain);
        boardView.attach(board);
        layer.addActor(boardView);
        chainView.attach(chain);
        chainView.setPosition(700, 40);
        layer.addActor(chainView);
        for (const views::SFX::ID id : views::SFX::values())
            sfx.registerEffect(id, views.image("sfx-" + std::string(views::SFX::name(id)), 40, 40));
        screen.sfx = &sfx;
        screen.layer = &layer;
        screen.boardView = &boardView;
        screen.playChainView = &chainView;
        screen.ui = &ui;
        targetView.setPosition(1300, 1130);
        ui.addActor(targetView);
        screen.targetView = &targetView;
        generatorViews = {&sfx, &layer, &boardView};
        if (kind == Kind::ANIMATED) {
            animated = std::make_unique<DecorationsAnimated>(views.context, locks);
            animated->getFlightSettings().baseParticlesTrail = &views.particles("flight-trail");
            animatedGenerators = std::make_unique<DecorationsGeneratorsAnimated>(*animated);
            decorations = animated.get();
            generators = animatedGenerators.get();
        } else {
            twin = std::make_unique<DecorationsHeadless>(locks);
            twinGenerators = std::make_unique<DecorationsGeneratorsHeadless>();
            headless = twin.get();
            headlessGenerators = twinGenerators.get();
            decorations = twin.get();
            generators = twinGenerators.get();
        }
    }
    ~ScreenWorld() {
        animatedGenerators.reset();
        animated.reset();
        boardView.dispose();
    }

    Hexagon& at(int row, int col) { return cellAt(board, row, col); }
    void put(int row, int col, ScaleKind kind, Trigger trigger = Trigger::DEFAULT) {
        putCell(board, row, col, kind, trigger);
    }
    Decorations::Callback counted() {
        return [this] { ++callbacks; };
    }
    void frame() {
        layer.act(FRAME);
        ui.act(FRAME);
        if (headless != nullptr) headless->tick();
        if (headlessGenerators != nullptr) headlessGenerators->tick();
        locks.process();
        ++frames;
    }
    void frames_(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until `done` holds (at most `limit`); answers the seconds they took.
    template <class Done> float until(Done done, int limit = 600) {
        const int start = frames;
        while (!done() && frames - start < limit) frame();
        return static_cast<float>(frames - start) * FRAME;
    }
    // The surrogates and effects in the layer (everything but the board and chain views).
    int extras() const { return layer.getChildCount() - 2; }

    Kind kind;
    viewstest::ViewsWorld views;
    boards::PlayChain chain{std::make_unique<boards::PlayChainGeneratorRandom>(
        boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, views.gameRandom)};
    Board board;
    views::BoardView boardView{views.context};
    views::PlayChainViewStandard chainView{views.context};
    // Declared before its panel, which lets go of it when it goes.
    boards::Target target;
    views::TargetView targetView{views.context};
    actors::Layer layer;
    platform::scene::Group ui;
    views::SFX sfx{views.context};
    Locks locks;
    std::unique_ptr<DecorationsAnimated> animated;
    std::unique_ptr<DecorationsGeneratorsAnimated> animatedGenerators;
    std::unique_ptr<DecorationsHeadless> twin;
    std::unique_ptr<DecorationsGeneratorsHeadless> twinGenerators;
    Decorations* decorations = nullptr;
    DecorationsGenerators* generators = nullptr;
    DecorationsHeadless* headless = nullptr;
    DecorationsGeneratorsHeadless* headlessGenerators = nullptr;
    Decorations::Views screen;
    Board::Generator::Views generatorViews;
    int callbacks = 0;
    int frames = 0;
    // Whatever a scenario's decorations read until they end.
    std::shared_ptr<void> keep;
};

} // namespace tessaria::decorations::testing
