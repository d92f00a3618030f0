/*
 * Runs the menu from named stage widgets: setup binds them, attaches the listeners and queues the
 * ambient actions, and must come before onRun and render, which use the bound pointers unchecked.
 * Each entry through onRun refreshes the welcome line and the music, while each render advances
 * the logo by two counters, logoFill first and logoFill2 once that is full. Clicks and presses end
 * in the route methods, which hand over to the scene graph or the scene manager. A missing user
 * manager is treated like having no active player.
 */
#include "game/scenes/front/SceneMainMenu.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/GameServices.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/core/Format.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

#include <fmt/format.h>

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Interpolation;
using zoltra::widgets::SuperAnimation;
using zoltra::widgets::SuperImage;
using zoltra::widgets::SuperLabel;
using zoltra::widgets::SuperParticles;

// Acts on the press itself, without waiting for a release. It holds a plain reference, so the
// scene must outlive the label's listener.
class SceneMainMenu::LabelListener : public ui::UIListener {
public:
    explicit LabelListener(SceneMainMenu& scene) : scene_(scene) {}
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
        scene_.selectPlayer();
        return false;
    }

private:
    SceneMainMenu& scene_;
};

// Hands the base class two callbacks, one for the click and one for the hover. The hover one
// refers to the scene and the button, which must both outlive it, but copies restY, so the rest
// height stays as it was at set-up.
class SceneMainMenu::ButtonListener : public ui::UIClickListener {
public:
    ButtonListener(SceneMainMenu& scene, Actor& button, float restY, Handler onClick)
        : UIClickListener(std::move(onClick), [&scene, &button, restY] { scene.jiggle(button, restY); }) {}
};

