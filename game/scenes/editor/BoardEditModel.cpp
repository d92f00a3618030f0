/*
 * Keeps a level record and a live board in step while a level is edited, and moves that record to
 * and from numbered files. Each whole new record goes through attach, which first proves that it
 * builds, then swaps the board and tells the hooks. Tokens enter the record as they are edited,
 * while visibility, playability, scales and restrictions stay on the board until updateFromBoard
 * collects them, as a save does first. keyDown and hexagonClicked turn held keys into these edits,
 * and refusals are reported through message_, which getLevelInfo appends.
 */
#include "game/scenes/editor/BoardEditModel.h"

#include "game/levels/LevelBuilder.h"
#include "game/levels/NeverWon.h"
#include "platform/core/Error.h"
#include "series/boards/Hexagon.h"

#include <fmt/format.h>

#include <cstdio>

namespace tessaria6::scenes {

using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::boards::HexagonTriplet;
using tessaria::boards::ScaleKind;
using tessaria::boards::Stabilizer;
using tessaria::boards::Trigger;
using levels::LevelBuilder;

namespace {

LevelQyr emptyLevel() {
    LevelQyr level;
    level.rows = 10;
    level.cols = 10;
    return level;
}

bool either(const BoardEditModel::Held& held, platform::app::Key a, platform::app::Key b) {
    return held(a) || held(b);
}

} // namespace

BoardEditModel::BoardEditModel(tessaria::boards::BoardContext& context, platform::FileHandle levelsFolder,
                               BoardBuilder builder)
    : context_(context), folder_(std::move(levelsFolder)), builder_(std::move(builder)) {
    // The hooks are still empty here, so this first attach calls neither rebuilt nor outline; the
    // owner does that work itself after construction. A given builder is already called from
    // inside this constructor.
    attach(emptyLevel());
}

BoardEditModel::~BoardEditModel() = default;

platform::FileHandle BoardEditModel::getLevelFile(int level, int sublevel) const {
    // Level 3 with sublevel 12 gives 3-12.json in the levels folder; the file need not exist.
    return folder_.child(fmt::format("{}{}{}.json", level, NUMBER_SEPARATOR, sublevel));
}

std::unique_ptr<Board> BoardEditModel::buildEditionBoard(const LevelQyr& level, tessaria::boards::BoardContext& context,
                                                         std::string_view source) {
    return LevelBuilder::buildEditionBoard(level, source, context);
}

// Swaps in a whole record and its board. With a builder, the board built on the first line is only
// a trial, thrown away once the record has proved to build; without one it becomes the board
// itself.
void BoardEditModel::attach(LevelQyr level) {
    // Refused before anything changes: a record the editor cannot show leaves the old one in place.
    auto board = buildEditionBoard(level, context_, getCurrentLevelFile().pathString());
    dialogCell_ = nullptr;
    if (builder_) {
        board.reset();
        board_ = &builder_(level);
        ownBoard_.reset();
    } else {
        ownBoard_ = std::move(board);
        board_ = ownBoard_.get();
    }
    configuration = std::move(level);
    // This comes before the outlines because the view side empties its set of outlined cells here;
    // the other way round, the cells reported below would be lost.
    if (hooks.rebuilt) hooks.rebuilt();
    if (hooks.outline)
        for (Hexagon* cell : board_->getAllHexagons())
            if (Hexagon::isPresent(cell) && cell->hasHiddenTrigger()) hooks.outline(*cell, true);
}

ScaleKind BoardEditModel::getKeyScaleKind(const Held& held) {
    static const std::pair<Key, const ScaleKind*> table[] = {
        {Key::R, &ScaleKind::RED},     {Key::P, &ScaleKind::PINK},  {Key::O, &ScaleKind::ORANGE},
        {Key::M, &ScaleKind::MAGENTA}, {Key::G, &ScaleKind::GREEN}, {Key::B, &ScaleKind::BLUE},
        {Key::A, &ScaleKind::ANY},
    };
    // The first held key in table order wins: with R and B both down the result is RED.
    for (const auto& [key, kind] : table)
        if (held(key)) return *kind;
    return ScaleKind::NONE;
}

bool BoardEditModel::keyDown(Key key, const Held& held, bool goalDialogOpen) {
    // Every command needs Shift. The check comes before message_ is cleared, so plain key presses
    // leave the last message standing.
    if (goalDialogOpen || !either(held, Key::ShiftLeft, Key::ShiftRight)) return false;
    const bool modifier = either(held, Key::ControlLeft, Key::ControlRight);
    message_.clear();
    switch (key) {
    case Key::Up: modifier ? addRow() : void(++levelID); break;
    case Key::Down:
        if (modifier) removeRow();
        else if (levelID > 0) --levelID;
        break;
    case Key::Right: modifier ? addCol() : void(++sublevelID); break;
    case Key::Left:
        if (modifier) removeCol();
        else if (sublevelID > 0) --sublevelID;
        break;
    case Key::E:
        if (hooks.showGoalDialog) hooks.showGoalDialog();
        return true;
    case Key::N: createEmptyBoard(); return true;
    case Key::P: playBoard(); return true;
    case Key::R: readBoard(); return true;
    case Key::S: saveBoard(); return true;
    case Key::Backspace: clearBoard(); return true;
    default: return false;
    }
    return true;
}

void BoardEditModel::addRow() {
    // The limit is checked before anything changes, so a refusal leaves record and board at the
    // same size. The hook runs last, when the board already has the new row.
    if (configuration.rows >= LevelBuilder::MAX_ROWS) {
        message_ = fmt::format("a level has at most {} rows", LevelBuilder::MAX_ROWS);
        return;
    }
    ++configuration.rows;
    board_->addRowTop();
    if (hooks.rowAddedTop) hooks.rowAddedTop();
}

void BoardEditModel::addCol() {
    if (configuration.cols >= LevelBuilder::MAX_COLS) {
        message_ = fmt::format("a level has at most {} columns", LevelBuilder::MAX_COLS);
        return;
    }
    ++configuration.cols;
    board_->addColumnRight();
    if (hooks.columnAddedRight) hooks.columnAddedRight();
}

void BoardEditModel::dropEntriesAt(int row, int col) {
    // Repeats until remove finds nothing, so duplicate entries for one cell go too.
    while (configuration.triggers.remove(row, col)) {}
    while (configuration.hiddenTriggers.remove(row, col)) {}
    if (dialogCell_ && dialogCell_->getRow() == row && dialogCell_->getCol() == col) dialogCell_ = nullptr;
}

// The order matters. Entries of the last row go first, then the record shrinks, so that
// updateFromBoard skips the row although its cells are still on the board: with 10 rows, row 9 is
// dropped, rows becomes 9, and 9 >= 9 leaves it out. The hook runs while those cells still exist,
// because the view side holds pointers to them, and only then does the board let them go. A single
// remaining row is kept.
void BoardEditModel::removeRow() {
    if (configuration.rows <= 1) return;
    const int row = configuration.rows - 1;
    for (int col = 0; col < configuration.cols; ++col) dropEntriesAt(row, col);
    --configuration.rows;
    updateFromBoard();
    if (hooks.rowRemovedTop) hooks.rowRemovedTop();
    board_->removeRowTop();
}

void BoardEditModel::removeCol() {
    if (configuration.cols <= 1) return;
    const int col = configuration.cols - 1;
    for (int row = 0; row < configuration.rows; ++row) dropEntriesAt(row, col);
    --configuration.cols;
    updateFromBoard();
    if (hooks.columnRemovedRight) hooks.columnRemovedRight();
    board_->removeColumnRight();
}

void BoardEditModel::createEmptyBoard() { attach(emptyLevel()); }

// Empties the cells in place and keeps the grid size. The record's hidden tokens are not touched,
// and its list of initial scales catches up at the next updateFromBoard.
void BoardEditModel::clearBoard() {
    for (Hexagon* cell : board_->getAllHexagons()) {
        if (!Hexagon::isPresent(cell)) continue;
        cell->release();
        cell->setTrigger(Trigger::DEFAULT);
        while (configuration.triggers.remove(cell->getRow(), cell->getCol())) {}
    }
}

// Walks whole lines and moves end past each one that is blank or starts with //, stopping at the
// first line of the record. For a comment line of 5 characters and an empty line, both counted
// with their newline, end goes to 5 and then 6, so 6 characters come back. Blank lines without a
// comment give an empty string.
std::string BoardEditModel::leadingComment(std::string_view text) {
    std::size_t end = 0;
    bool comment = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = text.find('\n', at);
        next = next == std::string_view::npos ? text.size() : next + 1;
        std::string_view line = text.substr(at, next - at);
        const auto first = line.find_first_not_of(" \t\r\n");
        // Blank lines belong to the header, the one between it and the record too.
        if (first != std::string_view::npos) {
            if (line.substr(first, 2) != "//") break;
            comment = true;
        }
        at = end = next;
    }
    if (!comment) return {};
    std::string header(text.substr(0, end));
    // This happens when a comment ends the text without a newline; a record written straight after
    // it would otherwise become part of that comment line.
    if (!header.empty() && header.back() != '\n') header += '\n';
    return header;
}

