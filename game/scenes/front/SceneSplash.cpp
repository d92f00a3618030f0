/*
 * Shows a numbered series of pictures one at a time, then moves on to the presentation. Running
 * the scene builds the list from the picture sizes alone, and nextSplash starts each turn with a
 * fade on the picture and a timer on the stage root. The texture is loaded later, by render,
 * through the uploadPending_ flag. When the timer fires, currentSplastDone releases the picture
 * and calls nextSplash again, until the index passes the end of the list.
 */
#include "game/scenes/front/SceneSplash.h"

#include "framework/app/GameHub.h"
#include "game/GameServices.h"
#include "game/SceneNames.h"
#include "platform/core/Error.h"
#include "platform/scene/Actions.h"

#include <stb_image.h>

#include <limits>
#include <utility>
#include <vector>

namespace tessaria6::scenes {

namespace {

// The size a picture's header gives, or an error naming the file and the cause.
std::pair<int, int> pictureSize(const platform::FileHandle& file) {
    const std::vector<unsigned char> bytes = file.readBytes();
    int width = 0, height = 0, channels = 0;
    // stb_image takes the length as an int, so a larger file is refused before the cast could
    // overflow.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) ||
        width <= 0 || height <= 0)
        throw platform::Error(file.pathString(), "not a readable image");
    return {width, height};
}

} // namespace

// Adds a hidden, still empty image to the stage at the picture's own size, centred: 1000 wide on a
// stage of 1600 gives x = 300. The stage owns the image, and image_ only points to it.
SceneSplash::Splash::Splash(SceneSplash& scene, platform::FileHandle file, int width, int height)
    : file_(std::move(file)) {
    platform::scene::Stage& stage = *scene.getDefaultStage();
    auto image = std::make_unique<platform::ui::Image>(nullptr, platform::gfx::Scaling::Stretch);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    image->setBounds((stage.getWidth() - w) * 0.5f, (stage.getHeight() - h) * 0.5f, w, h);
    image->setVisible(false);
    image_ = &stage.getRoot().addActor(std::move(image));
}

SceneSplash::Splash::~Splash() { dispose(); }

void SceneSplash::Splash::load() {
    if (texture_) return;
    texture_ = std::make_unique<platform::gfx::Texture>(
        platform::gfx::Texture::load(file_, platform::gfx::TextureParams::linear()));
    drawable_ = std::make_unique<platform::ui::TextureRegionDrawable>(platform::gfx::TextureRegion(*texture_));
    if (image_) image_->setDrawable(drawable_.get());
}

// Undoes load from the outside in: the image lets go of the drawable before it is destroyed, and
// the drawable goes before the texture its region refers to.
void SceneSplash::Splash::release() {
    if (image_) image_->setDrawable(nullptr);
    drawable_.reset();
    if (texture_) platform::Logger("SceneSplash").debug("splash texture {} released", texture_->name());
    texture_.reset();
}

// Can be repeated, as the destructor does after gotoNextScene has already called it. getImage must
// not be used afterwards, because image_ is null.
void SceneSplash::Splash::dispose() {
    release();
    if (image_) image_->remove();
    image_ = nullptr;
}

SceneSplash::SceneSplash(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

SceneSplash::~SceneSplash() = default;

platform::FileHandle SceneSplash::directory() const { return game().getSceneArguments().splashDirectory; }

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
    // Only a missing number ends the list. An unreadable picture leaves no gap in splashes_: if
    // number 2 is bad, number 3 sits at index 1.
    for (int index = 1;; ++index) {
        const std::optional<platform::FileHandle> file = getSplashImageHandle(index);
        if (!file) return;
        log_.info("splash {}", file->pathString());
        try {
            const auto [width, height] = pictureSize(*file);
            splashes_.push_back(std::make_unique<Splash>(*this, *file, width, height));
        } catch (const platform::Error& e) {
            log_.error("splash image skipped: {}", e.what());
        }
    }
}

void SceneSplash::loadSplashes() {
    log_.info("splash folder {}", directory().pathString());
    root_ = &getDefaultStage()->getRoot();
    splashes_.clear();
    // nextSplash increments first, so -1 makes it start at index 0.
    currentSplashIndex_ = -1;
    readSplashes();
    nextSplash();
}

void SceneSplash::nextSplash() {
    ++currentSplashIndex_;
    // Also covers an empty list, which goes straight to the presentation.
    if (currentSplashIndex_ >= static_cast<int>(splashes_.size())) {
        gotoNextScene();
        return;
    }
    uploadPending_ = true;
    const platform::scene::Actions a = getDefaultStage()->actions();
    // Drops the timer of a picture that failed to load, which would otherwise run beside the new
    // one and cut a turn short.
    root_->clearActions();
    root_->addAction(a.sequence(a.delay(SHOWN_SECONDS), a.run([this] { currentSplastDone(); })));
    platform::ui::Image& image = splashes_[static_cast<std::size_t>(currentSplashIndex_)]->getImage();
    // Fade in, hold and fade out take 1 + 2 + 1 s, which must match SHOWN_SECONDS, since the timer
    // on the root ends the turn.
    image.addAction(a.sequence(a.alpha(0), a.show(), a.alpha(1, 1), a.delay(2), a.alpha(0, 1)));
}

void SceneSplash::render(float delta) {
    // The frame has to be drawn before the upload, so that the previous picture's texture is no
    // longer bound.
    SuperSceneQyr::render(delta);
    loadTurningSplash();
}

void SceneSplash::loadTurningSplash() {
    // A failed load calls nextSplash, which sets the flag again, so several bad pictures in a row
    // are skipped within one frame. After the last one, gotoNextScene leaves the flag down and the
    // loop ends.
    while (uploadPending_) {
        uploadPending_ = false;
        Splash& splash = *splashes_[static_cast<std::size_t>(currentSplashIndex_)];
        try {
            splash.load();
        } catch (const platform::Error& e) {
            log_.error("splash image skipped: {}", e.what());
            splash.getImage().clearActions();
            splash.getImage().setVisible(false);
            nextSplash();
        }
    }
}

void SceneSplash::currentSplastDone() {
    platform::ui::Image& image = splashes_[static_cast<std::size_t>(currentSplashIndex_)]->getImage();
    // The timer and the fade are separate sequences, so the fade is stopped in case it has not
    // quite finished.
    image.clearActions();
    image.setVisible(false);
    splashes_[static_cast<std::size_t>(currentSplashIndex_)]->release();
    nextSplash();
}

void SceneSplash::gotoNextScene() {
    uploadPending_ = false;
    root_->clearActions();
    for (auto& splash : splashes_) splash->dispose();
    getGameHub().getScenes().getGraph().gotoScene(SceneNames::PRESENTATION);
}

} // namespace tessaria6::scenes
