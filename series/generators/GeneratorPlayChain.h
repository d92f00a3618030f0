#pragma once
// The older form of the flower generator, which no level uses: it decides as the flower
// generator does (no cap on the flowers already on the board) and draws a slot, but hands the
// slot to `placeChainItem`, which places nothing. Like the flower generator it has no animation
// and calls its completion itself, before `generate` returns.

#include "series/boards/PlayChain.h"
#include "series/generators/Generator.h"

namespace tessaria::generators {

class GeneratorPlayChain : public Generator {
public:
    explicit GeneratorPlayChain(DecoratorRunnable decoratorRunnable) : Generator(std::move(decoratorRunnable)) {}

    using Generator::attach;
    // The level's chain; without one the board's chain is used.
    virtual void attach(boards::PlayChain& playChain) { playChain_ = &playChain; }
    virtual void attach(boards::Trigger trigger) { trigger_ = trigger; }
    // Where the token would go; this form puts nothing there.
    virtual void placeChainItem(int index) { (void)index; }

    // A slot of the chain, drawn uniformly.
    int findScaleIndex();

    bool generate(Callback onDone, const Views& views) override;
    bool shouldGenerate() override;
    void dispose() override {}

    boards::Trigger getTrigger() const { return trigger_; }

private:
    boards::PlayChain& playChain() const { return playChain_ ? *playChain_ : board_->getPlayChain(); }

    boards::PlayChain* playChain_ = nullptr;
    boards::Trigger trigger_ = boards::Trigger::FLOWER_GOAL;
};

} // namespace tessaria::generators
