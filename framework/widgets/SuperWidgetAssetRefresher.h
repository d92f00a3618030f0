#pragma once
// Turns asset names into asset objects for widgets: a drawable from an atlas region name, and a
// widget's font, image or particle effect re-resolved by name from the asset registry (after its
// contents changed, or when the builder reads a stage file). Widgets keep the names beside the
// objects; the refresher works from those names, a lookup and the widget's accessors, so one
// routine serves every kind and every state.
//
// Holds: SuperWidgetAssetRefresher (the default behaviour), its empty variant (does nothing),
// and SuperWidgetAssetRefresher::Lookup.
//
// Missing assets are no error: an image state falls back to the skin's placeholder with the
// empty image name, a particle widget runs its missing action and takes the empty name, a font
// becomes the built-in font. Bad names are: an image name without a separator, or a numbered
// region whose index is not a whole number or is negative, throw platform::Error (no file: the
// caller names it).

#include "framework/app/assets/IAssets.h"
#include "framework/widgets/properties/PropertyValue.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::gfx {
class BitmapFont;
class TextureAtlas;
} // namespace platform::gfx
namespace platform::ui {
class Skin;
}

namespace zoltra::widgets {

class SuperWidgetAssetRefresher {
public:
    // Fetches assets of the registry: only those that are loaded (none for the rest), or such
    // that must be loaded (the fetch throws for the rest).
    class Lookup {
    public:
        static Lookup ifLoaded(const app::assets::IAssets& assets) { return Lookup(assets, false); }
        static Lookup mustBeLoaded(const app::assets::IAssets& assets) { return Lookup(assets, true); }

        template <class T> T* fetch(std::string_view id, const app::assets::IAssetType& kind) const {
            return mustBeLoaded_ ? &assets_->get<T>(id, kind) : assets_->getIfLoaded<T>(id, kind);
        }
        const app::assets::IAssets& assets() const { return *assets_; }

    private:
        Lookup(const app::assets::IAssets& assets, bool mustBeLoaded) : assets_(&assets), mustBeLoaded_(mustBeLoaded) {}
        const app::assets::IAssets* assets_;
        bool mustBeLoaded_;
    };

    template <class T> using Getter = std::function<T()>;
    template <class T> using Setter = std::function<void(T)>;
    using Action = std::function<void()>;

    // `skin` gives the placeholder drawable; `defaultFont` the built-in font. Both outlive it.
    SuperWidgetAssetRefresher(platform::ui::Skin& skin, std::function<platform::gfx::BitmapFont&()> defaultFont);
    virtual ~SuperWidgetAssetRefresher() = default;

    // A drawable for the region of that name ("region", or "region#2" for one numbered region
    // of a sequence: an index past the end takes the last), or none.
    virtual properties::DrawableRef makeDrawable(platform::gfx::TextureAtlas& atlas, std::string_view name) const;
    virtual void refreshFont(const Lookup& lookup, const Getter<platform::gfx::BitmapFont*>& getFont,
                             const Setter<platform::gfx::BitmapFont*>& setFont) const;
    virtual void refreshImage(const Lookup& lookup, const Getter<properties::DrawableRef>& getDrawable,
                              const Setter<properties::DrawableRef>& setDrawable,
                              const Getter<std::string>& getImageName, const Setter<std::string>& setImageName) const;
    virtual void refreshParticles(const Lookup& lookup, const Setter<platform::fx::ParticleEffect>& setEffect,
                                  const Getter<std::string>& getEffectName, const Setter<std::string>& setEffectName,
                                  const Action& onMissing, const Action& onLoaded) const;

    // The skin's placeholder, the one drawable every missing image shows.
    properties::DrawableRef placeholder() const;
    bool isPlaceholder(const properties::DrawableRef& drawable) const;

    // The refresher that changes nothing: makeDrawable gives none, the refreshes do nothing.
    class Empty;

protected:
    platform::ui::Skin& skin_;
    std::function<platform::gfx::BitmapFont&()> defaultFont_;
};

class SuperWidgetAssetRefresher::Empty final : public SuperWidgetAssetRefresher {
public:
    using SuperWidgetAssetRefresher::SuperWidgetAssetRefresher;
    properties::DrawableRef makeDrawable(platform::gfx::TextureAtlas&, std::string_view) const override { return {}; }
    void refreshFont(const Lookup&, const Getter<platform::gfx::BitmapFont*>&,
                     const Setter<platform::gfx::BitmapFont*>&) const override {}
    void refreshImage(const Lookup&, const Getter<properties::DrawableRef>&, const Setter<properties::DrawableRef>&,
                      const Getter<std::string>&, const Setter<std::string>&) const override {}
    void refreshParticles(const Lookup&, const Setter<platform::fx::ParticleEffect>&, const Getter<std::string>&,
                          const Setter<std::string>&, const Action&, const Action&) const override {}
};

} // namespace zoltra::widgets
