/*
 * Deals chains by moving an index through a stored colour sequence, one chain size at a time, then
 * stops or hands over to the random dealing of the base class. Both public constructors end in the
 * protected one, which insists that the length divides evenly; generate relies on this to read a
 * full chain whenever colours are left.
 */
#include "series/boards/PlayChainGeneratorFeed.h"

#include "platform/core/Error.h"

#include <stdexcept>

namespace tessaria::boards {
namespace {

std::string lengthProblem(std::size_t length, int chainSize) {
    return "a feed of " + std::to_string(length) + " colours does not divide into chains of " +
           std::to_string(chainSize);
}

} // namespace

PlayChainGeneratorFeed::PlayChainGeneratorFeed(PlayChainDescription::Type type, PlayChainDescription::Feed feed,
                                               platform::Random& random)
    : PlayChainGeneratorFeed(type, feed, {feed.getAvailableScaleKinds().begin(), feed.getAvailableScaleKinds().end()},
                             feed.requiresFallbackToRandom(), random) {}

PlayChainGeneratorFeed::PlayChainGeneratorFeed(PlayChainDescription::Type type, PlayChainDescription::Feed feed,
                                               std::vector<ScaleKind> sequence, bool fallbackToRandom,
                                               platform::Random& random)
    : PlayChainGeneratorRandom(type, random), feed_(feed), sequence_(std::move(sequence)),
      fallbackToRandom_(fallbackToRandom) {
    // Checked always: a slice reaching past the sequence would deal colours from nowhere.
    if (sequence_.size() % static_cast<std::size_t>(chainSize_) != 0)
        throw std::invalid_argument(lengthProblem(sequence_.size(), chainSize_));
}

// Once exhausted, returns with the slots unchanged. With chains of 3 and a sequence of 6 colours,
// next_ goes 0, 3, 6; a third call deals at random if the fallback is set.
void PlayChainGeneratorFeed::generate(std::vector<PlayChainScale>& slots) {
    if (isExhausted()) return;
    if (next_ < static_cast<int>(sequence_.size())) {
        // Checked before anything is written, so a throw leaves the slots and next_ as they were.
        requireSlots(slots, chainSize_);
        for (int i = 0; i < chainSize_; ++i)
            slots[static_cast<std::size_t>(i)].set(sequence_[static_cast<std::size_t>(next_ + i)]);
        ++generationCount_;
        next_ += chainSize_;
        return;
    }
    // Not counted: generationCount_ stays at the number of chains cut from the sequence.
    dealRandom(slots);
}

// The list is checked before the base constructor runs, so a bad length surfaces as
// platform::Error rather than std::invalid_argument. An empty list passes and deals at random from
// the start.
PlayChainGeneratorExternalFeed::PlayChainGeneratorExternalFeed(PlayChainDescription::Type type,
                                                               std::vector<ScaleKind> feed, platform::Random& random)
    : PlayChainGeneratorFeed(type, PlayChainDescription::Feed::RANDOM, checked(type, std::move(feed)), true, random) {}

std::vector<ScaleKind> PlayChainGeneratorExternalFeed::checked(PlayChainDescription::Type type,
                                                               std::vector<ScaleKind> feed) {
    // A recorded list comes from a file: refuse it as bad input.
    const int chainSize = chainSizeOf(type);
    if (feed.size() % static_cast<std::size_t>(chainSize) != 0)
        throw platform::Error("", lengthProblem(feed.size(), chainSize));
    return feed;
}

} // namespace tessaria::boards
