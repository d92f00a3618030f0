#pragma once
// The Dragonfante charge gauge on the board screen: an upright bar that fills with the points of
// the chains laid, a count of completed fillings, and a shake, an effect and a congratulation
// when a filling completes. It has no kind in the registry and nothing builds it: the turn
// controller keeps the inert `Dragonfante::NONE`. Its numbers are DragonfanteGauge's.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/battle/boss/Dragonfante.h"
#include "game/scenes/ui/hud/Component.h"

namespace tessaria6::scenes::ui {

class ComponentDragonfante final : public Component, public Dragonfante {
public:
    static constexpr std::string_view GROUP = "groupDragonfante", IMG_BAR = "imgDragonfanteBar",
                                      IMG_FILL = "imgDragonfanteFill", LBL_CHARGE = "lblDragonfanteCharge",
                                      PART_CHARGED = "partDragonfanteCharged", LBL_CONGRATS = "lblDragonfanteCongrats",
                                      CHARGE_KEY = "dragonfante.charge", CONGRATS_KEY = "dragonfante.congrats",
                                      SOUND_FILLED = "dragonfante-filled";
    static constexpr platform::gfx::Color congratsColor{0, 76.0f / 255, 212.0f / 255, 1};

    ComponentDragonfante(BoardUI& ui, std::string_view groupName = GROUP);
    ~ComponentDragonfante() override;

    void show() override;
    void hide() override;
    bool isActive() const { return group->isVisible(); }
    void update(const tessaria::boards::FindChainResults& results) override;
    void update(int points) { gauge.update(points); }
    void init(int points);
    // One frame of the fill.
    void updateFillFactor2(float delta);
    int getFillingCount() const { return gauge.getFillingCount(); }
    int getPoints() const { return gauge.getPoints(); }
    const DragonfanteGauge& getGauge() const { return gauge; }

private:
    void updateChargeText();
    void showChargeSFX();

    DragonfanteGauge gauge;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperImage* imgEnergyBar;
    zoltra::widgets::SuperImage* imgEnergyBarFillBase;
    zoltra::actors::ImagePartial* imgEnergyBarFill = nullptr;
    zoltra::widgets::SuperLabel* lblDragonfanteCharge;
    zoltra::widgets::SuperParticles* partDragonfanteCharged;
    zoltra::widgets::SuperLabel* lblDragonfanteCongrats;
    platform::scene::Actor* ticker = nullptr;
};

} // namespace tessaria6::scenes::ui
