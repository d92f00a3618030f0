#pragma once
// The record of a level's shortest won run in the lab, which the level hub replays: the chain
// type, every scale dealt in dealing order (whole chains), and for each scale the row then the
// column of the cell it was laid on, with the batch's outcome counts. Keys are the field names,
// in this order, every one written even at its default; scale kinds and the chain type are written
// by name.
//
//   { pcType: PLAYCHAIN_3_FROM_4, playchain: [RED, BLUE, GREEN, ...],
//     hexagons: [4, 2, 5, 3, 6, 2, ...], victories: 7, losses: 2, overflows: 1 }
//
// Reading refuses a record that cannot be replayed: a chain list that is no whole number of
// chains, a cell list that is not two numbers per scale, a dealt "scale" that is no colour, a
// negative cell coordinate or count.

#include "platform/core/Files.h"
#include "series/boards/PlayChainDescription.h"
#include "series/boards/ScaleKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::turk {

struct TurkSolution {
    static constexpr std::string_view jsonName = "tessaria6.turk.TurkSolution";

    tessaria::boards::PlayChainDescription::Type pcType = tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4;
    std::vector<tessaria::boards::ScaleKind> playchain;
    std::vector<int> hexagons;
    int victories = 0;
    int losses = 0;
    int overflows = 0;

    int getPlayChainSize() const { return pcType.getLength(); }
    void setStats(int v, int l, int o) {
        victories = v;
        losses = l;
        overflows = o;
    }
    std::optional<std::string> problem() const;

    static TurkSolution read(const platform::FileHandle& file);
    static TurkSolution parse(std::string_view text, std::string_view source);
    std::string toText() const;
    void write(const platform::FileHandle& file) const;

    template <class V> void fields(V& v) {
        v("pcType", pcType);
        v("playchain", playchain);
        v("hexagons", hexagons);
        v("victories", victories);
        v("losses", losses);
        v("overflows", overflows);
    }
};

} // namespace tessaria6::turk
