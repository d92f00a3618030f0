/*
 * Renders SVG art to straight-alpha RGBA images, encodes them as PNG and derives atlas region
 * names from source names. renderSvg is the centre: it loads the document for its natural size,
 * reads the same file again as text to find the nine-patch attribute, draws through librsvg onto a
 * cairo surface and converts the pixels. scaleForWidth supplies a scale for it, and writePng
 * stores its result. Failures surface as platform::Error carrying the file name.
 */
#include "tools/art/SvgRenderer.h"

#include "platform/core/Error.h"
#include "platform/gfx/ImageBands.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

// Text in art (the logo) goes through fontconfig, whose process-wide caches are never freed:
// the sanitizer builds would report them as leaks of every program that renders art.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its unmangled name, hence the C linkage. Each line is
    // one pattern, and a leak is ignored when a frame of its allocation stack matches.
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n";
}

namespace tools::art {
namespace {

// The C libraries hand out counted references; this deleter and the two below let unique_ptr
// release them on every path, including when an exception is thrown.
struct GObjectDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Takes ownership of the error: the message is copied before the error is freed, so the caller
// must not use the pointer afterwards. A null error gives the fallback. Trailing newlines and
// spaces are cut so the text fits into a one-line report.
std::string takeMessage(GError* error, const char* fallback) {
    std::string message = error != nullptr && error->message != nullptr ? error->message : fallback;
    if (error != nullptr) {
        g_error_free(error);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw platform::Error(file.string(), "cannot open the file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the root element's start tag, "<svg ... >", skipping the prolog, comments and
// a doctype before it.
std::string_view rootStartTag(std::string_view svg) {
    std::size_t at = 0;
    while (true) {
        at = svg.find('<', at);
        if (at == std::string_view::npos) {
            return {};
        }
        // Tested before the "<!" case, which a comment would also match. Skipping to the "-->"
        // keeps a tag written inside a comment from being taken for the root.
        if (svg.compare(at, 4, "<!--") == 0) {
            at = svg.find("-->", at);
            if (at == std::string_view::npos) {
                return {};
            }
            continue;
        }
        // Stepping one character on makes the search find the next '<', which also passes over
        // declarations nested in a doctype.
        if (svg.compare(at, 2, "<?") == 0 || svg.compare(at, 2, "<!") == 0) {
            ++at;
            continue;
        }
        break;
    }
    // A '>' inside a quoted attribute value does not end the tag, so the quote that is open is
    // remembered until the same character closes it. A tag that never ends gives an empty view.
    char quote = 0;
    for (std::size_t i = at; i < svg.size(); ++i) {
        const char c = svg[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return svg.substr(at, i + 1 - at);
        }
    }
    return {};
}

// Rounds to the nearest pixel, halves away from zero: 5 pixels at scale 0.5 become 3. Image sizes
// and nine-patch borders both go through here.
int scaled(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

// Cairo stores each pixel as a native 32-bit word with alpha in the top byte and colours already
// multiplied by alpha. The output is bytes in R, G, B, A order with the multiplication undone.
void unpremultiply(const cairo_surface_t* surface, int width, int height, std::vector<std::uint8_t>& rgba) {
    auto* s = const_cast<cairo_surface_t*>(surface);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the stride, which cairo chooses and which need not equal width *
        // 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // A transparent pixel has no colour to recover and would divide by zero; it keeps the
            // zeros from the assign above.
            if (a == 0) {
                continue;
            }
            const auto straight = [a](unsigned c) {
                // Adding a / 2 rounds to nearest: for c = 64 and a = 128, (16320 + 64) / 128 =
                // 128. The cap matters only if a colour exceeds its alpha.
                const unsigned v = (c * 255 + a / 2) / a;
                return static_cast<std::uint8_t>(v > 255 ? 255 : v);
            };
            out[0] = straight((p >> 16) & 0xff);
            out[1] = straight((p >> 8) & 0xff);
            out[2] = straight(p & 0xff);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
}

// An open document with its natural size in whole pixels; loadSvg guarantees both sides are at
// least 1.
struct LoadedSvg {
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle;
    int width = 0;
    int height = 0;
};

LoadedSvg loadSvg(const std::filesystem::path& source) {
    const std::string file = source.string();
    std::error_code ec;
    // The error_code overload does not throw, so a missing file, a folder and a failed lookup all
    // end in the same message.
    if (!std::filesystem::is_regular_file(source, ec)) {
        throw platform::Error(file, "no such file");
    }
    GError* error = nullptr;
    LoadedSvg svg;
    svg.handle.reset(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!svg.handle) {
        throw platform::Error(file, "not a readable SVG: " + takeMessage(error, "unknown parse error"));
    }
    double w = 0.0;
    double h = 0.0;
    // The call fails when the size cannot be expressed in pixels, as with percentages. Refusing
    // sizes below 1 also keeps the division in scaleForWidth away from zero.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.handle.get(), &w, &h) || w < 1.0 || h < 1.0) {
        throw platform::Error(file, "the root <svg> needs a width and a height in pixels");
    }
    svg.width = static_cast<int>(std::lround(w));
    svg.height = static_cast<int>(std::lround(h));
    return svg;
}

} // namespace

// The scale at which renderSvg gives the wanted width: a 96 pixel wide source asked for 144 gives
// 1.5. The document is loaded just for its size.
double scaleForWidth(const std::filesystem::path& source, int width) {
    return static_cast<double>(width) / loadSvg(source).width;
}

// Works on the text and looks only at the root tag, so the attribute on an inner element has no
// effect. A missing root or attribute means no nine-patch, while a malformed value throws. The
// borders are returned in source pixels, unscaled.
std::optional<NinePatch> readNinePatch(std::string_view svgText, const std::string& fileName) {
    const std::string_view tag = rootStartTag(svgText);
    if (tag.compare(0, 4, "<svg") != 0) {
        return std::nullopt;
    }
    constexpr std::string_view attribute = "data-ninepatch";
    const std::size_t at = tag.find(attribute);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t i = at + attribute.size();
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '=')) {
        ++i;
    }
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
        throw platform::Error(fileName, "data-ninepatch needs a quoted value \"left right top bottom\"");
    }
    // The value ends at the same kind of quote that opened it, so either style works.
    const std::size_t end = tag.find(tag[i], i + 1);
    std::istringstream in(std::string(tag.substr(i + 1, end - i - 1)));
    NinePatch split;
    std::string rest;
    // All four numbers must be read and nothing may follow: a fifth value, or the "px" of a final
    // "28px", lands in rest and is refused.
    if (!(in >> split.left >> split.right >> split.top >> split.bottom) || (in >> rest) || split.left < 0 ||
        split.right < 0 || split.top < 0 || split.bottom < 0) {
        throw platform::Error(fileName, "data-ninepatch must be four non-negative whole numbers: left right top bottom");
    }
    return split;
}

RenderedImage renderSvg(const std::filesystem::path& source, double scale) {
    const std::string file = source.string();
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(scale > 0.0)) {
        throw platform::Error(file, "the scale must be greater than 0");
    }
    const LoadedSvg svg = loadSvg(source);
    const std::string text = readText(source);
    RsvgHandle* handle = svg.handle.get();
    const int width = svg.width;
    const int height = svg.height;
    GError* error = nullptr;

