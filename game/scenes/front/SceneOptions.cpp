/*
 * Runs the options screen: finds or makes its widgets in the default stage and carries what the
 * player does with them to the hub. A slider's change goes through VolumeListener to
 * volumeChanged(), which sets the hub's volume and marks it unsaved; saveVolumes() later writes
 * the profiles and lowers that mark. The window mode is read back from the hub by
 * showWindowMode(), which sets the two check boxes and the label from that one answer. setup()
 * must have filled the widget pointers before any of these methods run, and updateUI() brings the
 * widgets level with the hub on every entry.
 */
#include "game/scenes/front/SceneOptions.h"

#include "framework/app/GameHub.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"
#include "game/GameServices.h"
#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/app/Keys.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Actions.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/Interpolation.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace tessaria6::scenes {

using ui::UIClickListener;
using platform::scene::Actor;
using zoltra::widgets::SuperGroup;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;

namespace {

// Added to the caption's y to get the centre of its box: a caption at y 90 has its box centred at
// 160.
constexpr float CHECK_BOX_ABOVE_CAPTION = 70;
constexpr float SLIDER_INSET_X = 30;
constexpr float SLIDER_INSET_Y = 5;
constexpr float OVERLAY_ALPHA = 0.85f;
constexpr float CREDITS_OVERLAY_ALPHA = 0.65f;
// Together with the y below, this is half of the 1920 by 1200 design size used in
// ScenePlayers.cpp, so the credits open in the middle of it.
constexpr float CREDITS_CENTRE_X = 960;
constexpr float CREDITS_CENTRE_Y = 600;
constexpr float CREDITS_START_SCALE = 0.3f;
constexpr float CREDITS_GROW_SECONDS = 0.4f;

} // namespace

// A slider moved: the volume follows at once.
class SceneOptions::VolumeListener : public platform::scene::ChangeListener {
public:
    explicit VolumeListener(SceneOptions& scene) : scene_(scene) {}
    void changed(platform::scene::ChangeEvent&, Actor& actor) override {
        // The cast holds because setup() adds this listener to the two sliders and nothing else.
        // On another kind of actor it would be undefined behaviour.
        scene_.volumeChanged(static_cast<platform::ui::Slider&>(actor));
    }

private:
    SceneOptions& scene_;
};

// The knob let go: the volume it was dragged to is written. It follows the press that the
// slider itself takes, so it hears the release wherever the pointer ends.
class SceneOptions::ReleaseListener : public platform::scene::InputListener {
public:
    explicit ReleaseListener(SceneOptions& scene) : scene_(scene) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override { return true; }
    // Costs nothing when the knob was pressed but no volume changed: saveVolumes() returns at once
    // unless volumesUnsaved is set.
    void touchUp(platform::scene::InputEvent&, float, float, int, int) override { scene_.saveVolumes(); }

private:
    SceneOptions& scene_;
};

class SceneOptions::KeyListener : public ui::UIListener {
public:
    explicit KeyListener(SceneOptions& scene) : scene_(scene) {}
    bool keyDown(platform::scene::InputEvent&, platform::app::Key key) override {
        if (key != platform::app::Key::W) return false;
        // W counts as handled even in full screen, where nextWindowSize() returns without doing
        // anything.
        scene_.nextWindowSize();
        return true;
    }

private:
    SceneOptions& scene_;
};

// The credits' close listener is a member whose callback holds this, so the scene has to stay
// alive and in place for as long as the button can call it.
SceneOptions::SceneOptions(zoltra::app::JynApplicationListener& listener)
    : SuperSceneQyr(listener), btnWinCreditsCloseListener([this] { hideWindowCredits(); }) {}

SceneOptions::~SceneOptions() = default;

// --- widgets ------------------------------------------------------------------------------------------

platform::ui::CheckBox& SceneOptions::createCheckBox(std::string_view name, const SuperLabel& caption,
                                                     const SuperImage& onImage, const SuperImage& offImage,
                                                     SuperGroup& group) {
    // A box already in the group is returned as it is, with its own style; the caption and the two
    // images then have no effect. The sliders below follow the same rule.
    if (auto* found = group.findActor<platform::ui::CheckBox>(name)) return *found;
    platform::ui::CheckBoxStyle style;
    style.font = caption.getFont();
    style.fontColor = platform::gfx::Color::WHITE;
    // The style takes plain pointers, so the drawables must live as long as the box does. The
    // images they come from are hidden in setupCheckBoxes(), not removed.
    style.checkboxOn = onImage.getDrawableRef().get();
    style.checkboxOff = offImage.getDrawableRef().get();
    auto& box = group.addActor(std::make_unique<platform::ui::CheckBox>("", style));
    box.setName(std::string(name));
    return box;
}

