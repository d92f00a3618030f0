/*
 * Shows the numbered images of a folder one after another in the middle of the default stage, then
 * moves on to the presentation scene. loadSplashes() reads all the images up front and starts the
 * chain: a timed action on the stage root calls currentSplastDone(), which hides the image and
 * calls nextSplash() until the list is used up. With no images the first nextSplash() leaves at
 * once.
 */
#include "game/scenes/SceneSplash.h"

#include "framework/app/GameHub.h"
#include "game/JynGame.h"
#include "game/SceneNames.h"
#include "platform/scene/Actions.h"

namespace tessaria6::scenes {

// The drawable is made from *texture_, so texture_ must be initialised before it; members follow
// their declaration order, not the order written here.
SceneSplash::Splash::Splash(SceneSplash& scene, platform::gfx::Texture texture)
    : texture_(std::make_unique<platform::gfx::Texture>(std::move(texture))),
      drawable_(std::make_unique<platform::ui::TextureRegionDrawable>(platform::gfx::TextureRegion(*texture_))) {
    platform::scene::Stage& stage = *scene.getDefaultStage();
    auto image = std::make_unique<platform::ui::Image>(drawable_.get(), platform::gfx::Scaling::Stretch);
    const float width = static_cast<float>(texture_->width());
    const float height = static_cast<float>(texture_->height());
    // One texture pixel is one stage unit: an 800 by 600 image on a 1920 by 1200 stage stands at
    // 560, 300.
    image->setBounds((stage.getWidth() - width) * 0.5f, (stage.getHeight() - height) * 0.5f, width, height);
    image->setVisible(false);
    image_ = &stage.getRoot().addActor(std::move(image));
}

SceneSplash::Splash::~Splash() { dispose(); }

// Runs from gotoNextScene() and again from the destructor; the cleared pointers make the second
// call do nothing. The image leaves the stage before its texture is released.
void SceneSplash::Splash::dispose() {
    if (image_) image_->remove();
    image_ = nullptr;
    if (texture_) platform::Logger("SceneSplash").debug("splash texture {} released", texture_->name());
    texture_.reset();
}

SceneSplash::SceneSplash(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

SceneSplash::~SceneSplash() = default;

platform::FileHandle SceneSplash::directory() const { return game().getSceneArguments().splashDirectory; }

// When both prefixes have a file of this number, the first prefix wins.
std::optional<platform::FileHandle> SceneSplash::getSplashImageHandle(int index) const {
    const platform::FileHandle folder = directory();
    if (folder.path().empty() || !folder.isDirectory()) return std::nullopt;
    const std::string number = std::to_string(index);
    for (std::string_view prefix : {FIRST_PREFIX, SECOND_PREFIX}) {
        const platform::FileHandle file = folder.child(std::string(prefix) + number + std::string(SUFFIX));
        if (file.exists()) return file;
    }
    return std::nullopt;
}

void SceneSplash::readSplashes() {
    // Numbering starts at 1 and ends at the first gap: with 1, 2 and 4 present, 4 is not read. An
    // image that fails to load is skipped without ending the search.
    for (int index = 1;; ++index) {
        const std::optional<platform::FileHandle> file = getSplashImageHandle(index);
        if (!file) return;
        log_.info("splash {}", file->pathString());
        try {
            splashes_.push_back(
                std::make_unique<Splash>(*this, platform::gfx::Texture::load(*file, platform::gfx::TextureParams::linear())));
        } catch (const platform::Error& e) {
            log_.error("splash image skipped: {}", e.what());
        }
    }
}

void SceneSplash::loadSplashes() {
    log_.info("splash folder {}", directory().pathString());
    root_ = &getDefaultStage()->getRoot();
    splashes_.clear();
    // nextSplash() steps the index before using it, so -1 makes it start at 0.
    currentSplashIndex_ = -1;
    readSplashes();
    nextSplash();
}

void SceneSplash::nextSplash() {
    ++currentSplashIndex_;
    if (currentSplashIndex_ >= static_cast<int>(splashes_.size())) {
        gotoNextScene();
        return;
    }
    const platform::scene::Actions a = getDefaultStage()->actions();
    root_->clearActions();
    root_->addAction(a.sequence(a.delay(SHOWN_SECONDS), a.run([this] { currentSplastDone(); })));
    platform::ui::Image& image = splashes_[static_cast<std::size_t>(currentSplashIndex_)]->getImage();
    // Alpha goes to 0 before the image is shown, so it does not flash up. The fades and the pause
    // take 1 + 2 + 1 = 4 seconds, but the root's timer decides when the next image comes.
    image.addAction(a.sequence(a.alpha(0), a.show(), a.alpha(1, 1), a.delay(2), a.alpha(0, 1)));
}

void SceneSplash::currentSplastDone() {
    platform::ui::Image& image = splashes_[static_cast<std::size_t>(currentSplashIndex_)]->getImage();
    image.clearActions();
    image.setVisible(false);
    nextSplash();
}

void SceneSplash::gotoNextScene() {
    root_->clearActions();
    for (auto& splash : splashes_) splash->dispose();
    getGameHub().getScenes().getGraph().gotoScene(SceneNames::PRESENTATION);
}

} // namespace tessaria6::scenes
