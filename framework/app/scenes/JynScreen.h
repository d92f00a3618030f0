#pragma once
// The base of everything the game shows full-window: the scenes, the loader scene and the fades.
// A screen belongs to the application object and reaches the run through its hub; it is made
// only once the hub exists.
//
// The application object calls, on the current screen: show() when it becomes current (after
// resize() with the drawing surface's size), render(delta) every focused frame, pause() and
// resume() on focus loss and gain, resize() when the window changes, hide() when another screen
// takes its place. The base does nothing in any of them.

#include <string>

namespace zoltra::app {
class GameHub;
class JynApplicationListener;
} // namespace zoltra::app

namespace zoltra::app::scenes {

class JynScreen {
public:
    // The listener's hub must exist already.
    explicit JynScreen(JynApplicationListener& listener);
    JynScreen() = delete;
    virtual ~JynScreen() = default;
    JynScreen(const JynScreen&) = delete;
    JynScreen& operator=(const JynScreen&) = delete;

    virtual void dispose() {}
    virtual JynApplicationListener& getApplicationListener() const { return game_; }
    virtual GameHub& getGameHub() const { return *gameHub_; }
    virtual void hide() {}
    virtual void pause() {}
    virtual void render(float /*delta*/) {}
    virtual void resize(int /*width*/, int /*height*/) {}
    virtual void resume() {}
    virtual void setGameHub(GameHub& hub) { gameHub_ = &hub; }
    virtual void show() {}

    // For log lines: the screen's type.
    virtual std::string toString() const;

protected:
    JynApplicationListener& game_;

private:
    GameHub* gameHub_ = nullptr;
};

} // namespace zoltra::app::scenes
