#include "series/generators/GeneratorPlayChain.h"

#include "platform/core/Log.h"

namespace tessaria::generators {
namespace {

const platform::Logger playChainLog{"GeneratorPlayChain"};

} // namespace

int GeneratorPlayChain::findScaleIndex() { return random().nextInt(playChain().getChainSize()); }

bool GeneratorPlayChain::shouldGenerate() {
    // Counted as the flower generator counts, but this form has no cap.
    playChainLog.debug("{} {} on the board", countTriggers(trigger_), trigger_.name());
    return isForcedOrDrawn();
}

bool GeneratorPlayChain::generate(Callback onDone, const Views&) {
    playChainLog.debug("chain token generator evaluated");
    // A board without a chain has no slot to draw.
    if (playChain().getChainSize() <= 0 || !readyToAct()) return false;
    const int index = findScaleIndex();
    placeChainItem(index);
    playChainLog.debug("slot {} drawn for a {}", index, trigger_.name());
    turnsWithoutGeneration_ = 0;
    onDone();
    return true;
}

} // namespace tessaria::generators
