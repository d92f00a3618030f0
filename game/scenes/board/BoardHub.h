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
// The turn controller and the level's models reach the session, the working copy of the profile,
// the HUD and the sounds through the level host (BoardLevelHost); the top bar refreshes from the
// level once the scene has attached the interface. A found lucky golden is celebrated over the
// board (LuckyGoldenCelebration). In a build with cheats the hub has the developer keys and the
// replay of the lab's solution (BoardDevTools).

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/OwnedTokens.h"
#include "game/scenes/board/BoardLayout.h"
#include "game/scenes/board/PowerStartUp.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/decorations/ViewLocks.h"
#include "series/decorations/headless/Locks.h"
#include "series/views/SFX.h"
#include "series/views/SFXRegistrations.h"
#include "series/views/ViewContext.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tessaria::actors {
class Layer;
}
namespace tessaria::controllers {
class MainVM;
}
namespace tessaria::views {
class BoardCoatGlyphs;
class BoardView;
class HoverHighlight;
class MorphologyHighlightOnBoard;
class PlayChainView;
class PlayChainViewMorphology;
class TargetView;
} // namespace tessaria::views
namespace zoltra::app {
class GameHub;
}
namespace zoltra::widgets {
class SuperParticles;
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
class AmbientDecorations;
class BattleStartUp;
class BoardDevTools;
class BoardLevelHost;
class BoardPowers;
class BoardSession;
class EnemyFloaterSystem;
class FPUSystem;
class HeroArm;
class LevelStartUp;
class LuckyGoldenCelebration;
class StatTracker;

class BoardHub final {
public:
    // The board's entry: from a tenth of its size, one full turn.
    static constexpr float ENTRY_SECONDS = 0.7f;
    static constexpr float ENTRY_SCALE = 0.1f;
    static constexpr int LAYERS = 3;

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
    const PowerStartUp::Flags& getPowersAvailable() const { return powersAvailable_; }
    // The level's hero powers (BoardPowers.h): started once the level has started with an
    // interface, their buttons refreshed every frame.
    FPUSystem& getFPUSystem() const;
    BoardPowers& getPowers() const { return *powers_; }
    // The enemy column of the level; null without one.
    EnemyFloaterSystem* getEnemyFloaterSystem() const;
    // The level's enemy column on the board screen.
    BattleStartUp& getBattleStartUp() const { return *battle_; }
    const levels::LevelPlace& getPlace() const { return place_; }
    // The level's name in messages.
    const std::string& getSource() const { return source_; }
    zoltra::app::GameHub* getGameHub() const { return parts_.gameHub; }
    // The profile the level writes: its working copy, which the session attaches (null before,
    // and in the board editor: then nothing is recorded). Every part of the level that counts or
    // collects (the level host's recorder hooks, the powers, the enemy column, the blade) writes
    // here and never into the active profile; SceneBoardSession.h says what becomes of it.
    User* getPlayer() const { return player_; }
    tessaria::views::SFX& getSFX() { return sfx_; }
    tessaria::actors::Layer& getLayer(int index) { return *layers_.at(static_cast<std::size_t>(index)); }
    platform::scene::Actions actions() const { return parts_.views.actions(); }
    tessaria::views::ViewContext& getViewContext() { return parts_.views; }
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

    // The big bag, the coin shower and the caption over the board (LuckyGoldenCelebration).
    void showLuckyGoldenDecoration();
    // The sparkle over each new chest of a lucky golden.
    void showLuckyGoldenBags(std::span<tessaria::boards::Hexagon* const> chests);

    // The chapter's butterflies, birds and barrel, set up anew with every build.
    AmbientDecorations& getAmbientDecorations() { return *ambient_; }

    // The developer keys and the replay of the lab's solution (BoardDevTools.h): none in a build
    // without cheats. The board editor turns the keys off.
    BoardDevTools* getDevTools() const { return devTools_.get(); }
    void enableHotKeys(bool enabled);

