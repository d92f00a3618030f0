/*
 * Moves a dimming level by each frame's seconds while the wrapped scene keeps rendering beneath
 * it. onInit picks that scene and rearms the fade, the first show calls the subclass's start, and
 * each render then changes the level, draws scene and overlay, and tells the scene controller once
 * a threshold is passed.
 */
#include "framework/app/newscenes/SuperSceneTransition.h"

#include "framework/app/GameHub.h"
#include "framework/app/newscenes/SceneController.h"
#include "platform/core/LoadStages.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <cassert>

namespace zoltra::app::newscenes {

SuperSceneTransition::SuperSceneTransition(JynApplicationListener& listener, float initialLevel)
    : SuperScene(listener), fadeLevel_(initialLevel) {}

void SuperSceneTransition::onInit(const std::any& argument) {
    // The pointer form of any_cast gives null on another type instead of throwing, so without
    // asserts the fade runs with no scene.
    const auto* context = std::any_cast<SceneController::SceneContext*>(&argument);
    assert(context && "a fade wraps a scene context");
    scene_ = context && *context ? (*context)->getInstance() : nullptr;
    started_ = false;
}

void SuperSceneTransition::show() {
    if (!started_) {
        started_ = true;
        start(scene_);
    }
    // Comes after start, so an input processor set during the wrapped scene's onRun is cleared
    // too.
    getGameHub().setInputProcessor(nullptr);
}

void SuperSceneTransition::dispose() {
    hide();
    overlay_.reset();
}

void SuperSceneTransition::renderWrapped(float delta) {
    getGameHub().clearScreen();
    if (scene_) scene_->render(delta);
}

void SuperSceneTransition::drawOverlay() {
    GameHub& hub = getGameHub();
    // Built on the first draw and kept at that resolution until dispose.
    if (!overlay_)
        overlay_.emplace(fadeColor_, static_cast<float>(hub.getResolutionWidth()),
                         static_cast<float>(hub.getResolutionHeight()));
    overlay_->setAlpha(fadeLevel_);
    overlay_->draw(hub.batch(), hub.getWhitePixel());
}

void SuperSceneTransitionOut::start(SuperScene*) { fadeLevel_ = 0.0f; }

void SuperSceneTransitionOut::render(float delta) {
    fadeLevel_ = std::min(fadeLevel_ + delta, FadeInLimit);
    renderWrapped(delta);
    drawOverlay();
    if (fadeLevel_ > FadeOutLimit) getGameHub().getScenes().endTransitionOut();
}

void SuperSceneTransitionIn::start(SuperScene* scene) {
    const auto began = std::chrono::steady_clock::now();
    {
        const platform::LoadStageTimer timing(platform::LoadStage::SceneBuild);
        if (scene) scene->onRun();
    }
    setUpSeconds_ = std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count();
    fadeLevel_ = FadeInLimit;
}

void SuperSceneTransitionIn::render(float delta) {
    // The fade runs from the scene's first frame on, not from when it began to set itself up.
    fadeLevel_ = std::max(fadeLevel_ - std::max(delta - std::exchange(setUpSeconds_, 0.0f), 0.0f), 0.0f);
    renderWrapped(delta);
    // The overlay is drawn once more after the scene became current, so this frame still dims.
    const bool ended = fadeLevel_ < FadeInEnd;
    if (ended) getGameHub().getScenes().endTransitionIn();
    drawOverlay();
}

} // namespace zoltra::app::newscenes
