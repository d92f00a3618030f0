/*
 * Lets developer keys act on a running level and replays a recorded solution on it. Key events go
 * from the stage through Listener to HotKeys and on to KeyActions, which calls the hub directly
 * or, for a restart and a replay, only raises a flag. beginFrame carries out the flagged requests,
 * and endFrame feeds the replay one click at a time. The replay lives in replay_, replayNext_ and
 * replayWait_; a newly built level clears the list and its index.
 */
#include "game/scenes/board/BoardDevTools.h"

#include "framework/app/GameHub.h"
#include "game/levels/LuckyGolden.h"
#include "game/levels/SpecialClickModes.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/BoardSession.h"
#include "game/scenes/board/HotKeys.h"
#include "game/scenes/board/LevelDump.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/rewards/ComponentVictoryWindow.h"
#include "game/turk/TurkLab2.h"
#include "game/turk/TurkSolution.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/InputListener.h"
#include "series/boards/PlayChainGeneratorFeed.h"
#include "series/controllers/MainVM.h"
#include "series/controllers/SpecialClickMode.h"
#include "series/views/BoardView.h"

#include <iostream>

namespace tessaria6::scenes {

namespace boards = tessaria::boards;

namespace {
// The level hub's log: the tools are the hub's.
const platform::Logger devToolsLog{"BoardHub"};
} // namespace

// The developer keys act on the hub and the run around it.
struct BoardDevTools::KeyActions final : HotKeys::Actions {
    explicit KeyActions(BoardHub& hub) : hub(hub) {}
    int getChapter() const override { return hub.getPlace().chapter; }
    int getSublevel() const override { return hub.getPlace().sublevel; }
    // Only noted here: the level is restarted in beginFrame, not while the key event is still
    // being handled.
    void restartLevel() override { restartAsked = true; }
    void gotoScene(std::string_view name) override {
        if (hub.getGameHub() != nullptr) hub.getGameHub()->getScenes().getGraph().gotoScene(name);
    }
    // The key-collecting effect on a cell of the usual boards' left edge.
    void showKeyDecoration() override {
        boards::Hexagon* cell = hub.board().getHexagon(KEY_CELL_ROW, KEY_CELL_COL);
        // Some boards have no cell at row 6, column 0, and then nothing is shown.
        if (!boards::Hexagon::isPresent(cell)) return;
        hub.decorations().gotKey().run(hub.getScreenViews(), *cell, [] {});
    }
    void showSpecialClickHint() override {
        tessaria::controllers::SpecialClickMode* mode = hub.mainVM().getSpecialClickMode();
        // No hint without a special click mode, nor while the board takes no touches.
        if (mode == nullptr || hub.boardView().getTouchable() == platform::scene::Touchable::disabled) return;
        // The level's own rules know where an accepted click lies, the first click of a swap too,
        // which no single cell answers.
        if (auto* rules = dynamic_cast<SpecialClickModeRules*>(mode)) {
            hub.decorations().singleClickHint().run(hub.getScreenViews(),
                                                    rules->getSpecialClickCombinationHexagon(hub.board()), [] {});
            return;
        }
        // The first cell that the mode accepts is proposed, in the order of getAllHexagons. If
        // none is accepted the pointer stays null and is passed on as such.
        const boards::Hexagon* proposed = nullptr;
        for (boards::Hexagon* cell : hub.board().getAllHexagons()) {
            // A chain-click mode judges a cell by a different test from the other kinds, so the
            // kind is asked for first.
            const bool yields = mode->getKind() == tessaria::controllers::SpecialClickMode::Kind::CHAIN_CLICK
                                    ? mode->clickOnChain(*cell)
                                    : mode->clickYieldsCombination(*cell);
            if (yields) {
                proposed = cell;
                break;
            }
        }
        hub.decorations().singleClickHint().run(hub.getScreenViews(), proposed, [] {});
    }
    // The campaign tables regenerated from the level files, on standard output.
    void levelDump() override {
        if (hub.getGameHub() == nullptr) return;
        // The dump gets the error stream as a separate argument, while the text it returns goes to
        // standard output.
        std::cout << LevelDump::dump(hub.getGameHub()->levels, std::cerr) << std::flush;
    }
    // The victory window with sample figures; OK hides it.
    void showVictory() override {
        using ui::BoardUI;
        BoardUI* ui = hub.getBoardUI();
        if (ui == nullptr || !ui->has(BoardUI::ComponentType::VICTORY)) {
            devToolsLog.info("no victory window on this board");
            return;
        }
        auto& window = ui->get<ui::ComponentVictoryWindow>(BoardUI::ComponentType::VICTORY);
        ui::ComponentVictoryWindow::Figures figures;
        figures.level = hub.getPlace().chapter;
        figures.sublevel = hub.getPlace().sublevel;
        figures.plays = SAMPLE_PLAYS;
        figures.chains = SAMPLE_CHAINS;
        figures.cells = SAMPLE_CELLS;
        figures.cascades = 0;
        figures.combos = SAMPLE_COMBOS;
        figures.currentTime = 0;
        figures.firstTime = 0;
        figures.royalTime = 0;
        // The button's callback holds the window by reference, so the window must outlive it. The
        // other callback is empty because the sample has nothing to go on to.
        window.show(figures, [] {}, ui->getHost().getPlayer(), {[&window] { window.hide(); }});
    }
    // The lucky golden's cell on standard output.
    void printLuckyGolden() override {
        const boards::Hexagon* cell = levels::LuckyGolden::find(hub.board());
        // A board without a lucky golden prints the text of NONE, so the key gives a line of
        // output either way.
        std::cout << (cell != nullptr ? cell->toString() : boards::Hexagon::NONE.toString()) << std::endl;
    }
    // The flag passed is true for a level whose feed is not fixed.
    void refitBoard() override { hub.boardView().autoScale(!hub.models().description.getFeed().isFixed()); }
    void showLuckyGoldenDecoration() override { hub.showLuckyGoldenDecoration(); }
    void runTurkSolution() override { solutionAsked = true; }

