// The campaign's first three chapters won by one new player in the real game (board scene, level
// hub, session, the saved profile file), each level from its stored solution: after every level
// the saved profile holds what the campaign ledger says it leaves (stars, keys, spent keys, doors,
// completed levels, each by name), and coins of the chests plus those of the caskets picked in the
// victory windows, which the windows' own figures tell. The window is not looked at here. The
// debug tree plays the first chapter only. A shaped level with a chest is played in the game and
// by its headless twin side by side, the board the same after every turn.

#include "game/levels/CampaignLedger.h"
#include "game/levels/HeadlessLevel.h"
#include "game/campaign/Level.h"
#include "series/views/PlayChainViewMorphology.h"

#include "PlayCount.h"
#include "SmokeTraces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tessaria6;
using Game = smoke::TracedGame;

namespace {

const int LAST_CHAPTER = static_cast<int>(playtests::count(1, 3));

template <class T> std::vector<std::string> namesOf(const std::vector<T>& constants) {
    std::vector<std::string> out;
    for (const T& constant : constants) out.emplace_back(constant.name());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(CampaignProgress, TheSavedProfileFollowsTheLedgerThroughTheFirstThreeChapters) {
    const levels::CampaignLedger ledger =
        levels::CampaignLedger::read(platform::FileHandle(smoke::FIXTURES / "campaign" / "profile-ledger.txt"));
    Game g("campaign-progress");
    smoke::activePlayer(g.game, "Sela");
    std::vector<scenes::Star> stars;
    std::vector<scenes::Key> keys;
    std::vector<scenes::LockedDoor> doors;
    std::vector<std::string> completed;
    int caskets = 0;
    int played = 0;
    for (const levels::LedgerLine& line : ledger.lines) {
        if (line.place.chapter > LAST_CHAPTER) break;
        SCOPED_TRACE(line.levelName());
        const levels::LevelTrace trace = Game::traceOf(line.levelName());
        scenes::SceneBoard* scene = g.enter(line.place.chapter, line.place.sublevel, trace.seed);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
        g.play(*scene, trace);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        caskets += g.pickCasket(g.victoryWindow(*scene));
        ++played;

        stars.insert(stars.end(), line.tookStars.begin(), line.tookStars.end());
        keys.insert(keys.end(), line.tookKeys.begin(), line.tookKeys.end());
        doors.insert(doors.end(), line.tookDoors.begin(), line.tookDoors.end());
        completed.emplace_back(scenes::Level::get(line.place.chapter, line.place.sublevel).name());
        const platform::json::Value saved = g.data.profile("Sela");
        EXPECT_EQ(sorted(smoke::storedNames(saved, "hoshi")), namesOf(stars));
        EXPECT_EQ(sorted(smoke::storedNames(saved, "keys")), namesOf(keys));
        EXPECT_EQ(sorted(smoke::storedNames(saved, "unlockedDoors")), namesOf(doors));
        EXPECT_EQ(smoke::storedCount(saved, "usedKeys"), line.usedKeys);
        EXPECT_EQ(static_cast<int>(smoke::storedNames(saved, "hoshi").size()), line.stars);
        EXPECT_EQ(static_cast<int>(smoke::storedNames(saved, "keys").size()), line.keys);
        EXPECT_EQ(static_cast<int>(smoke::storedNames(saved, "unlockedDoors").size()), line.doors);
        EXPECT_EQ(smoke::storedCount(saved, "coins"), line.chestCoins + caskets);
        EXPECT_EQ(sorted(smoke::storedNames(saved, "completedLevels")), sorted(completed));
        EXPECT_EQ(static_cast<int>(completed.size()), line.completed);
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(played, LAST_CHAPTER * 10);
    if (LAST_CHAPTER < 3) return;
    const User& player = g.active();
    EXPECT_EQ(player.getStars(), 6);
    EXPECT_EQ(player.getKeys(), 19);
    EXPECT_EQ(player.getUnlockedDoorCount(), 16);
}

// 2-4 on its own, in every tree: its enemies' portraits are put back in their column while a
// chain's hit still shakes one of them, and the board must wait for the next click all the same.
TEST(CampaignProgress, TwoFourIsWonWhileAPortraitShakesAsAnEnemyFalls) {
    Game g("campaign-progress-2-4");
    smoke::activePlayer(g.game, "Sela");
    const levels::LevelTrace trace = Game::traceOf("2-4");
    scenes::SceneBoard* scene = g.enter(2, 4, trace.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    g.play(*scene, trace);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(scene->getBoardHub()->isWon());
}

namespace {

// Each cell of the board as text: where, its scale, its token and its hidden token.
std::vector<std::string> cellsOf(const tessaria::boards::Board& board) {
    std::vector<std::string> cells;
    for (const tessaria::boards::Hexagon* cell : board.getAllHexagons()) {
        if (!tessaria::boards::Hexagon::isPresent(cell)) continue;
        cells.push_back(std::to_string(cell->getRow()) + "," + std::to_string(cell->getCol()) + " " +
                        std::string(cell->getScaleKind().name()) + " " + std::string(cell->getTrigger().name()) + " " +
                        std::string(cell->getHiddenTrigger().name()));
    }
    return cells;
}

// The first cell the two boards tell apart, both ways; empty when they hold the same.
std::string firstDifference(const tessaria::boards::Board& game, const tessaria::boards::Board& twin) {
    const auto a = cellsOf(game), b = cellsOf(twin);
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return "the game holds " + a[i] + ", its headless twin " + b[i];
    return a.size() == b.size() ? std::string() : "the boards have different cells";
}

std::vector<int> linksOf(const tessaria::boards::PlayChain& chain) {
    std::vector<int> links;
    for (int i = 0; i + 1 < chain.getChainSize(); ++i) links.push_back(chain.getMorphology().getLeftLink(i, i + 1));
    return links;
}

} // namespace

// 5-9 is dealt as shaped pieces and keeps a chest: its stored solution played in the game as a
// player plays it (the pointer resting on the cell until the piece has risen, turns by the right
// button) and by the headless twin the ledger is written with leaves the same board after every
// turn, the same piece dealt in the same shape, and the chest where the twin leaves it.
TEST(CampaignProgress, AShapedLevelWithAChestPlaysTurnByTurnAsItsHeadlessTwin) {
    Game g("campaign-progress-5-9-twin");
    smoke::activePlayer(g.game, "Sela");
    const levels::LevelTrace trace = Game::traceOf("5-9");
    ASSERT_TRUE(trace.doorClicks.empty());
    const std::string path = (smoke::LEVELS / "5-9.json").string();
    const LevelQyr record = LevelQyr::read(platform::FileHandle(path));
    levels::HeadlessLevel twin(record, path, levels::placeOfFile(path), static_cast<std::uint64_t>(trace.seed));
    ASSERT_TRUE(twin.settle());
    scenes::SceneBoard* entered = g.enter(5, 9, trace.seed);
    ASSERT_NE(entered, nullptr);
    ASSERT_NE(entered->getBoardHub(), nullptr) << entered->getProblem();
    scenes::SceneBoard& scene = *entered;
    scenes::BoardHub& hub = *scene.getBoardHub();
    ASSERT_TRUE(Game::boardHolds(hub, tessaria::boards::Trigger::CHEST));
    ASSERT_TRUE(hub.hasMorphology());
    g.readTips(scene);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    std::size_t rotation = 0;
    for (std::size_t i = 0; i + 1 < trace.clicks.size(); i += 2) {
        const int turn = static_cast<int>(i / 2);
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(g.waitForClick(hub));
        g.dismissTips(scene);
        ASSERT_EQ(firstDifference(hub.board(), twin.board()), "");
        ASSERT_EQ(linksOf(hub.playChain()), linksOf(twin.playChain())) << "another piece dealt";
        tessaria::boards::Hexagon& cell = *hub.board().getHexagon(trace.clicks[i], trace.clicks[i + 1]);
        const auto* view = tessaria::views::HexagonView::of(&cell);
        const auto screen = view->getStage()->stageToScreenCoordinates(view->localToStageCoordinates(
            {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2}));
        const int x = static_cast<int>(std::lround(screen.x)), y = static_cast<int>(std::lround(screen.y));
        g.driver->moveTo(x, y);
        g.driver->stepUntil([&] { return !hub.getPieceView()->getCurrentPlayChainPlaceholder().isVisible(); }, 600,
                            smoke::FRAME);
        g.driver->step(30, smoke::FRAME);
        for (; rotation < trace.rotations.size() && trace.rotations[rotation] == turn; ++rotation) {
            g.driver->click(x, y, platform::app::Buttons::RIGHT);
            g.driver->step(3, smoke::FRAME);
            ASSERT_TRUE(twin.rotatePlayChain());
        }
        ASSERT_EQ(linksOf(hub.playChain()), linksOf(twin.playChain())) << "turned otherwise";
        const int plays = hub.getPlays();
        g.driver->click(x, y);
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub.getPlays() != plays || hub.isWon(); }, 300, smoke::FRAME))
            << "the game refused the click";
        ASSERT_TRUE(twin.click(*twin.board().getHexagon(trace.clicks[i], trace.clicks[i + 1])));
    }
    EXPECT_EQ(rotation, trace.rotations.size());
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene.getOutcome() == scenes::SceneBoard::Outcome::WON; }, 1200,
                                    smoke::FRAME));
    EXPECT_TRUE(twin.isWon());
    EXPECT_EQ(firstDifference(hub.board(), twin.board()), "");
}
