/*
 * Stands in for the level in runs without a display. The caller sets the public fields that the
 * controller reads, such as the keys and the clock, and reads back what the controller reported
 * through counters. The clock moves when the caller changes it, so timing rules can be tried
 * without waiting.
 */
#pragma once
// The level without a display: a session with its stall flag, a key count, a level clock that the
// caller advances, and counters for what the HUD and the statistics would be told.

#include "series/controllers/LevelHost.h"

#include <array>
#include <string>

namespace tessaria::controllers {

class HeadlessHost final : public LevelHost {
public:
    bool stalledButAllowPowers = false;
    int availableKeys = 0;
    std::int64_t elapsedMillis = 0;

    int topBarRefreshes = 0;
    int lockedDoorMessages = 0;
    std::string lastFloatingScore;
    // One counter per `Sound` constant, indexed by its value, so the size must grow with the
    // enumeration.
    std::array<int, 5> sounds{};
    int specialClickHints = 0;
    bool playChainHidden = false;
    int powerUpUses = 0;
    int plays = 0;
    int chains = 0;
    int cellsConquered = 0;
    int cascades = 0;
    int fallsFromBoard = 0;

    bool isStalledButAllowPowers() const override { return stalledButAllowPowers; }
    void setSessionNormal() override { stalledButAllowPowers = false; }
    int getAvailableKeys() const override { return availableKeys; }
    std::int64_t getElapsedMillis() const override { return elapsedMillis; }
    void refreshTopBar() override { ++topBarRefreshes; }
    void showFloatingScore(const boards::Hexagon&, std::string_view text) override { lastFloatingScore = text; }
    void showLockedDoorMessage(const boards::Hexagon&) override { ++lockedDoorMessages; }
    void playSound(Sound sound) override { ++sounds[static_cast<std::size_t>(sound)]; }
    void showSpecialClickHint() override { ++specialClickHints; }
    void hidePlayChain() override { playChainHidden = true; }
    void countPowerUpUse() override { ++powerUpUses; }
    int getSoundCount(Sound sound) const { return sounds[static_cast<std::size_t>(sound)]; }

    void trackPlay() override { ++plays; }
    // The first resolution after `trackStabilize` is the play itself and adds no cascade; later
    // ones add one each. Three resolutions before `resetCascade` therefore give two cascades.
    void trackChains(const boards::FindChainResults& results) override {
        ++chains;
        cellsConquered += static_cast<int>(results.getAllHexagons().size());
        if (trackingCascade_) {
            if (++cascadeCount_ > 1) ++cascades;
        }
    }
    void trackPeriphery(const boards::FindChainResults&) override {}
    void trackFallFromBoard(std::span<boards::Hexagon* const> cells) override {
        fallsFromBoard += static_cast<int>(cells.size());
    }
    // Called again before a reset, this keeps the running count; otherwise the second resolution
    // would look like a first one.
    void trackStabilize() override {
        if (!trackingCascade_) {
            trackingCascade_ = true;
            cascadeCount_ = 0;
        }
    }
    void resetCascade() override { trackingCascade_ = false; }

private:
    bool trackingCascade_ = false;
    int cascadeCount_ = 0;
};

} // namespace tessaria::controllers
