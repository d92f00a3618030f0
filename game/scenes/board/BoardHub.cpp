#include "game/scenes/board/BoardHub.h"

#include "framework/app/GameHub.h"
#include "game/GameSceneGraph.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/battle/AttackPerformer.h"
#include "game/battle/HeroArm.h"
#include "game/campaign/Level.h"
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/BattleStartUp.h"
#include "game/scenes/board/BoardDevTools.h"
#include "game/scenes/board/BoardLevelHost.h"
#include "game/scenes/board/BoardPowers.h"
#include "game/scenes/board/HotKeys.h"
#include "game/scenes/ui/hud/level/LevelCaption.h"
#include "game/scenes/board/LevelCopy.h"
#include "game/scenes/board/LevelStartUp.h"
#include "game/scenes/board/LuckyGoldenCelebration.h"
#include "game/scenes/board/PowerStartUp.h"
#include "game/scenes/ui/battle/AttackDecorationAnimated.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"
#include "platform/app/Keys.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"
#include "platform/scene/InputListener.h"
#include "series/controllers/MainVM.h"
#include "series/decorations/Layer.h"
#include "series/generators/GeneratorFlood.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/MorphologyHighlight.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/PlayChainViewStandardPreview.h"
#include "series/views/TargetView.h"

#include <algorithm>
#include <utility>