bool BoardEditModel::readBoard() {
    const platform::FileHandle file = getCurrentLevelFile();
    if (!file.exists()) {
        message_ = fmt::format("{}: there is no such level file", file.pathString());
        log_.error("{}", message_);
        return false;
    }
    try {
        LevelQyr level = LevelQyr::read(file);
        attach(std::move(level));
        readHeader_ = leadingComment(file.readText());
    } catch (const platform::Error& e) {
        message_ = e.what();
        log_.error("{}", message_);
        return false;
    }
    // Moved only after the record has been read and attached, so a refused record leaves these
    // numbers on the level still being edited.
    lastReadLevelID = levelID;
    lastReadSublevelID = sublevelID;
    overwriteLevel_ = overwriteSublevel_ = -1;
    message_.clear();
    return true;
}

// Asks by refusing once. After reading 3-2 and moving to an existing 3-5, the first save stores
// 3-5 in the overwrite numbers and returns false; the second finds them equal and writes. A
// refused save at another existing level stores that one instead, so 3-5 would ask again. Numbers
// without a file, and those last read or saved, are written at once.
bool BoardEditModel::saveBoard() {
    const bool elsewhere = levelID != lastReadLevelID || sublevelID != lastReadSublevelID;
    if (elsewhere && getCurrentLevelFile().exists() &&
        (overwriteLevel_ != levelID || overwriteSublevel_ != sublevelID)) {
        overwriteLevel_ = levelID;
        overwriteSublevel_ = sublevelID;
        message_ = fmt::format("{} exists and is another level: save again to replace it",
                               getCurrentLevelFile().pathString());
        log_.info("{}", message_);
        return false;
    }
    return writeTo(levelID, sublevelID);
}

