#pragma once
// The presentation card: the logo, a backdrop and a centred label fading in and out over three
// seconds; then the close request is trapped (it opens the quit confirmation) and the main menu
// follows. It cannot be skipped.
//
// When the profile file could not be read at start-up, a message box says so, where the file was
// moved and, when the profiles came from its backup, which file they were restored from; the
// main menu follows once the player has closed it.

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
    void tellUnreadableProfiles();
    void closeProfilesBox();

    zoltra::widgets::SuperLabel* lblPresents_ = nullptr;
    std::unique_ptr<MessageBoxExt> messageBox_;
    bool cardEnded_ = false;
    bool waitingForBox_ = false;
};

} // namespace tessaria6::scenes
