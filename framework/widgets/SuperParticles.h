#pragma once
// The stage widget kind PARTICLE: a particle effect built from a stage file, which keeps the name
// of its effect file so that a refresh can find it again.
//
// Properties: name, x, y, effect, color, flipX, flipY, scale (the effect's scale factor, after
// effect), visible.

#include "framework/widgets/SuperParticlesBase.h"
#include "framework/widgets/SuperWidget.h"
#include "platform/core/Files.h"

#include <memory>
#include <string>

namespace platform::gfx {
class TextureAtlas;
}

namespace zoltra::widgets {

class SuperParticles : public SuperWidgetBase<SuperParticles, SuperParticlesBase> {
public:
    // The empty effect, 50 x 50.
    explicit SuperParticles(WidgetContext& context);
    SuperParticles(WidgetContext& context, platform::fx::ParticleEffect effect);
    // An effect read from its file; its images come from the atlas the file names beside it,
    // which the widget keeps (needs OpenGL). A bad file throws platform::Error naming it.
    SuperParticles(WidgetContext& context, const platform::FileHandle& effectFile);
    ~SuperParticles() override;

    static const properties::PropertySet& propertySet();
    static const SuperType& type();

    const std::string& getEffectName() const { return particlesName; }
    void setEffectName(std::string name) { particlesName = std::move(name); }

    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override;
    // 50 x 50: an effect has no size of its own.
    void onAutoSize() override { setSize(50, 50); }
    // Takes a copy of the registry's effect by name; without it the effect is cleared and the
    // name emptied.
    void onAssetsRefreshed(app::assets::IAssets& assets) override;

private:
    static properties::PropertySet createPropertySet();
    static platform::fx::ParticleEffect load(WidgetContext& context, const platform::FileHandle& file,
                                             std::unique_ptr<platform::gfx::TextureAtlas>& atlas);

    std::string particlesName;
    // The atlas of an effect read from a file (none otherwise).
    std::unique_ptr<platform::gfx::TextureAtlas> ownAtlas;
};

} // namespace zoltra::widgets
