/*
 * Reads a level record from JSON text and writes it back, leaving the member-by-member work to the
 * JSON record functions. Loading from a file and parsing a string share one path, and both ways of
 * saving write the same text atomically.
 */
#include "game/levelfile/LevelQyr.h"

#include "platform/core/Error.h"
#include "platform/core/json/Record.h"

namespace tessaria6 {

LevelQyr LevelQyr::read(const platform::FileHandle& file) {
    if (!file.exists()) throw platform::Error(file.pathString(), "there is no such level file");
    return parse(file.readText(), file.pathString());
}

LevelQyr LevelQyr::parse(std::string_view text, std::string_view source) {
    return platform::json::readRecord<LevelQyr>(text, source);
}

std::string LevelQyr::toText() const { return platform::json::writeRecord(*this); }

std::optional<std::string> LevelQyr::negativeGoal() const {
    // Goals of every kind are checked, and the number in the message counts from 1 in list order.
    for (std::size_t i = 0; i < goals.size(); ++i)
        if (const int required = goals[i]->getRequiredScaleCount(); required < 0)
            return "goal " + std::to_string(i + 1) + " has the requiredCount " + std::to_string(required) +
                   "; a goal asks for 0 or more cells";
    return std::nullopt;
}

void LevelQyr::write(const platform::FileHandle& file) const {
    file.parent().mkdirs();
    platform::writeAtomically(file, toText());
}

void LevelQyr::write(const platform::FileHandle& file, platform::AtomicWriteOptions options) const {
    // Checked before anything is written, so a mistyped folder gives an error instead of a new
    // folder.
    if (!file.parent().isDirectory())
        throw platform::Error(file.pathString(), "its folder does not exist; no folder is made for it");
    platform::writeAtomically(file, toText(), options);
}

} // namespace tessaria6
