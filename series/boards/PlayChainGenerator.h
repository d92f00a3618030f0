#pragma once
// The dealer of a play chain's colours. `PlayChainGenerator::NONE` deals empty chains and is
// always exhausted; `create` builds a level's dealer from its description.

#include "series/boards/PlayChainDescription.h"
#include "series/boards/PlayChainMorphology.h"
#include "series/boards/PlayChainScale.h"

#include <memory>
#include <vector>

namespace tessaria::boards {

class BoardContext;

class PlayChainGenerator {
public:
    static PlayChainGenerator& NONE;

    virtual ~PlayChainGenerator() = default;

    // Fills the first `getChainSize()` slots with the next chain's colours (cells, items and tokens cleared).
    virtual void generate(std::vector<PlayChainScale>& slots) = 0;
    virtual int getChainSize() const = 0;
    virtual PlayChainDescription::Feed getFeed() const = 0;
    // Chains dealt so far (what counts is each dealer's to say).
    virtual int getGenerationCount() const = 0;
    // The shape of the chain the next `generate` deals.
    virtual const PlayChainMorphology& getMorphology() const = 0;
    virtual PlayChainDescription::Type getType() const = 0;
    // When true the chain stops dealing.
    virtual bool isExhausted() const = 0;

    // The dealer a level's description asks for: random or fed colours, wrapped in a dealer that
    // deals ahead with random shapes when the description wants shaped chains (which forms the
    // context's full set of shapes). Throws platform::Error for a feed that does not divide into
    // chains of the type's size.
    static std::unique_ptr<PlayChainGenerator> create(const PlayChainDescription& description,
                                                      BoardContext& context);

protected:
    // Throws unless `slots` holds at least `count` entries.
    static void requireSlots(const std::vector<PlayChainScale>& slots, int count);
};

} // namespace tessaria::boards
