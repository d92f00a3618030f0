#pragma once
// The level hub's side toward the turn controller and the level's models. As the controller's
// LevelHost it answers for the session's stall, the working copy's keys and the level's clock,
// shows the HUD's floating coins, locked-door box and special click hint, plays the controller's
// sounds and counts the play statistics; as the models' recorder it writes what the level collects
// into the working copy, the top bar showing it at once. Its HUD calls do nothing until the
// interface and their components are there, and without a working copy nothing is recorded. It
// also puts the real views of each build behind the controller's small board-screen views.
//
// The clock runs on the frames the hub steps, not on the wall clock: a paused hub does not step
// it. The plays of a build are those the statistics counted since it started (StatTracker counts
// the profile's lifetime total).

#include "game/levels/LevelBuilder.h"
#include "game/scenes/board/BoardHub.h"
#include "series/controllers/BoardScreen.h"
#include "series/controllers/LevelHost.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tessaria::views {
class BoardView;
class HoverHighlight;
class MorphologyHighlight;
class PlayChainView;
class TargetView;
} // namespace tessaria::views

namespace tessaria6::scenes {

class StatTracker;

class BoardLevelHost final : public tessaria::controllers::LevelHost, public levels::LevelRecorder {
public:
    // `parts` are the hub's own, which outlive this host.
    BoardLevelHost(BoardHub& hub, const BoardHub::Parts& parts);
    ~BoardLevelHost();
    BoardLevelHost(const BoardLevelHost&) = delete;
    BoardLevelHost& operator=(const BoardLevelHost&) = delete;

    // A new build: its clock, plays and lucky goldens start from none.
    void levelBuilt();
    // The frame's time, while the hub is not paused.
    void advanceClock(float seconds) { seconds_ += seconds; }
    // The level's statistics, which outlive the hub's use of them (null: none).
    void attach(StatTracker* statTracker);

    // The controller's views over this build's real ones; `detachViews` lets them go.
    tessaria::controllers::BoardScreen attachViews(tessaria::views::BoardView& board,
                                                   tessaria::views::HoverHighlight& hover,
                                                   tessaria::views::MorphologyHighlight& preview,
                                                   tessaria::views::PlayChainView& chain,
                                                   tessaria::views::TargetView& goals);
    void detachViews();
    // The hover feedback the controller reaches from now on (the board editor's inert one).
    void setHover(tessaria::views::HoverHighlight& hover);

    int getPlays() const;
    int getPowerUpUses() const { return powerUpUses_; }
    // Lucky goldens found in this build.
    int getLuckyGoldens() const { return luckyGoldens_; }

    // ---- LevelHost
    bool isStalledButAllowPowers() const override;
    void setSessionNormal() override;
    // The working copy's keys not spent yet: those taken in earlier levels count at every door.
    int getAvailableKeys() const override;
    std::int64_t getElapsedMillis() const override { return static_cast<std::int64_t>(seconds_ * 1000); }
    void refreshTopBar() override;
    // A chest's coins rise from the cell's top right corner.
    void showFloatingScore(const tessaria::boards::Hexagon& cell, std::string_view text) override;
    void showLockedDoorMessage(const tessaria::boards::Hexagon& door) override;
    void playSound(Sound sound) override;
    void showSpecialClickHint() override;
    void hidePlayChain() override;
    void countPowerUpUse() override;
    void trackPlay() override;
    void trackChains(const tessaria::boards::FindChainResults& results) override;
    void trackPeriphery(const tessaria::boards::FindChainResults& results) override;
    void trackFallFromBoard(std::span<tessaria::boards::Hexagon* const> cells) override;
    void trackStabilize() override;
    void resetCascade() override;

    // ---- LevelRecorder: into the working copy, the top bar showing it at once
    // A chest: one more coin bag, its coins in the purse and in the lifetime total.
    void gotCoins(int amount) override;
    void gotStar(Star star) override;
    void gotKey(Key key) override;
    // One key spent, the door open for good.
    void unlockedDoor(LockedDoor door) override;
    void foundLuckyGolden(std::span<tessaria::boards::Hexagon* const> chests) override;

private:
    // The real views behind the controller's screen interfaces.
    struct ScreenViews;

    BoardHub& hub_;
    const BoardHub::Parts& parts_;
    std::unique_ptr<ScreenViews> screen_;
    StatTracker* statTracker_ = nullptr;
    // The statistics' plays when this build started or they were attached.
    int playsBefore_ = 0;
    float seconds_ = 0;
    int powerUpUses_ = 0;
    int luckyGoldens_ = 0;
};

} // namespace tessaria6::scenes
