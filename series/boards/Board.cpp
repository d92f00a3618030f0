#include "series/boards/Board.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <ostream>

namespace tessaria::boards {
namespace {

const platform::Logger boardLog{"Board"};

// Takes a cell off the stall search's path whichever way the search leaves it.
class VisitedMark {
public:
    VisitedMark(std::vector<const Hexagon*>& path, const Hexagon& cell) : path_(path) { path_.push_back(&cell); }
    ~VisitedMark() { path_.pop_back(); }
    VisitedMark(const VisitedMark&) = delete;
    VisitedMark& operator=(const VisitedMark&) = delete;

private:
    std::vector<const Hexagon*>& path_;
};

} // namespace

Board::Board(BoardContext& context, int rows, int cols)
    : context_(context), cells_(cols, rows, context.getCellPool()), findChainResults_(context.getCellPool()),
      stabilizer_(&context.getStabilizer(Stabilizer::Type::CLASSIC)), gridMap_(std::make_unique<GridMap>()), peripheryMarks_(std::make_unique<Marks>()),
      chainMap_(std::make_unique<ChainMap>()),
      slotMap_(std::make_unique<SlotMap>()) {
    adjacentHexagons_.reserve(MAX_ADJACENT_HEXAGONS);
    markAsVisited_.reserve(16);
}

Board::~Board() = default;

// ---- set-up -------------------------------------------------------------------------------

void Board::set(Stabilizer& stabilizer) {
    stabilizer_ = &stabilizer;
    stabilizer.attach(*this);
}

void Board::addGenerator(Generator& generator) {
    if (std::find(generators_.begin(), generators_.end(), &generator) != generators_.end()) return;
    generators_.push_back(&generator);
    generator.attach(*this);
}

void Board::hideCells(const PairSet& cells) {
    for (const auto& position : cells)
        if (Hexagon* h = getHexagon(position.first, position.second)) h->setVisible(false);
}

void Board::setNonPlayable(const PairSet& cells) {
    for (const auto& position : cells)
        if (Hexagon* h = getHexagon(position.first, position.second)) h->setPlayable(false);
}

void Board::reset() {
    lostCondition_ = LostCondition::NONE;
    victoryReached_ = false;
    lostEvaluator_ = defaultLostEvaluator_;
    victoryEvaluator_ = defaultVictoryEvaluator_;
}

// ---- the grid -----------------------------------------------------------------------------

void Board::loadAdjacentCoordinates(const Hexagon& hexagon, Coordinates& rows, Coordinates& cols) {
    for (std::size_t i = 0; i < Cells::NEIGHBOUR_OFFSETS.size(); ++i) {
        rows[i] = hexagon.getRow() + Cells::NEIGHBOUR_OFFSETS[i].rows;
        cols[i] = hexagon.getCol() + Cells::NEIGHBOUR_OFFSETS[i].cols;
    }
}

// ---- playing ------------------------------------------------------------------------------

void Board::play(Hexagon& hexagon, const std::function<void()>& onComplete) {
    PlayChain& chain = *playChain_;
    if (chain.isPlayCompleted()) {
        boardLog.info("a scale was laid on ({}, {}) with the chain already complete", hexagon.getRow(),
                      hexagon.getCol());
        return;
    }
    hexagon.take(chain.getNextScaleKind());
    // The slot's token goes onto a cell without one; it stays there when the scale later goes.
    if (hexagon.getTrigger() == Trigger::DEFAULT && chain.getNextTrigger() != Trigger::DEFAULT) {
        hexagon.setTrigger(chain.getNextTrigger());
        chain.setUsedTriggerNext();
    }
    currentChain_.push(&hexagon);
    chain.play(hexagon);
    lastPlayedHexagon_ = &hexagon;
    if (!chain.isPlayCompleted()) {
        setupNextPlay();
        return;
    }
    finishCompletedChain();
    // An empty completion is no completion: the play still closes.
    if (onComplete) onComplete();
    closePlay();
}

void Board::finishCompletedChain() {
    for (Hexagon* cell : currentChain_) {
        if (cell->getTrigger() == Trigger::ROCK_NON_GOAL) cell->setPeripherySensible(true);
        if (cell->getTrigger() == Trigger::GRAYBLOCK) cell->setUseAutoCounter(true, defaultAutoCounter);
    }
}

void Board::cancelPlayUpTo(const Hexagon& hexagon) {
    const int first = currentChain_.indexOf(&hexagon);
    if (first < 0) {
        boardLog.info("({}, {}) was not laid this turn: nothing to cancel", hexagon.getRow(), hexagon.getCol());
        return;
    }
    cancelledHexagons_.clear();
    for (int i = currentChain_.getSize() - 1; i >= first; --i) {
        Hexagon* cell = currentChain_.pop();
        cancelledHexagons_.push_back(cell);
        if (playChain_->isUsedTrigger(i)) cell->setTrigger(Trigger::DEFAULT);
    }
}

bool Board::hexagonInAdjacentArray(const Hexagon* hexagon) const {
    return std::find(adjacentHexagons_.begin(), adjacentHexagons_.end(), hexagon) != adjacentHexagons_.end();
}

void Board::markAdjacentHexagons(const Hexagon& hexagon) {
    clearAdjacentHexagons();
    loadAdjacentCoordinates(hexagon, adjacentRowBuffer_, adjacentColBuffer_);
    for (int i = 0; i < MAX_ADJACENT_HEXAGONS; ++i) {
        Hexagon* neighbour = getHexagon(adjacentRowBuffer_[i], adjacentColBuffer_[i]);
        // Judged for the slot that comes next: the chain has already moved on.
        if (!neighbour || !isHexagonClearedAndCompatible(neighbour)) continue;
        neighbour->setAdjacent(true);
        adjacentHexagons_.push_back(neighbour);
    }
}

void Board::clearAdjacentHexagons() {
    for (Hexagon* cell : adjacentHexagons_) {
        assert(cell && "an absent cell was marked");
        cell->setAdjacent(false);
    }
    adjacentHexagons_.clear();
}

void Board::closePlay() {
    clearAdjacentHexagons();
    clearBoardChains();
}

// ---- availability -------------------------------------------------------------------------

bool Board::isHexagonReleased(const Hexagon* h) const {
    return Hexagon::isPresent(h) && h->isVisible() && h->isReleased() && !h->isOccupiedByTrigger() &&
           h->isPlayable();
}

bool Board::isHexagonPlayScaleCompatible(const Hexagon* h, ScaleKind kind) const {
    return Hexagon::isPresent(h) && (!h->isRestricted() || h->getRestriction() == kind);
}

bool Board::isHexagonPlayScaleItemCompatible(const Hexagon* h, Trigger trigger) const {
    return Hexagon::isPresent(h) && (trigger == Trigger::DEFAULT || h->getTrigger() == Trigger::DEFAULT);
}

bool Board::isHexagonPlayScaleArrowCompatible(const Hexagon* h, Trigger trigger) const {
    return isHexagonPlayScaleItemCompatible(h, trigger);
}

bool Board::isHexagonMorphologyCompatible(const Hexagon* h) const {
    if (currentChain_.isEmpty()) return true;
    return Hexagon::isPresent(h) &&
           isHexagonMorphologyCompatible(currentChain_.getSize() - 1, *currentChain_.peek(), *h);
}

bool Board::shapeStep(int slot, const Hexagon& from, PlayChainMorphology::RowCol& to) const {
    const PlayChainMorphology& shape = playChain_->getMorphology();
    if (slot < 0 || isDefaultShape() || slot >= shape.getLinkCount()) return false;
    to.set(from.getRow(), from.getCol());
    PlayChainMorphology::transformRowCol(shape.getLeftLink(slot, slot + 1), to);
    return true;
}

bool Board::isHexagonMorphologyCompatible(int index, const Hexagon& from, const Hexagon& to) const {
    PlayChainMorphology::RowCol rowCol;
    if (!shapeStep(index, from, rowCol)) return true;
    return rowCol.first == to.getRow() && rowCol.second == to.getCol();
}

bool Board::isHexagonAdjacent(const Hexagon* h) const {
    if (!Hexagon::isPresent(h)) return false;
    assert((!h->isAdjacent() || hexagonInAdjacentArray(h)) && "a marked cell is not listed");
    return playChain_->inFirstPlay() || h->isAdjacent();
}

bool Board::isHexagonPlayScaleCompatible(const Hexagon* h) const {
    const PlayChain& chain = *playChain_;
    return isHexagonPlayScaleCompatible(h, chain.getNextScaleKind()) &&
           isHexagonPlayScaleItemCompatible(h, chain.getNextTrigger()) &&
           isHexagonPlayScaleArrowCompatible(h, chain.getNextTrigger()) && isHexagonMorphologyCompatible(h);
}

bool Board::isHexagonClearedAndCompatible(const Hexagon* h) const {
    return isHexagonReleased(h) && isHexagonPlayScaleCompatible(h);
}

bool Board::isHexagonAvailable(const Hexagon* h) const {
    return isHexagonReleased(h) && isHexagonPlayScaleCompatible(h) && isHexagonAdjacent(h);
}

bool Board::isHexagonCleared(const Hexagon* h) const { return isHexagonReleased(h) && !h->isRestricted(); }

// ---- the searches' grid map --------------------------------------------------------------
//
// The searches walk a padded copy of the grid's layout: every position of the grid plus a margin
// of two rows above and below and one column on each side, so that each neighbour (and chain
// shape) step from a position of the grid lands on a valid entry and the walks need no bounds
// tests. The copy is remade whenever the grid's layout changes. A search walks it while the grid
// holds exactly its listed cells, each at its own coordinates (as the grid always builds them);
// on a grid changed by hand the searches go cell by cell.
class Board::GridMap {
public:
    void refresh(const Cells& grid) {
        if (built_ && version_ == grid.getLayoutVersion()) return;
        built_ = true;
        version_ = grid.getLayoutVersion();
        ++generation_;
        rows_ = grid.getRows();
        cols_ = grid.getCols();
        width_ = cols_ + 2 * PAD_COLS;
        cells_.assign(static_cast<std::size_t>((rows_ + 2 * PAD_ROWS) * width_), nullptr);
        for (int row = 0; row < rows_; ++row)
            for (int col = 0; col < cols_; ++col) cells_[index(row, col)] = grid.get(row, col);
        for (std::size_t i = 0; i < Cells::NEIGHBOUR_OFFSETS.size(); ++i)
            neighbourSteps_[i] = step(Cells::NEIGHBOUR_OFFSETS[i].rows, Cells::NEIGHBOUR_OFFSETS[i].cols);
    }

