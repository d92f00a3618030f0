/*
 * Runs a volley as a loop. `activate` takes the lock and shows the pad, `fire` spends one arrow
 * and launches it, and the end of the flight calls `nextFire`, which shoots the next automatic
 * arrow, reopens the pad or ends the volley. `bind` has to come first, or `activate` hands the
 * lock straight back.
 */
#include "game/battle/HeroArm.h"

#include "game/battle/ArrowHitable.h"
#include "series/decorations/headless/Locks.h"

namespace tessaria6::scenes {

void HeroArm::bind(ArrowFiringPad* pad, ArrowFlight* arrowComponent, ui::ArrowHitable* boss,
                   std::vector<ui::ArrowHitable*> minionTargets) {
    firingPad = pad;
    firedArrow = arrowComponent;
    enemy = boss;
    minions = std::move(minionTargets);
}

bool HeroArm::enemyOpenToHits() const { return enemy != nullptr && enemy->isActive(); }

void HeroArm::releaseHeldLock() {
    // -1 means no lock is held, so a repeated call does nothing.
    if (releaseLockWhenDone == -1) return;
    const std::int32_t lock = releaseLockWhenDone;
    // Cleared before the release: should that call lead back into `activate`, the new volley's
    // lock is not wiped.
    releaseLockWhenDone = -1;
    locks_->release(lock);
}

void HeroArm::activate(tessaria::boards::Hexagon& hexagon, tessaria::decorations::Locks& locks, std::int32_t lock,
                       tessaria::boards::Trigger token) {
    // A volley still held (it cannot be, the controller waits on it) would otherwise keep its
    // lock for ever.
    releaseHeldLock();
    // Replaced after the old lock has gone back, since that release goes through the former
    // `locks_`.
    locks_ = &locks;
    releaseLockWhenDone = lock;
    if (!enemyOpenToHits() || firingPad == nullptr || firedArrow == nullptr) {
        releaseHeldLock();
        return;
    }
    arrow = Arrow::convert(token);
    arrowCount = extraArrowCount + arrow.getBaseCount();
    firingPad->setHeroArm(*this, arrowCount);
    firingPad->show(token, hexagon);
}

void HeroArm::fire(float x, float y, float angle, float speed, const std::vector<Action>* automaticShots) {
    if (firedArrow == nullptr || firingPad == nullptr) return;
    // From here on the count is the arrows left after this one, which `nextFire` relies on.
    --arrowCount;
    firingPad->setAcceptShots(false);
    firingPad->setArrowCount(arrowCount);
    firedArrow->clearHitables();
    if (enemy != nullptr) firedArrow->registerHitable(*enemy);
    for (ui::ArrowHitable* minion : minions) firedArrow->registerHitable(*minion);
    if (sounds_) sounds_(SOUND_SHOT);
    // Hit or miss, the volley goes on the same way. `nextFire` reads the list stored just below,
    // so the callback must come after this call returns.
    firedArrow->fire(arrow, x, y, angle, speed, [this] { nextFire(); }, [this] { nextFire(); });
    if (automaticShots != nullptr) forAutomaticTarget = *automaticShots;
    else forAutomaticTarget.clear();
}

void HeroArm::nextFire() {
    if (!enemyOpenToHits()) {
        releaseHeldLock();
        return;
    }
    if (arrowCount > 0) {
        // The list is walked from high index to low: in a volley of three the first shot leaves 2
        // arrows, so entry 1 fires next and then entry 0. An empty or absent entry gives the shot
        // to the pad.
        const std::size_t shot = static_cast<std::size_t>(arrowCount - 1);
        if (shot < forAutomaticTarget.size() && forAutomaticTarget[shot]) {
            // The shot fires again, which hands the arm its list anew: it runs from a copy, not
            // from the list it replaces.
            const Action next = forAutomaticTarget[shot];
            next();
        } else if (firingPad != nullptr) {
            firingPad->setAcceptShots(true);
        }
        return;
    }
    if (firingPad != nullptr) firingPad->hide();
    releaseHeldLock();
}

int HeroArm::getFiringCount() const { return firedArrow != nullptr ? firedArrow->getFiringCount() : 0; }

} // namespace tessaria6::scenes
