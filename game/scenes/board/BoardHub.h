#pragma once
// The level hub: one played level on the board screen. It builds the level's models with the
// level builder, wraps them in the real views (board, play chain, goal panel, hover feedback,
// coats of loose tokens) in three layers of the board stage, registers the level's effects from
// the board stage's prototypes, runs the turn controller on the animated decorations and makes
// one pass over the lock table every frame.
//
// A rebuild (`restart`, or `attach` of another record) first drops every lock without running
// its continuation and restarts the decorations, so that nothing owed to the old level runs in
// the new one; the session's retry flag is cleared with it.
//
// The HUD calls the turn controller makes (top bar, floating coins, locked-door box, the special
// click hint) do nothing until the HUD registry lands; the sounds go to the hub's sound player.

#include "game/LevelQyr.h"
#include "game/levels/LevelBuilder.h"
#include "series/boards/BoardContext.h"
#include "series/controllers/BoardScreen.h"
#include "series/controllers/LevelHost.h"
#include "series/controllers/MainVM.h"
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/decorations/Layer.h"
#include "series/decorations/headless/Locks.h"
#include "series/views/BoardCoat.h"
#include "series/views/BoardView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/SFX.h"
#include "series/views/SFXRegistrations.h"
#include "series/views/TargetView.h"
#include "series/views/ViewContext.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaria6::scenes {

class BoardSession;
class StatTracker;

class BoardHub final : public tessaria::controllers::LevelHost, public levels::LevelRecorder {
public:
    // The board's entry: from a tenth of its size, one full turn.
    static constexpr float ENTRY_SECONDS = 0.7f;
    static constexpr float ENTRY_SCALE = 0.1f;
    // The board's centre, the chain strip under it and the goals in their panel above it, clear of
    // the interface's top bar.
    static constexpr float BOARD_X = 960;
    static constexpr float BOARD_Y = 540;
    static constexpr float CHAIN_SCALE = 0.45f;
    static constexpr float CHAIN_Y = 36;
    static constexpr float GOALS_X = 330;
    static constexpr float GOALS_Y = 1031;
    static constexpr int LAYERS = 3;

    // What the hub draws with and where. The finders give the board stage's and the HUD stage's
    // widgets by name (the effect prototypes); `stage` takes the board layers, `ui` the interface.
    struct Parts {
        tessaria::views::ViewContext& views;
        tessaria::views::WidgetFinder boardWidgets;
        std::string boardFile;
        tessaria::views::WidgetFinder hudWidgets;
        std::string hudFile;
        platform::scene::Group& stage;
        platform::scene::Group& ui;
        // Board sounds by name; none plays nothing.
        std::function<void(std::string_view)> sounds;
        // The prototype of the flights' trails, from the board stage; none flies without trails.
        zoltra::widgets::SuperParticles* flightTrail = nullptr;
    };

    // Throws platform::Error naming `source` for a level that cannot be played.
    BoardHub(Parts parts, const LevelQyr& level, std::string source, levels::LevelPlace place,
             levels::Collected collected = {});
    ~BoardHub();
    BoardHub(const BoardHub&) = delete;
    BoardHub& operator=(const BoardHub&) = delete;

    // Plays another record here; the same one again is a restart.
    void attach(const LevelQyr& level, std::string source, levels::LevelPlace place);
    void restart();

    // One frame: the layers act, the turn controller steps once the board has come in, then the
    // lock table is processed.
    void render(float delta);

    bool isWon() const { return models_->board->isGameVictory(); }
    bool isLost() const { return models_->board->isGameLost(); }
    // The controller waits for a click: nothing runs and nothing is owed.
    bool isWaitingForClick() const;
    bool isRunning() const { return runVM_; }

