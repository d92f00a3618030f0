#include "platform/gfx/ImageBands.h"

#include "platform/core/Error.h"
#include "platform/core/LoadStages.h"

#include <png.h>
#include <stb_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace platform::gfx {

std::pair<int, int> readImageSize(std::span<const unsigned char> bytes, const std::string& name) {
    if (bytes.empty()) throw Error(name, "empty image file");
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw Error(name, "image file too large");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
        throw Error(name, std::string("not a readable image: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE)
        throw Error(name, "image size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");
    return {w, h};
}

namespace {

// Rows handed over at a time: a few hundred kilobytes for the widest pages.
constexpr std::size_t BAND_BYTES = 256 * 1024;

// libpng reports a broken stream through its error callback, which must not return: the message
// is kept here and the read jumps back to its setjmp.
struct PngSource {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char error[256] = {};
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset) png_error(png, "the file ends inside the image");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

[[noreturn]] void pngFail(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

// Ancillary chunks with bad checksums and the like: the pixels are still sound.
void pngWarn(png_structp, png_const_charp) {}

struct PngReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;
    PngReadStruct() = default;
    ~PngReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool isPng(std::span<const unsigned char> bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

// Decodes a PNG row by row into RGBA8888 bands, the same values stb_image gives (no gamma
// applied, 16-bit samples cut to their high byte); with `keepGrey`, an 8-bit grey and alpha image
// comes as GREY_ALPHA bands. An interlaced image comes whole, in one band, since its last pass
// touches every row. Every object with a destructor is made before the setjmp and outlives it, so
// the jump back from libpng skips none of them.
void decodePngBands(std::span<const unsigned char> bytes, const std::string& name, bool keepGrey,
                    const std::function<void(int, int, PixelLayout)>& begin,
                    const std::function<void(int, int, const std::uint8_t*)>& band) {
    // What changes while decoding lies on the heap: the locals are all set before the setjmp, so
    // the jump back finds them as they were (locals changed in between would be indeterminate).
    struct State {
        PngSource source;
        std::vector<std::uint8_t> rows;
        std::vector<png_bytep> rowStarts;
    };
    const auto state = std::make_unique<State>();
    state->source.data = bytes.data();
    state->source.size = bytes.size();
    PngReadStruct reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->source, pngFail, pngWarn);
    if (!reader.png) throw Error(name, "cannot decode image: out of memory");
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) throw Error(name, "cannot decode image: out of memory");
    if (setjmp(png_jmpbuf(reader.png))) throw Error(name, std::string("cannot decode image: ") + state->source.error);
    png_set_read_fn(reader.png, &state->source, pngRead);
    png_set_user_limits(reader.png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    png_read_info(reader.png, reader.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(reader.png, reader.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool interlaced = interlace != PNG_INTERLACE_NONE;
    const PixelLayout layout = keepGrey && colour == PNG_COLOR_TYPE_GRAY_ALPHA && depth == 8 && !interlaced
                                   ? PixelLayout::GREY_ALPHA
                                   : PixelLayout::RGBA;
    if (depth == 16) png_set_strip_16(reader.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(reader.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(reader.png);
    const bool transparency = png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(reader.png);
    if ((colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) && layout == PixelLayout::RGBA)
        png_set_gray_to_rgb(reader.png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(reader.png, 0xFF, PNG_FILLER_AFTER);
    if (interlaced) png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    const std::size_t stride = static_cast<std::size_t>(width) * bytesPerPixel(layout);
    if (png_get_rowbytes(reader.png, reader.info) != stride) png_error(reader.png, "unexpected pixel layout");
    const auto w = static_cast<int>(width);
    const auto h = static_cast<int>(height);
    const int bandRows = interlaced ? h : static_cast<int>(std::clamp<std::size_t>(BAND_BYTES / stride, 1, height));
    state->rows.resize(static_cast<std::size_t>(bandRows) * stride);
    if (interlaced) {
        // Decoded before anyone is told of the image, so a broken pass sends nothing on.
        state->rowStarts.resize(height);
        for (int row = 0; row < h; ++row) state->rowStarts[static_cast<std::size_t>(row)] = state->rows.data() + row * stride;
        png_read_image(reader.png, state->rowStarts.data());
        begin(w, h, layout);
        band(0, h, state->rows.data());
        return;
    }
    begin(w, h, layout);
    for (int first = 0; first < h; first += bandRows) {
        const int count = std::min(bandRows, h - first);
        for (int row = 0; row < count; ++row) png_read_row(reader.png, state->rows.data() + row * stride, nullptr);
        band(first, count, state->rows.data());
    }
}

} // namespace

std::vector<unsigned char> encodePng(int width, int height, std::span<const std::uint8_t> rgba, PngEffort effort,
                                     PixelLayout layout) {
    if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
        throw Error("", "cannot encode a PNG of " + std::to_string(width) + " x " + std::to_string(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != stride * static_cast<std::size_t>(height))
        throw Error("", "the pixels given are not " + std::to_string(width) + " x " + std::to_string(height) + " RGBA");
    // Grey and alpha: the red byte stands for the grey, and the file keeps two bytes a pixel.
    std::vector<std::uint8_t> grey;
    if (layout == PixelLayout::GREY_ALPHA) {
        grey.resize(rgba.size() / 2);
        for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 2) {
            if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2])
                throw Error("", "cannot encode a grey PNG of pixels that are not grey");
            grey[o] = rgba[i];
            grey[o + 1] = rgba[i + 3];
        }
    }
    // As in decoding: what the writer changes lies on the heap, set before the setjmp.
    struct State {
        PngSource errors;
        std::vector<unsigned char> bytes;
    };
    const auto state = std::make_unique<State>();
    struct Writer {
        png_structp png = nullptr;
        png_infop info = nullptr;
        ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    } writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state->errors, pngFail, pngWarn);
    if (!writer.png) throw Error("", "cannot encode a PNG: out of memory");
    writer.info = png_create_info_struct(writer.png);
    if (!writer.info) throw Error("", "cannot encode a PNG: out of memory");
    if (setjmp(png_jmpbuf(writer.png))) throw Error("", std::string("cannot encode a PNG: ") + state->errors.error);
    png_set_write_fn(
        writer.png, &state->bytes,
        [](png_structp png, png_bytep data, png_size_t count) {
            auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
            out->insert(out->end(), data, data + count);
        },
        nullptr);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 layout == PixelLayout::GREY_ALPHA ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(writer.png, effort == PngEffort::FAST ? 3 : 6);
    png_write_info(writer.png, writer.info);
    const std::uint8_t* rows = layout == PixelLayout::GREY_ALPHA ? grey.data() : rgba.data();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel(layout);
    for (int row = 0; row < height; ++row)
        png_write_row(writer.png, const_cast<png_bytep>(rows + static_cast<std::size_t>(row) * rowBytes));
    png_write_end(writer.png, nullptr);
    return std::move(state->bytes);
}

namespace {

void decodeBands(std::span<const unsigned char> bytes, const std::string& name, bool keepGrey,
                 const std::function<void(int, int, PixelLayout)>& begin,
                 const std::function<void(int, int, const std::uint8_t*)>& band) {
    const LoadStageTimer timing(LoadStage::ImageDecode);
    // The game ships PNG only: no other decoder is reachable from a file.
    if (!isPng(bytes)) throw Error(name, "not a readable image: not a PNG file");
    readImageSize(bytes, name);
    decodePngBands(bytes, name, keepGrey, begin, band);
}

} // namespace

void decodeImageBands(std::span<const unsigned char> bytes, const std::string& name,
                      const std::function<void(int, int)>& begin,
                      const std::function<void(int, int, const std::uint8_t*)>& band) {
    decodeBands(
        bytes, name, false, [&](int w, int h, PixelLayout) { begin(w, h); }, band);
}

void decodeImageBandsKeepingGrey(std::span<const unsigned char> bytes, const std::string& name,
                                 const std::function<void(int, int, PixelLayout)>& begin,
                                 const std::function<void(int, int, const std::uint8_t*)>& band) {
    decodeBands(bytes, name, true, begin, band);
}

} // namespace platform::gfx
