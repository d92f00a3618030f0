#pragma once
// Column gravity: in every column, content falls toward the edge (row 0 going down, the top row
// going up) onto the nearest free cell above the nearest obstacle beneath it; skull tokens with
// nothing solid beneath them fall off the board. Every move is recorded for the animations.
//
// `isStable` walks the columns exactly as `stabilize` does without changing anything, so the two
// always agree: a board is stable exactly when settling would move nothing, and one `stabilize`
// leaves it stable.

#include "framework/types/SimplePair.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Stabilizer.h"

#include <vector>

namespace tessaria::boards {

class Stabilizer::GravityStabilizer : public Stabilizer {
public:
    using Fall = zoltra::types::SimplePair<Hexagon*, Hexagon*>;

    // Down for a direction of 0 or more, up for a negative one; falling-off snapshots come from `pool`.
    GravityStabilizer(int direction, HexagonPool& pool);
    ~GravityStabilizer() override;
    GravityStabilizer(const GravityStabilizer&) = delete;
    GravityStabilizer& operator=(const GravityStabilizer&) = delete;

    void attach(Board&) override {}
    bool isStable(Board& board) override;
    void stabilize(Board& board) override;

    bool goingDown() const { return rowOffset_ > 0; }

    // The moves of the last `stabilize`: (cell the content left, cell it landed in).
    const std::vector<Fall>& getFallRecord() const { return fallRecord_; }
    // The cells whose falling-off token left the board, and pooled snapshots of them as they were.
    const std::vector<Hexagon*>& getFallFromBoardRecord() const { return fallFromBoardRecord_; }
    const std::vector<Hexagon*>& getFallFromBoardRecordCloned() const { return fallFromBoardRecordCloned_; }

    // The steps of settling one column; row results are row indexes, -1 for none.
    void compactDown(Board& board, int col);
    void processFallableFromBoard(Board& board, int col);
    int findFirstOccupied(const Board& board, int col, int row) const;
    int findFirstFree(const Board& board, int col, int row, int from) const;
    void fallFromBoard(Hexagon& hexagon);

    // A cell content may fall into: empty, visible, neither occupied nor blocking.
    static bool canBeOccupiedByFalling(const Hexagon* hexagon);
    // The tokens that never fall, never take falling content and stop content falling past them.
    static bool isNonFallableEmptyTrigger(Trigger trigger);

protected:
    // Whether a walk only looks for the first change, or makes the changes.
    enum class Pass { Probe, Apply };

    // Sets every cell's falling flag: visible, holding a scale, no capture goal, no blocker.
    static void updateFallables(Board& board);
    void clearFallRecords();
    void recordFall(Hexagon& from, Hexagon& to);
    void recordFallFromBoard(Hexagon& hexagon);

    int rowOffset_;
    int belowRowOffset_;

private:
    // One column as settling walks it; answers whether it changes (with Probe: would change) anything.
    bool settleColumn(Board& board, int col, Pass pass);
    bool walkFallsFromBoard(Board& board, int col, Pass pass);
    bool walkCompaction(Board& board, int col, Pass pass);
    int edgeRow(const Board& board) const;
    bool insideBoard(const Board& board, int row) const;
    bool isBeneath(int row, int other) const { return goingDown() ? row < other : row > other; }

    HexagonPool& pool_;
    std::vector<Fall> fallRecord_;
    std::vector<Hexagon*> fallFromBoardRecord_;
    std::vector<Hexagon*> fallFromBoardRecordCloned_;
};

} // namespace tessaria::boards
