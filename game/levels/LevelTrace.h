#pragma once
// A level played to its end, kept so that it can be played again: the level file (a path
// relative to the trace's own folder), the seed of the game's random source, every scale click
// as a row then a column, the locked-door clicks as the turn before whose first scale the door
// was opened, then its row and column, the turns of a shaped piece as the number of scale clicks
// made before each (one step each, in order), and how the game ended. The same level and seed replayed
// with the same clicks end the same way. A campaign level may be played holding spare keys from
// earlier levels (`keys`), or as a replay in which the star, keys and doors the player already
// owns are left off the board (`replayed`); both default to a first play with empty pockets.
//
//   { level: "../levels/generators.json", seed: 7, clicks: [0, 0, 2, 0, 4, 0, ...],
//     doorClicks: [3, 6, 2], rotations: [0, 0, 4], outcome: win, turns: 12, keys: 1, replayed: false }
//
// Reading refuses a trace that cannot be replayed: clicks that are not two numbers each, door
// clicks not three, a negative number, rotations out of order, no level, an outcome other than win or loss.

#include "platform/core/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::levels {

struct LevelTrace {
    static constexpr std::string_view jsonName = "tessaria6.levels.LevelTrace";
    static constexpr std::string_view WIN = "win";
    static constexpr std::string_view LOSS = "loss";

    std::string level;
    std::int64_t seed = 0;
    std::vector<int> clicks;
    std::vector<int> doorClicks;
    std::vector<int> rotations;
    std::string outcome = std::string(WIN);
    int turns = 0;
    int keys = 0;
    bool replayed = false;

    std::optional<std::string> problem() const;

    static LevelTrace read(const platform::FileHandle& file);
    static LevelTrace parse(std::string_view text, std::string_view source);
    std::string toText() const;
    void write(const platform::FileHandle& file) const;

    template <class V> void fields(V& v) {
        v("level", level);
        v("seed", seed);
        v("clicks", clicks);
        v("doorClicks", doorClicks);
        v("rotations", rotations);
        v("outcome", outcome);
        v("turns", turns);
        v("keys", keys);
        v("replayed", replayed);
    }
};

} // namespace tessaria6::levels
