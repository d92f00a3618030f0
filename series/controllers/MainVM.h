#pragma once
// The turn controller of one level: a small interpreter over 14 code blocks that turns a click
// into a play and runs the rest of the turn (chain resolution, token actions, settling, the
// hazard generators, the next chain) as a chain of blocks separated by waits on the lock table.
// Once per frame the level calls `run`, and after it `Locks::process`, which runs the
// continuation of every lock whose animations have all ended.
//
// The blocks are named by `Block`, in the order of the program; the special click modes put
// blocks of their own in the `CLICK` and `RESOLVE` slots.
//
// Who may resume the program: a wait belongs to the lock its block obtained, and only that lock's
// continuation clears `paused`; one that comes after `forceResume` has taken the wait away finds
// itself stale and does nothing. A destroyed enemy's flight holds the program too, and the program
// resumes only once neither it nor the block's lock is pending. So no block runs while the
// animations it waits for still play.

#include "platform/core/json/Record.h"
#include "series/boards/Board.h"
#include "series/boards/PlayChain.h"
#include "series/boards/Stabilizer.h"
#include "series/boards/Target.h"
#include "series/controllers/Battles.h"
#include "series/controllers/BoardScreen.h"
#include "series/controllers/LevelHost.h"
#include "series/controllers/SpecialClickMode.h"
#include "series/decorations/headless/Decorations.h"
#include "series/decorations/headless/Locks.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace tessaria::controllers {

class MainVM {
public:
    // The program's blocks, by their place in it.
    enum class Block {
        // Settles a new chain's board, takes a click, follows the pointer.
        IDLE,
        // Lays, cancels, ignores or refuses the clicked cell; a special click mode's click step.
        CLICK,
        AFTER_CANCEL,
        AFTER_PLAY,
        // Keeps the numbering; nothing goes there.
        RESERVED_4,
        // Finds chains, or ends the turn; a special play mode's resolution.
        RESOLVE,
        // Collects the cells whose tokens act.
        COLLECT_TOKENS,
        // One token acts per pass.
        ACT_TOKEN,
        PREPARE_GENERATORS,
        // One generator per pass.
        RUN_GENERATOR,
        SETTLE,
        AFTER_BLADE,
        AFTER_CHAIN_CLICK,
        RESERVED_13,
    };
    static constexpr int BLOCKS = 14;
    static_assert(static_cast<int>(Block::RESERVED_13) + 1 == BLOCKS, "every block has its name");

    // What a block tells the interpreter, with the block to go to.
    struct Op {
        enum class Kind { JUMP, WAIT, DONE, NEXT, NONE };
        Kind kind = Kind::NONE;
        Block target = Block::IDLE;

        static Op jump(Block target) { return {Kind::JUMP, target}; }
        static Op wait(Block target) { return {Kind::WAIT, target}; }
        static Op done() { return {Kind::DONE, Block::IDLE}; }
        static Op next() { return {Kind::NEXT, Block::IDLE}; }
        friend bool operator==(const Op&, const Op&) = default;
    };

    using CodeBlock = std::function<Op()>;

    // How this level's controller plays; the level may change it before its first frame.
    struct Settings {
        // A shaped chain is laid whole by one click, where the whole shape fits from the cell;
        // false lays it scale by scale, as a chain without a shape.
        bool singlePlayMorphology = true;
    };
    Settings settings;

    // Everything the controller works on; all must outlive it. `views` is handed to the
    // decorations untouched (all null headless).
    struct Parts {
        LevelHost& host;
        decorations::Locks& locks;
        decorations::Decorations& decorations;
        decorations::Decorations::Views views;
        BoardScreen screen;
        boards::Board& board;
        boards::PlayChain& playChain;
        boards::Target& target;
    };

    static constexpr float SpeedToTarget = 1.9f;
    static constexpr int MAX_CLICKS = 3;
    static constexpr std::int64_t MIN_SECONDS = 2000;

    // Attaches the chain to the board and deals the first chain.
    explicit MainVM(Parts parts);
    MainVM(const MainVM&) = delete;
    MainVM& operator=(const MainVM&) = delete;
    ~MainVM();

