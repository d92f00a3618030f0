// The campaign's enemy-column battles as a player first meets them, under Xvfb through the test
// driver: 1-5, the first battle, with the tip that teaches it and then its two soldiers beside
// the board, the first one marked; and 13-10, the last battle, with its guardian's arrows on the
// board; and three later battles, each on a board of its own with the board's hazards; and 1-5
// played from its stored solution past the first strike, the moves counter announcing the next;
// and the tips that tell an enemy's attack where it first comes, or a board's group size, each
// standing over its board among the level's pages.
// Screenshots go to <build dir>/screenshots/campaign-battle-1-5-tip.png, campaign-battle-1-5.png,
// campaign-battle-13-10.png, campaign-battle-6-7.png, -10-3.png and -12-9.png,
// campaign-battle-1-5-next-strike.png, and campaign-tip-LEVEL.png for each told attack or size.

#include "TestPaths.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeTraces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using T = scenes::ui::BoardUI::ComponentType;

namespace {

struct Game : smoke::MenuRun {
    Game() : MenuRun("campaign-battle") { player("Tester"); }
    // The campaign's level as shipped.
    scenes::SceneBoard& play(int chapter, int sublevel) {
        return Run::play(smoke::LEVELS / (std::to_string(chapter) + "-" + std::to_string(sublevel) + ".json"), chapter,
                         sublevel);
    }
    // A battle's column once the board has started and the column's entrance is over; nullptr when
    // the board has no hub or no column, or does not start.
    scenes::EnemyFloaterSystem* columnInPlace(scenes::SceneBoard& scene) {
        scenes::BoardHub* hub = scene.getBoardHub();
        scenes::EnemyFloaterSystem* column = hub ? hub->models().enemyFloaterSystem.get() : nullptr;
        if (column == nullptr ||
            !driver->stepUntil([&] { return hub->hasStarted() && !column->inStartSequence(); }, 1200, smoke::FRAME))
            return nullptr;
        driver->step(60, smoke::FRAME);
        return column;
    }
};

} // namespace

TEST(CampaignBattleSmoke, TheFirstBattleTeachesTheColumnAndShowsItsTwoSoldiers) {
    Game g;
    scenes::SceneBoard& scene = g.play(1, 5);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
    g.driver->step(30, smoke::FRAME);
    EXPECT_TRUE(column->isActive());

    // The tip stands over the board until it is read.
    scenes::ui::BoardUI* hud = scene.getInterface();
    ASSERT_NE(hud, nullptr);
    auto& tips = hud->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
    ASSERT_EQ(tips.getBoxCount(), 1);
    EXPECT_TRUE(tips.getGroup().isVisible());
    const std::string text(tips.getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("Enemies")) << text;
    g.driver->screenshot(FileHandle(smoke::SHOTS / "campaign-battle-1-5-tip.png"), smoke::FRAME);
    ASSERT_TRUE(tips.getOk().isVisible());
    smoke::click(*g.driver, tips.getOk());
    g.driver->step(30, smoke::FRAME);
    EXPECT_FALSE(tips.getGroup().isVisible());
    EXPECT_TRUE(hub->isWaitingForClick());

    // Two soldiers at full energy beside the board, the first one marked.
    auto& views = hud->get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    ASSERT_EQ(views.getVisualCount(), 2);
    for (int view = 0; view < 2; ++view) EXPECT_TRUE(views.getVisual(view).imgAvatar->isVisible()) << view;
    ASSERT_EQ(column->getTotalCount(), 2);
    for (const auto& entry : column->getFloaters()) {
        EXPECT_EQ(entry.type, scenes::EnemyFloater::SOLDIER);
        EXPECT_EQ(entry.energy, entry.maxEnergy);
    }
    EXPECT_EQ(views.getTargetVisual(), column->getFloaters()[0].visualIndex);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "campaign-battle-1-5.png"), smoke::FRAME);
}

