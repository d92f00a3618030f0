#pragma once
// The boss battle's lost window: a title, a text and two buttons, retry and skip (leave in the
// pit), over a full-stage dark overlay of its own. Each window owns its overlay and takes it off
// the stage when it goes, so a window built later, on this stage or another, never takes away an
// overlay that is still in use.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"
#include "game/battle/boss/BossBattleParts.h"
#include "game/scenes/ui/hud/Component.h"

#include <functional>

namespace tessaria6::scenes::ui {

class ComponentBattleLost final : public Component, public BattleLostSide {
public:
    static constexpr std::string_view GROUP = "groupBattleLost", LBL_TITLE = "lblBattleLostTitle",
                                      LBL_TEXT = "lblBattleLostText", BTN_OK = "btnBattleLostOK",
                                      BTN_CANCEL = "btnBattleLostCancel";
    static constexpr std::string_view TITLE_KEY = "battle.lost.title", TEXT_KEY = "battle.lost.text",
                                      RETRY_KEY = "battle.lost.retry", SKIP_KEY = "battle.lost.skip",
                                      LEAVE_KEY = "battle.lost.leave";
    static constexpr float OVERLAY_ALPHA = 0.65f;

    // `boardClicks` lets the board take clicks again, or not.
    ComponentBattleLost(BoardUI& ui, std::function<void(bool)> boardClicks = {});
    ~ComponentBattleLost() override;

    void show(bool outsidePit, BossCallback retry, BossCallback skip) override;
    void hide() override;

    zoltra::actors::Overlay& getOverlay() const { return *overlay; }
    zoltra::widgets::SuperGroup& getGroup() const { return *group; }
    zoltra::widgets::SuperTextButton& getOK() const { return *btnOK; }
    zoltra::widgets::SuperTextButton& getCancel() const { return *btnCancel; }

private:
    std::function<void(bool)> boardClicks;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperLabel* lblTitle;
    zoltra::widgets::SuperLabel* lblText;
    zoltra::widgets::SuperTextButton* btnOK;
    zoltra::widgets::SuperTextButton* btnCancel;
    zoltra::actors::Overlay* overlay = nullptr;
};

} // namespace tessaria6::scenes::ui
