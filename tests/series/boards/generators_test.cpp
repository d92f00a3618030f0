// The dealers of chain colours: random, written feeds, recorded feeds, and dealing ahead with shapes.

#include "BoardFixture.h"
#include "series/boards/PlayChainGeneratorFeed.h"
#include "series/boards/PlayChainGeneratorPreAllocated.h"

#include "platform/core/Error.h"

#include <set>

namespace tessaria::boards {
namespace {

using Type = PlayChainDescription::Type;
using Feed = PlayChainDescription::Feed;

// Runs the dealers of chain colours in two ways: generate is called directly on a vector of slots,
// or dealAll puts the dealer inside a PlayChain and plays chain after chain. Both ways end in
// kinds, which reduces slots to a plain list of colours that can be compared with a literal or
// with the feed's own sequence. The fixture's seeded random is shared by the dealers and by the
// board context, so the draws of one test depend on the order of its calls.
std::vector<ScaleKind> kinds(const std::vector<PlayChainScale>& slots) {
    std::vector<ScaleKind> out;
    for (const PlayChainScale& slot : slots) out.push_back(slot.getScaleKind());
    return out;
}

// Every colour a chain over the dealer deals until it stops, chain after chain.
std::vector<ScaleKind> dealAll(std::unique_ptr<PlayChainGenerator> generator, int limit = 100) {
    // The chain takes ownership of the dealer, so from here on it is reached only through
    // getGenerator.
    PlayChain chain(std::move(generator));
    std::vector<ScaleKind> dealt;
    // One loose cell serves for every play, because only the colours dealt matter here and no
    // board is involved.
    Hexagon somewhere;
    // Exhaustion is asked before each deal, so a finished feed adds no extra chain. The limit ends
    // the loop for dealers that go on at random and never report exhaustion.
    for (int i = 0; i < limit && !chain.getGenerator().isExhausted(); ++i) {
        chain.nextChain();
        // The colours are noted right after the deal, then the chain is played to its end before
        // the next one is asked for.
        for (const ScaleKind kind : kinds(chain.getScales())) dealt.push_back(kind);
        while (!chain.isPlayCompleted()) chain.play(somewhere);
    }
    return dealt;
}

class GeneratorsTest : public ::testing::Test {
protected:
    // Must stay declared before context, which is constructed from it; members are initialised in
    // declaration order.
    platform::Random random{99};
    BoardContext context{random};
    // Five slots fit the PLAYCHAIN_5_FROM_6 chains. Tests with shorter chains bring a vector of
    // their own size.
    std::vector<PlayChainScale> slots = std::vector<PlayChainScale>(5);
};

TEST_F(GeneratorsTest, RandomChainsNeverRepeatAColourAndEveryDealCounts) {
    PlayChainGeneratorRandom generator(Type::PLAYCHAIN_5_FROM_6, random);
    EXPECT_EQ(generator.getChainSize(), 5);
    const auto allowed = Type::PLAYCHAIN_5_FROM_6.getAvailableScaleKinds();
    for (int i = 0; i < 20; ++i) {
        generator.generate(slots);
        // Collecting ordinals in a set exposes repeats: red, red, blue, green, pink would leave
        // four entries instead of five.
        const std::set<int> distinct = [&] {
            std::set<int> s;
            for (const ScaleKind k : kinds(slots)) s.insert(k.ordinal());
            return s;
        }();
        EXPECT_EQ(distinct.size(), 5u);
        for (const ScaleKind k : kinds(slots))
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), k), allowed.end()) << k.name();
    }
    // One count for each call of generate, hence 20 after the loop.
    EXPECT_EQ(generator.getGenerationCount(), 20);
    EXPECT_FALSE(generator.isExhausted());
    EXPECT_EQ(generator.getFeed(), Feed::RANDOM);
}

