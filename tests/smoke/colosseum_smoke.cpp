// The colosseum as a developer reaches it, under Xvfb through the test driver: Control+O on a
// board of a build with cheats opens it; the buttons carry their marks (won, open, unseen, locked);
// pointing at a locked champion shows why and leaving it hides that; choosing a champion flies its
// crest to the preview with its name and energy; the fight opens that battle's board, which shows
// the box refusing the boss battle. A build without cheats has no such key. Screens are saved in
// <build dir>/screenshots/colosseum-*.png.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneArguments.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/colosseum/SceneColosseum.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using scenes::ColosseumPicker;
using scenes::SceneColosseum;
using Marks = ColosseumPicker::Marks;

namespace {


// A levels folder of the run's own: a level to start on and the third champion's fight.
struct LevelsFolder {
    fs::path root = fs::temp_directory_path() / ("tessaria-colosseum-levels-" + std::to_string(::getpid()));
    LevelsFolder() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy_file(smoke::FIXTURES / "levels" / "standard.json", root / "1-1.json");
        fs::copy_file(smoke::FIXTURES / "levels" / "3-12.json", root / "3-12.json");
    }
    ~LevelsFolder() { fs::remove_all(root); }
    LevelsFolder(const LevelsFolder&) = delete;
    LevelsFolder& operator=(const LevelsFolder&) = delete;
};

// The run's own levels folder, made before the game that reads it.
struct Levels {
    LevelsFolder levels;
};

struct Game : Levels, smoke::MenuRun {
    explicit Game(bool cheats) : MenuRun("colosseum", smoke::configOf(cheats, smoke::RESOURCES, levels.root)) {}
    void click(const platform::scene::Actor& actor) { Run::click(actor, 2); }
    void pointAt(const platform::scene::Actor& actor) {
        const auto centre = actor.localToStageCoordinates({actor.getWidth() / 2, actor.getHeight() / 2});
        const auto at = actor.getStage()->stageToScreenCoordinates(centre);
        driver->moveTo(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
        driver->step(2, smoke::FRAME);
    }
};

} // namespace

TEST(ColosseumSmoke, ControlOOnABoardOpensTheColosseumWhoseFightOpensTheChampionsBoard) {
    Game g(true);
    User& ada = g.player("Ada");
    for (int battle : {1, 2, 3, 5}) ada.setColosseumAvailable(battle);
    ada.setGotCompletedColosseumBattle(1);
    ada.setGotCompletedColosseumBattle(2);
    ASSERT_TRUE(g.game.getHub().getUsers()->saveAll());

    g.playFirstLevel();
    g.pressWithControl(platform::app::Key::O);
    ASSERT_TRUE(g.waitFor(SceneNames::COLOSSEUM));
    SceneColosseum& colosseum = g.running<SceneColosseum>();
    g.driver->step(30, smoke::FRAME);

    // Won, won, open, unseen, locked; the rest unseen.
    EXPECT_EQ(colosseum.shownMarks(1), (Marks{false, false, true}));
    EXPECT_EQ(colosseum.shownMarks(2), (Marks{false, false, true}));
    EXPECT_EQ(colosseum.shownMarks(3), (Marks{false, false, false}));
    EXPECT_EQ(colosseum.shownMarks(4), (Marks{true, false, false}));
    EXPECT_EQ(colosseum.shownMarks(5), (Marks{false, true, false}));
    for (int battle = 6; battle <= 20; ++battle) EXPECT_EQ(colosseum.shownMarks(battle), (Marks{true, false, false}));
    EXPECT_EQ(colosseum.getPlayerEnergy().getTextAsString(), "Your energy: 1000");
    EXPECT_FALSE(colosseum.getFightButton().isVisible());
    g.shot("colosseum");

    // Pointing at the locked fifth shows why, 81 left of and 135 above its corner; a click there
    // chooses nothing; leaving it hides the box.
    auto& fifth = colosseum.getButton(5);
    g.pointAt(fifth);
    ASSERT_TRUE(colosseum.getMsgBox().isVisible());
    EXPECT_TRUE(colosseum.getMsgLabel().isVisible());
    EXPECT_FLOAT_EQ(colosseum.getMsgBox().getX(), fifth.getX() - 81);
    EXPECT_FLOAT_EQ(colosseum.getMsgBox().getY(), fifth.getY() + 135);
    g.shot("colosseum-locked");
    g.click(fifth);
    EXPECT_EQ(colosseum.getBattleEntry(), ColosseumPicker::BattleTable::_NONE);
    g.pointAt(colosseum.getButton(4));
    EXPECT_FALSE(colosseum.getMsgBox().isVisible());
    EXPECT_FALSE(colosseum.getMsgLabel().isVisible());

    // The unseen fourth cannot be chosen either; the open third can, and its crest flies in.
    g.click(colosseum.getButton(4));
    EXPECT_EQ(colosseum.getBattleEntry(), ColosseumPicker::BattleTable::_NONE);
    g.click(colosseum.getButton(3));
    EXPECT_EQ(colosseum.getBattleEntry(), ColosseumPicker::BattleTable::_C3);
    EXPECT_TRUE(colosseum.getBig(3).isVisible());
    EXPECT_FALSE(colosseum.getFightButton().isVisible());
    g.driver->step(30, smoke::FRAME);
    EXPECT_TRUE(colosseum.getFightButton().isVisible());
    EXPECT_FLOAT_EQ(colosseum.getBig(3).getX(), SceneColosseum::PREVIEW_X);
    EXPECT_FLOAT_EQ(colosseum.getBig(3).getY(), SceneColosseum::PREVIEW_Y);
    EXPECT_FLOAT_EQ(colosseum.getBig(3).getScaleX(), SceneColosseum::PREVIEW_SCALE);
    const auto& entry = ColosseumPicker::BattleTable::_C3;
    EXPECT_FALSE(colosseum.getEnemyName().getTextAsString().empty());
    EXPECT_EQ(colosseum.getEnemyEnergy().getTextAsString(),
              "Energy " + std::to_string(entry.getMaxEnergy()) + ", minions " +
                  std::to_string(entry.getMinions().count()));
    g.driver->step(20, smoke::FRAME);
    g.shot("colosseum-preview");

    // The fight opens board 3, level 12, which refuses the boss battle in its box.
    g.click(colosseum.getFightButton());
    ASSERT_TRUE(g.waitFor(SceneNames::board(3)));
    auto& board = g.running<scenes::SceneBoard>();
    EXPECT_EQ(board.getBoardHub(), nullptr);
    const scenes::MessageBoxExt* box = board.getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("Level 3-12")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("boss")) << text;
    g.driver->step(30, smoke::FRAME);
    g.shot("colosseum-fight-refused");
}

TEST(ColosseumSmoke, WithoutCheatsControlOLeavesTheBoardWhereItIs) {
    Game g(false);
    g.player("Bo");
    g.playFirstLevel();
    g.pressWithControl(platform::app::Key::O);
    g.driver->step(60, smoke::FAST);
    EXPECT_TRUE(g.shown(SceneNames::board(1)));
}
