// Many seeded games of the enemy column's fixture level in which every enemy may make every
// attack on the board, through the level's attack performer: each game ends (won, lost, or at
// its turn limit) without the controller hanging and leaves no lock held nor animation owed, and
// all the board attacks were made. Every other seed plays on a board whose scales fall, so the
// gravity forms of the drops and destructions play too. The debug and sanitizer trees play a
// sample.

#include "CampaignFiles.h"
#include "PlayCount.h"

#include "game/levels/LevelRun.h"
#include "game/battle/EnemyFloaterSystem.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::RunOutcome;
using tessaria6::scenes::FloaterAttack;
using tessaria6::scenes::FloaterAttackSet;
using Drawn = tessaria6::scenes::ui::AttackDecorationHeadless::Kind;
using Stabilizer = tessaria::boards::Stabilizer::Type;

constexpr int MAX_TURNS = 100;

// Every attack the performer makes on the board, equally likely, two cells or scales each.
FloaterAttackSet everyBoardAttack() {
    std::vector<int> triples;
    for (FloaterAttack attack :
         {FloaterAttack::ROCKS, FloaterAttack::INVISIBLE, FloaterAttack::INVISIBLE_NON_ACCUMULATIVE,
          FloaterAttack::NONPLAYABLE, FloaterAttack::NONPLAYABLE_NON_ACCUMULATIVE, FloaterAttack::POTION,
          FloaterAttack::DESTROY_SINGLE, FloaterAttack::DESTROY_SLAYER, FloaterAttack::DESTROY_BERSERK,
          FloaterAttack::RANDOM_SCALE})
        triples.insert(triples.end(), {static_cast<int>(attack), 1, 2});
    return FloaterAttackSet::create(triples);
}

} // namespace

TEST(FloaterAttacksPlay, EveryBoardAttackPlaysWithoutAHangOrALockLeft) {
    const std::filesystem::path file = campaign::fixturesDir() / "levels" / "floaters.json";
    const tessaria6::LevelQyr floaters = tessaria6::LevelQyr::read(platform::FileHandle(file));
    const FloaterAttackSet attacks = everyBoardAttack();
    const long long games = playtests::count(12, 1'000);
    std::array<int, tessaria6::scenes::ui::AttackDecorationHeadless::KINDS> drawn{};
    int ended = 0;
    for (long long seed = 1; seed <= games; ++seed) {
        tessaria6::LevelQyr record = tessaria6::LevelQyr::parse(floaters.toText(), file.string());
        if (seed % 2 == 0) record.stabilizer = seed % 4 == 0 ? Stabilizer::GRAVITY_UP : Stabilizer::GRAVITY_DOWN;
        HeadlessLevel level(record, file.string(), {}, static_cast<std::uint64_t>(seed));
        for (auto& entry : level.enemyFloaterSystem()->getFloaters()) entry.setAttacks(attacks);
        tessaria6::levels::RandomPlayer player(static_cast<std::uint64_t>(seed));
        const RunOutcome outcome = tessaria6::levels::runLevel(level, player, MAX_TURNS);
        ASSERT_NE(outcome.end, RunOutcome::End::HUNG) << "seed " << seed << "\n" << outcome.describe();
        ASSERT_TRUE(level.locks().isEmpty()) << "seed " << seed;
        ASSERT_TRUE(level.attackDecoration().isIdle()) << "seed " << seed;
        ended += outcome.end != RunOutcome::End::TURN_LIMIT;
        for (std::size_t kind = 0; kind < drawn.size(); ++kind)
            drawn[kind] += level.attackDecoration().getCallCount(static_cast<Drawn>(kind));
    }
    for (Drawn kind : {Drawn::INVISIBLE, Drawn::NON_PLAYABLE, Drawn::TOKEN, Drawn::SCALE_TO_BOARD,
                       Drawn::DESTROY_SINGLE, Drawn::SLAYER, Drawn::BERSERK})
        EXPECT_GT(drawn[static_cast<std::size_t>(kind)], 0) << "animation " << static_cast<int>(kind);
    // The chains hurt the enemies as ever: games end.
    EXPECT_GT(ended, 0);
}
