/*
 * Checks the tavern game from the single pot rule up to the saved profile. A bet opens the pot,
 * picked fruits and cards append modifiers, and the outcome is the bet folded through them in pick
 * order. Result turns that pot into a new coin balance, which applyPayout writes to the User
 * together with the gain. Visit wraps this in an entry and a leave that save through a callback,
 * so the tests can count saves or make them fail. Random sources have fixed seeds and give
 * repeatable results.
 */
#include "game/scenes/tavern/TavernGame.h"

#include "NoProfileHost.h"
#include "TestFolders.h"
#include "framework/app/users/UserManager.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using tessaria6::User;
using tessaria6::scenes::TavernGame;
using M = TavernGame::BetModifier;
using Slot = TavernGame::SlotValue;
using Card = TavernGame::CardValue;

// Zero and one show what multiplying and dividing do at the bottom of the range, and the odd 305
// shows that division drops the remainder: 305 / 2 gives 152 and 305 / 4 gives 76.
TEST(TavernModifiers, EachModifierOnZeroOneAndAnOddPot) {
    struct Row {
        M m;
        int on0, on1, on305;
    };
    const Row rows[] = {
        {M::ADD_5, 5, 6, 310},       {M::ADD_10, 10, 11, 315},    {M::ADD_15, 15, 16, 320},
        {M::ADD_40, 40, 41, 345},    {M::ADD_50, 50, 51, 355},    {M::ADD_100, 100, 101, 405},
        {M::ADD_150, 150, 151, 455}, {M::X2, 0, 2, 610},          {M::X3, 0, 3, 915},
        {M::DIV2, 0, 0, 152},        {M::DIV4, 0, 0, 76},         {M::NUL, 0, 0, 0},
        {M::DOUBLE_MATCH, 200, 201, 505}, {M::TRIPLE_MATCH, 500, 501, 805}, {M::NONE, 0, 1, 305},
    };
    ASSERT_EQ(std::size(rows), M::values().size());
    for (const Row& r : rows) {
        EXPECT_EQ(r.m.modify(0), r.on0) << r.m.name();
        EXPECT_EQ(r.m.modify(1), r.on1) << r.m.name();
        EXPECT_EQ(r.m.modify(305), r.on305) << r.m.name();
    }
    EXPECT_EQ(M::DIV4.modify(3), 0);
}

// fold works from left to right, so the same two modifiers give different pots when swapped: (100
// + 50) * 2 is 300, but 100 * 2 + 50 is 250.
TEST(TavernModifiers, FoldingKeepsThePickOrder) {
    EXPECT_EQ(TavernGame::fold(100, {M::ADD_50, M::X2}), 300);
    EXPECT_EQ(TavernGame::fold(100, {M::X2, M::ADD_50}), 250);
    EXPECT_EQ(TavernGame::fold(100, {M::NUL, M::ADD_150}), 150);
    EXPECT_EQ(TavernGame::fold(100, {M::ADD_150, M::NUL}), 0);
    EXPECT_EQ(TavernGame::fold(300, {M::X2, M::ADD_50, M::DIV2}), 325);
    EXPECT_EQ(TavernGame::fold(305, {M::DIV2}), 152);
    EXPECT_EQ(TavernGame::fold(305, {M::DIV4}), 76);
    EXPECT_EQ(TavernGame::fold(500, {}), 500);
}

