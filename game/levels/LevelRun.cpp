/*
 * Plays a headless level from its first settling to a win, a loss or a halt, by asking a player
 * object for one click at a time. A player may draw at random, follow the turk's planned chain, or
 * read back a recorded trace. Choosing can also turn a shaped piece, so asking a player for a cell
 * may change the level before any click is made. Recording runs the same loop with a rotation hook
 * and a click listener, and stores turns and clicks by the counts the trace player compares
 * against.
 */
#include "game/levels/LevelRun.h"

#include "game/levels/LevelRules.h"
#include "game/turk/AdvancedTurk.h"
#include "platform/core/json/Record.h"

#include <fmt/format.h>

#include <array>

namespace tessaria6::levels {

using tessaria::boards::Hexagon;

namespace {

// A shaped piece may be laid in any of six orientations; anything else in the one it has.
constexpr int ORIENTATIONS = 6;

// With 1 the callers look at the piece once and leave its shape alone. A shaped level can still
// hold a chain with the DEFAULT morphology, which has nothing to turn.
int orientationsOf(HeadlessLevel& level) {
    const tessaria::boards::PlayChain& chain = level.playChain();
    if (level.models().specialClickMode || !level.models().hasMorphology() || !chain.inFirstPlay() ||
        &chain.getMorphology() == &tessaria::boards::PlayChainMorphology::DEFAULT)
        return 1;
    return ORIENTATIONS;
}

// The piece turned one step to look at an orientation, not as a turn the player makes; six such
// steps give the piece back as it was.
void lookAtNextOrientation(HeadlessLevel& level) {
    // The result is dropped: where the set lacks the turned shape the chain stays unchanged, and
    // the same orientation is simply looked at again.
    LevelRules::rotate(level.playChain(), level.board().getContext().getFullSet());
}

} // namespace

// Draws evenly over pairs of orientation and cell, not over cells: a cell that fits in three
// orientations is three times as likely as one that fits in a single one. Null when nothing fits,
// with the piece as it was.
Hexagon* RandomPlayer::choose(HeadlessLevel& level) {
    tessaria::boards::Board& board = level.board();
    if (auto* mode = level.models().specialClickMode.get()) return chooseSpecial(level, *mode);
    const tessaria::boards::PlayChain& chain = level.playChain();
    // Cells still to be laid: a chain of 4 with 1 laid needs room for 3 more.
    const int remaining = chain.getChainSize() - chain.getNext();
    // Every cell from which the chain can be laid, in every orientation the piece can take.
    const int orientations = orientationsOf(level);
    std::vector<std::pair<int, Hexagon*>> choices;
    for (int turn = 0; turn < orientations; ++turn) {
        if (turn > 0) lookAtNextOrientation(level);
        for (Hexagon* cell : board.getAllHexagons())
            if (level.mainVM().canPlayOn(*cell) && board.canStartChain(cell, remaining)) choices.emplace_back(turn, cell);
    }
    // The loop made five steps; this sixth restores the starting shape. It must come before the
    // empty check and before the real turns, which are counted from that shape.
    if (orientations > 1) lookAtNextOrientation(level);
    if (choices.empty()) return nullptr;
    const auto& [turns, cell] = choices[static_cast<std::size_t>(random_.nextInt(static_cast<int>(choices.size())))];
    // The cell was found to fit after this many steps, so the piece must be turned as far before
    // the cell is clicked.
    for (int i = 0; i < turns; ++i) level.rotatePlayChain();
    return cell;
}

// A swap takes two calls: the first returns one cell and remembers its partner, the second returns
// the partner. Other modes need one cell per call.
Hexagon* RandomPlayer::chooseSpecial(HeadlessLevel& level, scenes::SpecialClickModeRules& mode) {
    // The mode's own search for a click shuffles with the level's random source, which the
    // refills draw from too: asking it here would deal a replay, which never asks, other boards.
    // The click tests draw nothing.
    tessaria::boards::Board& board = level.board();
    // The controller already holds the first cell of a swap, so the answer is the partner stored
    // by the previous call; no new draw is made.
    if (!level.mainVM().getSwapHexagon().isNone()) return board.getHexagon(swapRow_, swapCol_);
    const bool swap = mode.getKind() == scenes::SpecialClickModeRules::Kind::SWAP;
    // The second cell is null except in swap mode. There a pair accepted from both sides is listed
    // twice, once in each order.
    std::vector<std::pair<Hexagon*, Hexagon*>> accepted;
    for (Hexagon* cell : board.getAllHexagons()) {
        if (!cell->isVisible() || !cell->isTaken()) continue;
        if (!swap) {
            const bool takes = mode.getKind() == scenes::SpecialClickModeRules::Kind::CHAIN_CLICK
                                   ? mode.clickOnChain(*cell)
                                   : mode.clickYieldsCombination(*cell);
            if (takes) accepted.emplace_back(cell, nullptr);
            continue;
        }
        std::array<Hexagon*, tessaria::boards::Board::MAX_ADJACENT_HEXAGONS> next{};
        board.getAdjacentHexagons(*cell, next);
        for (Hexagon* other : next)
            if (Hexagon::isPresent(other) && other->isVisible() && other->isTaken() &&
                mode.clickYieldsCombination(*cell, *other))
                accepted.emplace_back(cell, other);
    }
    if (accepted.empty()) return nullptr;
    const auto& [first, second] = accepted[static_cast<std::size_t>(random_.nextInt(static_cast<int>(accepted.size())))];
    if (second != nullptr) {
        swapRow_ = second->getRow();
        swapCol_ = second->getCol();
    }
    return first;
}

// The xor gives the turk's random source a different seed from the fallback's, so the two do not
// draw the same sequence.
TurkPlayer::TurkPlayer(HeadlessLevel& level, std::uint64_t seed)
    : random_(seed ^ 0x7a1c0ffeeULL), fallback_(seed) {
    rebuild(level);
}

TurkPlayer::~TurkPlayer() = default;

void TurkPlayer::rebuild(HeadlessLevel& level) {
    // The turk keeps a table of the grid: a board that grew needs a new one.
    turk_ = std::make_unique<turk::AdvancedTurk>(level.board(), level.models().target, random_);
    // Set on each rebuild, because the new turk does not inherit it from the one it replaces.
    turk_->scoresCampaignTokens = true;
    rows_ = level.board().getRows();
}

// Plans a whole chain at its first cell, then hands the plan out one cell per call. Whenever the
// plan cannot supply a playable cell, the random player chooses instead.
Hexagon* TurkPlayer::choose(HeadlessLevel& level) {
    // The turk lays play chains; special play modes have none.
    if (level.models().specialClickMode) return fallback_.choose(level);
    const tessaria::boards::PlayChain& chain = level.playChain();
    if (chain.inFirstPlay()) {
        if (level.board().getRows() != rows_) rebuild(level);
        planned_.clear();
        // A shaped piece: the orientation whose best play scores highest, the piece as dealt on a
        // tie; then that orientation's play.
        const int orientations = orientationsOf(level);
        if (orientations > 1) {
            // Only a strictly higher score replaces the best, so scores of 5, 9, 9 pick turn 1. If
            // no orientation has a play, best stays 0 and the piece is not turned.
            int best = 0, bestScore = -2;
            for (int turn = 0; turn < orientations; ++turn) {
                if (turn > 0) lookAtNextOrientation(level);
                turk_->findValidPlays();
                turk_->analyze();
                if (!turk_->getPlay().isNone() && turk_->getBestScore() > bestScore) {
                    best = turn;
                    bestScore = turk_->getBestScore();
                }
            }
            lookAtNextOrientation(level);
            for (int i = 0; i < best; ++i) level.rotatePlayChain();
        }
        // Needed again after the orientation loop: the turk's last search there was for the fifth
        // turn, not for the orientation chosen.
        turk_->findValidPlays();
        turk_->analyze();
        const auto& play = turk_->getPlay();
        if (!play.isNone()) {
            Hexagon* start = level.board().getHexagon(play.hexagon->getRow(), play.hexagon->getCol());
            if (!play.topology->walk(level.board(), start, planned_)) planned_.clear();
        }
    }
    const auto next = static_cast<std::size_t>(chain.getNext());
    // The count of laid cells indexes the plan: with two laid, the third planned cell is next. It
    // is tested again here because the plan was made before the earlier clicks.
    if (next < planned_.size() && level.mainVM().canPlayOn(*planned_[next])) return planned_[next];
    // Plans are made only at a chain's first cell, so clearing here leaves the rest of this chain
    // to the fallback.
    planned_.clear();
    return fallback_.choose(level);
}

namespace {

// The turn a click falls in: chains laid, or in the special play modes the clicks made so far.
int turnOf(HeadlessLevel& level, int clicks) {
    return level.models().specialClickMode ? clicks : level.host().plays;
}

} // namespace

// Takes the first locked door in board order as soon as a key is available.
Hexagon* LevelPlayer::chooseDoor(HeadlessLevel& level) {
    if (level.host().availableKeys <= 0) return nullptr;
    for (Hexagon* cell : level.board().getAllHexagons())
        if (cell->getTrigger() == tessaria::boards::Trigger::LOCKED_DOOR) return cell;
    return nullptr;
}

Hexagon* TracePlayer::choose(HeadlessLevel& level) {
    // Clicks lie flat as row, column. With three clicks stored, the position after the last is 6,
    // and 6 + 2 exceeds the size of 6, so the replay ends with null.
    if (click_ + 2 > trace_.clicks.size()) return nullptr;
    // The piece's turns before this click, as they were made.
    while (rotation_ < trace_.rotations.size() && static_cast<std::size_t>(trace_.rotations[rotation_]) == click_ / 2) {
        // An entry holds the number of clicks made before the turn: a 2 is applied when the
        // position is 4, before the third click. Equal entries turn the piece several times.
        level.rotatePlayChain();
        ++rotation_;
    }
    Hexagon* cell = level.board().getHexagon(trace_.clicks[click_], trace_.clicks[click_ + 1]);
    click_ += 2;
    return Hexagon::isPresent(cell) ? cell : nullptr;
}

// Entries are turn, row, column, read strictly in order. An entry waits until its turn comes, and
// several for one turn are given out one per call.
Hexagon* TracePlayer::chooseDoor(HeadlessLevel& level) {
    if (door_ + 3 > trace_.doorClicks.size() || trace_.doorClicks[door_] != turnOf(level, static_cast<int>(click_ / 2)))
        return nullptr;
    Hexagon* cell = level.board().getHexagon(trace_.doorClicks[door_ + 1], trace_.doorClicks[door_ + 2]);
    door_ += 3;
    return Hexagon::isPresent(cell) ? cell : nullptr;
}

std::string RunOutcome::describe() const {
    std::string text;
    switch (end) {
    case End::WIN: text = "outcome: win\n"; break;
    case End::LOSS: text = fmt::format("outcome: loss {}\n", platform::json::enumName(lost)); break;
    case End::TURN_LIMIT: text = "outcome: unfinished (turn limit)\n"; break;
    case End::NO_MOVE: text = "outcome: unfinished (no cell to click)\n"; break;
    case End::HUNG: text = "outcome: unfinished (the controller hung)\n"; break;
    }
    // The remainder is padded to three digits, so 75040 ms prints as 75.040 s.
    text += fmt::format("turns: {}\nclicks: {}\nlevel time: {}.{:03} s\n", turns, clicks, levelMillis / 1000,
                        levelMillis % 1000);
    if (!enemies.empty()) text += fmt::format("enemies: {}\n", enemies);
    return text;
}

RunOutcome runLevel(HeadlessLevel& level, LevelPlayer& player, int maxTurns, const ClickListener& onClick) {
    RunOutcome outcome;
    auto finish = [&](RunOutcome::End end) {
        outcome.end = end;
        outcome.lost = level.board().getLostCondition();
        // Special play modes deal no chains: each accepted click is a turn there.
        outcome.turns = turnOf(level, outcome.clicks);
        outcome.levelMillis = level.host().elapsedMillis;
        if (const scenes::EnemyFloaterSystem* column = level.enemyFloaterSystem()) {
            std::string energies;
            // Each energy brings its own leading space, which is why the format below has none
            // before its placeholder.
            for (const auto& entry : column->getFloaters()) energies += fmt::format(" {}", entry.energy);
            outcome.enemies = fmt::format("{} of {} alive, energy{}, {} enemy turns", column->getAliveCount(),
                                          column->getTotalCount(), energies,
                                          level.floaterBattle().calls("startAttack"));
        }
        return outcome;
    };
    if (!level.settle()) return finish(RunOutcome::End::HUNG);
    for (;;) {
        // Victory is asked before loss, since a board without room can also be a won one. The turn
        // limit comes last, so a win on the final allowed turn still counts.
        if (level.isWon()) return finish(RunOutcome::End::WIN);
        if (level.isLost()) return finish(RunOutcome::End::LOSS);
        if (turnOf(level, outcome.clicks) >= maxTurns) return finish(RunOutcome::End::TURN_LIMIT);
        if (level.playChain().inFirstPlay()) {
            if (Hexagon* door = player.chooseDoor(level)) {
                if (onClick) onClick(*door, true);
                ++outcome.doorClicks;
                if (!level.click(*door)) return finish(RunOutcome::End::HUNG);
                // Back to the top, because the opened door may have changed the outcome; another
                // door may follow before a cell is chosen.
                continue;
            }
        }
        Hexagon* cell = player.choose(level);
        if (cell == nullptr) return finish(RunOutcome::End::NO_MOVE);
        // The listener runs before the click, so it sees the turn count the click was chosen
        // under.
        if (onClick) onClick(*cell, false);
        ++outcome.clicks;
        if (!level.click(*cell)) return finish(RunOutcome::End::HUNG);
    }
}

} // namespace tessaria6::levels