platform::ui::Slider& SceneOptions::createHorizontalSlider(std::string_view name, const SuperImage& barImage,
                                                           const SuperImage& knobImage, SuperGroup& group) {
    if (auto* found = group.findActor<platform::ui::Slider>(name)) return *found;
    platform::ui::SliderStyle style;
    style.background = barImage.getDrawableRef().get();
    style.knob = knobImage.getDrawableRef().get();
    // From 0 to 100 in steps of 1, so one step is one hundredth of the hub's volume: 37 on the
    // slider becomes 0.37.
    auto& slider = group.addActor(std::make_unique<platform::ui::Slider>(0, 100, 1, false, style));
    slider.setName(std::string(name));
    slider.setValue(0);
    return slider;
}

// --- set-up -----------------------------------------------------------------------------------------

void SceneOptions::setup() {
    // These two come first because the rest of setup() uses the box and slider pointers they fill.
    setupCheckBoxes();
    setupSliders();

    winCredits = &w<SuperGroup>(CREDITS_WINDOW_NAME);
    winCredits->setVisible(false);
    auto& creditsText = w<SuperLabel>(CREDITS_TEXT_NAME);
    creditsText.setWrap(true);
    creditsText.setText(game().getMessages().get(KEY_CREDITS_TEXT));
    Actor& creditsClose = w(CREDITS_CLOSE_NAME);
    UIClickListener::replaceListeners(w(BACK_NAME), [this] { gotoPreviousScene(); });
    UIClickListener::replaceListeners(w(CREDITS_NAME), [this] { showWindowCredits(); });

    // Set before showWindowMode() is called, since that method writes through this pointer.
    lblWindowSwitch = &w<SuperLabel>(WINDOW_SWITCH_NAME);
    lblWindowSwitch->setWrap(true);
    showWindowMode();
    chkWindow->addListener(std::make_unique<ui::UIClickListener>([this] { toWindow(); }));
    chkFullScreen->addListener(std::make_unique<ui::UIClickListener>([this] { toFullScreen(); }));

    // The first values are set before the listeners come, so set-up changes no volume.
    maxMusicVolume = sliderMusic->getMaxValue();
    // The hub keeps a fraction and the slider a value up to its maximum: 0.8 gives 0.8 * 100 = 80.
    // The maximum is read from the slider because one found in the panel may have another range,
    // and volumeChanged() divides by the same number to get back.
    sliderMusic->setValue(getGameHub().getMusicVolume() * maxMusicVolume);
    maxSoundVolume = sliderSound->getMaxValue();
    sliderSound->setValue(getGameHub().getSoundVolume() * maxSoundVolume);
    for (platform::ui::Slider* slider : {sliderMusic, sliderSound}) {
        slider->addListener(std::make_unique<VolumeListener>(*this));
        slider->addListener(std::make_unique<ReleaseListener>(*this));
    }

    UIClickListener::replaceListeners(w(SOUND_TEST_NAME), [this] { getGameHub().soundTest(); });
    ui::UIClickListener::removeListeners(creditsClose);
    creditsClose.addListener(btnWinCreditsCloseListener);
    showWindowMode();

    Actor& root = getDefaultStage()->getRoot();
    ui::UIListener::removeListeners(root);
    root.addListener(std::make_unique<KeyListener>(*this));
    setupOverlay();
}

void SceneOptions::setupCheckBoxes() {
    auto& panel = w<SuperGroup>(OPTIONS_PANEL_NAME);
    const auto& windowCaption = w<SuperLabel>(WINDOW_CAPTION_NAME);
    const auto& fullScreenCaption = w<SuperLabel>(FULL_SCREEN_CAPTION_NAME);
    auto& on = w<SuperImage>(CHECK_ON_NAME);
    auto& off = w<SuperImage>(CHECK_OFF_NAME);
    chkWindow = &createCheckBox(CHECK_WINDOW_NAME, windowCaption, on, off, panel);
    chkFullScreen = &createCheckBox(CHECK_FULL_SCREEN_NAME, fullScreenCaption, on, off, panel);
    // The two images only lend their pictures to the boxes; left visible, they would show as loose
    // images in the panel.
    on.setVisible(false);
    off.setVisible(false);
    for (auto [box, caption] : {std::pair{chkWindow, &windowCaption}, std::pair{chkFullScreen, &fullScreenCaption}}) {
        // The size is set before the position, because centring a box on a point depends on its
        // width and height.
        box->setSize(box->getPrefWidth(), box->getPrefHeight());
        box->setPosition(caption->getX(platform::gfx::Align::center), caption->getY() + CHECK_BOX_ABOVE_CAPTION,
                         platform::gfx::Align::center);
    }
}