TEST(TavernValues, FruitsAndFacesCarryTheirModifiersAndOwnPictures) {
    const M fruit[] = {M::ADD_5, M::ADD_10, M::ADD_15, M::ADD_40, M::ADD_50, M::ADD_100, M::ADD_150};
    const M face[] = {M::X2, M::X2, M::X2, M::DIV2, M::DIV4, M::NUL, M::X3};
    const bool wins[] = {true, true, true, false, false, false, true};
    std::vector<std::string_view> pictures;
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Slot::values()[i].getModifier(), fruit[i]);
        EXPECT_EQ(Card::values()[i].getModifier(), face[i]);
        EXPECT_EQ(Card::values()[i].wins(), wins[i]);
        pictures.push_back(Slot::values()[i].getImageName());
        pictures.push_back(Card::values()[i].getImageName());
    }
    // unique drops only neighbouring repeats, so the names must be sorted first; reaching end()
    // then means that no two of the fourteen pictures share a name.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end());
    EXPECT_FLOAT_EQ(std::accumulate(TavernGame::CARD_PROB.begin(), TavernGame::CARD_PROB.end(), 0.0f), 100.0f);
}

// A draw from 0 up to 1 is measured against the running sum of percentages, not scaled to the
// table's own sum. With seven shares of 1, scaling would put 0.5 at 3.5 of 7, on the fourth face,
// and not past the end.
TEST(TavernValues, DrawsFollowTheRunningSum) {
    EXPECT_EQ(TavernGame::cardValueFor(0.0f), Card::_1);
    EXPECT_EQ(TavernGame::cardValueFor(0.40f), Card::_3);
    EXPECT_EQ(TavernGame::cardValueFor(0.999f), Card::_7);
    EXPECT_EQ(TavernGame::cardValueFor(0.46f), Card::_4);
    // A table that never reaches the draw falls back on the last face.
    EXPECT_EQ(TavernGame::cardValueFor(0.5f, {1, 1, 1, 1, 1, 1, 1}), Card::_7);
}

