// One step of each hazard generator kind on a 15 x 20 board, its decoration completed headless.
// The board is put back between steps (outside the timing), so every step sees the same board.

#include "series/boards/Board.h"
#include "series/boards/PlayChainGeneratorRandom.h"
#include "series/decorations/headless/DecorationsGeneratorsHeadless.h"
#include "series/generators/GeneratorCollectionLoop.h"
#include "series/generators/GeneratorFlood.h"
#include "series/generators/GeneratorPlayChain6.h"
#include "series/generators/GeneratorType.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tessaria;
using boards::Board;
using boards::Hexagon;
using boards::ScaleKind;
using boards::Trigger;
using generators::GeneratorType;

constexpr int ROWS = 15;
constexpr int COLS = 20;

// A board about half full, a few tokens of every kind a generator counts, one generator.
struct Scene {
    // Members are built in declaration order: the context and the chain's generator take `random`,
    // the boards take `context`, and `generator` is later created from `decorations`. The fixed
    // seed makes each new scene of a type start from the same draws.
    platform::Random random{2024};
    boards::BoardContext context{random};
    Board board{context, ROWS, COLS};
    Board snapshot{context, ROWS, COLS};
    boards::PlayChain chain{std::make_unique<boards::PlayChainGeneratorRandom>(
        boards::PlayChainDescription::Type::PLAYCHAIN_4_FROM_6, random)};
    decorations::DecorationsGeneratorsHeadless decorations;
    std::unique_ptr<generators::Generator> generator;

    explicit Scene(GeneratorType type) {
        const auto colours = boards::PlayChainDescription::Type::PLAYCHAIN_4_FROM_6.getAvailableScaleKinds();
        for (Hexagon* cell : board.getAllHexagons()) {
            // Integer division gives 15 / 2 = 7, so rows 0 to 6 are filled and rows 7 to 14 stay
            // empty. The colours come from the first four available kinds.
            if (cell->getRow() < ROWS / 2) cell->take(colours[static_cast<std::size_t>(random.nextInt(4))]);
            // About one cell in twelve gets a token. Its kind depends on isTaken, so the cell must
            // have received its scale before this line.
            if (random.nextInt(12) == 0) cell->setTrigger(cell->isTaken() ? Trigger::CAPTURE_GOAL : Trigger::KEY);
        }
        // These two cells are set after the random pass, so their tokens are present whatever was
        // drawn there.
        board.getHexagon(0, 0)->setTrigger(Trigger::SKULL_GOAL);
        board.getHexagon(2, 2)->setTrigger(Trigger::COLORED_MINION_GOAL);
        board.set(chain);
        chain.nextChain();
        generator = type.create(decorations);
        generator->getSettings().generationProbability = 1;
        // The board has 15 x 20 = 300 cells, so a limit of 1000 lies above one token per cell.
        generator->getSettings().maxTriggerCount = 1000;
        board.addGenerator(*generator);
        // The concrete type is known only at run time; for other kinds the cast gives null and the
        // extra setup is skipped.
        if (auto* loop = dynamic_cast<generators::GeneratorCollectionLoop*>(generator.get())) {
            loop->addRow(4);
            loop->addColumn(7);
        }
        if (auto* flood = dynamic_cast<generators::GeneratorFlood*>(generator.get())) flood->attach(chain);
        if (auto* flowers = dynamic_cast<generators::GeneratorPlayChain6*>(generator.get())) flowers->attach(chain);
        // Taken last, so that it holds the finished board with its scales and tokens.
        snapshot.copy(board);
    }

    // `random` is not reseeded here, so successive steps may draw differently on the same board.
    void restore() {
        board.copy(snapshot);
        board.reset();
    }
};

void step(benchmark::State& state, GeneratorType type) {
    Scene scene(type);
    int acted = 0;
    for (auto _ : state) {
        // Counts the steps for which generate returned true; the tick that follows is timed with
        // it.
        acted += scene.generator->generate([] {}, {}) ? 1 : 0;
        scene.decorations.tick();
        state.PauseTiming();
        scene.restore();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(acted);
    // Averaged over the iterations: 1 means every step acted, 0.5 that half of them did, which
    // shows whether a fast time comes from idle steps.
    state.counters["acted"] = benchmark::Counter(acted, benchmark::Counter::kAvgIterations);
}

} // namespace

// Each line registers `step` under its own name, such as step/Coins, and passes the type after the
// state.
BENCHMARK_CAPTURE(step, Coins, GeneratorType::Coins);
BENCHMARK_CAPTURE(step, Skulls, GeneratorType::Skulls);
BENCHMARK_CAPTURE(step, RocksNonGoal, GeneratorType::RocksNonGoal);
BENCHMARK_CAPTURE(step, CollectionLoop, GeneratorType::CollectionLoop);
BENCHMARK_CAPTURE(step, Flood, GeneratorType::Flood);
BENCHMARK_CAPTURE(step, FloodMinion, GeneratorType::FloodMinion);
BENCHMARK_CAPTURE(step, MovementCaptureScales, GeneratorType::MovementCaptureScales);
BENCHMARK_CAPTURE(step, Flowers, GeneratorType::Flowers);
