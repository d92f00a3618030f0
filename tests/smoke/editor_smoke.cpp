// The board editor as a developer drives it, under Xvfb through the test driver, in the cheat
// configuration on a levels folder of the run's own: a fixture level is played, Control+E opens the
// editor, keys and clicks read the level, add a row, lay a cover token, an initial scale and a
// restriction, set a hidden token and a collect goal in their dialogs (the goal dialog's Apply
// saves); the saved file differs from the fixture in exactly those members, Shift+P plays it, and
// the folder holds no other new file. Without cheats Control+E leaves the board where it is.
// Screens with each dialog open go to <build dir>/screenshots/editor-*.png. The editor's own lines
// stand clear of the board and on the screen with a long warning in them, the token names stand
// whole in their list, and the settings dialog leaves a wide board's columns in sight.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperLabel.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/editor/SceneBoardEdit.h"
#include "platform/app/Keys.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/SelectBox.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using platform::app::Key;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;

namespace {


// The level the run plays and edits: a collect goal, two tokens, a hidden cell, a play chain.
const char* const FIXTURE = R"({
  rows: 9, cols: 7,
  goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: ANY, requiredCount: 12}],
  playChainDescription: {type: PLAYCHAIN_3_FROM_4, feed: RANDOM, morphology: STANDARD},
  triggers: {hexagons: [
    {row: 4, col: 2, value: {class: tessaria.boards.Trigger, value: CHEST}},
    {row: 6, col: 4, value: {class: tessaria.boards.Trigger, value: BLOCK}}
  ]},
  hidden: {set: [{first: {class: int, value: 8}, second: {class: int, value: 0}}]}
})";

struct LevelsFolder {
    fs::path root = fs::temp_directory_path() / ("tessaria-editor-levels-" + std::to_string(::getpid()));
    LevelsFolder() {
        fs::remove_all(root);
        fs::create_directories(root);
        FileHandle(root / "1-1.json").writeText(FIXTURE);
    }
    ~LevelsFolder() { fs::remove_all(root); }
    LevelsFolder(const LevelsFolder&) = delete;
    LevelsFolder& operator=(const LevelsFolder&) = delete;
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : fs::directory_iterator(root)) out.insert(entry.path().filename().string());
        return out;
    }
};

// The run's own levels folder, made before the game that reads it.
struct Levels {
    LevelsFolder levels;
};

struct Game : Levels, smoke::MenuRun {
    explicit Game(bool cheats) : MenuRun("editor", smoke::configOf(cheats, smoke::RESOURCES, levels.root)) {}
    void hold(std::initializer_list<Key> keys) {
        for (Key key : keys) driver->keyDown(key);
        driver->step(1, smoke::FRAME);
    }
    void release(std::initializer_list<Key> keys) {
        for (Key key : keys) driver->keyUp(key);
        driver->step(1, smoke::FRAME);
    }
    // A key tapped with others held.
    void press(Key key, std::initializer_list<Key> with) {
        hold(with);
        driver->tapKey(key);
        driver->step(2, smoke::FRAME);
        release(with);
    }
    // Until the editor's board has come in and takes clicks.
    bool waitForBoard(scenes::SceneBoardEdit& editor) {
        return driver->stepUntil(
            [&] {
                scenes::BoardHub* hub = editor.getBoardHub();
                return hub != nullptr && hub->hasStarted() && hub->isRunning() &&
                       hub->boardView().getTouchable() != platform::scene::Touchable::disabled &&
                       !hub->boardView().hasActions();
            },
            900, smoke::FAST, smoke::LOADING_PATIENCE);
    }
    // The editor Control E opens from the board, once its board takes clicks; nullptr if it does not.
    scenes::SceneBoardEdit* openEditor() {
        press(Key::E, {Key::ControlLeft});
        if (!waitFor(SceneNames::BOARD_EDITOR)) return nullptr;
        auto& editor = running<scenes::SceneBoardEdit>();
        return waitForBoard(editor) ? &editor : nullptr;
    }
    // A click on a cell of the editor's board with keys held.
    void clickCell(scenes::SceneBoardEdit& editor, int row, int col, std::initializer_list<Key> with) {
        Hexagon* cell = editor.getModel().board().getHexagon(row, col);
        ASSERT_TRUE(Hexagon::isPresent(cell)) << row << ", " << col;
        const auto* view = tessaria::views::HexagonView::of(cell);
        ASSERT_NE(view, nullptr);
        using D = tessaria::views::HexagonView::Dimensions;
        const auto centre = view->localToStageCoordinates({D::width / 2, D::boxHeight / 2});
        hold(with);
        smoke::clickAt(*driver, *view->getStage(), centre.x, centre.y, 2);
        release(with);
    }
    // A click on item `index` of a dialog's list.
    void clickItem(const platform::ui::List& list, int index) {
        const float y = list.getHeight() - (static_cast<float>(index) + 0.5f) * list.getItemHeight();
        const auto at = list.localToStageCoordinates({list.getWidth() / 2, y});
        smoke::clickAt(*driver, *list.getStage(), at.x, at.y, 2);
    }
};

