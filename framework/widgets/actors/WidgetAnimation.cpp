/*
 * Draws the image's drawable and, on top of it, the current frame of an optional animation,
 * centred in the actor. Time passes only in draws that show a frame.
 */
#include "framework/widgets/actors/WidgetAnimation.h"

#include "platform/gfx/SpriteBatch.h"
#include "platform/ui/Drawable.h"

namespace zoltra::actors {

WidgetAnimation::WidgetAnimation(widgets::properties::DrawableRef drawable, const widgets::FrameClock& frameClock)
    : Image(drawable.get()), drawableRef(std::move(drawable)), clock(frameClock) {}

void WidgetAnimation::setAnimation(platform::fx::Animation value, std::string regionName) {
    animation = std::move(value);
    animationRegionName = std::move(regionName);
    // A new animation starts from its first moment, not at the old one's time.
    stateTime = 0;
}

std::string WidgetAnimation::getRegionName() const {
    if (animation) return animationRegionName;
    return getDrawable() != nullptr ? getDrawable()->getName() : std::string();
}

void WidgetAnimation::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    Image::draw(batch, parentAlpha);
    if (!animation || animation->getFrameCount() == 0) return;
    const platform::gfx::TextureRegion* frame = animation->getKeyFrame(stateTime);
    stateTime += clock.getDeltaTime();
    // Cut to whole units: width 101 and a frame 32 wide give 50.5 - 16 = 34.5, so 34.
    const int offsetX = static_cast<int>(getWidth() / 2 - static_cast<float>(frame->regionWidth() / 2));
    const int offsetY = static_cast<int>(getHeight() / 2 - static_cast<float>(frame->regionHeight() / 2));
    batch.draw(*frame, getX() + static_cast<float>(offsetX), getY() + static_cast<float>(offsetY));
}

} // namespace zoltra::actors
