#pragma once
// The board's animations as the turn logic sees them: one interface per decoration, reached
// through `Decorations`. This header includes no display code, so that a level plays without a
// window (tests, the automatic player, the level tools).
//
// Every entry point takes the board screen's objects first (`Views`, all null without a
// display), then the model objects, the timings and, last, the completion callback. It returns
// at once. Its model changes are those written on it, made when written; the animated
// implementation shows the old appearance going over to the new one.
//
// Completion timing, the one rule of every implementation: a completion runs before its call
// returns only where it is written below ("at once"), and then the caller only releases a lock
// in it; every other completion runs on a later frame, never inside the call. Each entry point
// says how many times it calls its callback. The headless implementation
// (`DecorationsHeadless`) makes the same model changes and calls back the same number of times,
// at once where the animated one does and otherwise on its next tick.
//
// Twins that differ only in what they show share one interface: `MoveColumnDown` is
// `MoveColumnUp` going the other way, `GotKey` is `GotStar` with the key, `BanditBlade` is
// `NonClickable` with the blade.

#include "series/boards/Board.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/GravityGroupStabilizer.h"
#include "series/boards/GravityStabilizer.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Target.h"
#include "series/boards/Trigger.h"

#include <cstdint>
#include <functional>
#include <span>

namespace tessaria::views {
class PlayChainView;
class TargetView;
} // namespace tessaria::views
namespace platform::scene {
class Group;
} // namespace platform::scene

namespace tessaria::decorations {

class Decorations {
public:
    using Callback = std::function<void()>;

    // The board screen's objects a decoration draws with, passed on untouched; all null when
    // the level runs without a display.
    struct Views {
        views::SFX* sfx = nullptr;
        // The animation layer: the level's first layer, the one holding the board view.
        actors::Layer* layer = nullptr;
        views::BoardView* boardView = nullptr;
        views::PlayChainView* playChainView = nullptr;
        views::TargetView* targetView = nullptr;
        // The root of the level's interface stage, where rewards fly to their counters.
        platform::scene::Group* ui = nullptr;
    };

    // ---- laying a scale
    class FlyFromPlayChainToBoard {
    public:
        // The next scale of the chain flies from its slot to `target`. Changes nothing: the
        // caller lays the scale in `onDone`, called once when the copy has landed.
        virtual void run(const Views& views, boards::Hexagon& target, float duration, float delay,
                         Callback onDone) = 0;
        // Lays the chain's next scale on `hexagon` at once (`Board::play`); `onDone` is called
        // once, after `delay`.
        virtual void runImmediate(const Views& views, boards::Board& board, boards::Hexagon& hexagon,
                                  float duration, float delay, Callback onDone) = 0;

    protected:
        ~FlyFromPlayChainToBoard() = default;
    };

    class ClickHighlight {
    public:
        // A glow bounces up from the clicked cell. Changes nothing; no completion.
        virtual void run(const Views& views, const boards::Hexagon& hexagon) = 0;

    protected:
        ~ClickHighlight() = default;
    };

    // ---- scales leaving a cell
    class CancelScale {
    public:
        // A copy of the cell flies back to its slot; the caller empties the cell after the call.
        // Changes nothing; `onDone` once, when the copy has arrived.
        virtual void run(const Views& views, const boards::Hexagon& hexagon, float duration, float delay,
                         Callback onDone) = 0;
        // A scale whose counter ran out fades where it lay (the caller emptied the cell before
        // the call). Changes nothing; `onDone` once, when it has faded.
        virtual void runExpired(const Views& views, const boards::Hexagon& hexagon, float duration, float delay,
                                Callback onDone) = 0;

    protected:
        ~CancelScale() = default;
    };

    class DestroyScale {
    public:
        // The scale explodes; the cell is emptied (`Hexagon::release`) just before `onDone`,
        // called once in the first lock pass after the call.
        virtual void run(const Views& views, boards::Hexagon& hexagon, Callback onDone) = 0;
        // The bandit blade's fireball at (x, y) near its power's button. Changes nothing.
        virtual void runFireball(const Views& views, const boards::Hexagon& hexagon, float x, float y) = 0;

