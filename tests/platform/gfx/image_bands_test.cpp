// Images decoded a band of rows at a time give the very pixels the whole-image decoder gives, for
// every kind of PNG the format allows, in bands that cover the image once, top to bottom; broken
// files are refused naming the file.

#include "platform/core/Error.h"
#include "platform/gfx/ImageBands.h"
#include "platform/gfx/Pixmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <csetjmp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::gfx::decodeImageBands;
using platform::gfx::Pixmap;

using Bytes = std::vector<unsigned char>;

// A PNG of one kind, written by libpng: `samples` holds each row's samples as the colour type
// lays them out, at 8 or 16 bits.
struct PngKind {
    const char* name;
    int colourType;
    int depth;
    bool interlaced = false;
    // Must be set exactly when colourType is the palette type: encode() writes the colour table
    // and picks index samples by this flag, but takes the channel count from colourType.
    bool palette = false;
    // For a palette this writes one alpha per entry; for the other colour types it names a single
    // key colour as transparent.
    bool transparency = false;
};

// libpng calls this for each piece of the file as it is produced. The io pointer is the vector
// that encode() passed to png_set_write_fn, and the pieces are joined there in order.
void appendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    // A palette image stores one index per pixel, whatever colours the indexes stand for.
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    default: return 4;
    }
}

