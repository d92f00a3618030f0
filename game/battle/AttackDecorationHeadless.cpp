/*
 * Stands in for the animated attacks by queuing their model changes and callbacks until the next
 * tick. Calls are counted at once, and so are the sounds they would play. Most effects go straight
 * into the queue; drops, the slayer and the berserk instead hold a lock whose release is queued,
 * so their follow-up comes through the lock table. Queued steps keep references to cells, which
 * must therefore outlive the tick.
 */
#include "game/battle/AttackDecorationHeadless.h"

namespace tessaria6::scenes::ui {

// Call and sound counts are not reset here; they run on across bindings.
void AttackDecorationHeadless::init(const Views&) {
    record(Kind::INIT);
    // A new binding: nothing owed to the old one runs.
    pending_.clear();
}

// With no actor positions to consult, the offset itself is the start point. This call is not
// counted, having no Kind.
std::pair<float, float> AttackDecorationHeadless::startPoint(const Views&, Actor*, float dx, float dy) {
    return {dx, dy};
}

// The follow-up is attached before the release is queued, so it is in place when the lock opens.
// Emptying the queue drops the release as well, and nothing else in this class frees that lock.
void AttackDecorationHeadless::lockUntilNextTick(Callback landing) {
    const std::int32_t lock = locks_.obtain();
    locks_.capture(lock);
    locks_.attach(lock, std::move(landing));
    later([this, lock] { locks_.release(lock); });
}

// ---- portraits

void AttackDecorationHeadless::directHit(Actor*, Actor*, float, float, Hit onHit, Callback onDone) {
    record(Kind::DIRECT_HIT);
    ++sounds_;
    // Damage is reported before completion, both within the same tick, so onDone sees the hit
    // already applied.
    later([onHit = std::move(onHit), onDone = std::move(onDone)] {
        onHit(AttackPerformer::DIRECT_HIT_DAMAGE);
        onDone();
    });
}

void AttackDecorationHeadless::scaleStorm(Actor*, Actor*, Hit onHit, Callback onDone) {
    record(Kind::SCALE_STORM);
    ++sounds_;
    later([onHit = std::move(onHit), onDone = std::move(onDone)] {
        onHit(AttackPerformer::SCALE_STORM_DAMAGE);
        onDone();
    });
}

void AttackDecorationHeadless::scaleStormFlip(Actor*, Actor*, Hit onHit, Callback onDone) {
    record(Kind::SCALE_STORM_FLIP);
    ++sounds_;
    later([onHit = std::move(onHit), onDone = std::move(onDone)] {
        onHit(AttackPerformer::SCALE_STORM_DAMAGE);
        onDone();
    });
}

void AttackDecorationHeadless::silence(Actor*, Callback onDone) {
    record(Kind::SILENCE);
    // Runs inside the call rather than on the tick, so the caller must be ready for onDone before
    // silence() returns.
    onDone();
}

void AttackDecorationHeadless::cancelSilence(Actor*) { record(Kind::CANCEL_SILENCE); }

// ---- strikes and potions

void AttackDecorationHeadless::scaleCombination(tessaria::views::SFX*, tessaria::actors::Layer*, const Hexagon&,
                                                Actor*, Callback onArrive, bool withSound) {
    record(Kind::SCALE_COMBINATION);
    if (withSound) ++sounds_;
    later(std::move(onArrive));
}

void AttackDecorationHeadless::zap(tessaria::views::SFX*, tessaria::actors::Layer*, Actor*, Callback onDone,
                                   bool withSound) {
    record(Kind::ZAP);
    if (withSound) ++sounds_;
    later(std::move(onDone));
}

// There is no callback and nothing is queued, so healing never keeps isIdle() from being true.
void AttackDecorationHeadless::healing(tessaria::views::SFX*, tessaria::actors::Layer*, Actor*, Actor*) {
    record(Kind::HEALING);
    ++sounds_;
}

void AttackDecorationHeadless::gotPotion(tessaria::views::SFX*, tessaria::actors::Layer*, const Hexagon&, Actor*,
                                         Callback onDone) {
    record(Kind::GOT_POTION);
    ++sounds_;
    later(std::move(onDone));
}

// ---- cells out of play

void AttackDecorationHeadless::invisible(const Views&, Hexagon& cell, bool isLast, Callback onDone) {
    record(Kind::INVISIBLE);
    // A batch of cells sounds once, on its last cell, though every cell queues its own change.
    if (isLast) ++sounds_;
    later([&cell, onDone = std::move(onDone)] {
        AttackPerformer::takeOutOfPlay(cell, true);
        onDone();
    });
}

void AttackDecorationHeadless::nonPlayable(const Views&, Hexagon& cell, bool isLast, Callback onDone) {
    record(Kind::NON_PLAYABLE);
    if (isLast) ++sounds_;
    later([&cell, onDone = std::move(onDone)] {
        AttackPerformer::takeOutOfPlay(cell, false);
        onDone();
    });
}

// ---- drops

void AttackDecorationHeadless::runScaleToBoard(const Views&, Hexagon& cell, ScaleKind kind, float, float, float,
                                               float, bool last, Callback onLand) {
    record(Kind::SCALE_TO_BOARD);
    if (last) ++sounds_;
    // The scale lands in the model before onLand runs, so the callback finds the cell filled.
    lockUntilNextTick([&cell, kind, onLand = std::move(onLand)] {
        AttackPerformer::landScale(cell, kind);
        onLand();
    });
}

void AttackDecorationHeadless::runToken(const Views&, Hexagon& cell, Trigger token, float, float, bool last,
                                        Callback onLand) {
    record(Kind::TOKEN);
    if (last) ++sounds_;
    lockUntilNextTick([&cell, token, onLand = std::move(onLand)] {
        AttackPerformer::landToken(cell, token);
        onLand();
    });
}

// ---- destructions

void AttackDecorationHeadless::runDestroySingle(const Views&, Hexagon& cell, float, float, float, float, bool last,
                                                Callback callback) {
    record(Kind::DESTROY_SINGLE);
    if (last) ++sounds_;
    // Queued directly without a lock, unlike the slayer and the berserk, which break whole sets.
    later([&cell, callback = std::move(callback)] {
        AttackPerformer::breakScale(cell);
        callback();
    });
}

void AttackDecorationHeadless::runSlayer(const Views&, HexagonSet cells, float, Callback onDone) {
    record(Kind::SLAYER);
    // The slayer's own sound, then one break sound per cell.
    sounds_ += 1 + static_cast<int>(cells.size());
    // The set is moved into the step, so its size had to be read for the sounds beforehand: 7
    // cells count 8. All cells break before the single onDone, which an empty set still reaches.
    lockUntilNextTick([cells = std::move(cells), onDone = std::move(onDone)] {
        for (Hexagon* cell : cells) AttackPerformer::breakScale(*cell);
        onDone();
    });
}

void AttackDecorationHeadless::runBerserk(const Views&, HexagonSet cells, float, Callback onDone) {
    record(Kind::BERSERK);
    // The berserk sound, the shake's and one break sound for the whole board.
    sounds_ += 3;
    // Same order as the slayer, but the sound count stays 3 whatever the number of cells.
    lockUntilNextTick([cells = std::move(cells), onDone = std::move(onDone)] {
        for (Hexagon* cell : cells) AttackPerformer::breakScale(*cell);
        onDone();
    });
}

} // namespace tessaria6::scenes::ui