// With 100000 draws the standard deviation of a share is at most about 0.16 points, so the margin
// of 0.6 leaves room for chance and still shows a share that is off by a point. The fixed seed
// keeps the outcome the same.
TEST(TavernValues, ManyDrawsComeInTheTablesProportions) {
    platform::Random random(7);
    std::array<int, 7> seen{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++seen[static_cast<std::size_t>(TavernGame::drawCardValue(random).ordinal())];
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(seen[i] * 100.0 / draws, TavernGame::CARD_PROB[i], 0.6) << i;
}

// Builds a fresh map on each call, which matters because specialShuffle counts its map down to
// zero. The counts add up to 16, the length of a reel.
std::map<Slot, int> reelCounts() {
    std::map<Slot, int> counts;
    for (const Slot& v : Slot::values()) counts[v] = v.reelCount();
    return counts;
}

TEST(TavernReel, TheWorkedOrder) {
    const std::vector<Slot> keys(Slot::values().begin(), Slot::values().end());
    const std::vector<Slot> want = {Slot::BANANA,     Slot::PINEAPPLE,  Slot::STRAWBERRY, Slot::BANANA,
                                    Slot::CHERRY,     Slot::WATERMELON, Slot::PINEAPPLE,  Slot::STRAWBERRY,
                                    Slot::BANANA,     Slot::STRAWBERRY, Slot::BANANA,     Slot::PINEAPPLE,
                                    Slot::WATERMELON, Slot::CHERRY,     Slot::STAR,       Slot::RAINBOW};
    EXPECT_EQ(TavernGame::reelOrderFor(keys, reelCounts()), want);
}

TEST(TavernReel, EveryKeyOrderKeepsTheCountsAndNoEqualNeighbours) {
    // next_permutation ends at the last order in sorted sequence, so the keys must start out
    // ascending for the loop to see all 7! = 5040 orders; the count after the loop proves that
    // they did. The remainder below joins place 15 to place 0, as the reel is a ring.
    std::vector<Slot> keys(Slot::values().begin(), Slot::values().end());
    int orders = 0;
    do {
        ++orders;
        const std::vector<Slot> out = TavernGame::reelOrderFor(keys, reelCounts());
        ASSERT_EQ(out.size(), 16u);
        for (const Slot& v : Slot::values())
            ASSERT_EQ(std::count(out.begin(), out.end(), v), v.reelCount()) << v.name();
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_FALSE(out[i] == out[(i + 1) % out.size()]) << "order " << orders << " at " << i;
    } while (std::next_permutation(keys.begin(), keys.end()));
    EXPECT_EQ(orders, 5040);
}

TEST(TavernReel, ASeededSourceGivesTheSameReelAndSpendsTheCounts) {
    platform::Random a(42), b(42);
    EXPECT_EQ(TavernGame::newReel(a), TavernGame::newReel(b));
    std::vector<Slot> keys(Slot::values().begin(), Slot::values().end());
    auto counts = reelCounts();
    // The STAR put in beforehand must be gone afterwards: were the shuffle to append, the size
    // would be 17 and not 16.
    std::vector<Slot> out{Slot::STAR};
    TavernGame::specialShuffle(keys, counts, out, a);
    EXPECT_EQ(out.size(), 16u);
    for (const auto& c : counts) EXPECT_EQ(c.second, 0);
}

// Lays out nine cards with the winners first: _7 triples the pot and counts as a win, _4 halves it
// and does not.
std::vector<Card> table(int winners) {
    std::vector<Card> cards;
    for (int i = 0; i < 9; ++i) cards.push_back(i < winners ? Card::_7 : Card::_4);
    return cards;
}

// ensureNotAllWin steps in when at most two of the nine cards lose. Seven winners leave two losers
// and trigger it; six leave three, and the table stays as it was.
TEST(TavernGuarantee, AtMostTwoLosersGetThreeReplaced) {
    struct Row {
        int winners;
        bool replaced;
    };
    for (const Row r : {Row{9, true}, Row{7, true}, Row{6, false}, Row{0, false}}) {
        platform::Random random(3);
        std::vector<Card> cards = table(r.winners);
        const auto swaps = TavernGame::ensureNotAllWin(cards, random);
        const auto losers = std::count_if(cards.begin(), cards.end(), [](const Card& c) { return !c.wins(); });
        if (!r.replaced) {
            EXPECT_TRUE(swaps.empty()) << r.winners;
            EXPECT_EQ(cards, table(r.winners));
            continue;
        }
        ASSERT_EQ(swaps.size(), 3u) << r.winners;
        EXPECT_EQ(swaps[0].second, Card::_6);
        EXPECT_EQ(swaps[1].second, Card::_4);
        EXPECT_EQ(swaps[2].second, Card::_5);
        // Three is the floor, not the exact count: with 7 winners the new faces may land on the
        // two places that already lost or beside them, which gives three to five losers.
        EXPECT_GE(losers, 3) << r.winners;
        std::vector<std::size_t> at{swaps[0].first, swaps[1].first, swaps[2].first};
        std::sort(at.begin(), at.end());
        EXPECT_EQ(std::unique(at.begin(), at.end()), at.end());
        for (const auto& [index, face] : swaps) EXPECT_EQ(cards[index], face);
    }
}

// One source runs through all forty rounds, so they can differ although the table starts out the
// same. The places are kept in swap order, so the same three in another order count as a new
// entry.
TEST(TavernGuarantee, TheReplacedPlacesVaryWithTheSource) {
    std::set<std::vector<std::size_t>> places;
    platform::Random random(11);
    for (int i = 0; i < 40; ++i) {
        std::vector<Card> cards = table(9);
        std::vector<std::size_t> at;
        for (const auto& s : TavernGame::ensureNotAllWin(cards, random)) at.push_back(s.first);
        places.insert(at);
    }
    EXPECT_GT(places.size(), 10u);
}

// pickFruit returns how many earlier reels showed the same fruit. One match puts DOUBLE_MATCH, two
// put TRIPLE_MATCH, in front of the fruit's own modifier.
TEST(TavernGame, MatchesCountEarlierReelsOnTheSameFruit) {
    TavernGame::Game game;
    game.placeBet(100);
    EXPECT_EQ(game.pickFruit(Slot::CHERRY), 0);
    EXPECT_EQ(game.pickFruit(Slot::STAR), 0);
    EXPECT_EQ(game.pickFruit(Slot::CHERRY), 1);
    EXPECT_EQ(game.getBetModifiers(), (std::vector<M>{M::ADD_50, M::ADD_100, M::DOUBLE_MATCH, M::ADD_50}));
    // 100 + 50 + 100 + 200 + 50; the STAR in between does not break the match.
    EXPECT_EQ(game.getOutcome(), 500);

    TavernGame::Game three;
    three.placeBet(100);
    for (int i = 0; i < 3; ++i) three.pickFruit(Slot::BANANA);
    EXPECT_EQ(three.getBetModifiers(),
              (std::vector<M>{M::ADD_5, M::DOUBLE_MATCH, M::ADD_5, M::TRIPLE_MATCH, M::ADD_5}));
    // 100 + 5 + 200 + 5 + 500 + 5: the triple bonus comes on top of the double one.
    EXPECT_EQ(three.getOutcome(), 815);
}

// The coins must cover the stake, with equality enough, and the stake must be one on offer: 200 is
// turned down even with 10000 coins.
TEST(TavernGame, ABetAboveTheCoinsIsNotOffered) {
    EXPECT_TRUE(TavernGame::Game::canBet(500, 500));
    EXPECT_FALSE(TavernGame::Game::canBet(500, 499));
    EXPECT_TRUE(TavernGame::Game::canBet(100, 100));
    EXPECT_FALSE(TavernGame::Game::canBet(100, 99));
    EXPECT_FALSE(TavernGame::Game::canBet(200, 10000));
}

// Placing the bet takes nothing from the user. resultFor works out coins - bet + pot, here 600 -
// 500 + 0 = 100, and applyPayout then writes it.
TEST(TavernPayout, NulCardThenPull) {
    User user;
    user.setCoins(600);
    TavernGame::Game game;
    game.placeBet(500);
    game.pickCard(Card::_6);
    const TavernGame::Result r = TavernGame::resultFor(user.getCoins(), game);
    EXPECT_EQ(r.pot, 0);
    EXPECT_EQ(r.newCoins, 100);
    EXPECT_TRUE(r.lost());
    TavernGame::applyPayout(user, r);
    EXPECT_EQ(user.getCoins(), 100);
    EXPECT_EQ(user.getAccumCoins(), 0);
    EXPECT_EQ(user.getTavernCoins(), 0);
}

// Both totals grow by pot - bet when that is above zero. In the last row (300 + 50) * 3 = 1050 is
// a gain of 750, so 1000 coins become 1750; DIV2 leaves 150 of 300, so 850 remain.
TEST(TavernPayout, TotalsGrowByTheGainNotThePot) {
    struct Row {
        std::vector<M> picks;
        int coins, accum;
    };
    const Row rows[] = {
        {{}, 1000, 0},                 // stop right after the bet: no gain
        {{M::X2}, 1300, 300},          // 600 pot on 300
        {{M::DIV2}, 850, 0},           // a loss adds nothing
        {{M::ADD_50, M::X3}, 1750, 750},
    };
    for (const Row& r : rows) {
        User user;
        user.setCoins(1000);
        TavernGame::Game game;
        game.placeBet(300);
        for (const M& m : r.picks) game.append(m);
        TavernGame::applyPayout(user, TavernGame::resultFor(1000, game));
        EXPECT_EQ(user.getCoins(), r.coins);
        EXPECT_EQ(user.getAccumCoins(), r.accum);
        EXPECT_EQ(user.getTavernCoins(), r.accum);
    }
}

TEST(TavernVisit, EnteringClearsTheVictoriesAndSaves) {
    User user;
    for (int i = 0; i < 5; ++i) user.registerVictoryAfterTavern();
    TavernGame::Visit visit;
    int saves = 0;
    EXPECT_TRUE(visit.enter(user, [&] { return ++saves, true; }));
    EXPECT_EQ(user.getVictoryCountAfterTavern(), 0);
    EXPECT_EQ(saves, 1);
}

// The first leave settles and saves; a second one reports done as false and neither pays nor saves
// until enter opens the visit again.
TEST(TavernVisit, LeavingPaysAndSavesOncePerVisit) {
    User user;
    user.setCoins(1000);
    TavernGame::Visit visit;
    int saves = 0;
    auto save = [&] { return ++saves, true; };
    visit.enter(user, save);
    visit.game.placeBet(500);
    visit.game.pickCard(Card::_1);
    const auto first = visit.leave(user, "world-map", true, save);
    EXPECT_TRUE(first.done);
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(first.scene, "world-map");
    EXPECT_EQ(user.getCoins(), 1500);
    const auto second = visit.leave(user, "tavern", true, save);
    EXPECT_FALSE(second.done);
    EXPECT_TRUE(second.scene.empty());
    EXPECT_EQ(user.getCoins(), 1500);
    EXPECT_EQ(user.getTavernCoins(), 500);
    EXPECT_EQ(saves, 2);
    // A new visit may leave again.
    visit.enter(user, save);
    EXPECT_TRUE(visit.leave(user, "world-map", true, save).done);
}

// The second visit of a run starts as the first did: no bet, no card, nothing owed; leaving it
// without a bet pays the first visit's win no second time.
TEST(TavernVisit, ASecondVisitStartsWithoutTheFirstsBet) {
    User user;
    user.setCoins(1000);
    TavernGame::Visit visit;
    const auto save = [] { return true; };
    visit.enter(user, save);
    visit.game.placeBet(500);
    visit.game.pickCard(Card::_1);
    ASSERT_TRUE(visit.leave(user, "world-map", true, save).done);
    ASSERT_EQ(user.getCoins(), 1500);
    visit.enter(user, save);
    EXPECT_EQ(visit.game.getBet(), 0);
    EXPECT_EQ(visit.game.getOutcome(), 0);
    const auto second = visit.leave(user, "world-map", true, save);
    EXPECT_TRUE(second.done);
    EXPECT_EQ(second.result.bet, 0);
    EXPECT_EQ(user.getCoins(), 1500);
    EXPECT_EQ(user.getTavernCoins(), 500);
}

// The entry has a callback of its own that counts nothing, so the one save seen below comes from
// the leave, which saves even without a bet.
TEST(TavernVisit, LeavingFromTheBetPanelChangesNoCoinsButSaves) {
    User user;
    user.setCoins(800);
    TavernGame::Visit visit;
    int saves = 0;
    visit.enter(user, [] { return true; });
    const auto leave = visit.leave(user, "board-2", true, [&] { return ++saves, true; });
    EXPECT_EQ(leave.result.pot, 0);
    EXPECT_EQ(user.getCoins(), 800);
    EXPECT_EQ(user.getAccumCoins(), 0);
    EXPECT_EQ(saves, 1);
}

// The gain of 300, from 300 doubled to 600, lifts the tavern total from 29700 to 30000, which is
// enough for the award. The leave then leads to the gallery and hands the wanted scene over in
// galleryNext.
TEST(TavernVisit, ThirtyThousandEarnedAwardsOnceThroughTheGallery) {
    User user;
    user.setCoins(5000);
    user.registerTavernCoins(29700);
    using A = tessaria6::scenes::AchievementTracker::Achievement;
    TavernGame::Visit visit;
    auto save = [] { return true; };
    visit.enter(user, save);
    visit.game.placeBet(300);
    visit.game.pickCard(Card::_2);
    const auto leave = visit.leave(user, "board-3", true, save);
    EXPECT_TRUE(leave.awarded);
    EXPECT_EQ(leave.scene, tessaria6::SceneNames::ACHIEVEMENTS);
    EXPECT_EQ(leave.galleryNext, "board-3");
    EXPECT_GT(user.getAchievementStatus(A::TAVERN_COIN_HOARDER), 0);
    EXPECT_EQ(user.getPendingAchievements().size(), 1u);

    // Emptying the list shows that the award does not hang on it: the second win lifts the total
    // to 30300 but awards nothing, and the way out is direct.
    user.clearPendingAchievements();
    visit.enter(user, save);
    visit.game.placeBet(300);
    visit.game.pickCard(Card::_2);
    const auto again = visit.leave(user, "board-3", true, save);
    EXPECT_FALSE(again.awarded);
    EXPECT_EQ(again.scene, "board-3");
    EXPECT_TRUE(user.getPendingAchievements().empty());
}

// The total stands at 30000 before the entry, and the award comes on leaving even without a bet.
// The false argument rules out the gallery, so the board follows directly.
TEST(TavernVisit, WithNoGalleryThePendingDetourIsSkipped) {
    User user;
    user.setCoins(5000);
    user.registerTavernCoins(30000);
    TavernGame::Visit visit;
    auto save = [] { return true; };
    visit.enter(user, save);
    const auto leave = visit.leave(user, "board-3", false, save);
    EXPECT_TRUE(leave.awarded);
    EXPECT_EQ(leave.scene, "board-3");
}

// The way out while saves keep failing: nothing paid, nothing saved, the visit left once.
TEST(TavernVisit, LeavingWithoutThePayoutKeepsTheCoinsAsBeforeTheBet) {
    // The detour needs both a gallery and a pending achievement; the first and last cases lack one
    // of them.
    struct Case {
        bool hasGallery;
        bool pending;
        std::string scene;
        std::string galleryNext;
    };
    for (const Case& c : {Case{true, false, "board-2", ""}, Case{true, true, std::string(tessaria6::SceneNames::ACHIEVEMENTS), "board-2"},
                          Case{false, true, "board-2", ""}}) {
        SCOPED_TRACE(c.scene + " " + std::to_string(c.hasGallery));
        User user;
        user.setCoins(1000);
        if (c.pending) user.setPendingAchievement(tessaria6::scenes::AchievementTracker::Achievement::TAVERN_COIN_HOARDER);
        TavernGame::Visit visit;
        int saves = 0;
        auto save = [&] { return ++saves, true; };
        visit.enter(user, save);
        visit.game.placeBet(500);
        visit.game.pickCard(Card::_1);
        // leaveUntaken takes no save callback. It still reports the pot of 1000 that the bet and
        // X2 made, while the coins stay at 1000 because placing the bet deducted nothing.
        const auto untaken = visit.leaveUntaken(user, "board-2", c.hasGallery);
        EXPECT_TRUE(untaken.done);
        EXPECT_FALSE(untaken.saved);
        EXPECT_EQ(untaken.result.pot, 1000);
        EXPECT_EQ(untaken.scene, c.scene);
        EXPECT_EQ(untaken.galleryNext, c.galleryNext);
        EXPECT_TRUE(visit.hasLeft());
        EXPECT_EQ(user.getCoins(), 1000);
        EXPECT_EQ(user.getTavernCoins(), 0);
        EXPECT_EQ(user.getAccumCoins(), 0);
        EXPECT_EQ(saves, 1) << "only the entry saved";
        // Left is left: neither way pays or leads anywhere again.
        EXPECT_FALSE(visit.leave(user, "board-2", c.hasGallery, save).done);
        EXPECT_FALSE(visit.leaveUntaken(user, "board-2", c.hasGallery).done);
        EXPECT_EQ(user.getCoins(), 1000);
        EXPECT_EQ(saves, 1);
    }
}

using QuietHost = testsupport::NoProfileHost;

// A payout the file does not hold is taken back, so that the profile and the file agree; the
// visit stays open, and its payout made again once the save works.
TEST(TavernVisit, APayoutWhoseSaveFailsIsTakenBackAndTheFileAndTheProfileAgree) {
    const platform::FileHandle file = testfolders::outputFolder("game/scenes/tavern").child("profiles.json");
    // The limits cut the write at different points. Failure is required for 0 and 1; for the
    // others either outcome is accepted and the checks follow leave.saved.
    for (long long failAt : {0LL, 1LL, 40LL, 300LL, 2000LL}) {
        if (file.exists()) std::filesystem::remove(file.path());
        QuietHost host;
        zoltra::app::users::UserManager users(host, file, User::userClass());
        ASSERT_EQ(users.createPlayer("Ada"), zoltra::app::users::IUserManager::ProfileError::NONE);
        users.setActiveUser("Ada");
        User& ada = *User::of(users.getActiveUser());
        ada.setCoins(2000);
        for (int i = 0; i < 4; ++i) ada.registerVictoryAfterTavern();
        ASSERT_TRUE(users.saveAll());

        TavernGame::Visit visit;
        ASSERT_TRUE(visit.enter(ada, [&] { return users.saveAll(); }));
        visit.game.placeBet(500);
        visit.game.pickCard(Card::_7);
        // Set after the entry has saved, so the limit meets the payout's write and nothing
        // earlier.
        users.setWriteOptions({.keepBackup = true, .failAfterBytes = failAt});
        const auto leave = visit.leave(ada, "board-2", true, [&] { return users.saveAll(); });
        // done says that the leave was carried out, saved that it took hold. After a failed save
        // done is true, yet hasLeft stays false and no scene is given.
        EXPECT_TRUE(leave.done);
        // A write cut short fails; one allowed more bytes than the file holds goes through.
        if (failAt < 40) {
            EXPECT_FALSE(leave.saved) << failAt;
        }
        // X3 makes 1500 of the 500 bet: 2000 - 500 + 1500 = 3000. A failed save puts the balance
        // back to 2000.
        EXPECT_EQ(ada.getCoins(), leave.saved ? 3000 : 2000) << failAt;
        EXPECT_EQ(visit.hasLeft(), leave.saved) << failAt;
        EXPECT_EQ(leave.scene, leave.saved ? "board-2" : "") << failAt;

        QuietHost readerHost;
        zoltra::app::users::UserManager reread(readerHost, file, User::userClass());
        reread.readAll();
        ASSERT_FALSE(reread.getReadFailure()) << failAt;
        const User* stored = User::of(reread.getUser(reread.findUser("Ada")));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getCoins(), leave.saved ? 3000 : 2000) << failAt;
        EXPECT_EQ(stored->getVictoryCountAfterTavern(), 0) << failAt;
        if (leave.saved) continue;
        // Default options lift the byte limit. The visit still holds its bet and card, so the
        // leave is repeated without a new entry; had the first payout stayed, this one would reach
        // 4000.
        users.setWriteOptions({});
        const auto again = visit.leave(ada, "board-2", true, [&] { return users.saveAll(); });
        EXPECT_TRUE(again.saved) << failAt;
        EXPECT_EQ(ada.getCoins(), 3000) << failAt;
        EXPECT_EQ(again.scene, "board-2") << failAt;
    }
}

// The retry shows that the award was undone in full: a user who holds the achievement is not
// awarded again, so a status left behind by the failed leave would turn awarded to false.
TEST(TavernVisit, AnAchievementWonByAPayoutWhoseSaveFailsIsTakenBackWithIt) {
    User user;
    user.setCoins(5000);
    user.registerTavernCoins(30000);
    TavernGame::Visit visit;
    visit.enter(user, [] { return true; });
    const auto failed = visit.leave(user, "board-3", false, [] { return false; });
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(failed.awarded);
    EXPECT_TRUE(user.getPendingAchievements().empty());
    const auto saved = visit.leave(user, "board-3", false, [] { return true; });
    EXPECT_TRUE(saved.awarded);
    EXPECT_FALSE(user.getPendingAchievements().empty());
}

} // namespace
