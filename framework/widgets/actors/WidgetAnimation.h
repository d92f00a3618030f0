#pragma once
// An image widget that can also play a frame animation over its picture: the frame is drawn at
// its own pixel size, centred in the widget, and the animation's clock advances by the frame
// time on every draw.

#include "framework/widgets/FrameClock.h"
#include "framework/widgets/properties/PropertyValue.h"
#include "platform/fx/Animation.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string>

namespace zoltra::actors {

class WidgetAnimation : public platform::ui::Image {
public:
    WidgetAnimation(widgets::properties::DrawableRef drawable, const widgets::FrameClock& clock);

    // Stores both and restarts the clock.
    void setAnimation(platform::fx::Animation animation, std::string regionName);
    // The animation's region name when an animation is set, else the drawable's name.
    std::string getRegionName() const;
    bool isDrawable() const { return animation.has_value() || getDrawable() != nullptr; }
    float getStateTime() const { return stateTime; }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;

private:
    widgets::properties::DrawableRef drawableRef;
    const widgets::FrameClock& clock;
    std::optional<platform::fx::Animation> animation;
    std::string animationRegionName;
    float stateTime = 0;
};

} // namespace zoltra::actors
