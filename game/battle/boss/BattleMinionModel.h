#pragma once
// The GL-free mechanics of the boss's minions: the paths they travel, each minion's energy,
// attacks and arrow reactions, and the schedule of their attacks. The animated minion component
// draws them on the HUD stage through `Display`; the recording twin records what it is told.

#include "game/battle/BattleSystem.h"
#include "game/battle/boss/BattleAvatarModel.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Random;
}

namespace tessaria6::scenes::ui {

struct MinionPoint {
    float x = 0.0f, y = 0.0f;
    bool operator==(const MinionPoint&) const = default;
};

// Time runs in path units: a segment lasts 1 / speed seconds.
class MinionPath {
public:
    explicit MinionPath(float speed = 0.5f) : speed(speed) {}
    virtual ~MinionPath() = default;

    virtual void cancelRalentize() { speed = originalSpeed; }
    virtual MinionPoint getPosition() const { return pos; }
    virtual void interpolate() = 0;
    virtual bool isPaused() const { return paused; }
    virtual void ralentize() {
        originalSpeed = speed;
        speed *= 0.25f;
    }
    virtual void setNextEndPoint() = 0;
    virtual void setPause(bool pause) { paused = pause; }
    virtual void setSpeed(float value) { speed = value; }
    virtual void start(float x, float y);
    virtual void update(float delta);
    void setNextPath() {
        start_ = end;
        setNextEndPoint();
    }

    float getSpeed() const { return speed; }
    float getAnimTime() const { return animTime; }
    MinionPoint getStart() const { return start_; }
    MinionPoint getEnd() const { return end; }

protected:
    float animTime = 0.0f;
    float animMaxTime = 1.0f;
    MinionPoint pos, start_, end;
    float speed;
    float originalSpeed = 0.0f;
    bool paused = false;
};

class MinionPathBox final : public MinionPath {
public:
    explicit MinionPathBox(float speed = 0.5f);
    void interpolate() override;
    void setNextEndPoint() override;
    void start(float x, float y) override;
    // Every point one place on: the last becomes the first.
    void shiftTravelPoints();
    const std::vector<MinionPoint>& getTravelPoints() const { return travelPoints; }

private:
    std::vector<MinionPoint> travelPoints;
    std::size_t travelIndex = 0;
};

// Random end points over the screen; `display` draws them.
class MinionPathRandom : public MinionPath {
public:
    MinionPathRandom(platform::Random& display, float speed = 0.5f) : MinionPath(speed), display_(display) {}
    void interpolate() override;
    void setNextEndPoint() override;

private:
    platform::Random& display_;
};

class MinionPathCurved final : public MinionPathRandom {
public:
    using MinionPathRandom::MinionPathRandom;
    void interpolate() override;
};

// Stands still.
class MinionPathQuiet final : public MinionPath {
public:
    static MinionPathQuiet INSTANCE;
    void interpolate() override {}
    void setNextEndPoint() override {}
    void update(float) override {}
};

// The easing curves of the paths: t of d, from b by c.
float easeOutQuad(float t, float b, float c, float d);
float easeInCubic(float t, float b, float c, float d);
float easeInOutQuad(float t, float b, float c, float d);

class MinionVisual {
public:
    using Minion = BattleSystem::Minion;
    using Attack = BattleSystem::Attack;
    enum class PathType { BOX, RANDOM, CURVED };
    static PathType pathTypeOf(Minion kind);
    // The speed is drawn from `display` in [0.1, 0.5).
    MinionVisual(Minion kind, PathType path, int boxShift, platform::Random& display);

    Minion getMinion() const { return minion; }
    int getEnergy() const { return energy; }
    int getMaxEnergy() const { return maxEnergy; }
    void setEnergy(int value) { energy = value; }
    void setMaxEnergy(int value) { maxEnergy = value; }
    float getFill() const { return maxEnergy > 0 ? static_cast<float>(energy) / static_cast<float>(maxEnergy) : 0; }
    bool isActive() const { return isHitActive; }
    void setActive(bool active) { isHitActive = active; }
    // A minion only notices arrows aimed by hand.
    static bool isSensibleToArrowTargetting(ArrowTargetting targetting) {
        return targetting != ArrowTargetting::AUTOMATIC;
    }

    void ralentize() { path->ralentize(); }
    void cancelRalentize() { path->cancelRalentize(); }
    // The minion stands still (an arrow's impact) until `resume`, on the same path and time.
    void stop() { quiet = true; }
    void resume() { quiet = false; }
    bool isStopped() const { return quiet; }
    void setPause(bool pause) { path->setPause(pause); }
    bool isPaused() const { return path->isPaused(); }
    // The first end point is chosen, then the path starts.
    void start();
    void updatePosition(float delta);
    MinionPoint getPosition() const { return pos; }
    MinionPath& getPath() { return *path; }
    const MinionPath& getPath() const { return *path; }
    BattleAvatarModel& getAttacks() { return attacks; }

private:
    Minion minion;
    int energy = 0;
    int maxEnergy = 0;
    std::unique_ptr<MinionPath> path;
    bool quiet = false;
    MinionPoint pos;
    BattleAvatarModel attacks;
    bool isHitActive = true;
};

// The minions of one battle and their attack schedule.
class BattleMinionModel {
public:
    using BattleStats = BattleSystem::BattleStats;
    using Callback = std::function<void()>;
    using Hit = std::function<void(int)>;
    static constexpr float FIRST_DELAY = 1.5f, NEXT_DELAY = 2.5f, ANNOUNCE_TIME = 1.5f;

    // What the schedule shows and strikes with.
    class Display {
    public:
        virtual void after(float seconds, Callback callback) = 0;
        // The shared turn background, label and effect over minion i; `sound` with the turn sound.
        virtual void announce(int minion, bool sound) = 0;
        // Minion i's attack through the attack performer; `done` once.
        virtual void strike(int minion, BattleSystem::Attack kind, int count, Hit onImpact, Callback done) = 0;

    protected:
        ~Display() = default;
    };

    // `game` draws the attacks, `display` the speeds, paths and box shifts.
    BattleMinionModel(platform::Random& game, platform::Random& display) : game_(game), display_(display) {}

    void show(const std::vector<BattleStats>& minions);
    std::vector<MinionVisual>& getVisuals() { return visuals_; }
    const std::vector<MinionVisual>& getVisuals() const { return visuals_; }
    const std::array<int, 4>& getBoxShifts() const { return boxShifts_; }
    int getActiveCount() const;
    void update(float delta);
    void ralentize();
    void cancelRalentize();
    bool isRalentized() const { return ralentized_; }

    // All active minions in turn: the first announces 1.5 s after the call, each next one 2.5 s
    // later; each strikes 1.5 s after its announcement while `target` still lives.
    void attack(Display& display, const BattleStats& target, Hit onImpact, Callback done);
    void attackOne(Display& display, const BattleStats& target, int minion, float delay, Hit onImpact,
                   Callback done);
    // All active minions at once, striking together 1.5 s after the call.
    void attack2(Display& display, Hit onImpact, Callback done);

private:
    void schedule(Display& display, const BattleStats& target, int minion, float delay, Hit onImpact,
                  Callback done);

    platform::Random& game_;
    platform::Random& display_;
    std::vector<MinionVisual> visuals_;
    std::array<int, 4> boxShifts_{0, 1, 2, 3};
    bool ralentized_ = false;
};

} // namespace tessaria6::scenes::ui
