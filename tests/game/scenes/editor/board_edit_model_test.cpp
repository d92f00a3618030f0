/*
 * Drives the level editor's model through clicks, keys and dialog values, and checks the board,
 * the level record and the files it writes. The model keeps the same level twice, as cells on a
 * board and as lists in its configuration, and many tests check that an edit leaves the two in
 * agreement. Saving gathers the board into the record and writes it under the current level
 * numbers; reading goes the other way and remembers which numbers were read. That memory decides
 * when a save needs a second press and where an applied dialog goes. The later tests cover the
 * text forms and item indices that the dialogs exchange with the record.
 */
#include "TestPaths.h"
#include "game/scenes/editor/BoardEditModel.h"
#include "game/levelfile/BoardEditText.h"
#include "game/levels/LevelBuilder.h"

#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/Hexagon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tessaria6::LevelQyr;
using tessaria6::scenes::BoardEditModel;
using tessaria::boards::Goal;
using tessaria::boards::GoalCollect;
using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::generators::GeneratorType;
using Key = platform::app::Key;
namespace Text = tessaria6::BoardEditText;

// A folder of its own for each test, deleted with the object. The model gets only the levels
// folder inside it, so what a save leaves behind can be checked by listing names.
struct Scratch {
    fs::path path;
    Scratch() {
        static int counter = 0;
        // The process id keeps test programs running at the same time apart, and the counter
        // separates several objects within one process.
        path = fs::temp_directory_path() / ("tessaria-editor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so remains of an earlier run that ended without its
        // destructor are cleared first.
        fs::remove_all(path);
        fs::create_directories(path / "levels");
    }
    ~Scratch() { fs::remove_all(path); }
    platform::FileHandle levels() const { return platform::FileHandle(path / "levels"); }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : fs::directory_iterator(path / "levels")) out.insert(entry.path().filename().string());
        return out;
    }
};

BoardEditModel::Held holding(std::set<Key> keys) {
    // The set is moved into the closure, so the returned function owns its keys and may outlive
    // the caller's argument.
    return [keys = std::move(keys)](Key key) { return keys.count(key) > 0; };
}

// The order of the members matters: the context is built on the random source, and the model on
// the context and the scratch folder. Destruction runs the other way, so the model is gone before
// its folder is deleted.
struct Editor : ::testing::Test {
    platform::Random random{7};
    tessaria::boards::BoardContext context{random};
    Scratch scratch;
    BoardEditModel model{context, scratch.levels()};

    Hexagon& cell(int row, int col) {
        Hexagon* h = model.board().getHexagon(row, col);
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // a result. A missing cell is therefore reported with its position by an EXPECT.
        EXPECT_TRUE(Hexagon::isPresent(h)) << row << "," << col;
        return *h;
    }
    // Left Shift is held by default because the editor ignores keys pressed without Shift. A test
    // that passes its own set must include a Shift key itself.
    bool key(Key k, std::set<Key> held = {Key::ShiftLeft}) { return model.keyDown(k, holding(std::move(held))); }
    void click(int row, int col, std::set<Key> held) { model.hexagonClicked(cell(row, col), holding(std::move(held))); }
    // Looks in the record's list and not at the board, so a test can tell a token set on the cell
    // from one that is also listed. With two entries for a cell the first one counts.
    std::optional<Trigger> entry(int row, int col) const {
        for (const auto& t : model.configuration.triggers)
            if (t.row == row && t.col == col) return t.getTrigger();
        return std::nullopt;
    }
    // Writes to the disk behind the model's back, so the numbers the model remembers as last read
    // stay as they were.
    void writeLevel(const std::string& name, const std::string& text) {
        platform::FileHandle(scratch.path / "levels" / name).writeText(text);
    }
};

// A present cell of the default board, away from the edges.
constexpr int R = 4, C = 2;

// Which keys win matters as much as what each does. With V and X both held only V acts: the cell
// turns invisible and stays playable. Left Control with a colour sets a capture goal in that
// colour, adding left Alt makes it a coloured minion goal, and neither sets a restriction although
// left Alt alone would.
TEST_F(Editor, EachHeldKeyOfAClickActsOnTheCellAndTheRecord) {
    struct Case {
        std::set<Key> held;
        bool visible, playable;
        // The token, scale and restriction are read from the cell after the click. The two Control
        // keys differ here: left Control with B leaves a capture goal on a blue scale, while right
        // Control with O leaves an orange scale and no token.
        Trigger token;
        ScaleKind scale, restriction;
        // The record's side of the token. It is nullopt where the cell ends with the default
        // token, because a default token is not listed.
        std::optional<Trigger> entry;
    };
    const ScaleKind none = ScaleKind::NONE;
    // Every case starts on a cell holding a red scale and a skull listed in the record.
    const Case cases[] = {
        {{}, true, true, Trigger::SKULL_GOAL, ScaleKind::RED, none, Trigger::SKULL_GOAL},
        {{Key::V}, false, true, Trigger::SKULL_GOAL, ScaleKind::RED, none, Trigger::SKULL_GOAL},
        {{Key::X}, true, false, Trigger::SKULL_GOAL, ScaleKind::RED, none, Trigger::SKULL_GOAL},
        {{Key::V, Key::X}, false, true, Trigger::SKULL_GOAL, ScaleKind::RED, none, Trigger::SKULL_GOAL},
        {{Key::D}, true, true, Trigger::DEFAULT, ScaleKind::RED, none, std::nullopt},
        {{Key::C}, true, true, Trigger::COVER_GOAL, ScaleKind::RED, none, Trigger::COVER_GOAL},
        {{Key::F}, true, true, Trigger::FLOWER_GOAL, ScaleKind::RED, none, Trigger::FLOWER_GOAL},
        {{Key::ControlLeft, Key::B}, true, true, Trigger::CAPTURE_GOAL, ScaleKind::BLUE, none, Trigger::CAPTURE_GOAL},
        {{Key::ControlLeft, Key::AltLeft, Key::G}, true, true, Trigger::COLORED_MINION_GOAL, ScaleKind::GREEN, none,
         Trigger::COLORED_MINION_GOAL},
        {{Key::ControlLeft}, true, true, Trigger::DEFAULT, none, none, std::nullopt},
        {{Key::ControlLeft, Key::ShiftLeft, Key::A}, true, true, Trigger::CAPTURE_GOAL, ScaleKind::ANY, none,
         Trigger::CAPTURE_GOAL},
        {{Key::ControlRight, Key::O}, true, true, Trigger::DEFAULT, ScaleKind::ORANGE, none, std::nullopt},
        {{Key::ControlRight}, true, true, Trigger::DEFAULT, none, none, std::nullopt},
        {{Key::AltLeft, Key::M}, true, true, Trigger::SKULL_GOAL, ScaleKind::RED, ScaleKind::MAGENTA, Trigger::SKULL_GOAL},
        {{Key::AltLeft, Key::ShiftLeft, Key::P}, true, true, Trigger::SKULL_GOAL, ScaleKind::RED, ScaleKind::PINK,
         Trigger::SKULL_GOAL},
        // Colour keys are tested in their order: R before B.
        {{Key::AltLeft, Key::B, Key::R}, true, true, Trigger::SKULL_GOAL, ScaleKind::RED, ScaleKind::RED,
         Trigger::SKULL_GOAL},
    };
    for (const Case& c : cases) {
        // A new board and record for each row, since otherwise the V and X toggles of one row
        // would carry over into the next.
        model.createEmptyBoard();
        Hexagon& h = cell(R, C);
        h.take(ScaleKind::RED);
        // Setting the cell directly bypasses the record, so the skull is added to the list by hand
        // on the next line.
        h.setTrigger(Trigger::SKULL_GOAL);
        model.configuration.triggers.add(R, C, Trigger::SKULL_GOAL);
        model.hexagonClicked(h, holding(c.held));
        SCOPED_TRACE(h.toString());
        EXPECT_EQ(h.isVisible(), c.visible);
        EXPECT_EQ(h.isPlayable(), c.playable);
        EXPECT_EQ(h.getTrigger(), c.token);
        EXPECT_EQ(h.getScaleKind(), c.scale);
        EXPECT_EQ(h.getRestriction(), c.restriction);
        EXPECT_EQ(entry(R, C), c.entry);
        // The entry lookup stops at the first match and would miss an old skull left beside the
        // new token. The size shows that the entry was replaced and not added to.
        EXPECT_EQ(model.configuration.triggers.size(), c.entry ? 1u : 0u);
    }
}

