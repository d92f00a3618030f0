#pragma once
// The achievements gallery scene. Its body is the AchievementsGallery
// (game/scenes/map/AchievementsGallery.h), built once over the scene's default stage. Callers
// name the scene it returns to in the run's SceneArguments (`achievements.nextScene`, and
// `nextSceneInLevels` on the way from play) just before switching to it.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/map/AchievementsGallery.h"
#include "game/scenes/map/SceneMapHost.h"

#include <memory>

namespace tessaria6::scenes {

class SceneAchievements : public SuperSceneQyr {
public:
    explicit SceneAchievements(zoltra::app::JynApplicationListener& listener);
    ~SceneAchievements() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    MessageBoxExt* noticeBox() override { return host_.messageBox(); }
    void render(float delta) override;

    map::AchievementsGallery& getGallery() const { return *gallery_; }

private:
    void setup() override;

    map::SceneMapHost host_;
    std::unique_ptr<map::AchievementsGallery> gallery_;
};

} // namespace tessaria6::scenes
