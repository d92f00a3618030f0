// The generator kinds a level names, what each creates, the null generator, and the level tags
// that set generators up.

#include "GeneratorFixture.h"
#include "platform/core/json/Json.h"
#include "series/generators/GeneratorCollectionLoop.h"
#include "series/generators/GeneratorFallAggressive.h"
#include "series/generators/GeneratorFallUntilObstacle.h"
#include "series/generators/GeneratorFlood.h"
#include "series/generators/GeneratorMovement.h"
#include "series/generators/GeneratorPlayChain6.h"
#include "series/generators/GeneratorTags.h"
#include "series/generators/GeneratorType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tessaria::generators {
namespace {

using namespace testing;

TEST(GeneratorTypeTest, EveryKindIsNamedAndFoundByItsName) {
    // The count is fixed on purpose: a new kind makes this fail and reminds its author to extend
    // the creation test as well.
    ASSERT_EQ(GeneratorType::values().size(), 9u);
    for (const GeneratorType type : GeneratorType::values()) {
        EXPECT_EQ(GeneratorType::valueOf(type.name()), type) << type.name();
        // The name written through the JSON helper must equal the kind's own name, so that one
        // spelling serves both.
        EXPECT_EQ(platform::json::enumName(type), type.name());
    }
    EXPECT_EQ(GeneratorType::Flood.name(), "Flood");
    // Fixes the position as well as the name, so a kind inserted before this one is noticed here.
    EXPECT_EQ(GeneratorType::MovementCaptureScales.ordinal(), 7);
    // The lookup is case-sensitive, and an unknown name gives an empty result.
    EXPECT_FALSE(GeneratorType::valueOf("flood").has_value());
}

class GeneratorTypeCreateTest : public GeneratorTest {};

// Gives null when the generator is of another type. The pointer is borrowed, so it is valid as
// long as the unique_ptr passed in keeps its generator.
template <class T> const T* as(const std::unique_ptr<Generator>& g) { return dynamic_cast<const T*>(g.get()); }

TEST_F(GeneratorTypeCreateTest, EachKindCreatesItsGeneratorWithItsToken) {
    const auto coins = GeneratorType::Coins.create(decorations);
    ASSERT_TRUE(as<GeneratorFallUntilObstacle>(coins));
    // A dynamic_cast also succeeds for derived classes, so the positive check alone would not rule
    // out the skull kind. The plain flood is told from the minion flood in the same way further
    // down.
    EXPECT_FALSE(as<GeneratorFallSkull>(coins));
    EXPECT_EQ(as<GeneratorFall>(coins)->getTrigger(), Trigger::CHEST);
    EXPECT_TRUE(as<GeneratorFall>(coins)->isAlwaysAtLeastOneInstance());

    const auto skulls = GeneratorType::Skulls.create(decorations);
    ASSERT_TRUE(as<GeneratorFallSkull>(skulls));
    EXPECT_EQ(as<GeneratorFall>(skulls)->getTrigger(), Trigger::SKULL_GOAL);

    const auto rocks = GeneratorType::RocksNonGoal.create(decorations);
    ASSERT_TRUE(as<GeneratorFallAggressiveUntilObstacle>(rocks));
    EXPECT_EQ(as<GeneratorFall>(rocks)->getTrigger(), Trigger::ROCK_NON_GOAL);

    EXPECT_TRUE(as<GeneratorCollectionLoop>(GeneratorType::CollectionLoop.create(decorations)));
    const auto flood = GeneratorType::Flood.create(decorations);
    EXPECT_EQ(as<GeneratorFlood>(flood)->getToken(), Trigger::SKULL_GOAL);
    EXPECT_FALSE(as<GeneratorFloodMinion>(flood));
    const auto minions = GeneratorType::FloodMinion.create(decorations);
    EXPECT_EQ(as<GeneratorFlood>(minions)->getToken(), Trigger::COLORED_MINION_GOAL);
    EXPECT_TRUE(as<GeneratorFloodMinion>(minions));

    const auto movement = GeneratorType::MovementCaptureScales.create(decorations);
    EXPECT_EQ(as<GeneratorMovement>(movement)->getTrigger(), Trigger::CAPTURE_GOAL);
    const auto flowers = GeneratorType::Flowers.create(decorations);
    EXPECT_EQ(as<GeneratorPlayChain6>(flowers)->getTrigger(), Trigger::FLOWER_GOAL);

    const auto none = GeneratorType::None.create(decorations);
    EXPECT_TRUE(none->isNone());
    EXPECT_TRUE(Generator::NONE.isNone());
    EXPECT_FALSE(coins->isNone());
}

TEST_F(GeneratorTypeCreateTest, TheNullGeneratorNeverActs) {
    Board board(context, 4, 4);
    const auto none = GeneratorType::None.create(decorations);
    board.addGenerator(*none);
    // Even a certain draw must not make the null generator act, so its refusal does not depend on
    // its settings.
    none->getSettings().generationProbability = 1;
    EXPECT_EQ(pattern(*none, 3), "...");
    EXPECT_FALSE(none->shouldGenerate());
    EXPECT_EQ(decorations.getCallCount(), 0);
    // Through the board's seam, as the turn controller calls it.
    int completions = 0;
    // The false return and the unused callback belong together: the caller has to carry on by
    // itself, because nothing will report the end of this turn.
    EXPECT_FALSE(board.getGenerators()[0]->generate([&] { ++completions; }, {}));
    EXPECT_EQ(completions, 0);
}

TEST_F(GeneratorTypeCreateTest, APausedGeneratorDoesNothingAndAfterGenerationPausesOnlyWhenAsked) {
    Board board(context, 4, 4);
    const auto coins = GeneratorType::Coins.create(decorations);
    board.addGenerator(*coins);
    // The request to pause is off by default, so this first call must leave the generator running.
    coins->afterGeneration();
    EXPECT_FALSE(coins->isPaused());
    coins->getSettings().pauseAfterGeneration = true;
    coins->afterGeneration();
    EXPECT_TRUE(coins->isPaused());
    // The request is used up when it takes effect; after a resume the generator does not pause
    // again unless it is asked anew.
    EXPECT_FALSE(coins->getSettings().pauseAfterGeneration);
    EXPECT_EQ(pattern(*coins, 2), "..");
    coins->resume();
    // No probability is set, but there is no chest on the board, so the rule of at least one chest
    // makes this turn certain.
    EXPECT_EQ(pattern(*coins, 1), "x");
}

class GeneratorTagsTest : public GeneratorTest {
protected:
    Board board{context, 8, 4};
    std::unique_ptr<Generator> coins = GeneratorType::Coins.create(decorations);
    std::unique_ptr<Generator> firstLoop = GeneratorType::CollectionLoop.create(decorations);
    std::unique_ptr<Generator> secondLoop = GeneratorType::CollectionLoop.create(decorations);

