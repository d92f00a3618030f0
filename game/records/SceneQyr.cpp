/*
 * Merges the name lists of parent scenes into a scene's own and hands the result out by asset
 * type.
 */
#include "game/records/SceneQyr.h"

#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"

#include <algorithm>

namespace tessaria6 {

using zoltra::app::assets::AssetTypeCustom;
using zoltra::app::assets::AssetTypeEngine;
using zoltra::app::assets::custom::Dependencies;

void SceneQyr::mergeNoDuplicates(std::vector<std::string>& own, const std::vector<std::string>& parent) {
    // The search covers `own` as it grows, so a name repeated in `parent` is added once: own [a]
    // with parent [b, a, b] becomes [a, b]. Repeats already in `own` stay.
    for (const std::string& entry : parent)
        if (std::find(own.begin(), own.end(), entry) == own.end()) own.push_back(entry);
}

void SceneQyr::SceneDependencies::inherit(const SceneDependencies& parent) {
    mergeNoDuplicates(stage, parent.stage);
    mergeNoDuplicates(music, parent.music);
    mergeNoDuplicates(sound, parent.sound);
    mergeNoDuplicates(level, parent.level);
}

Dependencies SceneQyr::getDependencies() const {
    return Dependencies{
        {&AssetTypeCustom::LEVEL, dependencies.level},
        {&AssetTypeCustom::STAGE, dependencies.stage},
        {&AssetTypeEngine::MUSIC, dependencies.music},
        {&AssetTypeEngine::SOUND, dependencies.sound},
    };
}

void SceneQyr::inherit(const zoltra::app::assets::custom::Scene& parent) {
    // A parent of another scene type is passed over silently, leaving the lists as they were.
    if (const auto* scene = dynamic_cast<const SceneQyr*>(&parent)) dependencies.inherit(scene->dependencies);
}

} // namespace tessaria6
