#pragma once
// The framework's view of a scene file's record: the stages, music, sounds and levels the scene
// needs, and the parent scene files it inherits them from.

#include "framework/app/assets/custom/Dependencies.h"

#include <string>
#include <vector>

namespace zoltra::app::assets::custom {

class Scene {
public:
    virtual ~Scene() = default;
    // Levels, then stages, music and sounds, each list present even when empty.
    virtual Dependencies getDependencies() const = 0;
    virtual const std::vector<std::string>& getParents() const = 0;
    // Merges a parent record (of the same type) into this one.
    virtual void inherit(const Scene& parent) = 0;
};

} // namespace zoltra::app::assets::custom