TEST_F(Editor, LeftAltWithNoColourLiftsTheRestriction) {
    cell(R, C).setRestricted(ScaleKind::BLUE);
    // The same key sets a restriction when a colour key is held with it, so the absence of a
    // colour is what means lifting.
    click(R, C, {Key::AltLeft});
    EXPECT_FALSE(cell(R, C).isRestricted());
}

TEST_F(Editor, EscapeChoosesTheCellForTheTokenDialogOrWithShiftTheHiddenOne) {
    std::vector<bool> shown;
    // The flag tells the two dialogs apart: false for the token dialog, true for the hidden one.
    model.hooks.showTriggerDialog = [&](Hexagon&, bool hidden) { shown.push_back(hidden); };
    click(R, C, {Key::Escape});
    EXPECT_EQ(model.getHexagonForTriggerDialog(), &cell(R, C));
    // Choosing a second cell replaces the first, so a later apply acts on the cell clicked last.
    click(2, 2, {Key::Escape, Key::ShiftRight});
    EXPECT_EQ(model.getHexagonForTriggerDialog(), &cell(2, 2));
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(Editor, KeysActOnlyWithShiftAndWithTheGoalDialogHidden) {
    EXPECT_FALSE(model.keyDown(Key::Up, holding({})));
    EXPECT_FALSE(model.keyDown(Key::Up, holding({Key::ControlLeft})));
    // The last argument says that the goal dialog is open. Without this check, typing capitals
    // into the dialog would also move the level numbers.
    EXPECT_FALSE(model.keyDown(Key::Up, holding({Key::ShiftLeft}), true));
    // The returned false alone would not prove that the refused keys did nothing; the unchanged
    // number does.
    EXPECT_EQ(model.levelID, 0);
    // Shift is held here, but Q has no command, so the key is reported as not handled.
    EXPECT_FALSE(key(Key::Q));
    EXPECT_TRUE(key(Key::Up, {Key::ShiftRight}));
    EXPECT_EQ(model.levelID, 1);
    int dialogs = 0;
    model.hooks.showGoalDialog = [&] { ++dialogs; };
    EXPECT_TRUE(key(Key::E));
    EXPECT_FALSE(model.keyDown(Key::E, holding({Key::ShiftLeft}), true));
    // Only the first E reached the hook, as the second was pressed while the dialog counted as
    // open.
    EXPECT_EQ(dialogs, 1);
}

TEST_F(Editor, ArrowsMoveTheNumbersOrWithControlTheGridWithinItsBounds) {
    // The rows run in sequence on one model, so each starts where the one before ended. With
    // Control the grid goes 10x10, 11x10, 11x11, 10x11 and back to 10x10, while the level numbers
    // stay at 0-0.
    struct Case {
        Key key;
        std::set<Key> held;
        int level, sublevel, rows, cols;
    };
    const Case cases[] = {
        {Key::Up, {Key::ShiftLeft}, 1, 0, 10, 10},
        {Key::Down, {Key::ShiftLeft}, 0, 0, 10, 10},
        {Key::Down, {Key::ShiftLeft}, 0, 0, 10, 10},
        {Key::Right, {Key::ShiftLeft}, 0, 1, 10, 10},
        {Key::Left, {Key::ShiftLeft}, 0, 0, 10, 10},
        {Key::Left, {Key::ShiftLeft}, 0, 0, 10, 10},
        {Key::Up, {Key::ShiftLeft, Key::ControlLeft}, 0, 0, 11, 10},
        {Key::Right, {Key::ShiftLeft, Key::ControlRight}, 0, 0, 11, 11},
        {Key::Down, {Key::ShiftLeft, Key::ControlRight}, 0, 0, 10, 11},
        {Key::Left, {Key::ShiftLeft, Key::ControlLeft}, 0, 0, 10, 10},
    };
    for (const Case& c : cases) {
        // The key counts as handled even when it changes nothing, as when Down is pressed at level
        // 0.
        EXPECT_TRUE(key(c.key, c.held));
        EXPECT_EQ(model.levelID, c.level);
        EXPECT_EQ(model.sublevelID, c.sublevel);
        EXPECT_EQ(model.configuration.rows, c.rows);
        EXPECT_EQ(model.configuration.cols, c.cols);
        // The board must follow the record at each step, because a save reads its cells back from
        // the board.
        EXPECT_EQ(model.board().getRows(), c.rows);
        EXPECT_EQ(model.board().getCols(), c.cols);
    }
}

TEST_F(Editor, TheGridStopsAtOneRowOrColumnAndAtTheReadersBounds) {
    const std::set<Key> grid{Key::ShiftLeft, Key::ControlLeft};
    // Nine presses take 10 down to 1; the other eleven push against the stop.
    for (int i = 0; i < 20; ++i) key(Key::Down, grid), key(Key::Left, grid);
    EXPECT_EQ(model.configuration.rows, 1);
    EXPECT_EQ(model.configuration.cols, 1);
    EXPECT_EQ(model.board().getRows(), 1);
    // The whole text is compared, so a press at the bound may not disturb any other field either.
    const std::string before = model.configuration.toText();
    EXPECT_TRUE(key(Key::Down, grid));
    EXPECT_EQ(model.configuration.toText(), before);
    // The upper bounds are the level builder's own constants, so the editor cannot grow a grid
    // that the builder would refuse.
    for (int i = 0; i < 100; ++i) key(Key::Up, grid), key(Key::Right, grid);
    EXPECT_EQ(model.configuration.rows, tessaria6::levels::LevelBuilder::MAX_ROWS);
    EXPECT_EQ(model.configuration.cols, tessaria6::levels::LevelBuilder::MAX_COLS);
    EXPECT_EQ(model.board().getCols(), tessaria6::levels::LevelBuilder::MAX_COLS);
    // At the upper bound the model is expected to leave a message for the user.
    EXPECT_FALSE(model.getMessage().empty());
    // What the editor can make, the game reads and plays.
    ASSERT_TRUE(model.saveBoard());
    const LevelQyr back = LevelQyr::read(model.getCurrentLevelFile());
    EXPECT_EQ(back.rows, tessaria6::levels::LevelBuilder::MAX_ROWS);
}

// A level no play can win is saved all the same (it may be half made), with a warning in the log
// for each goal never reached, as for the editor's other warnings.
TEST_F(Editor, SavingALevelNoPlayCanWinWarnsOfEachGoalAndSaves) {
    model.levelID = 3, model.sublevelID = 4;
    model.createEmptyBoard();
    // Capturing starts just before the save and ends when the text is fetched, so it has to be
    // started again for the second save.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(model.saveBoard());
    // A new level has no goals and no cover marks, so there is nothing to warn about.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), ::testing::Not(::testing::HasSubstr("never reached")));
    // Pushed straight into the record: goals have no cell on the board, so the save must keep this
    // one as it is. No scale of the level is magenta, which makes it unreachable.
    model.configuration.goals.push_back(std::make_unique<GoalCollect>(ScaleKind::MAGENTA, 1));
    click(R, C, {Key::C});
    // The first click marks the cell with a cover and this one makes it invisible. The mark stays
    // on the cell, which is what makes the cover goal unreachable.
    click(R, C, {Key::V});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(model.saveBoard()) << model.getMessage();
    const std::string log = testing::internal::GetCapturedStderr();
    // The goal is counted from 1, while the cell is named by its stored indices, 4 and 2, the
    // values of R and C.
    for (const std::string warning :
         {"level 3-4: goal 1 (COLLECT MAGENTA 1) is never reached: no scale of the level is MAGENTA",
          "level 3-4: the cover goal of the board's cover marks is never reached: the cover mark at row 4, column 2 "
          "lies on a removed cell"}) {
        const std::size_t at = log.find(warning);
        ASSERT_NE(at, std::string::npos) << log;
        // Cuts out the whole log line around the match. If the match lies on the first line, rfind
        // gives npos, and adding 1 wraps to 0, the start of the text.
        const std::string line = log.substr(log.rfind('\n', at) + 1, log.find('\n', at) - log.rfind('\n', at) - 1);
        EXPECT_THAT(line, ::testing::HasSubstr(" info ")) << line;
        EXPECT_THAT(line, ::testing::HasSubstr("warning: " + warning)) << line;
    }
    const LevelQyr back = LevelQyr::read(model.getCurrentLevelFile());
    EXPECT_EQ(back.goals.size(), 1u);
    // The warning changes nothing in what is saved: the removed cell is in the file, just as the
    // unreachable goal is.
    EXPECT_TRUE(back.hidden.contains(R, C));
}

TEST_F(Editor, TheInformationLineMarksAMissingFileAndNumbersMovedSinceTheLastRead) {
    const std::string start = model.getLevelInfo();
    EXPECT_THAT(std::string(start), ::testing::HasSubstr(std::string(BoardEditModel::MISSING_MARKER)));
    // Nothing has been read yet, but the starting numbers 0-0 do not count as moved.
    EXPECT_THAT(std::string(start), ::testing::Not(::testing::HasSubstr(std::string(BoardEditModel::CHANGED_MARKER))));
    ASSERT_TRUE(model.saveBoard());
    EXPECT_THAT(std::string(model.getLevelInfo()),
                ::testing::Not(::testing::HasSubstr(std::string(BoardEditModel::MISSING_MARKER))));
    // Moves to 0-1, which differs from the level last saved and has no file, so both markers
    // appear together.
    key(Key::Right);
    EXPECT_THAT(std::string(model.getLevelInfo()), ::testing::HasSubstr(std::string(BoardEditModel::CHANGED_MARKER)));
    EXPECT_THAT(std::string(model.getLevelInfo()), ::testing::HasSubstr(std::string(BoardEditModel::MISSING_MARKER)));
    // The changed marker compares the numbers and does not remember that a key was pressed: going
    // back to 0-0 removes it.
    key(Key::Left);
    EXPECT_THAT(std::string(model.getLevelInfo()),
                ::testing::Not(::testing::HasSubstr(std::string(BoardEditModel::CHANGED_MARKER))));
    EXPECT_THAT(std::string(model.getLevelInfo()), ::testing::HasSubstr("0-0"));
}

TEST_F(Editor, UpdateFromBoardGathersEveryCellKindAndKeepsListedTokens) {
    cell(0, 0).setVisible(false);
    cell(1, 1).setPlayable(false);
    cell(2, 2).take(ScaleKind::GREEN);
    cell(3, 3).setRestricted(ScaleKind::PINK);
    cell(4, 4).setTrigger(Trigger::ROCK_GOAL);
    // On the board only, so the gathering has to add it to the list.
    cell(5, 5).setTrigger(Trigger::CHEST);
    // On the board and already listed, so the gathering must keep one entry and not add a second.
    // Together with the rock that gives the two tokens expected below.
    model.configuration.triggers.add(5, 5, Trigger::CHEST);
    cell(6, 6).setHiddenTrigger(Trigger::KEY);
    // A stale entry: the cell at 9,9 is not hidden on the board. The list is rebuilt from the
    // cells, so only 0,0 may remain.
    model.configuration.hidden.add(9, 9);
    model.updateFromBoard();
    const LevelQyr& level = model.configuration;
    EXPECT_EQ(level.hidden.size(), 1u);
    EXPECT_TRUE(level.hidden.contains(0, 0));
    EXPECT_EQ(level.nonPlayable.size(), 1u);
    EXPECT_TRUE(level.nonPlayable.contains(1, 1));
    EXPECT_EQ(level.initialScaleSet.size(), 1u);
    EXPECT_TRUE(level.initialScaleSet.contains(2, 2, ScaleKind::GREEN));
    EXPECT_EQ(level.restriction.size(), 1u);
    EXPECT_TRUE(level.restriction.contains(3, 3, ScaleKind::PINK));
    EXPECT_EQ(level.triggers.size(), 2u);
    EXPECT_TRUE(level.triggers.contains(4, 4, Trigger::ROCK_GOAL));
    EXPECT_TRUE(level.triggers.contains(5, 5, Trigger::CHEST));
    // Hidden tokens reach the record through their dialog only.
    EXPECT_TRUE(level.hiddenTriggers.isEmpty());
}

TEST_F(Editor, BackspaceEmptiesTheBoardAndItsTokenEntries) {
    click(R, C, {Key::C});
    // Left Control with a colour puts both a scale and a token on the cell, so Backspace has two
    // things to clear there.
    click(2, 2, {Key::ControlLeft, Key::R});
    cell(6, 6).take(ScaleKind::BLUE);
    EXPECT_TRUE(key(Key::Backspace));
    for (Hexagon* h : model.board().getAllHexagons()) {
        // The list of all hexagons can hold places without a cell, which must be skipped before
        // anything is asked of them.
        if (!Hexagon::isPresent(h)) continue;
        EXPECT_FALSE(h->isTaken());
        EXPECT_EQ(h->getTrigger(), Trigger::DEFAULT);
    }
    EXPECT_TRUE(model.configuration.triggers.isEmpty());
    // The round trip shows that the emptied board also reaches the file, and that a read does not
    // bring back an old token or scale.
    ASSERT_TRUE(model.saveBoard());
    ASSERT_TRUE(model.readBoard());
    EXPECT_EQ(cell(R, C).getTrigger(), Trigger::DEFAULT);
    EXPECT_TRUE(model.configuration.initialScaleSet.isEmpty());
}

TEST_F(Editor, AnInitialScaleOverATokenLeavesNoTokenBehindAfterSaveAndRead) {
    click(R, C, {Key::F});
    // Right Control with a colour replaces the flower by a plain green scale. If its entry stayed
    // in the record, the saved file would bring the flower back on the next read.
    click(R, C, {Key::ControlRight, Key::G});
    ASSERT_TRUE(model.saveBoard());
    ASSERT_TRUE(model.readBoard());
    EXPECT_EQ(cell(R, C).getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(cell(R, C).getScaleKind(), ScaleKind::GREEN);
}

TEST_F(Editor, ARemovedRowOrColumnTakesItsTokensAndHiddenTokensAlong) {
    const std::set<Key> grid{Key::ShiftLeft, Key::ControlLeft};
    // The grid is 10x10, so row 9 and column 9 are the last ones, and the two key presses below
    // cut them off.
    click(9, 3, {Key::C});
    // Choosing this cell serves two ends: the hidden token below goes to it, and the choice must
    // be dropped when its row is removed.
    click(9, 3, {Key::Escape});
    model.applyHiddenTrigger(Trigger::KEY);
    cell(9, 5).setVisible(false);
    click(3, 9, {Key::F});
    click(2, 4, {Key::C});
    key(Key::Down, grid);
    key(Key::Left, grid);
    const LevelQyr& level = model.configuration;
    // Of the three listed tokens, 9,3 goes with the row and 3,9 with the column, leaving only 2,4.
    EXPECT_EQ(level.triggers.size(), 1u);
    EXPECT_TRUE(level.triggers.contains(2, 4, Trigger::COVER_GOAL));
    EXPECT_TRUE(level.hiddenTriggers.isEmpty());
    EXPECT_TRUE(level.hidden.isEmpty());
    // The chosen cell is held by pointer. Kept past the removal, it would let a later dialog act
    // on a cell that is no longer on the board.
    EXPECT_EQ(model.getHexagonForTriggerDialog(), nullptr);
    ASSERT_TRUE(model.saveBoard());
    for (const auto& t : LevelQyr::read(model.getCurrentLevelFile()).triggers) {
        EXPECT_LT(t.row, 9);
        // Entries beyond the 9x9 grid would give the file tokens for cells that its own size does
        // not have.
        EXPECT_LT(t.col, 9);
    }
}

TEST_F(Editor, TheTokenDialogsSetTheChosenCellAndTheRecord) {
    std::vector<std::pair<Hexagon*, bool>> outlines;
    // Records each switch of the outline with its cell, so that the order can be checked at the
    // end.
    model.hooks.outline = [&](Hexagon& h, bool on) { outlines.emplace_back(&h, on); };
    model.applyTrigger(Trigger::CHEST); // no cell chosen yet: nothing happens
    EXPECT_TRUE(model.configuration.triggers.isEmpty());
    // The scale is put there to show that choosing the default token empties the cell as a whole
    // and does not merely drop the token.
    cell(R, C).take(ScaleKind::RED);
    click(R, C, {Key::Escape});
    model.applyTrigger(Trigger::CHEST);
    EXPECT_EQ(cell(R, C).getTrigger(), Trigger::CHEST);
    EXPECT_EQ(entry(R, C), Trigger::CHEST);
    model.applyTrigger(Trigger::DEFAULT);
    EXPECT_EQ(cell(R, C).getTrigger(), Trigger::DEFAULT);
    EXPECT_FALSE(cell(R, C).isTaken());
    EXPECT_EQ(entry(R, C), std::nullopt);
    // The cell was chosen once, and this is already the third apply on it: applying does not give
    // up the choice.
    model.applyHiddenTrigger(Trigger::STAR);
    EXPECT_TRUE(model.configuration.hiddenTriggers.contains(R, C, Trigger::STAR));
    EXPECT_THAT(std::string(model.getHiddenTriggersInfo()), ::testing::HasSubstr("STAR"));
    // The default token stands for none here too, so it removes the hidden entry and is not stored
    // as one.
    model.applyHiddenTrigger(Trigger::DEFAULT);
    EXPECT_TRUE(model.configuration.hiddenTriggers.isEmpty());
    // Four applies on one chosen cell still give only one switch on and one switch off.
    EXPECT_EQ(outlines, (std::vector<std::pair<Hexagon*, bool>>{{&cell(R, C), true}, {&cell(R, C), false}}));
}

TEST_F(Editor, SaveWritesOnlyItsFileAtomicallyWithNoBackup) {
    writeLevel("1-1.json", "{ rows: 3, cols: 3 }");
    writeLevel("notes.txt", "kept");
    model.levelID = 2;
    model.sublevelID = 5;
    ASSERT_TRUE(model.saveBoard()) << model.getMessage();
    // Listing the whole folder shows more than the new file: no temporary file or backup is left,
    // and the other files are still there.
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"1-1.json", "2-5.json", "notes.txt"}));
    EXPECT_EQ(LevelQyr::read(model.getCurrentLevelFile()).rows, 10);
    click(R, C, {Key::C});
    ASSERT_TRUE(model.saveBoard());
    // The second save goes over an existing file, the case in which a backup would be made. It
    // needs no second press, because the file is the model's own.
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"1-1.json", "2-5.json", "notes.txt"}));
}

