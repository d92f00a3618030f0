#pragma once
// The tavern's betting game without a screen: the bet modifiers, the fruits and card faces with
// their draw table, the reel order, the losing-card guarantee, the pot and the payout; when the
// table opens is TavernOpening's (game/campaign/TavernOpening.h). The tavern scene derives from
// this class, so its nested names are the scene's (`SceneTavern::BetModifier`); tests and the
// scene share one set of rules.
//
// Our choices, kept here once:
// - Every rule draw (card faces, the losing-card guarantee, the row shuffles, the reel orders)
//   takes from the random source handed in, the game's source in play.
// - A bet above the player's coins is not offered (its button is disabled).
// - The lifetime totals (`accumCoins`, `earnedTavernCoins`) grow by the gain, pot - bet, and only
//   when it is positive: stopping right after the bet is no gain, so it cannot farm the tavern's
//   achievement.
// - A visit pays out at most once, however many times OK or leave is touched.

#include "framework/types/NamedConstant.h"
#include "game/campaign/TavernOpening.h"
#include "platform/core/Random.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class TavernGame : public TavernOpening {
public:
    static constexpr int doubleMatchReward = 200;
    static constexpr int tripleMatchReward = 500;
    // The bets offered, in the order of their buttons.
    static constexpr std::array<int, 3> BETS{100, 300, 500};
    static constexpr int ROWS = 3;
    static constexpr int CARDS_PER_ROW = 3;

    // One operation on the running pot.
    class BetModifier : public zoltra::types::NamedConstant<BetModifier> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.SceneTavern.BetModifier";
        static const BetModifier ADD_5, ADD_10, ADD_15, ADD_40, ADD_50, ADD_100, ADD_150, X2, X3, DIV2, DIV4, NUL,
            DOUBLE_MATCH, TRIPLE_MATCH, NONE;

        constexpr BetModifier() = default; // ADD_5

        int modify(int v) const;
        // The coins an adding modifier adds; 0 for the others.
        constexpr int amount() const { return row().amount; }

    private:
        friend zoltra::types::NamedConstant<BetModifier>;
        using NamedConstant::NamedConstant;
        enum class Op : std::uint8_t { ADD, MUL, DIV, ZERO, KEEP };
        struct Row {
            std::string_view name;
            Op op;
            int amount;
        };
        static constexpr std::array<Row, 15> ROWS{{
            {"ADD_5", Op::ADD, 5},
            {"ADD_10", Op::ADD, 10},
            {"ADD_15", Op::ADD, 15},
            {"ADD_40", Op::ADD, 40},
            {"ADD_50", Op::ADD, 50},
            {"ADD_100", Op::ADD, 100},
            {"ADD_150", Op::ADD, 150},
            {"X2", Op::MUL, 2},
            {"X3", Op::MUL, 3},
            {"DIV2", Op::DIV, 2},
            {"DIV4", Op::DIV, 4},
            {"NUL", Op::ZERO, 0},
            {"DOUBLE_MATCH", Op::ADD, doubleMatchReward},
            {"TRIPLE_MATCH", Op::ADD, tripleMatchReward},
            {"NONE", Op::KEEP, 0},
        }};
    };

    // The seven fruits of a reel, each with its picture in the tavern's stage and its modifier.
    class SlotValue : public zoltra::types::NamedConstant<SlotValue> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.SceneTavern.SlotValue";
        static const SlotValue BANANA, STRAWBERRY, PINEAPPLE, WATERMELON, CHERRY, STAR, RAINBOW;

        constexpr SlotValue() = default; // BANANA

        constexpr std::string_view getImageName() const { return row().imageName; }
        BetModifier getModifier() const { return BetModifier::values()[row().modifier]; }
        // How many pictures of this fruit a reel carries.
        constexpr int reelCount() const { return row().reelCount; }

    private:
        friend zoltra::types::NamedConstant<SlotValue>;
        using NamedConstant::NamedConstant;
        struct Row {
            std::string_view name;
            std::string_view imageName;
            std::size_t modifier;
            int reelCount;
        };
        static constexpr std::array<Row, 7> ROWS{{
            {"BANANA", "imgFruitBanana", 0, 4},
            {"STRAWBERRY", "imgFruitStrawberry", 1, 3},
            {"PINEAPPLE", "imgFruitPineapple", 2, 3},
            {"WATERMELON", "imgFruitWatermelon", 3, 2},
            {"CHERRY", "imgFruitCherry", 4, 2},
            {"STAR", "imgFruitStar", 5, 1},
            {"RAINBOW", "imgFruitRainbow", 6, 1},
        }};
    };

    // The seven card faces; the three doubling faces are three pictures of one effect.
    class CardValue : public zoltra::types::NamedConstant<CardValue> {
    public:
        static constexpr std::string_view TYPE_NAME = "tessaria6.scenes.SceneTavern.CardValue";
        static const CardValue _1, _2, _3, _4, _5, _6, _7;

        constexpr CardValue() = default; // _1

        constexpr std::string_view getImageName() const { return row().imageName; }
        BetModifier getModifier() const { return BetModifier::values()[row().modifier]; }
        // A winning face multiplies the pot.
        bool wins() const;

    private:
        friend zoltra::types::NamedConstant<CardValue>;
        using NamedConstant::NamedConstant;
        struct Row {
            std::string_view name;
            std::string_view imageName;
            std::size_t modifier;
        };
        static constexpr std::array<Row, 7> ROWS{{
            {"_1", "imgCardDouble1", 7},
            {"_2", "imgCardDouble2", 7},
            {"_3", "imgCardDouble3", 7},
            {"_4", "imgCardHalf", 9},
            {"_5", "imgCardQuarter", 10},
            {"_6", "imgCardNul", 11},
            {"_7", "imgCardTriple", 8},
        }};
    };

    // The chance of each card face in percent, by ordinal; they sum to 100.
    using CardProbabilities = std::array<float, 7>;
    static constexpr CardProbabilities CARD_PROB{15, 15, 15, 20, 13, 8, 14};

    // The face for a uniform draw r in [0, 1): the first whose running sum reaches r.
    static CardValue cardValueFor(float r, const CardProbabilities& prob = CARD_PROB);
    static CardValue drawCardValue(platform::Random& random, const CardProbabilities& prob = CARD_PROB) {
        return cardValueFor(random.nextFloat(), prob);
    }

    // The reel order: every fruit as often as its count, the order of the fruits shuffled once,
    // then each further picture put at the first place where it has no equal neighbour (the reel
    // is a circle). `counts` is spent.
    static void specialShuffle(std::vector<SlotValue>& keys, std::map<SlotValue, int>& counts,
                               std::vector<SlotValue>& out, platform::Random& random);
    // The same without the first shuffle: `keys` is the order used.
    static std::vector<SlotValue> reelOrderFor(const std::vector<SlotValue>& keys, std::map<SlotValue, int> counts);
    // A fresh reel of sixteen pictures.
    static std::vector<SlotValue> newReel(platform::Random& random);

    // The losing-card guarantee: when at most two of the cards lose, a random three of them are
    // replaced by NUL, DIV2 and DIV4 faces, in that order. Returns the replacements made (index
    // into `cards`, new face); `cards` is updated.
    static std::vector<std::pair<std::size_t, CardValue>> ensureNotAllWin(std::vector<CardValue>& cards,
                                                                         platform::Random& random);

    // The bet run through the modifiers in pick order.
    static int fold(int bet, const std::vector<BetModifier>& modifiers);

    // One game at the table: the bet, the pick list and the fruits picked so far.
    class Game {
    public:
        // A bet is offered when it is one of the bets and the coins cover it.
        static bool canBet(int amount, int coins);

        void reset();
        void placeBet(int amount) { bet_ = amount; }
        int getBet() const { return bet_; }

        // A turned card: its face's modifier joins the pick list.
        void pickCard(CardValue value) { modifiers_.push_back(value.getModifier()); }
        // A stopped reel: the match reward for the earlier reels on the same fruit (if any) and
        // then the fruit's own modifier join the pick list. Returns how many earlier reels
        // showed this fruit.
        int pickFruit(SlotValue value);
        // The first half of a reel's pick: the match reward joins the list and the fruit is
        // noted; the fruit's own modifier follows from the row's pick callback.
        int rewardFruit(SlotValue value);
        // Any provider's modifier, as the row's pick callback appends it.
        void append(BetModifier modifier) { modifiers_.push_back(modifier); }

        const std::vector<BetModifier>& getBetModifiers() const { return modifiers_; }
        const std::vector<SlotValue>& getSlotPicks() const { return slotPicks_; }
        int getOutcome() const { return fold(bet_, modifiers_); }

    private:
        int bet_ = 0;
        std::vector<BetModifier> modifiers_;
        std::vector<SlotValue> slotPicks_;
    };

    // What the summary shows and the payout applies.
    struct Result {
        int oldCoins = 0;
        int bet = 0;
        int pot = 0;
        int newCoins = 0;
        bool lost() const { return newCoins < oldCoins; }
    };
    static Result resultFor(int coins, const Game& game);

    // Applies a result to the profile: coins, the lifetime totals by the gain, and the tavern's
    // achievement, marked got and pending the first time the earnings reach it. Returns whether
    // the achievement was awarded now.
    static bool applyPayout(User& user, const Result& result);

    // One visit of the tavern: entering clears the victories counted towards the next visit and
    // saves that at once, so that quitting mid-game does not reopen the tavern; leaving pays out,
    // saves and names the next scene, once per visit whatever is touched again. A payout whose
    // save fails is taken back, whole, and the visit is not left; the player may then leave it
    // without the payout, which leaves the coins as they were before the bet.
    class Visit {
    public:
        struct Leave {
            bool done = false;    // false: the visit was already left, nothing happened
            bool saved = false;   // the profiles were written; if not, the payout was taken back,
                                  // the visit is not left and `scene` is empty
            bool awarded = false; // the tavern's achievement was won by this payout
            Result result;
            std::string scene;       // where to go now
            std::string galleryNext; // with a detour through the gallery: where it leads afterwards
        };

        // Returns whether the save succeeded.
        bool enter(User& user, const std::function<bool()>& save);
        // `next` is where the tavern leads; `hasGallery` whether the achievements gallery can be
        // put in between when achievements are pending.
        Leave leave(User& user, std::string_view next, bool hasGallery, const std::function<bool()>& save);
        // Leaves with nothing paid and nothing saved (`saved` false, `scene` as leave's), once
        // per visit as leave.
        Leave leaveUntaken(const User& user, std::string_view next, bool hasGallery);
        bool hasLeft() const { return left_; }

        Game game;

    private:
        // The visit is left now: where to, with or without the gallery first.
        void route(Leave& out, const User& user, std::string_view next, bool hasGallery);

        bool left_ = false;
    };
};

