#pragma once
// The one object that lives for the whole run and that every scene holds.
//
// It owns the sprite batch all scenes draw with, the asset registry, the scene controller, the
// profile manager and the music and sound players; it keeps the design resolution, the window
// sizes, the volumes in force while the audio is muted, the active control scheme and the
// run-wide flags; and it offers what cuts across scenes: screen mode and control scheme changes,
// muting on focus loss, starting play as a chosen player, the profile folder, ending the run.
//
// The hub reaches the window through the platform it is given: without graphics (headless
// tests) display-mode changes are skipped while the profile is still updated and saved.
//
// Window fit: a window size that does not fit on the monitor (a size saved on a larger screen)
// is scaled down, keeping its shape, into the monitor below its top and bottom margin, as the
// start-up fits the default size, and centred.

#include "framework/app/BuildConfig.h"
#include "framework/app/assets/IAssets.h"
#include "framework/app/audio/IMusicPlayer.h"
#include "framework/app/audio/ISoundPlayer.h"
#include "framework/app/newscenes/SceneController.h"
#include "framework/app/users/IProfileHost.h"
#include "framework/app/users/IUserManager.h"
#include "platform/app/Application.h"
#include "platform/app/InputProcessor.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/RenderBackend.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Action.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {
class Skin;
}

namespace zoltra::app {

class JynApplicationListener;

class GameHub : public users::IProfileHost {
public:
    // The scheme the player controls the board with; profiles store its ordinal.
    enum class ControlScheme { NORMAL = 0, TOUCH = 1 };

    // What the hub needs of the platform. `graphics` and `input` are absent in headless runs.
    struct Platform {
        platform::gfx::RenderBackend& backend;
        platform::app::Graphics* graphics = nullptr;
        platform::app::Input* input = nullptr;
        // Ends the application after the current frame.
        std::function<void()> exit;
        // No OpenGL under the backend: the hub's textures have no GPU object (headless runs).
        bool detached = false;
    };

    // A callback moving the window's top-left corner to (x, y).
    using CenterWindowMethod = std::function<void(int x, int y)>;
    // Writes a control scheme's ordinal into a profile (the game's profile stores it).
    using ControlSchemeWriter = std::function<void(users::BaseUser& profile, int ordinal)>;

    // The game's version folder below the per-user data folder.
    static constexpr std::string_view APPVERSION = "1.0";

    static std::unique_ptr<GameHub> create(JynApplicationListener& listener, const BuildConfig& config,
                                           Platform platform);
    // Writes itself into the listener's `gameHub`.
    GameHub(JynApplicationListener& listener, const BuildConfig& config, Platform platform);
    ~GameHub() override;
    GameHub(const GameHub&) = delete;
    GameHub& operator=(const GameHub&) = delete;

    // --- run-wide flags ------------------------------------------------------------------------
    // While true a close request of the window calls the quit scene instead of closing it.
    bool trappingQuit = false;
    bool allowsCheats = false;
    bool mobileApp = false;
    bool resumingGame = false;

    const std::string PATH_DATA;
    const std::string FILENAME_USER;
    const platform::FileHandle resources;
    // The level files' folder (the build configuration's).
    const platform::FileHandle levels;

    // --- what the hub owns -------------------------------------------------------------------------
    platform::gfx::SpriteBatch& batch() { return *batch_; }
    // A white texture of one pixel, stretched for plain rectangles (fades, overlays).
    const platform::gfx::Texture& getWhitePixel() const { return whitePixel_; }
    // The actions pools every stage of the run takes its actions from.
    platform::scene::ActionPools& getActionPools() { return actionPools_; }

    assets::IAssets& getAssets() const { return *assetManager_; }
    bool hasAssets() const { return assetManager_ != nullptr; }
    newscenes::SceneController& getScenes() const { return *scenes_; }
    bool hasScenes() const { return scenes_ != nullptr; }
    users::IUserManager* getUsers() const { return users_.get(); }
    audio::IMusicPlayer& getMusicPlayer() const { return *musicPlayer_; }
    audio::ISoundPlayer& getSoundPlayer() const { return *soundPlayer_; }
    // The default interface skin, once the start-up has provided it.
    platform::ui::Skin* getDefaultSkin() const { return defaultSkin_; }
    void provideDefaultSkin(platform::ui::Skin& skin) { defaultSkin_ = &skin; }

    GameHub& set(std::unique_ptr<assets::IAssets> assets);
    GameHub& set(std::unique_ptr<audio::IMusicPlayer> player);
    GameHub& set(std::unique_ptr<audio::ISoundPlayer> player);
    // Gives the controller this hub first.
    GameHub& set(std::unique_ptr<newscenes::SceneController> scenes);
    // Reads every profile, then applies the active profile's options.
    GameHub& set(std::unique_ptr<users::IUserManager> users);

