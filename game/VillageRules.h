#pragma once
// The village's static side: the power upgrade table (what each step of each power costs and the
// message key describing it), the rule for which powers are offered and affordable, and the
// effect getters that turn a power's improvement level into the numbers the boards use. The
// power chamber sells from this table; the routing after a won level asks it whether the chamber
// is worth a visit; the battles read the getters. Nothing here changes a profile.
//
// Power indexes 0 to 4 are the ordinals of the hero powers; 5 is the heroine's own attack.
// Improvement levels run 1 (unimproved) to 4. A level outside 1 to 4 can only come from an
// edited profile file: the getters read it as level 4, and such a power is never offered a step.
//
// The village scene derives from this class, so these names are the scene's too
// (`SceneVillage::getFillRate`); the board reads them here, without the village's widgets.

#include "game/battle/FPUSystem.h"
#include "game/campaign/AchievementTracker.h"

#include <map>
#include <string_view>
#include <vector>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class VillageRules {
public:
    using FPU = FPUSystem::FPU;

    static constexpr int MAX_POWERS = AchievementTracker::MAX_POWERS;
    static constexpr int MAX_POWER_LEVEL = AchievementTracker::MAX_POWER_LEVEL;
    static constexpr int ZARYA_POWER_INDEX = FPU::MYSTIC.ordinal() + 1;

    // One step of one power: its price, its text, and the level it leads to (0 for the entry
    // that only describes a power already at its last level).
    struct PowerUpgrade {
        int cost;
        std::string_view descriptionID;
        int improvementLevel;
    };

    // Power index to its four entries: entry k is read while the power is at level k + 1.
    static const std::map<int, std::vector<PowerUpgrade>>& improvementTable();

    // The step offered at a power's current level; null for an index or level outside the table.
    static const PowerUpgrade* currentStep(int index, int level);

    static int getFillRate(const User& user, FPU fpu);
    static int getZapPower(const User& user);
    static int getTimeWarpExtraTurns(const User& user);
    static int getSingleScaleDamage(const User& user);
    static float getCriticalProb(const User& user);

    // The heroine's power is always offered; a hero power once the profile has it.
    static bool isFpuAvailable(const User& user, int index);
    // Below the last level and affordable (availability is not asked).
    static bool isFpuUpgradable(const User& user, int index);
    // Some offered power can be bought now.
    static bool isFpuUpgradable(const User& user);
};

} // namespace tessaria6::scenes
