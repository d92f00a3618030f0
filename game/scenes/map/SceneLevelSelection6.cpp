/*
 * Hands the scene's one-time setup and each run to the WorldMap, which works through host_,
 * constructed before it and outliving it.
 */
#include "game/scenes/map/SceneLevelSelection6.h"

namespace tessaria6::scenes {

SceneLevelSelection6::SceneLevelSelection6(zoltra::app::JynApplicationListener& listener)
    : SuperSceneQyr(listener), host_(*this), map_(std::make_unique<map::WorldMap>(host_)) {}

SceneLevelSelection6::~SceneLevelSelection6() = default;

void SceneLevelSelection6::setup() { map_->setup(); }

void SceneLevelSelection6::onRun() { map_->onRun(); }

} // namespace tessaria6::scenes
