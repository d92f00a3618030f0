/*
 * Decides from the profile alone what the power chamber offers, sells and leads to, and turns a
 * level into meter positions. Only buy() changes the profile; the rest compute their answers from
 * what they are given, so they can be asked at any time and in any order.
 */
#include "game/scenes/village/PowerChamber.h"

#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/TavernOpening.h"

namespace tessaria6::scenes {

// With powers 0 and 2 offered and 1 not, power 0 stands at 900 and power 2 at 746.
std::array<PowerChamber::Row, SceneVillage::MAX_POWERS> PowerChamber::rows(const User& user) {
    std::array<Row, SceneVillage::MAX_POWERS> rows{};
    float y = ROW_TOP;
    for (int index = 0; index < SceneVillage::MAX_POWERS; ++index) {
        Row& row = rows[static_cast<std::size_t>(index)];
        row.offered = SceneVillage::isFpuAvailable(user, index);
        if (!row.offered) continue;
        row.y = y;
        y -= ROW_STEP;
    }
    return rows;
}

bool PowerChamber::canBuy(const User& user, int index) {
    return SceneVillage::isFpuAvailable(user, index) && SceneVillage::isFpuUpgradable(user, index);
}

PowerChamber::Purchase PowerChamber::buy(User& user, int index, const std::function<bool()>& saveAll) {
    if (!canBuy(user, index)) return Purchase::REFUSED;
    const int level = user.getPowerImprovementLevel(index);
    const SceneVillage::PowerUpgrade* step = SceneVillage::currentStep(index, level);
    if (step == nullptr) return Purchase::REFUSED;

    // Copied ahead of the first change, so that putting it back undoes level, coins and
    // achievement together.
    User before;
    user.copyValuesTo(before);
    user.setPowerImprovementLevel(index, level + 1);
    // Spending is not earning: the count of coins ever earned stays as it is.
    user.setCoins(user.getCoins() - step->cost);
    const auto village = AchievementTracker::Achievement::VILLAGE_100_PCT;
    // Asked after the level is raised, so the purchase that completes the village counts. The
    // status check keeps it from being granted twice.
    if (village.got(user) && user.getAchievementStatus(village) <= 0) {
        user.setGotAchievement(village);
        user.setPendingAchievement(village);
    }
    // An empty saveAll counts as a failed save.
    if (saveAll && saveAll()) return Purchase::BOUGHT;
    before.copyValuesTo(user);
    return Purchase::SAVE_FAILED;
}

bool PowerChamber::isTavernAvailable(const User& user) {
    return TavernOpening::isOpen(user.getVictoryCountAfterTavern(), user.getCoins());
}

bool PowerChamber::isAchievementPending(const User& user) { return !user.getPendingAchievements().empty(); }

// The tavern goes first when both detours are open; the pending achievements are left as they are.
PowerChamber::Exit PowerChamber::exit(const User& user, const std::string& nextScene, bool galleryRegistered) {
    if (isTavernAvailable(user)) return {Detour::TAVERN, std::string(SceneNames::TAVERN), nextScene};
    if (galleryRegistered && isAchievementPending(user))
        return {Detour::GALLERY, std::string(SceneNames::ACHIEVEMENTS), nextScene};
    return {Detour::NONE, nextScene, {}};
}

// With markers at 300, 500 and 700, levels 1 to 4 give 118, 297, 497 and 697.
float PowerChamber::thumbX(int level, float x2, float x3, float x4) {
    if (level <= 1) return FIRST_THUMB_X;
    if (level == 2) return x2 - MARKER_INSET;
    if (level == 3) return x3 - MARKER_INSET;
    return x4 - MARKER_INSET;
}

float PowerChamber::fillFraction(int level, float x2, float x3, float x4) {
    // Guards the division below. With x4 at 700, level 2 gives 297 / 700, about 0.42.
    if (x4 <= 0) return 0;
    return 1 - (x4 - thumbX(level, x2, x3, x4)) / x4;
}

} // namespace tessaria6::scenes
