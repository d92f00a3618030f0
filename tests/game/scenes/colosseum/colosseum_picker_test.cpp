/*
 * Checks how the colosseum screen decides which of its battles are shown, locked, won and
 * choosable, using only a profile's two lists of open and won battles. The marks are worked out
 * from those lists at each call, and choosability agrees with them: a battle must be open and not
 * locked. The remaining tests pin the mapping between battle numbers and table entries, the
 * heroine's energy, the button grid and the name of the board a fight opens.
 */
#include "game/scenes/colosseum/ColosseumPicker.h"

#include "game/profile/User.h"

#include <gtest/gtest.h>

namespace {

using tessaria6::User;
using tessaria6::scenes::ColosseumPicker;
using tessaria6::scenes::HeroEquipPendant;
using BattleTable = ColosseumPicker::BattleTable;
using Marks = ColosseumPicker::Marks;

// The two lists are set independently, so a profile can hold a battle that is won but not open, a
// state the marks must cope with.
User withBattles(std::initializer_list<int> available, std::initializer_list<int> won) {
    User user;
    for (int battle : available) user.setColosseumAvailable(battle);
    for (int battle : won) user.setGotCompletedColosseumBattle(battle);
    return user;
}

TEST(ColosseumPicker, BattlesAreTheTablesColosseumEntriesInOrder) {
    EXPECT_EQ(ColosseumPicker::battleOf(1), BattleTable::_C1);
    EXPECT_EQ(ColosseumPicker::battleOf(7), BattleTable::_C7);
    EXPECT_EQ(ColosseumPicker::battleOf(20), BattleTable::_C20);
    // The numbers run from 1 to 20. Both sides of that range give the table's empty entry, which
    // numberOf in turn maps back to 0.
    for (int outside : {0, -1, 21}) EXPECT_EQ(ColosseumPicker::battleOf(outside), BattleTable::_NONE) << outside;
    for (int battle = 1; battle <= ColosseumPicker::BATTLES; ++battle)
        EXPECT_EQ(ColosseumPicker::numberOf(ColosseumPicker::battleOf(battle)), battle);
    // Campaign battles and the lone tag battle are no colosseum battle.
    for (const BattleTable* other : {&BattleTable::_NONE, &BattleTable::_23, &BattleTable::_1000})
        EXPECT_EQ(ColosseumPicker::numberOf(*other), 0) << other->name();
}

TEST(ColosseumPicker, EachBattlesMarksFollowWhatIsOpenAndWon) {
    // Open: 1 to 3, 5 and 7; won: 1, 2, 4 and 7 (7 with 6 not won, 4 won but no longer open).
    const User user = withBattles({1, 2, 3, 5, 7}, {1, 2, 4, 7});
    struct Case {
        int battle;
        // In order: not open, open but locked, won. Battle 4 is won but not open and shows only
        // the first mark, so the first hides the win. Battle 7 is open and won but 6 is not won,
        // so it shows the last two.
        Marks marks;
        bool choosable;
    };
    const Case cases[] = {
        {1, {false, false, true}, true},  {2, {false, false, true}, true},  {3, {false, false, false}, true},
        {4, {true, false, false}, false}, {5, {false, false, false}, true}, {6, {true, false, false}, false},
        {7, {false, true, true}, false},  {8, {true, false, false}, false}, {20, {true, false, false}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColosseumPicker::marks(user, c.battle), c.marks) << c.battle;
        // Battle 5 is choosable because 4 is won, although 4 itself is not open: the lock asks for
        // the win of the battle before and nothing else.
        EXPECT_EQ(ColosseumPicker::isChoosable(user, c.battle), c.choosable) << c.battle;
    }
}

TEST(ColosseumPicker, AFifthBattleOpenBeforeTheFourthIsWonWaitsLocked) {
    const User user = withBattles({1, 2, 3, 4, 5}, {1, 2, 3});
    EXPECT_EQ(ColosseumPicker::marks(user, 5), (Marks{false, true, false}));
    EXPECT_FALSE(ColosseumPicker::isChoosable(user, 5));
    EXPECT_TRUE(ColosseumPicker::isChoosable(user, 4));
}

TEST(ColosseumPicker, ANewProfileSeesEveryBattleUnseenAndTheFirstNeverLocked) {
    const User fresh;
    for (int battle = 1; battle <= ColosseumPicker::BATTLES; ++battle) {
        EXPECT_EQ(ColosseumPicker::marks(fresh, battle), (Marks{true, false, false})) << battle;
        EXPECT_FALSE(ColosseumPicker::isChoosable(fresh, battle)) << battle;
    }
    const User first = withBattles({1}, {});
    // Battle 1 has no battle before it, so being open is enough even with nothing won.
    EXPECT_EQ(ColosseumPicker::marks(first, 1), (Marks{false, false, false}));
    EXPECT_TRUE(ColosseumPicker::isChoosable(first, 1));
    EXPECT_FALSE(ColosseumPicker::isChoosable(first, 0));
    EXPECT_FALSE(ColosseumPicker::isChoosable(first, 21));
}

TEST(ColosseumPicker, TheDefenderPendantGivesTheHeroineMoreEnergy) {
    User user;
    EXPECT_EQ(ColosseumPicker::playerEnergy(user), 1000);
    user.setHeroEquipPendant(HeroEquipPendant::DEFENDER);
    EXPECT_EQ(ColosseumPicker::playerEnergy(user), 1500);
    // The energy follows the pendant worn at the time of the call, so taking it off brings back
    // 1000.
    user.setHeroEquipPendant(HeroEquipPendant::NONE);
    EXPECT_EQ(ColosseumPicker::playerEnergy(user), 1000);
}

TEST(ColosseumPicker, ButtonsStandInTwoRowsOfTen) {
    const struct {
        int battle;
        // Columns stand 155 apart from 195, and the row changes after ten. Battle 15 is the fifth
        // of the second row: 195 + 4 * 155 = 815.
        float x, y;
    } cases[] = {{1, 195, 400}, {2, 350, 400}, {10, 1590, 400}, {11, 195, 200}, {15, 815, 200}, {20, 1590, 200}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ColosseumPicker::buttonX(c.battle), c.x) << c.battle;
        EXPECT_FLOAT_EQ(ColosseumPicker::buttonY(c.battle), c.y) << c.battle;
    }
}

TEST(ColosseumPicker, AFightOpensSublevelTwelveOfTheBattlesNumber) {
    // The battle number takes the chapter's place in the name, while the 12 stays the same.
    EXPECT_EQ(ColosseumPicker::boardLevel(3), "board3-12");
    EXPECT_EQ(ColosseumPicker::boardLevel(20), "board20-12");
}

} // namespace
