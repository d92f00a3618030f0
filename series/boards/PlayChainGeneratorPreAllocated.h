#pragma once
// A dealer that deals a few chains ahead, each with its own shape, so that the coming chains
// and their shapes can be shown; the colours come from the wrapped dealer.

#include "series/boards/PlayChainGenerator.h"

#include <functional>

namespace tessaria::boards {

class PlayChainGeneratorPreAllocated : public PlayChainGenerator {
public:
    using MorphologySupplier = std::function<const PlayChainMorphology&()>;

    // One chain dealt ahead and its shape.
    class QueueEntry {
    public:
        static QueueEntry create(std::vector<PlayChainScale> slots, const MorphologySupplier& supplier);
        void updateMorphology(const MorphologySupplier& supplier) { morphology_ = &supplier(); }
        const std::vector<PlayChainScale>& getPlayChain() const { return playChain_; }
        std::vector<PlayChainScale>& getPlayChain() { return playChain_; }
        const PlayChainMorphology& getMorphology() const { return *morphology_; }
        void setMorphology(const PlayChainMorphology& morphology) { morphology_ = &morphology; }

    private:
        std::vector<PlayChainScale> playChain_;
        const PlayChainMorphology* morphology_ = &PlayChainMorphology::DEFAULT;
    };

    PlayChainGeneratorPreAllocated(std::unique_ptr<PlayChainGenerator> generator, int preAllocationCount,
                                   MorphologySupplier morphologySupplier);
    // Every chain dealt ahead without a shape.
    PlayChainGeneratorPreAllocated(std::unique_ptr<PlayChainGenerator> generator, int preAllocationCount);

    void generate(std::vector<PlayChainScale>& slots) override;
    int getChainSize() const override { return generator_->getChainSize(); }
    PlayChainDescription::Feed getFeed() const override { return generator_->getFeed(); }
    int getGenerationCount() const override { return generator_->getGenerationCount(); }
    const PlayChainMorphology& getMorphology() const override;
    PlayChainDescription::Type getType() const override { return generator_->getType(); }
    // Only once the wrapped dealer is exhausted and every chain dealt ahead has been handed out.
    bool isExhausted() const override { return generator_->isExhausted() && lastOfQueue_ < 0; }

    // Chain i of the queue, the next one first; i must not pass `getLastOfQueue()`.
    const QueueEntry& getQueueEntry(int i) const;
    // The same, to change what is dealt ahead (its shape, say) before it is dealt.
    QueueEntry& getQueueEntry(int i) {
        return const_cast<QueueEntry&>(static_cast<const PlayChainGeneratorPreAllocated&>(*this).getQueueEntry(i));
    }
    int getLastOfQueue() const { return lastOfQueue_; }
    int getPreAllocationCount() const { return preAllocationCount_; }

    void fillQueue();
    void copyQueueFirst(std::vector<PlayChainScale>& slots) const;
    static void copyQueue(const QueueEntry& from, QueueEntry& to);
    static void copyQueue(const std::vector<PlayChainScale>& from, std::vector<PlayChainScale>& to);
    void advanceQueue();

private:
    int preAllocationCount_;
    std::unique_ptr<PlayChainGenerator> generator_;
    MorphologySupplier morphologySupplier_;
    std::vector<QueueEntry> queue_;
    int lastOfQueue_ = -1;
};

} // namespace tessaria::boards
