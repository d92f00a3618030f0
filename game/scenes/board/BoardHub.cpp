#include "game/scenes/board/BoardHub.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperWidget.h"
#include "game/GameSceneGraph.h"
#include "game/SceneNames.h"
#include "game/scenes/board/BattleStartUp.h"
#include "game/scenes/board/BoardPowers.h"
#include "game/battle/HeroArm.h"
#include "game/scenes/board/PowerStartUp.h"
#include "game/scenes/board/SpecialClickHint.h"
#include "platform/ui/Skin.h"
#include "game/User.h"
#include "game/levels/LuckyGolden.h"
#include "game/levels/SpecialClickModes.h"
#include "game/turk/TurkLab2.h"
#include "game/turk/TurkSolution.h"
#include "platform/core/Error.h"
#include "series/boards/PlayChainGeneratorFeed.h"
#include "game/campaign/Level.h"
#include "game/scenes/board/LevelDump.h"
#include "game/scenes/ui/battle/AttackDecorationAnimated.h"
#include "game/battle/AttackPerformer.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"
#include "game/scenes/board/LevelCaption.h"
#include "series/generators/GeneratorFlood.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Log.h"
#include "game/StatTracker.h"
#include "game/scenes/board/BoardSession.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "platform/app/Keys.h"
#include "platform/scene/Actions.h"
#include "platform/scene/InputListener.h"
#include "series/controllers/SpecialClickMode.h"
#include "series/views/PlayChainViewStandardPreview.h"
#include "series/views/HexagonView.h"
#include "series/views/MorphologyHighlight.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace tessaria6::scenes {

namespace boards = tessaria::boards;
namespace views = tessaria::views;
using tessaria::controllers::BoardScreen;

namespace {
const platform::Logger boardHubLog{"BoardHub"};
}

// The developer keys act on this hub and the run around it. A restart asked for from a key waits
// for the next frame, as the key arrives while the board stage hands out its events.
struct BoardHub::HotKeyActions final : HotKeys::Actions {
    explicit HotKeyActions(BoardHub& hub) : hub(hub) {}
    int getChapter() const override { return hub.place_.chapter; }
    int getSublevel() const override { return hub.place_.sublevel; }
    void restartLevel() override { restartAsked = true; }
    void gotoScene(std::string_view name) override {
        if (hub.parts_.gameHub != nullptr) hub.parts_.gameHub->getScenes().getGraph().gotoScene(name);
    }
    void showKeyDecoration() override {
        boards::Hexagon* cell = hub.models_->board->getHexagon(6, 0);
        if (!boards::Hexagon::isPresent(cell)) return;
        hub.decorations_.gotKey().run(hub.screenViews_, *cell, [] {});
    }
    void showSpecialClickHint() override {
        tessaria::controllers::SpecialClickMode* mode = hub.mainVM_->getSpecialClickMode();
        if (mode == nullptr || hub.boardView_->getTouchable() == platform::scene::Touchable::disabled) return;
        const boards::Hexagon* proposed = nullptr;
        // The level's own rules know where an accepted click lies, the first click of a swap too,
        // which no single cell answers.
        if (auto* rules = dynamic_cast<SpecialClickModeRules*>(mode)) {
            hub.decorations_.singleClickHint().run(hub.screenViews_,
                                                   rules->getSpecialClickCombinationHexagon(*hub.models_->board),
                                                   [] {});
            return;
        }
        for (boards::Hexagon* cell : hub.models_->board->getAllHexagons()) {
            const bool yields = mode->getKind() == tessaria::controllers::SpecialClickMode::Kind::CHAIN_CLICK
                                    ? mode->clickOnChain(*cell)
                                    : mode->clickYieldsCombination(*cell);
            if (yields) {
                proposed = cell;
                break;
            }
        }
        hub.decorations_.singleClickHint().run(hub.screenViews_, proposed, [] {});
    }
    void levelDump() override {
        if (hub.parts_.gameHub == nullptr) return;
        std::cout << LevelDump::dump(hub.parts_.gameHub->levels,
                                     std::cerr)
                  << std::flush;
    }
    // The victory window with sample figures; OK hides it.
    void showVictory() override {
        using ui::BoardUI;
        if (hub.ui_ == nullptr || !hub.ui_->has(BoardUI::ComponentType::VICTORY)) {
            boardHubLog.info("no victory window on this board");
            return;
        }
        auto& window = hub.ui_->get<ui::ComponentVictoryWindow>(BoardUI::ComponentType::VICTORY);
        ui::ComponentVictoryWindow::Figures figures;
        figures.level = hub.place_.chapter;
        figures.sublevel = hub.place_.sublevel;
        figures.plays = 6;
        figures.chains = 100;
        figures.cells = 10;
        figures.cascades = 0;
        figures.combos = 10;
        figures.currentTime = 0;
        figures.firstTime = 0;
        figures.royalTime = 0;
        window.show(figures, [] {}, hub.ui_->getHost().getPlayer(), {[&window] { window.hide(); }});
    }
    void printLuckyGolden() override {
        const boards::Hexagon* cell = levels::LuckyGolden::find(*hub.models_->board);
        std::cout << (cell != nullptr ? cell->toString() : boards::Hexagon::NONE.toString()) << std::endl;
    }
    void refitBoard() override { hub.boardView_->autoScale(!hub.models_->description.getFeed().isFixed()); }
    void showLuckyGoldenDecoration() override { hub.showLuckyGoldenDecoration(); }
    void runTurkSolution() override { solutionAsked = true; }

    BoardHub& hub;
    bool restartAsked = false;
    bool solutionAsked = false;
};

