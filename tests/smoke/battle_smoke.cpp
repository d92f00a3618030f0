// The battle against a column of enemies as a player meets it, under Xvfb through the test driver:
// a floaters level three seconds in, with its column, its target marker and the plate of moves
// left; the same column after hits (one floater low and red, one destroyed) and a monster's
// attack with its line; a soldier's scales flying onto the board and landed there; the pit with
// its random column and its counter of enemy turns; and one scripted game of the floaters level
// played on screen and headless, which end equal. Screenshots go to <build dir>/screenshots/
// battle-floaters.png, battle-hits.png, battle-attack-flight.png, battle-attack-landed.png and
// battle-pit.png.

#include "TestPaths.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/levelfile/LevelQyr.h"
#include "game/levels/HeadlessLevel.h"
#include "game/levels/LevelRun.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Files.h"
#include "platform/gfx/Pixmap.h"
#include "series/views/BoardView.h"
#include "series/views/PlayChainView.h"
#include "series/views/SFX.h"
#include "platform/ui/Label.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using T = scenes::ui::BoardUI::ComponentType;

namespace {


// An actor's box, or the box its label's text covers, on the stage.
struct Box {
    float left, bottom, right, top;
    bool inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
    bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top << ")";
}
Box boxOf(const platform::scene::Actor& actor) {
    const auto low = actor.localToStageCoordinates({0, 0});
    const auto high = actor.localToStageCoordinates({actor.getWidth(), actor.getHeight()});
    return {low.x, low.y, high.x, high.y};
}
Box textOf(platform::ui::Label& label) {
    const auto& layout = label.getGlyphLayout();
    const float x = label.getTextX(), top = label.getTextY();
    const auto low = label.localToStageCoordinates({x, top - layout.height});
    const auto high = label.localToStageCoordinates({x + layout.width, top});
    return {low.x, low.y, high.x, high.y};
}

struct Game : smoke::MenuRun {
    Game() : MenuRun("battle") { player("Tester"); }
};

} // namespace

TEST(BattleSmoke, AFloatersLevelShowsItsColumnAndTakesHits) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "floaters.json", 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    g.driver->step(180, smoke::FRAME);
    EXPECT_TRUE(column->isActive());
    ASSERT_NE(hub->getBoardUI(), nullptr);
    auto& views = hub->getBoardUI()->get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    ASSERT_EQ(views.getVisualCount(), 4);
    for (int view = 0; view < 4; ++view) EXPECT_TRUE(views.getVisual(view).imgAvatar->isVisible()) << view;
    EXPECT_EQ(views.getTargetVisual(), column->getFloaters()[0].visualIndex);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-floaters.png"), smoke::FRAME);

    // The soldier falls; the red soldier is left low, its bar red.
    const int soldier = column->getFloaters()[0].visualIndex;
    const int red = column->getFloaters()[1].visualIndex;
    column->hitEnemy(red, 150);
    EXPECT_TRUE(views.getVisual(red).imgEnergyBarFillRed->isVisible());
    EXPECT_FALSE(views.getVisual(red).imgEnergyBarFill->isVisible());
    column->hitEnemy(soldier, 500);
    EXPECT_FALSE(views.getVisual(soldier).imgAvatar->isVisible());
    EXPECT_EQ(column->getAliveCount(), 3);
    // The monster strikes the chain and says so.
    int attacked = 0;
    column->enemyAttack(3, [&attacked] { ++attacked; });
    EXPECT_EQ(attacked, 1);
    EXPECT_TRUE(views.getVisual(column->getFloaters()[3].visualIndex).lblMsgBox->isVisible());
    g.driver->step(30, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-hits.png"), smoke::FRAME);
    g.driver->step(300, smoke::FRAME);
    // The destroyed floater's flight to the goal panel has ended; nothing holds the board up.
    EXPECT_TRUE(hub->locks().isEmpty());
}

