#pragma once
// Special typographic characters that texts put together in code use.

#include <string_view>

namespace zoltra::types {

struct SpecialCharacters {
    // Marks a notice: the reference mark, in UTF-8.
    static constexpr std::string_view NOTICE_MARK = "\u203B";
};

} // namespace zoltra::types