// Samples that change along both axes, so that a row out of place or a band twice shows.
Bytes encode(const PngKind& kind, int width, int height) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a failure by jumping back here, where setjmp
    // then returns non-zero. The jump point must therefore be set before the writing calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(std::string("cannot write the ") + kind.name + " fixture");
    }
    png_set_write_fn(png, &out, appendPng, nullptr);
    png_set_IHDR(png, info, width, height, kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    // The number of values a sample can take: 2 at 1 bit, 16 at 4 bits, 256 at 8. The cap at 8
    // keeps 16-bit kinds at 256, which is also the most entries a PNG palette can hold.
    const int levels = 1 << std::min(kind.depth, 8);
    if (kind.palette) {
        // The products wrap within a byte, so entry 7 has red 259 - 256 = 3. An odd factor never
        // repeats a value over 256 entries, so each index has its own colour and a wrong index
        // shows.
        for (int i = 0; i < levels; ++i)
            colours.push_back({static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11), static_cast<png_byte>(i * 5)});
        png_set_PLTE(png, info, colours.data(), levels);
        if (kind.transparency) {
            // The alphas run from 0 through 255 at entry 15 and then wrap, so they cover clear,
            // partial and opaque entries.
            for (int i = 0; i < levels; ++i) alphas.push_back(static_cast<png_byte>(i * 17));
            png_set_tRNS(png, info, alphas.data(), levels, nullptr);
        }
    } else if (kind.transparency) {
        png_color_16 key{};
        key.red = key.green = key.blue = key.gray = 3;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // This writes the chunks that precede the pixels, so the palette and the transparency must be
    // set by now.
    png_write_info(png, info);
    const int channels = channelsOf(kind.colourType);
    const int bytesPerSample = kind.depth == 16 ? 2 : 1;
    // Samples below 8 bits are packed and the row is rounded up to whole bytes: 700 pixels at 1
    // bit need (700 + 7) / 8 = 88. That branch leaves out the channels, since PNG allows such
    // depths only for grey and palette images, which have one. A 16-bit RGBA row takes 700 x 4 x 2
    // = 5600.
    const std::size_t stride =
        kind.depth < 8 ? (static_cast<std::size_t>(width) * kind.depth + 7) / 8
                       : static_cast<std::size_t>(width) * channels * bytesPerSample;
    // The rows must start as zeros because packed samples are merged in with OR.
    std::vector<Bytes> rows(height, Bytes(stride, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (kind.depth < 8) {
                const int value = (x + 3 * y) % levels;
                const int bit = x * kind.depth;
                // PNG puts the leftmost pixel in the highest bits of a byte. At 4 bits, pixel 0 is
                // shifted by 4 and pixel 1 by 8 - 4 - 4 = 0.
                rows[y][bit / 8] |= static_cast<unsigned char>(value << (8 - kind.depth - bit % 8));
                continue;
            }
            for (int c = 0; c < channels; ++c) {
                // Channels lie 40 apart, so swapped or dropped channels give different pixels.
                const int value = kind.palette ? (x + 7 * y) % levels : (x * 5 + y * 3 + c * 40) % 256;
                if (bytesPerSample == 2) {
                    // PNG stores 16-bit samples with the high byte first. The low byte is the
                    // complement of the high one, so a decoder that took the wrong half would give
                    // a different picture.
                    rows[y][(x * channels + c) * 2] = static_cast<unsigned char>(value);
                    rows[y][(x * channels + c) * 2 + 1] = static_cast<unsigned char>(255 - value);
                } else {
                    rows[y][x * channels + c] = static_cast<unsigned char>(value);
                }
            }
        }
    }
    // The pointers refer into the rows, which must not be moved or resized until the image is
    // written. png_write_image makes the interlace passes itself, so the rows are given in full
    // here even for interlaced kinds.
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes stbPixels(const Bytes& file, int& width, int& height) {
    int channels = 0;
    // The final 4 asks for RGBA at 8 bits whatever the file holds, which gives one reference form
    // for every kind. The channel count reported back is that of the file and is not used.
    stbi_uc* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    if (!data) throw std::runtime_error(std::string("stb_image cannot read the fixture: ") + stbi_failure_reason());
    // The pixels are copied out because the buffer belongs to stb_image and is freed on the next
    // line.
    Bytes out(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return out;
}

struct Bands {
    int width = 0, height = 0;
    // Counts the calls that announce the size; a caller checks that there was exactly one.
    int begins = 0;
    std::vector<int> firstRows;
    Bytes pixels;
};

// Collects what the decoder hands out into one image. The first callback brings the size and the
// second the bands; an error from the decoder goes on to the caller.
Bands decode(const Bytes& file, const std::string& name = "fixture.png") {
    Bands bands;
    decodeImageBands(
        file, name,
        [&](int w, int h) {
            ++bands.begins;
            bands.width = w;
            bands.height = h;
        },
        [&](int first, int rows, const std::uint8_t* pixels) {
            // The bytes gathered so far give the row that must come next: 280,000 bytes at 700
            // pixels of 4 bytes are 100 rows, so the band must start at row 100. The width comes
            // from the first callback, which has to run before any band.
            EXPECT_EQ(first, static_cast<int>(bands.pixels.size() / (static_cast<std::size_t>(bands.width) * 4)))
                << "bands come top to bottom, each after the last";
            bands.firstRows.push_back(first);
            // Rows are taken as tightly packed, with no padding after each one.
            bands.pixels.insert(bands.pixels.end(), pixels, pixels + static_cast<std::size_t>(rows) * bands.width * 4);
        });
    return bands;
}

TEST(ImageBands, EveryKindOfPngGivesTheWholeImageDecodersPixels) {
    const PngKind kinds[] = {
        {"RGBA 8-bit", PNG_COLOR_TYPE_RGBA, 8},
        {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, false, true},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true, true},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGBA, 16},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16},
        {"interlaced RGBA", PNG_COLOR_TYPE_RGBA, 8, true},
        {"interlaced grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, true},
        {"interlaced palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, true, true, true},
        {"interlaced RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, true},
    };
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // 700 RGBA rows of 2800 bytes: several bands.
        const Bytes file = encode(kind, 700, 230);
        int width = 0, height = 0;
        const Bytes expected = stbPixels(file, width, height);
        const Bands bands = decode(file);
        EXPECT_EQ(bands.begins, 1);
        EXPECT_EQ(bands.width, 700);
        EXPECT_EQ(bands.height, 230);
        // The size is checked first and stops the test when it is wrong: 700 x 230 x 4 = 644,000
        // bytes are expected.
        ASSERT_EQ(bands.pixels.size(), expected.size());
        EXPECT_TRUE(bands.pixels == expected);
        // Interlacing spreads each part of the picture over several passes, so the upper rows are
        // not finished until late and there is nothing final to hand out early.
        if (kind.interlaced) EXPECT_EQ(bands.firstRows.size(), 1u) << "an interlaced image comes whole";
        else EXPECT_GT(bands.firstRows.size(), 2u) << "a large image comes in bands";
    }
}

// Kept grey: only an 8-bit grey and alpha PNG laid out row by row keeps its two bytes a pixel
// (the grey that stands for red, green and blue, then the alpha); every other kind still comes as
// the whole-image decoder's RGBA.
TEST(ImageBands, OnlyGreyAndAlphaKeepsItsTwoBytesWhenAskedTo) {
    using platform::gfx::PixelLayout;
    const struct {
        PngKind kind;
        PixelLayout layout;
    } cases[] = {
        {{"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8}, PixelLayout::GREY_ALPHA},
        {{"grey with alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16}, PixelLayout::RGBA},
        {{"interlaced grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true}, PixelLayout::RGBA},
        {{"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8}, PixelLayout::RGBA},
        {{"RGBA 8-bit", PNG_COLOR_TYPE_RGBA, 8}, PixelLayout::RGBA},
        {{"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true, true}, PixelLayout::RGBA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        const Bytes file = encode(c.kind, 700, 230);
        int width = 0, height = 0;
        const Bytes rgba = stbPixels(file, width, height);
        // Holds until the start callback reports the real layout; the band callback below depends
        // on that value for its byte count.
        PixelLayout layout = PixelLayout::RGBA;
        Bytes pixels;
        platform::gfx::decodeImageBandsKeepingGrey(
            file, "fixture.png",
            [&](int w, int h, PixelLayout l) {
                EXPECT_EQ(w, 700);
                EXPECT_EQ(h, 230);
                layout = l;
            },
            [&](int, int rows, const std::uint8_t* data) {
                // The bytes per row follow the layout: 1400 for grey and alpha, 2800 for RGBA.
                pixels.insert(pixels.end(), data, data + static_cast<std::size_t>(rows) * 700 * bytesPerPixel(layout));
            });
        EXPECT_EQ(layout, c.layout);
        // Every kind but the first ends here, since its pixels must match the reference byte for
        // byte.
        if (layout == PixelLayout::RGBA) {
            EXPECT_TRUE(pixels == rgba);
            continue;
        }
        // Two bytes a pixel against four, so doubling the size must give the reference size; the
        // loop relies on it to stay inside both buffers.
        ASSERT_EQ(pixels.size() * 2, rgba.size());
        // Pixel i starts at 2i in the grey data and at 4i in the RGBA data. An ASSERT stops at the
        // first wrong pixel instead of reporting up to 161,000 of them.
        for (std::size_t i = 0; i < pixels.size() / 2; ++i) {
            ASSERT_EQ(pixels[2 * i], rgba[4 * i]) << "pixel " << i;
            ASSERT_EQ(pixels[2 * i], rgba[4 * i + 2]) << "pixel " << i;
            ASSERT_EQ(pixels[2 * i + 1], rgba[4 * i + 3]) << "pixel " << i;
        }
    }
}

TEST(ImageBands, APixmapDecodedByBandsIsTheSameImage) {
    const Bytes file = encode({"RGBA 8-bit", PNG_COLOR_TYPE_RGBA, 8}, 300, 1000);
    int width = 0, height = 0;
    const Bytes expected = stbPixels(file, width, height);
    // Here the bands are put together by Pixmap itself, which must place each one at its own row
    // for the 1000 rows to match.
    const Pixmap pixmap = Pixmap::decode(file, "tall.png");
    EXPECT_EQ(pixmap.width(), 300);
    EXPECT_EQ(pixmap.height(), 1000);
    EXPECT_TRUE(pixmap.pixels() == expected);
}

// Reads two digits per byte, so "8950" gives 0x89 and 0x50; a single digit left at the end is
// dropped. It runs while the constants below are initialised, before any test, and text that does
// not start with a hex digit would make std::stoi throw there.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A JPEG start and a Huffman table segment that overruns a general decoder's table.
const Bytes HOSTILE_JPEG = fromHex(
    "ffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffd8"
    "ffffc42e0000000467414d410000d6d8d44f7808583bb612"
    "5fae000000004945d6d8d44f7882");
// An interlaced PNG whose data breaks off inside a pass.
const Bytes BROKEN_INTERLACED_PNG = fromHex(
    "89504e470d0a1a0a0000000d494844520000002000000020"
    "0804000001ae7482e90000000467414d41000186a0000000"
    "000000000049444154789ced8fcd0a83300cc77f811ef4d6"
    "bd41fb28f6c1f728734fb0ede4b51e1c17a2124156869810"
    "1ad2ff4722193a12c9dd9962d9480e240bf380409cb3fca0"
    "a19b03c9bef00391e87a4da9329017783c3755a55b3074d4"
    "003c7f6e21b959bb7e01000000000000002ef7b62c3e16e0"
    "52a86671584106680000000000000000bed9aa7739a4351d"
    "ac306f30054eb0c1094eb836f8870d8e0a8cec4f3d091d59"
    "555d0000000049454e44ae426082");

TEST(ImageBands, AnImageOfAnotherFormatIsRefusedNamingTheFile) {
    Bytes bmp;
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 255};
    // The writer is a C function that takes a plain function pointer, so the lambda captures
    // nothing and gets the vector through the context argument.
    stbi_write_bmp_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &bmp, 2, 2, 4, pixels);
    // The cast gives both list entries the type const Bytes*. Without it one would be a pointer to
    // a non-const vector, and the list's type could not be deduced.
    for (const Bytes* bytes : {static_cast<const Bytes*>(&bmp), &HOSTILE_JPEG}) {
        try {
            decode(*bytes, "pictures/other.png");
            ADD_FAILURE() << "decoded";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), "pictures/other.png");
            // Both inputs must fail with the same message as not being PNG, even though one of
            // them is a proper BMP.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("not a PNG file"));
        }
        // Loading through Pixmap must refuse them as well and not fall back on another decoder.
        EXPECT_THROW(Pixmap::decode(*bytes, "other.png"), platform::Error);
    }
}

TEST(ImageBands, BrokenFilesAreRefusedNamingTheFile) {
    const Bytes good = encode({"RGBA 8-bit", PNG_COLOR_TYPE_RGBA, 8}, 700, 230);
    // The start of the file stays intact, so the size can still be read and the fault shows only
    // when the data runs out.
    Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    Bytes scrambled = good;
    // XOR with a non-zero value is certain to change each of the 64 bytes. They start a third of
    // the way into the file, well past the header.
    for (std::size_t i = good.size() / 3; i < good.size() / 3 + 64; ++i) scrambled[i] ^= 0x5A;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no bytes", {}},
        {"not an image", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"cut off halfway", truncated},
        {"damaged data", scrambled},
        {"interlaced, broken in a pass", BROKEN_INTERLACED_PNG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            decode(c.bytes, "pages/broken-1.png");
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            // Only the file name is compared, because the causes differ from case to case and so
            // do their messages.
            EXPECT_EQ(e.file(), "pages/broken-1.png");
        }
    }
}

// Our writer: what it writes reads back as the same pixels with the other decoder, at either
// effort, the same bytes each time; sizes that the pixels do not fill are refused.
TEST(ImageBands, AWrittenPngReadsBackAsItsPixelsAndTheSameBytesEachTime) {
    // Neither side is a multiple of 4 or 8, so rows that were wrongly padded or aligned would
    // show.
    Pixmap picture(301, 97);
    // The multiplications wrap as unsigned numbers and scatter the bits over all four bytes. Alpha
    // is the low byte: it is at least 128 except in every seventh column, where it may be anything
    // down to 0, and the colour under a low alpha must survive too.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) | (x % 7 == 0 ? 0 : 0x80));
    for (const auto effort : {platform::gfx::PngEffort::SMALL, platform::gfx::PngEffort::FAST}) {
        const Bytes file = picture.encodePng(effort);
        int width = 0, height = 0;
        EXPECT_TRUE(stbPixels(file, width, height) == picture.pixels());
        EXPECT_EQ(width, 301);
        EXPECT_EQ(height, 97);
        // Encoding again must not depend on anything left over from the first run.
        EXPECT_TRUE(picture.encodePng(effort) == file);
    }
    // Enough for exactly 10 x 10 pixels of 4 bytes. A height of 11 would need 440 bytes where
    // there are 400.
    const Bytes pixels(4 * 10 * 10, 0);
    EXPECT_THROW(platform::gfx::encodePng(10, 11, pixels), platform::Error);
    // No pixels do match a size of 0 x 0, yet an empty image is refused, here and through an empty
    // Pixmap.
    EXPECT_THROW(platform::gfx::encodePng(0, 0, {}), platform::Error);
    EXPECT_THROW(Pixmap().encodePng(), platform::Error);
}

// Written as grey and alpha, a grey image reads back as the same pixels and keeps its two bytes;
// an image with one pixel that is not grey is refused rather than changed.
TEST(ImageBands, AGreyImageWrittenAsGreyAndAlphaReadsBackTheSame) {
    using platform::gfx::PixelLayout;
    Pixmap glyphs(260, 90);
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x) {
            const auto grey = static_cast<std::uint32_t>((x * 7 + y * 3) % 256);
            // Red, green and blue fill the upper three bytes with the same value and alpha takes
            // the lowest. Pixel (1, 1) has grey 10 and alpha 2, so it is 0x0A0A0A02.
            glyphs.setPixel(x, y, grey << 24 | grey << 16 | grey << 8 | static_cast<std::uint32_t>((x + y) % 256));
        }
    ASSERT_TRUE(glyphs.isGrey());
    const Bytes file = glyphs.encodePng(platform::gfx::PngEffort::SMALL, PixelLayout::GREY_ALPHA);
    int width = 0, height = 0;
    EXPECT_TRUE(stbPixels(file, width, height) == glyphs.pixels());
    EXPECT_TRUE(Pixmap::decode(file, "glyphs.png").pixels() == glyphs.pixels());
    // Starts as the other layout, so the check below passes only if the decoder reported grey and
    // alpha itself.
    PixelLayout layout = PixelLayout::RGBA;
    platform::gfx::decodeImageBandsKeepingGrey(
        file, "glyphs.png", [&](int, int, PixelLayout l) { layout = l; }, [](int, int, const std::uint8_t*) {});
    EXPECT_EQ(layout, PixelLayout::GREY_ALPHA);

    Pixmap tinted = glyphs;
    // Green is 0x11 where red and blue are 0x10, the smallest possible difference, and it sits in
    // the very last pixel, so the grey check has to look at the whole image.
    tinted.setPixel(259, 89, 0x10111080);
    EXPECT_FALSE(tinted.isGrey());
    // Two bytes a pixel have no room for the differing green, so writing this image in that layout
    // would lose it.
    EXPECT_THROW(tinted.encodePng(platform::gfx::PngEffort::SMALL, PixelLayout::GREY_ALPHA), platform::Error);
}

TEST(ImageBands, WhatTheCallbacksThrowPassesThrough) {
    const Bytes file = encode({"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8}, 700, 230);
    int bands = 0;
    EXPECT_THROW(decodeImageBands(
                     file, "fixture.png", [](int, int) {},
                     [&](int, int, const std::uint8_t*) {
                         // The exception leaves from the middle of the decoding, after one band
                         // was taken. It must arrive as the same type and not be turned into the
                         // decoder's own error.
                         if (++bands == 2) throw std::logic_error("enough");
                     }),
                 std::logic_error);
    // Exactly two calls: the decoder must not go on handing out bands after one was refused.
    EXPECT_EQ(bands, 2);
    // When the start callback throws, the decoder must stop before the first band; the band
    // callback records a failure if it is reached.
    EXPECT_THROW(decodeImageBands(
                     file, "fixture.png", [](int, int) { throw std::logic_error("wrong size"); },
                     [](int, int, const std::uint8_t*) { ADD_FAILURE() << "no band after a refused start"; }),
                 std::logic_error);
}

} // namespace
