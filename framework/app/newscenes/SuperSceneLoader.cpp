/*
 * Steps the asset registry from render and, once all is loaded and the loader is the running
 * scene, hands control back through the stored callback.
 */
#include "framework/app/newscenes/SuperSceneLoader.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"

namespace zoltra::app::newscenes {

using assets::AssetTypeCustom;

// context_ is built from assetID_, so assetID_ must stay declared before it.
SuperSceneLoader::SuperSceneLoader(JynApplicationListener& listener, assets::IAssets& assets, std::string assetID)
    : SuperScene(listener), assetManager_(assets), assetID_(std::move(assetID)),
      context_(assetID_, platform::assets::typeName(typeid(SuperSceneLoader)), *this) {
    if (!assetManager_.isLoaded(assetID_, AssetTypeCustom::SCENE)) {
        assetManager_.request(assetID_, AssetTypeCustom::SCENE);
        assetManager_.finishUpdate();
    }
}

void SuperSceneLoader::load(const SceneController::SceneContext& context, zoltra::types::SimpleCallback callback) {
    onLoadedInvoked_ = false;
    assetManager_.request(context.getAssetID(), AssetTypeCustom::SCENE);
    onLoaded_ = std::move(callback);
}

bool SuperSceneLoader::onTopOfScenesStack() const { return getGameHub().getScenes().getRunningScene() == this; }

bool SuperSceneLoader::stepLoading() {
    if (onLoadedInvoked_) return false;
    // update comes first so that loading advances even under a fade, when the second test fails.
    if (!assetManager_.update() || !onTopOfScenesStack()) return false;
    // Set before the callback, so a nested call cannot run it twice.
    onLoadedInvoked_ = true;
    onLoaded_.run();
    return true;
}

void SuperSceneLoader::render(float) {
    renderUI();
    stepLoading();
}

} // namespace zoltra::app::newscenes
