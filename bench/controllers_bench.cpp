// The turn controller headless: one full turn (three clicks, the conquest, settling, the generator
// step and the next chain) on a 15 x 20 board, and whole games of the automatic player on a
// fixture level, as games per second.

#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelRun.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "series/boards/GoalGenericCollect.h"

#include <benchmark/benchmark.h>

namespace {

using tessaria::boards::ScaleKind;

tessaria6::LevelQyr wideLevel() {
    tessaria6::LevelQyr level;
    level.rows = 15;
    level.cols = 20;
    level.stabilizer = tessaria::boards::Stabilizer::Type::GRAVITY_DOWN;
    level.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::ANY, 1000000));
    level.generators.push_back(tessaria::generators::GeneratorType::Coins);
    // Scales beside the played column, so that every conquest has a periphery and every turn a
    // full stall-free board to search.
    for (int row = 0; row < 15; ++row)
        for (int col = 2; col < 20; ++col)
            if (row % 2 == col % 2 && (row + col) % 4 == 0) level.initialScaleSet.add(row, col, ScaleKind::BLUE);
    return level;
}

void BM_FullHeadlessTurn(benchmark::State& state) {
    platform::Log::setLevel(platform::LogLevel::None);
    const tessaria6::LevelQyr record = wideLevel();
    tessaria6::levels::HeadlessLevel level(record, "bench", {}, 1);
    level.settle();
    auto& board = level.board();
    for (auto _ : state) {
        for (int i = 0; i < level.playChain().getChainSize(); ++i) level.playChain().setScale(i, ScaleKind::RED);
        for (const int row : {0, 2, 4}) level.click(*board.getHexagon(row, 0));
        benchmark::DoNotOptimize(level.host().chains);
    }
    state.counters["chains"] = level.host().chains;
}
BENCHMARK(BM_FullHeadlessTurn)->Unit(benchmark::kMicrosecond);

void BM_TurkGames(benchmark::State& state) {
    platform::Log::setLevel(platform::LogLevel::None);
    const tessaria6::LevelQyr record = tessaria6::LevelQyr::read(
        platform::FileHandle(std::string(TESSARIA_SOURCE_DIR) + "/tests/fixtures/levels/generators.json"));
    std::uint64_t seed = 0;
    int wins = 0;
    for (auto _ : state) {
        tessaria6::levels::HeadlessLevel level(record, "generators.json", {}, ++seed);
        tessaria6::levels::TurkPlayer player(level, seed);
        const auto outcome = tessaria6::levels::runLevel(level, player, 300);
        if (outcome.end == tessaria6::levels::RunOutcome::End::WIN) ++wins;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["wins"] = wins;
}
BENCHMARK(BM_TurkGames)->Unit(benchmark::kMillisecond);

} // namespace
