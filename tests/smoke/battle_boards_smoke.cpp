// The shipped battle boards as a player meets them, under Xvfb through the test driver: the pit
// on a first visit, with its welcome tip, and at its hardest after ten won pit battles, with four
// enemies, six enemy turns and holes in its floor; and a colosseum board beyond the chapters,
// which the board refuses in its box over the great arena. Screenshots go to
// <build dir>/screenshots/pit-first-visit.png, pit-hardest.png and colosseum-arena-refused.png.

#include "TestPaths.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using T = scenes::ui::BoardUI::ComponentType;

namespace {


// Opens shipped boards for players with different records and checks what the scene built from
// them. The player has to be made active, and any won battles recorded, before the board is
// played, because the pit's enemies and holes are settled while it loads. The two pit tests use
// the same level file, so the differences between them come from the player's record. The last
// test takes the refusal path, where the scene has no board hub and shows its problem in a message
// box instead.
struct Game : smoke::MenuRun {
    Game() : MenuRun("battle-boards") {}
};

// A hole is a cell that is invisible on the board although the level file does not list it as
// hidden. A cell the file hides adds 0, and one taken out while the pit was built adds 1.
int holesOf(scenes::BoardHub& hub, const LevelQyr& level) {
    int holes = 0;
    for (const auto* cell : hub.models().board->getAllHexagons())
        holes += !cell->isVisible() && !level.hidden.contains(cell->getRow(), cell->getCol());
    return holes;
}

} // namespace

TEST(BattleBoardsSmoke, ThePitWelcomesANewcomerWithItsTipAndAnEasyColumn) {
    Game g;
    smoke::activePlayer(g.game, "Newcomer");
    // The file is read a second time, apart from the scene, to have the level's own hidden cells
    // to compare with.
    const LevelQyr pit = LevelQyr::read(FileHandle(smoke::LEVELS / "100-1.json"));
    scenes::SceneBoard& scene = g.play(smoke::LEVELS / "100-1.json", SceneNames::PIT_CHAPTER, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    // The hub is null when a board is refused; the scene's problem text then tells why.
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->getTotalCount(), 2);
    EXPECT_EQ(holesOf(*hub, pit), 0);
    // Waits for the start for at most 600 frames, about 10 s, and fails the test if it never
    // comes.
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
    g.driver->step(60, smoke::FRAME);
    auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
    // Asserted before the text is read, so the checks below speak of the one welcome tip.
    ASSERT_EQ(tips.getBoxCount(), 1);
    EXPECT_TRUE(tips.getGroup().isVisible());
    const std::string text(tips.getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("pit")) << text;
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("tip."))) << text;
    g.shot("pit-first-visit");
}

TEST(BattleBoardsSmoke, ThePitAtItsHardestHasFourEnemiesSixTurnsAndHolesButNoTip) {
    Game g;
    User& veteran = smoke::activePlayer(g.game, "Veteran");
    // The wins go in before the board is played; recorded afterwards they could not change the
    // column or the holes.
    for (int won = 0; won < 10; ++won) veteran.setGotCompletedPitBattle();
    const LevelQyr pit = LevelQyr::read(FileHandle(smoke::LEVELS / "100-1.json"));
    scenes::SceneBoard& scene = g.play(smoke::LEVELS / "100-1.json", SceneNames::PIT_CHAPTER, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    scenes::EnemyFloaterSystem* column = hub->models().enemyFloaterSystem.get();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->getTotalCount(), 4);
    EXPECT_EQ(column->getMaxPlayerTurns(), 3);
    const int holes = holesOf(*hub, pit);
    // The same file gives a newcomer no holes at all, so any found here come from the ten wins.
    EXPECT_GT(holes, 0);
    EXPECT_LE(holes, 12);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->hasStarted(); }, 600, smoke::FRAME));
    g.driver->step(180, smoke::FRAME);
    EXPECT_TRUE(column->isActive());
    auto& counter = scene.getInterface()->get<scenes::ui::ComponentPitCounter>(T::PIT_COUNTER);
    EXPECT_TRUE(counter.getCounter().isVisible());
    EXPECT_EQ(std::string(counter.getCounter().getText()), "6");
    auto& tips = scene.getInterface()->get<scenes::ui::ComponentMultiBox>(T::MULTI_BOX);
    EXPECT_FALSE(tips.getGroup().isVisible()) << "the welcome is for a first visit only";
    // With no tip on screen the board must be ready for the player's first move.
    EXPECT_TRUE(hub->isWaitingForClick());
    // The pit's victories plate stands clear of the four portraits and of the goal panel.
    auto& plates = scene.getInterface()->get<scenes::ui::ComponentTopBar>(T::TOP_BAR);
    ASSERT_TRUE(plates.getPitVictories().isVisible());
    // The expected number is taken from the player and not written as 10, so the plate is compared
    // with the record itself.
    EXPECT_EQ(std::string(plates.getVictoriesCount().getText()), std::to_string(veteran.getCompletedPitBattles()))
        << "the plate counts the pit battles the player has won";
    auto* plate = plates.getPitVictories().findActor("imgPitBack");
    ASSERT_NE(plate, nullptr);
    // Both boxes are measured on the stage, since the plate and the goal panel sit in different
    // groups and their own coordinates could not be compared.
    const smoke::layout::Box pitPlate = smoke::layout::stageBox(*plate);
    const platform::scene::Actor* goalPanel = nullptr;
    // The panel is looked for on each stage in turn, and the search ends at the first one that has
    // it.
    for (std::size_t i = 0; i < scene.getStages().size() && goalPanel == nullptr; ++i)
        goalPanel = scene.getStages().at(i).getRoot().findActor(scenes::ui::hud::IMG_GOAL_REFERENCE_BAR);
    ASSERT_NE(goalPanel, nullptr);
    EXPECT_FALSE(pitPlate.intersects(smoke::layout::stageBox(*goalPanel)))
        << "the plate " << pitPlate << " over the goal panel " << smoke::layout::stageBox(*goalPanel);
    auto& portraits = scene.getInterface()->get<scenes::ui::ComponentEnemyFloater>(T::ENEMY_FLOATER);
    // Without this the loop below could pass by running over no portraits.
    ASSERT_EQ(portraits.getVisualCount(), 4);
    for (int view = 0; view < portraits.getVisualCount(); ++view) {
        const smoke::layout::Box portrait = smoke::layout::stageBox(*portraits.getVisual(view).imgAvatar);
        EXPECT_FALSE(pitPlate.intersects(portrait)) << "the plate " << pitPlate << " over portrait " << view << " " << portrait;
    }
    g.shot("pit-hardest");
}

TEST(BattleBoardsSmoke, AColosseumBoardBeyondTheChaptersIsRefusedInItsBoxOverTheArena) {
    Game g;
    smoke::activePlayer(g.game, "Champion");
    scenes::SceneBoard& scene = g.play(smoke::LEVELS / "14-12.json", 14, 12);
    // A missing hub is the expected result here, unlike in the pit tests: the scene exists, but no
    // board was built.
    EXPECT_EQ(scene.getBoardHub(), nullptr);
    EXPECT_THAT(scene.getProblem(), ::testing::HasSubstr("boss:37")) << scene.getProblem();
    const scenes::MessageBoxExt* box = scene.getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    // The box must name both the cause and the board, so that the refusal can be understood from
    // the screen alone.
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("boss")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("14-12")) << text;
    g.driver->step(30, smoke::FRAME);
    g.shot("colosseum-arena-refused");
}
