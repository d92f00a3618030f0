/*
 * Fills, centres and opens the window for a lost boss battle and keeps the board from taking
 * clicks while it is open. The constructor looks up the existing widgets and adds a hidden black
 * overlay to the interface stage. Each show sets texts and button listeners anew, then raises the
 * overlay and the group above it. The board's clicks go off in show and come back in hide, so a
 * shown window has to be closed through hide.
 */
#include "game/scenes/ui/hud/battle/ComponentBattleLost.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

ComponentBattleLost::ComponentBattleLost(BoardUI& ui, std::function<void(bool)> clicks)
    : Component(ui), boardClicks(std::move(clicks)) {
    group = &find<SuperGroup>(GROUP);
    lblTitle = &find<SuperLabel>(*group, LBL_TITLE);
    lblText = &find<SuperLabel>(*group, LBL_TEXT);
    btnOK = &find<SuperTextButton>(*group, BTN_OK);
    btnCancel = &find<SuperTextButton>(*group, BTN_CANCEL);
    lblText->setWrap(true);
    lblTitle->setTouchable(Touchable::disabled);
    lblText->setTouchable(Touchable::disabled);
    group->setVisible(false);
    platform::scene::Stage& stage = stageUI();
    auto made = std::make_unique<zoltra::actors::Overlay>(stage.getViewport().worldWidth(),
                                                          stage.getViewport().worldHeight(),
                                                          platform::gfx::Color{0, 0, 0, 1}, host().isHeadless());
    made->setVisible(false);
    // The stage owns the overlay from here on; this pointer only lets show, hide and the
    // destructor reach it.
    overlay = made.get();
    stage.addActor(std::move(made));
}

ComponentBattleLost::~ComponentBattleLost() {
    if (overlay) overlay->remove();
}

void ComponentBattleLost::show(bool outsidePit, BossCallback retry, BossCallback skip) {
    Component::show();
    btnOK->setVisible(false);
    btnCancel->setVisible(false);
    lblTitle->setText(host().message(TITLE_KEY));
    lblText->setText(host().message(TEXT_KEY));
    btnOK->setText(host().message(RETRY_KEY));
    // Only the second button's text depends on the place: the skip callback is attached either
    // way.
    btnCancel->setText(host().message(outsidePit ? SKIP_KEY : LEAVE_KEY));
    HudTouchListener::attach(*btnOK, std::move(retry));
    HudTouchListener::attach(*btnCancel, std::move(skip));
    btnOK->setVisible(true);
    btnCancel->setVisible(true);
    platform::scene::Stage& stage = stageUI();
    group->setPosition((stage.getViewport().worldWidth() - group->getWidth()) / 2,
                       (stage.getViewport().worldHeight() - group->getHeight()) / 2);
    // The overlay goes to the front before the group does; the other way round it would cover the
    // buttons.
    overlay->toFront();
    platform::gfx::Color color = overlay->getColor();
    color.a = OVERLAY_ALPHA;
    overlay->setColor(color);
    overlay->setVisible(true);
    group->toFront();
    group->setVisible(true);
    if (boardClicks) boardClicks(false);
}

void ComponentBattleLost::hide() {
    group->setVisible(false);
    overlay->setVisible(false);
    if (boardClicks) boardClicks(true);
    Component::hide();
}

} // namespace tessaria6::scenes::ui
