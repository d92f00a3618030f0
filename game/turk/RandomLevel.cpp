/*
 * Builds random level records: a checked definition of ranges goes in, a `LevelQyr` comes out.
 * `createLevel` draws the size, makes a scratch board of that size and runs the placing steps,
 * which write what they place to both the board and the record. Later steps read what earlier ones
 * left on the board, so their order matters: hiding comes before scales, scales before tokens,
 * cover tokens before skulls. The steps also share one random source, so adding, dropping or
 * moving a draw shifts the draws after it for a given seed.
 */
#include "game/turk/RandomLevel.h"

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"
#include "series/boards/GoalGenericCollect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessaria6::turk {

using tessaria::boards::Cells;
using tessaria::boards::Goal;
using tessaria::boards::GoalCollect;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::Stabilizer;
using tessaria::boards::Trigger;

// The lab names a column's cells top down: "above" a cell is its next cell towards row 0
// (`Cells::below`), "below" its next cell towards the top row.

// ---- Definition ---------------------------------------------------------------------------------

Stabilizer::Type RandomLevel::Definition::getStabilizerType() const {
    if (stabilizer == 0) return Stabilizer::Type::CLASSIC;
    if (stabilizer == 1) return Stabilizer::Type::GRAVITY_DOWN;
    return Stabilizer::Type::GRAVITY_UP;
}

// Sets every field, because `activeDefinition` is reused from one creation to the next; a field
// left out here would keep its value from the definition used before.
void RandomLevel::Definition::setDefault() {
    count = 10;
    maxRuns = 10;
    maxPlays = 100;
    rowMin = 5;
    rowMax = 15;
    colMin = 5;
    colMax = 20;
    playchainType = PlayChainDescription::Type::PLAYCHAIN_3_FROM_4;
    stabilizer = 1;
    hiddenMinF = 0;
    hiddenMaxF = 0;
    verticalisMinF = 25;
    verticalisMaxF = 50;
    initialScalesMinF = 0;
    initialScalesMaxF = 25;
    collectGoalMinF = 10;
    collectGoalMaxF = 25;
    coverGoalMinF = 0;
    coverGoalMaxF = 25;
    crossGoalMinF = 0;
    crossGoalMaxF = 25;
    skullsMin = 0;
    skullsMax = 0;
}

// Reports the first problem in table order. The minimum of two rows matters to the generator:
// carving draws from `rows - 1` values, and placing scales moves row 0 to row 1 in odd columns.
std::optional<std::string> RandomLevel::Definition::problem() const {
    if (!playchainType) return "it names no playchainType";
    struct Range {
        std::string_view min;
        std::string_view max;
        int low;
        int high;
        int floor;
        int ceiling;
    };
    const std::array<Range, 12> ranges{{
        {"rowMin", "rowMax", rowMin, rowMax, MIN_ROWS, MAX_ROWS},
        {"colMin", "colMax", colMin, colMax, MIN_COLS, MAX_COLS},
        {"hiddenMinF", "hiddenMaxF", hiddenMinF, hiddenMaxF, 0, MAX_PERCENT},
        {"verticalisMinF", "verticalisMaxF", verticalisMinF, verticalisMaxF, 0, MAX_PERCENT},
        {"initialScalesMinF", "initialScalesMaxF", initialScalesMinF, initialScalesMaxF, 0, MAX_PERCENT},
        {"collectGoalMinF", "collectGoalMaxF", collectGoalMinF, collectGoalMaxF, 0, MAX_COUNT},
        {"coverGoalMinF", "coverGoalMaxF", coverGoalMinF, coverGoalMaxF, 0, MAX_PERCENT},
        {"crossGoalMinF", "crossGoalMaxF", crossGoalMinF, crossGoalMaxF, 0, MAX_PERCENT},
        {"skullsMin", "skullsMax", skullsMin, skullsMax, 0, MAX_COUNT},
        {"count", "count", count, count, 0, MAX_COUNT},
        {"maxRuns", "maxRuns", maxRuns, maxRuns, 0, MAX_COUNT},
        {"maxPlays", "maxPlays", maxPlays, maxPlays, 0, MAX_COUNT},
    }};
    // The low end is checked first, so a high end that is not below it needs no floor test of its
    // own. Single values such as `count` stand as both ends of their range.
    for (const Range& r : ranges) {
        if (r.low < r.floor || r.low > r.ceiling)
            return std::string(r.min) + " is " + std::to_string(r.low) + ", outside " + std::to_string(r.floor) +
                   " to " + std::to_string(r.ceiling);
        if (r.high < r.low)
            return std::string(r.max) + " " + std::to_string(r.high) + " is below " + std::string(r.min) + " " +
                   std::to_string(r.low);
        if (r.high > r.ceiling)
            return std::string(r.max) + " is " + std::to_string(r.high) + ", above " + std::to_string(r.ceiling);
    }
    return std::nullopt;
}

