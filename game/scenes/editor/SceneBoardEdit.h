#pragma once
// The board editor: a developer's board scene on which a level file is shown as the game draws it
// and edited with Shift and keys, clicks on cells and three dialogs, then saved and tried. Only a
// build with cheats reaches it (Control+E on a board); nothing else leads here.
//
// The level hub runs in edition mode: its board holds the record's cells alone, clicks on cells
// come here instead of to the turn controller, nothing settles, and neither the developer keys
// of the board nor its tips act. What the keys and clicks do to the record is BoardEditModel's;
// this scene binds it to the hub's views, the information labels and the dialogs.
//
// Keys, all with Shift held and the goal dialog closed:
//   arrows            the level (up, down) and sublevel (right, left) numbers
//   Control+arrows    a row on top (up, down) or a column on the right (right, left) more or less
//   R, S, P           read, save, play the level file of the numbers
//   N                 a new empty board      Backspace   empties every cell
//   E                 the goal dialog
// Clicks on a cell, with V, X, D, C, F, left or right Control, Escape or left Alt held (and a
// colour key R, P, O, M, G, B or A): see BoardEditModel.

#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/editor/BoardEditModel.h"
#include "platform/scene/InputListener.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zoltra::widgets {
class SuperLabel;
}
namespace platform::ui {
class List;
class SelectBox;
class TextField;
class TextButton;
class Window;
} // namespace platform::ui

namespace tessaria6::scenes {

class SceneBoardEdit : public SceneBoard {
public:
    // The editor's own stage, over the board's, with the labels and the dialogs.
    static constexpr std::string_view EDITOR_STAGE = "board-editor.json";
    static constexpr std::string_view HELPER_LABEL = "lblEditorLevel";
    static constexpr std::string_view HEXAGON_INFO_LABEL = "lblEditorCell";
    static constexpr std::string_view HIDDEN_TRIGGERS_LABEL = "lblEditorHiddenTokens";
    static constexpr std::string_view GOAL_DIALOG = "winEditorGoals";
    static constexpr std::string_view TRIGGER_DIALOG = "winEditorToken";
    static constexpr std::string_view HIDDEN_TRIGGER_DIALOG = "winEditorHiddenToken";
    // The skin's style of the dialogs, their lists, fields and buttons.
    static constexpr std::string_view DIALOG_STYLE = "editor";
    static constexpr float GOAL_DIALOG_X = 1350, GOAL_DIALOG_Y = 300, TRIGGER_DIALOG_Y = 330;
    static constexpr float GOAL_DIALOG_SIZE = 600, TRIGGER_DIALOG_WIDTH = 400, TRIGGER_DIALOG_HEIGHT = 800;

    explicit SceneBoardEdit(zoltra::app::JynApplicationListener& listener);
    ~SceneBoardEdit() override;

    void onRun() override;

    // The colour of the colour key held; NONE with none.
    virtual tessaria::boards::ScaleKind getKeyScaleKind() const;

    BoardEditModel& getModel() const { return *model_; }
    // A click on a cell, as the cell listener hands it on.
    void hexagonClicked(tessaria::boards::Hexagon& cell);

    void showGoalDialog();
    void hideGoalDialog();
    void showTriggerDialog();
    void hideTriggerDialog();
    void showHiddenTriggerDialog();
    void hideHiddenTriggerDialog();
    // The goal dialog's widgets from the record, and back into it (which saves).
    void updateDialogOptions();
    void applyGoalDialogOptions();
    void applyTrigger();
    void applyHiddenTrigger();

    void updateHelperInfo();
    void updateHexagonInfo(const tessaria::boards::Hexagon* cell);
    void updateHiddenTriggersInfo();

