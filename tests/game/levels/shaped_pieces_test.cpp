// Shaped pieces: the player's turn of the dealt piece, what the controller lays after it, the
// players of the level runner trying every orientation, and the turns kept in a trace.

#include "LevelFixtures.h"
#include "game/levels/LevelRules.h"
#include "game/levels/LevelRun.h"
#include "series/boards/PlayChainMorphology.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using tessaria::boards::PlayChainDescription;
using tessaria::boards::PlayChainMorphology;
using tessaria::boards::ScaleKind;
using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::RunOutcome;

constexpr std::uint64_t SEED = 9;

std::vector<int> linksOf(const PlayChainMorphology& shape) { return {shape.getLinks().begin(), shape.getLinks().end()}; }

} // namespace

TEST(ShapedPieces, ATurnTurnsEveryLinkOneNeighbourOnAndSixTurnsGoRound) {
    HeadlessLevel level(fixtures::shapedLevel(), "shaped", {}, SEED);
    ASSERT_TRUE(level.settle());
    auto& chain = level.playChain();
    int heard = 0;
    level.onRotate = [&] { ++heard; };
    // Each link walks the cycle 0, 1, 3, 4, 5, 7: a bent shape and a straight one.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases{
        {{0, 1}, {1, 3}}, {{7, 5}, {0, 7}}, {{3, 3}, {4, 4}}, {{5, 4}, {7, 5}}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(::testing::PrintToString(before));
        const PlayChainMorphology& dealt = fixtures::shapeOf(level, before);
        chain.setMorphology(dealt);
        ASSERT_TRUE(level.rotatePlayChain());
        EXPECT_EQ(linksOf(chain.getMorphology()), after);
        // The turned shape is the set's own member, as every dealt shape is.
        EXPECT_EQ(&chain.getMorphology(), &fixtures::shapeOf(level, after));
        for (int i = 1; i < 6; ++i) ASSERT_TRUE(level.rotatePlayChain());
        EXPECT_EQ(&chain.getMorphology(), &dealt);
    }
    EXPECT_EQ(heard, 24);
}

TEST(ShapedPieces, OnlyAShapedPieceNotYetLaidTurns) {
    HeadlessLevel plain(fixtures::emptyLevel(), "plain", {}, SEED);
    ASSERT_TRUE(plain.settle());
    EXPECT_FALSE(plain.rotatePlayChain());
    EXPECT_EQ(&plain.playChain().getMorphology(), &PlayChainMorphology::DEFAULT);
}

// The controller lays the piece in the shape it has when the click comes: turned, the straight
// piece runs up the diagonal from the clicked cell instead of up the column.
TEST(ShapedPieces, OneClickLaysThePieceAsTurned) {
    HeadlessLevel level(fixtures::shapedLevel(), "shaped", {}, SEED);
    ASSERT_TRUE(level.settle());
    auto& chain = level.playChain();
    chain.setMorphology(fixtures::shapeOf(level, {0, 0}));
    fixtures::dealColour(chain, ScaleKind::RED);
    chain.setScale(1, ScaleKind::BLUE);
    ASSERT_TRUE(level.rotatePlayChain());
    ASSERT_TRUE(level.click(fixtures::cell(level, 0, 0)));
    EXPECT_EQ(fixtures::cell(level, 0, 0).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(fixtures::cell(level, 1, 1).getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(fixtures::cell(level, 2, 2).getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(fixtures::cell(level, 2, 0).getScaleKind(), ScaleKind::NONE);
}

// Dealt [1, 3], the piece fits the board's one path only turned five times, to [0, 1] from
// (0, 0): both players find it, and the game then ends lost, with no free cell left, rather than
// stopping with nothing to click.
TEST(ShapedPieces, ThePlayersTryEveryOrientationAndAGameEndsOnlyWonLostOrAtItsLimit) {
    for (const bool turk : {false, true}) {
        SCOPED_TRACE(turk ? "turk" : "random");
        HeadlessLevel level(fixtures::bentPathLevel(), "bent path", {}, SEED);
        ASSERT_TRUE(level.settle());
        auto& chain = level.playChain();
        chain.setMorphology(fixtures::shapeOf(level, {1, 3}));
        chain.setScale(0, ScaleKind::RED);
        chain.setScale(1, ScaleKind::BLUE);
        chain.setScale(2, ScaleKind::GREEN);
        ASSERT_TRUE(level.board().isStalled());
        int turns = 0;
        level.onRotate = [&] { ++turns; };
        std::unique_ptr<tessaria6::levels::LevelPlayer> player;
        if (turk) player = std::make_unique<tessaria6::levels::TurkPlayer>(level, SEED);
        else player = std::make_unique<tessaria6::levels::RandomPlayer>(SEED);
        tessaria::boards::Hexagon* cell = player->choose(level);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell, &fixtures::cell(level, 0, 0));
        EXPECT_EQ(linksOf(chain.getMorphology()), (std::vector<int>{0, 1}));
        EXPECT_EQ(turns, 5);
        ASSERT_TRUE(level.click(*cell));
        const RunOutcome outcome = tessaria6::levels::runLevel(level, *player, 50);
        EXPECT_EQ(outcome.end, RunOutcome::End::LOSS);
        EXPECT_EQ(outcome.lost, tessaria::boards::Board::LostCondition::STALLED);
    }
}

// A recorded game keeps the piece's turns beside its clicks, and played again from the trace it
// ends as it did.
TEST(ShapedPieces, ATraceKeepsTheTurnsAndPlaysTheGameAgain) {
    const tessaria6::LevelQyr record = fixtures::shapedLevel(8, 5);
    tessaria6::levels::LevelTrace trace;
    RunOutcome first;
    {
        HeadlessLevel level(record, "shaped", {}, SEED);
        tessaria6::levels::RandomPlayer player(SEED);
        trace = tessaria6::levels::recordLevel(level, player, 40, "shaped.json", SEED, &first);
    }
    ASSERT_NE(first.end, RunOutcome::End::NO_MOVE);
    ASSERT_FALSE(trace.rotations.empty()) << "a random game of 40 pieces that never turns one";
    const auto again = tessaria6::levels::LevelTrace::parse(trace.toText(), "trace");
    EXPECT_EQ(again.rotations, trace.rotations);
    HeadlessLevel level(record, "shaped", {}, SEED);
    tessaria6::levels::TracePlayer player(again);
    const RunOutcome replayed = tessaria6::levels::runLevel(level, player, trace.turns + 1);
    EXPECT_EQ(replayed.end, first.end);
    EXPECT_EQ(replayed.turns, first.turns);
    EXPECT_EQ(replayed.clicks, first.clicks);
}

TEST(ShapedPieces, ATraceWithTurnsOutOfOrderOrAfterItsClicksIsRefused) {
    for (const std::string_view text :
         {"{level: a.json, seed: 1, clicks: [0, 0, 2, 0], rotations: [1, 0], outcome: win}",
          "{level: a.json, seed: 1, clicks: [0, 0], rotations: [2], outcome: win}",
          "{level: a.json, seed: 1, clicks: [0, 0], rotations: [-1], outcome: win}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(tessaria6::levels::LevelTrace::parse(text, "trace"), platform::Error);
    }
    EXPECT_NO_THROW(tessaria6::levels::LevelTrace::parse(
        "{level: a.json, seed: 1, clicks: [0, 0, 2, 0], rotations: [0, 0, 2], outcome: win}", "trace"));
}
