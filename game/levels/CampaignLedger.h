#pragma once
// The campaign ledger: what a player's profile holds after each campaign level, when one player
// wins the levels in campaign order from a new profile, every level played from its stored
// solution (`levellab ledger` plays them and writes the ledger). A test driver that plays the
// same solutions in the game compares the profile it saved with the line of each level.
//
// Plain text, one line per level in campaign order; '#' starts a comment line. Seven columns,
// whitespace between them, then what the level itself took, each as kind:name:
//
//   # level stars keys usedKeys doors chestCoins completed took
//   2-1     0     1    1        1     0          11        key:_1 door:_1
//   2-5     1     1    1        1     300        15        star:_2_5
//
// The counts are totals after the level: stars, keys and doors owned, keys spent, the coins
// paid by chests (the victory window's caskets are drawn at random and not in the ledger) and
// the levels completed. Names are the campaign tables' constant names, as the profile file
// stores them. Reading refuses a line with missing, extra or negative numbers, a level that is
// not CHAPTER-SUBLEVEL, or a token of another kind, naming the file and the line.

#include "game/levels/LevelBuilder.h"
#include "platform/core/Files.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::levels {

struct LedgerLine {
    LevelPlace place;
    int stars = 0;
    int keys = 0;
    int usedKeys = 0;
    int doors = 0;
    int chestCoins = 0;
    int completed = 0;
    // What this level took, in the order taken.
    std::vector<scenes::Star> tookStars;
    std::vector<scenes::Key> tookKeys;
    std::vector<scenes::LockedDoor> tookDoors;

    // "2-5".
    std::string levelName() const;
};

struct CampaignLedger {
    std::vector<LedgerLine> lines;

    static CampaignLedger read(const platform::FileHandle& file);
    static CampaignLedger parse(std::string_view text, std::string_view source);
    // With the format's header.
    std::string toText() const;
    // Through a temporary file: an old ledger is never left half written.
    void write(const platform::FileHandle& file) const;
    // The line of that level; null when the ledger has none.
    const LedgerLine* find(LevelPlace place) const;
};

} // namespace tessaria6::levels
