/*
 * Makes one pass over the level files and gathers the rows of each table in a text of its own,
 * joined only at the end. Stars, keys and doors are numbered by counters that run on across files,
 * so the order of the files and of the triggers within them decides the names. A file left out is
 * dropped before it touches a counter or a table, and so leaves no gap in the numbering.
 */
#include "game/scenes/board/LevelDump.h"

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelTags.h"
#include "game/campaign/Level.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <utility>
#include <vector>

namespace tessaria6::scenes {

namespace {

std::string_view kindName(LevelKind kind) {
    for (const auto& constant : platform::json::EnumTraits<LevelKind>::constants())
        if (constant.value == kind) return constant.name;
    // A kind without a listed constant is written as a normal level.
    return "Normal";
}

bool setsEnemyColumn(const LevelQyr& level) {
    // One matching tag is enough; a tag that matches no keyword gives null and is passed over.
    for (const std::string& tag : level.tags) {
        const levels::LevelTags::Keyword* keyword = levels::LevelTags::match(tag);
        if (keyword != nullptr && keyword->kind == levels::LevelTags::Kind::ENEMY_COLUMN) return true;
    }
    return false;
}

struct Place {
    int row;
    int col;
};

} // namespace

std::string LevelDump::dump(const platform::FileHandle& folder, std::ostream& errors) {
    std::string stars, keys, doors, bags;
    std::vector<std::pair<int, std::vector<std::string>>> chapters;
    std::vector<std::pair<int, int>> bagLevels;
    int starNumber = 0, keyNumber = 0, doorNumber = 0, read = 0;

    for (const platform::FileHandle& file : folder.list(".json")) {
        const std::string name = file.nameWithoutExtension();
        const auto separator = name.find(NAME_SEPARATOR);
        // The name must hold exactly one separator: "3-7" goes on, while "notes" and "3-7-old" are
        // skipped without a word. Only a name of the right shape whose parts are no numbers, such
        // as "3-x", is reported.
        if (separator == std::string::npos || name.find(NAME_SEPARATOR, separator + 1) != std::string::npos) continue;
        const auto chapter = platform::text::toInt(std::string_view(name).substr(0, separator));
        const auto sublevel = platform::text::toInt(std::string_view(name).substr(separator + NAME_SEPARATOR.size()));
        if (!chapter || !sublevel) {
            errors << file.name() << ": the name is no chapter and level, left out\n";
            continue;
        }
        // Checked before the file is read, so a broken file beyond the regular levels raises no
        // message.
        if (*sublevel > Level::getMaxRegularSublevel()) continue;
        LevelQyr level;
        try {
            level = LevelQyr::read(file);
        } catch (const platform::Error& e) {
            errors << e.what() << ", left out\n";
            continue;
        }
        ++read;
        const int c = *chapter, s = *sublevel;

        // Collected per level first, because the level's own row needs its stars before it can be
        // written.
        int levelStars = 0;
        std::vector<Place> levelKeys, levelDoors;
        // Hidden triggers count like visible ones and come after them, so a level's visible keys
        // get the lower numbers. A lucky golden is listed once per trigger: two in one level give
        // two rows.
        for (const auto* set : {&level.triggers, &level.hiddenTriggers})
            for (const auto& triplet : *set) {
                const auto trigger = triplet.getTrigger();
                if (!trigger) continue;
                if (*trigger == tessaria::boards::Trigger::STAR) ++levelStars;
                else if (*trigger == tessaria::boards::Trigger::KEY) levelKeys.push_back({triplet.row, triplet.col});
                else if (*trigger == tessaria::boards::Trigger::LOCKED_DOOR) levelDoors.push_back({triplet.row, triplet.col});
                else if (*trigger == tessaria::boards::Trigger::LUCKY_GOLDEN) bagLevels.emplace_back(c, s);
            }

        auto chapterLines = std::find_if(chapters.begin(), chapters.end(), [&](const auto& entry) { return entry.first == c; });
        // Chapters stay in the order they are first met, without sorting. The iterator is taken
        // anew from `insert`, since growing the vector makes the old one invalid.
        if (chapterLines == chapters.end()) chapterLines = chapters.insert(chapters.end(), {c, {}});

        // A tag for an enemy column overrides the file's kind field.
        const std::string_view kind = setsEnemyColumn(level) ? kindName(LevelKind::Floaters) : kindName(level.kind);
        std::string starNames;
        // With `starNumber` at 4, a level with two stars adds the rows _5 and _6 and collects the
        // names "_5,_6" for its own row.
        for (int i = 0; i < levelStars; ++i) {
            ++starNumber;
            if (!starNames.empty()) starNames += ",";
            starNames += fmt::format("_{}", starNumber);
            stars += fmt::format("        {{\"_{}\", {}, {}}},\n", starNumber, c, s);
        }
        for (const Place& key : levelKeys)
            keys += fmt::format("        {{\"_{}\", {}, {}, {}, {}}},\n", ++keyNumber, c, s, key.row, key.col);
        for (const Place& door : levelDoors)
            doors += fmt::format("        {{\"_{}\", {}, {}, {}, {}}},\n", ++doorNumber, c, s, door.row, door.col);
        // Level 7 of chapter 3 gets the name _3_7, and `Star::NONE` when it has no star.
        chapterLines->second.push_back(
            levelStars > 0
                ? fmt::format("        {{\"_{}_{}\", {}, {}, LevelKind::{}, Star::{}}},", c, s, c, s, kind, starNames)
                : fmt::format("        {{\"_{}_{}\", {}, {}, LevelKind::{}, Star::NONE}},", c, s, c, s, kind));
    }
    for (const auto& [c, s] : bagLevels) bags += fmt::format("        {{{}, {}}},\n", c, s);

    std::string out;
    out += "// Stars (Star.h)\n" + stars + fmt::format("// {} stars\n\n", starNumber);
    out += "// Keys (Key.h)\n" + keys + "\n";
    out += "// Locked doors (LockedDoor.h)\n" + doors + "\n";
    out += "// Lucky golden bags\n" + bags + fmt::format("// {} bags\n\n", bagLevels.size());
    out += "// Levels (Level.h)\n";
    for (const auto& [c, lines] : chapters) {
        out += "\n";
        for (const std::string& line : lines) out += line + "\n";
    }
    out += fmt::format("\n// {} level files read\n", read);
    return out;
}

} // namespace tessaria6::scenes
