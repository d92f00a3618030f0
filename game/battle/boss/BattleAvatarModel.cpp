/*
 * Decides what a battle avatar does and says: which attack it makes, how its energy bar looks, and
 * which line or sound fits the moment. `setAttacks` fills the table that `getRandomAttack` and
 * `prepareAttack` draw from; before that the draw gives NONE. Bosses are recognised by display
 * name, so the name passed in must be the text that the same `message` returns for the boss's key.
 * Chance comes from the caller, as a number for attacks and as a generator for talk.
 */
#include "game/battle/boss/BattleAvatarModel.h"

#include "platform/core/Random.h"

#include <fmt/format.h>

namespace tessaria6::scenes::ui {

// The order matters: the position picks the hit sound, and the special boss and the two start
// sounds are found by index as well.
const std::array<std::string_view, 24> BattleAvatarModel::bossHits{
    "battle.boss.1",  "battle.boss.2",  "battle.boss.3",  "battle.boss.4",  "battle.boss.5",   "battle.boss.6",
    "battle.boss.7",  "battle.boss.8",  "battle.boss.9",  "battle.boss.10", "battle.boss.11",  "battle.boss.12",
    "battle.boss.13", "battle.boss.14", "battle.boss.15", "battle.boss.16", "battle.boss.17",  "battle.boss.18",
    "battle.boss.19", "battle.boss.20", "battle.boss.21", "battle.boss.22", "battle.boss.23",  "battle.boss.c20",
};

// The set is a flat list of triples: attack ordinal, weight, count. Weights 30 and 10 on two valid
// attacks give chances of 0.75 and 0.25. A false result means leftover numbers or a skipped
// triple; the good triples are loaded all the same.
bool BattleAvatarModel::setAttacks(const BattleStats::AttackSet& set) {
    attacks_.clear();
    attackCounts_.clear();
    bool whole = set.set.size() % 3 == 0;
    const std::size_t triples = set.set.size() / 3;
    float total = 0.0f;
    // Skipped triples weigh in here too, so the stored chances may add up to less than 1;
    // `getRandomAttack` gives the remainder to the last attack.
    for (std::size_t i = 0; i < triples; ++i) total += static_cast<float>(set.set[3 * i + 1]);
    for (std::size_t i = 0; i < triples; ++i) {
        const int ordinal = set.set[3 * i];
        // The range test guards the lookup in `values()` below. Of two triples for one attack, the
        // first wins.
        if (ordinal < 0 || ordinal >= static_cast<int>(Attack::values().size()) || attackCounts_.contains(ordinal)) {
            whole = false;
            continue;
        }
        const float weight = static_cast<float>(set.set[3 * i + 1]);
        // With a total of zero each chance is 0, which avoids the division and leaves the draw to
        // the last attack.
        attacks_.emplace_back(Attack::values()[static_cast<std::size_t>(ordinal)], total > 0 ? weight / total : 0.0f);
        attackCounts_[ordinal] = set.set[3 * i + 2];
    }
    return whole;
}

BattleAvatarModel::Attack BattleAvatarModel::getRandomAttack(float r) const {
    if (attacks_.empty()) return Attack::NONE;
    float sum = 0.0f;
    for (const auto& [kind, chance] : attacks_) {
        // Chances are summed until they pass r: with 0.75 and 0.25, a draw of 0.8 skips the first
        // attack and takes the second.
        sum += chance;
        if (sum > r) return kind;
    }
    // Reached when rounding, skipped triples or zero weights keep the sum from passing r.
    return attacks_.back().first;
}

int BattleAvatarModel::getAttackCount(Attack kind) const {
    const auto found = attackCounts_.find(kind.ordinal());
    return found == attackCounts_.end() ? 0 : found->second;
}

std::optional<BattleAvatarModel::Strike> BattleAvatarModel::prepareAttack(const BattleStats& attacker,
                                                                          BattleStats& target, float r) const {
    // No strike when either side is already down.
    if (target.energy <= 0 || attacker.energy <= 0) return std::nullopt;
    const Attack kind = getRandomAttack(r);
    if (kind == Attack::SILENCE) {
        // A silence on a target still silenced costs the attacker the strike instead of
        // lengthening the effect. This method changes the target for a silence alone; other kinds
        // are just reported in the result.
        if (target.silenceCount > 0) return std::nullopt;
        target.silenceCount = 2;
    }
    return Strike{kind, getAttackCount(kind)};
}

BattleAvatarModel::EnergyBar BattleAvatarModel::energyBar(const BattleStats& stats) {
    EnergyBar bar;
    bar.fill = stats.getEnergyPct();
    // A fill exactly at the limit is red.
    bar.green = bar.fill > RED_BAR_LIMIT;
    bar.red = !bar.green;
    bar.hp = fmt::format("{}", stats.energy);
    return bar;
}

bool BattleAvatarModel::isSpecialBoss(const Message& message, const std::string& name) {
    return name == message(bossHits[SPECIAL_BOSS]);
}

std::string BattleAvatarModel::heroImpactedTalk(const Message& message, bool redBar) {
    return message(redBar ? "battle.talk.hero.hurt.badly" : "battle.talk.hero.hurt");
}

namespace {

std::string numbered(const BattleAvatarModel::Message& message, std::string_view family, int last,
                     platform::Random& display) {
    // Builds keys such as battle.talk.enemy.start.3, so a text must exist for each number that can
    // be drawn.
    return message(fmt::format("{}.{}", family, display.nextInt(1, last)));
}

} // namespace

std::string BattleAvatarModel::enemyStartTalk(const Message& message, const std::string& name,
                                              platform::Random& display) {
    // The special boss has one fixed line here, and `display` is left undrawn.
    if (isSpecialBoss(message, name)) return message("battle.talk.special.start");
    return numbered(message, "battle.talk.enemy.start", 8, display);
}

std::string BattleAvatarModel::attackTalk(const Message& message, const std::string& name, platform::Random& display) {
    if (isSpecialBoss(message, name)) return message("battle.talk.special.attack");
    return numbered(message, "battle.talk.enemy.attack", 8, display);
}

std::string BattleAvatarModel::enemyDefeatTalk(const Message& message, const std::string& name,
                                               platform::Random& display) {
    if (isSpecialBoss(message, name)) return message("battle.talk.special.defeat");
    return numbered(message, "battle.talk.enemy.defeat", 8, display);
}

std::string BattleAvatarModel::enemyImpactedTalk(const Message& message, const std::string& name,
                                                 platform::Random& display) {
    // Here the special boss draws as well, from a shorter family of its own.
    if (isSpecialBoss(message, name)) return numbered(message, "battle.talk.special.impacted", 10, display);
    return numbered(message, "battle.talk.enemy.impacted", 20, display);
}

std::string BattleAvatarModel::enemyImpactedSound(const Message& message, const std::string& name) {
    // The sound number is the position plus one, not the key's suffix: battle.boss.c20 stands last
    // and gives boss-hit-24. If two keys had the same text, the earlier would win.
    for (std::size_t i = 0; i < bossHits.size(); ++i)
        if (message(bossHits[i]) == name) return fmt::format("boss-hit-{}", i + 1);
    return std::string(NO_SOUND);
}

std::string BattleAvatarModel::enemyStartSound(const Message& message, const std::string& name) {
    if (name == message(bossHits[START_SOUND_A])) return "boss-start-8";
    if (name == message(bossHits[START_SOUND_B])) return "boss-start-18";
    return std::string(NO_SOUND);
}

} // namespace tessaria6::scenes::ui
