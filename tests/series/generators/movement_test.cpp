// Fleeing capture scales: which scale is threatened, where it may flee, how often it flees, and
// what the move hands to its decoration.

#include "GeneratorFixture.h"
#include "series/generators/GeneratorMovement.h"
#include "series/generators/GeneratorType.h"

#include <set>

namespace tessaria::generators {
namespace {

using namespace testing;

class MovementTest : public GeneratorTest {
protected:
    std::unique_ptr<Generator> owned = GeneratorType::MovementCaptureScales.create(decorations);
    GeneratorMovement& movement = static_cast<GeneratorMovement&>(*owned);
};

// Two rows of cells form a line: cell i is (i % 2, i), next to cells i - 1 and i + 1 only.
class LineTest : public MovementTest {
protected:
    static constexpr int LENGTH = 10;
    Board board{context, 2, LENGTH};

    void SetUp() override { board.addGenerator(movement); }

    Hexagon& at(int i) { return cell(board, i % 2, i); }
    // One letter per cell of the line.
    void set(std::string_view line) {
        for (int i = 0; i < LENGTH; ++i) {
            const char letter = i < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(i)] : '.';
            at(i).take(scaleOf(letter));
            at(i).setTrigger(triggerOf(letter));
        }
    }
    std::string line() {
        std::string text;
        for (int i = 0; i < LENGTH; ++i) text += letterOf(at(i));
        return text;
    }
};

struct Threat {
    const char* line; // the capture scale is cell 0
    bool threatened;
};

void PrintTo(const Threat& t, std::ostream* out) { *out << t.line; }

class ThreatTest : public LineTest, public ::testing::WithParamInterface<Threat> {};

TEST_P(ThreatTest, AScaleIsThreatenedByAnyNeighbourOrItsOwnColourTwoStepsAway) {
    set(GetParam().line);
    EXPECT_EQ(movement.hasTakenNeighbors(at(0)), GetParam().threatened) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, ThreatTest,
                         ::testing::Values(Threat{"c", false}, Threat{"cB", true}, Threat{"c.R", true},
                                           Threat{"c.B", false}, Threat{"c..R", false}, Threat{"cK", false},
                                           Threat{"cBR", true}));

TEST_F(LineTest, AScaleFleesOnlyWhereNoScaleOfItsColourIsNear) {
    // Cell 1 threatens; the red scale at 6 keeps 4, 5, 7 and 8 off; 1 is taken; two steps from
    // the fleeing scale itself is far enough.
    set("cB....R...");
    std::set<int> targets;
    for (int i = 0; i < 200; ++i) {
        const Hexagon* target = movement.findFreeHexagon(at(0));
        ASSERT_NE(target, nullptr);
        targets.insert(target->getCol());
    }
    EXPECT_EQ(targets, (std::set<int>{2, 3, 9}));
}

TEST_F(LineTest, ATargetNextToTheFleeingScaleIsNeverTaken) {
    set("c.XXXXXXXX");
    EXPECT_EQ(movement.findFreeHexagon(at(0)), nullptr);
    set("cXXXXXXXX.");
    EXPECT_EQ(movement.findFreeHexagon(at(0)), &at(9));
    at(9).setRestricted(ScaleKind::BLUE);
    EXPECT_EQ(movement.findFreeHexagon(at(0)), nullptr);
}

TEST_F(LineTest, TheMoveSwapsTheContentsAndTheDecorationGetsTheEmptiedAndTheFilledCell) {
    set("cBXCXXXXXX");
    // A lone capture scale flees one turn in five.
    Turn t;
    for (int i = 0; i < 100 && !t.acted; ++i) t = turn(movement);
    ASSERT_TRUE(t.acted);
    EXPECT_EQ(t.completedInCall, 0);
    EXPECT_EQ(t.completed, 1);
    // The chest the target held goes to the emptied cell.
    EXPECT_EQ(line(), "CBXcXXXXXX");
    const auto* call = decorations.getLastCall(Kind::MOVEMENT);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->from, &at(0));
    EXPECT_EQ(call->hexagon, &at(3));
    EXPECT_FLOAT_EQ(call->duration, 0.5f);
}

TEST_F(LineTest, AScaleNobodyThreatensStays) {
    set("c..B......");
    EXPECT_EQ(pattern(movement, 20), "....................");
    EXPECT_EQ(line(), "c..B......");
}

TEST_F(LineTest, ACaptureTokenOnAnEmptyCellIsNoScaleToMove) {
    // A token with threatening neighbours and room to flee, but nothing under it to carry.
    set(".B.B......");
    at(0).setTrigger(Trigger::CAPTURE_GOAL);
    at(2).setTrigger(Trigger::CAPTURE_GOAL);
    EXPECT_TRUE(movement.findMovableHexagon().empty());
    movement.getSettings() = {0, 1.0f, 1, false};
    EXPECT_EQ(pattern(movement, 20), "....................");
    for (const int i : {0, 2}) {
        EXPECT_FALSE(at(i).isTaken()) << i;
        EXPECT_EQ(at(i).getTrigger(), Trigger::CAPTURE_GOAL) << i;
    }
    // A capture scale beside them is still chosen.
    at(5).take(ScaleKind::RED);
    at(5).setTrigger(Trigger::CAPTURE_GOAL);
    at(6).take(ScaleKind::BLUE);
    const std::vector<Hexagon*>& sources = movement.findMovableHexagon();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0], &at(5));
}

// Five threatened capture scales with room to flee, put back after every turn.
class MovementCadenceTest : public MovementTest {
protected:
    Board board{context, 12, 8};
    Board snapshot{context, 12, 8};

    void SetUp() override {
        board.addGenerator(movement);
        for (const int col : {0, 2, 4, 6}) {
            cell(board, 0, col).take(ScaleKind::RED);
            cell(board, 0, col).setTrigger(Trigger::CAPTURE_GOAL);
            cell(board, 2, col).take(ScaleKind::BLUE);
        }
        cell(board, 1, 7).take(ScaleKind::GREEN);
        cell(board, 1, 7).setTrigger(Trigger::CAPTURE_GOAL);
        cell(board, 3, 7).take(ScaleKind::BLUE);
        snapshot.copy(board);
    }

    std::string turns(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += pattern(movement, 1);
            board.copy(snapshot);
        }
        return text;
    }
};

TEST_F(MovementCadenceTest, ManyCaptureScalesFleeByTheSettings) {
    EXPECT_EQ(turns(6), "......");
    EXPECT_EQ(movement.getTurnsWithoutGeneration(), 6);
    movement.getSettings() = {0, 0.0f, 3, false};
    EXPECT_EQ(turns(8), "x...x...");
    movement.getSettings() = {0, 1.0f, 0, false};
    EXPECT_EQ(turns(4), "xxxx");
}

TEST_F(MovementCadenceTest, TwoCaptureScalesOrFewerFleeOneTurnInFiveWhateverTheSettings) {
    for (const int col : {0, 2, 4}) cell(board, 0, col).removeTrigger();
    movement.getSettings() = {0, 1.0f, 0, false};
    int yes = 0;
    for (int i = 0; i < 1000; ++i) yes += movement.shouldGenerate() ? 1 : 0;
    EXPECT_GT(yes, 150);
    EXPECT_LT(yes, 250);
    EXPECT_EQ(movement.getTurnsWithoutGeneration(), 0);
}

} // namespace
} // namespace tessaria::generators
