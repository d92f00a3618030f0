// The play chain: dealing, laying, cancelling, requests for the next deal, and what it announces.

#include "BoardFixture.h"

#include <any>

namespace tessaria::boards {
namespace {

using Op = PlayChain::Operation;
using testing::FixedChainGenerator;

std::vector<ScaleKind> redBlueGreen() { return {ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN}; }

// The callback is installed in SetUp, after the chain is built, so heard holds the announcements
// from then on, in order. Tests clear it when they care only about the next call. The cells a and
// b belong to no board; the chain just records their addresses.
class PlayChainTest : public ::testing::Test {
protected:
    PlayChain chain{std::make_unique<FixedChainGenerator>(
        std::vector<ScaleKind>{ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN})};
    std::vector<Op> heard;
    Hexagon a;
    Hexagon b;

    void SetUp() override {
        // The value arrives as std::any, and any_cast throws std::bad_any_cast unless it holds
        // exactly an Operation.
        chain.operationCallback =
            zoltra::types::SimpleCallback([this](const std::any& value) { heard.push_back(std::any_cast<Op>(value)); });
    }
};

TEST_F(PlayChainTest, ConstructionDealsNothing) {
    // The size is known from the dealer before any deal, while the slots still read NONE.
    EXPECT_EQ(chain.getChainSize(), 3);
    EXPECT_EQ(chain.getScaleKind(0), ScaleKind::NONE);
    EXPECT_TRUE(chain.inFirstPlay());
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlayChainTest, AFreshChainDealsAndAnnouncesItOnce) {
    chain.nextChain();
    EXPECT_EQ(heard, std::vector<Op>{Op::GENERATE});
    EXPECT_EQ(chain.getNext(), 0);
    EXPECT_EQ(chain.getScaleKind(1), ScaleKind::BLUE);
}

TEST_F(PlayChainTest, AHalfLaidChainIsNotDealtAgain) {
    chain.nextChain();
    chain.play(a);
    heard.clear();
    // One scale of three is laid, so the chain is neither fresh nor complete, and the call must
    // leave both the contents and the position alone.
    chain.nextChain();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(chain.getNext(), 1);
}

TEST_F(PlayChainTest, LayingRecordsTheCellAndAdvances) {
    chain.nextChain();
    chain.play(a);
    chain.play(b);
    EXPECT_EQ(chain.getScalePlayLocation(0), &a);
    EXPECT_EQ(chain.getNextScalePlayLocation(), &Hexagon::NONE);
    EXPECT_EQ(chain.getNextScaleKind(), ScaleKind::GREEN);
    // The chain does not mind that a was used before; keeping cells distinct is not its job. This
    // third lay fills the last slot, and the position then stays at 3 however often play is
    // called.
    chain.play(a);
    EXPECT_TRUE(chain.isPlayCompleted());
    heard.clear();
    chain.play(b); // complete: nothing happens
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(chain.getNext(), 3);
}

TEST_F(PlayChainTest, BeyondTheChainQueriesAnswerNothing) {
    chain.nextChain();
    // Reads just past the end or below zero give neutral answers, whereas isUsedTrigger and the
    // setters throw for such indexes. Callers may therefore look one slot ahead without checking
    // the size.
    EXPECT_EQ(chain.getScaleKind(3), ScaleKind::NONE);
    EXPECT_EQ(chain.getTrigger(3), Trigger::DEFAULT);
    EXPECT_EQ(chain.getScalePlayLocation(-1), &Hexagon::NONE);
}

TEST_F(PlayChainTest, CancelCountsAndAnnouncesEvenAtTheStart) {
    chain.nextChain();
    heard.clear();
    // Nothing is laid yet, so the position stays at 0, but the cancel still counts and is still
    // announced.
    chain.cancel();
    EXPECT_EQ(chain.getCancelCount(), 1);
    EXPECT_EQ(heard, std::vector<Op>{Op::CANCEL});
    chain.play(a);
    // The mark goes to the slot about to be laid, here slot 1, so it has to be set before play
    // moves the position on. Cancelling that slot takes back the mark and the recorded cell
    // together.
    chain.setUsedTriggerNext();
    chain.play(b);
    EXPECT_TRUE(chain.isUsedTrigger(1));
    chain.cancel();
    EXPECT_EQ(chain.getNext(), 1);
    EXPECT_FALSE(chain.isUsedTrigger(1));
    EXPECT_EQ(chain.getScalePlayLocation(1), &Hexagon::NONE);
    chain.cancelAll();
    EXPECT_EQ(chain.getNext(), 0);
    EXPECT_EQ(chain.getScalePlayLocation(0), &Hexagon::NONE);
    EXPECT_EQ(heard.back(), Op::CANCEL_ALL);
}

TEST_F(PlayChainTest, RequestedColoursReplaceTheWholeDealtChain) {
    // A request for one slot takes over the whole deal: slots 0 and 2 become NONE instead of the
    // dealer's red and green. It lasts for a single deal, and since nothing is laid, the second
    // nextChain may deal at once.
    chain.setScaleForNext(1, ScaleKind::PINK);
    chain.nextChain();
    EXPECT_EQ(chain.getScaleKind(0), ScaleKind::NONE);
    EXPECT_EQ(chain.getScaleKind(1), ScaleKind::PINK);
    EXPECT_EQ(chain.getScaleKind(2), ScaleKind::NONE);
    chain.nextChain(); // the request was used up
    EXPECT_EQ(chain.getScaleKind(0), ScaleKind::RED);
}

TEST_F(PlayChainTest, RequestedTokensSurviveRequestedColoursInThisOrderOfAnnouncements) {
    chain.setScaleForNext(0, ScaleKind::PINK);
    chain.setItemForNext(0, Trigger::FLOWER_GOAL);
    chain.nextChain();
    EXPECT_EQ(chain.getScaleKind(0), ScaleKind::PINK);
    EXPECT_EQ(chain.getTrigger(0), Trigger::FLOWER_GOAL);
    // GENERATE comes first and the content changes follow, so a listener must expect the contents
    // to change after the deal has been announced.
    EXPECT_EQ(heard, (std::vector<Op>{Op::GENERATE, Op::CONTENT_CHANGED, Op::CONTENT_CHANGED, Op::CONTENT_CHANGED,
                                      Op::CONTENT_CHANGED}));
}

TEST_F(PlayChainTest, AnExhaustedDealerLeavesTheLastChainComplete) {
    auto generator = std::make_unique<FixedChainGenerator>(std::vector<ScaleKind>{ScaleKind::RED, ScaleKind::BLUE});
    // The reference is taken before the pointer is moved away, and stays usable because the chain
    // now owns the dealer.
    FixedChainGenerator& dealer = *generator;
    PlayChain short_(std::move(generator));
    short_.nextChain();
    short_.play(a);
    short_.play(b);
    dealer.setExhausted(true);
    // A complete chain would normally be dealt anew, but an exhausted dealer is not asked to
    // generate, so the count stays at 1 and the old chain remains complete.
    short_.nextChain();
    EXPECT_TRUE(short_.isPlayCompleted());
    EXPECT_EQ(dealer.getGenerationCount(), 1);
}

TEST_F(PlayChainTest, TheShapeIsTakenFromTheDealerBeforeEachDeal) {
    const int links[] = {1, 3};
    const PlayChainMorphology shape(links);
    auto generator = std::make_unique<FixedChainGenerator>(redBlueGreen());
    generator->setShape(shape);
    PlayChain shaped(std::move(generator));
    EXPECT_EQ(&shaped.getMorphology(), &PlayChainMorphology::DEFAULT);
    shaped.nextChain();
    // The chain refers to the caller's shape object, not to a copy, so the shape must outlive it.
    // Here shape is declared first and therefore destroyed last.
    EXPECT_EQ(&shaped.getMorphology(), &shape);
}

TEST_F(PlayChainTest, IndexesOutsideTheChainAreRefusedAlways) {
    EXPECT_THROW(chain.isUsedTrigger(3), std::out_of_range);
    EXPECT_THROW(chain.setScale(-1, ScaleKind::RED), std::out_of_range);
    EXPECT_THROW(chain.setTrigger(5, Trigger::STAR), std::out_of_range);
    EXPECT_THROW(chain.setScaleForNext(3, ScaleKind::RED), std::out_of_range);
    EXPECT_THROW(chain.setItemForNext(3, Trigger::STAR), std::out_of_range);
}

TEST_F(PlayChainTest, ADealerOfAnotherSizeIsRefused) {
    // The number of slots is fixed when the chain is built: a dealer of one scale cannot serve
    // three slots, while another dealer of three can take over.
    EXPECT_THROW(chain.setGenerator(std::make_unique<FixedChainGenerator>(std::vector<ScaleKind>{ScaleKind::RED})),
                 std::invalid_argument);
    chain.setGenerator(std::make_unique<FixedChainGenerator>(redBlueGreen()));
    EXPECT_EQ(chain.getChainSize(), 3);
}

TEST(PlayChainNone, HasNoSlotsAndNeverDeals) {
    PlayChain none;
    EXPECT_TRUE(none.isNone());
    none.nextChain();
    none.cancel();
    // With no slots, zero laid out of zero already counts as complete.
    EXPECT_TRUE(none.isPlayCompleted());
    EXPECT_EQ(none.getNextScaleKind(), ScaleKind::NONE);
}

} // namespace
} // namespace tessaria::boards
