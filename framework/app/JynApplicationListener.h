#pragma once
// The base of the game's application object, which the platform's application loop drives:
// create once the window exists, render once per frame, resize, pause and resume on focus
// changes, dispose at the end. It keeps the current screen and the run-wide hub.
//
// setScreen(new): the new screen is resized to the drawing surface and shown before the old one
// is hidden. The scene controller calls it for every change of the top of its stack.

#include "framework/app/scenes/JynScreen.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace zoltra::app {

class GameHub;

class JynApplicationListener : public platform::app::ApplicationListener {
public:
    // Written by the hub's constructor: set from the moment the hub exists.
    GameHub* gameHub = nullptr;

    void dispose() override;
    virtual scenes::JynScreen* getScreen() const { return screen_; }
    void pause() override;
    // A trapped close request: opens the quit scene.
    virtual void quit();
    void render(float delta) override;
    void resize(int width, int height) override;
    void resume() override;
    virtual void setScreen(scenes::JynScreen* screen);
    virtual bool trappingQuitMessage() const;

    // The drawing surface's size, as the last resize reported it.
    int getSurfaceWidth() const { return surfaceWidth_; }
    int getSurfaceHeight() const { return surfaceHeight_; }
    void setSurfaceSize(int width, int height) {
        surfaceWidth_ = width;
        surfaceHeight_ = height;
    }

protected:
    scenes::JynScreen* screen_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    platform::Logger log_{"JynApplicationListener"};
};

} // namespace zoltra::app