    // Calls `visit(at, cell)` on every listed cell; false, early, when the map cannot stand for
    // the grid in a search.
    template <class Visit> bool forEachListed(const Cells& grid, Visit visit) const {
        if (grid.isHandPlaced()) return false;
        for (Hexagon* h : grid.getHexagons()) {
            if (!inside(h->getRow(), h->getCol())) return false;
            const std::size_t at = index(h->getRow(), h->getCol());
            if (cells_[at] != h) return false;
            visit(at, *h);
        }
        return true;
    }

    // Changes with every remake, so that a search's own per-position data knows to start afresh.
    std::uint64_t getGeneration() const { return generation_; }
    std::size_t size() const { return cells_.size(); }
    bool inside(int row, int col) const {
        return static_cast<unsigned>(row) < static_cast<unsigned>(rows_) &&
               static_cast<unsigned>(col) < static_cast<unsigned>(cols_);
    }
    std::size_t index(int row, int col) const {
        return static_cast<std::size_t>((row + PAD_ROWS) * width_ + col + PAD_COLS);
    }
    Hexagon* cellAt(std::size_t at) const { return cells_[at]; }
    std::ptrdiff_t step(int rows, int cols) const { return static_cast<std::ptrdiff_t>(rows * width_ + cols); }
    static std::size_t moved(std::size_t at, std::ptrdiff_t by) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + by);
    }
    const std::array<std::ptrdiff_t, Cells::NEIGHBOURS>& neighbourSteps() const { return neighbourSteps_; }

