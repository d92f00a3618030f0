#pragma once
// The two fades of a scene switch. Each is a scene pushed above the scene it wraps (its onInit
// receives that scene's context), renders it every frame under a dimming overlay, takes the
// input away while it is shown, and tells the controller when it has ended.
//
//   SuperSceneTransitionOut  opacity 0 up to 0.2; ends above 0.19 (endTransitionOut)
//   SuperSceneTransitionIn   opacity 0.2 down to 0; calls the wrapped scene's onRun when shown;
//                            ends below 0.001 (endTransitionIn)
// At 60 frames a second each ends in its 12th frame; a delta of 0.2 s ends either at once.
// A fade starts once per push: shown again after the quit scene covered it, it goes on from
// where it was (the wrapped scene's onRun is not called a second time).

#include "framework/app/newscenes/FadeOverlay.h"
#include "framework/app/newscenes/ISuperSceneTransition.h"
#include "framework/app/newscenes/SuperScene.h"

#include <optional>

namespace zoltra::app::newscenes {

class SuperSceneTransition : public SuperScene, public ISuperSceneTransition {
public:
    // The wrapped scene (none when its context held none).
    SuperScene* getScene() const { return scene_; }
    float getFadeLevel() const { return fadeLevel_; }

    // The argument is the wrapped scene's context (SceneController::SceneContext*).
    void onInit(const std::any& argument) override;
    void show() override;
    void dispose() override;
    virtual void start(SuperScene* scene) = 0;

protected:
    SuperSceneTransition(JynApplicationListener& listener, float initialLevel);
    // Clears the screen, renders the wrapped scene, and draws the overlay at the fade level.
    void renderWrapped(float delta);
    void drawOverlay();

    SuperScene* scene_ = nullptr;
    // Set by the first show after onInit.
    bool started_ = false;
    float fadeLevel_;
    platform::gfx::Color fadeColor_ = FadeColor;
    std::optional<FadeOverlay> overlay_;
};

class SuperSceneTransitionOut final : public SuperSceneTransition {
public:
    explicit SuperSceneTransitionOut(JynApplicationListener& listener) : SuperSceneTransition(listener, 0.0f) {}
    void render(float delta) override;
    void start(SuperScene* scene) override;
};

class SuperSceneTransitionIn final : public SuperSceneTransition {
public:
    explicit SuperSceneTransitionIn(JynApplicationListener& listener)
        : SuperSceneTransition(listener, FadeInLimit) {}
    void render(float delta) override;
    void start(SuperScene* scene) override;

private:
    // The seconds the scene coming in took to set itself up when the fade began: the frame that
    // did it is that long, and would otherwise take the whole fade off at once.
    float setUpSeconds_ = 0;
};

} // namespace zoltra::app::newscenes
