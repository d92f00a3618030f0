/*
 * Drives the interface's components through one build of a level: `begin` first, `startTips` at
 * the end of the countdown, `update` on each frame. Components are optional, so each is asked for
 * with `has` before it is fetched. What `startTips` finds is kept in two flags and a pointer, and
 * `update` relies on these instead of asking again.
 */
#include "game/scenes/board/LevelStartUp.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/level/ComponentControlButtons.h"
#include "game/scenes/ui/hud/level/ComponentGravitySwitch.h"
#include "game/scenes/ui/hud/tips/ComponentInfoBox.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/tips/ComponentTutorialBox.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Stage.h"

namespace tessaria6::scenes {

using Type = ui::BoardUI::ComponentType;

// Interface and tips are kept by reference and must outlive this object.
LevelStartUp::LevelStartUp(ui::BoardUI& ui, const levels::LevelTips& tips, bool showGravitySwitch, bool columnBoss)
    : ui_(ui), tips_(tips), showGravitySwitch_(showGravitySwitch), columnBoss_(columnBoss) {}

// Defined here because the header only declares `ComponentMultiBox`, and destroying the
// `unique_ptr` needs the full type.
LevelStartUp::~LevelStartUp() = default;

void LevelStartUp::begin() {
    disableButtons();
    if (showGravitySwitch_ && ui_.has(Type::GRAVITY_SWITCH)) ui_.getComponent(Type::GRAVITY_SWITCH).show();
    // Made at the build, so a locked door can already answer before the tips start.
    lockedDoor_ = ui::ComponentMultiBox::createLockedDoorMessage(ui_);
}

void LevelStartUp::startTips(bool tutorials, bool wakeButtons) {
    tipsStarted_ = true;
    if (wakeButtons) enableButtons();
    if (!tips_.infoMessages.empty() && ui_.has(Type::INFO_BOX)) {
        auto& info = ui_.get<ui::ComponentInfoBox>(Type::INFO_BOX);
        info.setMessages(tips_.infoMessages);
        info.show();
    }
    // Set afresh on each start, so a second start without tutorials also stops `update` from
    // feeding the cell tips.
    cellTips_ = tutorials && !tips_.tutorialHexagons.empty() && ui_.has(Type::HEXAGON_TUTORIAL_BOX);
    if (cellTips_) {
        auto& cells = ui_.get<ui::ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX);
        cells.reset();
        cells.setTips(tips_.tutorialHexagons, tips_.tutorialMessages, tips_.tutorialDependence);
        cells.activate();
    }
    freeTips_ = !tips_.freeLocations.empty() && ui_.has(Type::FREE_BOX);
    if (freeTips_) {
        auto& free = ui_.get<ui::ComponentFreeBox>(Type::FREE_BOX);
        free.reset();
        free.setTips(tips_.freeLocations, tips_.freeMessages, tips_.freeStyles);
        free.activate();
    }
    startMultiBox();
}

void LevelStartUp::startMultiBox() {
    multiBox_ = nullptr;
    // Raised before the early return, so that even a start without boxes cancels an activation
    // still waiting from an earlier one.
    const int start = ++*tipStart_;
    if (tips_.multiBoxEntries.empty() || !ui_.has(Type::MULTI_BOX)) return;
    auto& boxes = ui_.get<ui::ComponentMultiBox>(Type::MULTI_BOX);
    boxes.clearBoxes();
    boxes.reset(!columnBoss_);
    for (const levels::MultiBoxEntry& entry : tips_.multiBoxEntries) boxes.addBox(entry);
    // Set before the boss delay, so `update` already reaches the boxes while their activation is
    // pending.
    multiBox_ = &boxes;
    if (!columnBoss_) {
        boxes.activate();
        return;
    }
    platform::scene::Stage& board = ui_.getHost().getStage();
    const platform::scene::Actions a = board.actions();
    // The action sits on the stage's root and can outlive this object, so it holds no `this`. Once
    // the start-up is gone the weak pointer is empty and `boxes` is not touched. If start 2 comes
    // within the delay of start 1, the first action finds 2 instead of 1 and does nothing.
    const std::weak_ptr<int> current = tipStart_;
    board.getRoot().addAction(a.sequence(a.delay(BOSS_TIP_DELAY), a.run([current, start, &boxes] {
        const std::shared_ptr<int> now = current.lock();
        if (now && *now == start) boxes.activate();
    })));
}

void LevelStartUp::enableButtons() {
    if (ui_.has(Type::CONTROL_BUTTONS)) ui_.get<ui::ComponentControlButtons>(Type::CONTROL_BUTTONS).enableButtons();
    if (ui_.has(Type::TOP_BAR)) ui_.get<ui::ComponentTopBar>(Type::TOP_BAR).enableButtons();
    if (ui_.has(Type::GRAVITY_SWITCH)) ui_.get<ui::ComponentGravitySwitch>(Type::GRAVITY_SWITCH).enableButtons();
}

void LevelStartUp::disableButtons() {
    if (ui_.has(Type::CONTROL_BUTTONS)) ui_.get<ui::ComponentControlButtons>(Type::CONTROL_BUTTONS).disableButtons();
    if (ui_.has(Type::TOP_BAR)) ui_.get<ui::ComponentTopBar>(Type::TOP_BAR).disableButtons();
    if (ui_.has(Type::GRAVITY_SWITCH)) ui_.get<ui::ComponentGravitySwitch>(Type::GRAVITY_SWITCH).disableButtons();
}

void LevelStartUp::update(const tessaria::boards::Hexagon* clicked, float delta) {
    if (cellTips_) ui_.get<ui::ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX).update(clicked);
    if (freeTips_) ui_.get<ui::ComponentFreeBox>(Type::FREE_BOX).update();
    if (multiBox_ != nullptr) multiBox_->update(delta);
    if (lockedDoor_) lockedDoor_->update(delta);
}

void LevelStartUp::showLockedDoor(const tessaria::boards::Hexagon& door) {
    // Without effect until `begin` has made the message.
    if (lockedDoor_) lockedDoor_->showLockedDoor(door);
}

} // namespace tessaria6::scenes