private:
    static constexpr int PAD_ROWS = 2;
    static constexpr int PAD_COLS = 1;

    bool built_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;
    int rows_ = 0;
    int cols_ = 0;
    int width_ = 0;
    std::vector<Hexagon*> cells_;
    std::array<std::ptrdiff_t, Cells::NEIGHBOURS> neighbourSteps_{};
};

// Per-position marks that a search compares with values of its own: each search takes fresh
// values, so the marks of earlier searches never need clearing.
class Board::Marks {
public:
    // `count` fresh values, the first returned; the marks start afresh with a new map.
    std::uint32_t reserve(const GridMap& map, std::size_t count) {
        const auto needed = static_cast<std::uint32_t>(count);
        if (generation_ != map.getGeneration() || next_ > std::numeric_limits<std::uint32_t>::max() - needed) {
            generation_ = map.getGeneration();
            marks_.assign(map.size(), 0);
            next_ = 1;
        }
        const std::uint32_t first = next_;
        next_ += needed;
        return first;
    }
    std::uint32_t& operator[](std::size_t at) { return marks_[at]; }

private:
    std::uint64_t generation_ = 0;
    std::uint32_t next_ = 1;
    std::vector<std::uint32_t> marks_;
};

void Board::getAdjacentHexagons(const Hexagon& hexagon, std::array<Hexagon*, MAX_ADJACENT_HEXAGONS>& out) const {
    gridMap_->refresh(cells_);
    if (!gridMap_->inside(hexagon.getRow(), hexagon.getCol())) {
        for (std::size_t i = 0; i < Cells::NEIGHBOUR_OFFSETS.size(); ++i)
            out[i] = getHexagon(hexagon.getRow() + Cells::NEIGHBOUR_OFFSETS[i].rows,
                                hexagon.getCol() + Cells::NEIGHBOUR_OFFSETS[i].cols);
        return;
    }
    const std::size_t at = gridMap_->index(hexagon.getRow(), hexagon.getCol());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = gridMap_->cellAt(GridMap::moved(at, gridMap_->neighbourSteps()[i]));
}

