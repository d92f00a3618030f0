/*
 * Builds the dealer a description asks for and defines the shared dealer that deals nothing. The
 * description is checked first, then a random or fed base dealer is made, and for a morphology
 * other than STANDARD it is wrapped in a queue that draws its shapes from the context's full set.
 * The dealers keep references to the context's random source, and the wrapper also to that set, so
 * the context must outlive them.
 */
#include "series/boards/PlayChainGenerator.h"

#include "platform/core/Error.h"
#include "series/boards/BoardContext.h"
#include "series/boards/PlayChainGeneratorFeed.h"
#include "series/boards/PlayChainGeneratorPreAllocated.h"

#include <stdexcept>

namespace tessaria::boards {
namespace {

// Holds no state: every board may share it.
class NoneGenerator final : public PlayChainGenerator {
public:
    // Clears the whole vector, not just the first getChainSize() slots, which would be none.
    void generate(std::vector<PlayChainScale>& slots) override {
        for (PlayChainScale& slot : slots) slot.clear();
    }
    int getChainSize() const override { return 0; }
    PlayChainDescription::Feed getFeed() const override { return PlayChainDescription::Feed::RANDOM; }
    int getGenerationCount() const override { return 0; }
    const PlayChainMorphology& getMorphology() const override { return PlayChainMorphology::DEFAULT; }
    PlayChainDescription::Type getType() const override { return PlayChainDescription::Type::PLAYCHAIN_3_FROM_4; }
    bool isExhausted() const override { return true; }
};

NoneGenerator noneGenerator;

// The number of chains a shaped level deals ahead, so that the coming ones can be shown.
constexpr int PRE_ALLOCATION_COUNT = 3;

} // namespace

PlayChainGenerator& PlayChainGenerator::NONE = noneGenerator;

// Slots beyond count are allowed: the dealers that call this write the front ones and leave the
// rest as they were.
void PlayChainGenerator::requireSlots(const std::vector<PlayChainScale>& slots, int count) {
    if (static_cast<int>(slots.size()) < count)
        throw std::out_of_range("a chain of " + std::to_string(count) + " scales cannot be dealt into " +
                                std::to_string(slots.size()) + " slots");
}

std::unique_ptr<PlayChainGenerator> PlayChainGenerator::create(const PlayChainDescription& description,
                                                               BoardContext& context) {
    if (const auto problem = description.problem()) throw platform::Error("", *problem);
    std::unique_ptr<PlayChainGenerator> base;
    if (description.getFeed() == PlayChainDescription::Feed::RANDOM)
        base = std::make_unique<PlayChainGeneratorRandom>(description.getType(), context.getRandom());
    else
        base = std::make_unique<PlayChainGeneratorFeed>(description.getType(), description.getFeed(),
                                                        context.getRandom());
    if (description.getMorphology() == PlayChainDescription::Morphology::STANDARD) return base;

    PlayChainMorphology::FullSet& shapes = context.getFullSet();
    // Must come before the wrapper is built, whose constructor already asks for shapes; an empty
    // set hands out DEFAULT. Forming again discards the former shapes, so a dealer still holding
    // one must not be used afterwards.
    shapes.form(base->getChainSize());
    platform::Random& random = context.getRandom();
    return std::make_unique<PlayChainGeneratorPreAllocated>(
        std::move(base), PRE_ALLOCATION_COUNT,
        [&shapes, &random]() -> const PlayChainMorphology& { return shapes.getRandom(random); });
}

} // namespace tessaria::boards
