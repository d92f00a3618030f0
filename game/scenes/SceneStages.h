#pragma once
// The live stages of one scene, built from its scene file's stage layout files: one stage per
// file, each with its own viewport and the widgets the file describes, in drawing order (the last
// stage lies on top and sees input first), and the default stage that takes input alone when
// there is only one. The game's scene base and the loader scene share it.
//
// Every top-level button of a stage file (not the children of groups) plays the default button
// sound when it is touched, without taking the touch.

#include "game/records/SceneQyr.h"
#include "game/records/StageQyr.h"
#include "platform/app/InputProcessor.h"
#include "platform/core/Log.h"
#include "platform/scene/Stage.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zoltra::app {
class GameHub;
class JynApplicationListener;
} // namespace zoltra::app
namespace zoltra::widgets {
class WidgetContext;
}

namespace tessaria6::scenes {

class SceneStages {
public:
    // `buttonSound` is the identifier of the sound top-level buttons play when touched.
    SceneStages(zoltra::app::JynApplicationListener& listener, zoltra::widgets::WidgetContext& widgets,
                std::string buttonSound);

    // Builds the stage of a stage file (replacing a stage of that name). A stage file without
    // viewport, or one that is not loaded, throws platform::Error naming it; a widget that cannot
    // be built is logged and left out.
    platform::scene::Stage& setupStage(std::string_view name);
    // The stage the scene record names as default, else the first one.
    void setupDefaultStage(const SceneQyr& scene);
    // Builds every stage the scene file lists and its default stage.
    void setupFrom(const SceneQyr& scene);

    bool empty() const { return stages_.empty(); }
    std::size_t size() const { return stages_.size(); }
    platform::scene::Stage& at(std::size_t index) const { return *stages_.at(index).second; }
    platform::scene::Stage* find(std::string_view name) const;
    platform::scene::Stage* getDefaultStage() const { return stageDefault_; }

    // The actor of that name among the descendants of a stage's root, or none.
    platform::scene::Actor* findActor(std::size_t index, std::string_view name) const;
    platform::scene::Actor* findActor(std::string_view name) const;

    // Acts and draws every stage in order (the caller clears the screen).
    void render(float delta);
    // Every stage drawn as it stands, acting none.
    void draw();
    // Every viewport takes the new window size, keeping its camera where it is.
    void resize(int width, int height);
    // The input goes to the stages, the top-most first.
    void show();
    // Hides every top-level actor of every stage.
    void hideAll();
    // No button looks hovered or pressed any more; no keyboard or scroll focus remains.
    void resetStageFocus();

private:
    void addWidget(platform::scene::Stage& stage, const std::string& stageID, const std::string& name,
                   const std::string& text);

    zoltra::app::JynApplicationListener& listener_;
    zoltra::app::GameHub& hub_;
    zoltra::widgets::WidgetContext& widgets_;
    std::string buttonSound_;
    std::vector<std::pair<std::string, std::unique_ptr<platform::scene::Stage>>> stages_;
    platform::scene::Stage* stageDefault_ = nullptr;
    platform::app::InputMultiplexer multiplexer_;
    platform::Logger log_{"SceneStages"};
};

} // namespace tessaria6::scenes
