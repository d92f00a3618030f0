/*
 * Draws a charge gauge whose numbers all live in `gauge`, while the widgets here only mirror it.
 * Chain results change the gauge alone. The bar catches up through a ticker on the stage root,
 * which advances the shown fill each frame while the group is visible and sets off the celebration
 * when the gauge reports a completed filling. `init` skips that animation and sets the bar at
 * once.
 */
#include "game/scenes/ui/hud/battle/ComponentDragonfante.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudFormat.h"
#include "game/scenes/ui/hud/HudHost.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

ComponentDragonfante::ComponentDragonfante(BoardUI& ui, std::string_view groupName) : Component(ui) {
    group = &find<SuperGroup>(groupName);
    imgEnergyBar = &find<SuperImage>(*group, IMG_BAR);
    imgEnergyBarFillBase = &find<SuperImage>(*group, IMG_FILL);
    lblDragonfanteCharge = &find<SuperLabel>(*group, LBL_CHARGE);
    partDragonfanteCharged = &find<SuperParticles>(*group, PART_CHARGED);
    lblDragonfanteCongrats = &find<SuperLabel>(*group, LBL_CONGRATS);
    imgEnergyBarFillBase->setVisible(false);
    // The template image stays hidden and serves as the model for this partial image, the one
    // actually drawn, whose height is cut by the fill factor.
    auto fill = std::make_unique<zoltra::actors::ImagePartialInverted>(*imgEnergyBarFillBase);
    fill->setTouchable(Touchable::disabled);
    imgEnergyBarFill = &group->addActor(std::move(fill));
    imgEnergyBarFill->setVerticalFillFactor(0);
    partDragonfanteCharged->setVisible(false);
    lblDragonfanteCongrats->setVisible(false);
    group->setTouchable(Touchable::disabled);
    group->setVisible(false);
    ticker = &stageUI().getRoot().addActor(std::make_unique<FrameTicker>([this](float delta) {
        if (group->isVisible()) updateFillFactor2(delta);
    }));
}

// Both actors belong to the stage and would outlive this component. The ticker's callback holds
// `this`, so it must go before the component does.
ComponentDragonfante::~ComponentDragonfante() {
    if (ticker) ticker->remove();
    if (imgEnergyBarFill) imgEnergyBarFill->remove();
}

void ComponentDragonfante::show() {
    Component::show();
    gauge.show();
    group->setPosition(1770, 500);
    group->toFront();
    group->setVisible(true);
}

void ComponentDragonfante::hide() {
    Component::hide();
    gauge.hide();
    group->setVisible(false);
}

void ComponentDragonfante::update(const tessaria::boards::FindChainResults& results) {
    // Chains laid while the gauge is hidden earn no points.
    if (!group->isVisible()) return;
    gauge.update(gauge.computePoints(results));
}

void ComponentDragonfante::init(int points) {
    gauge.init(points);
    imgEnergyBarFill->setVerticalFillFactor(gauge.getFillFactor());
    updateChargeText();
}

void ComponentDragonfante::updateChargeText() {
    lblDragonfanteCharge->setText(hud::fill(host().message(CHARGE_KEY), gauge.getFillingCount()));
}

void ComponentDragonfante::updateFillFactor2(float delta) {
    if (gauge.updateFillFactor2(delta)) {
        updateChargeText();
        showChargeSFX();
    }
    imgEnergyBarFill->setVerticalFillFactor(gauge.getShownFill());
}

void ComponentDragonfante::showChargeSFX() {
    auto a = actions();
    // The moves are relative and add up to zero (12 - 24 + 12), so the group ends where it began,
    // after 0.14 s.
    group->addAction(a.sequence(a.moveBy(12, 0, 0.035f), a.moveBy(-24, 0, 0.07f), a.moveBy(12, 0, 0.035f)));
    partDragonfanteCharged->setPosition(50, 60);
    partDragonfanteCharged->reset();
    partDragonfanteCharged->start();
    partDragonfanteCharged->setVisible(true);
    // Drops the hide still pending from an earlier filling, which would otherwise cut this effect
    // short of its 5 seconds.
    partDragonfanteCharged->clearActions();
    partDragonfanteCharged->addAction(a.sequence(a.delay(5.0f), a.hide()));
    lblDragonfanteCongrats->setText(host().message(CONGRATS_KEY));
    lblDragonfanteCongrats->setColor(congratsColor);
    lblDragonfanteCongrats->setPosition(15, 340);
    lblDragonfanteCongrats->clearActions();
    // Rises from y 340 to 365 while fading in, holds for 0.3 s and fades out, 0.6 s in all. The
    // position is reset above because the rise is relative.
    lblDragonfanteCongrats->addAction(a.sequence(a.alpha(0), a.show(), a.parallel(a.alpha(1, 0.2f), a.moveBy(0, 25, 0.2f)),
                                                 a.delay(0.3f), a.alpha(0, 0.1f), a.hide()));
    playSound(SOUND_FILLED);
}

} // namespace tessaria6::scenes::ui