namespace tessaria6::scenes {

namespace boards = tessaria::boards;
namespace views = tessaria::views;
using tessaria::controllers::BoardScreen;

namespace {
const platform::Logger boardHubLog{"BoardHub"};
} // namespace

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

struct BoardHub::AttackHost final : ui::AttackPerformer::Host {
    explicit AttackHost(BoardHub& hub) : hub(hub) {}
    boards::Board& getBoard() override { return hub.board(); }
    tessaria::decorations::Locks& getLocks() override { return hub.locks_; }
    ui::AttackPerformer::Views getViews() override { return hub.screenViews_; }
    BoardHub& hub;
};

BoardHub::BoardHub(Parts parts, const LevelQyr& level, std::string source, levels::LevelPlace place,
                   levels::Collected collected)
    : parts_(std::move(parts)), level_(LevelCopy::of(level)), source_(std::move(source)), place_(place),
      decorations_(parts_.views, locks_), generatorDecorations_(decorations_), sfx_(parts_.views) {
    decorations_.getFlightSettings().baseParticlesTrail = parts_.flightTrail;
    views::registerEffects(sfx_, parts_.boardWidgets, parts_.boardFile, parts_.hudWidgets, parts_.hudFile);
    ui::AttackDecorationAnimated::checkEffects(sfx_, parts_.boardFile + ", " + parts_.hudFile);
    attackHost_ = std::make_unique<AttackHost>(*this);
    attackDecoration_ = std::make_unique<ui::AttackDecorationAnimated>(decorations_, parts_.hudFile);
    attackPerformer_ = std::make_unique<ui::AttackPerformer>(*attackDecoration_);
    ambient_ = std::make_unique<AmbientDecorations>(parts_.views.getActionPools(), parts_.views.getRandom());
    luckyGolden_ = std::make_unique<LuckyGoldenCelebration>(parts_.views, sfx_, parts_.hudWidgets, parts_.hudFile);
    levelHost_ = std::make_unique<BoardLevelHost>(*this, parts_);
    setOwned(collected);
    battle_ = std::make_unique<BattleStartUp>(*this, parts_.gameHub, parts_.sounds, parts_.views.getRandom());
    powers_ = std::make_unique<BoardPowers>(*this, parts_.sounds);
    // A level the builder refuses throws out of here, and no destructor runs for a hub never made:
    // the stages must then hold nothing of it, so the listeners come only after a build that worked.
    try {
        build();
    } catch (...) {
        tearDown();
        throw;
    }
    // The developer tools are made once per hub and only in a build with cheats.
    devTools_ = BoardDevTools::create(parts_.gameHub != nullptr && parts_.gameHub->allowsCheats, *this, parts_.stage);
    if (!parts_.edition) {
        rotateListener_ = std::make_unique<RotateListener>(*this);
        parts_.stage.addListener(*rotateListener_);
    }
}

BoardHub::~BoardHub() {
    devTools_.reset();
    if (rotateListener_) parts_.stage.removeListener(*rotateListener_);
    tearDown();
}

void BoardHub::attach(const LevelQyr& level, std::string source, levels::LevelPlace place) {
    level_ = LevelCopy::of(level);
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
    luckyGolden_->stop();
    mainVM_.reset();
    levelHost_->detachViews();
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
    startBuild();
    tessaria::actors::Layer& front = *layers_[0];

    buildModels();
    boards::Board& board = *models_->board;

    buildBoardView(front);

    // The board editor shows a shaped level's chain as a strip, as it shows every chain.
    const bool pieces = models_->hasMorphology() && !parts_.edition;
    if (pieces) setupPlayChainViewMorphology(front);
    else setupPlayChainViewNormal(front);

    // A special click mode lays no chain: its cells show no chain's hover feedback.
    if (models_->specialClickMode) hoverHighlight_ = std::make_unique<views::HoverHighlightSpecialClickMode>(board, *boardView_);
    else hoverHighlight_ = std::make_unique<views::HoverHighlight>(board, *boardView_);
    front.addActor(*hoverHighlight_);
    showHoverOption();
    coat_ = std::make_unique<views::BoardCoatGlyphs>(parts_.views);
    coat_->attach(board);
    layers_[1]->addActor(*coat_);
    if (pieces) setupMorphologyHighlightMultiple(previewLayer());

    targetView_ = std::make_unique<views::TargetView>(parts_.views);
    targetView_->attach(models_->target);
    targetView_->setPosition(BOARD_LAYOUT.goalsX, BOARD_LAYOUT.goalsY);
    parts_.ui.addActor(*targetView_);
    targetView_->resetGroups([this] { countDown(); });

    buildController(front);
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

void BoardHub::startBuild() {
    ++builds_;
    ambient_->setupPreambles(parts_.ambient, place_.chapter);
    runVM_ = false;
    gameCanStart_ = 2;
    bannerOwed_ = true;
    started_ = false;
    levelHost_->levelBuilt();
    if (devTools_) devTools_->levelBuilt();

    for (auto& layer : layers_) {
        layer = std::make_unique<tessaria::actors::Layer>();
        parts_.stage.addActor(*layer);
    }
}

void BoardHub::buildModels() {
    collected_ = owned_.collected();
    collected_.completedPitBattles = BattleStartUp::completedPitBattles(parts_.gameHub);
    models_ = parts_.edition
                  ? levels::LevelBuilder::buildForEdition(level_, source_, place_, parts_.views.getBoardContext())
                  : levels::LevelBuilder::build(level_, source_, place_, collected_, parts_.views.getBoardContext(),
                                                generatorDecorations_);
    if (ui_ != nullptr) {
        const MessageBase& messages = ui_->getHost().getMessages();
        models_->tips.logUnknownMessageKeys(source_, [&messages](std::string_view key) { return messages.has(key); });
    }
}

void BoardHub::buildBoardView(tessaria::actors::Layer& front) {
    boards::Board& board = *models_->board;
    // The board, centred on the screen (in a battle, clear of the enemy column), comes in from a
    // tenth of its size with one full turn.
    boardView_ = std::make_unique<views::BoardView>(parts_.views);
    boardView_->attach(board);
    boardView_->setSize(boardView_->getHexagonAreaWidth(), boardView_->getHexagonAreaHeight());
    boardView_->setOrigin(boardView_->getWidth() / 2, boardView_->getHeight() / 2);
    // Compact, but on a level whose chains come from a fixed feed.
    const bool compact = !models_->description.getFeed().isFixed();
    boardView_->autoScale(compact);
    float centre = BOARD_LAYOUT.boardX;
    if (models_->enemyFloaterSystem != nullptr) {
        const float half = boardView_->getWidth() * boardView_->getScaleX() / 2;
        centre += std::clamp(BOARD_LAYOUT.battleLeft - (BOARD_LAYOUT.boardX - half), 0.0f, BOARD_LAYOUT.battleShift);
        boardView_->setMaxWidth(2 * (centre - BOARD_LAYOUT.battleLeft));
        boardView_->autoScale(compact);
    }
    boardView_->setPosition(centre - boardView_->getWidth() / 2, BOARD_LAYOUT.boardY - boardView_->getHeight() / 2);
    const float scale = boardView_->getScaleX();
    boardView_->setScale(ENTRY_SCALE);
    boardView_->disableTouch();
    front.addActor(*boardView_);
    const platform::scene::Actions a = parts_.views.actions();
    boardView_->addAction(a.sequence(a.parallel(a.scaleTo(scale, scale, ENTRY_SECONDS), a.rotateTo(360, ENTRY_SECONDS)),
                                     a.run([this] { boardCameIn(); })));
}

void BoardHub::buildController(tessaria::actors::Layer& front) {
    boards::Board& board = *models_->board;
    views::MorphologyHighlight& preview =
        preview_ ? static_cast<views::MorphologyHighlight&>(*preview_) : views::MorphologyHighlight::EMPTY(parts_.views);
    const BoardScreen screen = levelHost_->attachViews(*boardView_, *hoverHighlight_, preview, *chainView_, *targetView_);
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
        *levelHost_, locks_, decorations_, screenViews_, screen, board, *models_->playChain, models_->target});
    models_->wire(*mainVM_, *levelHost_);
    // The preview has its piece now (the controller dealt it): its marker and the particles
    // under its cells, all hidden until it first shows.
    if (preview_) {
        preview_->createAxisParticles(sfx_, previewLayer());
        preview_->createBelowParticles(sfx_, front);
    }
    heroArm_ = std::make_unique<HeroArm>(parts_.sounds);
    mainVM_->set(*heroArm_);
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
    view->setScale(BOARD_LAYOUT.chainScale);
    view->setTouchable(platform::scene::Touchable::childrenOnly);
    view->setPosition(BOARD_LAYOUT.boardX - view->getHexagonAreaWidth() * BOARD_LAYOUT.chainScale / 2, BOARD_LAYOUT.chainY);
    layer.addActor(*view);
    if (preview) preview->getViewFeed().setTouchable(platform::scene::Touchable::disabled);
    chainView_ = std::move(view);
    placeFeed();
}