SceneMainMenu::SceneMainMenu(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

std::string SceneMainMenu::soundID(std::string_view name) const { return game().soundID(name); }

// --- set-up --------------------------------------------------------------------------------------------

void SceneMainMenu::setup() {
    // The order matters: updateWelcomeMessage needs the labels bound here, and the fill lines
    // below need the partial logo that setupLogo creates.
    setupInteractive();
    setupLogo();
    startAmbientPrograms();
    // The logo starts empty and draws itself in from the next frame on.
    partialLogo->setHorizontalFillFactor(0);
    partialLogo->setVerticalFillFactor(1);
    partialLogo->setVisible(true);
    logoFill = 0;
    logoFill2 = 0;
    updateWelcomeMessage();
}

void SceneMainMenu::setupInteractive() {
    w(START_VISIBLE_NAME).setVisible(true);
    lblWelcome = &w<SuperLabel>(WELCOME_NAME);
    lblChangePlayer = &w<SuperLabel>(CHANGE_PLAYER_NAME);
    lblClickChangePlayer = &w<SuperLabel>(CLICK_CHANGE_PLAYER_NAME);
    lblClickChangePlayer->setText("");
    for (SuperLabel* label : {lblWelcome, lblChangePlayer, lblClickChangePlayer}) {
        label->setTouchable(platform::scene::Touchable::enabled);
        label->toFront();
        // Earlier listeners go first, so that binding a label again does not make one press open
        // the profiles twice.
        ui::UIListener::removeListeners(*label);
        label->addListener(std::make_unique<LabelListener>(*this));
    }
    const std::pair<std::string_view, ui::UIClickListener::Handler> buttons[] = {
        {PLAY_NAME, [this] { playGame(); }},
        {OPTIONS_NAME, [this] { optionsGame(); }},
        {QUIT_NAME, [this] { quitGame(); }},
    };
    for (const auto& [name, route] : buttons) {
        Actor& button = w(name);
        // Read before any jiggle can have moved the button.
        const float restY = button.getY();
        ui::UIClickListener::removeListeners(button);
        button.addListener(std::make_unique<ButtonListener>(*this, button, restY, route));
    }
}

void SceneMainMenu::setupLogo() {
    platform::scene::Stage& stage = *getDefaultStage();
    auto& ambient = w<SuperParticles>(AMBIENT_NAME);
    ambient.reset();
    ambient.start();
    ambient.setVisible(true);

    // The image serves as the model for both logo actors and is then hidden, or the whole logo
    // would show before it is drawn in. Its position and size are still read later to place the
    // sparkle.
    auto& logo = w<SuperImage>(LOGO_NAME);
    partialLogo = &stage.addActor(std::make_unique<zoltra::actors::ImagePartial>(logo));
    partialLogo->setVisible(false);
    partialLogo->setHorizontalFillFactor(0);
    partialLogo->setPosition(logo.getX(), logo.getY());
    logo.setVisible(false);
    partialLogo->setFlipY(true);

    partialLogo2 = &stage.addActor(std::make_unique<zoltra::actors::ImageHorizontalRun>(logo));
    partialLogo2->setVisible(false);
    // Colour channels run from 0 to 1, so 250 becomes about 0.98; an alpha of 0.6 lets the logo
    // show through the band.
    partialLogo2->setColor(platform::gfx::Color{250 / 255.0f, 128 / 255.0f, 114 / 255.0f, 0.6f});
    partialLogo2->setFillFactor(0);
    partialLogo2->setAreaWidth(0.03f);
    partialLogo2->setPosition(logo.getX(), logo.getY());
}

void SceneMainMenu::startAmbientPrograms() {
    const Actions a = getDefaultStage()->actions();
    const Interpolation smoother = Interpolation::smoother;
    const Interpolation smooth = Interpolation::smooth;
    const Interpolation easeIn = Interpolation::pow2In;

    Actor& drifterA = w(DRIFTER_A_NAME);
    // The first crossing starts on the way, at x 550, and runs once. The endless part then starts
    // from -992 and takes 112 seconds a round, pause included.
    drifterA.addAction(a.sequence(
        a.moveTo(550, 587), a.moveTo(1920, 600, 75, smoother), a.delay(2),
        a.forever(a.sequence(a.moveTo(-992, 587), a.moveTo(1920, 600, 110, smoother), a.delay(2)))));

    Actor& drifterB = w(DRIFTER_B_NAME);
    drifterB.setScale(1.2f);
    drifterB.addAction(a.forever(a.sequence(a.moveTo(-992, 400), a.moveTo(1920, 430, 120, smoother), a.delay(2))));

    auto& sparkle = w<SuperParticles>(LOGO_SPARKLE_NAME);
    const auto& logo = w<SuperImage>(LOGO_NAME);
    // Near the logo's right end: with the logo at x 100 and 800 wide, the sparkle sits at 860.
    sparkle.setPosition(logo.getX() + 0.95f * logo.getWidth(), logo.getY() - 20);
    sparkle.setVisible(false);
    // Plays once, from 0.7 to 6.2 seconds. The particles are restarted just before they are shown,
    // so the effect is seen from its beginning.
    sparkle.addAction(a.sequence(a.delay(0.7f), a.run([&sparkle] {
                                     sparkle.reset();
                                     sparkle.start();
                                 }),
                                 a.show(), a.delay(5.5f), a.hide()));

    struct Flyer {
        float scale, x, y, seconds;
    };
    const Flyer flyers[] = {
        {0.15f, -100, 900, 25}, {0.13f, -130, 930, 22.5f}, {0.10f, -160, 960, 20}, {0.09f, -190, 980, 21.25f}};
    for (int i = 0; i < 4; ++i) {
        const Flyer& f = flyers[i];
        Actor& flyer = w(fmt::format(fmt::runtime(FLYER_NAME_FORMAT), i + 1));
        flyer.setScale(f.scale);
        // The absolute move puts the flyer back at its start before each relative flight, without
        // which it would go ever further away. The first one flies from (-100, 900) to (2100,
        // 1000).
        flyer.addAction(a.forever(a.sequence(a.moveTo(f.x, f.y), a.moveBy(2200, 100, f.seconds, easeIn))));
    }

    // The pivot is the middle of the bottom edge, so the base stays put while the top swings. The
    // turns cancel out (-3 + 3, 2 - 2), so the angle does not drift over the 45-second rounds. The
    // scaling is a separate action with its own 10-second round, running alongside.
    Actor& sway = w(SWAY_NAME);
    sway.setOrigin(sway.getWidth() * 0.5f, 0);
    sway.addAction(a.forever(a.sequence(a.rotateBy(-3, 10, smooth), a.rotateBy(3, 10, smooth), a.delay(5),
                                        a.rotateBy(2, 10, smooth), a.rotateBy(-2, 10, smooth))));
    sway.addAction(a.forever(a.sequence(a.scaleTo(1.01f, 1.01f, 5), a.scaleTo(1, 1, 5))));

    startPeekers();
}

// Each program places its creature, waits, moves it in while the frames loop backwards, then stays
// there for good, alternating a rest with 3 seconds of movement. The waits differ, so the
// creatures do not all set out together.
void SceneMainMenu::startPeekers() {
    const Actions a = getDefaultStage()->actions();
    const Interpolation smooth = Interpolation::smooth;
    SuperAnimation* peekers[4];
    for (int i = 0; i < 4; ++i) peekers[i] = &w<SuperAnimation>(fmt::format(fmt::runtime(PEEKER_NAME_FORMAT), i + 1));
    // Once: the frames forward a single time, holding the last; back: looping backwards from
    // the start.
    const auto once = [&a](SuperAnimation* peeker) {
        // The inner function runs in a later frame and therefore copies the pointer; the reference
        // to the local action factory is used only while the programs are being built.
        return a.run([peeker] {
            peeker->setPlayMode(platform::fx::PlayMode::NORMAL);
            peeker->setStayInLastFrame(true);
        });
    };
    const auto back = [&a](SuperAnimation* peeker) {
        return a.run([peeker] {
            peeker->setPlayMode(platform::fx::PlayMode::LOOP_REVERSED);
            peeker->reset();
        });
    };
    SuperAnimation* p = peekers[0];
    // Waits until second 5, reaches (1475, 170) at second 10, then repeats an 8-second round on
    // the spot.
    p->addAction(a.sequence(once(p), a.moveTo(1200, -20), a.delay(5), back(p), a.moveBy(275, 190, 5, smooth), once(p),
                            a.forever(a.sequence(a.delay(5), back(p), a.delay(3), once(p)))));
    p = peekers[1];
    p->addAction(a.sequence(once(p), a.moveTo(1920, 100), a.delay(9), back(p), a.moveBy(-210, 50, 12, smooth), once(p),
                            a.forever(a.sequence(a.delay(12), back(p), a.delay(3), once(p)))));
    p = peekers[2];
    // The only one with two legs: it reaches (1650, 70) at second 24, rests 8 seconds, and arrives
    // at (1350, 75) at second 42.
    p->addAction(a.sequence(once(p), a.moveTo(1950, 150), a.delay(14), back(p), a.moveBy(-300, -80, 10, smooth),
                            once(p), a.delay(8), back(p), a.moveBy(-300, 5, 10, smooth), once(p),
                            a.forever(a.sequence(a.delay(7), back(p), a.delay(3), once(p)))));
    p = peekers[3];
    p->addAction(a.sequence(once(p), a.moveTo(1950, 20), a.delay(15), back(p), a.moveBy(-250, 20, 9, smooth), once(p),
                            a.forever(a.sequence(a.delay(8), back(p), a.delay(3), once(p)))));
}

// --- every entry -----------------------------------------------------------------------------------

void SceneMainMenu::onRun() {
    // The active player may have changed since the last entry.
    updateWelcomeMessage();
    getGameHub().getMusicPlayer().play(music(menuMusicFile()));
    // The flag is cleared on each entry but the two fill counters are not. Once the sweep is
    // complete, animateLogo returns before it tests the flag, so a later entry plays neither the
    // opening sound nor the sweep's.
    playedCinematicTransition = false;
    if (logoFill2 < 1) playSound(soundID(OPENING_SOUND));
}

std::string SceneMainMenu::menuMusicFile() {
    return zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER);
}

