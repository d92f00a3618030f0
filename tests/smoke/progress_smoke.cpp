// What a player collects on the board is kept, played in the real game under Xvfb through the test
// driver (board scene, level hub, session, the profile file read back): a new player wins 2-5
// taking its star and chests and picks a casket, then wins 2-1 taking its key and opening its
// door; the saved profile holds the star, the coins of the chests and the casket, the key, the
// door and the spent key, and 2-5 played again shows no star. A player holding three spare keys
// opens the door of 3-5, which has no key of its own, and keys already spent open it no more; a
// blade's cut and a zap are counted as power uses; the monsters felled on a won column level are
// counted in the saved profile, and its battle ends on the column's music; the cascades of a won level
// are counted in the saved profile as the rules count them, each turn afresh. The victory window of a
// second win in a chapter asks for a pick afresh, with the level's time on one line. Every level is
// played from its stored campaign solution, its seed given to the game's source. Screens in
// <build dir>/screenshots/progress-*.png.

#include "framework/app/audio/MusicPlayer.h"
#include "game/profile/User.h"
#include "game/campaign/Key.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/battle/FPUSystem.h"
#include "game/levelfile/LevelQyr.h"
#include "game/levels/HeadlessLevel.h"
#include "game/levels/LevelRun.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"

#include "SmokeTraces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tessaria6;
using platform::FileHandle;
using smoke::storedCount;
using smoke::storedNames;
using Game = smoke::TracedGame;
using Trigger = Game::Trigger;
using Hexagon = Game::Hexagon;
using levels::HeadlessLevel;