TEST_F(Editor, ASaveFailingMidwayLeavesTheOldFileWhole) {
    ASSERT_TRUE(model.saveBoard());
    const std::string old = model.getCurrentLevelFile().readText();
    click(R, C, {Key::C});
    // Makes the write fail after ten bytes, which imitates a disk error in the middle of a save.
    model.writeOptions.failAfterBytes = 10;
    EXPECT_FALSE(model.saveBoard());
    EXPECT_FALSE(model.getMessage().empty());
    // The click changed the record, so a file written even in part would differ from the old text.
    EXPECT_EQ(model.getCurrentLevelFile().readText(), old);
    // The temporary file of the failed write has to be removed as well.
    EXPECT_EQ(scratch.names(), (std::set<std::string>{"0-0.json"}));
}

TEST_F(Editor, SaveNeverMakesTheLevelsFolder) {
    // A missing folder suggests a wrong path. Creating it would hide that and put levels where
    // nobody looks for them.
    fs::remove_all(scratch.path / "levels");
    EXPECT_FALSE(model.saveBoard());
    EXPECT_FALSE(fs::exists(scratch.path / "levels"));
    EXPECT_THAT(std::string(model.getMessage()), ::testing::HasSubstr(std::string(scratch.levels().pathString())));
}

TEST_F(Editor, SavingOverAnotherLevelsFileTakesTwoPresses) {
    writeLevel("0-1.json", "{ rows: 3, cols: 3 }");
    // Moves to 0-1 without reading it, so its file belongs to a level that the editor has not
    // loaded.
    key(Key::Right);
    // True only means that the key was handled. The save itself was refused, as the three rows
    // still in the file show.
    EXPECT_TRUE(key(Key::S));
    EXPECT_EQ(LevelQyr::read(model.getCurrentLevelFile()).rows, 3);
    EXPECT_THAT(std::string(model.getLevelInfo()), ::testing::HasSubstr("0-1.json"));
    // The same press again, with the numbers unchanged, confirms the replacement and writes the
    // editor's ten rows.
    EXPECT_TRUE(key(Key::S));
    EXPECT_EQ(LevelQyr::read(model.getCurrentLevelFile()).rows, 10);
    // A save makes its numbers the level last read, so further saves of 0-1 need no confirmation.
    EXPECT_EQ(model.lastReadSublevelID, 1);
}

