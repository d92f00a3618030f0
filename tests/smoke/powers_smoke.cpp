// The five hero powers as a player uses them, under Xvfb through the test driver: a battle level
// with a rising flood, every power owned and fully charged, each gauge's avatar clicked in turn.
// The zap's bolt strikes the target, the blade shows its message and is cancelled with its charge
// given back, the time warp's trail pushes the flood back, the mystic cat fells an enemy, and
// prescience's designer, closed with its charge given back, then used to deal the next chain;
// then the hero's portrait comes in.
// Screenshots go to <build dir>/screenshots/powers-*.png.

#include "TestPaths.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/DesktopConfig.h"
#include "game/battle/FPUSystem.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/board/BoardPowers.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/powers/ComponentPlayChainDesigner.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Files.h"
#include "series/generators/GeneratorFlood.h"
#include "series/views/PlayChainView.h"
#include "series/views/SFX.h"
#include "framework/app/audio/SoundPlayer.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/GameHub.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>
#include <tuple>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using T = scenes::ui::BoardUI::ComponentType;
using FPU = scenes::FPUSystem::FPU;

namespace {


// The game's sound player, which also notes every sound asked for.
struct HeardSounds final : zoltra::app::audio::SoundPlayer {
    explicit HeardSounds(zoltra::app::assets::IAssets& assets)
        : SoundPlayer([&assets](std::string_view id) {
              return assets.getIfLoaded<platform::audio::Sound>(id, zoltra::app::assets::AssetTypeEngine::SOUND);
          }, "") {}
    void play(std::string_view id, float pitch) override {
        asked.emplace_back(id);
        SoundPlayer::play(id, pitch);
    }
    std::vector<std::string> asked;
};

} // namespace

