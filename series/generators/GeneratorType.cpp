/*
 * Builds a ready generator for each kind and maps kinds to their names. `create` picks a helper by
 * ordinal; the helper constructs the generator class around a lambda and attaches a token where
 * the kind is given one. Except for flowers, the lambdas forward the generator's cells and
 * completion to one of the board decorations, with the shared duration and delay. They hold the
 * decorations by reference, so every generator made with them depends on that object staying
 * alive. The name table follows the same ordinals and also serves the JSON enum lookup.
 */
#include "series/generators/GeneratorType.h"

#include "series/generators/GeneratorCollectionLoop.h"
#include "series/generators/GeneratorFallAggressive.h"
#include "series/generators/GeneratorFallUntilObstacle.h"
#include "series/generators/GeneratorFlood.h"
#include "series/generators/GeneratorMovement.h"
#include "series/generators/GeneratorPlayChain6.h"

#include <cassert>

namespace tessaria::generators {
namespace {

using boards::Hexagon;
using boards::Trigger;
using decorations::DecorationsGenerators;
using Args = Generator::DecoratorArgs;
using Callback = Generator::Callback;

// The entries must stand in ordinal order, because `name` uses the ordinal as an index: Flood has
// ordinal 5 and is the sixth entry. A swapped pair would make two kinds report each other's name.
constexpr std::array<platform::json::EnumConstant<GeneratorType>, GeneratorType::SIZE> CONSTANTS{{
    {"None", GeneratorType::None},
    {"Coins", GeneratorType::Coins},
    {"Skulls", GeneratorType::Skulls},
    {"RocksNonGoal", GeneratorType::RocksNonGoal},
    {"CollectionLoop", GeneratorType::CollectionLoop},
    {"Flood", GeneratorType::Flood},
    {"FloodMinion", GeneratorType::FloodMinion},
    {"MovementCaptureScales", GeneratorType::MovementCaptureScales},
    {"Flowers", GeneratorType::Flowers},
}};

// The token is captured by value because the parameter is gone once this function returns, while
// the lambda lives on in the generator.
Generator::DecoratorRunnable fall(DecorationsGenerators& decorations, Trigger token) {
    return [&decorations, token](Hexagon* hexagon, Callback onDone, const Args& args) {
        // A precondition on the generator, tested only in builds without `NDEBUG`; the dereference
        // below depends on it.
        assert(hexagon && "a token falls into a cell");
        decorations.fall().run(args.views, *hexagon, token, GeneratorType::DURATION, GeneratorType::DELAY,
                               std::move(onDone));
    };
}

// `Fall` must be constructible from a decorator callback and a bool. The same token goes to both
// the animation and the generator, so what is seen falling is what the generator was told to
// place.
template <class Fall> std::unique_ptr<Generator> falling(DecorationsGenerators& decorations, Trigger token) {
    auto generator = std::make_unique<Fall>(fall(decorations, token), true);
    generator->attach(token);
    return generator;
}

// Apart from `falling` because rocks use another decoration, `fallAggressive().runRock`; the token
// is named in both the lambda and `attach`, and the two must stay equal.
std::unique_ptr<Generator> rocks(DecorationsGenerators& decorations) {
    auto generator = std::make_unique<GeneratorFallAggressiveUntilObstacle>(
        [&decorations](Hexagon* hexagon, Callback onDone, const Args& args) {
            assert(hexagon && "a rock falls into a cell");
            decorations.fallAggressive().runRock(args.views, *hexagon, Trigger::ROCK_NON_GOAL,
                                                 GeneratorType::DURATION, GeneratorType::DELAY, std::move(onDone));
        },
        true);
    generator->attach(Trigger::ROCK_NON_GOAL);
    return generator;
}

// Animates the list in `args.cells`, so the single cell argument is ignored, and no token is
// attached here.
std::unique_ptr<Generator> collectionLoop(DecorationsGenerators& decorations) {
    return std::make_unique<GeneratorCollectionLoop>([&decorations](Hexagon*, Callback onDone, const Args& args) {
        decorations.collectionLoop().run(args.views, args.cells, GeneratorType::DURATION, GeneratorType::DELAY,
                                         std::move(onDone));
    });
}

// Serves both flood kinds, which differ only in the class given as `Flood`. It installs two
// callbacks: the constructor's one receives the completion and passes it to the wave, while the
// flooded one has no completion to report.
template <class Flood> std::unique_ptr<Generator> flood(DecorationsGenerators& decorations) {
    auto generator = std::make_unique<Flood>([&decorations](Hexagon*, Callback onDone, const Args& args) {
        assert(args.board && "a wave runs on a board");
        decorations.flood().run(args.views, *args.board, args.cells, GeneratorType::DURATION, GeneratorType::DELAY,
                                std::move(onDone));
    });
    generator->attachDecoratorFlooded([&decorations](const Args& args) {
        assert(args.board && "a wave runs on a board");
        decorations.flood().runFlooded(args.views, *args.board, args.cells, GeneratorType::DURATION,
                                       GeneratorType::DELAY);
    });
    return generator;
}

// Needs two cells: the start comes in `args.from`, the destination as the cell argument.
std::unique_ptr<Generator> movement(DecorationsGenerators& decorations) {
    auto generator =
        std::make_unique<GeneratorMovement>([&decorations](Hexagon* hexagon, Callback onDone, const Args& args) {
            assert(hexagon && args.from && "a scale moves between two cells");
            decorations.movement().run(args.views, *args.from, *hexagon, GeneratorType::DURATION,
                                       GeneratorType::DELAY, std::move(onDone));
        });
    generator->attach(Trigger::CAPTURE_GOAL);
    return generator;
}

std::unique_ptr<Generator> flowers() {
    // Flowers come with the chain: nothing to animate, the generator completes by itself.
    auto generator = std::make_unique<GeneratorPlayChain6>([](Hexagon*, Callback, const Args&) {});
    // The same token as the class's own default, set here so that the kind does not depend on that
    // default.
    generator->attach(Trigger::FLOWER_GOAL);
    return generator;
}

} // namespace

std::string_view GeneratorType::name() const { return CONSTANTS[static_cast<std::size_t>(ordinal())].name; }

std::optional<GeneratorType> GeneratorType::valueOf(std::string_view name) {
    return platform::json::enumByName<GeneratorType>(name);
}

// The switch runs on ordinals because a class object cannot be a case label. `None` has no case of
// its own and falls to the default, as would a newly added constant: without a case here it would
// quietly give a generator that does nothing.
std::unique_ptr<Generator> GeneratorType::create(DecorationsGenerators& decorations) const {
    switch (ordinal()) {
    case Coins.ordinal(): return falling<GeneratorFallUntilObstacle>(decorations, Trigger::CHEST);
    case Skulls.ordinal(): return falling<GeneratorFallSkull>(decorations, Trigger::SKULL_GOAL);
    case RocksNonGoal.ordinal(): return rocks(decorations);
    case CollectionLoop.ordinal(): return collectionLoop(decorations);
    case Flood.ordinal(): return flood<GeneratorFlood>(decorations);
    case FloodMinion.ordinal(): return flood<GeneratorFloodMinion>(decorations);
    case MovementCaptureScales.ordinal(): return movement(decorations);
    case Flowers.ordinal(): return flowers();
    default: return std::make_unique<GeneratorNone>();
    }
}

} // namespace tessaria::generators

// Defined in this file because the table has internal linkage. The span copies nothing and stays
// valid, as the table has static storage.
std::span<const platform::json::EnumConstant<tessaria::generators::GeneratorType>>
platform::json::EnumTraits<tessaria::generators::GeneratorType>::constants() {
    return tessaria::generators::CONSTANTS;
}
