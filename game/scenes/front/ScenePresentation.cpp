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
    if (fw<zoltra::widgets::SuperGroup>(MessageBoxExt::PANEL_NAME))
        messageBox_ = std::make_unique<MessageBoxExt>(*getDefaultStage(), game().getMessages(),
                                                      getGameHub().getGraphics() == nullptr);
}

void ScenePresentation::onRun() {
    cardEnded_ = false;
    runCard();
    tellUnreadableProfiles();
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
    for (platform::scene::Actor* actor : {&logo, &backdrop, static_cast<platform::scene::Actor*>(lblPresents_)})
        actor->clearActions();
    backdrop.setAlpha(1);
    logo.addAction(a.sequence(a.hide(), a.alpha(0), a.delay(0.3f), a.show(), a.alpha(1, 0.5f), a.delay(1.9f),
                              a.alpha(0, 0.4f)));
    backdrop.addAction(a.sequence(a.delay(3), a.alpha(0, 0.5f)));
    lblPresents_->addAction(a.sequence(a.hide(), a.alpha(0), a.delay(1.5f), a.show(), a.alpha(1, 0.3f), a.delay(0.8f),
                                       a.alpha(0, 0.4f), a.run([this] { endCard(); })));
}

void ScenePresentation::endCard() {
    cardEnded_ = true;
    getGameHub().trappingQuit = true;
    if (messageBox_ && messageBox_->isShown()) {
        waitingForBox_ = true;
        return;
    }
    gotoMainMenu();
}

void ScenePresentation::gotoMainMenu() { getGameHub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU); }

void ScenePresentation::tellUnreadableProfiles() {
    auto* users = getGameHub().getUsers();
    if (!users || !users->getReadFailure() || !messageBox_) return;
    const auto& failure = *users->getReadFailure();
    const MessageBase& messages = game().getMessages();
    const std::string where = failure.movedTo.empty() ? failure.file : failure.movedTo;
    const bool restored = !failure.restoredFrom.empty();
    std::string text;
    try {
        const std::string_view restoredKey = failure.folder ? KEY_FOLDER_RESTORED_TEXT : KEY_RESTORED_TEXT;
        const std::string_view key = failure.folder ? KEY_FOLDER_TEXT : KEY_PROFILES_TEXT;
        text = restored ? platform::CheckedFormat::of(messages.get(restoredKey), where, failure.restoredFrom)
                        : platform::CheckedFormat::of(messages.get(key), where);
    } catch (const platform::Error&) {
        // A pattern that does not fit still tells where the file went and where the profiles came from.
        text = restored ? where + "\n" + failure.restoredFrom : where;
    }
    messageBox_->show(messages.get(restored ? KEY_RESTORED_TITLE : KEY_PROFILES_TITLE), text,
                      MessageBoxExt::Buttons::OK, {[this] { closeProfilesBox(); }});
}

void ScenePresentation::closeProfilesBox() {
    messageBox_->hide();
    if (auto* users = getGameHub().getUsers()) users->clearReadFailure();
    if (waitingForBox_) {
        waitingForBox_ = false;
        gotoMainMenu();
    }
}

} // namespace tessaria6::scenes
