/*
 * Lets a boss battle be played step by step in memory, with the outcome left in public fields. The
 * battle calls in through the overridden interfaces, while a test drives the other direction with
 * methods such as `impacted`, `press` and `advance`. Delayed effects sit in `BattleClockHeadless`
 * until `advance` reaches them, so the strike of an `attack` shows up later than the call.
 * Portraits and minions built from the same `BossTwinParts` share one timeline and draw from the
 * same random sources, which makes the order of calls part of the result.
 */
#pragma once
// The boss battle's seams without a display, for tests: a clock stepped by hand, the level host,
// and recording twins of the two portraits, the minions, the arrow selector and the battle-lost
// window. The twins run the same GL-free mechanics as the animated components (the portrait's
// attack table, the minions' paths and schedule, the selector's grants) and record what they
// would show; their waits run on the clock, their attacks through the attack performer given.
// Messages are their own keys.

#include "game/battle/HeroArm.h"
#include "game/battle/boss/ArrowSelectorModel.h"
#include "game/battle/boss/BattleAvatarModel.h"
#include "game/battle/boss/BattleMinionModel.h"
#include "game/battle/boss/BossBattleParts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace tessaria6::scenes::ui {

class AttackPerformer;

// Time stands still between calls of `advance`, so a test decides exactly when a delayed step
// happens.
class BattleClockHeadless final : public BattleClock {
public:
    // A negative delay counts as zero. Even then the callback is stored and not run inside this
    // call.
    void after(float seconds, BossCallback callback) override;
    // Runs, in time order, everything due up to now + seconds.
    void advance(float seconds);
    float now() const { return now_; }
    // True when no delayed step is left, which is how a test can tell that a sequence has played
    // out.
    bool isIdle() const { return waiting_.empty(); }

private:
    // `at` is the due time on the clock, not a remaining delay. `order` rises with each entry and
    // settles ties, so callbacks due together run in the order they were added.
    struct Waiting {
        float at;
        std::uint64_t order;
        BossCallback callback;
    };
    std::vector<Waiting> waiting_;
    float now_ = 0.0f;
    std::uint64_t order_ = 0;
};

// Answers the battle's questions from fields a test can set beforehand, and counts or records its
// commands. The extra arrow count is the one value that goes both ways: what the battle sets is
// what it reads next.
class BossBattleHostHeadless final : public BossBattleHost {
public:
    void setBoardClicks(bool allowed) override { boardClicks = allowed; }
    void enableSomeUIButtons() override { ++buttonsEnabled; }
    bool checkVictory() override { return victory ? victory() : true; }
    // Counted before the callback, so `onSuspend` already sees the new number.
    void suspendTurns() override {
        ++suspended;
        if (onSuspend) onSuspend();
    }
    void resetLevel() override { ++resets; }
    void gotoNextScene() override { ++nextScenes; }
    void gotoMetaSelection() override { ++metaSelections; }
    int getLevel() const override { return level; }
    bool holdsClicksForTips() const override { return tipsHoldClicks; }
    bool damageCheatHeld() const override { return cheatHeld; }
    bool hasDefenderPendant() const override { return pendant; }
    bool hasMysticalRing() const override { return ring; }
    int getBowKind() const override { return bow; }
    bool hasHeroArm() const override { return heroArm; }
    int getExtraArrowCount() const override { return extraArrows; }
    void setExtraArrowCount(int n) override { extraArrows = n; }
    void playSound(std::string_view id) override { sounds.emplace_back(id); }
    void playMusic(std::string_view id) override { music.emplace_back(id); }
    void stopMusic() override { ++musicStops; }
    std::string message(std::string_view key) const override { return std::string(key); }
    void log(const std::string& line) override { logs.push_back(line); }
    void showInitialDecorations() override { ++decorations; }
    // The flags become 1 or 0: bow 2 with the ring and without the pendant gives {2, 1, 0}. A
    // later call replaces the list; an empty list means no call yet.
    void showBadges(int bowKind, bool withRing, bool withPendant) override {
        badges = {bowKind, withRing ? 1 : 0, withPendant ? 1 : 0};
    }
    void setArrowsOnBoard(int count, int max) override { arrowsOnBoard = {count, max}; }
    // The rectangle is dropped and the latest multiplier kept.
    void setArrowMultiplier(int multiplier, BossRect) override { arrowMultiplier = multiplier; }
    void showHitLabel(float x, float y, int damage) override { hitLabels.push_back({x, y, damage}); }
    void floatLabel(FloatingLabel label, float x, float y, int amount) override {
        floatingLabels.push_back({label, x, y, amount});
    }
    void showEnergyGain(BossRect) override { ++energyGains; }

    int countSound(std::string_view id) const;

