#pragma once
// The hint shown when refused clicks of a special click mode (single click, chain click) come too
// fast. Two labels of the interface stage cover the screen for 3 s, then fade out over 0.3 s: a
// black backdrop, which takes every click while it shows, and the message over it. The turn
// controller has made the board view untouchable before asking for the hint; the backdrop's
// sequence makes it touchable again when it has gone. A stage file without the labels gives the
// board its touch back at once, so the board can never be left deaf.

#include "platform/scene/Actions.h"

#include <functional>
#include <string_view>

namespace platform::ui {
class Drawable;
}
namespace zoltra::widgets {
class SuperLabel;
}

namespace tessaria6::scenes {

class SpecialClickHint {
public:
    static constexpr std::string_view LBL_BACKDROP = "lblSpecialClickBackdrop";
    static constexpr std::string_view LBL_MESSAGE = "lblSpecialClickMessage";
    // The backdrop's own text: it shows no words of its own, the message label carries them.
    static constexpr std::string_view BACKDROP_TEXT = "";
    static constexpr std::string_view BACKDROP_DRAWABLE = "white";
    static constexpr float HOLD_SECONDS = 3.0f;
    static constexpr float FADE_SECONDS = 0.3f;

    // `stageFile` names the interface stage in the error when a label is missing. `width` x
    // `height`: the interface stage's world size. `background`: the default skin's
    // drawable under the backdrop (none without a skin: the backdrop still takes the clicks).
    // `giveTouchBack` makes the board view touchable again.
    static void show(const platform::scene::Actions& actions, std::string_view stageFile,
                     zoltra::widgets::SuperLabel* backdrop, zoltra::widgets::SuperLabel* message, float width,
                     float height, platform::ui::Drawable* background, const std::function<void()>& giveTouchBack);
};

} // namespace tessaria6::scenes
