#pragma once
// A boss battle on a small headless level: the level's board, lock table and turn controller,
// the attack performer on its headless animations, a hand-stepped clock, the recording host and
// the twins of every part. `frames` steps all of them together, one frame of 1/60 s at a time.

#include "LevelFixtures.h"
#include "game/levels/HeadlessLevel.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/boss/BossBattleHeadless.h"
#include "game/battle/AttackDecorationHeadless.h"
#include "game/battle/AttackPerformer.h"
#include "platform/core/Random.h"

#include <memory>

namespace boss {

using tessaria6::scenes::BattleSystem;
using namespace tessaria6::scenes::ui;

struct World final : AttackPerformer::Host {
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit World(int battleNumber, std::uint64_t seed = 7, tessaria6::LevelQyr record = fixtures::emptyLevel())
        : level(record, "boss-fixture", {}, seed), battle(BattleSystem::create(battleNumber)), game(seed),
          display(seed + 1) {
        performer.init(*this);
    }

    tessaria::boards::Board& getBoard() override { return level.board(); }
    tessaria::decorations::Locks& getLocks() override { return level.locks(); }
    AttackPerformer::Views getViews() override { return {}; }

    BattleSystem::Parts parts(bool everything = true) {
        BattleSystem::Parts p{host, clock, performer, level.board(), game, display};
        p.heroAvatar = &hero;
        if (everything) {
            p.enemyAvatar = &boss;
            p.minionAvatar = &minions;
            p.arrowSelector = &selector;
            p.battleLost = &lost;
        }
        return p;
    }
    void activate(bool everything = true) { battle.activate(parts(everything)); }

    // Steps the clock, the attack animations and the level together.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(FRAME);
            decoration.tick();
            level.step();
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f) + 1); }

    tessaria6::levels::HeadlessLevel level;
    AttackDecorationHeadless decoration{level.locks()};
    AttackPerformer performer{decoration};
    BattleSystem battle;
    platform::Random game;
    platform::Random display;
    BattleClockHeadless clock;
    BossBattleHostHeadless host;
    BossTwinParts twins{clock, performer, game, display};
    BattleAvatarHeadless hero{twins};
    BattleAvatarHeadless boss{twins};
    BattleMinionsHeadless minions{twins};
    ArrowSelectorHeadless selector{game, {}};
    BattleLostHeadless lost;
};

} // namespace boss