void BoardHub::placeFeed() {
    auto* preview = dynamic_cast<views::PlayChainViewStandardPreview*>(chainView_.get());
    if (preview == nullptr) return;
    auto& strip = preview->getViewFeed();
    // Right of the dealt chain wherever that stands, and shrunk rather than run off the screen.
    const float chainRight = chainView_->getX() + chainView_->getHexagonAreaWidth() * BOARD_LAYOUT.chainScale;
    const float x = std::max(BOARD_LAYOUT.boardX + BOARD_LAYOUT.feedOffset, chainRight + BOARD_LAYOUT.chainGap);
    float width = 0;
    for (const auto* mini : strip.getMiniViews())
        width += (width > 0 ? views::PlayChainViewStandardPreview::PlayChainViewFeed::interMiniViewGap : 0) + mini->getWidth();
    const float room = BOARD_LAYOUT.screenRight - BOARD_LAYOUT.feedMargin - x;
    strip.setScale(width * BOARD_LAYOUT.feedScale > room && width > 0 ? room / width : BOARD_LAYOUT.feedScale);
    strip.setPosition(x, BOARD_LAYOUT.chainY + BOARD_LAYOUT.feedRise);
}

void BoardHub::setupPlayChainViewMorphology(tessaria::actors::Layer& layer) {
    auto view = std::make_unique<views::PlayChainViewMorphology>(parts_.views);
    view->setSize(view->getHexagonAreaWidth(), view->getHexagonAreaHeight());
    view->setOrigin(view->getWidth() / 2, view->getHeight() / 2);
    view->setScale(BOARD_LAYOUT.chainScale);
    view->setTouchable(platform::scene::Touchable::childrenOnly);
    view->setPosition(BOARD_LAYOUT.piecesX, BOARD_LAYOUT.piecesY);
    view->keepWithin(BOARD_LAYOUT.piecesBottom, BOARD_LAYOUT.piecesTop, BOARD_LAYOUT.chainScale);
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
    if (preview_) {
        preview_->showAgain();
        preview_->showRotationParticles(sfx_, previewLayer());
    }
    return true;
}

void BoardHub::setupPowers() {
    powersAvailable_ = {};
    PowerStartUp::Flags fullAtStart{};
    grantPowers(fullAtStart);
    powers_->build(powersAvailable_, fullAtStart);
}

void BoardHub::grantPowers(PowerStartUp::Flags& fullAtStart) {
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
        fullAtStart[i] = player->isFPUAvailable(PowerStartUp::POWERS[i]) &&
                         PowerStartUp::fullAtStart(PowerStartUp::POWERS[i], place_.chapter, place_.sublevel, interludes);
}

void BoardHub::placeChainBeside(float gaugesRight) {
    // The column of pieces stands left of the board, clear of the gauges' row.
    if (pieceView_ != nullptr) return;
    chainView_->setX(gaugesRight + BOARD_LAYOUT.chainGap);
    placeFeed();
}

FPUSystem& BoardHub::getFPUSystem() const { return powers_->getSystem(); }

EnemyFloaterSystem* BoardHub::getEnemyFloaterSystem() const { return models_->enemyFloaterSystem.get(); }

void BoardHub::startPowers() {
    if (started_ && ui_ != nullptr) powers_->start();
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
    levelHost_->setHover(*hoverHighlight_);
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

void BoardHub::showLuckyGoldenDecoration() { luckyGolden_->show(celebrationLayer()); }

void BoardHub::showLuckyGoldenBags(std::span<boards::Hexagon* const> chests) {
    luckyGolden_->showChests(chests, celebrationLayer());
}

bool BoardHub::isWaitingForClick() const {
    return runVM_ && !mainVM_->isPaused() &&
           mainVM_->getCurrentBlock() == tessaria::controllers::MainVM::Block::IDLE && locks_.isEmpty() &&
           boardView_->getTouchable() != platform::scene::Touchable::disabled && !boardView_->hasActions();
}

void BoardHub::render(float delta) {
    if (devTools_) devTools_->beginFrame();
    if (!paused_) levelHost_->advanceClock(delta);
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
    if (devTools_) devTools_->endFrame(delta);
}

void BoardHub::attachStatTracker(StatTracker* statTracker) { levelHost_->attach(statTracker); }

int BoardHub::getPlays() const { return levelHost_->getPlays(); }

int BoardHub::getPowerUpUses() const { return levelHost_->getPowerUpUses(); }

void BoardHub::enableHotKeys(bool enabled) {
    if (devTools_) devTools_->getHotKeys().setEnabled(enabled);
}

} // namespace tessaria6::scenes
