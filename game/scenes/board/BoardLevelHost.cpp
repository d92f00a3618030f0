/*
 * Adapts the level's real views to the interfaces the turn controller works on, and turns the
 * level's events into profile entries, statistics, sounds and messages. attachViews makes the
 * adapters and hands out a BoardScreen that points into them, so it holds only until detachViews
 * or the next attachViews. The session, the profile and the interface are asked of the hub at each
 * call, which lets them come and go while the host lives; where one is missing, its part of the
 * event is left out. levelBuilt restarts the counts that belong to a single build.
 */
#include "game/scenes/board/BoardLevelHost.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperWidget.h"
#include "game/profile/StatTracker.h"
#include "game/profile/User.h"
#include "game/scenes/board/BoardSession.h"
#include "game/scenes/board/LevelStartUp.h"
#include "game/scenes/board/SpecialClickHint.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/rewards/ComponentCongratulations.h"
#include "platform/core/Saturating.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Skin.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/MorphologyHighlight.h"
#include "series/views/PlayChainView.h"
#include "series/views/TargetView.h"

#include <algorithm>

namespace tessaria6::scenes {

namespace boards = tessaria::boards;
namespace views = tessaria::views;
using tessaria::controllers::BoardScreen;

// One small adapter for each view interface of the controller. The adapters refer to the views
// without owning them, so the views must outlive their use here.
struct BoardLevelHost::ScreenViews {
    struct Board final : BoardScreen::BoardView {
        explicit Board(views::BoardView& view) : view(view) {}
        const boards::Hexagon& getLastClickedHexagon() const override {
            const boards::Hexagon* clicked = view.getLastClickedHexagon();
            // No click is passed on as the NONE cell, since the interface returns a reference and
            // cannot say null.
            return clicked != nullptr ? *clicked : boards::Hexagon::NONE;
        }
        void clearLastClickedHexagon() override { view.clearLastClickedHexagon(); }
        void enableTouch() override { view.enableTouch(); }
        void disableTouch() override { view.disableTouch(); }
        // The interface hands over a const board while the view takes a mutable one, hence the
        // cast.
        void addRowTop(const boards::Board& board) override { view.addRowTop(const_cast<boards::Board&>(board)); }
        // Fits the view to its area of cells and puts the origin back in the middle, as the old
        // origin would be off centre after a change of size. With moveDown the upper edge keeps
        // its height and the growth goes downward: a view growing from 500 to 560 moves by 500 -
        // 560 = -60.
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

