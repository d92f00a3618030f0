#pragma once
// The chain of scales dealt to the player for one turn: three to five slots laid one per click,
// in slot order. Every change is announced to one listener (the play-chain view) through
// `operationCallback`, which receives a `PlayChain::Operation`. Requests for the next deal
// (colours, tokens) are written over the next dealt chain.

#include "framework/types/SimpleCallback.h"
#include "series/boards/PlayChainGenerator.h"

#include <memory>
#include <vector>

namespace tessaria::boards {

class PlayChain {
public:
    enum class Operation { PLAY, CANCEL, CANCEL_ALL, FLY_BACK_SFX, GENERATE, CONTENT_CHANGED };

    // Written by the play-chain view when it attaches; `run` gets one `Operation`.
    zoltra::types::SimpleCallback operationCallback = zoltra::types::SimpleCallback::NONE;

    // A chain over `PlayChainGenerator::NONE`: no slots, nothing ever dealt.
    PlayChain();
    explicit PlayChain(std::unique_ptr<PlayChainGenerator> generator);
    PlayChain(const PlayChain&) = delete;
    PlayChain& operator=(const PlayChain&) = delete;

    // True for a chain without a dealer, as a board holds before its level installs one.
    bool isNone() const { return generator_ == &PlayChainGenerator::NONE; }

    int getChainSize() const { return chainSize_; }
    int getNext() const { return next_; }
    int getCancelCount() const { return cancelCount_; }
    const PlayChainGenerator& getGenerator() const { return *generator_; }
    PlayChainGenerator& getGenerator() { return *generator_; }
    const PlayChainMorphology& getMorphology() const { return *morphology_; }
    const std::vector<PlayChainScale>& getScales() const { return scales_; }
    // Rewriting slots directly (a power card, an enemy effect) is announced with CONTENT_CHANGED.
    std::vector<PlayChainScale>& getScales() { return scales_; }

    // Beyond the chain these answer NONE / DEFAULT instead of failing.
    ScaleKind getScaleKind(int i) const;
    Trigger getTrigger(int i) const;
    Trigger getItem(int i) const { return getTrigger(i); }
    const Hexagon* getScalePlayLocation(int i) const;
    ScaleKind getNextScaleKind() const { return getScaleKind(next_); }
    Trigger getNextTrigger() const { return getTrigger(next_); }
    Trigger getNextItem() const { return getItem(next_); }
    const Hexagon* getNextScalePlayLocation() const { return getScalePlayLocation(next_); }

    bool inFirstPlay() const { return next_ == 0; }
    bool isPlayCompleted() const { return next_ >= chainSize_; }
    bool isUsedTrigger(int i) const;

    // Laying and cancelling: the board puts colour and token on the cell before it calls `play`.
    void play(const Hexagon& hexagon);
    void setUsedTriggerNext() { setUsedTriggerNext(true); }
    void setUsedTriggerNext(bool used);
    void cancel();
    void cancelAll();
    void gotoNextScale();
    void gotoPreviousScale();

    // Deals the next chain, unless one is half laid or the dealer is exhausted.
    void nextChain();
    void updateWithScalesForNext();
    void updateWithItemForNext();
    void setScaleForNext(int i, ScaleKind kind);
    void setItemForNext(int i, Trigger trigger);
    void setScale(int i, ScaleKind kind);
    void setTrigger(int i, Trigger trigger);
    // The shape must outlive its use (the context's full set, or `PlayChainMorphology::DEFAULT`).
    void setMorphology(const PlayChainMorphology& morphology) { morphology_ = &morphology; }
    // The new dealer must deal chains of this chain's size.
    void setGenerator(std::unique_ptr<PlayChainGenerator> generator);

    void notifyView(Operation operation) const;

private:
    void clearUsedTriggers();
    void checkIndex(int i, const char* what) const;
    bool inChain(int i) const { return i >= 0 && i < chainSize_; }
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }

    int chainSize_;
    std::unique_ptr<PlayChainGenerator> ownedGenerator_;
    PlayChainGenerator* generator_;
    std::vector<PlayChainScale> scales_;
    std::vector<bool> usedTrigger_;
    int next_ = 0;
    int cancelCount_ = 0;
    std::vector<ScaleKind> scalesForNext_;
    std::vector<Trigger> itemForNext_;
    const PlayChainMorphology* morphology_ = &PlayChainMorphology::DEFAULT;
    bool itemForNextRequested_ = false;
    bool scaleForNextRequested_ = false;
};

} // namespace tessaria::boards