class BoardHub::HotKeyListener final : public platform::scene::InputListener {
public:
    explicit HotKeyListener(HotKeys& keys) : keys_(keys) {}
    bool keyDown(platform::scene::InputEvent&, platform::app::Key key) override { return keys_.keyDown(key); }
    bool keyUp(platform::scene::InputEvent&, platform::app::Key key) override { return keys_.keyUp(key); }

private:
    HotKeys& keys_;
};

// The right button turns the piece one step, the wheel a step either way; the left button and
// everything else go on to the board.
class BoardHub::RotateListener final : public platform::scene::InputListener {
public:
    explicit RotateListener(BoardHub& hub) : hub_(hub) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int button) override {
        if (button != platform::app::Buttons::RIGHT || !hub_.hasMorphology()) return false;
        hub_.askRotation(1);
        return true;
    }
    bool scrolled(platform::scene::InputEvent&, float, float, float, float amountY) override {
        if (amountY == 0 || !hub_.hasMorphology()) return false;
        hub_.askRotation(amountY < 0 ? 1 : -1);
        return true;
    }

private:
    BoardHub& hub_;
};

// The views of the level behind the controller's small screen interfaces.
struct BoardHub::ScreenViews {
    struct Board final : BoardScreen::BoardView {
        explicit Board(views::BoardView& view) : view(view) {}
        const boards::Hexagon& getLastClickedHexagon() const override {
            const boards::Hexagon* clicked = view.getLastClickedHexagon();
            return clicked != nullptr ? *clicked : boards::Hexagon::NONE;
        }
        void clearLastClickedHexagon() override { view.clearLastClickedHexagon(); }
        void enableTouch() override { view.enableTouch(); }
        void disableTouch() override { view.disableTouch(); }
        void addRowTop(const boards::Board& board) override { view.addRowTop(const_cast<boards::Board&>(board)); }
        void resizeToCells(bool moveDown) override {
            const float before = view.getHeight();
            view.setSize(view.getHexagonAreaWidth(), view.getHexagonAreaHeight());
            view.setOrigin(view.getWidth() / 2, view.getHeight() / 2);
            if (moveDown) view.moveBy(0, before - view.getHeight());
        }
        void autoScaleSmooth(bool compact) override { view.autoScaleSmooth(compact); }
        views::BoardView& view;
    };
    struct Hover final : BoardScreen::HoverHighlight {
        explicit Hover(views::HoverHighlight& view) : view(&view) {}
        void clearLastHoveredHexagon() override { view->clearLastHoveredHexagon(); }
        void update() override { view->update(); }
        // The board editor swaps in an inert feedback.
        views::HoverHighlight* view;
    };
    struct Preview final : BoardScreen::MorphologyHighlight {
        explicit Preview(views::MorphologyHighlight& view) : view(view) {}
        bool isLocked() const override { return view.isLocked(); }
        void attach(boards::PlayChain& playChain) override { view.attach(playChain); }
        void update() override { view.update(); }
        void placedOnBoard() override { view.placedOnBoard(); }
        void clearLastHighlight() override { view.clearLastHighlight(); }
        views::MorphologyHighlight& view;
    };
    struct Chain final : BoardScreen::PlayChainView {
        explicit Chain(views::PlayChainView& view) : view(view) {}
        void attach(boards::PlayChain& playChain) override { view.attach(playChain); }
        views::PlayChainView& view;
    };
    struct Goals final : BoardScreen::TargetView {
        explicit Goals(views::TargetView& view) : view(view) {}
        void setUpdateDelay(float seconds) override { view.setUpdateDelay(seconds); }
        views::TargetView& view;
    };

    ScreenViews(views::BoardView& board, views::HoverHighlight& hover, views::MorphologyHighlight& preview,
                views::PlayChainView& chain, views::TargetView& goals)
        : board(board), hover(hover), preview(preview), chain(chain), goals(goals) {}

    BoardScreen screen() {
        BoardScreen s;
        s.boardView = &board;
        s.hoverHighlight = &hover;
        s.morphologyHighlight = &preview;
        s.playChainView = &chain;
        s.targetView = &goals;
        return s;
    }

    Board board;
    Hover hover;
    Preview preview;
    Chain chain;
    Goals goals;
};

struct BoardHub::AttackHost final : ui::AttackPerformer::Host {
    explicit AttackHost(BoardHub& hub) : hub(hub) {}
    boards::Board& getBoard() override { return hub.board(); }
    tessaria::decorations::Locks& getLocks() override { return hub.locks_; }
    ui::AttackPerformer::Views getViews() override { return hub.screenViews_; }
    BoardHub& hub;
};

