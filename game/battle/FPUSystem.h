#pragma once
// The chargeable hero powers of a played level: one entry per power kind, the gauges of the
// kinds the level offers, their charging from the chains conquered, the per-frame rule that
// decides whether a power may be fired now, and the five powers' effects. The level hub builds a
// real system for every level (its field holds NONE until then), marks the available kinds, and
// starts it with the level; the turn controller charges it after every resolution.
//
// A charge gained on a level is kept only if the level is won: the session stores the charges at
// victory, and a lost or left level keeps those restored at its start.
//
// The system reaches the HUD, the board and the turn controller only through the GL-free seams of
// battle/FPUParts.h, so that the powers play without a display too. The kinds themselves are
// the campaign's (game/campaign/FPU.h), which the profile stores without the battles.

#include "game/campaign/FPU.h"
#include "series/controllers/Battles.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace tessaria6::scenes {

class EnemyFloaterSystem;
class FPUGauge;
class FPUHost;
class FPUEffects;

class FPUSystem : public tessaria::controllers::FPUSystem {
public:
    using Callback = std::function<void()>;
    // The counters a time warp pushes back.
    enum class Counter { FLOOD, FLOOD_MINION, ENEMY_ACTION };

    // The five power kinds, stored by the profile beside the battles (game/campaign/FPU.h).
    using FPU = scenes::FPU;

    class FPUEntry {
    public:
        explicit FPUEntry(FPU type) : type(type) {}
        virtual ~FPUEntry() = default;
        virtual void setComponent(FPUGauge* gauge) { component = gauge; }

        FPU type;
        FPUGauge* component = nullptr;
        int increase_factor = 1;
        bool available = false;
    };

    static constexpr int MAX_FILL_FACTOR = 1000;
    static constexpr float MAX_FILL_FACTOR_FLOAT = 1000.0f;
    // The gauges' row: centred on the screen, this far apart and this high.
    static constexpr float SCREEN_WIDTH = 1920, GAUGE_GAP = 30, GAUGE_Y = 20;
    // A mystic refill outside battle brings this much, times the gauge's fill rate.
    static constexpr int MYSTIC_REFILL = 250;
    // The mystic power's blow fells any floater.
    static constexpr int MYSTIC_DAMAGE = 2147483647;
    // On this sublevel of every chapter (a boss's) the zap is never offered.
    static constexpr int NO_ZAP_SUBLEVEL = 10;
    // Prescience is offered in chapter 7 only from its boss level on.
    static constexpr int PRESCIENCE_CHAPTER = 7, PRESCIENCE_FROM_SUBLEVEL = 10;

    // Message keys and sounds.
    static constexpr std::string_view MSG_ZAP_IMMUNE = "fpu.zap.immune";
    static constexpr std::string_view SOUND_ZAP_START_1 = "fpu-zap-start-1";
    static constexpr std::string_view SOUND_ZAP_START_2 = "fpu-zap-start-2";
    static constexpr std::string_view SOUND_ZAP_HIT = "fpu-zap-hit";
    static constexpr std::string_view SOUND_BLADE = "fpu-blade";
    static constexpr std::string_view SOUND_BLADE_CANCEL = "fpu-blade-cancel";
    static constexpr std::string_view SOUND_PRESCIENCE = "fpu-prescience";
    static constexpr std::string_view SOUND_TIME_WARP = "fpu-time-warp";
    static constexpr std::string_view SOUND_MYSTIC = "fpu-mystic";

    // The absence of a power system: all five entries, none available.
    static FPUSystem& NONE;
    bool isNone() const { return this == &NONE; }

    static std::unique_ptr<FPUSystem> create() { return std::make_unique<FPUSystem>(); }
    FPUSystem();
    virtual ~FPUSystem() = default;
    FPUSystem(const FPUSystem&) = delete;
    FPUSystem& operator=(const FPUSystem&) = delete;

    virtual void fill();
    virtual void setAvailable(FPU power, bool available);
    bool isAvailable(FPU power) const;
    // The level's battle against a column of enemies; null for none.
    virtual void set(EnemyFloaterSystem* battle) { enemyFloaterSystem = battle; }
    // Binds the level and its effects, lays out the gauges of the available kinds and restores
    // their stored charges.
    virtual void activate(FPUHost& host, FPUEffects& effects);
    virtual bool isActive() const { return active; }
    // Where the row of gauges laid out by `activate` ends on the right; 0 with no gauge shown.
    float getGaugesRight() const { return gaugesRight; }
    // Nothing calls them: the system stays active for its level.
    virtual void deactivate();
    virtual void clear();

    // ---- charging and the buttons
    void update(const tessaria::boards::FindChainResults& results) override;
    // Every frame: each present gauge's button follows the acceptability of its power.
    virtual void updateUI();
    bool powerIsAcceptable(FPU power) const;
    // Some power the level offers can be fired now: its gauge is full and it is acceptable. On a
    // stalled board, where no chain can charge a gauge any more, only such a power can go on.
    bool hasUsablePower() const;
    virtual void setFullCharge(FPU power);
    virtual void enableFPU();
    virtual void disableFPU();
    // At victory only: the gauges' charges go to the profile.
    virtual void storeCharges();
    virtual int getPowerUsedCount() const { return powerUseCount; }
    // Where the kind's gauge stands while shown, else 0.
    virtual float getX(FPU power) const;
    virtual float getY(FPU power) const;
    float getBladeX() const override { return getX(FPU::BLADE); }
    float getBladeY() const override { return getY(FPU::BLADE); }
    // The kind's gauge once active; null for a kind the level does not offer.
    FPUGauge* getGauge(FPU power) const;
    const FPUEntry& getEntry(FPU power) const { return fpus.at(power); }

    // ---- the powers
    virtual void actionBlade();
    virtual void actionZap();
    virtual void actionPrescience();
    void actionTimeWarp();
    void actionMystic();
    void actionMysticInBattle();
    void actionMysticRegular();
    void decorateTimeWarp(Counter counter, Callback done);
    // The blade's completion (handed to the turn controller) and the cancel button's press.
    void runCancelPower() { if (cancelPowerRunnable) cancelPowerRunnable(); }
    void pressCancelPower();

private:
    bool hasBattle() const { return enemyFloaterSystem != nullptr; }
    Callback actionOf(FPU power);

    std::map<FPU, FPUEntry> fpus;
    Callback cancelPowerRunnable;
    FPUHost* host = nullptr;
    FPUEffects* effects = nullptr;
    EnemyFloaterSystem* enemyFloaterSystem = nullptr;
    int powerUseCount = 0;
    float gaugesRight = 0;
    bool active = false;
};

} // namespace tessaria6::scenes
