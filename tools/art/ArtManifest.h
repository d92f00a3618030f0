#pragma once
// The art manifest: what the art baker hands to the atlas packer for one theme.
//
// One text file per theme, next to the rendered page-ready images it lists. Lines are separated
// by '\n'; fields by single spaces; a line starting with '#' is a comment; empty lines are
// skipped. The first line is the header:
//
//     tessaria-art-manifest 1
//
// then one line per image, in the order of the source file names:
//
//     image <region> <file> <width> <height> [index <n>] [split <left> <right> <top> <bottom>]
//
//   region   the region name in the atlas: the source file's name without ".svg", lower case,
//            made of a-z, 0-9, '-' and '_'; a name ending in "_<digits>" is a frame of a numbered
//            sequence: the region is the part before "_" and "index" gives the number
//   file     the rendered PNG (8-bit RGBA, straight alpha), relative to the manifest's folder
//   width, height   the PNG's size in pixels
//   index    the frame number of a numbered region; absent for a plain region
//   split    nine-patch borders in pixels of the rendered PNG: the widths of the fixed left and
//            right columns and the heights of the fixed top and bottom rows (top is the top of
//            the image); the rest stretches. Absent for an image that is not a nine-patch.
//
// Example:
//
//     tessaria-art-manifest 1
//     image button-up button-up.png 96 72 split 28 28 24 28
//     image gem-blue gem-blue.png 100 100
//     image sparkle sparkle_0.png 32 32 index 0

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// Nine-patch borders in pixels.
struct NinePatch {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const NinePatch&, const NinePatch&) = default;
};

// One rendered image as the packer sees it.
struct ManifestEntry {
    std::string region;
    std::string file;
    int width = 0;
    int height = 0;
    int index = -1; // -1: not part of a numbered sequence
    std::optional<NinePatch> split;
    friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

inline constexpr const char* MANIFEST_HEADER = "tessaria-art-manifest 1";
inline constexpr const char* MANIFEST_EXTENSION = ".manifest";

std::string formatManifest(const std::vector<ManifestEntry>& entries);
// Throws platform::Error naming the file and the line on anything it does not understand.
std::vector<ManifestEntry> parseManifest(const std::string& text, const std::string& fileName);
std::vector<ManifestEntry> readManifest(const std::filesystem::path& file);

} // namespace tools::art