BoardHub::BoardHub(Parts parts, const LevelQyr& level, std::string source, levels::LevelPlace place,
                   levels::Collected collected)
    : parts_(std::move(parts)), level_(LevelQyr::parse(level.toText(), source)), source_(std::move(source)), place_(place),
      decorations_(parts_.views, locks_), generatorDecorations_(decorations_), sfx_(parts_.views) {
    decorations_.getFlightSettings().baseParticlesTrail = parts_.flightTrail;
    views::registerEffects(sfx_, parts_.boardWidgets, parts_.boardFile, parts_.hudWidgets, parts_.hudFile);
    ui::AttackDecorationAnimated::checkEffects(sfx_, parts_.boardFile + ", " + parts_.hudFile);
    attackHost_ = std::make_unique<AttackHost>(*this);
    attackDecoration_ = std::make_unique<ui::AttackDecorationAnimated>(decorations_, parts_.hudFile);
    attackPerformer_ = std::make_unique<ui::AttackPerformer>(*attackDecoration_);
    ambient_ = std::make_unique<AmbientDecorations>(parts_.views.getActionPools(), parts_.views.getRandom());
    // The developer keys are made once per hub and only in a build with cheats.
    setOwned(collected);
    hotKeyActions_ = std::make_unique<HotKeyActions>(*this);
    battle_ = std::make_unique<BattleStartUp>(*this, parts_.gameHub, parts_.sounds, parts_.views.getRandom());
    powers_ = std::make_unique<BoardPowers>(*this, parts_.sounds);
    hotKeys_ = HotKeys::create(parts_.gameHub != nullptr && parts_.gameHub->allowsCheats, *hotKeyActions_);
    // A level the builder refuses throws out of here, and no destructor runs for a hub never made:
    // the stages must then hold nothing of it, so the listeners come only after a build that worked.
    try {
        build();
    } catch (...) {
        tearDown();
        throw;
    }
    if (hotKeys_) {
        hotKeyListener_ = std::make_unique<HotKeyListener>(*hotKeys_);
        parts_.stage.addListener(*hotKeyListener_);
    }
    if (!parts_.edition) {
        rotateListener_ = std::make_unique<RotateListener>(*this);
        parts_.stage.addListener(*rotateListener_);
    }
}

BoardHub::~BoardHub() {
    if (hotKeyListener_) parts_.stage.removeListener(*hotKeyListener_);
    if (rotateListener_) parts_.stage.removeListener(*rotateListener_);
    tearDown();
}

void BoardHub::attach(const LevelQyr& level, std::string source, levels::LevelPlace place) {
    level_ = LevelQyr::parse(level.toText(), source);
    source_ = std::move(source);
    place_ = place;
    restart();
}

void BoardHub::restart() {
    tearDown();
    build();
}

void BoardHub::setOwned(const levels::Collected& owned) {
    owned_.stars.assign(owned.stars.begin(), owned.stars.end());
    owned_.keys.assign(owned.keys.begin(), owned.keys.end());
    owned_.doors.assign(owned.doors.begin(), owned.doors.end());
}

void BoardHub::tearDown() {
    // Nothing owed to the old level may run in the new one.
    locks_.clear();
    previewLocks_.clear();
    rotationsAsked_ = 0;
    // The start-up reads the level's tips and holds the old components' boxes.
    startUp_.reset();
    // The powers' blade pointer stands on the old board's layers.
    if (powers_) powers_->build({}, {});
    // The interface outlives the level: what the level started on it ends with the level.
    if (zoltra::widgets::SuperLabel* caption = luckyGoldenCaption()) {
        caption->clearActions();
        caption->setVisible(false);
    }
    mainVM_.reset();
    screen_.reset();
    for (auto& layer : layers_)
        if (layer) {
            layer->clearActions();
            layer->clearChildren();
            layer->remove();
        }
    if (boardView_) boardView_->dispose();
    coat_.reset();
    preview_.reset();
    hoverHighlight_.reset();
    targetView_.reset();
    pieceView_ = nullptr;
    chainView_.reset();
    boardView_.reset();
    models_.reset();
    parts_.views.clearInChainStack();
}

