// The level lab's scene as a developer drives it, under Xvfb through the test driver: entered by
// its identifier, it makes a random level (G), solves it (T), saves it with its solution (S) in
// the lab's own levels folder of the data folder, steps the numbers with the arrow keys (never
// below 0), reads the saved level back (R) and plays that copy on its board (P). A screenshot of
// the lab after the solve is saved in <build dir>/screenshots/lab.png.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperLabel.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/lab/SceneTurk.h"
#include "game/turk/TurkSolution.h"
#include "platform/app/Keys.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using platform::app::Key;

namespace {


} // namespace

TEST(LabSmoke, MakesSolvesAndSavesALevelWithItsSolution) {
    smoke::Run run("lab");
    auto& game = run.game;
    platform::app::TestDriver& driver = *run.driver;
    auto& scenes = game.getHub().getScenes();
    ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU, 600));
    scenes.getGraph().gotoScene(SceneNames::LAB);
    ASSERT_TRUE(run.waitFor(SceneNames::LAB, 600));
    driver.step(20);
    auto* lab = dynamic_cast<scenes::SceneTurk*>(scenes.getRunningScene());
    ASSERT_NE(lab, nullptr);
    auto& info = lab->w<zoltra::widgets::SuperLabel>(scenes::SceneTurk::HELPER_INFO_NAME);
    auto& terminal = lab->w<zoltra::widgets::SuperLabel>(scenes::SceneTurk::TERMINAL_NAME);
    EXPECT_EQ(info.getText(), "Level 0, sublevel 0");
    const FileHandle levels = lab->getFolders().levels;
    EXPECT_EQ(levels.parent().path(), fs::path(game.getHub().getUserDataDirectory().path()) / "lab");
    EXPECT_TRUE(levels.isDirectory());

    // Down and Left at 0 stay at 0; Up twice and Right once make level 2, sublevel 1.
    for (Key key : {Key::Down, Key::Left, Key::Up, Key::Up, Key::Right}) {
        driver.tapKey(key);
        driver.step();
    }
    EXPECT_EQ(lab->getLevel(), 2);
    EXPECT_EQ(lab->getSublevel(), 1);
    EXPECT_EQ(info.getText(), "Level 2, sublevel 1");

    // A random level, solved until a run is won (each T is one run of up to 300 plays).
    driver.tapKey(Key::G);
    driver.step();
    EXPECT_THAT(terminal.getText(), ::testing::HasSubstr("a random level of")) << terminal.getText();
    for (int tries = 0; tries < 20 && lab->getLab().getVictories() == 0; ++tries) {
        driver.tapKey(Key::T);
        driver.step();
    }
    ASSERT_GT(lab->getLab().getVictories(), 0) << terminal.getText();
    EXPECT_THAT(terminal.getText(), ::testing::HasSubstr("1 won")) << terminal.getText();
    driver.step(10);
    driver.screenshot(FileHandle(smoke::SHOTS / "lab.png"));

    driver.tapKey(Key::S);
    driver.step();
    const FileHandle level = levels.child("2-1.json");
    const FileHandle solution = levels.child("2-1-sol.json");
    ASSERT_TRUE(level.exists());
    ASSERT_TRUE(solution.exists());
    EXPECT_EQ(turk::TurkSolution::read(solution).victories, 1);
    EXPECT_THAT(terminal.getText(), ::testing::HasSubstr("with its solution")) << terminal.getText();

    // Read back: the same level, its solution kept by a second save.
    const std::string text = level.readText();
    driver.tapKey(Key::R);
    driver.step();
    EXPECT_EQ(lab->getLab().getLevel().toText(), text);
    driver.tapKey(Key::S);
    driver.step();
    EXPECT_TRUE(solution.exists());

    // A batch: a definition file not named by a number is refused, naming it, before anything is
    // written; with a good one the batch writes its first run folder.
    const FileHandle definitions = lab->getFolders().definitions;
    definitions.child("easy.json").writeText("{}");
    driver.tapKey(Key::A);
    driver.step();
    EXPECT_THAT(terminal.getText(), ::testing::HasSubstr("easy.json")) << terminal.getText();
    EXPECT_TRUE(lab->getFolders().output.list().empty());
    definitions.child("easy.json").remove();
    turk::TurkLab2::Definition definition;
    definition.setDefault();
    definition.count = 1;
    definition.maxRuns = 2;
    definitions.child("4.json").writeText(definition.toText());
    driver.tapKey(Key::A);
    driver.step();
    EXPECT_THAT(terminal.getText(), ::testing::HasSubstr("batch done")) << terminal.getText();
    EXPECT_TRUE(lab->getFolders().output.child("run-1").isDirectory());

    // P leaves for the board of those numbers, played from the lab's copy that S saved (the
    // random level), not from the game's 2-1.
    auto& users = *game.getHub().getUsers();
    users.createPlayer("Lab");
    users.setActiveUser("Lab");
    const std::string saved = level.readText();
    ASSERT_NE(saved, FileHandle(smoke::RESOURCES / "levels" / "2-1.json").readText());
    driver.tapKey(Key::P);
    EXPECT_TRUE(run.waitFor(SceneNames::boardContext(2), 600));
    const auto& board = game.getSceneArguments().board;
    EXPECT_EQ(board.level, 2);
    EXPECT_EQ(board.sublevel, 1);
    EXPECT_EQ(board.problem, "");
    EXPECT_EQ(board.data.toText(), saved);
}