    // ---- hooks the level replaces
    std::function<void(int)> onGotCoins = [](int) {};
    std::function<void()> onGotStar = [] {};
    std::function<void(boards::Hexagon&)> onGotKey = [](boards::Hexagon&) {};
    std::function<void(boards::Hexagon&)> onUnlockedDoor = [](boards::Hexagon&) {};
    std::function<void(boards::Hexagon&)> onLuckyGolden = [](boards::Hexagon&) {};

    // ---- steering
    void run();
    // The hero powers and the cards changed the board: settle and resolve, as after a play.
    void afterPowerCheckVictory() { currentBlock_ = Block::SETTLE; }
    // The session lets a stalled player use powers: the program runs again, and the stored stall is
    // forgotten so that a win that follows is seen as a win.
    void forceResume();
    void forceSuspend() { paused_ = true; }
    bool isSuspended() const { return paused_; }
    void switchGravity(boards::Stabilizer& stabilizer);
    void onFloaterDestroyed(float x, float y);
    void setAllowPlays(bool allow) { allowPlays_ = allow; }

    // ---- special click modes: the level's rules object decides which clicks are accepted; it
    // must outlive the controller. At most one play mode per level, chosen when it is built.
    void activateSingleClickMode(SpecialClickMode& mode);
    void activateSwapClickMode(SpecialClickMode& mode);
    void activateChainClickMode(SpecialClickMode& mode);
    void cancelSingleClickMode() { cancelPlayMode(); }
    void cancelSwapClickMode() { cancelPlayMode(); }
    void cancelChainClickMode() { cancelPlayMode(); }
    // Null on a level played with play chains.
    SpecialClickMode* getSpecialClickMode() const { return specialClickMode_; }
    // The bandit blade: for one accepted click, any scale but a non-breakable goal is destroyed.
    void activateBanditBlade(std::function<void()> onDestroy, std::function<void()> onDone);
    // Takes the blade back (false from the power panel and the card deck, before any destruction).
    void cancelBanditBlade(bool skipPlayChainGeneration);
    bool isBanditBladeActivated() const { return banditBladeActivated_; }
    // A special play mode's board needs new scales: too empty, or no accepted click left.
    bool shouldRefillBoard();
    const boards::Hexagon& getSwapHexagon() const { return *swapHexagon_; }
    std::size_t getSpecialClickCount() const { return clicks_.size(); }

    void set(BattleSystem& battleSystem) { battleSystem_ = &battleSystem; }
    void set(EnemyFloaterSystem& enemyFloaterSystem) { enemyFloaterSystem_ = &enemyFloaterSystem; }
    void set(FPUSystem& fpuSystem) { fpuSystem_ = &fpuSystem; }
    void set(HeroArm& heroArm) { heroArm_ = &heroArm; }
    const HeroArm& getHeroArm() const { return *heroArm_; }
    void set(Dragonfante& dragonfante) { dragonfante_ = &dragonfante; }
    void set(BoardScreen::TargetView& targetView) { screen_.targetView = &targetView; }
    void set(BoardScreen::HoverHighlight& hoverHighlight) { screen_.hoverHighlight = &hoverHighlight; }

    // ---- state, for the level and for tests
    Block getCurrentBlock() const { return currentBlock_; }
    bool isPaused() const { return paused_; }
    bool areGeneratorsLocked() const { return generatorsLocked_; }
    bool isSkippingPlayChainGeneration() const { return skipPlayChainGeneration_; }
    bool arePlaysAllowed() const { return allowPlays_; }
    // Whether the idle block still owes the first deal its loss test: until it has run, the
    // opening board is neither judged playable nor lost, and no click may be asked for.
    bool awaitsFirstDealJudgement() const { return !dealJudged_; }
    const boards::Hexagon& getHexagonClicked() const { return *hexagonClicked_; }
    const std::vector<boards::Hexagon*>& getActionHexagons() const { return actionHexagons_; }
    // The block in a slot of the program, replaceable by a special click mode.
    CodeBlock& block(Block slot) { return arr_[index(slot)]; }

    // Whether a click on the cell would lay scales (for a shaped chain: the whole chain fits from it).
    bool canPlayOn(const boards::Hexagon& hexagon) const;

