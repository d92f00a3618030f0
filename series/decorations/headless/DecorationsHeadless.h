/*
 * Implements the decoration interface with small nested parts held by value. A caller fetches a
 * part through its accessor and calls it; the part holds a reference to the owner, and through it
 * reaches the state the parts share: call counters, completion queue, lock table and swap mark.
 * Work that has to wait goes in through `later` and runs when the user of the object calls
 * `tick()`. Enemy locks need one step more, since releasing one only lowers its count and
 * `Locks::process` runs the continuation.
 */
#pragma once
// The board decorations without a display, for tests, the automatic player and the level tools.
// Every call makes exactly the model changes of its animated twin, at the same points (at the
// call, or on completion), and calls back as often; a completion the animated twin runs at once
// runs at once here, every other one on the owner's next `tick()`, never inside the call. It also
// counts the calls of every entry point, so that a test sees which decoration ran.

#include "series/decorations/headless/CompletionQueue.h"
#include "series/decorations/headless/Decorations.h"
#include "series/decorations/headless/Locks.h"

#include <array>
#include <cstddef>

namespace tessaria::decorations {

class DecorationsHeadless final : public Decorations {
public:
    // The entry points, in the order of the interface.
    enum class Kind {
        // The numeric value is the slot in `callCounts_`, so the enumerators run on from 0 without
        // gaps; CLICK_HIGHLIGHT is 2, for instance. An explicit value could send `index` outside
        // the array.
        FLY_TO_BOARD,
        FLY_TO_BOARD_IMMEDIATE,
        CLICK_HIGHLIGHT,
        CANCEL,
        CANCEL_EXPIRED,
        DESTROY,
        DESTROY_FIREBALL,
        HIGHLIGHT_FOUND,
        HIGHLIGHT_FOUND_CHAIN_CLICK,
        HIGHLIGHT_PERIPHERY,
        FLY_TO_TARGET_NORMAL,
        FLY_TO_TARGET_PERIPHERY,
        FLY_TO_TARGET_FFB,
        FLY_TO_TARGET_ENEMY,
        STABILIZE_FALL,
        STABILIZE_FALL_GROUP,
        MOVE_COLUMN_UP,
        MOVE_COLUMN_DOWN,
        MOVE_COLUMN_ARROW,
        SWAP_START,
        SWAP_CANCEL,
        SWAP,
        FALL_SINGLE_CLICK,
        FALL_CLEAR_BOARD,
        GOT_COINS,
        GOT_LUCKY_GOLDEN,
        GOT_STAR,
        GOT_KEY,
        UNLOCK_DOOR,
        EXPLODE_BOMB,
        EXPLODE_BLOCK,
        SINGLE_CLICK_HINT,
        NON_CLICKABLE,
        BANDIT_BLADE,
        PRESCIENCE,
        SCALE_ON_BOARD,
        SCALE_ON_BOARD_CANCEL_ALL,
        ARROW_FOR_BOSS,
        RESTART
    };
    // Derived from the last enumerator: RESTART is 38, so there are 39 slots. A kind added after
    // RESTART would get index 39, past the end of the array, which `operator[]` does not check;
    // new kinds go before it.
    static constexpr std::size_t KINDS = static_cast<std::size_t>(Kind::RESTART) + 1;

    // The lock table of the level, whose locks `runEnemyDestroyed` releases.
    explicit DecorationsHeadless(Locks& locks) : locks_(locks) {}
    // A copy's parts would still refer to the object they were copied from, and would count and
    // queue there. Deleting the copy also leaves the class without a move, so the address its
    // parts hold stays right for its whole life.
    DecorationsHeadless(const DecorationsHeadless&) = delete;
    DecorationsHeadless& operator=(const DecorationsHeadless&) = delete;