    // The pointers lead into this object's own members, so the result must not be used after the
    // object is gone.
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

BoardLevelHost::BoardLevelHost(BoardHub& hub, const BoardHub::Parts& parts) : hub_(hub), parts_(parts) {}

// Defined here, where ScreenViews is a complete type, as destroying screen_ requires.
BoardLevelHost::~BoardLevelHost() = default;

// The statistics are not cleared by a build, so their present number of plays becomes the base
// that getPlays subtracts. powerUpUses_ is left alone because it runs over all builds.
void BoardLevelHost::levelBuilt() {
    seconds_ = 0;
    playsBefore_ = statTracker_ != nullptr ? statTracker_->getAdded().plays : 0;
    luckyGoldens_ = 0;
}

void BoardLevelHost::attach(StatTracker* statTracker) {
    statTracker_ = statTracker;
    // A tracker attached in the middle of a build brings its own total; taking it as the base
    // keeps earlier plays out of this build's count.
    playsBefore_ = statTracker_ != nullptr ? statTracker_->getAdded().plays : 0;
}

BoardScreen BoardLevelHost::attachViews(views::BoardView& board, views::HoverHighlight& hover,
                                        views::MorphologyHighlight& preview, views::PlayChainView& chain,
                                        views::TargetView& goals) {
    screen_ = std::make_unique<ScreenViews>(board, hover, preview, chain, goals);
    return screen_->screen();
}

// Pointers from the last attachViews dangle from here on, so the controller must be done with
// them.
void BoardLevelHost::detachViews() { screen_.reset(); }

// Swaps the view behind the adapter, so the controller's pointer to the adapter stays good. Call
// it only while views are attached: screen_ is null otherwise.
void BoardLevelHost::setHover(views::HoverHighlight& hover) { screen_->hover.view = &hover; }

int BoardLevelHost::getPlays() const {
    // With 12 plays counted when the level was built and 15 now, this build has 3.
    return statTracker_ != nullptr ? statTracker_->getAdded().plays - playsBefore_ : 0;
}

// Only the session's choice can stall the level with powers allowed.
bool BoardLevelHost::isStalledButAllowPowers() const {
    const BoardSession* session = hub_.getSession();
    // Without a session the level never counts as stalled this way.
    return session != nullptr && session->stalledButAllowPowers;
}

void BoardLevelHost::setSessionNormal() {
    BoardSession* session = hub_.getSession();
    if (session == nullptr) return;
    session->stalledButAllowPowers = false;
    session->setNormal();
}

int BoardLevelHost::getAvailableKeys() const {
    const User* player = hub_.getPlayer();
    // Never below zero: 2 keys owned and 3 used give 0, as does a missing profile.
    return player != nullptr ? std::max(0, player->getKeys() - player->getUsedKeys()) : 0;
}

void BoardLevelHost::refreshTopBar() { hub_.refreshTopBar(); }

void BoardLevelHost::showFloatingScore(const boards::Hexagon& cell, std::string_view text) {
    using T = ui::BoardUI::ComponentType;
    ui::BoardUI* ui = hub_.getBoardUI();
    const views::HexagonView* view = views::HexagonView::of(&cell);
    // The score is dropped without a word when there is no interface, the cell has no view or the
    // interface lacks the congratulations component.
    if (ui == nullptr || view == nullptr || !ui->has(T::CONGRATULATIONS)) return;
    // The cell's upper right corner, in the coordinates of the stage its view stands on.
    const auto corner = view->localToStageCoordinates(
        {views::HexagonView::Dimensions::width, views::HexagonView::Dimensions::height});
    ui->get<ui::ComponentCongratulations>(T::CONGRATULATIONS).showFloatingScore(corner.x, corner.y, text);
}

void BoardLevelHost::showLockedDoorMessage(const boards::Hexagon& door) {
    if (LevelStartUp* startUp = hub_.getStartUp()) startUp->showLockedDoor(door);
}

void BoardLevelHost::playSound(Sound sound) {
    // Calling an empty std::function would throw, so a hub without sounds leaves here.
    if (!parts_.sounds) return;
    switch (sound) {
    case Sound::PLACE: parts_.sounds("place"); break;
    case Sound::CANCEL: parts_.sounds("cancel"); break;
    case Sound::REJECT: parts_.sounds("refuse"); break;
    case Sound::BOSS_ARROW: parts_.sounds("boss-arrow"); break;
    case Sound::BLADE: parts_.sounds("blade"); break;
    }
}

void BoardLevelHost::showSpecialClickHint() {
    const auto label = [this](std::string_view name) -> zoltra::widgets::SuperLabel* {
        // Gives null both for a name not found and for a widget that is no label.
        zoltra::widgets::SuperWidget* found = parts_.hudWidgets(name);
        return found != nullptr ? dynamic_cast<zoltra::widgets::SuperLabel*>(&found->actor()) : nullptr;
    };
    const platform::scene::Stage* hud = parts_.ui.getStage();
    platform::ui::Skin* skin = parts_.gameHub != nullptr ? parts_.gameHub->getDefaultSkin() : nullptr;
    // A HUD root not yet on a stage falls back to the design size, 1920 x 1200.
    SpecialClickHint::show(parts_.views.actions(), parts_.hudFile, label(SpecialClickHint::LBL_BACKDROP),
                           label(SpecialClickHint::LBL_MESSAGE), hud ? hud->getViewport().worldWidth() : 1920,
                           hud ? hud->getViewport().worldHeight() : 1200,
                           skin ? &skin->getDrawable(SpecialClickHint::BACKDROP_DRAWABLE) : nullptr,
                           // Only the board that asked: a rebuild since then has a view of its own.
                           [&hub = hub_, asked = hub_.getBuilds()] {
                               // The build number is taken when the hint is shown: asked in build
                               // 3 and called back in build 4, it leaves the new board's clicks
                               // alone.
                               if (hub.getBuilds() == asked) hub.boardView().enableTouch();
                           });
}

void BoardLevelHost::hidePlayChain() { hub_.chainView().setVisible(false); }

void BoardLevelHost::countPowerUpUse() {
    // Counted even without a profile, as the hub's own number does not depend on one.
    ++powerUpUses_;
    if (User* player = hub_.getPlayer()) player->usedPowerUp();
}

void BoardLevelHost::trackPlay() {
    if (statTracker_) statTracker_->trackPlay();
}
void BoardLevelHost::trackChains(const boards::FindChainResults& results) {
    if (statTracker_) statTracker_->trackChains(results);
}
void BoardLevelHost::trackPeriphery(const boards::FindChainResults& results) {
    if (statTracker_) statTracker_->trackPeriphery(results);
}
void BoardLevelHost::trackFallFromBoard(std::span<boards::Hexagon* const> cells) {
    if (statTracker_) statTracker_->trackFallFromBoard(cells);
}
void BoardLevelHost::trackStabilize() {
    if (statTracker_) statTracker_->trackStabilize();
}
void BoardLevelHost::resetCascade() {
    if (statTracker_) statTracker_->resetCascade();
}

void BoardLevelHost::gotCoins(int amount) {
    // Each call counts as one bag, whatever the amount, and adds to both the running total and the
    // balance; the balance goes through addSaturated so that a large sum cannot overflow.
    if (User* player = hub_.getPlayer()) {
        player->registerCoinBag();
        player->accumulateTotalCoins(amount);
        player->setCoins(platform::addSaturated(player->getCoins(), amount));
    }
    refreshTopBar();
}

void BoardLevelHost::gotStar(Star star) {
    if (User* player = hub_.getPlayer()) player->setGotStar(star);
    if (ui::BoardUI* ui = hub_.getBoardUI()) ui->topBarShowStarHere();
    refreshTopBar();
}

void BoardLevelHost::gotKey(Key key) {
    if (User* player = hub_.getPlayer()) player->setGotKey(key);
    refreshTopBar();
}

void BoardLevelHost::unlockedDoor(LockedDoor door) {
    if (User* player = hub_.getPlayer()) {
        player->setUsedKeys(1);
        player->setUnlockedDoor(door);
    }
    refreshTopBar();
}

void BoardLevelHost::foundLuckyGolden(std::span<boards::Hexagon* const> chests) {
    // Counts for this build only; the celebration and the sparkle over the chests play with or
    // without a profile.
    ++luckyGoldens_;
    if (User* player = hub_.getPlayer()) player->registerFoundLuckyGolden();
    hub_.showLuckyGoldenDecoration();
    hub_.showLuckyGoldenBags(chests);
}

} // namespace tessaria6::scenes
