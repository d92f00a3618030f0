#pragma once
// What the hero powers reach outside their system, as three GL-free seams: one gauge on the HUD
// (`FPUGauge`), the level around the powers (`FPUHost`: the working profile, the board, the turn
// controller and the gauges) and what the powers show (`FPUEffects`: the blade's message and
// cancel button, the zap's bolt, the designer, the time warp's trail, the mystic cat). The board
// hub binds the animated ones; FPUHeadless.h holds the twins for tests and the level tools.
//
// Every completion handed to a seam runs on a later frame, never inside the call.

#include "game/battle/FPUSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessaria::boards {
class Board;
}

namespace tessaria6::scenes {

using FPUCallback = std::function<void()>;

// The gauge of one power: fills in units up to FPUSystem::MAX_FILL_FACTOR, ignores charge while
// full, and runs its action when its full avatar is pressed (emptied before the action runs).
class FPUGauge {
public:
    virtual void setAction(FPUCallback action) = 0;
    // Laid out at (x, y), empty, with the badge of the upgrade level.
    virtual void show(float x, float y, int level) = 0;
    virtual void updateFill(int amount, bool feedback) = 0;
    virtual int getFill() const = 0;
    virtual void enableButtons(bool enabled) = 0;
    virtual float getWidth() const = 0;
    virtual float getX() const = 0;
    virtual float getY() const = 0;
    virtual bool isShown() const = 0;

protected:
    ~FPUGauge() = default;
};

class FPUHost {
public:
    using FPU = FPUSystem::FPU;

    // ---- the level's working profile
    virtual int getStoredFill(FPU power) const = 0;
    virtual void storeFill(FPU power, int fill) = 0;
    virtual int getUpgradeLevel(FPU power) const = 0;
    // The village's rules for the powers' upgrades.
    virtual int getFillRate(FPU power) const = 0;
    virtual int getZapPower() const = 0;
    virtual int getTimeWarpExtraTurns() const = 0;
    virtual void usedPowerUp() = 0;

    // ---- the level
    virtual int getChapter() const = 0;
    virtual int getSublevel() const = 0;
    virtual bool allowsPowers() const = 0;
    virtual bool inSpecialClickMode() const = 0;
    // The goal panel is animating.
    virtual bool isTargetAnimating() const = 0;
    // The board view allows clicks and its touch is not disabled.
    virtual bool boardTakesClicks() const = 0;
    virtual tessaria::boards::Board& getBoard() = 0;
    virtual void enableBoardTouch() = 0;
    virtual void disableBoardTouch() = 0;
    virtual std::string message(std::string_view key) const = 0;

    // ---- the turn controller
    virtual bool isBanditBladeActivated() const = 0;
    virtual void activateBanditBlade(FPUCallback onDestroy, FPUCallback onDone) = 0;
    virtual void cancelBanditBlade(bool skipPlayChainGeneration) = 0;
    virtual void afterPowerCheckVictory() = 0;

    // ---- the HUD: a gauge per kind; none without an interface
    virtual bool hasUI() const = 0;
    virtual FPUGauge* getGauge(FPU power) = 0;

protected:
    ~FPUHost() = default;
};

class FPUEffects {
public:
    using Counter = FPUSystem::Counter;

    // ---- the blade: its description, particles and cancel button (whose press runs `onCancel`)
    // are set up hidden when the gauges are laid out.
    virtual void prepareBlade(FPUCallback onCancel) = 0;
    // The description, the particles and the cancel button show, the blade sound plays and the
    // blade pointer follows the board.
    virtual void showBlade() = 0;
    virtual bool isBladeShown() const = 0;
    // Hides them again; the cancel sound plays and the pointer goes.
    virtual void hideBlade() = 0;

    // ---- the zap at a floater view
    virtual void zapImmune(int view, const std::string& text) = 0;
    // The start sounds and the sparks at the zap gauge.
    virtual void zapBegin(float gaugeX, float gaugeY) = 0;
    virtual void zap(int view, FPUCallback arrived) = 0;
    virtual void zapHit() = 0;

    // ---- prescience: the designer under a dimmed screen
    virtual bool isDesignerDisplayed() const = 0;
    virtual void openDesigner(FPUCallback done, FPUCallback close) = 0;
    // Writes the designed colours into the board's chain.
    virtual void loadDesignedChain() = 0;
    virtual void closeDesigner() = 0;

    // ---- the time warp: its sound, the trail from the gauge to the counter, then `arrived`
    virtual void timeWarp(Counter counter, float fromX, float fromY, FPUCallback arrived) = 0;
    virtual void refreshCounter(Counter counter) = 0;

    // ---- the mystic cat: the cat over the board and its sound; the slash over a floater
    // view (then `done`); a refill flying from the middle of the screen to a gauge.
    virtual void mysticCat() = 0;
    virtual void catSlash(int view, FPUCallback done) = 0;
    virtual void catRefill(float toX, float toY) = 0;

protected:
    ~FPUEffects() = default;
};

} // namespace tessaria6::scenes
