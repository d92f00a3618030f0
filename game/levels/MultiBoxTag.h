#pragma once
// The entries of a level's multi-box tag (LevelTags.h): one per tip box, apart by the entry
// separator, each of ten fields apart by the field separator:
//   style,size,picture ; display ; update ; message key ; location style ; first ; second ;
//   close buttons ; close action ; condition
// Every field but the key is a decimal number; the first holds up to three numbers apart by the
// inner separator, a missing one 0. The numbers are the ordinals of the tip's enumerations, read
// by the interface (an ordinal out of range stands there for the first value; `outOfRange` names
// them, for the level's log).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::levels {

struct MultiBoxEntry {
    // Style, size and picture.
    std::array<int, 3> looks{0, 0, 0};
    int displayStyle = 0;
    int updateStyle = 0;
    std::string messageKey;
    int locationStyle = 0;
    int first = 0, second = 0;
    int closeButtonStyle = 0;
    int closeAction = 0;
    int dependency = 0;
    // The entry as the tag wrote it, for log lines.
    std::string text;

    // How many values the enumeration of each numbered field has, as the interface's tables do.
    static constexpr int STYLES = 7, SIZES = 4, PICTURES = 7, DISPLAY_STYLES = 5, UPDATE_STYLES = 9,
                         LOCATION_STYLES = 5, CLOSE_BUTTON_STYLES = 3, CLOSE_ACTIONS = 2, DEPENDENCIES = 6;

    struct OutOfRange {
        std::string_view field;
        int value;
        // The values run from 0 to `count` - 1.
        int count;
    };
    // The numbered fields whose value names no value of their enumeration, in field order.
    std::vector<OutOfRange> outOfRange() const;

    // One entry, or none with the cause in `cause` when it cannot be read.
    static std::optional<MultiBoxEntry> parse(std::string_view text, std::string* cause = nullptr);
    // The tag's argument cut into entries, blank ones left out.
    static std::vector<std::string_view> split(std::string_view parameters);
};

} // namespace tessaria6::levels
