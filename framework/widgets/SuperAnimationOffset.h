#pragma once
// The offsets text of frame animations in stage files: "(x0,x1,x2|y0,y1,y2)", one value per frame
// in each list (marks and separators in WidgetKeys.h). Numbers are written as the shortest text
// that reads back to the same float.

#include <string>
#include <string_view>
#include <vector>

namespace zoltra::widgets {

class SuperAnimationBase;

struct SuperAnimationOffset {
    static std::string formatOffsets(const std::vector<float>& xs, const std::vector<float>& ys);
    // Reads one value per frame of the widget into each of its offset lists. Throws
    // platform::Error (no file) for a text that is not of the form, a value that is not a number,
    // or a list that does not hold exactly one value per frame; the widget is left unchanged.
    static void unformatOffsets(std::string_view text, SuperAnimationBase& widget);

    // One list: values joined by the value separator (the empty-list text for none).
    static std::string offsetToString(const std::vector<float>& values);
    static std::vector<float> stringToOffset(std::string_view text);
};

} // namespace zoltra::widgets
