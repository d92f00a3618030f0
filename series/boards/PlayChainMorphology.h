#pragma once
// The shape a chain must follow on the board: one link code per pair of consecutive slots,
// naming the step from the cell of slot i to the cell of slot i + 1.
//
// Link codes, in doubled-row coordinates: 0 (r+2, c), 1 (r+1, c+1), 3 (r-1, c+1), 4 (r-2, c),
// 5 (r-1, c-1), 7 (r+1, c-1); 2 and 6 are no step. The reverse of k is k+4 (mod 8); rotating by
// one neighbour walks the cycle 0, 1, 3, 4, 5, 7.
//
//  - `PlayChainMorphology::DEFAULT`: no prescribed shape, recognised by identity;
//  - `PlayChainMorphology::FullSet`: every self-avoiding shape of one size, for a level's chains.

#include "framework/types/SimplePair.h"
#include "platform/core/Random.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaria::boards {

class PlayChainMorphology {
public:
    using RowCol = zoltra::types::SimplePair<int, int>;

    // Room for chains of up to 16 slots; the game deals 3 to 5.
    static constexpr int MAX_LINKS = 15;
    static constexpr int LINK_CODES = 8;

    static const PlayChainMorphology DEFAULT;

    class FullSet;

    // A shape for `cellCount` cells, every link 0.
    constexpr explicit PlayChainMorphology(int cellCount) { resize(cellCount); }
    explicit PlayChainMorphology(std::span<const int> codes);

    constexpr void resize(int cellCount) {
        if (cellCount <= 1 || cellCount - 1 > MAX_LINKS)
            throw std::length_error("a chain shape needs 2 to 16 cells, not " + std::to_string(cellCount));
        linkCount_ = cellCount - 1;
        links_.fill(0);
    }
    void set(int index, int code);
    void set(std::span<const int> codes);

    int getLinkCount() const { return linkCount_; }
    std::span<const int> getLinks() const { return {links_.data(), static_cast<std::size_t>(linkCount_)}; }
    // The step from slot i to slot j = i + 1.
    int getLeftLink(int i, int j) const;
    // The step from slot j = i + 1 back to slot i.
    int getRightLink(int i, int j) const;
    // The links turned one neighbour further; this shape is unchanged.
    std::vector<int> getRotated() const;
    bool isCompatible(std::span<const int> codes) const;
    std::string toString() const;

    static PlayChainMorphology createLinearHorizontal(int cellCount);
    static int getRightRotatedLink(int code);
    static int reverseLink(int code);
    // Moves the position by the code's step; codes without a step leave it where it is.
    static void transformRowCol(int code, RowCol& rowCol);
    static bool isStep(int code) { return code >= 0 && code < LINK_CODES && code != 2 && code != 6; }

private:
    void checkIndex(int i, int j) const;
    static void checkCode(int code);

    std::array<int, MAX_LINKS> links_{};
    int linkCount_ = 0;
};

inline constexpr PlayChainMorphology PlayChainMorphology::DEFAULT{2};

// Every shape of one size, formed once per level that deals shaped chains. Shapes are referred to
// by address: they stay valid until the next `form`.
class PlayChainMorphology::FullSet {
public:
    // The six steps, in the order shapes are formed.
    static constexpr std::array<int, 6> DIRECTIONS{0, 1, 3, 4, 5, 7};

    void form(int cellCount);
    const std::vector<PlayChainMorphology>& get() const { return set_; }
    // A shape drawn uniformly from the set; `DEFAULT` while the set is empty.
    const PlayChainMorphology& getRandom(platform::Random& random) const;
    // The first shape with exactly these links, or null.
    const PlayChainMorphology* find(std::span<const int> codes) const;

    // The steps of forming, callable on their own.
    void addRowCol(int row, int col);
    bool isRowColTaken(int row, int col) const;
    void registerSet();
    void transformRowCol(int code, int row, int col);
    static int getRightLink(int code) { return reverseLink(code); }

private:
    void form(std::span<const int> directions, int row, int col, int linksLeft);

    std::vector<PlayChainMorphology> set_;
    std::vector<int> stack_;
    std::vector<int> takenRows_;
    std::vector<int> takenCols_;
    RowCol rowCol_{0, 0};
    int nextRow_ = -1;
    int nextCol_ = -1;
};

} // namespace tessaria::boards
