/*
 * Checks how chain results and cascades turn into points, praise and sounds. The fixture builds
 * results from bare cell counts and hands them to the rewarder, which adds to the player's score
 * and tells an attached display what to show; the display records this for the tests to compare.
 * The rewarder keeps a streak of small chains and two counts of combos between calls, so the order
 * of results within a test matters. Attaching a display ends the streak, and without one the score
 * and combos still count.
 */
#include "game/scenes/board/PlayRewarder.h"

#include "framework/app/assets/custom/StringFiles.h"
#include "game/strings/MessageBase.h"
#include "game/strings/StringsTableQyr.h"
#include "game/profile/User.h"

#include "ProfileText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using tessaria::boards::FindChainResults;
using tessaria::boards::Hexagon;
using tessaria6::User;
using tessaria6::scenes::PlayRewarder;
using Reward = PlayRewarder::Reward;

// What the display was told, in order; scores and scoresAt grow together, so equal indexes belong
// to the same floating score.
struct Shown {
    std::vector<std::string> messages;
    std::vector<std::string> scores;
    std::vector<PlayRewarder::Point> scoresAt;
    std::vector<float> pitches;
};

struct RecordingDisplay final : PlayRewarder::Display {
    Shown shown;
    // A fixed point for any result, so that the cascade test knows the centre its scores must land
    // around.
    PlayRewarder::Point getBounds(const FindChainResults&) override { return {500, 400}; }
    void showFloatingMessage(const std::string& text, std::string_view, PlayRewarder::Point) override {
        shown.messages.push_back(text);
    }
    void showFloatingScore(const std::string& text, PlayRewarder::Point at) override {
        shown.scores.push_back(text);
        shown.scoresAt.push_back(at);
    }
    void playSound(std::string_view, float pitch) override { shown.pitches.push_back(pitch); }
};

class Rewards : public testing::Test {
protected:
    // The table holds just the texts these tests meet. It is filled before messages is set up on
    // it, and the cascade format takes the word first and the count second.
    Rewards() {
        zoltra::app::assets::custom::StringFiles::readStringsTable(
            "reward.great_4=Great!\nreward.supreme=Supreme!\nreward.super_combo=Combo!\nreward.cascade=Cascade\n"
            "reward.cascade.format=%s x%d\n",
            strings);
        messages.init(&strings, "messages");
        rewarder.attach(display);
    }

    // A chain result of chains with these numbers of cells.
    FindChainResults& result(std::initializer_list<int> chainSizes) {
        // One result object is reused, so a reference from an earlier call shows the newest
        // chains. It is emptied before the cells, as its chains point at them.
        results.clear();
        cells.clear();
        // The chains keep pointers into this vector, and growing it would move the cells and leave
        // those pointers dangling. The chains of one result may therefore hold 64 cells in all at
        // most.
        cells.reserve(64);
        for (int size : chainSizes) {
            std::vector<Hexagon*> chain;
            for (int i = 0; i < size; ++i) chain.push_back(&cells.emplace_back());
            results.addChain(chain);
        }
        return results;
    }
    // The score a result adds.
    int scoreOf(std::initializer_list<int> chainSizes) {
        const int before = player.getScore();
        rewarder.onChains(result(chainSizes));
        return player.getScore() - before;
    }

    // Members are built in this order and destroyed in reverse, so what the rewarder and the
    // results are constructed from has to stand above them.
    tessaria6::StringsTableQyr strings;
    tessaria6::MessageBase messages;
    User player;
    platform::Random random{7};
    RecordingDisplay display;
    PlayRewarder rewarder{player, messages, random};
    tessaria::boards::HexagonPool pool;
    FindChainResults results{pool};
    std::vector<Hexagon> cells;
};

