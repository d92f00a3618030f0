#include "framework/app/assets/EngineLoaders.h"

#include "framework/app/assets/ResourceLayout.h"
#include "platform/assets/AssetManager.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleEffectData.h"

#include <filesystem>

namespace zoltra::app::assets {

using platform::FileHandle;
using platform::assets::AssetDescriptor;
using platform::assets::AssetManager;

std::unique_ptr<platform::gfx::Texture> TextureLoader::load(const AssetManager&, const std::string&,
                                                            const FileHandle& file,
                                                            const TextureParameter* parameters) {
    const platform::gfx::TextureParams params = parameters ? parameters->params : platform::gfx::TextureParams{};
    return std::make_unique<platform::gfx::Texture>(platform::gfx::Texture::load(file, params));
}

std::unique_ptr<platform::gfx::TextureAtlas> TextureAtlasLoader::load(const AssetManager&, const std::string&,
                                                                      const FileHandle& file,
                                                                      const platform::assets::LoaderParameters*) {
    return platform::gfx::TextureAtlas::load(file);
}

std::unique_ptr<platform::gfx::BitmapFont> BitmapFontLoader::load(const AssetManager&, const std::string& fileName,
                                                                  const FileHandle& file,
                                                                  const TextureParameter* parameters) {
    const platform::gfx::TextureParams params =
        parameters ? parameters->params : platform::gfx::TextureParams::linear();
    std::unique_ptr<platform::gfx::BitmapFont> font = platform::gfx::BitmapFont::load(file, params);
    // Widgets name their fonts back by the name they were loaded under.
    font->setName(fileName);
    return font;
}

FileHandle ParticleEffectLoader::atlasFile(const ParticleEffectParameter* parameters, const FileHandle& file) const {
    if (parameters && !parameters->atlas.empty()) return resolve(atlasPath(parameters->atlas));
    std::string named;
    try {
        named = std::filesystem::path(platform::fx::ParticleEffectData::parse(file).atlas).stem().string();
    } catch (const platform::Error&) {
        // A broken effect file is reported when it is loaded.
    }
    return resolve(atlasPath(named.empty() ? DEFAULT_ATLAS : std::string_view(named)));
}

std::vector<AssetDescriptor> ParticleEffectLoader::getDependencies(const std::string&, const FileHandle& file,
                                                                   const ParticleEffectParameter* parameters) {
    return {AssetDescriptor(atlasFile(parameters, file), typeid(platform::gfx::TextureAtlas))};
}

std::unique_ptr<platform::fx::ParticleEffect> ParticleEffectLoader::load(const AssetManager& manager,
                                                                         const std::string&, const FileHandle& file,
                                                                         const ParticleEffectParameter* parameters) {
    const auto& atlas = manager.get<platform::gfx::TextureAtlas>(atlasFile(parameters, file).pathString());
    return std::make_unique<platform::fx::ParticleEffect>(
        platform::fx::ParticleEffect::load(file, platform::fx::ParticleEffect::atlasLookup(atlas), random_));
}

std::vector<AssetDescriptor> SkinLoader::getDependencies(const std::string&, const FileHandle& file,
                                                         const platform::assets::LoaderParameters*) {
    std::vector<AssetDescriptor> fonts;
    for (const std::string& name : platform::ui::Skin::resourceFonts(file))
        fonts.emplace_back(resolve(resourcePath(name, BITMAP_FONT_FOLDER)), typeid(platform::gfx::BitmapFont));
    return fonts;
}

std::unique_ptr<platform::ui::Skin> SkinLoader::load(const AssetManager& manager, const std::string&,
                                                     const FileHandle& file,
                                                     const platform::assets::LoaderParameters*) {
    platform::ui::SkinOptions options;
    options.resourceFont = [this, &manager](std::string_view name) -> platform::gfx::BitmapFont* {
        return manager.getIfLoaded<platform::gfx::BitmapFont>(resolve(resourcePath(name, BITMAP_FONT_FOLDER)).pathString());
    };
    return platform::ui::Skin::load(file, std::move(options));
}

} // namespace zoltra::app::assets