TEST(BattleSmoke, ThePitDrawsItsColumnAndCountsTheEnemyTurns) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "pit" / "100-1.json", SceneNames::PIT_CHAPTER, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    g.driver->step(180, smoke::FRAME);
    EXPECT_TRUE(column->isActive());
    EXPECT_EQ(column->getTotalCount(), 2);
    auto& counter = hub->getBoardUI()->get<scenes::ui::ComponentPitCounter>(T::PIT_COUNTER);
    EXPECT_TRUE(counter.getCounter().isVisible());
    EXPECT_EQ(std::string(counter.getCounter().getText()), "10");
    // The caption and the number stand apart, both inside their plate.
    auto* caption = hub->hudRoot().findActor<platform::ui::Label>(scenes::ui::hud::LBL_PIT_DESCRIPTION);
    ASSERT_NE(caption, nullptr);
    const Box plate = boxOf(counter.getBar()), number = textOf(counter.getCounter()), words = textOf(*caption);
    EXPECT_TRUE(words.inside(plate)) << words << " in " << plate;
    EXPECT_TRUE(number.inside(plate)) << number << " in " << plate;
    EXPECT_FALSE(words.meets(number)) << words << " and " << number;
    g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-pit.png"), smoke::FRAME);
}

// A soldier's board attack goes through the level's attack performer: its scales fly from its
// portrait and land on free cells of the board.
TEST(BattleSmoke, AnEnemysScalesFlyFromItsPortraitAndLandOnTheBoard) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "floaters.json", 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick() && column->isActive(); }, 600, smoke::FRAME,
                                    smoke::LOADING_PATIENCE));
    const auto scales = [&] {
        int n = 0;
        for (const tessaria::boards::Hexagon* cell : hub->board().getAllHexagons()) n += cell->isTaken();
        return n;
    };
    const int before = scales();
    int attacked = 0;
    // The soldier stands first: two scales of the chain's colours.
    column->enemyAttack(0, [&attacked] { ++attacked; });
    EXPECT_EQ(attacked, 0);
    EXPECT_FALSE(hub->locks().isEmpty());
    g.driver->step(16, smoke::FRAME);
    EXPECT_EQ(scales(), before);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-attack-flight.png"), smoke::FRAME);
    ASSERT_TRUE(g.driver->stepUntil([&] { return attacked == 1 && hub->locks().isEmpty(); }, 600, smoke::FRAME));
    EXPECT_EQ(scales(), before + 2);
    g.driver->step(30, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-attack-landed.png"), smoke::FRAME);
}

namespace {

// Every cell as the rules see it, in board order, and each floater's energy.
struct Snapshot {
    std::vector<int> cells;
    std::vector<int> energies;

    Snapshot(tessaria::boards::Board& board, const scenes::EnemyFloaterSystem& column) {
        for (const tessaria::boards::Hexagon* cell : board.getAllHexagons()) {
            cells.insert(cells.end(), {cell->getRow(), cell->getCol(), cell->getScaleKind().ordinal(),
                                       cell->getTrigger().ordinal(), cell->isVisible(), cell->isPlayable()});
        }
        for (const auto& entry : column.getFloaters()) energies.push_back(entry.energy);
    }
    bool operator==(const Snapshot&) const = default;
    // What differs shows as each floater's energy and every cell as row, col, scale, token,
    // visible, playable.
    friend void PrintTo(const Snapshot& s, std::ostream* out) {
        *out << "energies";
        for (int energy : s.energies) *out << ' ' << energy;
        *out << "; cells";
        for (std::size_t i = 0; i < s.cells.size(); i += 6)
            if (s.cells[i + 2] != 0 || s.cells[i + 3] != 0 || !s.cells[i + 4] || !s.cells[i + 5])
                *out << " (" << s.cells[i] << ',' << s.cells[i + 1] << ' ' << s.cells[i + 2] << ' ' << s.cells[i + 3]
                     << ' ' << s.cells[i + 4] << s.cells[i + 5] << ')';
    }
};

} // namespace

