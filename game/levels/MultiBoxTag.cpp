/*
 * Reads the argument of a multi-box tag in two steps: split cuts it into entries, and parse turns
 * one entry into numbers and a message key, or refuses it with a cause. What split answers are
 * views into the caller's text, valid only while that text lives, whereas a parsed entry owns its
 * strings. A number outside its enumeration does not make parse fail; outOfRange reports it
 * afterwards.
 */
#include "game/levels/MultiBoxTag.h"

#include "game/levels/LevelTags.h"
#include "platform/core/Text.h"

namespace tessaria6::levels {

namespace {

using platform::text::toInt;
using platform::text::trimBlanks;
// Keeps empty parts, so that positions count: "a;;b" cut at ";" gives "a", an empty part and "b",
// and an empty text gives one empty part. The separator must not be empty, or start would stop
// advancing.
std::vector<std::string_view> cut(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + separator.size();
    }
}

} // namespace

std::vector<std::string_view> MultiBoxEntry::split(std::string_view parameters) {
    std::vector<std::string_view> entries;
    for (std::string_view entry : cut(parameters, LevelTags::MULTI_BOX_ENTRY_SEPARATOR))
        if (!trimBlanks(entry).empty()) entries.push_back(entry);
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
    // The exact count is settled before any field is indexed; fields[3] and numbers[i] below rely
    // on it.
    if (static_cast<int>(fields.size()) != LevelTags::MULTI_BOX_FIELDS)
        return fail(std::to_string(fields.size()) + " fields where " + std::to_string(LevelTags::MULTI_BOX_FIELDS) +
                    " are needed");
    MultiBoxEntry entry;
    const std::vector<std::string_view> looks = cut(fields[0], LevelTags::INNER_SEPARATOR);
    if (looks.size() > entry.looks.size()) return fail("more than three numbers for style, size and picture");
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // A blank part keeps its 0: "2,,5" gives style 2, size 0 and picture 5.
        if (trimBlanks(looks[i]).empty()) continue;
        const auto value = toInt(trimBlanks(looks[i]));
        if (!value) return fail("'" + std::string(looks[i]) + "' is not a number");
        entry.looks[i] = *value;
    }
    // One slot for each field by position, so a change in the order or number of fields must
    // change this table too. The null slots are read elsewhere: 0 holds the looks, 3 the message
    // key.
    int* const numbers[] = {nullptr,           &entry.displayStyle, &entry.updateStyle,      nullptr,
                            &entry.locationStyle, &entry.first,      &entry.second,           &entry.closeButtonStyle,
                            &entry.closeAction,   &entry.dependency};
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (numbers[i] == nullptr) continue;
        const auto value = toInt(trimBlanks(fields[i]));
        if (!value) return fail("field " + std::to_string(i + 1) + " '" + std::string(fields[i]) + "' is not a number");
        *numbers[i] = *value;
    }
    entry.messageKey = std::string(trimBlanks(fields[3]));
    if (entry.messageKey.empty()) return fail("no message key");
    entry.text = std::string(text);
    return entry;
}

// With STYLES at 7, a style of 6 passes and 7 is reported. The fields first and second have no
// count and are not tested.
std::vector<MultiBoxEntry::OutOfRange> MultiBoxEntry::outOfRange() const {
    const OutOfRange fields[] = {{"style", looks[0], STYLES},
                                 {"size", looks[1], SIZES},
                                 {"picture", looks[2], PICTURES},
                                 {"display style", displayStyle, DISPLAY_STYLES},
                                 {"update style", updateStyle, UPDATE_STYLES},
                                 {"location style", locationStyle, LOCATION_STYLES},
                                 {"close buttons", closeButtonStyle, CLOSE_BUTTON_STYLES},
                                 {"close action", closeAction, CLOSE_ACTIONS},
                                 {"condition", dependency, DEPENDENCIES}};
    std::vector<OutOfRange> found;
    for (const OutOfRange& field : fields)
        if (field.value < 0 || field.value >= field.count) found.push_back(field);
    return found;
}

} // namespace tessaria6::levels
