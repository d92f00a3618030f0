#pragma once
// The animations of the hazard generators, as the generators see them: one interface per
// generator kind, reached through `DecorationsGenerators`. This header includes no display code,
// so that the rules engine builds and runs without a window.
//
//  - `DecorationsGenerators::Fall`: a chest or skull drops into a cell; the cell takes the token
//    when it lands;
//  - `DecorationsGenerators::FallAggressive`: a rock drops into a cell and breaks the scale there;
//  - `DecorationsGenerators::CollectionLoop`: the contents of a ring slide one step along it;
//  - `DecorationsGenerators::Flood`: a flood wave, and the contents it pushed off the board;
//  - `DecorationsGenerators::Movement`: a fleeing scale slides from one cell to another.
//
// The contract every implementation keeps: each entry point returns at once; the model changes
// it makes are exactly those written on it (only the falling kinds change the board, on landing);
// and each completion callback it is given is called exactly once, on a later frame, never from
// inside the call that received it. The animated implementation draws on the board screen; the
// headless one (`DecorationsGeneratorsHeadless`) makes the same model changes on its next tick.

#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Trigger.h"

#include <functional>
#include <span>

namespace tessaria::decorations {

class DecorationsGenerators {
public:
    using Callback = std::function<void()>;
    // The effect registry, the animation layer and the board view (null without a display).
    using Views = boards::Board::Generator::Views;

    class Fall {
    public:
        // Shows `trigger` falling into `hexagon`, which carries no token yet. When it lands the
        // cell's token becomes `trigger`; then `onDone` runs.
        virtual void run(const Views& views, boards::Hexagon& hexagon, boards::Trigger trigger, float duration,
                         float delay, Callback onDone) = 0;

    protected:
        ~Fall() = default;
    };

    class FallAggressive {
    public:
        // Shows a rock falling into `hexagon`. When it lands the cell's scale is removed
        // (`Hexagon::release`), its token becomes `trigger` and it becomes periphery-sensible;
        // then `onDone` runs.
        virtual void runRock(const Views& views, boards::Hexagon& hexagon, boards::Trigger trigger, float duration,
                             float delay, Callback onDone) = 0;

    protected:
        ~FallAggressive() = default;
    };

    class CollectionLoop {
    public:
        // Shows the contents of the ring `cells` (in ring order) moving one step along it, after
        // the generator has moved them. Changes nothing.
        virtual void run(const Views& views, std::span<boards::Hexagon* const> cells, float duration, float delay,
                         Callback onDone) = 0;

    protected:
        ~CollectionLoop() = default;
    };

    class Flood {
    public:
        // Shows a wave the generator has already applied to `board`. `overflow` holds detached
        // copies of the contents pushed off the board, each with the row and column it left.
        // Changes nothing.
        virtual void run(const Views& views, boards::Board& board, std::span<boards::Hexagon* const> overflow,
                         float speed, float delay, Callback onDone) = 0;
        // Shows the contents of `overflow` lost for good: the level is flooded. No completion:
        // the animation lasts until the level's screen goes. Changes nothing.
        virtual void runFlooded(const Views& views, boards::Board& board, std::span<boards::Hexagon* const> overflow,
                                float speed, float delay) = 0;

    protected:
        ~Flood() = default;
    };

    class Movement {
    public:
        // Shows a scale and its token sliding from `from`, the cell the generator emptied, to
        // `to`, the cell that now holds them. Changes nothing.
        virtual void run(const Views& views, boards::Hexagon& from, boards::Hexagon& to, float duration, float delay,
                         Callback onDone) = 0;

    protected:
        ~Movement() = default;
    };

    virtual Fall& fall() = 0;
    virtual FallAggressive& fallAggressive() = 0;
    virtual CollectionLoop& collectionLoop() = 0;
    virtual Flood& flood() = 0;
    virtual Movement& movement() = 0;
    // A level restarts: nothing owed to the old level runs in the new one, and what the old
    // level still shows (a flood's overflow) goes.
    virtual void restart() = 0;

protected:
    ~DecorationsGenerators() = default;
};

} // namespace tessaria::decorations
