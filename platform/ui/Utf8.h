#pragma once
// UTF-8 to code points and back, for widgets that edit text character by character. Malformed
// bytes read as U+FFFD; code points that UTF-8 cannot carry are written as U+FFFD.

#include <string>
#include <string_view>

namespace platform::ui::utf8 {

// Decodes the code point at text[i] and moves i past it.
char32_t next(std::string_view text, std::size_t& i);
std::u32string decode(std::string_view text);
void append(std::string& out, char32_t c);
std::string encode(std::u32string_view text);

} // namespace platform::ui::utf8
