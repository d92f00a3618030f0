#pragma once
// What the last chain search found: the conquered groups in the order the search reached them,
// every cell of them, the cells touching them (the periphery), and snapshots of both for the
// animations. The lists and the snapshot cells (from the pool) are kept and reused from search to
// search, so that a search, run for every play the automatic player weighs, neither allocates nor
// hands cells back and forth once warm; the cells go back to the pool with the results. A snapshot
// stays valid until the next `clear` (the periphery's, until the next `clearPeriphery`).

#include "series/boards/Hexagon.h"

#include <array>
#include <span>
#include <vector>

namespace tessaria::boards {

class Board;

class FindChainResults {
public:
    using Chain = std::vector<Hexagon*>;

    explicit FindChainResults(HexagonPool& pool) : chainSnapshots_(pool), peripherySnapshots_(pool) {}
    FindChainResults(const FindChainResults&) = delete;
    FindChainResults& operator=(const FindChainResults&) = delete;

    // Keeps a copy of the group and a snapshot of each of its cells.
    void addChain(std::span<Hexagon* const> cells);
    // Forgets everything and gives every snapshot back to the pool.
    void clear();
    void dispose() { clear(); }
    void clearPeriphery();
    // Lists once every cell of the board touching a chain that is in no chain, whatever it holds.
    void computePeriphery(const Board& board);

    bool isEmpty() const { return chainCount_ == 0; }
    std::span<const Chain> getChains() const { return {chains_.data(), chainCount_}; }
    std::span<const Chain> getAllChains() const { return getChains(); }
    const std::vector<Hexagon*>& getAllHexagons() const { return allHexagonsInChains_; }
    const std::vector<Hexagon*>& getAllHexagonsCloned() const { return allHexagonsInChainsCloned_; }
    const std::vector<Hexagon*>& getPeriphery() const { return periphery_; }
    const std::vector<Hexagon*>& getPeripheryCloned() const { return peripheryCloned_; }

    bool isInChains(const Hexagon* hexagon) const;
    // Whether a snapshot of a found chain has h's kind and stands next to h's position; it answers
    // from the snapshots, so even after the chain cells have been emptied.
    bool hasSameColorChainAdjacentTo(const Hexagon* hexagon) const;

private:
    // Cells from the pool held for snapshots; `clear` only marks them free for the next search.
    class Snapshots {
    public:
        explicit Snapshots(HexagonPool& pool) : pool_(pool) {}
        ~Snapshots() {
            for (Hexagon* cell : cells_) Hexagon::free(pool_, cell);
        }
        Snapshots(const Snapshots&) = delete;
        Snapshots& operator=(const Snapshots&) = delete;

        Hexagon* take(const Hexagon& cell) {
            if (used_ == cells_.size()) cells_.push_back(Hexagon::createHexagon(pool_));
            Hexagon* snapshot = cells_[used_++];
            cell.copySnapshotInto(*snapshot);
            return snapshot;
        }
        void clear() { used_ = 0; }

    private:
        HexagonPool& pool_;
        std::vector<Hexagon*> cells_;
        std::size_t used_ = 0;
    };

    Snapshots chainSnapshots_;
    Snapshots peripherySnapshots_;
    // Chains beyond `chainCount_` are kept empty for reuse, so a search allocates nothing once warm.
    std::vector<Chain> chains_;
    std::size_t chainCount_ = 0;
    std::vector<Hexagon*> allHexagonsInChains_;
    std::vector<Hexagon*> allHexagonsInChainsCloned_;
    std::vector<Hexagon*> periphery_;
    std::vector<Hexagon*> peripheryCloned_;
};

} // namespace tessaria::boards
