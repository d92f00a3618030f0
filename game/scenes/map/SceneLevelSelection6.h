#pragma once
// The world map scene: the road through the 13 chapters, a chapter's ten levels, and the ways to
// the main menu (the mode selection in royal mode) and to the achievements gallery. Its body is
// the WorldMap (game/scenes/map/WorldMap.h), built once over the scene's default stage; every
// entry refreshes it from the active profile, stores the map as the profile's resume point and
// saves the profiles.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/map/SceneMapHost.h"
#include "game/scenes/map/WorldMap.h"

#include <memory>

namespace tessaria6::scenes {

class SceneLevelSelection6 : public SuperSceneQyr {
public:
    using LevelEntry = map::WorldMap::LevelEntry;
    using SublevelEntry = map::WorldMap::SublevelEntry;

    explicit SceneLevelSelection6(zoltra::app::JynApplicationListener& listener);
    ~SceneLevelSelection6() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    MessageBoxExt* noticeBox() override { return host_.messageBox(); }

    map::WorldMap& getMap() const { return *map_; }
    const map::SceneMapHost& getHost() const { return host_; }

private:
    void setup() override;

    map::SceneMapHost host_;
    std::unique_ptr<map::WorldMap> map_;
};

} // namespace tessaria6::scenes