// The first press's warning is for that one file: another level of the same chapter, or the same
// level of another chapter, is warned of again before it is replaced.
TEST_F(Editor, EachOtherLevelsFileIsWarnedOfBeforeItIsReplaced) {
    writeLevel("0-1.json", "{ rows: 3, cols: 3 }");
    writeLevel("0-2.json", "{ rows: 4, cols: 4 }");
    writeLevel("1-2.json", "{ rows: 5, cols: 5 }");
    // Reads the file directly and not through the model, because a read by the model would make
    // the level its own and end the need for a warning.
    const auto rowsOf = [&](int level, int sublevel) { return LevelQyr::read(model.getLevelFile(level, sublevel)).rows; };
    key(Key::Right);
    // This warning for 0-1 is left unconfirmed, so the following saves start with one pending.
    ASSERT_FALSE(model.saveBoard());
    ASSERT_THAT(std::string(model.getMessage()), ::testing::HasSubstr("0-1.json"));
    // The path is 0-1, 0-2, 1-2. The first step keeps the chapter and the second keeps the
    // sublevel, so comparing only one of the two numbers would let a file be replaced unasked.
    for (const auto [move, level, sublevel, rows] : {std::tuple{Key::Right, 0, 2, 4}, std::tuple{Key::Up, 1, 2, 5}}) {
        SCOPED_TRACE(std::to_string(level) + "-" + std::to_string(sublevel));
        key(move);
        ASSERT_EQ(model.levelID, level);
        ASSERT_EQ(model.sublevelID, sublevel);
        EXPECT_FALSE(model.saveBoard());
        EXPECT_THAT(std::string(model.getMessage()),
                    ::testing::HasSubstr(std::to_string(level) + "-" + std::to_string(sublevel) + ".json"));
        EXPECT_EQ(rowsOf(level, sublevel), rows);
    }
    // The second press in a row at 1-2. Only that file becomes ten rows; the two that were passed
    // over keep 3 and 4.
    EXPECT_TRUE(model.saveBoard());
    EXPECT_EQ(rowsOf(1, 2), 10);
    EXPECT_EQ(rowsOf(0, 1), 3);
    EXPECT_EQ(rowsOf(0, 2), 4);
}

