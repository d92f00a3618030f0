/*
 * Plays turns by itself on a hexagonal board, choosing at random among the plays that fit.
 * Construction enumerates the walk shapes once and tabulates the grid's neighbours; after that a
 * turn goes findValidPlays, analyze, play. The scan fills playables with pointers into topologies,
 * analyze turns one entry into play_, and play lays it cell by cell. Because those pointers are
 * kept between calls, topologies must stay unchanged from a scan to the play that follows it.
 */
#include "game/turk/SimpleTurk.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

namespace tessaria6::turk {

using tessaria::boards::PlayChain;

namespace {

const platform::Logger topologyLog{"Topology"};

} // namespace

SimpleTurk::Hexagon* SimpleTurk::neighbour(const Board& board, const Hexagon& cell, int side) {
    const auto& offset = tessaria::boards::Cells::NEIGHBOUR_OFFSETS[static_cast<std::size_t>(side)];
    return board.getHexagon(cell.getRow() + offset.rows, cell.getCol() + offset.cols);
}

// ---- Topology ---------------------------------------------------------------------------------

SimpleTurk::Topology::Topology(int size) : size(size) { sides.reserve(static_cast<std::size_t>(size)); }

void SimpleTurk::Topology::debug() const {
    std::string text;
    for (int side : sides) text += std::to_string(side) + " ";
    topologyLog.debug("sides {}", text);
}

SimpleTurk::Hexagon* SimpleTurk::Topology::next(const Board& board, Hexagon* cell, int n, int first) const {
    // Ends on whichever comes first: n steps, the last side, or a null cell. With sides (0, 1, 2),
    // first 1 and n 5, it takes sides 1 and 2 and returns the cell reached.
    for (int i = first; cell && i < first + n && i < static_cast<int>(sides.size()); ++i)
        cell = neighbour(board, *cell, sides[static_cast<std::size_t>(i)]);
    return cell;
}

bool SimpleTurk::Topology::walk(const Board& board, Hexagon* cell, std::vector<Hexagon*>& out) const {
    out.clear();
    out.push_back(cell);
    for (int side : sides) {
        cell = neighbour(board, *cell, side);
        if (!Hexagon::isPresent(cell)) return false;
        out.push_back(cell);
    }
    return true;
}

bool SimpleTurk::takesSlot(const Board& board, const Hexagon* cell, int slot, std::span<const Hexagon* const> path) {
    if (!board.isHexagonReleased(cell)) return false;
    // The first cell of a walk has an empty path and skips both tests, so slot - 1 is asked about
    // only when a cell came before. Later cells must be new to the walk and lie where the chain's
    // shape goes.
    if (!path.empty() && (std::find(path.begin(), path.end(), cell) != path.end() ||
                          !board.isHexagonMorphologyCompatible(slot - 1, *path.back(), *cell)))
        return false;
    const PlayChain& chain = board.getPlayChain();
    return board.isHexagonPlayScaleCompatible(cell, chain.getScaleKind(slot)) &&
           board.isHexagonPlayScaleItemCompatible(cell, chain.getTrigger(slot));
}

bool SimpleTurk::Topology::isPlayableOn(const Board& board, const Hexagon& start) const {
    const int first = board.getPlayChain().getNext();
    std::array<const Hexagon*, MAX_CELLS> cells{};
    assert(size < MAX_CELLS && "a chain of at most eight scales");
    const Hexagon* cell = &start;
    for (int i = 0; i <= size; ++i) {
        // Entry i is filled only once its cell fits, so the span handed to takesSlot covers
        // exactly the i cells already accepted. With getNext() at 0 and two sides, slots 0, 1 and
        // 2 are tested.
        if (i > 0) cell = neighbour(board, *cells[static_cast<std::size_t>(i - 1)], sides[static_cast<std::size_t>(i - 1)]);
        if (!takesSlot(board, cell, first + i, std::span(cells.data(), static_cast<std::size_t>(i)))) return false;
        cells[static_cast<std::size_t>(i)] = cell;
    }
    return true;
}

bool SimpleTurk::Topology::tryPlayOn(const Board& board, Hexagon& cell) {
    if (!isPlayableOn(board, cell)) return false;
    validPlacements.push_back(&cell);
    return true;
}

bool SimpleTurk::Topology::playOn(Board& board, Hexagon& start) const {
    Hexagon* cell = &start;
    // Lays before it steps, so k sides give k + 1 scales, and the exit test comes before sides[i]
    // is read. Fit is checked only by the asserts: the caller must pass a start that fits on the
    // board as it stands now.
    for (int i = 0;; ++i) {
        assert(Hexagon::isPresent(cell) && "a walk that fitted leaves the board");
        topologyLog.debug("{} laid", cell->toString());
        assert(board.canPlayOn(cell) && "a walk that fitted is refused");
        board.play(*cell);
        if (i >= static_cast<int>(sides.size())) break;
        cell = neighbour(board, *cell, sides[static_cast<std::size_t>(i)]);
    }
    return true;
}

// ---- SimpleTurk -------------------------------------------------------------------------------

int SimpleTurk::countOf(int playChainLength) {
    // Six choices for the first step and five for each later one, since turning straight back is
    // barred: a chain of 3 gives 6 * 5 = 30 shapes, a chain of 4 gives 150.
    int count = 6;
    for (int i = 2; i < playChainLength; ++i) count *= 5;
    return count;
}

SimpleTurk::SimpleTurk(Board& board, platform::Random& random)
    : board(board), random(random), playChainLength(board.getPlayChain().getChainSize()),
      topologyLength(playChainLength - 1), topologyCount(countOf(playChainLength)) {
    assert(playChainLength > 2 && "the automatic player lays chains of three scales or more");
    topologies.reserve(static_cast<std::size_t>(topologyCount));
    // A virtual call from a constructor runs this class's own version, whatever a subclass
    // overrides.
    findTopologies();
    // Indexed by positionOf: with 10 columns, row 3, column 4 is entry 34. Positions without a
    // cell keep six nulls.
    neighbours.assign(static_cast<std::size_t>(board.getRows() * board.getCols()), {});
    for (Hexagon* cell : board.getAllHexagons())
        for (int side = 0; side < 6; ++side)
            neighbours[static_cast<std::size_t>(positionOf(*cell))][static_cast<std::size_t>(side)] =
                neighbour(board, *cell, side);
}

void SimpleTurk::findTopologies() {
    topologies.clear();
    std::vector<int> buffer(static_cast<std::size_t>(topologyLength));
    for (int side = 0; side < 6; ++side) {
        buffer[0] = side;
        fillTopology(buffer, 0);
    }
    assert(static_cast<int>(topologies.size()) == topologyCount && "every shape of the chain");
}

// index is the last position already filled. Sides are tried in rising order, and scanFrom depends
// on that order to compute a shape's place in topologies.
void SimpleTurk::fillTopology(std::vector<int>& buffer, int index) {
    if (index >= topologyLength - 1) {
        createTopology(buffer, index);
        return;
    }
    const int back = convertSide(buffer[static_cast<std::size_t>(index)]);
    for (int side = 0; side < 6; ++side) {
        if (side == back) continue;
        buffer[static_cast<std::size_t>(index + 1)] = side;
        fillTopology(buffer, index + 1);
    }
}

void SimpleTurk::createTopology(const std::vector<int>& buffer, int index) {
    Topology& topology = topologies.emplace_back(topologyLength);
    for (int i = 0; i <= index; ++i) topology.add(buffer[static_cast<std::size_t>(i)]);
    assert(topology.isCompleted() && "a shape with a side per step");
}

void SimpleTurk::findValidPlays() {
    playables.clear();
    playableEntry.assign(static_cast<std::size_t>(board.getRows() * board.getCols()), -1);
    for (Topology& topology : topologies) topology.clear();
    for (Hexagon* cell : board.getAllHexagons()) {
        if (!board.canPlayOn(cell)) continue;
        std::array<const Hexagon*, MAX_CELLS> path{};
        path[0] = cell;
        if (!takesSlot(board, cell, board.getPlayChain().getNext(), {})) continue;
        scanFrom(*cell, path, 1, 0, 0);
    }
}

// The shapes share their first steps, in the order they were enumerated: walking the tree of
// steps tests each step once for all the shapes that take it, and a step that does not fit
// prunes every shape that goes on from it. The fitting shapes come out in enumeration order.
void SimpleTurk::scanFrom(Hexagon& start, std::array<const Hexagon*, MAX_CELLS>& path, int steps, int index,
                          int previous) {
    if (steps > topologyLength) {
        Topology& topology = topologies[static_cast<std::size_t>(index)];
        topology.validPlacements.push_back(&start);
        int& entry = playableEntry[static_cast<std::size_t>(positionOf(start))];
        // The first shape that fits on this start opens its entry and is added at once, so no list
        // in playables is empty; analyzeAtRandom relies on that.
        if (entry < 0) {
            entry = static_cast<int>(playables.size());
            playables.emplace_back(&start, std::vector<const Topology*>{});
        }
        playables[static_cast<std::size_t>(entry)].second.push_back(&topology);
        return;
    }
    // Shapes below each choice of this step: 5 per step still to come.
    int below = 1;
    for (int s = steps; s < topologyLength; ++s) below *= 5;
    const int slot = board.getPlayChain().getNext() + steps;
    // rank counts the permitted sides, fitting or not, because shapes that do not fit still hold
    // places in topologies. For a chain of 4, sides (1, 5, 3) give 1 * 25, then 4 * 5 as side 4 is
    // skipped, then 2 * 1 as side 2 is skipped: index 47.
    int rank = 0;
    for (int side = 0; side < 6; ++side) {
        if (steps > 1 && side == convertSide(previous)) continue;
        const Hexagon* next = neighbourOf(*path[static_cast<std::size_t>(steps - 1)], side);
        if (next && takesSlot(board, next, slot, std::span(path.data(), static_cast<std::size_t>(steps)))) {
            path[static_cast<std::size_t>(steps)] = next;
            scanFrom(start, path, steps + 1, index + rank * below, side);
        }
        ++rank;
    }
}

const std::vector<const SimpleTurk::Topology*>* SimpleTurk::playablesOf(const Hexagon* cell) const {
    if (!Hexagon::isPresent(cell)) return nullptr;
    const int position = positionOf(*cell);
    // Before the first scan the table is empty, so the answer is null here. The test on first
    // below rejects a cell of another board at the same position.
    if (position < 0 || position >= static_cast<int>(playableEntry.size())) return nullptr;
    const int entry = playableEntry[static_cast<std::size_t>(position)];
    if (entry < 0 || playables[static_cast<std::size_t>(entry)].first != cell) return nullptr;
    return &playables[static_cast<std::size_t>(entry)].second;
}

void SimpleTurk::analyzeAtRandom() {
    if (playables.empty()) {
        play_ = Play::NONE;
        return;
    }
    // The start cell is drawn first, then one of its shapes, so plays are not equally likely: if
    // one cell has 1 shape and another has 9, the lone shape comes up half the time and each of
    // the others 1 time in 18.
    const auto& [cell, list] = playables[static_cast<std::size_t>(random.nextInt(static_cast<int>(playables.size())))];
    const Topology* topology = list[static_cast<std::size_t>(random.nextInt(static_cast<int>(list.size())))];
    play_ = Play{topology, cell};
}

void SimpleTurk::analyze() { analyzeAtRandom(); }

void SimpleTurk::play() {
    if (play_.isNone()) return;
    // play_ holds a const cell, so the writable one is fetched by its coordinates. play_ is not
    // cleared afterwards, and getPlay still tells what was laid.
    Hexagon* start = board.getHexagon(play_.hexagon->getRow(), play_.hexagon->getCol());
    assert(start == play_.hexagon && "the play's start cell lies on this board");
    play_.topology->playOn(board, *start);
}

} // namespace tessaria6::turk