inline constexpr TavernGame::BetModifier TavernGame::BetModifier::ADD_5{0}, TavernGame::BetModifier::ADD_10{1},
    TavernGame::BetModifier::ADD_15{2}, TavernGame::BetModifier::ADD_40{3}, TavernGame::BetModifier::ADD_50{4},
    TavernGame::BetModifier::ADD_100{5}, TavernGame::BetModifier::ADD_150{6}, TavernGame::BetModifier::X2{7},
    TavernGame::BetModifier::X3{8}, TavernGame::BetModifier::DIV2{9}, TavernGame::BetModifier::DIV4{10},
    TavernGame::BetModifier::NUL{11}, TavernGame::BetModifier::DOUBLE_MATCH{12},
    TavernGame::BetModifier::TRIPLE_MATCH{13}, TavernGame::BetModifier::NONE{14};

inline constexpr TavernGame::SlotValue TavernGame::SlotValue::BANANA{0}, TavernGame::SlotValue::STRAWBERRY{1},
    TavernGame::SlotValue::PINEAPPLE{2}, TavernGame::SlotValue::WATERMELON{3}, TavernGame::SlotValue::CHERRY{4},
    TavernGame::SlotValue::STAR{5}, TavernGame::SlotValue::RAINBOW{6};

inline constexpr TavernGame::CardValue TavernGame::CardValue::_1{0}, TavernGame::CardValue::_2{1},
    TavernGame::CardValue::_3{2}, TavernGame::CardValue::_4{3}, TavernGame::CardValue::_5{4},
    TavernGame::CardValue::_6{5}, TavernGame::CardValue::_7{6};

} // namespace tessaria6::scenes