RandomLevel::Definition RandomLevel::Definition::read(const platform::FileHandle& file) {
    if (!file.exists()) throw platform::Error(file.pathString(), "there is no such definition file");
    return parse(file.readText(), file.pathString());
}

// A row or column range still at 0 after reading is refused here, since 0 is below `MIN_ROWS` and
// `MIN_COLS`.
RandomLevel::Definition RandomLevel::Definition::parse(std::string_view text, std::string_view source) {
    Definition definition = platform::json::readRecord<Definition>(text, source);
    if (const auto problem = definition.problem()) throw platform::Error(std::string(source), *problem);
    return definition;
}

std::string RandomLevel::Definition::toText() const { return platform::json::writeRecord(*this); }

// ---- creation -------------------------------------------------------------------------------------

RandomLevel::RandomLevel(platform::Random& random) : random(random), context(random) {}

LevelQyr RandomLevel::create() {
    activeDefinition.setDefault();
    return createLevel();
}

// The check comes before `set`, so a refused definition leaves the active definition and the last
// board as they were.
LevelQyr RandomLevel::create(const Definition& definition) {
    if (const auto problem = definition.problem()) throw platform::Error("", "a random level definition: " + *problem);
    activeDefinition.set(definition);
    return createLevel();
}

// Both ends are included: draw(5, 15) is 5 plus 0 to 10. The caller must keep max at or above min,
// or the bound handed to the random source is no longer positive.
int RandomLevel::draw(int min, int max) { return min + random.nextInt(max - min + 1); }

// With 25 to 50 percent of 7 columns, 1.75 and 3.5 are cut to 1 and 3, so the count is 1, 2 or 3.
int RandomLevel::percentCount(int minF, int maxF, int base) {
    const int min = static_cast<int>(std::trunc(static_cast<float>(minF) * static_cast<float>(base) / 100.0f));
    const int max = static_cast<int>(std::trunc(static_cast<float>(maxF) * static_cast<float>(base) / 100.0f));
    return draw(min, std::max(min, max));
}

LevelQyr RandomLevel::createLevel() {
    const Definition& d = activeDefinition;
    LevelQyr level;
    level.rows = draw(d.rowMin, d.rowMax);
    level.cols = draw(d.colMin, d.colMax);
    // `playchainType` holds a value here: `setDefault` sets it and `problem` refuses a definition
    // without it.
    level.playChainDescription = PlayChainDescription(*d.playchainType, PlayChainDescription::Feed::RANDOM,
                                                      PlayChainDescription::Morphology::STANDARD);
    // The old board is destroyed before its successor is built, so two boards never share
    // `context` at once.
    board.reset();
    board = std::make_unique<Board>(context, level.rows, level.cols);
    createHiddenCellsVerticalis(level);
    createHiddenCells(level);
    createInitialScaleSet(level);
    addCoverGoals(level);
    addCrossGoals(level);
    addSkulls(level);
    level.stabilizer = d.getStabilizerType();
    // These two bounds are plain counts, not percentages. The minimum decides whether there is a
    // goal: at 0 no goal is added and no draw is made, whatever the maximum.
    if (d.collectGoalMinF > 0)
        level.goals.push_back(std::make_unique<GoalCollect>(ScaleKind::ANY, draw(d.collectGoalMinF, d.collectGoalMaxF)));
    return level;
}

// Both hiding steps ask this before they hide a cell, so a cell with no visible neighbour stays,
// and the last visible cell of the board can never be hidden.
bool RandomLevel::hasVisibleNeighbour(const Hexagon& cell) const {
    for (const auto& offset : tessaria::boards::Cells::NEIGHBOUR_OFFSETS)
        if (isVisibleCell(board->getHexagon(cell.getRow() + offset.rows, cell.getCol() + offset.cols))) return true;
    return false;
}

void RandomLevel::hide(LevelQyr& level, Hexagon& cell) {
    cell.setVisible(false);
    level.hidden.add(cell.getRow(), cell.getCol());
}

// Shuffles a copy of the pointers, leaving the board's own order alone. Each call uses up random
// draws, even if the caller then places nothing.
std::vector<RandomLevel::Hexagon*> RandomLevel::shuffledCells() {
    std::vector<Hexagon*> cells(board->getAllHexagons().begin(), board->getAllHexagons().end());
    random.shuffle(cells);
    return cells;
}

