/*
 * Turns files into textures, atlases, fonts, particle effects and skins for the asset manager.
 * Particle effects and skins draw on other assets: getDependencies lists those to load first, and
 * load then fetches them from the manager by path. Nothing is kept between the two calls, so each
 * works the paths out again with the same helpers. The two must keep agreeing, or load looks up an
 * asset that was not listed.
 */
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
    // Without parameters a texture gets default-constructed settings, whereas a font falls back to
    // linear().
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

// Picks the atlas in three steps: the request's name, the stem of the path inside the effect file,
// then DEFAULT_ATLAS. A file naming "../images/board/board.atlas" yields "board", hence
// "images/board/board.atlas" before resolving; one naming nothing yields "images/fx/fx.atlas". The
// effect file is parsed only when the request names no atlas.
FileHandle ParticleEffectLoader::atlasFile(const ParticleEffectParameter* parameters, const FileHandle& file) const {
    if (parameters && !parameters->atlas.empty()) return resolve(atlasPath(parameters->atlas));
    std::string named;
    try {
        named = std::filesystem::path(platform::fx::ParticleEffectData::parse(file).atlas).stem().string();
    } catch (const platform::Error&) {
        // A broken effect file is reported when it is loaded.
    }
    // After a parse error the name is still empty, so the default atlas is chosen and dependency
    // listing goes on. The view of the local string is used up before it dies, as atlasPath builds
    // a new string.
    return resolve(atlasPath(named.empty() ? DEFAULT_ATLAS : std::string_view(named)));
}

std::vector<AssetDescriptor> ParticleEffectLoader::getDependencies(const std::string&, const FileHandle& file,
                                                                   const ParticleEffectParameter* parameters) {
    return {AssetDescriptor(atlasFile(parameters, file), typeid(platform::gfx::TextureAtlas))};
}

std::unique_ptr<platform::fx::ParticleEffect> ParticleEffectLoader::load(const AssetManager& manager,
                                                                         const std::string&, const FileHandle& file,
                                                                         const ParticleEffectParameter* parameters) {
    // The same parameters and file as in getDependencies lead to the same path, so this finds the
    // atlas queued there.
    const auto& atlas = manager.get<platform::gfx::TextureAtlas>(atlasFile(parameters, file).pathString());
    return std::make_unique<platform::fx::ParticleEffect>(
        platform::fx::ParticleEffect::load(file, platform::fx::ParticleEffect::atlasLookup(atlas), random_));
}

// For a skin naming "ui.atlas", compares the file beside the skin with "images/ui/ui.atlas" under
// the resolver. Each mismatch, absent file or parse error gives none, and the skin then gets no
// atlas handed to it.
std::optional<FileHandle> SkinLoader::sharedAtlas(const FileHandle& skinFile) const {
    const std::optional<std::string> named = platform::ui::Skin::atlasName(skinFile);
    if (!named) return std::nullopt;
    const FileHandle own = skinFile.sibling(*named);
    const FileHandle shared = resolve(atlasPath(own.nameWithoutExtension()));
    // Existence is tested first, so neither file is read unless both are there.
    if (!own.exists() || !shared.exists() || own.readBytes() != shared.readBytes()) return std::nullopt;
    try {
        const platform::gfx::TextureAtlasData ownData = platform::gfx::TextureAtlasData::parse(own);
        const platform::gfx::TextureAtlasData sharedData = platform::gfx::TextureAtlasData::parse(shared);
        // Equal counts keep the index below valid for both page lists.
        if (ownData.pages.size() != sharedData.pages.size()) return std::nullopt;
        // Identical atlas files can still sit beside different images, so each pair of pages is
        // compared too.
        for (std::size_t i = 0; i < ownData.pages.size(); ++i) {
            const FileHandle& ownPage = ownData.pages[i].imageFile;
            const FileHandle& sharedPage = sharedData.pages[i].imageFile;
            if (!ownPage.exists() || !sharedPage.exists() || ownPage.readBytes() != sharedPage.readBytes())
                return std::nullopt;
        }
    } catch (const platform::Error&) {
        // A broken atlas is reported by whoever loads it.
        return std::nullopt;
    }
    return shared;
}

std::vector<AssetDescriptor> SkinLoader::getDependencies(const std::string&, const FileHandle& file,
                                                         const platform::assets::LoaderParameters*) {
    std::vector<AssetDescriptor> dependencies;
    // A font named "body" becomes "fonts/body.fnt", the same path the lookup in load forms.
    for (const std::string& name : platform::ui::Skin::resourceFonts(file))
        dependencies.emplace_back(resolve(resourcePath(name, BITMAP_FONT_FOLDER)), typeid(platform::gfx::BitmapFont));
    // Without a shared copy no atlas is listed.
    if (const std::optional<FileHandle> atlas = sharedAtlas(file))
        dependencies.emplace_back(*atlas, typeid(platform::gfx::TextureAtlas));
    return dependencies;
}

std::unique_ptr<platform::ui::Skin> SkinLoader::load(const AssetManager& manager, const std::string&,
                                                     const FileHandle& file,
                                                     const platform::assets::LoaderParameters*) {
    platform::ui::SkinOptions options;
    // Holds this loader and the manager by reference, so it must not be called after either is
    // gone. It gives null for a font that is not loaded.
    options.resourceFont = [this, &manager](std::string_view name) -> platform::gfx::BitmapFont* {
        return manager.getIfLoaded<platform::gfx::BitmapFont>(resolve(resourcePath(name, BITMAP_FONT_FOLDER)).pathString());
    };
    // Compares the files anew; if the shared atlas is not loaded, the option is null.
    if (const std::optional<FileHandle> atlas = sharedAtlas(file))
        options.atlas = manager.getIfLoaded<platform::gfx::TextureAtlas>(atlas->pathString());
    return platform::ui::Skin::load(file, std::move(options));
}

} // namespace zoltra::app::assets