// Skips the question saveBoard asks. Because writeTo makes the written numbers current, having
// read 3-2 and moved to 3-5, this writes 3-2 and brings the current numbers back to 3-2.
bool BoardEditModel::saveBoardToLastRead() { return writeTo(lastReadLevelID, lastReadSublevelID); }

bool BoardEditModel::writeTo(int level, int sublevel) {
    const platform::FileHandle file = getLevelFile(level, sublevel);
    if (!folder_.isDirectory()) {
        message_ = fmt::format("{}: the levels folder does not exist; nothing saved", folder_.pathString());
        log_.error("{}", message_);
        return false;
    }
    // Visibility, playability, scales and restrictions may have changed on the board alone, so
    // this has to come before the checks and the write below.
    updateFromBoard();
    const auto type = configuration.playChainDescription ? configuration.playChainDescription->getType()
                                                         : tessaria::boards::PlayChainDescription().getType();
    if (configuration.playMode != tessaria::boards::PlayMode::STANDARD && type.getAvailableScaleKinds().size() < 6)
        log_.info("warning: level {}-{}: a play mode other than STANDARD with fewer than six colours", level, sublevel);
    // Saved all the same: the board may be half made.
    for (const levels::NeverWon& never : levels::neverWon(configuration, {level, sublevel}))
        log_.info("warning: level {}-{}: {}", level, sublevel, never.text());
    // Worked out before the last read numbers are overwritten below; it decides whether the kept
    // header belongs to this file.
    const bool sameFile = level == lastReadLevelID && sublevel == lastReadSublevelID;
    try {
        if (sameFile && !readHeader_.empty()) platform::writeAtomically(file, readHeader_ + configuration.toText(), writeOptions);
        else configuration.write(file, writeOptions);
    } catch (const platform::Error& e) {
        message_ = e.what();
        log_.error("{}", message_);
        return false;
    }
    // The file written stands for the one read from now on, and it holds the notes written into
    // it: none when it is another level's file.
    if (!sameFile) readHeader_.clear();
    levelID = level;
    sublevelID = sublevel;
    lastReadLevelID = level;
    lastReadSublevelID = sublevel;
    overwriteLevel_ = overwriteSublevel_ = -1;
    message_.clear();
    log_.info("level {}-{} saved", level, sublevel);
    return true;
}