int indexOf(const scenes::SceneBoardEdit& editor, Trigger trigger) {
    const auto& table = editor.getTriggerTable();
    return static_cast<int>(std::find(table.begin(), table.end(), trigger) - table.begin());
}

} // namespace

TEST(EditorSmoke, ControlEOpensTheEditorWhoseEditsSaveExactlyWhatWasDoneAndPlay) {
    Game g(true);
    smoke::activePlayer(g.game, "Eda");
    g.playFirstLevel();
    scenes::SceneBoardEdit* opened = g.openEditor();
    ASSERT_NE(opened, nullptr);
    auto& editor = *opened;
    scenes::BoardEditModel& model = editor.getModel();
    EXPECT_EQ(model.configuration.rows, 10);
    auto& info = editor.w<zoltra::widgets::SuperLabel>(scenes::SceneBoardEdit::HELPER_LABEL);
    EXPECT_THAT(info.getText(), ::testing::HasSubstr(scenes::BoardEditModel::MISSING_MARKER)) << info.getText();

    // Without Shift the keys are not the editor's; with it the numbers move to 1-1 and R reads.
    g.driver->tapKey(Key::Up);
    g.driver->step(2, smoke::FRAME);
    EXPECT_EQ(model.levelID, 0);
    g.press(Key::Up, {Key::ShiftLeft});
    g.press(Key::Right, {Key::ShiftLeft});
    EXPECT_EQ(model.levelID, 1);
    EXPECT_EQ(model.sublevelID, 1);
    EXPECT_THAT(info.getText(), ::testing::HasSubstr(scenes::BoardEditModel::CHANGED_MARKER)) << info.getText();
    g.press(Key::R, {Key::ShiftLeft});
    ASSERT_TRUE(g.waitForBoard(editor));
    ASSERT_EQ(model.configuration.rows, 9) << model.getMessage();
    EXPECT_EQ(model.board().getRows(), 9);
    EXPECT_THAT(info.getText(), ::testing::Not(::testing::HasSubstr(scenes::BoardEditModel::CHANGED_MARKER))) << info.getText();
    EXPECT_EQ(editor.getBoardHub()->board().getHexagon(4, 2)->getTrigger(), Trigger::CHEST);

    // A row on top, a cover token, an initial red scale, a green restriction.
    g.press(Key::Up, {Key::ShiftLeft, Key::ControlLeft});
    EXPECT_EQ(model.configuration.rows, 10);
    EXPECT_EQ(editor.getBoardHub()->boardView().getRows(), 10);
    g.driver->step(10, smoke::FRAME);
    g.clickCell(editor, 2, 2, {Key::C});
    EXPECT_EQ(model.board().getHexagon(2, 2)->getTrigger(), Trigger::COVER_GOAL);
    g.clickCell(editor, 3, 5, {Key::ControlRight, Key::R});
    EXPECT_EQ(model.board().getHexagon(3, 5)->getScaleKind(), ScaleKind::RED);
    g.clickCell(editor, 5, 3, {Key::AltLeft, Key::G});
    EXPECT_TRUE(model.board().getHexagon(5, 3)->isRestricted());

    // The token dialog, opened and closed: nothing changes.
    g.clickCell(editor, 6, 4, {Key::Escape});
    ASSERT_TRUE(editor.getTriggerDialog().isVisible());
    EXPECT_EQ(editor.getTriggerSelect().getSelected(), "BLOCK");
    g.driver->step(10, smoke::FRAME);
    g.shot("editor-token-dialog");
    {
        // Every token's name stands whole in the list, the five ARM_ARROW_ ones to their ends.
        const platform::ui::List& list = editor.getTriggerSelect();
        const auto* pane = dynamic_cast<const platform::ui::ScrollPane*>(list.getParent());
        ASSERT_NE(pane, nullptr);
        EXPECT_LE(list.getPrefWidth(), pane->getWidth() - pane->getScrollBarWidth())
            << "the longest token name is cut by the list's edge";
        EXPECT_TRUE(smoke::layout::stageBox(editor.getTriggerDialog()).contains(smoke::layout::stageBox(*pane)));
    }
    smoke::click(*g.driver, *editor.getTriggerButtons().close, 2);
    EXPECT_FALSE(editor.getTriggerDialog().isVisible());

    // A hidden skull under (7, 1), chosen in the hidden-token dialog.
    g.clickCell(editor, 7, 1, {Key::Escape, Key::ShiftLeft});
    ASSERT_TRUE(editor.getHiddenTriggerDialog().isVisible());
    g.clickItem(editor.getHiddenTriggerSelect(), indexOf(editor, Trigger::SKULL_GOAL));
    EXPECT_EQ(editor.getHiddenTriggerSelect().getSelected(), "SKULL_GOAL");
    g.driver->step(10, smoke::FRAME);
    g.shot("editor-hidden-token-dialog");
    smoke::click(*g.driver, *editor.getHiddenTriggerButtons().apply, 2);
    EXPECT_FALSE(editor.getHiddenTriggerDialog().isVisible());
    EXPECT_EQ(model.board().getHexagon(7, 1)->getHiddenTrigger(), Trigger::SKULL_GOAL);
    EXPECT_EQ(editor.getOutlined().count(model.board().getHexagon(7, 1)), 1u);
    auto& hidden = editor.w<zoltra::widgets::SuperLabel>(scenes::SceneBoardEdit::HIDDEN_TRIGGERS_LABEL);
    EXPECT_THAT(hidden.getText(), ::testing::HasSubstr("SKULL_GOAL")) << hidden.getText();

    // The goal dialog: a second collect goal typed after the first, then Apply, which saves.
    g.press(Key::E, {Key::ShiftLeft});
    ASSERT_TRUE(editor.getGoalDialog().isVisible());
    platform::ui::TextField& collect = editor.getCollectGoalsField();
    EXPECT_EQ(collect.getText(), "ANY*12~");
    smoke::click(*g.driver, collect, 2);
    g.driver->tapKey(Key::End);
    g.driver->type(U"RED*20~");
    g.driver->step(2, smoke::FRAME);
    EXPECT_EQ(collect.getText(), "ANY*12~RED*20~");
    // Typed with the dialog open, Shift and a letter are no editor command.
    g.press(Key::N, {Key::ShiftLeft});
    EXPECT_EQ(model.configuration.rows, 10);
    g.driver->step(10, smoke::FRAME);
    g.shot("editor-goal-dialog");
    smoke::click(*g.driver, *editor.getGoalButtons().apply, 2);
    EXPECT_FALSE(editor.getGoalDialog().isVisible());

    // The file differs from the fixture in exactly the members edited.
    const LevelQyr fixture = LevelQyr::parse(FIXTURE, "fixture");
    LevelQyr saved = LevelQyr::read(FileHandle(g.levels.root / "1-1.json"));
    EXPECT_EQ(g.levels.names(), std::set<std::string>{"1-1.json"});
    EXPECT_EQ(saved.rows, 10);
    EXPECT_TRUE(saved.triggers.contains(2, 2));
    ASSERT_EQ(saved.initialScaleSet.hexagons.size(), 1u);
    EXPECT_EQ(saved.initialScaleSet.hexagons[0].getScaleKind(), ScaleKind::RED);
    ASSERT_EQ(saved.restriction.hexagons.size(), 1u);
    EXPECT_EQ(saved.restriction.hexagons[0].getScaleKind(), ScaleKind::GREEN);
    ASSERT_EQ(saved.hiddenTriggers.hexagons.size(), 1u);
    EXPECT_EQ(saved.hiddenTriggers.hexagons[0].getTrigger(), Trigger::SKULL_GOAL);
    ASSERT_EQ(saved.goals.size(), 2u);
    EXPECT_EQ(saved.goals[1]->getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(saved.goals[1]->getRequiredScaleCount(), 20);
    saved.rows = fixture.rows;
    saved.triggers.remove(2, 2);
    saved.initialScaleSet = fixture.initialScaleSet;
    saved.restriction = fixture.restriction;
    saved.hiddenTriggers = fixture.hiddenTriggers;
    saved.goals.pop_back();
    EXPECT_EQ(saved.toText(), fixture.toText());

    // Shift+P plays the saved level on its chapter's board.
    g.press(Key::P, {Key::ShiftLeft});
    ASSERT_TRUE(g.waitFor(SceneNames::board(1)));
    g.driver->step(30, smoke::FRAME);
    auto& board = g.running<scenes::SceneBoard>();
    ASSERT_NE(board.getBoardHub(), nullptr) << board.getProblem();
    EXPECT_EQ(board.getBoardHub()->currentLevel().rows, 10);
    EXPECT_EQ(board.getBoardHub()->board().getHexagon(2, 2)->getTrigger(), Trigger::COVER_GOAL);
}

namespace {
// The editor's three lines of information, as they stand on its stage.
std::vector<zoltra::widgets::SuperLabel*> infoLines(scenes::SceneBoardEdit& editor) {
    return {&editor.w<zoltra::widgets::SuperLabel>(scenes::SceneBoardEdit::HELPER_LABEL),
            &editor.w<zoltra::widgets::SuperLabel>(scenes::SceneBoardEdit::HEXAGON_INFO_LABEL),
            &editor.w<zoltra::widgets::SuperLabel>(scenes::SceneBoardEdit::HIDDEN_TRIGGERS_LABEL)};
}
} // namespace

TEST(EditorSmoke, ItsLinesStandClearOfTheBoardAndItsSettingsOfAWideBoardsColumns) {
    Game g(true);
    FileHandle(g.levels.root / "1-2.json").writeText(FIXTURE);
    smoke::activePlayer(g.game, "Ines");
    g.playFirstLevel();
    scenes::SceneBoardEdit* opened = g.openEditor();
    ASSERT_NE(opened, nullptr);
    auto& editor = *opened;
    scenes::BoardEditModel& model = editor.getModel();
    g.press(Key::Up, {Key::ShiftLeft});
    g.press(Key::Right, {Key::ShiftLeft});
    g.press(Key::R, {Key::ShiftLeft});
    ASSERT_TRUE(g.waitForBoard(editor));
    g.clickCell(editor, 4, 2, {});
    // Saved over another level's file, the editor warns first: a long line, with the file's path.
    g.press(Key::Right, {Key::ShiftLeft});
    g.press(Key::S, {Key::ShiftLeft});
    g.driver->step(10, smoke::FRAME);
    auto& info = editor.w<zoltra::widgets::SuperLabel>(scenes::SceneBoardEdit::HELPER_LABEL);
    ASSERT_THAT(info.getText(), ::testing::HasSubstr("save again to replace it")) << info.getText();
    g.shot("editor-save-warning");
    const auto board = smoke::layout::stageBox(editor.getBoardHub()->boardView());
    const auto screen = smoke::layout::box(0, 0, 1920, 1200);
    for (zoltra::widgets::SuperLabel* line : infoLines(editor)) {
        const auto text = smoke::layout::textBox(*line);
        EXPECT_FALSE(text.intersects(board)) << line->getText() << " " << text << " over the board " << board;
        EXPECT_TRUE(screen.contains(text)) << line->getText() << " " << text << " leaves the screen";
    }
    EXPECT_FALSE(smoke::layout::textBox(*infoLines(editor)[0]).intersects(smoke::layout::textBox(*infoLines(editor)[1])));

    // Eleven columns on four rows: a board drawn at full size, wide enough to run under the dialog.
    for (int i = 0; i < 4; ++i) g.press(Key::Right, {Key::ShiftLeft, Key::ControlLeft});
    for (int i = 0; i < 5; ++i) g.press(Key::Down, {Key::ShiftLeft, Key::ControlLeft});
    ASSERT_EQ(model.configuration.cols, 11);
    ASSERT_EQ(model.configuration.rows, 4);
    g.driver->step(20, smoke::FRAME);
    g.press(Key::E, {Key::ShiftLeft});
    ASSERT_TRUE(editor.getGoalDialog().isVisible());
    g.driver->step(10, smoke::FRAME);
    const auto dialog = smoke::layout::stageBox(editor.getGoalDialog());
    const auto wide = smoke::layout::stageBox(editor.getBoardHub()->boardView());
    EXPECT_FALSE(dialog.intersects(wide)) << "the settings " << dialog << " cover the board " << wide;
    EXPECT_TRUE(screen.contains(dialog)) << dialog;
    EXPECT_TRUE(screen.contains(wide)) << wide;
    g.shot("editor-wide-board-settings");
    // An open drop-down list stands over the rows beneath it, on a ground of its own.
    std::vector<platform::ui::SelectBox*> selects;
    for (platform::scene::Actor* child : editor.getGoalDialog().getChildren())
        if (auto* select = dynamic_cast<platform::ui::SelectBox*>(child)) selects.push_back(select);
    ASSERT_GE(selects.size(), 3u);
    smoke::click(*g.driver, *selects[1], 2);
    g.driver->step(20, smoke::FRAME);
    ASSERT_TRUE(selects[1]->isListShown());
    const auto dropDown = smoke::layout::stageBox(selects[1]->getScrollPane());
    EXPECT_TRUE(dropDown.intersects(smoke::layout::stageBox(*selects[0])) ||
                dropDown.intersects(smoke::layout::stageBox(*selects[2])))
        << "the list opens over a neighbouring row, which the screenshot shows hidden";
    g.shot("editor-dropdown");
    selects[1]->hideList();
    g.driver->step(5, smoke::FRAME);
    smoke::click(*g.driver, *editor.getGoalButtons().close, 2);
    EXPECT_FALSE(editor.getGoalDialog().isVisible());
    const auto back = smoke::layout::stageBox(editor.getBoardHub()->boardView());
    EXPECT_NEAR((back.left + back.right) / 2, 960, 1) << "the board comes back to the middle";
}

TEST(EditorSmoke, WithoutCheatsControlELeavesTheBoardWhereItIs) {
    Game g(false);
    smoke::activePlayer(g.game, "Bo");
    g.playFirstLevel();
    g.press(Key::E, {Key::ControlLeft});
    g.driver->step(60, smoke::FAST);
    EXPECT_TRUE(g.shown(SceneNames::board(1)));
}