    static constexpr int KEY_CELL_ROW = 6, KEY_CELL_COL = 0;
    static constexpr int SAMPLE_PLAYS = 6, SAMPLE_CHAINS = 100, SAMPLE_CELLS = 10, SAMPLE_COMBOS = 10;

    BoardHub& hub;
    bool restartAsked = false;
    bool solutionAsked = false;
};

// Passes key events on and returns the answer of HotKeys, so that decides whether the event counts
// as handled.
class BoardDevTools::Listener final : public platform::scene::InputListener {
public:
    explicit Listener(HotKeys& keys) : keys_(keys) {}
    bool keyDown(platform::scene::InputEvent&, platform::app::Key key) override { return keys_.keyDown(key); }
    bool keyUp(platform::scene::InputEvent&, platform::app::Key key) override { return keys_.keyUp(key); }

private:
    HotKeys& keys_;
};

// Null when cheats are not allowed: no listener is added, so the keys do nothing and the caller
// has to cope with a null result.
std::unique_ptr<BoardDevTools> BoardDevTools::create(bool allowsCheats, BoardHub& hub, platform::scene::Group& stage) {
    if (!allowsCheats) return nullptr;
    return std::make_unique<BoardDevTools>(hub, stage);
}

// Each helper is built from the one before it: the actions, then the keys that refer to them, then
// the listener that refers to the keys. The listener joins the stage once all three exist.
BoardDevTools::BoardDevTools(BoardHub& hub, platform::scene::Group& stage)
    : hub_(hub), stage_(stage), actions_(std::make_unique<KeyActions>(hub)),
      keys_(std::make_unique<HotKeys>(*actions_)), listener_(std::make_unique<Listener>(*keys_)) {
    stage_.addListener(*listener_);
}

// The listener leaves the stage before it is destroyed, so the stage must outlive this object.
BoardDevTools::~BoardDevTools() { stage_.removeListener(*listener_); }

// Each flag is lowered before its work starts, so one key press is served once. If both are raised
// the restart comes first, and the replay then restarts the level again itself.
void BoardDevTools::beginFrame() {
    if (actions_->restartAsked) {
        actions_->restartAsked = false;
        retry();
    }
    if (actions_->solutionAsked) {
        actions_->solutionAsked = false;
        runTurkSolution();
    }
}

// A session, when there is one, resets the level; otherwise the hub restarts it directly.
void BoardDevTools::retry() {
    if (BoardSession* session = hub_.getSession()) session->resetLevel();
    else hub_.restart();
}

// Recorded plays fit only the run they were started on, so a new build drops them.
void BoardDevTools::levelBuilt() { stopReplay(); }

void BoardDevTools::stopReplay() {
    replay_.clear();
    replayNext_ = 0;
}

// Finds the solution by chapter and sublevel. Without a game hub it passes an empty handle, so
// that the failure is logged in the other overload like any other.
bool BoardDevTools::runTurkSolution() {
    const zoltra::app::GameHub* game = hub_.getGameHub();
    if (game == nullptr) return runTurkSolution(platform::FileHandle{});
    const levels::LevelPlace& place = hub_.getPlace();
    return runTurkSolution(game->levels.child(turk::LabFiles::solutionName(place.chapter, place.sublevel)));
}

// Returns true once a replay is ready to run; the clicks themselves follow in endFrame. Any
// failure is logged and gives false, and a replay already running is stopped in either case.
bool BoardDevTools::runTurkSolution(const platform::FileHandle& file) {
    stopReplay();
    const std::string& source = hub_.getSource();
    try {
        if (file.path().empty()) throw platform::Error(source, "no resources folder to find the solution in");
        // Read before the restart, so a missing or unreadable file leaves the current level as it
        // stands.
        const turk::TurkSolution solution = turk::TurkSolution::read(file);
        // From the level's start, its chain dealt from the recorded colours.
        retry();
        // Set after the restart so that it goes to the restarted level's chain; nextChain then
        // deals from the recorded colours.
        hub_.playChain().setGenerator(std::make_unique<boards::PlayChainGeneratorExternalFeed>(
            solution.pcType, solution.playchain, hub_.getViewContext().getBoardContext().getRandom()));
        hub_.playChain().nextChain();
        // Filled in only after retry, because a level build calls stopReplay and would empty it.
        // The list is flat, row then column, so 12 numbers make 6 plays.
        replay_ = solution.hexagons;
        replayWait_ = REPLAY_DELAY;
        devToolsLog.info("{}: replaying {} plays of {}", source, replay_.size() / 2, file.pathString());
        return true;
    } catch (const std::exception& e) {
        devToolsLog.error("{}: no solution to replay: {}", source, e.what());
        return false;
    }
}

// Makes at most one click in a call, and only after the board has been waiting for the whole
// delay.
void BoardDevTools::endFrame(float delta) {
    if (!isReplaying()) return;
    // The board must have waited the whole delay: a wait between two steps of a turn is none.
    if (!hub_.isWaitingForClick()) {
        // The countdown starts over whenever the board is busy. With a delay of 1 s, a wait of 0.6
        // s followed by a busy frame counts for nothing.
        replayWait_ = REPLAY_DELAY;
        return;
    }
    replayWait_ -= delta;
    if (replayWait_ > 0) return;
    // Takes one pair: with replayNext_ at 4 this reads entries 4 and 5, the third play, and leaves
    // the index at 6.
    const int row = replay_[replayNext_], col = replay_[replayNext_ + 1];
    replayNext_ += 2;
    replayWait_ = REPLAY_DELAY;
    boards::Hexagon* cell = hub_.board().getHexagon(row, col);
    // The rest of the recording assumes this play was made, so the replay ends here instead of
    // skipping to the next pair.
    if (!boards::Hexagon::isPresent(cell)) {
        devToolsLog.error("{}: the solution names no cell at {}, {}: the replay stops", hub_.getSource(), row, col);
        stopReplay();
        return;
    }
    hub_.boardView().forceLastClickedHexagon(cell);
}

} // namespace tessaria6::scenes