TEST(ProgressSmoke, StarChestsKeyAndDoorTakenOnTheBoardAreInTheSavedProfile) {
    Game g("progress");
    smoke::activePlayer(g.game, "Ilka");

    // 2-5: the star and the chests are taken by the winning chains (the campaign's stored
    // solution leaves the chests).
    const levels::LevelTrace star =
        levels::LevelTrace::read(FileHandle(smoke::FIXTURES / "solutions" / "2-5-chests-trace.json"));
    scenes::SceneBoard* scene = g.enter(2, 5, star.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    EXPECT_TRUE(Game::boardHolds(*scene->getBoardHub(), Trigger::STAR));
    int chests = 0;
    for (const auto* cell : scene->getBoardHub()->board().getAllHexagons()) chests += cell->getTrigger() == Trigger::CHEST;
    ASSERT_GT(chests, 0);
    // A chest's coins rise over it as a floating score while they fly to the top bar.
    std::vector<Hexagon*> chestCells;
    for (Hexagon* cell : scene->getBoardHub()->board().getAllHexagons())
        if (cell->getTrigger() == Trigger::CHEST) chestCells.push_back(cell);
    std::vector<std::string> shownAtChest;
    platform::scene::Stage* hud = scene->getStages().find(scenes::SceneBoard::HUD_STAGE);
    ASSERT_NE(hud, nullptr);
    g.watch = [&] {
        return std::any_of(chestCells.begin(), chestCells.end(),
                           [](const Hexagon* cell) { return cell->getTrigger() != Trigger::CHEST; });
    };
    g.seen = [&] {
        g.driver->step(15, smoke::FRAME);
        smoke::shownTexts(hud->getRoot(), shownAtChest);
        g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-2-5-chest.png"), smoke::FRAME);
    };
    g.play(*scene, star);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_FALSE(shownAtChest.empty()) << "no chest was opened";
    // The top bar shows what the working copy took while the window opens.
    auto& window = g.victoryWindow(*scene);
    const int chestCoins = Game::shownNumber(window.getCoins());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-2-5-won.png"), smoke::FRAME);
    EXPECT_GE(chestCoins, 100 * chests) << "a chest pays at least 100";
    EXPECT_EQ(chestCoins % 100, 0) << chestCoins;
    // The one chest's coins rose over it as a floating score.
    ASSERT_EQ(chests, 1);
    // (While it floats the top bar's purse still shows the coins before the chest.)
    EXPECT_EQ(std::count(shownAtChest.begin(), shownAtChest.end(), std::to_string(chestCoins)), 1)
        << "no floating " << chestCoins;
    EXPECT_EQ(std::count(shownAtChest.begin(), shownAtChest.end(), "0"), 3) << "the purse, stars and keys";
    // A casket picked: the window's own figure says what it paid.
    const int casket = g.pickCasket(window);
    EXPECT_GE(casket, 0);
    const int coinsAfterPick = chestCoins + casket;
    EXPECT_EQ(Game::shownNumber(window.getCoins()), coinsAfterPick);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-2-5-casket.png"), smoke::FRAME);
    {
        const platform::json::Value saved = g.data.profile("Ilka");
        EXPECT_EQ(storedNames(saved, "hoshi"), std::vector<std::string>{std::string(scenes::Star::get(2, 5).name())})
            << g.data.profileText();
        EXPECT_EQ(storedCount(saved, "coins"), coinsAfterPick);
        EXPECT_EQ(storedCount(saved, "accumCoins"), coinsAfterPick);
        EXPECT_EQ(storedCount(saved, "coinBags"), chests);
    }

    // 2-1: its key is taken, then its door opened with it.
    const levels::LevelTrace door = Game::traceOf("2-1");
    ASSERT_FALSE(door.doorClicks.empty());
    scene = g.enter(2, 1, door.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    // The top bar counts the key once it has flown there, before the door spends it.
    scenes::BoardHub& keyHub = *scene->getBoardHub();
    ASSERT_TRUE(Game::boardHolds(keyHub, Trigger::KEY));
    std::string keysShown;
    g.watch = [&] { return keysShown.empty() && !Game::boardHolds(keyHub, Trigger::KEY); };
    g.seen = [&] {
        g.driver->step(static_cast<int>(scenes::ui::ComponentTopBar::COUNTER_DELAY * 60) + 30, smoke::FRAME);
        auto& bar = keyHub.getBoardUI()->get<scenes::ui::ComponentTopBar>(Game::ComponentType::TOP_BAR);
        keysShown = bar.getKeys().getText();
        g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-2-1-key.png"), smoke::FRAME);
    };
    g.play(*scene, door);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(keysShown, "1") << "the top bar's key count once the key was taken";
    g.victoryWindow(*scene);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-2-1-won.png"), smoke::FRAME);
    const platform::json::Value saved = g.data.profile("Ilka");
    EXPECT_EQ(storedNames(saved, "hoshi"), std::vector<std::string>{std::string(scenes::Star::get(2, 5).name())});
    const scenes::LockedDoor opened = scenes::LockedDoor::get(2, 1, door.doorClicks[1], door.doorClicks[2]);
    ASSERT_NE(opened, scenes::LockedDoor::NONE);
    EXPECT_EQ(storedNames(saved, "unlockedDoors"), std::vector<std::string>{std::string(opened.name())}) << g.data.profileText();
    std::vector<std::string> keys;
    for (const auto& key : scenes::Key::values())
        if (key != scenes::Key::NONE && key.getLevel() == 2 && key.getSublevel() == 1) keys.emplace_back(key.name());
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(storedNames(saved, "keys"), keys);
    EXPECT_EQ(storedCount(saved, "usedKeys"), 1);
    EXPECT_EQ(storedCount(saved, "coins"), coinsAfterPick);
    std::vector<std::string> completed = storedNames(saved, "completedLevels");
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, (std::vector<std::string>{"_2_1", "_2_5"}));

    // 2-5 again: the star the player owns is not on the board, its chests are.
    scene = g.enter(2, 5, star.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    g.readTips(*scene);
    EXPECT_FALSE(Game::boardHolds(*scene->getBoardHub(), Trigger::STAR));
    EXPECT_TRUE(Game::boardHolds(*scene->getBoardHub(), Trigger::CHEST));
    g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-2-5-replayed.png"), smoke::FRAME);
}

TEST(ProgressSmoke, ThreeSpareKeysOpenTheDoorOf3_5) {
    Game g("progress");
    User& player = smoke::activePlayer(g.game, "Oren");
    // Keys of later chapters' levels: 3-5 itself holds none.
    for (const scenes::Key& key : {scenes::Key::_17, scenes::Key::_18, scenes::Key::_19}) player.setGotKey(key);
    ASSERT_EQ(player.getKeys(), 3);
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());

    const levels::LevelTrace trace = Game::traceOf("3-5");
    ASSERT_FALSE(trace.doorClicks.empty());
    scenes::SceneBoard* scene = g.enter(3, 5, trace.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    EXPECT_EQ(scene->getBoardHub()->getLevelHost().getAvailableKeys(), 3);
    g.play(*scene, trace);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    g.victoryWindow(*scene);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "progress-3-5-won.png"), smoke::FRAME);
    const platform::json::Value saved = g.data.profile("Oren");
    const scenes::LockedDoor opened = scenes::LockedDoor::get(3, 5, trace.doorClicks[1], trace.doorClicks[2]);
    ASSERT_NE(opened, scenes::LockedDoor::NONE);
    EXPECT_EQ(storedNames(saved, "unlockedDoors"), std::vector<std::string>{std::string(opened.name())}) << g.data.profileText();
    EXPECT_EQ(storedCount(saved, "usedKeys"), 1);
    EXPECT_EQ(storedNames(saved, "keys").size(), 3u);
    EXPECT_EQ(g.active().getKeys() - g.active().getUsedKeys(), 2);
}