namespace tessaria6::levels {

LevelTrace recordLevel(HeadlessLevel& level, LevelPlayer& player, int maxTurns, std::string levelPath,
                       std::int64_t seed, RunOutcome* outcome) {
    LevelTrace trace;
    trace.level = std::move(levelPath);
    trace.seed = seed;
    int clicks = 0;
    // Players turn the piece while choosing, before the listener counts that click, so the stored
    // number is the count of earlier clicks.
    level.onRotate = [&] { trace.rotations.push_back(clicks); };
    const RunOutcome run = runLevel(level, player, maxTurns, [&](const Hexagon& cell, bool door) {
        if (door) trace.doorClicks.insert(trace.doorClicks.end(), {turnOf(level, clicks), cell.getRow(), cell.getCol()});
        else ++clicks;
        if (door) return;
        trace.clicks.insert(trace.clicks.end(), {cell.getRow(), cell.getCol()});
    });
    // The hook refers to local variables of this call and must not outlive them.
    level.onRotate = nullptr;
    // Every end other than a win is stored as a loss, the turn limit included; the optional
    // outcome keeps the exact end.
    trace.outcome = std::string(run.end == RunOutcome::End::WIN ? LevelTrace::WIN : LevelTrace::LOSS);
    trace.turns = run.turns;
    if (outcome) *outcome = run;
    return trace;
}

} // namespace tessaria6::levels
