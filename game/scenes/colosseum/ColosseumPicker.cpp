/*
 * Turns a battle number into its table entry, marks, button position and board name, and an entry
 * back into its number. The profile is only read, through the availability and completion of
 * single battles.
 */
#include "game/scenes/colosseum/ColosseumPicker.h"

#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/campaign/HeroEquipPendant.h"

namespace tessaria6::scenes {

const ColosseumPicker::BattleTable& ColosseumPicker::battleOf(int battle) {
    if (battle < 1 || battle > BATTLES) return BattleTable::_NONE;
    // The entries stand in a row from the first one, so battle 3 is two places after it.
    return BattleTable::values()[static_cast<std::size_t>(firstColosseumEntry() + battle - 1)];
}

int ColosseumPicker::numberOf(const BattleTable& entry) {
    const int number = entry.ordinal() - firstColosseumEntry() + 1;
    return number >= 1 && number <= BATTLES ? number : 0;
}

ColosseumPicker::Marks ColosseumPicker::marks(const User& user, int battle) {
    const bool available = user.isColosseumAvailable(battle);
    // Battle 1 is settled first, so the profile is not asked about a battle 0.
    const bool previousDone = battle == 1 || user.hasCompletedColosseumBattle(battle - 1);
    const bool done = user.hasCompletedColosseumBattle(battle);
    return Marks{!available, available && !previousDone, available && done};
}

bool ColosseumPicker::isChoosable(const User& user, int battle) {
    if (battle < 1 || battle > BATTLES) return false;
    const Marks m = marks(user, battle);
    return !m.unseen && !m.preconditioned;
}

int ColosseumPicker::playerEnergy(const User& user) {
    return user.getHeroEquipPendant() == HeroEquipPendant::DEFENDER ? DEFENDER_ENERGY : PLAYER_ENERGY;
}

// Battle 12 gives 11 % 10 = 1, so x = 195 + 155 = 350, in the lower row.
float ColosseumPicker::buttonX(int battle) { return FIRST_X + STEP_X * static_cast<float>((battle - 1) % PER_ROW); }

float ColosseumPicker::buttonY(int battle) { return battle <= PER_ROW ? UPPER_Y : LOWER_Y; }

std::string ColosseumPicker::boardLevel(int battle) { return SceneNames::level(battle, SUBLEVEL); }

} // namespace tessaria6::scenes
