/*
 * Pins the campaign's constant tables to literal sizes, orders, lookups and prices, so that an
 * edit to one table shows up here when another no longer agrees with it. The tables are reached
 * through values(), which lists the constants in declared order, and through lookups by level,
 * cell, index or name. Level puts NONE at index 0 and leaves it out of getCount(), so loops over
 * real levels start at subspan(1). The last tests send constants through JSON, where the
 * constant's name is the stored form, so renaming one changes what saved data can be read.
 */
#include "game/campaign/AchievementTracker.h"
#include "game/battle/FPUSystem.h"
#include "game/campaign/HeroEquipBow.h"
#include "game/campaign/HeroEquipPendant.h"
#include "game/campaign/HeroEquipRing.h"
#include "game/campaign/Key.h"
#include "game/campaign/Level.h"
#include "game/campaign/LevelKind.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Mission.h"
#include "game/campaign/Star.h"
#include "series/powers/headless/CardType.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace tessaria6::scenes;
using tessaria::powers::CardType;

namespace {

// Turns a lookup result into plain strings, so one comparison covers its length, its members and
// their order, and a failure prints readable names.
template <class T> std::vector<std::string> namesOf(const std::vector<T>& list) {
    std::vector<std::string> out;
    for (const T& v : list) out.emplace_back(v.name());
    return out;
}

TEST(CampaignTables, LevelsAreDeclaredInTheOrderOfTheirNames) {
    const auto levels = Level::values();
    // 13 chapters of 10 levels make 130, and NONE makes 131.
    ASSERT_EQ(levels.size(), 131u);
    EXPECT_EQ(Level::getCount(), 130);
    EXPECT_EQ(levels[0], Level::NONE);
    // Chapter and sublevel are each ordered as text, not as numbers: sublevel 10 follows 1, and
    // chapters run 1, 10, 11, 12, 13, 2 up to 9. So chapter 1 fills indices 1 to 10, chapters 10
    // to 13 fill 11 to 50, and _2_1 comes at 51. Code that needs campaign order can't take it from
    // the index.
    EXPECT_EQ(levels[1].name(), "_1_1");
    EXPECT_EQ(levels[2].name(), "_1_10");
    EXPECT_EQ(levels[11].name(), "_10_1");
    EXPECT_EQ(levels[50].name(), "_13_9");
    EXPECT_EQ(levels[51].name(), "_2_1");
    EXPECT_EQ(levels[130].name(), "_9_9");
    // Each name says its chapter and sublevel.
    for (const Level level : levels.subspan(1))
        EXPECT_EQ(level.name(), "_" + std::to_string(level.getLevel()) + "_" + std::to_string(level.getSublevel()));
}

TEST(CampaignTables, LevelLookups) {
    // A miss answers NONE instead of failing. 1-11 lies one past the last regular sublevel, while
    // 100-1 and 3-12 do have board files in the levels folder but no row in this table.
    for (auto [l, s] : {std::pair{1, 11}, {100, 1}, {3, 12}, {3, 13}, {0, 0}}) EXPECT_EQ(Level::get(l, s), Level::NONE);
    const Level level = Level::get(10, 5);
    EXPECT_EQ(level, Level::_10_5);
    EXPECT_EQ(level.getKind(), LevelKind::Normal);
    ASSERT_EQ(level.getStars().size(), 1u);
    EXPECT_EQ(level.getStars()[0], Star::_1);
    EXPECT_EQ(Star::get(10, 5), Star::_1);
    EXPECT_EQ(Star::get(-1, -1), Star::NONE);
    EXPECT_TRUE(Level::NONE.getStars().empty());
    EXPECT_EQ(Level::getMaxRegularSublevel(), 10);
}

// Checks the link between levels and stars from both ends, since each table names the other and
// either could be edited alone.
TEST(CampaignTables, KindsAndStarsAgreeWithEachOther) {
    int normal = 0, floaters = 0, withStar = 0;
    for (const Level level : Level::values().subspan(1)) {
        (level.getKind() == LevelKind::Normal ? normal : floaters) += 1;
        // The line above counts whatever is not Normal as floaters, so a Battle level has to be
        // ruled out for that count to mean what it says.
        EXPECT_NE(level.getKind(), LevelKind::Battle);
        // This holds in one direction only: the 13 closing levels are Floaters, and the other 19
        // of the 32 sit on other sublevels.
        if (level.getSublevel() == 10) {
            EXPECT_EQ(level.getKind(), LevelKind::Floaters) << level.name();
        }
        for (const Star star : level.getStars()) {
            ++withStar;
            // Star::get gives one star for a level, so a level listing two different stars would
            // fail here for one of them.
            EXPECT_EQ(Star::get(level.getLevel(), level.getSublevel()), star) << level.name();
        }
    }
    EXPECT_EQ(normal, 98);
    EXPECT_EQ(floaters, 32);
    EXPECT_EQ(withStar, 40);
    EXPECT_EQ(Star::getCount(), 40);
    // The way back: a star placed on a level that does not exist would get NONE, whose star list
    // is empty, and the size check stops the test before the list is indexed.
    for (const Star star : Star::values().subspan(1)) {
        const Level home = Level::get(star.getLevel(), star.getSublevel());
        ASSERT_EQ(home.getStars().size(), 1u) << star.name();
        EXPECT_EQ(home.getStars()[0], star);
    }
}

TEST(CampaignTables, KeysAndDoorsByLevelAndCell) {
    // The form with two arguments gives every key of a level in declared order, and an empty list
    // where there is none, as for 4-1.
    EXPECT_EQ(namesOf(tessaria6::scenes::Key::get(2, 9)), (std::vector<std::string>{"_8", "_9", "_10", "_11"}));
    EXPECT_TRUE(tessaria6::scenes::Key::get(4, 1).empty());
    // With four arguments the cell must match too. Swapping 0 and 4 finds nothing, so callers have
    // to keep the order of the two cell arguments.
    EXPECT_EQ(tessaria6::scenes::Key::get(2, 3, 0, 4), tessaria6::scenes::Key::_4);
    EXPECT_EQ(tessaria6::scenes::Key::get(2, 3, 4, 0), tessaria6::scenes::Key::NONE);
    EXPECT_EQ(namesOf(LockedDoor::get(5, 8)), (std::vector<std::string>{"_22", "_23", "_24"}));
    // Keys and doors are separate tables and need not share a level: 3-5 has a door but no key,
    // 3-7 a key but no door. A key can therefore be spent on a later level than the one it was
    // found on.
    EXPECT_EQ(namesOf(LockedDoor::get(3, 5)), (std::vector<std::string>{"_15"}));
    EXPECT_TRUE(tessaria6::scenes::Key::get(3, 5).empty());
    EXPECT_EQ(namesOf(tessaria6::scenes::Key::get(3, 7)), (std::vector<std::string>{"_17"}));
    EXPECT_TRUE(LockedDoor::get(3, 7).empty());
    // Equal totals mean that a player who takes every key and opens every door ends with none to
    // spare.
    EXPECT_EQ(tessaria6::scenes::Key::getCount(), 24);
    EXPECT_EQ(LockedDoor::getCount(), 24);
    EXPECT_EQ(LockedDoor::_16.getRow(), 6);
    EXPECT_EQ(LockedDoor::_16.getCol(), 12);
}

TEST(CampaignTables, TheOtherTablesInTheirDeclaredOrder) {
    EXPECT_EQ(Mission::values().size(), 13u);
    EXPECT_EQ(Mission::values()[4], Mission::YELA);
    EXPECT_EQ(AchievementTracker::Achievement::values().size(), 16u);
    // 15 is the last valid index of 16 achievements. An index past the end or below zero gives an
    // empty result, which callers must test before use.
    EXPECT_EQ(AchievementTracker::getByIndex(15), AchievementTracker::Achievement::BOSS_13);
    EXPECT_FALSE(AchievementTracker::getByIndex(16));
    EXPECT_FALSE(AchievementTracker::getByIndex(-1));
    EXPECT_EQ(FPUSystem::FPU::TIME_WARP.ordinal(), 3);
    EXPECT_EQ(HeroEquipBow::values().size(), 4u);
    EXPECT_EQ(HeroEquipBow::STANDARD.ordinal(), 1);

    // Every description key is its own.
    std::set<std::string_view> keys;
    // Both loops fill the same set, so a key shared by an achievement and a bow fails just like a
    // repeat within one table. The set keeps views, so the key texts must outlive the loop
    // variable.
    for (auto a : AchievementTracker::Achievement::values()) EXPECT_TRUE(keys.insert(a.getDescriptionKey()).second);
    for (auto b : HeroEquipBow::values()) EXPECT_TRUE(keys.insert(b.getDescriptionKey()).second);
}

TEST(CardType, CostsAndWhereTheKindsGo) {
    const auto cards = CardType::values();
    ASSERT_EQ(cards.size(), 27u);
    EXPECT_EQ(cards[0], CardType::NONE);
    EXPECT_EQ(cards[16], CardType::RALENTIZE_MINIONS);
    EXPECT_EQ(cards[26], CardType::PENDANT_RELEASED);
    for (const CardType card : cards) {
        // Ordinals 1 to 16 are the kinds with a price. NONE before them and the ten kinds from 17
        // to 26 must be neither dockable nor purchasable and cost nothing, so moving a constant
        // across either border breaks these checks.
        const bool forSale = card.ordinal() >= 1 && card.ordinal() <= 16;
        EXPECT_EQ(card.isDockable(), forSale) << card.name();
        EXPECT_EQ(card.isPurchasable(), forSale) << card.name();
        EXPECT_EQ(card.getCost() > 0, forSale) << card.name();
        EXPECT_EQ(card.getTxtTitle().empty(), card == CardType::NONE) << card.name();
    }
    EXPECT_EQ(CardType::CLAIRVOYANCE.getCost(), 900);
    EXPECT_EQ(CardType::FURY_STORM.getCost(), 2000);
    EXPECT_EQ(CardType::valueOf("BARRIER"), CardType::BARRIER);
    // The lookup by name is case-sensitive and answers an unknown name with an empty result.
    EXPECT_FALSE(CardType::valueOf("barrier"));
}

// The card table as the shop and the deck must show it: every kind's place, price and where it goes.
TEST(CardType, EveryKindHasItsPlacePriceAndSlot) {
    struct Row {
        int ordinal;
        std::string_view name;
        int cost;
        bool dockable, purchasable;
    };
    const Row rows[] = {
        {0, "NONE", 0, false, false},
        {1, "PRESCIENCE", 100, true, true},
        {2, "ULTIMATE_PRESCIENCE", 600, true, true},
        {3, "SLAYER", 500, true, true},
        {4, "BERSERK", 650, true, true},
        {5, "BANDIT_BLADE", 900, true, true},
        {6, "CLAIRVOYANCE", 900, true, true},
        {7, "HEALTH_20", 200, true, true},
        {8, "HEALTH_50", 500, true, true},
        {9, "HEALTH_100", 1000, true, true},
        {10, "SILENCE", 1000, true, true},
        {11, "FURY_STORM", 2000, true, true},
        {12, "ARROW_EXTRA_COUNT_1", 400, true, true},
        {13, "ARROW_EXTRA_COUNT_2", 700, true, true},
        {14, "ARROW_EXTRA_COUNT_3", 1000, true, true},
        {15, "BARRIER", 1000, true, true},
        {16, "RALENTIZE_MINIONS", 700, true, true},
        {17, "GOLD_100", 0, false, false},
        {18, "GOLD_500", 0, false, false},
        {19, "ARROW_IRON_RELEASED", 0, false, false},
        {20, "ARROW_SILVER_RELEASED", 0, false, false},
        {21, "ARROW_GOLD_RELEASED", 0, false, false},
        {22, "ARROW_ETHER_RELEASED", 0, false, false},
        {23, "BOW_ELVEN_RELEASED", 0, false, false},
        {24, "BOW_LEGENDARY_RELEASED", 0, false, false},
        {25, "RING_RELEASED", 0, false, false},
        {26, "PENDANT_RELEASED", 0, false, false},
    };
    const auto cards = CardType::values();
    // Has to be fatal, because the loop uses each row's ordinal as an index into cards. A new kind
    // needs a row of its own above before this passes.
    ASSERT_EQ(cards.size(), std::size(rows));
    std::set<std::string_view> images, titles, descriptions;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        const CardType card = cards[static_cast<std::size_t>(row.ordinal)];
        EXPECT_EQ(card.name(), row.name);
        EXPECT_EQ(CardType::valueOf(row.name), card);
        EXPECT_EQ(card.getCost(), row.cost);
        EXPECT_EQ(card.isDockable(), row.dockable);
        EXPECT_EQ(card.isPurchasable(), row.purchasable);
        // NONE has an empty title, so it stays out of the checks for distinct texts.
        if (card == CardType::NONE) continue;
        // Every real kind shows its own face, title and description.
        EXPECT_TRUE(images.insert(card.getImgNormal()).second) << card.getImgNormal();
        EXPECT_TRUE(titles.insert(card.getTxtTitle()).second) << card.getTxtTitle();
        EXPECT_TRUE(descriptions.insert(card.getTxtDescription()).second) << card.getTxtDescription();
    }
}

