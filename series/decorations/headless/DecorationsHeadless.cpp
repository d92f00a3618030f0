/*
 * Plays the board's decorations without drawing them: each one counts its call through `record`,
 * makes its model change, if it has one, and hands its callback to `owner.later`, to run on
 * completion, or to `owner.now`. Some change cells at once, some empty them and refill them on
 * completion, and many only report. `onDone` may run once per call, per cell or per group, so a
 * caller that waits for the end must count accordingly. The pending completions, call counts, swap
 * mark and locks live in the shared owner.
 */
#include "series/decorations/headless/DecorationsHeadless.h"

#include "series/decorations/headless/DecorationsModel.h"

#include <cassert>
#include <numeric>
#include <vector>

namespace tessaria::decorations {

using boards::Board;
using boards::FindChainResults;
using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;
using GravityStabilizer = boards::Stabilizer::GravityStabilizer;
using GravityGroupStabilizer = boards::Stabilizer::GravityGroupStabilizer;

namespace {

// What a falling cell held, kept while the cell is empty in the model (as the animated side
// keeps it in a pooled copy).
struct Saved {
    // The completions capture this by value, so the content stays available after the cell has
    // been released and the method has returned.
    explicit Saved(const Hexagon& hexagon) { content.copy(hexagon); }
    Hexagon content;
};

} // namespace

int DecorationsHeadless::getCallCount() const {
    return std::accumulate(callCounts_.begin(), callCounts_.end(), 0);
}

void DecorationsHeadless::restart(const Views&) {
    record(Kind::RESTART);
    // Dropping a pending fall also drops the content saved in it: the cells it had emptied stay
    // empty until something else fills them.
    completions_.clear();
    // Without this, a mark left by the old level would trip the assertion in `runStart`.
    swapMarked_ = false;
}

// ---- laying a scale

void DecorationsHeadless::HeadlessFlyToBoard::run(const Views&, Hexagon&, float, float, Callback onDone) {
    owner.record(Kind::FLY_TO_BOARD);
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessFlyToBoard::runImmediate(const Views&, Board& board, Hexagon& hexagon, float,
                                                           float, Callback onDone) {
    owner.record(Kind::FLY_TO_BOARD_IMMEDIATE);
    // The scale is played inside this call and only the callback waits, so completions that `play`
    // itself queues stand ahead of `onDone`.
    board.play(hexagon);
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessClickHighlight::run(const Views&, const Hexagon&) {
    owner.record(Kind::CLICK_HIGHLIGHT);
}

// ---- scales leaving a cell

void DecorationsHeadless::HeadlessCancel::run(const Views&, const Hexagon&, float, float, Callback onDone) {
    // The cell is const here: a cancel reports its end and leaves emptying the cell to others,
    // unlike `HeadlessDestroy::run`.
    owner.record(Kind::CANCEL);
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessCancel::runExpired(const Views&, const Hexagon&, float, float, Callback onDone) {
    owner.record(Kind::CANCEL_EXPIRED);
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessDestroy::run(const Views&, Hexagon& hexagon, Callback onDone) {
    owner.record(Kind::DESTROY);
    // The scale stays in the cell until the completion, which releases it before `onDone`, so the
    // callback finds the cell already emptied. The reference requires the cell to live that long.
    owner.later([&hexagon, onDone = std::move(onDone)] {
        hexagon.release();
        onDone();
    });
}

void DecorationsHeadless::HeadlessDestroy::runFireball(const Views&, const Hexagon&, float, float) {
    owner.record(Kind::DESTROY_FIREBALL);
}

// ---- the conquest

void DecorationsHeadless::HeadlessHighlightFound::run(const Views&, Board&, const FindChainResults& results,
                                                      Callback onDone) {
    // The cells are conquered before the call returns, while `onDone` is queued once per cell:
    // three cells give three callbacks, and an empty result gives none.
    owner.record(Kind::HIGHLIGHT_FOUND);
    for (Hexagon* hexagon : results.getAllHexagons()) {
        assert(hexagon->isTaken() && "a conquered cell holds a scale");
        DecorationsModel::conquer(*hexagon);
        owner.later(onDone);
    }
}

void DecorationsHeadless::HeadlessHighlightFound::runChainClick(const Views&, Board&,
                                                                const FindChainResults& results, Callback onDone) {
    // Queues as many callbacks as `run` would for the same results, but conquers nothing.
    owner.record(Kind::HIGHLIGHT_FOUND_CHAIN_CLICK);
    for (std::size_t i = 0; i < results.getAllHexagons().size(); ++i) owner.later(onDone);
}

void DecorationsHeadless::HeadlessHighlightPeriphery::run(const Views&, const FindChainResults& results,
                                                          Callback onDone) {
    // Every periphery cell yields one `onDone`, whether it reacts or not. With five cells of which
    // two react, three callbacks go through `now` and two through `later`, so the caller must be
    // ready for some before the others.
    owner.record(Kind::HIGHLIGHT_PERIPHERY);
    for (Hexagon* hexagon : results.getPeriphery()) {
        if (!DecorationsModel::reacts(results, *hexagon)) {
            owner.now(onDone);
            continue;
        }
        DecorationsModel::clearPeriphery(*hexagon);
        owner.later(onDone);
    }
}

void DecorationsHeadless::HeadlessFlyToTarget::runNormal(const Views&, const FindChainResults&,
                                                         const boards::Target&, float, float) {
    owner.record(Kind::FLY_TO_TARGET_NORMAL);
}

void DecorationsHeadless::HeadlessFlyToTarget::runPeriphery(const Views&, const FindChainResults&,
                                                            const boards::Target&, float, float) {
    owner.record(Kind::FLY_TO_TARGET_PERIPHERY);
}

void DecorationsHeadless::HeadlessFlyToTarget::runFFB(const Views&, const GravityStabilizer&,
                                                      const boards::Target&, float, float) {
    owner.record(Kind::FLY_TO_TARGET_FFB);
}

void DecorationsHeadless::HeadlessFlyToTarget::runEnemyDestroyed(const Views&, std::int32_t lock,
                                                                 const boards::Target& target, float, float, float,
                                                                 float) {
    owner.record(Kind::FLY_TO_TARGET_ENEMY);
    Locks& locks = owner.locks_;
    // The lock is released once on either path: at once when the target has no enemies goal, as
    // nothing has to fly, otherwise on completion.
    if (DecorationsModel::enemiesGoal(target) == nullptr) {
        locks.release(lock);
        return;
    }
    owner.later([&locks, lock] { locks.release(lock); });
}

// ---- settling and moving

void DecorationsHeadless::HeadlessFall::run(const Views&, const GravityStabilizer& stabilizer, float, float,
                                            Callback onDone) {
    owner.record(Kind::STABILIZE_FALL);
    for (const GravityStabilizer::Fall& fall : stabilizer.getFallRecord()) {
        // The stabilizer has already moved the content, so the destination holds it at this point.
        // It is lifted out for the length of the fall and put back on landing.
        Hexagon& to = *fall.second;
        // Must come before the release, which would otherwise lose the content. A destination
        // listed twice would be saved the second time after its release.
        Saved saved(to);
        to.release();
        owner.later([&to, saved, onDone] {
            to.copy(saved.content);
            onDone();
        });
    }
    // Contents that fell off the board have no cell to refill but still report. Four falls on the
    // board and two off it make six callbacks in all.
    for (std::size_t i = 0; i < stabilizer.getFallFromBoardRecordCloned().size(); ++i) owner.later(onDone);
}

void DecorationsHeadless::HeadlessFallGroup::run(const Views&, const GravityGroupStabilizer& stabilizer, Board&,
                                                 float, float, Callback onDone) {
    owner.record(Kind::STABILIZE_FALL_GROUP);
    for (const GravityGroupStabilizer::FallGroup& group : stabilizer.getGroups()) {
        // A group that does not descend keeps its cells filled and reports once as a whole, while
        // a descending one reports once per cell. A resting group of three and a falling group of
        // four give 1 + 4 = 5 callbacks.
        if (group.getDescendCount() == 0) {
            owner.later(onDone);
            continue;
        }
        for (Hexagon* hexagon : group.getGroup()) {
            Saved saved(*hexagon);
            hexagon->release();
            owner.later([hexagon, saved, onDone] {
                hexagon->copy(saved.content);
                onDone();
            });
        }
    }
}

void DecorationsHeadless::HeadlessMoveColumn::run(const Views&, std::span<Hexagon* const> column,
                                                  const Board& board, float, float, Callback onDone) {
    // The sign of `rowStep` picks the kind; zero would count as down.
    owner.record(rowStep > 0 ? Kind::MOVE_COLUMN_UP : Kind::MOVE_COLUMN_DOWN);
    for (const Hexagon* copy : column) {
        // A copy that would leave the board gets no callback: if one of five slides off, `onDone`
        // runs four times, and if none stays, it does not run.
        if (!DecorationsModel::slidesOnBoard(copy->getRow(), rowStep, board.getRows())) continue;
        assert(Hexagon::isPresent(board.getHexagon(copy->getRow() + rowStep, copy->getCol())) &&
               "a column slides into a cell");
        owner.later(onDone);
    }
}

void DecorationsHeadless::HeadlessGhostArrow::run(const Views&, const Hexagon&, Trigger) {
    owner.record(Kind::MOVE_COLUMN_ARROW);
}

void DecorationsHeadless::HeadlessSwap::runStart(const Views&, const Hexagon&) {
    owner.record(Kind::SWAP_START);
    // A mark must be ended by `runCancel` or a restart before the next `runStart`; `run` does not
    // clear it.
    assert(!owner.swapMarked_ && "one swap mark at a time");
    owner.swapMarked_ = true;
}

void DecorationsHeadless::HeadlessSwap::runCancel(const Views&) {
    owner.record(Kind::SWAP_CANCEL);
    owner.swapMarked_ = false;
}

void DecorationsHeadless::HeadlessSwap::run(const Views&, Hexagon& a, Hexagon& b, float, float, Callback onDone) {
    owner.record(Kind::SWAP);
    // Both kinds are read before either cell is released. On completion each cell takes back the
    // kind it held at the call, so the exchange itself must be made before this runs. One `onDone`
    // serves both cells.
    const ScaleKind kindA = a.getScaleKind();
    const ScaleKind kindB = b.getScaleKind();
    a.release();
    b.release();
    owner.later([&a, &b, kindA, kindB, onDone = std::move(onDone)] {
        a.take(kindA);
        b.take(kindB);
        onDone();
    });
}

void DecorationsHeadless::HeadlessSingleClickFall::run(const Views&, Board&, bool, std::span<Hexagon* const> cells,
                                                       float, float, Callback onDone) {
    owner.record(Kind::FALL_SINGLE_CLICK);
    // The callback hangs on the last cell, so with no cells it would never run; it is reported
    // here instead.
    if (cells.empty()) {
        owner.now(onDone);
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Hexagon& hexagon = *cells[i];
        Saved saved(hexagon);
        hexagon.release();
        // Unlike the stabilizer falls, this reports once for the whole list. With three cells, the
        // one at index 2 carries `onDone`; as completions run in call order, the other two have
        // been refilled by then.
        const bool last = i + 1 == cells.size();
        owner.later([&hexagon, saved, last, onDone] {
            hexagon.copy(saved.content);
            if (last) onDone();
        });
    }
}

void DecorationsHeadless::HeadlessSingleClickFall::runClearBoard(const Views&, std::span<Hexagon* const> cells,
                                                                 float, float, Callback onDone) {
    owner.record(Kind::FALL_CLEAR_BOARD);
    for (Hexagon* hexagon : cells) {
        // The cells are cleared at once and not refilled. `onDone` runs once per cell, so an empty
        // list reports nothing, in contrast to `run` above.
        DecorationsModel::clearForGood(*hexagon);
        owner.later(onDone);
    }
}

// ---- rewards and tokens

void DecorationsHeadless::HeadlessCoins::run(const Views&, const Hexagon&, Callback onDone) {
    owner.record(Kind::GOT_COINS);
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessCoins::runLuckyGolden(const Views&, const Hexagon&, Callback onDone) {
    owner.record(Kind::GOT_LUCKY_GOLDEN);
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessGotItem::run(const Views&, const Hexagon&, Callback onDone) {
    // `kind` is a member, so the count goes to whichever kind this object was set up with.
    owner.record(kind);
    owner.now(onDone);
}

void DecorationsHeadless::HeadlessDoor::run(const Views&, Hexagon& hexagon, Callback onDone) {
    owner.record(Kind::UNLOCK_DOOR);
    // The token goes before the callback is handed over, so `onDone` sees the door already open.
    hexagon.setTrigger(Trigger::DEFAULT);
    owner.now(onDone);
}

// Board and cell are both const: whatever the bomb destroys has to be removed elsewhere.
void DecorationsHeadless::HeadlessBomb::run(const Views&, const Board&, const Hexagon&, Callback onDone) {
    owner.record(Kind::EXPLODE_BOMB);
    owner.now(onDone);
}

void DecorationsHeadless::HeadlessBlock::run(const Views&, Hexagon& hexagon, float, float, Callback onDone) {
    owner.record(Kind::EXPLODE_BLOCK);
    // The token has to be checked before the clearing below. The block is gone when the call
    // returns; only its callback waits.
    assert(hexagon.getTrigger() == Trigger::BLOCK && "only a block breaks");
    DecorationsModel::clearForGood(hexagon);
    owner.later(std::move(onDone));
}

// ---- clicks, hints and powers

void DecorationsHeadless::HeadlessHint::run(const Views&, const Hexagon* hexagon, Callback onDone) {
    owner.record(Kind::SINGLE_CLICK_HINT);
    // A hint may find no cell to point at. The callback still runs, through `now`, so a caller
    // waiting for it is not left hanging.
    if (!Hexagon::isPresent(hexagon)) {
        owner.now(onDone);
        return;
    }
    owner.later(std::move(onDone));
}

void DecorationsHeadless::HeadlessPointerEffect::run(const Views&, const Hexagon&, Callback onDone) {
    owner.record(kind);
    owner.now(onDone);
}

void DecorationsHeadless::HeadlessPrescience::run(const Views&, Callback onDone) {
    owner.record(Kind::PRESCIENCE);
    owner.now(onDone);
}

void DecorationsHeadless::HeadlessScaleOnBoard::run(const Views&, const Hexagon&) {
    owner.record(Kind::SCALE_ON_BOARD);
}

// Takes no callback, like `run` above: nothing can wait for these two.
void DecorationsHeadless::HeadlessScaleOnBoard::runCancelAll(const Views&, const Board&) {
    owner.record(Kind::SCALE_ON_BOARD_CANCEL_ALL);
}

void DecorationsHeadless::HeadlessArrowForBoss::run(const Views&, const Board&, const Hexagon&, Callback onDone) {
    owner.record(Kind::ARROW_FOR_BOSS);
    owner.now(onDone);
}

} // namespace tessaria::decorations
