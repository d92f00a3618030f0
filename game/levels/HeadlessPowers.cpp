/*
 * Drives a level and its hero powers frame by frame. `start` builds a fresh power system, ties it
 * to the level's enemy column, effects and turn controller, and `press` and `settle` then step
 * them all together. The remaining methods answer the system's questions and orders by forwarding
 * to the controller and the screen.
 */
#include "game/levels/HeadlessPowers.h"

namespace tessaria6::levels {

HeadlessPowers::HeadlessPowers(HeadlessLevel& level, int chapter, int sublevel)
    : level_(level), chapter_(chapter), sublevel_(sublevel), system_(scenes::FPUSystem::create()) {}

void HeadlessPowers::start(std::initializer_list<FPU> available) {
    system_ = scenes::FPUSystem::create();
    for (FPU power : available) system_->setAvailable(power, true);
    system_->set(level_.enemyFloaterSystem());
    system_->activate(*this, effects_);
    level_.mainVM().set(*system_);
}

void HeadlessPowers::step() {
    effects_.tick();
    system_->updateUI();
    level_.step();
}

bool HeadlessPowers::settle(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        step();
        // A running effect outweighs the level's state: even a won or lost level is stepped on
        // until the effects have ended.
        if (!effects_.isIdle()) continue;
        // A paused controller never counts as idle, so a finished level needs this test of its
        // own.
        if (level_.isOver() && level_.mainVM().isPaused()) return true;
        if (level_.isIdle()) return true;
    }
    return false;
}

bool HeadlessPowers::press(FPU power) {
    system_->updateUI();
    if (!gauge(power).press()) return false;
    return settle();
}

bool HeadlessPowers::inSpecialClickMode() const {
    return specialClick || level_.mainVM().getSpecialClickMode() != nullptr;
}

bool HeadlessPowers::boardTakesClicks() const { return clicksAllowed && level_.screen().isTouchable(); }

bool HeadlessPowers::isBanditBladeActivated() const { return level_.mainVM().isBanditBladeActivated(); }

void HeadlessPowers::activateBanditBlade(scenes::FPUCallback onDestroy, scenes::FPUCallback onDone) {
    level_.mainVM().activateBanditBlade(std::move(onDestroy), std::move(onDone));
}

void HeadlessPowers::cancelBanditBlade(bool skipPlayChainGeneration) {
    level_.mainVM().cancelBanditBlade(skipPlayChainGeneration);
}

void HeadlessPowers::afterPowerCheckVictory() { level_.mainVM().afterPowerCheckVictory(); }

} // namespace tessaria6::levels
