#pragma once
// A shaped piece told by its cells, slot by slot from its first cell at (0, 0): two pieces are the
// same shape when their cells agree, and a failure shows both shapes rather than two addresses.

#include "series/boards/PlayChainMorphology.h"

#include <string>

namespace testsupport {

inline std::string pieceCells(const tessaria::boards::PlayChainMorphology* shape) {
    using Morphology = tessaria::boards::PlayChainMorphology;
    if (shape == nullptr) return "no shape";
    Morphology::RowCol at{0, 0};
    std::string cells = "(0, 0)";
    for (const int link : shape->getLinks()) {
        Morphology::transformRowCol(link, at);
        cells += " (" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
    }
    return cells;
}

inline std::string pieceCells(const tessaria::boards::PlayChainMorphology& shape) { return pieceCells(&shape); }

} // namespace testsupport
