/*
 * Runs battle attacks in two steps: a choosing pass walks the bound level's board and fills a
 * member list with cells, then a run step hands those cells one by one or as a set to the
 * decoration, which animates them and applies the model change. Cell state changes, tokens and
 * scale drops share `randomHexagonPlacements_`, while destructions use `chosenHexagons_`; each
 * choosing pass overwrites its list, so the run step must follow directly. `init` has to come
 * before an attack that needs the board or the views. Portrait attacks skip the choice and go
 * straight to the decoration.
 */
#include "game/battle/AttackPerformer.h"

#include <cassert>

namespace tessaria6::scenes::ui {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::HexagonSet;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;

namespace {

// The common test for hiding a cell, making it non-playable or putting a token on it: visible,
// without a trigger and holding nothing. Scale drops use a looser test that ignores the trigger.
bool isEmptyFreeCell(const Hexagon& cell) {
    return cell.isVisible() && cell.getTrigger() == Trigger::DEFAULT && !cell.isTaken();
}

} // namespace

// With several cells in the column, the set's own order decides which one wins. A miss gives the
// address of the shared `NONE` cell, never null, so callers have to compare against that or test
// for presence.
const Hexagon* AttackPerformer::AttackDecoration::getHexInCol(int column, const HexagonSet& set) {
    for (Hexagon* cell : set)
        if (cell->getCol() == column) return cell;
    return &Hexagon::NONE;
}

// Keeps only the address of the host, so the host must live as long as attacks may run on it.
// Forgetting the remembered cells does not make them visible or playable again.
void AttackPerformer::init(Host& host) {
    host_ = &host;
    // Cells remembered from an earlier binding may already serve another board.
    invisibleNonAccum_.clear();
    nonPlayableNonAccum_.clear();
    decoration_.init(host.getViews());
}

AttackPerformer::Host& AttackPerformer::getHost() const {
    // Board attacks come through here, so a missing `init` stops at this assert; builds with
    // `NDEBUG` drop the check, and `isBound` is the way to ask beforehand.
    assert(host_ != nullptr && "the attack performer is used before it is bound to a level");
    return *host_;
}

// The bool results of the operations are dropped here, so a caller learns of the end only through
// `onDone`. `onHit` is passed on for the portrait strikes alone; for the other kinds it is
// discarded uncalled.
void AttackPerformer::doAttack(Attack attack, int count, Actor* attacker, Actor* target, Hit onHit,
                               Callback onDone) {
    switch (attack.ordinal()) {
    // Hides one cell whatever `count` says; the non-accumulating kind below does honour the count.
    case Attack::INVISIBLE.ordinal(): invisible(1, std::move(onDone)); break;
    case Attack::INVISIBLE_NON_ACCUMULATIVE.ordinal(): invisibleNonAccumulative(count, std::move(onDone)); break;
    case Attack::NONPLAYABLE.ordinal(): nonPlayable(count, std::move(onDone)); break;
    case Attack::NONPLAYABLE_NON_ACCUMULATIVE.ordinal(): nonPlayableNonAccumulative(count, std::move(onDone)); break;
    case Attack::POTION.ordinal(): potion(count, std::move(onDone)); break;
    case Attack::DESTROY_SINGLE.ordinal(): destroySingle(attacker, count, std::move(onDone)); break;
    case Attack::DESTROY_SLAYER.ordinal(): destroySlayer(std::move(onDone)); break;
    case Attack::DESTROY_BERSERK.ordinal(): destroyBerserk(std::move(onDone)); break;
    case Attack::RANDOM_SCALE.ordinal(): randomScale(attacker, count, std::move(onDone)); break;
    case Attack::ROCKS.ordinal(): rocks(count, std::move(onDone)); break;
    // Boss and minion hits are the same operation; only the landing offset differs, (-50, -150)
    // for the boss and (0, 0) for the minion.
    case Attack::DIRECT_HIT_BOSS.ordinal():
        directHit(attacker, target, BOSS_OFFSET_X, BOSS_OFFSET_Y, std::move(onHit), std::move(onDone));
        break;
    case Attack::DIRECT_HIT_MINION.ordinal(): directHit(attacker, target, 0, 0, std::move(onHit), std::move(onDone)); break;
    case Attack::SCALE_STORM_MONSTER.ordinal(): scaleStormFlip(attacker, target, std::move(onHit), std::move(onDone)); break;
    case Attack::SCALE_STORM_HERO.ordinal(): scaleStorm(attacker, target, std::move(onHit), std::move(onDone)); break;
    case Attack::SILENCE.ordinal(): silence(target, std::move(onDone)); break;
    // No table names the combined scale; asked for anyway, it completes like no attack, so
    // that a caller waiting for its completion is never left hanging.
    case Attack::COMBINED_SCALE.ordinal():
    case Attack::NONE.ordinal():
    default: none(onDone); break;
    }
}

// ---- the choices

std::vector<Hexagon*> AttackPerformer::shuffledCells(Board& board) {
    std::vector<Hexagon*> cells;
    cells.reserve(board.getAllHexagons().size());
    for (Hexagon* cell : board.getAllHexagons())
        if (Hexagon::isPresent(cell)) cells.push_back(cell);
    // Shuffling the whole list once and walking it in order gives a random choice without picking
    // a cell twice. It also uses up random numbers, which is why the choosers return on a zero
    // count before calling this.
    board.getContext().getRandom().shuffle(cells);
    return cells;
}

bool AttackPerformer::adjacentHasInvisible(const Board& board, const Hexagon& cell) {
    // The two coordinate arrays are scratch members overwritten by each adjacency query, so their
    // content must not be relied on across calls. Positions without a real cell are filtered out
    // by `isPresent` in the loop.
    Board::loadAdjacentCoordinates(cell, adjacentRow_, adjacentCol_);
    for (std::size_t i = 0; i < adjacentRow_.size(); ++i) {
        const Hexagon* neighbour = board.getHexagon(adjacentRow_[i], adjacentCol_[i]);
        if (Hexagon::isPresent(neighbour) && !neighbour->isVisible()) return true;
    }
    return false;
}

bool AttackPerformer::adjacentHasScale(const Board& board, const Hexagon& cell, ScaleKind kind) {
    Board::loadAdjacentCoordinates(cell, adjacentRow_, adjacentCol_);
    for (std::size_t i = 0; i < adjacentRow_.size(); ++i) {
        const Hexagon* neighbour = board.getHexagon(adjacentRow_[i], adjacentCol_[i]);
        if (Hexagon::isPresent(neighbour) && neighbour->getScaleKind() == kind) return true;
    }
    return false;
}

void AttackPerformer::placeRandomInvisible(Board& board, int count) {
    randomHexagonPlacements_.clear();
    if (count == 0) return;
    for (Hexagon* cell : shuffledCells(board)) {
        if (!isEmptyFreeCell(*cell) || adjacentHasInvisible(board, *cell)) continue;
        randomHexagonPlacements_.emplace_back(cell, ScaleKind::NONE);
        // The count drops after a cell is stored, so a count of 3 stops at the third match, and a
        // count of -1 becomes -2 and stops after the first. If the cells run out earlier, the list
        // is simply shorter.
        if (--count <= 0) return;
    }
}

void AttackPerformer::placeRandomNonPlayable(Board& board, int count) {
    randomHexagonPlacements_.clear();
    if (count == 0) return;
    for (Hexagon* cell : shuffledCells(board)) {
        // Cells already out of play are refused, so the count goes entirely to cells that are
        // still playable.
        if (!isEmptyFreeCell(*cell) || !cell->isPlayable()) continue;
        randomHexagonPlacements_.emplace_back(cell, ScaleKind::NONE);
        if (--count <= 0) return;
    }
}

ScaleKind AttackPerformer::getBasicRandomScaleKind(Board& board) {
    availableScales_.clear();
    for (ScaleKind kind : board.getPlayChain().getGenerator().getType().getAvailableScaleKinds())
        availableScales_.push_back(kind);
    // An empty list would leave no valid index to draw, so the level's generator must offer at
    // least one kind.
    assert(!availableScales_.empty());
    const int n = static_cast<int>(availableScales_.size());
    return availableScales_[static_cast<std::size_t>(board.getContext().getRandom().nextInt(n))];
}

void AttackPerformer::placeRandomScale(Board& board, int count) { placeRandomScaleGravity(board, count, 0); }

// Picks cell and colour together. The colour is drawn once and kept while cells are refused; a new
// one is drawn only after a placement that is not the last. A count of 2 on a roomy board thus
// costs one shuffle and two colour draws.
void AttackPerformer::placeRandomScaleGravity(Board& board, int count, int rowOffset) {
    randomHexagonPlacements_.clear();
    if (count == 0) return;
    const std::vector<Hexagon*> cells = shuffledCells(board);
    ScaleKind kind = getBasicRandomScaleKind(board);
    for (Hexagon* cell : cells) {
        if (!cell->isVisible() || cell->isTaken()) continue;
        if (adjacentHasScale(board, *cell, kind)) continue;
        // With an offset of -2, a cell in row 6 looks at row 4 of the same column. If that cell is
        // taken, hidden or absent, the scale has support and may be placed; an offset of 0 skips
        // the test.
        if (rowOffset != 0) {
            const Hexagon* below = board.getHexagon(cell->getRow() + rowOffset, cell->getCol());
            // A free visible cell underneath would let the scale settle further: not here.
            if (Hexagon::isPresent(below) && below->isVisible() && !below->isTaken()) continue;
        }
        // The tentative scale keeps the next neighbours of another colour.
        cell->take(kind);
        randomHexagonPlacements_.emplace_back(cell, kind);
        if (--count <= 0) break;
        kind = getBasicRandomScaleKind(board);
    }
    // Undoes the tentative scales, so the board is as free as before and the real scale comes only
    // when its drop lands. The loop above must leave by `break`, not `return`, or these scales
    // would stay on the board.
    for (const Placement& placement : randomHexagonPlacements_) placement.first->release();
}

void AttackPerformer::placeRandomTokens(Board& board, int count) {
    randomHexagonPlacements_.clear();
    // Negative counts stop here, unlike in the other placement choosers, so the countdown below
    // can test for exactly 0.
    if (count <= 0) return;
    for (Hexagon* cell : shuffledCells(board)) {
        if (!isEmptyFreeCell(*cell)) continue;
        randomHexagonPlacements_.emplace_back(cell, ScaleKind::NONE);
        if (--count == 0) return;
    }
}

// A `limit` of 0 or less means no limit, so a caller whose count may be 0 has to stop before
// calling; `destroySingleGravity` does that. Only the shuffled walk draws on the random source.
void AttackPerformer::chooseScales(Board& board, Walk walk, int limit, bool skipGoals, int rowOffset) {
    chosenHexagons_.clear();
    std::vector<Hexagon*> cells;
    if (walk == Walk::SHUFFLED) {
        cells = shuffledCells(board);
    } else {
        for (Hexagon* cell : board.getAllHexagons())
            if (Hexagon::isPresent(cell)) cells.push_back(cell);
    }
    for (Hexagon* cell : cells) {
        if (skipGoals && cell->isNonBreakableGoal()) continue;
        // The sign is the reverse of the one used when placing: with an offset of -2, a cell in
        // row 6 looks at row 8, because 6 - (-2) = 8. Only scales with nothing visible on top can
        // then be chosen.
        if (rowOffset != 0) {
            // A visible scale resting on this one keeps it in place.
            const Hexagon* above = board.getHexagon(cell->getRow() - rowOffset, cell->getCol());
            if (Hexagon::isPresent(above) && above->isTaken() && above->isVisible()) continue;
        }
        if (!cell->isTaken()) continue;
        chosenHexagons_.add(cell);
        if (limit > 0 && static_cast<int>(chosenHexagons_.size()) >= limit) return;
    }
}

// ---- cells out of play

void AttackPerformer::takeOutOfPlay(Hexagon& cell, bool invisible) {
    cell.release();
    if (invisible)
        cell.setVisible(false);
    else
        cell.setPlayable(false);
}

// Shared body of the four cell-state attacks. `remembered` is null for the accumulating ones;
// otherwise it holds the cells of the previous use, which are given back before the new ones leave
// play.
bool AttackPerformer::cellState(int count, bool invisible, HexagonSet* remembered, Callback onDone) {
    Host& host = getHost();
    Board& board = host.getBoard();
    // The choice is made while the remembered cells are still out of play, so the same cells
    // cannot be picked twice in a row. Giving them back first would allow that.
    if (invisible)
        placeRandomInvisible(board, count);
    else
        placeRandomNonPlayable(board, count);
    // Returning before the remembered cells are touched means that a use which finds no new cell
    // leaves the earlier ones out of play and still remembered.
    if (randomHexagonPlacements_.empty()) {
        onDone();
        return false;
    }
    if (remembered != nullptr) {
        for (Hexagon* cell : *remembered) {
            if (invisible)
                cell->setVisible(true);
            else
                cell->setPlayable(true);
        }
        remembered->clear();
    }
    const Views views = host.getViews();
    const std::size_t n = randomHexagonPlacements_.size();
    // The placements are copied: an animation may start another choice before this loop ends.
    const std::vector<Placement> placements = randomHexagonPlacements_;
    for (std::size_t i = 0; i < n; ++i) {
        Hexagon& cell = *placements[i].first;
        // Remembered when handed over, not when the animation takes effect, so the next use knows
        // the cell either way.
        if (remembered != nullptr) remembered->add(&cell);
        const bool last = i + 1 == n;
        // `onDone` is moved once, on the last cell. The others get a callable that does nothing
        // rather than an empty `std::function`, which would throw when called.
        Callback done = last ? std::move(onDone) : Callback([] {});
        if (invisible)
            decoration_.invisible(views, cell, last, std::move(done));
        else
            decoration_.nonPlayable(views, cell, last, std::move(done));
    }
    return true;
}

bool AttackPerformer::invisible(int count, Callback onDone) { return cellState(count, true, nullptr, std::move(onDone)); }

bool AttackPerformer::invisibleNonAccumulative(int count, Callback onDone) {
    return cellState(count, true, &invisibleNonAccum_, std::move(onDone));
}

bool AttackPerformer::nonPlayable(int count, Callback onDone) {
    return cellState(count, false, nullptr, std::move(onDone));
}

bool AttackPerformer::nonPlayableNonAccumulative(int count, Callback onDone) {
    return cellState(count, false, &nonPlayableNonAccum_, std::move(onDone));
}

// ---- drops

void AttackPerformer::landToken(Hexagon& cell, Trigger token) {
    cell.setTrigger(token);
    if (token == Trigger::ROCK_NON_GOAL) cell.setPeripherySensible(true);
}

bool AttackPerformer::dropTokens(int count, Trigger token, Callback onDone) {
    Host& host = getHost();
    placeRandomTokens(host.getBoard(), count);
    if (randomHexagonPlacements_.empty()) {
        onDone();
        return false;
    }
    const Views views = host.getViews();
    // Works on a copy for the same reason as in `cellState`: a choice made meanwhile would clear
    // the member under the loop.
    const std::vector<Placement> placements = randomHexagonPlacements_;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const bool last = i + 1 == placements.size();
        decoration_.runToken(views, *placements[i].first, token, TOKEN_DURATION, TOKEN_DELAY, last,
                             last ? std::move(onDone) : Callback([] {}));
    }
    return true;
}

