/*
 * Passes the application loop's callbacks to the current screen, if there is one, and turns
 * trapped close requests into the hub's quit scene.
 */
#include "framework/app/JynApplicationListener.h"

#include "framework/app/GameHub.h"
#include "framework/app/newscenes/SceneController.h"

namespace zoltra::app {

void JynApplicationListener::dispose() {
    if (screen_) screen_->hide();
}

void JynApplicationListener::pause() {
    if (screen_) screen_->pause();
}

void JynApplicationListener::resume() {
    if (screen_) screen_->resume();
}

void JynApplicationListener::quit() {
    log_.info("close requested: the quit scene");
    if (gameHub && gameHub->hasScenes()) gameHub->getScenes().callQuitScene();
}

void JynApplicationListener::render(float delta) {
    if (screen_) screen_->render(delta);
}

void JynApplicationListener::resize(int width, int height) {
    log_.info("resize {}x{}", width, height);
    // Recorded even without a screen, so that setScreen can size the next one.
    setSurfaceSize(width, height);
    if (screen_) screen_->resize(width, height);
}

void JynApplicationListener::setScreen(scenes::JynScreen* screen) {
    log_.info("screen [{}]", screen ? screen->toString() : std::string("none"));
    if (screen) {
        screen->resize(surfaceWidth_, surfaceHeight_);
        screen->show();
    }
    // Setting the current screen again resizes and shows it but must not hide it. During show(),
    // getScreen() still returns the old screen, as screen_ changes last.
    if (screen_ && screen_ != screen) screen_->hide();
    screen_ = screen;
}

bool JynApplicationListener::trappingQuitMessage() const { return gameHub && gameHub->trappingQuit; }

} // namespace zoltra::app