TEST(PowersSmoke, EachPowerIsUsedFromItsGauge) {
    smoke::Run run("powers");
    auto& game = run.game;
    auto& driver = run.driver;
    ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU, 600));
    User& player = smoke::activePlayer(game, "Tester");
    for (FPU power : FPU::values()) {
        player.setFPUAvailable(power);
        player.setFPUFill(power, scenes::FPUSystem::MAX_FILL_FACTOR);
    }
    scenes::SceneBoard* scene =
        smoke::enterLevel(game, *driver, smoke::FIXTURES / "levels" / "powers.json", 3, 2, smoke::LOADING_PATIENCE);
    ASSERT_NE(scene, nullptr);
    scenes::BoardHub* hub = scene->getBoardHub();
    ASSERT_NE(hub, nullptr) << scene->getProblem();
    driver->step(300, smoke::FRAME);
    ASSERT_NE(hub->getBoardUI(), nullptr);
    scenes::ui::BoardUI& ui = *hub->getBoardUI();
    scenes::FPUSystem& powers = hub->getFPUSystem();
    ASSERT_TRUE(powers.isActive());
    auto gauge = [&ui](T type) -> scenes::ui::ComponentFillablePowerUp& {
        return ui.get<scenes::ui::ComponentFillablePowerUp>(type);
    };
    // Five full gauges in a row along the bottom, centred.
    const float expectedX[] = {525, 705, 885, 1065, 1245};
    int i = 0;
    for (T type : {T::FPU_BLADE, T::FPU_ZAP, T::FPU_PRESCIENCE, T::FPU_TIME_WARP, T::FPU_MYSTIC}) {
        SCOPED_TRACE(scenes::ui::BoardUI::name(type));
        EXPECT_TRUE(gauge(type).getGroup().isVisible());
        EXPECT_FLOAT_EQ(gauge(type).getGroup().getX(), expectedX[i++]);
        EXPECT_EQ(gauge(type).getFill(), scenes::FPUSystem::MAX_FILL_FACTOR);
        EXPECT_TRUE(gauge(type).getAvatar().isVisible());
    }
    // The play chain stands clear of the row, on its right.
    const auto& mystic = gauge(T::FPU_MYSTIC).getGroup();
    EXPECT_GE(hub->chainView().getX(), mystic.getX() + mystic.getWidth());
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-gauges.png"), smoke::FRAME);

    scenes::EnemyFloaterSystem* column = hub->getEnemyFloaterSystem();
    ASSERT_NE(column, nullptr);
    auto& soldier = column->getFloaters()[0];
    ASSERT_EQ(column->getTargetedView(), soldier.visualIndex);

    // The zap strikes the targeted soldier.
    smoke::click(*driver, gauge(T::FPU_ZAP).getAvatar(), 10);
    EXPECT_EQ(gauge(T::FPU_ZAP).getFill(), 0);
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-zap.png"), smoke::FRAME);
    driver->step(90, smoke::FRAME);
    EXPECT_EQ(soldier.energy, 200 - 100);
    EXPECT_TRUE(hub->boardView().getTouchable() != platform::scene::Touchable::disabled);

    // The blade shows its message and cancel button; cancelled, its charge comes back.
    driver->step(10, smoke::FRAME);
    smoke::click(*driver, gauge(T::FPU_BLADE).getAvatar(), 10);
    EXPECT_TRUE(hub->mainVM().isBanditBladeActivated());
    ASSERT_NE(hub->getPowers().getDescription(), nullptr);
    EXPECT_TRUE(hub->getPowers().getDescription()->isVisible());
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-blade.png"), smoke::FRAME);
    ASSERT_NE(hub->getPowers().getCancel(), nullptr);
    smoke::click(*driver, *hub->getPowers().getCancel(), 10);
    EXPECT_FALSE(hub->mainVM().isBanditBladeActivated());
    EXPECT_FALSE(hub->getPowers().getDescription()->isVisible());
    EXPECT_EQ(gauge(T::FPU_BLADE).getFill(), scenes::FPUSystem::MAX_FILL_FACTOR);

    // The time warp pushes the flood back, not the enemies.
    auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(hub->board().getGenerators().at(0));
    ASSERT_NE(flood, nullptr);
    const int wave = flood->getTurnsForNextWave();
    const int enemies = column->getTurnsForNextAction();
    driver->step(10, smoke::FRAME);
    smoke::click(*driver, gauge(T::FPU_TIME_WARP).getAvatar(), 12);
    EXPECT_EQ(flood->getTurnsForNextWave(), wave + 1);
    EXPECT_EQ(column->getTurnsForNextAction(), enemies);
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-time-warp.png"), smoke::FRAME);
    driver->step(60, smoke::FRAME);

    // The mystic cat fells one of the two enemies.
    smoke::click(*driver, gauge(T::FPU_MYSTIC).getAvatar(), 20);
    EXPECT_EQ(column->getAliveCount(), 1);
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-mystic.png"), smoke::FRAME);
    driver->step(120, smoke::FRAME);

    // Prescience: the designer opens over the dimmed board; closed, it gives its charge back.
    auto& designer = ui.get<scenes::ui::ComponentPlayChainDesigner>(T::PLAYCHAIN_DESIGNER);
    const platform::scene::Actor* dim =
        ui.getHost().getStageUI().getRoot().findActor(scenes::BoardPowers::DIM);
    ASSERT_NE(dim, nullptr);
    smoke::click(*driver, gauge(T::FPU_PRESCIENCE).getAvatar(), 20);
    ASSERT_TRUE(designer.isVisible());
    EXPECT_TRUE(designer.getWindow().isVisible());
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(gauge(T::FPU_PRESCIENCE).getFill(), 0);
    EXPECT_FALSE(hub->boardView().isClickAllowed());
    driver->step(30, smoke::FRAME);
    ASSERT_TRUE(designer.isVisible()) << "the designer closed by itself";
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-prescience.png"), smoke::FRAME);
    smoke::click(*driver, designer.getClose(), 10);
    EXPECT_FALSE(designer.isVisible());
    EXPECT_FALSE(dim->isVisible());
    EXPECT_EQ(gauge(T::FPU_PRESCIENCE).getFill(), scenes::FPUSystem::MAX_FILL_FACTOR);
    EXPECT_TRUE(hub->boardView().isClickAllowed());
    EXPECT_EQ(powers.getPowerUsedCount(), 5);

    // Used: three colours clicked in turn fill the slots, and Done deals them as the next chain.
    driver->step(10, smoke::FRAME);
    smoke::click(*driver, gauge(T::FPU_PRESCIENCE).getAvatar(), 20);
    ASSERT_TRUE(designer.isVisible());
    const int slots = designer.getDesign().getSlotCount();
    ASSERT_EQ(slots, hub->playChain().getChainSize());
    ASSERT_GE(designer.getDesign().getSourceCount(), slots);
    for (int i = slots - 1; i >= 0; --i)
        smoke::click(*driver, *designer.getSourceViews()[static_cast<std::size_t>(i)], 6);
    ASSERT_TRUE(designer.getDesign().isComplete());
    for (int i = 0; i < slots; ++i)
        EXPECT_EQ(designer.getDesign().getSlot(i), designer.getDesign().getSource(slots - 1 - i));
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-prescience-designed.png"), smoke::FRAME);
    // Dealt, the designed chain gets the prescience effect over it, and one sound with it.
    const tessaria::views::SuperWidgetPool* effect =
        hub->getSFX().getPool(tessaria::views::SFX::ID::PRESCIENCE_ACTIVATED);
    ASSERT_NE(effect, nullptr);
    const std::size_t effectsBefore = effect->created() - effect->idle();
    auto heard = std::make_unique<HeardSounds>(game.getHub().getAssets());
    HeardSounds& sounds = *heard;
    game.getHub().set(std::unique_ptr<zoltra::app::audio::ISoundPlayer>(std::move(heard)));
    smoke::click(*driver, designer.getDone(), 10);
    EXPECT_EQ(effect->created() - effect->idle(), effectsBefore + 1) << "no prescience effect over the dealt chain";
    EXPECT_EQ(std::count_if(sounds.asked.begin(), sounds.asked.end(),
                            [](const std::string& id) { return id.find("prescience") != std::string::npos; }),
              1)
        << "the prescience sound plays once as the chain is dealt";
    EXPECT_FALSE(designer.isVisible());
    EXPECT_FALSE(dim->isVisible());
    for (int i = 0; i < slots; ++i)
        EXPECT_EQ(hub->playChain().getScaleKind(i), designer.getDesign().getSlot(i)) << "scale " << i;
    EXPECT_EQ(gauge(T::FPU_PRESCIENCE).getFill(), 0);
    EXPECT_EQ(powers.getPowerUsedCount(), 6);
    driver->step(60, smoke::FRAME);
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-prescience-dealt.png"), smoke::FRAME);
    EXPECT_TRUE(hub->locks().isEmpty());

    // The hero's portrait as a boss battle brings it in, three seconds on: settled in its
    // corner with its name and the opening line.
    auto& portrait = ui.get<scenes::ui::ComponentHeroAvatarQyr6>(T::HERO_AVATAR_QYR6);
    int settled = 0;
    portrait.show("Zarya", scenes::EnemyFloaterSystem::avatarX, scenes::EnemyFloaterSystem::avatarY,
                  [&settled] { ++settled; });
    driver->step(96, smoke::FRAME);
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-portrait-entry.png"), smoke::FRAME);
    driver->step(90, smoke::FRAME);
    EXPECT_EQ(settled, 1);
    EXPECT_TRUE(portrait.getName().isVisible());
    EXPECT_TRUE(portrait.getTalk().isVisible());
    driver->screenshot(FileHandle(smoke::SHOTS / "powers-portrait.png"), smoke::FRAME);
}

