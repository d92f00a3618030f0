/*
 * Supplies the objects behind the five `NONE` references, which stand for a system that is absent.
 * Where a call takes a lock, the object releases it before returning, which balances the capture
 * made by the caller and lets its wait end; the remaining calls do nothing or answer a neutral
 * value. `isNone` compares addresses, so the references must stay bound to these file-level
 * objects.
 */
#include "series/controllers/Battles.h"

namespace tessaria::controllers {

namespace {

struct NoBattle final : BattleSystem {
    void hitEnemyViaCombinations(const boards::FindChainResults&) override {}
};

// No enemy lives: every lock goes back at once, and the column never asks for its turn.
struct NoFloaters final : EnemyFloaterSystem {
    void hitEnemyViaCombinations(decorations::Locks& locks, std::int32_t lock,
                                 const boards::FindChainResults&) override {
        locks.release(lock);
    }
    void cycleStart() override {}
    void countPlayerTurn() override {}
    bool isRequestingEnemyTurn() const override { return false; }
    // The callback runs before this returns, so a caller has to capture its lock first.
    void enterEnemyTurn(Callback onDone) override { onDone(); }
    void enterPlayerTurn() override {}
    bool inPlayerTurn() const override { return true; }
    // The turn controller tests `isNone` before it reads this count. Without that test, zero alive
    // would mean that no token acts on a level without enemies.
    int getAliveCount() const override { return 0; }
    void gotEnemyPotion(boards::Hexagon&, decorations::Locks& locks, std::int32_t lock) override {
        locks.release(lock);
    }
    void attackZap(decorations::Locks& locks, std::int32_t lock) override { locks.release(lock); }
    void attackArrow(boards::Hexagon&, decorations::Locks& locks, std::int32_t lock) override {
        locks.release(lock);
    }
};

struct NoPowers final : FPUSystem {
    void update(const boards::FindChainResults&) override {}
    float getBladeX() const override { return 0; }
    float getBladeY() const override { return 0; }
};

struct NoBow final : HeroArm {
    void activate(boards::Hexagon&, decorations::Locks& locks, std::int32_t lock, boards::Trigger) override {
        locks.release(lock);
    }
};

struct NoGauge final : Dragonfante {
    void update(const boards::FindChainResults&) override {}
};

NoBattle noBattle;
NoFloaters noFloaters;
NoPowers noPowers;
NoBow noBow;
NoGauge noGauge;

} // namespace

BattleSystem& BattleSystem::NONE = noBattle;
EnemyFloaterSystem& EnemyFloaterSystem::NONE = noFloaters;
FPUSystem& FPUSystem::NONE = noPowers;
HeroArm& HeroArm::NONE = noBow;
Dragonfante& Dragonfante::NONE = noGauge;

} // namespace tessaria::controllers
