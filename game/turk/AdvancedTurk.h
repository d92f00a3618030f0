#pragma once
// The automatic player the lab plays with: it tries every play that fits on a cell near the
// scales already lying on the board, scores the board's same-colour groups as that play would
// leave them against the level's goals, and keeps the best play; with no such cell it picks at
// random like its base.
//
// Candidate cells: released, with a topology that fits, and a scale within the two-step
// periphery gathered depth first with one shared visited list (so three of the twelve cells two
// steps away, straight out along sides 1, 3 and 5, are never looked at).
//
// The score of a board is the sum over every group g (a maximal same-colour connected set of
// scale-holding cells, single cells included; s = size, m = the board's combination length):
//   base: 1 for s = 1, 3 x s for 1 < s < m, 25 + 5 x (s - m) for s >= m;
//   goals: 10 x s when the first COLLECT goal not yet reached whose kind is ANY or g's kind
//          exists (with the bonus when s >= m); 35 x s for every cell of g holding a cover or
//          capture token (each sets the bonus); 60 more when the bonus is set and s >= m;
//          60 x s x (skull tokens found walking down the columns of g's cells, passing over
//          scale-holding cells, up to a missing or hidden cell).
// The best play has the greatest score; on a tie the earlier stays: earlier start cell in board
// order, then earlier topology.
//
// Scoring a play does not search the whole board again. One group search per turn labels every
// group with its size, kind, token and skull counts and its score; a play's score is that total,
// less the groups the play's cells touch with their own colour, plus the groups the play's cells
// form with them. Nothing else can change: the play only fills released cells, which hold no
// skull token, so no other group's walk down its columns finds anything new. The search a play
// at a time (`scorePlayBySearch`, simulating on the board and undoing) gives the same scores and
// is kept as the reference the tests and the benchmark compare against.

#include "game/turk/SimpleTurk.h"
#include "series/boards/FindChainResults.h"
#include "series/boards/Target.h"

#include <array>
#include <span>
#include <vector>

namespace tessaria6::turk {

class AdvancedTurk : public SimpleTurk {
public:
    using Target = tessaria::boards::Target;
    using ScaleKind = tessaria::boards::ScaleKind;

    enum class Scoring { INCREMENTAL, FULL_SEARCH };

    // Switches the analysis log lines on.
    static inline bool verbose = false;

    // For the developer commands that play whole levels: star, key, door and boss-arrow cells
    // score like goal tokens, so that the player goes for them. The lab keeps its own scoring.
    bool scoresCampaignTokens = false;

    // The target is only read; it must outlive the player.
    AdvancedTurk(Board& board, const Target& target, platform::Random& random);

    void analyze() override;
    // Rebuilds `findChainResults` with every group of the board, in board order.
    virtual void findChainsOnBoard();
    // Grows `potentialChain` from a cell, depth first.
    virtual void findChainsIncluding(Hexagon& cell);

    bool isTopologyApt(const Hexagon* cell) const;
    bool peripheryHasScale(Hexagon& cell, int depth);
    // Whether a cover mark still to clear lies on the cell or within `depth` steps of it.
    bool peripheryHasOpenMark(Hexagon& cell, int depth);
    void loadPeripheryRecursive(Hexagon& cell, int depth);
    // The score of the groups in `findChainResults`.
    int evaluateTopologyPerformance() const;
    // The goal score of one group.
    int evaluateGoalsOn(std::span<Hexagon* const> group) const;
    // Skull tokens below a cell, walking down its column.
    int skullsBelow(const Hexagon& cell) const;

    // The score of a group from its size, kind, cover and capture tokens and skulls below it:
    // its base points and its goal points.
    int groupScore(int size, ScaleKind kind, int tokens, int skulls) const;
    int baseScore(int size) const;
    int goalScore(int size, ScaleKind kind, int tokens, int skulls) const;

    // A fitting play's score, from the groups indexed for this turn (`indexGroups` first).
    int scorePlay(const Topology& topology, Hexagon& start);
    // The same by laying the play on the board, searching every group and taking it back.
    int scorePlayBySearch(const Topology& topology, Hexagon& start);
    // Labels the board's groups for `scorePlay`; the board's score is then `getBoardScore`.
    void indexGroups();
    int getBoardScore() const { return boardScore_; }

    void setScoring(Scoring scoring) { scoring_ = scoring; }
    const std::vector<Hexagon*>& getInterestingHexagons() const { return interestingHexagons; }
    int getBestScore() const { return bestScore_; }
    const tessaria::boards::FindChainResults& getFindChainResults() const { return findChainResults; }

protected:
    const Target& target;
    std::vector<Hexagon*> interestingHexagons;
    std::vector<Hexagon*> currentPeriphery;
    std::vector<Hexagon*> currentChain;
    tessaria::boards::FindChainResults findChainResults;
    std::vector<Hexagon*> potentialChain;

private:
    struct Group {
        int size = 0;
        int tokens = 0;
        int skulls = 0;
        int score = 0;
    };

    bool isTokenGoal(const Hexagon& cell) const;
    // Whether the first open COLLECT goal counts a group of this kind.
    bool collects(ScaleKind kind) const;
    // Whether every goal still open is one of marks to clear.
    bool onlyMarksRemain() const;
    int goalScore(int size, bool collecting, int tokens, int skulls) const;

    Scoring scoring_ = Scoring::INCREMENTAL;
    int bestScore_ = -1;
    int boardScore_ = 0;
    // The group of each board position (-1: no scale), the groups, and a search stack.
    std::vector<int> groupOf_;
    std::vector<Group> groups_;
    std::vector<Hexagon*> stack_;
    // Per turn: the skulls below every board position, and `collects` of every kind.
    std::vector<int> skulls_;
    std::array<bool, ScaleKind::SIZE> collecting_{};
    std::vector<Hexagon*> walk_;
    platform::Logger log{"AdvancedTurk"};
};

} // namespace tessaria6::turk
