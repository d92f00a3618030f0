#pragma once
// The presentation card: the logo, a backdrop and a centred label fading in and out over three
// seconds; then the close request is trapped (it opens the quit confirmation) and the main menu
// follows. It cannot be skipped.
//
// When the profile file could not be read at start-up, a message box says so, where the file was
// moved (or that it could not be moved and stays where it was) and, when the profiles came from
// its backup, which file they were restored from. When the read renamed players whose names were
// equal, letter case aside, a box says which (after the first, when both are due). The main menu
// follows once the player has closed them.

#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SuperSceneQyr.h"

#include <memory>
#include <string_view>

namespace tessaria6::scenes {

class ScenePresentation : public SuperSceneQyr {
public:
    static constexpr std::string_view LOGO_NAME = "imgLogo";
    static constexpr std::string_view BACKDROP_NAME = "actBackdrop";
    static constexpr std::string_view LABEL_NAME = "lblPresents";
    static constexpr float CARD_SECONDS = 3.0f;
    // The message keys of the unreadable profile file's box.
    static constexpr std::string_view KEY_PROFILES_TITLE = "profiles.unreadable.title";
    static constexpr std::string_view KEY_PROFILES_TEXT = "profiles.unreadable.text";
    // ... and of the box that says the profiles were restored from the backup.
    static constexpr std::string_view KEY_RESTORED_TITLE = "profiles.restored.title";
    static constexpr std::string_view KEY_RESTORED_TEXT = "profiles.restored.text";
    // ... the texts of both when a folder stood in the file's place.
    static constexpr std::string_view KEY_FOLDER_TEXT = "profiles.folder.text";
    static constexpr std::string_view KEY_FOLDER_RESTORED_TEXT = "profiles.folderRestored.text";
    // ... the texts of all four when the file or folder could not be moved aside.
    static constexpr std::string_view KEY_UNMOVED_TEXT = "profiles.unmoved.text";
    static constexpr std::string_view KEY_UNMOVED_RESTORED_TEXT = "profiles.unmovedRestored.text";
    static constexpr std::string_view KEY_FOLDER_UNMOVED_TEXT = "profiles.folderUnmoved.text";
    static constexpr std::string_view KEY_FOLDER_UNMOVED_RESTORED_TEXT = "profiles.folderUnmovedRestored.text";
    // ... and the text of the restored box when no profile file stood beside its backup.
    static constexpr std::string_view KEY_MISSING_RESTORED_TEXT = "profiles.missingRestored.text";
    // The box of the renamed players: its title, its text around the lines, one line per player
    // (the name in the file, the name now), and the line that counts those beyond the first few.
    static constexpr std::string_view KEY_RENAMED_TITLE = "players.renamed.title";
    static constexpr std::string_view KEY_RENAMED_TEXT = "players.renamed.text";
    static constexpr std::string_view KEY_RENAMED_LINE = "players.renamed.line";
    static constexpr std::string_view KEY_RENAMED_MORE = "players.renamed.more";
    static constexpr std::size_t RENAMED_LINES = 4;

    explicit ScenePresentation(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void gotoMainMenu();
    // Whether the card has ended (the quit is trapped from then on).
    bool hasCardEnded() const { return cardEnded_; }
    MessageBoxExt* getMessageBox() const { return messageBox_.get(); }
    MessageBoxExt* noticeBox() override { return messageBox_.get(); }

private:
    void setup() override;
    void runCard();
    void endCard();
    // Shows the next notice of the profile file's read that waits; false when none does.
    bool tellProfileNotice();
    void tellUnreadableProfiles();
    void tellRenamedProfiles();
    void closeProfilesBox();

    zoltra::widgets::SuperLabel* lblPresents_ = nullptr;
    std::unique_ptr<MessageBoxExt> messageBox_;
    bool cardEnded_ = false;
    bool waitingForBox_ = false;
};

} // namespace tessaria6::scenes
