#pragma once
// Asset names as stage files write them, and the identifiers the widgets fetch them by.
//
//   font "title-48"          -> <prefix>fonts/title-48.fnt
//   image "board/gem-blue"   -> atlas <prefix>images/board/board.atlas, region "gem-blue"
//   effect "sparkle"         -> <prefix>particles/sparkle.json
//
// An image name splits at its last separator: the atlas name may itself hold one. Names come
// from data, so each is checked before it becomes a path: a ".." component, a leading '/' or a
// backslash makes it a bad name (platform::Error without a file; the caller names the file).

#include "framework/app/assets/IAssets.h"

#include <string>
#include <string_view>

namespace platform::gfx {
class BitmapFont;
}

namespace zoltra::widgets {

struct ImageName {
    std::string atlas;
    std::string region;
};

struct AssetNames {
    // Throws platform::Error when the name could reach outside its folder, or is empty.
    static void check(std::string_view name, std::string_view what);
    // Splits at the last separator; throws platform::Error when there is none or a part is empty.
    static ImageName splitImageName(std::string_view imageName);
    static std::string joinImageName(std::string_view atlas, std::string_view region);

    // Identifiers (checked names only).
    static std::string fontId(const app::assets::IAssets& assets, std::string_view fontName);
    static std::string atlasId(const app::assets::IAssets& assets, std::string_view atlasName);
    static std::string particlesId(const app::assets::IAssets& assets, std::string_view effectName);
    static std::string specialStringsId(const app::assets::IAssets& assets);

    // The same files as paths below the resources root (what the stage loader names as
    // dependencies).
    static std::string fontPath(std::string_view fontName);
    static std::string atlasPath(std::string_view atlasName);
    static std::string particlesPath(std::string_view effectName);

    // The name a font goes by in stage files: its file name below the font folder without the
    // extension, as the registry loaded it; the reserved default name for the built-in font.
    static std::string fontName(const app::assets::IAssets& assets, std::string_view loadedName);
    // The same for a font; the platform's built-in font goes by the reserved name.
    static std::string fontName(const app::assets::IAssets& assets, const platform::gfx::BitmapFont& font);
};

} // namespace zoltra::widgets