// ---- stored by constant name

template <class T> void roundTripsByName() {
    using platform::json::Context;
    // A failed ASSERT leaves only this helper, not the calling test, so the types listed after a
    // broken one are still checked.
    for (const T value : T::values()) {
        const platform::json::Value json = platform::json::toValue(value);
        ASSERT_TRUE(json.isString());
        EXPECT_EQ(json.asString(), value.name());
        T back{};
        platform::json::fromValue(json, back, Context("test"));
        EXPECT_EQ(back, value) << value.name();
    }
    T unknown{};
    // Reading is strict: an unknown name throws instead of falling back to a default, and so does
    // a number, even one that would be a valid ordinal.
    EXPECT_THROW(platform::json::fromValue(platform::json::Value("NO_SUCH_CONSTANT"), unknown, Context("test")),
                 platform::Error);
    EXPECT_THROW(platform::json::fromValue(platform::json::Value(1), unknown, Context("test")), platform::Error);
}

TEST(StoredByName, EveryConstantRoundTripsThroughTheRecordMapping) {
    roundTripsByName<Level>();
    roundTripsByName<Star>();
    roundTripsByName<tessaria6::scenes::Key>();
    roundTripsByName<LockedDoor>();
    roundTripsByName<Mission>();
    roundTripsByName<AchievementTracker::Achievement>();
    roundTripsByName<FPUSystem::FPU>();
    roundTripsByName<HeroEquipBow>();
    roundTripsByName<HeroEquipRing>();
    roundTripsByName<HeroEquipPendant>();
    roundTripsByName<CardType>();
}

TEST(StoredByName, ALevelKindIsStoredByName) {
    // LevelKind takes its constants and their names from EnumTraits instead of values() and
    // name(), so it needs a loop of its own beside the shared helper.
    for (const auto& c : platform::json::EnumTraits<LevelKind>::constants()) {
        EXPECT_EQ(platform::json::toValue(c.value).asString(), c.name);
        LevelKind back{};
        platform::json::fromValue(platform::json::Value(c.name), back, platform::json::Context("test"));
        EXPECT_EQ(back, c.value);
    }
}

} // namespace
