#pragma once
// The energy record of one fighter of a battle (hero, boss or minion). The boss goal reads the
// enemy's; the battle system keeps and changes them.

#include <initializer_list>
#include <string>
#include <vector>

namespace tessaria::boards {

struct BattleStats {
    // Consecutive triples (attack kind's ordinal, weight, count).
    struct AttackSet {
        static const AttackSet EMPTY;
        std::vector<int> set;
        // Throws unless the values come in whole triples.
        static AttackSet create(std::initializer_list<int> values);
        int count() const { return static_cast<int>(set.size() / 3); }
    };

    // Consecutive pairs (minion kind's ordinal, minion energy).
    struct MinionSet {
        static const MinionSet EMPTY;
        std::vector<int> set;
        // Throws unless the values come in whole pairs.
        static MinionSet create(std::initializer_list<int> values);
        int count() const { return static_cast<int>(set.size() / 2); }
    };

    int index = -1;
    std::string name;
    std::string imgAvatarName;
    int maxEnergy = 0;
    int energy = 0;
    int barrierDuration = 0;
    int silenceCount = 0;
    int arrowHitsReceived = 0;
    AttackSet attacks;
    MinionSet minions;

    // energy / maxEnergy (1 at full energy); 1 for a fighter without energy to lose.
    float getEnergyPct() const;
};

inline const BattleStats::AttackSet BattleStats::AttackSet::EMPTY{};
inline const BattleStats::MinionSet BattleStats::MinionSet::EMPTY{};

} // namespace tessaria::boards
