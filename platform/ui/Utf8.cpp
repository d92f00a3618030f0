/*
 * Converts between UTF-8 and code points, one character at a time; decode() and encode() are loops
 * over next() and append(). Malformed sequences and values that cannot be encoded become U+FFFD
 * instead of an error.
 */
#include "platform/ui/Utf8.h"

namespace platform::ui::utf8 {

char32_t next(std::string_view text, std::size_t& i) {
    // The caller keeps i below text.size(). Each call moves i by at least one byte, so decode()
    // ends on any input.
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xe0) == 0xc0) {
        extra = 1;
        c = b0 & 0x1f;
    } else if ((b0 & 0xf0) == 0xe0) {
        extra = 2;
        c = b0 & 0x0f;
    } else if ((b0 & 0xf8) == 0xf0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int k = 0; k < extra; ++k) {
        // i stays on the byte that broke the sequence, so it is read afresh: 0xc3 0x41 gives
        // U+FFFD, then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    return c;
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i));
    return out;
}

void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Example: 0xe9 becomes 0xc3 (0xc0 | 3) and 0xa9 (0x80 | 0x29).
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) append(out, c);
    return out;
}

} // namespace platform::ui::utf8
