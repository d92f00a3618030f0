/*
 * Recognises a level tag by the keyword that begins it, cuts its argument into trimmed fields, and
 * turns an enemy column's argument into numbers. The fields are views into the caller's text, so
 * that text must outlive them. A column that cannot be built comes back as a reason in a string,
 * not as an exception.
 */
#include "game/levels/LevelTags.h"

#include "platform/core/Text.h"

#include <fmt/format.h>
#include <optional>

namespace tessaria6::levels {

using platform::text::toInt;
using platform::text::trimBlanks;

const LevelTags::Keyword* LevelTags::match(std::string_view tag) {
    for (const Keyword& keyword : KEYWORDS)
        if (tag.starts_with(keyword.text)) return &keyword;
    return nullptr;
}

// Empty fields are kept: "4;;4" gives "4", "" and "4", and an empty text gives one empty field, so
// the result always has a first element. The separator must not be empty, or the loop would never
// advance.
std::vector<std::string_view> LevelTags::split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = text.find(separator);
        fields.push_back(trimBlanks(text.substr(0, at)));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + separator.size());
    }
}

std::variant<LevelTags::EnemyColumn, std::string> LevelTags::parseEnemyColumn(std::string_view argument) {
    const std::vector<std::string_view> fields = split(argument, FIELD_SEPARATOR);
    std::size_t first = 0;
    EnemyColumn column;
    if (fields[0].find(TURN_MARKER) != std::string_view::npos) {
        const std::string_view limit = fields[0].substr(0, fields[0].find(TURN_MARKER));
        const std::optional<int> turns = toInt(trimBlanks(limit));
        // The marker must end the field: "12turns" and "12 turns" both give 12, while "12turnsx"
        // is refused.
        if (!turns || *turns < 1 || fields[0].substr(limit.size()) != TURN_MARKER)
            return std::string("has a turn limit that is not a positive number of turns");
        column.maxTurns = *turns;
        first = 1;
    }
    // An empty argument still splits into one empty field; skipping it leads to the message about
    // no enemies instead of one about an enemy named "".
    if (fields.size() == 1 && trimBlanks(fields[0]).empty()) first = 1;
    for (std::size_t i = first; i < fields.size(); ++i) {
        const std::optional<int> enemy = toInt(trimBlanks(fields[i]));
        if (!enemy || *enemy < 0 || *enemy > MAX_ENEMY)
            return fmt::format("names the enemy \"{}\"; enemies are numbered 0 to {}", fields[i], MAX_ENEMY);
        column.enemies.push_back(*enemy);
    }
    // A column without enemies would be won before the first move.
    if (column.enemies.empty()) return std::string("adds no enemy to the column");
    return column;
}

} // namespace tessaria6::levels
