#pragma once
// Asset identifiers: how a run names every file it loads.
//
// An identifier is the global prefix (the resources root as given, followed by a slash), the
// kind's directory and the file's path below that directory, joined as they stand:
//     "/opt/Tessaria/resources/" + "scenes/" + "presentation.json"
// The registry lower-cases identifiers below the root before they reach the asset manager, so
// that "Scenes/Menu.json" and "scenes/menu.json" name one asset; the root itself keeps its
// letters (a resources folder whose path has a capital letter must still be found).
//
// One object per run: the application object makes it from the resources root and the registry
// keeps it; everything that forms identifiers reaches it through the registry.

#include "framework/app/assets/IAssetType.h"
#include "framework/app/assets/ResourceLayout.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zoltra::app::assets {

class AssetConstants {
public:
    // Texts the widget converters and widgets form identifiers with.
    static constexpr std::string_view defaultFontName = DEFAULT_FONT_NAME;
    static constexpr std::string_view defaultFontExtension = BITMAP_FONT_FOLDER.extension;
    static constexpr std::string_view defaultAtlasExtension = TEXTURE_ATLAS_FOLDER.extension;
    static constexpr std::string_view defaultParticlesExtension = PARTICLE_FOLDER.extension;
    static constexpr std::string_view defaultImageName = DEFAULT_IMAGE_NAME;
    static constexpr std::string_view defaultParticlesName = DEFAULT_PARTICLES_NAME;
    static constexpr std::string_view defaultFontEditorFileExtension = FONT_DESCRIPTION_EXTENSION;

    // No prefix: identifiers are paths below the root.
    AssetConstants() = default;
    // The identifiers of the files below an absolute resources root.
    explicit AssetConstants(const std::filesystem::path& resourcesRoot) : globalPrefix_(prefixOf(resourcesRoot)) {}

    // The resources root as given (lexically normal), followed by exactly one slash; never
    // lower-cased.
    static std::string prefixOf(const std::filesystem::path& resourcesRoot);

    const std::string& getGlobalPrefix() const { return globalPrefix_; }

    // globalPrefix + the kind's directory + name. The name keeps its letter case.
    std::string getID(std::string_view name, const IAssetType& kind) const;

    // The identifier as the asset manager knows it: lower-cased below the global prefix, the
    // prefix kept. A name that does not begin with the prefix (a path below the root) is
    // lower-cased whole.
    std::string normalise(std::string_view id) const;

    static std::string lowerCased(std::string_view text);

private:
    std::string globalPrefix_;
};

} // namespace zoltra::app::assets
