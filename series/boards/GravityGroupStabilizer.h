#pragma once
// Group gravity: the scales on the board form clusters of neighbouring cells, and a cluster falls
// as a rigid body, one step at a time, while every cell beneath it is free. Clusters live from
// turn to turn: one that loses scales splits into its connected remains, and scales laid later
// form clusters of their own. Nothing falls off the board and no moves are recorded (the fall
// animation reads the groups and how far each fell).
//
// A cluster may enclose cells that are not its own (a ring about an empty cell): each unbroken run
// of its cells in a column stands on the cell beneath that run, so every cell of a falling
// cluster moves one step, enclosed gaps and all.
//
// Order, which the fall animation reads: a cluster's bottom cells go column by column, the
// columns in the order they first appear among the cluster's cells, and within a column (where a
// gap splits it into runs) the lowest run first in the sense of gravity. A step moves the runs in
// that order, each from its bottom cell up, and the cluster lists its cells in the order they moved.
//
// Once warm, settling allocates nothing: a cluster that breaks up or leaves keeps its lists for
// the next one that forms.

#include "series/boards/GravityStabilizer.h"

#include <array>
#include <span>
#include <vector>

namespace tessaria::boards {

class Stabilizer::GravityGroupStabilizer : public Stabilizer::GravityStabilizer {
public:
    struct Settings {
        // Outlines each group on the board (a display aid).
        bool highlightGroup = false;
    };

    // One rigid cluster.
    class FallGroup {
    public:
        FallGroup(std::vector<Hexagon*> cells, bool goingDown);
        // The group anew over `cells`, keeping the lists it has.
        void reset(std::span<Hexagon* const> cells, bool goingDown);

        const std::vector<Hexagon*>& getGroup() const { return group_; }
        // The lowest cell of each unbroken run of the group's cells in a column (the highest going up).
        const std::vector<Hexagon*>& getBottomHexagons() const { return bottomHexagons_; }
        // Steps made since the last reset: +1 per step down, -1 per step up.
        int getDescendCount() const { return descendCount_; }
        void resetDescend() { descendCount_ = 0; }
        bool contains(const Hexagon* hexagon) const;

        // Whether every bottom cell is falling content standing over a present, free cell.
        bool canDescend(const Board& board) const;
        // One step with gravity; `allGrouped` follows the cells as they move.
        void descend(Board& board, bool goingDown, int belowRowOffset, std::vector<Hexagon*>& allGrouped);
        void updateBottomHexagons(bool goingDown);

    private:
        bool standsOnItself(const Hexagon& cell) const;
        // Beneath in the sense of gravity.
        bool isBeneath(const Hexagon& cell, const Hexagon& other) const;

        std::vector<Hexagon*> group_;
        int descendCount_ = 0;
        std::vector<Hexagon*> bottomHexagons_;
        int belowRowOffset_;
        // Where the cells of a step land, in order; it becomes `group_` after the step.
        std::vector<Hexagon*> moved_;
    };

    Settings settings;

    GravityGroupStabilizer(int direction, HexagonPool& pool);

    void attach(Board& board) override;
    bool isStable(Board& board) override;
    // `compactDown(board)`.
    void stabilize(Board& board) override;

    const std::vector<FallGroup>& getGroups() const { return groups_; }
    const std::vector<Hexagon*>& getAllGrouped() const { return allGrouped_; }

    void compactDown(Board& board);
    void formGroups(Board& board);
    void formGroup(Hexagon* hexagon, std::vector<Hexagon*>& list, const Board& board) const;
    void formSubGroup(Hexagon* hexagon, const std::vector<Hexagon*>& group, std::vector<Hexagon*>& list,
                      const Board& board) const;
    void activateGroupHighlight(Board& board) const;
    // The other display aid: every cell view loses its overlay, then every grouped cell shows the
    // plain border outline, so that the grouped scales stand out without the inner lines.
    void activateGroupHighlightWithBorder(Board& board) const;

private:
    bool isGrouped(const Hexagon* hexagon) const;
    void refresh(Board& board);
    void splitBrokenGroups(const Board& board);
    void groupNewClusters(const Board& board);
    FallGroup* firstGroupThatCanDescend(const Board& board);
    // A group over `cells`, from the spare ones when there is one.
    FallGroup makeGroup(std::span<Hexagon* const> cells);
    void retire(FallGroup& group);
    void clearOverlays(Board& board) const;
    std::array<float, 6> outlineSides(const Board& board, const FallGroup& group, const Hexagon& cell) const;

    // The board the groups belong to: asked about another one, the rule forms that board's groups
    // anew rather than judge it by cells of a board it no longer serves.
    const Board* attached_ = nullptr;
    std::vector<Hexagon*> allGrouped_;
    std::vector<FallGroup> groups_;
    // Scratch kept between calls, so that a warm rule allocates nothing.
    std::vector<FallGroup> spareGroups_;
    std::vector<FallGroup> keptGroups_;
    std::vector<FallGroup> remainGroups_;
    std::vector<Hexagon*> scratch_;
};

} // namespace tessaria::boards
