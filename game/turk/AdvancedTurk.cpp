/*
 * Chooses a play by giving candidate plays points and keeping the highest. `analyze` picks the
 * start cells, tries the walks that fit each, and leaves the winner in `play_`. One of two scorers
 * does the weighing: `scorePlayBySearch` puts the chain on the board, regroups the whole board and
 * takes the chain back, while `scorePlay` leaves the board alone and works out the change against
 * the groups that `indexGroups` recorded, so that index must be built from the same position
 * first. Both add `baseScore` and `goalScore` for groups of touching scales of one colour.
 */
#include "game/turk/AdvancedTurk.h"

#include "series/boards/Goal.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace tessaria6::turk {

using tessaria::boards::Cells;
using tessaria::boards::Goal;
using tessaria::boards::PlayChain;
using tessaria::boards::Trigger;

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

} // namespace

AdvancedTurk::AdvancedTurk(Board& board, const Target& target, platform::Random& random)
    : SimpleTurk(board, random), target(target), findChainResults(board.getContext().getCellPool()) {
    currentChain.reserve(at(playChainLength));
}

bool AdvancedTurk::isTokenGoal(const Hexagon& cell) const {
    if (cell.isCoverGoal() || cell.isCaptureGoal()) return true;
    if (!scoresCampaignTokens) return false;
    using tessaria::boards::Trigger;
    // The hidden trigger counts only where the visible one is DEFAULT.
    const Trigger token = cell.getTrigger() != Trigger::DEFAULT ? cell.getTrigger() : cell.getHiddenTrigger();
    return token == Trigger::STAR || token == Trigger::KEY || token == Trigger::LOCKED_DOOR ||
           token == Trigger::ARROW_BOSS_QYR6;
}

bool AdvancedTurk::isTopologyApt(const Hexagon* cell) const {
    const auto* list = playablesOf(cell);
    return list && !list->empty();
}

// ---- candidates ---------------------------------------------------------------------------------

bool AdvancedTurk::peripheryHasScale(Hexagon& cell, int depth) {
    currentPeriphery.clear();
    currentPeriphery.push_back(&cell);
    loadPeripheryRecursive(cell, depth);
    // The start cell is dropped so that only its surroundings are tested; `peripheryHasOpenMark`
    // keeps it, since a mark on the start cell itself is worth playing on.
    currentPeriphery.erase(currentPeriphery.begin());
    return std::any_of(currentPeriphery.begin(), currentPeriphery.end(), [](const Hexagon* h) { return h->isTaken(); });
}

bool AdvancedTurk::peripheryHasOpenMark(Hexagon& cell, int depth) {
    currentPeriphery.clear();
    currentPeriphery.push_back(&cell);
    loadPeripheryRecursive(cell, depth);
    return std::any_of(currentPeriphery.begin(), currentPeriphery.end(), [](const Hexagon* h) { return h->isCoverGoal(); });
}

// The list doubles as the visited set, which is why the callers put the start cell in first.
void AdvancedTurk::loadPeripheryRecursive(Hexagon& cell, int depth) {
    if (depth == 0) return;
    for (int side = 0; side < Board::MAX_ADJACENT_HEXAGONS; ++side) {
        Hexagon* next = neighbourOf(cell, side);
        if (!next || std::find(currentPeriphery.begin(), currentPeriphery.end(), next) != currentPeriphery.end())
            continue;
        currentPeriphery.push_back(next);
        if (depth > 1) loadPeripheryRecursive(*next, depth - 1);
    }
}

// ---- scoring --------------------------------------------------------------------------------------

// "Below" in the turk's top-down words: towards the grid's top row (`Cells::above`).
int AdvancedTurk::skullsBelow(const Hexagon& cell) const {
    int skulls = 0;
    for (int row = Cells::above(cell.getRow()); row < board.getRows(); row = Cells::above(row)) {
        const Hexagon* below = board.getHexagon(row, cell.getCol());
        // A gap or an invisible cell ends the column, while a taken cell is merely passed over.
        if (!Hexagon::isPresent(below) || !below->isVisible()) break;
        if (below->isTaken()) continue;
        if (below->getTrigger() == Trigger::SKULL_GOAL) ++skulls;
    }
    return skulls;
}

// The jump at the combination length makes completing a group worth far more than growing one.
// With a length of 4, sizes 1, 2 and 3 give 1, 6 and 9, size 4 gives 25 and size 6 gives 35.
int AdvancedTurk::baseScore(int size) const {
    const int m = board.getCombination().length;
    return size >= m ? 25 + 5 * (size - m) : (size == 1 ? 1 : 3 * size);
}