    // The accessors hand out references to members, so repeated calls give the same part, and a
    // reference must not be kept longer than this object lives.
    FlyFromPlayChainToBoard& flyFromPlayChainToBoard() override { return flyToBoard_; }
    ClickHighlight& clickHighlight() override { return clickHighlight_; }
    CancelScale& cancelScale() override { return cancel_; }
    DestroyScale& destroyScale() override { return destroy_; }
    HighlightChainFoundOnBoard& highlightChainFoundOnBoard() override { return highlightFound_; }
    HighlightPeriphery& highlightPeriphery() override { return highlightPeriphery_; }
    FlyFromBoardToTarget& flyFromBoardToTarget() override { return flyToTarget_; }
    StabilizeFall& stabilizeFall() override { return fall_; }
    StabilizeFallGroup& stabilizeFallGroup() override { return fallGroup_; }
    MoveColumnUp& moveColumnUp() override { return columnUp_; }
    // The down part has the same type as the up part; the two members differ in the `rowStep` they
    // were built with.
    MoveColumnDown& moveColumnDown() override { return columnDown_; }
    MoveColumnGhostArrow& moveColumnGhostArrow() override { return ghostArrow_; }
    SwapScale& swapScale() override { return swap_; }
    FallSingleClickMode& fallSingleClickMode() override { return singleClickFall_; }
    GotCoins& gotCoins() override { return coins_; }
    GotStar& gotStar() override { return star_; }
    GotKey& gotKey() override { return key_; }
    UnlockDoor& unlockDoor() override { return door_; }
    ExplodeBomb& explodeBomb() override { return bomb_; }
    ExplodeBlock& explodeBlock() override { return block_; }
    SingleClickHint& singleClickHint() override { return hint_; }
    NonClickable& nonClickable() override { return nonClickable_; }
    BanditBlade& banditBlade() override { return banditBlade_; }
    Prescience& prescience() override { return prescience_; }
    ScaleOnBoard& scaleOnBoard() override { return scaleOnBoard_; }
    ArrowForBossQyr6& arrowForBossQyr6() override { return arrowForBoss_; }
    // Forgets the completions still owed and the swap mark.
    void restart(const Views& views) override;

    // Completes, in call order, every completion owed before this tick: its model change, then
    // its callback. Those owed by calls made in them wait for the next tick.
    void tick() { completions_.tick(); }
    // Both this and the pending count come from the queue alone: a swap mark still shown or a lock
    // still counted does not affect them.
    bool isIdle() const { return completions_.isIdle(); }
    std::size_t getPendingCount() const { return completions_.getPendingCount(); }
    int getCallCount(Kind kind) const { return callCounts_[index(kind)]; }
    // Every call of every entry point.
    int getCallCount() const;
    // A swap mark is shown.
    bool isSwapMarked() const { return swapMarked_; }

private:
    // Joins one decoration interface to the owner. Being nested, the parts may use the owner's
    // private members, so the shared state needs no public setters.
    template <class Interface> struct Part : Interface {
        explicit Part(DecorationsHeadless& owner) : owner(owner) {}
        DecorationsHeadless& owner;
    };

