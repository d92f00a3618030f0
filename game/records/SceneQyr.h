#pragma once
// The record of a scene file: the stage layout files that make up the scene's screen (in drawing
// order), the music, sounds and levels it needs, the stage that takes input first, and the parent
// scene files it inherits those lists from.
//
//   { parents: [base.json], defaultStage: menu.json,
//     dependencies: { stage: [backdrop.json, menu.json], music: [menu.ogg], sound: [click.ogg] } }
//
// Names are file names below their kind's directory. Loading a scene file through the registry
// loads everything it lists first (levels, then stages, music and sounds).

#include "framework/app/assets/custom/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaria6 {

class SceneQyr : public zoltra::app::assets::custom::Scene {
public:
    static constexpr std::string_view jsonName = "tessaria6.SceneQyr";
    // The default stage of a file that names none; it names no stage, so the first stage is the
    // default one.
    static constexpr std::string_view DEFAULT_STAGE = "<first stage>";

    struct SceneDependencies {
        std::vector<std::string> stage;
        std::vector<std::string> music;
        std::vector<std::string> sound;
        std::vector<std::string> level;

        // List by list: the parent's entries this one lacks, appended in the parent's order.
        void inherit(const SceneDependencies& parent);

        template <class V> void fields(V& v) {
            v("stage", stage);
            v("music", music);
            v("sound", sound);
            v("level", level);
        }
    };

    const std::string& getDefaultStage() const { return defaultStage; }
    const std::vector<std::string>& getParents() const override { return parents; }
    const SceneDependencies& getSceneDependencies() const { return dependencies; }
    // Levels, stages, music, sounds: four entries, each present even when empty.
    zoltra::app::assets::custom::Dependencies getDependencies() const override;
    // Merges the parent's dependencies; its parents and default stage are never inherited.
    void inherit(const zoltra::app::assets::custom::Scene& parent) override;

    // Appends each entry of `parent` that `own` does not hold yet.
    static void mergeNoDuplicates(std::vector<std::string>& own, const std::vector<std::string>& parent);

    template <class V> void fields(V& v) {
        v("parents", parents);
        v("defaultStage", defaultStage);
        v("dependencies", dependencies);
    }

private:
    std::vector<std::string> parents;
    std::string defaultStage{DEFAULT_STAGE};
    SceneDependencies dependencies;
};

} // namespace tessaria6