TEST_F(GeneratorsTest, AFixedFeedDealsItsSliceOrderThenIsExhausted) {
    // FCL_3 holds six colours, which makes two chains of three: pink blue red, then green red
    // blue.
    PlayChainGeneratorFeed generator(Type::PLAYCHAIN_3_FROM_4, Feed::FCL_3, random);
    std::vector<PlayChainScale> three(3);
    generator.generate(three);
    EXPECT_EQ(kinds(three), (std::vector<ScaleKind>{ScaleKind::PINK, ScaleKind::BLUE, ScaleKind::RED}));
    generator.generate(three);
    EXPECT_EQ(kinds(three), (std::vector<ScaleKind>{ScaleKind::GREEN, ScaleKind::RED, ScaleKind::BLUE}));
    EXPECT_TRUE(generator.isExhausted());
    // A deal past the end is harmless: the slots still read as the second chain and the count
    // stays at 2.
    generator.generate(three);
    EXPECT_EQ(kinds(three), (std::vector<ScaleKind>{ScaleKind::GREEN, ScaleKind::RED, ScaleKind::BLUE}));
    EXPECT_EQ(generator.getGenerationCount(), 2);
}

TEST_F(GeneratorsTest, ATutorialFeedGoesOnAtRandomAndCountsOnlyItsOwnChains) {
    // TUTORIAL_2 holds a single chain, so the first deal uses up everything that was written.
    PlayChainGeneratorFeed generator(Type::PLAYCHAIN_3_FROM_4, Feed::TUTORIAL_2, random);
    std::vector<PlayChainScale> three(3);
    generator.generate(three);
    EXPECT_EQ(kinds(three), (std::vector<ScaleKind>{ScaleKind::PINK, ScaleKind::BLUE, ScaleKind::GREEN}));
    // These five deals come from the random fallback. They neither exhaust the dealer nor raise
    // the count, which stays at the one written chain.
    for (int i = 0; i < 5; ++i) generator.generate(three);
    EXPECT_FALSE(generator.isExhausted());
    EXPECT_EQ(generator.getGenerationCount(), 1);
}

TEST_F(GeneratorsTest, EveryWrittenFeedIsDealtWholeInSlotOrder) {
    for (const Feed feed : Feed::VALUES) {
        // RANDOM has no written sequence to compare with.
        if (feed == Feed::RANDOM) continue;
        const auto sequence = feed.getAvailableScaleKinds();
        // The limit is the feed's own number of chains, for example 12 / 3 = 4 for TUTORIAL_1.
        // Without it a tutorial feed would run on with random chains up to the default of 100 and
        // the lists would differ.
        const std::vector<ScaleKind> dealt =
            dealAll(std::make_unique<PlayChainGeneratorFeed>(Type::PLAYCHAIN_3_FROM_4, feed, random),
                    feed.getLength() / 3);
        EXPECT_EQ(dealt, std::vector<ScaleKind>(sequence.begin(), sequence.end())) << feed.name();
    }
}

