/*
 * Turns a bet into a pot by folding an ordered list of modifiers over it, and settles that pot
 * against the player's profile. Reels and cards are drawn from the random source passed in. Picks
 * only append to the game's list, and the pot is recomputed from the bet whenever it is asked for.
 * A visit starts with enter, which empties the game, and closes through leave or leaveUntaken,
 * which share one flag so that only one of them can finish it.
 */
#include "game/scenes/tavern/TavernGame.h"

#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "platform/core/Saturating.h"

#include <algorithm>
#include <cassert>

namespace tessaria6::scenes {

int TavernGame::BetModifier::modify(int v) const {
    switch (row().op) {
    case Op::ADD: return v + row().amount;
    case Op::MUL: return v * row().amount;
    // Integer division drops the remainder: a pot of 105 quartered is 26.
    case Op::DIV: return v / row().amount;
    case Op::ZERO: return 0;
    case Op::KEEP: return v;
    }
    return v;
}

bool TavernGame::CardValue::wins() const {
    const BetModifier m = getModifier();
    return m == BetModifier::X2 || m == BetModifier::X3;
}

// Walks the running sum of the percentages. With the default table the sums go 0.15, 0.30, 0.45,
// 0.65, so r = 0.5 stops at the fourth face, _4.
TavernGame::CardValue TavernGame::cardValueFor(float r, const CardProbabilities& prob) {
    float sum = 0;
    for (std::size_t i = 0; i < prob.size(); ++i) {
        sum += prob[i] / 100.0f;
        if (sum >= r) return CardValue::values()[i];
    }
    // Reached only when the sum stays below r, as float rounding can cause for an r close to 1.
    return CardValue::_7;
}

std::vector<TavernGame::SlotValue> TavernGame::reelOrderFor(const std::vector<SlotValue>& keys,
                                                            std::map<SlotValue, int> counts) {
    std::vector<SlotValue> out;
    // One picture of each fruit goes down first, in key order, which gives the later insertions
    // gaps between unlike fruits.
    for (const SlotValue& key : keys) {
        assert(counts[key] >= 1);
        out.push_back(key);
        --counts[key];
    }
    auto left = [&counts] {
        return std::any_of(counts.begin(), counts.end(), [](const auto& c) { return c.second > 0; });
    };
    // `keys` must hold every fruit with a positive count; one left out would never be spent and
    // the loop would not end.
    while (left()) {
        for (const SlotValue& f : keys) {
            if (counts[f] <= 0) continue;
            std::size_t at = out.size();
            for (std::size_t p = 0; p < out.size(); ++p) {
                // Inserting at p puts the fruit between out[p - 1] and out[p]; at 0 its left
                // neighbour is the last picture, since the reel closes on itself. For B S P, a
                // further B skips 0 and 1 and lands at 2: B S B P.
                const SlotValue& before = p == 0 ? out.back() : out[p - 1];
                if (!(out[p] == f) && !(before == f)) {
                    at = p;
                    break;
                }
            }
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), f);
            --counts[f];
        }
    }
    return out;
}

void TavernGame::specialShuffle(std::vector<SlotValue>& keys, std::map<SlotValue, int>& counts,
                                std::vector<SlotValue>& out, platform::Random& random) {
    assert(keys.size() == counts.size());
    random.shuffle(keys);
    out = reelOrderFor(keys, counts);
    // reelOrderFor worked on its own copy, so the caller's counts are zeroed here.
    for (auto& c : counts) c.second = 0;
}

std::vector<TavernGame::SlotValue> TavernGame::newReel(platform::Random& random) {
    std::vector<SlotValue> keys(SlotValue::values().begin(), SlotValue::values().end());
    std::map<SlotValue, int> counts;
    for (const SlotValue& v : keys) counts[v] = v.reelCount();
    std::vector<SlotValue> out;
    specialShuffle(keys, counts, out, random);
    return out;
}

