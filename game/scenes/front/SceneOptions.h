#pragma once
// The options: a window or full screen (two check boxes acting as a pair of radio buttons), the
// window size stepped with the W key while windowed, the music and sound volumes on two sliders,
// a test sound, and a credits window over the dimmed screen. Every setting acts at once through
// the hub.
//
// When the options are written: the window mode and size at once, by the hub; the volumes when a
// slider is let go (or stepped with the keyboard) and when the scene is left, never on every step
// of a drag, so a close of the window never loses a volume that was set.
//
// Widgets bound by name in the default stage (all required): see the *_NAME constants. The check
// boxes and sliders are looked up in the options panel by name and made there when missing.

#include "framework/types/SimplePair.h"
#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/front/WindowSteps.h"
#include "game/scenes/ui/UIClickListener.h"

#include <string_view>

namespace platform::ui {
class CheckBox;
class Slider;
} // namespace platform::ui
namespace zoltra::widgets {
class SuperGroup;
class SuperImage;
class SuperLabel;
} // namespace zoltra::widgets
namespace zoltra::actors {
class Overlay;
}

namespace tessaria6::scenes {

class SceneOptions : public SuperSceneQyr {
public:
    static constexpr std::string_view OPTIONS_PANEL_NAME = "grpOptionsPanel";
    static constexpr std::string_view BACK_NAME = "btnBack";
    static constexpr std::string_view SOUND_TEST_NAME = "btnSoundTest";
    static constexpr std::string_view CREDITS_NAME = "btnCredits";
    static constexpr std::string_view WINDOW_CAPTION_NAME = "lblWindowCaption";
    static constexpr std::string_view FULL_SCREEN_CAPTION_NAME = "lblFullScreenCaption";
    static constexpr std::string_view CHECK_ON_NAME = "imgCheckOn";
    static constexpr std::string_view CHECK_OFF_NAME = "imgCheckOff";
    static constexpr std::string_view MUSIC_TRACK_NAME = "imgMusicTrack";
    static constexpr std::string_view SOUND_TRACK_NAME = "imgSoundTrack";
    static constexpr std::string_view MUSIC_BAR_NAME = "imgMusicBar";
    static constexpr std::string_view SOUND_BAR_NAME = "imgSoundBar";
    static constexpr std::string_view SLIDER_KNOB_NAME = "imgSliderKnob";
    static constexpr std::string_view CREDITS_WINDOW_NAME = "winCredits";
    static constexpr std::string_view CREDITS_CLOSE_NAME = "btnCreditsClose";
    static constexpr std::string_view WINDOW_SWITCH_NAME = "lblWindowSwitch";
    // The widgets the scene makes.
    static constexpr std::string_view CHECK_WINDOW_NAME = "chkWindow";
    static constexpr std::string_view CHECK_FULL_SCREEN_NAME = "chkFullScreen";
    static constexpr std::string_view SLIDER_MUSIC_NAME = "sliderMusic";
    static constexpr std::string_view SLIDER_SOUND_NAME = "sliderSound";
    static constexpr std::string_view OVERLAY_NAME = "overlayOptions";
    // The credits window's text, filled from the messages.
    static constexpr std::string_view CREDITS_TEXT_NAME = "lblCreditsText";
    static constexpr std::string_view KEY_CREDITS_TEXT = "options.credits.text";

    explicit SceneOptions(zoltra::app::JynApplicationListener& listener);
    ~SceneOptions() override;

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    // Leaving the scene (for another, or under the quit confirmation) writes a volume not yet
    // written.
    void hide() override;

    void updateUI();
    platform::ui::CheckBox& createCheckBox(std::string_view name, const zoltra::widgets::SuperLabel& caption,
                                           const zoltra::widgets::SuperImage& onImage,
                                           const zoltra::widgets::SuperImage& offImage,
                                           zoltra::widgets::SuperGroup& group);
    platform::ui::Slider& createHorizontalSlider(std::string_view name, const zoltra::widgets::SuperImage& barImage,
                                                 const zoltra::widgets::SuperImage& knobImage,
                                                 zoltra::widgets::SuperGroup& group);
    // The largest window of shape `ratio` on the monitor (remembered in idealSize).
    WindowSteps::Size getIdealSize(float ratio);
    void nextWindowSize();
    void showWindowCredits();
    void hideWindowCredits();
    void gotoPreviousScene();

    platform::ui::CheckBox& getWindowCheckBox() const { return *chkWindow; }
    platform::ui::CheckBox& getFullScreenCheckBox() const { return *chkFullScreen; }
    platform::ui::Slider& getMusicSlider() const { return *sliderMusic; }
    platform::ui::Slider& getSoundSlider() const { return *sliderSound; }
    const WindowSteps::Size& getLastIdealSize() const { return idealSize; }

private:
    class VolumeListener;
    class ReleaseListener;
    class KeyListener;

    void setup() override;
    void setupCheckBoxes();
    void setupSliders();
    void setupOverlay();
    void showWindowMode();
    void toWindow();
    void toFullScreen();
    // A slider changed the volume: written at once unless the knob is still held.
    void volumeChanged(platform::ui::Slider& slider);
    // Writes the profiles when a volume changed since they were last written.
    void saveVolumes();

    float maxMusicVolume = 100;
    float maxSoundVolume = 100;
    zoltra::widgets::SuperGroup* winCredits = nullptr;
    platform::ui::CheckBox* chkWindow = nullptr;
    platform::ui::CheckBox* chkFullScreen = nullptr;
    platform::ui::Slider* sliderMusic = nullptr;
    platform::ui::Slider* sliderSound = nullptr;
    zoltra::widgets::SuperLabel* lblWindowSwitch = nullptr;
    ui::UIClickListener btnWinCreditsCloseListener;
    WindowSteps::Size idealSize{0, 0};
    // The dimming behind the credits window, owned by the default stage.
    zoltra::actors::Overlay* overlay = nullptr;
    // A volume changed that the profile file does not hold yet.
    bool volumesUnsaved = false;
    // updateUI is setting the sliders from the hub: no change of the player's.
    bool updatingUI = false;
    platform::Logger log_{"SceneOptions"};
};

} // namespace tessaria6::scenes
