/*
 * Maps each media kind to its platform type, its typed lookup in the asset manager and its loader.
 * Three switches over the same ordinal do this, so they must agree with one another and with the
 * order of the constants in the header. A new kind needs a case in all three, or it falls into the
 * default that serves PARTICLE.
 */
#include "framework/app/assets/AssetTypeEngine.h"

#include "framework/app/assets/EngineLoaders.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicLoader.h"
#include "platform/audio/SoundLoader.h"
#include "platform/ui/Skin.h"

#include <cassert>

namespace zoltra::app::assets {

std::type_index AssetTypeEngine::getAssetClass() const {
    switch (ordinal_) {
    case 0: return typeid(platform::gfx::BitmapFont);
    case 1: return typeid(platform::gfx::Texture);
    case 2: return typeid(platform::gfx::TextureAtlas);
    case 3: return typeid(platform::audio::Sound);
    case 4: return typeid(platform::audio::Music);
    case 5: return typeid(platform::ui::Skin);
    default: return typeid(platform::fx::ParticleEffect);
    }
}

// The result has lost its type, so each case must fetch exactly the type getAssetClass names for
// that ordinal. The caller compares its wanted type with getAssetClass before it relies on the
// pointer.
void* AssetTypeEngine::getObject(const platform::assets::AssetManager& manager, std::string_view id) const {
    switch (ordinal_) {
    case 0: return &manager.get<platform::gfx::BitmapFont>(id);
    case 1: return &manager.get<platform::gfx::Texture>(id);
    case 2: return &manager.get<platform::gfx::TextureAtlas>(id);
    case 3: return &manager.get<platform::audio::Sound>(id);
    case 4: return &manager.get<platform::audio::Music>(id);
    case 5: return &manager.get<platform::ui::Skin>(id);
    default: return &manager.get<platform::fx::ParticleEffect>(id);
    }
}

std::unique_ptr<platform::assets::AssetLoader> AssetTypeEngine::createDefaultLoader(
    const platform::assets::FileHandleResolver& resolver, const LoaderServices& services) const {
    switch (ordinal_) {
    case 0: return std::make_unique<BitmapFontLoader>(resolver);
    case 1: return std::make_unique<TextureLoader>(resolver);
    case 2: return std::make_unique<TextureAtlasLoader>(resolver);
    case 3:
        // The loader is built from a reference, so a null service has to be turned away before it
        // is dereferenced. A null result tells the builder to install nothing for this kind.
        if (!services.audio) return nullptr;
        return std::make_unique<platform::audio::SoundLoader>(resolver, *services.audio);
    case 4:
        if (!services.audio) return nullptr;
        return std::make_unique<platform::audio::MusicLoader>(resolver, *services.audio);
    case 5: return std::make_unique<SkinLoader>(resolver);
    default:
        if (!services.displayRandom) return nullptr;
        return std::make_unique<ParticleEffectLoader>(resolver, *services.displayRandom);
    }
}

} // namespace zoltra::app::assets
