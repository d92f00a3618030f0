#pragma once
// The battle systems, the hero powers, the hero's bow and the charge gauge as the turn controller
// reaches them. Each has a `NONE` object standing for its absence: the controller compares
// against it and calls nothing on it, except where the token actions need a lock released, which
// `NONE` does at once (nothing to act on). The game's battle issues supply the real ones.

#include "series/boards/FindChainResults.h"
#include "series/boards/Hexagon.h"
#include "series/boards/Trigger.h"
#include "series/decorations/headless/Locks.h"

#include <cstdint>
#include <functional>

namespace tessaria::controllers {

// The one-on-one battle. Nothing hands it chain results yet: the controller's stays `NONE`.
class BattleSystem {
public:
    static BattleSystem& NONE;
    virtual void hitEnemyViaCombinations(const boards::FindChainResults& results) = 0;
    bool isNone() const { return this == &NONE; }

protected:
    ~BattleSystem() = default;
};

// The battle against a column of enemies (also the pit). Every call taking a lock releases it
// exactly once: when its animation has ended, or at once when it finds nothing to act on.
class EnemyFloaterSystem {
public:
    using Callback = std::function<void()>;
    static EnemyFloaterSystem& NONE;

    virtual void hitEnemyViaCombinations(decorations::Locks& locks, std::int32_t lock,
                                         const boards::FindChainResults& results) = 0;
    virtual void cycleStart() = 0;
    virtual void countPlayerTurn() = 0;
    virtual bool isRequestingEnemyTurn() const = 0;
    // `onDone` once, when the enemies' turn has ended.
    virtual void enterEnemyTurn(Callback onDone) = 0;
    virtual void enterPlayerTurn() = 0;
    virtual bool inPlayerTurn() const = 0;
    virtual int getAliveCount() const = 0;
    virtual void gotEnemyPotion(boards::Hexagon& hexagon, decorations::Locks& locks, std::int32_t lock) = 0;
    virtual void attackZap(decorations::Locks& locks, std::int32_t lock) = 0;
    virtual void attackArrow(boards::Hexagon& hexagon, decorations::Locks& locks, std::int32_t lock) = 0;
    bool isNone() const { return this == &NONE; }

protected:
    ~EnemyFloaterSystem() = default;
};

// The chargeable hero powers: their gauges charge from each resolution.
class FPUSystem {
public:
    static FPUSystem& NONE;
    virtual void update(const boards::FindChainResults& results) = 0;
    // Where the blade power's button stands, on the interface stage: its fireball starts there.
    virtual float getBladeX() const = 0;
    virtual float getBladeY() const = 0;
    bool isNone() const { return this == &NONE; }

protected:
    ~FPUSystem() = default;
};

// The hero's bow, armed by an arm-arrow token; releases the lock once the arrows have been
// fired, or at once when no battle enemy is there to shoot at (`NONE` always does).
class HeroArm {
public:
    static HeroArm& NONE;
    virtual void activate(boards::Hexagon& hexagon, decorations::Locks& locks, std::int32_t lock,
                          boards::Trigger arrow) = 0;
    // The arrows it has fired that have finished their flight; a bow that never fires has none.
    virtual int getFiringCount() const { return 0; }
    bool isNone() const { return this == &NONE; }

protected:
    ~HeroArm() = default;
};

// The charge gauge, told of every resolution; `NONE` ignores it.
class Dragonfante {
public:
    static Dragonfante& NONE;
    virtual void update(const boards::FindChainResults& results) = 0;

protected:
    ~Dragonfante() = default;
};

} // namespace tessaria::controllers
