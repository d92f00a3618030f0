#include "game/levels/LevelTags.h"

namespace tessaria6::levels {

const LevelTags::Keyword* LevelTags::match(std::string_view tag) {
    for (const Keyword& keyword : KEYWORDS)
        if (tag.starts_with(keyword.text)) return &keyword;
    return nullptr;
}

} // namespace tessaria6::levels
