#pragma once
// Fleeing scales: when the player's scales come close to a scale carrying the generator's token
// (a capture token), the generator may move it, scale, token and flags together, to a random
// empty cell where no scale of its colour is near. The board changes at once; the decoration
// then shows the scale sliding from the emptied cell to the filled one.
//
// Near, here: a neighbour in the fixed neighbour order, or a cell two steps away (a neighbour of
// a neighbour).

#include "series/generators/Generator.h"

#include <vector>

namespace tessaria::generators {

class GeneratorMovement : public Generator {
public:
    explicit GeneratorMovement(DecoratorRunnable decoratorRunnable) : Generator(std::move(decoratorRunnable)) {}

    // Whether `target` is far enough from every scale of `source`'s colour: no neighbour of the
    // target holds one (the source included, so a target next to the source never is), and no
    // cell two steps away does, leaving the source out.
    virtual bool acceptAsFree(const boards::Hexagon& target, const boards::Hexagon& source) const;
    using Generator::attach;
    void attach(boards::Board& board) override;
    // The token that marks a scale that flees.
    virtual void attach(boards::Trigger trigger) { trigger_ = trigger; }
    // A random visible, empty, unrestricted cell not occupied by a token that `acceptAsFree`
    // takes for `source`; null when there is none.
    virtual boards::Hexagon* findFreeHexagon(const boards::Hexagon& source);

    // The threatened scales carrying the token, in board order, shuffled.
    const std::vector<boards::Hexagon*>& findMovableHexagon();
    // Whether h is threatened: a neighbour holds any scale, or a cell two steps away through a
    // neighbour without a scale holds a scale of h's colour.
    bool hasTakenNeighbors(const boards::Hexagon& hexagon) const;
    // A neighbour of a other than b holds a scale of b's colour.
    bool hasTakenNeighbors2(const boards::Hexagon& a, const boards::Hexagon& b) const;
    bool hasTakenNeighbors3(const boards::Hexagon& a, const boards::Hexagon& b) const { return !acceptAsFree(a, b); }

    bool generate(Callback onDone, const Views& views) override;
    bool shouldGenerate() override;
    void dispose() override {}

    boards::Trigger getTrigger() const { return trigger_; }

private:
    // Calls f(neighbour) for each present neighbour of h, in the fixed order, until f says stop.
    template <class F> bool anyNeighbour(const boards::Hexagon& hexagon, F&& f) const;
    bool holdsKind(const boards::Hexagon* hexagon, boards::ScaleKind kind) const;

    boards::Trigger trigger_ = boards::Trigger::CAPTURE_GOAL;
    std::vector<boards::Hexagon*> targetCandidates_;
    std::vector<boards::Hexagon*> sourceCandidates_;
};

} // namespace tessaria::generators