// One game of the floaters level: the clicks are chosen on the headless twin, before every move
// the screen's chain is made the headless one and both games' random sources take the same
// seed, so every enemy attack and the cells it chooses are the same draws. Board, energies and
// locks end equal.
TEST(BattleSmoke, AScriptedFloatersGameEndsTheSameOnScreenAndHeadless) {
    constexpr std::uint64_t SEED = 5;
    constexpr int MOVES = 14;
    const fs::path file = smoke::FIXTURES / "levels" / "floaters.json";
    const LevelQyr record = LevelQyr::read(FileHandle(file));
    levels::HeadlessLevel headless(record, file.string(), {1, 3}, SEED);
    ASSERT_TRUE(headless.settle());

    Game g;
    scenes::SceneBoard& scene = g.play(file, 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    const auto waiting = [&] { return hub->isWaitingForClick() && column->isActive(); };
    ASSERT_TRUE(g.driver->stepUntil(waiting, 600, smoke::FRAME, smoke::LOADING_PATIENCE));
    ASSERT_EQ(Snapshot(hub->board(), *column), Snapshot(headless.board(), *headless.enemyFloaterSystem()));
    levels::RandomPlayer player(SEED);
    int enemyTurns = 0;
    for (int move = 0; move < MOVES && !headless.isOver(); ++move) {
        SCOPED_TRACE(move);
        headless.random().setSeed(SEED * 1000 + static_cast<std::uint64_t>(move));
        g.game.getRandom().game.setSeed(SEED * 1000 + static_cast<std::uint64_t>(move));
        // The chain is dealt on screen a few frames later than headless: each move lays the same.
        for (int i = 0; i < headless.playChain().getChainSize(); ++i)
            hub->playChain().setScale(i, headless.playChain().getScaleKind(i));
        const int turnsBefore = column->getPlayerTurnCount();
        do {
            tessaria::boards::Hexagon* cell = player.choose(headless);
            ASSERT_NE(cell, nullptr);
            tessaria::boards::Hexagon* twin = hub->board().getHexagon(cell->getRow(), cell->getCol());
            ASSERT_TRUE(headless.click(*cell));
            hub->boardView().forceLastClickedHexagon(twin);
            g.driver->step(2, smoke::FRAME);
            ASSERT_TRUE(g.driver->stepUntil([&] { return waiting() || hub->board().isGameLost() ||
                                                         hub->board().isGameVictory(); },
                                            3000, smoke::FRAME));
        } while (!headless.playChain().inFirstPlay() && !headless.isOver());
        if (column->getPlayerTurnCount() < turnsBefore) ++enemyTurns;
        ASSERT_EQ(Snapshot(hub->board(), *column), Snapshot(headless.board(), *headless.enemyFloaterSystem()));
    }
    // The enemies acted, and their attacks reached both boards.
    EXPECT_GT(enemyTurns, 0);
    EXPECT_GT(headless.attackDecoration().getCallCount(scenes::ui::AttackDecorationHeadless::Kind::SCALE_TO_BOARD) +
                  headless.attackDecoration().getCallCount(scenes::ui::AttackDecorationHeadless::Kind::DESTROY_SINGLE),
              0);
    EXPECT_TRUE(hub->locks().isEmpty());
    EXPECT_TRUE(headless.locks().isEmpty());
    EXPECT_EQ(hub->board().isGameLost(), headless.isLost());
    EXPECT_EQ(hub->board().isGameVictory(), headless.isWon());
}

// After the pit, with its column and counter on screen, a level without a battle shows none of
// the battle's interface: no floater, no plate of moves, no pit counter, no critical label.
// The chain attacks show on the chain strip: the grey one rolls a dark cloud over each slot, the
// stone one a cloud of stone dust; and a portrait touched to pick the target flashes the
// target-set effect.
// The strip under both attacks is saved in battle-chain-attacks.png.
TEST(BattleSmoke, ChainAttacksAndAPickedTargetShowTheirEffects) {
    using ID = tessaria::views::SFX::ID;
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "floaters.json", 1, 3);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick() && column->isActive(); }, 600, smoke::FRAME,
                                    smoke::LOADING_PATIENCE));
    const auto inUse = [&](ID id) {
        const tessaria::views::SuperWidgetPool* pool = hub->getSFX().getPool(id);
        return pool == nullptr ? -1 : static_cast<int>(pool->created() - pool->idle());
    };
    const int dark = inUse(ID::PLAYCHAIN_DARK), stones = inUse(ID::PLAYCHAIN_STONE);
    int done = 0;
    EXPECT_TRUE(column->chainAsGray([&done] { ++done; }));
    EXPECT_EQ(inUse(ID::PLAYCHAIN_DARK), dark + hub->playChain().getChainSize());
    EXPECT_TRUE(column->chainAsStone([&done] { ++done; }));
    EXPECT_EQ(inUse(ID::PLAYCHAIN_STONE), stones + hub->playChain().getChainSize());
    EXPECT_EQ(done, 2);
    g.driver->step(20, smoke::FRAME);
    const platform::gfx::Pixmap clouded =
        g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-chain-attacks.png"), smoke::FRAME);
    // Shown for 5 s, then back in their pools.
    g.driver->step(6 * 60, smoke::FRAME);
    EXPECT_EQ(inUse(ID::PLAYCHAIN_DARK), dark);
    EXPECT_EQ(inUse(ID::PLAYCHAIN_STONE), stones);
    // The clouds are seen: over the chain's slots the screen is clearly darker while they roll
    // than once they are gone (the slots hold the same spoiled scales in both pictures).
    const platform::gfx::Pixmap cleared =
        g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-chain-attacks-cleared.png"), smoke::FRAME);
    const auto& strip = hub->chainView();
    const platform::scene::Stage& stage = *strip.getStage();
    const auto low = stage.stageToScreenCoordinates(strip.localToStageCoordinates({0, 0}));
    const auto high = stage.stageToScreenCoordinates(strip.localToStageCoordinates({strip.getWidth(), strip.getHeight()}));
    const auto brightness = [&](const platform::gfx::Pixmap& shot) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(std::min(low.y, high.y)); y < static_cast<int>(std::max(low.y, high.y)); ++y)
            for (int x = static_cast<int>(std::min(low.x, high.x)); x < static_cast<int>(std::max(low.x, high.x)); ++x) {
                const platform::gfx::Color c = shot.getColor(x, y);
                sum += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    };
    ASSERT_GT(brightness(cleared), 0.1);
    EXPECT_LT(brightness(clouded), 0.85 * brightness(cleared))
        << "the clouds over the spoiled chain are too faint to be seen";

    scenes::ui::BoardUI& ui = *scene.getInterface();
    auto& floaters = ui.get<scenes::ui::ComponentEnemyFloater>(scenes::ui::BoardUI::ComponentType::ENEMY_FLOATER);
    ASSERT_GE(floaters.getVisualCount(), 2);
    const int picked = 1;
    const int targets = inUse(ID::FPU_FLOATER_TARGET_SET);
    smoke::click(*g.driver, *floaters.getVisual(picked).imgAvatar, 3);
    EXPECT_EQ(column->getTargetedView(), picked);
    EXPECT_EQ(inUse(ID::FPU_FLOATER_TARGET_SET), targets + 1);
}