    struct HeadlessFlyToBoard final : Part<FlyFromPlayChainToBoard> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& target, float duration, float delay, Callback onDone) override;
        void runImmediate(const Views&, boards::Board& board, boards::Hexagon& hexagon, float duration, float delay,
                          Callback onDone) override;
    };
    struct HeadlessClickHighlight final : Part<ClickHighlight> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon&) override;
    };
    struct HeadlessCancel final : Part<CancelScale> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon&, float, float, Callback onDone) override;
        void runExpired(const Views&, const boards::Hexagon&, float, float, Callback onDone) override;
    };
    struct HeadlessDestroy final : Part<DestroyScale> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, Callback onDone) override;
        void runFireball(const Views&, const boards::Hexagon&, float, float) override;
    };
    struct HeadlessHighlightFound final : Part<HighlightChainFoundOnBoard> {
        using Part::Part;
        void run(const Views&, boards::Board&, const boards::FindChainResults& results, Callback onDone) override;
        void runChainClick(const Views&, boards::Board&, const boards::FindChainResults& results,
                           Callback onDone) override;
    };
    struct HeadlessHighlightPeriphery final : Part<HighlightPeriphery> {
        using Part::Part;
        void run(const Views&, const boards::FindChainResults& results, Callback onDone) override;
    };
    struct HeadlessFlyToTarget final : Part<FlyFromBoardToTarget> {
        using Part::Part;
        void runNormal(const Views&, const boards::FindChainResults&, const boards::Target&, float, float) override;
        void runPeriphery(const Views&, const boards::FindChainResults&, const boards::Target&, float,
                          float) override;
        void runFFB(const Views&, const boards::Stabilizer::GravityStabilizer&, const boards::Target&, float,
                    float) override;
        // The lock travels as an id, not a pointer, so a release that comes after `Locks::clear`
        // finds no entry and does nothing. With one capture outstanding, a release takes the count
        // from 1 to 0, and the continuation then waits for `Locks::process` to visit the lock.
        void runEnemyDestroyed(const Views&, std::int32_t lock, const boards::Target& target, float, float, float,
                               float) override;
    };
    struct HeadlessFall final : Part<StabilizeFall> {
        using Part::Part;
        void run(const Views&, const boards::Stabilizer::GravityStabilizer& stabilizer, float, float,
                 Callback onDone) override;
    };
    struct HeadlessFallGroup final : Part<StabilizeFallGroup> {
        using Part::Part;
        void run(const Views&, const boards::Stabilizer::GravityGroupStabilizer& stabilizer, boards::Board&, float,
                 float, Callback onDone) override;
    };
    // Serves both column directions, so the step is data, and the constructor takes it beside the
    // owner instead of inheriting the one from `Part`.
    struct HeadlessMoveColumn final : Part<MoveColumnUp> {
        HeadlessMoveColumn(DecorationsHeadless& owner, int rowStep) : Part(owner), rowStep(rowStep) {}
        // The span only views the caller's array. Work put off with `later` runs after this call
        // has returned, when that array may be gone, so a completion cannot rely on the span
        // itself, only on pointers copied out of it.
        void run(const Views&, std::span<boards::Hexagon* const> column, const boards::Board& board, float, float,
                 Callback onDone) override;
        // +2 up, -2 down (doubled rows).
        int rowStep;
    };
    struct HeadlessGhostArrow final : Part<MoveColumnGhostArrow> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon&, boards::Trigger) override;
    };
    // Keeps no state of its own: the mark lives in the owner's `swapMarked_`, where `isSwapMarked`
    // reads it and a restart can clear it.
    struct HeadlessSwap final : Part<SwapScale> {
        using Part::Part;
        void runStart(const Views&, const boards::Hexagon&) override;
        void runCancel(const Views&) override;
        void run(const Views&, boards::Hexagon& a, boards::Hexagon& b, float, float, Callback onDone) override;
    };
    struct HeadlessSingleClickFall final : Part<FallSingleClickMode> {
        using Part::Part;
        void run(const Views&, boards::Board&, bool, std::span<boards::Hexagon* const> cells, float, float,
                 Callback onDone) override;
        void runClearBoard(const Views&, std::span<boards::Hexagon* const> cells, float, float,
                           Callback onDone) override;
    };
    struct HeadlessCoins final : Part<GotCoins> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon&, Callback onDone) override;
        void runLuckyGolden(const Views&, const boards::Hexagon&, Callback onDone) override;
    };
    // Star and key pickups share this part; the stored kind is what tells their calls apart when
    // they are counted.
    struct HeadlessGotItem final : Part<GotStar> {
        HeadlessGotItem(DecorationsHeadless& owner, Kind kind) : Part(owner), kind(kind) {}
        void run(const Views&, const boards::Hexagon&, Callback onDone) override;
        Kind kind;
    };
    struct HeadlessDoor final : Part<UnlockDoor> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, Callback onDone) override;
    };
    struct HeadlessBomb final : Part<ExplodeBomb> {
        using Part::Part;
        void run(const Views&, const boards::Board&, const boards::Hexagon&, Callback onDone) override;
    };
    struct HeadlessBlock final : Part<ExplodeBlock> {
        using Part::Part;
        void run(const Views&, boards::Hexagon& hexagon, float, float, Callback onDone) override;
    };
    struct HeadlessHint final : Part<SingleClickHint> {
        using Part::Part;
        // A pointer where the sibling parts take a reference, so the hint can be called with no
        // cell, and null has to be expected.
        void run(const Views&, const boards::Hexagon* hexagon, Callback onDone) override;
    };
    struct HeadlessPointerEffect final : Part<NonClickable> {
        HeadlessPointerEffect(DecorationsHeadless& owner, Kind kind) : Part(owner), kind(kind) {}
        void run(const Views&, const boards::Hexagon&, Callback onDone) override;
        Kind kind;
    };
    struct HeadlessPrescience final : Part<Prescience> {
        using Part::Part;
        void run(const Views&, Callback onDone) override;
    };
    struct HeadlessScaleOnBoard final : Part<ScaleOnBoard> {
        using Part::Part;
        void run(const Views&, const boards::Hexagon&) override;
        void runCancelAll(const Views&, const boards::Board&) override;
    };
    struct HeadlessArrowForBoss final : Part<ArrowForBossQyr6> {
        using Part::Part;
        void run(const Views&, const boards::Board&, const boards::Hexagon&, Callback onDone) override;
    };

    static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }
    void record(Kind kind) { ++callCounts_[index(kind)]; }
    // A completion the animated twin runs when its animation ends.
    void later(CompletionQueue::Completion completion) { completions_.push(std::move(completion)); }
    // A completion the animated twin runs before its call returns.
    static void now(const Callback& onDone) { onDone(); }

    // Borrowed, not owned: the table given to the constructor must outlive this object.
    Locks& locks_;
    CompletionQueue completions_;
    // The braces set all counters to zero; without them the plain ints would start with
    // indeterminate values.
    std::array<int, KINDS> callCounts_{};
    bool swapMarked_ = false;

    // The shared state is declared above the parts, so it is built before them and destroyed after
    // them. Passing `*this` this early works because the part constructors only store what they
    // are given.
    HeadlessFlyToBoard flyToBoard_{*this};
    HeadlessClickHighlight clickHighlight_{*this};
    HeadlessCancel cancel_{*this};
    HeadlessDestroy destroy_{*this};
    HeadlessHighlightFound highlightFound_{*this};
    HeadlessHighlightPeriphery highlightPeriphery_{*this};
    HeadlessFlyToTarget flyToTarget_{*this};
    HeadlessFall fall_{*this};
    HeadlessFallGroup fallGroup_{*this};
    // On 10 rows, `DecorationsModel::slidesOnBoard` with a step of 2 keeps a copy from row 7,
    // which lands on 9, and rejects one from row 8, which would land on 10.
    HeadlessMoveColumn columnUp_{*this, 2};
    // With a step of -2 the limit is at the other end: row 2 lands on 0 and stays, while row 1
    // would land on -1 and is off the board.
    HeadlessMoveColumn columnDown_{*this, -2};
    HeadlessGhostArrow ghostArrow_{*this};
    HeadlessSwap swap_{*this};
    HeadlessSingleClickFall singleClickFall_{*this};
    HeadlessCoins coins_{*this};
    HeadlessGotItem star_{*this, Kind::GOT_STAR};
    // The same type as `star_`, so a wrong kind here would still compile and count keys as
    // something else.
    HeadlessGotItem key_{*this, Kind::GOT_KEY};
    HeadlessDoor door_{*this};
    HeadlessBomb bomb_{*this};
    HeadlessBlock block_{*this};
    HeadlessHint hint_{*this};
    HeadlessPointerEffect nonClickable_{*this, Kind::NON_CLICKABLE};
    HeadlessPointerEffect banditBlade_{*this, Kind::BANDIT_BLADE};
    HeadlessPrescience prescience_{*this};
    HeadlessScaleOnBoard scaleOnBoard_{*this};
    HeadlessArrowForBoss arrowForBoss_{*this};
};

} // namespace tessaria::decorations