    RenderedImage image;
    // A thin image scaled down could round to nothing: 3 pixels at 0.1 give 0, raised to 1 here.
    image.width = std::max(1, scaled(width, scale));
    image.height = std::max(1, scaled(height, scale));

    if (const std::optional<NinePatch> split = readNinePatch(text, file)) {
        // Compared in source pixels, before scaling, because the attribute is written against the
        // document's own size.
        if (split->left + split->right > width || split->top + split->bottom > height) {
            throw platform::Error(file, "the nine-patch borders are wider or taller than the image");
        }
        image.split = NinePatch{scaled(split->left, scale), scaled(split->right, scale), scaled(split->top, scale),
                                scaled(split->bottom, scale)};
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // The viewport spans the whole target, so librsvg scales the vector shapes themselves and no
    // finished bitmap is resized.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(image.width), static_cast<double>(image.height)};
    if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &error)) {
        throw platform::Error(file, "cannot be drawn: " + takeMessage(error, "unknown rendering error"));
    }
    // Cairo does not return errors from its calls but keeps them in the context, including a
    // failure to create the surface it was made for.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw platform::Error(file, std::string("cannot be drawn: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(surface.get());
    unpremultiply(surface.get(), image.width, image.height, image.rgba);
    return image;
}

std::vector<unsigned char> encodePng(const RenderedImage& image) {
    return platform::gfx::encodePng(image.width, image.height, image.rgba);
}

void writePng(const std::filesystem::path& target, const RenderedImage& image) {
    // Encoding comes before the file is opened, so an exception from it leaves an existing target
    // untouched.
    const std::vector<unsigned char> bytes = encodePng(image);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here as well, since writing to a stream that did not open leaves it
    // in a failed state.
    if (!out) {
        throw platform::Error(target.string(), "cannot write the PNG");
    }
}

// Checks a source name and splits off a frame number: "sparkle_0" gives region "sparkle" and index
// 0, while "gem_blue" stays whole with index -1.
RegionName regionNameOf(std::string_view stem, const std::string& fileName) {
    if (stem.empty()) {
        throw platform::Error(fileName, "an art source needs a name");
    }
    for (const char c : stem) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
            throw platform::Error(fileName, "art names are lower case letters, digits, '-' and '_' only");
        }
    }
    RegionName name{std::string(stem), -1};
    const std::size_t underscore = stem.rfind('_');
    // Only the last underscore counts, so "a_1_2" is frame 2 of "a_1". Text is needed on both
    // sides, which leaves "_3" and "a_" as plain names. At most six digits are taken as a number,
    // so stoi cannot overflow; a longer run stays part of the name.
    if (underscore != std::string_view::npos && underscore > 0 && underscore + 1 < stem.size() &&
        stem.size() - underscore - 1 <= 6 &&
        stem.find_first_not_of("0123456789", underscore + 1) == std::string_view::npos) {
        name.region = std::string(stem.substr(0, underscore));
        name.index = std::stoi(std::string(stem.substr(underscore + 1)));
    }
    return name;
}

} // namespace tools::art
