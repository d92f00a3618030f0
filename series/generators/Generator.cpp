/*
 * Gates a generator's turn and starts its animation. `readyToAct` checks the pause and then asks
 * the kind's `shouldGenerate`, for which `isForcedOrDrawn` offers a common rule; the chosen cell,
 * the completion and the kind's data go out through `invokeDecorator`.
 */
#include "series/generators/Generator.h"

#include "platform/core/Log.h"
#include "series/boards/GoalGenericCollect.h"

#include <cassert>

namespace tessaria::generators {
namespace {

const platform::Logger generatorLog{"Generator"};
const GeneratorNone none;

} // namespace

const Generator& Generator::NONE = none;

void Generator::afterGeneration() {
    if (!settings_.pauseAfterGeneration) return;
    pause();
    settings_.pauseAfterGeneration = false;
}

void Generator::invokeDecorator(boards::Hexagon* hexagon, Callback onDone, const DecoratorArgs& args) {
    assert(decoratorRunnable_ && "a generator acted without its decorator");
    decoratorRunnable_(hexagon, std::move(onDone), args);
}

bool Generator::readyToAct() {
    // Tested first, so that a paused generator is not asked at all: `shouldGenerate` makes no draw
    // and counts no quiet turn.
    if (paused_) {
        generatorLog.debug("paused");
        return false;
    }
    if (!shouldGenerate()) {
        generatorLog.debug("not acting this turn");
        return false;
    }
    return true;
}

bool Generator::isForcedOrDrawn() {
    // With a limit of 3, three refusals bring the count to 3 and the next call returns true
    // without using a random number. The count is not reset here.
    if (settings_.maxTurnsWithoutGeneration > 0 && turnsWithoutGeneration_ >= settings_.maxTurnsWithoutGeneration) {
        generatorLog.debug("forced after {} turns without generation", turnsWithoutGeneration_);
        return true;
    }
    if (random().nextFloat() <= settings_.generationProbability) return true;
    generatorLog.debug("the draw says no");
    ++turnsWithoutGeneration_;
    return false;
}

int Generator::countTriggers(boards::Trigger trigger) const {
    assert(board_ && "a generator counted tokens before it was attached");
    return boards::GoalGenericCollect::getGoalCount(*board_, trigger);
}

} // namespace tessaria::generators