    // The widgets, for those who drive the editor as a developer would.
    platform::ui::Window& getGoalDialog() const { return *goalDialog_; }
    platform::ui::Window& getTriggerDialog() const { return *triggerDialog_; }
    platform::ui::Window& getHiddenTriggerDialog() const { return *hiddenTriggerDialog_; }
    platform::ui::TextField& getCollectGoalsField() const { return *collectGoalsField_; }
    platform::ui::TextField& getGeneratorTypeField() const { return *generatorTypeField_; }
    platform::ui::TextField& getTagsField() const { return *tagsField_; }
    platform::ui::List& getTriggerSelect() const { return *triggerSelect_; }
    platform::ui::List& getHiddenTriggerSelect() const { return *hiddenTriggerSelect_; }
    struct DialogButtons {
        platform::ui::TextButton* apply = nullptr;
        platform::ui::TextButton* close = nullptr;
    };
    const DialogButtons& getGoalButtons() const { return goalButtons_; }
    const DialogButtons& getTriggerButtons() const { return triggerButtons_; }
    const DialogButtons& getHiddenTriggerButtons() const { return hiddenTriggerButtons_; }
    const std::vector<tessaria::boards::Trigger>& getTriggerTable() const { return triggerTable_; }
    // The cells whose hidden token outlines them.
    const std::set<const tessaria::boards::Hexagon*>& getOutlined() const { return outlined_; }

protected:
    void setup() override;

private:
    class KeyListener;
    class CellListener;
    class Outline;
    struct GoalWidgets;

    void editSetup();
    // After every build of the level: the hub's edition mode on its new views.
    void activateBoardEditionMode();
    void fitBoardView();
    zoltra::widgets::SuperLabel& label(std::string_view name, float x, float y);
    std::unique_ptr<platform::ui::Window> createGoalDialog();
    std::unique_ptr<platform::ui::Window> createTriggerDialog(bool hidden);
    platform::ui::Window& placeDialog(std::string_view name, std::unique_ptr<platform::ui::Window> window, float x,
                                      float y);
    bool keyDown(platform::app::Key key);
    bool held(platform::app::Key key) const;
    std::string text(std::string_view key) const;
    tessaria::boards::Trigger selectedTrigger(const platform::ui::List& list) const;
    void refreshLabels();
    // The information lines stacked down from the top of their band, each as tall as its wrapped text.
    void layoutInfo();
    // A dialog shown at the screen's right edge, the board pushed left from under it; hidden, and
    // the board back in place once no dialog is open.
    void showDialog(platform::ui::Window& dialog);
    void hideDialog(platform::ui::Window& dialog);

    std::vector<tessaria::boards::Trigger> triggerTable_;
    std::unique_ptr<tessaria::boards::BoardContext> validationContext_;
    std::unique_ptr<BoardEditModel> model_;
    std::unique_ptr<KeyListener> keyListener_;
    std::unique_ptr<CellListener> editHexagonInputListener_;
    Outline* outline_ = nullptr;
    std::set<const tessaria::boards::Hexagon*> outlined_;
    // How far left the open dialogs have pushed the board.
    float boardShift_ = 0;
    zoltra::widgets::SuperLabel* helperLabel_ = nullptr;
    zoltra::widgets::SuperLabel* hexagonInfoLabel_ = nullptr;
    zoltra::widgets::SuperLabel* hiddenTriggersLabel_ = nullptr;
    platform::ui::Window* goalDialog_ = nullptr;
    platform::ui::Window* triggerDialog_ = nullptr;
    platform::ui::Window* hiddenTriggerDialog_ = nullptr;
    platform::ui::List* triggerSelect_ = nullptr;
    platform::ui::List* hiddenTriggerSelect_ = nullptr;
    platform::ui::TextField* collectGoalsField_ = nullptr;
    platform::ui::TextField* generatorTypeField_ = nullptr;
    platform::ui::TextField* tagsField_ = nullptr;
    std::unique_ptr<GoalWidgets> goal_;
    DialogButtons goalButtons_, triggerButtons_, hiddenTriggerButtons_;
    BoardHub* editHub_ = nullptr;
};

} // namespace tessaria6::scenes
