/*
 * Runs the player selection screen, which has four windows: the player list, the new name entry,
 * the duplicate name notice and the delete question. The show methods hide all four before opening
 * their own, so they replace one another. Creating and deleting go through the roster, after which
 * refreshList() rebuilds the list and what depends on it. The list's selection is what play() acts
 * on, so code that wants a certain player played selects that player first. setup() finds or makes
 * the widgets and wires them; onRun() refills them on every entry.
 */
#include "game/scenes/front/ScenePlayers.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/GameServices.h"
#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/ui/UIClickListener.h"
#include "platform/core/Format.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Actions.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/List.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Skin.h"

namespace tessaria6::scenes {

using ui::UIClickListener;
using platform::gfx::Color;
using platform::scene::Actor;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperTextButton;

namespace {

// The windows are centred against this fixed design size, not against the stage's own size.
constexpr float DESIGN_WIDTH = 1920;
constexpr float DESIGN_HEIGHT = 1200;
// The list window sits a little above the centre.
constexpr float LIST_WINDOW_RAISE = 50;
constexpr float FADE_IN_SECONDS = 0.5f;

const Color NAME_FONT_COLOR = Color::WHITE;
// Colour parts run from 0 to 1, so byte values are divided by 255: 139 becomes about 0.545.
const Color LIST_SELECTED_COLOR{139 / 255.0f, 69 / 255.0f, 19 / 255.0f, 1};
const Color LIST_UNSELECTED_COLOR{0, 0, 0, 1};
// The cursor in the dark name entry: warm light.
const Color CURSOR_COLOR{1.0f, 0.965f, 0.816f, 1};
constexpr float CURSOR_WIDTH = 3;
// Room around the text of the name entry and of each line of the list (top, left, bottom, right).
constexpr float FIELD_PADDING[4] = {8, 22, 8, 22};
constexpr float LIST_ITEM_PADDING[4] = {5, 26, 5, 26};

// Takes an array of exactly four, so one of another length does not compile. The padding is set on
// the drawable itself and is seen wherever that drawable is used; a null one is skipped.
void pad(platform::ui::Drawable* drawable, const float (&padding)[4]) {
    if (drawable) drawable->setPadding(padding[0], padding[1], padding[2], padding[3]);
}

} // namespace

// Judges one character at a time as it is typed; the name as a whole is judged later by
// roster.create().
bool ScenePlayers::MyTextFieldFilter::acceptChar(platform::ui::TextField&, char32_t c) {
    return PlayerNames::isNameCharacter(c);
}

void ScenePlayers::MyTextFieldListener::keyTyped(platform::ui::TextField& field, char32_t c) {
    // Carriage return or line feed, that is the Enter key: it does the same as the window's OK
    // button.
    if (c == 13 || c == 10) scene_.createNewPlayer(field.getText());
}

// The roster is bound to the hub's users here, so the hub must already have them when the scene is
// constructed; there is no null check.
ScenePlayers::ScenePlayers(zoltra::app::JynApplicationListener& listener)
    : SuperSceneQyr(listener), roster(*getGameHub().getUsers()) {}

ScenePlayers::~ScenePlayers() = default;

// --- set-up --------------------------------------------------------------------------------------------

void ScenePlayers::setup() {
    // The three window set-ups fill the pointers that wireButtons(), fillUserList() and the show
    // methods use, so they run before all of those.
    setupNewPlayerWindow();
    setupPlayerListWindow();
    setupMessageWindows();
    for (std::string_view source :
         {FIELD_FONT_NAME, LIST_FONT_NAME, FIELD_BACKGROUND_NAME, LIST_SELECTION_NAME, SCROLL_KNOB_NAME})
        w(source).setVisible(false);
    wireButtons();
    fillUserList();
    // With no players there is nothing to pick from, so the scene opens on the name entry instead
    // of the list. onRun() makes the same choice again on every entry.
    if (getGameHub().getUsers()->getSize() > 0) showWindowPlayerList();
    else showWindowNewPlayer();
    updateMainWindowButtons();
}

void ScenePlayers::setupNewPlayerWindow() {
    groupNewPlayer = &w<SuperGroup>(NEW_PLAYER_NAME);
    groupNewPlayer->setVisible(false);
    // An entry already in the window is kept with its own style; only a missing one is built. The
    // size, place, limit and listeners below are set in both cases.
    edtPlayerName = groupNewPlayer->findActor<platform::ui::TextField>(PLAYER_NAME_FIELD_NAME);
    if (!edtPlayerName) {
        platform::ui::Skin& skin = *getGameHub().getDefaultSkin();
        // Kept in a member because the style below gets only a plain pointer to it; a local would
        // be gone while the entry still drew its cursor.
        cursorDrawable = skin.newDrawable(CURSOR_DRAWABLE, CURSOR_COLOR);
        cursorDrawable->setMinWidth(CURSOR_WIDTH);
        platform::ui::TextFieldStyle style;
        style.font = w<SuperLabel>(FIELD_FONT_NAME).getFont();
        style.fontColor = NAME_FONT_COLOR;
        // The style sources are never shown: their pictures take the padding the entry needs.
        style.background = w<SuperImage>(FIELD_BACKGROUND_NAME).getDrawableRef().get();
        pad(style.background, FIELD_PADDING);
        style.cursor = cursorDrawable.get();
        style.selection = &skin.getDrawable(SELECTION_DRAWABLE);
        edtPlayerName = &groupNewPlayer->addActor(std::make_unique<platform::ui::TextField>("", style));
        edtPlayerName->setName(std::string(PLAYER_NAME_FIELD_NAME));
    }
    edtPlayerName->setSize(546, 76);
    edtPlayerName->setPosition(185, 220);
    edtPlayerName->toFront();
    edtPlayerName->setMaxLength(MAX_PLAYER_NAME_LEN);
    edtPlayerName->setOnlyFontChars(true);
    // The entry is given the addresses of two of the scene's members, so the scene must outlive
    // its use of them.
    edtPlayerName->setListener(&textFieldListener);
    edtPlayerName->setFilter(&textFieldFilter);
    Actor& frame = w(NAME_FRAME_NAME);
    frame.setPosition(165, 220);
    frame.setVisible(true);
    frame.toFront();
    w(NEW_PLAYER_HIDDEN_A_NAME).setVisible(false);
    w(NEW_PLAYER_HIDDEN_B_NAME).setVisible(false);
    groupNewPlayerOriginalY = groupNewPlayer->getY();
}

void ScenePlayers::setupPlayerListWindow() {
    groupPlayerList = &w<SuperGroup>(PLAYER_LIST_NAME);
    groupPlayerList->setVisible(false);
    // This picture is optional: fw() may give null, so scrollBg is checked before use here and in
    // updateScrollBg().
    scrollBg = fw<SuperImage>(SCROLL_BG_NAME);
    lblPlayersText = &w<SuperLabel>(PLAYERS_TEXT_NAME);
    lblPlayersText->setWrap(true);
    scrollPlayers = groupPlayerList->findActor<platform::ui::ScrollPane>(SCROLL_PLAYERS_NAME);
    if (!scrollPlayers) {
        platform::ui::ScrollPaneStyle style;
        style.vScrollKnob = w<SuperImage>(SCROLL_KNOB_NAME).getDrawableRef().get();
        scrollPlayers = &groupPlayerList->addActor(std::make_unique<platform::ui::ScrollPane>(style));
        scrollPlayers->setName(std::string(SCROLL_PLAYERS_NAME));
    }
    btnDeletePlayer = &w<SuperTextButton>(DELETE_PLAYER_BUTTON_NAME);
    btnDeletePlayer->setVisible(false);
    btnPlayAsUser = &w<SuperTextButton>(PLAY_AS_USER_NAME);
    // Read before the button is moved into the list window below, then used to put it back in
    // place there. selectionClicked() returns the button to the same point before it jiggles.
    btnPlayAsUserX = btnPlayAsUser->getX();
    btnPlayAsUserY = btnPlayAsUser->getY();
    // Its layout position is a place in the list window.
    groupPlayerList->addActor(*btnPlayAsUser);
    btnPlayAsUser->setPosition(btnPlayAsUserX, btnPlayAsUserY);
    btnPlayAsUser->setVisible(false);
    listPlayers = groupPlayerList->findActor<platform::ui::List>(LIST_PLAYERS_NAME);
    if (!listPlayers) {
        platform::ui::ListStyle style;
        style.font = w<SuperLabel>(LIST_FONT_NAME).getFont();
        style.selection = w<SuperImage>(LIST_SELECTION_NAME).getDrawableRef().get();
        pad(style.selection, LIST_ITEM_PADDING);
        style.fontColorSelected = LIST_SELECTED_COLOR;
        style.fontColorUnselected = LIST_UNSELECTED_COLOR;
        // Named before it is handed over: the scroll pane then owns the list, and listPlayers only
        // points at it.
        auto list = std::make_unique<platform::ui::List>(style);
        list->setName(std::string(LIST_PLAYERS_NAME));
        listPlayers = &scrollPlayers->setActor(std::move(list));
    } else {
        scrollPlayers->setActor(*listPlayers);
    }
    scrollPlayers->setSize(703, 400);
    scrollPlayers->setPosition(110, 250);
    // The list stops dead at its ends and is not dragged by flicking; the scroll knob stays in
    // view and keeps one size however long the list is.
    scrollPlayers->setOverscroll(false, false);
    scrollPlayers->setFlickScroll(false);
    scrollPlayers->setFadeScrollBars(false);
    scrollPlayers->setVariableSizeKnobs(false);
    if (scrollBg) scrollBg->setPosition(752, 220);
    listPlayers->setSize(703, 400);
    listPlayers->addListener(std::make_unique<ui::UIClickListener>([this] { selectionClicked(); }));
}

void ScenePlayers::setupMessageWindows() {
    groupDuplicatePlayer = &w<SuperGroup>(DUPLICATE_PLAYER_NAME);
    labelDuplicateName = &w<SuperLabel>(DUPLICATE_LABEL_NAME);
    groupDeletePlayer = &w<SuperGroup>(DELETE_PLAYER_NAME);
    labelDeleteName = &w<SuperLabel>(DELETE_LABEL_NAME);
    // Blank until the window is opened, when its show method fills in the message with the
    // player's name.
    for (SuperLabel* label : {labelDuplicateName, labelDeleteName}) {
        label->setText("");
        label->setWrap(true);
    }
}

void ScenePlayers::wireButtons() {
    // Several controls share one method: the list's play button and the duplicate notice's both
    // call play(), which takes no name and goes by the list's selection.
    UIClickListener::replaceListeners(*btnDeletePlayer, [this] { showWindowDeletePlayer(); });
    UIClickListener::replaceListeners(*btnPlayAsUser, [this] { play(); });
    UIClickListener::replaceListeners(w(NEW_PLAYER_BUTTON_NAME), [this] { showWindowNewPlayer(); });
    UIClickListener::replaceListeners(w(BACK_NAME), [this] { gotoPreviousScene(); });
    UIClickListener::replaceListeners(w(NEW_PLAYER_OK_NAME), [this] { createNewPlayer(edtPlayerName->getText()); });
    UIClickListener::replaceListeners(w(NEW_PLAYER_CANCEL_NAME), [this] { showWindowPlayerList(); });
    UIClickListener::replaceListeners(w(DUPLICATE_PLAY_NAME), [this] { play(); });
    UIClickListener::replaceListeners(w(DUPLICATE_BACK_NAME), [this] { showWindowNewPlayer(); });
    UIClickListener::replaceListeners(w(DELETE_CONFIRM_NAME), [this] {
        // Deleting comes first, so the list is already rebuilt when it shows. After the last
        // player is gone it comes back empty, with the text that updatePlayersText() turns on.
        deleteUser();
        showWindowPlayerList();
    });
    UIClickListener::replaceListeners(w(DELETE_CANCEL_NAME), [this] { showWindowPlayerList(); });
}

// --- every entry -----------------------------------------------------------------------------------

void ScenePlayers::onRun() {
    getGameHub().getMusicPlayer().play(music(SceneMainMenu::menuMusicFile()));
    edtPlayerName->setText(getDefaultPlayerName());
    edtPlayerName->setCursorPosition(edtPlayerName->getLength());
    // Filled before the three updates below, which read the list's items or its scroll state.
    // Players added or removed since the last visit show up here.
    fillUserList();
    updateScrollBg();
    updatePlayersText();
    if (getGameHub().getUsers()->getSize() > 0) showWindowPlayerList();
    else showWindowNewPlayer();
    updateMainWindowButtons();
}

// --- windows ----------------------------------------------------------------------------------------

void ScenePlayers::hideAllWindows() {
    for (SuperGroup* window : {groupDeletePlayer, groupDuplicatePlayer, groupNewPlayer, groupPlayerList})
        window->setVisible(false);
}

void ScenePlayers::showWindowPlayerList() {
    hideAllWindows();
    // Centred, then raised by 50: a window 900 by 700 goes to x (1920 - 900) / 2 = 510 and y (1200
    // - 700) / 2 + 50 = 300.
    groupPlayerList->setPosition((DESIGN_WIDTH - groupPlayerList->getWidth()) / 2,
                                 (DESIGN_HEIGHT - groupPlayerList->getHeight()) / 2 + LIST_WINDOW_RAISE);
    groupPlayerList->setVisible(true);
}

void ScenePlayers::showWindowNewPlayer() {
    hideAllWindows();
    // The suggested name is put back at each opening, so a name turned down as a duplicate is not
    // kept when the player returns here. With the cursor at its end and the focus on the entry,
    // typing adds to it without a click.
    edtPlayerName->setText(getDefaultPlayerName());
    edtPlayerName->setCursorPosition(edtPlayerName->getLength());
    edtPlayerName->layout();
    getDefaultStage()->setKeyboardFocus(edtPlayerName);
    groupNewPlayer->toFront();
    fadeIn(*groupNewPlayer);
}

// Relies on selectedPlayer, which createNewPlayer() sets to the existing player's name just before
// calling this.
void ScenePlayers::showWindowDuplicatePlayer() {
    hideAllWindows();
    labelDuplicateName->setAlignment(platform::gfx::Align::topLeft);
    labelDuplicateName->setText(formatMessage(KEY_DUPLICATE, selectedPlayer));
    fadeIn(*groupDuplicatePlayer);
}

void ScenePlayers::showWindowDeletePlayer() {
    selectedPlayer = std::string(listPlayers->getSelected());
    // Returns before any window is hidden, so with nothing selected the list simply stays.
    if (selectedPlayer.empty()) return;
    hideAllWindows();
    // Kept apart from selectedPlayer: the name shown in the question is the one deleteUser()
    // removes, even if the selection changes in between.
    userToDelete = selectedPlayer;
    labelDeleteName->setAlignment(platform::gfx::Align::topLeft);
    labelDeleteName->setText(formatMessage(KEY_DELETE, userToDelete));
    fadeIn(*groupDeletePlayer);
}

void ScenePlayers::fadeIn(SuperGroup& window) {
    const platform::scene::Actions a = getDefaultStage()->actions();
    // The window stays hidden until the sequence has made it transparent; shown any earlier, it
    // could flash at full strength before fading in over half a second. Clearing the actions drops
    // a fade left over from a previous opening.
    window.setVisible(false);
    window.setPosition((DESIGN_WIDTH - window.getWidth()) / 2, (DESIGN_HEIGHT - window.getHeight()) / 2);
    window.clearActions();
    window.addAction(a.sequence(a.alpha(0), a.show(), a.alpha(1, FADE_IN_SECONDS)));
}

std::string ScenePlayers::formatMessage(std::string_view key, std::string_view name) const {
    const std::string pattern = game().getMessages().get(key);
    try {
        // The pattern comes from the messages and is only checked when used. If it does not fit,
        // the error is logged and the bare name is returned, so the window still says which player
        // is meant.
        return platform::CheckedFormat::of(pattern, name);
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
        return std::string(name);
    }
}

// --- the list ---------------------------------------------------------------------------------------

void ScenePlayers::fillUserList() {
    // The items go in before the selection, which is looked up among them by name. With no active
    // user, the selection is whatever the list makes of its new items.
    listPlayers->setItems(roster.names());
    if (const auto* active = getGameHub().getUsers()->getActiveUser()) listPlayers->setSelected(active->getName());
}

void ScenePlayers::updateScrollBg() {
    // Laid out first, because whether the list scrolls depends on sizes worked out there;
    // otherwise the answer could still be for the old items.
    scrollPlayers->layout();
    if (scrollBg) scrollBg->setVisible(scrollPlayers->isScrollY());
}

void ScenePlayers::updatePlayersText() { lblPlayersText->setVisible(listPlayers->getItemCount() == 0); }

void ScenePlayers::updateMainWindowButtons() {
    const bool any = listPlayers->getItemCount() > 0;
    btnPlayAsUser->setVisible(any);
    btnDeletePlayer->setVisible(any);
}

// To be called after the roster changes. Filling comes first because the other three read the
// list, and it selects the active user, so a caller that wants another selection sets it
// afterwards.
void ScenePlayers::refreshList() {
    fillUserList();
    updateScrollBg();
    updatePlayersText();
    updateMainWindowButtons();
}

void ScenePlayers::selectionClicked() {
    selectedPlayer = std::string(listPlayers->getSelected());
    updateMainWindowButtons();
    if (!btnPlayAsUser->isVisible()) return;
    // A click during a jiggle would start the next one from a shifted place, so the old one is
    // stopped and the button put back first.
    btnPlayAsUser->clearActions();
    btnPlayAsUser->setPosition(btnPlayAsUserX, btnPlayAsUserY);
    btnPlayAsUser->addAction(SceneMainMenu::jiggleAction(getDefaultStage()->actions()));
}

// --- changes ------------------------------------------------------------------------------------------

void ScenePlayers::createNewPlayer(std::string_view typed) {
    // From here on created.name is used and not the typed text, as it is the name the roster
    // answers for. A refused name changes nothing and leaves the entry open.
    const PlayerRoster::Creation created = roster.create(typed);
    switch (created.outcome) {
    case PlayerRoster::Outcome::REFUSED:
        return;
    case PlayerRoster::Outcome::DUPLICATE:
        // Selects the existing player, so that the notice's play button, which goes by the list,
        // starts that player's game.
        listPlayers->setSelected(created.name);
        selectedPlayer = created.name;
        showWindowDuplicatePlayer();
        return;
    case PlayerRoster::Outcome::CREATED:
        // Puts the new name into the list before it is selected. The selection must follow, since
        // the refresh picks the active user and play() reads the list.
        refreshList();
        listPlayers->setSelected(created.name);
        hideAllWindows();
        play();
        // Where the new player's game begins could not be entered (the scene graph logged why):
        // the scene stays, so it shows its list again rather than no window at all.
        if (!getGameHub().getScenes().isSwitching()) showWindowPlayerList();
        return;
    }
}

void ScenePlayers::play() {
    selectedPlayer = std::string(listPlayers->getSelected());
    // Does nothing when no player is selected or when the name is no longer among the users; a
    // negative index means it was not found.
    if (selectedPlayer.empty() || getGameHub().getUsers()->findUser(selectedPlayer) < 0) return;
    getGameHub().playAsUser(selectedPlayer);
}

void ScenePlayers::deleteUser() {
    // The roster answers with the index to select next, or a negative number for none. It is
    // applied after refreshList(), which would otherwise replace it with the active user; with
    // none, that choice stands.
    const int selected = roster.remove(userToDelete, listPlayers->getSelectedIndex());
    refreshList();
    if (selected >= 0) listPlayers->setSelectedIndex(selected);
    userToDelete.clear();
}

// Built from two messages, a plain name and a numbered one. If that fails, the error is logged and
// the entry starts empty, leaving the player to type a name.
std::string ScenePlayers::getDefaultPlayerName() const {
    const MessageBase& messages = game().getMessages();
    try {
        return roster.defaultName(messages.get(KEY_DEFAULT_NAME), messages.get(KEY_DEFAULT_NAME_NUMBERED));
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
        return {};
    }
}

void ScenePlayers::gotoPreviousScene() { getGameHub().getScenes().getGraph().next(-1); }

} // namespace tessaria6::scenes
