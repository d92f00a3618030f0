/*
 * Moves a set of minions along endless paths and times their attacks. `show` must come first: it
 * rebuilds the list and starts a path for each entry, after which `update` advances them frame by
 * frame. The attack calls hold a minion's path, draw its attack from the game source and hand
 * waits, announcement and strike to the `Display`, whose callbacks release the path again. Speeds,
 * box shifts and end points come from the display source instead. Minions are known by their index
 * in the list.
 */
#include "game/battle/boss/BattleMinionModel.h"

#include "platform/core/Random.h"

#include <span>

namespace tessaria6::scenes::ui {

MinionPathQuiet MinionPathQuiet::INSTANCE;

// Fast at first, slowing towards the end: with t = 0.5 and d = 1 three quarters of c is already
// covered. None of the three curves accepts a d of zero.
float easeOutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}

float easeInCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}

// Dividing by half of d puts the midpoint at t = 1, where the speeding-up half hands over to its
// mirror. A quarter of the time covers 0.125 of c, three quarters cover 0.875.
float easeInOutQuad(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

// The segment begins at the previous `end`, not at the point given, so an end point must have been
// chosen before. The point given holds just until the next `interpolate`.
void MinionPath::start(float x, float y) {
    animTime = 0.0f;
    pos = {x, y};
    start_ = end;
    setNextEndPoint();
}

void MinionPath::update(float delta) {
    if (paused) return;
    // The position is taken before the time moves, so `update(0)` places the minion without
    // advancing it.
    interpolate();
    animTime += delta * speed;
    if (animTime >= animMaxTime) {
        // Time beyond the segment's end is dropped. The next frame starts at time 0 from the end
        // point just reached, so the path has no jump.
        animTime = 0.0f;
        setNextPath();
    }
}

MinionPathBox::MinionPathBox(float speed)
    : MinionPath(speed), travelPoints{{100, 300}, {100, 900}, {1700, 900}, {1700, 300}} {}

void MinionPathBox::interpolate() {
    const float t = animTime / animMaxTime;
    pos = {start_.x + (end.x - start_.x) * t, start_.y + (end.y - start_.y) * t};
}

void MinionPathBox::setNextEndPoint() {
    travelIndex = (travelIndex + 1) % travelPoints.size();
    end = travelPoints[travelIndex];
}

void MinionPathBox::start(float, float) { MinionPath::start(travelPoints.front().x, travelPoints.front().y); }

void MinionPathBox::shiftTravelPoints() {
    MinionPoint last = travelPoints.back();
    travelPoints.pop_back();
    travelPoints.insert(travelPoints.begin(), last);
}

void MinionPathRandom::interpolate() {
    pos = {easeOutQuad(animTime, start_.x, end.x - start_.x, animMaxTime),
           easeOutQuad(animTime, start_.y, end.y - start_.y, animMaxTime)};
}

// Two draws for each end point, x first. Draws of 0.5 and 0.5 give (960, 750).
void MinionPathRandom::setNextEndPoint() {
    const float r1 = display_.nextFloat();
    const float r2 = display_.nextFloat();
    end = {1920.0f * r1, 300.0f + 900.0f * r2};
}

// Different easings on the two axes bend the way: at half time x has covered one eighth of its
// distance and y one half.
void MinionPathCurved::interpolate() {
    pos = {easeInCubic(animTime, start_.x, end.x - start_.x, animMaxTime),
           easeInOutQuad(animTime, start_.y, end.y - start_.y, animMaxTime)};
}

MinionVisual::PathType MinionVisual::pathTypeOf(Minion kind) {
    if (kind == Minion::RED) return PathType::RANDOM;
    if (kind == Minion::PURPLE) return PathType::CURVED;
    return PathType::BOX;
}

MinionVisual::MinionVisual(Minion kind, PathType type, int boxShift, platform::Random& display) : minion(kind) {
    const float speed = 0.1f + 0.4f * display.nextFloat();
    switch (type) {
    case PathType::BOX: {
        auto box = std::make_unique<MinionPathBox>(speed);
        // Each shift moves the starting corner one back. With 0 the minion sets out from (100,
        // 900) towards (1700, 900), with 1 from (100, 300) towards (100, 900).
        for (int i = 0; i < boxShift; ++i) box->shiftTravelPoints();
        path = std::move(box);
        break;
    }
    case PathType::RANDOM: path = std::make_unique<MinionPathRandom>(display, speed); break;
    case PathType::CURVED: path = std::make_unique<MinionPathCurved>(display, speed); break;
    }
}

// The extra `setNextEndPoint` gives `MinionPath::start` an end to begin the first segment from.
// The update of zero then replaces the (0, 0) by that point.
void MinionVisual::start() {
    path->setNextEndPoint();
    path->start(0, 0);
    updatePosition(0.0f);
}

void MinionVisual::updatePosition(float delta) {
    // This hold is separate from the pause, which the path keeps itself, so ending one leaves the
    // other in force.
    if (quiet) return;
    path->update(delta);
    pos = path->getPosition();
}

void BattleMinionModel::show(const std::vector<BattleStats>& minions) {
    visuals_.clear();
    display_.shuffle(std::span<int>(boxShifts_.data(), boxShifts_.size()));
    std::size_t nextShift = 0;
    for (const BattleStats& stats : minions) {
        const auto kind = BattleSystem::Minion::values()[static_cast<std::size_t>(stats.index)];
        const auto type = MinionVisual::pathTypeOf(kind);
        int shift = 0;
        // Box paths alone use up a shift, so up to four of them get different corners; a fifth
        // takes the first shift again.
        if (type == MinionVisual::PathType::BOX) shift = boxShifts_[nextShift++ % boxShifts_.size()];
        MinionVisual& visual = visuals_.emplace_back(kind, type, shift, display_);
        visual.setEnergy(stats.energy);
        visual.setMaxEnergy(stats.maxEnergy);
        visual.getAttacks().setAttacks(stats.attacks);
    }
    // Started once the list is complete, so the display source gives all speeds first and the end
    // points afterwards.
    for (MinionVisual& visual : visuals_) visual.start();
    ralentized_ = false;
}

int BattleMinionModel::getActiveCount() const {
    int count = 0;
    for (const auto& visual : visuals_)
        if (visual.isActive()) ++count;
    return count;
}

void BattleMinionModel::update(float delta) {
    for (auto& visual : visuals_) visual.updatePosition(delta);
}

// Each path saves its speed and runs at a quarter of it, 0.4 becoming 0.1. Calls have to alternate
// with `cancelRalentize`, which restores the saved value.
void BattleMinionModel::ralentize() {
    for (auto& visual : visuals_) visual.ralentize();
    ralentized_ = true;
}

void BattleMinionModel::cancelRalentize() {
    for (auto& visual : visuals_) visual.cancelRalentize();
    ralentized_ = false;
}

// The last active minion is looked up first because `done` hangs on its attack alone. Three active
// minions announce at 1.5, 4 and 6.5 seconds and strike at 3, 5.5 and 8. The target is kept by
// address and must outlive the schedule.
void BattleMinionModel::attack(Display& display, const BattleStats& target, Hit onImpact, Callback done) {
    int last = -1;
    for (std::size_t i = 0; i < visuals_.size(); ++i)
        if (visuals_[i].isActive()) last = static_cast<int>(i);
    if (last < 0) {
        done();
        return;
    }
    float delay = FIRST_DELAY;
    for (int i = 0; i <= last; ++i) {
        if (!visuals_[static_cast<std::size_t>(i)].isActive()) continue;
        Callback completion = i == last ? done : Callback([] {});
        if (target.energy <= 0)
            completion();
        else
            schedule(display, target, i, delay, onImpact, std::move(completion));
        delay += NEXT_DELAY;
    }
}

void BattleMinionModel::attackOne(Display& display, const BattleStats& target, int minion, float delay,
                                  Hit onImpact, Callback done) {
    if (target.energy <= 0) {
        done();
        return;
    }
    schedule(display, target, minion, delay, std::move(onImpact), std::move(done));
}

void BattleMinionModel::schedule(Display& display, const BattleStats& target, int minion, float delay, Hit onImpact,
                                 Callback done) {
    MinionVisual& visual = visuals_[static_cast<std::size_t>(minion)];
    // Held from the moment of scheduling, so a minion late in the row stands still through the
    // waits before its own turn.
    visual.setPause(true);
    // Drawn now rather than at the strike, so the game source is used in the order of scheduling.
    const BattleSystem::Attack kind = visual.getAttacks().getRandomAttack(game_.nextFloat());
    const int count = visual.getAttacks().getAttackCount(kind);
    const BattleStats* fighter = &target;
    display.after(delay, [this, &display, fighter, minion, kind, count, onImpact, done] {
        // The energy is read again at each stage, as an earlier strike may have brought the target
        // down. The announcement is then left out, but its wait still runs before `done`.
        if (fighter->energy > 0) display.announce(minion, true);
        display.after(ANNOUNCE_TIME, [this, &display, fighter, minion, kind, count, onImpact, done] {
            MinionVisual& visual = visuals_[static_cast<std::size_t>(minion)];
            if (fighter->energy > 0) {
                display.strike(minion, kind, count, onImpact, [this, minion, done] {
                    visuals_[static_cast<std::size_t>(minion)].setPause(false);
                    done();
                });
            } else {
                visual.setPause(false);
                done();
            }
        });
    });
}

// Takes no target and so makes no energy check. `done` follows the strike of the highest active
// index; the other completions just release their paths.
void BattleMinionModel::attack2(Display& display, Hit onImpact, Callback done) {
    int last = -1;
    for (std::size_t i = 0; i < visuals_.size(); ++i)
        if (visuals_[i].isActive()) last = static_cast<int>(i);
    if (last < 0) {
        done();
        return;
    }
    for (int i = 0; i <= last; ++i) {
        MinionVisual& visual = visuals_[static_cast<std::size_t>(i)];
        if (!visual.isActive()) continue;
        visual.setPause(true);
        const BattleSystem::Attack kind = visual.getAttacks().getRandomAttack(game_.nextFloat());
        const int count = visual.getAttacks().getAttackCount(kind);
        display.announce(i, false);
        display.after(ANNOUNCE_TIME, [this, &display, i, kind, count, onImpact, done, last] {
            display.strike(i, kind, count, onImpact, [this, i, done, last] {
                visuals_[static_cast<std::size_t>(i)].setPause(false);
                if (i == last) done();
            });
        });
    }
}

} // namespace tessaria6::scenes::ui
