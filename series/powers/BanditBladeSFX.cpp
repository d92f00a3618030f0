/*
 * Borrows a blade and an ember effect from `SFX` on activation, moves them to the pointer on each
 * update and gives them back on cancel. The pointer travels from the input through the board view
 * into `pos`, which both placing methods read, so `pointerPosition` must run before them. Between
 * updates `lastHoverHexagon` remembers which cell carries the gold mark, so that the next update
 * or the cancel can remove it.
 */
#include "series/powers/BanditBladeSFX.h"

#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperWidget.h"
#include "platform/app/Input.h"
#include "platform/gfx/Color.h"
#include "series/views/HexagonView.h"
#include "series/views/ShaderActorDraw.h"
#include "series/views/ViewContext.h"

namespace tessaria::powers {

using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Touchable;
using zoltra::widgets::SuperWidget;

namespace {
// Neither effect ends by itself: the owner gives it back with `cancelSFX`.
platform::scene::ActionPtr foreverIdle(const Actions& a, Actor&) { return a.forever(a.delay(1)); }

// Null both for a missing widget and for one whose actor is not a particle effect, so callers need
// a single test.
zoltra::widgets::SuperParticlesBase* particlesOf(SuperWidget* widget) {
    return widget == nullptr ? nullptr : dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&widget->actor());
}
} // namespace

// Without an input the screen point (0, 0) is converted instead. The conversion goes from screen
// to board coordinates and then to the stage, reusing `pos` at each step.
void BanditBladeSFX::pointerPosition() {
    const platform::app::Input* input = boardView->getContext().getInput();
    pos.x = input == nullptr ? 0.0f : static_cast<float>(input->getX());
    pos.y = input == nullptr ? 0.0f : static_cast<float>(input->getY());
    pos = boardView->localToStageCoordinates(boardView->screenToLocalCoordinates(pos));
}

void BanditBladeSFX::placeBlade() {
    Actor& actor = blade->actor();
    // Only x is shifted, to centre the blade on the pointer: with a width of 40 and the pointer at
    // x 100 the blade is placed at 80.
    actor.setPosition(pos.x - actor.getWidth() / 2, pos.y);
}

void BanditBladeSFX::placeParticles() { bladeParticles->actor().setPosition(pos.x, pos.y); }

// `isPresent` comes first because the later tests dereference the pointer.
bool BanditBladeSFX::cuttable(const boards::Hexagon* hexagon) {
    return boards::Hexagon::isPresent(hexagon) && hexagon->isTaken() && hexagon->getTrigger() == boards::Trigger::DEFAULT;
}

// Puts back a white overlay colour and no overlay drawing; a cell without a view has nothing to
// reset.
void BanditBladeSFX::clearMark(const boards::Hexagon& hexagon) {
    views::HexagonView* view = views::HexagonView::of(&hexagon);
    if (view == nullptr) return;
    view->setOverlayColor(platform::gfx::Color::WHITE);
    view->setOverlayDraw(views::ShaderActorDraw::NONE);
}

void BanditBladeSFX::activateSFX() {
    blade = sfx->act(
        views::SFX::ID::BLADE,
        [](SuperWidget& widget) {
            Actor& actor = widget.actor();
            actor.setOrigin(actor.getWidth() / 2, actor.getHeight() / 2);
            actor.toFront();
            actor.setTouchable(Touchable::disabled);
            actor.setVisible(true);
            actor.setAlpha(1);
        },
        foreverIdle, *layer);
    bladeParticles = sfx->act(
        views::SFX::ID::BLADE_ACTIVATED,
        [](SuperWidget& widget) {
            Actor& actor = widget.actor();
            actor.setSize(1, 1);
            actor.setOrigin(0.5f, 0.5f);
            actor.toFront();
            actor.setTouchable(Touchable::disabled);
            if (auto* particles = dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&actor)) {
                particles->setScaleEffect(PARTICLES_IDLE);
                particles->reset();
                particles->start();
            }
            actor.setVisible(true);
        },
        foreverIdle, *layer);
    // One pointer reading serves both effects. Each is tested for null first, as either may be
    // missing.
    pointerPosition();
    if (blade != nullptr) placeBlade();
    if (bladeParticles != nullptr) placeParticles();
}

void BanditBladeSFX::update() {
    if (blade != nullptr) {
        pointerPosition();
        placeBlade();
        blade->actor().toFront();
        // The old mark goes before the hovered cell is examined, so at most one cell stays marked
        // by this object. If the pointer has not left the cell, its mark is removed and set again
        // within the same call.
        if (!lastHoverHexagon->isNone()) clearMark(*lastHoverHexagon);
        const boards::Hexagon* hovered = boardView->getHoveredHexagon();
        if (cuttable(hovered)) {
            lastHoverHexagon = hovered;
            if (views::HexagonView* view = views::HexagonView::of(hovered)) {
                view->setOverlayColor(platform::gfx::Color::GOLD);
                view->setOverlayDraw(views::ShaderActorDrawSimple::INSTANCE);
            }
        } else {
            // `NONE` stands for no marked cell, which keeps the pointer non-null for the unguarded
            // `isNone` calls.
            lastHoverHexagon = &boards::Hexagon::NONE;
        }
    }
    if (bladeParticles != nullptr) {
        // Read again because this block also runs when there is no blade and the block above was
        // skipped.
        pointerPosition();
        placeParticles();
        if (auto* particles = particlesOf(bladeParticles))
            particles->setScaleEffect(cuttable(boardView->getHoveredHexagon()) ? PARTICLES_ON_TARGET : PARTICLES_IDLE);
    }
}

void BanditBladeSFX::cancelSFX() {
    if (blade != nullptr) {
        // The idle action never finishes, so it is removed before the widget goes back to `sfx`.
        // Nulling the pointer afterwards makes a second cancel skip the block and turns `isActive`
        // false.
        blade->actor().clearActions();
        sfx->free(views::SFX::ID::BLADE, *blade);
        blade = nullptr;
    }
    if (bladeParticles != nullptr) {
        bladeParticles->actor().clearActions();
        sfx->free(views::SFX::ID::BLADE_ACTIVATED, *bladeParticles);
        bladeParticles = nullptr;
    }
    if (!lastHoverHexagon->isNone()) clearMark(*lastHoverHexagon);
}

} // namespace tessaria::powers
