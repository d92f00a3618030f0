/*
 * Puts the edit model on the screen and feeds it input. setup creates the model with a builder
 * that lets the hub build each board, then fills in the hooks, and editSetup adds the outline, the
 * dialogs and the key listener to the stage. Keys and cell presses go from the listeners to the
 * model, which changes board and record and calls back through the hooks, so that board view,
 * outlines and dialogs follow. The model and the hub share one board, and outlined_ points at its
 * cells, so entries have to leave that set before their cells do.
 */
#include "game/scenes/editor/SceneBoardEdit.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperLabel.h"
#include "game/GameServices.h"
#include "game/strings/MessageBase.h"
#include "game/SceneNames.h"
#include "platform/core/Error.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/SelectBox.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace tessaria6::scenes {

using tessaria::boards::Hexagon;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;

namespace {

// The dialogs' texts by message key.
constexpr std::string_view KEY_GOALS_TITLE = "editor.goals.title";
constexpr std::string_view KEY_TOKEN_TITLE = "editor.token.title";
constexpr std::string_view KEY_HIDDEN_TOKEN_TITLE = "editor.hiddenToken.title";
constexpr std::string_view KEY_APPLY = "editor.apply";
constexpr std::string_view KEY_CLOSE = "editor.close";
constexpr std::string_view KEY_POWERS_ALLOWED = "editor.powers.allowed";
constexpr std::string_view KEY_POWERS_REFUSED = "editor.powers.refused";
// One key for each row of the goal dialog, from top to bottom: three text fields and nine select
// boxes make twelve. createGoalDialog takes them by a running index, so a thirteenth row without a
// key here would read past the end.
constexpr std::array<std::string_view, 12> KEY_ROWS{
    "editor.row.collectGoals", "editor.row.powers",      "editor.row.victory",    "editor.row.kind",
    "editor.row.chainType",    "editor.row.chainFeed",   "editor.row.chainShape", "editor.row.combination",
    "editor.row.settling",     "editor.row.playMode",    "editor.row.generators", "editor.row.tags"};

constexpr float LABEL_CELL = 100, WIDGET_CELL = 450, GOAL_BUTTON_CELL = 140, BUTTON_SPACE = 50;
constexpr float TOKEN_LIST_CELL = 190, TOKEN_BUTTON_CELL = 80, TOKEN_LIST_SCROLL_ROOM = 40, TOKEN_DIALOG_MARGIN = 60;
// The information lines stand in the band under the board and over the dealt chain, left of
// nothing but the control panel; they wrap within it, the newest message on a line of its own.
constexpr float INFO_X = 420, INFO_TOP = 258, INFO_WIDTH = 1480;
// What a dialog leaves between itself and the board it has pushed aside.
constexpr float DIALOG_CLEARANCE = 16;
// Twelve rows, the buttons and the title fit the goal dialog; the token list scrolls within its
// window when its 29 names are taller than the room left.
constexpr float GOAL_ROW_HEIGHT = 34, BUTTON_HEIGHT = 40, TOKEN_LIST_HEIGHT = 600;

// A button that acts as soon as it is pressed and leaves the press to the others.
class PressListener final : public platform::scene::InputListener {
public:
    explicit PressListener(std::function<void()> action) : action_(std::move(action)) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        action_();
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

// The goal dialog's select boxes, each offering the items of its record field.
struct SceneBoardEdit::GoalWidgets {
    // These point at widgets the dialog window owns. createGoalDialog sets them once, and they are
    // used later to load and read the choices.
    platform::ui::SelectBox* powersEnabledSelect = nullptr;
    platform::ui::SelectBox* victoryConditionSelect = nullptr;
    platform::ui::SelectBox* levelKindSelect = nullptr;
    platform::ui::SelectBox* playChainTypeSelect = nullptr;
    platform::ui::SelectBox* playChainFeedSelect = nullptr;
    platform::ui::SelectBox* playChainMorphologySelect = nullptr;
    platform::ui::SelectBox* combinationTypeSelect = nullptr;
    platform::ui::SelectBox* stabilizerTypeSelect = nullptr;
    platform::ui::SelectBox* playModeSelect = nullptr;
};

// The editor's keys on its own stage; a key it does not use is left to the others.
class SceneBoardEdit::KeyListener final : public platform::scene::InputListener {
public:
    explicit KeyListener(SceneBoardEdit& scene) : scene_(scene) {}
    bool keyDown(platform::scene::InputEvent&, platform::app::Key key) override { return scene_.keyDown(key); }

private:
    SceneBoardEdit& scene_;
};

// In place of the board view's own cell listener on every cell view: a left press edits the cell.
class SceneBoardEdit::CellListener final : public platform::scene::InputListener {
public:
    explicit CellListener(SceneBoardEdit& scene) : scene_(scene) {}
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int button) override {
        if (button != platform::app::Buttons::LEFT) return false;
        // One listener serves all the cell views, so the pressed cell is found through the actor
        // the listener was reached on.
        auto* view = dynamic_cast<tessaria::views::HexagonView*>(event.getListenerActor());
        if (view != nullptr && view->getHexagon() != nullptr) scene_.hexagonClicked(*view->getHexagon());
        return false;
    }

private:
    SceneBoardEdit& scene_;
};

// A frame around each cell that holds a hidden token, which the board does not draw.
class SceneBoardEdit::Outline final : public platform::scene::Actor {
public:
    static constexpr float THICKNESS = 3;

