/*
 * Runs the achievements gallery as a scene: hideAll() comes before the gallery's setup, so what
 * the gallery shows stays shown, and its sparks are updated before each draw.
 */
#include "game/scenes/map/SceneAchievements.h"

namespace tessaria6::scenes {

SceneAchievements::SceneAchievements(zoltra::app::JynApplicationListener& listener)
    : SuperSceneQyr(listener), host_(*this), gallery_(std::make_unique<map::AchievementsGallery>(host_)) {}

SceneAchievements::~SceneAchievements() = default;

void SceneAchievements::setup() {
    hideAll();
    gallery_->setup();
}

void SceneAchievements::onRun() { gallery_->onRun(); }

void SceneAchievements::render(float delta) {
    gallery_->followSparks();
    SuperSceneQyr::render(delta);
}

} // namespace tessaria6::scenes
