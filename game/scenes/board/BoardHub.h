#pragma once
// The level hub: one played level on the board screen. It builds the level's models with the
// level builder, wraps them in the real views (board, play chain, goal panel, hover feedback,
// coats of loose tokens) in three layers of the board stage, registers the level's effects from
// the board stage's prototypes, runs the turn controller on the animated decorations and makes
// one pass over the lock table every frame.
//
// A rebuild (`restart`, or `attach` of another record) first drops every lock without running
// its continuation and restarts the decorations, so that nothing owed to the old level runs in
// the new one; the session's retry flag is cleared with it.
//
// A build starts on a countdown of two signals, the goal panel laid out and the level-start
// banner played: only then does the board take clicks, the clock run and the tips start
// (LevelStartUp). A hub that never gets an interface starts once its board has come in.
//
// A level dealt as shaped pieces shows them in a column beside the board, and the current piece
// on the board under the pointer where one click will lay it (the placement preview). The right
// mouse button and the wheel turn the piece about its first cell; a turn asked for while a piece
// is being laid waits until the board takes clicks again, as a click would. The preview's
// particles live on a lock table of their own: held for the whole level, they are no running
// work that the turn must wait for.
//
// The HUD calls the turn controller makes for floating coins and the special click hint do
// nothing until their components land; the top bar refreshes from the level once the scene has
// attached the interface. The sounds go to the hub's sound player.
//
// A found lucky golden is celebrated over the board (the big bag, a shower of coins, a caption)
// and every chest it leaves sparkles as it appears; none of it holds a lock, so play goes on at
// once. In a build with cheats the hub listens to the developer keys on the board stage.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/OwnedTokens.h"
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/HotKeys.h"
#include "game/scenes/board/LevelStartUp.h"
#include "series/boards/BoardContext.h"
#include "series/controllers/BoardScreen.h"
#include "series/controllers/LevelHost.h"
#include "series/controllers/MainVM.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/decorations/Layer.h"
#include "series/decorations/ViewLocks.h"
#include "series/decorations/headless/Locks.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/MorphologyHighlight.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/SFX.h"
#include "series/views/SFXRegistrations.h"
#include "series/views/TargetView.h"
#include "series/views/ViewContext.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zoltra::app {
class GameHub;
}
namespace zoltra::widgets {
class SuperLabel;
}

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

namespace ui {
class BoardUI;
class AttackPerformer;
class AttackDecorationAnimated;
} // namespace ui
class BattleStartUp;
class BoardPowers;
class BoardSession;
class EnemyFloaterSystem;
class FPUSystem;
class HeroArm;
class StatTracker;

class BoardHub final : public tessaria::controllers::LevelHost, public levels::LevelRecorder {
public:
    // The board's entry: from a tenth of its size, one full turn.
    static constexpr float ENTRY_SECONDS = 0.7f;
    static constexpr float ENTRY_SCALE = 0.1f;
    // The board's centre, the chain strip under it and the goals in their panel above it, clear of
    // the interface's top bar.
    static constexpr float BOARD_X = 960;
    static constexpr float BOARD_Y = 540;
    static constexpr float CHAIN_SCALE = 0.45f;
    static constexpr float CHAIN_Y = 36;
    // The strip of a fixed feed's chains still to come: its scale, its left edge from the board's
    // middle (clear of the dealt chain's right end) and its lift from the chain's foot.
    static constexpr float FEED_SCALE = 0.3f;
    static constexpr float FEED_OFFSET = 400;
    static constexpr float FEED_RISE = 20;
    static constexpr float CHAIN_GAP = 40;
    static constexpr float GOALS_X = 330;
    static constexpr float GOALS_Y = 1031;
    static constexpr int LAYERS = 3;
    // The column of shaped pieces, left of the board.
    static constexpr float PIECES_X = 200;
    static constexpr float PIECES_Y = 650;