bool AttackPerformer::potion(int count, Callback onDone) { return dropTokens(count, Trigger::POTION, std::move(onDone)); }

bool AttackPerformer::rocks(int count, Callback onDone) {
    return dropTokens(count, Trigger::ROCK_NON_GOAL, std::move(onDone));
}

// Expects `randomHexagonPlacements_` to be freshly filled by one of the scale choosers. The start
// point is computed once, so all scales of one attack leave from the same spot.
bool AttackPerformer::dropScales(Actor* attacker, Callback onDone) {
    if (randomHexagonPlacements_.empty()) {
        onDone();
        return false;
    }
    const Views views = getHost().getViews();
    const auto [x, y] = decoration_.startPoint(views, attacker, DROP_START_DX, DROP_START_DY);
    const std::vector<Placement> placements = randomHexagonPlacements_;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const bool last = i + 1 == placements.size();
        decoration_.runScaleToBoard(views, *placements[i].first, placements[i].second, x, y, DROP_DURATION,
                                    DROP_DELAY, last, last ? std::move(onDone) : Callback([] {}));
    }
    return true;
}

bool AttackPerformer::randomScale(Actor* attacker, int count, Callback onDone) {
    placeRandomScale(getHost().getBoard(), count);
    return dropScales(attacker, std::move(onDone));
}

