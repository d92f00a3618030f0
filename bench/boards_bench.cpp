// The board's searches and settling on a 15 x 20 board full of scales. Each search also reports
// the heap allocations it made per run: once warm, a search makes none.

#include "series/boards/Board.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tessaria::boards;

constexpr int ROWS = 15;
constexpr int COLS = 20;

class Fixture {
public:
    Fixture() : random_(42), context_(random_), board_(context_, ROWS, COLS), chain_(dealer()) {
        board_.set(chain_);
        chain_.nextChain();
        fill(board_);
    }

    Board& board() { return board_; }
    BoardContext& context() { return context_; }

    // Scales of five colours all over the board, as a level in full play has them.
    void fill(Board& board) {
        for (Hexagon* h : board.getAllHexagons()) {
            h->release();
            h->take(ScaleKind::VALUES[2 + random_.nextInt(5)]);
        }
    }

private:
    std::unique_ptr<PlayChainGenerator> dealer() {
        return PlayChainGenerator::create(
            PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_4_FROM_5, PlayChainDescription::Feed::RANDOM),
            context_);
    }

    platform::Random random_;
    BoardContext context_;
    Board board_;
    PlayChain chain_;
};

// Runs `body` twice to warm the reused lists and storage (the second run reuses what the first
// one grew), then measures it and counts its allocations.
template <class Body> void measure(benchmark::State& state, Body body) {
    body();
    body();
    const long before = allocations.load();
    long runs = 0;
    for (auto _ : state) {
        body();
        ++runs;
    }
    state.counters["allocations per run"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(runs ? runs : 1));
}

void ChainFinding(benchmark::State& state) {
    Fixture fixture;
    Board& board = fixture.board();
    measure(state, [&] {
        board.moreChainsFound();
        board.getFindChainResults().computePeriphery(board);
        benchmark::DoNotOptimize(board.getFindChainResults().getAllHexagons().size());
    });
    state.counters["chain cells"] = static_cast<double>(board.getFindChainResults().getAllHexagons().size());
    state.counters["periphery"] = static_cast<double>(board.getFindChainResults().getPeriphery().size());
}
BENCHMARK(ChainFinding);

// Empties small clusters of three cells all over the board: no room for the chain of four, but
// every cluster makes the search walk all its paths before it gives up.
void releaseClusters(Board& board) {
    for (Hexagon* h : board.getAllHexagons()) {
        const int r = h->getRow() % 6;
        const int c = h->getCol() % 4;
        if ((c == 0 && (r == 0 || r == 2)) || (c == 1 && r == 1)) h->release();
    }
}

void StallTestStalled(benchmark::State& state) {
    Fixture fixture;
    Board& board = fixture.board();
    releaseClusters(board);
    measure(state, [&] { benchmark::DoNotOptimize(board.isStalled()); });
    if (!board.isStalled()) state.SkipWithError("the board should be stalled");
}
BENCHMARK(StallTestStalled);

// The same, with one cluster of four at the very end of the scan: found last.
void StallTestNearlyStalled(benchmark::State& state) {
    Fixture fixture;
    Board& board = fixture.board();
    releaseClusters(board);
    for (const int row : {7, 9, 11, 13}) board.getHexagon(row, COLS - 1)->release();
    measure(state, [&] { benchmark::DoNotOptimize(board.isStalled()); });
    if (board.isStalled()) state.SkipWithError("the board should not be stalled");
}
BENCHMARK(StallTestNearlyStalled);

// A conquest has emptied a band across the middle; the board settles back under gravity. The
// copy that sets each run up is measured alone as `CopyBoard`, so the ratio is the settling.
void settle(benchmark::State& state, Stabilizer::Type rule) {
    Fixture fixture;
    Board& board = fixture.board();
    Board conquered(fixture.context(), ROWS, COLS);
    conquered.copy(board);
    for (Hexagon* h : conquered.getAllHexagons())
        if (h->getRow() >= 5 && h->getRow() < 9) h->release();
    board.set(fixture.context().getStabilizer(rule));
    measure(state, [&] {
        board.copy(conquered);
        if (!board.isStable()) board.stabilize();
        benchmark::DoNotOptimize(board.isStable());
    });
}

void SettleColumnGravity(benchmark::State& state) { settle(state, Stabilizer::Type::GRAVITY_DOWN); }
BENCHMARK(SettleColumnGravity);

void SettleGroupGravity(benchmark::State& state) { settle(state, Stabilizer::Type::GRAVITY_GROUP_DOWN); }
BENCHMARK(SettleGroupGravity);

void CopyBoard(benchmark::State& state) {
    Fixture fixture;
    Board& board = fixture.board();
    Board other(fixture.context(), ROWS, COLS);
    other.copy(board);
    measure(state, [&] { board.copy(other); });
}
BENCHMARK(CopyBoard);

} // namespace