    // What the hub draws with and where. The finders give the board stage's and the HUD stage's
    // widgets by name (the effect prototypes); `stage` takes the board layers, `ui` the interface.
    struct Parts {
        tessaria::views::ViewContext& views;
        tessaria::views::WidgetFinder boardWidgets;
        std::string boardFile;
        tessaria::views::WidgetFinder hudWidgets;
        std::string hudFile;
        platform::scene::Group& stage;
        platform::scene::Group& ui;
        // Board sounds by name; none plays nothing.
        std::function<void(std::string_view)> sounds;
        // The prototype of the flights' trails, from the board stage; none flies without trails.
        zoltra::widgets::SuperParticles* flightTrail = nullptr;
        // The run (scene graph, resources, the cheat flag); none: no developer keys.
        zoltra::app::GameHub* gameHub = nullptr;
        // The root of the chapter's stage of creatures; none: no butterflies, birds or barrel.
        platform::scene::Group* ambient = nullptr;
        // The board editor's hub: every build shows the record's cells alone (LevelBuilder's
        // edition level), the turn controller never runs, and the profile is neither granted
        // powers nor marked as having visited the level.
        bool edition = false;
    };

    // The lucky golden's celebration, in board-stage coordinates.
    static constexpr float BIG_BAG_X = 960, BIG_BAG_Y = 700;
    static constexpr float BIG_BAG_WAIT = 0.7f, BIG_BAG_FADE = 1.0f;
    static constexpr float EFFECT_SECONDS = 5.0f;
    static constexpr std::array<std::array<float, 2>, 7> COIN_SHOWER{
        {{1000, 800}, {1100, 750}, {800, 750}, {940, 650}, {1150, 650}, {820, 620}, {1050, 800}}};
    static constexpr std::string_view LUCKY_GOLDEN_CAPTION = "lblLuckyGolden";
    static constexpr float CAPTION_Y = 500, CAPTION_FONT_SCALE = 0.8f;
    // The sparkle of a new chest sits a little right of the cell's centre (at the cell's scale).
    static constexpr float BAG_SPARKLE_OFFSET = 35;

    // Throws platform::Error naming `source` for a level that cannot be played.
    BoardHub(Parts parts, const LevelQyr& level, std::string source, levels::LevelPlace place,
             levels::Collected collected = {});
    ~BoardHub();
    BoardHub(const BoardHub&) = delete;
    BoardHub& operator=(const BoardHub&) = delete;

    // Plays another record here; the same one again is a restart.
    void attach(const LevelQyr& level, std::string source, levels::LevelPlace place);
    void restart();
    // The stars, keys and doors the player owns, left off the board from the next build on.
    void setOwned(const levels::Collected& owned);

    // One frame: the layers act, the turn controller steps once the board has come in, then the
    // lock table is processed.
    void render(float delta);

