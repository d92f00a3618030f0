// Column gravity: what falls where, what leaves the board, and that the stability test and the
// settling always agree.

#include "BoardFixture.h"

namespace tessaria::boards {
namespace {

using Gravity = Stabilizer::GravityStabilizer;
using testing::BoardTest;
using testing::column;

class GravityTest : public BoardTest {
protected:
    // One column (col 0) of rows 0, 2, 4, 6 and a spare neighbour column.
    Board board{context, 8, 2};
    Gravity& down = static_cast<Gravity&>(context.getStabilizer(Stabilizer::Type::GRAVITY_DOWN));
    Gravity& up = static_cast<Gravity&>(context.getStabilizer(Stabilizer::Type::GRAVITY_UP));

    void SetUp() override { board.set(down); }

    void settle() {
        ASSERT_FALSE(board.isStable());
        board.stabilize();
        EXPECT_TRUE(board.isStable());
    }
};

TEST_F(GravityTest, AScaleFallsOntoTheFreeCellBeneathAndTheMoveIsRecorded) {
    put(board, 0, 0, ScaleKind::RED);
    put(board, 4, 0, ScaleKind::BLUE);
    settle();
    EXPECT_EQ(column(board, 0), "RB..");
    ASSERT_EQ(down.getFallRecord().size(), 1u);
    EXPECT_EQ(down.getFallRecord()[0], Gravity::Fall(&cell(board, 4, 0), &cell(board, 2, 0)));
}

TEST_F(GravityTest, TheFallRecordGoesColumnByColumnFromTheLeftLowestFirst) {
    Board wide(context, 9, 3);
    wide.set(down);
    for (const auto& [row, col] : {std::pair{4, 0}, {8, 0}, {5, 1}, {6, 2}}) put(wide, row, col, ScaleKind::RED);
    ASSERT_FALSE(wide.isStable());
    wide.stabilize();
    const std::vector<Gravity::Fall> expected{{&cell(wide, 4, 0), &cell(wide, 0, 0)},
                                              {&cell(wide, 8, 0), &cell(wide, 2, 0)},
                                              {&cell(wide, 5, 1), &cell(wide, 1, 1)},
                                              {&cell(wide, 6, 2), &cell(wide, 0, 2)}};
    EXPECT_EQ(down.getFallRecord(), expected);
}

TEST_F(GravityTest, ABlockHoldsUpWhatLiesAboveIt) {
    cell(board, 2, 0).setTrigger(Trigger::BLOCK);
    put(board, 4, 0, ScaleKind::RED);
    EXPECT_TRUE(board.isStable());
    board.getHexagon(4, 0)->release();
    put(board, 6, 0, ScaleKind::RED);
    settle();
    EXPECT_EQ(column(board, 0), "..R.");
    EXPECT_EQ(cell(board, 4, 0).getScaleKind(), ScaleKind::RED);
}

// The tokens that stand in a column like a wall: a cell holding one takes no falling scale, lets
// none fall past it, and its own scale never falls. An ordinary token does neither.
TEST_F(GravityTest, BlockerTokensTakeNoFallingScaleAndTheirOwnNeverFalls) {
    const Trigger blockers[] = {Trigger::COVER_GOAL, Trigger::STAR,        Trigger::KEY,   Trigger::ARROW_DOWN,
                                Trigger::ARROW_UP,   Trigger::BOMB,        Trigger::BLOCK, Trigger::GRAYBLOCK,
                                Trigger::POTION,     Trigger::ARROW_BOSS_QYR6, Trigger::FLOWER_GOAL,
                                Trigger::LOCKED_DOOR, Trigger::CHEST};
    for (const Trigger token : blockers) {
        SCOPED_TRACE(std::string(token.name()));
        // A scale above the token's empty cell stays where it is.
        cell(board, 2, 0).setTrigger(token);
        put(board, 4, 0, ScaleKind::RED);
        EXPECT_TRUE(board.isStable()) << "a scale falls into the cell or past it";
        EXPECT_FALSE(cell(board, 2, 0).isTaken());
        board.getHexagon(4, 0)->release();
        // A scale on the token's cell, with an empty cell beneath, stays too.
        cell(board, 2, 0).take(ScaleKind::BLUE);
        EXPECT_TRUE(board.isStable()) << "the token's own scale falls";
        cell(board, 2, 0).release();
        cell(board, 2, 0).setTrigger(Trigger::DEFAULT);
    }
    for (const Trigger token : {Trigger::DEFAULT, Trigger::LUCKY_GOLDEN}) {
        SCOPED_TRACE(std::string(token.name()));
        cell(board, 2, 0).setTrigger(token);
        put(board, 4, 0, ScaleKind::RED);
        settle();
        EXPECT_EQ(column(board, 0), "R...");
        cell(board, 0, 0).release();
        cell(board, 0, 0).setTrigger(Trigger::DEFAULT);
        cell(board, 2, 0).setTrigger(Trigger::DEFAULT);
    }
}

TEST_F(GravityTest, AHiddenCellIsAnObstacle) {
    cell(board, 2, 0).setVisible(false);
    put(board, 4, 0, ScaleKind::RED);
    EXPECT_TRUE(board.isStable());
    board.stabilize();
    EXPECT_EQ(column(board, 0), "..R.");
}

TEST_F(GravityTest, AScaleFallsPastAHoleAndTheStabilityTestSaysSo) {
    board.getCells().deleteHexagon(2, 0);
    put(board, 4, 0, ScaleKind::RED);
    EXPECT_FALSE(board.isStable());
    board.stabilize();
    EXPECT_EQ(column(board, 0), "R-..");
    EXPECT_TRUE(board.isStable());
}

TEST_F(GravityTest, ASkullWithNothingSolidBeneathLeavesTheBoard) {
    cell(board, 2, 0).setTrigger(Trigger::SKULL_GOAL);
    cell(board, 2, 0).setHiddenTrigger(Trigger::STAR);
    settle();
    EXPECT_EQ(cell(board, 2, 0).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(cell(board, 0, 0).getTrigger(), Trigger::DEFAULT);
    ASSERT_EQ(down.getFallFromBoardRecord().size(), 1u);
    EXPECT_EQ(down.getFallFromBoardRecord()[0], &cell(board, 2, 0));
    const Hexagon* clone = down.getFallFromBoardRecordCloned()[0];
    EXPECT_EQ(clone->getTrigger(), Trigger::SKULL_GOAL);
    EXPECT_EQ(clone->getRow(), 2);
}

TEST_F(GravityTest, ASkullOnTheEdgeRowMakesTheBoardUnstableAndLeavesAtOnce) {
    cell(board, 0, 0).setTrigger(Trigger::SKULL_GOAL);
    settle();
    EXPECT_EQ(cell(board, 0, 0).getTrigger(), Trigger::DEFAULT);
}

TEST_F(GravityTest, ASkullAboveAResolvedScaleFallsOntoItLikeAnyContent) {
    put(board, 0, 0, ScaleKind::RED);
    cell(board, 4, 0).setTrigger(Trigger::SKULL_GOAL);
    settle();
    EXPECT_EQ(cell(board, 2, 0).getTrigger(), Trigger::SKULL_GOAL);
    EXPECT_TRUE(down.getFallFromBoardRecord().empty());
}

TEST_F(GravityTest, ARockOnAHiddenCellNeverMovesAndNeverMakesTheBoardUnstable) {
    cell(board, 4, 0).setVisible(false);
    cell(board, 4, 0).setTrigger(Trigger::ROCK_NON_GOAL);
    EXPECT_TRUE(board.isStable());
    board.stabilize();
    EXPECT_EQ(cell(board, 4, 0).getTrigger(), Trigger::ROCK_NON_GOAL);
}

TEST_F(GravityTest, ACapturedScaleStaysAndHoldsUpWhatIsAboveIt) {
    put(board, 2, 0, ScaleKind::RED, Trigger::CAPTURE_GOAL);
    put(board, 4, 0, ScaleKind::BLUE);
    EXPECT_TRUE(board.isStable());
}

TEST_F(GravityTest, ContentLandsByExchangeSoAPassiveTokenRises) {
    cell(board, 0, 0).setTrigger(Trigger::LUCKY_GOLDEN);
    put(board, 2, 0, ScaleKind::RED);
    settle();
    EXPECT_EQ(cell(board, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(cell(board, 2, 0).getTrigger(), Trigger::LUCKY_GOLDEN);
}

TEST_F(GravityTest, ASecondSettleGivesTheFirstOnesSnapshotsBack) {
    cell(board, 2, 0).setTrigger(Trigger::SKULL_GOAL);
    board.stabilize();
    const std::size_t idle = context.getCellPool().idle();
    board.stabilize();
    EXPECT_EQ(context.getCellPool().idle(), idle + 1);
    EXPECT_TRUE(down.getFallFromBoardRecordCloned().empty());
}

TEST_F(GravityTest, UpwardGravityMirrorsWithTheTopRowAsTheEdge) {
    board.set(up);
    put(board, 0, 0, ScaleKind::RED);
    cell(board, 2, 0).setTrigger(Trigger::SKULL_GOAL); // nothing solid between it and the top
    settle();
    EXPECT_EQ(column(board, 0), "...R");
    EXPECT_EQ(up.getFallFromBoardRecord().size(), 1u);
    EXPECT_EQ(cell(board, 2, 0).getTrigger(), Trigger::DEFAULT);

    cell(board, 0, 0).setTrigger(Trigger::SKULL_GOAL); // now the scale is between it and the top
    settle();
    EXPECT_EQ(cell(board, 4, 0).getTrigger(), Trigger::SKULL_GOAL);
    EXPECT_TRUE(up.getFallFromBoardRecord().empty());
}

TEST_F(GravityTest, TheClassicRuleLeavesEverythingHanging) {
    board.set(context.getStabilizer(Stabilizer::Type::CLASSIC));
    put(board, 6, 0, ScaleKind::RED);
    EXPECT_TRUE(board.isStable());
    board.stabilize();
    EXPECT_EQ(column(board, 0), "...R");
}

// Random columns of every kind of content: the test and the settling must always agree, and one
// settle must always be enough.
TEST_F(GravityTest, StabilityMeansExactlyThatSettlingMovesNothing) {
    platform::Random dice(2024);
    const Trigger tokens[] = {Trigger::DEFAULT, Trigger::DEFAULT, Trigger::DEFAULT, Trigger::SKULL_GOAL,
                              Trigger::ROCK_NON_GOAL, Trigger::BLOCK, Trigger::CAPTURE_GOAL, Trigger::LUCKY_GOLDEN,
                              Trigger::COVER_GOAL};
    for (const Stabilizer::Type type : {Stabilizer::Type::GRAVITY_DOWN, Stabilizer::Type::GRAVITY_UP}) {
        Gravity& gravity = static_cast<Gravity&>(context.getStabilizer(type));
        for (int round = 0; round < 400; ++round) {
            Board sample(context, 9, 3);
            sample.set(gravity);
            for (Hexagon* h : sample.getAllHexagons()) {
                if (dice.nextInt(3) == 0) h->take(ScaleKind::RED);
                h->setTrigger(tokens[dice.nextInt(9)]);
                h->setVisible(dice.nextInt(8) != 0);
            }
            if (dice.nextInt(3) == 0) sample.getCells().deleteHexagon(2 + 2 * dice.nextInt(3), 0);
            const bool stable = sample.isStable();
            sample.stabilize();
            const bool moved = !gravity.getFallRecord().empty() || !gravity.getFallFromBoardRecord().empty();
            EXPECT_EQ(stable, !moved) << "round " << round;
            EXPECT_TRUE(sample.isStable()) << "round " << round;
            sample.stabilize();
            EXPECT_TRUE(gravity.getFallRecord().empty() && gravity.getFallFromBoardRecord().empty()) << round;
        }
    }
}

} // namespace
} // namespace tessaria::boards
