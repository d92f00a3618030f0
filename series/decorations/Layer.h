#pragma once
// One of the level's animation layers: a plain scene-graph group that the level hub creates on
// the board stage (the first one holds the board view). Decorations add their surrogates,
// effects and plain timed actions to it, and some shake it.
//
// Declared here until the level hub, which owns the layers, is built; it adds nothing to a group.

#include "platform/scene/Group.h"

namespace tessaria::actors {

class Layer : public platform::scene::Group {};

} // namespace tessaria::actors
