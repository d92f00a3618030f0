/*
 * Lets connected scales fall together as rigid groups. A refresh splits groups that lost a scale
 * and gathers ungrouped scales into new ones; `compactDown` then moves one group at a time by one
 * step until none can descend. Groups list board cells, not scales, so after each step a group's
 * cells and `allGrouped_` are rewritten to the cells the scales moved into. A cell belongs to at
 * most one group, and groups that come to touch are not merged. `attach` drops all groups and
 * forms them afresh.
 */
#include "series/boards/GravityGroupStabilizer.h"

#include "series/boards/Board.h"

#include <algorithm>
#include <cassert>

namespace tessaria::boards {
namespace {

using FallGroup = Stabilizer::GravityGroupStabilizer::FallGroup;

bool listed(const std::vector<Hexagon*>& cells, const Hexagon* hexagon) {
    return std::find(cells.begin(), cells.end(), hexagon) != cells.end();
}

// Calls visit on each present neighbour of h, in the fixed neighbour order.
template <class Visit> void forEachNeighbour(const Board& board, const Hexagon& h, Visit visit) {
    std::array<int, Cells::NEIGHBOURS> rows{};
    std::array<int, Cells::NEIGHBOURS> cols{};
    Board::loadAdjacentCoordinates(h, rows, cols);
    // The index passed on is the neighbour's place in the fixed order, not a count of those found;
    // `outlineSides` derives the side from it.
    for (int i = 0; i < Cells::NEIGHBOURS; ++i)
        if (Hexagon* neighbour = board.getHexagon(rows[i], cols[i])) visit(i, neighbour);
}

} // namespace

// ---- one group ----------------------------------------------------------------------------

FallGroup::FallGroup(std::vector<Hexagon*> cells, bool goingDown)
    : group_(std::move(cells)), belowRowOffset_(goingDown ? 2 : -2) {
    updateBottomHexagons(goingDown);
}

void FallGroup::reset(std::span<Hexagon* const> cells, bool goingDown) {
    group_.assign(cells.begin(), cells.end());
    descendCount_ = 0;
    updateBottomHexagons(goingDown);
}

bool FallGroup::contains(const Hexagon* hexagon) const { return listed(group_, hexagon); }

bool FallGroup::standsOnItself(const Hexagon& cell) const {
    // The next cell of the same column is two rows away, and "below" is the row minus the offset:
    // going down, row 6 stands on row 4; going up, on row 8.
    return std::any_of(group_.begin(), group_.end(), [&](const Hexagon* other) {
        return other->getCol() == cell.getCol() && other->getRow() == cell.getRow() - belowRowOffset_;
    });
}

bool FallGroup::isBeneath(const Hexagon& cell, const Hexagon& other) const {
    // Multiplying by the offset makes one test serve both directions. Going down, row 3 against
    // row 7 gives -4 * 2 = -8, so row 3 is beneath; going up, row 7 against row 3 gives 4 * -2 =
    // -8, so row 7 is.
    return (cell.getRow() - other.getRow()) * belowRowOffset_ < 0;
}

void FallGroup::updateBottomHexagons(bool goingDown) {
    // Set before the scan, because `standsOnItself` and `isBeneath` read it.
    belowRowOffset_ = goingDown ? 2 : -2;
    bottomHexagons_.clear();
    for (auto first = group_.begin(); first != group_.end(); ++first) {
        assert(std::count(group_.begin(), group_.end(), *first) == 1 && "a group lists a cell twice");
        const int col = (*first)->getCol();
        // Each column is handled once, at its first cell in the list.
        if (std::any_of(group_.begin(), first, [col](const Hexagon* seen) { return seen->getCol() == col; }))
            continue;
        // This column's bottom cells, the lowest first.
        const auto column = static_cast<std::ptrdiff_t>(bottomHexagons_.size());
        // A column may have several bottom cells when the group has a gap in it. Going down with
        // rows 2, 4 and 8, row 4 stands on row 2, so the bottoms are 2 and 8, in that order.
        for (auto it = first; it != group_.end(); ++it) {
            Hexagon* cell = *it;
            if (cell->getCol() != col || standsOnItself(*cell)) continue;
            const auto above = std::find_if(bottomHexagons_.begin() + column, bottomHexagons_.end(),
                                            [&](const Hexagon* bottom) { return isBeneath(*cell, *bottom); });
            bottomHexagons_.insert(above, cell);
        }
    }
}

bool FallGroup::canDescend(const Board& board) const {
    // One blocked bottom cell holds the whole group. Cells higher in a run need no check, as they
    // move into cells their own group leaves.
    return std::all_of(bottomHexagons_.begin(), bottomHexagons_.end(), [&](const Hexagon* bottom) {
        const Hexagon* below = board.getHexagon(bottom->getRow() - belowRowOffset_, bottom->getCol());
        return bottom->isFallable() && Hexagon::isPresent(below) && GravityStabilizer::canBeOccupiedByFalling(below);
    });
}

void FallGroup::descend(Board& board, bool goingDown, int belowRowOffset, std::vector<Hexagon*>& allGrouped) {
    moved_.clear();
    for (const Hexagon* bottom : bottomHexagons_) {
        const int col = bottom->getCol();
        // The run moves lowest cell first, each into the cell its lower neighbour has just left.
        for (int row = bottom->getRow(); Hexagon* cell = board.getHexagon(row, col); row += belowRowOffset) {
            // `group_` still lists the old cells until the swap at the end, so the walk up the
            // column stops at the first cell that was not in the group before the step.
            if (!contains(cell)) break;
            Hexagon* target = board.getHexagon(row - belowRowOffset, col);
            assert(target && "a group steps into a cell that is not there");
            if (!target) break;
            // Going down, a run on rows 4 and 6 ends on 2 and 4: row 4 swaps with row 2 first,
            // then row 6 with the emptied row 4. In the other order the upper scale would change
            // places with the lower one.
            target->swapContent(*cell);
            moved_.push_back(target);
            // Keeps `isGrouped` true for the new cell and no longer for the one left. The target's
            // own entry was already rewritten when the lower scale moved, so no cell is listed
            // twice.
            const auto entry = std::find(allGrouped.begin(), allGrouped.end(), cell);
            assert(entry != allGrouped.end() && "a moved cell is missing from the grouped cells");
            if (entry != allGrouped.end()) *entry = target;
        }
    }
    descendCount_ += goingDown ? 1 : -1;
    assert(moved_.size() == group_.size() && "a group step left cells behind");
    // Swapping keeps both buffers for the next step. The bottom cells must then be found again, as
    // they still name the cells of before the step.
    group_.swap(moved_);
    updateBottomHexagons(goingDown);
}

// ---- the rule -----------------------------------------------------------------------------

Stabilizer::GravityGroupStabilizer::GravityGroupStabilizer(int direction, HexagonPool& pool)
    : GravityStabilizer(direction, pool) {}

void Stabilizer::GravityGroupStabilizer::attach(Board& board) {
    // Must be set before `refresh` is called, which would otherwise come back here without end.
    attached_ = &board;
    allGrouped_.clear();
    for (FallGroup& group : groups_) retire(group);
    groups_.clear();
    // The scales already on the board form their clusters now, judged by their current content.
    refresh(board);
}

void Stabilizer::GravityGroupStabilizer::refresh(Board& board) {
    if (attached_ != &board) {
        attach(board);
        return;
    }
    // Comes before the grouping, because `formGroup` asks each cell whether it is fallable.
    updateFallables(board);
    formGroups(board);
}

bool Stabilizer::GravityGroupStabilizer::isStable(Board& board) {
    // So this is no mere query: it may split, form and highlight groups.
    refresh(board);
    return firstGroupThatCanDescend(board) == nullptr;
}

void Stabilizer::GravityGroupStabilizer::stabilize(Board& board) { compactDown(board); }

// Judges the groups exactly as `isStable` does, so that the two always agree.
void Stabilizer::GravityGroupStabilizer::compactDown(Board& board) {
    refresh(board);
    for (FallGroup& group : groups_) group.resetDescend();
    // The search starts over after each step, since a group that moved may have made room for an
    // earlier one. The pointer stays good because `descend` leaves `groups_` itself alone.
    while (FallGroup* group = firstGroupThatCanDescend(board))
        group->descend(board, goingDown(), belowRowOffset_, allGrouped_);
}

Stabilizer::GravityGroupStabilizer::FallGroup*
Stabilizer::GravityGroupStabilizer::firstGroupThatCanDescend(const Board& board) {
    for (FallGroup& group : groups_)
        if (group.canDescend(board)) return &group;
    return nullptr;
}

bool Stabilizer::GravityGroupStabilizer::isGrouped(const Hexagon* hexagon) const {
    return listed(allGrouped_, hexagon);
}

void Stabilizer::GravityGroupStabilizer::formGroups(Board& board) {
    // Splitting goes first: it takes emptied cells and the rest of a broken group out of
    // `allGrouped_`, which the search for new clusters relies on.
    splitBrokenGroups(board);
    groupNewClusters(board);
    if (settings.highlightGroup) activateGroupHighlight(board);
}

FallGroup Stabilizer::GravityGroupStabilizer::makeGroup(std::span<Hexagon* const> cells) {
    if (spareGroups_.empty()) return FallGroup({cells.begin(), cells.end()}, goingDown());
    FallGroup group = std::move(spareGroups_.back());
    spareGroups_.pop_back();
    // The cells are copied and the old descend count dropped, so nothing of the spare's former use
    // remains and the caller may reuse its buffer.
    group.reset(cells, goingDown());
    return group;
}

void Stabilizer::GravityGroupStabilizer::retire(FallGroup& group) { spareGroups_.push_back(std::move(group)); }

void Stabilizer::GravityGroupStabilizer::splitBrokenGroups(const Board& board) {
    keptGroups_.clear();
    remainGroups_.clear();
    for (FallGroup& group : groups_) {
        const auto& cells = group.getGroup();
        if (std::all_of(cells.begin(), cells.end(), [](const Hexagon* c) { return c->isTaken(); })) {
            keptGroups_.push_back(std::move(group));
            continue;
        }
        // Without this, `formSubGroup` would reject each survivor as already grouped.
        std::erase_if(allGrouped_, [&](const Hexagon* c) { return group.contains(c); });
        for (Hexagon* cell : cells) {
            scratch_.clear();
            // Each old cell is tried as a start. Emptied cells and those already placed in an
            // earlier part give an empty list. A line of three that loses its middle scale becomes
            // two groups of one.
            formSubGroup(cell, cells, scratch_, board);
            if (scratch_.empty()) continue;
            allGrouped_.insert(allGrouped_.end(), scratch_.begin(), scratch_.end());
            remainGroups_.push_back(makeGroup(scratch_));
        }
        // Only now, because `cells` refers to the list inside this group.
        retire(group);
    }
    groups_.clear();
    for (FallGroup& kept : keptGroups_) groups_.push_back(std::move(kept));
    for (FallGroup& remain : remainGroups_) groups_.push_back(std::move(remain));
    keptGroups_.clear();
    remainGroups_.clear();
}

void Stabilizer::GravityGroupStabilizer::groupNewClusters(const Board& board) {
    for (Hexagon* h : board.getAllHexagons()) {
        if (!h->isTaken() || isGrouped(h)) continue;
        scratch_.clear();
        formGroup(h, scratch_, board);
        // Empty when the start cell is not fallable. An empty group must not be stored: it has no
        // bottom cells, so `canDescend` would answer true and `compactDown` would never end.
        if (scratch_.empty()) continue;
        allGrouped_.insert(allGrouped_.end(), scratch_.begin(), scratch_.end());
        groups_.push_back(makeGroup(scratch_));
    }
}

void Stabilizer::GravityGroupStabilizer::formGroup(Hexagon* h, std::vector<Hexagon*>& list, const Board& board) const {
    // The list doubles as the record of visited cells, which ends the recursion. Cells of existing
    // groups are refused, so a scale landing beside a group starts one of its own.
    if (!h->isTaken() || !h->isFallable() || isGrouped(h) || listed(list, h)) return;
    list.push_back(h);
    forEachNeighbour(board, *h, [&](int, Hexagon* neighbour) { formGroup(neighbour, list, board); });
}

void Stabilizer::GravityGroupStabilizer::formSubGroup(Hexagon* h, const std::vector<Hexagon*>& group,
                                                      std::vector<Hexagon*>& list, const Board& board) const {
    // Unlike `formGroup`, this stays within the old group's cells and does not ask whether they
    // are fallable.
    if (!h || !h->isTaken() || !listed(group, h) || isGrouped(h) || listed(list, h)) return;
    list.push_back(h);
    forEachNeighbour(board, *h, [&](int, Hexagon* neighbour) { formSubGroup(neighbour, group, list, board); });
}

void Stabilizer::GravityGroupStabilizer::clearOverlays(Board& board) const {
    for (Hexagon* h : board.getAllHexagons())
        if (Hexagon::View* view = h->getView()) view->setOverlayDraw(Hexagon::View::Overlay::NONE);
}

void Stabilizer::GravityGroupStabilizer::activateGroupHighlight(Board& board) const {
    // Wipes the whole board first, so that cells no longer in a group lose their old overlay.
    clearOverlays(board);
    for (const FallGroup& group : groups_)
        for (Hexagon* cell : group.getGroup()) {
            assert(cell->isTaken() && "a highlighted group cell holds no scale");
            if (Hexagon::View* view = cell->getView())
                view->setOverlayDraw(Hexagon::View::Overlay::LINE, outlineSides(board, group, *cell));
        }
}

void Stabilizer::GravityGroupStabilizer::activateGroupHighlightWithBorder(Board& board) const {
    clearOverlays(board);
    for (const FallGroup& group : groups_)
        for (Hexagon* cell : group.getGroup()) {
            assert(cell->isTaken() && "a highlighted group cell holds no scale");
            if (Hexagon::View* view = cell->getView()) view->setOverlayDraw(Hexagon::View::Overlay::BORDER);
        }
}

std::array<float, 6> Stabilizer::GravityGroupStabilizer::outlineSides(const Board& board, const FallGroup& group,
                                                                      const Hexagon& cell) const {
    std::array<float, 6> sides{};
    forEachNeighbour(board, cell, [&](int i, Hexagon* neighbour) {
        // A side gets 1 where the neighbour is in the same group and stays 0 elsewhere. Neighbour
        // 0 maps to side 4, neighbour 2 to side 0 and neighbour 5 to side 3.
        if (group.contains(neighbour)) sides[static_cast<std::size_t>((i + 4) % 6)] = 1.0f;
    });
    return sides;
}

} // namespace tessaria::boards
