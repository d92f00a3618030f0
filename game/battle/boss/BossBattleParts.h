#pragma once
// What the one-on-one boss battle reaches outside its model, as GL-free seams: the two battle
// portraits (`BattleAvatarSide`), the minions (`BattleMinionSide`), the arrow selector
// (`ArrowSelectorSide`), the battle-lost window (`BattleLostSide`), a clock for its waits
// (`BattleClock`) and the level around it with the screen's labels and effects
// (`BossBattleHost`). The animated components implement the sides on the HUD stage; the
// recording twins (BossBattleHeadless.h) stand in for them in tests.
//
// Every completion runs on a later frame (a later clock step), never inside the call, unless a
// method says otherwise.

#include "game/battle/Arrow.h"
#include "series/boards/BattleStats.h"
#include "series/boards/Hexagon.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

using BossCallback = std::function<void()>;
// Receives the damage of one strike.
using BossHit = std::function<void(int)>;

// A rectangle of the HUD stage, origin bottom left.
struct BossRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float centerX() const { return x + width * 0.5f; }
};

// Waits of the battle, in seconds of frame time.
class BattleClock {
public:
    virtual void after(float seconds, BossCallback callback) = 0;

protected:
    ~BattleClock() = default;
};

// One fighter's portrait: the hero's on the right half of the screen, the boss's on the left.
class BattleAvatarSide {
public:
    using BattleStats = tessaria::boards::BattleStats;

    // The entry: `done` once the portrait has settled at (x, y).
    virtual void show(const std::string& name, float fill, int energy, float x, float y, BossCallback done) = 0;
    virtual void show(const std::string& name, const std::string& avatar, const std::string& avatarArmed, float fill,
                      int energy, float x, float y, BossCallback done) = 0;
    virtual void updateEnergy(const BattleStats& stats) = 0;
    virtual void setAttacks(const BattleStats::AttackSet& set) = 0;
    // The fighter's attack on `target`: each strike hands its damage to `onImpact`; `onDone` once.
    virtual void attack(BattleStats& attacker, BattleStats& target, BossHit onImpact, BossCallback onDone) = 0;
    // An arrow landed on the portrait.
    virtual void setOnImpact(std::function<void(Arrow)> onImpact) = 0;
    virtual void gotTurn(bool speak) = 0;
    virtual void lostTurn() = 0;
    virtual void activateBarrier() = 0;
    virtual void cancelBarrier() = 0;
    virtual void showAttackPose() = 0;
    virtual void cancelAttackPose() = 0;
    virtual void explodeDefeat() = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;
    virtual void showTalk(const std::string& text) = 0;
    // Nothing for the no-sound marker.
    virtual void playTalk(std::string_view sound) = 0;
    // The portrait's image shakes under a hit.
    virtual void shakeAvatar() = 0;
    // Whether the defeat ring shows: a defeated fighter says nothing more.
    virtual bool isDefeatVisible() const = 0;
    virtual BossRect getGroupBounds() const = 0;
    virtual std::string getHeroImpactedTalk() = 0;
    virtual std::string getHeroImpactedSound() = 0;
    virtual std::string getEnemyImpactedTalk() = 0;
    virtual std::string getEnemyImpactedSound() = 0;
    virtual std::string getEnemyStartSound() = 0;

protected:
    ~BattleAvatarSide() = default;
};

// The boss's minions, all together.
class BattleMinionSide {
public:
    using BattleStats = tessaria::boards::BattleStats;

    // One visual per record; an arrow on visual i hands (i, arrow) to `onImpact`.
    virtual void show(const std::vector<BattleStats>& minions,
                      std::function<void(int, Arrow)> onImpact) = 0;
    // Every active minion attacks in turn; `onDone` once, after the last.
    virtual void attack(BattleStats& target, BossHit onImpact, BossCallback onDone) = 0;
    virtual void ralentize() = 0;
    virtual void cancelRalentize() = 0;
    virtual bool isRalentized() const = 0;
    virtual void explodeDefeatAll() = 0;
    // A visual's energy after an arrow, and its fall.
    virtual int getEnergy(int visual) const = 0;
    virtual void setEnergy(int visual, int energy) = 0;
    virtual void explode(int visual) = 0;

protected:
    ~BattleMinionSide() = default;
};

class ArrowSelectorSide {
public:
    virtual void tryNewArrowGeneration() = 0;
    virtual void useArrow(Arrow kind) = 0;
    virtual void useArrowFinished() = 0;

protected:
    ~ArrowSelectorSide() = default;
};

class BattleLostSide {
public:
    // `leaveText`: the second button's text says "skip" outside the pit, "leave" in it.
    virtual void show(bool outsidePit, BossCallback retry, BossCallback skip) = 0;
    virtual void hide() = 0;

protected:
    ~BattleLostSide() = default;
};

// The level, the session and the board screen's labels and effects as the battle uses them.
class BossBattleHost {
public:
    // ---- the level
    virtual void setBoardClicks(bool allowed) = 0;
    virtual void enableSomeUIButtons() = 0;
    // Whether the board's goals are reached now.
    virtual bool checkVictory() = 0;
    // The turn controller stops: the boss is beaten.
    virtual void suspendTurns() = 0;
    virtual void resetLevel() = 0;
    virtual void gotoNextScene() = 0;
    virtual void gotoMetaSelection() = 0;
    virtual int getLevel() const = 0;
    // Tutorials are on and the level has tip boxes: the player reads before playing.
    virtual bool holdsClicksForTips() const = 0;
    // The developer's damage keys: the cheats are built in and X and A are held.
    virtual bool damageCheatHeld() const = 0;

    // ---- the player's equipment and bow
    virtual bool hasDefenderPendant() const = 0;
    virtual bool hasMysticalRing() const = 0;
    // 0 for the standard bow, 1 elven, 2 legendary.
    virtual int getBowKind() const = 0;
    virtual bool hasHeroArm() const = 0;
    virtual int getExtraArrowCount() const = 0;
    virtual void setExtraArrowCount(int n) = 0;

    // ---- sounds and texts
    virtual void playSound(std::string_view id) = 0;
    virtual void playMusic(std::string_view id) = 0;
    virtual void stopMusic() = 0;
    virtual std::string message(std::string_view key) const = 0;
    virtual void log(const std::string& line) = 0;

    // ---- the board screen's battle furniture
    virtual void showInitialDecorations() = 0;
    virtual void showBadges(int bowKind, bool ring, bool pendant) = 0;
    virtual void setArrowsOnBoard(int count, int max) = 0;
    virtual void setArrowMultiplier(int multiplier, BossRect heroPortrait) = 0;
    // The damage floats up about (x, y).
    virtual void showHitLabel(float x, float y, int damage) = 0;
    enum class FloatingLabel { PROTECTED_BY_BARRIER, POWER_HAS_WORN_OFF, GOT_ENERGY };
    virtual void floatLabel(FloatingLabel label, float x, float y, int amount) = 0;
    virtual void showEnergyGain(BossRect heroPortrait) = 0;

protected:
    ~BossBattleHost() = default;
};

} // namespace tessaria6::scenes