    struct HitLabel {
        float x, y;
        int damage;
    };
    struct Floating {
        FloatingLabel label;
        float x, y;
        int amount;
    };
    bool boardClicks = true;
    int buttonsEnabled = 0;
    // The board's victory check (reached when unset), and what stops the turn controller.
    std::function<bool()> victory;
    std::function<void()> onSuspend;
    int suspended = 0, resets = 0, nextScenes = 0, metaSelections = 0;
    int level = 3;
    bool tipsHoldClicks = false, cheatHeld = false;
    bool pendant = false, ring = false, heroArm = true;
    int bow = 0;
    int extraArrows = 0;
    std::vector<std::string> sounds, music, logs;
    int musicStops = 0, decorations = 0, energyGains = 0;
    std::vector<int> badges;
    // Stays at -1, -1 until `setArrowsOnBoard` is called, so a reported count of 0 can be told
    // from no report.
    std::pair<int, int> arrowsOnBoard{-1, -1};
    int arrowMultiplier = 0;
    // One entry for each call, in order, with the position as the battle gave it.
    std::vector<HitLabel> hitLabels;
    std::vector<Floating> floatingLabels;
};

// What the twins share: the clock, the performer and the two random sources.
struct BossTwinParts {
    // All four are references, so the objects behind them must outlive each twin built from them.
    // Copying the struct still leaves the twins on the same clock and sources.
    BattleClockHeadless& clock;
    AttackPerformer& performer;
    platform::Random& game;
    platform::Random& display;
};

// One class serves both fighters: x alone decides the side, and with it which talk is recorded.
// `shown` is set as soon as `show` is called, `settled` when the entry has run on the clock. Flags
// such as `barrier` and `attackPose` hold the last call and influence nothing else in the twin.
class BattleAvatarHeadless final : public BattleAvatarSide {
public:
    static constexpr float WIDTH = 300.0f, HEIGHT = 320.0f;
    // The whole entry: appearance, the first slide, the hold and the last slide.
    static constexpr float ENTRY_TIME = 0.9f + 0.3f + 1.2f + 0.3f;

    explicit BattleAvatarHeadless(BossTwinParts parts) : parts_(parts) {}

    void show(const std::string& name, float fill, int energy, float x, float y, BossCallback done) override;
    void show(const std::string& name, const std::string& avatar, const std::string& avatarArmed, float fill,
              int energy, float x, float y, BossCallback done) override;
    // Replaces the whole bar, including the red flag that `getHeroImpactedTalk` reads, so the
    // energy must be updated before that talk is asked for.
    void updateEnergy(const BattleStats& stats) override { bar = BattleAvatarModel::energyBar(stats); }
    void setAttacks(const BattleStats::AttackSet& set) override { model.setAttacks(set); }
    void attack(BattleStats& attacker, BattleStats& target, BossHit onImpact, BossCallback onDone) override;
    void setOnImpact(std::function<void(Arrow)> callback) override { onImpact = std::move(callback); }
    void gotTurn(bool speak) override;
    void lostTurn() override { hasTurn = false; }
    void activateBarrier() override { barrier = true; }
    void cancelBarrier() override { barrier = false; }
    void showAttackPose() override { attackPose = true; }
    void cancelAttackPose() override { attackPose = false; }
    void explodeDefeat() override;
    bool isActive() const override { return active; }
    void setActive(bool value) override { active = value; }
    void showTalk(const std::string& text) override { talks.push_back(text); }
    // A lookup that ends in `NO_SOUND` leaves no entry, so positions in `talkSounds` need not
    // match those in `talks`.
    void playTalk(std::string_view sound) override {
        if (sound != BattleAvatarModel::NO_SOUND) talkSounds.emplace_back(sound);
    }
    // Shares its counter with `impacted`, which adds one for each arrow that lands.
    void shakeAvatar() override { ++shakes; }
    bool isDefeatVisible() const override { return defeated; }
    // The size is fixed and the corner is the position given to `show`; the entry does not move
    // it.
    BossRect getGroupBounds() const override { return {x, y, WIDTH, HEIGHT}; }
    std::string getHeroImpactedTalk() override;
    std::string getHeroImpactedSound() override { return std::string(BattleAvatarModel::SOUND_HERO_HIT); }
    std::string getEnemyImpactedTalk() override;
    std::string getEnemyImpactedSound() override;
    std::string getEnemyStartSound() override;
    // An arrow lands on the portrait.
    void impacted(Arrow arrow);
    bool heroSide() const { return BattleAvatarModel::isHeroSide(x); }

    BattleAvatarModel model;
    BattleAvatarModel::EnergyBar bar;
    std::string name, avatar;
    float x = 0.0f, y = 0.0f;
    bool shown = false, settled = false, active = true, barrier = false, attackPose = false, defeated = false;
    bool hasTurn = false;
    // `attacks` counts the attacks that passed `prepareAttack`, each of which also adds its kind
    // to `strikes`. A refused attack changes neither.
    int shakes = 0, attacks = 0, gotTurns = 0;
    std::vector<std::string> talks, talkSounds;
    std::vector<BattleSystem::Attack> strikes;
    std::function<void(Arrow)> onImpact;

private:
    BattleAvatarModel::Message messages() const;
    BossTwinParts parts_;
};

// Plays two parts: the minion side the battle talks to, and the `Display` its own model reports
// to. The second is a private base, so the schedule's calls are seen from outside through
// `announcements` and through the performer.
class BattleMinionsHeadless final : public BattleMinionSide, private BattleMinionModel::Display {
public:
    explicit BattleMinionsHeadless(BossTwinParts parts) : parts_(parts), model(parts.game, parts.display) {}