    // The order matters to the tags. A settings tag counts all generators, so coins is 0 and the
    // loops are 1 and 2; a path tag counts the loops alone, so the same two are 0 and 1.
    void SetUp() override {
        board.addGenerator(*coins);
        board.addGenerator(*firstLoop);
        board.addGenerator(*secondLoop);
    }
    const boards::HexagonSet& ring(const std::unique_ptr<Generator>& loop) {
        return static_cast<GeneratorCollectionLoop&>(*loop).getCollection();
    }
    const std::vector<int>& columns(const std::unique_ptr<Generator>& loop) {
        return static_cast<GeneratorCollectionLoop&>(*loop).getColumnCollection();
    }
};

TEST_F(GeneratorTagsTest, ASettingsTagSetsTheNamedGenerator) {
    // The fields are the generator's number, a percentage, the token limit and the turn limit: 35
    // becomes a probability of 0.35.
    EXPECT_TRUE(GeneratorTags::applySettings(board, "0;35;3;4"));
    const Generator::Settings& s = coins->getSettings();
    EXPECT_FLOAT_EQ(s.generationProbability, 0.35f);
    EXPECT_EQ(s.maxTriggerCount, 3);
    EXPECT_EQ(s.maxTurnsWithoutGeneration, 4);
    // Spaces around a field are accepted. Number 2 is the second loop, the third generator added
    // to the board.
    EXPECT_TRUE(GeneratorTags::applySettings(board, " 2 ; 100 ; 0 ; 7 "));
    EXPECT_FLOAT_EQ(secondLoop->getSettings().generationProbability, 1.0f);
    EXPECT_EQ(secondLoop->getSettings().maxTurnsWithoutGeneration, 7);
}

TEST_F(GeneratorTagsTest, ValuesOutOfRangeAreNamedAndLeaveTheirSettingsAsTheyWere) {
    ASSERT_TRUE(GeneratorTags::applySettings(board, "0;35;3;4"));
    std::vector<std::string> outOfRange;
    // Each value is judged by itself: the percentage and the token count are reported and skipped,
    // while the turn count, the largest 32-bit int, is taken. The tag still returns true, so a
    // caller learns of skipped values from the list alone.
    EXPECT_TRUE(GeneratorTags::applySettings(board, "0;-50;-3;2147483647", &outOfRange));
    EXPECT_EQ(outOfRange, (std::vector<std::string>{"the percentage -50", "the token count -3"}));
    const Generator::Settings& s = coins->getSettings();
    EXPECT_FLOAT_EQ(s.generationProbability, 0.35f);
    EXPECT_EQ(s.maxTriggerCount, 3);
    EXPECT_EQ(s.maxTurnsWithoutGeneration, 2147483647);
    outOfRange.clear();
    // Here the middle value is the good one: 0 replaces the 3, and the values on both sides of it
    // keep what they had.
    EXPECT_TRUE(GeneratorTags::applySettings(board, "0;101;0;-1", &outOfRange));
    EXPECT_EQ(outOfRange, (std::vector<std::string>{"the percentage 101", "the turn count -1"}));
    EXPECT_FLOAT_EQ(s.generationProbability, 0.35f);
    EXPECT_EQ(s.maxTriggerCount, 0);
    EXPECT_EQ(s.maxTurnsWithoutGeneration, 2147483647);
    // The bounds themselves are in range.
    outOfRange.clear();
    EXPECT_TRUE(GeneratorTags::applySettings(board, "0;0;0;0", &outOfRange));
    EXPECT_TRUE(GeneratorTags::applySettings(board, "0;100;0;0", &outOfRange));
    EXPECT_TRUE(outOfRange.empty());
    EXPECT_FLOAT_EQ(s.generationProbability, 1.0f);
}

struct BadTag {
    const char* fields;
    // The expected return value. It is true for a tag that can be read, even when it names a
    // generator the board does not have.
    bool wellFormed;
};

void PrintTo(const BadTag& t, std::ostream* out) { *out << '"' << t.fields << '"'; }

class SettingsTagTest : public GeneratorTagsTest, public ::testing::WithParamInterface<BadTag> {};

TEST_P(SettingsTagTest, AMalformedOrMisdirectedTagChangesNoGenerator) {
    EXPECT_EQ(GeneratorTags::applySettings(board, GetParam().fields), GetParam().wellFormed);
    // All three generators are checked, so a tag that strayed to a neighbour would be caught.
    // Their settings start at zero, which makes any change visible.
    for (const auto* g : {&coins, &firstLoop, &secondLoop}) {
        EXPECT_EQ((*g)->getSettings().generationProbability, 0);
        EXPECT_EQ((*g)->getSettings().maxTriggerCount, 0);
        EXPECT_EQ((*g)->getSettings().maxTurnsWithoutGeneration, 0);
    }
}

// The board has generators 0 to 2, so 3 and -1 are readable but point nowhere. The others fail on
// their form: too few or too many fields, a percent sign, an empty field, no fields, or commas as
// separators.
INSTANTIATE_TEST_SUITE_P(Tags, SettingsTagTest,
                         ::testing::Values(BadTag{"3;35;3;4", true}, BadTag{"-1;35;3;4", true},
                                           BadTag{"0;35;3", false}, BadTag{"0;35;3;4;5", false},
                                           BadTag{"0;35%;3;4", false}, BadTag{"0;;3;4", false},
                                           BadTag{"", false}, BadTag{"0,35,3,4", false}));

TEST_F(GeneratorTagsTest, LoopPathTagsAddACellARowOrAColumnToTheNamedLoop) {
    EXPECT_TRUE(GeneratorTags::applyCollectionLoopPath(board, "0;2;0"));
    // The wildcard stands for the whole row. On this board of four columns row 1 has cells in the
    // odd columns alone, so it adds (1, 1) and (1, 3).
    EXPECT_TRUE(GeneratorTags::applyCollectionLoopPath(board, "0;1;*"));
    EXPECT_TRUE(GeneratorTags::applyCollectionLoopPath(board, "1;*;3"));
    // Compared as a sequence, since the cells must keep the order in which the tags added them:
    // first (2, 0), then the row from left to right.
    EXPECT_EQ(std::vector<Hexagon*>(ring(firstLoop).begin(), ring(firstLoop).end()),
              (std::vector<Hexagon*>{&cell(board, 2, 0), &cell(board, 1, 1), &cell(board, 1, 3)}));
    // A whole column is kept as a column number and adds no cells, so the ring of the second loop
    // stays empty.
    EXPECT_EQ(columns(secondLoop), (std::vector<int>{3}));
    EXPECT_TRUE(ring(secondLoop).empty());
}

TEST_F(GeneratorTagsTest, ABadLoopPathTagChangesNoLoop) {
    // Rejected in turn: two wildcards, a cell that does not exist because column 0 has even rows
    // alone, a row off the board, a missing field, and two fields that are not numbers.
    for (const char* fields : {"0;*;*", "0;1;0", "0;99;0", "0;2", "x;2;0", "0;2;y"})
        EXPECT_FALSE(GeneratorTags::applyCollectionLoopPath(board, fields)) << fields;
    // A loop number that is too high is no error as long as the board has loops.
    EXPECT_TRUE(GeneratorTags::applyCollectionLoopPath(board, "2;2;0")); // no third loop: nothing
    EXPECT_TRUE(ring(firstLoop).empty());
    EXPECT_TRUE(ring(secondLoop).empty());
    EXPECT_TRUE(columns(firstLoop).empty());

    Board noLoops(context, 4, 4);
    // The same fields are valid on the other board; here they fail because there is no loop at all
    // to receive them.
    EXPECT_FALSE(GeneratorTags::applyCollectionLoopPath(noLoops, "0;2;0"));
}

TEST(GeneratorTagsKeywords, AreDistinctAndNeitherPrefixesTheOther) {
    const std::string_view a = GeneratorTags::SETTINGS;
    const std::string_view b = GeneratorTags::COLLECTION_LOOP_PATH;
    // If one keyword began with the other, a tag recognised by its beginning could be taken for
    // the wrong kind. starts_with also holds for equal strings, so this covers distinctness too.
    EXPECT_FALSE(a.starts_with(b) || b.starts_with(a));
    // A separator inside a keyword would break it apart when a tag is split into fields.
    EXPECT_THAT(std::string(a), ::testing::Not(::testing::HasSubstr(std::string(GeneratorTags::FIELD_SEPARATOR))));
    EXPECT_THAT(std::string(b), ::testing::Not(::testing::HasSubstr(std::string(GeneratorTags::FIELD_SEPARATOR))));
    // If the two were equal, a wildcard would be read as a field boundary.
    EXPECT_NE(GeneratorTags::WILDCARD, GeneratorTags::FIELD_SEPARATOR);
}

} // namespace
} // namespace tessaria::generators
