#pragma once
// The campaign's stars, keys and doors that a level file places, as the player owns them once the
// level is won: a replay of the level leaves them off the board. Also the store of what a player
// has collected over several levels, handed to the builder as `Collected`.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelBuilder.h"

#include <vector>

namespace tessaria6::levels {

struct OwnedTokens {
    std::vector<scenes::Star> stars;
    std::vector<scenes::Key> keys;
    std::vector<scenes::LockedDoor> doors;

    // Every campaign token of the record at its place (tokens the tables do not know are left out:
    // the builder refuses those).
    static OwnedTokens of(const LevelQyr& level, LevelPlace place);

    void add(const OwnedTokens& more);
    Collected collected() const { return {stars, keys, doors}; }
};

} // namespace tessaria6::levels
