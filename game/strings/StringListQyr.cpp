/*
 * Joins, logs and serves lines by index, with a fallback for an index out of range.
 */
#include "game/strings/StringListQyr.h"

#include "platform/core/Log.h"

namespace tessaria6 {

std::string StringListQyr::asLine() const {
    std::string joined;
    // The last line gets a separator too.
    for (const std::string& line : list) joined.append(line).append(LINE_SEPARATOR);
    return joined;
}

void StringListQyr::dump() const { platform::Logger("StringListQyr").info("{}", asLine()); }

const std::string& StringListQyr::get(int index) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string fallback(FALLBACK_LINE);
    if (index < 0 || index >= size()) return fallback;
    return list[static_cast<std::size_t>(index)];
}

} // namespace tessaria6
