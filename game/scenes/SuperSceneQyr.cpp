#include "game/scenes/SuperSceneQyr.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "game/GameServices.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SaveNotice.h"
#include "framework/widgets/FrameClock.h"
#include "framework/widgets/WidgetContext.h"

namespace tessaria6::scenes {

using zoltra::app::assets::AssetTypeCustom;
using zoltra::app::assets::AssetTypeEngine;

SuperSceneQyr::SuperSceneQyr(zoltra::app::JynApplicationListener& listener)
    : SuperScene(listener), assetManager_(getGameHub().getAssets()),
      stages_(listener, GameServices::of(listener).getWidgetContext(),
              GameServices::of(listener).soundID(GameServices::DEFAULT_BUTTON_SOUND)) {}

SuperSceneQyr::~SuperSceneQyr() = default;

MessageBoxExt* SuperSceneQyr::noticeBox() {
    if (!noticeBox_) {
        platform::scene::Stage* stage = stages_.find(MESSAGE_BOX_STAGE);
        if (stage == nullptr) return nullptr;
        noticeBox_ = std::make_unique<MessageBoxExt>(*stage, game().getMessages(), getGameHub().getGraphics() == nullptr);
    }
    return noticeBox_.get();
}

void SuperSceneQyr::hide() {
    // The box is asked for only when a notice stands somewhere: a scene makes its box on demand.
    SaveNotice& notice = game().getSaveNotice();
    notice.withdraw(notice.isShown() ? noticeBox() : nullptr);
}

GameServices& SuperSceneQyr::game() const { return GameServices::of(getApplicationListener()); }

void SuperSceneQyr::setUpOnce() {
    resetStageFocus();
    if (setUp_) return;
    setUp_ = true;
    // The controller pushes a scene's context before calling its onInit: the top names its file.
    const auto* context = getGameHub().getScenes().getRunningContext();
    sceneID_ = context ? context->getAssetID() : std::string();
    stages_.setupFrom(assetManager_.get<SceneQyr>(sceneID_, AssetTypeCustom::SCENE));
    setup();
}

std::string SuperSceneQyr::music(std::string_view name) const {
    return assetManager_.getID(name, AssetTypeEngine::MUSIC);
}

void SuperSceneQyr::playSound(std::string_view sound) {
    if (sound == NO_SOUND) return;
    getGameHub().getSoundPlayer().play(sound);
}

void SuperSceneQyr::drawAsItStands() {
    // Animations and particles advance as they are drawn: here no time passes.
    const zoltra::widgets::FrameClock::Still still(game().getWidgetContext().clock());
    stages_.draw();
}

void SuperSceneQyr::render(float delta) {
    getGameHub().clearScreen();
    stages_.render(delta);
}

} // namespace tessaria6::scenes
