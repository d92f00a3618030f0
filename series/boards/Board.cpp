#include "series/boards/Board.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace tessaria::boards {
namespace {

const platform::Logger log{"Board"};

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
      stabilizer_(&context.getStabilizer(Stabilizer::Type::CLASSIC)) {
    adjacentHexagons_.reserve(MAX_ADJACENT_HEXAGONS);
    markAsVisited_.reserve(16);
}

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

Hexagon* Board::getHexagon(int row, int col) const {
    if (row < 0 || row >= getRows() || col < 0 || col >= getCols()) return nullptr;
    return cells_.get(row, col);
}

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
        log.info("a scale was laid on ({}, {}) with the chain already complete", hexagon.getRow(), hexagon.getCol());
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
        log.info("({}, {}) was not laid this turn: nothing to cancel", hexagon.getRow(), hexagon.getCol());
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

// ---- chain search -------------------------------------------------------------------------

void Board::moreChainsFound() {
    findChainResults_.clear();
    for (Hexagon* cell : getAllHexagons()) {
        if (!cell->isTaken() || !cell->isVisible() || findChainResults_.isInChains(cell)) continue;
        potentialChain_.clear();
        potentialChain_.push_back(cell);
        findChainsIncluding(*cell);
        // Too small a group is dropped; its cells may start the same small group again later.
        if (combination_.isValid(potentialChain_)) findChainResults_.addChain(potentialChain_);
    }
}

void Board::evaluate(Hexagon& hexagon) {
    findChainResults_.clear();
    potentialChain_.clear();
    potentialChain_.push_back(&hexagon);
    findChainsIncluding(hexagon);
    if (combination_.isValid(potentialChain_)) findChainResults_.addChain(potentialChain_);
}

bool Board::inPotentialChain(const Hexagon* hexagon) const {
    return std::find(potentialChain_.begin(), potentialChain_.end(), hexagon) != potentialChain_.end();
}

void Board::findChainsIncluding(Hexagon& hexagon) {
    if (hexagon.isPeripherySensible()) return;
    // Each level of the walk keeps its own coordinates: a deeper call must not overwrite them.
    Coordinates rows{};
    Coordinates cols{};
    loadAdjacentCoordinates(hexagon, rows, cols);
    for (int i = 0; i < MAX_ADJACENT_HEXAGONS; ++i) {
        Hexagon* neighbour = getHexagon(rows[i], cols[i]);
        if (!neighbour || !neighbour->isTaken() || !hexagon.isCompatibleWith(neighbour) ||
            neighbour->isPeripherySensible() || inPotentialChain(neighbour))
            continue;
        potentialChain_.push_back(neighbour);
        findChainsIncluding(*neighbour);
    }
}

// ---- stall test ---------------------------------------------------------------------------

bool Board::isStalled() {
    markAsVisited_.clear();
    const int chainSize = playChain_->getChainSize();
    for (const Hexagon* cell : getAllHexagons()) {
        if (cell->isTaken()) continue;
        if (canStartChain(cell, chainSize)) {
            log.debug("the chain can start on ({}, {})", cell->getRow(), cell->getCol());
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
    log.debug("checking whether the level is lost");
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
