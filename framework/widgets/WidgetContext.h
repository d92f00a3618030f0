#pragma once
// What every stage widget of a run shares: the asset registry, the default skin (its styles and
// its placeholder), the built-in font, the frame clock, the display's random source, the asset
// refresher in use and the gizmo factory. One per run (the application's hub owns it); widgets
// keep a reference, so it must outlive them. Nothing here is global: several contexts may live
// side by side (tests, tools).

#include "framework/app/assets/IAssets.h"
#include "framework/widgets/FrameClock.h"
#include "framework/widgets/Gizmo.h"
#include "framework/widgets/SuperWidgetAssetRefresher.h"

#include <memory>

namespace platform {
class Random;
}
namespace platform::gfx {
class AtlasRegion;
class BitmapFont;
} // namespace platform::gfx
namespace platform::ui {
class Skin;
}

namespace zoltra::widgets {

class WidgetContext {
public:
    struct Options {
        // No OpenGL: the built-in font gets a detached page (headless tests and tools).
        bool detached = false;
    };

    WidgetContext(app::assets::IAssets& assets, platform::ui::Skin& defaultSkin, const FrameClock& clock,
                  platform::Random& random, Options options);
    WidgetContext(app::assets::IAssets& assets, platform::ui::Skin& defaultSkin, const FrameClock& clock,
                  platform::Random& random)
        : WidgetContext(assets, defaultSkin, clock, random, Options{}) {}
    ~WidgetContext();
    WidgetContext(const WidgetContext&) = delete;
    WidgetContext& operator=(const WidgetContext&) = delete;

    app::assets::IAssets& assets() const { return assets_; }
    platform::ui::Skin& defaultSkin() const { return skin_; }
    const FrameClock& clock() const { return clock_; }
    // The display's source: particle effects and random frame orders.
    platform::Random& random() const { return random_; }

    // The built-in font, shared by every widget that names the reserved font (made on first use;
    // its name is the reserved font name).
    platform::gfx::BitmapFont& defaultBitmapFont();
    // The skin's placeholder drawable and its region (the frame of an animation without frames).
    properties::DrawableRef placeholder() const;
    platform::gfx::AtlasRegion& placeholderRegion() const;

    // The refresher in use: the default one unless setEmpty was called.
    const SuperWidgetAssetRefresher& refresher() const { return *current_; }
    void setDefault() { current_ = &default_; }
    void setEmpty() { current_ = &empty_; }

    Gizmo::Factory& gizmos() { return gizmos_; }

private:
    app::assets::IAssets& assets_;
    platform::ui::Skin& skin_;
    const FrameClock& clock_;
    platform::Random& random_;
    Options options_;
    std::unique_ptr<platform::gfx::BitmapFont> defaultFont_;
    SuperWidgetAssetRefresher default_;
    SuperWidgetAssetRefresher::Empty empty_;
    const SuperWidgetAssetRefresher* current_ = &default_;
    Gizmo::Factory gizmos_;
};

} // namespace zoltra::widgets