// Plays what is in the file, not the record in memory, so edits show only after a save.
void BoardEditModel::playBoard() {
    if (!getCurrentLevelFile().exists()) {
        message_ = fmt::format("{}: there is no such level file", getCurrentLevelFile().pathString());
        log_.error("{}", message_);
        return;
    }
    if (hooks.play) hooks.play(levelID, sublevelID);
}

// The four cleared lists are rebuilt from the cells. The lists triggers and hiddenTriggers are not
// cleared: a listed token keeps its entry, and only visible tokens missing from the record are
// added.
void BoardEditModel::updateFromBoard() {
    if (!board_) return;
    configuration.hidden.clear();
    configuration.initialScaleSet.clear();
    configuration.restriction.clear();
    configuration.nonPlayable.clear();
    for (Hexagon* cell : board_->getAllHexagons()) {
        if (!Hexagon::isPresent(cell)) continue;
        const int row = cell->getRow(), col = cell->getCol();
        if (row >= configuration.rows || col >= configuration.cols) continue;
        if (!cell->isVisible()) configuration.hidden.add(row, col);
        if (cell->isTaken()) configuration.initialScaleSet.add(row, col, cell->getScaleKind());
        if (cell->getTrigger() != Trigger::DEFAULT && !configuration.triggers.contains(row, col))
            configuration.triggers.add(row, col, cell->getTrigger());
        if (cell->isRestricted()) configuration.restriction.add(row, col, cell->getRestriction());
        if (!cell->isPlayable()) configuration.nonPlayable.add(row, col);
    }
}

// The first held key in this chain decides, so V wins over all others and left Alt comes last.
// Tokens go into the cell and the record at once; visibility, playability, scales and restrictions
// change only the cell and reach the record through updateFromBoard.
void BoardEditModel::hexagonClicked(Hexagon& cell, const Held& held) {
    auto& triggers = configuration.triggers;
    const int row = cell.getRow(), col = cell.getCol();
    auto setToken = [&](Trigger token) {
        cell.setTrigger(token);
        triggers.remove(row, col);
        triggers.add(row, col, token);
    };
    auto empty = [&] {
        cell.release();
        cell.setTrigger(Trigger::DEFAULT);
        triggers.remove(row, col);
    };
    if (held(Key::V)) {
        cell.setVisible(!cell.isVisible());
    } else if (held(Key::X)) {
        cell.setPlayable(!cell.isPlayable());
    } else if (held(Key::D)) {
        // Takes off the token without releasing the cell, unlike the empty helper.
        cell.setTrigger(Trigger::DEFAULT);
        triggers.remove(row, col);
    } else if (held(Key::C)) {
        setToken(Trigger::COVER_GOAL);
    } else if (held(Key::F)) {
        setToken(Trigger::FLOWER_GOAL);
    } else if (held(Key::ControlLeft)) {
        const ScaleKind kind = getKeyScaleKind(held);
        if (kind == ScaleKind::NONE) {
            empty();
        } else {
            setToken(held(Key::AltLeft) ? Trigger::COLORED_MINION_GOAL : Trigger::CAPTURE_GOAL);
            cell.take(kind);
        }
    } else if (held(Key::ControlRight)) {
        const ScaleKind kind = getKeyScaleKind(held);
        // An initial scale has no token: the board's token and the record's entry go together.
        empty();
        if (kind != ScaleKind::NONE) cell.take(kind);
    } else if (held(Key::Escape)) {
        dialogCell_ = &cell;
        if (hooks.showTriggerDialog) hooks.showTriggerDialog(cell, either(held, Key::ShiftLeft, Key::ShiftRight));
    } else if (held(Key::AltLeft)) {
        cell.setRestricted(getKeyScaleKind(held));
    }
}