    // The board screen's interface over this level (none to let it go): its components are made
    // anew over the level and started (`startUI`); every later build does the same.
    void attach(ui::BoardUI* ui);
    // The interface's start for the level: the level-start banner with its caption, the top bar's
    // numbers, the counters of its floods, the gravity switch and the locked-door message; the
    // tips wait for the countdown (or start at once when it has already run out).
    void startUI();
    // The countdown has run out: the board takes clicks and the clock may run.
    bool hasStarted() const { return started_; }
    // The interface's start-up of this build; none without an interface.
    LevelStartUp* getStartUp() const { return startUp_.get(); }
    // The board editor plays without the cell tips.
    void enableTutorials(bool enabled) { tutorialsEnabled_ = enabled; }
    // The control buttons, the top bar's buttons and the gravity switch wake (the battles call it
    // when their battle starts).
    void enableSomeUIButtons();
    // Whether the start countdown wakes the interface's buttons.
    bool wakesButtons() const;
    // The board editor's board shows no hover feedback.
    void hideHoverHighlight();
    // How hard the pit plays: a tenth per pit battle won, up to ten.
    static constexpr int PIT_DIFFICULTY_STEPS = 10;
    static float pitDifficulty(int completedPitBattles);
    float getPitDifficulty() const;
    static constexpr float START_BANNER_CLOSING = 0.2f;
    // With every build: the powers the story gives here go to the profile (saved when new); the
    // level then offers those it owns and the chapter allows, some fully charged (PowerStartUp).
    void setupPowers();
    // By the order of PowerStartUp::POWERS.
    const std::array<bool, 5>& getPowersAvailable() const { return powersAvailable_; }
    // The level's hero powers (BoardPowers.h): started once the level has started with an
    // interface, their buttons refreshed every frame.
    FPUSystem& getFPUSystem() const;
    BoardPowers& getPowers() const { return *powers_; }
    // The enemy column of the level; null without one.
    EnemyFloaterSystem* getEnemyFloaterSystem() const;
    // The level's enemy column on the board screen.
    BattleStartUp& getBattleStartUp() const { return *battle_; }
    const levels::LevelPlace& getPlace() const { return place_; }
    zoltra::app::GameHub* getGameHub() const { return parts_.gameHub; }
    // The profile the level writes: its working copy, which the session attaches (null before,
    // and in the board editor: then nothing is recorded). Every part of the level that counts or
    // collects (the recorder hooks below, the powers, the enemy column, the blade) writes here and
    // never into the active profile; SceneBoardSession.h says what becomes of it.
    User* getPlayer() const { return player_; }
    tessaria::views::SFX& getSFX() { return sfx_; }
    tessaria::actors::Layer& getLayer(int index) { return *layers_.at(static_cast<std::size_t>(index)); }
    platform::scene::Actions actions() const { return parts_.views.actions(); }
    tessaria::views::ViewContext& getViewContext() { return parts_.views; }
    const std::array<bool, 5>& getPowersFullAtStart() const { return powersFull_; }
    // With every build, outside the pit: the active profile continues at this level and counts
    // it visited, and the profiles are saved.
    void markAsVisited();
    ui::BoardUI* getBoardUI() const { return ui_; }
    // The level's attack performer, bound again with every build of the interface.
    ui::AttackPerformer& getAttackPerformer() const { return *attackPerformer_; }
    // Focus lost and regained: the level's clock stops and goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // The big bag, the coin shower and the caption over the board.
    void showLuckyGoldenDecoration();
    // The sparkle over each new chest of a lucky golden.
    void showLuckyGoldenBags(std::span<tessaria::boards::Hexagon* const> chests);
    // Lucky goldens found in this level.
    int getLuckyGoldens() const { return luckyGoldens_; }

    // The chapter's butterflies, birds and barrel, set up anew with every build.
    AmbientDecorations& getAmbientDecorations() { return *ambient_; }

    // The developer replay: the level from its start, its chain dealt from the colours of the
    // lab's solution beside its level file ("3-7-sol.json"), and the solution's cells clicked one
    // by one as the board waits for them. False (logged) without a solution that fits the level.
    bool runTurkSolution();
    bool runTurkSolution(const platform::FileHandle& solution);
    bool isReplaying() const { return replayNext_ + 1 < replay_.size(); }
    static constexpr float REPLAY_DELAY = 0.25f;

    // The developer keys: none in a build without cheats; the board editor turns them off.
    HotKeys* getHotKeys() const { return hotKeys_.get(); }
    void enableHotKeys(bool enabled) {
        if (hotKeys_) hotKeys_->setEnabled(enabled);
    }

    bool isWon() const { return models_->board->isGameVictory(); }
    bool isLost() const { return models_->board->isGameLost(); }
    // The controller waits for a click: nothing runs and nothing is owed.
    bool isWaitingForClick() const;
    bool isRunning() const { return runVM_; }
    bool isEdition() const { return parts_.edition; }

