#pragma once
// Clairvoyance used on credit: a use the player could not pay for with a card at the time is
// counted in the active profile and settled when the next level is built. Cards pay first; when
// there are too few, the cards left go and the rest is paid in coins at the card's price, never
// below no coins at all. The working copy and the active profile settle alike, and the count is
// cleared.

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

// True when something was owed (the profiles are then to be saved).
bool settlePendingClairvoyance(User& working, User& active);

} // namespace tessaria6::scenes
