#pragma once
// Composite actions built from the stock ones; windows and scenes make things blink with them.

#include "platform/scene/Actions.h"

namespace tessaria::actions {

struct MetaAction {
    // Opaque at once, then `count` times: fade out over half of `duration` and back in over the
    // other half. Lasts count x duration seconds and leaves the actor opaque.
    static platform::scene::Pooled<platform::scene::SequenceAction> blink(const platform::scene::Actions& actions,
                                                                          float duration, int count);
};

} // namespace tessaria::actions
