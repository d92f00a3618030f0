// Group gravity: clusters of scales fall as rigid bodies, split when they lose scales, and keep
// to themselves when scales are laid beside them.

#include "BoardFixture.h"

#include <algorithm>

namespace tessaria::boards {
namespace {

using GroupGravity = Stabilizer::GravityGroupStabilizer;
using testing::BoardTest;

class GroupGravityTest : public BoardTest {
protected:
    Board board{context, 9, 3};
    GroupGravity& down = static_cast<GroupGravity&>(context.getStabilizer(Stabilizer::Type::GRAVITY_GROUP_DOWN));
    GroupGravity& up = static_cast<GroupGravity&>(context.getStabilizer(Stabilizer::Type::GRAVITY_GROUP_UP));

    void SetUp() override { board.set(down); }

    void scales(std::initializer_list<std::pair<int, int>> cells, ScaleKind kind = ScaleKind::RED) {
        for (const auto& [row, col] : cells) put(board, row, col, kind);
    }
    static std::vector<std::pair<int, int>> positions(const std::vector<Hexagon*>& cells) {
        std::vector<std::pair<int, int>> out;
        for (const Hexagon* h : cells) out.emplace_back(h->getRow(), h->getCol());
        return out;
    }
    std::vector<std::pair<int, int>> taken() {
        std::vector<std::pair<int, int>> out;
        for (const Hexagon* h : board.getAllHexagons())
            if (h->isTaken()) out.emplace_back(h->getRow(), h->getCol());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Every grouped cell is in exactly one group, and only those are grouped.
    void expectConsistentGroups(const GroupGravity& gravity) {
        std::size_t inGroups = 0;
        for (const auto& group : gravity.getGroups()) {
            inGroups += group.getGroup().size();
            for (const Hexagon* h : group.getGroup()) {
                EXPECT_EQ(std::count(gravity.getAllGrouped().begin(), gravity.getAllGrouped().end(), h), 1);
                EXPECT_TRUE(h->isTaken());
            }
        }
        EXPECT_EQ(inGroups, gravity.getAllGrouped().size());
    }
};

TEST_F(GroupGravityTest, AnUpperPairFallsOneStepOntoTheLowerPairAndStaysItsOwnGroup) {
    scales({{0, 0}, {1, 1}, {4, 0}, {5, 1}});
    EXPECT_FALSE(board.isStable());
    ASSERT_EQ(down.getGroups().size(), 2u);
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}, {3, 1}}));
    ASSERT_EQ(down.getGroups().size(), 2u);
    EXPECT_EQ(down.getGroups()[1].getDescendCount(), 1);
    EXPECT_EQ(down.getGroups()[0].getDescendCount(), 0);
    EXPECT_TRUE(board.isStable());
    EXPECT_EQ(down.getGroups().size(), 2u);
    expectConsistentGroups(down);
}

TEST_F(GroupGravityTest, AClusterStandingOnAScaleInOneColumnDoesNotFall) {
    scales({{0, 0}});
    EXPECT_TRUE(board.isStable());
    scales({{2, 0}, {3, 1}}); // (1, 1) beneath is free, (0, 0) is not
    EXPECT_TRUE(board.isStable());
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 1}}));
}

TEST_F(GroupGravityTest, ScalesLaidBesideARestingClusterFallOnTheirOwn) {
    scales({{0, 0}, {2, 0}});
    EXPECT_TRUE(board.isStable());
    scales({{3, 1}}, ScaleKind::RED); // touches (2, 0) but forms a group of its own
    EXPECT_FALSE(board.isStable());
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(down.getGroups().size(), 2u);
}

