#pragma once
// Changes of a level file's record of the kinds a level author makes, for the level-games fuzz
// target and the mutation sweep (`level-mutate`, scripts/level-sweep): one or two fields of the
// record change to values of their kind, so that the changed level still reads, and the builder
// and the games meet what a byte mutation of the text rarely makes (a feed renamed, nineteen cells
// removed, a goal that is null).
//
// The values come from the record's own tables: the constants of each enumeration as the JSON
// mapping names them (chain types, feeds, shapes, victory conditions, stabilisers, play modes,
// level kinds, generators, scale kinds, tokens), the goal types of the goal registry and the tag
// keywords of LevelTags. Counts take 0, 1, 2, large and negative values and their neighbours;
// cells land on the board, on an empty cell, beside it or far off; entries are added, duplicated,
// emptied or dropped; goals become null; the numbers inside tags change.
//
// The same seed and level give the same changes. Each change is described in a few words
// ("feed FCL_2", "hide 19 cells", "goals[0] null") for the sweep's reproducers.

#include "game/levelfile/LevelQyr.h"
#include "platform/core/Random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools::levelmutate {

class LevelMutator {
public:
    explicit LevelMutator(std::uint64_t seed) : random_(seed) {}

    // Makes one or two changes (two in a quarter of the calls); their descriptions joined by "; ".
    std::string mutate(tessaria6::LevelQyr& level);
    // Takes one field of `other` into `level`, whole or (for a list) one of its entries joined to
    // the level's own; its description.
    std::string crossOver(tessaria6::LevelQyr& level, const tessaria6::LevelQyr& other);

    // The level text changed as above and written as the game writes level files; nothing when the
    // text does not read as a level. The description goes to `description` when given.
    std::optional<std::string> mutateText(std::string_view text, std::string* description = nullptr);
    std::optional<std::string> crossOverText(std::string_view text, std::string_view other,
                                             std::string* description = nullptr);

private:
    // A change that cannot be made on this level (no goal to drop, no tag with a number) says so
    // with nothing, and another is drawn.
    std::optional<std::string> change(tessaria6::LevelQyr& level);

    platform::Random random_;
};

} // namespace tools::levelmutate
