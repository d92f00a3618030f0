#pragma once
// The player profiles: the list of every profile, a window to type a new name, a window that
// offers to play as the existing player when the name is taken (letter case aside), and a
// confirmation before a profile is deleted. Playing, or creating a profile, starts the game as
// that player (where the profile was saved, or at the first scene of a new player); the back
// button returns to the main menu. Every change to the profiles is written at once.
//
// Exactly one of the four windows shows while the scene waits for input. The name entry takes
// letters of any script and decimal digits only, up to MAX_PLAYER_NAME_LEN characters; Enter
// creates the profile as the OK button does.
//
// Widgets bound by name in the default stage: see the *_NAME constants; the name entry, the list
// and its scroll pane are found in their windows by name or made there, with the fonts and
// pictures of the hidden style sources.

#include "game/scenes/front/PlayerNames.h"
#include "game/scenes/front/PlayerRoster.h"
#include "game/scenes/SuperSceneQyr.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {
class Drawable;
class List;
class ScrollPane;
} // namespace platform::ui
namespace zoltra::widgets {
class SuperGroup;
class SuperImage;
class SuperLabel;
class SuperTextButton;
} // namespace zoltra::widgets

namespace tessaria6::scenes {

class ScenePlayers : public SuperSceneQyr {
public:
    static constexpr int MAX_PLAYER_NAME_LEN = PlayerNames::MAX_LENGTH;

    // Takes only the characters a name may have.
    class MyTextFieldFilter : public platform::ui::TextField::Filter {
    public:
        bool acceptChar(platform::ui::TextField& field, char32_t c) override;
    };
    // Enter in the name entry creates the profile of its text.
    class MyTextFieldListener : public platform::ui::TextField::Listener {
    public:
        explicit MyTextFieldListener(ScenePlayers& scene) : scene_(scene) {}
        void keyTyped(platform::ui::TextField& field, char32_t c) override;

    private:
        ScenePlayers& scene_;
    };

    // The windows.
    static constexpr std::string_view NEW_PLAYER_NAME = "groupNewPlayer";
    static constexpr std::string_view PLAYER_LIST_NAME = "groupPlayerList";
    static constexpr std::string_view DUPLICATE_PLAYER_NAME = "groupDuplicatePlayer";
    static constexpr std::string_view DELETE_PLAYER_NAME = "groupDeletePlayer";
    // The new-player window.
    static constexpr std::string_view PLAYER_NAME_FIELD_NAME = "edtPlayerName";
    static constexpr std::string_view NEW_PLAYER_OK_NAME = "btnNewPlayerOk";
    static constexpr std::string_view NEW_PLAYER_CANCEL_NAME = "btnNewPlayerCancel";
    static constexpr std::string_view NAME_FRAME_NAME = "imgNameFrame";
    static constexpr std::string_view NEW_PLAYER_HIDDEN_A_NAME = "actNewPlayerHiddenA";
    static constexpr std::string_view NEW_PLAYER_HIDDEN_B_NAME = "actNewPlayerHiddenB";
    // The list window.
    static constexpr std::string_view SCROLL_PLAYERS_NAME = "scrollPlayers";
    static constexpr std::string_view LIST_PLAYERS_NAME = "listPlayers";
    static constexpr std::string_view SCROLL_BG_NAME = "scrollBg";
    static constexpr std::string_view PLAYERS_TEXT_NAME = "lblPlayersText";
    static constexpr std::string_view DELETE_PLAYER_BUTTON_NAME = "btnDeletePlayer";
    static constexpr std::string_view PLAY_AS_USER_NAME = "btnPlayAsUser";
    static constexpr std::string_view NEW_PLAYER_BUTTON_NAME = "btnNewPlayer";
    static constexpr std::string_view BACK_NAME = "btnBack";
    // The duplicate-name and delete windows.
    static constexpr std::string_view DUPLICATE_LABEL_NAME = "labelDuplicateName";
    static constexpr std::string_view DUPLICATE_PLAY_NAME = "btnDuplicatePlay";
    static constexpr std::string_view DUPLICATE_BACK_NAME = "btnDuplicateBack";
    static constexpr std::string_view DELETE_LABEL_NAME = "labelDeleteName";
    static constexpr std::string_view DELETE_CONFIRM_NAME = "btnDeleteConfirm";
    static constexpr std::string_view DELETE_CANCEL_NAME = "btnDeleteCancel";
    // Hidden style sources.
    static constexpr std::string_view FIELD_FONT_NAME = "lblFieldFont";
    static constexpr std::string_view LIST_FONT_NAME = "lblListFont";
    static constexpr std::string_view FIELD_BACKGROUND_NAME = "imgFieldBackground";
    static constexpr std::string_view LIST_SELECTION_NAME = "imgListSelection";
    static constexpr std::string_view SCROLL_KNOB_NAME = "imgScrollKnob";
    // The default skin's drawables of the name entry's cursor (tinted light: the entry is dark)
    // and of its selection.
    static constexpr std::string_view CURSOR_DRAWABLE = "white";
    static constexpr std::string_view SELECTION_DRAWABLE = "selection";