    // --- sizes -------------------------------------------------------------------------------------
    virtual void setResolution(int width, int height);
    virtual int getResolutionWidth() const { return supportedResolutionWidth_; }
    virtual int getResolutionHeight() const { return supportedResolutionHeight_; }
    void setWindowSize(int width, int height) override;
    virtual int getWindowWidth() const { return windowWidth_; }
    virtual int getWindowHeight() const { return windowHeight_; }
    virtual GameHub& setDefaultWindowSize(int width, int height);
    int getDefaultWindowWidth() const override { return defaultWindowWidth_; }
    int getDefaultWindowHeight() const override { return defaultWindowHeight_; }
    virtual void setCenterWindowMethod(CenterWindowMethod method) { centerWindow_ = std::move(method); }
    virtual const CenterWindowMethod& getCenterWindowMethod() const { return centerWindow_; }

    // --- screen mode and control ------------------------------------------------------------------
    void enterFullscreenMode() override;
    void enterWindowedMode() override;
    bool isWindowedMode() const override;
    // Stores the window size in the active profile and saves every profile.
    virtual void saveWindowSize();
    void enterNormalControl() override { enterControl(ControlScheme::NORMAL); }
    void enterTouchScreenControl() override { enterControl(ControlScheme::TOUCH); }
    virtual bool isTouchScreenControl() const;
    ControlScheme getActiveControlScheme() const { return activeControlScheme_; }
    void setControlSchemeWriter(ControlSchemeWriter writer) { controlSchemeWriter_ = std::move(writer); }

    // --- audio -----------------------------------------------------------------------------------------
    // The active profile's volume, or the player's own without one.
    virtual float getMusicVolume() const;
    virtual float getSoundVolume() const;
    // The player's volume, and the active profile's (not saved).
    void setMusicVolume(float volume) override;
    void setSoundVolume(float volume) override;
    float getSoundPlayerVolume() const override;
    float getMusicPlayerVolume() const override;
    void setPlayerVolumes(float sound, float music) override;
    virtual const std::optional<std::string>& getMusicForNewPlayer() const;
    // Mutes every sound and the music (the music keeps playing silently); twice is once.
    virtual void pauseAudio();
    // Restores the volumes in force before pauseAudio; nothing without it.
    virtual void resumeAudio();
    bool isAudioPaused() const { return pausedAudio_; }
    virtual void soundTest();

    // --- play ----------------------------------------------------------------------------------------
    // Makes the named profile active and continues where that player left off: at the saved
    // scene when the scene graph takes it, else at the first scene of a new player.
    virtual void playAsUser(std::string_view name);

    // The folder of the profile file: the per-user data folder, the game's name, its version.
    virtual platform::FileHandle getUserDataDirectory() const;

    // --- input and drawing ------------------------------------------------------------------------
    // Hands the window's input to a processor (none: no scene receives input).
    void setInputProcessor(platform::app::InputProcessor* processor);
    platform::app::InputProcessor* getInputProcessor() const;
    // Whether a key is held now; false without an input (headless runs).
    bool isKeyPressed(platform::app::Key key) const { return input_ && input_->isKeyPressed(key); }
    // Clears the back buffer to the clear colour (opaque black).
    void clearScreen();
    platform::app::Graphics* getGraphics() const { return graphics_; }
    // The window's keys and pointer as they are now (none in headless runs).
    platform::app::Input* getInput() const { return input_; }

    // --- ending ----------------------------------------------------------------------------------------
    // Orderly end: pending loads finish, every profile is saved, and the application ends after
    // the current frame (the registry is released when the hub is disposed).
    virtual void terminate();
    // Immediate end, where the program cannot go on.
    virtual void terminateNow();
    // Releases the registry and the profile manager (after the last frame).
    virtual void dispose();

private:
    void enterControl(ControlScheme scheme);
    users::BaseUser* activeUser() const;
    void saveProfiles();
    // The window size that fits on the window's monitor.
    void fitWindowSizeToMonitor();

    JynApplicationListener& listener_;
    platform::gfx::RenderBackend& backend_;
    platform::app::Graphics* graphics_;
    platform::app::Input* input_;
    std::function<void()> exit_;

    std::unique_ptr<platform::gfx::SpriteBatch> batch_;
    platform::gfx::Texture whitePixel_;
    platform::scene::ActionPools actionPools_;
    std::unique_ptr<assets::IAssets> assetManager_;
    std::unique_ptr<newscenes::SceneController> scenes_;
    std::unique_ptr<audio::ISoundPlayer> soundPlayer_;
    std::unique_ptr<audio::IMusicPlayer> musicPlayer_;
    std::unique_ptr<users::IUserManager> users_;
    platform::ui::Skin* defaultSkin_ = nullptr;

    CenterWindowMethod centerWindow_ = [](int, int) {};
    ControlSchemeWriter controlSchemeWriter_;
    std::string gameName_;
    float currentMusicVolume_ = 1.0f;
    float currentSoundVolume_ = 1.0f;
    int supportedResolutionWidth_ = 0;
    int supportedResolutionHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int defaultWindowWidth_ = 0;
    int defaultWindowHeight_ = 0;
    ControlScheme activeControlScheme_ = ControlScheme::NORMAL;
    bool pausedAudio_ = false;
    platform::gfx::Color clearColor_{0, 0, 0, 1};
    platform::Logger log_{"GameHub"};
};

} // namespace zoltra::app