TEST_F(GroupGravityTest, RemovingTheMiddleOfALineSplitsItAndThePartsFallApart) {
    scales({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_TRUE(board.isStable()); // its bottom cell in column 0 lies on the edge
    ASSERT_EQ(down.getGroups().size(), 1u);
    cell(board, 1, 1).release();
    EXPECT_FALSE(board.isStable());
    EXPECT_EQ(down.getGroups().size(), 2u);
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
    expectConsistentGroups(down);
}

TEST_F(GroupGravityTest, TokensWithoutAScaleNeitherGroupNorFall) {
    cell(board, 4, 0).setTrigger(Trigger::ROCK_NON_GOAL);
    cell(board, 6, 2).setTrigger(Trigger::SKULL_GOAL);
    EXPECT_TRUE(board.isStable());
    EXPECT_TRUE(down.getGroups().empty());
}

TEST_F(GroupGravityTest, ASkullOnAGroupedScaleFallsWithItAndStaysOnTheBoard) {
    put(board, 4, 0, ScaleKind::RED, Trigger::SKULL_GOAL);
    board.stabilize();
    EXPECT_EQ(cell(board, 0, 0).getTrigger(), Trigger::SKULL_GOAL);
    EXPECT_EQ(cell(board, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_TRUE(down.getFallFromBoardRecord().empty());
    EXPECT_TRUE(down.getFallRecord().empty());
}

TEST_F(GroupGravityTest, CapturedAndBlockingScalesStayPut) {
    put(board, 4, 0, ScaleKind::RED, Trigger::CAPTURE_GOAL);
    put(board, 4, 2, ScaleKind::RED, Trigger::STAR);
    EXPECT_TRUE(board.isStable());
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{4, 0}, {4, 2}}));
}

TEST_F(GroupGravityTest, AGroupWhoseBottomReceivesABlockerNoLongerFallsAndBothTestsAgree) {
    scales({{6, 0}});
    EXPECT_FALSE(board.isStable());
    ASSERT_EQ(down.getGroups().size(), 1u);
    cell(board, 6, 0).setTrigger(Trigger::STAR);
    EXPECT_TRUE(board.isStable());
    EXPECT_EQ(down.getGroups().size(), 1u); // still grouped
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{6, 0}}));
}

TEST_F(GroupGravityTest, ARingAboutAnEmptyCellFallsWhole) {
    scales({{3, 1}, {4, 2}, {6, 2}, {7, 1}, {6, 0}, {4, 0}});
    EXPECT_FALSE(board.isStable());
    ASSERT_EQ(down.getGroups().size(), 1u);
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {2, 2}, {4, 0}, {4, 2}, {5, 1}}));
    EXPECT_FALSE(cell(board, 3, 1).isTaken());
    ASSERT_EQ(down.getGroups().size(), 1u);
    EXPECT_EQ(down.getGroups()[0].getGroup().size(), 6u);
    EXPECT_EQ(down.getGroups()[0].getDescendCount(), 1);
    expectConsistentGroups(down);
    EXPECT_TRUE(board.isStable());
}

TEST_F(GroupGravityTest, UpwardEverythingMirrors) {
    board.set(up);
    scales({{0, 0}, {1, 1}});
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{6, 0}, {7, 1}}));
    EXPECT_EQ(up.getGroups()[0].getDescendCount(), -3);
    EXPECT_TRUE(board.isStable());
}

TEST_F(GroupGravityTest, GoingUpTheBottomCellsGoByTheColumnsFirstAppearance) {
    board.set(up);
    scales({{0, 0}, {2, 0}, {1, 1}});
    EXPECT_FALSE(board.isStable());
    ASSERT_EQ(up.getGroups().size(), 1u);
    const auto& group = up.getGroups()[0];
    // The flood fill reaches (1, 1) before (2, 0); column 0 still comes first.
    EXPECT_EQ(positions(group.getGroup()), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(positions(group.getBottomHexagons()), (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}}));
    board.stabilize();
    // After each step the group lists its cells as they moved: column by column, from the bottom.
    EXPECT_EQ(positions(group.getGroup()), (std::vector<std::pair<int, int>>{{8, 0}, {6, 0}, {7, 1}}));
    EXPECT_EQ(positions(group.getBottomHexagons()), (std::vector<std::pair<int, int>>{{8, 0}, {7, 1}}));
    EXPECT_EQ(group.getDescendCount(), -3);
    expectConsistentGroups(up);
}

TEST_F(GroupGravityTest, AColumnSplitByAGapListsItsLowestRunFirst) {
    scales({{3, 1}, {4, 2}, {6, 2}, {7, 1}, {6, 0}, {4, 0}});
    EXPECT_FALSE(board.isStable());
    ASSERT_EQ(down.getGroups().size(), 1u);
    const auto& group = down.getGroups()[0];
    EXPECT_EQ(positions(group.getGroup()),
              (std::vector<std::pair<int, int>>{{4, 0}, {3, 1}, {4, 2}, {6, 2}, {7, 1}, {6, 0}}));
    EXPECT_EQ(positions(group.getBottomHexagons()),
              (std::vector<std::pair<int, int>>{{4, 0}, {3, 1}, {7, 1}, {4, 2}}));
    board.stabilize();
    EXPECT_EQ(positions(group.getGroup()),
              (std::vector<std::pair<int, int>>{{2, 0}, {4, 0}, {1, 1}, {5, 1}, {2, 2}, {4, 2}}));
}