TEST(CampaignBattleSmoke, TheLastBattleBringsTheKeepsGuardianWithItsArrowsOnTheBoard) {
    Game g;
    scenes::SceneBoard& scene = g.play(13, 10);
    scenes::EnemyFloaterSystem* column = g.columnInPlace(scene);
    ASSERT_NE(column, nullptr) << scene.getProblem();
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(column->getBoss(), nullptr);
    EXPECT_EQ(column->getBoss()->type, scenes::EnemyFloater::BOSS_13);
    int arrows = 0;
    for (const auto* cell : hub->models().board->getAllHexagons())
        arrows += cell->getTrigger() == tessaria::boards::Trigger::ARROW_BOSS_QYR6;
    EXPECT_EQ(column->getBoss()->maxEnergy, arrows);
    EXPECT_EQ(column->getTotalCount(), 4);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "campaign-battle-13-10.png"), smoke::FRAME);
}

// Later battles fight the board too: each is drawn as its file shapes it (its hidden cells
// missing, every other cell shown) with its column beside it and its hazards on it.
TEST(CampaignBattleSmoke, LaterBattlesShowBoardsOfTheirOwnWithTheirHazards) {
    struct Case {
        int chapter, sublevel;
        int enemies;
        int arrowTokens;
        int generators;
    };
    for (const Case c : {Case{6, 7, 3, 2, 1}, Case{10, 3, 3, 0, 2}, Case{12, 9, 3, 2, 1}}) {
        const std::string name = std::to_string(c.chapter) + "-" + std::to_string(c.sublevel);
        SCOPED_TRACE(name);
        const LevelQyr file = LevelQyr::read(FileHandle(smoke::LEVELS / (name + ".json")));
        Game g;
        scenes::SceneBoard& scene = g.play(c.chapter, c.sublevel);
        scenes::EnemyFloaterSystem* column = g.columnInPlace(scene);
        ASSERT_NE(column, nullptr) << scene.getProblem();
        scenes::BoardHub* hub = scene.getBoardHub();
        const auto& board = *hub->models().board;
        EXPECT_EQ(board.getRows(), file.rows);
        EXPECT_EQ(board.getCols(), file.cols);
        int shown = 0, arrows = 0;
        for (const auto* cell : board.getAllHexagons()) {
            EXPECT_EQ(cell->isVisible(), !file.hidden.contains(cell->getRow(), cell->getCol()))
                << "(" << cell->getRow() << ", " << cell->getCol() << ")";
            shown += cell->isVisible();
            arrows += cell->getTrigger() == tessaria::boards::Trigger::ARROW_UP ||
                      cell->getTrigger() == tessaria::boards::Trigger::ARROW_DOWN;
        }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(arrows, c.arrowTokens);
        EXPECT_EQ(static_cast<int>(board.getGenerators().size()), c.generators);
        EXPECT_EQ(column->getTotalCount(), c.enemies);
        EXPECT_EQ(column->getBoss(), nullptr);
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("campaign-battle-" + name + ".png")), smoke::FRAME);
    }
}

