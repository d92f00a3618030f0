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
    for (int i = 0; i < Cells::NEIGHBOURS; ++i)
        if (Hexagon* neighbour = board.getHexagon(rows[i], cols[i])) visit(i, neighbour);
}

} // namespace

// ---- one group ----------------------------------------------------------------------------

FallGroup::FallGroup(std::vector<Hexagon*> cells, bool goingDown)
    : group_(std::move(cells)), belowRowOffset_(goingDown ? 2 : -2) {
    updateBottomHexagons(goingDown);
}

bool FallGroup::contains(const Hexagon* hexagon) const { return listed(group_, hexagon); }

void FallGroup::updateBottomHexagons(bool goingDown) {
    belowRowOffset_ = goingDown ? 2 : -2;
    bottomHexagons_.clear();
    for (Hexagon* cell : group_) {
        assert(std::count(group_.begin(), group_.end(), cell) == 1 && "a group lists a cell twice");
        const bool standsOnItsGroup = std::any_of(group_.begin(), group_.end(), [&](const Hexagon* other) {
            return other->getCol() == cell->getCol() && other->getRow() == cell->getRow() - belowRowOffset_;
        });
        if (!standsOnItsGroup) bottomHexagons_.push_back(cell);
    }
}

bool FallGroup::canDescend(const Board& board) const {
    return std::all_of(bottomHexagons_.begin(), bottomHexagons_.end(), [&](const Hexagon* bottom) {
        const Hexagon* below = board.getHexagon(bottom->getRow() - belowRowOffset_, bottom->getCol());
        return bottom->isFallable() && Hexagon::isPresent(below) && GravityStabilizer::canBeOccupiedByFalling(below);
    });
}

void FallGroup::descend(Board& board, bool goingDown, int belowRowOffset, std::vector<Hexagon*>& allGrouped) {
    std::vector<Hexagon*> moved;
    moved.reserve(group_.size());
    for (const Hexagon* bottom : bottomHexagons_) {
        const int col = bottom->getCol();
        // The run moves lowest cell first, each into the cell its lower neighbour has just left.
        for (int row = bottom->getRow(); Hexagon* cell = board.getHexagon(row, col); row += belowRowOffset) {
            if (!contains(cell)) break;
            Hexagon* target = board.getHexagon(row - belowRowOffset, col);
            assert(target && "a group steps into a cell that is not there");
            if (!target) break;
            target->swapContent(*cell);
            moved.push_back(target);
            const auto entry = std::find(allGrouped.begin(), allGrouped.end(), cell);
            assert(entry != allGrouped.end() && "a moved cell is missing from the grouped cells");
            if (entry != allGrouped.end()) *entry = target;
        }
    }
    descendCount_ += goingDown ? 1 : -1;
    assert(moved.size() == group_.size() && "a group step left cells behind");
    group_ = std::move(moved);
    updateBottomHexagons(goingDown);
}

// ---- the rule -----------------------------------------------------------------------------

Stabilizer::GravityGroupStabilizer::GravityGroupStabilizer(int direction, HexagonPool& pool)
    : GravityStabilizer(direction, pool) {}

void Stabilizer::GravityGroupStabilizer::attach(Board& board) {
    attached_ = &board;
    allGrouped_.clear();
    groups_.clear();
    // The scales already on the board form their clusters now, judged by their current content.
    refresh(board);
}

void Stabilizer::GravityGroupStabilizer::refresh(Board& board) {
    if (attached_ != &board) {
        attach(board);
        return;
    }
    updateFallables(board);
    formGroups(board);
}

bool Stabilizer::GravityGroupStabilizer::isStable(Board& board) {
    refresh(board);
    return firstGroupThatCanDescend(board) == nullptr;
}

void Stabilizer::GravityGroupStabilizer::stabilize(Board& board) { compactDown(board); }

// Judges the groups exactly as `isStable` does, so that the two always agree.
void Stabilizer::GravityGroupStabilizer::compactDown(Board& board) {
    refresh(board);
    for (FallGroup& group : groups_) group.resetDescend();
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
    splitBrokenGroups(board);
    groupNewClusters(board);
    if (settings.highlightGroup) activateGroupHighlight(board);
}

void Stabilizer::GravityGroupStabilizer::splitBrokenGroups(const Board& board) {
    std::vector<FallGroup> kept;
    std::vector<FallGroup> remains;
    std::vector<Hexagon*> part;
    for (FallGroup& group : groups_) {
        const auto& cells = group.getGroup();
        if (std::all_of(cells.begin(), cells.end(), [](const Hexagon* c) { return c->isTaken(); })) {
            kept.push_back(std::move(group));
            continue;
        }
        std::erase_if(allGrouped_, [&](const Hexagon* c) { return group.contains(c); });
        for (Hexagon* cell : cells) {
            formSubGroup(cell, cells, part, board);
            if (part.empty()) continue;
            allGrouped_.insert(allGrouped_.end(), part.begin(), part.end());
            remains.emplace_back(part, goingDown());
            part.clear();
        }
    }
    groups_ = std::move(kept);
    for (FallGroup& remain : remains) groups_.push_back(std::move(remain));
}

void Stabilizer::GravityGroupStabilizer::groupNewClusters(const Board& board) {
    for (Hexagon* h : board.getAllHexagons()) {
        if (!h->isTaken() || isGrouped(h)) continue;
        std::vector<Hexagon*> cluster;
        formGroup(h, cluster, board);
        if (cluster.empty()) continue;
        allGrouped_.insert(allGrouped_.end(), cluster.begin(), cluster.end());
        groups_.emplace_back(std::move(cluster), goingDown());
    }
}

void Stabilizer::GravityGroupStabilizer::formGroup(Hexagon* h, std::vector<Hexagon*>& list, const Board& board) const {
    if (!h->isTaken() || !h->isFallable() || isGrouped(h) || listed(list, h)) return;
    list.push_back(h);
    forEachNeighbour(board, *h, [&](int, Hexagon* neighbour) { formGroup(neighbour, list, board); });
}

void Stabilizer::GravityGroupStabilizer::formSubGroup(Hexagon* h, const std::vector<Hexagon*>& group,
                                                      std::vector<Hexagon*>& list, const Board& board) const {
    if (!h || !h->isTaken() || !listed(group, h) || isGrouped(h) || listed(list, h)) return;
    list.push_back(h);
    forEachNeighbour(board, *h, [&](int, Hexagon* neighbour) { formSubGroup(neighbour, group, list, board); });
}

void Stabilizer::GravityGroupStabilizer::activateGroupHighlight(Board& board) const {
    for (Hexagon* h : board.getAllHexagons())
        if (Hexagon::View* view = h->getView()) view->setOverlayDraw(Hexagon::View::Overlay::NONE);
    for (const FallGroup& group : groups_)
        for (Hexagon* cell : group.getGroup()) {
            assert(cell->isTaken() && "a highlighted group cell holds no scale");
            if (Hexagon::View* view = cell->getView())
                view->setOverlayDraw(Hexagon::View::Overlay::LINE, outlineSides(board, group, *cell));
        }
}

std::array<float, 6> Stabilizer::GravityGroupStabilizer::outlineSides(const Board& board, const FallGroup& group,
                                                                      const Hexagon& cell) const {
    std::array<float, 6> sides{};
    forEachNeighbour(board, cell, [&](int i, Hexagon* neighbour) {
        if (group.contains(neighbour)) sides[static_cast<std::size_t>((i + 4) % 6)] = 1.0f;
    });
    return sides;
}

} // namespace tessaria::boards