int AdvancedTurk::groupScore(int size, ScaleKind kind, int tokens, int skulls) const {
    return baseScore(size) + goalScore(size, kind, tokens, skulls);
}

bool AdvancedTurk::collects(ScaleKind kind) const {
    for (const auto& goal : target.getGoals()) {
        // Reached goals no longer attract scales.
        if (goal->getKind() != Goal::Kind::COLLECT || goal->reached()) continue;
        if (goal->getScaleKind() == ScaleKind::ANY || goal->getScaleKind() == kind) return true;
    }
    return false;
}

// False also when every goal is reached, because `open` is then never set.
bool AdvancedTurk::onlyMarksRemain() const {
    bool open = false;
    for (const auto& goal : target.getGoals()) {
        if (goal->reached()) continue;
        if (goal->getKind() != Goal::Kind::COVER) return false;
        open = true;
    }
    return open;
}

int AdvancedTurk::goalScore(int size, ScaleKind kind, int tokens, int skulls) const {
    return goalScore(size, collects(kind), tokens, skulls);
}

// The completion bonus of 60 is added once, even when both collecting and tokens earn it. With a
// combination length of 4, a collected group of 4 holding one token gets 40 + 140 + 60 = 240; a
// group of 2 with one token that is not collected gets 70 and no bonus. Skulls count at any size.
int AdvancedTurk::goalScore(int size, bool collecting, int tokens, int skulls) const {
    const int m = board.getCombination().length;
    int score = 0;
    bool bonus = false;
    if (collecting) {
        score += 10 * size;
        bonus = size >= m;
    }
    if (tokens > 0) {
        score += 35 * size * tokens;
        bonus = true;
    }
    if (bonus && size >= m) score += 60;
    if (skulls > 0) score += 60 * size * skulls;
    return score;
}

int AdvancedTurk::evaluateGoalsOn(std::span<Hexagon* const> group) const {
    if (group.empty()) return 0;
    int tokens = 0;
    int skulls = 0;
    for (const Hexagon* cell : group) {
        if (isTokenGoal(*cell)) ++tokens;
        skulls += skullsBelow(*cell);
    }
    // The first cell's colour stands for the group, since only cells of equal colour are joined.
    return goalScore(static_cast<int>(group.size()), group.front()->getScaleKind(), tokens, skulls);
}

int AdvancedTurk::evaluateTopologyPerformance() const {
    int score = 0;
    for (const auto& group : findChainResults.getChains()) {
        const int size = static_cast<int>(group.size());
        score += baseScore(size) + evaluateGoalsOn(group);
    }
    return score;
}

void AdvancedTurk::findChainsOnBoard() {
    findChainResults.clear();
    for (Hexagon* cell : board.getAllHexagons()) {
        if (!cell->isTaken() || findChainResults.isInChains(cell)) continue;
        // The seed goes in before the search, which uses this list to recognise cells it has
        // already visited.
        potentialChain.clear();
        potentialChain.push_back(cell);
        findChainsIncluding(*cell);
        findChainResults.addChain(potentialChain);
    }
}

void AdvancedTurk::findChainsIncluding(Hexagon& cell) {
    for (int side = 0; side < Board::MAX_ADJACENT_HEXAGONS; ++side) {
        Hexagon* next = neighbourOf(cell, side);
        if (!next || !next->isTaken() || next->getScaleKind() != cell.getScaleKind() ||
            std::find(potentialChain.begin(), potentialChain.end(), next) != potentialChain.end())
            continue;
        potentialChain.push_back(next);
        findChainsIncluding(*next);
    }
}

// Simulates the play on the real board and chain, then undoes it, so nothing else may rely on
// their state in between.
int AdvancedTurk::scorePlayBySearch(const Topology& topology, Hexagon& start) {
    PlayChain& chain = board.getPlayChain();
    const int n = chain.getChainSize();
    currentChain.clear();
    for (int i = 0; i < n; ++i) {
        Hexagon* cell = i == 0 ? &start : topology.next(board, &start, i);
        assert(Hexagon::isPresent(cell) && "a fitting walk stays on the board");
        cell->take(chain.getNextScaleKind());
        chain.play(*cell);
        currentChain.push_back(cell);
    }
    assert(chain.isPlayCompleted() && "the simulated play fills the chain");
    // Grouping and scoring read the board, so both must finish before the scales are taken back.
    findChainsOnBoard();
    const int score = evaluateTopologyPerformance();
    chain.cancelAll();
    // `currentChain` records exactly the cells taken above, so no other scale is released.
    for (Hexagon* cell : currentChain) cell->release();
    currentChain.clear();
    return score;
}

