// Flowers come with the play chain: how often one is asked for, on which slot, and the cap.

#include "GeneratorFixture.h"
#include "series/generators/GeneratorPlayChain.h"
#include "series/generators/GeneratorPlayChain6.h"
#include "series/generators/GeneratorType.h"

#include <vector>

namespace tessaria::generators {
namespace {

using namespace testing;
using Type = boards::PlayChainDescription::Type;

class FlowersTest : public GeneratorTest {
protected:
    // 32 columns of 10 cells: room for the cap.
    Board board{context, 20, 32};
    std::unique_ptr<boards::PlayChain> chain = chainOf(Type::PLAYCHAIN_4_FROM_5);
    std::unique_ptr<Generator> owned = GeneratorType::Flowers.create(decorations);
    // A typed view of what owned holds, so it must stay declared after it.
    GeneratorPlayChain6& flowers = static_cast<GeneratorPlayChain6&>(*owned);

    void SetUp() override {
        board.set(*chain);
        board.addGenerator(flowers);
        flowers.attach(*chain);
    }

    // Fills the first cells in board order until count runs out. The board has 320 cells, well
    // above the cap of 155.
    void putFlowers(int count) {
        for (Hexagon* h : board.getAllHexagons())
            if (count-- > 0) h->setTrigger(Trigger::FLOWER_GOAL);
    }

    // Deals the next chain as the turn controller does after the generator step.
    std::vector<int> dealtFlowerSlots() {
        // A loose cell that takes the played items, so that using up the chain leaves the test
        // board unchanged.
        Hexagon somewhere;
        while (!chain->isPlayCompleted()) chain->play(somewhere);
        // The flower is asked for on the next chain, so it can be read from the slots after this
        // step. The current chain has to be played out before that.
        chain->nextChain();
        std::vector<int> slots;
        for (int i = 0; i < chain->getChainSize(); ++i)
            if (chain->getTrigger(i) == Trigger::FLOWER_GOAL) slots.push_back(i);
        return slots;
    }
};

TEST_F(FlowersTest, ACertainGeneratorPutsOneFlowerOnAUniformSlotOfEveryNextChain) {
    flowers.getSettings().generationProbability = 1;
    std::vector<int> perSlot(4);
    for (int i = 0; i < 400; ++i) {
        // The turn and the deal alternate, so each request is read from the chain it was made for
        // and cannot pile up with the following one.
        const Turn t = turn(flowers);
        ASSERT_TRUE(t.acted);
        // Nothing to animate: the turn is over before `generate` returns.
        ASSERT_EQ(t.completedInCall, 1);
        const std::vector<int> slots = dealtFlowerSlots();
        ASSERT_EQ(slots.size(), 1u);
        ++perSlot[static_cast<std::size_t>(slots[0])];
    }
    // About 100 of the 400 flowers belong on each of the four slots, with a standard deviation
    // near 9; a slot at 60 or below points to an uneven draw.
    for (const int count : perSlot) EXPECT_GT(count, 60);
    EXPECT_EQ(decorations.getCallCount(), 0);
}

struct FlowerCadence {
    const char* what;
    Generator::Settings settings;
    int flowersOnBoard;
    const char* turns;
};

void PrintTo(const FlowerCadence& c, std::ostream* out) { *out << c.what; }

class FlowerCadenceTest : public FlowersTest, public ::testing::WithParamInterface<FlowerCadence> {};

TEST_P(FlowerCadenceTest, FlowersAreAskedForOnTheirTurns) {
    const FlowerCadence& c = GetParam();
    flowers.getSettings() = c.settings;
    putFlowers(c.flowersOnBoard);
    EXPECT_EQ(pattern(flowers, static_cast<int>(std::string_view(c.turns).size())), c.turns) << c.what;
}

// The first number, the token limit, is 0 throughout and does not hold flowers back: the certain
// case acts with ten on the board. The fixed cap does. At 154 two turns in a row succeed, since a
// flower asked for goes to the chain and the board still counts 154. At 155 neither a certain draw
// nor the forced turn gets through.
INSTANTIATE_TEST_SUITE_P(
    Settings, FlowerCadenceTest,
    ::testing::Values(FlowerCadence{"no tag: practically never", {}, 0, ".........."},
                      FlowerCadence{"certain", {0, 1.0f, 0, false}, 10, "xxxx"},
                      FlowerCadence{"forced after three quiet turns", {0, 0.0f, 3, false}, 0, "...x...x"},
                      FlowerCadence{"just under the cap", {0, 1.0f, 0, false}, 154, "xx"},
                      FlowerCadence{"at the cap", {0, 1.0f, 3, false}, 155, "......"}));

TEST_F(FlowersTest, AtTheCapTheTurnCounterStillGrows) {
    flowers.getSettings() = {0, 1.0f, 0, false};
    putFlowers(GeneratorPlayChain6::MAX_TRIGGER_COUNT);
    // The result is ignored; the five refused turns are played for their effect on the counter,
    // which unlike a fall without room does count them.
    pattern(flowers, 5);
    EXPECT_EQ(flowers.getTurnsWithoutGeneration(), 5);
    EXPECT_TRUE(dealtFlowerSlots().empty());
}

// The older form decides as the flower generator does, without its cap, and places nothing.
class OlderFormTest : public FlowersTest {
protected:
    // The decorator reports a failure if it is called, so every test with this fixture also checks
    // that the older form completes without an animation.
    GeneratorPlayChain older{[](Hexagon*, Generator::Callback, const Generator::DecoratorArgs&) {
        ADD_FAILURE() << "the older form has nothing to animate";
    }};