    Outline(const SceneBoardEdit& scene, std::unique_ptr<platform::ui::Drawable> line)
        : scene_(scene), line_(std::move(line)) {
        // The frames lie over the board, and presses there are meant for the cells.
        setTouchable(platform::scene::Touchable::disabled);
    }
    void draw(platform::gfx::SpriteBatch& batch, float parentAlpha) override {
        if (!line_) return;
        const platform::gfx::Color before = batch.getColor();
        batch.setColor(1, 1, 1, parentAlpha);
        using D = tessaria::views::HexagonView::Dimensions;
        for (const Hexagon* cell : scene_.getOutlined()) {
            const tessaria::views::HexagonView* view = tessaria::views::HexagonView::of(cell);
            if (view == nullptr || view->getStage() == nullptr) continue;
            // Both corners go through the view's own transform, so the frame follows the board
            // when it is scaled or pushed aside by a dialog. The minimum and the absolute value
            // keep the size positive whichever corner comes out lower.
            const auto low = view->localToStageCoordinates({0, 0});
            const auto high = view->localToStageCoordinates({D::width, D::boxHeight});
            const float x = std::min(low.x, high.x), y = std::min(low.y, high.y);
            const float w = std::abs(high.x - low.x), h = std::abs(high.y - low.y);
            // The four bars lie inside the box: for x 100, y 50, width 40 and height 30, the
            // second bar starts at y 77 and the fourth at x 137, each 3 thick.
            line_->draw(batch, x, y, w, THICKNESS);
            line_->draw(batch, x, y + h - THICKNESS, w, THICKNESS);
            line_->draw(batch, x, y, THICKNESS, h);
            line_->draw(batch, x + w - THICKNESS, y, THICKNESS, h);
        }
        // The colour is put back so that what is drawn next with this batch does not take on the
        // one set here.
        batch.setColor(before);
    }

private:
    const SceneBoardEdit& scene_;
    std::unique_ptr<platform::ui::Drawable> line_;
};

// triggerTable_ sets the order of the names in both token lists, and selectedTrigger uses it to
// turn a list index back into a token.
SceneBoardEdit::SceneBoardEdit(zoltra::app::JynApplicationListener& listener)
    : SceneBoard(listener), triggerTable_(Trigger::VALUES.begin(), Trigger::VALUES.end()) {
    editHexagonInputListener_ = std::make_unique<CellListener>(*this);
}

SceneBoardEdit::~SceneBoardEdit() {
    // This scene owns the key listener and the stage was only given a reference, so it is unhooked
    // before the member is destroyed.
    if (platform::scene::Stage* stage = getDefaultStage(); stage != nullptr && keyListener_)
        stage->getRoot().removeListener(*keyListener_);
    // The model keeps a reference to validationContext_ and its hooks capture this scene, so it
    // goes while the rest is still alive.
    model_.reset();
}

std::string SceneBoardEdit::text(std::string_view key) const { return game().getMessages().get(key); }

bool SceneBoardEdit::held(platform::app::Key key) const { return getGameHub().isKeyPressed(key); }

ScaleKind SceneBoardEdit::getKeyScaleKind() const {
    return BoardEditModel::getKeyScaleKind([this](platform::app::Key key) { return held(key); });
}

void SceneBoardEdit::setup() {
    SceneBoard::setup();
    // The model builds its trial boards with this context and stores a reference to it, so it has
    // to exist first and outlive the model.
    validationContext_ = std::make_unique<tessaria::boards::BoardContext>(game().getRandom().game);
    // The model's first record builds the hub, on the default empty board.
    model_ = std::make_unique<BoardEditModel>(
        *validationContext_, getGameHub().levels, [this](const LevelQyr& record) -> tessaria::boards::Board& {
            // While the model's constructor runs, model_ is still null, so the first board is
            // built under the numbers 0 and 0.
            const int chapter = model_ ? model_->levelID : 0, sublevel = model_ ? model_->sublevelID : 0;
            // What the interface shows of the level follows the numbers of the record built.
            auto& shown = game().getSceneArguments().board;
            shown.level = chapter;
            shown.sublevel = sublevel;
            // The hooks reach the board view through this pointer, so it has to name the hub of
            // the newest board.
            editHub_ = &editLevel(record, SceneNames::level(chapter, sublevel), {chapter, sublevel});
            return editHub_->board();
        });
    BoardEditModel::Hooks& hooks = model_->hooks;
    hooks.rebuilt = [this] {
        // A board built again stands where its hub lays it out: nothing is left to undo.
        boardShift_ = 0;
        // These point at cells of the old board. The model reports the hidden tokens of the new
        // one right after this hook, which fills the set again.
        outlined_.clear();
        activateBoardEditionMode();
    };
    // The model has already added the row to its board when it calls this; the view then takes it
    // over and is fitted again.
    hooks.rowAddedTop = [this] {
        editHub_->boardView().addRowTop(model_->board());
        fitBoardView();
    };
    hooks.columnAddedRight = [this] {
        editHub_->boardView().addColumnRight(model_->board());
        fitBoardView();
    };
    // Called before the board lets the cells go: their outlines go first.
    auto prune = [this] {
        // The record has already shrunk at this point while the cells still exist, so their rows
        // and columns can be read: going from 10 rows to 9, the outlined cells of row 9 are
        // erased.
        std::erase_if(outlined_, [this](const Hexagon* cell) {
            return cell->getRow() >= model_->configuration.rows || cell->getCol() >= model_->configuration.cols;
        });
    };
    hooks.rowRemovedTop = [this, prune] {
        prune();
        editHub_->boardView().removeRowTop(model_->board());
        fitBoardView();
    };
    hooks.columnRemovedRight = [this, prune] {
        prune();
        editHub_->boardView().removeColumnRight(model_->board());
        fitBoardView();
    };
    hooks.outline = [this](Hexagon& cell, bool on) {
        if (on) outlined_.insert(&cell);
        else outlined_.erase(&cell);
    };
    hooks.showGoalDialog = [this] { showGoalDialog(); };
    hooks.showTriggerDialog = [this](Hexagon& cell, bool hidden) {
        platform::ui::List& list = hidden ? *hiddenTriggerSelect_ : *triggerSelect_;
        list.setSelected(cell.getTrigger().name());
        if (hidden) showHiddenTriggerDialog();
        else showTriggerDialog();
    };
    hooks.play = [this](int chapter, int sublevel) {
        getGameHub().getScenes().getGraph().gotoScene(SceneNames::level(chapter, sublevel));
    };
    editSetup();
    // The model built its first board before the hooks were set, so rebuilt did not run for it and
    // this call does that work.
    activateBoardEditionMode();
}

void SceneBoardEdit::onRun() {
    SuperSceneQyr::onRun();
    // The editor is silent: the music of the level left behind stops.
    getGameHub().getMusicPlayer().stop();
    // getLevelInfo looks for the level file each time, so the line is current again whenever the
    // scene starts to run.
    refreshLabels();
}

// Switches off what belongs to play: the hover highlight, the view's own cell listener, the hot
// keys and the tutorials. It acts on the current hub and board, so it has to run again after each
// rebuild.
void SceneBoardEdit::activateBoardEditionMode() {
    if (editHub_ == nullptr) return;
    editHub_->hideHoverHighlight();
    editHub_->boardView().bypassInputListener(*editHexagonInputListener_);
    editHub_->enableHotKeys(false);
    // The edited board gets the CLASSIC stabilizer whatever the record names. The record keeps its
    // own choice, because updateFromBoard does not read the stabilizer back.
    editHub_->board().set(editHub_->board().getContext().getStabilizer(tessaria::boards::Stabilizer::Type::CLASSIC));
    editHub_->enableTutorials(false);
}

// Lays the view out afresh after the grid has changed. Size comes first because origin and
// position are worked out from it: a view 800 wide gets its origin at 400 and is placed 400 left
// of boardX. That position is absolute and cancels any push by a dialog, so boardShift_ is zeroed
// with it.
void SceneBoardEdit::fitBoardView() {
    boardShift_ = 0;
    tessaria::views::BoardView& view = editHub_->boardView();
    view.setSize(view.getHexagonAreaWidth(), view.getHexagonAreaHeight());
    view.setOrigin(view.getWidth() / 2, view.getHeight() / 2);
    view.setScale(1);
    view.setPosition(BOARD_LAYOUT.boardX - view.getWidth() / 2, BOARD_LAYOUT.boardY - view.getHeight() / 2);
    view.autoScale(!editHub_->models().description.getFeed().isFixed());
}

// Finds a label that must already be on the stage. A missing name and an actor of another type
// both end as null after the cast, and both throw.
zoltra::widgets::SuperLabel& SceneBoardEdit::label(std::string_view name, float x, float y) {
    platform::scene::Stage& stage = *getDefaultStage();
    auto* found = dynamic_cast<zoltra::widgets::SuperLabel*>(stage.getRoot().findActor(name));
    if (found == nullptr)
        throw platform::Error(getSceneID(), "the editor's stage needs its label '" + std::string(name) + "'");
    found->setPosition(x, y);
    return *found;
}

void SceneBoardEdit::editSetup() {
    platform::scene::Stage* stage = getDefaultStage();
    if (stage == nullptr) throw platform::Error(getSceneID(), "the editor needs its own stage");
    // All three labels start at the same point; the update calls at the end of this method stack
    // them through layoutInfo.
    helperLabel_ = &label(HELPER_LABEL, INFO_X, INFO_TOP);
    hexagonInfoLabel_ = &label(HEXAGON_INFO_LABEL, INFO_X, INFO_TOP);
    hiddenTriggersLabel_ = &label(HIDDEN_TRIGGERS_LABEL, INFO_X, INFO_TOP);
    for (zoltra::widgets::SuperLabel* line : {helperLabel_, hexagonInfoLabel_, hiddenTriggersLabel_}) {
        line->setWrap(true);
        line->setWidth(INFO_WIDTH);
    }

    platform::ui::Skin* skin = getGameHub().getDefaultSkin();
    if (skin == nullptr) throw platform::Error(getSceneID(), "the editor's dialogs need the default skin");
    auto outline = std::make_unique<Outline>(*this, skin->newDrawable("white", platform::gfx::Color{1, 0.35f, 0.1f, 1}));
    outline_ = &stage->addActor(std::move(outline));

    goalDialog_ = &placeDialog(GOAL_DIALOG, createGoalDialog(), GOAL_DIALOG_X, GOAL_DIALOG_Y);
    triggerDialog_ = &placeDialog(TRIGGER_DIALOG, createTriggerDialog(false), GOAL_DIALOG_X, TRIGGER_DIALOG_Y);
    hiddenTriggerDialog_ =
        &placeDialog(HIDDEN_TRIGGER_DIALOG, createTriggerDialog(true), GOAL_DIALOG_X, TRIGGER_DIALOG_Y);

    keyListener_ = std::make_unique<KeyListener>(*this);
    stage->getRoot().addListener(*keyListener_);
    // These calls read the model, so setup has to create it before calling editSetup.
    updateHelperInfo();
    updateHexagonInfo(nullptr);
    updateHiddenTriggersInfo();
}

platform::ui::Window& SceneBoardEdit::placeDialog(std::string_view name, std::unique_ptr<platform::ui::Window> window,
                                                  float x, float y) {
    window->setName(std::string(name));
    // Only y lasts: showDialog works out x again on each opening.
    window->setPosition(x, y);
    window->setVisible(false);
    return getDefaultStage()->addActor(std::move(window));
}

// Builds the rows from top to bottom. The window takes ownership of each widget, and the pointers
// kept in goal_ and the field members serve to load and read them later.
std::unique_ptr<platform::ui::Window> SceneBoardEdit::createGoalDialog() {
    using namespace platform::ui;
    const Skin& skin = *getGameHub().getDefaultSkin();
    auto window = std::make_unique<Window>(text(KEY_GOALS_TITLE), skin, DIALOG_STYLE);
    window->setSize(GOAL_DIALOG_SIZE, GOAL_DIALOG_SIZE);
    window->setMovable(false);
    goal_ = std::make_unique<GoalWidgets>();
    const BoardEditText::GoalDialogItems items = BoardEditText::GoalDialogItems::make();
    int row = 0;
    auto rowLabel = [&] {
        window->add(text(KEY_ROWS[static_cast<std::size_t>(row++)]), DIALOG_STYLE)
            .width(LABEL_CELL)
            .height(GOAL_ROW_HEIGHT)
            .left();
    };
    auto field = [&]() -> TextField* {
        rowLabel();
        auto& f = window->add(std::make_unique<TextField>("", skin, DIALOG_STYLE))
                      .width(WIDGET_CELL)
                      .height(GOAL_ROW_HEIGHT)
                      .left();
        window->row();
        return f.getActor<TextField>();
    };
    auto select = [&](std::vector<std::string> offered) -> SelectBox* {
        rowLabel();
        auto box = std::make_unique<SelectBox>(skin, DIALOG_STYLE);
        box->setItems(std::move(offered));
        auto& cell = window->add(std::move(box)).width(WIDGET_CELL).height(GOAL_ROW_HEIGHT).left();
        window->row();
        return cell.getActor<SelectBox>();
    };
    // The calls from here on follow the order of KEY_ROWS; swapping two of them would put widgets
    // beside the wrong labels.
    collectGoalsField_ = field();
    // The selected index itself goes into the values: 0 for allowed, 1 for refused.
    goal_->powersEnabledSelect = select({text(KEY_POWERS_ALLOWED), text(KEY_POWERS_REFUSED)});
    goal_->victoryConditionSelect = select(items.victoryConditions);
    goal_->levelKindSelect = select(items.levelKinds);
    goal_->playChainTypeSelect = select(items.playChainTypes);
    goal_->playChainFeedSelect = select(items.playChainFeeds);
    goal_->playChainMorphologySelect = select(items.playChainMorphologies);
    goal_->combinationTypeSelect = select(items.combinations);
    goal_->stabilizerTypeSelect = select(items.stabilizers);
    goal_->playModeSelect = select(items.playModes);
    generatorTypeField_ = field();
    tagsField_ = field();

    auto button = [&](std::string_view key, std::function<void()> action) {
        auto made = std::make_unique<TextButton>(text(key), skin, DIALOG_STYLE);
        made->addListener(std::make_unique<PressListener>(std::move(action)));
        auto& cell =
            window->add(std::move(made)).width(GOAL_BUTTON_CELL).height(BUTTON_HEIGHT).spaceTop(BUTTON_SPACE);
        return cell.getActor<TextButton>();
    };
    // The widgets are read and the level is saved before the dialog closes. It closes even when
    // the save is refused, and the reason then shows in the helper line.
    goalButtons_.apply = button(KEY_APPLY, [this] {
        applyGoalDialogOptions();
        hideGoalDialog();
    });
    goalButtons_.close = button(KEY_CLOSE, [this] { hideGoalDialog(); });
    return window;
}

// Makes either token dialog; hidden chooses the title, the list pointer, the set of buttons and
// the action behind Apply.
std::unique_ptr<platform::ui::Window> SceneBoardEdit::createTriggerDialog(bool hidden) {
    using namespace platform::ui;
    const Skin& skin = *getGameHub().getDefaultSkin();
    auto window = std::make_unique<Window>(text(hidden ? KEY_HIDDEN_TOKEN_TITLE : KEY_TOKEN_TITLE), skin, DIALOG_STYLE);
    window->setSize(TRIGGER_DIALOG_WIDTH, TRIGGER_DIALOG_HEIGHT);
    window->setMovable(false);
    auto pane = std::make_unique<ScrollPane>(skin, DIALOG_STYLE);
    List& list = pane->setActor(std::make_unique<List>(skin, DIALOG_STYLE));
    std::vector<std::string> names;
    for (const Trigger trigger : triggerTable_) names.emplace_back(trigger.name());
    list.setItems(std::move(names));
    // The list is as wide as its longest name and the scroll bar beside it: no name is cut (the
    // five ARM_ARROW_ tokens differ only at their ends).
    const float listWidth = std::max(TOKEN_LIST_CELL, list.getPrefWidth() + TOKEN_LIST_SCROLL_ROOM);
    window->add(std::move(pane)).width(listWidth).height(TOKEN_LIST_HEIGHT).colspan(2);
    // If the longest name needs 200, the list is max(190, 200 + 40) = 240 wide and the window at
    // least 240 + 60 = 300.
    window->setWidth(std::max(TRIGGER_DIALOG_WIDTH, listWidth + TOKEN_DIALOG_MARGIN));
    (hidden ? hiddenTriggerSelect_ : triggerSelect_) = &list;
    window->row();
    DialogButtons& buttons = hidden ? hiddenTriggerButtons_ : triggerButtons_;
    auto button = [&](std::string_view key, std::function<void()> action) {
        auto made = std::make_unique<TextButton>(text(key), skin, DIALOG_STYLE);
        made->addListener(std::make_unique<PressListener>(std::move(action)));
        return window->add(std::move(made))
            .width(TOKEN_BUTTON_CELL)
            .height(BUTTON_HEIGHT)
            .spaceTop(BUTTON_SPACE)
            .getActor<TextButton>();
    };
    if (hidden) {
        buttons.apply = button(KEY_APPLY, [this] {
            applyHiddenTrigger();
            hideHiddenTriggerDialog();
        });
        buttons.close = button(KEY_CLOSE, [this] { hideHiddenTriggerDialog(); });
    } else {
        buttons.apply = button(KEY_APPLY, [this] {
            applyTrigger();
            hideTriggerDialog();
        });
        buttons.close = button(KEY_CLOSE, [this] { hideTriggerDialog(); });
    }
    return window;
}

// Only the goal dialog, with its text fields, blocks the editor's keys; they go on working while a
// token dialog is open.
bool SceneBoardEdit::keyDown(platform::app::Key key) {
    if (!model_) return false;
    const bool handled =
        model_->keyDown(key, [this](platform::app::Key k) { return held(k); }, goalDialog_ != nullptr && goalDialog_->isVisible());
    if (handled) updateHelperInfo();
    // R and N can replace the board, so the cell line is blanked and the list of hidden tokens is
    // made again.
    if (handled && (key == platform::app::Key::R || key == platform::app::Key::N)) {
        updateHexagonInfo(nullptr);
        updateHiddenTriggersInfo();
    }
    return handled;
}

void SceneBoardEdit::hexagonClicked(Hexagon& cell) {
    model_->hexagonClicked(cell, [this](platform::app::Key k) { return held(k); });
    // Read after the model has acted, so the line shows the cell as edited.
    updateHexagonInfo(&cell);
}

void SceneBoardEdit::showGoalDialog() {
    // The widgets are loaded from the record on every opening, so choices abandoned with Close do
    // not come back.
    updateDialogOptions();
    getDefaultStage()->setKeyboardFocus(nullptr);
    showDialog(*goalDialog_);
}
void SceneBoardEdit::hideGoalDialog() { hideDialog(*goalDialog_); }
void SceneBoardEdit::showTriggerDialog() { showDialog(*triggerDialog_); }
void SceneBoardEdit::hideTriggerDialog() { hideDialog(*triggerDialog_); }
void SceneBoardEdit::showHiddenTriggerDialog() { showDialog(*hiddenTriggerDialog_); }
void SceneBoardEdit::hideHiddenTriggerDialog() { hideDialog(*hiddenTriggerDialog_); }

void SceneBoardEdit::showDialog(platform::ui::Window& dialog) {
    // A dialog stands at the screen's right edge; a board wide enough to run under it steps left
    // while it is open, so that every column stays in sight and in reach.
    const float width = getDefaultStage()->getViewport().worldWidth();
    dialog.setX(width - dialog.getWidth() - DIALOG_CLEARANCE);
    dialog.setVisible(true);
    dialog.toFront();
    if (editHub_ == nullptr) return;
    tessaria::views::BoardView& view = editHub_->boardView();
    const auto low = view.localToStageCoordinates({0, 0});
    const auto high = view.localToStageCoordinates({view.getWidth(), view.getHeight()});
    const float right = std::max(low.x, high.x), left = std::min(low.x, high.x);
    // With the board's right edge at 1500 and the dialog at 1450, the overlap is 1500 + 16 - 1450
    // = 66.
    const float overlap = right + DIALOG_CLEARANCE - dialog.getX();
    if (overlap <= 0) return;
    // The board moves no further than the room on its left allows. For an overlap of 66, a left
    // edge at 100 leaves 84 and the step is 66; a left edge at 50 leaves 34 and the step is 34. A
    // board already within the clearance stays put.
    const float step = std::min(overlap, std::max(0.0f, left - DIALOG_CLEARANCE));
    view.moveBy(-step, 0);
    // Added up, since a second dialog can open while the first is still visible and push the board
    // again.
    boardShift_ += step;
}

void SceneBoardEdit::hideDialog(platform::ui::Window& dialog) {
    dialog.setVisible(false);
    // While another dialog is open the board stays aside; the last one to close gives back the
    // whole shift at once.
    for (const platform::ui::Window* open : {goalDialog_, triggerDialog_, hiddenTriggerDialog_})
        if (open != nullptr && open->isVisible()) return;
    // The shift is 0 when the board was rebuilt or fitted in the meantime, and then there is
    // nothing to move back.
    if (editHub_ != nullptr && boardShift_ != 0) editHub_->boardView().moveBy(boardShift_, 0);
    boardShift_ = 0;
}

// Stacks the three labels downwards from INFO_TOP. The width is set before the preferred height is
// asked for, since the height of wrapped text depends on it. A first label 40 high gets y 258 - 40
// = 218, and the next one hangs from 218.
void SceneBoardEdit::layoutInfo() {
    float top = INFO_TOP;
    for (zoltra::widgets::SuperLabel* line : {helperLabel_, hexagonInfoLabel_, hiddenTriggersLabel_}) {
        if (line == nullptr) continue;
        line->setWidth(INFO_WIDTH);
        line->invalidate();
        const float height = line->getPrefHeight();
        line->setBounds(INFO_X, top - height, INFO_WIDTH, height);
        top -= height;
    }
}

void SceneBoardEdit::updateDialogOptions() {
    const BoardEditText::GoalDialogValues values = BoardEditText::GoalDialogValues::of(model_->configuration);
    collectGoalsField_->setText(values.collectGoals);
    goal_->powersEnabledSelect->setSelectedIndex(values.powers);
    goal_->victoryConditionSelect->setSelectedIndex(values.victoryCondition);
    goal_->levelKindSelect->setSelectedIndex(values.levelKind);
    goal_->playChainTypeSelect->setSelectedIndex(values.playChainType);
    goal_->playChainFeedSelect->setSelectedIndex(values.playChainFeed);
    goal_->playChainMorphologySelect->setSelectedIndex(values.playChainMorphology);
    // The choices offered depend on the record, so the list is replaced before an index into it is
    // selected.
    goal_->combinationTypeSelect->setItems(BoardEditText::GoalDialogItems::combinationsOf(model_->configuration));
    goal_->combinationTypeSelect->setSelectedIndex(values.combination);
    goal_->stabilizerTypeSelect->setSelectedIndex(values.stabilizer);
    goal_->playModeSelect->setSelectedIndex(values.playMode);
    generatorTypeField_->setText(values.generators);
    tagsField_->setText(values.tags);
}

// The counterpart of updateDialogOptions: each value has to come from the widget it was loaded
// into. The model puts the values into the record and saves; its result is not looked at here,
// because updateHelperInfo shows the model's message.
void SceneBoardEdit::applyGoalDialogOptions() {
    BoardEditText::GoalDialogValues values;
    values.collectGoals = collectGoalsField_->getText();
    values.powers = goal_->powersEnabledSelect->getSelectedIndex();
    values.victoryCondition = goal_->victoryConditionSelect->getSelectedIndex();
    values.levelKind = goal_->levelKindSelect->getSelectedIndex();
    values.playChainType = goal_->playChainTypeSelect->getSelectedIndex();
    values.playChainFeed = goal_->playChainFeedSelect->getSelectedIndex();
    values.playChainMorphology = goal_->playChainMorphologySelect->getSelectedIndex();
    values.combination = goal_->combinationTypeSelect->getSelectedIndex();
    values.stabilizer = goal_->stabilizerTypeSelect->getSelectedIndex();
    values.playMode = goal_->playModeSelect->getSelectedIndex();
    values.generators = generatorTypeField_->getText();
    values.tags = tagsField_->getText();
    model_->applyGoalDialog(values);
    updateHelperInfo();
}

// An index outside the table gives DEFAULT, which the model treats as taking the token away.
Trigger SceneBoardEdit::selectedTrigger(const platform::ui::List& list) const {
    const int index = list.getSelectedIndex();
    return index >= 0 && index < static_cast<int>(triggerTable_.size()) ? triggerTable_[static_cast<std::size_t>(index)]
                                                                         : Trigger::DEFAULT;
}

void SceneBoardEdit::applyTrigger() {
    // The model forgets its dialog cell when the board is rebuilt or the cell's row or column is
    // removed, and the keys for that work while this dialog is open.
    if (model_->getHexagonForTriggerDialog() == nullptr) return;
    model_->applyTrigger(selectedTrigger(*triggerSelect_));
    updateHexagonInfo(model_->getHexagonForTriggerDialog());
}

void SceneBoardEdit::applyHiddenTrigger() {
    Hexagon* cell = model_->getHexagonForTriggerDialog();
    if (cell == nullptr) return;
    model_->applyHiddenTrigger(selectedTrigger(*hiddenTriggerSelect_));
    updateHexagonInfo(cell);
    updateHiddenTriggersInfo();
}

// New text can wrap to a different number of lines, so each of the three update methods lays out
// all the labels again.
void SceneBoardEdit::updateHelperInfo() {
    if (helperLabel_ != nullptr) helperLabel_->setText(model_->getLevelInfo());
    layoutInfo();
}

void SceneBoardEdit::updateHexagonInfo(const Hexagon* cell) {
    if (hexagonInfoLabel_ != nullptr) hexagonInfoLabel_->setText(model_->getHexagonInfo(cell));
    layoutInfo();
}

void SceneBoardEdit::updateHiddenTriggersInfo() {
    if (hiddenTriggersLabel_ != nullptr) hiddenTriggersLabel_->setText(model_->getHiddenTriggersInfo());
    layoutInfo();
}

void SceneBoardEdit::refreshLabels() { updateHelperInfo(); }

} // namespace tessaria6::scenes
