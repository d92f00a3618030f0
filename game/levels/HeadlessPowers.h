#pragma once
// The hero powers of a level played without a display: the power system over a HeadlessLevel,
// with the gauges and effects of FPUHeadless and a profile of plain fields (stored charges,
// upgrade levels and the village's rules as a new profile has them unless a test sets them).
// `step` is one frame as the game runs one: the powers' effects that end this frame complete,
// the gauges' buttons follow the acceptability rule, then the level steps.

#include "game/battle/FPUHeadless.h"
#include "game/battle/FPUParts.h"
#include "game/battle/FPUSystem.h"
#include "game/levels/HeadlessLevel.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace tessaria6::levels {

class HeadlessPowers final : public scenes::FPUHost {
public:
    using FPU = scenes::FPUSystem::FPU;

    // The powers of `level`, played as (chapter, sublevel).
    HeadlessPowers(HeadlessLevel& level, int chapter, int sublevel);

    // A new system offering the kinds, started with the level: the gauges laid out with their
    // stored charges, the turn controller charging it.
    void start(std::initializer_list<FPU> available);
    void step();
    // Steps until the level and the powers' effects are idle; false after `maxFrames`.
    bool settle(int maxFrames = 10000);

    scenes::FPUSystem& system() { return *system_; }
    scenes::FPUHeadless& effects() { return effects_; }
    scenes::FPUGaugeHeadless& gauge(FPU power) { return effects_.gauge(power); }
    // Presses the gauge's avatar as the player would (refreshing the buttons first) and settles;
    // false when the button did not fire.
    bool press(FPU power);

    // ---- the profile
    std::array<int, 5> storedFills{};
    std::array<int, 5> upgradeLevels{1, 1, 1, 1, 1};
    std::array<int, 5> fillRates{1, 1, 1, 1, 1};
    int zapPower = 100;
    int timeWarpExtraTurns = 1;
    int usedPowerUps = 0;
    // ---- the level
    bool powersAllowed = true;
    bool targetAnimating = false;
    bool clicksAllowed = true;
    // A special click mode as the level would run one (the controller's own counts too).
    bool specialClick = false;
    bool ui = true;

    int getStoredFill(FPU power) const override { return storedFills.at(index(power)); }
    void storeFill(FPU power, int fill) override { storedFills.at(index(power)) = fill; }
    int getUpgradeLevel(FPU power) const override { return upgradeLevels.at(index(power)); }
    int getFillRate(FPU power) const override { return fillRates.at(index(power)); }
    int getZapPower() const override { return zapPower; }
    int getTimeWarpExtraTurns() const override { return timeWarpExtraTurns; }
    void usedPowerUp() override { ++usedPowerUps; }
    int getChapter() const override { return chapter_; }
    int getSublevel() const override { return sublevel_; }
    bool allowsPowers() const override { return powersAllowed; }
    bool inSpecialClickMode() const override;
    bool isTargetAnimating() const override { return targetAnimating; }
    bool boardTakesClicks() const override;
    tessaria::boards::Board& getBoard() override { return level_.board(); }
    void enableBoardTouch() override { level_.screen().enableTouch(); }
    void disableBoardTouch() override { level_.screen().disableTouch(); }
    std::string message(std::string_view key) const override { return std::string(key); }
    bool isBanditBladeActivated() const override;
    void activateBanditBlade(scenes::FPUCallback onDestroy, scenes::FPUCallback onDone) override;
    void cancelBanditBlade(bool skipPlayChainGeneration) override;
    void afterPowerCheckVictory() override;
    bool hasUI() const override { return ui; }
    scenes::FPUGauge* getGauge(FPU power) override { return ui ? &effects_.gauge(power) : nullptr; }

private:
    static std::size_t index(FPU power) { return static_cast<std::size_t>(power.ordinal()); }

    HeadlessLevel& level_;
    int chapter_;
    int sublevel_;
    scenes::FPUHeadless effects_;
    std::unique_ptr<scenes::FPUSystem> system_;
};

} // namespace tessaria6::levels
