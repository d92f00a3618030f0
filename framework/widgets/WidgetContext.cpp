/*
 * Holds what the widgets of a run share and makes the built-in font on the first request. Both
 * refreshers reach that font through a callback into defaultBitmapFont, so one object serves them
 * all.
 */
#include "framework/widgets/WidgetContext.h"

#include "framework/widgets/WidgetKeys.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Skin.h"

namespace zoltra::widgets {

// The callbacks capture this, which stays valid because the context cannot be copied. defaultFont_
// is declared before the refreshers, so it is initialised before them and destroyed after them.
WidgetContext::WidgetContext(app::assets::IAssets& assets, platform::ui::Skin& defaultSkin, const FrameClock& clock,
                             platform::Random& random, Options options)
    : assets_(assets), skin_(defaultSkin), clock_(clock), random_(random), options_(options),
      default_(defaultSkin, [this]() -> platform::gfx::BitmapFont& { return defaultBitmapFont(); }),
      empty_(defaultSkin, [this]() -> platform::gfx::BitmapFont& { return defaultBitmapFont(); }) {}

// Defined here because unique_ptr needs the complete BitmapFont to delete it, and the header only
// forward-declares that class.
WidgetContext::~WidgetContext() = default;

platform::gfx::BitmapFont& WidgetContext::defaultBitmapFont() {
    if (!defaultFont_) {
        defaultFont_ = platform::gfx::BitmapFont::createDefault(options_.detached);
        defaultFont_->setName(std::string(keys::DEFAULT_FONT));
    }
    return *defaultFont_;
}

properties::DrawableRef WidgetContext::placeholder() const { return properties::borrowed(skin_.getPlaceholder()); }

platform::gfx::AtlasRegion& WidgetContext::placeholderRegion() const {
    // Shared with the skin like every atlas region: animations point at it and never change it
    // for longer than one draw.
    return const_cast<platform::gfx::AtlasRegion&>(skin_.getPlaceholderRegion());
}

} // namespace zoltra::widgets
