// Floods: the cadence of the waves, how a wave raises every column and fills the bottom row,
// what is lost at the top or against a hidden cell, and the flooded loss.

#include "GeneratorFixture.h"
#include "series/generators/GeneratorFlood.h"
#include "series/generators/GeneratorFloodMinionWithBug.h"
#include "series/generators/GeneratorType.h"

#include <set>

namespace tessaria::generators {
namespace {

using namespace testing;
using Type = boards::PlayChainDescription::Type;

class FloodTest : public GeneratorTest {
protected:
    // Columns of four cells: rows 0, 2, 4, 6 (even columns) or 1, 3, 5, 7 (odd columns).
    Board board{context, 8, 3};
    std::unique_ptr<boards::PlayChain> chain = chainOf(Type::PLAYCHAIN_4_FROM_6);
    std::unique_ptr<Generator> owned = GeneratorType::Flood.create(decorations);
    // A typed view of the generator that owned holds. It is initialised from owned and must stay
    // declared after it.
    GeneratorFlood& flood = static_cast<GeneratorFlood&>(*owned);

    void SetUp() override {
        board.set(*chain);
        board.addGenerator(flood);
        // The flood draws its fill colours from the attached chain, so the chain has to be
        // attached before the first wave.
        flood.attach(*chain);
    }