void SceneMainMenu::updateWelcomeMessage() {
    const bool hasPlayer = getGameHub().getUsers() && getGameHub().getUsers()->getActiveUser();
    lblWelcome->setText(getWelcomeMessage());
    lblChangePlayer->setVisible(hasPlayer);
}

// Without a player the text is the fixed greeting. With one, the name is put into a pattern from
// the message table; a pattern that does not fit is logged and the bare name shown, so a bad text
// does not stop the menu.
std::string SceneMainMenu::getWelcomeMessage() const {
    const MessageBase& messages = game().getMessages();
    const auto* users = getGameHub().getUsers();
    const auto* user = users ? users->getActiveUser() : nullptr;
    if (!user) return messages.get(KEY_WELCOME_NO_PLAYER);
    const std::string pattern = messages.get(KEY_WELCOME);
    try {
        return platform::CheckedFormat::of(pattern, user->getName());
    } catch (const platform::Error& e) {
        log_.error("{}", e.what());
        return user->getName();
    }
}

// --- frames -------------------------------------------------------------------------------------------

void SceneMainMenu::render(float delta) {
    SuperSceneQyr::render(delta);
    animateLogo(delta);
}

// One phase runs per call: the first returns early, so the band starts in the frame after the logo
// is full. The counters grow evenly with time and are capped at 1, however long the frame; only
// the drawn value is eased, so half-way through, the logo is already 0.75 filled but the band's
// factor is just 0.25.
void SceneMainMenu::animateLogo(float delta) {
    if (logoFill < 1) {
        logoFill = std::min(1.0f, logoFill + delta * LOGO_FILL_RATE);
        partialLogo->setHorizontalFillFactor(Interpolation::pow2Out.apply(logoFill));
        return;
    }
    if (logoFill2 >= 1) return;
    partialLogo2->setVisible(true);
    logoFill2 = std::min(1.0f, logoFill2 + delta);
    partialLogo2->setFillFactor(Interpolation::pow2In.apply(logoFill2));
    // Compared before easing: at 0.8 the band's fill factor is 0.64. Without the flag the sound
    // would start again in every frame from here to the end of the sweep.
    if (logoFill2 > SWEEP_SOUND_AT && !playedCinematicTransition) {
        playedCinematicTransition = true;
        playSound(soundID(SWEEP_SOUND));
    }
    if (logoFill2 >= 1) partialLogo2->setVisible(false);
}