void Board::collectPeriphery(std::span<Hexagon* const> cells, std::vector<Hexagon*>& out) const {
    out.clear();
    GridMap& map = *gridMap_;
    map.refresh(cells_);
    Marks& marks = *peripheryMarks_;
    const std::uint32_t given = marks.reserve(map, 2);
    const std::uint32_t listed = given + 1;
    std::vector<std::size_t>& at = peripheryPositions_;
    at.clear();
    for (const Hexagon* h : cells) {
        if (!map.inside(h->getRow(), h->getCol())) break;
        const std::size_t position = map.index(h->getRow(), h->getCol());
        if (map.cellAt(position) != h) break;
        marks[position] = given;
        at.push_back(position);
    }
    if (at.size() != cells.size()) {
        collectPeripheryByCells(cells, out);
        return;
    }
    // Every neighbour position of the given cells first, then the new ones listed once each, in
    // that order: the marks are read only after the positions to write them at are known. On a
    // board of mixed colours whether a neighbour is new is a coin toss, so the second walk has no
    // branch on it: each cell is written down, and counted (and marked) only when new.
    const auto& steps = map.neighbourSteps();
    std::vector<std::size_t>& around = peripheryCandidates_;
    around.resize(at.size() * steps.size());
    std::size_t* next = around.data();
    for (const std::size_t from : at)
        for (const std::ptrdiff_t s : steps) *next++ = GridMap::moved(from, s);
    out.resize(around.size());
    Hexagon** const written = out.data();
    std::size_t count = 0;
    for (const std::size_t position : around) {
        Hexagon* neighbour = map.cellAt(position);
        std::uint32_t& mark = marks[position];
        // Neither one of the given cells nor listed already: `given` and `listed` are consecutive.
        const bool fresh = (neighbour != nullptr) & (mark - given > 1u);
        written[count] = neighbour;
        count += fresh;
        mark = fresh ? listed : mark;
    }
    out.resize(count);
}

