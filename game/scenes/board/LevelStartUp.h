#pragma once
// What the board screen's interface does for one build of a level, around the level hub's start
// countdown: at the build (`begin`) the interface's buttons are held, the gravity switch shows
// when the level asks for it and the locked-door message is made; once the countdown has run out
// (`startTips`) the buttons wake, and the level's note, cell tips, free tips and scripted tip
// boxes start from the tips its tags gave; every frame (`update`) the tips follow the player's
// clicks and plays.
//
// One start-up lives for one set of components: the hub makes a new one whenever the interface
// builds its components anew. Starting the tips twice in one build starts them over from the
// same tips (the scripted boxes are cleared first), never twice side by side.
//
// The power gauges wake with the hero powers, which hold them; the start-up leaves them alone.
//
// In a battle against a boss of the enemy column the scripted tips wait for the boss's opening
// (its plates and the hero's entry): they are reset without giving the board its clicks and shown
// BOSS_TIP_DELAY seconds after the countdown's end, by an action on the board stage's root.

#include "game/levels/LevelBuilder.h"

#include <memory>

namespace tessaria::boards {
class Hexagon;
}

namespace tessaria6::scenes::ui {
class BoardUI;
class ComponentMultiBox;
} // namespace tessaria6::scenes::ui

namespace tessaria6::scenes {

class LevelStartUp {
public:
    static constexpr float BOSS_TIP_DELAY = 3.5f;

    LevelStartUp(ui::BoardUI& ui, const levels::LevelTips& tips, bool showGravitySwitch, bool columnBoss = false);
    ~LevelStartUp();
    LevelStartUp(const LevelStartUp&) = delete;
    LevelStartUp& operator=(const LevelStartUp&) = delete;

    // The build's part: buttons held, the gravity switch, the locked-door message.
    void begin();
    // The countdown's end: the buttons wake, unless `wakeButtons` is off (a one-on-one battle
    // wakes them on its own turns), and the tips start. Cell tips start only when `tutorials` is
    // set (the board editor turns them off).
    void startTips(bool tutorials = true, bool wakeButtons = true);

    // The control buttons, the top bar's buttons and the gravity switch.
    void enableButtons();
    void disableButtons();

    // One frame, before the turn controller reads the clicked cell (null when none).
    void update(const tessaria::boards::Hexagon* clicked, float delta);

    // The message over a door the player cannot open yet; gone at the next click.
    void showLockedDoor(const tessaria::boards::Hexagon& door);

    ui::ComponentMultiBox* getLockedDoorMessage() const { return lockedDoor_.get(); }
    // The scripted tip boxes, once started with at least one box; null before or without.
    ui::ComponentMultiBox* getMultiBox() const { return multiBox_; }
    bool tipsStarted() const { return tipsStarted_; }

private:
    void startMultiBox();

    ui::BoardUI& ui_;
    const levels::LevelTips& tips_;
    bool showGravitySwitch_;
    bool columnBoss_;
    // Which start of the scripted tips a delayed activation belongs to; a later start, or the
    // start-up's end, leaves an earlier one without effect.
    std::shared_ptr<int> tipStart_ = std::make_shared<int>(0);
    std::unique_ptr<ui::ComponentMultiBox> lockedDoor_;
    ui::ComponentMultiBox* multiBox_ = nullptr;
    bool cellTips_ = false;
    bool freeTips_ = false;
    bool tipsStarted_ = false;
};

} // namespace tessaria6::scenes