TEST_F(Editor, ApplySavesToTheLevelLastReadNotToNumbersMovedSince) {
    writeLevel("0-0.json", "{ rows: 4, cols: 4 }");
    writeLevel("0-1.json", "{ rows: 3, cols: 3 }");
    ASSERT_TRUE(model.readBoard());
    // Only the numbers move. The board still holds level 0-0, so saving it under 0-1 would replace
    // a different level.
    key(Key::Right);
    ASSERT_TRUE(model.saveBoardToLastRead());
    EXPECT_EQ(LevelQyr::read(model.getLevelFile(0, 1)).rows, 3);
    EXPECT_EQ(LevelQyr::read(model.getLevelFile(0, 0)).rows, 4);
    // The save also takes the current numbers back to the level it wrote.
    EXPECT_EQ(model.sublevelID, 0);
}

TEST_F(Editor, ReadingAMissingOrBrokenFileChangesNothingAndNamesIt) {
    click(R, C, {Key::C});
    const std::string before = model.configuration.toText();
    // First of three failures: no file at all. The next is text that cannot be parsed, and the
    // last parses well but has a row count below the lower bound of 1.
    EXPECT_FALSE(model.readBoard());
    EXPECT_THAT(std::string(model.getMessage()), ::testing::HasSubstr("0-0.json"));
    writeLevel("0-0.json", "{ rows: \"nine\" ");
    EXPECT_FALSE(model.readBoard());
    EXPECT_THAT(std::string(model.getMessage()),
                ::testing::HasSubstr(std::string(model.getCurrentLevelFile().pathString())));
    EXPECT_THAT(std::string(model.getLevelInfo()), ::testing::HasSubstr("0-0.json"));
    writeLevel("0-0.json", "{ rows: 0, cols: 5 }");
    EXPECT_FALSE(model.readBoard());
    EXPECT_THAT(std::string(model.getMessage()), ::testing::HasSubstr("0-0.json"));
    EXPECT_EQ(model.configuration.toText(), before);
    // The record and the board must both survive, so a read may replace them only after the new
    // level has proved good.
    EXPECT_EQ(cell(R, C).getTrigger(), Trigger::COVER_GOAL);
}

TEST_F(Editor, PlayAsksForAnExistingFileOnly) {
    std::vector<std::pair<int, int>> played;
    model.hooks.play = [&](int l, int s) { played.emplace_back(l, s); };
    // The key is handled even though there is nothing to play; only the hook is held back.
    EXPECT_TRUE(key(Key::P));
    EXPECT_TRUE(played.empty());
    ASSERT_TRUE(model.saveBoard());
    EXPECT_TRUE(key(Key::P));
    EXPECT_EQ(played, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(Editor, NewGivesTheEmptyTenByTenRecord) {
    click(R, C, {Key::C});
    // Makes the grid 11 rows high, so that New has a size to reset as well as a token.
    key(Key::Up, {Key::ShiftLeft, Key::ControlLeft});
    EXPECT_TRUE(key(Key::N));
    EXPECT_EQ(model.configuration.rows, 10);
    EXPECT_TRUE(model.configuration.triggers.isEmpty());
    EXPECT_EQ(cell(R, C).getTrigger(), Trigger::DEFAULT);
}

// ---- round trips

// The record's text with every cell list in position order: equal records, set order aside.
std::string ordered(const LevelQyr& level) {
    // Copying by way of the text leaves the caller's record and its order alone. Two records then
    // compare equal when they differ only in the order in which their cells were listed.
    LevelQyr copy = LevelQyr::parse(level.toText(), "copy");
    for (auto* set : {&copy.initialScaleSet, &copy.restriction, &copy.triggers, &copy.hiddenTriggers})
        std::sort(set->hexagons.begin(), set->hexagons.end());
    for (auto* set : {&copy.hidden, &copy.nonPlayable})
        std::sort(set->set.begin(), set->set.end(),
                  [](const auto& a, const auto& b) { return std::pair(a.first, a.second) < std::pair(b.first, b.second); });
    return copy.toText();
}

// Gives each cell list an entry and many settings a value other than the first choice, so a field
// lost on the way shows up. The dialog test further down expects item indices that follow from
// these values, so a change here has to be carried over there.
const char* const FULL_LEVEL = R"({
  rows: 8, cols: 6, allowsPowers: false, kind: Battle,
  hidden: {set: [{first: {class: int, value: 0}, second: {class: int, value: 0}}]},
  nonPlayable: {set: [{first: {class: int, value: 1}, second: {class: int, value: 1}}]},
  initialScaleSet: {hexagons: [{row: 2, col: 2, value: {class: tessaria.boards.ScaleKind, value: RED}}]},
  restriction: {hexagons: [{row: 3, col: 3, value: {class: tessaria.boards.ScaleKind, value: BLUE}}]},
  combination: {length: 4},
  goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: GREEN, requiredCount: 9}],
  playChainDescription: {type: PLAYCHAIN_4_FROM_6, feed: RANDOM, morphology: FULL_PREALLOC_4},
  triggers: {hexagons: [{row: 4, col: 2, value: {class: tessaria.boards.Trigger, value: CHEST}},
                        {row: 5, col: 3, value: {class: tessaria.boards.Trigger, value: LUCKY_GOLDEN}}]},
  hiddenTriggers: {hexagons: [{row: 6, col: 2, value: {class: tessaria.boards.Trigger, value: COVER_GOAL}}]},
  generators: [Coins, Flood], stabilizer: GRAVITY_UP, victoryCondition: COVER, playMode: SWAP,
  tags: ["gravity", "multibox:0,1;0;0;tip.cover;0;0;0;0;0;2"]
})";