void BoardHub::build() {
    ++builds_;
    ambient_->setupPreambles(parts_.ambient, place_.chapter);
    runVM_ = false;
    gameCanStart_ = 2;
    bannerOwed_ = true;
    started_ = false;
    stalledButAllowPowers_ = false;
    elapsedMillis_ = 0;
    elapsedSeconds_ = 0;
    plays_ = 0;
    luckyGoldens_ = 0;
    replay_.clear();
    replayNext_ = 0;

    for (auto& layer : layers_) {
        layer = std::make_unique<tessaria::actors::Layer>();
        parts_.stage.addActor(*layer);
    }
    tessaria::actors::Layer& front = *layers_[0];

    collected_ = owned_.collected();
    collected_.completedPitBattles = BattleStartUp::completedPitBattles(parts_.gameHub);
    models_ = parts_.edition
                  ? levels::LevelBuilder::buildForEdition(level_, source_, place_, parts_.views.getBoardContext())
                  : levels::LevelBuilder::build(level_, source_, place_, collected_, parts_.views.getBoardContext(),
                                                generatorDecorations_);
    boards::Board& board = *models_->board;

    // The board, centred on the screen, comes in from a tenth of its size with one full turn.
    boardView_ = std::make_unique<views::BoardView>(parts_.views);
    boardView_->attach(board);
    boardView_->setSize(boardView_->getHexagonAreaWidth(), boardView_->getHexagonAreaHeight());
    boardView_->setOrigin(boardView_->getWidth() / 2, boardView_->getHeight() / 2);
    boardView_->setPosition(BOARD_X - boardView_->getWidth() / 2, BOARD_Y - boardView_->getHeight() / 2);
    // Compact, but on a level whose chains come from a fixed feed.
    boardView_->autoScale(!models_->description.getFeed().isFixed());
    const float scale = boardView_->getScaleX();
    boardView_->setScale(ENTRY_SCALE);
    boardView_->disableTouch();
    front.addActor(*boardView_);
    const platform::scene::Actions a = parts_.views.actions();
    boardView_->addAction(a.sequence(a.parallel(a.scaleTo(scale, scale, ENTRY_SECONDS), a.rotateTo(360, ENTRY_SECONDS)),
                                     a.run([this] { boardCameIn(); })));

    // The board editor shows a shaped level's chain as a strip, as it shows every chain.
    const bool pieces = models_->hasMorphology() && !parts_.edition;
    if (pieces) setupPlayChainViewMorphology(front);
    else setupPlayChainViewNormal(front);

    // A special click mode lays no chain: its cells show no chain's hover feedback.
    if (models_->specialClickMode) hoverHighlight_ = std::make_unique<views::HoverHighlightSpecialClickMode>(board, *boardView_);
    else hoverHighlight_ = std::make_unique<views::HoverHighlight>(board, *boardView_);
    front.addActor(*hoverHighlight_);
    showHoverOption();
    if (pieces) setupMorphologyHighlightMultiple(front);

    coat_ = std::make_unique<views::BoardCoatGlyphs>(parts_.views);
    coat_->attach(board);
    layers_[1]->addActor(*coat_);

    targetView_ = std::make_unique<views::TargetView>(parts_.views);
    targetView_->attach(models_->target);
    targetView_->setPosition(GOALS_X, GOALS_Y);
    parts_.ui.addActor(*targetView_);
    targetView_->resetGroups([this] { countDown(); });

    views::MorphologyHighlight& preview =
        preview_ ? static_cast<views::MorphologyHighlight&>(*preview_) : views::MorphologyHighlight::EMPTY(parts_.views);
    screen_ = std::make_unique<ScreenViews>(*boardView_, *hoverHighlight_, preview, *chainView_, *targetView_);
    screenViews_ = {};
    screenViews_.sfx = &sfx_;
    screenViews_.layer = &front;
    screenViews_.boardView = boardView_.get();
    screenViews_.playChainView = chainView_.get();
    screenViews_.targetView = targetView_.get();
    screenViews_.ui = &parts_.ui;
    decorations_.restart(screenViews_);
    generatorDecorations_.restart();
    mainVM_ = std::make_unique<tessaria::controllers::MainVM>(tessaria::controllers::MainVM::Parts{
        *this, locks_, decorations_, screenViews_, screen_->screen(), board, *models_->playChain, models_->target});
    models_->wire(*mainVM_, *this);
    // The preview has its piece now (the controller dealt it): its marker and the particles
    // under its cells, all hidden until it first shows.
    if (preview_) {
        preview_->createAxisParticles(sfx_, front);
        preview_->createBelowParticles(sfx_, front);
    }
    heroArm_ = std::make_unique<HeroArm>(parts_.sounds);
    mainVM_->set(*heroArm_);
    // The interface's components are made anew over the new level: none may keep an old part.
    if (ui_ != nullptr) {
        ui_->restart();
        attackPerformer_->init(*attackHost_);
        startUI();
    }
    if (parts_.edition) return;
    setupPowers();
    markAsVisited();
}

void BoardHub::setupPlayChainViewNormal(tessaria::actors::Layer& layer) {
    // A fixed feed is all the player gets, so it is shown whole: the dealt chain, and beside it a
    // strip of the chains still to come.
    const bool fixedFeed = models_->description.getFeed().isFixed();
    std::unique_ptr<views::PlayChainViewStandard> view;
    views::PlayChainViewStandardPreview* preview = nullptr;
    if (fixedFeed) {
        auto shown = std::make_unique<views::PlayChainViewStandardPreview>(parts_.views, layer);
        preview = shown.get();
        view = std::move(shown);
    } else {
        view = std::make_unique<views::PlayChainViewStandard>(parts_.views);
    }
    view->attach(*models_->playChain);
    view->setSize(view->getHexagonAreaWidth(), view->getHexagonAreaHeight());
    view->setScale(CHAIN_SCALE);
    view->setTouchable(platform::scene::Touchable::childrenOnly);
    view->setPosition(BOARD_X - view->getHexagonAreaWidth() * CHAIN_SCALE / 2, CHAIN_Y);
    layer.addActor(*view);
    if (preview) {
        auto& strip = preview->getViewFeed();
        strip.setScale(FEED_SCALE);
        strip.setTouchable(platform::scene::Touchable::disabled);
        strip.setPosition(BOARD_X + FEED_OFFSET, CHAIN_Y + FEED_RISE);
    }
    chainView_ = std::move(view);
}

void BoardHub::setupPlayChainViewMorphology(tessaria::actors::Layer& layer) {
    auto view = std::make_unique<views::PlayChainViewMorphology>(parts_.views);
    view->setSize(view->getHexagonAreaWidth(), view->getHexagonAreaHeight());
    view->setOrigin(view->getWidth() / 2, view->getHeight() / 2);
    view->setScale(CHAIN_SCALE);
    view->setTouchable(platform::scene::Touchable::childrenOnly);
    view->setPosition(PIECES_X, PIECES_Y);
    // Hidden until the controller deals the first piece; the deal shows it.
    view->setVisible(false);
    layer.addActor(*view);
    pieceView_ = view.get();
    chainView_ = std::move(view);
}

void BoardHub::setupMorphologyHighlightMultiple(tessaria::actors::Layer& layer) {
    preview_ = std::make_unique<views::MorphologyHighlightOnBoard>(parts_.views, previewLockTable_);
    preview_->attach(*models_->board);
    preview_->attach(*boardView_);
    preview_->attach(*pieceView_);
    preview_->attach(*hoverHighlight_);
    // Not while the blade waits for its cell, nor under a message box.
    preview_->setShowPermission([this] {
        if (mainVM_ && mainVM_->isBanditBladeActivated()) return false;
        using T = ui::BoardUI::ComponentType;
        return ui_ == nullptr || !ui_->has(T::MESSAGE_BOX) || !ui_->get<ui::ComponentMsgBox>(T::MESSAGE_BOX).isVisible();
    });
    layer.addActor(*preview_);
}