    tessaria::boards::Board& board() { return *models_->board; }
    tessaria::boards::PlayChain& playChain() { return *models_->playChain; }
    tessaria::boards::Target& target() { return models_->target; }
    levels::LevelModels& models() { return *models_; }
    tessaria::controllers::MainVM& mainVM() { return *mainVM_; }
    tessaria::views::BoardView& boardView() { return *boardView_; }
    tessaria::views::TargetView& targetView() { return *targetView_; }
    tessaria::views::PlayChainView& chainView() { return *chainView_; }
    // A level dealt as shaped pieces (FULL_PREALLOC_4): its column of pieces and the placement
    // preview; both null on other levels.
    bool hasMorphology() const { return models_->hasMorphology(); }
    tessaria::views::PlayChainViewMorphology* getPieceView() const { return pieceView_; }
    tessaria::views::MorphologyHighlightOnBoard* getPreview() const { return preview_.get(); }
    // The player asks for the piece to turn, `steps` steps (negative: the other way); the turns are
    // made once the board takes clicks (at once when it does).
    void askRotation(int steps);
    int getRotationsAsked() const { return rotationsAsked_; }
    // Turns the dealt piece one step about its first cell, at once: the turn controller, the
    // column's current piece and the placement preview see the new shape, and the preview's cells
    // burst. False on a level without shaped pieces or with a piece partly laid.
    bool rotatePlayChain();
    // The play chain sits centred under the board, where a row of power gauges would hide it:
    // beside such a row it moves to the row's right.
    void placeChainBeside(float gaugesRight);
    int getPowerUpUses() const { return powerUpUses_; }
    tessaria::decorations::Locks& locks() { return locks_; }
    // What the battle's own effects draw with, beside the effect registry and the board's layers
    // above: the decorations' toolkit (the shake) and the roots of the board stage and the
    // interface stage.
    tessaria::decorations::DecorationsAnimated& decorations() { return decorations_; }
    // The views the board's decorations run over (effects, layers, the chain strip).
    const tessaria::decorations::Decorations::Views& getScreenViews() const { return screenViews_; }
    platform::scene::Group& boardRoot() { return parts_.stage; }
    platform::scene::Group& hudRoot() { return parts_.ui; }
    // The hero's bow of this build.
    HeroArm& heroArm() { return *heroArm_; }
    const LevelQyr& currentLevel() const { return level_; }
    int getBuilds() const { return builds_; }

    // The level's session and statistics; both outlive the hub's use of them (null: none).
    void attachSession(BoardSession* session) { session_ = session; }
    void attachStatTracker(StatTracker* statTracker) { statTracker_ = statTracker; }
    // The level's working copy of the profile, which counts the lucky goldens found (null: none).
    // The profile whose options the board follows (its hover feedback shown or not).
    void attachPlayer(User* player);
    const tessaria::views::HoverHighlight& getHoverHighlight() const { return *hoverHighlight_; }

    // ---- LevelHost
    bool isStalledButAllowPowers() const override;
    void setSessionNormal() override;
    // The working copy's keys not spent yet: those taken in earlier levels count at every door.
    int getAvailableKeys() const override;
    std::int64_t getElapsedMillis() const override { return elapsedMillis_; }
    void refreshTopBar() override;
    // A chest's coins rise from the cell's top right corner.
    void showFloatingScore(const tessaria::boards::Hexagon& cell, std::string_view text) override;
    void showLockedDoorMessage(const tessaria::boards::Hexagon& door) override;
    void playSound(Sound sound) override;
    void showSpecialClickHint() override;
    void hidePlayChain() override;
    void countPowerUpUse() override;
    void trackPlay() override;
    void trackChains(const tessaria::boards::FindChainResults& results) override;
    void trackPeriphery(const tessaria::boards::FindChainResults& results) override;
    void trackFallFromBoard(std::span<tessaria::boards::Hexagon* const> cells) override;
    void trackStabilize() override;
    void resetCascade() override;
    int getPlays() const { return plays_; }

    // ---- LevelRecorder: into the working copy, the top bar showing it at once
    // A chest: one more coin bag, its coins in the purse and in the lifetime total.
    void gotCoins(int amount) override;
    void gotStar(Star star) override;
    void gotKey(Key key) override;
    // One key spent, the door open for good.
    void unlockedDoor(LockedDoor door) override;
    void foundLuckyGolden(std::span<tessaria::boards::Hexagon* const> chests) override;

private:
    // Fills the powers offered and charged from the active profile, if there is one.
    void grantPowers();
    // The real views as the turn controller reaches them.
    struct ScreenViews;
    // What the attack performer reaches of the level.
    struct AttackHost;
    // What the developer keys do here, and their ear on the board stage.
    struct HotKeyActions;
    class HotKeyListener;
    // The right button and the wheel over the board stage.
    class RotateListener;

