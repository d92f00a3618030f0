#pragma once
// The generator decorations without a display, for tests, the automatic player and the level
// tools: every call makes exactly the model change its animated twin makes (the falling tokens
// land in their cells) and completes once, on the owner's next `tick()`, never from inside the
// call. It also counts what it was asked, so that a test can see which decoration ran and with what.

#include "series/decorations/headless/CompletionQueue.h"
#include "series/decorations/headless/DecorationsGenerators.h"

#include <array>
#include <cstddef>
#include <vector>

namespace tessaria::decorations {

class DecorationsGeneratorsHeadless final : public DecorationsGenerators {
public:
    // The entry points, in the order of the interface.
    enum class Kind { FALL, FALL_ROCK, COLLECTION_LOOP, FLOOD, FLOODED, MOVEMENT };
    static constexpr std::size_t KINDS = 6;

    // What one call was given (the cells as they were listed at the call).
    struct Call {
        Kind kind = Kind::FALL;
        // Counts every call of every kind, from 1.
        int sequence = 0;
        // Fall and rock: the landing cell. Movement: the cell the content went to.
        boards::Hexagon* hexagon = nullptr;
        // Movement: the cell the content left.
        boards::Hexagon* from = nullptr;
        // Flood and flooded.
        boards::Board* board = nullptr;
        // Collection loop: the ring; flood and flooded: the overflow copies.
        std::vector<boards::Hexagon*> cells;
        boards::Trigger trigger;
        float duration = 0;
        float delay = 0;
    };

    DecorationsGeneratorsHeadless() = default;
    DecorationsGeneratorsHeadless(const DecorationsGeneratorsHeadless&) = delete;
    DecorationsGeneratorsHeadless& operator=(const DecorationsGeneratorsHeadless&) = delete;

    Fall& fall() override { return fall_; }
    FallAggressive& fallAggressive() override { return fallAggressive_; }
    CollectionLoop& collectionLoop() override { return collectionLoop_; }
    Flood& flood() override { return flood_; }
    Movement& movement() override { return movement_; }

    // Completes, in call order, every call received before this tick: its model change, then its
    // completion. Calls made by those completions wait for the next tick.
    void tick() { completions_.tick(); }
    // Forgets the completions still owed (a level restart).
    void restart() override { completions_.clear(); }
    // No completion is waiting.
    bool isIdle() const { return completions_.isIdle(); }
    std::size_t getPendingCount() const { return completions_.getPendingCount(); }

    int getCallCount(Kind kind) const { return callCounts_[index(kind)]; }
    int getCallCount() const { return sequence_; }
    // Completions called so far, all kinds together.
    int getCompletedCount() const { return completions_.getCompletedCount(); }
    // The last call of that kind, or null before the first.
    const Call* getLastCall(Kind kind) const;

private:
    class HeadlessFall final : public Fall {
    public:
        explicit HeadlessFall(DecorationsGeneratorsHeadless& owner) : owner_(owner) {}
        void run(const Views& views, boards::Hexagon& hexagon, boards::Trigger trigger, float duration, float delay,
                 Callback onDone) override;

    private:
        DecorationsGeneratorsHeadless& owner_;
    };

    class HeadlessFallAggressive final : public FallAggressive {
    public:
        explicit HeadlessFallAggressive(DecorationsGeneratorsHeadless& owner) : owner_(owner) {}
        void runRock(const Views& views, boards::Hexagon& hexagon, boards::Trigger trigger, float duration,
                     float delay, Callback onDone) override;

    private:
        DecorationsGeneratorsHeadless& owner_;
    };

    class HeadlessCollectionLoop final : public CollectionLoop {
    public:
        explicit HeadlessCollectionLoop(DecorationsGeneratorsHeadless& owner) : owner_(owner) {}
        void run(const Views& views, std::span<boards::Hexagon* const> cells, float duration, float delay,
                 Callback onDone) override;

    private:
        DecorationsGeneratorsHeadless& owner_;
    };

    class HeadlessFlood final : public Flood {
    public:
        explicit HeadlessFlood(DecorationsGeneratorsHeadless& owner) : owner_(owner) {}
        void run(const Views& views, boards::Board& board, std::span<boards::Hexagon* const> overflow, float speed,
                 float delay, Callback onDone) override;
        void runFlooded(const Views& views, boards::Board& board, std::span<boards::Hexagon* const> overflow,
                        float speed, float delay) override;

    private:
        DecorationsGeneratorsHeadless& owner_;
    };

    class HeadlessMovement final : public Movement {
    public:
        explicit HeadlessMovement(DecorationsGeneratorsHeadless& owner) : owner_(owner) {}
        void run(const Views& views, boards::Hexagon& from, boards::Hexagon& to, float duration, float delay,
                 Callback onDone) override;

    private:
        DecorationsGeneratorsHeadless& owner_;
    };

    static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }
    // Records the call and returns its record for the caller to fill in.
    Call& record(Kind kind, float duration, float delay);
    void complete(CompletionQueue::Completion completion) { completions_.push(std::move(completion)); }

    HeadlessFall fall_{*this};
    HeadlessFallAggressive fallAggressive_{*this};
    HeadlessCollectionLoop collectionLoop_{*this};
    HeadlessFlood flood_{*this};
    HeadlessMovement movement_{*this};

    CompletionQueue completions_;
    int sequence_ = 0;
    std::array<int, KINDS> callCounts_{};
    std::array<Call, KINDS> lastCalls_{};
};

} // namespace tessaria::decorations
