#pragma once
// The framework's view of a stage layout file's record: the fonts, atlases and particle effects
// its widgets name, and the parent stage files it inherits widgets from.

#include "framework/app/assets/AssetConstants.h"
#include "framework/app/assets/custom/Dependencies.h"

#include <string>
#include <vector>

namespace zoltra::app::assets::custom {

class Stage {
public:
    virtual ~Stage() = default;
    // By kind in the order of first discovery; names as the widget converters fetch them.
    virtual Dependencies getDependencies() const = 0;
    virtual const std::vector<std::string>& getParents() const = 0;
    // Merges a parent record (of the same type) into this one.
    virtual void inherit(const Stage& parent) = 0;
};

} // namespace zoltra::app::assets::custom
