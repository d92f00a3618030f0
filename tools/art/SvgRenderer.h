#pragma once
// Renders the game's SVG art into straight-alpha RGBA pixels and PNG files.
//
// Sources are plain SVG files whose root element has a width and a height in pixels: that is
// the image's size at scale 1 (the design resolution, 1920 x 1200). A nine-patch declares its
// borders on the root element, in the same pixels:
//
//     <svg width="96" height="72" data-ninepatch="28 28 24 28" ...>
//
// the four numbers being the left, right, top and bottom border (the widths of the columns and
// heights of the rows that do not stretch). At another scale the borders scale with the image
// and are rounded to whole pixels.
//
// Output is deterministic: the same source at the same scale gives the same bytes (cairo draws,
// the pixels are un-premultiplied, the PNG carries no time stamp).

#include "tools/art/ArtManifest.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::art {

struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows from the top, straight alpha
    std::optional<NinePatch> split; // in pixels of this image
};

// Renders `source` at `scale` (> 0). Throws platform::Error naming the file and the reason for a
// missing or unreadable file, broken XML, a root without pixel size or a bad nine-patch.
RenderedImage renderSvg(const std::filesystem::path& source, double scale);

// The scale at which `source` renders `width` pixels wide. Throws as renderSvg does.
double scaleForWidth(const std::filesystem::path& source, int width);

// The nine-patch borders declared on the root <svg> element of `svgText`, if any.
// Throws platform::Error naming `fileName` when the attribute is there but malformed.
std::optional<NinePatch> readNinePatch(std::string_view svgText, const std::string& fileName);

std::vector<unsigned char> encodePng(const RenderedImage& image);
void writePng(const std::filesystem::path& target, const RenderedImage& image);

// The region name and frame index of a source stem: "sparkle_2" -> ("sparkle", 2),
// "gem-blue" -> ("gem-blue", -1). Throws platform::Error naming `fileName` for a name that is
// not lower case or holds other characters than a-z, 0-9, '-' and '_'.
struct RegionName {
    std::string region;
    int index = -1;
};
RegionName regionNameOf(std::string_view stem, const std::string& fileName);

} // namespace tools::art
