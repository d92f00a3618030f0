/*
 * Keeps a queue of chains drawn ahead from the wrapped dealer, each paired with a pointer to a
 * shape it does not own. The constructor fills it; generate then hands out the front chain, shifts
 * the others forward and deals a new one into the back until the wrapped dealer is exhausted.
 * lastOfQueue_ is the index of the last entry still to be dealt, -1 when there is none, and
 * entries behind it hold leftovers.
 */
#include "series/boards/PlayChainGeneratorPreAllocated.h"

#include <stdexcept>

namespace tessaria::boards {

PlayChainGeneratorPreAllocated::QueueEntry
PlayChainGeneratorPreAllocated::QueueEntry::create(std::vector<PlayChainScale> slots,
                                                   const MorphologySupplier& supplier) {
    QueueEntry entry;
    entry.playChain_ = std::move(slots);
    entry.updateMorphology(supplier);
    return entry;
}

PlayChainGeneratorPreAllocated::PlayChainGeneratorPreAllocated(std::unique_ptr<PlayChainGenerator> generator,
                                                               int preAllocationCount,
                                                               MorphologySupplier morphologySupplier)
    : preAllocationCount_(preAllocationCount < 0 ? 0 : preAllocationCount), generator_(std::move(generator)),
      morphologySupplier_(std::move(morphologySupplier)) {
    const std::size_t chainSize = static_cast<std::size_t>(generator_->getChainSize());
    queue_.reserve(static_cast<std::size_t>(preAllocationCount_));
    // An entry draws a shape here and another when fillQueue fills it, so 3 filled entries take 6
    // calls of the supplier; with a random supplier, changing this shifts the later draws.
    for (int i = 0; i < preAllocationCount_; ++i)
        queue_.push_back(QueueEntry::create(std::vector<PlayChainScale>(chainSize), morphologySupplier_));
    fillQueue();
}

PlayChainGeneratorPreAllocated::PlayChainGeneratorPreAllocated(std::unique_ptr<PlayChainGenerator> generator,
                                                               int preAllocationCount)
    : PlayChainGeneratorPreAllocated(std::move(generator), preAllocationCount,
                                     []() -> const PlayChainMorphology& { return PlayChainMorphology::DEFAULT; }) {}

// Starts at the front but adds to lastOfQueue_ without resetting it, so the index comes out right
// only if it was -1 beforehand.
void PlayChainGeneratorPreAllocated::fillQueue() {
    for (QueueEntry& entry : queue_) {
        if (generator_->isExhausted()) return;
        generator_->generate(entry.getPlayChain());
        entry.updateMorphology(morphologySupplier_);
        ++lastOfQueue_;
    }
}

void PlayChainGeneratorPreAllocated::generate(std::vector<PlayChainScale>& slots) {
    if (lastOfQueue_ < 0) return;
    copyQueueFirst(slots);
    advanceQueue();
}

void PlayChainGeneratorPreAllocated::copyQueueFirst(std::vector<PlayChainScale>& slots) const {
    copyQueue(queue_.front().getPlayChain(), slots);
}

void PlayChainGeneratorPreAllocated::copyQueue(const QueueEntry& from, QueueEntry& to) {
    copyQueue(from.getPlayChain(), to.getPlayChain());
    to.setMorphology(from.getMorphology());
}

// Reads just the colour of each source slot; target slots beyond the source's length stay as they
// are.
void PlayChainGeneratorPreAllocated::copyQueue(const std::vector<PlayChainScale>& from,
                                               std::vector<PlayChainScale>& to) {
    requireSlots(to, static_cast<int>(from.size()));
    for (std::size_t i = 0; i < from.size(); ++i) to[i].set(from[i].getScaleKind());
}

// Needs a non-empty queue, which generate ensures. Ascending order copies an entry forward before
// it is overwritten. With 3 full entries lastOfQueue_ goes 2, 1, 2; once the wrapped dealer is
// exhausted it falls 2, 1, 0, -1.
void PlayChainGeneratorPreAllocated::advanceQueue() {
    for (std::size_t i = 1; i < queue_.size(); ++i) copyQueue(queue_[i], queue_[i - 1]);
    --lastOfQueue_;
    if (generator_->isExhausted()) return;
    QueueEntry& last = queue_.back();
    generator_->generate(last.getPlayChain());
    last.updateMorphology(morphologySupplier_);
    ++lastOfQueue_;
}

// Read this before generate, which moves the following chain's shape to the front.
const PlayChainMorphology& PlayChainGeneratorPreAllocated::getMorphology() const {
    if (lastOfQueue_ >= 0 && !queue_.empty()) return queue_.front().getMorphology();
    return PlayChainMorphology::DEFAULT;
}

const PlayChainGeneratorPreAllocated::QueueEntry& PlayChainGeneratorPreAllocated::getQueueEntry(int i) const {
    if (i < 0 || i >= static_cast<int>(queue_.size()) || i > lastOfQueue_)
        throw std::out_of_range("no chain " + std::to_string(i) + " is queued (last is " +
                                std::to_string(lastOfQueue_) + ")");
    return queue_[static_cast<std::size_t>(i)];
}

} // namespace tessaria::boards