    tessaria::boards::Board& board() { return *models_->board; }
    tessaria::boards::PlayChain& playChain() { return *models_->playChain; }
    tessaria::boards::Target& target() { return models_->target; }
    levels::LevelModels& models() { return *models_; }
    tessaria::controllers::MainVM& mainVM() { return *mainVM_; }
    tessaria::views::BoardView& boardView() { return *boardView_; }
    tessaria::views::TargetView& targetView() { return *targetView_; }
    tessaria::views::PlayChainViewStandard& chainView() { return *chainView_; }
    int getPowerUpUses() const { return powerUpUses_; }
    tessaria::decorations::Locks& locks() { return locks_; }
    const LevelQyr& currentLevel() const { return level_; }
    int getBuilds() const { return builds_; }

    // The session asks for a retry; a rebuild clears the request.
    bool shouldRetry = false;
    // What the level paid into the working profile while it ran.
    int coins = 0;
    std::vector<Star> stars;
    std::vector<Key> keys;
    std::vector<LockedDoor> doors;

    // The level's session and statistics; both outlive the hub's use of them (null: none).
    void attachSession(BoardSession* session) { session_ = session; }
    void attachStatTracker(StatTracker* statTracker) { statTracker_ = statTracker; }

    // ---- LevelHost
    bool isStalledButAllowPowers() const override;
    void setSessionNormal() override;
    int getAvailableKeys() const override { return availableKeys_; }
    std::int64_t getElapsedMillis() const override { return elapsedMillis_; }
    void refreshTopBar() override {}
    void showFloatingScore(const tessaria::boards::Hexagon&, std::string_view) override {}
    void showLockedDoorMessage(const tessaria::boards::Hexagon&) override {}
    void playSound(Sound sound) override;
    void showSpecialClickHint() override {}
    void hidePlayChain() override;
    void countPowerUpUse() override { ++powerUpUses_; }
    void trackPlay() override;
    void trackChains(const tessaria::boards::FindChainResults& results) override;
    void trackPeriphery(const tessaria::boards::FindChainResults& results) override;
    void trackFallFromBoard(std::span<tessaria::boards::Hexagon* const> cells) override;
    void trackStabilize() override;
    void resetCascade() override;
    int getPlays() const { return plays_; }

    // ---- LevelRecorder
    void gotCoins(int amount) override { coins += amount; }
    void gotStar(Star star) override { stars.push_back(star); }
    void gotKey(Key key) override {
        keys.push_back(key);
        ++availableKeys_;
    }
    void unlockedDoor(LockedDoor door) override {
        doors.push_back(door);
        --availableKeys_;
    }
    void foundLuckyGolden(std::span<tessaria::boards::Hexagon* const>) override {}

private:
    // The real views as the turn controller reaches them.
    struct ScreenViews;

    void build();
    void tearDown();

    Parts parts_;
    LevelQyr level_;
    std::string source_;
    levels::LevelPlace place_;
    levels::Collected collected_;

    tessaria::decorations::Locks locks_;
    tessaria::decorations::DecorationsAnimated decorations_;
    tessaria::decorations::DecorationsGeneratorsAnimated generatorDecorations_;
    tessaria::views::SFX sfx_;
    std::array<std::unique_ptr<tessaria::actors::Layer>, LAYERS> layers_;

    std::unique_ptr<levels::LevelModels> models_;
    std::unique_ptr<tessaria::views::BoardView> boardView_;
    std::unique_ptr<tessaria::views::PlayChainViewStandard> chainView_;
    std::unique_ptr<tessaria::views::TargetView> targetView_;
    std::unique_ptr<tessaria::views::HoverHighlight> hoverHighlight_;
    std::unique_ptr<tessaria::views::BoardCoatGlyphs> coat_;
    std::unique_ptr<ScreenViews> screen_;
    std::unique_ptr<tessaria::controllers::MainVM> mainVM_;

    BoardSession* session_ = nullptr;
    StatTracker* statTracker_ = nullptr;
    bool runVM_ = false;
    bool stalledButAllowPowers_ = false;
    int availableKeys_ = 0;
    std::int64_t elapsedMillis_ = 0;
    float elapsedSeconds_ = 0;
    int powerUpUses_ = 0;
    int plays_ = 0;
    int builds_ = 0;
};

} // namespace tessaria6::scenes
