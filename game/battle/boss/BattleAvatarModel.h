#pragma once
// The GL-free mechanics of a battle portrait of the one-on-one battle: its weighted attack table
// and draw, the energy bar's state, which side of the screen it fights on, the attack's opening
// checks, and the talk and sound lookups. The animated portrait on the HUD stage and the recording
// twin both run on it.
//
// Shared with the hero portrait of the enemy-column battle: the side test and the entry path,
// the talk lines of the hero and the turn marker's rules are the same there; that portrait can
// take this class's `isHeroSide`, `heroTalkKey` and the energy bar as they are.

#include "game/battle/BattleSystem.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Random;
}

namespace tessaria6::scenes::ui {

class BattleAvatarModel {
public:
    using Attack = BattleSystem::Attack;
    using BattleStats = BattleSystem::BattleStats;
    using Message = std::function<std::string(std::string_view)>;

    // The portrait settles on the hero's side right of this.
    static constexpr float SCREEN_MIDDLE = 960.0f;
    // At or below this energy fraction the bar turns red.
    static constexpr float RED_BAR_LIMIT = 0.25f;
    static constexpr float ATTACK_DELAY = 1.5f;
    // The boss names in their fixed order; sounds and special lines are found by them.
    static const std::array<std::string_view, 24> bossHits;
    // The indices of `bossHits` with a line or a sound of their own.
    static constexpr std::size_t SPECIAL_BOSS = 16, START_SOUND_A = 7, START_SOUND_B = 17;
    static constexpr std::string_view NO_SOUND = "";
    static constexpr std::string_view SOUND_HERO_HIT = "hero-hit";

    static bool isHeroSide(float x) { return x > SCREEN_MIDDLE; }

    // ---- the attack table
    // Triples (ordinal, weight, count); a partial triple at the end, an unknown kind or a kind
    // met again are left out (and reported false).
    bool setAttacks(const BattleStats::AttackSet& set);
    const std::vector<std::pair<Attack, float>>& getAttacks() const { return attacks_; }
    // The first kind whose running sum of chances exceeds r; `NONE` without attacks.
    Attack getRandomAttack(float r) const;
    int getAttackCount(Attack kind) const;

    // What an attack does once asked: none when a fighter is down or a silence would fall on a
    // silenced target; otherwise the kind and its count (a silence marks the target, 2 turns).
    struct Strike {
        Attack kind;
        int count = 0;
    };
    std::optional<Strike> prepareAttack(const BattleStats& attacker, BattleStats& target, float r) const;

    // ---- the energy bar
    struct EnergyBar {
        float fill = 1.0f;
        bool green = true;
        bool red = false;
        std::string hp;
    };
    static EnergyBar energyBar(const BattleStats& stats);

    // ---- talk: `name` is the displayed name, `message` the message table, `display` the
    // display's random source
    static std::string heroStartTalk(const Message& message) { return message("battle.talk.hero.start"); }
    static std::string heroGotTurnTalk(const Message& message) { return message("battle.talk.hero.turn"); }
    static std::string heroDefeatTalk(const Message& message) { return message("battle.talk.hero.defeat"); }
    static std::string enemyHealthRecoveredTalk(const Message& message) {
        return message("battle.talk.enemy.recovered");
    }
    static std::string heroImpactedTalk(const Message& message, bool redBar);
    static std::string enemyStartTalk(const Message& message, const std::string& name, platform::Random& display);
    static std::string attackTalk(const Message& message, const std::string& name, platform::Random& display);
    static std::string enemyDefeatTalk(const Message& message, const std::string& name, platform::Random& display);
    static std::string enemyImpactedTalk(const Message& message, const std::string& name, platform::Random& display);
    static std::string enemyImpactedSound(const Message& message, const std::string& name);
    static std::string enemyStartSound(const Message& message, const std::string& name);
    static bool isSpecialBoss(const Message& message, const std::string& name);

private:
    std::vector<std::pair<Attack, float>> attacks_;
    std::map<int, int> attackCounts_;
};

} // namespace tessaria6::scenes::ui
