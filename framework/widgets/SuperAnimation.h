#pragma once
// The stage widget kind ANIMATION: a frame animation built from a stage file, which keeps the
// image name its frames came from so that a refresh can find them again.
//
// Properties: name, x, y, width, height, frames, offsets (after frames), frameDuration,
// playMode, color, flipX, flipY, scale, rotation, visible.

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/SuperWidget.h"

#include <string>

namespace zoltra::widgets {

class SuperAnimation : public SuperWidgetBase<SuperAnimation, SuperAnimationBase> {
public:
    static constexpr float DEFAULT_FRAME_DURATION = 0.3f;

    // One frame, the default skin's placeholder, for 0.3 s.
    explicit SuperAnimation(WidgetContext& context);
    SuperAnimation(WidgetContext& context, float frameDuration, platform::gfx::TextureRegion* region);
    SuperAnimation(WidgetContext& context, float frameDuration, const Regions& regions,
                   platform::fx::PlayMode mode = platform::fx::PlayMode::NORMAL);
    SuperAnimation(WidgetContext& context, TextureRegionAnimation animation,
                   platform::fx::PlayMode mode = platform::fx::PlayMode::NORMAL);

    static const properties::PropertySet& propertySet();
    static const SuperType& type();

    const std::string& getImageName() const { return imageName; }
    void setImageName(std::string name) { imageName = std::move(name); }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    void onAutoSize() override;
    // Finds the frames again by image name; without them the placeholder and the empty name.
    void onAssetsRefreshed(app::assets::IAssets& assets) override;

private:
    static properties::PropertySet createPropertySet();

    std::string imageName;
};

} // namespace zoltra::widgets
