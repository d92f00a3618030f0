#include "series/boards/FindChainResults.h"

#include "series/boards/Board.h"

#include <algorithm>

namespace tessaria::boards {
namespace {

bool listed(const std::vector<Hexagon*>& cells, const Hexagon* hexagon) {
    return std::find(cells.begin(), cells.end(), hexagon) != cells.end();
}

} // namespace

void FindChainResults::addChain(std::span<Hexagon* const> cells) {
    if (chainCount_ == chains_.size()) chains_.emplace_back();
    chains_[chainCount_++].assign(cells.begin(), cells.end());
    for (Hexagon* cell : cells) {
        allHexagonsInChains_.push_back(cell);
        allHexagonsInChainsCloned_.push_back(cell->makeClone(pool_));
    }
}

void FindChainResults::freeAll(std::vector<Hexagon*>& snapshots) {
    for (Hexagon* snapshot : snapshots) Hexagon::free(pool_, snapshot);
    snapshots.clear();
}

void FindChainResults::clear() {
    for (std::size_t i = 0; i < chainCount_; ++i) chains_[i].clear();
    chainCount_ = 0;
    allHexagonsInChains_.clear();
    freeAll(allHexagonsInChainsCloned_);
    clearPeriphery();
}

void FindChainResults::clearPeriphery() {
    periphery_.clear();
    freeAll(peripheryCloned_);
}

bool FindChainResults::isInChains(const Hexagon* hexagon) const { return listed(allHexagonsInChains_, hexagon); }

void FindChainResults::computePeriphery(const Board& board) {
    clearPeriphery();
    board.collectPeriphery(allHexagonsInChains_, periphery_);
    for (const Hexagon* cell : periphery_) peripheryCloned_.push_back(cell->makeClone(pool_));
}

bool FindChainResults::hasSameColorChainAdjacentTo(const Hexagon* hexagon) const {
    if (!hexagon) return false;
    for (const Hexagon* snapshot : allHexagonsInChainsCloned_) {
        if (snapshot->getScaleKind() != hexagon->getScaleKind()) continue;
        for (const Cells::Offset offset : Cells::NEIGHBOUR_OFFSETS)
            if (hexagon->getRow() == snapshot->getRow() + offset.rows &&
                hexagon->getCol() == snapshot->getCol() + offset.cols)
                return true;
    }
    return false;
}

} // namespace tessaria::boards