    // The column with its new bottom scale written as '*'.
    std::string raised(int col) {
        std::string text = column(board, col);
        // The new scale's colour is random, so the tests compare its place and not its letter. The
        // lowest usable cell is found by skipping missing and hidden cells: "hGR." becomes "h*R.".
        const std::size_t bottom = text.find_first_not_of("-hH");
        // An empty bottom cell stays '.', so a wave that failed to fill it cannot pass as '*'.
        if (bottom != std::string::npos && text[bottom] != '.' && text[bottom] != '?') text[bottom] = '*';
        return text;
    }
};

TEST_F(FloodTest, WavesComeEveryThirdEvaluationWhileASkullLies) {
    flood.getSettings().maxTurnsWithoutGeneration = 2;
    cell(board, 6, 0).setTrigger(Trigger::SKULL_GOAL);
    std::string counter;
    std::string waves;
    for (int i = 0; i < 7; ++i) {
        // Read before the turn is played, so a 1 announces a wave in this very turn. With two
        // turns allowed without a wave it reads 3, 2, 1, the third turn brings the wave, and the
        // count starts again at 3.
        counter += std::to_string(flood.getTurnsForNextWave());
        waves += turn(flood).acted ? 'x' : '.';
        // Keep the skull at the top: it would otherwise be pushed off.
        for (int col = 0; col < 3; ++col) setColumn(board, col, col & 1 ? "...." : "...S");
    }
    EXPECT_EQ(waves, "..x..x.");
    EXPECT_EQ(counter, "3213213");
}

TEST_F(FloodTest, AWaveWaitsForTheTokenAndComesAtOnceWhenItReturns) {
    flood.getSettings().maxTurnsWithoutGeneration = 2;
    // Five turns exceed the limit of 2, but with no skull on the board no wave comes. The wave
    // stays due, so the first turn with a skull brings it without a new wait.
    EXPECT_EQ(pattern(flood, 5), ".....");
    cell(board, 6, 0).setTrigger(Trigger::SKULL_GOAL);
    EXPECT_EQ(pattern(flood, 1), "x");
}

TEST_F(FloodTest, ExtendingTheCounterPutsTheNextWaveLater) {
    // The limit is left at 0 here, which makes a wave due on every turn. The skull starts in row 1
    // and rises one cell per wave, to row 3 and then row 5, so it is still on the board at the
    // end.
    cell(board, 1, 1).setTrigger(Trigger::SKULL_GOAL);
    EXPECT_EQ(pattern(flood, 1), "x");
    // After a wave the next one would be due in 1 turn; the extension makes that 2, so one quiet
    // turn comes first.
    flood.extendCounter(1);
    EXPECT_EQ(flood.getTurnsForNextWave(), 2);
    EXPECT_EQ(pattern(flood, 2), ".x");
}

TEST_F(FloodTest, OnlyTheMinionFloodWaitsForMinions) {
    const auto minionFlood = GeneratorType::FloodMinion.create(decorations);
    board.addGenerator(*minionFlood);
    // SetUp prepared the fixture's own flood alone; this second one needs the chain as well before
    // it can fill a bottom row.
    static_cast<GeneratorFlood&>(*minionFlood).attach(*chain);
    cell(board, 0, 0).setTrigger(Trigger::SKULL_GOAL);
    // The same skull that sets off the plain flood leaves the minion flood waiting, so the two
    // generators on this board answer to different tokens.
    EXPECT_EQ(pattern(*minionFlood, 1), ".");
    EXPECT_EQ(pattern(flood, 1), "x");
    cell(board, 2, 2).setTrigger(Trigger::COLORED_MINION_GOAL);
    EXPECT_EQ(pattern(*minionFlood, 1), "x");
}

struct Wave {
    const char* what;
    const char* before;
    const char* after; // '*' is the new scale
    int lost;
};

void PrintTo(const Wave& w, std::ostream* out) { *out << w.what; }

class FloodWaveTest : public FloodTest, public ::testing::WithParamInterface<Wave> {};

TEST_P(FloodWaveTest, EveryContentRisesOneCell) {
    const Wave& w = GetParam();
    setColumn(board, 0, w.before);
    cell(board, 1, 1).setTrigger(Trigger::SKULL_GOAL); // keeps the waves coming, in another column
    flood.flood();
    EXPECT_EQ(raised(0), w.after) << w.what;
    std::size_t lostHere = 0;
    // The overflow list covers the whole board, so the losses are counted for column 0 alone, the
    // one the case describes.
    for (const Hexagon* copy : flood.getOverflowHexagons()) lostHere += copy->getCol() == 0 ? 1 : 0;
    EXPECT_EQ(lostHere, static_cast<std::size_t>(w.lost)) << w.what;
}

// In "RBhG" row 4 is hidden. The new scale takes row 0 and R moves to row 2; B has a hidden cell
// above it and is lost, and G leaves over the top, which makes two losses. In "hR.." the hidden
// cell is the bottom one, so the fill goes to row 2 and R rises to row 4.
INSTANTIATE_TEST_SUITE_P(
    Columns, FloodWaveTest,
    ::testing::Values(Wave{"an empty column gets its bottom scale", "....", "*...", 0},
                      Wave{"scales rise", "RB..", "*RB.", 0},
                      Wave{"a gap rises with them", "R.B.", "*R.B", 0},
                      Wave{"a token without a scale rises like one", "kR..", "*kR.", 0},
                      Wave{"a full column loses its top", "RGBP", "*RGB", 1},
                      Wave{"the content under a hidden cell is lost, above it rises", "RBhG", "*Rh.", 2},
                      Wave{"a hidden bottom cell leaves the fill to the next", "hR..", "h*R.", 0}));

TEST_F(FloodTest, AWaveThatPushesContentsOffFloodsTheLevel) {
    // Both outer columns have their top cell filled, a skull in column 0 and a pink scale in
    // column 2, so one wave loses two contents. The list holds them in column order.
    setColumn(board, 0, "RGBS");
    setColumn(board, 2, "..BP");
    const Turn t = turn(flood);
    ASSERT_TRUE(t.acted);
    // The wave is animated, so the turn must not be over when generate returns; it completes once,
    // when the decoration ends.
    EXPECT_EQ(t.completedInCall, 0);
    EXPECT_EQ(t.completed, 1);

    // The lost contents are kept, with the cell they left.
    ASSERT_EQ(flood.getOverflowHexagons().size(), 2u);
    // This is a copy, not the board's cell: cell (6, 0) already holds the B from below, while the
    // copy still shows the skull and the position it had.
    const Hexagon& skull = *flood.getOverflowHexagons()[0];
    EXPECT_EQ(skull.getTrigger(), Trigger::SKULL_GOAL);
    EXPECT_EQ(skull.getRow(), 6);
    EXPECT_EQ(skull.getCol(), 0);
    EXPECT_EQ(flood.getOverflowHexagons()[1]->getScaleKind(), ScaleKind::PINK);
    EXPECT_EQ(raised(0), "*RGB");
    EXPECT_EQ(raised(2), "*..B");

    board.checkForGameLost();
    EXPECT_EQ(board.getLostCondition(), Board::LostCondition::FLOODED);

    // The loss is shown first, then the wave, both with the lost contents.
    const auto* flooded = decorations.getLastCall(Kind::FLOODED);
    const auto* wave = decorations.getLastCall(Kind::FLOOD);
    ASSERT_TRUE(flooded && wave);
    // The sequence number is the recorder's order of calls across all kinds, which lets a FLOODED
    // call be compared with a FLOOD call.
    EXPECT_LT(flooded->sequence, wave->sequence);
    EXPECT_EQ(flooded->cells, flood.getOverflowHexagons());
    EXPECT_EQ(wave->cells, flood.getOverflowHexagons());
    EXPECT_EQ(wave->board, &board);
}

TEST_F(FloodTest, AQuietWaveLeavesTheLevelPlayableAndShowsNoLoss) {
    // The contents rise to rows 2 and 4 and stay below the top, so nothing is lost. The wave is
    // still shown, with an empty list.
    setColumn(board, 0, "RS..");
    turn(flood);
    board.checkForGameLost();
    EXPECT_FALSE(board.isGameLost());
    EXPECT_EQ(decorations.getCallCount(Kind::FLOODED), 0);
    EXPECT_EQ(decorations.getCallCount(Kind::FLOOD), 1);
    EXPECT_TRUE(decorations.getLastCall(Kind::FLOOD)->cells.empty());
}

TEST_F(FloodTest, TheLostCopiesGoBackToThePoolAtTheNextWaveAndOnDispose) {
    setColumn(board, 0, "RGBP");
    cell(board, 1, 1).setTrigger(Trigger::SKULL_GOAL);
    boards::HexagonPool& pool = context.getCellPool();
    // Counts the cells taken from the pool and not yet given back. Cells may already be out at the
    // start, so the test compares with the first reading and not with zero.
    const auto outstanding = [&pool] { return pool.created() - pool.idle(); };
    const std::size_t before = outstanding();
    flood.flood();
    EXPECT_EQ(outstanding(), before + 1);
    // Emptied so that the next wave loses nothing. The count can then fall back to its start only
    // if that wave returned the copy of the first one.
    setColumn(board, 0, "....");
    flood.flood();
    EXPECT_EQ(outstanding(), before);
    // Sets up one more loss for dispose to return. The skull in column 1 rises with all three
    // waves, from row 1 to row 7, and a fourth would push it off and add a copy of its own.
    setColumn(board, 0, "RGBP");
    flood.flood();
    flood.dispose();
    EXPECT_EQ(outstanding(), before);
    EXPECT_TRUE(flood.getOverflowHexagons().empty());
}

TEST_F(FloodTest, AColumnWithoutCellsIsSkipped) {
    setColumn(board, 1, "----");
    setColumn(board, 0, "RB..");
    // The skull is what lets the wave come; without it the turn would be refused and the missing
    // column would not be tested.
    setColumn(board, 2, "S...");
    ASSERT_TRUE(turn(flood).acted);
    EXPECT_EQ(column(board, 1), "----");
    EXPECT_EQ(raised(0), "*RB.");
    EXPECT_EQ(raised(2), "*S..");
}

TEST_F(FloodTest, TheNewScaleNeverRepeatsAColourTouchingItFromAbove) {
    // The bottom cell (0, 2): above-left (1, 1), above (2, 2), above-right (1, 3).
    Board wide(context, 8, 4);
    wide.set(*chain);
    flood.attach(wide);
    cell(wide, 1, 1).take(ScaleKind::RED);
    cell(wide, 2, 2).take(ScaleKind::BLUE);
    cell(wide, 0, 0).take(ScaleKind::GREEN); // beside, not above: it does not count
    std::set<int> drawn;
    // Six colours less the two above leave four. If these are equally likely, 100 draws miss one
    // of them about once in 10^12 runs, so the set shows all that are allowed.
    for (int i = 0; i < 100; ++i) drawn.insert(flood.getFillScaleKind(cell(wide, 0, 2)).ordinal());
    EXPECT_EQ(drawn.count(ScaleKind::RED.ordinal()), 0u);
    EXPECT_EQ(drawn.count(ScaleKind::BLUE.ordinal()), 0u);
    EXPECT_EQ(drawn.size(), 4u); // the other four colours of the chain type
    EXPECT_EQ(drawn.count(ScaleKind::GREEN.ordinal()), 1u);

    // A hidden neighbour does not count either; three colours above leave one of the type's four.
    const auto chain3 = chainOf(Type::PLAYCHAIN_3_FROM_4);
    // A chain type with four colours in all: with three of them lying above the cell, the draw has
    // a single answer.
    wide.set(*chain3);
    flood.attach(*chain3);
    const auto colours = Type::PLAYCHAIN_3_FROM_4.getAvailableScaleKinds();
    cell(wide, 1, 1).take(colours[0]);
    cell(wide, 2, 2).take(colours[1]);
    cell(wide, 1, 3).take(colours[2]);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(flood.getFillScaleKind(cell(wide, 0, 2)), colours[3]);
    // Hiding the upper right cell frees its colour, so the draw now has two answers, colours[2]
    // and colours[3].
    cell(wide, 1, 3).setVisible(false);
    drawn.clear();
    for (int i = 0; i < 50; ++i) drawn.insert(flood.getFillScaleKind(cell(wide, 0, 2)).ordinal());
    EXPECT_EQ(drawn, (std::set<int>{colours[2].ordinal(), colours[3].ordinal()}));
    flood.attach(board);
}

TEST_F(FloodTest, OnlyTheThreeCellsAboveCountNotThoseBesideAndBelow) {
    // The bottom cell (1, 1) of an odd column has neighbours below it too: (0, 0) and (0, 2).
    Board wide(context, 8, 4);
    const auto chain3 = chainOf(Type::PLAYCHAIN_3_FROM_4);
    wide.set(*chain3);
    flood.attach(wide);
    flood.attach(*chain3);
    const auto colours = Type::PLAYCHAIN_3_FROM_4.getAvailableScaleKinds();
    cell(wide, 2, 0).take(colours[0]); // upper left
    cell(wide, 3, 1).take(colours[1]); // above
    cell(wide, 2, 2).take(colours[2]); // upper right
    cell(wide, 0, 0).take(colours[3]); // lower left
    cell(wide, 0, 2).take(colours[3]); // lower right
    // The two lower neighbours carry the one colour that the upper three leave free. If they
    // counted as well, nothing would be left to draw, so this answer shows that they are ignored.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(flood.getFillScaleKind(cell(wide, 1, 1)), colours[3]);
    // The local board and chain end with this test while the flood belongs to the fixture, so it
    // is given the fixture's own pair again.
    flood.attach(board);
    flood.attach(*chain);
}

TEST_F(FloodTest, AfterAWaveNoBottomScaleSharesAColourWithTheCellsAboveFilledBeforeIt) {
    Board wide(context, 10, 8);
    wide.set(*chain);
    flood.attach(wide);
    // A column of this board has five cells, so 20 waves run well past the point where the columns
    // are full and contents are lost at the top.
    for (int wave = 0; wave < 20; ++wave) {
        flood.flood();
        for (int col = 0; col < wide.getCols(); ++col) {
            const Hexagon& bottom = cell(wide, firstRow(col), col);
            // The cell above and the upper left one are checked. The upper right one is left out
            // because it may be filled after this cell and then repeat its colour. Column 0 has no
            // left neighbour, hence the null check.
            for (const Hexagon* above : {wide.getHexagon(bottom.getRow() + 2, col),
                                         wide.getHexagon(bottom.getRow() + 1, col - 1)})
                if (above && above->isTaken()) {
                    EXPECT_NE(above->getScaleKind(), bottom.getScaleKind()) << "wave " << wave << " column " << col;
                }
        }
    }
    // Gives back the copies lost in the last wave before the local board goes away.
    flood.dispose();
    flood.attach(board);
}

// The early minion flood: each minion raises its own column, and a minion raised by a lower one
// rises again.
class MinionColumnFloodTest : public FloodTest {
protected:
    // Its decorator finishes at once and records nothing, so the tests look at the board and the
    // overflow list instead of the recorded calls.
    GeneratorFloodMinionWithBug columns{[](Hexagon*, Generator::Callback onDone, const Generator::DecoratorArgs&) {
        onDone();
    }};

