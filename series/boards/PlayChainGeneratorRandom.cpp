/*
 * Deals by shuffling its own copy of the type's colours and taking them from the front, which
 * keeps a chain's colours distinct as long as the type lists none twice.
 */
#include "series/boards/PlayChainGeneratorRandom.h"

#include <algorithm>

namespace tessaria::boards {

PlayChainGeneratorRandom::PlayChainGeneratorRandom(PlayChainDescription::Type type, platform::Random& random)
    : type_(type), chainSize_(chainSizeOf(type)),
      availableScaleKinds_(type.getAvailableScaleKinds().begin(), type.getAvailableScaleKinds().end()),
      random_(random) {}

int PlayChainGeneratorRandom::chainSizeOf(PlayChainDescription::Type type) {
    // With length 4 and 3 colours the size is 3, so a deal cannot read past the colours.
    return std::min(type.getLength(), static_cast<int>(type.getAvailableScaleKinds().size()));
}

void PlayChainGeneratorRandom::generate(std::vector<PlayChainScale>& slots) {
    dealRandom(slots);
    ++generationCount_;
}

// Leaves the counting to the caller; the shuffle starts from the order the previous deal left.
void PlayChainGeneratorRandom::dealRandom(std::vector<PlayChainScale>& slots) {
    requireSlots(slots, chainSize_);
    random_.shuffle(availableScaleKinds_);
    for (int i = 0; i < chainSize_; ++i)
        slots[static_cast<std::size_t>(i)].set(availableScaleKinds_[static_cast<std::size_t>(i)]);
}

} // namespace tessaria::boards
