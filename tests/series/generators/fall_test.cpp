// Chests, skulls and rocks: when a token falls, which column it picks and where in the column it
// lands, and that it never lands on a cell that already carries a token.

#include "GeneratorFixture.h"
#include "series/generators/GeneratorFallAggressive.h"
#include "series/generators/GeneratorFallUntilObstacle.h"
#include "series/generators/GeneratorType.h"

#include <array>
#include <functional>

namespace tessaria::generators {
namespace {

using namespace testing;

using FallFactory = std::function<std::unique_ptr<GeneratorFall>()>;

// Builds a factory rather than a generator: the parameter list copies each Landing freely, while a
// unique_ptr could not be copied, and each test still gets a fresh generator. The decorator does
// nothing because the landing tests ask for a cell and do not run a fall.
template <class T> FallFactory kind(Trigger token) {
    return [token] {
        auto generator = std::make_unique<T>([](Hexagon*, Generator::Callback, const Generator::DecoratorArgs&) {});
        generator->attach(token);
        return std::unique_ptr<GeneratorFall>(std::move(generator));
    };
}

struct Landing {
    const char* kind;
    FallFactory make;
    // The string reads from the bottom up, so its first character is row 0 and its last is the top
    // cell, where a falling token enters.
    const char* column; // rows 0, 2, 4, 6 of a one-column board
    int row;            // where the token lands; -1: nowhere
};

void PrintTo(const Landing& c, std::ostream* out) { *out << c.kind << " into " << c.column; }

class FallLandingTest : public GeneratorTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(FallLandingTest, LandsWhereItsKindSays) {
    const Landing& c = GetParam();
    // Eight rows and one column give four cells, in rows 0, 2, 4 and 6, since an even column uses
    // the even rows. With a single column the random choice of column has one possible outcome, so
    // the landing depends on the string alone.
    Board board(context, 8, 1);
    setColumn(board, 0, c.column);
    const auto generator = c.make();
    generator->attach(board);
    const Hexagon* landing = generator->findFreeHexagon();
    // A null cell means that the token has nowhere to land; it is mapped to -1 so that both
    // outcomes fit the one expected number.
    EXPECT_EQ(landing ? landing->getRow() : -1, c.row) << c.kind << " into " << c.column;
}

const auto coins = kind<GeneratorFallUntilObstacle>(Trigger::CHEST);
const auto skulls = kind<GeneratorFallSkull>(Trigger::SKULL_GOAL);
const auto rocks = kind<GeneratorFallAggressiveUntilObstacle>(Trigger::ROCK_NON_GOAL);
const auto topOnly = kind<GeneratorFall>(Trigger::CHEST);
const auto topRock = kind<GeneratorFallAggressive>(Trigger::ROCK_NON_GOAL);

// The same column can end differently for each kind. In "RR.." rows 0 and 2 carry scales: a chest
// stops in the free cell above them, row 4, while a rock goes on to the upper scale itself, row 2.
// In "...R" the top cell is taken, so a chest has no way in and gets -1, but a rock strikes that
// scale in row 6.
INSTANTIATE_TEST_SUITE_P(
    Columns, FallLandingTest,
    ::testing::Values(
        // Chests fall past empty cells onto the first scale, or to the bottom.
        Landing{"chest", coins, "....", 0}, Landing{"chest", coins, "R...", 2}, Landing{"chest", coins, "RR..", 4},
        Landing{"chest", coins, "...R", -1}, Landing{"chest", coins, "RRRR", -1}, Landing{"chest", coins, "h...", 2},
        Landing{"chest", coins, "R.h.", 2}, Landing{"chest", coins, "R.C.", 2},
        // ... and never onto a token lying without a scale: it stops above it, or nowhere.
        Landing{"chest", coins, "RK..", 4}, Landing{"chest", coins, "RX..", 4}, Landing{"chest", coins, "RKKK", -1},
        Landing{"chest", coins, "KKKK", -1},
        // Skulls need something beneath them, visible or not.
        Landing{"skull", skulls, "....", -1}, Landing{"skull", skulls, "R...", 2}, Landing{"skull", skulls, "X...", 2},
        Landing{"skull", skulls, "K...", -1}, Landing{"skull", skulls, "H...", 2}, Landing{"skull", skulls, "...R", -1},
        Landing{"skull", skulls, "RK..", 4},
        // Rocks pass every token and hit the first plain scale, or the lowest free cell.
        Landing{"rock", rocks, "....", 0}, Landing{"rock", rocks, "R...", 0}, Landing{"rock", rocks, "RR..", 2},
        Landing{"rock", rocks, "RC..", 0}, Landing{"rock", rocks, "Rc..", 0}, Landing{"rock", rocks, "...R", 6},
        Landing{"rock", rocks, "h...", 2}, Landing{"rock", rocks, "KKKK", -1},
        // The plain kinds: the top visible cell decides, and a token there is never covered.
        Landing{"top", topOnly, "....", 6}, Landing{"top", topOnly, "...R", -1}, Landing{"top", topOnly, "...K", -1},
        Landing{"top", topOnly, "..hh", 2}, Landing{"top rock", topRock, "....", 6},
        Landing{"top rock", topRock, "...R", 6}, Landing{"top rock", topRock, "...c", -1},
        Landing{"top rock", topRock, "...K", -1}));

class FallTest : public GeneratorTest {
protected:
    Board board{context, 8, 4};
    // Hides the factory of the same name above: in this fixture and those derived from it, coins
    // is one generator that reports its falls to the decorations recorder.
    std::unique_ptr<Generator> coins = GeneratorType::Coins.create(decorations);

