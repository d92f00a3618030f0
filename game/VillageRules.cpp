/*
 * Answers what a power's next upgrade costs, whether it can be bought, and which numbers its level
 * gives in battle. The upgrade table is built on first use and shared from then on; purchase
 * questions go through it, while the effect getters read the profile's level directly. Nothing is
 * cached per user, so each answer follows the profile's current state.
 */
#include "game/VillageRules.h"

#include "game/profile/User.h"
#include "game/levels/HeroineLevel.h"

#include <array>
#include <string>

namespace tessaria6::scenes {

namespace {

// Values of levels 1, 2, 3 and 4; any other level reads the last.
template <class T> T byLevel(int level, const std::array<T, 4>& values) {
    // Levels outside the range share the last value: 0 and 5 both read values[3], as level 4 does.
    if (level < 1 || level > VillageRules::MAX_POWER_LEVEL) return values[3];
    return values[static_cast<std::size_t>(level - 1)];
}

struct Prices {
    std::string_view power;
    std::array<int, 3> steps;
};

} // namespace

const std::map<int, std::vector<VillageRules::PowerUpgrade>>& VillageRules::improvementTable() {
    static const std::map<int, std::vector<PowerUpgrade>> table = [] {
        // The message keys are "village.upgrade.<power>.<level>": the text read while the power
        // stands at that level (at level 4 it describes the finished power).
        static constexpr std::array<Prices, MAX_POWERS> prices{{
            {"blade", {1000, 2000, 5000}},
            {"zap", {2000, 5000, 8000}},
            {"prescience", {2000, 5000, 8000}},
            {"timewarp", {2000, 5000, 12000}},
            {"mystic", {4000, 8000, 15000}},
            {"zarya", {3000, 7000, 10000}},
        }};
        // The table's entries hold only views of these texts, so the strings are static and the
        // list is never changed once built; a local list would leave the views dangling.
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> all;
            for (const Prices& power : prices)
                for (int level = 1; level <= MAX_POWER_LEVEL; ++level)
                    all.push_back("village.upgrade." + std::string(power.power) + "." + std::to_string(level));
            return all;
        }();
        std::map<int, std::vector<PowerUpgrade>> built;
        for (int index = 0; index < MAX_POWERS; ++index) {
            const Prices& power = prices[static_cast<std::size_t>(index)];
            std::vector<PowerUpgrade>& steps = built[index];
            // For zap (index 1) at k = 1 the entry is 5000 coins, key 1 * 4 + 1 = 5,
            // "village.upgrade.zap.2", leading to level 3. The 4 is the number of keys per power
            // and must match MAX_POWER_LEVEL.
            for (int k = 0; k < 3; ++k)
                steps.push_back({power.steps[static_cast<std::size_t>(k)], keys[static_cast<std::size_t>(index * 4 + k)],
                                 k + 2});
            steps.push_back({0, keys[static_cast<std::size_t>(index * 4 + 3)], 0});
        }
        return built;
    }();
    return table;
}

const VillageRules::PowerUpgrade* VillageRules::currentStep(int index, int level) {
    const auto& table = improvementTable();
    const auto found = table.find(index);
    if (found == table.end() || level < 1 || level > MAX_POWER_LEVEL) return nullptr;
    // The pointer stays valid because the table is static and handed out as const.
    return &found->second[static_cast<std::size_t>(level - 1)];
}

int VillageRules::getFillRate(const User& user, FPU fpu) {
    return byLevel<int>(user.getPowerImprovementLevel(fpu.ordinal()), {1, 2, 3, 4});
}

int VillageRules::getZapPower(const User& user) {
    return byLevel<int>(user.getPowerImprovementLevel(FPU::ZAP.ordinal()), {100, 150, 220, 300});
}

int VillageRules::getTimeWarpExtraTurns(const User& user) {
    // Only the last level adds a turn; the first three all give 1.
    return byLevel<int>(user.getPowerImprovementLevel(FPU::TIME_WARP.ordinal()), {1, 1, 1, 2});
}

int VillageRules::getSingleScaleDamage(const User& user) {
    return levels::HeroineLevel::singleScaleDamage(user.getPowerImprovementLevel(ZARYA_POWER_INDEX));
}

float VillageRules::getCriticalProb(const User& user) {
    return levels::HeroineLevel::criticalProb(user.getPowerImprovementLevel(ZARYA_POWER_INDEX));
}

bool VillageRules::isFpuAvailable(const User& user, int index) {
    if (index >= ZARYA_POWER_INDEX) return true;
    if (index < 0) return false;
    return user.isFPUAvailable(FPU::values()[static_cast<std::size_t>(index)]);
}

bool VillageRules::isFpuUpgradable(const User& user, int index) {
    const int level = user.getPowerImprovementLevel(index);
    // Needed before the price check: the level 4 entry exists and costs 0, so a finished power
    // would otherwise pass as affordable.
    if (level >= MAX_POWER_LEVEL) return false;
    const PowerUpgrade* step = currentStep(index, level);
    return step && user.getCoins() >= step->cost;
}

bool VillageRules::isFpuUpgradable(const User& user) {
    for (int index = 0; index < MAX_POWERS; ++index)
        if (isFpuAvailable(user, index) && isFpuUpgradable(user, index)) return true;
    return false;
}

} // namespace tessaria6::scenes
