/*
 * Settles a counted debt of cards in two profiles, in cards when the working copy holds enough of
 * them, otherwise in the cards left plus coins.
 */
#include "game/scenes/board/PendingClairvoyance.h"

#include "game/profile/User.h"

#include <algorithm>

namespace tessaria6::scenes {

bool settlePendingClairvoyance(User& working, User& active) {
    using tessaria::powers::CardType;
    const int owed = active.getPendingClairvoyance();
    if (owed <= 0) return false;
    const int cards = working.getCardCount(CardType::CLAIRVOYANCE);
    if (cards >= owed) {
        working.accumCard(CardType::CLAIRVOYANCE, -owed);
        active.accumCard(CardType::CLAIRVOYANCE, -owed);
    } else {
        // The shortfall is negative, so its price comes off the coins: 3 owed with 1 card takes
        // two card prices, stopping at 0. The 64-bit product keeps a large debt from overflowing
        // int.
        const long long coins =
            std::max(0LL, static_cast<long long>(cards - owed) * CardType::CLAIRVOYANCE.getCost() + working.getCoins());
        working.setCoins(static_cast<int>(coins));
        active.setCoins(static_cast<int>(coins));
        working.accumCard(CardType::CLAIRVOYANCE, -working.getCardCount(CardType::CLAIRVOYANCE));
        active.accumCard(CardType::CLAIRVOYANCE, -active.getCardCount(CardType::CLAIRVOYANCE));
    }
    active.setPendingClairvoyance(0);
    // The working copy was taken from the active profile and carries the same debt.
    working.setPendingClairvoyance(0);
    return true;
}

} // namespace tessaria6::scenes