// A key spent on an earlier door is no key to spend: the profile's keys less those spent open
// the door of 3-5, or leave it locked.
TEST(ProgressSmoke, KeysSpentOnEarlierDoorsOpenNoMore) {
    struct Case {
        int keys, spent;
        bool opens;
    };
    const scenes::Key owned[] = {scenes::Key::_17, scenes::Key::_18};
    const levels::LevelTrace trace = Game::traceOf("3-5");
    ASSERT_GE(trace.doorClicks.size(), 3u);
    ASSERT_EQ(trace.doorClicks[0], 0) << "the trace opens its first door before its first turn";
    for (const Case& c : {Case{1, 1, false}, Case{2, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys, " + std::to_string(c.spent) + " spent");
        Game g("progress-keys-" + std::to_string(c.keys));
        User& player = smoke::activePlayer(g.game, "Oren");
        for (int k = 0; k < c.keys; ++k) player.setGotKey(owned[k]);
        player.setUsedKeys(c.spent);
        ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());

        scenes::SceneBoard* scene = g.enter(3, 5, trace.seed);
        ASSERT_NE(scene, nullptr);
        scenes::BoardHub& hub = *scene->getBoardHub();
        g.readTips(*scene);
        ASSERT_TRUE(g.waitForClick(hub));
        Hexagon* door = hub.board().getHexagon(trace.doorClicks[1], trace.doorClicks[2]);
        ASSERT_TRUE(Hexagon::isPresent(door));
        ASSERT_EQ(door->getTrigger(), Trigger::LOCKED_DOOR);
        g.clickCell(*door);
        const bool opened = g.driver->stepUntil([&] { return door->getTrigger() != Trigger::LOCKED_DOOR; }, 300, smoke::FRAME);
        EXPECT_EQ(opened, c.opens) << "the door " << (opened ? "opens" : "stays locked") << " with "
                                   << hub.getLevelHost().getAvailableKeys() << " keys to spend";
    }
}

// Every power used on the board is counted in the saved profile, the blade's cut among them: a
// scale cut with the blade, then the zap that fells the weakened soldier and wins.
TEST(ProgressSmoke, TheBladesCutAndTheZapAreCountedInTheSavedProfile) {
    using T = Game::ComponentType;
    Game g("progress-blade");
    User& player = smoke::activePlayer(g.game, "Bex");
    for (const scenes::FPUSystem::FPU power : {scenes::FPUSystem::FPU::BLADE, scenes::FPUSystem::FPU::ZAP}) {
        player.setFPUAvailable(power);
        player.setFPUFill(power, scenes::FPUSystem::MAX_FILL_FACTOR);
    }
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());
    scenes::SceneBoard* scene =
        smoke::enterLevel(g.game, *g.driver, smoke::FIXTURES / "levels" / "powers-win.json", 3, 2, smoke::LOADING_PATIENCE);
    ASSERT_NE(scene, nullptr);
    scenes::BoardHub& hub = *scene->getBoardHub();
    g.readTips(*scene);
    ASSERT_TRUE(g.waitForClick(hub));
    auto gauge = [&hub](T type) -> scenes::ui::ComponentFillablePowerUp& {
        return hub.getBoardUI()->get<scenes::ui::ComponentFillablePowerUp>(type);
    };
    Hexagon& cut = *hub.board().getHexagon(4, 2);
    cut.take(tessaria::boards::ScaleKind::RED);
    g.click(gauge(T::FPU_BLADE).getAvatar(), 10);
    ASSERT_TRUE(hub.mainVM().isBanditBladeActivated());
    g.clickCell(cut);
    ASSERT_TRUE(g.driver->stepUntil([&] { return !cut.isTaken() && !hub.mainVM().isBanditBladeActivated(); }, 600,
                                    smoke::FRAME))
        << "the blade cut nothing";
    ASSERT_TRUE(g.waitForClick(hub));
    hub.getEnemyFloaterSystem()->getFloaters()[0].energy = 50;
    g.click(gauge(T::FPU_ZAP).getAvatar(), 10);
    ASSERT_TRUE(g.driver->stepUntil([&] { return scene->getOutcome() == scenes::SceneBoard::Outcome::WON; }, 600,
                                    smoke::FRAME));
    g.victoryWindow(*scene);
    EXPECT_EQ(storedCount(g.data.profile("Bex"), "powerUpUses"), 2) << g.data.profileText();
}

