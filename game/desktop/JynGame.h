#pragma once
// The game's application object.
//
// Start-up (create), in order:
//   1. the log level of the build; the data kinds bound to the game's records; the registry over
//      the resources folder (the identifiers keep the folder's own letters);
//   2. the default skin, the two interface sounds, the strings tables and the story script that
//      exist (a missing one is logged) and the quit, splash and presentation scene files, waited
//      for; the message table (a missing messages table stops the start with a clear error);
//   3. the hub with the design resolution and the window sizes, the loader scene, the scene
//      graph, the scene controller, the sound and music players and the profile manager (which
//      reads every profile and applies the active one's options: the window takes its form here);
//   4. every scene type registered under its scene file's identifier; the splash scene first when
//      the splash folder exists, else the presentation.
// Each frame renders the scene on top of the controller's stack; with none, the run ends. After
// the frame, a save of the profiles that failed during it is told in that scene's box (SaveNotice).
// A scene that cannot go on (a file it needs could not be loaded) ends the run after a last screen
// that says why (FatalScreen); the terminal gets the same line.
//
// It owns the build configuration, the audio output, the random sources, the widget context,
// the message table, the scene arguments and the hub; scenes reach what they need of them through
// GameServices.

#include "framework/app/BuildConfig.h"
#include "framework/app/GameHub.h"
#include "framework/app/JynApplicationListener.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/FrameClock.h"
#include "game/FatalScreen.h"
#include "game/GameServices.h"
#include "game/strings/MessageBase.h"
#include "game/SceneArguments.h"
#include "game/scenes/SaveNotice.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Random.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace zoltra::app::assets {
class BasicAssets;
}
namespace zoltra::widgets {
class WidgetContext;
}

namespace tessaria6 {

class JynGame : public zoltra::app::JynApplicationListener, public GameServices {
public:
    static constexpr std::string_view DEFAULT_SOUNDTEST_SOUND = zoltra::app::assets::SOUND_TEST_SOUND_NAME;
    // The strings table of the stage files' texts, read at start-up with the game's messages and
    // the story script.
    static constexpr std::string_view STAGE_TEXTS_TABLE = "stage-texts";
    // The splash images' folder below the resources folder.
    static constexpr std::string_view SPLASH_DIRECTORY = "splash";
    // The title and the button of the last screen of a run that cannot go on.
    static constexpr std::string_view KEY_FATAL_TITLE = "fatal.title", KEY_FATAL_BUTTON = "fatal.quit";

    explicit JynGame(std::unique_ptr<zoltra::app::BuildConfig> config);
    ~JynGame() override;

    // The application object behind a listener (every listener of the game is one).
    static JynGame& of(zoltra::app::JynApplicationListener& listener);

    void create(platform::app::Application& app) override;
    // Renders the scene on top of the controller's stack.
    void render(float delta) override;
    // Disposes the hub.
    void dispose() override;

    // The start-up over a given platform (the test driver's, or a headless one).
    void create(zoltra::app::GameHub::Platform platform);

    // Moves the window's top-left corner; does nothing until the desktop object sets it.
    std::function<void(int x, int y)> centerWindow = [](int, int) {};

    const zoltra::app::BuildConfig& getConfig() const override { return *config_; }
    zoltra::app::BuildConfig& getConfig() { return *config_; }
    zoltra::app::GameHub& getHub() const { return *hub_; }
    const MessageBase& getMessages() const override { return messages_; }
    SceneArguments& getSceneArguments() override { return arguments_; }
    zoltra::widgets::WidgetContext& getWidgetContext() const override { return *widgets_; }
    platform::RandomSources& getRandom() override { return random_; }
    scenes::SaveNotice& getSaveNotice() override { return saveNotice_; }
    // The last screen of a run that cannot go on; none while the run goes on.
    FatalScreen* getFatalScreen() const { return fatal_.get(); }
    // The splash images' folder.
    platform::FileHandle getSplashDirectory() const;
    std::string soundID(std::string_view name) const override;

protected:
    void initialize(zoltra::app::GameHub::Platform platform);
    void configureScenes();
    // Renders the top of the stack; ends the run without one.
    void renderTopScene(float delta);

    platform::Logger log_{"JynGame"};

private:
    std::unique_ptr<zoltra::app::assets::BasicAssets> createRegistry();
    void requestStartAssets(zoltra::app::assets::IAssets& assets);
    void requestIfPresent(zoltra::app::assets::IAssets& assets, std::string_view name,
                          const zoltra::app::assets::IAssetType& kind);
    void initMessages(zoltra::app::assets::IAssets& assets);
    void createHub(zoltra::app::GameHub::Platform platform, std::unique_ptr<zoltra::app::assets::BasicAssets> assets);
    void createWidgetContext();
    void createSceneMachinery();
    void createPlayers();
    void createUsers();
    void registerScenes();
    void tellFailedSaves();
    void showFatal(const std::string& cause);
    std::string sceneID(std::string_view name) const;

    std::unique_ptr<zoltra::app::BuildConfig> config_;
    std::optional<platform::audio::AudioDevice> audio_;
    platform::RandomSources random_;
    zoltra::widgets::FrameClock clock_;
    MessageBase messages_;
    SceneArguments arguments_;
    scenes::SaveNotice saveNotice_{messages_};
    // Outlives the hub, whose scenes hold the widgets.
    std::unique_ptr<zoltra::widgets::WidgetContext> widgets_;
    std::unique_ptr<zoltra::app::GameHub> hub_;
    std::unique_ptr<FatalScreen> fatal_;
};

} // namespace tessaria6