void Board::collectPeripheryByCells(std::span<Hexagon* const> cells, std::vector<Hexagon*>& out) const {
    // Stamps stand for "one of the cells" and "listed already": the same answers as the list walks.
    const Hexagon::SearchMark given = Hexagon::reserveSearchMarks(2);
    const Hexagon::SearchMark listed = given + 1;
    for (const Hexagon* cell : cells) cell->setSearchMark(given);
    std::array<Hexagon*, MAX_ADJACENT_HEXAGONS> neighbours{};
    for (const Hexagon* cell : cells) {
        getAdjacentHexagons(*cell, neighbours);
        for (Hexagon* neighbour : neighbours) {
            if (!neighbour || neighbour->getSearchMark() == given || neighbour->getSearchMark() == listed) continue;
            neighbour->setSearchMark(listed);
            out.push_back(neighbour);
        }
    }
}

// ---- chain search -------------------------------------------------------------------------
//
// Per position: the kind a neighbour must hold to join a group (none for an empty or
// periphery-sensible cell), and which group the search put the cell in. Each search takes one
// mark for "in a found chain" and one per group it grows: the answers of walking the lists,
// without the walk. Off the map the cells' own search stamps serve the same way.
class Board::ChainMap {
public:
    // False when the search must go cell by cell.
    bool layOut(const GridMap& map, const Cells& grid) {
        if (generation_ != map.getGeneration()) {
            generation_ = map.getGeneration();
            joins_.assign(map.size(), 0);
        }
        starts.clear();
        return map.forEachListed(grid, [this](std::size_t at, const Hexagon& h) {
            const bool taken = h.isTaken();
            joins_[at] = taken && !h.isPeripherySensible() ? static_cast<std::uint8_t>(h.getScaleKind().ordinal() + 1)
                                                            : std::uint8_t{0};
            if (taken && h.isVisible()) starts.push_back(at);
        });
    }

    // Which neighbours of the cell at `at` it can grow into (none for a cell that joins no group),
    // found without a branch per neighbour: on a board of mixed colours those branches are a
    // coin toss each, and most cells have no partner at all.
    unsigned partners(const GridMap& map, std::size_t at) const {
        const std::uint8_t kind = joins_[at];
        const auto& steps = map.neighbourSteps();
        unsigned same = 0;
        for (std::size_t i = 0; i < steps.size(); ++i)
            same |= static_cast<unsigned>(joins_[GridMap::moved(at, steps[i])] == kind) << i;
        return kind == 0 ? 0u : same;
    }

    // Depth first, pre-order, as the cell walk: each neighbour that joins is grown before the next.
    void grow(const GridMap& map, std::size_t at, unsigned same, std::uint32_t group, std::vector<Hexagon*>& list) {
        const auto& steps = map.neighbourSteps();
        while (same != 0) {
            const auto i = static_cast<std::size_t>(std::countr_zero(same));
            same &= same - 1;
            const std::size_t next = GridMap::moved(at, steps[i]);
            if (groups[next] == group) continue;
            groups[next] = group;
            list.push_back(map.cellAt(next));
            members.push_back(next);
            grow(map, next, partners(map, next), group, list);
        }
    }

    Marks groups;
    // The positions of the cells that may start a group (holding a scale, visible), in list order.
    std::vector<std::size_t> starts;
    // The positions of the cells of the group being grown, beside their list.
    std::vector<std::size_t> members;

private:
    std::uint64_t generation_ = 0;
    std::vector<std::uint8_t> joins_;
};

void Board::moreChainsFound() {
    findChainResults_.clear();
    GridMap& map = *gridMap_;
    map.refresh(cells_);
    if (!chainMap_->layOut(map, cells_)) {
        moreChainsFoundByCells();
        return;
    }
    ChainMap& chains = *chainMap_;
    Marks& groups = chains.groups;
    const std::uint32_t inChains = groups.reserve(map, chains.starts.size() + 1);
    std::uint32_t group = inChains;
    for (const std::size_t at : chains.starts) {
        // A cell already in a group of this search, kept or dropped, would grow that same group
        // again (on the map the neighbour relation is symmetric): it has nothing new to give.
        if (groups[at] >= inChains) continue;
        // A periphery-sensible start cell, like a cell without a partner, is a group of one.
        const unsigned same = chains.partners(map, at);
        if (same == 0 && !combination_.isValid(1)) continue;
        potentialChain_.clear();
        potentialChain_.push_back(map.cellAt(at));
        chains.members.clear();
        chains.members.push_back(at);
        groups[at] = ++group;
        chains.grow(map, at, same, group, potentialChain_);
        // Too small a group is dropped; its cells may start the same small group again later.
        if (!combination_.isValid(potentialChain_)) continue;
        findChainResults_.addChain(potentialChain_);
        for (const std::size_t member : chains.members) groups[member] = inChains;
    }
}