// Records the groups, their scores and the per-cell skull counts that `scorePlay` reads. The index
// describes one position only: after any change to the board it has to be rebuilt.
void AdvancedTurk::indexGroups() {
    const int rows = board.getRows();
    const int cols = board.getCols();
    // -1 marks a cell that belongs to no group.
    groupOf_.assign(at(rows * cols), -1);
    skulls_.assign(at(rows * cols), 0);
    groups_.clear();
    boardScore_ = 0;
    // Worked out once here, as `scorePlay` needs the answer for each candidate and the goals do
    // not change meanwhile.
    for (ScaleKind kind : ScaleKind::VALUES) collecting_[at(kind.ordinal())] = collects(kind);
    // Empty cells are counted too, because a play will land on them.
    for (Hexagon* cell : board.getAllHexagons()) skulls_[at(positionOf(*cell))] = skullsBelow(*cell);
    for (Hexagon* cell : board.getAllHexagons()) {
        if (!cell->isTaken() || groupOf_[at(positionOf(*cell))] >= 0) continue;
        const int id = static_cast<int>(groups_.size());
        Group group;
        stack_.clear();
        stack_.push_back(cell);
        groupOf_[at(positionOf(*cell))] = id;
        while (!stack_.empty()) {
            Hexagon* member = stack_.back();
            stack_.pop_back();
            ++group.size;
            if (isTokenGoal(*member)) ++group.tokens;
            group.skulls += skulls_[at(positionOf(*member))];
            for (int side = 0; side < Board::MAX_ADJACENT_HEXAGONS; ++side) {
                Hexagon* next = neighbourOf(*member, side);
                if (!next || next->getScaleKind() != cell->getScaleKind() || groupOf_[at(positionOf(*next))] >= 0)
                    continue;
                // Marked when pushed rather than when popped, so a cell with several neighbours in
                // the group enters the stack once and is counted once.
                groupOf_[at(positionOf(*next))] = id;
                stack_.push_back(next);
            }
        }
        group.score = baseScore(group.size) +
                      goalScore(group.size, collecting_[at(cell->getScaleKind().ordinal())], group.tokens, group.skulls);
        boardScore_ += group.score;
        groups_.push_back(group);
    }
}

