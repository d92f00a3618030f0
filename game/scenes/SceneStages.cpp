/*
 * Builds stages from their records and runs them as an ordered list, drawn from first to last, so
 * that later ones lie on top. setupFrom() builds the stages a scene names and then picks the
 * default one; after that render() steps and draws them, and show() connects them to the input.
 * The list owns the stages, while stageDefault_ only points at one of them and has to follow when
 * that one is replaced.
 */
#include "game/scenes/SceneStages.h"

#include "framework/app/GameHub.h"
#include "framework/app/JynApplicationListener.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/widgets/SuperImageButton.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/SuperWidgetBuilder.h"
#include "platform/scene/InputEvent.h"
#include "platform/scene/InputListener.h"
#include "platform/ui/Button.h"

namespace tessaria6::scenes {

using zoltra::app::assets::AssetTypeCustom;

namespace {

// Plays the default button sound on touch-down and leaves the touch to the button.
class ButtonSound final : public platform::scene::InputListener {
public:
    ButtonSound(zoltra::app::GameHub& hub, std::string sound) : hub_(hub), sound_(std::move(sound)) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        hub_.getSoundPlayer().play(sound_);
        return false;
    }

private:
    zoltra::app::GameHub& hub_;
    std::string sound_;
};

// Tests the actor itself, not its children, so a button nested in a group gets no sound from
// addWidget().
bool isButton(const platform::scene::Actor& actor) {
    return dynamic_cast<const zoltra::widgets::SuperImageButton*>(&actor) ||
           dynamic_cast<const zoltra::widgets::SuperTextButton*>(&actor);
}

} // namespace

SceneStages::SceneStages(zoltra::app::JynApplicationListener& listener, zoltra::widgets::WidgetContext& widgets,
                         std::string buttonSound)
    : listener_(listener), hub_(*listener.gameHub), widgets_(widgets), buttonSound_(std::move(buttonSound)) {}

// The new stage is complete before the list is touched, so an exception on the way leaves an
// earlier stage of that name in place. A rebuilt stage keeps its position in the list, and with it
// the drawing order. The old one is destroyed with its actors, so pointers to them must be looked
// up again.
platform::scene::Stage& SceneStages::setupStage(std::string_view name) {
    const std::string id = hub_.getAssets().getID(name, AssetTypeCustom::STAGE);
    const StageQyr& record = hub_.getAssets().get<StageQyr>(id, AssetTypeCustom::STAGE);
    if (!record.getViewport()) throw platform::Error(id, "a stage file needs its viewport");
    auto stage = std::make_unique<platform::scene::Stage>(record.getViewport()->create(), hub_.batch(),
                                                          hub_.getActionPools());
    stage->getViewport().update(listener_.getSurfaceWidth(), listener_.getSurfaceHeight(), true);
    for (const auto& [widgetName, text] : record.getWidgets().entries) addWidget(*stage, id, widgetName, text);
    platform::scene::Stage& built = *stage;
    for (auto& [stageName, kept] : stages_) {
        if (stageName == name) {
            // Has to come before the move below, while kept still holds the old address to compare
            // with.
            if (stageDefault_ == kept.get()) stageDefault_ = &built;
            kept = std::move(stage);
            return built;
        }
    }
    stages_.emplace_back(std::string(name), std::move(stage));
    return built;
}

void SceneStages::addWidget(platform::scene::Stage& stage, const std::string& stageID, const std::string& name,
                            const std::string& text) {
    auto widget = zoltra::widgets::SuperWidgetBuilder::deserialize(text, widgets_, {stageID, name});
    // A widget that cannot be built costs only itself: it is logged and the rest of the stage is
    // still made.
    if (!widget) {
        log_.error("{}: widget {} left out", stageID, name);
        return;
    }
    std::unique_ptr<platform::scene::Actor> actor = zoltra::widgets::SuperWidget::toActor(std::move(widget));
    // The position is read before the actor joins the stage and set again afterwards, so the
    // described place holds whatever adding does to it.
    const float x = actor->getX();
    const float y = actor->getY();
    platform::scene::Actor& added = stage.addActor(std::move(actor));
    added.setName(name);
    added.setPosition(x, y);
    if (isButton(added)) added.addListener(std::make_unique<ButtonSound>(hub_, buttonSound_));
}

// An unknown default name falls back to the first stage. With no stages the pointer stays null,
// which findActor() by name answers with null.
void SceneStages::setupDefaultStage(const SceneQyr& scene) {
    stageDefault_ = find(scene.getDefaultStage());
    if (!stageDefault_ && !stages_.empty()) stageDefault_ = stages_.front().second.get();
}

// The default is picked last because it is searched among the stages just built. Stages already in
// the list under other names are kept.
void SceneStages::setupFrom(const SceneQyr& scene) {
    for (const std::string& name : scene.getSceneDependencies().stage) setupStage(name);
    setupDefaultStage(scene);
}

platform::scene::Stage* SceneStages::find(std::string_view name) const {
    for (const auto& [stageName, stage] : stages_)
        if (stageName == name) return stage.get();
    return nullptr;
}

platform::scene::Actor* SceneStages::findActor(std::size_t index, std::string_view name) const {
    if (index >= stages_.size()) return nullptr;
    return stages_[index].second->getRoot().findActor(name);
}

platform::scene::Actor* SceneStages::findActor(std::string_view name) const {
    return stageDefault_ ? stageDefault_->getRoot().findActor(name) : nullptr;
}

void SceneStages::render(float delta) {
    for (auto& [name, stage] : stages_) {
        stage->act(delta);
        // Each stage has its own viewport, so it is applied again before every draw.
        stage->getViewport().apply(hub_.batch());
        stage->draw();
    }
}

// Draws without act(), so the actions of the stages stand still.
void SceneStages::draw() {
    for (auto& [name, stage] : stages_) {
        stage->getViewport().apply(hub_.batch());
        stage->draw();
    }
}

void SceneStages::resize(int width, int height) {
    for (auto& [name, stage] : stages_) stage->getViewport().update(width, height, false);
}

// A single stage is passed as stageDefault_, so setupDefaultStage() must have run before. Call
// this again after a stage was rebuilt, since the input is given the stage objects themselves.
void SceneStages::show() {
    if (stages_.size() == 1) {
        hub_.setInputProcessor(stageDefault_);
        return;
    }
    multiplexer_.clear();
    // Goes backwards so that the topmost stage comes first: for a board with a panel above it, the
    // panel is added before the board.
    for (auto it = stages_.rbegin(); it != stages_.rend(); ++it) multiplexer_.addProcessor(*it->second);
    hub_.setInputProcessor(&multiplexer_);
}

// Sets the flag on the stage's own actors only; children keep theirs and reappear when their
// parent is shown.
void SceneStages::hideAll() {
    for (auto& [name, stage] : stages_)
        for (platform::scene::Actor* actor : stage->getActors()) actor->setVisible(false);
}

void SceneStages::resetStageFocus() {
    for (auto& [name, stage] : stages_) {
        for (platform::scene::Actor* actor : stage->getActors()) {
            auto* button = dynamic_cast<platform::ui::Button*>(actor);
            if (!button) continue;
            // No real touch is behind this, so an empty event and -1 for position and pointer
            // stand in for one while hover and press are ended.
            platform::scene::InputEvent none;
            button->getClickListener().exit(none, -1, -1, -1, nullptr);
            button->getClickListener().cancel();
        }
        stage->setKeyboardFocus(nullptr);
        stage->setScrollFocus(nullptr);
    }
}

} // namespace tessaria6::scenes
