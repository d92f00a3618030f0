#pragma once
// What a data file needs loaded before itself: per asset kind, in order, the names of files
// below that kind's directory.

#include "framework/app/assets/IAssetType.h"

#include <string>
#include <utility>
#include <vector>

namespace zoltra::app::assets::custom {

struct KindDependencies {
    const IAssetType* kind = nullptr;
    std::vector<std::string> names;
};

// Ordered by kind, in the order the kinds were first added.
using Dependencies = std::vector<KindDependencies>;

// The list of `kind` in `map`, added at the end when the map has none yet.
inline std::vector<std::string>& namesOf(Dependencies& map, const IAssetType& kind) {
    for (KindDependencies& entry : map)
        if (entry.kind->sameKind(kind)) return entry.names;
    map.push_back({&kind, {}});
    return map.back().names;
}

} // namespace zoltra::app::assets::custom
