#pragma once
// The colosseum's rules, apart from its widgets: which of the twenty battles a profile may fight,
// how each battle's button is marked, where the buttons stand, the heroine's energy there, and
// which level file and board a chosen battle opens. The scene (SceneColosseum) draws them.
//
// Battle i (1 to 20) is the battle table's colosseum entry of that number and is played as board
// level i, sublevel 12, from the level file "i-12" of the levels folder. A battle may be chosen
// when the profile has it available and has won the battle before it (battle 1 needs only to be
// available); a won battle may be fought again. Nothing here changes a profile.

#include "game/battle/BattleSystem.h"

#include <string>

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class ColosseumPicker {
public:
    using BattleTable = BattleSystem::BattleTable;

    static constexpr int BATTLES = 20;
    // The sublevel that marks a board as a colosseum board.
    static constexpr int SUBLEVEL = 12;
    static constexpr int PLAYER_ENERGY = 1000, DEFENDER_ENERGY = 1500;
    // The buttons: two rows of ten from (195, 400) and (195, 200), 155 apart.
    static constexpr float FIRST_X = 195, UPPER_Y = 400, LOWER_Y = 200, STEP_X = 155;
    static constexpr int PER_ROW = 10;

    // Which of a button's three marks show.
    struct Marks {
        bool unseen = false;
        bool preconditioned = false;
        bool completed = false;
        friend bool operator==(const Marks&, const Marks&) = default;
    };

    static int firstColosseumEntry() { return BattleTable::_C1.ordinal(); }
    // Battle i's table entry; none for a number outside 1 to 20.
    static const BattleTable& battleOf(int battle);
    // The battle number of a colosseum entry; 0 for any other entry.
    static int numberOf(const BattleTable& entry);

    static Marks marks(const User& user, int battle);
    // Neither unseen nor waiting for the battle before it.
    static bool isChoosable(const User& user, int battle);
    static int playerEnergy(const User& user);

    // Where battle i's button stands (its lower-left corner).
    static float buttonX(int battle);
    static float buttonY(int battle);

    // "board3-12": the scene graph's name of the battle's board level.
    static std::string boardLevel(int battle);
};

} // namespace tessaria6::scenes
