/*
 * Plays a timed card of logo, backdrop and label, and tells the player of problems met when the
 * profiles were read. The label's action sequence is the clock: its last step calls endCard. The
 * notice box runs independently of it, so either may finish first, and waitingForBox_ records that
 * the card ended while the box was still open. The main menu is then entered by whichever finishes
 * last, endCard or closeProfilesBox.
 */
#include "game/scenes/front/ScenePresentation.h"

#include "framework/app/GameHub.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Actions.h"

#include "platform/core/Format.h"

namespace tessaria6::scenes {

ScenePresentation::ScenePresentation(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

void ScenePresentation::setup() {
    // The box is built only if its panel is in the stage. Without it messageBox_ stays null, no
    // notice is told, and the card leads straight to the menu.
    if (fw<zoltra::widgets::SuperGroup>(MessageBoxExt::PANEL_NAME))
        messageBox_ = std::make_unique<MessageBoxExt>(*getDefaultStage(), game().getMessages(),
                                                      getGameHub().getGraphics() == nullptr);
}

void ScenePresentation::onRun() {
    cardEnded_ = false;
    runCard();
    tellProfileNotice();
}

void ScenePresentation::runCard() {
    platform::scene::Stage& stage = *getDefaultStage();
    const platform::scene::Actions a = stage.actions();
    auto& logo = w(LOGO_NAME);
    auto& backdrop = w(BACKDROP_NAME);
    lblPresents_ = &w<zoltra::widgets::SuperLabel>(LABEL_NAME);
    lblPresents_->setFontScale(1.3f);
    lblPresents_->setAlignment(platform::gfx::Align::center);
    lblPresents_->setWidth(lblPresents_->getPrefWidth());
    lblPresents_->setX((stage.getViewport().worldWidth() - lblPresents_->getWidth()) * 0.5f);
    // Actions left from an earlier run would play beside the new ones, and a leftover label
    // sequence would call endCard a second time.
    for (platform::scene::Actor* actor : {&logo, &backdrop, static_cast<platform::scene::Actor*>(lblPresents_)})
        actor->clearActions();
    // An earlier run has faded the backdrop to 0, and its sequence below never fades it in.
    backdrop.setAlpha(1);
    // The logo fades in from 0.3 to 0.8 s, holds until 2.7 s and is gone at 3.1 s. The backdrop
    // only starts fading at 3 s.
    logo.addAction(a.sequence(a.hide(), a.alpha(0), a.delay(0.3f), a.show(), a.alpha(1, 0.5f), a.delay(1.9f),
                              a.alpha(0, 0.4f)));
    backdrop.addAction(a.sequence(a.delay(3), a.alpha(0, 0.5f)));
    // 1.5 + 0.3 + 0.8 + 0.4 s adds up to 3 s, when endCard runs. Changing any of these durations
    // moves the end of the card.
    lblPresents_->addAction(a.sequence(a.hide(), a.alpha(0), a.delay(1.5f), a.show(), a.alpha(1, 0.3f), a.delay(0.8f),
                                       a.alpha(0, 0.4f), a.run([this] { endCard(); })));
}

void ScenePresentation::endCard() {
    cardEnded_ = true;
    getGameHub().trappingQuit = true;
    // An open box holds the scene here, and closeProfilesBox makes the move to the menu instead.
    // The quit is trapped before this test, so it is already trapped during the wait.
    if (messageBox_ && messageBox_->isShown()) {
        waitingForBox_ = true;
        return;
    }
    gotoMainMenu();
}

void ScenePresentation::gotoMainMenu() { getGameHub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU); }

// An unreadable file comes before renamed players. closeProfilesBox clears notices in the same
// order, so the two must be changed together.
bool ScenePresentation::tellProfileNotice() {
    auto* users = getGameHub().getUsers();
    if (!users || !messageBox_) return false;
    if (users->getReadFailure()) tellUnreadableProfiles();
    else if (!users->getRenamedProfiles().empty()) tellRenamedProfiles();
    else return false;
    return true;
}

void ScenePresentation::tellUnreadableProfiles() {
    const auto& failure = *getGameHub().getUsers()->getReadFailure();
    const MessageBase& messages = game().getMessages();
    const bool moved = !failure.movedTo.empty();
    const std::string where = moved ? failure.movedTo : failure.file;
    const bool restored = !failure.restoredFrom.empty();
    // By what stood there, whether it could be moved aside, and whether the backup gave the profiles.
    static constexpr std::string_view KEYS[2][2][2] = {
        {{KEY_UNMOVED_TEXT, KEY_UNMOVED_RESTORED_TEXT}, {KEY_PROFILES_TEXT, KEY_RESTORED_TEXT}},
        {{KEY_FOLDER_UNMOVED_TEXT, KEY_FOLDER_UNMOVED_RESTORED_TEXT}, {KEY_FOLDER_TEXT, KEY_FOLDER_RESTORED_TEXT}},
    };
    // The indexes are bools used as 0 or 1: a plain file that was moved aside, with no backup
    // used, gives KEYS[0][1][0], KEY_PROFILES_TEXT. A missing file bypasses the table, as there
    // was nothing to move.
    const std::string_view key = failure.missing ? KEY_MISSING_RESTORED_TEXT : KEYS[failure.folder][moved][restored];
    std::string text;
    try {
        text = restored ? platform::CheckedFormat::of(messages.get(key), where, failure.restoredFrom)
                        : platform::CheckedFormat::of(messages.get(key), where);
    } catch (const platform::Error&) {
        // A pattern that does not fit still tells where the file is and where the profiles came from.
        text = restored ? where + "\n" + failure.restoredFrom : where;
    }
    messageBox_->show(messages.get(restored ? KEY_RESTORED_TITLE : KEY_PROFILES_TITLE), text,
                      MessageBoxExt::Buttons::OK, {[this] { closeProfilesBox(); }});
}

void ScenePresentation::tellRenamedProfiles() {
    const auto& renamed = getGameHub().getUsers()->getRenamedProfiles();
    const MessageBase& messages = game().getMessages();
    std::string lines;
    std::string text;
    try {
        for (std::size_t i = 0; i < renamed.size() && i < RENAMED_LINES; ++i) {
            if (i > 0) lines += "\n";
            lines += platform::CheckedFormat::of(messages.get(KEY_RENAMED_LINE), renamed[i].from, renamed[i].to);
        }
        // With 6 renamed players, four get a line each and the closing line counts the other 2.
        if (renamed.size() > RENAMED_LINES) {
            const int more = static_cast<int>(renamed.size() - RENAMED_LINES);
            lines += "\n" + platform::CheckedFormat::of(messages.get(KEY_RENAMED_MORE), more);
        }
        text = platform::CheckedFormat::of(messages.get(KEY_RENAMED_TEXT), lines);
    } catch (const platform::Error&) {
        // A pattern that does not fit still tells who is called what now.
        text.clear();
        // Unlike the formatted text, this lists every renamed player, without the limit of
        // RENAMED_LINES.
        for (const auto& [from, to] : renamed) text += (text.empty() ? "" : "\n") + from + " -> " + to;
    }
    messageBox_->show(messages.get(KEY_RENAMED_TITLE), text, MessageBoxExt::Buttons::OK,
                      {[this] { closeProfilesBox(); }});
}

void ScenePresentation::closeProfilesBox() {
    messageBox_->hide();
    // The notice just told must be cleared before tellProfileNotice is asked again, or the same
    // box would open without end.
    if (auto* users = getGameHub().getUsers()) {
        // The box told the first notice that waited.
        if (users->getReadFailure()) users->clearReadFailure();
        else users->clearRenamedProfiles();
    }
    // A second notice reuses the box, and waitingForBox_ stays set until that one is closed too.
    if (tellProfileNotice()) return;
    if (waitingForBox_) {
        waitingForBox_ = false;
        gotoMainMenu();
    }
}

} // namespace tessaria6::scenes
