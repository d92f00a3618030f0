// atlas-packer: packs PNG images (or an art manifest) into an atlas and its pages.

#include "tools/CommandLine.h"
#include "tools/atlas/AtlasPacker.h"

// Reads the options into a PackOptions, loads the images from one kind of source, packs them and
// writes the result. The work sits in a lambda handed to runBaker together with the tool's name
// and usage text; a wrong command line leaves it as a UsageError.
int main(int argc, char** argv) {
    using namespace tools::atlas;
    return tools::runBaker(
        "atlas-packer",
        "--name <atlas> --out <folder> [--padding N] [--max-size N] [--no-bleed] [--strip]\n"
        "       [--filter nearest|linear|mipmap] [--page-group <prefix>[+<prefix>]...]... (--manifest <file> | <png>...)",
        [&] {
            using platform::gfx::TextureFilter;
            tools::CommandLine args(argc, argv);
            std::string name, out, manifest;
            PackOptions options;
            std::vector<platform::FileHandle> pngs;
            while (args.next()) {
                const std::string& a = args.arg();
                if (a == "--name") name = args.value();
                else if (a == "--out") out = args.value();
                else if (a == "--padding") options.padding = args.intValue();
                else if (a == "--max-size") options.maxPageSize = args.intValue();
                else if (a == "--no-bleed") options.bleed = false;
                else if (a == "--strip") options.strip = true;
                else if (a == "--manifest") manifest = args.value();
                else if (a == "--page-group") options.pageGroups.push_back(args.value());
                else if (a == "--filter") {
                    const std::string f = args.value();
                    if (f == "nearest") options.minFilter = options.magFilter = TextureFilter::Nearest;
                    else if (f == "linear") options.minFilter = options.magFilter = TextureFilter::Linear;
                    else if (f == "mipmap") {
                        // Only the minifying filter can use mipmaps, so magnifying stays linear.
                        options.minFilter = TextureFilter::MipMapLinearLinear;
                        options.magFilter = TextureFilter::Linear;
                    } else throw tools::CommandLine::UsageError{};
                } else if (args.isOption()) throw tools::CommandLine::UsageError{};
                else pngs.emplace_back(a);
            }
            // The two empty() results are equal when both a manifest and PNGs were given or
            // neither was; exactly one kind of source is accepted.
            if (name.empty() || out.empty() || manifest.empty() == pngs.empty()) throw tools::CommandLine::UsageError{};
            std::vector<PackImage> images =
                manifest.empty() ? imagesFromFiles(pngs) : imagesFromManifest(platform::FileHandle(manifest));
            // pack runs to its end before writeAtlas starts, so images it rejects leave the output
            // folder untouched.
            writeAtlas(pack(std::move(images), name, options), platform::FileHandle(out), name);
        });
}