    void build();
    void tearDown();
    // The chain's view: the strip centred under the board, or for shaped pieces their column.
    void setupPlayChainViewNormal(tessaria::actors::Layer& layer);
    void setupPlayChainViewMorphology(tessaria::actors::Layer& layer);
    // The placement preview of shaped pieces, over the board in the first layer.
    void setupMorphologyHighlightMultiple(tessaria::actors::Layer& layer);
    // The turns asked for, made once the board waits for a click.
    void applyAskedRotations();
    // The countdown's two signals; the banner's is owed once per build.
    void countDown();
    void bannerDone();
    // The board's entry animation has ended.
    void boardCameIn();
    // The hero powers start with the level, once it has an interface.
    void startPowers();
    // The celebration plays in the top layer, so that neither the board nor the tokens' coats
    // (the new chests among them) cover it.
    tessaria::actors::Layer& celebrationLayer() { return *layers_[LAYERS - 1]; }
    // The level from its start, as a retry.
    void restartLevel();
    platform::FileHandle solutionFile() const;
    // One click of the replay, once the board waits and the delay has passed.
    void stepReplay(float delta);
    // The caption of a found lucky golden, on the interface stage; none in a stage without it.
    zoltra::widgets::SuperLabel* luckyGoldenCaption() const;

    Parts parts_;
    LevelQyr level_;
    std::string source_;
    levels::LevelPlace place_;
    levels::OwnedTokens owned_;
    levels::Collected collected_;

    tessaria::decorations::Locks locks_;
    tessaria::decorations::Locks previewLocks_;
    tessaria::decorations::ViewLocks previewLockTable_{previewLocks_};
    tessaria::decorations::DecorationsAnimated decorations_;
    tessaria::decorations::DecorationsGeneratorsAnimated generatorDecorations_;
    tessaria::views::SFX sfx_;
    std::array<std::unique_ptr<tessaria::actors::Layer>, LAYERS> layers_;

    std::unique_ptr<levels::LevelModels> models_;
    std::unique_ptr<tessaria::views::BoardView> boardView_;
    std::unique_ptr<tessaria::views::PlayChainView> chainView_;
    tessaria::views::PlayChainViewMorphology* pieceView_ = nullptr;
    std::unique_ptr<tessaria::views::MorphologyHighlightOnBoard> preview_;
    std::unique_ptr<tessaria::views::TargetView> targetView_;
    std::unique_ptr<tessaria::views::HoverHighlight> hoverHighlight_;
    std::unique_ptr<tessaria::views::BoardCoatGlyphs> coat_;
    std::unique_ptr<ScreenViews> screen_;
    tessaria::decorations::Decorations::Views screenViews_;
    std::unique_ptr<tessaria::controllers::MainVM> mainVM_;
    ui::BoardUI* ui_ = nullptr;
    std::unique_ptr<AttackHost> attackHost_;
    std::unique_ptr<ui::AttackDecorationAnimated> attackDecoration_;
    std::unique_ptr<ui::AttackPerformer> attackPerformer_;
    std::unique_ptr<AmbientDecorations> ambient_;
    std::unique_ptr<HotKeyActions> hotKeyActions_;
    // The enemy column's animated side (BattleStartUp.h).
    std::unique_ptr<BattleStartUp> battle_;
    std::unique_ptr<BoardPowers> powers_;
    std::unique_ptr<HeroArm> heroArm_;
    std::unique_ptr<HotKeys> hotKeys_;
    std::unique_ptr<HotKeyListener> hotKeyListener_;
    std::unique_ptr<RotateListener> rotateListener_;
    int rotationsAsked_ = 0;
    std::unique_ptr<LevelStartUp> startUp_;

    BoardSession* session_ = nullptr;
    StatTracker* statTracker_ = nullptr;
    // Shows or hides the hover feedback by the attached profile's option.
    void showHoverOption();
    User* player_ = nullptr;
    int gameCanStart_ = 0;
    bool bannerOwed_ = false;
    bool started_ = false;
    bool tutorialsEnabled_ = true;
    bool runVM_ = false;
    bool stalledButAllowPowers_ = false;
    std::int64_t elapsedMillis_ = 0;
    float elapsedSeconds_ = 0;
    int powerUpUses_ = 0;
    int plays_ = 0;
    int builds_ = 0;
    int luckyGoldens_ = 0;
    std::array<bool, 5> powersAvailable_{};
    std::array<bool, 5> powersFull_{};
    std::vector<int> replay_;
    std::size_t replayNext_ = 0;
    float replayWait_ = 0;
    bool paused_ = false;
};

} // namespace tessaria6::scenes