    bool isWon() const { return models_->board->isGameVictory(); }
    bool isLost() const { return models_->board->isGameLost(); }
    // The controller waits for a click: nothing runs and nothing is owed.
    bool isWaitingForClick() const;
    bool isRunning() const { return runVM_; }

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
    // The strip of coming chains, right of the dealt chain (none but with a fixed feed).
    void placeFeed();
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
    BoardSession* getSession() const { return session_; }
    void attachStatTracker(StatTracker* statTracker);
    // The level's working copy of the profile, which counts the lucky goldens found (null: none).
    // The profile whose options the board follows (its hover feedback shown or not).
    void attachPlayer(User* player);
    const tessaria::views::HoverHighlight& getHoverHighlight() const { return *hoverHighlight_; }

    // The level's side toward the turn controller and the models (BoardLevelHost.h).
    BoardLevelHost& getLevelHost() const { return *levelHost_; }
    // The top bar shows the working copy's numbers again.
    void refreshTopBar();
    // The plays of this build, as the statistics count them (none before the session attaches).
    int getPlays() const;
    // The power-up uses counted by this hub, over all its builds.
    int getPowerUpUses() const;

private:
    // Fills the powers offered and charged from the active profile, if there is one.
    void grantPowers(PowerStartUp::Flags& fullAtStart);
    // What the attack performer reaches of the level.
    struct AttackHost;
    // The right button and the wheel over the board stage.
    class RotateListener;

    void build();
    // The steps of a build: the play's flags and the stage's layers anew, the level's models from
    // its file, the board's view coming in, and the turn controller over the views.
    void startBuild();
    void buildModels();
    void buildBoardView(tessaria::actors::Layer& front);
    void buildController(tessaria::actors::Layer& front);
    void tearDown();
    // The chain's view: the strip centred under the board, or for shaped pieces their column.
    void setupPlayChainViewNormal(tessaria::actors::Layer& layer);
    void setupPlayChainViewMorphology(tessaria::actors::Layer& layer);
    // The placement preview of shaped pieces, over the board in the first layer.
    void setupMorphologyHighlightMultiple(tessaria::actors::Layer& layer);
    // The turns asked for, made once the board waits for a click.
    void applyAskedRotations();
    // Whether the start countdown wakes the interface's buttons.
    bool wakesButtons() const;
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
    // The placement preview's and its pivot marker's: over the coat, so that a token on an empty
    // cell does not hide the piece hanging over it; the particles under its cells stay under.
    tessaria::actors::Layer& previewLayer() { return *layers_[1]; }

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
    tessaria::decorations::Decorations::Views screenViews_;
    std::unique_ptr<tessaria::controllers::MainVM> mainVM_;
    ui::BoardUI* ui_ = nullptr;
    std::unique_ptr<AttackHost> attackHost_;
    std::unique_ptr<ui::AttackDecorationAnimated> attackDecoration_;
    std::unique_ptr<ui::AttackPerformer> attackPerformer_;
    std::unique_ptr<AmbientDecorations> ambient_;
    std::unique_ptr<BoardLevelHost> levelHost_;
    std::unique_ptr<LuckyGoldenCelebration> luckyGolden_;
    // The enemy column's animated side (BattleStartUp.h).
    std::unique_ptr<BattleStartUp> battle_;
    std::unique_ptr<BoardPowers> powers_;
    std::unique_ptr<HeroArm> heroArm_;
    std::unique_ptr<BoardDevTools> devTools_;
    std::unique_ptr<RotateListener> rotateListener_;
    int rotationsAsked_ = 0;
    std::unique_ptr<LevelStartUp> startUp_;

    BoardSession* session_ = nullptr;
    // Shows or hides the hover feedback by the attached profile's option.
    void showHoverOption();
    User* player_ = nullptr;
    int gameCanStart_ = 0;
    bool bannerOwed_ = false;
    bool started_ = false;
    bool tutorialsEnabled_ = true;
    bool runVM_ = false;
    int builds_ = 0;
    PowerStartUp::Flags powersAvailable_{};
    bool paused_ = false;
};

} // namespace tessaria6::scenes