void BoardHub::askRotation(int steps) {
    if (!hasMorphology()) return;
    // Six steps go round: one step back is five forward.
    rotationsAsked_ = ((rotationsAsked_ + steps) % 6 + 6) % 6;
    applyAskedRotations();
}

void BoardHub::applyAskedRotations() {
    // A click not yet taken came first: the turn is for the piece after it.
    if (rotationsAsked_ == 0 || !isWaitingForClick() || boardView_->getLastClickedHexagon() != nullptr) return;
    for (; rotationsAsked_ > 0; --rotationsAsked_)
        if (!rotatePlayChain()) break;
    rotationsAsked_ = 0;
}

bool BoardHub::rotatePlayChain() {
    if (!models_->rotatePlayChain()) return false;
    const boards::PlayChainMorphology& shape = models_->playChain->getMorphology();
    // The column's current piece, which the preview starts from after a re-sync, in the new shape.
    if (pieceView_ != nullptr) {
        views::PlayChainViewMorphologyEntry& piece = pieceView_->getCurrentPlayChainPlaceholder();
        piece.setMorphology(shape);
        piece.arrange();
        piece.adjust();
    }
    // The preview lays itself out in the chain's shape every frame; its cells burst as they move.
    if (preview_) preview_->showRotationParticles(sfx_, *layers_[0]);
    return true;
}

void BoardHub::setupPowers() {
    powersAvailable_ = {};
    powersFull_ = {};
    grantPowers();
    powers_->build(powersAvailable_, powersFull_);
}

void BoardHub::grantPowers() {
    if (parts_.gameHub == nullptr) return;
    auto* users = parts_.gameHub->getUsers();
    User* player = users != nullptr ? User::of(users->getActiveUser()) : nullptr;
    if (player == nullptr) return;
    auto* graph = dynamic_cast<GameSceneGraph*>(&parts_.gameHub->getScenes().getGraph());
    const PowerStartUp::InterludePlace interludes = [graph](int interlude) -> std::optional<std::pair<int, int>> {
        if (graph == nullptr) return std::nullopt;
        const auto place = graph->getCidiLocation(interlude);
        if (!place) return std::nullopt;
        return std::pair{place->first, place->second};
    };
    if (PowerStartUp::grant(*player, *player, place_.chapter, place_.sublevel, interludes)) users->saveAll();
    powersAvailable_ = PowerStartUp::available(*player, place_.chapter);
    for (std::size_t i = 0; i < PowerStartUp::POWERS.size(); ++i)
        powersFull_[i] = player->isFPUAvailable(PowerStartUp::POWERS[i]) &&
                         PowerStartUp::fullAtStart(PowerStartUp::POWERS[i], place_.chapter, place_.sublevel, interludes);
}

void BoardHub::placeChainBeside(float gaugesRight) {
    // The column of pieces stands left of the board, clear of the gauges' row.
    if (pieceView_ == nullptr) chainView_->setX(gaugesRight + CHAIN_GAP);
}

FPUSystem& BoardHub::getFPUSystem() const { return powers_->getSystem(); }

EnemyFloaterSystem* BoardHub::getEnemyFloaterSystem() const { return models_->enemyFloaterSystem.get(); }

void BoardHub::startPowers() {
    if (started_ && ui_ != nullptr) powers_->start();
}

void BoardHub::restartLevel() {
    // Through the session when there is one, so that its play starts over too.
    if (session_ != nullptr) session_->resetLevel();
    else restart();
}

platform::FileHandle BoardHub::solutionFile() const {
    if (parts_.gameHub == nullptr) return {};
    return parts_.gameHub->levels
        .child(turk::LabFiles::solutionName(place_.chapter, place_.sublevel));
}

bool BoardHub::runTurkSolution() { return runTurkSolution(solutionFile()); }

bool BoardHub::runTurkSolution(const platform::FileHandle& file) {
    replay_.clear();
    replayNext_ = 0;
    try {
        if (file.path().empty()) throw platform::Error(source_, "no resources folder to find the solution in");
        const turk::TurkSolution solution = turk::TurkSolution::read(file);
        // From the level's start, its chain dealt from the recorded colours.
        restartLevel();
        models_->playChain->setGenerator(std::make_unique<boards::PlayChainGeneratorExternalFeed>(
            solution.pcType, solution.playchain, parts_.views.getBoardContext().getRandom()));
        models_->playChain->nextChain();
        replay_ = solution.hexagons;
        replayWait_ = REPLAY_DELAY;
        boardHubLog.info("{}: replaying {} plays of {}", source_, replay_.size() / 2, file.pathString());
        return true;
    } catch (const std::exception& e) {
        boardHubLog.error("{}: no solution to replay: {}", source_, e.what());
        return false;
    }
}

void BoardHub::stepReplay(float delta) {
    if (replayNext_ + 1 >= replay_.size()) return;
    // The board must have waited the whole delay: a wait between two steps of a turn is none.
    if (!isWaitingForClick()) {
        replayWait_ = REPLAY_DELAY;
        return;
    }
    replayWait_ -= delta;
    if (replayWait_ > 0) return;
    boards::Hexagon* cell = models_->board->getHexagon(replay_[replayNext_], replay_[replayNext_ + 1]);
    replayNext_ += 2;
    replayWait_ = REPLAY_DELAY;
    if (!boards::Hexagon::isPresent(cell)) {
        boardHubLog.error("{}: the solution names no cell at {}, {}: the replay stops", source_,
                          replay_[replayNext_ - 2], replay_[replayNext_ - 1]);
        replay_.clear();
        replayNext_ = 0;
        return;
    }
    boardView_->forceLastClickedHexagon(cell);
}

