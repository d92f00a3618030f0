#pragma once
// The rules of a level played without play chains, as the turn controller asks them: whether a
// single click, a swap or a chain click is accepted (each tried on a copy of the board), whether
// the board still offers an accepted click, and how it is filled. The level's rules objects
// implement it; the controller only runs the clicks, the animations and the refill.

#include "platform/core/json/Record.h"
#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"
#include <array>
#include <span>
#include <string_view>

namespace tessaria::controllers {

class SpecialClickMode {
public:
    enum class Kind { SINGLE_CLICK, SWAP, CHAIN_CLICK };

    virtual ~SpecialClickMode() = default;
    virtual Kind getKind() const = 0;

    // The board offers at least one accepted click.
    virtual bool allowsSpecialClickCombination(boards::Board& board) = 0;
    // Fills up to about `count` empty cells; unforced, a fill that finds no arrangement with an
    // accepted click places nothing. `fill(1.0f)` fills the whole board (forced).
    virtual void fill(int count, bool force) = 0;
    virtual void fill(float share) = 0;
    // The share of cells that are not empty visible cells.
    virtual float getFillPercentage() const = 0;
    // The board settles downwards: refilled scales fall in from the top.
    virtual bool isGoingDown() const = 0;

    // Single click: removing this cell's scale lets its column close up into a chain.
    virtual bool clickYieldsCombination(const boards::Hexagon& hexagon) = 0;
    // Swap: exchanging the two cells' scales forms a chain.
    virtual bool clickYieldsCombination(const boards::Hexagon& a, const boards::Hexagon& b) = 0;
    // Chain click: the cell's group is long enough to be a chain.
    virtual bool clickOnChain(const boards::Hexagon& hexagon) = 0;

    virtual void dispose() = 0;
};

// Failed checks and log lines name the constant.
using platform::json::operator<<;

} // namespace tessaria::controllers

template <> struct platform::json::EnumTraits<tessaria::controllers::SpecialClickMode::Kind> {
    static constexpr std::string_view typeName = "tessaria.controllers.SpecialClickMode.Kind";
    static std::span<const EnumConstant<tessaria::controllers::SpecialClickMode::Kind>> constants() {
        using E = tessaria::controllers::SpecialClickMode::Kind;
        static constexpr std::array<EnumConstant<E>, 3> table{{
            {"SINGLE_CLICK", E::SINGLE_CLICK},
            {"SWAP", E::SWAP},
            {"CHAIN_CLICK", E::CHAIN_CLICK},
        }};
        return table;
    }
};

