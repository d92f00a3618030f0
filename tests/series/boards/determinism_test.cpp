// A game is its level, its seed and its plays: two boards built alike, with one seed, and driven by
// the same plays end identical.

#include "BoardFixture.h"

namespace tessaria::boards {
namespace {

// A small headless game: deal, lay each scale on the first available cell, conquer what is found,
// settle, deal again.
class Game {
public:
    explicit Game(std::uint64_t seed) : random_(seed), context_(random_), board_(context_, 9, 7) {
        chain_ = std::make_unique<PlayChain>(PlayChainGenerator::create(
            PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_4_FROM_5, PlayChainDescription::Feed::RANDOM,
                                 PlayChainDescription::Morphology::FULL_PREALLOC_4),
            context_));
        board_.set(*chain_);
        board_.set(context_.getStabilizer(Stabilizer::Type::GRAVITY_DOWN));
        chain_->nextChain();
    }

    // Plays turns until the board stalls; answers the number played.
    int play(int turns) {
        for (int turn = 0; turn < turns; ++turn) {
            if (board_.isStalled()) return turn;
            layChain();
            conquer();
            while (!board_.isStable()) board_.stabilize();
            chain_->nextChain();
        }
        return turns;
    }

    std::string snapshot() const {
        std::string text;
        for (const Hexagon* h : board_.getAllHexagons()) text += testing::letterOf(h->getScaleKind());
        return text;
    }

private:
    void layChain() {
        while (!chain_->isPlayCompleted()) {
            Hexagon* next = nullptr;
            for (Hexagon* h : board_.getAllHexagons())
                if (board_.canPlayOn(h) && continuesToTheEnd(*h)) {
                    next = h;
                    break;
                }
            if (!next) return;
            board_.play(*next);
        }
    }
    // Whether the rest of the chain can follow from h (so that a turn never gets stuck half laid).
    bool continuesToTheEnd(const Hexagon& h) {
        const int left = chain_->getChainSize() - chain_->getNext();
        return board_.canStartChain(&h, left) || left == 1;
    }
    void conquer() {
        board_.moreChainsFound();
        for (Hexagon* h : board_.getFindChainResults().getAllHexagons()) h->release();
    }

    platform::Random random_;
    BoardContext context_;
    Board board_;
    std::unique_ptr<PlayChain> chain_;
};

TEST(Determinism, OneSeedAndTheSamePlaysGiveTheSameGame) {
    Game first(77);
    Game second(77);
    const int played = first.play(40);
    EXPECT_EQ(second.play(40), played);
    EXPECT_GT(played, 5);
    EXPECT_EQ(first.snapshot(), second.snapshot());
}

TEST(Determinism, AnotherSeedGivesAnotherGame) {
    Game first(77);
    Game other(78);
    first.play(10);
    other.play(10);
    EXPECT_NE(first.snapshot(), other.snapshot());
}

} // namespace
} // namespace tessaria::boards
