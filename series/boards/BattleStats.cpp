/*
 * Builds a fighter's flat attack and minion lists, checking only their length, so an empty list
 * passes with a count of 0, and works out its energy share.
 */
#include "series/boards/BattleStats.h"

#include <stdexcept>

namespace tessaria::boards {

BattleStats::AttackSet BattleStats::AttackSet::create(std::initializer_list<int> values) {
    if (values.size() % 3 != 0) throw std::invalid_argument("attacks come as (kind, weight, count) triples");
    return AttackSet{std::vector<int>(values)};
}

BattleStats::MinionSet BattleStats::MinionSet::create(std::initializer_list<int> values) {
    if (values.size() % 2 != 0) throw std::invalid_argument("minions come as (kind, energy) pairs");
    return MinionSet{std::vector<int>(values)};
}

float BattleStats::getEnergyPct() const {
    if (maxEnergy <= 0) return 1.0f;
    // Not clamped: 30 of 120 gives 0.25, 150 of 120 gives 1.25.
    return static_cast<float>(energy) / static_cast<float>(maxEnergy);
}

} // namespace tessaria::boards
