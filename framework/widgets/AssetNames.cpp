/*
 * Turns the names of fonts, atlases and particle effects into registry identifiers or resource
 * paths, and a loaded font's name back into its short form. A name handed in for a forward
 * conversion goes through `check` first, so a bad one throws before a path is built or the
 * registry is asked. Nothing is stored here: the registry comes in with each call that needs it.
 */
#include "framework/widgets/AssetNames.h"

#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/WidgetKeys.h"
#include "platform/core/Error.h"
#include "platform/gfx/BitmapFont.h"

#include <algorithm>
#include <cctype>

namespace zoltra::widgets {

namespace assets = app::assets;

void AssetNames::check(std::string_view name, std::string_view what) {
    const auto refuse = [&](std::string_view why) {
        throw platform::Error("",
                              "the " + std::string(what) + " name \"" + std::string(name) + "\" " + std::string(why));
    };
    // `refuse` always throws, so each test runs only on a name that passed the ones before;
    // `front()` relies on this, being undefined for an empty view.
    if (name.empty()) refuse("is empty");
    if (name.front() == '/') refuse("starts with '/'");
    if (name.find('\\') != std::string_view::npos) refuse("holds a backslash");
    std::size_t start = 0;
    // Walks the parts between slashes and refuses one that is exactly "..": "a/../b" fails at its
    // second part, while "a..b" passes. After a trailing slash `start` equals the size, where
    // `substr` still yields an empty part instead of throwing.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") refuse("leaves its folder with \"..\"");
        start = end + 1;
    }
}

ImageName AssetNames::splitImageName(std::string_view imageName) {
    const std::size_t at = imageName.rfind(keys::IMAGE_SEPARATOR);
    if (at == std::string_view::npos || at == 0 || at + 1 == imageName.size())
        throw platform::Error("", "the image name \"" + std::string(imageName) + "\" is not of the form atlas" +
                                      keys::IMAGE_SEPARATOR + "region");
    // With '/' as the separator, "ui/board/gem" splits at position 8 into atlas "ui/board" and
    // region "gem".
    ImageName split{std::string(imageName.substr(0, at)), std::string(imageName.substr(at + 1))};
    check(split.atlas, "atlas");
    return split;
}

std::string AssetNames::joinImageName(std::string_view atlas, std::string_view region) {
    return std::string(atlas).append(1, keys::IMAGE_SEPARATOR).append(region);
}

std::string AssetNames::fontId(const assets::IAssets& registry, std::string_view fontName) {
    check(fontName, "font");
    return registry.getID(assets::fileName(fontName, assets::BITMAP_FONT_FOLDER), assets::AssetTypeEngine::BITMAP_FONT);
}

std::string AssetNames::atlasId(const assets::IAssets& registry, std::string_view atlasName) {
    check(atlasName, "atlas");
    return registry.getID(assets::atlasFileName(atlasName), assets::AssetTypeEngine::TEXTURE_ATLAS);
}

std::string AssetNames::particlesId(const assets::IAssets& registry, std::string_view effectName) {
    check(effectName, "particle effect");
    return registry.getID(assets::fileName(effectName, assets::PARTICLE_FOLDER), assets::AssetTypeEngine::PARTICLE);
}

std::string AssetNames::specialStringsId(const assets::IAssets& registry) {
    // The table's name is a constant, not stage data, so it needs no `check`.
    return registry.getID(assets::fileName(keys::SPECIAL_STRINGS_TABLE, assets::STRINGSTABLE_FOLDER),
                          assets::AssetTypeCustom::STRINGSTABLE);
}

std::string AssetNames::fontPath(std::string_view fontName) {
    check(fontName, "font");
    return assets::resourcePath(fontName, assets::BITMAP_FONT_FOLDER);
}

std::string AssetNames::atlasPath(std::string_view atlasName) {
    check(atlasName, "atlas");
    return assets::atlasPath(atlasName);
}

std::string AssetNames::particlesPath(std::string_view effectName) {
    check(effectName, "particle effect");
    return assets::resourcePath(effectName, assets::PARTICLE_FOLDER);
}

std::string AssetNames::fontName(const assets::IAssets& registry, std::string_view loadedName) {
    const std::string folder =
        registry.getGlobalPrefix() + std::string(assets::AssetTypeEngine::BITMAP_FONT.getDefaultDirectory());
    const std::string_view extension = assets::BITMAP_FONT_FOLDER.extension;
    // A view into `loadedName` that is only narrowed from both ends, so the letter case the
    // registry gave the name is kept in the result.
    std::string_view name = loadedName;
    // The registry may have lower-cased what follows the root.
    const auto startsWith = [](std::string_view text, std::string_view head) {
        if (text.size() < head.size()) return false;
        // The casts keep bytes above 127, as in UTF-8 names, from reaching `tolower` as negative
        // values, which is undefined.
        for (std::size_t i = 0; i < head.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(head[i])))
                return false;
        return true;
    };
    if (startsWith(name, folder)) name.remove_prefix(folder.size());
    // The strict `>` keeps a name that consists of the extension alone from becoming empty. Unlike
    // the folder, the extension must match in case.
    if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension)
        name.remove_suffix(extension.size());
    return std::string(name);
}

std::string AssetNames::fontName(const assets::IAssets& registry, const platform::gfx::BitmapFont& font) {
    if (font.isDefaultFont()) return std::string(keys::DEFAULT_FONT);
    return fontName(registry, font.name());
}

} // namespace zoltra::widgets
