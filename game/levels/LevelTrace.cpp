/*
 * Checks, reads and writes the record of a played level. Text passes through the record reader and
 * then through problem(), so a trace obtained by read or parse has consistent click lists. Writing
 * does not run that check: a trace filled in by code is stored as it stands.
 */
#include "game/levels/LevelTrace.h"

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"

#include <algorithm>

namespace tessaria6::levels {

// Gives the first rule the trace breaks, or nothing when it keeps them all; the order matters, as
// later checks rely on earlier ones.
std::optional<std::string> LevelTrace::problem() const {
    if (level.empty()) return "the trace names no level file";
    if (seed < 0) return "the seed is negative";
    if (clicks.size() % 2 != 0) return "clicks holds " + std::to_string(clicks.size()) + " numbers, not a row and a column each";
    if (doorClicks.size() % 3 != 0)
        return "doorClicks holds " + std::to_string(doorClicks.size()) + " numbers, not a turn, a row and a column each";
    auto negative = [](int n) { return n < 0; };
    if (std::any_of(clicks.begin(), clicks.end(), negative) || std::any_of(doorClicks.begin(), doorClicks.end(), negative))
        return "a click has a negative number";
    if (std::any_of(rotations.begin(), rotations.end(), negative)) return "a rotation has a negative click count";
    // Equal neighbours pass, since several turns may precede the same click.
    if (!std::is_sorted(rotations.begin(), rotations.end())) return "the rotations are not in the order they were made";
    // The list is sorted by now, so its last entry is the largest and stands for all. With six
    // numbers in clicks there are three clicks, and a rotation may have a count of up to 3.
    if (!rotations.empty() && static_cast<std::size_t>(rotations.back()) > clicks.size() / 2)
        return "a rotation comes after the last click";
    if (outcome != WIN && outcome != LOSS) return "the outcome \"" + outcome + "\" is neither win nor loss";
    if (turns < 0) return "a negative number of turns";
    if (keys < 0) return "a negative number of spare keys";
    return std::nullopt;
}

LevelTrace LevelTrace::read(const platform::FileHandle& file) {
    if (!file.exists()) throw platform::Error(file.pathString(), "there is no such trace file");
    return parse(file.readText(), file.pathString());
}

// The source serves to name the text's origin in errors.
LevelTrace LevelTrace::parse(std::string_view text, std::string_view source) {
    LevelTrace trace = platform::json::readRecord<LevelTrace>(text, source);
    if (const auto problem = trace.problem()) throw platform::Error(std::string(source), *problem);
    return trace;
}

std::string LevelTrace::toText() const { return platform::json::writeRecord(*this); }

void LevelTrace::write(const platform::FileHandle& file) const {
    platform::writeMadeFile(file, toText());
}

} // namespace tessaria6::levels
