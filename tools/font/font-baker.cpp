// font-baker: bakes a TrueType face into a bitmap font (.fnt and page PNGs).

#include "tools/CommandLine.h"
#include "tools/font/FontBaker.h"

// Collects the options, bakes in memory and writes the files at the end, so a failed bake leaves
// the output folder untouched. Parsing happens inside the function handed to runBaker, so that a
// usage error is thrown within that call as well.
int main(int argc, char** argv) {
    using namespace tools::font;
    return tools::runBaker(
        "font-baker",
        "--ttf <face.ttf> --name <font> --out <folder> --size <px> [--outline <px>]\n"
        "       [--chars <utf-8 text> | --chars-file <file>] [--paged-chars-file <file>] [--spacing <px>]\n"
        "       [--max-size <px>]",
        [&] {
            tools::CommandLine args(argc, argv);
            std::string ttf, name, out;
            BakeOptions options;
            while (args.next()) {
                // The character options append, so texts and files may be combined or repeated and
                // their characters are joined; for the others the last value given counts.
                const std::string& a = args.arg();
                if (a == "--ttf") ttf = args.value();
                else if (a == "--name") name = args.value();
                else if (a == "--out") out = args.value();
                else if (a == "--size") options.size = args.intValue();
                else if (a == "--outline") options.outline = args.intValue();
                else if (a == "--spacing") options.spacing = args.intValue();
                else if (a == "--max-size") options.maxPageSize = args.intValue();
                else if (a == "--chars") options.characters += args.value();
                else if (a == "--chars-file") options.characters += platform::FileHandle(args.value()).readText();
                else if (a == "--paged-chars-file")
                    options.pagedCharacters += platform::FileHandle(args.value()).readText();
                else throw tools::CommandLine::UsageError{};
            }
            if (ttf.empty() || name.empty() || out.empty()) throw tools::CommandLine::UsageError{};
            const BakeResult result = bake(platform::FileHandle(ttf), name, options);
            // A missing glyph is a warning, not a failure: the font is still written without it.
            // The code is printed in hexadecimal with at least four digits, as in U+00E9.
            for (char32_t c : result.missing)
                std::fprintf(stderr, "font-baker: %s has no glyph for U+%04X; left out\n", ttf.c_str(),
                             static_cast<unsigned>(c));
            writeFont(result, platform::FileHandle(out), name);
        });
}