TEST_F(Rewards, AStreakOfSmallChainsIsPraisedFromTheThird) {
    EXPECT_EQ(scoreOf({3}), 50);
    EXPECT_EQ(scoreOf({3}), 50);
    EXPECT_EQ(scoreOf({3}), 100);
    EXPECT_EQ(scoreOf({3}), 100);
    // Four chains of three score 50, 50, 100 and 100, but praise starts with the third, so there
    // are two messages against four floating scores.
    EXPECT_EQ(display.shown.messages, (std::vector<std::string>{"Great!", "Great!"}));
    EXPECT_EQ(display.shown.scores, (std::vector<std::string>{"50", "50", "100", "100"}));
    EXPECT_EQ(player.getScore(), 300);
}

TEST_F(Rewards, AResultWithoutChainsScoresNothingAndKeepsTheStreak) {
    scoreOf({3});
    scoreOf({3});
    EXPECT_EQ(scoreOf({}), 0);
    EXPECT_TRUE(display.shown.messages.empty());
    // The empty result shows no floating score either, not even a 0.
    EXPECT_EQ(display.shown.scores.size(), 2u);
    EXPECT_EQ(scoreOf({3}), 100);
    // Any other result ends the streak.
    EXPECT_EQ(scoreOf({4}), 250);
    EXPECT_EQ(scoreOf({3}), 50);
    EXPECT_EQ(rewarder.getGreatCount(), 1);
    // So does a new interface.
    scoreOf({3});
    // The streak stands at two here, so the next chain would score 100 as its third; attaching
    // starts it afresh and the chain scores 50.
    rewarder.attach(display);
    EXPECT_EQ(scoreOf({3}), 50);
}

TEST_F(Rewards, ByChainsAndCells) {
    // Kept in a plain array below because an initializer_list is just a view: the elements live as
    // long as that array, whereas a vector would copy the views and outlive their elements.
    struct Case {
        std::initializer_list<int> chains;
        int score;
        int combosAdded;
    };
    // A lone chain scores by its length, reaching 1000 at six cells. Several chains count as one
    // combo however many there are: two of three cells give 400, while a longer chain among them
    // or a third chain gives 1000.
    const Case cases[] = {
        {{4}, 250, 0},     {{5}, 350, 0},   {{6}, 1000, 0},  {{9}, 1000, 0},
        {{3, 3}, 400, 1},  {{4, 3}, 1000, 1}, {{3, 3, 3}, 1000, 1},
    };
    for (const Case& c : cases) {
        // The count runs on through the rows, so the difference is compared.
        const int combos = rewarder.getCombos();
        EXPECT_EQ(scoreOf(c.chains), c.score) << c.score;
        EXPECT_EQ(rewarder.getCombos() - combos, c.combosAdded);
    }
}

// A score at the end of its range: a plain chain that just reaches it, one a point past it, a
// praised chain and a long cascade beyond it; the combos' count the same.
TEST_F(Rewards, TheScoreAndTheCombosStopAtTheirLargestValue) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int before;
        std::initializer_list<int> chains;
        int cascade; // the cascade's count after the chains, 0 for none
    };
    // The last row starts one point below the end, so the combo already reaches it, and the
    // cascade of 40 then tries to add another 3900.
    const Case cases[] = {
        {MAX - PlayRewarder::PLAIN_SCORE, {4, 3}, 0},
        {MAX - PlayRewarder::PLAIN_SCORE, {3}, 0},
        {MAX - PlayRewarder::PLAIN_SCORE + 1, {3}, 0},
        {MAX, {3}, 0},
        {MAX, {9}, 0},
        {MAX - 1, {3, 3, 3}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Assigned into the same User the rewarder was built with, so it works on the new score
        // without being rebuilt.
        player = testsupport::profileFrom("{score: " + std::to_string(c.before) + "}");
        // One below the largest value: a row with several chains reaches it, and a row with one
        // chain must leave it alone.
        rewarder.setCombos(MAX - 1);
        // Three rows in succession play a chain of three; without this the last of them would be
        // scored as the third of a streak.
        rewarder.attach(display);
        rewarder.onChains(result(c.chains));
        if (c.cascade > 0) rewarder.onCascade(c.cascade);
        EXPECT_EQ(player.getScore(), MAX);
        EXPECT_EQ(rewarder.getCombos(), c.chains.size() > 1 ? MAX : MAX - 1);
        EXPECT_EQ(rewarder.getLevelCombos(), c.chains.size() > 1 ? 1 : 0);
    }
    // Past the total's end the level's own combos go on.
    rewarder.onChains(result({3, 3}));
    // The total was already at its end after the last row and stays there, while the level's count
    // goes from 1 to 2. The level's count thus cannot be worked out from the total.
    EXPECT_EQ(rewarder.getCombos(), MAX);
    EXPECT_EQ(rewarder.getLevelCombos(), 2);
}

