/*
 * Collects the groups of one search and answers questions about them. Each `addChain` feeds three
 * lists: the group itself, the flat list of cells and their snapshots. `computePeriphery` reads
 * the flat list, so it belongs after the last `addChain`; `clear` has to come before the next
 * search, or its groups are added to the old ones.
 */
#include "series/boards/FindChainResults.h"

#include "series/boards/Board.h"

#include <algorithm>

namespace tessaria::boards {
void FindChainResults::addChain(std::span<Hexagon* const> cells) {
    // A new slot is made only when all are in use; otherwise an emptied one is filled again with
    // its old capacity.
    if (chainCount_ == chains_.size()) chains_.emplace_back();
    chains_[chainCount_++].assign(cells.begin(), cells.end());
    allHexagonsInChains_.insert(allHexagonsInChains_.end(), cells.begin(), cells.end());
    for (const Hexagon* cell : cells) allHexagonsInChainsCloned_.push_back(chainSnapshots_.take(*cell));
}

void FindChainResults::clear() {
    for (std::size_t i = 0; i < chainCount_; ++i) chains_[i].clear();
    chainCount_ = 0;
    allHexagonsInChains_.clear();
    allHexagonsInChainsCloned_.clear();
    chainSnapshots_.clear();
    clearPeriphery();
}

void FindChainResults::clearPeriphery() {
    periphery_.clear();
    peripheryCloned_.clear();
    peripherySnapshots_.clear();
}

bool FindChainResults::isInChains(const Hexagon* hexagon) const {
    return std::find(allHexagonsInChains_.begin(), allHexagonsInChains_.end(), hexagon) != allHexagonsInChains_.end();
}

void FindChainResults::computePeriphery(const Board& board) {
    clearPeriphery();
    board.collectPeriphery(allHexagonsInChains_, periphery_);
    for (const Hexagon* cell : periphery_) peripheryCloned_.push_back(peripherySnapshots_.take(*cell));
}

bool FindChainResults::hasSameColorChainAdjacentTo(const Hexagon* hexagon) const {
    if (!hexagon) return false;
    for (const Hexagon* snapshot : allHexagonsInChainsCloned_) {
        // The kind is compared first, so the neighbour positions are tried only for snapshots that
        // can match.
        if (snapshot->getScaleKind() != hexagon->getScaleKind()) continue;
        for (const Cells::Offset offset : Cells::NEIGHBOUR_OFFSETS)
            if (hexagon->getRow() == snapshot->getRow() + offset.rows &&
                hexagon->getCol() == snapshot->getCol() + offset.cols)
                return true;
    }
    return false;
}

} // namespace tessaria::boards
