/*
 * Turns the text after a tag's keyword into changes on a board's generators. Both entry points
 * work in the same order: split the text, check the field count, parse the fields, resolve the
 * index, and only then write. The result tells malformed text (false) from text that is well
 * formed but may have nothing to act on (true). The two indexes count differently: settings count
 * through all the board's generators, paths through its collection loops alone.
 */
#include "series/generators/GeneratorTags.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "series/generators/GeneratorCollectionLoop.h"

#include <fmt/format.h>
#include <optional>
#include <vector>

namespace tessaria::generators {
namespace {

using platform::text::toInt;
using platform::text::trimBlanks;

const platform::Logger tagsLog{"GeneratorTags"};

// Gives one field more than there are separators: "0;4;2" gives three, "0;4;" gives "0", "4" and
// an empty field, and an empty text gives one empty field. The exact count tests of the callers
// rely on this. The fields are views into `text`, so they must not outlive the caller's string.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = text.find(GeneratorTags::FIELD_SEPARATOR);
        // Without a further separator `at` is `npos`, and `substr` then takes the whole rest, so
        // the last field needs no code of its own.
        fields.push_back(trimBlanks(text.substr(0, at)));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + GeneratorTags::FIELD_SEPARATOR.size());
    }
}

// A position field: a number, or nothing for the wildcard; false when it is neither.
bool position(std::string_view field, std::optional<int>& out) {
    if (field == GeneratorTags::WILDCARD) {
        out.reset();
        return true;
    }
    out = toInt(field);
    return out.has_value();
}

// Keeps the order of the board's generators, which gives a loop its index: with Coins,
// CollectionLoop, Flood, CollectionLoop, loop 1 is the generator at index 3.
std::vector<GeneratorCollectionLoop*> collectionLoops(const boards::Board& board) {
    std::vector<GeneratorCollectionLoop*> loops;
    for (boards::Board::Generator* generator : board.getGenerators())
        if (auto* loop = dynamic_cast<GeneratorCollectionLoop*>(generator)) loops.push_back(loop);
    return loops;
}

} // namespace

bool GeneratorTags::applySettings(boards::Board& board, std::string_view fields, std::vector<std::string>* outOfRange) {
    const std::vector<std::string_view> parts = split(fields);
    if (parts.size() != SETTINGS_FIELDS) {
        tagsLog.error("generator settings \"{}{}\" need {} fields", SETTINGS, fields, SETTINGS_FIELDS);
        return false;
    }
    const auto index = toInt(parts[0]);
    const auto percent = toInt(parts[1]);
    const auto maxTriggers = toInt(parts[2]);
    const auto maxTurns = toInt(parts[3]);
    // All four fields are parsed before the first setting is written, so one bad field leaves the
    // other three without effect too.
    if (!index || !percent || !maxTriggers || !maxTurns) {
        tagsLog.error("generator settings \"{}{}\" hold a field that is not a whole number", SETTINGS, fields);
        return false;
    }
    const auto& generators = board.getGenerators();
    // The negative test has to come before the cast to `std::size_t`, which would turn -1 into a
    // huge index.
    if (*index < 0 || *index >= static_cast<int>(generators.size())) {
        tagsLog.info("generator settings \"{}{}\" name no generator of the level", SETTINGS, fields);
        return true;
    }
    auto* generator = dynamic_cast<Generator*>(generators[static_cast<std::size_t>(*index)]);
    if (!generator) return true;
    Generator::Settings& settings = generator->getSettings();
    // The caller that asks for them logs them with its level's file.
    const auto refused = [&](std::string_view what, int value) {
        if (outOfRange) outOfRange->push_back(fmt::format("{} {}", what, value));
        else tagsLog.info("generator settings \"{}{}\": {} {} is out of range; ignored", SETTINGS, fields, what, value);
    };
    // From here each value is judged alone: "0;120;3;4" keeps the old probability but still sets 3
    // tokens and 4 turns. An accepted 35 becomes 0.35.
    if (*percent < 0 || *percent > 100) refused("the percentage", *percent);
    else settings.generationProbability = static_cast<float>(*percent / 100.0);
    if (*maxTriggers < 0) refused("the token count", *maxTriggers);
    else settings.maxTriggerCount = *maxTriggers;
    if (*maxTurns < 0) refused("the turn count", *maxTurns);
    else settings.maxTurnsWithoutGeneration = *maxTurns;
    return true;
}

bool GeneratorTags::applyCollectionLoopPath(boards::Board& board, std::string_view fields) {
    const std::vector<std::string_view> parts = split(fields);
    if (parts.size() != COLLECTION_LOOP_PATH_FIELDS) {
        tagsLog.error("collection loop path \"{}{}\" needs {} fields", COLLECTION_LOOP_PATH, fields,
                      COLLECTION_LOOP_PATH_FIELDS);
        return false;
    }
    const auto index = toInt(parts[0]);
    std::optional<int> row;
    std::optional<int> col;
    if (!index || !position(parts[1], row) || !position(parts[2], col)) {
        tagsLog.error("collection loop path \"{}{}\" holds a field that is neither a whole number nor \"{}\"",
                      COLLECTION_LOOP_PATH, fields, WILDCARD);
        return false;
    }
    // An empty optional means the wildcard, so row 0 counts as a given row and passes this test.
    if (!row && !col) {
        tagsLog.error("collection loop path \"{}{}\" names neither a row nor a column", COLLECTION_LOOP_PATH, fields);
        return false;
    }
    const std::vector<GeneratorCollectionLoop*> loops = collectionLoops(board);
    // No loop at all is a failure, whereas an index past the existing loops, tested next, is only
    // noted and returns true.
    if (loops.empty()) {
        tagsLog.error("collection loop path \"{}{}\" in a level without a collection loop", COLLECTION_LOOP_PATH,
                      fields);
        return false;
    }
    if (*index < 0 || *index >= static_cast<int>(loops.size())) {
        tagsLog.info("collection loop path \"{}{}\" names no collection loop of the level", COLLECTION_LOOP_PATH,
                     fields);
        return true;
    }
    GeneratorCollectionLoop& loop = *loops[static_cast<std::size_t>(*index)];
    // Two numbers name one cell, which must exist on the board; with one wildcard the remaining
    // number selects the whole row or column.
    if (row && col) {
        boards::Hexagon* cell = board.getHexagon(*row, *col);
        if (!boards::Hexagon::isPresent(cell)) {
            tagsLog.error("collection loop path \"{}{}\" names no cell", COLLECTION_LOOP_PATH, fields);
            return false;
        }
        loop.add(cell);
    } else if (row) {
        loop.addRow(*row);
    } else {
        loop.addColumn(*col);
    }
    return true;
}

} // namespace tessaria::generators