// A zap or the mystic cat that fells the last enemy wins the level there and then: the flood's
// and the enemies' counters stay where they stood, and no wave rises over the won board.
TEST(PowersSmoke, APowerThatFellsTheLastEnemyWinsWithoutAnotherMove) {
    smoke::Run run("powers-win");
    auto& game = run.game;
    auto& driver = run.driver;
    ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU, 600));
    User& player = smoke::activePlayer(game, "Tester");
    for (const auto& [power, type, shot] :
         {std::tuple{FPU::ZAP, T::FPU_ZAP, "powers-win-zap.png"},
          std::tuple{FPU::MYSTIC, T::FPU_MYSTIC, "powers-win-mystic.png"}}) {
        SCOPED_TRACE(std::string(power.name()));
        player.setFPUAvailable(power);
        player.setFPUFill(power, scenes::FPUSystem::MAX_FILL_FACTOR);
        scenes::SceneBoard* scene =
            smoke::enterLevel(game, *driver, smoke::FIXTURES / "levels" / "powers-win.json", 3, 2, smoke::LOADING_PATIENCE);
        ASSERT_NE(scene, nullptr);
        scenes::BoardHub* hub = scene->getBoardHub();
        ASSERT_NE(hub, nullptr) << scene->getProblem();
        driver->step(300, smoke::FRAME);
        ASSERT_NE(hub->getBoardUI(), nullptr);
        scenes::ui::BoardUI& ui = *hub->getBoardUI();
        scenes::EnemyFloaterSystem* column = hub->getEnemyFloaterSystem();
        ASSERT_NE(column, nullptr);
        auto* flood = dynamic_cast<tessaria::generators::GeneratorFlood*>(hub->board().getGenerators().at(0));
        ASSERT_NE(flood, nullptr);
        column->getFloaters()[0].energy = 50;
        const int wave = flood->getTurnsForNextWave();
        const int moves = column->getPlayerTurnCount();
        auto& counter = ui.get<scenes::ui::ComponentFloodCounter>(T::FLOOD_COUNTER);
        const std::string shown = counter.getCounter().getText();
        auto& avatar = ui.get<scenes::ui::ComponentFillablePowerUp>(type).getAvatar();
        smoke::click(*driver, avatar, 10);
        ASSERT_TRUE(driver->stepUntil([&] { return scene->getOutcome() == scenes::SceneBoard::Outcome::WON; }, 600,
                                      smoke::FRAME, smoke::LOADING_PATIENCE));
        EXPECT_EQ(column->getAliveCount(), 0);
        EXPECT_EQ(flood->getTurnsForNextWave(), wave);
        EXPECT_EQ(column->getPlayerTurnCount(), moves);
        driver->step(60, smoke::FRAME);
        EXPECT_EQ(counter.getCounter().getText(), shown);
        // No enemy is left to strike: the moves counter has gone, not restarted in full.
        const auto* movesLeft =
            ui.getHost().getStageUI().getRoot().findActor(scenes::ui::hud::LBL_ENEMY_ACTION_COUNTER);
        ASSERT_NE(movesLeft, nullptr);
        EXPECT_FALSE(movesLeft->isVisible());
        driver->screenshot(FileHandle(smoke::SHOTS / shot), smoke::FRAME);
    }
}