void SceneOptions::setupSliders() {
    auto& panel = w<SuperGroup>(OPTIONS_PANEL_NAME);
    const auto& musicTrack = w<SuperImage>(MUSIC_TRACK_NAME);
    const auto& soundTrack = w<SuperImage>(SOUND_TRACK_NAME);
    auto& musicBar = w<SuperImage>(MUSIC_BAR_NAME);
    auto& soundBar = w<SuperImage>(SOUND_BAR_NAME);
    auto& knob = w<SuperImage>(SLIDER_KNOB_NAME);
    sliderMusic = &createHorizontalSlider(SLIDER_MUSIC_NAME, musicBar, knob, panel);
    sliderSound = &createHorizontalSlider(SLIDER_SOUND_NAME, soundBar, knob, panel);
    for (auto [slider, track] : {std::pair{sliderMusic, &musicTrack}, std::pair{sliderSound, &soundTrack}}) {
        // The slider is inset at both ends of its track: a track at x 100 and 400 wide gives a
        // slider at x 130 and 340 wide, ending 30 short of the track's right end.
        slider->setPosition(track->getX() + SLIDER_INSET_X, track->getY() + SLIDER_INSET_Y);
        slider->setSize(track->getWidth() - 2 * SLIDER_INSET_X, track->getHeight());
    }
    musicBar.setVisible(false);
    soundBar.setVisible(false);
    knob.setVisible(false);
}

void SceneOptions::setupOverlay() {
    platform::scene::Stage& stage = *getDefaultStage();
    if (overlay) {
        // The stage owns the overlay, so it is disposed of while still there, then removed, and
        // the pointer is cleared so that nothing uses it afterwards.
        overlay->dispose();
        overlay->remove();
        overlay = nullptr;
    }
    overlay = stage.getRoot().findActor<zoltra::actors::Overlay>(OVERLAY_NAME);
    if (!overlay) {
        // The hub can be without graphics; the overlay is told so when it is made. getIdealSize()
        // and nextWindowSize() check for the same null.
        const bool detached = getGameHub().getGraphics() == nullptr;
        overlay = &stage.addActor(std::make_unique<zoltra::actors::Overlay>(stage.getWidth(), stage.getHeight(),
                                                                            platform::gfx::Color{0, 0, 0, 0}, detached));
        overlay->setName(std::string(OVERLAY_NAME));
    } else {
        overlay->toFront();
    }
    overlay->setAlpha(OVERLAY_ALPHA);
    overlay->setVisible(false);
}

// --- every entry -----------------------------------------------------------------------------------

void SceneOptions::onRun() {
    getGameHub().getMusicPlayer().play(music(SceneMainMenu::menuMusicFile()));
    // The volumes and the window mode may have changed since the last visit, so the widgets are
    // read from the hub again.
    updateUI();
}

void SceneOptions::hide() {
    SuperSceneQyr::hide();
    saveVolumes();
}

void SceneOptions::showWindowMode() {
    const bool windowed = getGameHub().isWindowedMode();
    chkWindow->setChecked(windowed);
    chkFullScreen->setChecked(!windowed);
    lblWindowSwitch->setVisible(windowed);
}

void SceneOptions::updateUI() {
    showWindowMode();
    // A value the hub's volume changed elsewhere passes back to it in whole hundredths; it is the
    // player's own volume, nothing to write for.
    updatingUI = true;
    // Setting a value can call volumeChanged(), which returns before marking anything unsaved
    // while updatingUI is up. A hub volume of 0.333 becomes 33.3, settles on step 33 and goes back
    // as 0.33.
    sliderMusic->setValue(getGameHub().getMusicVolume() * maxMusicVolume);
    sliderSound->setValue(getGameHub().getSoundVolume() * maxSoundVolume);
    updatingUI = false;
}

// --- window mode and size -------------------------------------------------------------------------------

void SceneOptions::toWindow() {
    // Ticked before the early return, so a click on the mode already in use leaves its box ticked,
    // as a radio button would.
    chkWindow->setChecked(true);
    if (getGameHub().isWindowedMode()) return;
    chkFullScreen->setChecked(false);
    lblWindowSwitch->setVisible(true);
    getGameHub().enterWindowedMode();
}

// The mirror of toWindow(): it ticks its own box first, and changes the other box, the label and
// the hub only when the mode really changes.
void SceneOptions::toFullScreen() {
    chkFullScreen->setChecked(true);
    if (!getGameHub().isWindowedMode()) return;
    chkWindow->setChecked(false);
    lblWindowSwitch->setVisible(false);
    getGameHub().enterFullscreenMode();
}

