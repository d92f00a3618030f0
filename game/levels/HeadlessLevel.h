#pragma once
// One level played without a display: the models from the builder, the turn controller on the
// decorations' headless twins, the attack performer on its headless animations, a headless
// screen and host, and the level's own random source.
// Several can run side by side. `step` is one frame, in the order the game runs one: the
// animations that end this frame complete, the controller steps, the lock table is processed.
// The same level, seed and clicks give the same game.

#include "game/battle/AttackDecorationHeadless.h"
#include "game/battle/AttackPerformer.h"
#include "game/battle/FloaterBattleHeadless.h"
#include "game/battle/FloaterColumnLayout.h"
#include "game/levels/LevelBuilder.h"
#include "platform/core/Random.h"
#include "series/boards/BoardContext.h"
#include "series/controllers/HeadlessHost.h"
#include "series/controllers/HeadlessScreen.h"
#include "series/controllers/MainVM.h"
#include "series/decorations/headless/DecorationsGeneratorsHeadless.h"
#include "series/decorations/headless/DecorationsHeadless.h"
#include "series/decorations/headless/Locks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tessaria6::levels {

class HeadlessLevel final : public LevelRecorder {
public:
    // A frame of the game, 60 per second: the level clock advances by this much per `step`.
    static constexpr std::int64_t FRAME_MILLIS = 16;

    // Where a headless level stands its enemy column: a column of unit slots, no gap, centred on
    // the origin. No rule reads the places (a fallen floater's flight to the goal starts at its
    // portrait, and the headless flight goes nowhere), so no stage's numbers are needed here.
    static constexpr scenes::FloaterColumnLayout COLUMN_LAYOUT{{0.0f, 0.0f}, 1.0f, 0.0f};

    // Throws platform::Error (naming `source`) for a level that cannot be played. `columnLayout`
    // is where the enemy column, if the level has one, stands its floaters.
    HeadlessLevel(const LevelQyr& level, std::string_view source, LevelPlace place, std::uint64_t seed,
                  const Collected& collected = {}, const scenes::FloaterColumnLayout& columnLayout = COLUMN_LAYOUT);
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    void step();
    // Steps until the controller waits for a click (idle, touchable, nothing owed) or the level is
    // over; false when that takes more than `maxFrames` frames (a controller that hangs).
    bool settle(int maxFrames = 10000);
    // Clicks the cell and settles.
    bool click(tessaria::boards::Hexagon& hexagon, int maxFrames = 10000);
    bool isIdle() const;
    // The player turns the dealt piece one step, as the game's right button does
    // (LevelModels::rotatePlayChain); `onRotate` hears every turn made.
    bool rotatePlayChain();
    std::function<void()> onRotate;
    bool isOver() const { return isWon() || isLost(); }
    bool isWon() const { return models_->board->isGameVictory(); }
    bool isLost() const { return models_->board->isGameLost(); }

    LevelModels& models() { return *models_; }
    tessaria::boards::Board& board() { return *models_->board; }
    tessaria::boards::PlayChain& playChain() { return *models_->playChain; }
    tessaria::controllers::MainVM& mainVM() { return *mainVM_; }
    tessaria::controllers::HeadlessHost& host() { return host_; }
    tessaria::controllers::HeadlessScreen& screen() { return screen_; }
    tessaria::decorations::DecorationsHeadless& decorations() { return decorations_; }
    tessaria::decorations::Locks& locks() { return locks_; }
    platform::Random& random() { return random_; }
    // The enemy column's seams; null column for a level without one.
    scenes::FloaterBattleHeadless& floaterBattle() { return floaterBattle_; }
    scenes::EnemyFloaterSystem* enemyFloaterSystem() { return models_->enemyFloaterSystem.get(); }
    // The level's attack performer, bound to its board and lock table, and its animations.
    scenes::ui::AttackPerformer& attackPerformer() { return attackPerformer_; }
    scenes::ui::AttackDecorationHeadless& attackDecoration() { return attackDecoration_; }
    std::int64_t getFrames() const { return frames_; }

    // What the level recorded.
    int coins = 0;
    std::vector<scenes::Star> stars;
    std::vector<scenes::Key> keys;
    std::vector<scenes::LockedDoor> doors;
    int luckyGoldens = 0;
    int chests = 0;

    void gotCoins(int amount) override { coins += amount; }
    void gotStar(scenes::Star star) override { stars.push_back(star); }
    void gotKey(scenes::Key key) override {
        keys.push_back(key);
        ++host_.availableKeys;
    }
    void unlockedDoor(scenes::LockedDoor door) override {
        doors.push_back(door);
        --host_.availableKeys;
    }
    void foundLuckyGolden(std::span<tessaria::boards::Hexagon* const> bags) override {
        ++luckyGoldens;
        chests += static_cast<int>(bags.size());
    }

private:
    platform::Random random_;
    tessaria::boards::BoardContext context_;
    tessaria::decorations::Locks locks_;
    tessaria::decorations::DecorationsHeadless decorations_;
    tessaria::decorations::DecorationsGeneratorsHeadless generatorDecorations_;
    tessaria::controllers::HeadlessScreen screen_;
    tessaria::controllers::HeadlessHost host_;
    scenes::FloaterBattleHeadless floaterBattle_;
    scenes::ui::AttackDecorationHeadless attackDecoration_;
    scenes::ui::AttackPerformer attackPerformer_;
    struct AttackHost final : scenes::ui::AttackPerformer::Host {
        explicit AttackHost(HeadlessLevel& level) : level(level) {}
        tessaria::boards::Board& getBoard() override { return level.board(); }
        tessaria::decorations::Locks& getLocks() override { return level.locks_; }
        scenes::ui::AttackPerformer::Views getViews() override { return {}; }
        HeadlessLevel& level;
    };
    AttackHost attackHost_;
    // The display's source: what the game draws for looks alone (the column's talk lines).
    platform::Random display_;
    std::unique_ptr<LevelModels> models_;
    std::unique_ptr<tessaria::controllers::MainVM> mainVM_;
    std::int64_t frames_ = 0;
};

} // namespace tessaria6::levels
