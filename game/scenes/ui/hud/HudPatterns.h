#pragma once
// Every pattern of the message table that the interface fills with figures, with the kinds of the
// figures it fills it with. The game checks them when the table loads, so a mistyped pattern is
// reported once, by key, before any board shows it; the components then fill them through the
// checked formatter, which never hands a pattern to printf.

#include "game/strings/MessageBase.h"
#include "platform/core/Format.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::scenes::ui::hud {

struct PatternUse {
    std::string_view key;
    // One argument of each kind the component passes, in its order.
    std::vector<platform::FormatArg> sample;
    // The pattern the game ships for the key: it fills the figures when the table's does not fit.
    std::string_view builtIn;
};

// The interface's patterns, one entry per key.
const std::vector<PatternUse>& messagePatterns();

// The built-in pattern of a key, empty for a key the interface does not fill with figures.
std::string_view builtInPattern(std::string_view key);

// One line per pattern of the table that does not fit its arguments ("key 'k': pattern 'p': cause").
// A key the table lacks is not a pattern fault (the key itself is shown).
std::vector<std::string> checkMessagePatterns(const MessageBase& messages);

// Logs every such line as an error naming the table's file; answers how many there were.
int reportMessagePatterns(const MessageBase& messages, std::string_view source);

} // namespace tessaria6::scenes::ui::hud
