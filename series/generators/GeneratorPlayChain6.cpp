/*
 * Refuses or allows a turn by the flower count and the inherited draw, then writes the token into
 * the play chain instead of onto a cell.
 */
#include "series/generators/GeneratorPlayChain6.h"

#include "platform/core/Log.h"

namespace tessaria::generators {
namespace {

const platform::Logger chain6Log{"GeneratorPlayChain6"};

} // namespace

// Needs a chain with at least one slot; `generate` tests that before it calls this.
int GeneratorPlayChain6::findScaleIndex() { return random().nextInt(playChain().getChainSize()); }

bool GeneratorPlayChain6::shouldGenerate() {
    const int count = countTriggers(trigger_);
    // At 155 flowers the turn is refused and still counted as one without generation; at 154
    // `isForcedOrDrawn` decides.
    if (count >= MAX_TRIGGER_COUNT) {
        ++turnsWithoutGeneration_;
        chain6Log.debug("{} flowers on the board: enough", count);
        return false;
    }
    return isForcedOrDrawn();
}

bool GeneratorPlayChain6::generate(Callback onDone, const Views&) {
    chain6Log.debug("flower generator evaluated");
    // A board without a chain has no slot to carry a flower.
    if (playChain().getChainSize() <= 0 || !readyToAct()) return false;
    const int index = findScaleIndex();
    playChain().setItemForNext(index, trigger_);
    chain6Log.debug("the next chain carries a {} on slot {}", trigger_.name(), index);
    // Cleared before the completion runs, so code reached from `onDone` already sees the new
    // count.
    turnsWithoutGeneration_ = 0;
    onDone();
    return true;
}

} // namespace tessaria::generators
