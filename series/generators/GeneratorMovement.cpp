/*
 * Moves one threatened scale that carries trigger_ to a distant empty cell. generate takes the
 * shuffled candidates of findMovableHexagon and, for each in turn, asks findFreeHexagon for a
 * target; the first candidate that gets one is swapped there and the decorator is told both cells.
 * The two searches fill separate buffers, so looking for targets does not disturb the list being
 * walked.
 */
#include "series/generators/GeneratorMovement.h"

#include "platform/core/Log.h"
#include "series/boards/Cells.h"

#include <cassert>

namespace tessaria::generators {
namespace {

const platform::Logger movementLog{"GeneratorMovement"};

// Below this many tokens on the board a scale flees by a fixed chance, whatever the settings.
constexpr int FEW_TOKENS = 2;
constexpr float FEW_TOKENS_CHANCE = 0.2f;

} // namespace

using boards::Cells;
using boards::Hexagon;
using boards::ScaleKind;

void GeneratorMovement::attach(boards::Board& board) {
    Generator::attach(board);
    const std::size_t cells = board.getAllHexagons().size();
    // Each search adds a cell at most once, so this capacity is enough for a full scan of the
    // board.
    targetCandidates_.reserve(cells);
    sourceCandidates_.reserve(cells);
}

template <class F> bool GeneratorMovement::anyNeighbour(const Hexagon& hexagon, F&& f) const {
    // Missing neighbours are skipped, and the walk ends at the first one for which f returns true.
    for (const Cells::Offset offset : Cells::NEIGHBOUR_OFFSETS) {
        const Hexagon* neighbour = board_->getHexagon(hexagon.getRow() + offset.rows, hexagon.getCol() + offset.cols);
        if (neighbour && f(*neighbour)) return true;
    }
    return false;
}

bool GeneratorMovement::holdsKind(const Hexagon* hexagon, ScaleKind kind) const {
    return hexagon->isTaken() && hexagon->getScaleKind() == kind;
}

bool GeneratorMovement::hasTakenNeighbors(const Hexagon& hexagon) const {
    const ScaleKind kind = hexagon.getScaleKind();
    return anyNeighbour(hexagon, [&](const Hexagon& near) {
        if (near.isTaken()) return true;
        // The scale is itself two steps away from itself, through any neighbour. Without the
        // exclusion its own colour would make it count as threatened.
        return anyNeighbour(near, [&](const Hexagon& far) { return &far != &hexagon && holdsKind(&far, kind); });
    });
}

bool GeneratorMovement::hasTakenNeighbors2(const Hexagon& a, const Hexagon& b) const {
    return anyNeighbour(a, [&](const Hexagon& near) { return &near != &b && holdsKind(&near, b.getScaleKind()); });
}

bool GeneratorMovement::acceptAsFree(const Hexagon& target, const Hexagon& source) const {
    const ScaleKind kind = source.getScaleKind();
    const bool near = anyNeighbour(target, [&](const Hexagon& around) {
        if (holdsKind(&around, kind)) return true;
        return anyNeighbour(around, [&](const Hexagon& far) {
            // The source is left out because its scale is about to leave that cell. Scales of
            // other colours do not matter here: for a red source, a blue scale beside the target
            // is accepted, while another red one two steps away rules the target out.
            return &far != &target && &far != &source && holdsKind(&far, kind);
        });
    });
    return !near;
}

Hexagon* GeneratorMovement::findFreeHexagon(const Hexagon& source) {
    targetCandidates_.clear();
    for (Hexagon* cell : board_->getAllHexagons())
        if (cell->isVisible() && !cell->isTaken() && !cell->isOccupiedByTrigger() && !cell->isRestricted() &&
            acceptAsFree(*cell, source))
            targetCandidates_.push_back(cell);
    if (targetCandidates_.empty()) return nullptr;
    return targetCandidates_[static_cast<std::size_t>(random().nextInt(static_cast<int>(targetCandidates_.size())))];
}

const std::vector<Hexagon*>& GeneratorMovement::findMovableHexagon() {
    sourceCandidates_.clear();
    for (Hexagon* cell : board_->getAllHexagons())
        // Only a scale flees: a token left on an empty cell has nothing to carry away.
        if (cell->getTrigger() == trigger_ && cell->isTaken() && hasTakenNeighbors(*cell))
            sourceCandidates_.push_back(cell);
    // The shuffle decides which scale gets the first chance to flee. The returned list is the
    // member buffer, so the next call overwrites it.
    random().shuffle(sourceCandidates_);
    return sourceCandidates_;
}

bool GeneratorMovement::shouldGenerate() {
    // A maximum of 0 turns forcing off, instead of forcing a move every time.
    if (settings_.maxTurnsWithoutGeneration > 0 && turnsWithoutGeneration_ >= settings_.maxTurnsWithoutGeneration) {
        movementLog.debug("forced after {} turns without a move", turnsWithoutGeneration_);
        return true;
    }
    // Not forced here, so this is the probability's draw.
    if (countTriggers(trigger_) > FEW_TOKENS) return isForcedOrDrawn();
    // Reached with two tokens or fewer; from three on, the settings decide.
    return random().nextFloat() < FEW_TOKENS_CHANCE;
}

bool GeneratorMovement::generate(Callback onDone, const Views& views) {
    movementLog.debug("movement of {} evaluated", trigger_.name());
    if (!readyToAct()) return false;
    Hexagon* source = nullptr;
    Hexagon* target = nullptr;
    // A candidate without a target is skipped, so one hemmed-in scale does not keep the others
    // from fleeing.
    for (Hexagon* candidate : findMovableHexagon()) {
        target = findFreeHexagon(*candidate);
        if (target) {
            source = candidate;
            break;
        }
    }
    if (!source) {
        movementLog.debug("no threatened scale has somewhere to go");
        return false;
    }
    turnsWithoutGeneration_ = 0;
    assert(source->isTaken() && !target->isTaken() && "a scale moves only into an empty cell");
    // The pointers keep naming the same cells while the contents change places: afterwards source
    // is the emptied cell and target the filled one, which is how the log and the decorator use
    // them.
    source->swapContent(*target);
    assert(!source->isTaken() && target->isTaken());
    movementLog.debug("a scale flees from ({}, {}) to ({}, {})", source->getRow(), source->getCol(), target->getRow(),
                      target->getCol());
    invokeDecorator(target, std::move(onDone), DecoratorArgs{.views = views, .from = source});
    return true;
}

} // namespace tessaria::generators