void BoardHub::markAsVisited() {
    if (place_.chapter == SceneNames::PIT_CHAPTER || parts_.gameHub == nullptr) return;
    auto* users = parts_.gameHub->getUsers();
    User* player = users != nullptr ? User::of(users->getActiveUser()) : nullptr;
    if (player == nullptr) return;
    player->setSavedWhere(SceneNames::level(place_.chapter, place_.sublevel));
    const Level level = Level::get(place_.chapter, place_.sublevel);
    if (level != Level::NONE) {
        player->setLastLevelVisited(level);
        if (player->isLevelVisited(level)) boardHubLog.debug("{}: visited before", source_);
        else {
            boardHubLog.info("{}: first visit", source_);
            player->setLevelVisited(level);
        }
    }
    users->saveAll();
}

void BoardHub::attach(ui::BoardUI* ui) {
    startUp_.reset();
    ui_ = ui;
    if (ui_ == nullptr) return;
    ui_->restart();
    // The new gauges need a power system of their own.
    setupPowers();
    startUI();
    attackPerformer_->init(*attackHost_);
}

void BoardHub::startUI() {
    if (ui_ == nullptr) return;
    using T = ui::BoardUI::ComponentType;
    EnemyFloaterSystem* column = models_->enemyFloaterSystem.get();
    startUp_ = std::make_unique<LevelStartUp>(*ui_, models_->tips, models_->showGravitySwitch,
                                              column != nullptr && column->isBoss());
    startUp_->begin();
    // The level-start banner with the level's caption; the countdown waits for it.
    if (ui_->has(T::START_LEVEL))
        ui_->get<ui::ComponentStartLevel>(T::START_LEVEL)
            .activate(LevelCaption::of(ui_->getHost().getMessages(), place_.chapter, place_.sublevel),
                      [this] { bannerDone(); }, START_BANNER_CLOSING);
    else bannerDone();
    ui_->refreshTopBar();
    // The counters of the level's rising hazards.
    for (auto* generator : models_->board->getGenerators()) {
        if (const auto* minions = dynamic_cast<const tessaria::generators::GeneratorFloodMinion*>(generator)) {
            if (ui_->has(T::FLOOD_MINION_COUNTER))
                ui_->get<ui::ComponentFloodMinionCounter>(T::FLOOD_MINION_COUNTER).activate(*minions);
        } else if (const auto* flood = dynamic_cast<const tessaria::generators::GeneratorFlood*>(generator)) {
            if (ui_->has(T::FLOOD_COUNTER)) ui_->get<ui::ComponentFloodCounter>(T::FLOOD_COUNTER).activate(*flood);
        }
    }
    // Components made anew over a level already under way start its tips over at once, and its
    // enemy column goes into battle again over the new views.
    // The gauges first: a modal tip's backdrop then comes in over them.
    startPowers();
    if (started_) {
        battle_->activate(*ui_);
        startUp_->startTips(tutorialsEnabled_, wakesButtons());
    }
}

void BoardHub::bannerDone() {
    if (!bannerOwed_) return;
    bannerOwed_ = false;
    countDown();
}

void BoardHub::countDown() {
    if (--gameCanStart_ != 0) return;
    started_ = true;
    targetView_->updateTargetCoordinates();
    if (runVM_) boardView_->enableTouch();
    // The enemy column goes into battle once the level starts; until then its views stay hidden.
    // The gauges and the column's portraits come before the tips, so that a modal tip's backdrop
    // lies over them.
    const EnemyFloaterSystem* column = models_->enemyFloaterSystem.get();
    if (ui_ != nullptr && column != nullptr && !column->isActive()) battle_->activate(*ui_);
    startPowers();
    if (startUp_) startUp_->startTips(tutorialsEnabled_, wakesButtons());
}

bool BoardHub::wakesButtons() const {
    // A one-on-one battle would wake them on the hero's turns; the level builder refuses its tag,
    // so every level in play wakes them at the countdown's end.
    return true;
}

void BoardHub::boardCameIn() {
    boardView_->setRotation(0);
    runVM_ = true;
    if (started_) boardView_->enableTouch();
    // Nothing else would ever end the countdown of a hub without an interface.
    if (ui_ == nullptr) bannerDone();
}

void BoardHub::enableSomeUIButtons() {
    if (startUp_) startUp_->enableButtons();
}

void BoardHub::showLockedDoorMessage(const boards::Hexagon& door) {
    if (startUp_) startUp_->showLockedDoor(door);
}

void BoardHub::attachPlayer(User* player) {
    player_ = player;
    showHoverOption();
}

// The player's option: the feedback is kept, only not drawn, so the preview of shaped pieces
// still follows the pointer.
void BoardHub::showHoverOption() {
    if (player_ != nullptr && hoverHighlight_) hoverHighlight_->setVisible(player_->isShowingHoverHighlight());
}

void BoardHub::hideHoverHighlight() {
    auto inert = std::make_unique<views::HoverHighlightSpecialClickMode>(*models_->board, *boardView_);
    layers_[0]->addActor(*inert);
    hoverHighlight_->remove();
    hoverHighlight_ = std::move(inert);
    screen_->hover.view = hoverHighlight_.get();
}

float BoardHub::pitDifficulty(int completedPitBattles) {
    return static_cast<float>(std::clamp(completedPitBattles, 0, PIT_DIFFICULTY_STEPS)) / PIT_DIFFICULTY_STEPS;
}