std::vector<std::pair<std::size_t, TavernGame::CardValue>>
TavernGame::ensureNotAllWin(std::vector<CardValue>& cards, platform::Random& random) {
    const auto winners = static_cast<std::size_t>(std::count_if(cards.begin(), cards.end(), [](const CardValue& c) { return c.wins(); }));
    std::vector<std::pair<std::size_t, CardValue>> replaced;
    // Nothing changes while three or more cards lose. Of nine cards, six winners pass (8 < 9), but
    // seven do not (9 < 9).
    if (cards.size() < 2 || winners + 2 < cards.size()) return replaced;
    std::vector<std::size_t> order(cards.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    random.shuffle(order);
    const CardValue losers[] = {CardValue::_6, CardValue::_4, CardValue::_5};
    // The chosen positions may already hold losers; with three or more cards, three still lose
    // afterwards. Two cards take only the first two faces.
    for (std::size_t k = 0; k < 3 && k < order.size(); ++k) {
        cards[order[k]] = losers[k];
        replaced.emplace_back(order[k], losers[k]);
    }
    return replaced;
}

int TavernGame::fold(int bet, const std::vector<BetModifier>& modifiers) {
    int v = bet;
    // Order matters: 100 with ADD_50 then X2 gives 300, the other way round 250.
    for (const BetModifier& m : modifiers) v = m.modify(v);
    return v;
}

bool TavernGame::Game::canBet(int amount, int coins) {
    return std::find(BETS.begin(), BETS.end(), amount) != BETS.end() && amount <= coins;
}

void TavernGame::Game::reset() {
    bet_ = 0;
    modifiers_.clear();
    slotPicks_.clear();
}

int TavernGame::Game::rewardFruit(SlotValue value) {
    // Counted before this pick is added, so a first fruit gives 0 and no reward. A third equal one
    // adds 500 on top of the second's 200.
    const int earlier = static_cast<int>(std::count(slotPicks_.begin(), slotPicks_.end(), value));
    slotPicks_.push_back(value);
    if (earlier == 1) modifiers_.push_back(BetModifier::DOUBLE_MATCH);
    else if (earlier == 2) modifiers_.push_back(BetModifier::TRIPLE_MATCH);
    return earlier;
}

// Appends the fruit's own modifier itself, so a caller must not append it again; rewardFruit is
// for callers that do.
int TavernGame::Game::pickFruit(SlotValue value) {
    const int earlier = rewardFruit(value);
    modifiers_.push_back(value.getModifier());
    return earlier;
}

TavernGame::Result TavernGame::resultFor(int coins, const Game& game) {
    Result r;
    r.oldCoins = coins;
    r.bet = game.getBet();
    r.pot = game.getOutcome();
    // The bet is taken from the coins only here, as placing it leaves the profile alone: 1000
    // coins, bet 300 and pot 700 give 1400.
    r.newCoins = platform::addSaturated(coins - r.bet, r.pot);
    return r;
}

bool TavernGame::applyPayout(User& user, const Result& result) {
    const int gain = result.pot - result.bet;
    if (gain > 0) user.accumulateTotalCoins(gain);
    user.setCoins(result.newCoins);
    // Registered before the achievement check below, so that this gain counts towards it.
    if (gain > 0) user.registerTavernCoins(gain);
    using Achievement = AchievementTracker::Achievement;
    const Achievement hoarder = Achievement::TAVERN_COIN_HOARDER;
    if (hoarder.got(user) && user.getAchievementStatus(hoarder) <= 0) {
        user.setGotAchievement(hoarder);
        user.setPendingAchievement(hoarder);
        return true;
    }
    return false;
}

bool TavernGame::Visit::enter(User& user, const std::function<bool()>& save) {
    left_ = false;
    game.reset();
    user.clearVictoriesForTavern();
    // A failed save is only reported; the victories stay cleared in memory.
    return save();
}

TavernGame::Visit::Leave TavernGame::Visit::leave(User& user, std::string_view next, bool hasGallery,
                                                  const std::function<bool()>& save) {
    Leave out;
    if (left_) return out;
    out.done = true;
    out.result = resultFor(user.getCoins(), game);
    // Copied before the payout touches anything, so a failed save can restore the whole profile
    // and a retry starts from the same coins.
    User before;
    user.copyValuesTo(before);
    out.awarded = applyPayout(user, out.result);
    out.saved = save();
    if (!out.saved) {
        // A payout the file does not hold is not made: the visit stays open to pay it again.
        before.copyValuesTo(user);
        out.awarded = false;
        return out;
    }
    route(out, user, next, hasGallery);
    return out;
}

TavernGame::Visit::Leave TavernGame::Visit::leaveUntaken(const User& user, std::string_view next, bool hasGallery) {
    Leave out;
    if (left_) return out;
    out.done = true;
    // The result tells what would have been paid; the profile is const here and stays as it is.
    out.result = resultFor(user.getCoins(), game);
    route(out, user, next, hasGallery);
    return out;
}

void TavernGame::Visit::route(Leave& out, const User& user, std::string_view next, bool hasGallery) {
    left_ = true;
    out.scene = std::string(next);
    // Runs after the payout in leave, so an achievement just won already counts as pending and
    // leads through the gallery.
    if (hasGallery && !user.getPendingAchievements().empty()) {
        out.galleryNext = out.scene;
        out.scene = std::string(SceneNames::ACHIEVEMENTS);
    }
}

} // namespace tessaria6::scenes
