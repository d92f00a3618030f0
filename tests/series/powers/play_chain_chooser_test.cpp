// The play-chain chooser: every distinct ordering of the colours (an ordering and its reverse
// count once), two of them drawn with the game's random source, and the views' scale by length.

#include "platform/core/Random.h"
#include "platform/scene/Group.h"
#include "series/boards/BoardContext.h"
#include "series/boards/BoardFixture.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/powers/PlayChainChooser.h"
#include "series/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace viewstest;
using tessaria::boards::PlayChain;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::PlayChainGenerator;
using tessaria::powers::PlayChainChooser;
using Type = PlayChainDescription::Type;

// One letter per slot in chain order, so that orderings can be compared and printed as short
// strings.
std::string letters(const PlayChain& chain) {
    std::string text;
    for (int i = 0; i < chain.getChainSize(); ++i) text += tessaria::boards::testing::letterOf(chain.getScaleKind(i));
    return text;
}
std::vector<std::string> all(const PlayChainChooser& chooser) {
    std::vector<std::string> found;
    for (const auto& chain : chooser.getAllPlayChains()) found.push_back(letters(*chain));
    return found;
}

struct Chooser : ::testing::Test {
    ViewsWorld world;
    platform::scene::Group group;

    void SetUp() override { world.fillCellSettings(); }

    std::unique_ptr<PlayChain> chainOf(Type type) {
        auto chain = std::make_unique<PlayChain>(
            PlayChainGenerator::create(PlayChainDescription(type, PlayChainDescription::Feed::RANDOM), world.board));
        // The chain is dealt once before it is handed out, so the tests start from a chain that
        // already has its scales.
        chain->nextChain();
        return chain;
    }
};

TEST_F(Chooser, ThreeColoursGiveThreeOrderingsEachWithoutItsReverse) {
    auto chain = chainOf(Type::PLAYCHAIN_3_FROM_4);
    PlayChainChooser chooser(*chain, group, world.context, world.gameRandom);
    // genAll() replaces the orderings that the constructor made. This chain type gives 12 by
    // itself, and only the three of these colours are left after the call.
    chooser.genAll({ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN}, *chain);
    // B R G: BRG, BGR, RBG; the others are these read backwards.
    EXPECT_EQ(all(chooser), (std::vector<std::string>{"BRG", "BGR", "RBG"}));
}

// Two blues and a red can be laid out in three ways, BBR, BRB and RBB. RBB is BBR read backwards,
// so two remain.
TEST_F(Chooser, ARepeatedColourGivesFewerOrderings) {
    auto chain = chainOf(Type::PLAYCHAIN_3_FROM_4);
    PlayChainChooser chooser(*chain, group, world.context, world.gameRandom);
    chooser.genAll({ScaleKind::BLUE, ScaleKind::BLUE, ScaleKind::RED}, *chain);
    EXPECT_EQ(all(chooser), (std::vector<std::string>{"BBR", "BRB"}));
}

TEST_F(Chooser, EveryChainTypeGivesEnoughOrderingsAndItsViewScale) {
    struct Case {
        Type type;
        std::size_t orderings;
        float scale;
    };
    // n! / ((n - m)! * 2) for n colours and chains of m.
    for (const Case& c : {Case{Type::PLAYCHAIN_3_FROM_4, 12, 0.5f}, Case{Type::PLAYCHAIN_4_FROM_5, 60, 0.4f},
                          Case{Type::PLAYCHAIN_4_FROM_6, 180, 0.4f}, Case{Type::PLAYCHAIN_5_FROM_6, 360, 0.3f}}) {
        auto chain = chainOf(c.type);
        PlayChainChooser chooser(*chain, group, world.context, world.gameRandom);
        EXPECT_EQ(chooser.getAllPlayChains().size(), c.orderings) << c.type.name();
        EXPECT_FLOAT_EQ(chooser.getPlayChainViewScale(), c.scale) << c.type.name();
        EXPECT_FLOAT_EQ(chooser.getPlayChainView(0).getScaleX(), c.scale) << c.type.name();
        // The two chains offered must be a real choice: neither the same ordering nor one the
        // reverse of the other.
        EXPECT_FALSE(PlayChainChooser::equivalentChains(chooser.getPlayChain(0), chooser.getPlayChain(1)))
            << c.type.name();
    }
}

