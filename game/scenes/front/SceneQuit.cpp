/*
 * Wires the two buttons of the quit confirmation to the hub and switches the trapping of close
 * requests as the scene comes and goes. Trapping is off exactly between show and hide, so a second
 * close request is not caught by the confirmation again.
 */
#include "game/scenes/front/SceneQuit.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "platform/scene/ClickListener.h"

#include <functional>

namespace tessaria6::scenes {

namespace {

// Adapts a callable to the stage's click listener. The action must not be empty, since calling an
// empty std::function throws.
class OnClick final : public platform::scene::ClickListener {
public:
    explicit OnClick(std::function<void()> action) : action_(std::move(action)) {}
    void clicked(platform::scene::InputEvent&, float, float) override { action_(); }

private:
    std::function<void()> action_;
};

} // namespace

SceneQuit::SceneQuit(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

void SceneQuit::setup() {
    zoltra::app::GameHub& hub = getGameHub();
    w<zoltra::widgets::SuperTextButton>(CONFIRM_NAME).addListener(std::make_unique<OnClick>([&hub] { hub.terminate(); }));
    w<zoltra::widgets::SuperTextButton>(CANCEL_NAME)
        .addListener(std::make_unique<OnClick>([&hub] { hub.getScenes().endQuit(); }));
    w<zoltra::widgets::SuperLabel>(MESSAGE_NAME).setWrap(true);
}

void SceneQuit::show() {
    SuperSceneQyr::show();
    getGameHub().trappingQuit = false;
}

// Runs however the scene is left, so the cancel button need not restore the trapping itself.
void SceneQuit::hide() { getGameHub().trappingQuit = true; }

} // namespace tessaria6::scenes
