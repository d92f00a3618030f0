#pragma once
// The registry's loaders of the media kinds that the platform has no asset loader for:
// textures, texture atlases, bitmap fonts and particle effects. (Sounds and music use the
// platform's own loaders.) Each reads its file on the frame thread, where the GL objects are
// made; the particle effect loader first has the manager load the atlas its images come from.

#include "platform/assets/AssetLoader.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gfx/BitmapFont.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureAtlas.h"
#include "platform/ui/Skin.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Random;
}

namespace zoltra::app::assets {

// Filters and wraps of a texture, or of a font's pages.
struct TextureParameter : platform::assets::LoaderParameters {
    platform::gfx::TextureParams params;
};

class TextureLoader final
    : public platform::assets::SynchronousAssetLoader<platform::gfx::Texture, TextureParameter> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::unique_ptr<platform::gfx::Texture> load(const platform::assets::AssetManager& manager,
                                                 const std::string& fileName, const platform::FileHandle& file,
                                                 const TextureParameter* parameters) override;
};

class TextureAtlasLoader final : public platform::assets::SynchronousAssetLoader<platform::gfx::TextureAtlas> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::unique_ptr<platform::gfx::TextureAtlas> load(const platform::assets::AssetManager& manager,
                                                      const std::string& fileName, const platform::FileHandle& file,
                                                      const platform::assets::LoaderParameters* parameters) override;
};

// Fonts take a TextureParameter for their pages; without one the pages are filtered linearly.
class BitmapFontLoader final
    : public platform::assets::SynchronousAssetLoader<platform::gfx::BitmapFont, TextureParameter> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::unique_ptr<platform::gfx::BitmapFont> load(const platform::assets::AssetManager& manager,
                                                    const std::string& fileName, const platform::FileHandle& file,
                                                    const TextureParameter* parameters) override;
};

// The atlas a particle effect takes its images from, by atlas name.
struct ParticleEffectParameter : platform::assets::LoaderParameters {
    std::string atlas;
};

class ParticleEffectLoader final
    : public platform::assets::SynchronousAssetLoader<platform::fx::ParticleEffect, ParticleEffectParameter> {
public:
    // The effects' images come from the atlas a request names, else from the one the effect file
    // names (by its file name: "../images/board/board.atlas" is the board atlas), else from this.
    static constexpr std::string_view DEFAULT_ATLAS = "fx";

    // `random` is the display's random source; it outlives the loaded effects.
    ParticleEffectLoader(const platform::assets::FileHandleResolver& resolver, platform::Random& random)
        : SynchronousAssetLoader(resolver), random_(random) {}

    std::vector<platform::assets::AssetDescriptor> getDependencies(
        const std::string& fileName, const platform::FileHandle& file,
        const ParticleEffectParameter* parameters) override;
    std::unique_ptr<platform::fx::ParticleEffect> load(const platform::assets::AssetManager& manager,
                                                       const std::string& fileName, const platform::FileHandle& file,
                                                       const ParticleEffectParameter* parameters) override;

private:
    platform::FileHandle atlasFile(const ParticleEffectParameter* parameters, const platform::FileHandle& file) const;
    platform::Random& random_;
};

// A skin reads the atlas baked beside it. Its resource fonts are the registry's fonts of those
// names (fonts/<name>.fnt), loaded first as its dependencies: one load per font, and a widget
// given the skin's font names it by its resource name.
class SkinLoader final : public platform::assets::SynchronousAssetLoader<platform::ui::Skin> {
public:
    using SynchronousAssetLoader::SynchronousAssetLoader;
    std::vector<platform::assets::AssetDescriptor> getDependencies(
        const std::string& fileName, const platform::FileHandle& file,
        const platform::assets::LoaderParameters* parameters) override;
    std::unique_ptr<platform::ui::Skin> load(const platform::assets::AssetManager& manager,
                                             const std::string& fileName, const platform::FileHandle& file,
                                             const platform::assets::LoaderParameters* parameters) override;

    // The game's own atlas that the skin's atlas is a copy of, or none. The skin carries its atlas
    // in its folder; when the resources hold the very same bake under the same name (atlas file
    // and pages alike, byte for byte), the skin borrows that one instead of holding its pages twice.
    std::optional<platform::FileHandle> sharedAtlas(const platform::FileHandle& skinFile) const;
};

} // namespace zoltra::app::assets
