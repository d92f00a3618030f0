/*
 * Wires the run-wide services together and carries out the operations that touch several of them.
 * The constructor reads the build configuration and registers the hub with the listener; the set
 * overloads then hand over the registry, players, controller and profile manager. Changes of
 * screen mode, control scheme or volume have two sides, the live state and the active profile, and
 * the profile side is skipped when no profile is active. The volume setters and mute methods need
 * the players in place beforehand, and playAsUser needs the scene controller as soon as it finds a
 * profile.
 */
#include "framework/app/GameHub.h"

#include "framework/app/JynApplicationListener.h"
#include "framework/app/WindowFit.h"
#include "framework/app/users/UserManager.h"
#include "platform/gfx/Pixmap.h"

#include <cctype>

namespace zoltra::app {

namespace {

// The detached branch keeps the 1 by 1 size but uploads no pixels, so a hub can be built without
// OpenGL.
platform::gfx::Texture makeWhitePixel(bool withGl) {
    if (!withGl) return platform::gfx::Texture::detached(1, 1, "white pixel");
    platform::gfx::Pixmap pixel(1, 1);
    pixel.fill(platform::gfx::Color::WHITE);
    return platform::gfx::Texture(pixel, {}, "white pixel");
}

} // namespace

std::unique_ptr<GameHub> GameHub::create(JynApplicationListener& listener, const BuildConfig& config,
                                         Platform platform) {
    return std::make_unique<GameHub>(listener, config, std::move(platform));
}

// The listener and backend are kept by reference and must outlive the hub, while the configuration
// is only read here. Members initialise in the header's declaration order, so backend_ has to stay
// declared before batch_, which is built from it.
GameHub::GameHub(JynApplicationListener& listener, const BuildConfig& config, Platform platform)
    : trappingQuit(config.trapQuit()), allowsCheats(config.hasCheats()), PATH_DATA(config.getName()),
      FILENAME_USER(users::UserManager::fileName(config.getName())), resources(config.getResources()),
      levels(config.getLevels()),
      listener_(listener), backend_(platform.backend), graphics_(platform.graphics), input_(platform.input),
      exit_(std::move(platform.exit)), batch_(std::make_unique<platform::gfx::SpriteBatch>(backend_)),
      whitePixel_(makeWhitePixel(!platform.detached)), gameName_(config.getName()) {
    listener_.gameHub = this;
    log_.info("resources: {}", resources.pathString());
    batch_->enableBlending();
    batch_->setBlendFunction(platform::gfx::BlendFactor::SrcAlpha, platform::gfx::BlendFactor::OneMinusSrcAlpha);
}

GameHub::~GameHub() {
    // Clears the pointer only while it still names this hub, so a later hub registered with the
    // same listener stays connected.
    if (listener_.gameHub == this) listener_.gameHub = nullptr;
}

// --- wiring ------------------------------------------------------------------------------------------

GameHub& GameHub::set(std::unique_ptr<assets::IAssets> assets) {
    // Destroys any earlier registry, so references obtained from getAssets() before this call must
    // no longer be used.
    assetManager_ = std::move(assets);
    return *this;
}

GameHub& GameHub::set(std::unique_ptr<audio::IMusicPlayer> player) {
    musicPlayer_ = std::move(player);
    return *this;
}

GameHub& GameHub::set(std::unique_ptr<audio::ISoundPlayer> player) {
    soundPlayer_ = std::move(player);
    return *this;
}

GameHub& GameHub::set(std::unique_ptr<newscenes::SceneController> scenes) {
    if (scenes) scenes->setGameHub(*this);
    scenes_ = std::move(scenes);
    return *this;
}

GameHub& GameHub::set(std::unique_ptr<users::IUserManager> users) {
    // The manager is stored before it reads, so activeUser() already reaches it during the two
    // calls below.
    users_ = std::move(users);
    if (users_) {
        users_->readAll();
        users_->applyActiveUserOptions();
    }
    return *this;
}

// --- sizes ------------------------------------------------------------------------------------------------

void GameHub::setResolution(int width, int height) {
    supportedResolutionWidth_ = width;
    supportedResolutionHeight_ = height;
}

void GameHub::setWindowSize(int width, int height) {
    // Only records the size; the window itself changes when enterWindowedMode next runs.
    log_.info("window size {},{}", width, height);
    windowWidth_ = width;
    windowHeight_ = height;
}

GameHub& GameHub::setDefaultWindowSize(int width, int height) {
    log_.info("default window size {},{}", width, height);
    defaultWindowWidth_ = width;
    defaultWindowHeight_ = height;
    return *this;
}

// --- profiles ----------------------------------------------------------------------------------------------

users::BaseUser* GameHub::activeUser() const { return users_ ? users_->getActiveUser() : nullptr; }

void GameHub::saveProfiles() {
    if (users_) users_->saveAll();
}

// --- screen mode ------------------------------------------------------------------------------------------

void GameHub::enterFullscreenMode() {
    // The profile is saved before the display is looked at, so the choice is kept even if the
    // window is already full screen or the mode change fails.
    if (users::BaseUser* user = activeUser()) {
        log_.info("full screen for {}", user->getName());
        user->setFullscreen(true);
        saveProfiles();
    }
    if (!graphics_ || !graphics_->supportsDisplayModeChange() || graphics_->isFullscreen()) return;
    if (!graphics_->setFullscreenMode(graphics_->getDisplayMode())) log_.error("cannot go full screen");
}

// Dereferences graphics_ unchecked, so callers must test it first. A size that has to shrink
// replaces the hub's recorded size but not the one in the profile; that takes a call to
// saveWindowSize.
void GameHub::fitWindowSizeToMonitor() {
    const platform::app::VideoMode monitor = graphics_->getDisplayMode();
    const WindowSize fitted = WindowFit::fitted({windowWidth_, windowHeight_}, monitor.width, monitor.height);
    if (fitted.width == windowWidth_ && fitted.height == windowHeight_) return;
    log_.info("window {}x{} does not fit the monitor {}x{}: {}x{}", windowWidth_, windowHeight_, monitor.width,
              monitor.height, fitted.width, fitted.height);
    windowWidth_ = fitted.width;
    windowHeight_ = fitted.height;
}

void GameHub::enterWindowedMode() {
    log_.info("windowed mode {}x{}", windowWidth_, windowHeight_);
    if (users::BaseUser* user = activeUser()) {
        log_.info("windowed mode for {}", user->getName());
        user->setFullscreen(false);
        saveProfiles();
    }
    if (!graphics_ || !graphics_->supportsDisplayModeChange()) return;
    fitWindowSizeToMonitor();
    if (!graphics_->setWindowedMode(windowWidth_, windowHeight_)) {
        log_.error("cannot open a window of {}x{}", windowWidth_, windowHeight_);
        return;
    }
    const platform::app::VideoMode monitor = graphics_->getDisplayMode();
    // WindowSize serves as a point here: width carries the corner's x and height its y.
    const WindowSize corner = WindowFit::centred({windowWidth_, windowHeight_}, monitor.width, monitor.height);
    centerWindow_(corner.width, corner.height);
}

// Without graphics the answer is true, so headless runs count as windowed.
bool GameHub::isWindowedMode() const { return !graphics_ || !graphics_->isFullscreen(); }

void GameHub::saveWindowSize() {
    users::BaseUser* user = activeUser();
    if (!user) return;
    log_.info("window size {}x{} saved", windowWidth_, windowHeight_);
    // Stores the size the hub has recorded, which is the reduced one if fitWindowSizeToMonitor has
    // shrunk it.
    user->setWindowDimensions(windowWidth_, windowHeight_);
    saveProfiles();
}

void GameHub::enterControl(ControlScheme scheme) {
    // Set before the profile check, so the scheme is remembered even without an active profile.
    // isTouchScreenControl still answers false in that case, because it asks for a profile as
    // well.
    activeControlScheme_ = scheme;
    users::BaseUser* user = activeUser();
    if (!user) return;
    log_.info("control scheme {} for {}", static_cast<int>(scheme), user->getName());
    if (controlSchemeWriter_) controlSchemeWriter_(*user, static_cast<int>(scheme));
    saveProfiles();
}

bool GameHub::isTouchScreenControl() const {
    return activeUser() != nullptr && activeControlScheme_ == ControlScheme::TOUCH;
}

// --- audio ------------------------------------------------------------------------------------------------

float GameHub::getMusicVolume() const {
    // pauseAudio silences only the player, so while muted this still returns the profile's volume,
    // whereas getMusicPlayerVolume asks the player itself.
    if (const users::BaseUser* user = activeUser()) return user->getMusicVolume();
    return musicPlayer_->getVolume();
}

float GameHub::getSoundVolume() const {
    if (const users::BaseUser* user = activeUser()) return user->getSoundVolume();
    return soundPlayer_->getVolume();
}

void GameHub::setMusicVolume(float volume) {
    musicPlayer_->setVolume(volume);
    if (users::BaseUser* user = activeUser()) user->setMusicVolume(volume);
}

void GameHub::setSoundVolume(float volume) {
    soundPlayer_->setVolume(volume);
    if (users::BaseUser* user = activeUser()) user->setSoundVolume(volume);
}

float GameHub::getSoundPlayerVolume() const { return soundPlayer_->getVolume(); }

float GameHub::getMusicPlayerVolume() const { return musicPlayer_->getVolume(); }

// Unlike setSoundVolume and setMusicVolume, leaves the active profile's volumes untouched.
void GameHub::setPlayerVolumes(float sound, float music) {
    soundPlayer_->setVolume(sound);
    musicPlayer_->setVolume(music);
}

const std::optional<std::string>& GameHub::getMusicForNewPlayer() const { return musicPlayer_->getMusicForNewPlayer(); }

void GameHub::pauseAudio() {
    // A second pass would remember the muted volume. With sound at 0.7, the first call stores 0.7
    // and sets 0; without this guard another call would store 0, and resumeAudio would then bring
    // back silence.
    if (pausedAudio_) return;
    currentSoundVolume_ = soundPlayer_->getVolume();
    soundPlayer_->setVolume(0.0f);
    soundPlayer_->pauseAll();
    currentMusicVolume_ = musicPlayer_->getVolume();
    musicPlayer_->setVolume(0.0f);
    pausedAudio_ = true;
}

void GameHub::resumeAudio() {
    // Without a preceding pause the remembered volumes may still be their initial 1.0, which would
    // override the players' current settings.
    if (!pausedAudio_) return;
    // The volume first: the loops that start again start at it.
    soundPlayer_->setVolume(currentSoundVolume_);
    soundPlayer_->resumeAll();
    musicPlayer_->setVolume(currentMusicVolume_);
    pausedAudio_ = false;
}

void GameHub::soundTest() { soundPlayer_->soundTest(); }

// --- play ----------------------------------------------------------------------------------------------------

void GameHub::playAsUser(std::string_view name) {
    log_.info("play as {}", name);
    if (!users_) return;
    users_->setActiveUser(name);
    users::BaseUser* user = users_->getActiveUser();
    // The lookup by name may leave no active profile; play then does not start and the scenes stay
    // as they are.
    if (!user) return;
    users_->applyActiveUserOptions();
    // Turns a later resumeAudio into a no-op, so volumes remembered under the previous player
    // cannot replace the ones in force for this one.
    pausedAudio_ = false;
    scenes_->getGraph().resume(user->getSavedWhere());
}

platform::FileHandle GameHub::getUserDataDirectory() const {
    return users::UserManager::dataDirectory(gameName_, APPVERSION);
}

// --- input and drawing ---------------------------------------------------------------------------------------

void GameHub::setInputProcessor(platform::app::InputProcessor* processor) {
    // Headless runs have no input, so the processor is dropped and getInputProcessor returns null.
    if (input_) input_->setInputProcessor(processor);
}

platform::app::InputProcessor* GameHub::getInputProcessor() const {
    return input_ ? input_->getInputProcessor() : nullptr;
}

void GameHub::clearScreen() { backend_.clear(clearColor_); }

// --- ending --------------------------------------------------------------------------------------------------

void GameHub::terminate() {
    log_.info("terminate (trapping quit: {})", trappingQuit);
    if (assetManager_) assetManager_->finishUpdate();
    // A manager without profiles is not asked to save. The exit callback comes last, after loads
    // and saving are done.
    if (users_ && users_->getSize() > 0) saveProfiles();
    if (exit_) exit_();
}

void GameHub::terminateNow() {
    // The listener's trappingQuitMessage reads this flag, so close requests are no longer trapped
    // from here on. Unlike terminate, this path neither finishes loads nor saves profiles.
    trappingQuit = false;
    log_.info("terminate now (trapping quit: {})", trappingQuit);
    if (exit_) exit_();
}

void GameHub::dispose() {
    // Both objects stay owned until the hub is destroyed, so hasAssets() remains true after this.
    if (assetManager_) assetManager_->dispose();
    if (users_) users_->dispose();
}

} // namespace zoltra::app