void Board::moreChainsFoundByCells() {
    const HexagonSet& cells = getAllHexagons();
    const Hexagon::SearchMark inChains = Hexagon::reserveSearchMarks(cells.size() + 1);
    Hexagon::SearchMark group = inChains;
    for (Hexagon* cell : cells) {
        if (!cell->isTaken() || !cell->isVisible() || cell->getSearchMark() == inChains) continue;
        potentialChain_.clear();
        potentialChain_.push_back(cell);
        cell->setSearchMark(++group);
        growGroup(*cell, group);
        addGroupIfValid(inChains);
    }
}

void Board::evaluate(Hexagon& hexagon) {
    findChainResults_.clear();
    const Hexagon::SearchMark marks = Hexagon::reserveSearchMarks(2);
    potentialChain_.clear();
    potentialChain_.push_back(&hexagon);
    hexagon.setSearchMark(marks + 1);
    growGroup(hexagon, marks + 1);
    addGroupIfValid(marks);
}

void Board::addGroupIfValid(Hexagon::SearchMark inChains) {
    if (!combination_.isValid(potentialChain_)) return;
    findChainResults_.addChain(potentialChain_);
    for (const Hexagon* cell : potentialChain_) cell->setSearchMark(inChains);
}

bool Board::inPotentialChain(const Hexagon* hexagon) const {
    return std::find(potentialChain_.begin(), potentialChain_.end(), hexagon) != potentialChain_.end();
}

void Board::findChainsIncluding(Hexagon& hexagon) {
    // The group grown so far is whatever the list holds now.
    const Hexagon::SearchMark group = Hexagon::reserveSearchMarks(1);
    for (const Hexagon* cell : potentialChain_) cell->setSearchMark(group);
    growGroup(hexagon, group);
}

void Board::growGroup(Hexagon& hexagon, Hexagon::SearchMark group) {
    if (hexagon.isPeripherySensible()) return;
    // Depth first, pre-order: each neighbour that joins is grown before the next is looked at.
    for (const Cells::Offset offset : Cells::NEIGHBOUR_OFFSETS) {
        Hexagon* neighbour = getHexagon(hexagon.getRow() + offset.rows, hexagon.getCol() + offset.cols);
        if (!neighbour || !neighbour->isTaken() || !hexagon.isCompatibleWith(neighbour) ||
            neighbour->isPeripherySensible() || neighbour->getSearchMark() == group)
            continue;
        assert(!inPotentialChain(neighbour) && "a cell of the group lost its stamp");
        neighbour->setSearchMark(group);
        potentialChain_.push_back(neighbour);
        growGroup(*neighbour, group);
    }
}

// ---- stall test ---------------------------------------------------------------------------

// Per position: one bit per slot the cell there may take (free, and of a kind and token the slot
// fits), and a mark while the cell lies on the current path.
class Board::SlotMap {
public:
    static constexpr int MAX_SLOTS = 31;