    static constexpr std::string_view KEY_DUPLICATE = "players.duplicate";
    static constexpr std::string_view KEY_DELETE = "players.delete";
    static constexpr std::string_view KEY_DEFAULT_NAME = "players.defaultName";
    static constexpr std::string_view KEY_DEFAULT_NAME_NUMBERED = "players.defaultName.numbered";

    explicit ScenePlayers(zoltra::app::JynApplicationListener& listener);
    ~ScenePlayers() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;

    void hideAllWindows();
    void showWindowPlayerList();
    void showWindowNewPlayer();
    void showWindowDuplicatePlayer();
    void showWindowDeletePlayer();

    void fillUserList();
    void updateScrollBg();
    void updatePlayersText();
    void updateMainWindowButtons();

    void createNewPlayer(std::string_view typed);
    void play();
    void deleteUser();
    std::string getDefaultPlayerName() const;
    void gotoPreviousScene();

    const std::string& getSelectedPlayer() const { return selectedPlayer; }
    platform::ui::TextField& getNameField() const { return *edtPlayerName; }
    platform::ui::List& getList() const { return *listPlayers; }

private:
    void setup() override;
    void setupNewPlayerWindow();
    void setupPlayerListWindow();
    void setupMessageWindows();
    void wireButtons();
    void refreshList();
    // Shows a window centred on the stage, fading in.
    void fadeIn(zoltra::widgets::SuperGroup& window);
    // The list's selection was clicked.
    void selectionClicked();
    std::string formatMessage(std::string_view key, std::string_view name) const;

    PlayerRoster roster;
    std::string selectedPlayer;
    std::string userToDelete;
    zoltra::widgets::SuperGroup* groupNewPlayer = nullptr;
    platform::ui::TextField* edtPlayerName = nullptr;
    float groupNewPlayerOriginalY = 0;
    MyTextFieldListener textFieldListener{*this};
    MyTextFieldFilter textFieldFilter;
    zoltra::widgets::SuperGroup* groupPlayerList = nullptr;
    platform::ui::ScrollPane* scrollPlayers = nullptr;
    zoltra::widgets::SuperTextButton* btnDeletePlayer = nullptr;
    platform::ui::List* listPlayers = nullptr;
    zoltra::widgets::SuperTextButton* btnPlayAsUser = nullptr;
    float btnPlayAsUserX = 0, btnPlayAsUserY = 0;
    zoltra::widgets::SuperImage* scrollBg = nullptr;
    zoltra::widgets::SuperLabel* lblPlayersText = nullptr;
    zoltra::widgets::SuperGroup* groupDuplicatePlayer = nullptr;
    zoltra::widgets::SuperLabel* labelDuplicateName = nullptr;
    zoltra::widgets::SuperGroup* groupDeletePlayer = nullptr;
    zoltra::widgets::SuperLabel* labelDeleteName = nullptr;
    // The name entry's cursor: the skin's white tinted light, owned here.
    std::unique_ptr<platform::ui::Drawable> cursorDrawable;
    platform::Logger log_{"ScenePlayers"};
};

} // namespace tessaria6::scenes