// Carves the drawn number of distinct columns from both ends. A column counts towards n however
// many of its cells were hidden.
void RandomLevel::createHiddenCellsVerticalis(LevelQyr& level) {
    const Definition& d = activeDefinition;
    if (d.verticalisMaxF <= 0) return;
    int n = percentCount(d.verticalisMinF, d.verticalisMaxF, level.cols);
    std::vector<int> columns(static_cast<std::size_t>(level.cols));
    for (int c = 0; c < level.cols; ++c) columns[static_cast<std::size_t>(c)] = c;
    random.shuffle(columns);
    for (std::size_t i = 0; i < columns.size() && n > 0; ++i, --n) {
        const int c = columns[i];
        // k is at most rows - 2, so the first loop never reaches the two rows with the highest
        // numbers: with 6 rows, k is 0 to 4 and at most rows 0 to 3 are hidden.
        const int k = random.nextInt(level.rows - 1);
        for (int r = 0; r < k; ++r) {
            Hexagon* cell = board->getHexagon(r, c);
            if (Hexagon::isPresent(cell) && hasVisibleNeighbour(*cell)) hide(level, *cell);
        }
        // Comes back from the highest row towards row 0, hiding a cell only while the next one
        // towards row 0 is still visible. It stops at the cell that borders the part already
        // hidden, and a cell with nothing beyond it is skipped, so the column is not emptied.
        for (int r = level.rows - 1; r >= 0; --r) {
            Hexagon* cell = board->getHexagon(r, c);
            if (!Hexagon::isPresent(cell)) continue;
            if (!cell->isVisible()) break;
            if (!hasVisibleNeighbour(*cell)) continue;
            const Hexagon* above = board->getHexagon(Cells::below(r), c);
            if (!Hexagon::isPresent(above)) continue;
            if (!above->isVisible()) break;
            hide(level, *cell);
        }
    }
}

// Only cells really hidden count towards n. Fewer than n are hidden when the shuffled list runs
// out of cells that qualify.
void RandomLevel::createHiddenCells(LevelQyr& level) {
    const Definition& d = activeDefinition;
    if (d.hiddenMaxF <= 0) return;
    int n = percentCount(d.hiddenMinF, d.hiddenMaxF, level.rows * level.cols);
    if (n <= 0) return;
    for (Hexagon* cell : shuffledCells()) {
        // A cell the carving hid already would use up a draw and hide nothing.
        if (!cell->isVisible() || !hasVisibleNeighbour(*cell)) continue;
        hide(level, *cell);
        if (--n <= 0) return;
    }
}

// Flood fill with an explicit stack. A cell enters `allHexs` when it is pushed, not when it is
// popped, so it is counted once even if several members touch it. The result is 0 when the start
// is absent, hidden, empty or of another colour. Both vectors are reused between calls, and the
// group stays in `allHexs` until the next one.
int RandomLevel::getChainLength(ScaleKind kind, const Hexagon* start) {
    allHexs.clear();
    if (!isVisibleCell(start) || start->getScaleKind() != kind || kind == ScaleKind::NONE) return 0;
    stack.clear();
    stack.push_back(const_cast<Hexagon*>(start));
    allHexs.push_back(stack.back());
    while (!stack.empty()) {
        const Hexagon* cell = stack.back();
        stack.pop_back();
        for (const auto& offset : tessaria::boards::Cells::NEIGHBOUR_OFFSETS) {
            Hexagon* next = board->getHexagon(cell->getRow() + offset.rows, cell->getCol() + offset.cols);
            if (!isVisibleCell(next) || next->getScaleKind() != kind ||
                std::find(allHexs.begin(), allHexs.end(), next) != allHexs.end())
                continue;
            allHexs.push_back(next);
            stack.push_back(next);
        }
    }
    return static_cast<int>(allHexs.size());
}

// n is a number of attempts, not of scales: attempts that hit a hidden or taken cell, or find no
// colour that fits, are not repeated.
void RandomLevel::createInitialScaleSet(LevelQyr& level) {
    const Definition& d = activeDefinition;
    if (d.initialScalesMaxF <= 0) return;
    const int n = percentCount(d.initialScalesMinF, d.initialScalesMaxF, level.rows * level.cols);
    const auto available = d.playchainType->getAvailableScaleKinds();
    std::vector<ScaleKind> colours;
    for (int attempt = 0; attempt < n; ++attempt) {
        const int c = random.nextInt(level.cols);
        int r = random.nextInt(level.rows);
        // Moves the row to one whose parity matches the column's: in column 3, row 4 becomes 3 and
        // row 0 becomes 1; in column 2, row 5 becomes 4.
        if (c % 2 == 1 && r % 2 == 0) r = r - 1 > 0 ? r - 1 : 1;
        else if (c % 2 == 0 && r % 2 == 1) r = r - 1;
        Hexagon* cell = board->getHexagon(r, c);
        // A cell that already holds a scale wastes the attempt like a hidden one: the record
        // keeps one entry per cell, as the scratch board holds it.
        if (!isVisibleCell(cell) || cell->isTaken()) continue;
        colours.assign(available.begin(), available.end());
        random.shuffle(colours);
        bool chosen = false;
        while (!colours.empty() && !chosen) {
            const ScaleKind colour = colours.back();
            colours.pop_back();
            // The scale is laid before it is tested, because `getChainLength` reads the colour
            // from the board. With a combination length of 4, a cell joining same-colour groups of
            // 2 and 1 makes 1 + 2 + 1 = 4, so that colour is refused and the next one tried.
            cell->take(colour);
            chosen = getChainLength(colour, cell) < level.combination.length;
        }
        if (chosen) level.initialScaleSet.add(r, c, cell->getScaleKind());
        else cell->release();
    }
}