    // False when the test must go cell by cell: a chain too long for the map, or a grid changed by hand.
    bool layOut(const Board& board, const GridMap& map) {
        const int chainSize = board.getPlayChain().getChainSize();
        chainSize_ = chainSize;
        if (chainSize <= 0 || chainSize > MAX_SLOTS) return false;
        const PlayChain& chain = board.getPlayChain();
        for (int slot = 0; slot < chainSize; ++slot) {
            kinds_[static_cast<std::size_t>(slot)] = chain.getScaleKind(slot);
            tokens_[static_cast<std::size_t>(slot)] = chain.getTrigger(slot);
        }
        if (generation_ != map.getGeneration()) {
            generation_ = map.getGeneration();
            slots_.assign(map.size(), 0);
        }
        map_ = &map;
        const bool mapped = map.forEachListed(board.getCells(), [&](std::size_t at, const Hexagon& h) {
            std::uint32_t bits = 0;
            if (board.isHexagonReleased(&h))
                for (int slot = 0; slot < chainSize; ++slot) {
                    const auto i = static_cast<std::size_t>(slot);
                    if (board.isHexagonPlayScaleCompatible(&h, kinds_[i]) &&
                        board.isHexagonPlayScaleItemCompatible(&h, tokens_[i]))
                        bits |= 1u << slot;
                }
            slots_[at] = bits;
        });
        if (!mapped) {
            // A half-written map must not be taken for a whole one.
            generation_ = 0;
            return false;
        }
        loadShape(chain.getMorphology());
        regionBase_ = regions_.reserve(map, board.getAllHexagons().size() + 1);
        regionSizes_.clear();
        return true;
    }

    // Whether the whole chain can be laid from this cell.
    bool canStart(const Hexagon& cell) {
        const std::size_t at = map_->index(cell.getRow(), cell.getCol());
        if ((slots_[at] & 1u) == 0) return false;
        if (chainSize_ == 1) return true;
        // The chain's path runs over neighbouring cells that each take some slot: it never leaves
        // the connected region of such cells, and a region smaller than the chain cannot hold it.
        if (regions_[at] < regionBase_) label(at);
        if (regionSizes_[regions_[at] - regionBase_] < chainSize_) return false;
        return walk(at, 0);
    }

private:
    static constexpr std::uint32_t ON_PATH = 1u << MAX_SLOTS;
    static constexpr std::ptrdiff_t FREE_STEP = std::numeric_limits<std::ptrdiff_t>::max();

    // The step the shape prescribes after each slot, or FREE_STEP where it says nothing.
    void loadShape(const PlayChainMorphology& shape) {
        const bool shaped = &shape != &PlayChainMorphology::DEFAULT;
        for (int slot = 0; slot < chainSize_; ++slot) {
            std::ptrdiff_t& next = shapeSteps_[static_cast<std::size_t>(slot)];
            next = FREE_STEP;
            if (!shaped || slot >= shape.getLinkCount() || slot + 1 >= chainSize_) continue;
            PlayChainMorphology::RowCol to;
            to.set(0, 0);
            PlayChainMorphology::transformRowCol(shape.getLeftLink(slot, slot + 1), to);
            next = map_->step(to.first, to.second);
        }
    }

    void label(std::size_t start) {
        const auto id = static_cast<std::uint32_t>(regionBase_ + regionSizes_.size());
        int cells = 0;
        stack_.clear();
        stack_.push_back(start);
        regions_[start] = id;
        while (!stack_.empty()) {
            const std::size_t at = stack_.back();
            stack_.pop_back();
            ++cells;
            for (const std::ptrdiff_t s : map_->neighbourSteps()) {
                const std::size_t next = GridMap::moved(at, s);
                if (slots_[next] == 0 || regions_[next] == id) continue;
                regions_[next] = id;
                stack_.push_back(next);
            }
        }
        regionSizes_.push_back(cells);
    }

    // The cell at `at` takes `slot`: can the slots after it follow?
    bool walk(std::size_t at, int slot) {
        if (slot + 1 == chainSize_) return true;
        const std::uint32_t wanted = 1u << (slot + 1);
        const auto fits = [&](std::size_t next) { return (slots_[next] & (wanted | ON_PATH)) == wanted; };
        slots_[at] |= ON_PATH;
        bool found = false;
        const std::ptrdiff_t shaped = shapeSteps_[static_cast<std::size_t>(slot)];
        if (shaped != FREE_STEP) {
            const std::size_t next = GridMap::moved(at, shaped);
            found = fits(next) && walk(next, slot + 1);
        } else {
            for (const std::ptrdiff_t s : map_->neighbourSteps()) {
                const std::size_t next = GridMap::moved(at, s);
                if (fits(next) && walk(next, slot + 1)) {
                    found = true;
                    break;
                }
            }
        }
        slots_[at] &= ~ON_PATH;
        return found;
    }