    // A cell's acting token: its token, or its hidden token when the token is `DEFAULT`.
    static boards::Trigger effectiveTrigger(const boards::Hexagon& hexagon);
    static bool isActionTrigger(boards::Trigger trigger);
    // The coins a chest pays for a uniform draw u in [0, 1): 100 to 400, 200 and 300 most often.
    static int chestCoins(float u);

private:
    static constexpr std::int32_t NO_LOCK = -1;

    static constexpr std::size_t index(Block block) { return static_cast<std::size_t>(block); }

    // ---- the lock protocol
    // A lock whose continuation resumes the program at the block the wait names: the wait's own.
    std::int32_t obtainWaitLock();
    std::int32_t obtainWaitLock(std::function<void()> before);
    decorations::Decorations::Callback releaser(std::int32_t lock);
    void resumeFromWait(std::int32_t lock);
    void endLevelPause() { paused_ = true; }

    // ---- blocks
    Op blockIdle();
    Op blockClick();
    Op blockAfterCancel();
    Op blockAfterPlay();
    Op blockResolve();
    Op blockCollectTokens();
    Op blockActToken();
    Op blockPrepareGenerators();
    Op blockRunGenerator();
    Op blockSettle();
    Op blockAfterBlade();
    Op updateChainClickFound();
    Op blockSingleClick();
    Op blockSwap();
    Op blockChainClick();
    Op blockBanditBlade();
    Op blockSpecialResolution();
    Op blockChainClickSettle();
    Op endSpecialTurn();

    // ---- special click modes
    void activatePlayMode(SpecialClickMode& mode, CodeBlock click, CodeBlock resolution);
    void cancelPlayMode();
    void saveProgram();
    void registerSpecialClick();
    void singleClickDestroy(boards::Hexagon& hexagon);
    void chainClickDestroy(boards::Hexagon& hexagon);
    void selectSwapStartHexagon(boards::Hexagon& hexagon);
    void cancelSwap();
    void swapHexagons(boards::Hexagon& a, boards::Hexagon& b);
    // The swap mode's reach, wider than the six neighbours.
    static bool areNeighborHexagons(const boards::Hexagon& a, const boards::Hexagon& b);
    void banditBladeDestroy(boards::Hexagon& hexagon);
    // False when it changed nothing, so that the turn can end instead of asking again.
    bool refillBoard();

    // ---- clicks
    static bool nonClickableHexagon(const boards::Hexagon& hexagon);
    void playOnBoard(boards::Hexagon& hexagon);
    void playShapedOnBoard(boards::Hexagon& hexagon);
    void cancelPlayUpTo(boards::Hexagon& hexagon);
    void processNonClickable(boards::Hexagon& hexagon);
    void rejectFeedback(boards::Hexagon& hexagon, std::int32_t lock);

    // ---- resolution and end of turn
    Op stabilizeBoard();
    void updateChainFound();
    void updateChainFoundOnBoard(std::int32_t lock, boards::FindChainResults& results, bool chainClick = false);
    void updateTarget(const boards::FindChainResults& results);
    void updateTargetFallFromBoard(const boards::Stabilizer::GravityStabilizer& stabilizer);
    bool updateBoardAutoCounters();
    Op endOfTurn();
    // The victory and loss tests after a deal; true when the level is over.
    bool judgeDeal();
    // Ends the level won; true.
    bool declareWon();
    // The room test: where no cell can take a click the level ends, won where its victory holds,
    // lost otherwise; true when it ended.
    bool judgeRoom();

    // ---- generators
    void evaluateSinglePendingGenerator();

    // ---- tokens
    void evaluateActions();
    bool hasActionsPending() const;
    void evaluateAction(boards::Hexagon& hexagon);
    void updateActionHexagon(const boards::Hexagon& from, boards::Hexagon& to);
    void gotReward(boards::Hexagon& hexagon, boards::Trigger trigger);
    void gotCoins(boards::Hexagon& hexagon);
    void explodeBomb(boards::Hexagon& hexagon);
    void explodeBlockAt(boards::Hexagon* cell, std::int32_t lock);

    // ---- column shifts
    void moveColumn(boards::Hexagon& hexagon, bool up);
    void addTopRows(int col);
    void addBotRows(int col);
    void cloneColumn(int col);
    void clearClonedColumn();
    void copyCell(boards::Hexagon& to, boards::Hexagon& from);
    void hideBoardViewRow();
    static void setHexagonEmpty(boards::Hexagon* hexagon, int row, int col);
    bool isFeedFixed() const;

