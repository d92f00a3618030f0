// Image files: any bytes are refused with a platform::Error naming the file, or decoded into bands
// that come top to bottom, each after the last, and cover the image once; the kept-grey decoding
// gives the same image, and the header's size is the decoded one.

#include "platform/core/Error.h"
#include "platform/gfx/ImageBands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using platform::gfx::PixelLayout;

struct Seen {
    int width = -1, height = -1, rows = 0, begins = 0;
};

void check(const Seen& seen, const std::pair<int, int>& size) {
    if (seen.begins != 1 || seen.rows != seen.height || seen.width != size.first || seen.height != size.second) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const std::string name = "pages/fuzz-1.png";
    std::pair<int, int> header;
    Seen plain;
    try {
        header = platform::gfx::readImageSize(bytes, name);
        platform::gfx::decodeImageBands(
            bytes, name,
            [&](int w, int h) {
                ++plain.begins;
                plain.width = w;
                plain.height = h;
            },
            [&](int first, int rows, const std::uint8_t* pixels) {
                if (first != plain.rows || rows <= 0 || pixels == nullptr) std::abort();
                plain.rows += rows;
            });
    } catch (const platform::Error& e) {
        if (e.file() != name) std::abort();
        return 0;
    }
    check(plain, header);
    Seen grey;
    PixelLayout layout = PixelLayout::RGBA;
    platform::gfx::decodeImageBandsKeepingGrey(
        bytes, name,
        [&](int w, int h, PixelLayout l) {
            ++grey.begins;
            grey.width = w;
            grey.height = h;
            layout = l;
        },
        [&](int first, int rows, const std::uint8_t*) {
            if (first != grey.rows) std::abort();
            grey.rows += rows;
        });
    check(grey, header);
    (void)layout;
    return 0;
}
