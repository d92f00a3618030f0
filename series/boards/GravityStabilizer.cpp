/*
 * Settles each column in two walks that start at the edge content falls toward: the first takes
 * off skull tokens with an open way out, the second slides what is left into the gaps, including
 * those the first has opened. Settling and the stability test share these walks and differ in the
 * pass value, and both refresh the falling flags first because the walks read them. The records
 * point at board cells, while the pooled snapshots belong to this object until the next settling
 * or its destruction.
 */
#include "series/boards/GravityStabilizer.h"

#include "series/boards/Board.h"

namespace tessaria::boards {

// Walks scan row by row with rowOffset_, while belowRowOffset_ spans two rows, the step to the
// next cell of a column.
Stabilizer::GravityStabilizer::GravityStabilizer(int direction, HexagonPool& pool)
    : rowOffset_(direction >= 0 ? 1 : -1), belowRowOffset_(direction >= 0 ? 2 : -2), pool_(pool) {}

// Gives back the snapshots still held, so the pool must outlive this object.
Stabilizer::GravityStabilizer::~GravityStabilizer() { clearFallRecords(); }

bool Stabilizer::GravityStabilizer::isNonFallableEmptyTrigger(Trigger t) {
    return t == Trigger::COVER_GOAL || t == Trigger::STAR || t == Trigger::KEY || t == Trigger::ARROW_DOWN ||
           t == Trigger::ARROW_UP || t == Trigger::BOMB || t == Trigger::BLOCK || t == Trigger::GRAYBLOCK ||
           t == Trigger::POTION || t == Trigger::ARROW_BOSS_QYR6 || t == Trigger::FLOWER_GOAL ||
           t == Trigger::LOCKED_DOOR || t == Trigger::CHEST;
}

bool Stabilizer::GravityStabilizer::canBeOccupiedByFalling(const Hexagon* h) {
    return h != nullptr && h->isReleased() && h->isVisible() && !h->isOccupiedByTrigger() &&
           !isNonFallableEmptyTrigger(h->getTrigger());
}

void Stabilizer::GravityStabilizer::updateFallables(Board& board) {
    // The flag covers scales alone; rocks, shadows and skulls count as falling through their token
    // in Hexagon::isFallable.
    for (Hexagon* h : board.getAllHexagons())
        h->setFallable(h->isVisible() && h->isTaken() && !h->isCaptureGoal() &&
                       !isNonFallableEmptyTrigger(h->getTrigger()));
}

bool Stabilizer::GravityStabilizer::isStable(Board& board) {
    updateFallables(board);
    for (int col = 0; col < board.getCols(); ++col)
        if (settleColumn(board, col, Pass::Probe)) return false;
    return true;
}

void Stabilizer::GravityStabilizer::stabilize(Board& board) {
    clearFallRecords();
    // Refreshed here too, so that settling never works from flags of an older board.
    updateFallables(board);
    for (int col = 0; col < board.getCols(); ++col) compactDown(board, col);
}

// Appends to the records without clearing them and trusts the falling flags as they stand, so a
// direct caller must see to both.
void Stabilizer::GravityStabilizer::compactDown(Board& board, int col) { settleColumn(board, col, Pass::Apply); }

void Stabilizer::GravityStabilizer::processFallableFromBoard(Board& board, int col) {
    walkFallsFromBoard(board, col, Pass::Apply);
}

// Up to a column's first change, a probe sees the board exactly as settling would, since nothing
// has changed yet: so a probe finds a change exactly when settling makes one.
bool Stabilizer::GravityStabilizer::settleColumn(Board& board, int col, Pass pass) {
    const bool fell = walkFallsFromBoard(board, col, pass);
    if (fell && pass == Pass::Probe) return true;
    // The compaction call stands first because || would otherwise skip it whenever a token had
    // fallen off.
    return walkCompaction(board, col, pass) || fell;
}

bool Stabilizer::GravityStabilizer::walkFallsFromBoard(Board& board, int col, Pass pass) {
    bool changed = false;
    for (int row = edgeRow(board); insideBoard(board, row); row += rowOffset_) {
        Hexagon* h = board.getHexagon(row, col);
        if (!h) continue;
        if (h->isFallableFromBoard()) {
            if (pass == Pass::Probe) return true;
            fallFromBoard(*h);
            changed = true;
            continue;
        }
        // Going down with skulls at rows 0, 4 and 8 and a scale at 6, the skulls at 0 and 4 leave,
        // and the one at 8 stays for the compaction walk.
        if (h->isTaken() || h->isCoverGoal() || h->isFlowerGoal()) break;
    }
    return changed;
}

// Everything before `row` is settled, and each turn moves `row` on, so the loop ends. Going down
// with scales at rows 4 and 6 over free cells at 0 and 2, the first lands at 0, `row` becomes 2,
// and the second lands at 2.
bool Stabilizer::GravityStabilizer::walkCompaction(Board& board, int col, Pass pass) {
    bool changed = false;
    int row = edgeRow(board);
    for (;;) {
        const int occupied = findFirstOccupied(board, col, row);
        if (occupied < 0) return changed;
        Hexagon* h = board.getHexagon(occupied, col);
        if (!h->isFallable()) {
            // Content that cannot fall acts as a floor: resuming past it keeps later content from
            // landing beneath it.
            row = occupied + belowRowOffset_;
            continue;
        }
        const int free = findFirstFree(board, col, row, occupied);
        // No free cell from here on: nothing further up can land either.
        if (free < 0) return changed;
        if (!isBeneath(free, occupied)) {
            row = occupied + belowRowOffset_;
            continue;
        }
        // Returning before recordFall leaves the records of the last settling intact.
        if (pass == Pass::Probe) return true;
        Hexagon* target = board.getHexagon(free, col);
        recordFall(*h, *target);
        target->swapContent(*h);
        changed = true;
        row = free + belowRowOffset_;
    }
}

int Stabilizer::GravityStabilizer::findFirstOccupied(const Board& board, int col, int row) const {
    for (int r = row; insideBoard(board, r); r += rowOffset_) {
        const Hexagon* h = board.getHexagon(r, col);
        if (h && h->isVisible() && (h->isTaken() || h->isFallable())) return r;
    }
    return -1;
}

// Blockers without a scale are passed over by findFirstOccupied, so they are looked for here.
// Going down from row 6 with an invisible cell at 2, the search starts at 2 and finds a free cell
// at 4, never one at 0. The result may lie beyond `from`, which the caller must check.
int Stabilizer::GravityStabilizer::findFirstFree(const Board& board, int col, int row, int from) const {
    // The nearest obstacle beneath `from`, down to the walk's start row.
    int start = row;
    for (int r = from - belowRowOffset_; goingDown() ? r >= row : r <= row; r -= rowOffset_) {
        const Hexagon* h = board.getHexagon(r, col);
        if (h && (!h->isVisible() || isNonFallableEmptyTrigger(h->getTrigger()))) {
            start = r;
            break;
        }
    }
    for (int r = start; insideBoard(board, r); r += rowOffset_) {
        const Hexagon* h = board.getHexagon(r, col);
        if (h && h->isVisible() && !h->isTaken() && !h->isFallable() && !isNonFallableEmptyTrigger(h->getTrigger()))
            return r;
    }
    return -1;
}

void Stabilizer::GravityStabilizer::fallFromBoard(Hexagon& hexagon) {
    // The snapshot has to be taken while the token is still on the cell.
    recordFallFromBoard(hexagon);
    hexagon.setTrigger(Trigger::DEFAULT);
}

void Stabilizer::GravityStabilizer::clearFallRecords() {
    fallRecord_.clear();
    fallFromBoardRecord_.clear();
    for (Hexagon* clone : fallFromBoardRecordCloned_) Hexagon::free(pool_, clone);
    fallFromBoardRecordCloned_.clear();
}

void Stabilizer::GravityStabilizer::recordFall(Hexagon& from, Hexagon& to) { fallRecord_.emplace_back(&from, &to); }

void Stabilizer::GravityStabilizer::recordFallFromBoard(Hexagon& hexagon) {
    fallFromBoardRecord_.push_back(&hexagon);
    fallFromBoardRecordCloned_.push_back(hexagon.makeClone(pool_));
}

int Stabilizer::GravityStabilizer::edgeRow(const Board& board) const { return goingDown() ? 0 : board.getRows() - 1; }

// Both ends are tested because a walk may resume two rows past either one, such as row -1 going up
// from row 1.
bool Stabilizer::GravityStabilizer::insideBoard(const Board& board, int row) const {
    return row >= 0 && row < board.getRows();
}

} // namespace tessaria::boards