// Starts from the whole board's score, removes the groups the play touches and adds the groups
// that result. With a combination length of 4 and no goals, a scale joining groups of 3 and 2 of
// its colour removes 9 + 6 = 15 and adds 35 for the new group of 6, a gain of 20.
int AdvancedTurk::scorePlay(const Topology& topology, Hexagon& start) {
    const PlayChain& chain = board.getPlayChain();
    walk_.clear();
    walk_.push_back(&start);
    // Each side is one step from the cell before, so the walk has one cell more than there are
    // sides.
    for (int side : topology.sides) {
        walk_.push_back(neighbourOf(*walk_.back(), side));
        assert(walk_.back() && "a fitting walk stays on the board");
    }
    const int n = static_cast<int>(walk_.size());
    assert(n <= MAX_CELLS && "a chain of at most eight scales");
    std::array<ScaleKind, MAX_CELLS> kinds{};
    std::array<int, MAX_CELLS> parent{};
    for (int i = 0; i < n; ++i) {
        // Read ahead from the chain's next slot without advancing it.
        kinds[at(i)] = chain.getScaleKind(chain.getNext() + i);
        parent[at(i)] = i;
    }
    // Union-find over positions in the walk: cells with the same root end up in one group. Each
    // step also shortens the path by pointing a cell at its grandparent.
    auto find = [&parent](int i) {
        while (parent[at(i)] != i) i = parent[at(i)] = parent[at(parent[at(i)])];
        return i;
    };
    auto unite = [&](int a, int b) { parent[at(find(a))] = find(b); };

    // The groups already on the board that a cell of the play touches with its own colour.
    struct Touch {
        int group;
        int cell;
    };
    // A cell adds at most one touch per side, so this size cannot overflow.
    std::array<Touch, MAX_CELLS * Board::MAX_ADJACENT_HEXAGONS> touches{};
    int touchCount = 0;
    for (int i = 0; i < n; ++i) {
        // A colourless slot (a gray block or a stone an enemy turned it into) joins no group.
        if (kinds[at(i)] == ScaleKind::NONE) continue;
        for (int side = 0; side < Board::MAX_ADJACENT_HEXAGONS; ++side) {
            const Hexagon* next = neighbourOf(*walk_[at(i)], side);
            if (!next) continue;
            const auto played = std::find(walk_.begin(), walk_.end(), next);
            // A neighbour that is part of the play is not on the board yet, so its colour comes
            // from `kinds` and not from the cell.
            if (played != walk_.end()) {
                const int j = static_cast<int>(played - walk_.begin());
                if (kinds[at(j)] == kinds[at(i)]) unite(i, j);
                continue;
            }
            if (next->getScaleKind() != kinds[at(i)]) continue;
            const int group = groupOf_[at(positionOf(*next))];
            assert(group >= 0 && "a scale outside the indexed groups");
            // A group touched by two cells joins them into one new group.
            bool seen = false;
            for (int t = 0; t < touchCount; ++t)
                if (touches[at(t)].group == group) {
                    // If the same cell touches the group on two sides, this joins it with itself
                    // and changes nothing.
                    unite(i, touches[at(t)].cell);
                    seen = true;
                    break;
                }
            // One entry per group, so its size and score are carried over once below, however many
            // cells touch it.
            if (!seen) touches[at(touchCount++)] = {group, i};
        }
    }

    std::array<Group, MAX_CELLS> merged{};
    int score = boardScore_;
    for (int i = 0; i < n; ++i) {
        // Roots are final only now that all joins are made; summing earlier would leave parts
        // under roots since replaced.
        Group& group = merged[at(find(i))];
        ++group.size;
        if (isTokenGoal(*walk_[at(i)])) ++group.tokens;
        group.skulls += skulls_[at(positionOf(*walk_[at(i)]))];
    }
    for (int t = 0; t < touchCount; ++t) {
        const Group& old = groups_[at(touches[at(t)].group)];
        Group& group = merged[at(find(touches[at(t)].cell))];
        group.size += old.size;
        group.tokens += old.tokens;
        group.skulls += old.skulls;
        // The old group lives on inside the merged one, so its own score must go.
        score -= old.score;
    }
    // Only a root holds a total, and its colour is that of its whole group because `unite` is
    // called for equal colours only.
    for (int i = 0; i < n; ++i)
        if (find(i) == i)
            score += baseScore(merged[at(i)].size) + goalScore(merged[at(i)].size, collecting_[at(kinds[at(i)].ordinal())],
                                                               merged[at(i)].tokens, merged[at(i)].skulls);
    return score;
}

// ---- the choice -------------------------------------------------------------------------------------

void AdvancedTurk::analyze() {
    interestingHexagons.clear();
    // The plays worth weighing start near a scale; once only marks are left to clear, also within
    // a chain's reach of one, or a mark on a cleared stretch of the board would never be reached.
    const bool marksLeft = onlyMarksRemain();
    for (Hexagon* cell : board.getAllHexagons())
        if (board.isHexagonReleased(cell) && isTopologyApt(cell) &&
            (peripheryHasScale(*cell, 2) || (marksLeft && peripheryHasOpenMark(*cell, playChainLength - 1))))
            interestingHexagons.push_back(cell);
    // Below any score a play can get, so the first one weighed is accepted; it stays -1 when the
    // play is random.
    bestScore_ = -1;
    if (interestingHexagons.empty()) {
        if (verbose) log.info("no cell near a scale: a play at random");
        analyzeAtRandom();
        return;
    }
    if (scoring_ == Scoring::INCREMENTAL) indexGroups();
    // Placeholders that the loop replaces: a candidate passed `isTopologyApt`, so it has at least
    // one walk to score.
    const Topology* bestTopology = &Topology::NONE;
    const Hexagon* bestCell = &Hexagon::NONE;
    for (Hexagon* cell : interestingHexagons) {
        for (const Topology* topology : *playablesOf(cell)) {
            const int score =
                scoring_ == Scoring::INCREMENTAL ? scorePlay(*topology, *cell) : scorePlayBySearch(*topology, *cell);
            // On a tie the earlier play stays, so the order of cells and walks decides.
            if (score <= bestScore_) continue;
            bestScore_ = score;
            bestTopology = topology;
            bestCell = cell;
        }
    }
    if (verbose) log.info("best play from {} scores {}", bestCell->toString(), bestScore_);
    play_ = Play{bestTopology, bestCell};
}

} // namespace tessaria6::turk
