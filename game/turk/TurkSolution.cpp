/*
 * Turns a solution record into JSON text and back. On the way in, read passes the file's text to
 * parse, which fills the record and then asks problem whether it holds together. On the way out,
 * toText and write run no such check, so whoever builds a record must keep its lists in step.
 */
#include "game/turk/TurkSolution.h"

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"

#include <algorithm>

namespace tessaria6::turk {

using tessaria::boards::ScaleKind;

// Gives the first broken rule, or nothing. With chains of 3, 6 scales pass and need 12 numbers in
// hexagons, while 7 scales fail since 7 % 3 is 1. Empty lists pass.
std::optional<std::string> TurkSolution::problem() const {
    const std::size_t size = static_cast<std::size_t>(getPlayChainSize());
    if (playchain.size() % size != 0)
        return "playchain holds " + std::to_string(playchain.size()) + " scales, no whole number of chains of " +
               std::to_string(size);
    if (hexagons.size() != 2 * playchain.size())
        return "hexagons holds " + std::to_string(hexagons.size()) + " numbers for " +
               std::to_string(playchain.size()) + " scales (a row and a column each)";
    if (std::any_of(playchain.begin(), playchain.end(),
                    [](ScaleKind k) { return k == ScaleKind::NONE || k == ScaleKind::ANY; }))
        return "playchain deals a scale that is no colour";
    if (std::any_of(hexagons.begin(), hexagons.end(), [](int n) { return n < 0; }))
        return "hexagons holds a negative coordinate";
    if (victories < 0 || losses < 0 || overflows < 0) return "a negative count";
    return std::nullopt;
}

TurkSolution TurkSolution::read(const platform::FileHandle& file) {
    if (!file.exists()) throw platform::Error(file.pathString(), "there is no such solution file");
    return parse(file.readText(), file.pathString());
}

// The source is used only to name the text in errors.
TurkSolution TurkSolution::parse(std::string_view text, std::string_view source) {
    TurkSolution solution = platform::json::readRecord<TurkSolution>(text, source);
    if (const auto problem = solution.problem()) throw platform::Error(std::string(source), *problem);
    return solution;
}

std::string TurkSolution::toText() const { return platform::json::writeWholeRecord(*this); }

void TurkSolution::write(const platform::FileHandle& file) const {
    platform::writeMadeFile(file, toText());
}

} // namespace tessaria6::turk