TEST(BattleSmoke, ALevelWithoutABattleShowsNoBattleInterface) {
    Game g;
    scenes::SceneBoard& pit = g.play(smoke::FIXTURES / "levels" / "pit" / "100-1.json", SceneNames::PIT_CHAPTER, 1);
    ASSERT_NE(pit.getBoardHub(), nullptr) << pit.getProblem();
    ASSERT_TRUE(g.driver->stepUntil([&] { return pit.getBoardHub()->isWaitingForClick(); }, 600, smoke::FRAME,
                                    smoke::LOADING_PATIENCE));
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "standard.json", 1, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    ASSERT_EQ(hub->models().enemyFloaterSystem, nullptr);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 600, smoke::FRAME, smoke::LOADING_PATIENCE));
    g.driver->step(60, smoke::FRAME);
    ASSERT_NE(hub->getBoardUI(), nullptr);
    platform::scene::Group& root = hub->getBoardUI()->getHost().getStageUI().getRoot();
    namespace hud = scenes::ui::hud;
    for (std::string_view name : {hud::GROUP_ENEMY_FLOATER, hud::IMG_ENEMY_ACTION_BAR, hud::LBL_ENEMY_ACTION_COUNTER,
                                  hud::LBL_FLOATER_CRITICAL, hud::IMG_PIT_BAR, hud::LBL_PIT_COUNTER,
                                  hud::LBL_PIT_DESCRIPTION, hud::PART_PIT_COUNTER}) {
        const platform::scene::Actor* actor = root.findActor(name);
        ASSERT_NE(actor, nullptr) << name;
        EXPECT_FALSE(actor->isVisible()) << name;
    }
    auto& views = hub->getBoardUI()->get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    EXPECT_EQ(views.getVisualCount(), 0);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "battle-none.png"), smoke::FRAME);
}