    protected:
        ~DestroyScale() = default;
    };

    // ---- the conquest
    class HighlightChainFoundOnBoard {
    public:
        // Every cell of the found groups blinks. At the call each is emptied and loses a cover,
        // capture or flower token (other tokens stay); `onDone` once per cell, when its blink
        // has ended.
        virtual void run(const Views& views, boards::Board& board, const boards::FindChainResults& results,
                         Callback onDone) = 0;
        // The chain-click mode's short flash of every found cell. Changes nothing; `onDone` once
        // per cell.
        virtual void runChainClick(const Views& views, boards::Board& board,
                                   const boards::FindChainResults& results, Callback onDone) = 0;

    protected:
        ~HighlightChainFoundOnBoard() = default;
    };

    class HighlightPeriphery {
    public:
        // Every periphery cell that reacts (periphery-sensible, and a coloured minion only next
        // to a conquered cell of its colour) blinks; at the call it is emptied, loses its token
        // and its periphery mark, and `onDone` follows when its blink has ended. For every other
        // periphery cell `onDone` is called at once. Once per periphery cell in all.
        virtual void run(const Views& views, const boards::FindChainResults& results, Callback onDone) = 0;

    protected:
        ~HighlightPeriphery() = default;
    };

    class FlyFromBoardToTarget {
    public:
        // Copies of the conquered cells that count for a goal fly to the goal panel. They hold
        // none of the turn's locks: no completion. Changes nothing.
        virtual void runNormal(const Views& views, const boards::FindChainResults& results,
                               const boards::Target& target, float duration, float delay) = 0;
        // The same for the periphery cells that reacted.
        virtual void runPeriphery(const Views& views, const boards::FindChainResults& results,
                                  const boards::Target& target, float duration, float delay) = 0;
        // Trails of the tokens that dropped off the board in the last settle.
        virtual void runFFB(const Views& views, const boards::Stabilizer::GravityStabilizer& stabilizer,
                            const boards::Target& target, float duration, float delay) = 0;
        // A destroyed enemy's trail flies from its avatar at (x, y) to the level's enemies goal;
        // the caller's lock `lock` is released once when it arrives. Without an enemies goal
        // nothing flies and the lock is released at once, so the turn goes on.
        virtual void runEnemyDestroyed(const Views& views, std::int32_t lock, const boards::Target& target, float x,
                                       float y, float duration, float delay) = 0;

    protected:
        ~FlyFromBoardToTarget() = default;
    };

    // ---- settling and moving
    class StabilizeFall {
    public:
        // The last settle of a single-cell gravity rule: every moved content slides from the cell
        // it left, every dropped-off token slides below the board and bursts. Each destination
        // cell is empty in the model while its content falls and gets it back (`Hexagon::copy`)
        // just before its callback. `onDone` once per fall and once per dropped-off token, as
        // each ends; never when the settle moved nothing.
        virtual void run(const Views& views, const boards::Stabilizer::GravityStabilizer& stabilizer,
                         float duration, float delay, Callback onDone) = 0;

    protected:
        ~StabilizeFall() = default;
    };

    class StabilizeFallGroup {
    public:
        // The last settle of a group gravity rule: every cell of a group that moved slides by the
        // group's descent, empty in the model meanwhile and restored just before its callback.
        // `onDone` once per cell of every group that moved and once per group that did not, after
        // `delay`.
        virtual void run(const Views& views, const boards::Stabilizer::GravityGroupStabilizer& stabilizer,
                         boards::Board& board, float duration, float delay, Callback onDone) = 0;

    protected:
        ~StabilizeFallGroup() = default;
    };

    class MoveColumnUp {
    public:
        // A column's contents slide one cell up (down for `moveColumnDown`); `column` holds copies
        // of its cells taken before the caller shifted it. Changes nothing. `onDone` once per copy
        // whose destination is on the board, never for none.
        virtual void run(const Views& views, std::span<boards::Hexagon* const> column, const boards::Board& board,
                         float duration, float delay, Callback onDone) = 0;

