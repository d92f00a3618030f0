#pragma once
// The hero's bow during one level: an arm-arrow token taken from the board arms a volley of its
// kind, the firing pad shoots it arrow by arrow at the boss and its minions, and the turn
// controller's lock goes back once the volley has ended. With no boss bound, or one that cannot
// be hit now, the lock goes back at once: the controller never waits on a bow that cannot fire.
//
// The pad, the arrow in flight and the targets belong to the one-on-one battle; the board
// screen binds none of them, so every volley of the enemy-column battles ends as it starts.

#include "game/battle/Arrow.h"
#include "series/controllers/Battles.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

namespace ui {
class ArrowHitable;
}

class HeroArm;

// What the arm needs of the aiming pad.
class ArrowFiringPad {
public:
    // The volley's arm and its arrows left.
    virtual void setHeroArm(HeroArm& arm, int arrowCount) = 0;
    // Shown for the token taken on that cell.
    virtual void show(tessaria::boards::Trigger token, const tessaria::boards::Hexagon& cell) = 0;
    virtual void setAcceptShots(bool accept) = 0;
    virtual void setArrowCount(int arrowCount) = 0;
    virtual void hide() = 0;

protected:
    ~ArrowFiringPad() = default;
};

// What the arm needs of the arrow in flight (the one-on-one battle's HUD draws it).
class ArrowFlight {
public:
    using Callback = std::function<void()>;

    virtual void clearHitables() = 0;
    // A target registered twice is tested twice.
    virtual void registerHitable(ui::ArrowHitable& target) = 0;
    // Flies from (x, y) at the angle (degrees) for the duration; one of the two callbacks ends it.
    virtual void fire(Arrow kind, float x, float y, float angle, float duration, Callback onHit, Callback onOOB) = 0;
    virtual int getFiringCount() const = 0;

protected:
    ~ArrowFlight() = default;
};

class HeroArm final : public tessaria::controllers::HeroArm {
public:
    using Action = std::function<void()>;
    using Sounds = std::function<void(std::string_view)>;
    static constexpr std::string_view SOUND_SHOT = "arrow-shot";

    explicit HeroArm(Sounds sounds = {}) : sounds_(std::move(sounds)) {}

    void activate(tessaria::boards::Hexagon& hexagon, tessaria::decorations::Locks& locks, std::int32_t lock,
                  tessaria::boards::Trigger token) override;
    // The pad shoots from (x, y) at the angle (degrees) with the flight time; the automatic shots
    // of the volley come with the first.
    void fire(float x, float y, float angle, float speed, const std::vector<Action>* automaticShots);
    // An arrow has finished: the next one, or the volley's end.
    void nextFire();
    int getExtraArrowCount() const { return extraArrowCount; }
    void setExtraArrowCount(int count) { extraArrowCount = count; }
    // Flights ended so far (0 without an arrow component).
    int getFiringCount() const override;
    // Nothing of the board screen binds the bow's parts.
    void set() {}

    // The parts of the one-on-one battle, for the battle that binds them.
    void bind(ArrowFiringPad* pad, ArrowFlight* arrow, ui::ArrowHitable* boss,
              std::vector<ui::ArrowHitable*> minionTargets);

    Arrow getArrow() const { return arrow; }
    int getArrowCount() const { return arrowCount; }
    bool holdsLock() const { return releaseLockWhenDone != -1; }

private:
    bool enemyOpenToHits() const;
    void releaseHeldLock();

    std::int32_t releaseLockWhenDone = -1;
    tessaria::decorations::Locks* locks_ = nullptr;
    ArrowFiringPad* firingPad = nullptr;
    ArrowFlight* firedArrow = nullptr;
    ui::ArrowHitable* enemy = nullptr;
    std::vector<ui::ArrowHitable*> minions;
    int arrowCount = 1;
    int extraArrowCount = 0;
    Arrow arrow = Arrow::WOOD;
    std::vector<Action> forAutomaticTarget;
    Sounds sounds_;
};

} // namespace tessaria6::scenes