TEST_F(Editor, AFullRecordSavesAsReadAndASecondSaveGivesTheSameBytes) {
    writeLevel("0-0.json", FULL_LEVEL);
    // Parsed straight from the text without the model, so the comparison does not rest on the code
    // under test for both sides.
    const LevelQyr fixture = LevelQyr::parse(FULL_LEVEL, "fixture");
    ASSERT_TRUE(model.readBoard()) << model.getMessage();
    // No lucky-golden shuffle in edition: the golden stays where the file puts it.
    EXPECT_EQ(cell(5, 3).getTrigger(), Trigger::LUCKY_GOLDEN);
    ASSERT_TRUE(model.saveBoard());
    const std::string first = model.getCurrentLevelFile().readText();
    // The fixture is written by hand and its layout differs from the writer's, so the first save
    // is compared as a record. Only the second save can be compared byte by byte.
    EXPECT_EQ(ordered(LevelQyr::read(model.getCurrentLevelFile())), ordered(fixture));
    ASSERT_TRUE(model.readBoard());
    ASSERT_TRUE(model.saveBoard());
    EXPECT_EQ(model.getCurrentLevelFile().readText(), first);
}

// Records that between them hold every token (as token and as hidden token), every colour (as
// initial scale and restriction), every generator and every constant of each setting.
std::vector<LevelQyr> everyConstantRecords(tessaria::boards::BoardContext& context) {
    using tessaria::boards::PlayChainDescription;
    using tessaria::boards::Stabilizer;
    // An empty level of the size used below, built only to learn which positions of that grid
    // really hold a cell.
    LevelQyr shape;
    // The grid must offer two cells for each token and each colour, plus two more at the end. A
    // new constant may require a larger shape, since the indexing below does not check for running
    // out.
    shape.rows = 24;
    shape.cols = 8;
    std::vector<std::pair<int, int>> cells;
    const auto board = tessaria6::levels::LevelBuilder::buildEditionBoard(shape, "shape", context);
    for (Hexagon* h : board->getAllHexagons())
        if (Hexagon::isPresent(h)) cells.emplace_back(h->getRow(), h->getCol());
    const auto victories = platform::json::EnumTraits<tessaria::boards::VictoryCondition>::constants();
    const auto kinds = platform::json::EnumTraits<tessaria6::scenes::LevelKind>::constants();
    const auto modes = platform::json::EnumTraits<tessaria::boards::PlayMode>::constants();
    const Stabilizer::Type stabilizers[] = {Stabilizer::Type::CLASSIC, Stabilizer::Type::GRAVITY_DOWN,
                                            Stabilizer::Type::GRAVITY_UP, Stabilizer::Type::GRAVITY_GROUP_DOWN,
                                            Stabilizer::Type::GRAVITY_GROUP_UP};
    std::vector<PlayChainDescription> chains;
    for (const auto type : PlayChainDescription::Type::values())
        for (const auto feed : PlayChainDescription::Feed::values())
            for (const auto shapeKind : {PlayChainDescription::Morphology::STANDARD,
                                         PlayChainDescription::Morphology::FULL_PREALLOC_4})
                if (!PlayChainDescription(type, feed, shapeKind).problem())
                    chains.emplace_back(type, feed, shapeKind);
    std::vector<LevelQyr> records;
    // One record for each valid chain, with the other settings cycling alongside by remainder.
    // With five stabilizers, record 7 gets index 2. A setting is fully covered only if there are
    // at least as many chains as it has constants.
    for (std::size_t n = 0; n < chains.size(); ++n) {
        LevelQyr level;
        level.rows = shape.rows;
        level.cols = shape.cols;
        level.playChainDescription = chains[n];
        level.victoryCondition = victories[n % victories.size()].value;
        level.kind = kinds[n % kinds.size()].value;
        level.playMode = modes[n % modes.size()].value;
        level.stabilizer = stabilizers[n % 5];
        level.allowsPowers = n % 2 == 0;
        level.combination = n % 2 == 0 ? tessaria::boards::Combination::_3 : tessaria::boards::Combination::_4;
        // The next free entry in the list of cells. Each constant uses up two, so no cell ends up
        // with two entries that could affect each other.
        std::size_t at = 0;
        // The long lists need to be tested only once, so the first record carries them and the
        // others vary just the settings.
        if (n == 0) {
            for (const Trigger t : Trigger::VALUES) {
                // The default token means that a cell has none, and a save does not list it. An
                // entry for it would be lost and make the comparison fail.
                if (t == Trigger::DEFAULT) continue;
                level.triggers.add(cells[at].first, cells[at].second, t);
                level.hiddenTriggers.add(cells[at + 1].first, cells[at + 1].second, t);
                at += 2;
            }
            for (const ScaleKind k : ScaleKind::VALUES) {
                // NONE is likewise the absence of a colour and not something a cell list can hold.
                if (k == ScaleKind::NONE) continue;
                level.initialScaleSet.add(cells[at].first, cells[at].second, k);
                level.restriction.add(cells[at + 1].first, cells[at + 1].second, k);
                at += 2;
            }
            for (const GeneratorType g : GeneratorType::VALUES)
                if (g != GeneratorType::None) level.generators.push_back(g);
            // The last two cells used are removed or made unplayable, so they are kept free of
            // tokens and scales.
            level.hidden.add(cells[at].first, cells[at].second);
            level.nonPlayable.add(cells[at + 1].first, cells[at + 1].second);
            level.tags = {"gravity", "flowers:3"};
            level.goals.push_back(std::make_unique<GoalCollect>(ScaleKind::BLUE, 4));
        }
        records.push_back(std::move(level));
    }
    return records;
}