    const GridMap* map_ = nullptr;
    int chainSize_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::uint32_t> slots_;
    Marks regions_;
    std::uint32_t regionBase_ = 0;
    std::vector<int> regionSizes_;
    std::vector<std::size_t> stack_;
    std::array<ScaleKind, MAX_SLOTS> kinds_{};
    std::array<Trigger, MAX_SLOTS> tokens_{};
    std::array<std::ptrdiff_t, MAX_SLOTS> shapeSteps_{};
};

bool Board::isStalled() {
    markAsVisited_.clear();
    const int chainSize = playChain_->getChainSize();
    gridMap_->refresh(cells_);
    const bool mapped = slotMap_->layOut(*this, *gridMap_);
    for (const Hexagon* cell : getAllHexagons()) {
        if (cell->isTaken()) continue;
        if (mapped ? slotMap_->canStart(*cell) : canStartChain(cell, chainSize)) {
            boardLog.debug("the chain can start on ({}, {})", cell->getRow(), cell->getCol());
            return false;
        }
    }
    return true;
}

bool Board::canStartChain(const Hexagon* hexagon, int remaining) {
    const int chainSize = playChain_->getChainSize();
    if (!Hexagon::isPresent(hexagon) || remaining <= 0 || remaining > chainSize) return false;
    if (std::find(markAsVisited_.begin(), markAsVisited_.end(), hexagon) != markAsVisited_.end()) return false;
    if (!isHexagonReleased(hexagon)) return false;
    const int slot = chainSize - remaining;
    if (!isHexagonPlayScaleCompatible(hexagon, playChain_->getScaleKind(slot)) ||
        !isHexagonPlayScaleItemCompatible(hexagon, playChain_->getTrigger(slot)))
        return false;
    if (remaining == 1) return true;
    return canStartChainFrom(*hexagon, remaining);
}

// The rest of the chain from a cell that takes its slot: a depth-first search over simple paths,
// or the one step the shape prescribes.
bool Board::canStartChainFrom(const Hexagon& hexagon, int remaining) {
    const VisitedMark mark(markAsVisited_, hexagon);
    const int slot = playChain_->getChainSize() - remaining;
    PlayChainMorphology::RowCol next;
    if (shapeStep(slot, hexagon, next)) return canStartChain(getHexagon(next.first, next.second), remaining - 1);
    Coordinates rows{};
    Coordinates cols{};
    loadAdjacentCoordinates(hexagon, rows, cols);
    for (int i = 0; i < MAX_ADJACENT_HEXAGONS; ++i)
        if (canStartChain(getHexagon(rows[i], cols[i]), remaining - 1)) return true;
    return false;
}

// ---- level state --------------------------------------------------------------------------

void Board::checkForGameLost() {
    boardLog.debug("checking whether the level is lost");
    lostCondition_ = lostEvaluator_();
}

bool Board::isClean() const {
    return std::none_of(getAllHexagons().begin(), getAllHexagons().end(),
                        [](const Hexagon* h) { return h->isVisible() && h->isTaken(); });
}

bool Board::isCovered() const {
    return std::all_of(getAllHexagons().begin(), getAllHexagons().end(),
                       [](const Hexagon* h) { return !h->isVisible() || h->isTaken(); });
}

// ---- life cycle ---------------------------------------------------------------------------

void Board::copy(const Board& other) {
    for (int col = 0; col < other.getCols(); ++col)
        for (int row = 0; row < other.getRows(); ++row) {
            Hexagon* target = getHexagon(row, col);
            if (!target) continue;
            target->release();
            const Hexagon* source = other.getHexagon(row, col);
            if (!Hexagon::isPresent(source)) continue;
            target->copy(*source);
            target->setRow(source->getRow());
            target->setCol(source->getCol());
        }
}

void Board::dispose() {
    clearAdjacentHexagons();
    clearBoardChains();
    lastPlayedHexagon_ = &Hexagon::NONE;
    findChainResults_.clear();
    cells_.dispose();
    for (Generator* generator : generators_) generator->dispose();
}

} // namespace tessaria::boards
