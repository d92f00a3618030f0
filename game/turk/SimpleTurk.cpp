#include "game/turk/SimpleTurk.h"

#include <algorithm>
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

bool SimpleTurk::Topology::isPlayableOn(const Board& board, const Hexagon& start) const {
    const PlayChain& chain = board.getPlayChain();
    const int first = chain.getNext();
    // At most five cells: a fixed array keeps the scan free of allocations.
    const Hexagon* cells[8]{};
    const int count = size + 1;
    assert(count <= 8 && "a chain of at most seven scales");
    const Hexagon* cell = &start;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            cell = neighbour(board, *cells[i - 1], sides[static_cast<std::size_t>(i - 1)]);
            if (!board.isHexagonReleased(cell)) return false;
            if (std::find(cells, cells + i, cell) != cells + i) return false;
            if (!board.isHexagonMorphologyCompatible(first + i - 1, *cells[i - 1], *cell)) return false;
        } else if (!board.isHexagonReleased(cell)) {
            return false;
        }
        const int slot = first + i;
        if (!board.isHexagonPlayScaleCompatible(cell, chain.getScaleKind(slot)) ||
            !board.isHexagonPlayScaleItemCompatible(cell, chain.getTrigger(slot)))
            return false;
        cells[i] = cell;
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
    int count = 6;
    for (int i = 2; i < playChainLength; ++i) count *= 5;
    return count;
}

SimpleTurk::SimpleTurk(Board& board, platform::Random& random)
    : board(board), random(random), playChainLength(board.getPlayChain().getChainSize()),
      topologyLength(playChainLength - 1), topologyCount(countOf(playChainLength)) {
    assert(playChainLength > 2 && "the automatic player lays chains of three scales or more");
    topologies.reserve(static_cast<std::size_t>(topologyCount));
    findTopologies();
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
        std::vector<const Topology*>* list = nullptr;
        for (Topology& topology : topologies) {
            if (!topology.tryPlayOn(board, *cell)) continue;
            if (!list) {
                playableEntry[static_cast<std::size_t>(positionOf(*cell))] = static_cast<int>(playables.size());
                list = &playables.emplace_back(cell, std::vector<const Topology*>{}).second;
            }
            list->push_back(&topology);
        }
    }
}

const std::vector<const SimpleTurk::Topology*>* SimpleTurk::playablesOf(const Hexagon* cell) const {
    if (!Hexagon::isPresent(cell)) return nullptr;
    const int position = positionOf(*cell);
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
    const auto& [cell, list] = playables[static_cast<std::size_t>(random.nextInt(static_cast<int>(playables.size())))];
    const Topology* topology = list[static_cast<std::size_t>(random.nextInt(static_cast<int>(list.size())))];
    play_ = Play{topology, cell};
}

void SimpleTurk::analyze() { analyzeAtRandom(); }

void SimpleTurk::play() {
    if (play_.isNone()) return;
    Hexagon* start = board.getHexagon(play_.hexagon->getRow(), play_.hexagon->getCol());
    assert(start == play_.hexagon && "the play's start cell lies on this board");
    play_.topology->playOn(board, *start);
}

} // namespace tessaria6::turk
