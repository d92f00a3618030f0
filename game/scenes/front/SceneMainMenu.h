#pragma once
// The title screen: the logo drawing itself in and a light band sweeping across it, a welcome
// line with the active player's name, three buttons (play, options, quit) and the ambient
// programs (drifting clouds, flyers crossing the sky, a swaying tree, creatures peeking in from
// the edges, particles).
//
// Play resumes the active profile where it was saved (on the world map, which says why, when the
// game cannot go there), or at the first scene of a new player; with no active profile it opens
// the profiles scene, as a press on the welcome lines does. The logo draws itself in only once per
// scene instance: coming back to the menu shows it whole.
//
// Widgets bound by name in the default stage (all required): see the *_NAME constants.

#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/ui/UIClickListener.h"
#include "platform/scene/Actions.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zoltra::widgets {
class SuperLabel;
class SuperImage;
class SuperAnimation;
class SuperParticles;
} // namespace zoltra::widgets
namespace zoltra::actors {
class ImagePartial;
class ImageHorizontalRun;
} // namespace zoltra::actors

namespace tessaria6::scenes {

class SceneMainMenu : public SuperSceneQyr {
public:
    // The menu's choices, by the code the scene graph's `next` keys on.
    class NextScene {
    public:
        const int code;
        static const NextScene BOARD, OPTIONS, PLAYERS, MODE_SELECT;
    };

    static constexpr std::string_view START_VISIBLE_NAME = "actStartVisible";
    static constexpr std::string_view WELCOME_NAME = "lblWelcome";
    static constexpr std::string_view CHANGE_PLAYER_NAME = "lblChangePlayer";
    static constexpr std::string_view CLICK_CHANGE_PLAYER_NAME = "lblClickChangePlayer";
    static constexpr std::string_view PLAY_NAME = "txtbtnPlay";
    static constexpr std::string_view OPTIONS_NAME = "txtbtnOptions";
    static constexpr std::string_view QUIT_NAME = "txtbtnQuit";
    static constexpr std::string_view AMBIENT_NAME = "partAmbient";
    static constexpr std::string_view LOGO_NAME = "imgLogo";
    static constexpr std::string_view DRIFTER_A_NAME = "actDrifterA";
    static constexpr std::string_view DRIFTER_B_NAME = "actDrifterB";
    static constexpr std::string_view LOGO_SPARKLE_NAME = "partLogoSparkle";
    static constexpr std::string_view FLYER_NAME_FORMAT = "animFlyer{}";
    static constexpr std::string_view SWAY_NAME = "imgSway";
    static constexpr std::string_view PEEKER_NAME_FORMAT = "animPeeker{}";

    static constexpr std::string_view KEY_WELCOME = "menu.welcome";
    static constexpr std::string_view KEY_WELCOME_NO_PLAYER = "menu.welcome.noPlayer";

    // Files below the music and sound folders, without extension.
    static constexpr std::string_view MUSIC_NAME = "menu";
    // The menu music's file below the music folder; the profiles and the options play it too, so
    // that it goes on across the three scenes.
    static std::string menuMusicFile();
    static constexpr std::string_view OPENING_SOUND = "open";
    static constexpr std::string_view SWEEP_SOUND = "star";
    static constexpr std::string_view HOVER_SOUND = "hover";

    // The logo draws in at this rate (about 1.18 s); the band then sweeps across it in 1 s and
    // rings its sound once it has passed this share of the logo.
    static constexpr float LOGO_FILL_RATE = 0.85f;
    static constexpr float SWEEP_SOUND_AT = 0.8f;

    explicit SceneMainMenu(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void render(float delta) override;

    // The routes.
    void playGame();
    void optionsGame();
    void selectPlayer();
    void quitGame();

    void updateWelcomeMessage();
    std::string getWelcomeMessage() const;

    // The hover jiggle: six short moves up and down, 0.36 s in all, ending where it started.
    static platform::scene::ActionPtr jiggleAction(const platform::scene::Actions& actions);

    float getLogoFill() const { return logoFill; }
    float getLogoFill2() const { return logoFill2; }

private:
    // A press on one of the welcome lines opens the profiles.
    class LabelListener;
    // A menu button: a click runs its route, the pointer coming over it jiggles it.
    class ButtonListener;

    void setup() override;
    void setupInteractive();
    void setupLogo();
    void startAmbientPrograms();
    void startPeekers();
    void animateLogo(float delta);
    void jiggle(platform::scene::Actor& button, float restY);
    std::string soundID(std::string_view name) const;

    zoltra::widgets::SuperLabel* lblWelcome = nullptr;
    zoltra::widgets::SuperLabel* lblChangePlayer = nullptr;
    zoltra::widgets::SuperLabel* lblClickChangePlayer = nullptr;
    zoltra::actors::ImagePartial* partialLogo = nullptr;
    zoltra::actors::ImageHorizontalRun* partialLogo2 = nullptr;
    float logoFill = 0;
    float logoFill2 = 0;
    bool playedCinematicTransition = false;
    platform::Logger log_{"SceneMainMenu"};
};

inline constexpr SceneMainMenu::NextScene SceneMainMenu::NextScene::BOARD{0};
inline constexpr SceneMainMenu::NextScene SceneMainMenu::NextScene::OPTIONS{1};
inline constexpr SceneMainMenu::NextScene SceneMainMenu::NextScene::PLAYERS{2};
inline constexpr SceneMainMenu::NextScene SceneMainMenu::NextScene::MODE_SELECT{3};

} // namespace tessaria6::scenes
