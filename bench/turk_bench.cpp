// The automatic player: scoring every play of one turn from the turn's group index against a
// full group search per play, a whole turn's analysis both ways, and `levellab verify` over 100
// generated levels with 10 seeds each. items_per_second of the scoring runs is plays scored per
// second.

#include "game/turk/AdvancedTurk.h"
#include "game/turk/TurkLab2.h"
#include "series/boards/BoardContext.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/PlayChainGeneratorRandom.h"
#include "platform/core/Log.h"
#include "tools/levellab/LevelLab.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using namespace tessaria::boards;
using tessaria6::turk::AdvancedTurk;
using tessaria6::turk::SimpleTurk;

// The lab logs every run; the figures are the output here.
const bool quiet = [] {
    platform::Log::setLevel(platform::LogLevel::Error);
    return true;
}();

constexpr int ROWS = 15;
constexpr int COLS = 20;

// A full-size board with scales on about a third of its cells, a collect goal and the first
// chain dealt: a turn in the middle of a level.
class Turn {
public:
    explicit Turn(PlayChainDescription::Type type = PlayChainDescription::Type::PLAYCHAIN_3_FROM_4)
        : random_(42), context_(random_), board_(context_, ROWS, COLS),
          chain_(std::make_unique<PlayChainGeneratorRandom>(type, random_)) {
        board_.set(chain_);
        chain_.nextChain();
        const std::array<ScaleKind, 4> kinds{ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK};
        for (Hexagon* cell : board_.getAllHexagons())
            if (random_.nextInt(3) == 0) cell->take(kinds[static_cast<std::size_t>(random_.nextInt(4))]);
        target_.addGoal(std::make_unique<GoalCollect>(ScaleKind::ANY, 20));
        turk_ = std::make_unique<AdvancedTurk>(board_, target_, random_);
        turk_->findValidPlays();
    }

    AdvancedTurk& turk() { return *turk_; }
    long countPlays() const {
        long plays = 0;
        for (const auto& entry : turk_->getPlayables()) plays += static_cast<long>(entry.second.size());
        return plays;
    }

private:
    platform::Random random_;
    BoardContext context_;
    Board board_;
    PlayChain chain_;
    Target target_;
    std::unique_ptr<AdvancedTurk> turk_;
};

void BM_ScoreEveryPlayIncremental(benchmark::State& state) {
    Turn turn;
    AdvancedTurk& turk = turn.turk();
    for (auto _ : state) {
        turk.indexGroups();
        for (const auto& [cell, list] : turk.getPlayables())
            for (const SimpleTurk::Topology* topology : list) benchmark::DoNotOptimize(turk.scorePlay(*topology, *cell));
    }
    state.SetItemsProcessed(state.iterations() * turn.countPlays());
    state.counters["plays_per_turn"] = static_cast<double>(turn.countPlays());
}
BENCHMARK(BM_ScoreEveryPlayIncremental)->Unit(benchmark::kMicrosecond);

void BM_ScoreEveryPlayFullSearch(benchmark::State& state) {
    Turn turn;
    AdvancedTurk& turk = turn.turk();
    for (auto _ : state)
        for (const auto& [cell, list] : turk.getPlayables())
            for (const SimpleTurk::Topology* topology : list)
                benchmark::DoNotOptimize(turk.scorePlayBySearch(*topology, *cell));
    state.SetItemsProcessed(state.iterations() * turn.countPlays());
}
BENCHMARK(BM_ScoreEveryPlayFullSearch)->Unit(benchmark::kMillisecond);

void BM_AnalyzeTurn(benchmark::State& state) {
    Turn turn;
    AdvancedTurk& turk = turn.turk();
    turk.setScoring(state.range(0) == 0 ? AdvancedTurk::Scoring::INCREMENTAL : AdvancedTurk::Scoring::FULL_SEARCH);
    for (auto _ : state) {
        turk.findValidPlays();
        turk.analyze();
    }
}
BENCHMARK(BM_AnalyzeTurn)->Arg(0)->Arg(1)->ArgNames({"full_search"})->Unit(benchmark::kMillisecond);

// Finding every play that fits, for chains of three and of five scales (30 and 750 shapes).
void BM_FindValidPlays(benchmark::State& state) {
    Turn turn(state.range(0) == 3 ? PlayChainDescription::Type::PLAYCHAIN_3_FROM_4
                                  : PlayChainDescription::Type::PLAYCHAIN_5_FROM_6);
    for (auto _ : state) turn.turk().findValidPlays();
    state.counters["plays_per_turn"] = static_cast<double>(turn.countPlays());
}
BENCHMARK(BM_FindValidPlays)->Arg(3)->Arg(5)->ArgNames({"chain"})->Unit(benchmark::kMicrosecond);

// levellab verify over 100 levels of the default definition, 10 seeds each, one run of at most
// 100 plays per seed.
void BM_LevellabVerify100Levels10Seeds(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("turk-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    const platform::FileHandle definition(root / "1.json");
    definition.parent().mkdirs();
    tessaria6::turk::RandomLevel::Definition defaults;
    defaults.setDefault();
    definition.writeText(defaults.toText());
    std::ostringstream ignored;
    tools::levellab::gen(definition, 1, 100, platform::FileHandle(root / "levels"), ignored);
    int wins = 0;
    for (auto _ : state) {
        const auto rows = tools::levellab::verify(platform::FileHandle(root / "levels"), 10, 1, 1, 100, ignored);
        wins = 0;
        for (const auto& row : rows) wins += row.wins;
    }
    state.counters["wins_of_1000"] = wins;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LevellabVerify100Levels10Seeds)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
