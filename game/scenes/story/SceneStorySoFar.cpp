/*
 * Plays the page from its beginning on every run: onRun resets the flags, then activate rewinds
 * the labels and queues their actions again. The animation and the input meet in clickAllowed,
 * which the prompt's last action sets and the background's listener reads. Setup must have fetched
 * the widgets before the first run.
 */
#include "game/scenes/story/SceneStorySoFar.h"

#include "framework/app/GameHub.h"
#include "framework/app/assets/ResourceLayout.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "game/SceneNames.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

namespace tessaria6::scenes {

using platform::scene::Actions;
using platform::scene::Touchable;

SceneStorySoFar::SceneStorySoFar(zoltra::app::JynApplicationListener& listener) : SuperSceneQyr(listener) {}

void SceneStorySoFar::setup() {
    lblTitle = &w<zoltra::widgets::SuperLabel>("lblTitle");
    lblText = &w<zoltra::widgets::SuperLabel>("lblText");
    lblClickToContinue = &w<zoltra::widgets::SuperLabel>("lblClickToContinue");
    imgBg = &w<zoltra::widgets::SuperImage>("imgBg");
}

void SceneStorySoFar::onRun() {
    clickAllowed = false;
    left = false;
    activate();
    getGameHub().getMusicPlayer().play(music(zoltra::app::assets::fileName(MUSIC_NAME, zoltra::app::assets::MUSIC_FOLDER)));
}

void SceneStorySoFar::activate() {
    hideAll();
    const Actions a = getDefaultStage()->actions();
    lblTitle->setColor(platform::gfx::Color::bytes(255, 212, 77));
    lblTitle->clearActions();
    lblTitle->setVisible(false);
    lblTitle->setAlpha(0);
    lblTitle->setTouchable(Touchable::disabled);
    lblTitle->setPosition(0, TITLE_Y);
    // Jumps from y 810 to 610 while hidden, then fades in for 0.3 s, waits 0.2 s and returns to
    // 810 in 0.5 s: 1.0 s in all.
    lblTitle->addAction(a.sequence(a.moveBy(0, -TITLE_DROP), a.show(), a.fadeIn(FADE), a.delay(0.2f),
                                   a.moveBy(0, TITLE_DROP, 0.5f, platform::scene::Interpolation::smoother)));

    lblText->clearActions();
    lblText->setVisible(false);
    lblText->setWrap(true);
    lblText->setAlpha(0);
    lblText->setTouchable(Touchable::disabled);
    // The delay matches the title's 1.0 s, so the text starts to appear as the title comes to
    // rest.
    lblText->addAction(a.sequence(a.show(), a.delay(1.0f), a.fadeIn(FADE)));

    // This also drops a pending last step from an earlier run, which would allow the click too
    // soon.
    lblClickToContinue->clearActions();
    lblClickToContinue->setVisible(false);
    lblClickToContinue->setAlpha(0);
    lblClickToContinue->setTouchable(Touchable::disabled);
    lblClickToContinue->addAction(
        a.sequence(a.show(), a.delay(PROMPT_WAIT), a.fadeIn(FADE), a.run([this] { clickAllowed = true; })));

    // The parchment behind the text belongs to the page.
    if (platform::scene::Actor* panel = fw("imgStoryPanel")) {
        panel->setVisible(true);
        // Lets presses through to the background, which alone listens for them.
        panel->setTouchable(Touchable::disabled);
    }
    imgBg->setVisible(true);
    imgBg->setTouchable(Touchable::enabled);
    // Activate runs on each visit, so without this the listeners would pile up.
    ui::UIListener::removeListeners(*imgBg);
    imgBg->addListener(std::make_unique<ui::UIPressListener>([this] {
        if (clickAllowed) gotoNextScene();
    }));
}

void SceneStorySoFar::gotoNextScene() {
    // Further presses can arrive before the scene has changed; only onRun clears the flag.
    if (left) return;
    left = true;
    log_.info("the story so far is read: on to the board route");
    getGameHub().getScenes().getGraph().gotoScene(SceneNames::PLAY);
}

} // namespace tessaria6::scenes
