#pragma once
// What the board editor does to a level, without a window: the level record being edited, a board
// built from that record alone, the numbers that read, save and play address, and the rules of
// every editor key and cell click. The editor scene hands it the keys held and the cells clicked
// and mirrors its board in the views; tests drive it directly.
//
// What the board shows is what a save writes: every edit that takes a token off a cell, or a cell
// off the board, takes its entry out of the record too, and the grid never grows past what the
// level reader accepts. A save writes only the file of the numbers it addresses, atomically, with
// no backup beside it, and never creates the levels folder.

#include "game/levelfile/LevelQyr.h"
#include "game/levelfile/BoardEditText.h"
#include "platform/app/Keys.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "series/boards/Board.h"
#include "series/boards/BoardContext.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessaria6::scenes {

class BoardEditModel {
public:
    using Key = platform::app::Key;
    // Whether a key is held right now.
    using Held = std::function<bool(Key)>;

    // The texts the editor shows; the separators are the dialogs' (BoardEditText.h).
    static constexpr std::string_view BLANK = " ";
    static constexpr std::string_view LIST_SEPARATOR = BoardEditText::LIST_SEPARATOR;
    static constexpr std::string_view NUMBER_SEPARATOR = "-";
    static constexpr std::string_view MISSING_MARKER = " (no file)";
    static constexpr std::string_view CHANGED_MARKER = " (moved)";
    static constexpr std::string_view CELL_INFO_PREFIX = "cell: ";
    static constexpr std::string_view HIDDEN_HEADING = "hidden tokens:";
    static constexpr std::string_view LOG_TAG = "editor";

    // What the view side does when the board changes under it (all optional).
    struct Hooks {
        std::function<void()> rebuilt;
        std::function<void()> rowAddedTop, rowRemovedTop, columnAddedRight, columnRemovedRight;
        // A cell's hidden token was set (true) or cleared (false): its outline follows.
        std::function<void(tessaria::boards::Hexagon&, bool)> outline;
        std::function<void()> showGoalDialog;
        std::function<void(tessaria::boards::Hexagon&, bool hidden)> showTriggerDialog;
        // Plays the level file of these numbers.
        std::function<void(int level, int sublevel)> play;
    };

    // Builds the board a record is edited on and gives it back: the editor scene's level hub in
    // edition mode. Without one the model keeps a board of its own.
    using BoardBuilder = std::function<tessaria::boards::Board&(const LevelQyr&)>;

    BoardEditModel(tessaria::boards::BoardContext& context, platform::FileHandle levelsFolder,
                   BoardBuilder builder = {});
    ~BoardEditModel();

    LevelQyr configuration;
    int levelID = 0, sublevelID = 0;
    int lastReadLevelID = 0, lastReadSublevelID = 0;
    Hooks hooks;
    // How a save writes: atomically, no backup beside the file (a test may make it fail midway).
    platform::AtomicWriteOptions writeOptions{.keepBackup = false};

    tessaria::boards::Board& board() { return *board_; }
    const tessaria::boards::Board& board() const { return *board_; }
    const platform::FileHandle& levelsFolder() const { return folder_; }
    platform::FileHandle getLevelFile(int level, int sublevel) const;
    platform::FileHandle getCurrentLevelFile() const { return getLevelFile(levelID, sublevelID); }

    // The last thing worth telling the developer (a refused read or save, a warning); empty when
    // the last command went well.
    const std::string& getMessage() const { return message_; }

    // A key pressed; false when it is not the editor's (no Shift held, or the goal dialog open).
    bool keyDown(Key key, const Held& held, bool goalDialogOpen = false);
    // A left-button press on a cell.
    void hexagonClicked(tessaria::boards::Hexagon& cell, const Held& held);
    // The colour of the colour key held; NONE with none.
    static tessaria::boards::ScaleKind getKeyScaleKind(const Held& held);

    // The named commands of the keys.
    void addRow();
    void addCol();
    void removeRow();
    void removeCol();
    void createEmptyBoard();
    void clearBoard();
    bool readBoard();
    // The comment lines (and blank lines among them) a level file's text begins with.
    static std::string leadingComment(std::string_view text);
    // Saves to the current numbers; over another level's existing file only when asked twice.
    bool saveBoard();
    // Saves to the numbers last read or saved, wherever the arrows have moved the current ones.
    bool saveBoardToLastRead();
    void playBoard();
    // The board's cells into the record: hidden, non-playable, initial scales, restrictions, and
    // the tokens not yet listed.
    void updateFromBoard();

    std::string getLevelInfo() const;
    std::string getHexagonInfo(const tessaria::boards::Hexagon* cell) const;
    std::string getHiddenTriggersInfo() const;

    // The goal dialog's Apply: its values into the record, then a save to the numbers last read
    // or saved. The board shows the new settings after the next read.
    bool applyGoalDialog(const BoardEditText::GoalDialogValues& values);

    // Applies a token to the dialog's cell: the trigger dialog (hidden false) or the hidden one.
    void applyTrigger(tessaria::boards::Trigger trigger);
    void applyHiddenTrigger(tessaria::boards::Trigger trigger);
    tessaria::boards::Hexagon* getHexagonForTriggerDialog() const { return dialogCell_; }

    // The board a record gives for editing: its cells, tokens, hidden tokens, scales and
    // restrictions as written, nothing drawn at random and nothing refused but a bad size.
    static std::unique_ptr<tessaria::boards::Board> buildEditionBoard(const LevelQyr& level,
                                                                     tessaria::boards::BoardContext& context,
                                                                     std::string_view source);

private:
    bool writeTo(int level, int sublevel);
    void attach(LevelQyr level);
    void dropEntriesAt(int row, int col);

    tessaria::boards::BoardContext& context_;
    platform::FileHandle folder_;
    BoardBuilder builder_;
    std::unique_ptr<tessaria::boards::Board> ownBoard_;
    tessaria::boards::Board* board_ = nullptr;
    tessaria::boards::Hexagon* dialogCell_ = nullptr;
    // The numbers whose existing file a first S would have replaced.
    int overwriteLevel_ = -1, overwriteSublevel_ = -1;
    // The comment lines the last read file began with (its author's notes on the level): a save
    // over that file writes them again above the record, which the writer makes without comments.
    std::string readHeader_;
    std::string message_;
    platform::Logger log_{std::string(LOG_TAG)};
};

} // namespace tessaria6::scenes
