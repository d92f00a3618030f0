#pragma once
// The asset files a widget object names, found from its parsed JSON by the same members and
// rules the builder reads them with (children included): what a stage file must have loaded
// before its widgets are built.
//
//   fonts      the font member of labels and text buttons (not the reserved built-in name)
//   atlases    the image members of images and buttons, the frames of animations (the atlas
//              part of each image name; not the empty image name)
//   effects    the effect member of particle widgets (not the empty name)
//
// Paths are below the resources root ("fonts/title-48.fnt", "images/ui/ui.atlas",
// "particles/sparkle.json"), each once, in the order first named. A name that could leave the
// resources folder, an image name without a separator, or a widget object whose class names no
// kind throws platform::Error (no file: the caller names it).

#include "platform/core/json/Value.h"

#include <string>
#include <vector>

namespace zoltra::widgets {

struct WidgetDependencies {
    std::vector<std::string> fonts;
    std::vector<std::string> atlases;
    std::vector<std::string> effects;

    // Adds what one widget object (and its children) names.
    void add(const platform::json::Value& widget);
    static WidgetDependencies of(const platform::json::Value& widget);
};

} // namespace zoltra::widgets
