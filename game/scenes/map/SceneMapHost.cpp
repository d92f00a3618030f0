/*
 * Answers the requests of the map and the gallery by passing them to the running scene, its game
 * hub and the game services. Apart from the message box, made at first use, it keeps no game
 * state: the profile, texts and arguments are looked up at each call, so a change of profile shows
 * at the next one.
 */
#include "game/scenes/map/SceneMapHost.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/ResourceLayout.h"
#include "game/GameSceneGraph.h"
#include "game/GameServices.h"
#include "game/profile/User.h"
#include "game/scenes/SuperSceneQyr.h"

namespace tessaria6::scenes::map {

SceneMapHost::SceneMapHost(SuperSceneQyr& scene) : scene_(scene) {}

SceneMapHost::~SceneMapHost() = default;

platform::scene::Stage& SceneMapHost::getStage() { return *scene_.getDefaultStage(); }

platform::scene::Actor* SceneMapHost::findWidget(std::string_view name) { return scene_.fw(name); }

User* SceneMapHost::getPlayer() {
    // Null when the hub has no users store; the map then takes each level as neither completed nor
    // visited.
    auto* users = scene_.getGameHub().getUsers();
    return users ? User::of(users->getActiveUser()) : nullptr;
}

void SceneMapHost::saveAll() {
    if (auto* users = scene_.getGameHub().getUsers()) users->saveAll();
}

void SceneMapHost::gotoScene(std::string_view name) { scene_.getGameHub().getScenes().getGraph().gotoScene(name); }

void SceneMapHost::playSound(std::string_view name) {
    scene_.playSound(GameServices::of(scene_.getApplicationListener()).soundID(name));
}

void SceneMapHost::playMusic(std::string_view name) {
    scene_.getGameHub().getMusicPlayer().play(
        scene_.music(zoltra::app::assets::fileName(name, zoltra::app::assets::MUSIC_FOLDER)));
}

const MessageBase& SceneMapHost::getMessages() const { return GameServices::of(scene_.getApplicationListener()).getMessages(); }

SceneArguments& SceneMapHost::getArguments() { return GameServices::of(scene_.getApplicationListener()).getSceneArguments(); }

platform::FileHandle SceneMapHost::getLevelFile(int world, int level) const {
    // The cast gives null when the hub runs another kind of scene graph. The file is then taken
    // from the hub's level folder, where chapter 3, level 7 is "3-7" plus the level extension.
    const auto* graph = dynamic_cast<const GameSceneGraph*>(&scene_.getGameHub().getScenes().getGraph());
    if (graph) return graph->getCurrentLevelFile(world, level);
    return scene_.getGameHub().levels
        .child(std::to_string(world) + "-" + std::to_string(level) +
               std::string(zoltra::app::assets::LEVEL_FOLDER.extension));
}

bool SceneMapHost::isKeyPressed(platform::app::Key key) const { return scene_.getGameHub().isKeyPressed(key); }

bool SceneMapHost::hasCheats() const { return GameServices::of(scene_.getApplicationListener()).getConfig().hasCheats(); }

MessageBoxExt* SceneMapHost::messageBox() {
    if (!messageBox_) {
        platform::scene::Stage* stage = scene_.getStages().find(MESSAGE_BOX_STAGE);
        // A missing stage is not remembered, so the next call searches again.
        if (stage == nullptr) return nullptr;
        messageBox_ = std::make_unique<MessageBoxExt>(*stage, getMessages());
    }
    return messageBox_.get();
}

void SceneMapHost::showMessage(std::string_view title, std::string_view text) {
    // This call also fills messageBox_, which the direct uses below depend on.
    if (messageBox() == nullptr) {
        log_.error("no message box for: {}", text);
        return;
    }
    messageBox_->show(title, text, MessageBoxExt::Buttons::OK, {[this] { messageBox_->hide(); }});
}

} // namespace tessaria6::scenes::map