TEST_F(Chooser, TheOfferedPairIsDrawnWithTheGameRandomSource) {
    auto chain = chainOf(Type::PLAYCHAIN_4_FROM_5);
    // The chooser gets its own source with a known seed, so the draw can be repeated below from
    // the same starting state.
    platform::Random random{77};
    PlayChainChooser chooser(*chain, group, world.context, random);
    // The letters are copied out now, because the genAll() call below generates the orderings
    // afresh and the pair has to be remembered as it was offered.
    const std::vector<std::string> offered{letters(chooser.getPlayChain(0)), letters(chooser.getPlayChain(1))};
    // The same draw by hand: the orderings in the order they are generated, shuffled once.
    const auto colours = Type::PLAYCHAIN_4_FROM_5.getAvailableScaleKinds();
    chooser.genAll({colours.begin(), colours.end()}, *chain);
    std::vector<std::string> orderings = all(chooser);
    platform::Random same{77};
    // Shuffling strings stands in for shuffling chains: the moves depend on the random state and
    // the number of elements, not on what the elements are. The list must therefore be in the
    // generated order and of the same length.
    same.shuffle(orderings);
    EXPECT_EQ(offered, (std::vector<std::string>{orderings[0], orderings[1]}));
}

TEST_F(Chooser, TheTwoViewsAreCentredSideBySideAndNamedOnTheGroup) {
    auto chain = chainOf(Type::PLAYCHAIN_3_FROM_4);
    PlayChainChooser chooser(*chain, group, world.context, world.gameRandom);
    auto& first = chooser.getPlayChainView(0);
    auto& second = chooser.getPlayChainView(1);
    const float scale = chooser.getPlayChainViewScale();
    // The views report their width before scaling, so it is multiplied by the scale to get the
    // room each one takes on the group.
    const float w0 = first.getVisualWidth() * scale, w1 = second.getVisualWidth() * scale;
    // The gap is in the group's units and isn't scaled with the views. With a scaled width of 200,
    // the second view would start 200 plus the gap to the right of the first.
    EXPECT_FLOAT_EQ(second.getX(), first.getX() + w0 + PlayChainChooser::GAP);
    // Centred on the design width, 10 units left for chains of 3.
    EXPECT_NEAR((first.getX() + second.getX() + w1) / 2, 960 - 10, 0.01);
    EXPECT_FLOAT_EQ(first.getY(), 40);
    EXPECT_EQ(group.findActor("playChainChoice1"), &first);
    EXPECT_EQ(group.findActor("playChainChoice2"), &second);
    int clicks = 0;
    chooser.setCallback(zoltra::types::SimpleCallback([&](const std::any&) { ++clicks; }));
    // The listener count below is what proves the replacement; no click is sent, so the two
    // amounts are never added.
    chooser.setCallback(zoltra::types::SimpleCallback([&](const std::any&) { clicks += 10; }));
    EXPECT_EQ(first.getListeners().size(), 1u) << "a second callback replaces the first";
}

TEST_F(Chooser, AColourSetShorterThanTheChainIsRefused) {
    // Five scales over a dealer whose colour set holds four.
    auto chain = tessaria::boards::testing::fixedChain(
        {ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK, ScaleKind::BLUE});
    // The chain needs five different colours and only four are on offer, so no ordering without
    // repeats exists and the constructor throws.
    EXPECT_THROW(PlayChainChooser(*chain, group, world.context, world.gameRandom), std::invalid_argument);
    // The refusal comes before anything is put on the group, so a failed chooser leaves no views
    // behind.
    EXPECT_TRUE(group.getChildren().empty());
}

TEST_F(Chooser, ASubsetTakesTheValuesAtTheIndexesInOrder) {
    // The result follows the order of the indexes, not of the values: index 4 gives 50, index 0
    // gives 10 and index 2 gives 30.
    EXPECT_EQ(PlayChainChooser::getSubset(std::vector<int>{10, 20, 30, 40, 50}, std::vector<int>{4, 0, 2}),
              (std::vector<int>{50, 10, 30}));
}

} // namespace
