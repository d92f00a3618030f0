#pragma once
// The rules of the play-chain designer, without a stage: one empty slot per scale of the chain,
// one source per colour of the chain's colour set. A click on a colour that is still free selects
// it and places it in the next empty slot; a colour placed is greyed out; the chain is complete
// (done may be pressed) when every slot holds a colour; start-over empties the slots. Loading
// writes the colours into the chain in the order they were placed.
//
// Refused (std::invalid_argument, std::logic_error): a source without a colour, a chain whose
// first scale is already laid, a row that does not fit the chain it is loaded into.

#include "series/boards/PlayChain.h"
#include "series/boards/ScaleKind.h"

#include <span>
#include <vector>

namespace tessaria6::scenes::ui {

class PlayChainDesign {
public:
    static constexpr int NONE = -1;

    // What a click on a source did.
    struct Click {
        // The source became the selection now (it was not before): the select sound plays.
        bool newlySelected = false;
        // The slot the colour went into, or NONE.
        int placedSlot = NONE;
    };

    // Empty slots for the chain, the colours of its set as sources, the first one selected.
    void open(const tessaria::boards::PlayChain& chain);
    void open(int slots, std::span<const tessaria::boards::ScaleKind> colours);

    // Selecting a free colour (greyed ones select nothing), then placing the selection.
    Click clickSource(int source);
    // Selects a free source; true when it was not the selection already.
    bool select(int source);
    // The selection into the next empty slot: its index, or NONE when every slot is filled or
    // nothing is selected.
    int place();
    void startOver();

    bool isComplete() const;
    bool isGreyed(int source) const;
    // Writes slot i's colour into the chain's slot i, for every i.
    void load(tessaria::boards::PlayChain& chain) const;

    int getSlotCount() const { return static_cast<int>(slots.size()); }
    int getSourceCount() const { return static_cast<int>(sources.size()); }
    tessaria::boards::ScaleKind getSlot(int i) const { return slots.at(static_cast<std::size_t>(i)); }
    tessaria::boards::ScaleKind getSource(int i) const { return sources.at(static_cast<std::size_t>(i)); }
    // The index of the next empty slot.
    int getCurrentTarget() const { return currentTargetView; }
    // The selected source, or NONE.
    int getSelected() const { return selected; }
    tessaria::boards::ScaleKind getSelectedKind() const { return sourceScaleKind; }

private:
    std::vector<tessaria::boards::ScaleKind> slots;
    std::vector<tessaria::boards::ScaleKind> sources;
    int currentTargetView = 0;
    int selected = NONE;
    tessaria::boards::ScaleKind sourceScaleKind = tessaria::boards::ScaleKind::NONE;
};

} // namespace tessaria6::scenes::ui
