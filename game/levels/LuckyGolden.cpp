/*
 * Moves the lucky golden to another cell and scatters chests over the board, both on free cells
 * picked at random. Each operation walks a shuffled copy of the board's cell list and takes the
 * first cells that pass isFree, leaving the source cell out.
 */
#include "game/levels/LuckyGolden.h"

namespace tessaria6::levels {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::Trigger;

namespace {

std::vector<Hexagon*> shuffled(const Board& board, platform::Random& random) {
    const auto& all = board.getAllHexagons();
    std::vector<Hexagon*> cells(all.begin(), all.end());
    random.shuffle(cells);
    return cells;
}

} // namespace

// The hidden trigger counts too, so a cell that looks plain but conceals something is not
// overwritten.
bool LuckyGolden::isFree(const Hexagon* hexagon) {
    return Hexagon::isPresent(hexagon) && hexagon->isVisible() && !hexagon->isTaken() &&
           hexagon->getTrigger() == Trigger::DEFAULT && hexagon->getHiddenTrigger() == Trigger::DEFAULT;
}

Hexagon* LuckyGolden::find(const Board& board) {
    for (Hexagon* cell : board.getAllHexagons())
        if (cell->getTrigger() == Trigger::LUCKY_GOLDEN || cell->getHiddenTrigger() == Trigger::LUCKY_GOLDEN)
            return cell;
    return nullptr;
}

// The source loses its triggers only once a target is found; with no free cell the board stays
// unchanged and the result is false. The golden arrives as a hidden trigger, even if it was
// showing before.
bool LuckyGolden::shuffle(Board& board, Hexagon& source, platform::Random& random) {
    for (Hexagon* cell : shuffled(board, random)) {
        if (cell == &source || !isFree(cell)) continue;
        source.setTrigger(Trigger::DEFAULT);
        source.setHiddenTrigger(Trigger::DEFAULT);
        cell->setHiddenTrigger(Trigger::LUCKY_GOLDEN);
        return true;
    }
    return false;
}

// May return fewer than BAGS cells, or none, when free cells run out.
std::vector<Hexagon*> LuckyGolden::addBags(Board& board, const Hexagon& source, platform::Random& random) {
    std::vector<Hexagon*> bags;
    for (Hexagon* cell : shuffled(board, random)) {
        if (static_cast<int>(bags.size()) == BAGS) break;
        if (cell == &source || !isFree(cell)) continue;
        cell->setTrigger(Trigger::CHEST);
        bags.push_back(cell);
    }
    return bags;
}

} // namespace tessaria6::levels