    LevelHost& host_;
    decorations::Locks& locks_;
    decorations::Decorations& decorations_;
    decorations::Decorations::Views views_;
    BoardScreen screen_;
    boards::Board& board_;
    boards::PlayChain& playChain_;
    boards::Target& target_;

    HeroArm* heroArm_ = &HeroArm::NONE;
    BattleSystem* battleSystem_ = &BattleSystem::NONE;
    EnemyFloaterSystem* enemyFloaterSystem_ = &EnemyFloaterSystem::NONE;
    FPUSystem* fpuSystem_ = &FPUSystem::NONE;
    Dragonfante* dragonfante_ = &Dragonfante::NONE;

    bool allowPlayCancel_ = true;
    Block currentBlock_ = Block::IDLE;
    bool paused_ = false;
    bool generatorsLocked_ = false;
    bool skipPlayChainGeneration_ = false;
    // The first deal is judged once, when the program first waits for a click.
    bool dealJudged_ = false;
    bool allowPlays_ = true;
    // The lock the current wait belongs to, `NO_LOCK` when none does.
    std::int32_t waitLock_ = NO_LOCK;
    // Destroyed enemies' flights still under way.
    int floaterFlights_ = 0;
    const boards::Hexagon* hexagonClicked_ = &boards::Hexagon::NONE;
    std::vector<boards::Hexagon*> actionHexagons_;
    std::array<CodeBlock, BLOCKS> arr_;
    std::vector<boards::Hexagon*> clonedColumn_;
    int generatorOnEvaluation_ = 0;

    std::array<CodeBlock, BLOCKS> originalCodeBlocks_;
    bool programSaved_ = false;
    SpecialClickMode* specialClickMode_ = nullptr;
    const boards::Hexagon* swapHexagon_ = &boards::Hexagon::NONE;
    bool banditBladeActivated_ = false;
    std::function<void()> banditBladeOnDestroy_;
    std::function<void()> banditBladeOnDone_;
    BoardScreen::HoverHighlight* originalHoverHighlight_ = nullptr;
    // Level times of the last refused special clicks, at most `MAX_CLICKS`.
    std::deque<std::int64_t> clicks_;
    bool fullRefillFailed_ = false;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::controllers

template <> struct platform::json::EnumTraits<tessaria::controllers::MainVM::Block> {
    static constexpr std::string_view typeName = "tessaria.controllers.MainVM.Block";
    static std::span<const EnumConstant<tessaria::controllers::MainVM::Block>> constants() {
        using E = tessaria::controllers::MainVM::Block;
        static constexpr std::array<EnumConstant<E>, 14> table{{
            {"IDLE", E::IDLE},
            {"CLICK", E::CLICK},
            {"AFTER_CANCEL", E::AFTER_CANCEL},
            {"AFTER_PLAY", E::AFTER_PLAY},
            {"RESERVED_4", E::RESERVED_4},
            {"RESOLVE", E::RESOLVE},
            {"COLLECT_TOKENS", E::COLLECT_TOKENS},
            {"ACT_TOKEN", E::ACT_TOKEN},
            {"PREPARE_GENERATORS", E::PREPARE_GENERATORS},
            {"RUN_GENERATOR", E::RUN_GENERATOR},
            {"SETTLE", E::SETTLE},
            {"AFTER_BLADE", E::AFTER_BLADE},
            {"AFTER_CHAIN_CLICK", E::AFTER_CHAIN_CLICK},
            {"RESERVED_13", E::RESERVED_13},
        }};
        return table;
    }
};

template <> struct platform::json::EnumTraits<tessaria::controllers::MainVM::Op::Kind> {
    static constexpr std::string_view typeName = "tessaria.controllers.MainVM.Op.Kind";
    static std::span<const EnumConstant<tessaria::controllers::MainVM::Op::Kind>> constants() {
        using E = tessaria::controllers::MainVM::Op::Kind;
        static constexpr std::array<EnumConstant<E>, 5> table{{
            {"JUMP", E::JUMP},
            {"WAIT", E::WAIT},
            {"DONE", E::DONE},
            {"NEXT", E::NEXT},
            {"NONE", E::NONE},
        }};
        return table;
    }
};