// The charge a power gains from the chains of a won level is the charge the profile keeps.
TEST(ProgressSmoke, APowersChargeGainedOnAWonLevelIsInTheSavedProfile) {
    using FPU = scenes::FPUSystem::FPU;
    Game g("progress-charge");
    User& player = smoke::activePlayer(g.game, "Cato");
    player.setFPUAvailable(FPU::BLADE);
    player.setFPUFill(FPU::BLADE, 0);
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());
    const levels::LevelTrace trace = Game::traceOf("1-8");
    scenes::SceneBoard* scene = g.enter(1, 8, trace.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    auto& gauge =
        scene->getBoardHub()->getBoardUI()->get<scenes::ui::ComponentFillablePowerUp>(Game::ComponentType::FPU_BLADE);
    g.play(*scene, trace);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    g.victoryWindow(*scene);
    const int charge = gauge.getFill();
    ASSERT_GT(charge, 0) << "the chains charged nothing";
    const platform::json::Value saved = g.data.profile("Cato");
    const platform::json::Value* fills = saved.find("fpuFill");
    ASSERT_NE(fills, nullptr) << g.data.profileText();
    ASSERT_GT(fills->asArray().size(), static_cast<std::size_t>(FPU::BLADE.ordinal())) << g.data.profileText();
    EXPECT_EQ(fills->asArray()[static_cast<std::size_t>(FPU::BLADE.ordinal())].asInt(), charge) << g.data.profileText();
}

TEST(ProgressSmoke, MonstersFelledOnAWonColumnLevelAreCounted) {
    Game g("progress");
    smoke::activePlayer(g.game, "Veda");
    const levels::LevelTrace trace = Game::traceOf("1-5");
    scenes::SceneBoard* scene = g.enter(1, 5, trace.seed);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
    const scenes::EnemyFloaterSystem* column = scene->getBoardHub()->getEnemyFloaterSystem();
    ASSERT_NE(column, nullptr);
    g.play(*scene, trace);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(column->getAliveCount(), 0);
    const int felled = column->getTotalCount();
    ASSERT_GT(felled, 0);
    g.victoryWindow(*scene);
    EXPECT_EQ(g.active().getMonstersDestroyed(), felled);
    EXPECT_EQ(storedCount(g.data.profile("Veda"), "monstersDestroyed"), felled) << g.data.profileText();
    // The won battle ends on the column's own music, in place of the level's.
    const auto& music = dynamic_cast<const zoltra::app::audio::MusicPlayer&>(g.game.getHub().getMusicPlayer());
    EXPECT_THAT(music.getCurrentMusic(), ::testing::HasSubstr("column-win")) << music.getCurrentMusic();
}

// The real board counts each turn's cascades afresh, as the rules do: the stored solution of 1-8,
// whose gravity makes the board cascade, played in the real game and headless leaves one count.
TEST(ProgressSmoke, TheCascadesOfAWonLevelAreCountedInTheSavedProfileAsTheRulesCountThem) {
    const levels::LevelTrace trace = Game::traceOf("1-8");
    const std::filesystem::path file = smoke::LEVELS / "1-8.json";
    HeadlessLevel headless(LevelQyr::read(FileHandle(file)), file.string(), {1, 8}, static_cast<std::uint64_t>(trace.seed));
    levels::TracePlayer replay(trace);
    ASSERT_EQ(levels::runLevel(headless, replay, trace.turns + 1).end, levels::RunOutcome::End::WIN);
    const int cascades = headless.host().cascades;
    ASSERT_GT(cascades, 0) << "the solution makes no cascade to count";

    Game g("progress-cascades");
    smoke::activePlayer(g.game, "Oriel");
    scenes::SceneBoard* scene = g.enter(1, 8, trace.seed);
    ASSERT_NE(scene, nullptr);
    g.play(*scene, trace);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    g.victoryWindow(*scene);
    EXPECT_EQ(storedCount(g.data.profile("Oriel"), "cascades"), cascades) << g.data.profileText();
}

// The interface stage stays for the chapter's levels: the window of the second win is built anew
// over it, and still asks for a pick rather than tell what the first pick held.
TEST(ProgressSmoke, TheSecondWinOfAChapterOpensAFreshVictoryWindow) {
    Game g("progress-second-win");
    g.player("Oda");
    std::string firstCaption;
    for (const int sublevel : {1, 2}) {
        SCOPED_TRACE(sublevel);
        const levels::LevelTrace trace = Game::traceOf("1-" + std::to_string(sublevel));
        scenes::SceneBoard* scene = g.enter(1, sublevel, trace.seed);
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->getBoardHub(), nullptr) << scene->getProblem();
        g.play(*scene, trace);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        auto& window = g.victoryWindow(*scene);
        const std::string ask = scene->getInterface()->getHost().message(scenes::ui::hud::MSG_VICTORY_PICK);
        EXPECT_EQ(std::string(window.getSlotCaption().getText()), ask);
        EXPECT_FALSE(window.isSlotPicked());
        EXPECT_EQ(window.getYourTime().getGlyphLayout().lineCount(), 1) << window.getYourTime().getText();
        if (sublevel == 2) g.shot("progress-1-2-second-window");
        g.pickCasket(window);
        EXPECT_NE(std::string(window.getSlotCaption().getText()), ask);
        if (sublevel == 1) g.shot("progress-1-1-picked");
    }
}