// The written feeds as the level designers wrote them, one letter per scale (B blue, R red,
// G green, P pink), kept here on their own so that a slip in the game's table shows.
TEST_F(GeneratorsTest, TheWrittenFeedsHoldTheirSequencesInTheirOrder) {
    // Rows are matched to Feed::VALUES by index, so they must keep the same order, and a new feed
    // needs a row at the same position. The spaces only set the chains of three apart.
    const struct {
        const char* name;
        bool fallsBackToRandom;
        const char* sequence;
    } written[] = {
        {"RANDOM", false, ""},
        {"FCL_1", false, "RGB"},
        {"FCL_2", false, "RGP"},
        {"FCL_3", false, "PBR GRB"},
        {"FCL_4", false, "GPB PBG"},
        {"FCL_5", false, "BGR GPR"},
        {"FCL_6", false, "BRP PRG GPR"},
        {"FCL_7", false, "GBR BGP GRP RGB"},
        {"FCL_8", false, "BGP GRP BRP PRB PRB"},
        {"FCL_9", false, "BGP GRP BRP PRB PRB"},
        {"FCL_10", false, "BGP GRP BRP PRB PRB"},
        {"FCOV_1", false, "GBR"},
        {"FCOV_2", false, "RPG GRB"},
        {"FCOV_3", false, "RBP BRP RBP"},
        {"FCOV_4", false, "GRP GRP GBP"},
        {"FCOV_5", false, "RPB RPB"},
        {"FCOV_6", false, "BPR RPG"},
        {"FCOV_7", false, "RGP RPG BRP BGP"},
        {"FCOV_8", false, "BRP PGB RGP PGR BPR"},
        {"FCOV_9", false, "RBG RBG PBG"},
        {"FCOV_10", false, "BRG PBG RGB PRB BGP"},
        {"TUTORIAL_1", true, "RPG GBR BGR RBP"},
        {"TUTORIAL_2", true, "PBG"},
        {"TUTORIAL_3", true, "BRP"},
        {"TUTORIAL_4", true, "GRP"},
        {"TUTORIAL_5", true, "BGR RBP GRB"},
        {"TUTORIAL_6", true, "PGR"},
        {"TUTORIAL_7", true, "BRP"},
    };
    // A fatal check, because the loop below uses the table's size to index Feed::VALUES.
    ASSERT_EQ(Feed::VALUES.size(), std::size(written));
    for (std::size_t i = 0; i < std::size(written); ++i) {
        const Feed feed = Feed::VALUES[i];
        EXPECT_EQ(feed.name(), written[i].name) << "feed " << i;
        EXPECT_EQ(feed.requiresFallbackToRandom(), written[i].fallsBackToRandom) << written[i].name;
        std::string letters;
        for (const ScaleKind kind : feed.getAvailableScaleKinds()) letters += testing::letterOf(kind);
        std::string expected = written[i].sequence;
        // Drops the spaces so that "PBR GRB" becomes the six letters PBRGRB, which also gives the
        // expected length.
        std::erase(expected, ' ');
        EXPECT_EQ(letters, expected) << written[i].name;
        EXPECT_EQ(feed.getLength(), static_cast<int>(expected.size())) << written[i].name;
    }
}

TEST_F(GeneratorsTest, FixedFeedsEndAndTutorialsDoNot) {
    for (const Feed feed : Feed::VALUES) {
        if (feed == Feed::RANDOM) continue;
        // Every feed must split into whole chains of three, the chain size that the feed tests
        // above deal with.
        EXPECT_EQ(feed.getLength() % 3, 0) << feed.name();
        // Holds for written feeds only. RANDOM is neither fixed nor marked as falling back, which
        // is why the loop skips it.
        EXPECT_EQ(feed.isFixed(), !feed.requiresFallbackToRandom()) << feed.name();
    }
    EXPECT_TRUE(Feed::FCOV_10.isFixed());
    EXPECT_FALSE(Feed::TUTORIAL_1.isFixed());
    EXPECT_FALSE(Feed::RANDOM.isFixed());
}

TEST_F(GeneratorsTest, AFeedThatDoesNotDivideIntoChainsIsRefused) {
    // Six colours leave two over when cut into fours.
    EXPECT_THROW(PlayChainGeneratorFeed(Type::PLAYCHAIN_4_FROM_5, Feed::FCL_3, random), std::invalid_argument);
    // Twelve colours make three chains of four, so a feed laid out in threes is accepted for a
    // longer chain when the total divides.
    EXPECT_NO_THROW(PlayChainGeneratorFeed(Type::PLAYCHAIN_4_FROM_5, Feed::FCL_7, random));
    // 12 colours leave 2 over in fives. Going through create, the refusal is expected as
    // platform::Error, not as the std::invalid_argument of direct construction.
    EXPECT_THROW(PlayChainGenerator::create(PlayChainDescription(Type::PLAYCHAIN_5_FROM_6, Feed::FCL_7), context),
                 platform::Error);
}