// --- routes ---------------------------------------------------------------------------------------------

void SceneMainMenu::playGame() {
    // The button's touch already rang the click: the stage gives every top-level button its sound.
    zoltra::app::newscenes::ISceneGraph& graph = getGameHub().getScenes().getGraph();
    // The active player is looked up at the click, so the route follows the current profile and
    // not the one greeted at set-up.
    const auto* users = getGameHub().getUsers();
    const auto* user = users ? users->getActiveUser() : nullptr;
    if (!user) {
        graph.next(NextScene::PLAYERS.code);
        return;
    }
    graph.resume(user->getSavedWhere());
}

void SceneMainMenu::optionsGame() { getGameHub().getScenes().getGraph().next(NextScene::OPTIONS.code); }

void SceneMainMenu::selectPlayer() { getGameHub().getScenes().getGraph().next(NextScene::PLAYERS.code); }

void SceneMainMenu::quitGame() { getGameHub().getScenes().callQuitScene(); }

// A button still moving is left alone, so repeated hovering neither stacks jiggles nor repeats the
// sound. Setting the rest height first keeps rounding in the relative moves from adding up.
void SceneMainMenu::jiggle(Actor& button, float restY) {
    if (button.hasActions()) return;
    playSound(soundID(HOVER_SOUND));
    button.setY(restY);
    button.addAction(jiggleAction(getDefaultStage()->actions()));
}

platform::scene::ActionPtr SceneMainMenu::jiggleAction(const Actions& a) {
    // Two swings that each sum to zero: the offsets run 5, -5, 0 and then 2, -2, 0. Changing one
    // step means balancing the others, or the button ends off its rest height.
    return platform::scene::ActionPtr(a.sequence(a.moveBy(0, 5, 0.08f), a.moveBy(0, -10, 0.08f), a.moveBy(0, 5, 0.08f),
                                                 a.moveBy(0, 2, 0.04f), a.moveBy(0, -4, 0.04f), a.moveBy(0, 2, 0.04f)));
}

} // namespace tessaria6::scenes