    protected:
        ~MoveColumnUp() = default;
    };
    using MoveColumnDown = MoveColumnUp;

    class MoveColumnGhostArrow {
    public:
        // The arrow token that shifted the column leaves its cell in its direction
        // (`Trigger::ARROW_DOWN` down, any other up). Changes nothing; no completion.
        virtual void run(const Views& views, const boards::Hexagon& hexagon, boards::Trigger arrow) = 0;

    protected:
        ~MoveColumnGhostArrow() = default;
    };

    class SwapScale {
    public:
        // Marks the first cell the player picked; at most one mark at a time. Changes nothing.
        virtual void runStart(const Views& views, const boards::Hexagon& hexagon) = 0;
        // Takes the mark away; nothing without one.
        virtual void runCancel(const Views& views) = 0;
        // The scales of `a` and `b` slide past each other; both cells are empty in the model
        // meanwhile (`Hexagon::release`) and take their own kinds back just before `onDone`, called
        // once: the caller exchanges them. `delay` is not used.
        virtual void run(const Views& views, boards::Hexagon& a, boards::Hexagon& b, float duration, float delay,
                         Callback onDone) = 0;

    protected:
        ~SwapScale() = default;
    };

    class FallSingleClickMode {
    public:
        // The refilled `cells`, already holding their new scales, fall in from beyond the empty
        // cells against gravity; empty in the model meanwhile, restored before the callback.
        // `onDone` once, with the last cell; for no cells, at once.
        virtual void run(const Views& views, boards::Board& board, bool goingDown,
                         std::span<boards::Hexagon* const> cells, float duration, float delay, Callback onDone) = 0;
        // Every scale of `cells` falls off a board being cleared: each is emptied for good at the
        // call (`release`, token `DEFAULT`); `onDone` once per cell, as its fall ends.
        virtual void runClearBoard(const Views& views, std::span<boards::Hexagon* const> cells, float duration,
                                   float delay, Callback onDone) = 0;

    protected:
        ~FallSingleClickMode() = default;
    };

    // ---- rewards and tokens (the caller has already taken the token off the cell)
    class GotCoins {
    public:
        // Coins burst and a trail flies to the coin counter. Changes nothing; `onDone` once,
        // when the highlight ring has turned (1.5 s).
        virtual void run(const Views& views, const boards::Hexagon& hexagon, Callback onDone) = 0;
        // The lucky golden: the same burst without the flight; `onDone` once, at the same time.
        virtual void runLuckyGolden(const Views& views, const boards::Hexagon& hexagon, Callback onDone) = 0;

    protected:
        ~GotCoins() = default;
    };

    class GotStar {
    public:
        // The star (or, for `gotKey`, the key) swells, blinks and flies to its counter. Changes
        // nothing; `onDone` once, at once.
        virtual void run(const Views& views, const boards::Hexagon& hexagon, Callback onDone) = 0;

    protected:
        ~GotStar() = default;
    };
    using GotKey = GotStar;

    class UnlockDoor {
    public:
        // Removes the door: the cell's token becomes `DEFAULT` at the call; `onDone` once, at once.
        virtual void run(const Views& views, boards::Hexagon& hexagon, Callback onDone) = 0;

    protected:
        ~UnlockDoor() = default;
    };

    class ExplodeBomb {
    public:
        // The bomb's blast through its row and column, with stains on the cell views. Changes
        // nothing in the model; `onDone` once, at once.
        virtual void run(const Views& views, const boards::Board& board, const boards::Hexagon& hexagon,
                         Callback onDone) = 0;

    protected:
        ~ExplodeBomb() = default;
    };

    class ExplodeBlock {
    public:
        // A block pulses, blinks and breaks. The cell is freed at the call (`release`, then its
        // token `DEFAULT`); `onDone` once, when the block breaks.
        virtual void run(const Views& views, boards::Hexagon& hexagon, float duration, float delay,
                         Callback onDone) = 0;

