#pragma once
// The story so far: the first page a new player sees. A title drops in, the prologue fades in on
// its parchment, and a prompt after 3 s; from then (3.3 s) a click on the page takes the board
// route, which the scene graph leads through chapter 1's card to its first level. Clicks before
// that do nothing, and the page leaves once.

#include "game/scenes/SuperSceneQyr.h"
#include "platform/core/Log.h"

namespace zoltra::widgets {
class SuperImage;
class SuperLabel;
} // namespace zoltra::widgets

namespace tessaria6::scenes {

class SceneStorySoFar : public SuperSceneQyr {
public:
    static constexpr std::string_view MUSIC_NAME = "storysofar";
    static constexpr float TITLE_Y = 810, TITLE_DROP = 200;
    static constexpr float PROMPT_WAIT = 3.0f, FADE = 0.3f;

    explicit SceneStorySoFar(zoltra::app::JynApplicationListener& listener);

    void onInit(const std::any&) override { setUpOnce(); }
    void onRun() override;
    void activate();
    void gotoNextScene();

    bool isClickAllowed() const { return clickAllowed; }
    bool hasLeft() const { return left; }

private:
    void setup() override;

    zoltra::widgets::SuperLabel* lblTitle = nullptr;
    zoltra::widgets::SuperLabel* lblText = nullptr;
    zoltra::widgets::SuperLabel* lblClickToContinue = nullptr;
    zoltra::widgets::SuperImage* imgBg = nullptr;
    bool clickAllowed = false;
    bool left = false;
    platform::Logger log_{"SceneStorySoFar"};
};

} // namespace tessaria6::scenes
