#pragma once
// The splash scene: the images of the splash folder one after another, each faded in over 1 s,
// held 2 s and faded out over 1 s, then the presentation. Images are numbered from 1
// ("splash-1.png", or "splash1.png" when the first form is missing); the first missing number
// ends the list. An image that cannot be read is skipped with a log line. Neither clicks nor keys
// shorten it.
//
// Only the picture on screen is held in memory: the list is read from the pictures' headers, and
// each picture is decoded and uploaded when its turn comes and released when it is done. A
// picture whose header reads but whose body does not is skipped then, with the same log line.
// A picture is uploaded once the frame of its turn is drawn: the driver lets the pixels of the
// one before go only when a draw binds another texture, and until then both would be held.

#include "game/scenes/SuperSceneQyr.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tessaria6::scenes {

class SceneSplash : public SuperSceneQyr {
public:
    static constexpr std::string_view FIRST_PREFIX = "splash-";
    static constexpr std::string_view SECOND_PREFIX = "splash";
    static constexpr std::string_view SUFFIX = ".png";
    static constexpr float SHOWN_SECONDS = 4;

    // One picture of the list: its file and size, and while it is on screen its texture and the
    // image showing it.
    class Splash {
    public:
        Splash(SceneSplash& scene, platform::FileHandle file, int width, int height);
        ~Splash();
        Splash(const Splash&) = delete;
        Splash& operator=(const Splash&) = delete;
        platform::ui::Image& getImage() const { return *image_; }
        const platform::FileHandle& getFile() const { return file_; }
        bool isLoaded() const { return texture_ != nullptr; }
        // Decodes and uploads the picture; throws platform::Error naming the file when it cannot.
        void load();
        // Releases the texture (the image stays, showing nothing).
        void release();
        void dispose();

    private:
        platform::FileHandle file_;
        std::unique_ptr<platform::gfx::Texture> texture_;
        std::unique_ptr<platform::ui::TextureRegionDrawable> drawable_;
        platform::ui::Image* image_ = nullptr;
    };

    explicit SceneSplash(zoltra::app::JynApplicationListener& listener);
    ~SceneSplash() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override { loadSplashes(); }
    void render(float delta) override;

    // The file of image `index` in the splash folder, or none.
    std::optional<platform::FileHandle> getSplashImageHandle(int index) const;
    void readSplashes();
    void nextSplash();
    void currentSplastDone();
    void gotoNextScene();

    const std::vector<std::unique_ptr<Splash>>& getSplashes() const { return splashes_; }
    int getCurrentSplashIndex() const { return currentSplashIndex_; }

private:
    void loadSplashes();
    // Uploads the picture whose turn has come (skipping those that cannot be read).
    void loadTurningSplash();
    platform::FileHandle directory() const;

    std::vector<std::unique_ptr<Splash>> splashes_;
    int currentSplashIndex_ = -1;
    // The current picture's turn has come and it is not uploaded yet.
    bool uploadPending_ = false;
    platform::scene::Group* root_ = nullptr;
    platform::Logger log_{"SceneSplash"};
};

} // namespace tessaria6::scenes
