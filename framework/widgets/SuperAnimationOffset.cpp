/*
 * Converts per-frame offsets to and from the one-line text kept in stage files. Writing joins each
 * list and wraps the pair in the marks; reading checks the marks, cuts out the two lists, parses
 * them and compares their lengths with the widget's frame count. The widget is touched only after
 * all checks have passed, so the two setters come last.
 */
#include "framework/widgets/SuperAnimationOffset.h"

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/WidgetKeys.h"
#include "framework/widgets/properties/PropertyConverters.h"
#include "platform/core/Error.h"

#include <fmt/format.h>

namespace zoltra::widgets {

std::string SuperAnimationOffset::offsetToString(const std::vector<float>& values) {
    if (values.empty()) return std::string(keys::OFFSETS_EMPTY_LIST);
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += keys::OFFSETS_VALUE_SEPARATOR;
        text += fmt::format("{}", values[i]);
    }
    return text;
}

std::vector<float> SuperAnimationOffset::stringToOffset(std::string_view text) {
    std::vector<float> values;
    // Tested first because the loop below parses at least one value, even from an empty text.
    if (text == keys::OFFSETS_EMPTY_LIST) return values;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(keys::OFFSETS_VALUE_SEPARATOR, start);
        // For the last value end is npos, and substr cuts the oversized length down to the rest of
        // the text.
        values.push_back(properties::PropertyConverters::parseFloat(text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return values;
}

std::string SuperAnimationOffset::formatOffsets(const std::vector<float>& xs, const std::vector<float>& ys) {
    return std::string(1, keys::OFFSETS_OPEN) + offsetToString(xs) + keys::OFFSETS_MIDDLE + offsetToString(ys) +
           keys::OFFSETS_CLOSE;
}

void SuperAnimationOffset::unformatOffsets(std::string_view text, SuperAnimationBase& widget) {
    const std::size_t middle = text.find(keys::OFFSETS_MIDDLE);
    // The size test guards front() and back() against an empty text, and the last test refuses a
    // second middle mark.
    if (text.size() < 3 || text.front() != keys::OFFSETS_OPEN || text.back() != keys::OFFSETS_CLOSE ||
        middle == std::string_view::npos || text.find(keys::OFFSETS_MIDDLE, middle + 1) != std::string_view::npos)
        throw platform::Error("", "the offsets \"" + std::string(text) + "\" are not of the form " +
                                      keys::OFFSETS_OPEN + "x0" + keys::OFFSETS_VALUE_SEPARATOR + "x1" +
                                      keys::OFFSETS_MIDDLE + "y0" + keys::OFFSETS_VALUE_SEPARATOR + "y1" +
                                      keys::OFFSETS_CLOSE);
    // In "(1,2|3,4)", 9 characters long, the middle mark is at 4: the x list is 3 characters from
    // 1, the y list 9 - 4 - 2 = 3 characters from 5.
    const std::vector<float> xs = stringToOffset(text.substr(1, middle - 1));
    const std::vector<float> ys = stringToOffset(text.substr(middle + 1, text.size() - middle - 2));
    const auto frames = static_cast<std::size_t>(widget.getFrameCount());
    // Both lists are checked against the frames the widget has now. A widget without frames
    // accepts only two empty lists.
    if (xs.size() != frames || ys.size() != frames)
        throw platform::Error("", "the offsets \"" + std::string(text) + "\" hold " + std::to_string(xs.size()) +
                                      " x and " + std::to_string(ys.size()) + " y values for " +
                                      std::to_string(frames) + " frames (frames must come before offsets)");
    widget.setOffsetX(xs);
    widget.setOffsetY(ys);
}

} // namespace zoltra::widgets