namespace {

// Places up to n tokens on the cells that qualify, in shuffled order.
template <class Qualifies>
void placeTokens(int n, const std::vector<RandomLevel::Hexagon*>& cells, Trigger token, LevelQyr& level,
                 Qualifies qualifies) {
    for (RandomLevel::Hexagon* cell : cells) {
        if (n <= 0) return;
        if (!qualifies(*cell)) continue;
        // The token goes on the board at once, so `qualifies` sees it when later cells are tested;
        // the skull rule depends on this.
        cell->setTrigger(token);
        level.triggers.add(cell->getRow(), cell->getCol(), token);
        --n;
    }
}

} // namespace

void RandomLevel::addCoverGoals(LevelQyr& level) {
    const Definition& d = activeDefinition;
    if (d.coverGoalMaxF <= 0) return;
    const int n = percentCount(d.coverGoalMinF, d.coverGoalMaxF, level.rows * level.cols);
    // Cover tokens need an empty cell and capture tokens a taken one, so the two never compete for
    // a cell.
    placeTokens(n, shuffledCells(), Trigger::COVER_GOAL, level, [](const RandomLevel::Hexagon& cell) {
        return cell.isVisible() && !cell.isTaken() && !cell.isCoverGoal();
    });
}

void RandomLevel::addCrossGoals(LevelQyr& level) {
    const Definition& d = activeDefinition;
    if (d.crossGoalMaxF <= 0) return;
    const int n = percentCount(d.crossGoalMinF, d.crossGoalMaxF, level.rows * level.cols);
    placeTokens(n, shuffledCells(), Trigger::CAPTURE_GOAL, level, [](const RandomLevel::Hexagon& cell) {
        return cell.isVisible() && cell.isTaken() && !cell.isCaptureGoal();
    });
}

// A skull needs a scale somewhere between its cell and row 0 in the same column, so a level
// without initial scales gets none, whatever the range.
void RandomLevel::addSkulls(LevelQyr& level) {
    const Definition& d = activeDefinition;
    if (d.skullsMax <= 0) return;
    const int n = draw(d.skullsMin, d.skullsMax);
    placeTokens(n, shuffledCells(), Trigger::SKULL_GOAL, level, [this](const RandomLevel::Hexagon& cell) {
        if (!cell.isVisible() || cell.isTaken() || cell.isCoverGoal()) return false;
        bool scaleAbove = false;
        for (int r = Cells::below(cell.getRow()); r >= 0 && !scaleAbove; r = Cells::below(r)) {
            const Hexagon* above = board->getHexagon(r, cell.getCol());
            scaleAbove = Hexagon::isPresent(above) && above->isTaken();
        }
        return scaleAbove && !skullInColumn(cell);
    });
}

// Looks both ways along the column for a skull not cut off by a scale, cover or flower cell;
// absent and hidden cells do not cut the search. With a skull in row 2 and a candidate in row 6, a
// scale in row 4 makes the answer false, while an empty row 4 makes it true.
bool RandomLevel::skullInColumn(const Hexagon& cell) const {
    auto stops = [](const Hexagon& h) { return h.isTaken() || h.isCoverGoal() || h.isFlowerGoal(); };
    for (int r = Cells::below(cell.getRow()); r >= 0; r = Cells::below(r)) {
        const Hexagon* h = board->getHexagon(r, cell.getCol());
        if (!Hexagon::isPresent(h)) continue;
        // Only this direction ends here; the cells on the other side must still be searched, so
        // this cannot return.
        if (stops(*h)) break;
        if (h->getTrigger() == Trigger::SKULL_GOAL) return true;
    }
    for (int r = Cells::above(cell.getRow()); r < board->getRows(); r = Cells::above(r)) {
        const Hexagon* h = board->getHexagon(r, cell.getCol());
        if (!Hexagon::isPresent(h)) continue;
        if (stops(*h)) return false;
        if (h->getTrigger() == Trigger::SKULL_GOAL) return true;
    }
    return false;
}

} // namespace tessaria6::turk
