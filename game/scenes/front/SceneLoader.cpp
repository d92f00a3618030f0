/*
 * Keeps a loading screen moving while assets load. onInit builds the stage on the first entry only
 * and must come before onRun and render, which use the stage and the bar unchecked. Each onRun
 * empties the bar, restarts the label's drop and, from the second run on, sets the logo strips
 * twinkling. Each render then copies the asset progress into the bar, takes one loading step and
 * draws the stage.
 */
#include "game/scenes/front/SceneLoader.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "platform/scene/Actions.h"

#include <algorithm>

namespace tessaria6::scenes {

using zoltra::app::assets::AssetTypeCustom;
using platform::scene::Interpolation;

SceneLoader::SceneLoader(zoltra::app::JynApplicationListener& listener, zoltra::app::assets::IAssets& assets)
    : SuperSceneLoader(listener, assets, assets.getID(SceneNames::fileOf(SceneNames::LOADER), AssetTypeCustom::SCENE)),
      stages_(listener, GameServices::of(listener).getWidgetContext(),
              GameServices::of(listener).soundID(GameServices::DEFAULT_BUTTON_SOUND)) {}

// Later entries stop at the stage check and keep the actors and strips already made; only the
// focus is reset each time.
void SceneLoader::onInit(const std::any&) {
    resetStageFocus();
    if (stages_.getDefaultStage()) return;
    stages_.setupFrom(assetManager_.get<SceneQyr>(getAssetID(), AssetTypeCustom::SCENE));
    setup();
}

// A logo or label that is absent, or of another widget type, leaves its pointer null, and the
// methods below then skip it. The bar has no such fallback: setupFill throws.
void SceneLoader::setup() {
    platform::scene::Stage& stage = *stages_.getDefaultStage();
    setupFill(stage);
    imgLogo_ = dynamic_cast<zoltra::widgets::SuperImage*>(stage.getRoot().findActor(LOGO_NAME));
    lblLoading_ = dynamic_cast<zoltra::widgets::SuperLabel*>(stage.getRoot().findActor(LABEL_NAME));
}

void SceneLoader::setupFill(platform::scene::Stage& stage) {
    partialLoaderFill_ = dynamic_cast<zoltra::actors::ImagePartial*>(stage.getRoot().findActor(FILL_NAME));
    if (!partialLoaderFill_) {
        auto* image = dynamic_cast<zoltra::widgets::SuperImage*>(stage.getRoot().findActor(FILL_IMAGE_NAME));
        if (!image) throw platform::Error(getAssetID(), "the loader needs its bar image '" +
                                                            std::string(FILL_IMAGE_NAME) + "'");
        auto fill = std::make_unique<zoltra::actors::ImagePartial>(*image);
        fill->setName(std::string(FILL_NAME));
        // The stage takes ownership of the bar; the member only borrows it.
        partialLoaderFill_ = &stage.addActor(std::move(fill));
        // The plain image would otherwise show a full bar under the partial one.
        image->setVisible(false);
    }
    partialLoaderFill_->setHorizontalFillFactor(0);
    partialLoaderFill_->clearActions();
    partialLoaderFill_->toFront();
    partialLoaderFill_->setVisible(true);
}

void SceneLoader::cutLogo(platform::scene::Stage& stage) {
    // Set before the checks below, so cutting is tried once even when the logo turns out to be
    // unusable.
    cut_ = true;
    if (!imgLogo_) return;
    const auto* drawable = dynamic_cast<const platform::ui::TextureRegionDrawable*>(imgLogo_->getDrawable());
    if (!drawable) return;
    // Whole units per strip: a logo 1000 wide gives 25, one narrower than 40 gives 0 and no
    // strips.
    const int width = static_cast<int>(imgLogo_->getWidth()) / LOGO_PIECES;
    const int height = static_cast<int>(imgLogo_->getHeight());
    if (width <= 0 || height <= 0) return;
    // The strips cut the region at its own pixel size, scaled like the logo.
    const platform::gfx::TextureRegion& region = drawable->getRegion();
    // For a region 500 pixels wide shown 1000 wide, the scale is 0.5 and a 25-unit strip becomes a
    // 12-pixel tile. Such tiles can number more than 40, hence the loop's own limit.
    const float scaleX = static_cast<float>(region.regionWidth()) / imgLogo_->getWidth();
    const float scaleY = static_cast<float>(region.regionHeight()) / imgLogo_->getHeight();
    const auto grid = region.split(std::max(1, static_cast<int>(static_cast<float>(width) * scaleX)),
                                   std::max(1, static_cast<int>(static_cast<float>(height) * scaleY)));
    if (grid.empty()) return;
    const auto& row = grid.front();
    for (int i = 0; i < LOGO_PIECES && i < static_cast<int>(row.size()); ++i) {
        // The image gets a raw pointer, so pieces_ must keep the drawable for as long as the image
        // is on the stage.
        pieces_.push_back(std::make_unique<platform::ui::TextureRegionDrawable>(row[static_cast<std::size_t>(i)]));
        auto image = std::make_unique<platform::ui::Image>(pieces_.back().get(), platform::gfx::Scaling::Stretch);
        image->setVisible(false);
        image->setBounds(imgLogo_->getX() + static_cast<float>(i * width), imgLogo_->getY(),
                         static_cast<float>(width), static_cast<float>(height));
        image->setOrigin(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
        logoPieces_.push_back(&stage.addActor(std::move(image)));
    }
}

// The two random delays are drawn once per call, so a strip repeats the same cycle while its
// neighbours run out of step: delays of 0.2 and 0.7 give 6.9 seconds. Clearing first keeps the
// endless action of an earlier run from stacking up.
void SceneLoader::twinkle(platform::ui::Image& piece, platform::scene::Stage& stage) {
    const platform::scene::Actions a = stage.actions();
    platform::Random& random = GameServices::of(getApplicationListener()).getRandom().display;
    piece.clearActions();
    piece.setVisible(false);
    piece.addAction(a.sequence(
        a.alpha(1), a.show(), a.delay(1.5f),
        a.forever(a.sequence(a.delay(random.nextFloat()), a.alpha(1, 3), a.delay(random.nextFloat()), a.alpha(0, 3)))));
}

void SceneLoader::dropLabel(platform::scene::Stage& stage) {
    if (!lblLoading_) return;
    const platform::scene::Actions a = stage.actions();
    lblLoading_->setColor(platform::gfx::Color::YELLOW);
    lblLoading_->clearActions();
    // The drop is relative, so the start is set anew on each run; from 550 the label lands at 510.
    lblLoading_->setPosition(460, 550);
    lblLoading_->setAlpha(0);
    lblLoading_->addAction(a.parallel(a.alpha(1, 2), a.moveBy(0, -40, 2, Interpolation::bounceOut)));
}

void SceneLoader::onRun() {
    platform::scene::Stage& stage = *stages_.getDefaultStage();
    partialLoaderFill_->setHorizontalFillFactor(0);
    if (imgLogo_) imgLogo_->setVisible(false);
    if (!cut_) cutLogo(stage);
    if (showLogo_)
        for (platform::ui::Image* piece : logoPieces_) twinkle(*piece, stage);
    showLogo_ = true;
    dropLabel(stage);
}

void SceneLoader::renderUI() {
    const float progress = assetManager_.getProgress();
    log_.debug("loading {}", progress);
    // A reading of 0.5 after 0.6 leaves the bar at 0.6; only onRun takes it back to 0.
    partialLoaderFill_->setHorizontalFillFactor(std::max(partialLoaderFill_->getHorizontalFillFactor(), progress));
    if (progress <= SETTLED_PROGRESS) return;
    for (platform::ui::Image* piece : logoPieces_) {
        // In the first run the strips are all hidden and stay so.
        if (!piece->isVisible()) continue;
        piece->clearActions();
        piece->setAlpha(1);
    }
}

void SceneLoader::render(float delta) {
    renderUI();
    stepLoading();
    getGameHub().clearScreen();
    stages_.render(delta);
}

} // namespace tessaria6::scenes
