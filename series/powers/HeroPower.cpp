/*
 * Ties a button, its disabled image and two particle effects, all owned elsewhere, to one power.
 * Pointer events reach it through a listener that refers back to it, so the power must outlive its
 * use on the button. Availability is polled, so update has to be called regularly.
 */
#include "series/powers/HeroPower.h"

#include "platform/scene/InputEvent.h"

#include <memory>

namespace tessaria::powers {

namespace {
void restart(zoltra::widgets::SuperParticlesBase& particles) {
    // The reset comes first so that a burst already under way plays again from its beginning.
    particles.reset();
    particles.start();
    particles.setVisible(true);
}
} // namespace

void HeroPower::HeroPowerListener::enter(platform::scene::InputEvent&, float, float, int, platform::scene::Actor*) {
    restart(power.onHoverParticles);
}

void HeroPower::HeroPowerListener::exit(platform::scene::InputEvent&, float, float, int, platform::scene::Actor*) {
    power.onHoverParticles.setVisible(false);
}

bool HeroPower::HeroPowerListener::touchDown(platform::scene::InputEvent&, float, float, int, int) {
    // The click handler is optional, and the burst plays with or without it. The hover sparkles
    // then stay hidden until the pointer enters again.
    if (power.onClick) power.onClick();
    restart(power.onClickParticles);
    power.onHoverParticles.setVisible(false);
    return true;
}

HeroPower::HeroPower(platform::scene::Actor& button, platform::scene::Actor& disabledImage,
                     zoltra::widgets::SuperParticlesBase& onHoverParticles,
                     zoltra::widgets::SuperParticlesBase& onClickParticles, int cost, Supplier isActive,
                     Callback onClick)
    : button(button), isActive(std::move(isActive)), onClick(std::move(onClick)), disabledImage(disabledImage),
      onHoverParticles(onHoverParticles), onClickParticles(onClickParticles), originalCost(cost), currentCost(cost) {
    onHoverParticles.setVisible(false);
    onClickParticles.setVisible(false);
    button.removeListeners<HeroPowerListener>();
    button.addListener(std::make_unique<HeroPowerListener>(*this));
}

void HeroPower::update() {
    // A missing supplier counts as inactive, which leaves the disabled image showing. Exactly one
    // of the two is visible after each call.
    const bool active = isActive && isActive();
    button.setVisible(active);
    disabledImage.setVisible(!active);
}

HeroPowerBanditBlade::HeroPowerBanditBlade(platform::scene::Actor& button, platform::scene::Actor& disabledImage,
                                           zoltra::widgets::SuperParticlesBase& onHoverParticles,
                                           zoltra::widgets::SuperParticlesBase& onClickParticles, int cost,
                                           Supplier isActive, Callback onClick, Sound sound)
    : HeroPower(button, disabledImage, onHoverParticles, onClickParticles, cost, std::move(isActive),
                std::move(onClick)),
      sound(std::move(sound)) {}

void HeroPowerBanditBlade::activateSFX() {
    if (sound) sound(SOUND);
    BanditBladeSFX::activateSFX();
}

// Both bases have an update of their own; leaving one out would freeze either the button's state
// or the blade.
void HeroPowerBanditBlade::update() {
    HeroPower::update();
    BanditBladeSFX::update();
}

} // namespace tessaria::powers
