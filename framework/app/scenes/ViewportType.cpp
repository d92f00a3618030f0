/*
 * Makes a new viewport, owned by the caller, for a constant's ordinal.
 */
#include "framework/app/scenes/ViewportType.h"

namespace zoltra::app::scenes {

std::unique_ptr<platform::gfx::Viewport> ViewportType::create(float width, float height) const {
    using namespace platform::gfx;
    switch (ordinal()) {
    case 0:
    case 1: return std::make_unique<StretchViewport>(width, height);
    case 2: return std::make_unique<FitViewport>(width, height);
    case 3: return std::make_unique<FillViewport>(width, height);
    case 4: return std::make_unique<ScreenViewport>();
    // EXTEND, ordinal 5, has no case of its own; default also ensures a return.
    default: return std::make_unique<ExtendViewport>(width, height);
    }
}

} // namespace zoltra::app::scenes
