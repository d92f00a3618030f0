#pragma once
// The constants of the two fades between scenes: the outgoing scene dims to 20 % black, the
// incoming one comes up from 20 % black, about 0.2 s each way.

#include "platform/gfx/Color.h"

namespace zoltra::app::newscenes {

struct ISuperSceneTransition {
    static constexpr platform::gfx::Color FadeColor{0, 0, 0, 1};
    // The overlay's greatest opacity.
    static constexpr float FadeInLimit = 0.2f;
    // The opacity beyond which a fade-out ends.
    static constexpr float FadeOutLimit = 0.19f;
    // Below this opacity a fade-in ends.
    static constexpr float FadeInEnd = 0.001f;
};

} // namespace zoltra::app::newscenes