    void SetUp() override { board.addGenerator(*coins); }

    // Takes a token kind off the whole board, so that a test can bring its count back to zero and
    // see the generator start again.
    void removeAll(Trigger token) {
        for (Hexagon* h : board.getAllHexagons())
            if (h->getTrigger() == token) h->removeTrigger();
    }
};

TEST_F(FallTest, EveryColumnWithALandingCellIsDrawnAndAFullOneNever) {
    setColumn(board, 2, "RRRR");
    auto& fall = static_cast<GeneratorFall&>(*coins);
    std::array<int, 4> drawn{};
    // Asking for a cell places nothing, so the columns stay as they are through all 300 draws. The
    // result is dereferenced unchecked, which relies on columns 0, 1 and 3 being open.
    for (int i = 0; i < 300; ++i) ++drawn[static_cast<std::size_t>(fall.findFreeHexagon()->getCol())];
    EXPECT_EQ(drawn[2], 0);
    // Three open columns share 300 draws, about 100 each with a standard deviation near 8. A bound
    // of 60 fails when a column is neglected but practically not by chance.
    for (const int col : {0, 1, 3}) EXPECT_GT(drawn[static_cast<std::size_t>(col)], 60) << "column " << col;
}

TEST_F(FallTest, TheChestIsWrittenWhenItLandsAndTheTurnCompletesOnce) {
    for (int col = 0; col < 4; ++col) setColumn(board, col, "RRRR");
    // Column 1 becomes the one column with room. Its cells are rows 1, 3, 5 and 7; the two scales
    // fill rows 1 and 3, so the chest must land in row 5.
    setColumn(board, 1, "RR..");
    int completions = 0;
    // Calls generate directly instead of through the turn helper, so that the state between the
    // start of the fall and its end can be looked at.
    ASSERT_TRUE(coins->generate([&] { ++completions; }, {}));
    const auto* call = decorations.getLastCall(Kind::FALL);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->hexagon, &cell(board, 5, 1));
    EXPECT_EQ(call->trigger, Trigger::CHEST);
    EXPECT_FLOAT_EQ(call->duration, 0.5f);
    EXPECT_FLOAT_EQ(call->delay, 0);
    // Still falling: the cell is as it was, and the turn waits.
    EXPECT_EQ(cell(board, 5, 1).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(completions, 0);
    // The tick ends the recorded fall. The token is written and the turn completed from that end,
    // not from generate.
    decorations.tick();
    EXPECT_EQ(cell(board, 5, 1).getTrigger(), Trigger::CHEST);
    EXPECT_EQ(completions, 1);
    // A second tick must find nothing left to finish; a callback run twice would raise the count
    // to 2 and end the turn twice.
    decorations.tick();
    EXPECT_EQ(completions, 1);
}

TEST_F(FallTest, ARockBreaksTheScaleItLandsOn) {
    const auto rocks = GeneratorType::RocksNonGoal.create(decorations);
    board.addGenerator(*rocks);
    // These columns offer a rock neither a plain scale nor a free cell, so column 3, rewritten on
    // the next line, is the certain choice. There the rock passes rows 7 and 5 and meets the B in
    // row 3.
    for (int col = 0; col < 4; ++col) setColumn(board, col, "XXXX");
    setColumn(board, 3, "RB..");
    const Turn t = turn(*rocks);
    EXPECT_TRUE(t.acted);
    EXPECT_EQ(t.completed, 1);
    // The scale in row 3 is gone and the rock lies there without one; the R beneath it is
    // untouched.
    EXPECT_EQ(column(board, 3), "Rk..");
    EXPECT_TRUE(cell(board, 3, 3).isPeripherySensible());
    EXPECT_EQ(decorations.getCallCount(Kind::FALL_ROCK), 1);
}

TEST_F(FallTest, ATokenLyingWithoutAScaleIsNeverFallenOnto) {
    // Each of the four columns is closed at its top cell, two by a scale and two by a token. The
    // generator must then refuse the turn without starting any decoration.
    setColumn(board, 0, "RKKK");
    setColumn(board, 1, "RRRR");
    setColumn(board, 2, "RXCK");
    setColumn(board, 3, "BBBB");
    const Turn t = turn(*coins);
    EXPECT_FALSE(t.acted);
    EXPECT_EQ(column(board, 0), "RKKK");
    EXPECT_EQ(column(board, 2), "RXCK");
    EXPECT_EQ(decorations.getCallCount(), 0);
}

TEST_F(FallTest, WithNoColumnToLandInTheTurnPassesAndTheCounterStays) {
    for (int col = 0; col < 4; ++col) setColumn(board, col, "RRRR");
    coins->getSettings() = {3, 0.0f, 0, false};
    // One chest has to lie on the board, because this generator drops one by itself when there is
    // none, whatever its probability. The settings read: limit of 3 tokens, probability 0, no
    // forced turn.
    cell(board, 0, 0).setTrigger(Trigger::CHEST);
    EXPECT_EQ(pattern(*coins, 2), "..");
    EXPECT_EQ(coins->getTurnsWithoutGeneration(), 2); // the draws said no
    coins->getSettings().generationProbability = 1;
    // Now the draw says yes and the full columns are what stops the chest. The counter stays at 2,
    // so a blocked turn does not bring a forced one nearer.
    EXPECT_EQ(pattern(*coins, 3), "...");
    EXPECT_EQ(coins->getTurnsWithoutGeneration(), 2); // no room is no refusal
}

struct Cadence {
    const char* what;
    Generator::Settings settings;
    int chestsOnBoard;
    // One character per turn, 'x' where the generator acted and '.' where it did not. The length
    // of the string also sets how many turns are played.
    const char* turns;
};

void PrintTo(const Cadence& c, std::ostream* out) { *out << c.what; }

// The parameter interface is mixed in because FallTest already brings the test base class;
// TestWithParam would bring in a second one.
class FallCadenceTest : public FallTest, public ::testing::WithParamInterface<Cadence> {};

TEST_P(FallCadenceTest, ChestsFallOnTheirTurns) {
    const Cadence& c = GetParam();
    coins->getSettings() = c.settings;
    // The chests are stacked in column 0 at rows 0, 2 and so on. The column has four cells, so
    // chestsOnBoard can be at most 4.
    for (int i = 0; i < c.chestsOnBoard; ++i) cell(board, 0, 2 * i).setTrigger(Trigger::CHEST);
    EXPECT_EQ(pattern(*coins, static_cast<int>(std::string_view(c.turns).size())), c.turns) << c.what;
}

// In the last case one chest lies on the board and two turns are refused, so the third is forced.
// Four such drops raise the count from 1 to 5, the limit, and the remaining six turns stay quiet.
// A turn limit of 0 forces nothing, and with a probability of 0 as well a single chest remains
// alone.
INSTANTIATE_TEST_SUITE_P(
    Settings, FallCadenceTest,
    ::testing::Values(Cadence{"no tag, no chest: one is dropped, then never again", {}, 0, "x......"},
                      Cadence{"no tag, one chest: nothing", {}, 1, "......."},
                      Cadence{"forced after four refusals, then at the limit", {3, 0.0f, 4, false}, 2, "....x....."},
                      Cadence{"certain until the limit", {3, 1.0f, 0, false}, 0, "xxx......"},
                      Cadence{"forced every third turn until five", {5, 0.0f, 2, false}, 1, "..x..x..x..x......"}));

TEST_F(FallTest, AnEvenChanceDropsAChestInAboutHalfTheTurns) {
    // With a limit of 3 and two chests laid out, there is room for exactly one more. A drop that
    // stayed on the board would silence all later turns.
    coins->getSettings() = {3, 0.5f, 0, false};
    cell(board, 0, 0).setTrigger(Trigger::CHEST);
    cell(board, 0, 2).setTrigger(Trigger::CHEST);
    int drops = 0;
    for (int i = 0; i < 400; ++i) {
        if (!turn(*coins).acted) continue;
        ++drops;
        // Keep two chests on the board.
        const Hexagon* landed = decorations.getLastCall(Kind::FALL)->hexagon;
        // The recorder hands out a const cell, so the same cell is fetched again from the board to
        // be changed. Clearing it also keeps the columns from filling up over the 400 turns.
        board.getHexagon(landed->getRow(), landed->getCol())->removeTrigger();
    }
    // An even chance gives about 200 drops in 400 turns with a standard deviation of 10, so both
    // bounds lie five deviations away.
    EXPECT_GT(drops, 150);
    EXPECT_LT(drops, 250);
}

TEST_F(FallTest, SkullsKeepOneOnTheBoardAndNeverLandInAnEmptyColumn) {
    const auto skulls = GeneratorType::Skulls.create(decorations);
    board.addGenerator(*skulls);
    EXPECT_EQ(pattern(*skulls, 3), "...");
    // Gives column 2 something to lie on and makes it the one possible landing, row 2. The two
    // quiet turns after the drop come from the skull already lying there: no probability is set,
    // so one skull is enough.
    setColumn(board, 2, "B...");
    EXPECT_EQ(pattern(*skulls, 3), "x..");
    EXPECT_EQ(column(board, 2), "BS..");
    // With the skull gone the count is zero again and the next turn must replace it, again above
    // the B.
    removeAll(Trigger::SKULL_GOAL);
    EXPECT_EQ(pattern(*skulls, 1), "x");
}

} // namespace
} // namespace tessaria::generators