    protected:
        ~ExplodeBlock() = default;
    };

    // ---- clicks, hints and powers
    class SingleClickHint {
    public:
        // A ring turns over the proposed cell for 1.5 s; `onDone` once, then. Without a cell
        // (null or `Hexagon::NONE`) or without its view nothing shows and `onDone` is called at
        // once. Changes nothing.
        virtual void run(const Views& views, const boards::Hexagon* hexagon, Callback onDone) = 0;

    protected:
        ~SingleClickHint() = default;
    };

    class NonClickable {
    public:
        // A refusal (for `banditBlade`, the blade's strike) under the pointer over the cell.
        // Changes nothing; `onDone` once, at once.
        virtual void run(const Views& views, const boards::Hexagon& hexagon, Callback onDone) = 0;

    protected:
        ~NonClickable() = default;
    };
    using BanditBlade = NonClickable;

    class Prescience {
    public:
        // The prescience power's burst by the play-chain view. `onDone` once, at once.
        virtual void run(const Views& views, Callback onDone) = 0;

    protected:
        ~Prescience() = default;
    };

    class ScaleOnBoard {
    public:
        // Particles under a cell whose scale belongs to the chain being laid. Changes nothing.
        virtual void run(const Views& views, const boards::Hexagon& hexagon) = 0;
        // Takes them from every cell of the board's current chain. Changes nothing.
        virtual void runCancelAll(const Views& views, const boards::Board& board) = 0;

    protected:
        ~ScaleOnBoard() = default;
    };

    class ArrowForBossQyr6 {
    public:
        // The spent boss arrow smokes at its cell (the caller removed the token). Changes
        // nothing; `onDone` once, at once: the caller starts the arrow's attack there.
        virtual void run(const Views& views, const boards::Board& board, const boards::Hexagon& hexagon,
                         Callback onDone) = 0;

    protected:
        ~ArrowForBossQyr6() = default;
    };

    virtual FlyFromPlayChainToBoard& flyFromPlayChainToBoard() = 0;
    virtual ClickHighlight& clickHighlight() = 0;
    virtual CancelScale& cancelScale() = 0;
    virtual DestroyScale& destroyScale() = 0;
    virtual HighlightChainFoundOnBoard& highlightChainFoundOnBoard() = 0;
    virtual HighlightPeriphery& highlightPeriphery() = 0;
    virtual FlyFromBoardToTarget& flyFromBoardToTarget() = 0;
    virtual StabilizeFall& stabilizeFall() = 0;
    virtual StabilizeFallGroup& stabilizeFallGroup() = 0;
    virtual MoveColumnUp& moveColumnUp() = 0;
    virtual MoveColumnDown& moveColumnDown() = 0;
    virtual MoveColumnGhostArrow& moveColumnGhostArrow() = 0;
    virtual SwapScale& swapScale() = 0;
    virtual FallSingleClickMode& fallSingleClickMode() = 0;
    virtual GotCoins& gotCoins() = 0;
    virtual GotStar& gotStar() = 0;
    virtual GotKey& gotKey() = 0;
    virtual UnlockDoor& unlockDoor() = 0;
    virtual ExplodeBomb& explodeBomb() = 0;
    virtual ExplodeBlock& explodeBlock() = 0;
    virtual SingleClickHint& singleClickHint() = 0;
    virtual NonClickable& nonClickable() = 0;
    virtual BanditBlade& banditBlade() = 0;
    virtual Prescience& prescience() = 0;
    virtual ScaleOnBoard& scaleOnBoard() = 0;
    virtual ArrowForBossQyr6& arrowForBossQyr6() = 0;

    // A level restarts: no shake is running any more, the swap mark goes, and no completion
    // owed to the old level runs in the new one.
    virtual void restart(const Views& views) = 0;

protected:
    ~Decorations() = default;
};

} // namespace tessaria::decorations
