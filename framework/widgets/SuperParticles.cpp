/*
 * Puts a particle effect on the stage, either handed in ready-made or read from a file together
 * with its atlas. All constructors lead to the one that takes an effect, and the file constructor
 * then swaps the loaded effect in. An effect from a file points into the atlas the widget owns, so
 * the atlas has to outlive it. Placement, scaling and tinting are left to the base class.
 */
#include "framework/widgets/SuperParticles.h"

#include "framework/widgets/SuperType.h"
#include "framework/widgets/WidgetContext.h"
#include "framework/widgets/WidgetProperties.h"
#include "platform/fx/ParticleEffectData.h"
#include "platform/gfx/TextureAtlas.h"

namespace zoltra::widgets {

using platform::fx::ParticleEffect;
using properties::ParticlesPair;
using properties::Property;
using properties::PropertySet;

SuperParticles::SuperParticles(WidgetContext& context) : SuperParticles(context, ParticleEffect()) {}

SuperParticles::SuperParticles(WidgetContext& context, ParticleEffect effect)
    : SuperWidgetBase(context, context.clock(), std::move(effect)), particlesName(keys::EMPTY_PARTICLES_NAME) {
    makeGizmo();
    setSize(50, 50);
}

// Delegating first makes a complete widget with an empty effect, so ownAtlas exists before load
// fills it. If load throws, the destructor still runs and releases what was built. The effect name
// stays at its empty default, as the file's path is not stored in it.
SuperParticles::SuperParticles(WidgetContext& context, const platform::FileHandle& effectFile)
    : SuperParticles(context) {
    setEffect(load(context, effectFile, ownAtlas));
}

// The effect lives in a base class, and bases are destroyed after the members of this class.
// Without this explicit step ownAtlas would be gone while the effect still pointed into it.
SuperParticles::~SuperParticles() {
    // The effect points into the atlas: it goes first.
    dispose();
}

ParticleEffect SuperParticles::load(WidgetContext& context, const platform::FileHandle& file,
                                    std::unique_ptr<platform::gfx::TextureAtlas>& atlas) {
    const platform::fx::ParticleEffectData data = platform::fx::ParticleEffectData::parse(file);
    // Checked before the atlas path is formed, so the error names the effect file and not a
    // missing atlas.
    if (data.atlas.empty()) throw platform::Error(file.pathString(), "the effect names no atlas for its images");
    // Stored in the caller's pointer before the effect is made, because the lookup on the next
    // line refers to this atlas and the effect goes on using its images.
    atlas = platform::gfx::TextureAtlas::load(file.sibling(data.atlas));
    return ParticleEffect(data, ParticleEffect::atlasLookup(*atlas), context.random(), file.pathString());
}

const SuperType& SuperParticles::type() { return SuperType::PARTICLE; }

const PropertySet& SuperParticles::propertySet() {
    static const PropertySet set = createPropertySet();
    return set;
}

PropertySet SuperParticles::createPropertySet() {
    using W = SuperParticles;
    PropertySet set;
    // Name, x and y are added one by one instead of through addGeometry, which leaves width and
    // height out of the stage properties.
    set.add(keys::NAME, Property::of<W, std::string>([](const W& w) { return w.getName(); },
                                                     [](W& w, const std::string& name) { w.setName(name); }, false));
    set.add(keys::X, Property::of<W, float>([](const W& w) { return w.getX(); }, [](W& w, float x) { w.setX(x); }));
    set.add(keys::Y, Property::of<W, float>([](const W& w) { return w.getY(); }, [](W& w, float y) { w.setY(y); }));
    // The getter gives the effect at its loaded size: at scale 2 the clone is scaled by 0.5, and
    // the 2 travels in the scale property. The setter copies the pair's effect, so the pair keeps
    // its own.
    set.add(keys::EFFECT,
            Property::of<W, ParticlesPair>([](const W& w) { return ParticlesPair(w.particlesName, w.cloneEffect()); },
                                           [](W& w, const ParticlesPair& pair) {
                                               w.setEffectName(pair.first);
                                               w.setEffect(pair.second.copy());
                                           }));
    // Colour, flips and scale follow the effect because their setters change the effect held at
    // that moment.
    addColor<W>(set);
    set.add(keys::FLIP_X,
            Property::of<W, bool>([](const W& w) { return w.getFlipX(); }, [](W& w, bool f) { w.setFlipX(f); }));
    set.add(keys::FLIP_Y,
            Property::of<W, bool>([](const W& w) { return w.getFlipY(); }, [](W& w, bool f) { w.setFlipY(f); }));
    set.add(keys::SCALE, Property::of<W, float>([](const W& w) { return w.getScaleFactor(); },
                                                [](W& w, float s) { w.setScaleEffect(s); }));
    addVisible<W>(set);
    return set;
}

void SuperParticles::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    // Called before the base draw, which returns early on an empty effect, so the gizmo's draw is
    // still reached then.
    gizmo_->draw(batch, parentAlpha);
    SuperParticlesBase::draw(batch, parentAlpha);
}

void SuperParticles::onAssetsRefreshed(app::assets::IAssets& assets) {
    // These callbacks are the refresher's whole access to the widget: put in an effect, read or
    // change the name, clear, reset. ownAtlas is not touched and stays until the widget is
    // destroyed.
    context_.refresher().refreshParticles(
        SuperWidgetAssetRefresher::Lookup::ifLoaded(assets), [this](ParticleEffect e) { setEffect(std::move(e)); },
        [this] { return particlesName; }, [this](std::string name) { particlesName = std::move(name); },
        [this] { clearEffect(); }, [this] { reset(); });
}

} // namespace zoltra::widgets