bool AttackPerformer::randomScaleGravity(Actor* attacker, int count, int rowOffset, Callback onDone) {
    placeRandomScaleGravity(getHost().getBoard(), count, rowOffset);
    return dropScales(attacker, std::move(onDone));
}

// ---- destructions

bool AttackPerformer::destroySingles(Actor* attacker, Callback onDone) {
    if (chosenHexagons_.empty()) {
        onDone();
        return false;
    }
    const Views views = getHost().getViews();
    const auto [x, y] = decoration_.startPoint(views, attacker, SINGLE_START_DX, SINGLE_START_DY);
    // Copied so that a new choice during the loop cannot change which cells are struck or which
    // one counts as last.
    const HexagonSet chosen = chosenHexagons_;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const bool last = i + 1 == chosen.size();
        decoration_.runDestroySingle(views, *chosen.get(i), x, y, SINGLE_DURATION, SINGLE_DELAY, last,
                                     last ? std::move(onDone) : Callback([] {}));
    }
    return true;
}

bool AttackPerformer::destroySingle(Actor* attacker, int count, Callback onDone) {
    return destroySingleGravity(attacker, count, 0, std::move(onDone));
}

bool AttackPerformer::destroySingleGravity(Actor* attacker, int count, int rowOffset, Callback onDone) {
    if (count <= 0) {
        onDone();
        return false;
    }
    // Goals are not skipped here, so a single destruction may also hit a scale on a non-breakable
    // goal, which the slayer and the berserk leave alone.
    chooseScales(getHost().getBoard(), Walk::SHUFFLED, count, false, rowOffset);
    return destroySingles(attacker, std::move(onDone));
}

