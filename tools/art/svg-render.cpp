// svg-render: bakes SVG art sources into PNG images and the manifest the atlas packer reads.
//
//     svg-render [--scale S | --width W] --out DIR [--manifest FILE] [--name NAME] SOURCE.svg...
//
//   --scale S      pixels per source pixel (default 1: the design resolution)
//   --width W      the scale that makes each image W pixels wide (window icons)
//   --out DIR      where the PNGs go, one "<name>.png" per source (created if missing)
//   --manifest F   also write the art manifest (tools/art/ArtManifest.h) listing every image
//   --name NAME    the output name for a single source (default: the source's name without .svg)
//
// Any failure prints "svg-render: <file>: <reason>" and exits with 1, so the build stops.

#include "tools/art/ArtManifest.h"
#include "tools/art/SvgRenderer.h"

#include "platform/core/Error.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    double scale = 1.0;
    int width = 0;
    std::filesystem::path out;
    std::filesystem::path manifest;
    std::string name;
    std::vector<std::filesystem::path> sources;
};

Options parseArguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw platform::Error("", arg + " needs a value");
            }
            return argv[++i];
        };
        if (arg == "--scale") {
            const std::string text = value();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), o.scale);
            if (error != std::errc() || end != text.data() + text.size() || !(o.scale > 0.0)) {
                throw platform::Error("", "--scale needs a number greater than 0, not '" + text + "'");
            }
        } else if (arg == "--width") {
            const std::string text = value();
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), o.width);
            if (error != std::errc() || end != text.data() + text.size() || o.width < 1) {
                throw platform::Error("", "--width needs a whole number of pixels, not '" + text + "'");
            }
        } else if (arg == "--out") {
            o.out = value();
        } else if (arg == "--manifest") {
            o.manifest = value();
        } else if (arg == "--name") {
            o.name = value();
        } else if (arg.starts_with("--")) {
            throw platform::Error("", "unknown option " + arg);
        } else {
            o.sources.emplace_back(arg);
        }
    }
    if (o.out.empty() || o.sources.empty()) {
        throw platform::Error("", "usage: svg-render [--scale S | --width W] --out DIR [--manifest FILE] [--name NAME] SOURCE.svg...");
    }
    if (!o.name.empty() && o.sources.size() != 1) {
        throw platform::Error("", "--name takes exactly one source");
    }
    return o;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw platform::Error(file.string(), "cannot write the file");
    }
}

// The PNG's path as the manifest names it: relative to the manifest's folder.
std::string manifestPath(const Options& o, const std::string& file) {
    if (o.manifest.empty()) {
        return file;
    }
    const std::filesystem::path png = std::filesystem::absolute(o.out / file).lexically_normal();
    const std::filesystem::path folder = std::filesystem::absolute(o.manifest).parent_path().lexically_normal();
    return png.lexically_relative(folder).generic_string();
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parseArguments(argc, argv);
        std::filesystem::create_directories(options.out);
        std::vector<tools::art::ManifestEntry> entries;
        for (const std::filesystem::path& source : options.sources) {
            if (source.extension() != ".svg") {
                throw platform::Error(source.string(), "an art source must be an .svg file");
            }
            const std::string stem = options.name.empty() ? source.stem().string() : options.name;
            const tools::art::RegionName name = tools::art::regionNameOf(stem, source.string());
            const double scale = options.width > 0 ? tools::art::scaleForWidth(source, options.width) : options.scale;
            const tools::art::RenderedImage image = tools::art::renderSvg(source, scale);
            const std::string file = stem + ".png";
            tools::art::writePng(options.out / file, image);
            entries.push_back({name.region, manifestPath(options, file), image.width, image.height, name.index,
                               image.split});
        }
        if (!options.manifest.empty()) {
            writeText(options.manifest, tools::art::formatManifest(entries));
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svg-render: %s\n", e.what());
        return 1;
    }
}
