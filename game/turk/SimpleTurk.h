#pragma once
// The automatic player's base: every shape a play chain of the board's chain size can take on the
// hexagonal grid (a topology: a walk of steps over the six neighbour sides), which of them fit
// when started on each cell, one play picked at random among those that fit, and the laying of a
// play on the board cell by cell. It works on a bare board: no views, animations or turn
// controller.
//
// A walk from a start cell s with sides (a1, ..., ak) visits s, then the neighbour of s on side
// a1, then that cell's neighbour on side a2, and so on: one cell per scale of the chain. Two
// consecutive sides are never opposite, but a walk of three or more steps can still come back to
// a cell it passed (sides 0, 2, 4 return to the start). A play is only ever a walk of distinct
// cells each of which can take the scale that lands on it (restriction, token, shape): laying
// any other walk would put two scales on one cell or a scale where the board refuses it.
//
// Side indexes follow `Board::loadAdjacentCoordinates`: 0 = (r-2, c), 1 = (r-1, c+1),
// 2 = (r+1, c+1), 3 = (r+2, c), 4 = (r+1, c-1), 5 = (r-1, c-1); side a and side a+3 (mod 6) are
// opposite.
//
// The caller scans (`findValidPlays`), analyses and plays once per turn, and scans again after
// the board has changed.

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "series/boards/Board.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace tessaria6::turk {

class SimpleTurk {
public:
    using Board = tessaria::boards::Board;
    using Hexagon = tessaria::boards::Hexagon;

    class Topology {
    public:
        // Size 0, no sides: the topology of `Play::NONE`.
        static const Topology NONE;

        explicit Topology(int size);
        virtual ~Topology() = default;

        virtual void add(int side) { sides.push_back(side); }
        // Forgets the start cells of the last scan.
        virtual void clear() { validPlacements.clear(); }
        virtual void debug() const;
        virtual bool isCompleted() const { return static_cast<int>(sides.size()) == size; }
        // The cell reached after n steps from `cell`, following the sides from the first (from
        // `sides[first]`); stops early when the sides run out. Null when a step leaves the board.
        virtual Hexagon* next(const Board& board, Hexagon* cell, int n) const { return next(board, cell, n, 0); }
        virtual Hexagon* next(const Board& board, Hexagon* cell, int n, int first) const;
        // Lays the whole walk on the board with the board's play chain; true.
        virtual bool playOn(Board& board, Hexagon& cell) const;
        // `isPlayableOn`; a start cell that fits is also noted in `validPlacements`.
        virtual bool tryPlayOn(const Board& board, Hexagon& cell);

        // Whether the board's play chain, from its next slot, can be laid along this walk from
        // `cell`: every cell exists, is released, appears once on the walk and accepts its slot.
        bool isPlayableOn(const Board& board, const Hexagon& cell) const;
        // The cells of the walk from `cell`, written into `out` (capacity size + 1); false when a
        // step leaves the board.
        bool walk(const Board& board, Hexagon* cell, std::vector<Hexagon*>& out) const;

        int size;
        std::vector<int> sides;
        std::vector<Hexagon*> validPlacements;

    private:
        Topology() : size(0) {}
    };

    // A topology and its start cell. The absence of a play is `Play::NONE`, tested with `isNone`.
    struct Play {
        static const Play NONE;
        const Topology* topology = &Topology::NONE;
        const Hexagon* hexagon = &Hexagon::NONE;
        bool isNone() const { return topology == &Topology::NONE || hexagon == &Hexagon::NONE; }
    };

    // The start cells on which at least one topology fits, each with those topologies in
    // enumeration order; cells in the order the scan met them.
    using Playables = std::vector<std::pair<Hexagon*, std::vector<const Topology*>>>;

    // The chain size is read from the board's play chain now; it must be 3 or more.
    SimpleTurk(Board& board, platform::Random& random);
    virtual ~SimpleTurk() = default;
    SimpleTurk(const SimpleTurk&) = delete;
    SimpleTurk& operator=(const SimpleTurk&) = delete;

    // Picks `play` at random among `playables`, or `Play::NONE` when none fits.
    virtual void analyze();
    virtual void findTopologies();
    // Lays `play` on the board; nothing for `Play::NONE`.
    virtual void play();
    virtual void scan() { findValidPlays(); }

    // Rebuilds `playables` and every topology's `validPlacements`.
    void findValidPlays();
    static int convertSide(int side) { return side < 3 ? side + 3 : side - 3; }
    // The most cells a chain lays.
    static constexpr int MAX_CELLS = 8;

    // Whether `cell` can take the chain's slot `slot` after the cells of `path` (the last of them
    // its neighbour): released, not on the path, where the chain's shape goes, of a colour and
    // token the cell accepts.
    static bool takesSlot(const Board& board, const Hexagon* cell, int slot, std::span<const Hexagon* const> path);
    // The neighbour of a cell on a side, or null off the board.
    static Hexagon* neighbour(const Board& board, const Hexagon& cell, int side);
    // The same from the table this player made of the board's grid (which a level never changes).
    Hexagon* neighbourOf(const Hexagon& cell, int side) const {
        return neighbours[static_cast<std::size_t>(positionOf(cell))][static_cast<std::size_t>(side)];
    }
    static int countOf(int playChainLength);

    const std::vector<Topology>& getTopologies() const { return topologies; }
    const Playables& getPlayables() const { return playables; }
    const Play& getPlay() const { return play_; }
    int getPlayChainLength() const { return playChainLength; }

protected:
    void fillTopology(std::vector<int>& buffer, int index);
    void createTopology(const std::vector<int>& buffer, int index);
    void scanFrom(Hexagon& start, std::array<const Hexagon*, MAX_CELLS>& path, int steps, int index, int previous);
    // The topologies that fit on a start cell in the last scan, or null.
    const std::vector<const Topology*>* playablesOf(const Hexagon* cell) const;
    int positionOf(const Hexagon& cell) const { return cell.getRow() * board.getCols() + cell.getCol(); }
    // The random choice of the base class.
    void analyzeAtRandom();

    Board& board;
    platform::Random& random;
    int playChainLength;
    int topologyLength;
    int topologyCount;
    std::vector<Topology> topologies;
    Playables playables;
    // The six neighbours of every board position.
    std::vector<std::array<Hexagon*, 6>> neighbours;
    // For each board position, its entry in `playables`, or -1.
    std::vector<int> playableEntry;
    Play play_;
    platform::Logger log{"SimpleTurk"};
};

inline const SimpleTurk::Topology SimpleTurk::Topology::NONE{};
inline const SimpleTurk::Play SimpleTurk::Play::NONE{};

} // namespace tessaria6::turk
