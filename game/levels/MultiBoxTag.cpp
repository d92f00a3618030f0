#include "game/levels/MultiBoxTag.h"

#include "game/levels/LevelTags.h"

#include <charconv>

namespace tessaria6::levels {

namespace {
std::vector<std::string_view> cut(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + separator.size();
    }
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<int> number(std::string_view text) {
    text = trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

std::vector<std::string_view> MultiBoxEntry::split(std::string_view parameters) {
    std::vector<std::string_view> entries;
    for (std::string_view entry : cut(parameters, LevelTags::MULTI_BOX_ENTRY_SEPARATOR))
        if (!trim(entry).empty()) entries.push_back(entry);
    return entries;
}

std::optional<MultiBoxEntry> MultiBoxEntry::parse(std::string_view text, std::string* cause) {
    const auto fail = [cause](std::string why) -> std::optional<MultiBoxEntry> {
        if (cause != nullptr) *cause = std::move(why);
        return std::nullopt;
    };
    if (text.find(LevelTags::MULTI_BOX_FIELD_SEPARATOR) == std::string_view::npos)
        return fail("no field separator '" + std::string(LevelTags::MULTI_BOX_FIELD_SEPARATOR) + "'");
    const std::vector<std::string_view> fields = cut(text, LevelTags::MULTI_BOX_FIELD_SEPARATOR);
    if (static_cast<int>(fields.size()) != LevelTags::MULTI_BOX_FIELDS)
        return fail(std::to_string(fields.size()) + " fields where " + std::to_string(LevelTags::MULTI_BOX_FIELDS) +
                    " are needed");
    MultiBoxEntry entry;
    const std::vector<std::string_view> looks = cut(fields[0], LevelTags::INNER_SEPARATOR);
    if (looks.size() > entry.looks.size()) return fail("more than three numbers for style, size and picture");
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (trim(looks[i]).empty()) continue;
        const auto value = number(looks[i]);
        if (!value) return fail("'" + std::string(looks[i]) + "' is not a number");
        entry.looks[i] = *value;
    }
    int* const numbers[] = {nullptr,           &entry.displayStyle, &entry.updateStyle,      nullptr,
                            &entry.locationStyle, &entry.first,      &entry.second,           &entry.closeButtonStyle,
                            &entry.closeAction,   &entry.dependency};
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (numbers[i] == nullptr) continue;
        const auto value = number(fields[i]);
        if (!value) return fail("field " + std::to_string(i + 1) + " '" + std::string(fields[i]) + "' is not a number");
        *numbers[i] = *value;
    }
    entry.messageKey = std::string(trim(fields[3]));
    if (entry.messageKey.empty()) return fail("no message key");
    return entry;
}

} // namespace tessaria6::levels
