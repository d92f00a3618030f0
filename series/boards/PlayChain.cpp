/*
 * Tracks one chain through dealing, laying and cancelling, with next_ as the shared cursor: 0
 * means nothing is laid, chainSize_ means the chain is complete. nextChain lets the generator fill
 * the slots, play lays the slot at next_ and moves on, and cancel steps back. Requests made
 * through setScaleForNext and setItemForNext wait in their own lists until nextChain writes them
 * over the fresh deal.
 */
#include "series/boards/PlayChain.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace tessaria::boards {

PlayChain::PlayChain() : chainSize_(0), generator_(&PlayChainGenerator::NONE) {}

PlayChain::PlayChain(std::unique_ptr<PlayChainGenerator> generator)
    : chainSize_(generator ? generator->getChainSize() : 0), generator_(&PlayChainGenerator::NONE) {
    // chainSize_ was read from this same generator above, so the size test in setGenerator passes.
    // A null generator leaves the chain at NONE with no slots.
    if (generator) setGenerator(std::move(generator));
    scales_.resize(at(chainSize_));
    for (PlayChainScale& slot : scales_) slot.clear();
    usedTrigger_.assign(at(chainSize_), false);
    itemForNext_.assign(at(chainSize_), Trigger::DEFAULT);
    scalesForNext_.assign(at(chainSize_), ScaleKind::NONE);
}

void PlayChain::checkIndex(int i, const char* what) const {
    if (!inChain(i))
        throw std::out_of_range(std::string(what) + ": a chain of " + std::to_string(chainSize_) +
                                " scales has no slot " + std::to_string(i));
}

ScaleKind PlayChain::getScaleKind(int i) const { return inChain(i) ? scales_[at(i)].getScaleKind() : ScaleKind::NONE; }

Trigger PlayChain::getTrigger(int i) const { return inChain(i) ? scales_[at(i)].getTrigger() : Trigger::DEFAULT; }

const Hexagon* PlayChain::getScalePlayLocation(int i) const {
    return inChain(i) ? scales_[at(i)].getPlayLocation() : &Hexagon::NONE;
}

// Unlike the getters above, an index outside the chain throws here.
bool PlayChain::isUsedTrigger(int i) const {
    checkIndex(i, "isUsedTrigger");
    return usedTrigger_[at(i)];
}

void PlayChain::play(const Hexagon& hexagon) {
    if (isPlayCompleted()) return;
    scales_[at(next_)].setPlayLocation(&hexagon);
    // The cursor moves before the view is told, so during PLAY the slot just laid is next_ - 1.
    gotoNextScale();
    notifyView(Operation::PLAY);
    assert((isPlayCompleted() || !scales_[at(next_)].isLaid()) && "the next slot is already laid");
}

// Marks the slot about to be laid, so it must run before play moves the cursor on; on a completed
// chain it throws.
void PlayChain::setUsedTriggerNext(bool used) {
    checkIndex(next_, "setUsedTriggerNext");
    usedTrigger_[at(next_)] = used;
}

void PlayChain::cancel() {
    ++cancelCount_;
    gotoPreviousScale();
    // Announced before the slot is cleared, so the listener can still read from slot next_ where
    // the scale lay.
    notifyView(Operation::CANCEL);
    // After the step back this holds only for a chain without slots.
    if (!inChain(next_)) return;
    scales_[at(next_)].clearPlayLocation();
    usedTrigger_[at(next_)] = false;
}

void PlayChain::cancelAll() {
    next_ = 0;
    // As in cancel, the listener runs while the play locations are still set.
    notifyView(Operation::CANCEL_ALL);
    for (PlayChainScale& slot : scales_) slot.clearPlayLocation();
}

void PlayChain::gotoNextScale() {
    if (next_ < chainSize_) ++next_;
}

void PlayChain::gotoPreviousScale() {
    if (next_ > 0) --next_;
}

void PlayChain::nextChain() {
    // With 4 slots, next_ at 1, 2 or 3 blocks the deal, while 0 or 4 lets it through; an untouched
    // chain is therefore dealt anew.
    const bool halfLaid = next_ > 0 && !isPlayCompleted();
    if (halfLaid || generator_->isExhausted()) return;
    morphology_ = &generator_->getMorphology();
    clearUsedTriggers();
    generator_->generate(scales_);
    next_ = 0;
    // The listener sees the generator's own deal first; requested scales and tokens follow as
    // CONTENT_CHANGED.
    notifyView(Operation::GENERATE);
    updateWithScalesForNext();
    updateWithItemForNext();
}

void PlayChain::updateWithScalesForNext() {
    // The flag is needed because a requested NONE looks the same as a slot nobody asked for.
    if (!scaleForNextRequested_) return;
    // A request replaces the whole dealt chain: a slot asked for nothing is dealt nothing.
    for (int i = 0; i < chainSize_; ++i) setScale(i, scalesForNext_[at(i)]);
    scalesForNext_.assign(at(chainSize_), ScaleKind::NONE);
    scaleForNextRequested_ = false;
}

void PlayChain::updateWithItemForNext() {
    if (!itemForNextRequested_) return;
    for (int i = 0; i < chainSize_; ++i) setTrigger(i, itemForNext_[at(i)]);
    itemForNext_.assign(at(chainSize_), Trigger::DEFAULT);
    // setTrigger announces nothing, so one notice covers all slots, whereas setScale sends one for
    // each slot.
    notifyView(Operation::CONTENT_CHANGED);
    itemForNextRequested_ = false;
}

void PlayChain::setScaleForNext(int i, ScaleKind kind) {
    checkIndex(i, "setScaleForNext");
    scalesForNext_[at(i)] = kind;
    scaleForNextRequested_ = true;
}

void PlayChain::setItemForNext(int i, Trigger trigger) {
    checkIndex(i, "setItemForNext");
    itemForNext_[at(i)] = trigger;
    itemForNextRequested_ = true;
}

void PlayChain::setScale(int i, ScaleKind kind) {
    checkIndex(i, "setScale");
    scales_[at(i)].set(kind);
    notifyView(Operation::CONTENT_CHANGED);
}

void PlayChain::setTrigger(int i, Trigger trigger) {
    checkIndex(i, "setTrigger");
    scales_[at(i)].setTrigger(trigger);
}

void PlayChain::setGenerator(std::unique_ptr<PlayChainGenerator> generator) {
    if (!generator) throw std::invalid_argument("a play chain needs a dealer");
    // The slot lists were sized once, in the constructor; a generator with longer chains would not
    // fit them. A default-built chain has size 0 and so refuses any generator that deals slots.
    if (generator->getChainSize() != chainSize_)
        throw std::invalid_argument("a dealer of chains of " + std::to_string(generator->getChainSize()) +
                                    " cannot serve a chain of " + std::to_string(chainSize_));
    // The assignment destroys the previous owned generator, so generator_ is redirected at once
    // and references taken earlier through getGenerator become invalid.
    ownedGenerator_ = std::move(generator);
    generator_ = ownedGenerator_.get();
}

void PlayChain::notifyView(Operation operation) const { operationCallback.run(operation); }

void PlayChain::clearUsedTriggers() { usedTrigger_.assign(at(chainSize_), false); }

} // namespace tessaria::boards
