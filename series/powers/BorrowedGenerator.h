#pragma once
// A dealer that stands for another one without dealing: the chains that the cards build beside
// the level's chain (the chooser's orderings, the prescience's redraw) have its size, type and
// shape, and never draw from it.

#include "series/boards/PlayChainGenerator.h"

#include <memory>

namespace tessaria::powers {

class BorrowedGenerator final : public boards::PlayChainGenerator {
public:
    explicit BorrowedGenerator(const boards::PlayChainGenerator& source) : source(source) {}
    static std::unique_ptr<BorrowedGenerator> of(const boards::PlayChainGenerator& source) {
        return std::make_unique<BorrowedGenerator>(source);
    }

    // Clears the slots: such a chain's colours are written by its owner.
    void generate(std::vector<boards::PlayChainScale>& slots) override {
        requireSlots(slots, getChainSize());
        for (int i = 0; i < getChainSize(); ++i) slots[static_cast<std::size_t>(i)].clear();
    }
    int getChainSize() const override { return source.getChainSize(); }
    boards::PlayChainDescription::Feed getFeed() const override { return source.getFeed(); }
    int getGenerationCount() const override { return 0; }
    const boards::PlayChainMorphology& getMorphology() const override { return source.getMorphology(); }
    boards::PlayChainDescription::Type getType() const override { return source.getType(); }
    bool isExhausted() const override { return true; }

private:
    const boards::PlayChainGenerator& source;
};

} // namespace tessaria::powers
