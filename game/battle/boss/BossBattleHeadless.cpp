/*
 * Runs the battle's delayed steps on a list of timed callbacks and records what the portraits,
 * minions, arrow controls and lost window were told to do. An action usually leaves its record at
 * once and puts its consequence on the clock, where `advance` finds it. Decisions such as the
 * attack drawn or the arrow granted come from the models, and strikes end in the shared performer.
 * Callbacks capture the twin itself, so it must live until the clock has run them.
 */
#include "game/battle/boss/BossBattleHeadless.h"

#include "game/battle/AttackPerformer.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace tessaria6::scenes::ui {

// ---- clock

void BattleClockHeadless::after(float seconds, BossCallback callback) {
    waiting_.push_back({now_ + std::max(0.0f, seconds), order_++, std::move(callback)});
}

void BattleClockHeadless::advance(float seconds) {
    const float end = now_ + seconds;
    for (;;) {
        auto next = std::min_element(waiting_.begin(), waiting_.end(), [](const Waiting& a, const Waiting& b) {
            return a.at < b.at || (a.at == b.at && a.order < b.order);
        });
        // The small tolerance lets a callback run whose due time, a sum of floats, lands just
        // above the end asked for.
        if (next == waiting_.end() || next->at > end + 1e-4f) break;
        now_ = std::max(now_, next->at);
        // Moved out and erased before the call, because the callback may add entries and so
        // invalidate the iterator. Entries added this way run in the same `advance` if they are
        // due: a wait of 1.5 started at 1.5 still runs in `advance(3)`. One that keeps adding
        // itself without delay would never let the loop end.
        BossCallback callback = std::move(next->callback);
        waiting_.erase(next);
        callback();
    }
    now_ = end;
}

int BossBattleHostHeadless::countSound(std::string_view id) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

// ---- portrait

BattleAvatarModel::Message BattleAvatarHeadless::messages() const {
    return [](std::string_view key) { return std::string(key); };
}

void BattleAvatarHeadless::show(const std::string& shownName, float fill, int energy, float atX, float atY,
                                BossCallback done) {
    name = shownName;
    x = atX;
    y = atY;
    shown = true;
    settled = false;
    // The limit itself counts as red: a fill of 0.25 is red, 0.26 green. The text comes from
    // `energy`, independent of the fill.
    bar = {fill, fill > BattleAvatarModel::RED_BAR_LIMIT, fill <= BattleAvatarModel::RED_BAR_LIMIT,
           std::to_string(energy)};
    parts_.clock.after(ENTRY_TIME, [this, done = std::move(done)] {
        settled = true;
        // The caller hears of the end of the entry before the start talk is recorded. The side is
        // worked out from x at this moment.
        if (done) done();
        if (heroSide())
            showTalk(BattleAvatarModel::heroStartTalk(messages()));
        else {
            showTalk(BattleAvatarModel::enemyStartTalk(messages(), name, parts_.display));
            playTalk(getEnemyStartSound());
        }
    });
}

void BattleAvatarHeadless::show(const std::string& shownName, const std::string& avatarName, const std::string&,
                                float fill, int energy, float atX, float atY, BossCallback done) {
    avatar = avatarName;
    show(shownName, fill, energy, atX, atY, std::move(done));
}

void BattleAvatarHeadless::attack(BattleStats& attacker, BattleStats& target, BossHit hit, BossCallback onDone) {
    // One game draw is spent even when no strike comes of it. In that case `onDone` runs at once,
    // without talk or wait.
    const auto strike = model.prepareAttack(attacker, target, parts_.game.nextFloat());
    if (!strike) {
        onDone();
        return;
    }
    ++attacks;
    strikes.push_back(strike->kind);
    showTalk(BattleAvatarModel::attackTalk(messages(), name, parts_.display));
    parts_.clock.after(BattleAvatarModel::ATTACK_DELAY, [this, kind = strike->kind, count = strike->count,
                                                         hit = std::move(hit), onDone = std::move(onDone)] {
        parts_.performer.doAttack(kind, count, nullptr, nullptr, hit, onDone);
    });
}

void BattleAvatarHeadless::gotTurn(bool speak) {
    hasTurn = true;
    ++gotTurns;
    // The turn is counted on either side, but the line is spoken by the hero alone, and just when
    // asked for.
    if (speak && heroSide()) showTalk(BattleAvatarModel::heroGotTurnTalk(messages()));
}

void BattleAvatarHeadless::explodeDefeat() {
    defeated = true;
    showTalk(heroSide() ? BattleAvatarModel::heroDefeatTalk(messages())
                        : BattleAvatarModel::enemyDefeatTalk(messages(), name, parts_.display));
}

std::string BattleAvatarHeadless::getHeroImpactedTalk() { return BattleAvatarModel::heroImpactedTalk(messages(), bar.red); }