float BoardHub::getPitDifficulty() const {
    return pitDifficulty(player_ != nullptr ? player_->getCompletedPitBattles() : 0);
}

void BoardHub::refreshTopBar() {
    if (ui_ != nullptr) ui_->refreshTopBar();
}

int BoardHub::getAvailableKeys() const {
    return player_ != nullptr ? std::max(0, player_->getKeys() - player_->getUsedKeys()) : 0;
}

void BoardHub::countPowerUpUse() {
    ++powerUpUses_;
    if (player_ != nullptr) player_->usedPowerUp();
}

void BoardHub::gotCoins(int amount) {
    if (player_ != nullptr) {
        player_->registerCoinBag();
        player_->accumulateTotalCoins(amount);
        player_->setCoins(player_->getCoins() + amount);
    }
    refreshTopBar();
}

void BoardHub::gotStar(Star star) {
    if (player_ != nullptr) player_->setGotStar(star);
    if (ui_ != nullptr) ui_->topBarShowStarHere();
    refreshTopBar();
}

void BoardHub::gotKey(Key key) {
    if (player_ != nullptr) player_->setGotKey(key);
    refreshTopBar();
}

void BoardHub::unlockedDoor(LockedDoor door) {
    if (player_ != nullptr) {
        player_->setUsedKeys(1);
        player_->setUnlockedDoor(door);
    }
    refreshTopBar();
}

void BoardHub::showFloatingScore(const boards::Hexagon& cell, std::string_view text) {
    using T = ui::BoardUI::ComponentType;
    const views::HexagonView* view = views::HexagonView::of(&cell);
    if (ui_ == nullptr || view == nullptr || !ui_->has(T::CONGRATULATIONS)) return;
    const auto corner = view->localToStageCoordinates(
        {views::HexagonView::Dimensions::width, views::HexagonView::Dimensions::height});
    ui_->get<ui::ComponentCongratulations>(T::CONGRATULATIONS).showFloatingScore(corner.x, corner.y, text);
}

void BoardHub::foundLuckyGolden(std::span<boards::Hexagon* const> chests) {
    ++luckyGoldens_;
    if (player_ != nullptr) player_->registerFoundLuckyGolden();
    showLuckyGoldenDecoration();
    showLuckyGoldenBags(chests);
}

void BoardHub::showLuckyGoldenDecoration() {
    using zoltra::widgets::SuperWidget;
    using platform::scene::Actor;
    using platform::scene::Actions;
    using platform::scene::Touchable;
    tessaria::actors::Layer& front = celebrationLayer();
    const Actions a = parts_.views.actions();
    const auto waitAndReturn = [](const Actions& actions, Actor&) -> platform::scene::ActionPtr {
        return actions.delay(EFFECT_SECONDS);
    };

    // The big bag swells out of the board and fades.
    sfx_.act(views::SFX::ID::LUCKY_GOLDEN_BIG_BAG,
             [&](SuperWidget& widget) {
                 Actor& bag = widget.actor();
                 bag.setOrigin(bag.getWidth() / 2, bag.getHeight() / 2);
                 bag.setPosition(BIG_BAG_X - bag.getWidth() / 2, BIG_BAG_Y - bag.getHeight() / 2);
                 bag.toFront();
                 bag.setTouchable(Touchable::disabled);
                 bag.setVisible(true);
                 bag.setAlpha(1);
                 bag.clearActions();
                 bag.addAction(a.sequence(a.delay(BIG_BAG_WAIT), a.fadeOut(BIG_BAG_FADE), a.hide()));
             },
             waitAndReturn, front);

    // Coins rain around it.
    for (const auto& [x, y] : COIN_SHOWER) {
        const float px = x, py = y;
        sfx_.act(views::SFX::ID::TRIGGER_COINS_DROP,
                 [px, py](SuperWidget& widget) {
                     Actor& coins = widget.actor();
                     coins.setSize(1, 1);
                     coins.setOrigin(0.5f, 0.5f);
                     coins.setPosition(px, py);
                     coins.toFront();
                     coins.setTouchable(Touchable::disabled);
                     if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticles*>(&coins)) {
                         particles->reset();
                         particles->start();
                     }
                 },
                 [](const Actions& actions, Actor&) -> platform::scene::ActionPtr {
                     return actions.sequence(actions.show(), actions.delay(EFFECT_SECONDS));
                 },
                 front);
    }

    // The caption blinks in over the interface, stays and fades.
    zoltra::widgets::SuperLabel* caption = luckyGoldenCaption();
    if (caption == nullptr) {
        boardHubLog.error("{}: no caption label '{}' for the lucky golden", parts_.hudFile, LUCKY_GOLDEN_CAPTION);
        return;
    }
    caption->setFontScale(CAPTION_FONT_SCALE);
    caption->clearActions();
    caption->toFront();
    caption->setVisible(false);
    caption->setTouchable(Touchable::disabled);
    caption->setWidth(1920);
    caption->setPosition(0, CAPTION_Y);
    caption->addAction(a.sequence(a.show(), a.alpha(1),
                                  a.repeat(3, a.sequence(a.fadeOut(0.05f), a.fadeIn(0.05f))), a.delay(0.7f),
                                  a.fadeOut(1.0f), a.hide()));
}

