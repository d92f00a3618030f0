#pragma once
// When the tavern opens its table. The routing after a won level and the power chamber's exit
// both ask it, so the rule lives below the scenes; the tavern's own game derives from it, and its
// names are the tavern's too (`TavernGame::WAIT_UNTIL_VICTORIES`).

namespace tessaria6::scenes {

struct TavernOpening {
    // The tavern opens after more than this many board victories since the last visit, to a
    // player with more than MIN_COINS coins to bet.
    static constexpr int WAIT_UNTIL_VICTORIES = 3;
    static constexpr int MIN_COINS = 500;

    static constexpr bool isOpen(int victoriesSinceVisit, int coins) {
        return victoriesSinceVisit > WAIT_UNTIL_VICTORIES && coins > MIN_COINS;
    }
};

} // namespace tessaria6::scenes
