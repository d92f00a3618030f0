/*
 * Stands in for the HUD gauges and the power effects without drawing anything. A gauge changes its
 * fill at once, while the zap, the time warp and the cat's slash record the call and park their
 * callback in the queue until the owner ticks it. The designer and the cancel button wait for a
 * caller to play the player's part.
 */
#include "game/battle/FPUHeadless.h"

#include <algorithm>

namespace tessaria6::scenes {

void FPUGaugeHeadless::show(float atX, float atY, int atLevel) {
    x = atX;
    y = atY;
    level = atLevel;
    fill = 0;
    shown = true;
}

void FPUGaugeHeadless::updateFill(int amount, bool feedback) {
    if (isChargedUp()) return;
    // Overshoot is dropped: 990 plus 36 gives 1000. Later calls return above while the gauge is
    // full, so the feedback counts once per filling.
    fill = std::min(fill + amount, FPUSystem::MAX_FILL_FACTOR);
    if (isChargedUp() && feedback) ++chargedFeedbacks;
}

bool FPUGaugeHeadless::press() {
    if (!isChargedUp() || !buttonsEnabled) return false;
    // Emptied before the action runs, so a charge the action hands back is neither ignored by a
    // full gauge nor wiped afterwards.
    fill = 0;
    if (action) action();
    return true;
}

void FPUHeadless::showBlade() {
    bladeShown = true;
    ++count("showBlade");
}

void FPUHeadless::hideBlade() {
    bladeShown = false;
    ++count("hideBlade");
}

void FPUHeadless::zapImmune(int view, const std::string& text) {
    lastView = view;
    lastTalk = text;
    ++count("zapImmune");
}

void FPUHeadless::zapBegin(float, float) { ++count("zapBegin"); }

void FPUHeadless::zap(int view, FPUCallback arrived) {
    lastView = view;
    ++count("zap");
    queue.push(std::move(arrived));
}

void FPUHeadless::openDesigner(FPUCallback done, FPUCallback close) {
    designerShown = true;
    designerDone = std::move(done);
    designerClose = std::move(close);
    ++count("openDesigner");
}

void FPUHeadless::finishDesigner() {
    // The callback is moved out before it runs, so a second call does nothing and the callback may
    // open the designer anew.
    if (FPUCallback done = std::exchange(designerDone, {})) done();
}

void FPUHeadless::closeDesignerByHand() {
    if (FPUCallback close = std::exchange(designerClose, {})) close();
}

void FPUHeadless::pressCancel() {
    if (cancelPress && bladeShown) cancelPress();
}

void FPUHeadless::timeWarp(Counter counter, float, float, FPUCallback arrived) {
    ++count("timeWarp" + counterName(counter));
    queue.push(std::move(arrived));
}

void FPUHeadless::catSlash(int view, FPUCallback done) {
    lastView = view;
    ++count("catSlash");
    queue.push(std::move(done));
}

void FPUHeadless::catRefill(float toX, float toY) { refills.emplace_back(toX, toY); }

std::string FPUHeadless::counterName(Counter counter) {
    switch (counter) {
    case Counter::FLOOD: return "Flood";
    case Counter::FLOOD_MINION: return "FloodMinion";
    case Counter::ENEMY_ACTION: return "EnemyAction";
    }
    return "";
}

} // namespace tessaria6::scenes