void BoardHub::showSpecialClickHint() {
    const auto label = [this](std::string_view name) -> zoltra::widgets::SuperLabel* {
        zoltra::widgets::SuperWidget* found = parts_.hudWidgets(name);
        return found != nullptr ? dynamic_cast<zoltra::widgets::SuperLabel*>(&found->actor()) : nullptr;
    };
    const platform::scene::Stage* hud = parts_.ui.getStage();
    platform::ui::Skin* skin = parts_.gameHub != nullptr ? parts_.gameHub->getDefaultSkin() : nullptr;
    SpecialClickHint::show(actions(), parts_.hudFile, label(SpecialClickHint::LBL_BACKDROP),
                           label(SpecialClickHint::LBL_MESSAGE), hud ? hud->getViewport().worldWidth() : 1920,
                           hud ? hud->getViewport().worldHeight() : 1200,
                           skin ? &skin->getDrawable(SpecialClickHint::BACKDROP_DRAWABLE) : nullptr,
                           // Only the board that asked: a rebuild since then has a view of its own.
                           [this, asked = boardView_.get()] {
                               if (boardView_.get() == asked) asked->enableTouch();
                           });
}

zoltra::widgets::SuperLabel* BoardHub::luckyGoldenCaption() const {
    zoltra::widgets::SuperWidget* found = parts_.hudWidgets(LUCKY_GOLDEN_CAPTION);
    return found != nullptr ? dynamic_cast<zoltra::widgets::SuperLabel*>(&found->actor()) : nullptr;
}

void BoardHub::showLuckyGoldenBags(std::span<boards::Hexagon* const> chests) {
    using platform::scene::Actor;
    tessaria::actors::Layer& front = celebrationLayer();
    for (boards::Hexagon* chest : chests) {
        const views::HexagonView* view = views::HexagonView::of(chest);
        if (view == nullptr) continue;
        const auto centre = view->localToStageCoordinates(
            {views::HexagonView::Dimensions::width / 2, views::HexagonView::Dimensions::height / 2});
        float scale = 1;
        for (const Actor* actor = view; actor != nullptr; actor = actor->getParent()) scale *= actor->getScaleX();
        const float x = centre.x + BAG_SPARKLE_OFFSET * scale, y = centre.y;
        sfx_.act(views::SFX::ID::LUCKY_GOLDEN_SET,
                 [x, y](zoltra::widgets::SuperWidget& widget) {
                     Actor& sparkle = widget.actor();
                     sparkle.setPosition(x, y);
                     sparkle.toFront();
                     sparkle.setAlpha(1);
                     sparkle.setVisible(true);
                     sparkle.setTouchable(platform::scene::Touchable::disabled);
                     if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticles*>(&sparkle)) {
                         particles->reset();
                         particles->start();
                     }
                 },
                 [](const platform::scene::Actions& actions, Actor&) -> platform::scene::ActionPtr {
                     return actions.delay(EFFECT_SECONDS);
                 },
                 front);
    }
}

bool BoardHub::isWaitingForClick() const {
    return runVM_ && !mainVM_->isPaused() &&
           mainVM_->getCurrentBlock() == tessaria::controllers::MainVM::Block::IDLE && locks_.isEmpty() &&
           boardView_->getTouchable() != platform::scene::Touchable::disabled && !boardView_->hasActions();
}

void BoardHub::render(float delta) {
    if (hotKeyActions_->restartAsked) {
        hotKeyActions_->restartAsked = false;
        restartLevel();
    }
    if (hotKeyActions_->solutionAsked) {
        hotKeyActions_->solutionAsked = false;
        runTurkSolution();
    }
    if (!paused_) elapsedSeconds_ += delta;
    elapsedMillis_ = static_cast<std::int64_t>(elapsedSeconds_ * 1000);
    for (auto& layer : layers_) layer->toFront();
    // The tips read this frame's click before the turn controller takes it.
    if (startUp_) startUp_->update(boardView_->getLastClickedHexagon(), delta);
    if (runVM_ && !parts_.edition) {
        applyAskedRotations();
        mainVM_->run();
    }
    powers_->update();
    locks_.process();
    previewLocks_.process();
    stepReplay(delta);
}

void BoardHub::playSound(Sound sound) {
    if (!parts_.sounds) return;
    switch (sound) {
    case Sound::PLACE: parts_.sounds("place"); break;
    case Sound::CANCEL: parts_.sounds("cancel"); break;
    case Sound::REJECT: parts_.sounds("refuse"); break;
    case Sound::BOSS_ARROW: parts_.sounds("boss-arrow"); break;
    case Sound::BLADE: parts_.sounds("blade"); break;
    }
}

bool BoardHub::isStalledButAllowPowers() const {
    return session_ ? session_->stalledButAllowPowers : stalledButAllowPowers_;
}

void BoardHub::setSessionNormal() {
    stalledButAllowPowers_ = false;
    if (session_) {
        session_->stalledButAllowPowers = false;
        session_->setNormal();
    }
}

void BoardHub::trackPlay() {
    ++plays_;
    if (statTracker_) statTracker_->trackPlay();
}
void BoardHub::trackChains(const boards::FindChainResults& results) {
    if (statTracker_) statTracker_->trackChains(results);
}
void BoardHub::trackPeriphery(const boards::FindChainResults& results) {
    if (statTracker_) statTracker_->trackPeriphery(results);
}
void BoardHub::trackFallFromBoard(std::span<boards::Hexagon* const> cells) {
    if (statTracker_) statTracker_->trackFallFromBoard(cells);
}
void BoardHub::trackStabilize() {
    if (statTracker_) statTracker_->trackStabilize();
}
void BoardHub::resetCascade() {
    if (statTracker_) statTracker_->resetCascade();
}

void BoardHub::hidePlayChain() { chainView_->setVisible(false); }

} // namespace tessaria6::scenes
