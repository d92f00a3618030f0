#pragma once
// The bandit blade at the pointer: while the blade power waits for the cell it cuts, a blade
// image stands on the pointer over the board with a few embers at its tip, and the cell it would
// cut (a scale without a token) is marked in gold; the embers flare there. The power-up system
// and the card deck each own one per level.
//
// The power-up system never calls `update`: under it the blade stays where `activateSFX` put it.

#include "platform/gfx/Vector2.h"
#include "series/boards/Hexagon.h"
#include "series/decorations/Layer.h"
#include "series/views/BoardView.h"
#include "series/views/SFX.h"

namespace zoltra::widgets {
class SuperWidget;
}

namespace tessaria::powers {

class BanditBladeSFX {
public:
    // The embers' scale over a cell the blade cuts, and elsewhere.
    static constexpr float PARTICLES_ON_TARGET = 0.5f;
    static constexpr float PARTICLES_IDLE = 0.1f;

    BanditBladeSFX() = default;
    virtual ~BanditBladeSFX() = default;
    BanditBladeSFX(const BanditBladeSFX&) = delete;
    BanditBladeSFX& operator=(const BanditBladeSFX&) = delete;

    // All three before `activateSFX`.
    virtual void attach(actors::Layer& layer) { this->layer = &layer; }
    virtual void attach(views::BoardView& boardView) { this->boardView = &boardView; }
    virtual void attach(views::SFX& sfx) { this->sfx = &sfx; }
    // A fresh blade and embers at the pointer; call it only while inactive.
    virtual void activateSFX();
    // Once a frame while active: follows the pointer and marks the cell under it.
    virtual void update();
    // Takes the blade, the embers and the mark away; harmless while inactive.
    virtual void cancelSFX();

    bool isActive() const { return blade != nullptr; }
    zoltra::widgets::SuperWidget* getBlade() const { return blade; }
    zoltra::widgets::SuperWidget* getBladeParticles() const { return bladeParticles; }
    const boards::Hexagon& getLastHoverHexagon() const { return *lastHoverHexagon; }

protected:
    // The pointer in stage coordinates, through the board view, into `pos`.
    void pointerPosition();
    void placeBlade();
    void placeParticles();
    static bool cuttable(const boards::Hexagon* hexagon);
    static void clearMark(const boards::Hexagon& hexagon);

    views::BoardView* boardView = nullptr;
    views::SFX* sfx = nullptr;
    actors::Layer* layer = nullptr;
    zoltra::widgets::SuperWidget* blade = nullptr;
    zoltra::widgets::SuperWidget* bladeParticles = nullptr;
    const boards::Hexagon* lastHoverHexagon = &boards::Hexagon::NONE;
    // Scratch point, reused every frame; one per blade, so that two blades never share it.
    platform::gfx::Vector2 pos;
};

} // namespace tessaria::powers