TEST_F(Editor, RecordsOfEveryFieldAndConstantSaveAsReadAndASecondSaveGivesTheSameBytes) {
    const std::vector<LevelQyr> records = everyConstantRecords(context);
    // Guards against a loop that proves little: with at least six records, each of the five
    // stabilizers occurs.
    ASSERT_GT(records.size(), 5u);
    for (const LevelQyr& record : records) {
        // Replaces the same file each time. The model then reads it, which makes it the model's
        // own, so the save goes through on the first press.
        writeLevel("2-3.json", record.toText());
        model.levelID = 2;
        model.sublevelID = 3;
        ASSERT_TRUE(model.readBoard()) << model.getMessage();
        ASSERT_TRUE(model.saveBoard()) << model.getMessage();
        const std::string first = model.getCurrentLevelFile().readText();
        EXPECT_EQ(ordered(LevelQyr::read(model.getCurrentLevelFile())), ordered(record)) << record.toText();
        ASSERT_TRUE(model.readBoard());
        ASSERT_TRUE(model.saveBoard());
        EXPECT_EQ(model.getCurrentLevelFile().readText(), first);
    }
    // After many saves there is still a single file, without leftovers.
    EXPECT_EQ(scratch.names(), std::set<std::string>{"2-3.json"});
}

TEST_F(Editor, EveryChapterOneLevelReadAndSavedUnchangedGivesTheSameRecord) {
    const fs::path campaign = fs::path(testpaths::sourceDir()) / "resources" / "levels";
    for (int sublevel = 1; sublevel <= 10; ++sublevel) {
        const fs::path source = campaign / ("1-" + std::to_string(sublevel) + ".json");
        // A level missing from the folder is skipped, so the test does not fix how many levels the
        // chapter has.
        if (!fs::exists(source)) continue;
        // The test works on a copy, so the save cannot alter the campaign's own files.
        fs::copy_file(source, scratch.path / "levels" / source.filename(), fs::copy_options::overwrite_existing);
        model.levelID = 1;
        model.sublevelID = sublevel;
        ASSERT_TRUE(model.readBoard()) << model.getMessage();
        ASSERT_TRUE(model.saveBoard());
        // Compared as records, because a save may lay out the text differently from the source
        // file.
        EXPECT_EQ(ordered(LevelQyr::read(model.getCurrentLevelFile())),
                  ordered(LevelQyr::read(platform::FileHandle(source))))
            << source;
    }
}

// ---- dialog text forms

TEST(BoardEditText, CollectGoalsWithOrWithoutTheTrailingSeparatorAndTwiceOneColour) {
    platform::Logger log("test");
    for (const std::string text : {"RED*20~BLUE*5~RED*3~", "RED*20~BLUE*5~RED*3"}) {
        LevelQyr level = LevelQyr::parse(R"({goals: [{class: tessaria.boards.GoalCover, kind: COVER, requiredCount: 2},
                                                     {class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: ANY, requiredCount: 7}]})",
                                         "fixture");
        Text::applyCollectGoals(level, text, log);
        // The cover goal stays and the three entries replace the old ANY goal: 1 + 3 = 4. The two
        // red entries remain separate goals and are not added up to 23.
        ASSERT_EQ(level.goals.size(), 4u);
        EXPECT_EQ(level.goals[0]->getKind(), Goal::Kind::COVER);
        // The text form ends with a separator whether or not the input had one, and leaves out the
        // cover goal, which is not a collect goal.
        EXPECT_EQ(Text::collectGoalsText(level), "RED*20~BLUE*5~RED*3~");
    }
}

TEST(BoardEditText, CollectEntriesThatAreNotAColourAndAPositiveCountAreSkipped) {
    platform::Logger log("test");
    // Names must match exactly in case and spacing, and the count must be digits only and above
    // zero. NONE is a scale kind but no colour to collect, and 99999999999 is beyond a 32-bit int.
    for (const std::string text : {"red*5", " RED*5", "RED*five", "RED*0", "RED*-3", "RED*5x", "RED", "RED*5*6",
                                   "NONE*4", "RED*+5", "RED*99999999999"}) {
        LevelQyr level;
        // The good entry after the bad one shows that an error skips its own entry and does not
        // stop the rest.
        Text::applyCollectGoals(level, text + "~GREEN*2", log);
        ASSERT_EQ(level.goals.size(), 1u) << text;
        EXPECT_EQ(level.goals[0]->getScaleKind(), ScaleKind::GREEN);
    }
}

TEST(BoardEditText, GeneratorsInAnyCaseNoneAndUnknownRefused) {
    platform::Logger log("test");
    LevelQyr level;
    // Unlike the colour names, generator names are trimmed and matched in any case. None, the
    // unknown Lava and the blank entry are dropped, and the rest keep their order.
    Text::applyGenerators(level, " coins ~FLOOD~None~Lava~~ flowers\t", log);
    EXPECT_EQ(level.generators, (std::vector<GeneratorType>{GeneratorType::Coins, GeneratorType::Flood,
                                                            GeneratorType::Flowers}));
    // The names come back in their standard spelling and without the trailing separator that
    // collect goals have.
    EXPECT_EQ(Text::generatorsText(level), "Coins~Flood~Flowers");
}

TEST(BoardEditText, TagsAreTrimmedAndBlankOnesDropped) {
    LevelQyr level;
    // Only the tilde separates tags and only the outer white space is cut, so the commas,
    // semicolons and the bar inside a tag survive.
    Text::applyTags(level, "  gravity ~ ~multibox:0,1;0;0;tip.cover;0;0;0;0;0;2|x\n~");
    EXPECT_EQ(level.tags, (std::vector<std::string>{"gravity", "multibox:0,1;0;0;tip.cover;0;0;0;0;0;2|x"}));
    EXPECT_EQ(Text::tagsText(level), "gravity~multibox:0,1;0;0;tip.cover;0;0;0;0;0;2|x");
}

