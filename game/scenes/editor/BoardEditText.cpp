/*
 * Turns the collect goals, generators and tags of a level record into single lines of text and
 * reads such lines back. Each apply function replaces its own part of the record whole, so what
 * the text leaves out is gone from the level. The goal text ends in a separator, which does no
 * harm on the way back because split drops empty parts at the end.
 */
#include "game/scenes/editor/BoardEditText.h"

#include "series/boards/GoalGenericCollect.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessaria6::scenes::BoardEditText {

using tessaria::boards::Goal;
using tessaria::boards::GoalCollect;
using tessaria::boards::ScaleKind;
using tessaria::generators::GeneratorType;

// With a comma as separator, "a,,b,," gives a, an empty part and b: only the empty parts at the
// end are dropped. Empty text gives no parts, and an empty separator gives the whole text as one
// part.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
    } else {
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
            parts.emplace_back(text.substr(from, at - from));
        parts.emplace_back(text.substr(from));
    }
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

std::string trim(std::string_view text) {
    // The casts to unsigned char matter, because isspace and iscntrl are undefined for negative
    // char values.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += LIST_SEPARATOR;
        text += names[i];
    }
    return text;
}

std::vector<std::string> trimmedParts(std::string_view text) {
    std::vector<std::string> parts;
    for (const std::string& part : split(text, LIST_SEPARATOR))
        if (std::string trimmed = trim(part); !trimmed.empty()) parts.push_back(std::move(trimmed));
    return parts;
}

} // namespace

std::string collectGoalsText(const LevelQyr& level) {
    std::string text;
    for (const auto& goal : level.goals) {
        if (goal->getKind() != Goal::Kind::COLLECT) continue;
        text += goal->getScaleKind().name();
        text += PAIR_SEPARATOR;
        text += std::to_string(goal->getRequiredScaleCount());
        text += LIST_SEPARATOR;
    }
    return text;
}

// Parses everything first and changes the level afterwards. An entry without exactly two parts is
// passed over silently; one with a bad colour or count is logged and skipped.
void applyCollectGoals(LevelQyr& level, std::string_view text, const platform::Logger& log) {
    std::vector<std::unique_ptr<Goal>> collect;
    for (const std::string& entry : split(text, LIST_SEPARATOR)) {
        const std::vector<std::string> parts = split(entry, PAIR_SEPARATOR);
        if (parts.size() != 2) continue;
        const std::optional<ScaleKind> kind = ScaleKind::valueOf(parts[0]);
        int count = 0;
        const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), count);
        // The whole part has to be a number above 0: 12 passes, 12x stops short of the end, and 0
        // fails the count.
        const bool decimal = error == std::errc() && end == parts[1].data() + parts[1].size() && count > 0 &&
                             std::isdigit(static_cast<unsigned char>(parts[1].front()));
        if (!kind || *kind == ScaleKind::NONE || !decimal) {
            log.info("warning: the collect goal \"{}\" is not a colour and a positive count; skipped", entry);
            continue;
        }
        collect.push_back(std::make_unique<GoalCollect>(*kind, count));
    }
    // Goals of other kinds stay in their order, and the new collect goals follow them. Text
    // without a usable entry leaves the level with no collect goal.
    std::erase_if(level.goals, [](const auto& goal) { return goal->getKind() == Goal::Kind::COLLECT; });
    for (auto& goal : collect) level.goals.push_back(std::move(goal));
}

std::string generatorsText(const LevelQyr& level) {
    std::vector<std::string> names;
    for (const GeneratorType generator : level.generators) names.emplace_back(generator.name());
    return joined(names);
}

void applyGenerators(LevelQyr& level, std::string_view text, const platform::Logger& log) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    level.generators.clear();
    for (const std::string& part : trimmedParts(text)) {
        const auto found = std::find_if(GeneratorType::VALUES.begin(), GeneratorType::VALUES.end(),
                                        [&](GeneratorType type) { return lower(type.name()) == lower(part); });
        // None is one of the type's own values, yet it is refused here like an unknown name.
        if (found == GeneratorType::VALUES.end() || *found == GeneratorType::None) {
            log.info("warning: \"{}\" names no generator; skipped", part);
            continue;
        }
        level.generators.push_back(*found);
    }
}

std::string tagsText(const LevelQyr& level) { return joined(level.tags); }

void applyTags(LevelQyr& level, std::string_view text) { level.tags = trimmedParts(text); }

} // namespace tessaria6::scenes::BoardEditText