    void show(const std::vector<BattleStats>& minions,
              std::function<void(int, Arrow)> onImpact) override;
    void attack(BattleStats& target, BossHit onImpact, BossCallback onDone) override;
    void ralentize() override { model.ralentize(); }
    void cancelRalentize() override { model.cancelRalentize(); }
    bool isRalentized() const override { return model.isRalentized(); }
    void explodeDefeatAll() override;
    int getEnergy(int visual) const override { return model.getVisuals().at(static_cast<std::size_t>(visual)).getEnergy(); }
    void setEnergy(int visual, int energy) override;
    void explode(int visual) override;
    // An arrow lands on visual i: it stands still for a second and the battle hears of it.
    void impacted(int visual, Arrow arrow);
    // Announces at once and without the turn sound, so its entries in `announcements` carry the
    // time of the call.
    void attack2(BossHit onImpact, BossCallback onDone) { model.attack2(*this, std::move(onImpact), std::move(onDone)); }
    // One frame of the paths.
    void update(float delta) { model.update(delta); }

    // `at` is the clock's reading: an `attack` begun at 0 with two active minions and a living
    // target records 1.5 and 4.
    struct Announcement {
        int minion;
        float at;
        bool sound;
    };
    std::vector<Announcement> announcements;
    // Indices in the order they exploded. A minion exploded singly and then again by
    // `explodeDefeatAll` appears twice.
    std::vector<int> exploded;
    bool shown = false;

private:
    // Puts the model's waits on the shared clock, so one `advance` moves minion schedules and
    // portrait steps together. The paths are not on it and need `update`.
    void after(float seconds, BossCallback callback) override { parts_.clock.after(seconds, std::move(callback)); }
    void announce(int minion, bool sound) override;
    void strike(int minion, BattleSystem::Attack kind, int count, BossHit onImpact, BossCallback done) override;

    BossTwinParts parts_;
    std::function<void(int, Arrow)> onImpact_;

public:
    BattleMinionModel model;
};

// Leaves the decisions on presses and grants to `ArrowSelectorModel` and keeps their results.
// `context` has to be filled in before `press`, which hands it to the model as it stands.
class ArrowSelectorHeadless final : public ArrowSelectorSide {
public:
    ArrowSelectorHeadless(platform::Random& game, std::array<bool, ArrowSelectorModel::KINDS> released,
                          bool startingIron = false)
        : model(released, startingIron), game_(game) {}
    void tryNewArrowGeneration() override;
    void useArrow(Arrow kind) override { inUse = kind; }
    void useArrowFinished() override { inUse.reset(); }
    // A press on the kind's button, meeting `context`; a kind without arrows shows the notice.
    ArrowSelectorModel::Press press(Arrow kind);

    ArrowSelectorModel model;
    ArrowSelectorModel::PressContext context;
    // Holds a value from `useArrow` until `useArrowFinished`.
    std::optional<Arrow> inUse;
    // One entry for each call that granted a kind, in order; calls without a grant are not seen
    // here.
    std::vector<int> grants;
    int notices = 0;

private:
    platform::Random& game_;
};

// The firing pad as the hero arm drives it; with a battle bound, the hero takes the attack pose
// while it is up.
class ArrowFiringPadHeadless final : public ArrowFiringPad {
public:
    // Without a battle the pad behaves the same, but no pose is started or cancelled.
    explicit ArrowFiringPadHeadless(BattleSystem* battle = nullptr) : battle_(battle) {}
    // The arm is kept by address and must outlive its use here. A count of zero or less also hides
    // the pad.
    void setHeroArm(HeroArm& arm, int count) override {
        heroArm = &arm;
        setArrowCount(count);
    }
    void show(tessaria::boards::Trigger token, const tessaria::boards::Hexagon& cell) override;
    void setAcceptShots(bool accept) override { allowFire = accept; }
    void setArrowCount(int count) override;
    void hide() override;
    // `show` does not touch the count, so a pad shown again after running out still cannot fire
    // until it is given arrows.
    bool canFireExternal() const { return shown && arrowCount > 0 && allowFire; }

    HeroArm* heroArm = nullptr;
    bool shown = false, allowFire = true, automatic = false;
    int arrowCount = 1, shows = 0;
    // Empty until the first `show`. `hide` leaves the arrow and the cell as they were, so `shown`
    // has to be checked first.
    std::optional<Arrow> arrow;
    const tessaria::boards::Hexagon* cell = nullptr;

private:
    BattleSystem* battle_;
};

// A test answers the window by calling `retry` or `skip` itself. `hide` clears just the flag and
// leaves both callbacks in place until the next `show` replaces them.
class BattleLostHeadless final : public BattleLostSide {
public:
    void show(bool outsidePitFlag, BossCallback retryCallback, BossCallback skipCallback) override;
    void hide() override { shown = false; }

    bool shown = false;
    bool outsidePit = false;
    int shows = 0;
    BossCallback retry, skip;
};

} // namespace tessaria6::scenes::ui
