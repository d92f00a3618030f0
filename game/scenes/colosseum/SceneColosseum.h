#pragma once
// The colosseum: twenty battle buttons in two rows, each marked unseen (not yet open to the
// profile), locked (the battle before it is not yet won) or won; a chosen battle's champion flies
// from its button to the preview, with its name, energy and minions and the fight button; the
// fight opens the battle's board level (ColosseumPicker has the rules). Pointing at a locked
// battle shows a box saying why. Its exit leads back to the mode selection.
//
// No scene of the game leads here: a build with cheats reaches it from a board's developer keys.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/colosseum/ColosseumPicker.h"
#include "platform/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperImage;
class SuperImageButton;
class SuperLabel;
class SuperParticles;
class SuperTextButton;
} // namespace zoltra::widgets

namespace tessaria6 {
class User;
}

namespace tessaria6::scenes {

class SceneColosseum : public SuperSceneQyr {
public:
    using BattleTable = ColosseumPicker::BattleTable;

    // Battle i's button and champion picture are found by these patterns with i.
    static constexpr std::string_view BUTTON_PATTERN = "btnBattle{}";
    static constexpr std::string_view BIG_PATTERN = "imgBattleBig{}";
    static constexpr std::string_view TITLE_KEY = "colosseum.title";
    static constexpr std::string_view LOCKED_KEY = "colosseum.locked";
    // "%d": the heroine's energy; "%d", "%d": the champion's energy and minions.
    static constexpr std::string_view PLAYER_ENERGY_KEY = "colosseum.playerEnergy";
    static constexpr std::string_view ENEMY_KEY = "colosseum.enemy";
    static constexpr std::string_view PLACEHOLDER = "...";
    static constexpr std::string_view MUSIC_NAME = "battle";
    static constexpr std::string_view REVEAL_SOUND = "arrive";
    static constexpr std::string_view FIGHT_SOUND = "level-start";
    // Where the champion's picture comes to rest, and its size there and on its way.
    static constexpr float PREVIEW_X = 1090, PREVIEW_Y = 701, PREVIEW_SCALE = 0.7f, START_SCALE = 0.2f;
    static constexpr float FLIGHT_SECONDS = 0.3f, FADE_WAIT = 0.05f;
    // The locked box stands this far left of and above the button's corner.
    static constexpr float MSG_DX = -81, MSG_DY = 135, MSG_TEXT_DX = 28, MSG_TEXT_DY = 37;

    explicit SceneColosseum(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;

    void updateAvailable();
    void selectEnemy(int battle);
    // Opens the chosen battle's board; false when none is chosen or its level file is missing.
    bool fight();
    void showLockedMessage(const platform::scene::Actor& actor);
    void hideLockedMessage();
    void gotoMetaSelection();
    platform::FileHandle getCurrentLevelFile() const;

    // A click on battle i's button, as its listener takes it; false when the battle cannot be chosen.
    bool clickBattle(int battle);

    // What the tests look at.
    zoltra::widgets::SuperImageButton& getButton(int battle) const { return *buttons.at(index(battle)); }
    zoltra::widgets::SuperImage& getBig(int battle) const { return *big.at(index(battle)); }
    ColosseumPicker::Marks shownMarks(int battle) const;
    const BattleTable& getBattleEntry() const { return *battleEntry; }
    zoltra::widgets::SuperTextButton& getFightButton() const { return *btnFight; }
    zoltra::widgets::SuperLabel& getEnemyName() const { return *lblEnemyName; }
    zoltra::widgets::SuperLabel& getEnemyEnergy() const { return *lblEnemyEnergy; }
    zoltra::widgets::SuperLabel& getPlayerEnergy() const { return *lblPlayerEnergy; }
    zoltra::widgets::SuperImage& getMsgBox() const { return *imgMsgBox; }
    zoltra::widgets::SuperLabel& getMsgLabel() const { return *lblMsgBox; }

private:
    void setup() override;
    void reveal(float x, float y);
    std::string format(std::string_view key, std::initializer_list<int> values) const;
    User* activeUser() const;
    static std::size_t index(int battle) { return static_cast<std::size_t>(battle - 1); }

    std::vector<zoltra::widgets::SuperImageButton*> buttons;
    std::vector<zoltra::widgets::SuperImage*> unseen, preconditioned, completed, big;
    zoltra::widgets::SuperImage* imgUnseenBase = nullptr;
    zoltra::widgets::SuperImage* imgPreconditionedBase = nullptr;
    zoltra::widgets::SuperImage* imgCompletedBase = nullptr;
    zoltra::widgets::SuperLabel* lblEnemyName = nullptr;
    zoltra::widgets::SuperImage* imgEnemyNameBox = nullptr;
    zoltra::widgets::SuperLabel* lblEnemyEnergy = nullptr;
    zoltra::widgets::SuperImage* imgEnemyEnergy = nullptr;
    zoltra::widgets::SuperLabel* lblPlayerEnergy = nullptr;
    zoltra::widgets::SuperImage* imgPlayerEnergy = nullptr;
    zoltra::widgets::SuperImage* imgMsgBox = nullptr;
    zoltra::widgets::SuperLabel* lblMsgBox = nullptr;
    zoltra::widgets::SuperTextButton* btnFight = nullptr;
    zoltra::widgets::SuperParticles* partEnemyPreview = nullptr;
    zoltra::widgets::SuperParticles* partFancy = nullptr;
    const BattleTable* battleEntry = &BattleTable::_NONE;
    platform::Logger log_{"SceneColosseum"};
};

} // namespace tessaria6::scenes
