/*
 * Runs the play modes in which a click takes out a scale, swaps two neighbours or hits a standing
 * chain. The base class fills the board with scales and tokens; each mode finds a cell whose click
 * pays off, and can paint such a place. Clicks are tried on surrogate_, which each trial
 * overwrites with a copy, so its cells must not be handed out: callers get the cell at the same
 * row and column of their own board. Filling and painting write to the real board and take back
 * what fails.
 */
#include "game/levels/SpecialClickModes.h"

#include "platform/core/Log.h"
#include "series/boards/PlayMode.h"

#include <algorithm>

namespace tessaria6::scenes {

using tessaria::boards::Board;
using tessaria::boards::Cells;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;

namespace {

const platform::Logger clickModesLog{"SpecialClickMode"};

bool contains(const std::vector<Hexagon*>& cells, const Hexagon* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

std::vector<ScaleKind> kindsOf(const std::vector<Hexagon*>& cells) {
    std::vector<ScaleKind> kinds;
    for (const Hexagon* cell : cells) kinds.push_back(cell->getScaleKind());
    return kinds;
}

void restore(const std::vector<Hexagon*>& cells, const std::vector<ScaleKind>& kinds) {
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->take(kinds[i]);
}

// Moves the scale kinds and no tokens; a second call with the same cells undoes the first.
void exchange(Hexagon& a, Hexagon& b) {
    const ScaleKind kind = a.getScaleKind();
    a.take(b.getScaleKind());
    b.take(kind);
}

} // namespace

// STANDARD has no such rules and gives null, so a caller must test the result.
std::unique_ptr<SpecialClickModeRules> SpecialClickModeRules::create(tessaria::boards::PlayMode mode, Board& board,
                                                                     tessaria::boards::PlayChain& playChain) {
    using tessaria::boards::PlayMode;
    switch (mode) {
    case PlayMode::BANDIT_BLADE: return std::make_unique<SingleClickMode>(board, playChain);
    case PlayMode::SWAP: return std::make_unique<SwapClickMode>(board, playChain);
    case PlayMode::CHAIN_CLICK: return std::make_unique<ChainClickMode>(board, playChain);
    case PlayMode::STANDARD: return nullptr;
    }
    return nullptr;
}

SpecialClickModeRules::SpecialClickModeRules(Board& board, tessaria::boards::PlayChain& playChain)
    : board_(board), playChain_(playChain), surrogate_(board.getContext(), board.getRows(), board.getCols()),
      random_(board.getContext().getRandom()) {
    // The surrogate judges chains by its own combination; without the board's, trials and real
    // play could disagree.
    surrogate_.setCombination(board.getCombination());
}

std::vector<ScaleKind> SpecialClickModeRules::kinds() const {
    const auto available = playChain_.getGenerator().getType().getAvailableScaleKinds();
    return {available.begin(), available.end()};
}

std::vector<int> SpecialClickModeRules::shuffledColumns(const Board& board) {
    std::vector<int> columns(static_cast<std::size_t>(board.getCols()));
    for (int c = 0; c < board.getCols(); ++c) columns[static_cast<std::size_t>(c)] = c;
    random_.shuffle(columns);
    return columns;
}

std::vector<Hexagon*> SpecialClickModeRules::shuffledCells(const Board& board) {
    std::vector<Hexagon*> cells(board.getAllHexagons().begin(), board.getAllHexagons().end());
    random_.shuffle(cells);
    return cells;
}

Hexagon* SpecialClickModeRules::neighbour(const Board& board, const Hexagon& cell, int side) const {
    Board::Coordinates rows{}, cols{};
    Board::loadAdjacentCoordinates(cell, rows, cols);
    return board.getHexagon(rows[static_cast<std::size_t>(side)], cols[static_cast<std::size_t>(side)]);
}

// Depth-first search that extends path, which already holds current, through neighbours without a
// token until it has length cells. Dead ends are popped, so a failed search leaves path as it came
// in, and callers can tell by its size. Empty cells qualify as well as those with a scale.
bool SpecialClickModeRules::walk(Board& board, Hexagon& current, std::vector<Hexagon*>& path,
                                 std::size_t length) const {
    if (path.size() >= length) return true;
    for (const int side : NEIGHBORS) {
        Hexagon* next = neighbour(board, current, side);
        if (!usable(next) || contains(path, next) || next->getTrigger() != Trigger::DEFAULT) continue;
        path.push_back(next);
        if (walk(board, *next, path, length)) return true;
        path.pop_back();
    }
    return false;
}

void SpecialClickModeRules::fill(float share) {
    // The product is cut to a whole number: a share of 0.25 on 50 cells gives 12.
    fillBoardSpecialClick(static_cast<int>(static_cast<float>(board_.getAllHexagons().size()) * share), true);
}

// Cells that are not visible count as filled: with 20 cells, 5 of them visible and empty, the
// answer is 0.75. A board without cells counts as full, which avoids a division by zero.
float SpecialClickModeRules::getFillPercentage() const {
    const auto& cells = board_.getAllHexagons();
    if (cells.size() == 0) return 1.0f;
    int empty = 0;
    for (const Hexagon* cell : cells)
        if (cell->isVisible() && !cell->isTaken()) ++empty;
    return 1.0f - static_cast<float>(empty) / static_cast<float>(cells.size());
}

// Compares by identity with the context's own object. Any other stabilizer, not just GRAVITY_UP,
// answers false, and fall then works upwards.
bool SpecialClickModeRules::isGoingDown() const {
    return &board_.getStabilizer() ==
           &board_.getContext().getStabilizer(tessaria::boards::Stabilizer::Type::GRAVITY_DOWN);
}

// Keeps the first colour, in random order, with which evaluating the cell finds no chain. If none
// is left, the cell stays empty and the answer is false.
bool SpecialClickModeRules::placeScale(Hexagon& cell) {
    std::vector<ScaleKind> choices = kinds();
    random_.shuffle(choices);
    for (const ScaleKind kind : choices) {
        cell.take(kind);
        board_.evaluate(cell);
        if (!board_.anyChainFound()) return true;
        cell.release();
    }
    return false;
}

// Each attempt goes through the rows from 0 up with the columns shuffled, and stands only if the
// board then offers a click. The limit is tested after placing: with a count of 10, the eleventh
// cell breaks off its row, and each later row with a free cell still gets one.
void SpecialClickModeRules::fillBoardSpecialClick(int count, bool force) {
    ++refillCount_;
    clickModesLog.debug("fill {}", refillCount_);
    std::vector<Hexagon*> placed;
    for (int attempt = 0; attempt < FILL_ATTEMPTS; ++attempt) {
        const std::vector<int> columns = shuffledColumns(board_);
        int placedNow = 0;
        for (int row = 0; row < board_.getRows(); ++row) {
            for (const int col : columns) {
                Hexagon* cell = board_.getHexagon(row, col);
                if (!usable(cell) || cell->isTaken() || cell->getTrigger() != Trigger::DEFAULT) continue;
                placeScale(*cell);
                placed.push_back(cell);
                // The count only ends the row it is reached in.
                if (++placedNow > count) break;
            }
        }
        if (allowsSpecialClickCombination(board_)) return;
        for (Hexagon* cell : placed) cell->release();
        placed.clear();
    }
    // The last attempt has been taken back too, so the pattern is painted on the board as it was
    // before the fill. Without force the board is left that way.
    if (force) {
        clickModesLog.debug("no fill offers a click: one is painted");
        forceAtLeastOneSpecialClickCombination(board_);
    }
}

// Tokens are added only while there are fewer than b, and then up to a: with a at 6 and b at 3,
// two tokens grow to six, but three are left alone. The answer is the count on the board, which
// stays below a when suitable cells run out.
int SpecialClickModeRules::fillTrigger(int a, int b, Trigger trigger) {
    int count = 0;
    for (const Hexagon* cell : board_.getAllHexagons())
        if (cell->getTrigger() == trigger) ++count;
    if (count >= b) return count;
    auto holds = [&](int row, int col) {
        const Hexagon* cell = board_.getHexagon(row, col);
        return usable(cell) && cell->getTrigger() == trigger;
    };
    for (int row = 0; row < board_.getRows(); ++row)
        for (int col = 0; col < board_.getCols(); ++col) {
            Hexagon* cell = board_.getHexagon(row, col);
            if (!usable(cell) || cell->isTaken() || cell->getTrigger() != Trigger::DEFAULT) continue;
            if (holds(Cells::below(row), col) || holds(Cells::above(row), col)) continue;
            cell->setTrigger(trigger);
            if (++count >= a) return count;
        }
    return count;
}

// Lets fillTrigger use the empty cells first, then puts tokens in place of scales, from the
// highest row index down. A replacement stands only if the board still offers a click; otherwise
// it is undone.
int SpecialClickModeRules::fillTriggerForceReplace(int a, int b, Trigger trigger) {
    int count = fillTrigger(a, b, trigger);
    if (count >= b) return count;
    const std::vector<int> columns = shuffledColumns(board_);
    for (int row = board_.getRows() - 1; row >= 0; --row)
        for (const int col : columns) {
            Hexagon* cell = board_.getHexagon(row, col);
            if (!usable(cell) || cell->getTrigger() != Trigger::DEFAULT) continue;
            const Hexagon* above = board_.getHexagon(Cells::above(row), col);
            const Hexagon* below = board_.getHexagon(Cells::below(row), col);
            if (Hexagon::isPresent(above) && above->getTrigger() == trigger) continue;
            if (Hexagon::isPresent(below) &&
                (below->getTrigger() == trigger || (below->isVisible() && !below->isTaken())))
                continue;
            const ScaleKind kind = cell->getScaleKind();
            cell->release();
            cell->setTrigger(trigger);
            if (allowsSpecialClickCombination(board_)) {
                if (++count >= a) return count;
            } else {
                cell->take(kind);
                cell->setTrigger(Trigger::DEFAULT);
            }
        }
    return count;
}

// ---- single click

void SingleClickMode::fall(Hexagon& start) {
    // Closes the gap at start, which must be a cell of the surrogate. Where the column reads
    // empty, A, B from start on, copying makes it A, B, B, and releasing the last source gives A,
    // B, empty.
    const bool down = isGoingDown();
    // Towards the cells the content comes from, against the fall.
    const int step = Cells::columnStep(!down);
    const int limit = down ? surrogate_.getRows() : -1;
    const int col = start.getCol();
    Hexagon* last = nullptr;
    for (int row = start.getRow(); down ? row < limit : row > limit;) {
        Hexagon* a = surrogate_.getHexagon(row, col);
        Hexagon* b = surrogate_.getHexagon(row + step, col);
        row += step;
        if (!Hexagon::isPresent(a) || !Hexagon::isPresent(b)) continue;
        if (!a->isVisible()) break;
        if (!b->isVisible()) continue;
        a->copy(*b);
        last = b;
    }
    if (last) last->release();
}

// Plays the click on the surrogate: the scale is taken out, its column falls, and the whole
// position is searched for chains. A cell without a scale yields nothing.
bool SingleClickMode::yields(Board& from, const Hexagon& hexagon) {
    surrogate_.copy(from);
    Hexagon* start = surrogate_.getHexagon(hexagon.getRow(), hexagon.getCol());
    if (!usable(start) || !start->isTaken()) return false;
    start->release();
    fall(*start);
    // Subtracting step leads to the side the column falls towards; with no usable cell there,
    // start is the last cell of the column.
    const int step = Cells::columnStep(!isGoingDown());
    // A skull that falls into the last cell of the column leaves the board: the column falls again.
    if (!usable(surrogate_.getHexagon(start->getRow() - step, start->getCol())) &&
        start->getTrigger() == Trigger::SKULL_GOAL)
        fall(*start);
    surrogate_.moreChainsFound();
    return surrogate_.anyChainFound();
}

Hexagon* SingleClickMode::getSpecialClickCombinationHexagon(Board& board) {
    for (const int col : shuffledColumns(board))
        for (int row = 0; row < board.getRows(); ++row) {
            Hexagon* cell = board.getHexagon(row, col);
            if (Hexagon::isPresent(cell) && yields(board, *cell)) return cell;
        }
    return nullptr;
}

// Works like walk, but keeps clear of origin and lets cells with tokens into the path.
bool SingleClickMode::forceRecursive(Board& board, const Hexagon& origin, std::vector<Hexagon*>& path,
                                     Hexagon& current) {
    if (static_cast<int>(path.size()) >= playChain_.getChainSize()) return true;
    for (const int side : NEIGHBORS) {
        Hexagon* next = neighbour(board, current, side);
        if (!usable(next) || next == &current || next == &origin || contains(path, next)) continue;
        path.push_back(next);
        if (forceRecursive(board, origin, path, *next)) return true;
        path.pop_back();
    }
    return false;
}

// Paints one colour on a cell, on the cell two steps above it and on further neighbours, leaving
// out origin between the two. With a chain size of 3, one cell beside beyond completes the path. A
// colour stays only if no chain then stands on the board; otherwise the old colours return and the
// next is tried.
void SingleClickMode::forceAtLeastOneSpecialClickCombination(Board& board) {
    const std::size_t size = static_cast<std::size_t>(playChain_.getChainSize());
    for (Hexagon* cell : shuffledCells(board)) {
        if (!cell->isVisible()) continue;
        Hexagon* origin = board.getHexagon(Cells::above(cell->getRow()), cell->getCol());
        Hexagon* beyond = board.getHexagon(Cells::above(cell->getRow(), 2), cell->getCol());
        if (!usable(origin) || !usable(beyond)) continue;
        std::vector<Hexagon*> path{cell, beyond};
        forceRecursive(board, *origin, path, *beyond);
        if (path.size() != size) continue;
        for (const ScaleKind kind : kinds()) {
            const std::vector<ScaleKind> before = kindsOf(path);
            for (Hexagon* member : path) member->take(kind);
            board.moreChainsFound();
            if (!board.anyChainFound()) return;
            restore(path, before);
        }
    }
}

// ---- swap

bool SwapClickMode::clickYieldsCombination(const Hexagon& a, const Hexagon& b) {
    surrogate_.copy(board_);
    Hexagon* sa = surrogate_.getHexagon(a.getRow(), a.getCol());
    Hexagon* sb = surrogate_.getHexagon(b.getRow(), b.getCol());
    if (!usable(sa) || !usable(sb) || !sa->isTaken() || !sb->isTaken()) return false;
    exchange(*sa, *sb);
    surrogate_.moreChainsFound();
    return surrogate_.anyChainFound();
}

// The answer is one half of the swap, lastSwappedRow and lastSwappedCol give the other; both are
// -1 when no swap makes a chain.
Hexagon* SwapClickMode::getSpecialClickCombinationHexagon(Board& board) {
    lastSwappedRow = -1;
    lastSwappedCol = -1;
    for (const int col : shuffledColumns(board))
        for (int row = 0; row < board.getRows(); ++row) {
            surrogate_.copy(board);
            Hexagon* cell = surrogate_.getHexagon(row, col);
            if (!usable(cell) || !cell->isTaken()) continue;
            for (const int side : NEIGHBORS) {
                Hexagon* next = neighbour(surrogate_, *cell, side);
                if (!usable(next) || !next->isTaken()) continue;
                exchange(*cell, *next);
                surrogate_.moreChainsFound();
                if (surrogate_.anyChainFound()) {
                    lastSwappedRow = next->getRow();
                    lastSwappedCol = next->getCol();
                    return board.getHexagon(row, col);
                }
                // Undone before the next side, so that each swap starts from the same position.
                exchange(*cell, *next);
            }
        }
    return nullptr;
}

void SwapClickMode::forceAtLeastOneSpecialClickCombination(Board& board) {
    // One cell more than a chain: for a length of 3 the path is painted k, j, k, k, and swapping
    // its first two cells gives j, k, k, k, three adjoining cells of one colour.
    const std::size_t length = static_cast<std::size_t>(board.getCombination().length) + 1;
    std::vector<ScaleKind> choices = kinds();
    for (Hexagon* cell : shuffledCells(board)) {
        if (!usable(cell) || cell->getTrigger() != Trigger::DEFAULT) continue;
        std::vector<Hexagon*> path{cell};
        walk(board, *cell, path, length);
        if (path.size() != length) continue;
        random_.shuffle(choices);
        for (const ScaleKind k : choices)
            for (const ScaleKind j : choices) {
                if (j == k) continue;
                const std::vector<ScaleKind> before = kindsOf(path);
                for (Hexagon* member : path) member->take(k);
                path[1]->take(j);
                board.moreChainsFound();
                // Scales around the path may already complete a chain with it; such a painting is
                // undone, as the chain has to come from the swap.
                if (!board.anyChainFound()) return;
                restore(path, before);
            }
    }
}

// ---- chain click

bool ChainClickMode::clickOnChain(const Hexagon& hexagon) {
    // Only the clicked cell is evaluated, and on the copy, so the board's own chain results stay
    // as they are.
    surrogate_.copy(board_);
    Hexagon* cell = surrogate_.getHexagon(hexagon.getRow(), hexagon.getCol());
    if (!Hexagon::isPresent(cell)) return false;
    surrogate_.evaluate(*cell);
    return surrogate_.anyChainFound();
}

Hexagon* ChainClickMode::getSpecialClickCombinationHexagon(Board& board) {
    surrogate_.copy(board);
    surrogate_.moreChainsFound();
    if (!surrogate_.anyChainFound()) return nullptr;
    const auto& cells = surrogate_.getFindChainResults().getAllHexagons();
    // The list is not empty here, since a chain was found. The pick belongs to the surrogate,
    // hence the lookup by row and column below.
    const Hexagon* pick = cells[static_cast<std::size_t>(random_.nextInt(static_cast<int>(cells.size())))];
    return board.getHexagon(pick->getRow(), pick->getCol());
}

void ChainClickMode::forceAtLeastOneSpecialClickCombination(Board& board) {
    const std::size_t length = static_cast<std::size_t>(board.getCombination().length);
    std::vector<ScaleKind> choices = kinds();
    for (Hexagon* cell : shuffledCells(board)) {
        if (!usable(cell) || cell->getTrigger() != Trigger::DEFAULT) continue;
        std::vector<Hexagon*> path{cell};
        walk(board, *cell, path, length);
        if (path.size() != length) continue;
        random_.shuffle(choices);
        for (const ScaleKind k : choices) {
            const std::vector<ScaleKind> before = kindsOf(path);
            for (Hexagon* member : path) member->take(k);
            board.moreChainsFound();
            // The reverse of the other two modes: the painting is kept when a chain does stand, as
            // that is what gets clicked here.
            if (board.anyChainFound()) return;
            restore(path, before);
        }
    }
}

// Takes a random colour without testing for chains, unlike the base rule, because this mode needs
// standing chains.
bool ChainClickMode::placeScale(Hexagon& cell) {
    const std::vector<ScaleKind> choices = kinds();
    cell.take(choices[static_cast<std::size_t>(random_.nextInt(static_cast<int>(choices.size())))]);
    return true;
}

} // namespace tessaria6::scenes
