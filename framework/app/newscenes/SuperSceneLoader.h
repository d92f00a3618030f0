#pragma once
// The base of the loader scene, shown between the fades while the next scene's file (with its
// stages, music, sounds and levels) loads.
//
// The controller tells it what to load (`load`, with the completion step); every frame in which
// it is rendered before that step has run, it steps the registry, and in the first frame in
// which the registry reports everything loaded while the loader itself is the running scene (its
// fade-in has ended), it runs the completion step, once. Loading thus goes on during its own
// fade-in, and the step never runs while it is still under a fade.
//
// Its own scene file is loaded (blocking) when it is made, before any scene exists.

#include "framework/app/assets/IAssets.h"
#include "framework/app/newscenes/SceneController.h"
#include "framework/app/newscenes/SuperScene.h"
#include "framework/types/SimpleCallback.h"

#include <string>

namespace zoltra::app::newscenes {

class SuperSceneLoader : public SuperScene {
public:
    // `assetID` is the identifier of the loader's own scene file.
    SuperSceneLoader(JynApplicationListener& listener, assets::IAssets& assets, std::string assetID);

    virtual const std::string& getAssetID() const { return assetID_; }
    SceneController::SceneContext& getContext() { return context_; }
    // Requests the context's scene file; `callback` runs once it has loaded.
    virtual void load(const SceneController::SceneContext& context, zoltra::types::SimpleCallback callback);
    // Draws the loader's screen.
    virtual void renderUI() = 0;
    void render(float delta) override;

    bool isLoadedCallbackInvoked() const { return onLoadedInvoked_; }

protected:
    // Runs the completion step when the registry has finished and the loader is on top; true
    // when it ran in this call.
    bool stepLoading();
    bool onTopOfScenesStack() const;

    assets::IAssets& assetManager_;

private:
    std::string assetID_;
    SceneController::SceneContext context_;
    zoltra::types::SimpleCallback onLoaded_ = zoltra::types::SimpleCallback::NONE;
    bool onLoadedInvoked_ = false;
};

} // namespace zoltra::app::newscenes
