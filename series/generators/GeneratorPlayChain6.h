#pragma once
// Flowers do not fall onto the board: they come with the play chain. When the generator acts it
// asks the chain to carry its token on a random slot of the next chain it deals; the token
// reaches the board when the player lays that scale. There is no animation: the generator calls
// its completion itself, before `generate` returns.
// It stops asking at `MAX_TRIGGER_COUNT` flowers on the board.

#include "series/boards/PlayChain.h"
#include "series/generators/Generator.h"

namespace tessaria::views {
class PlayChainView;
} // namespace tessaria::views

namespace tessaria::generators {

class GeneratorPlayChain6 : public Generator {
public:
    // From this many flowers on the board no more are asked for.
    static constexpr int MAX_TRIGGER_COUNT = 155;

    explicit GeneratorPlayChain6(DecoratorRunnable decoratorRunnable) : Generator(std::move(decoratorRunnable)) {}

    using Generator::attach;
    // The level's chain; without one the board's chain is used.
    virtual void attach(boards::PlayChain& playChain) { playChain_ = &playChain; }
    virtual void attach(boards::Trigger trigger) { trigger_ = trigger; }
    // Kept for the level hub; the generator never calls it.
    virtual void attach(views::PlayChainView& playChainView) { playChainView_ = &playChainView; }

    // A slot of the chain, drawn uniformly.
    int findScaleIndex();

    bool generate(Callback onDone, const Views& views) override;
    bool shouldGenerate() override;
    void dispose() override {}

    boards::Trigger getTrigger() const { return trigger_; }
    views::PlayChainView* getPlayChainView() const { return playChainView_; }

private:
    boards::PlayChain& playChain() const { return playChain_ ? *playChain_ : board_->getPlayChain(); }

    boards::PlayChain* playChain_ = nullptr;
    views::PlayChainView* playChainView_ = nullptr;
    boards::Trigger trigger_ = boards::Trigger::FLOWER_GOAL;
};

} // namespace tessaria::generators