bool BoardEditModel::applyGoalDialog(const BoardEditText::GoalDialogValues& values) {
    values.applyTo(configuration, log_);
    return saveBoardToLastRead();
}

// DEFAULT stands for no token, and choosing it also releases the cell, so a scale there goes as
// well. The old entry is removed in both cases, so that applying twice does not list the cell
// twice.
void BoardEditModel::applyTrigger(Trigger trigger) {
    if (dialogCell_ == nullptr) return;
    Hexagon& cell = *dialogCell_;
    configuration.triggers.remove(cell.getRow(), cell.getCol());
    if (trigger != Trigger::DEFAULT) {
        cell.setTrigger(trigger);
        configuration.triggers.add(cell.getRow(), cell.getCol(), trigger);
    } else {
        cell.release();
        cell.setTrigger(Trigger::DEFAULT);
    }
}

void BoardEditModel::applyHiddenTrigger(Trigger trigger) {
    if (dialogCell_ == nullptr) return;
    Hexagon& cell = *dialogCell_;
    cell.setHiddenTrigger(trigger);
    configuration.hiddenTriggers.remove(cell.getRow(), cell.getCol());
    if (trigger != Trigger::DEFAULT) configuration.hiddenTriggers.add(cell.getRow(), cell.getCol(), trigger);
    if (hooks.outline) hooks.outline(cell, trigger != Trigger::DEFAULT);
}

// Having read 3-2 and moved to 3-5, which has no file, a 10 by 10 record gives: level 3-5 (no
// file) (moved)  rows 10  columns 10.
std::string BoardEditModel::getLevelInfo() const {
    std::string marker = getCurrentLevelFile().exists() ? std::string(BLANK) : std::string(MISSING_MARKER);
    marker += levelID != lastReadLevelID || sublevelID != lastReadSublevelID ? CHANGED_MARKER : BLANK;
    std::string info = fmt::format("level {}{}{}{}  rows {}  columns {}", levelID, NUMBER_SEPARATOR, sublevelID,
                                   marker, configuration.rows, configuration.cols);
    // The message goes on a line of its own: a file path makes it long.
    if (!message_.empty()) info += "\n" + message_;
    return info;
}

std::string BoardEditModel::getHexagonInfo(const Hexagon* cell) const {
    return std::string(CELL_INFO_PREFIX) + (Hexagon::isPresent(cell) ? cell->toString() : std::string(BLANK));
}

std::string BoardEditModel::getHiddenTriggersInfo() const {
    std::string text(HIDDEN_HEADING);
    if (board_ == nullptr) return text;
    for (Hexagon* cell : board_->getAllHexagons()) {
        if (!Hexagon::isPresent(cell) || !cell->hasHiddenTrigger()) continue;
        text += fmt::format(" [{}{}{} {}]", cell->getRow(), LIST_SEPARATOR, cell->getCol(),
                            cell->getHiddenTrigger().name());
        std::printf("hidden token at %s\n", cell->toString().c_str());
    }
    return text;
}

} // namespace tessaria6::scenes
