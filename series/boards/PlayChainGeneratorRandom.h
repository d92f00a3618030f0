#pragma once
// Random chains of pairwise different colours drawn from the type's colours.

#include "platform/core/Random.h"
#include "series/boards/PlayChainGenerator.h"

namespace tessaria::boards {

class PlayChainGeneratorRandom : public PlayChainGenerator {
public:
    PlayChainGeneratorRandom(PlayChainDescription::Type type, platform::Random& random);

    void generate(std::vector<PlayChainScale>& slots) override;
    int getChainSize() const override { return chainSize_; }
    PlayChainDescription::Feed getFeed() const override { return PlayChainDescription::Feed::RANDOM; }
    int getGenerationCount() const override { return generationCount_; }
    const PlayChainMorphology& getMorphology() const override { return PlayChainMorphology::DEFAULT; }
    PlayChainDescription::Type getType() const override { return type_; }
    bool isExhausted() const override { return false; }

    // The smaller of the type's length and the number of its colours.
    static int chainSizeOf(PlayChainDescription::Type type);

protected:
    // Shuffles the colours and deals the first `chainSize` of them.
    void dealRandom(std::vector<PlayChainScale>& slots);

    PlayChainDescription::Type type_;
    int chainSize_;
    std::vector<ScaleKind> availableScaleKinds_;
    int generationCount_ = 0;
    platform::Random& random_;
};

} // namespace tessaria::boards
