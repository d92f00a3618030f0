#pragma once
// What the last chain search found: the conquered groups in the order the search reached them,
// every cell of them, the cells touching them (the periphery), and pooled snapshots of both for
// the animations. The lists are kept and reused from search to search.

#include "series/boards/Hexagon.h"

#include <array>
#include <span>
#include <vector>

namespace tessaria::boards {

class Board;

class FindChainResults {
public:
    using Chain = std::vector<Hexagon*>;

    explicit FindChainResults(HexagonPool& pool) : pool_(pool) {}
    ~FindChainResults() { clear(); }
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
    void freeAll(std::vector<Hexagon*>& snapshots);

    HexagonPool& pool_;
    // Chains beyond `chainCount_` are kept empty for reuse, so a search allocates nothing once warm.
    std::vector<Chain> chains_;
    std::size_t chainCount_ = 0;
    std::vector<Hexagon*> allHexagonsInChains_;
    std::vector<Hexagon*> allHexagonsInChainsCloned_;
    std::vector<Hexagon*> periphery_;
    std::vector<Hexagon*> peripheryCloned_;
};

} // namespace tessaria::boards