    void SetUp() override {
        // The base set-up has to come first: it puts the chain on the board before this generator
        // joins it. The plain flood is on the board too, but these tests do not play its turns.
        FloodTest::SetUp();
        board.addGenerator(columns);
        columns.attach(*chain);
    }
    void minion(int row, int col) { cell(board, row, col).setTrigger(Trigger::COLORED_MINION_GOAL); }
    bool isMinion(int row, int col) { return cell(board, row, col).getTrigger() == Trigger::COLORED_MINION_GOAL; }
};

TEST_F(MinionColumnFloodTest, AMinionRaisesItsColumnDownToItselfAndANewScaleTakesItsCell) {
    setColumn(board, 0, "R.G.");
    // The minion lies in the empty cell between R and G. The wave lifts it to row 4 and G to row
    // 6, a new scale takes row 2, and R below stays where it is.
    minion(2, 0);
    setColumn(board, 2, "RB..");
    EXPECT_TRUE(columns.flood());
    // Above the minion everything rose one cell; below it nothing moved.
    EXPECT_EQ(cell(board, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_TRUE(cell(board, 2, 0).isTaken());
    EXPECT_TRUE(isMinion(4, 0));
    EXPECT_FALSE(cell(board, 4, 0).isTaken());
    EXPECT_EQ(cell(board, 6, 0).getScaleKind(), ScaleKind::GREEN);
    // A column without a minion stays as it was.
    EXPECT_EQ(column(board, 2), "RB..");
    EXPECT_EQ(column(board, 1), "....");
}

TEST_F(MinionColumnFloodTest, AMinionRaisedByALowerOneRisesTwice) {
    minion(0, 0);
    minion(2, 0);
    // The upper minion's wave comes first: it goes from row 2 to row 4 and a scale takes row 2.
    // Then the lower one's wave lifts all of that, so the column ends as scale, minion, scale,
    // minion from row 0 to row 6.
    EXPECT_TRUE(columns.flood());
    EXPECT_TRUE(isMinion(6, 0)) << "the upper minion rose from row 2 to row 4, then again to row 6";
    EXPECT_TRUE(isMinion(2, 0));
    EXPECT_TRUE(cell(board, 4, 0).isTaken()); // the scale that took row 2 first, risen once
    EXPECT_TRUE(cell(board, 0, 0).isTaken());
    EXPECT_FALSE(cell(board, 6, 0).isTaken());
}

TEST_F(MinionColumnFloodTest, WhatIsPushedOffTheTopFloodsTheLevel) {
    setColumn(board, 0, "RGBP");
    // The minion sits on the pink scale in the top cell, so scale and token leave together in one
    // copy. The new scale takes row 6 and the three cells below do not move.
    minion(6, 0);
    const Turn t = turn(columns);
    ASSERT_TRUE(t.acted);
    ASSERT_EQ(columns.getOverflowHexagons().size(), 1u);
    EXPECT_EQ(columns.getOverflowHexagons()[0]->getScaleKind(), ScaleKind::PINK);
    EXPECT_EQ(columns.getOverflowHexagons()[0]->getTrigger(), Trigger::COLORED_MINION_GOAL);
    EXPECT_EQ(column(board, 0).substr(0, 3), "RGB");
    EXPECT_TRUE(cell(board, 6, 0).isTaken());
    board.checkForGameLost();
    EXPECT_EQ(board.getLostCondition(), Board::LostCondition::FLOODED);
}

TEST_F(MinionColumnFloodTest, ItWaitsForAMinionAndItsOldWaveIsThePlainFlood) {
    setColumn(board, 0, "RB..");
    cell(board, 1, 1).setTrigger(Trigger::SKULL_GOAL);
    EXPECT_EQ(pattern(columns, 3), "...") << "a skull is not a minion";
    // Called directly, without the wait for a minion. It raises column 0 from the bottom although
    // no minion lies there, as the plain flood does.
    EXPECT_TRUE(columns.floodSkullsOldQyr5());
    EXPECT_EQ(raised(0), "*RB.");
    minion(6, 2);
    EXPECT_EQ(pattern(columns, 1), "x");
}

} // namespace
} // namespace tessaria::generators