TEST_F(Rewards, TheRewardTableAndTheCombosStartFromTheProfile) {
    EXPECT_EQ(Reward::SUPER_COMBO.getScore(), 400);
    EXPECT_EQ(Reward::DIVINE.getScore(), 450);
    EXPECT_EQ(Reward::AWESOME.getScore(), 750);
    EXPECT_EQ(Reward::SUPREME.getScore(), 1000);
    EXPECT_EQ(Reward::DIVINE.getSoundID(), Reward::SUPREME.getSoundID());
    EXPECT_NE(Reward::GREAT_4.getSoundID(), Reward::GREAT_5.getSoundID());
    rewarder.setCombos(41);
    // Asking for the reward is what counts the combo, 41 becoming 42, so it must be asked once for
    // a result. A result without chains gives no reward and leaves the count.
    EXPECT_EQ(rewarder.getReward(result({3, 3})), Reward::SUPER_COMBO);
    EXPECT_EQ(rewarder.getCombos(), 42);
    EXPECT_EQ(rewarder.getReward(result({})), std::nullopt);
    EXPECT_EQ(rewarder.getCombos(), 42);
}

TEST_F(Rewards, CascadesScoreByTheirCountAndRaiseThePitch) {
    rewarder.onChains(result({3}));
    const int before = player.getScore();
    // The first step of a cascade is the play itself and earns nothing. After it the score is 100
    // for each further step: a count of 2 adds 100 and a count of 7 adds 600, 700 together, and
    // the message shows the count less one.
    rewarder.onCascade(1);
    EXPECT_EQ(player.getScore(), before);
    EXPECT_TRUE(display.shown.pitches.empty());
    rewarder.onCascade(2);
    EXPECT_EQ(player.getScore(), before + 100);
    rewarder.onCascade(7);
    EXPECT_EQ(player.getScore(), before + 700);
    ASSERT_EQ(display.shown.pitches.size(), 2u);
    EXPECT_FLOAT_EQ(display.shown.pitches[0], 1.4f);
    EXPECT_FLOAT_EQ(display.shown.pitches[1], 2.0f);
    EXPECT_EQ(display.shown.messages, (std::vector<std::string>{"Cascade x1", "Cascade x6"}));
    // The cascade's score lands near the conquered cells.
    for (const auto& at : display.shown.scoresAt) {
        EXPECT_GE(at.x, 500 - 250);
        EXPECT_LT(at.x, 500 + 250);
        EXPECT_GE(at.y, 400 - 250);
        EXPECT_LT(at.y, 400 + 250);
    }
}

TEST_F(Rewards, WithoutAnInterfaceOnlyTheScoreChanges) {
    PlayRewarder bare(player, messages, random);
    const int before = player.getScore();
    // Two chains, one of them of four cells, give 1000, and the cascade of 3 gives 200. No display
    // was attached, so both calls must manage without one.
    bare.onChains(result({3, 4}));
    bare.onCascade(3);
    EXPECT_EQ(player.getScore(), before + 1000 + 200);
    EXPECT_EQ(bare.getCombos(), 1);
}

} // namespace
