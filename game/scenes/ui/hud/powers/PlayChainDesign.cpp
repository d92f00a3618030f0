/*
 * Fills a row of slots, lowest index first, from a set of colours, with one pending selection in
 * between. `open` must come first: it empties the slots, copies the colours and selects source 0.
 * A click then goes through `select`, which sets the pending colour, and `place`, which moves it
 * into the slot at `currentTargetView`. `load` copies the full row into a chain.
 */
#include "game/scenes/ui/hud/powers/PlayChainDesign.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tessaria6::scenes::ui {

using tessaria::boards::PlayChain;
using tessaria::boards::ScaleKind;

void PlayChainDesign::open(const PlayChain& chain) {
    if (!chain.inFirstPlay()) throw std::logic_error("the chain cannot be designed once a scale of it is laid");
    open(chain.getChainSize(), chain.getGenerator().getType().getAvailableScaleKinds());
}

void PlayChainDesign::open(int slotCount, std::span<const ScaleKind> colours) {
    for (ScaleKind colour : colours)
        if (colour == ScaleKind::NONE) throw std::invalid_argument("a colour to design with must be a colour");
    slots.assign(static_cast<std::size_t>(std::max(slotCount, 0)), ScaleKind::NONE);
    sources.assign(colours.begin(), colours.end());
    currentTargetView = 0;
    selected = NONE;
    sourceScaleKind = ScaleKind::NONE;
    if (!sources.empty()) select(0);
}

bool PlayChainDesign::isGreyed(int source) const {
    const ScaleKind colour = getSource(source);
    return std::find(slots.begin(), slots.end(), colour) != slots.end();
}

bool PlayChainDesign::select(int source) {
    // The range test must come first: `isGreyed` reads the source with `at`, which throws on a bad
    // index.
    if (source < 0 || source >= getSourceCount() || isGreyed(source)) return false;
    const bool fresh = selected != source;
    selected = source;
    sourceScaleKind = getSource(source);
    return fresh;
}

// Placing uses up the selection, so a second call without a new `select` returns NONE.
int PlayChainDesign::place() {
    if (currentTargetView >= getSlotCount() || sourceScaleKind == ScaleKind::NONE) return NONE;
    const int slot = currentTargetView++;
    slots[static_cast<std::size_t>(slot)] = sourceScaleKind;
    sourceScaleKind = ScaleKind::NONE;
    selected = NONE;
    return slot;
}

// Source 0 is already selected after `open`, so a first click on it gives `newlySelected` false
// but `placedSlot` 0.
PlayChainDesign::Click PlayChainDesign::clickSource(int source) {
    Click click;
    click.newlySelected = select(source);
    click.placedSlot = place();
    return click;
}

void PlayChainDesign::startOver() {
    currentTargetView = 0;
    std::fill(slots.begin(), slots.end(), ScaleKind::NONE);
}

bool PlayChainDesign::isComplete() const {
    return std::none_of(slots.begin(), slots.end(), [](ScaleKind kind) { return kind == ScaleKind::NONE; });
}

// Both checks come before the first write, so a refused design leaves the chain as it was.
void PlayChainDesign::load(PlayChain& chain) const {
    if (chain.getChainSize() != getSlotCount())
        throw std::logic_error("a design of " + std::to_string(getSlotCount()) + " slots cannot fill a chain of " +
                               std::to_string(chain.getChainSize()));
    if (!isComplete()) throw std::logic_error("a design with an empty slot cannot be loaded");
    for (int i = 0; i < getSlotCount(); ++i) chain.setScale(i, getSlot(i));
}

} // namespace tessaria6::scenes::ui