TEST(BoardEditText, SplitIsLiteralAndDropsOnlyTrailingEmptyEntries) {
    // The empty entry in the middle is kept, since dropping it would move the positions of the
    // later ones.
    EXPECT_EQ(Text::split("a~~b~~", "~"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Text::split("a.b", "."), (std::vector<std::string>{"a", "b"}));
    // As a regular expression this separator would match the whole text. Taken literally it splits
    // at the two characters themselves.
    EXPECT_EQ(Text::split("a.*b", ".*"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Text::split("", "~").empty());
}

} // namespace

namespace {

using tessaria6::BoardEditText::GoalDialogValues;

TEST(BoardEditText, TheGoalDialogShowsEachSettingByIndexAndAppliesItBack) {
    platform::Logger log("test");
    LevelQyr level = LevelQyr::parse(FULL_LEVEL, "fixture");
    const GoalDialogValues values = GoalDialogValues::of(level);
    EXPECT_EQ(values.collectGoals, "GREEN*9~");
    // The settings are item indices and not values: the fixture forbids powers, and that is item
    // 1.
    EXPECT_EQ(values.powers, 1);
    EXPECT_EQ(values.victoryCondition, 1);
    EXPECT_EQ(values.levelKind, 1);
    EXPECT_EQ(values.playChainType, 2);
    EXPECT_EQ(values.playChainFeed, 0);
    EXPECT_EQ(values.playChainMorphology, 1);
    EXPECT_EQ(values.combination, 1);
    EXPECT_EQ(values.stabilizer, 2);
    EXPECT_EQ(values.playMode, 2);
    EXPECT_EQ(values.generators, "Coins~Flood");
    LevelQyr applied = LevelQyr::parse(level.toText(), "copy");
    values.applyTo(applied, log);
    // Showing the dialog and applying it untouched must not alter the record, including the cell
    // lists that the dialog does not show.
    EXPECT_EQ(applied.toText(), level.toText());
}

TEST(BoardEditText, ALengthTheDialogDoesNotOfferIsShownAndKeptUntilAnotherIsPicked) {
    using tessaria6::BoardEditText::GoalDialogItems;
    platform::Logger log("test");
    LevelQyr level;
    level.combination = tessaria::boards::Combination(5);
    // The level's own length is added after the two fixed ones only while the level has it, so an
    // unusual group size is visible in the dialog.
    EXPECT_EQ(GoalDialogItems::combinationsOf(level), (std::vector<std::string>{"3", "4", "5"}));
    GoalDialogValues values = GoalDialogValues::of(level);
    ASSERT_EQ(values.combination, GoalDialogValues::OWN_COMBINATION);
    // Untouched, an Apply keeps the groups of five.
    values.applyTo(level, log);
    EXPECT_EQ(level.combination.length, 5);
    EXPECT_EQ(GoalDialogValues::of(level).combination, GoalDialogValues::OWN_COMBINATION);
    // Picked, another length replaces it, and the dialog then offers 3 and 4 only.
    struct Case {
        int picked, length;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 4}}) {
        // The apply of the round before has replaced the length, so the level is set back to 5
        // before each pick.
        level.combination = tessaria::boards::Combination(5);
        values.combination = c.picked;
        values.applyTo(level, log);
        EXPECT_EQ(level.combination.length, c.length) << c.picked;
        EXPECT_EQ(GoalDialogItems::combinationsOf(level), (std::vector<std::string>{"3", "4"}));
    }
    // The own-length index on a level that holds an offered length applies chains of 3.
    level.combination = tessaria::boards::Combination::_4;
    values.combination = GoalDialogValues::OWN_COMBINATION;
    values.applyTo(level, log);
    EXPECT_EQ(level.combination.length, 3);
}

TEST(BoardEditText, IndicesBeyondTheItemsApplyTheFirst) {
    platform::Logger log("test");
    LevelQyr level;
    // Starts at 4 so that the fallback to the first item, 3, can be told from a value left
    // unchanged.
    level.combination = tessaria::boards::Combination::_4;
    GoalDialogValues values;
    // Both ways of leaving the range are covered: 99 lies beyond the last item, and -1 lies before
    // the first.
    values.victoryCondition = values.levelKind = values.playChainType = values.playChainFeed = 99;
    values.stabilizer = values.playMode = values.combination = -1;
    values.applyTo(level, log);
    EXPECT_EQ(level.victoryCondition, tessaria::boards::VictoryCondition::STANDARD);
    EXPECT_EQ(level.kind, tessaria6::scenes::LevelKind::Normal);
    EXPECT_EQ(level.playChainDescription->getType(), tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4);
    EXPECT_EQ(level.playChainDescription->getFeed(), tessaria::boards::PlayChainDescription::Feed::RANDOM);
    EXPECT_EQ(level.stabilizer, tessaria::boards::Stabilizer::Type::CLASSIC);
    EXPECT_EQ(level.combination.length, 3);
    values.combination = 1;
    values.applyTo(level, log);
    EXPECT_EQ(level.combination.length, 4);
}

TEST_F(Editor, ASaveOverTheFileReadKeepsItsHeaderComment) {
    // The blank line before the record belongs to the header, so it has to come back unchanged
    // too.
    const std::string header = "// Chapter 0, level 0: groups of five.\n// Second line of notes.\n\n";
    writeLevel("0-0.json", header + "{ rows: 4, cols: 4, combination: {length: 5} }");
    ASSERT_TRUE(model.readBoard());
    // The values are taken from the level just read, so its length of 5 arrives as the dialog's
    // own-length item and survives the apply.
    GoalDialogValues values = GoalDialogValues::of(model.configuration);
    values.tags = "gravity";
    ASSERT_TRUE(model.applyGoalDialog(values));
    const std::string text = model.getLevelFile(0, 0).readText();
    EXPECT_EQ(text.substr(0, header.size()), header) << text;
    const LevelQyr saved = LevelQyr::read(model.getLevelFile(0, 0));
    EXPECT_EQ(saved.tags, (std::vector<std::string>{"gravity"}));
    EXPECT_EQ(saved.combination.length, 5) << "an untouched group size is kept";
    // Saved under other numbers, the notes of the level read stay behind.
    key(Key::Right);
    // One press is enough here, because 0-1 has no file yet that could be overwritten.
    ASSERT_TRUE(model.saveBoard());
    EXPECT_THAT(std::string(model.getLevelFile(0, 1).readText()), ::testing::Not(::testing::HasSubstr("//")));
    // Saved there again, as the file last written, it still gets none of them.
    ASSERT_TRUE(model.saveBoard());
    // By now 0-1 counts as the level last read, so this way of saving could also pick up a header.
    // It must be that of 0-1, which has none.
    ASSERT_TRUE(model.saveBoardToLastRead());
    EXPECT_THAT(std::string(model.getLevelFile(0, 1).readText()), ::testing::Not(::testing::HasSubstr("//")));
    // Read back and saved, 0-0 keeps its own.
    key(Key::Left);
    ASSERT_TRUE(model.readBoard());
    ASSERT_TRUE(model.saveBoard());
    EXPECT_EQ(model.getLevelFile(0, 0).readText().substr(0, header.size()), header);
}

TEST(BoardEditModelText, TheLeadingCommentIsTheCommentLinesBeforeTheRecord) {
    struct Case {
        std::string text, header;
    };
    // Blank lines count only together with comment lines: between and after them they are kept,
    // alone they give nothing. A comment after the record is not part of the header, and a last
    // line without a line end is given one.
    for (const Case& c : {Case{"// a\n{ rows: 3 }", "// a\n"}, Case{"{ rows: 3 } // late", ""},
                          Case{"  // a\n\n// b\n\n{ }", "  // a\n\n// b\n\n"}, Case{"// only", "// only\n"},
                          Case{"\n\n{ }", ""}, Case{"", ""}})
        EXPECT_EQ(BoardEditModel::leadingComment(c.text), c.header) << c.text;
}

TEST_F(Editor, ApplyingTheGoalDialogSavesTheLevelWithItsSettings) {
    // Nothing has been read or saved yet, so the apply falls back on the starting numbers and
    // writes 0-0.
    GoalDialogValues values = GoalDialogValues::of(model.configuration);
    values.collectGoals = "BLUE*12~";
    // The lower case here and the spaces around the tag below show that the dialog's text passes
    // through the same cleaning as in the text tests.
    values.generators = "skulls";
    values.tags = " gravity ";
    ASSERT_TRUE(model.applyGoalDialog(values));
    const LevelQyr saved = LevelQyr::read(model.getLevelFile(0, 0));
    ASSERT_EQ(saved.goals.size(), 1u);
    EXPECT_EQ(saved.goals[0]->getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(saved.generators, (std::vector<GeneratorType>{GeneratorType::Skulls}));
    EXPECT_EQ(saved.tags, (std::vector<std::string>{"gravity"}));
}

} // namespace
