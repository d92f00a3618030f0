#pragma once
// A board screen without a window for decoration tests: the views' headless world (recording
// batch, detached textures), a board of 8 doubled rows and 3 columns with its view in the first
// animation layer, a dealt chain with its view, the effect registry with a prototype for every
// effect id, the level's lock table, and either the animated decorations or their headless twin.
// A frame ends as the board screen ends it: the layers act, then (headless) the twin ticks, then
// the lock pass runs. The effects are plain images, or particle effects where a test asks.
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

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tessaria::decorations::testing {

inline constexpr float FRAME = 1 / 60.0f;

// What decorations borrow and must give back once they are over: cell views and cell models from
// their pools, effect widgets from the registry, children of the animation layer and of the goal
// panel's group, locks; and the view state they change while they run: the draw flags of the
// board's cell views and which slots of the chain view show.
struct Balance {
    std::size_t views = 0;
    std::size_t cells = 0;
    std::size_t effects = 0;
    int layerChildren = 0;
    int uiChildren = 0;
    std::size_t locks = 0;
    std::string drawFlags;
    std::string slots;
    friend bool operator==(const Balance&, const Balance&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Balance& b) {
        return out << "views " << b.views << ", cells " << b.cells << ", effects " << b.effects << ", layer "
                   << b.layerChildren << ", ui " << b.uiChildren << ", locks " << b.locks << ", draw flags ["
                   << b.drawFlags << "], slots [" << b.slots << "]";
    }
};

struct ScreenWorld {
    enum class Kind { ANIMATED, HEADLESS };
    enum class Effects { IMAGES, PARTICLES };

    explicit ScreenWorld(Kind kind, int rows = 8, int cols = 3, Effects effects = Effects::IMAGES)
        : kind(kind), board(views.board, rows, cols) {
        views.fillCellSettings();
        chain.nextChain();
        board.set(chain);
        boardView.attach(board);
        layer.addActor(boardView);
        chainView.attach(chain);
        chainView.setPosition(700, 40);
        layer.addActor(chainView);
        for (const views::SFX::ID id : views::SFX::values()) {
            const std::string name = "sfx-" + std::string(views::SFX::name(id));
            if (effects == Effects::PARTICLES) sfx.registerEffect(id, views.particles(name));
            else sfx.registerEffect(id, views.image(name, 40, 40));
        }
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
    // A callback of its own call: it counts, and notes its call and the board it finds.
    Decorations::Callback counted() {
        return [this, call = calls++] {
            ++callbacks;
            calledBack.push_back({call, frames, contentOf(board)});
        };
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
    Balance balance() {
        Balance b;
        b.views = views.context.getViewPool().created() - views.context.getViewPool().idle();
        b.cells = views.board.getCellPool().created() - views.board.getCellPool().idle();
        for (const views::SFX::ID id : sfx.getRegistered())
            if (const views::SuperWidgetPool* pool = sfx.getPool(id)) b.effects += pool->created() - pool->idle();
        b.layerChildren = layer.getChildCount();
        b.uiChildren = ui.getChildCount();
        b.locks = locks.size();
        for (const Hexagon* cell : board.getAllHexagons())
            if (const views::HexagonView* view = views::HexagonView::of(cell))
                b.drawFlags += std::to_string(view->drawFlags) + " ";
        for (const views::HexagonView* slot : chainView.getHexagonViews()) b.slots += slot->isVisible() ? '1' : '0';
        return b;
    }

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
    // Every callback made, in order: the call it belongs to (the how-manieth `counted`), the frame
    // it came in (0: before the first), and the board then.
    struct CallBack {
        int call;
        int frame;
        std::string board;
    };
    std::vector<CallBack> calledBack;
    int calls = 0;
    // Whatever a scenario's decorations read until they end.
    std::shared_ptr<void> keep;
};

} // namespace tessaria::decorations::testing
