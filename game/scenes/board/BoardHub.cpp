#include "game/scenes/board/BoardHub.h"

#include "game/scenes/StatTracker.h"
#include "game/scenes/board/BoardSession.h"
#include "platform/scene/Actions.h"
#include "series/views/MorphologyHighlight.h"

#include <utility>

namespace tessaria6::scenes {

namespace boards = tessaria::boards;
namespace views = tessaria::views;
using tessaria::controllers::BoardScreen;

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
        void autoScaleSmooth(bool fixedFeed) override { view.autoScaleSmooth(fixedFeed); }
        views::BoardView& view;
    };
    struct Hover final : BoardScreen::HoverHighlight {
        explicit Hover(views::HoverHighlight& view) : view(view) {}
        void clearLastHoveredHexagon() override { view.clearLastHoveredHexagon(); }
        void update() override { view.update(); }
        views::HoverHighlight& view;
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

BoardHub::BoardHub(Parts parts, const LevelQyr& level, std::string source, levels::LevelPlace place,
                   levels::Collected collected)
    : parts_(std::move(parts)), level_(LevelQyr::parse(level.toText(), source)), source_(std::move(source)), place_(place), collected_(collected),
      decorations_(parts_.views, locks_), generatorDecorations_(decorations_), sfx_(parts_.views) {
    decorations_.getFlightSettings().baseParticlesTrail = parts_.flightTrail;
    views::registerEffects(sfx_, parts_.boardWidgets, parts_.boardFile, parts_.hudWidgets, parts_.hudFile);
    build();
}

BoardHub::~BoardHub() { tearDown(); }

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

void BoardHub::tearDown() {
    // Nothing owed to the old level may run in the new one.
    locks_.clear();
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
    hoverHighlight_.reset();
    targetView_.reset();
    chainView_.reset();
    boardView_.reset();
    models_.reset();
    parts_.views.clearInChainStack();
}

void BoardHub::build() {
    ++builds_;
    shouldRetry = false;
    runVM_ = false;
    stalledButAllowPowers_ = false;
    elapsedMillis_ = 0;
    elapsedSeconds_ = 0;
    coins = 0;
    stars.clear();
    keys.clear();
    doors.clear();
    availableKeys_ = 0;
    plays_ = 0;

    for (auto& layer : layers_) {
        layer = std::make_unique<tessaria::actors::Layer>();
        parts_.stage.addActor(*layer);
    }
    tessaria::actors::Layer& front = *layers_[0];

    models_ = levels::LevelBuilder::build(level_, source_, place_, collected_, parts_.views.getBoardContext(),
                                          generatorDecorations_);
    boards::Board& board = *models_->board;

    // The board, centred on the screen, comes in from a tenth of its size with one full turn.
    boardView_ = std::make_unique<views::BoardView>(parts_.views);
    boardView_->attach(board);
    boardView_->setSize(boardView_->getHexagonAreaWidth(), boardView_->getHexagonAreaHeight());
    boardView_->setOrigin(boardView_->getWidth() / 2, boardView_->getHeight() / 2);
    boardView_->setPosition(BOARD_X - boardView_->getWidth() / 2, BOARD_Y - boardView_->getHeight() / 2);
    const bool fixedFeed = models_->description.getFeed().isFixed();
    boardView_->autoScale(fixedFeed);
    const float scale = boardView_->getScaleX();
    boardView_->setScale(ENTRY_SCALE);
    boardView_->disableTouch();
    front.addActor(*boardView_);
    const platform::scene::Actions a = parts_.views.actions();
    boardView_->addAction(a.sequence(a.parallel(a.scaleTo(scale, scale, ENTRY_SECONDS), a.rotateTo(360, ENTRY_SECONDS)),
                                     a.run([this] {
                                         boardView_->setRotation(0);
                                         boardView_->enableTouch();
                                         runVM_ = true;
                                     })));

    chainView_ = std::make_unique<views::PlayChainViewStandard>(parts_.views);
    chainView_->attach(*models_->playChain);
    chainView_->setSize(chainView_->getHexagonAreaWidth(), chainView_->getHexagonAreaHeight());
    chainView_->setScale(CHAIN_SCALE);
    chainView_->setTouchable(platform::scene::Touchable::childrenOnly);
    chainView_->setPosition(BOARD_X - chainView_->getHexagonAreaWidth() * CHAIN_SCALE / 2, CHAIN_Y);
    front.addActor(*chainView_);

    hoverHighlight_ = std::make_unique<views::HoverHighlight>(board, *boardView_);
    front.addActor(*hoverHighlight_);

    coat_ = std::make_unique<views::BoardCoatGlyphs>(parts_.views);
    coat_->attach(board);
    layers_[1]->addActor(*coat_);

    targetView_ = std::make_unique<views::TargetView>(parts_.views);
    targetView_->attach(models_->target);
    targetView_->setPosition(GOALS_X, GOALS_Y);
    parts_.ui.addActor(*targetView_);
    targetView_->resetGroups([] {});

    screen_ = std::make_unique<ScreenViews>(*boardView_, *hoverHighlight_, views::MorphologyHighlight::EMPTY(parts_.views),
                                            *chainView_, *targetView_);
    tessaria::decorations::Decorations::Views screenViews;
    screenViews.sfx = &sfx_;
    screenViews.layer = &front;
    screenViews.boardView = boardView_.get();
    screenViews.playChainView = chainView_.get();
    screenViews.targetView = targetView_.get();
    screenViews.ui = &parts_.ui;
    decorations_.restart(screenViews);
    generatorDecorations_.restart();
    mainVM_ = std::make_unique<tessaria::controllers::MainVM>(tessaria::controllers::MainVM::Parts{
        *this, locks_, decorations_, screenViews, screen_->screen(), board, *models_->playChain, models_->target});
    models_->wire(*mainVM_, *this);
}

bool BoardHub::isWaitingForClick() const {
    return runVM_ && !mainVM_->isPaused() && mainVM_->getCurrentBlock() == 0 && locks_.isEmpty() &&
           boardView_->getTouchable() != platform::scene::Touchable::disabled && !boardView_->hasActions();
}

void BoardHub::render(float delta) {
    elapsedSeconds_ += delta;
    elapsedMillis_ = static_cast<std::int64_t>(elapsedSeconds_ * 1000);
    for (auto& layer : layers_) layer->toFront();
    if (runVM_) mainVM_->run();
    locks_.process();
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