TEST_F(GeneratorsTest, ARecordedFeedDealsItsColoursThenGoesOnAtRandom) {
    // Red appears twice on purpose: a recorded chain is dealt as it stands, although random chains
    // never repeat a colour.
    const std::vector<ScaleKind> recorded{ScaleKind::RED, ScaleKind::RED, ScaleKind::PINK};
    PlayChainGeneratorExternalFeed generator(Type::PLAYCHAIN_3_FROM_4, recorded, random);
    std::vector<PlayChainScale> three(3);
    generator.generate(three);
    EXPECT_EQ(kinds(three), recorded);
    // The recording is used up by now, so this deal has to come from the random continuation.
    generator.generate(three);
    EXPECT_FALSE(generator.isExhausted());
    // A recorded feed has no Feed value of its own and reports RANDOM.
    EXPECT_EQ(generator.getFeed(), Feed::RANDOM);
    EXPECT_THROW(PlayChainGeneratorExternalFeed(Type::PLAYCHAIN_3_FROM_4, {ScaleKind::RED}, random), platform::Error);
}

TEST_F(GeneratorsTest, DealingAheadKeepsThreeChainsQueuedAndDealsTheHeadWithItsShape) {
    // The shapes of three cells must exist before a dealer is built, because the lambdas below
    // draw from this set.
    context.getFullSet().form(3);
    auto& shapes = context.getFullSet();
    PlayChainGeneratorPreAllocated generator(
        std::make_unique<PlayChainGeneratorRandom>(Type::PLAYCHAIN_3_FROM_4, random), 3,
        [&]() -> const PlayChainMorphology& { return shapes.getRandom(random); });
    // The queue is already full after construction: last index 2 means three chains waiting,
    // before anything was dealt.
    EXPECT_EQ(generator.getLastOfQueue(), 2);
    PlayChain chain(std::make_unique<PlayChainGeneratorPreAllocated>(
        std::make_unique<PlayChainGeneratorRandom>(Type::PLAYCHAIN_3_FROM_4, random), 3,
        [&]() -> const PlayChainMorphology& { return shapes.getRandom(random); }));
    // The chain owns the dealer and hands it out as the base type. The cast is valid because the
    // chain was built with this very type just above.
    const auto& ahead = static_cast<const PlayChainGeneratorPreAllocated&>(chain.getGenerator());
    Hexagon somewhere;
    for (int deal = 0; deal < 6; ++deal) {
        // The head of the queue is noted before nextChain, since dealing moves the queue on.
        const std::vector<ScaleKind> queued = kinds(ahead.getQueueEntry(0).getPlayChain());
        const PlayChainMorphology* queuedShape = &ahead.getQueueEntry(0).getMorphology();
        chain.nextChain();
        EXPECT_EQ(kinds(chain.getScales()), queued);
        // Shapes are compared by address: the chain must carry the very shape that was queued, not
        // merely an equal one.
        EXPECT_EQ(&chain.getMorphology(), queuedShape);
        EXPECT_NE(&chain.getMorphology(), &PlayChainMorphology::DEFAULT);
        // Each deal tops the queue up again, so the last index is back at 2.
        EXPECT_EQ(ahead.getLastOfQueue(), 2);
        while (!chain.isPlayCompleted()) chain.play(somewhere);
    }
    // Valid entries are 0 to 2; index 3 is one past the queue.
    EXPECT_THROW(ahead.getQueueEntry(3), std::out_of_range);
}

TEST_F(GeneratorsTest, DealingAheadStillDealsEveryChainOfAFixedFeed) {
    // The feeds hold one, two, three, four and five chains, so the queue of three is longer than,
    // equal to and shorter than the feed. The source can run dry while chains still wait, and the
    // wrapper must not report exhaustion until those are dealt too.
    for (const Feed feed : {Feed::FCL_1, Feed::FCL_3, Feed::FCL_6, Feed::FCL_7, Feed::FCL_8}) {
        const auto sequence = feed.getAvailableScaleKinds();
        const std::vector<ScaleKind> dealt = dealAll(std::make_unique<PlayChainGeneratorPreAllocated>(
            std::make_unique<PlayChainGeneratorFeed>(Type::PLAYCHAIN_3_FROM_4, feed, random), 3));
        EXPECT_EQ(dealt, std::vector<ScaleKind>(sequence.begin(), sequence.end())) << feed.name();
    }
}