bool AttackPerformer::destroySlayer(Callback onDone) { return destroySlayerGravity(0, std::move(onDone)); }

bool AttackPerformer::destroySlayerGravity(int rowOffset, Callback onDone) {
    chooseScales(getHost().getBoard(), Walk::SHUFFLED, SLAYER_LIMIT, true, rowOffset);
    if (chosenHexagons_.empty()) {
        onDone();
        return false;
    }
    // The decoration takes the set by value, so its delayed strike has its own copy and later
    // choices do not disturb it.
    decoration_.runSlayer(getHost().getViews(), chosenHexagons_, SLAYER_DELAY, std::move(onDone));
    return true;
}

bool AttackPerformer::destroyBerserk(Callback onDone) {
    // Takes every scale outside the non-breakable goals: -1 lifts the limit, and since no
    // selection is needed the board's own order serves and no random number is used.
    chooseScales(getHost().getBoard(), Walk::IN_ORDER, -1, true, 0);
    if (chosenHexagons_.empty()) {
        onDone();
        return false;
    }
    decoration_.runBerserk(getHost().getViews(), chosenHexagons_, BERSERK_DELAY, std::move(onDone));
    return true;
}

// ---- portraits and potions

void AttackPerformer::directHit(Actor* attacker, Actor* target, float offsetX, float offsetY, Hit onHit,
                                Callback onDone) {
    // The portrait operations need neither board nor host here; actors and callbacks go to the
    // decoration unchanged.
    decoration_.directHit(attacker, target, offsetX, offsetY, std::move(onHit), std::move(onDone));
}

void AttackPerformer::scaleStorm(Actor* attacker, Actor* target, Hit onHit, Callback onDone) {
    decoration_.scaleStorm(attacker, target, std::move(onHit), std::move(onDone));
}

void AttackPerformer::scaleStormFlip(Actor* attacker, Actor* target, Hit onHit, Callback onDone) {
    decoration_.scaleStormFlip(attacker, target, std::move(onHit), std::move(onDone));
}

void AttackPerformer::silence(Actor* target, Callback onDone) { decoration_.silence(target, std::move(onDone)); }

void AttackPerformer::cancelSilence(Actor* target) { decoration_.cancelSilence(target); }

void AttackPerformer::gotPotion(const Hexagon& cell, Actor* target, Callback onDone) {
    // Unlike the portrait attacks above, this one takes the effect registry and layer from the
    // host, so the performer must be bound.
    const Views views = getHost().getViews();
    decoration_.gotPotion(views.sfx, views.layer, cell, target, std::move(onDone));
}

} // namespace tessaria6::scenes::ui
