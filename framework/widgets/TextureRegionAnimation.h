#pragma once
// The frame animation of the animation widgets: the platform's animation over texture regions,
// with the ways the widgets make one. Also the names stage files give the play modes.

#include "platform/fx/Animation.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace zoltra::widgets {

class TextureRegionAnimation : public platform::fx::Animation {
public:
    using Regions = std::vector<platform::gfx::TextureRegion*>;

    TextureRegionAnimation() = default;
    TextureRegionAnimation(float frameDuration, platform::gfx::TextureRegion* region)
        : Animation(frameDuration, Regions{region}) {}
    TextureRegionAnimation(float frameDuration, const Regions& regions) : Animation(frameDuration, regions) {}
    TextureRegionAnimation(float frameDuration, const Regions& regions, platform::fx::PlayMode mode)
        : Animation(frameDuration, regions, mode) {}
    TextureRegionAnimation(float frameDuration, std::initializer_list<platform::gfx::TextureRegion*> regions)
        : Animation(frameDuration, Regions(regions)) {}
};

// "NORMAL", "REVERSED", "LOOP", "LOOP_REVERSED", "LOOP_PINGPONG", "LOOP_RANDOM".
std::string_view playModeName(platform::fx::PlayMode mode);
std::optional<platform::fx::PlayMode> playModeByName(std::string_view name);

} // namespace zoltra::widgets
