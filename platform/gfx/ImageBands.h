#pragma once
// Decoding an image a band of rows at a time, for images that go straight to the GPU: a PNG is
// never whole in memory on its way there, only the driver's copy is.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::gfx {

// Images larger than this are refused before decoding: no texture of the game comes near it,
// and a corrupt header must not make us allocate gigabytes.
inline constexpr int MAX_IMAGE_SIDE = 16384;

// The width and height of an image from its bytes' header alone; `name` only labels errors.
// Bytes that are no image, or an image larger than any texture the game makes, throw
// platform::Error naming `name`.
std::pair<int, int> readImageSize(std::span<const unsigned char> bytes, const std::string& name);

// `begin` gets the image's width and height first, then `band` gets each band in turn, top to
// bottom: the index of its first row, its row count and its RGBA8888 rows, from a buffer of a
// few rows that is reused. Interlaced PNGs, whose rows only come together at the last pass, are
// decoded whole and handed over as one band. Values are those of stb_image: no gamma applied,
// 16-bit samples cut to their high byte. Throws platform::Error naming `name` for bytes that are no
// PNG or break off; what the callbacks throw passes through.
void decodeImageBands(std::span<const unsigned char> bytes, const std::string& name,
                      const std::function<void(int width, int height)>& begin,
                      const std::function<void(int firstRow, int rows, const std::uint8_t* pixels)>& band);

// How the pixels of a band lie: RGBA8888, or two bytes a pixel, grey then alpha, for an image
// whose file holds nothing else (its red, green and blue are all the grey).
enum class PixelLayout { RGBA, GREY_ALPHA };

inline constexpr int bytesPerPixel(PixelLayout layout) { return layout == PixelLayout::GREY_ALPHA ? 2 : 4; }

// As decodeImageBands, but a PNG of 8-bit grey and alpha that is not interlaced (the fonts' pages)
// keeps its two bytes a pixel, at half the size; `begin` is told which layout the bands have.
void decodeImageBandsKeepingGrey(std::span<const unsigned char> bytes, const std::string& name,
                                 const std::function<void(int width, int height, PixelLayout layout)>& begin,
                                 const std::function<void(int firstRow, int rows, const std::uint8_t* pixels)>& band);

// How hard a PNG is squeezed: SMALL for what ships (zlib's default level), FAST for what is only
// looked at once, such as screenshots (about twice as fast, a fifth larger).
enum class PngEffort { SMALL, FAST };

// A PNG of `rgba` (`height` rows of `width` RGBA8888 pixels, top row first), the same bytes for
// the same pixels, effort and layout on every run. With GREY_ALPHA the file holds grey and alpha
// only, which every pixel must allow (red, green and blue equal). Throws platform::Error for a
// size out of range, pixels that do not fill it, or a pixel that is not grey.
std::vector<unsigned char> encodePng(int width, int height, std::span<const std::uint8_t> rgba,
                                     PngEffort effort = PngEffort::SMALL, PixelLayout layout = PixelLayout::RGBA);

} // namespace platform::gfx