    void SetUp() override {
        // The flower set-up comes first because the board needs its chain before the older
        // generator joins and gets the same one.
        FlowersTest::SetUp();
        board.addGenerator(older);
        older.attach(*chain);
    }
};

TEST_F(OlderFormTest, ItActsOnItsTurnsEvenPastTheCapAndCompletesAtOnce) {
    // Three quiet turns, then a forced one, twice over: the same rhythm as the flower generator
    // with these settings.
    older.getSettings() = {0, 0.0f, 3, false};
    EXPECT_EQ(pattern(older, 8), "...x...x");
    older.getSettings() = {0, 1.0f, 0, false};
    // The flower generator would refuse every turn on this board; the older form is expected to go
    // on acting.
    putFlowers(GeneratorPlayChain6::MAX_TRIGGER_COUNT);
    for (int i = 0; i < 3; ++i) {
        const Turn t = turn(older);
        EXPECT_TRUE(t.acted);
        EXPECT_EQ(t.completedInCall, 1);
        EXPECT_EQ(older.getTurnsWithoutGeneration(), 0);
        // The slot was drawn, but the next chain carries no token for it.
        EXPECT_TRUE(dealtFlowerSlots().empty());
    }
    older.pause();
    EXPECT_EQ(pattern(older, 2), "..");
}

TEST_F(OlderFormTest, TheSlotItDrawsIsUniformOverTheChain) {
    // Overrides the step that receives the drawn slot. The older form puts no token on the chain,
    // so this is the way to see which slot it chose. The empty decorator is enough, as there is
    // nothing to animate.
    struct Recording : GeneratorPlayChain {
        using GeneratorPlayChain::GeneratorPlayChain;
        std::vector<int> placed;
        void placeChainItem(int index) override { placed.push_back(index); }
    } recording{{}};
    board.addGenerator(recording);
    recording.getSettings().generationProbability = 1;
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(recording.generate([] {}, {}));
    std::vector<int> perSlot(4);
    for (const int index : recording.placed) {
        // Stops the test before an index outside the four slots can be used on the vector below.
        ASSERT_TRUE(index >= 0 && index < 4) << index;
        ++perSlot[static_cast<std::size_t>(index)];
    }
    for (const int count : perSlot) EXPECT_GT(count, 60);
}

} // namespace
} // namespace tessaria::generators