WindowSteps::Size SceneOptions::getIdealSize(float ratio) {
    const platform::app::Graphics* graphics = getGameHub().getGraphics();
    // Without graphics the last size found is returned, which is {0, 0} if none was found before.
    if (!graphics) return idealSize;
    const platform::app::VideoMode mode = graphics->getDisplayMode();
    idealSize = WindowSteps::idealSize(mode.width, mode.height, ratio);
    return idealSize;
}

void SceneOptions::nextWindowSize() {
    zoltra::app::GameHub& hub = getGameHub();
    const platform::app::Graphics* graphics = hub.getGraphics();
    if (!graphics || !hub.isWindowedMode()) return;
    const WindowSteps::Size ideal = getIdealSize(WindowSteps::RATIO);
    const WindowSteps::Size size = WindowSteps::next({hub.getWindowWidth(), hub.getWindowHeight()}, ideal);
    log_.info("window size {}x{}", size.first, size.second);
    hub.setWindowSize(size.first, size.second);
    hub.saveWindowSize();
    hub.enterWindowedMode();
    const platform::app::VideoMode mode = graphics->getDisplayMode();
    // Centres the window by half the space left over, using the size just given to the hub, so it
    // has to come after setWindowSize(). A 1280 by 720 window on a 1920 by 1080 monitor goes to
    // (320, 180); an odd remainder loses its half, 277.5 becoming 277.
    hub.getCenterWindowMethod()(static_cast<int>(static_cast<float>(mode.width - hub.getWindowWidth()) * 0.5f),
                                static_cast<int>(static_cast<float>(mode.height - hub.getWindowHeight()) * 0.5f));
}

// --- volumes --------------------------------------------------------------------------------------------

void SceneOptions::volumeChanged(platform::ui::Slider& slider) {
    // Told apart by address: whatever is not the music slider sets the sound volume. The hub is
    // set before the updatingUI check, so even a refresh passes its rounded value on.
    if (&slider == sliderMusic) getGameHub().setMusicVolume(slider.getValue() / maxMusicVolume);
    else getGameHub().setSoundVolume(slider.getValue() / maxSoundVolume);
    if (updatingUI) return;
    volumesUnsaved = true;
    // While the knob is held the mark stays up and ReleaseListener does the writing: a drag from
    // 20 to 60 may bring forty changes but one write.
    if (!slider.isDragging()) saveVolumes();
}

void SceneOptions::saveVolumes() {
    if (!volumesUnsaved) return;
    volumesUnsaved = false;
    if (auto* users = getGameHub().getUsers()) users->saveAll();
}

// --- credits and leaving ------------------------------------------------------------------------------

void SceneOptions::showWindowCredits() {
    const platform::scene::Actions a = getDefaultStage()->actions();
    // The overlay goes to the front first and the credits window after it; the other way round,
    // the credits would be dimmed too.
    overlay->toFront();
    overlay->setAlpha(CREDITS_OVERLAY_ALPHA);
    overlay->setVisible(true);
    // The options' panel is larger than the credits: it steps aside while they show, so that
    // nothing of it peeks out around them.
    w(OPTIONS_PANEL_NAME).setVisible(false);
    winCredits->setPosition(CREDITS_CENTRE_X, CREDITS_CENTRE_Y, platform::gfx::Align::center);
    winCredits->toFront();
    winCredits->setVisible(true);
    // An unfinished growth from an earlier opening is dropped, or it would go on changing the
    // scale alongside the new one.
    winCredits->clearActions();
    winCredits->setOrigin(platform::gfx::Align::center);
    // The first step sets the scale to 0.3 at once and the second grows it to 1 over 0.4 seconds.
    // Without the first, a window already at full size would open with no growth to see.
    winCredits->addAction(a.sequence(a.scaleTo(CREDITS_START_SCALE, CREDITS_START_SCALE),
                                     a.scaleTo(1, 1, CREDITS_GROW_SECONDS, platform::scene::Interpolation::smoother)));
}

// Leaves the scale and any running growth alone; the next showWindowCredits() resets both.
void SceneOptions::hideWindowCredits() {
    winCredits->setVisible(false);
    overlay->setVisible(false);
    w(OPTIONS_PANEL_NAME).setVisible(true);
}

void SceneOptions::gotoPreviousScene() {
    // Lowered first because the profiles are written here in any case, changed volume or not; a
    // hide() that follows then has nothing left to write.
    volumesUnsaved = false;
    if (auto* users = getGameHub().getUsers()) users->saveAll();
    getGameHub().getScenes().getGraph().next(-1);
}

} // namespace tessaria6::scenes