// The moves counter stays through the battle: after the enemies' first strike it counts the
// player's moves to the next one again, on the screen, until the last enemy falls.
TEST(CampaignBattleSmoke, TheMovesCounterAnnouncesTheStrikesAfterTheFirst) {
    smoke::TracedGame g("campaign-battle-strikes");
    g.player("Tester");
    const levels::LevelTrace trace = smoke::TracedGame::traceOf("1-5");
    scenes::SceneBoard* scene = g.enter(1, 5, trace.seed);
    ASSERT_NE(scene, nullptr);
    scenes::BoardHub* hub = scene->getBoardHub();
    ASSERT_NE(hub, nullptr) << scene->getProblem();
    const scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    scenes::ui::BoardUI& hud = *scene->getInterface();
    platform::scene::Group& root = hud.getHost().getStageUI().getRoot();
    const auto* counter = root.findActor<zoltra::widgets::SuperLabel>(scenes::ui::hud::LBL_ENEMY_ACTION_COUNTER);
    const platform::scene::Actor* plate = root.findActor(scenes::ui::hud::IMG_ENEMY_ACTION_BAR);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(plate, nullptr);
    int strikes = 0;
    bool striking = false, seen = false;
    g.watch = [&] {
        const bool enemy = column->getTurnHolder() == scenes::EnemyFloaterSystem::TurnHolder::ENEMY;
        if (enemy && !striking) ++strikes;
        striking = enemy;
        // Two moves into the player's turn after the first strike, the enemies all standing.
        return !seen && strikes == 1 && !enemy && column->getPlayerTurnCount() == 2 && hub->isWaitingForClick();
    };
    g.seen = [&] {
        seen = true;
        g.driver->step(60, smoke::FRAME);
        EXPECT_TRUE(counter->isVisible());
        EXPECT_TRUE(plate->isVisible());
        EXPECT_GT(column->getAliveCount(), 0);
        EXPECT_EQ(smoke::TracedGame::shownNumber(*counter), column->getTurnsForNextAction());
        EXPECT_EQ(column->getTurnsForNextAction(), column->getMaxPlayerTurns() - 2);
        g.driver->screenshot(FileHandle(smoke::SHOTS / "campaign-battle-1-5-next-strike.png"), smoke::FRAME);
    };
    g.play(*scene, trace);
    EXPECT_TRUE(seen) << "the play never reached the turn after the first strike";
    // Won: the last enemy has fallen, and the counter has gone with it.
    EXPECT_EQ(column->getAliveCount(), 0);
    EXPECT_FALSE(counter->isVisible());
}

// The page that tells what is new is found among the level's tips, read on its board.
TEST(CampaignBattleSmoke, TheTipsOfNewAttacksAndGroupSizesStandOverTheirBoards) {
    const std::vector<std::pair<std::string, std::string>> told{
        {"1-9", "Soldiers in colours"},        {"3-10", "rock thrower"},   {"4-3", "A mage!"},
        {"4-9", "stone giant"},               {"4-10", "up to five"},     {"5-7", "grey beast"},
        {"6-7", "mad mage"},                  {"6-10", "closes four"},    {"7-10", "berserker"},
        {"8-10", "calls a soldier"},          {"9-6", "a group needs four"}, {"12-3", "Groups of three again"},
        {"12-4", "a group needs five"},       {"13-8", "a group needs four"},
    };
    for (const auto& [name, fragment] : told) {
        SCOPED_TRACE(name);
        Game g;
        const auto dash = name.find('-');
        scenes::SceneBoard& scene = g.play(std::stoi(name.substr(0, dash)), std::stoi(name.substr(dash + 1)));
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
        scenes::ui::BoardUI* hud = scene.getInterface();
        ASSERT_NE(hud, nullptr);
        auto& tips = hud->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
        // A guardian's tips come a few seconds after its column is in place.
        ASSERT_TRUE(g.driver->stepUntil([&] { return tips.getGroup().isVisible() && tips.getOk().isVisible(); }, 600, smoke::FRAME));
        std::string seen;
        bool found = false;
        for (int page = 0; page < tips.getBoxCount() && tips.getGroup().isVisible(); ++page) {
            const std::string text(tips.getText().getText());
            if (text.find(fragment) != std::string::npos) {
                found = true;
                g.driver->screenshot(FileHandle(smoke::SHOTS / ("campaign-tip-" + name + ".png")), smoke::FRAME);
                break;
            }
            seen += "[" + text + "] ";
            ASSERT_TRUE(tips.getOk().isVisible());
            smoke::click(*g.driver, tips.getOk());
            g.driver->stepUntil([&] { return !tips.getGroup().isVisible() || tips.getText().getText() != text; }, 120, smoke::FRAME);
            g.driver->step(10, smoke::FRAME);
        }
        EXPECT_TRUE(found) << "no tip page says \"" << fragment << "\"; the pages read: " << seen;
    }
}
