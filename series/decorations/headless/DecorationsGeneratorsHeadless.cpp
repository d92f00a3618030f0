/*
 * Each entry point stores its arguments in the owner's table of last calls and then, except for
 * `runFlooded`, queues a completion for the owner's `tick()`. The falling token and the rock wrap
 * `onDone` in a lambda that changes the cell first; the other kinds queue it bare and leave the
 * model alone. The records and counts outlive `restart()`, which empties just the queue.
 */
#include "series/decorations/headless/DecorationsGeneratorsHeadless.h"

#include <cassert>

namespace tessaria::decorations {

using boards::Hexagon;
using boards::Trigger;

// A sequence of 0 marks a slot never written, since `record` numbers from 1. The pointer leads
// into the table, so the next call of the same kind overwrites what it shows.
const DecorationsGeneratorsHeadless::Call* DecorationsGeneratorsHeadless::getLastCall(Kind kind) const {
    const Call& call = lastCalls_[index(kind)];
    return call.sequence == 0 ? nullptr : &call;
}

DecorationsGeneratorsHeadless::Call& DecorationsGeneratorsHeadless::record(Kind kind, float duration, float delay) {
    Call& call = lastCalls_[index(kind)];
    call = Call{};
    call.kind = kind;
    // A fall, a rock and a second fall get 1, 2 and 3: the fall slot then holds 3, with a count of
    // 2 for its kind.
    call.sequence = ++sequence_;
    call.duration = duration;
    call.delay = delay;
    ++callCounts_[index(kind)];
    return call;
}

void DecorationsGeneratorsHeadless::HeadlessFall::run(const Views&, Hexagon& hexagon, Trigger trigger, float duration,
                                                      float delay, Callback onDone) {
    assert(hexagon.getTrigger() == Trigger::DEFAULT && "a token falls only into a cell without one");
    Call& call = owner_.record(Kind::FALL, duration, delay);
    call.hexagon = &hexagon;
    call.trigger = trigger;
    // The cell is captured by reference, so it must live until the tick or a restart.
    owner_.complete([&hexagon, trigger, onDone = std::move(onDone)] {
        hexagon.setTrigger(trigger);
        onDone();
    });
}

void DecorationsGeneratorsHeadless::HeadlessFallAggressive::runRock(const Views&, Hexagon& hexagon, Trigger trigger,
                                                                    float duration, float delay, Callback onDone) {
    Call& call = owner_.record(Kind::FALL_ROCK, duration, delay);
    call.hexagon = &hexagon;
    call.trigger = trigger;
    owner_.complete([&hexagon, trigger, onDone = std::move(onDone)] {
        hexagon.release();
        hexagon.setTrigger(trigger);
        hexagon.setPeripherySensible(true);
        onDone();
    });
}

void DecorationsGeneratorsHeadless::HeadlessCollectionLoop::run(const Views&, std::span<Hexagon* const> cells,
                                                                float duration, float delay, Callback onDone) {
    Call& call = owner_.record(Kind::COLLECTION_LOOP, duration, delay);
    // Copies the pointers, because the span may not outlive the call; the cells themselves are not
    // copied.
    call.cells.assign(cells.begin(), cells.end());
    owner_.complete(std::move(onDone));
}

void DecorationsGeneratorsHeadless::HeadlessFlood::run(const Views&, boards::Board& board,
                                                       std::span<Hexagon* const> overflow, float speed, float delay,
                                                       Callback onDone) {
    // A flood has no duration: its speed goes into that field.
    Call& call = owner_.record(Kind::FLOOD, speed, delay);
    call.board = &board;
    call.cells.assign(overflow.begin(), overflow.end());
    owner_.complete(std::move(onDone));
}

void DecorationsGeneratorsHeadless::HeadlessFlood::runFlooded(const Views&, boards::Board& board,
                                                              std::span<Hexagon* const> overflow, float speed,
                                                              float delay) {
    // Queues nothing, so this call leaves `isIdle()` unchanged.
    Call& call = owner_.record(Kind::FLOODED, speed, delay);
    call.board = &board;
    call.cells.assign(overflow.begin(), overflow.end());
}

void DecorationsGeneratorsHeadless::HeadlessMovement::run(const Views&, Hexagon& from, Hexagon& to, float duration,
                                                          float delay, Callback onDone) {
    Call& call = owner_.record(Kind::MOVEMENT, duration, delay);
    call.hexagon = &to;
    call.from = &from;
    owner_.complete(std::move(onDone));
}

} // namespace tessaria::decorations
