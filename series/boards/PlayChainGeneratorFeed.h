#pragma once
// Chains cut in order from a written colour sequence; when it is used up the feed is exhausted,
// or goes on at random when it asks for that.

#include "series/boards/PlayChainGeneratorRandom.h"

namespace tessaria::boards {

class PlayChainGeneratorFeed : public PlayChainGeneratorRandom {
public:
    // Throws when the feed's length is no multiple of the chain size.
    PlayChainGeneratorFeed(PlayChainDescription::Type type, PlayChainDescription::Feed feed,
                           platform::Random& random);

    void generate(std::vector<PlayChainScale>& slots) override;
    PlayChainDescription::Feed getFeed() const override { return feed_; }
    bool isExhausted() const override { return next_ >= static_cast<int>(sequence_.size()) && !fallbackToRandom_; }

protected:
    PlayChainGeneratorFeed(PlayChainDescription::Type type, PlayChainDescription::Feed feed,
                           std::vector<ScaleKind> sequence, bool fallbackToRandom, platform::Random& random);

private:
    PlayChainDescription::Feed feed_;
    std::vector<ScaleKind> sequence_;
    int next_ = 0;
    bool fallbackToRandom_;
};

// A feed given at run time (a recorded solution's colours), going on at random after it.
class PlayChainGeneratorExternalFeed : public PlayChainGeneratorFeed {
public:
    // Throws platform::Error when the list's length is no multiple of the chain size.
    PlayChainGeneratorExternalFeed(PlayChainDescription::Type type, std::vector<ScaleKind> feed,
                                   platform::Random& random);

    PlayChainDescription::Feed getFeed() const override { return PlayChainDescription::Feed::RANDOM; }

private:
    static std::vector<ScaleKind> checked(PlayChainDescription::Type type, std::vector<ScaleKind> feed);
};

} // namespace tessaria::boards