TEST_F(GeneratorsTest, ChoosingTheDealerFollowsTheDescription) {
    // A default description means random chains of three.
    const auto random3 = PlayChainGenerator::create(PlayChainDescription(), context);
    EXPECT_NE(dynamic_cast<PlayChainGeneratorRandom*>(random3.get()), nullptr);
    EXPECT_EQ(random3->getChainSize(), 3);

    const auto fed = PlayChainGenerator::create(PlayChainDescription(Type::PLAYCHAIN_3_FROM_4, Feed::FCOV_2), context);
    EXPECT_EQ(fed->getFeed(), Feed::FCOV_2);

    const auto shaped = PlayChainGenerator::create(
        PlayChainDescription(Type::PLAYCHAIN_4_FROM_5, Feed::RANDOM, PlayChainDescription::Morphology::FULL_PREALLOC_4),
        context);
    EXPECT_NE(dynamic_cast<PlayChainGeneratorPreAllocated*>(shaped.get()), nullptr);
    // The test never forms the shapes itself, yet the context's set holds 138 of them once create
    // has returned.
    EXPECT_EQ(context.getFullSet().get().size(), 138u);
    // Four cells in a chain are joined by three links.
    EXPECT_EQ(shaped->getMorphology().getLinkCount(), 3);
}

TEST(PlayChainGeneratorNone, ClearsSlotsAndIsAlwaysExhausted) {
    std::vector<PlayChainScale> slots(2);
    // A colour is put in first so that the clearing can be seen.
    slots[0].set(ScaleKind::RED);
    PlayChainGenerator::NONE.generate(slots);
    EXPECT_EQ(slots[0].getScaleKind(), ScaleKind::NONE);
    EXPECT_TRUE(PlayChainGenerator::NONE.isExhausted());
    EXPECT_EQ(PlayChainGenerator::NONE.getChainSize(), 0);
}

TEST(PlayChainDescriptionTest, EqualityIgnoresTheShapeAndDescribesARunningChain) {
    const PlayChainDescription a(Type::PLAYCHAIN_4_FROM_6, Feed::RANDOM);
    const PlayChainDescription b(Type::PLAYCHAIN_4_FROM_6, Feed::RANDOM, PlayChainDescription::Morphology::FULL_PREALLOC_4);
    // The two descriptions differ only in morphology, which equality leaves out; the next check
    // differs in type and fails.
    EXPECT_TRUE(a.equals(b));
    EXPECT_FALSE(a.equals(PlayChainDescription(Type::PLAYCHAIN_4_FROM_5, Feed::RANDOM)));
    platform::Random random(1);
    const PlayChain chain(std::make_unique<PlayChainGeneratorFeed>(Type::PLAYCHAIN_3_FROM_4, Feed::FCL_2, random));
    // No chain has been dealt yet: the description is read from the dealer's settings, not from
    // the colours in the slots.
    const PlayChainDescription described = PlayChainDescription::create(chain);
    EXPECT_EQ(described.getFeed(), Feed::FCL_2);
    EXPECT_EQ(described.getMorphology(), PlayChainDescription::Morphology::STANDARD);
}

TEST(PlayChainDescriptionTest, FirstFixedFeedDealsOneRedGreenBlueChain) {
    // The seed has no influence on the result, since FCL_1 is fixed and ends after its one chain.
    platform::Random random(1);
    EXPECT_EQ(dealAll(std::make_unique<PlayChainGeneratorFeed>(Type::PLAYCHAIN_3_FROM_4, Feed::FCL_1, random)),
              (std::vector<ScaleKind>{ScaleKind::RED, ScaleKind::GREEN, ScaleKind::BLUE}));
}

} // namespace
} // namespace tessaria::boards
