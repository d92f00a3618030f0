#pragma once
// The level tags that configure generators, and the fixed texts of their format. A tag is a
// keyword followed directly by its fields, separated by `FIELD_SEPARATOR` (the separator of
// every level tag); numbers are decimal integers, spaces around a field are ignored.
//
//   generator:0;35;3;4   generator 0 of the board: probability 35 %, at most 3 tokens,
//                        forced after 4 turns without generation
//   loop:0;4;2           collection loop 0 takes the cell (4, 2) into its ring
//   loop:0;6;*           ... the whole row 6
//   loop:1;*;3           collection loop 1 takes column 3
//
// The level hub's tag parser tests these keywords in its table order and hands the text after
// the keyword to `applySettings` or `applyCollectionLoopPath`. A malformed tag is logged (with
// its text) and changes nothing.

#include "series/boards/Board.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaria::generators {

struct GeneratorTags {
    // Generator settings: index among all generators, probability percentage, maximum token
    // count, maximum turns without generation.
    static constexpr std::string_view SETTINGS = "generator:";
    // Collection-loop path: index among the collection loops, row or wildcard, column or wildcard.
    static constexpr std::string_view COLLECTION_LOOP_PATH = "loop:";
    static constexpr std::string_view FIELD_SEPARATOR = ";";
    // Stands for "any" in the row or column field of a collection-loop path.
    static constexpr std::string_view WILDCARD = "*";

    static constexpr int SETTINGS_FIELDS = 4;
    static constexpr int COLLECTION_LOOP_PATH_FIELDS = 3;

    // Sets the settings of the named generator of the board from the fields after the keyword.
    // False when the fields are malformed; an index beyond the board's generators is well formed
    // and changes nothing. A value out of its range (a percentage outside 0 to 100, a negative
    // count) leaves its setting as it was and is named in `outOfRange` ("the percentage -50").
    static bool applySettings(boards::Board& board, std::string_view fields,
                              std::vector<std::string>* outOfRange = nullptr);
    // Adds to the named collection loop's ring the cell, row or column the fields give. False
    // when the fields are malformed, both positions are wildcards, the cell does not exist, or
    // the board has no collection loop; an index beyond its loops changes nothing.
    static bool applyCollectionLoopPath(boards::Board& board, std::string_view fields);
};

} // namespace tessaria::generators