TEST_F(GroupGravityTest, AttachingFormsTheClustersAlreadyOnTheBoard) {
    Board other(context, 9, 3);
    put(other, 0, 0, ScaleKind::RED);
    put(other, 2, 0, ScaleKind::RED);
    other.set(down);
    EXPECT_EQ(down.getGroups().size(), 1u);
    put(other, 3, 1, ScaleKind::RED);
    EXPECT_FALSE(other.isStable());
    EXPECT_EQ(down.getGroups().size(), 2u);
}

TEST_F(GroupGravityTest, ARuleAskedAboutAnotherBoardJudgesThatBoardsOwnCells) {
    scales({{6, 0}});
    Board other(context, 9, 3);
    put(other, 0, 0, ScaleKind::BLUE);
    other.set(down);
    EXPECT_TRUE(other.isStable());
    EXPECT_FALSE(board.isStable());
    ASSERT_EQ(down.getGroups().size(), 1u);
    EXPECT_EQ(down.getGroups()[0].getGroup()[0], &cell(board, 6, 0));
    board.stabilize();
    EXPECT_EQ(taken(), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_TRUE(other.isStable());
    EXPECT_EQ(other.getHexagon(0, 0)->getScaleKind(), ScaleKind::BLUE);
}

struct OutlineView : Hexagon::View {
    int cleared = 0;
    std::array<float, 6> sides{};
    bool outlined = false;
    std::vector<Overlay> drawn;
    void setOverlayDraw(Overlay drawing) override {
        cleared += drawing == Overlay::NONE ? 1 : 0;
        drawn.push_back(drawing);
    }
    void setOverlayDraw(Overlay drawing, const std::array<float, 6>& s) override {
        outlined = drawing == Overlay::LINE;
        sides = s;
        drawn.push_back(drawing);
    }
    void setDrawMovableParticles(bool) override {}
};

TEST_F(GroupGravityTest, TheHighlightOutlinesEachGroupOnItsViews) {
    OutlineView lower;
    OutlineView upper;
    OutlineView empty;
    cell(board, 0, 0).setView(&lower);
    cell(board, 2, 0).setView(&upper);
    cell(board, 4, 0).setView(&empty);
    scales({{0, 0}, {2, 0}});
    down.settings.highlightGroup = true;
    board.isStable();
    down.settings.highlightGroup = false;
    EXPECT_EQ(empty.cleared, 1);
    EXPECT_FALSE(empty.outlined);
    ASSERT_TRUE(lower.outlined);
    // The neighbour above (index 3) is in the group: side (3 + 4) mod 6 = 1 is drawn.
    EXPECT_EQ(lower.sides, (std::array<float, 6>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(upper.sides, (std::array<float, 6>{0, 0, 0, 0, 1, 0}));
}

TEST_F(GroupGravityTest, TheBorderHighlightOutlinesEveryGroupedCellPlainly) {
    using Overlay = Hexagon::View::Overlay;
    scales({{0, 0}, {2, 0}});
    put(board, 4, 2, ScaleKind::RED, Trigger::CAPTURE_GOAL); // holds a scale but never falls: no group
    const struct {
        int row, col;
        std::vector<Overlay> drawn;
    } cells[] = {{0, 0, {Overlay::NONE, Overlay::BORDER}}, {2, 0, {Overlay::NONE, Overlay::BORDER}},
                 {4, 2, {Overlay::NONE}}, {2, 2, {Overlay::NONE}}};
    std::array<OutlineView, std::size(cells)> views;
    for (std::size_t i = 0; i < views.size(); ++i) cell(board, cells[i].row, cells[i].col).setView(&views[i]);
    board.isStable();
    down.activateGroupHighlightWithBorder(board);
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(views[i].drawn, cells[i].drawn) << "(" << cells[i].row << ", " << cells[i].col << ")";
}

} // namespace
} // namespace tessaria::boards