std::string BattleAvatarHeadless::getEnemyImpactedTalk() {
    return BattleAvatarModel::enemyImpactedTalk(messages(), name, parts_.display);
}

std::string BattleAvatarHeadless::getEnemyImpactedSound() {
    return BattleAvatarModel::enemyImpactedSound(messages(), name);
}

std::string BattleAvatarHeadless::getEnemyStartSound() { return BattleAvatarModel::enemyStartSound(messages(), name); }

void BattleAvatarHeadless::impacted(Arrow arrow) {
    ++shakes;
    // The battle reacts first. If this hit leads to `explodeDefeat`, `defeated` is already set
    // below and the impact line is left out after the defeat line.
    if (onImpact) onImpact(arrow);
    if (!defeated) {
        showTalk(getEnemyImpactedTalk());
        playTalk(getEnemyImpactedSound());
    }
}

// ---- minions

void BattleMinionsHeadless::show(const std::vector<BattleStats>& minions,
                                 std::function<void(int, Arrow)> onImpact) {
    model.show(minions);
    onImpact_ = std::move(onImpact);
    shown = true;
}

void BattleMinionsHeadless::attack(BattleStats& target, BossHit onImpact, BossCallback onDone) {
    // The twin passes itself as the `Display`, so waits, announcements and strikes come back to
    // the private overrides. `target` must stay alive until the schedule is over.
    model.attack(*this, target, std::move(onImpact), std::move(onDone));
}

void BattleMinionsHeadless::explodeDefeatAll() {
    for (std::size_t i = 0; i < model.getVisuals().size(); ++i) explode(static_cast<int>(i));
}

void BattleMinionsHeadless::setEnergy(int visual, int energy) {
    model.getVisuals().at(static_cast<std::size_t>(visual)).setEnergy(energy);
}

// The visual stays in the list and is just marked inactive, which keeps the other indices valid
// and takes it out of later `attack` schedules. An index outside the list throws.
void BattleMinionsHeadless::explode(int visual) {
    model.getVisuals().at(static_cast<std::size_t>(visual)).setActive(false);
    exploded.push_back(visual);
}

void BattleMinionsHeadless::impacted(int visual, Arrow arrow) {
    MinionVisual& minion = model.getVisuals().at(static_cast<std::size_t>(visual));
    minion.stop();
    // The visual is looked up again by index when the second is over, so no reference has to last
    // that long.
    parts_.clock.after(1.0f, [this, visual] { model.getVisuals().at(static_cast<std::size_t>(visual)).resume(); });
    if (onImpact_) onImpact_(visual, arrow);
}

void BattleMinionsHeadless::announce(int minion, bool sound) {
    announcements.push_back({minion, parts_.clock.now(), sound});
}

// The index is not needed here: the performer gets the kind and count, and `done` leads back to
// the model, which releases the minion.
void BattleMinionsHeadless::strike(int, BattleSystem::Attack kind, int count, BossHit onImpact, BossCallback done) {
    parts_.performer.doAttack(kind, count, nullptr, nullptr, std::move(onImpact), std::move(done));
}

// ---- selector and window

ArrowSelectorModel::Press ArrowSelectorHeadless::press(Arrow kind) {
    const ArrowSelectorModel::Press result = model.press(kind.ordinal(), context);
    if (result == ArrowSelectorModel::Press::NOT_ENOUGH) ++notices;
    return result;
}

void ArrowFiringPadHeadless::show(tessaria::boards::Trigger token, const tessaria::boards::Hexagon& at) {
    arrow = Arrow::convert(token);
    automatic = arrow->getTargetting() == ArrowTargetting::AUTOMATIC;
    // Kept by address, so the hexagon must outlive its use through `cell`.
    cell = &at;
    shown = true;
    ++shows;
    if (battle_ != nullptr) battle_->startHeroAttackPose(*arrow);
}

void ArrowFiringPadHeadless::setArrowCount(int count) {
    arrowCount = count;
    // Running out of arrows takes the pad down, and the attack pose with it.
    if (count <= 0) hide();
}

void ArrowFiringPadHeadless::hide() {
    // Tested before `shown` is cleared, so hiding a hidden pad does not cancel the pose a second
    // time.
    if (shown && battle_ != nullptr) battle_->cancelHeroAttackPose();
    shown = false;
}

void ArrowSelectorHeadless::tryNewArrowGeneration() {
    // An empty result means no arrow was granted and leaves no entry.
    if (const auto kind = model.tryNewArrowGeneration(game_)) grants.push_back(*kind);
}

void BattleLostHeadless::show(bool outsidePitFlag, BossCallback retryCallback, BossCallback skipCallback) {
    shown = true;
    outsidePit = outsidePitFlag;
    ++shows;
    retry = std::move(retryCallback);
    skip = std::move(skipCallback);
}

} // namespace tessaria6::scenes::ui
