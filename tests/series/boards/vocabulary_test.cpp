// The closed vocabularies of the board: scale kinds, tokens, combinations, items and modes.

#include "series/boards/Combination.h"
#include "series/boards/Hexagon.h"
#include "series/boards/PlayChainItem.h"
#include "series/boards/PlayMode.h"
#include "series/boards/ScaleKind.h"
#include "series/boards/Trigger.h"
#include "series/boards/VictoryCondition.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include <vector>

namespace tessaria::boards {
namespace {

TEST(ScaleKind, ListsAllEightKindsWithNoneAndAnyInOrdinalOrder) {
    // Stops the test on a wrong count, since the loop below indexes VALUES up to SIZE.
    ASSERT_EQ(ScaleKind::SIZE, 8);
    EXPECT_EQ(ScaleKind::VALUES[0], ScaleKind::NONE);
    EXPECT_EQ(ScaleKind::VALUES[1], ScaleKind::ANY);
    for (int i = 0; i < ScaleKind::SIZE; ++i) {
        // Position, ordinal and name must agree for each kind, so inserting or reordering one
        // shifts the ordinals after it and shows up here.
        EXPECT_EQ(ScaleKind::VALUES[i].ordinal(), i);
        EXPECT_EQ(ScaleKind::valueOf(ScaleKind::VALUES[i].name()), ScaleKind::VALUES[i]);
    }
    EXPECT_EQ(ScaleKind::RED.name(), "RED");
    // An unknown name yields an empty optional, not a fallback kind.
    EXPECT_FALSE(ScaleKind::valueOf("PURPLE").has_value());
}

TEST(ScaleKind, CarriesItsDisplayColour) {
    EXPECT_EQ(ScaleKind::NONE.getColor(), Color::fromBytes(255, 255, 255, 255));
    EXPECT_EQ(ScaleKind::BLUE.getColor(), Color::fromBytes(68, 177, 245, 255));
    EXPECT_EQ(ScaleKind::MAGENTA.getColor(), Color::fromBytes(127, 52, 166, 255));
}

// A random kind is drawn from the whole list, the empty and the wildcard kinds too: no chain
// deals from it, so it is not narrowed to the dealt colours.
TEST(ScaleKind, ARandomKindIsAnyOfTheEightKinds) {
    // The fixed seed makes the draws repeatable. With even odds, 400 draws would miss one of eight
    // kinds with negligible probability, so a missing kind means the range is too narrow.
    platform::Random random(7);
    std::set<std::string_view> drawn;
    for (int i = 0; i < 400; ++i) drawn.insert(ScaleKind::randomScaleKind(random).name());
    std::set<std::string_view> every;
    for (const ScaleKind kind : ScaleKind::VALUES) every.insert(kind.name());
    EXPECT_EQ(drawn, every);
    // A set merges equal names, so a size of eight also proves that no two kinds share one.
    EXPECT_EQ(every.size(), 8u);
}

TEST(Trigger, RocksAreDarkGreyAndEveryOtherTokenBrown) {
    const Color brown = Color::fromBytes(139, 69, 19, 255);
    const Color darkGrey = Color::fromBytes(63, 63, 63, 255);
    ASSERT_EQ(Trigger::SIZE, 29);
    for (const Trigger t : Trigger::VALUES) {
        // Both rock tokens take the grey; the loop holds every other token to brown, so a token
        // added with its own colour fails here by name.
        const bool rock = t == Trigger::ROCK_GOAL || t == Trigger::ROCK_NON_GOAL;
        EXPECT_EQ(t.getColor(), rock ? darkGrey : brown) << t.name();
    }
    // With 29 tokens, ordinal 28 is the last place.
    EXPECT_EQ(Trigger::LUCKY_GOLDEN.ordinal(), 28);
    EXPECT_EQ(Trigger::valueOf("ARROW_BOSS_QYR6"), Trigger::ARROW_BOSS_QYR6);
}

TEST(Combination, AcceptsGroupsOfAtLeastItsLength) {
    struct Case {
        Combination combination;
        std::size_t group;
        bool valid;
    };
    // The length is a minimum, not an exact size: three accepts a group of 4 but refuses 2.
    for (const Case c : {Case{Combination::_3, 2, false}, Case{Combination::_3, 3, true}, Case{Combination::_3, 4, true},
                         Case{Combination::_4, 3, false}, Case{Combination::_4, 4, true}}) {
        EXPECT_EQ(c.combination.isValid(c.group), c.valid) << c.combination.toString() << " with " << c.group;
    }
    EXPECT_EQ(Combination().length, 0);
    // Equality goes by length, so a combination built on the spot matches the shared constant.
    EXPECT_TRUE(Combination(4).equals(Combination::_4));
    EXPECT_EQ(Combination::_4.toString(), "4");
}

TEST(PlayChainItem, StandsForItsTokenAndIsFoundByIt) {
    EXPECT_EQ(PlayChainItem::Ligthbringer.name(), "Ligthbringer");
    EXPECT_EQ(PlayChainItem::CoinsBag.getTrigger(), Trigger::CHEST);
    EXPECT_EQ(PlayChainItem::from(Trigger::STAR), PlayChainItem::Star);
    // A token without an item maps to None, so callers get a value either way.
    EXPECT_EQ(PlayChainItem::from(Trigger::BOMB), PlayChainItem::None);
}

TEST(Modes, AreStoredByConstantName) {
    EXPECT_EQ(platform::json::enumName(PlayMode::CHAIN_CLICK), "CHAIN_CLICK");
    EXPECT_EQ(platform::json::enumByName<VictoryCondition>("CLEAR"), VictoryCondition::CLEAR);
    // Text matching no constant comes back empty, so renaming a constant makes its previously
    // stored name unreadable.
    EXPECT_FALSE(platform::json::enumByName<VictoryCondition>("WIN").has_value());
}

} // namespace
} // namespace tessaria::boards
