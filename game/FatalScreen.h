#pragma once
// The last screen of a run that cannot go on (a file the running scene needs could not be read or
// decoded): over a black screen, a dialog of the default skin, whose art lies apart from the
// scenes' own, says what failed; its button, or Enter or Escape, ends the run. The game draws
// nothing else meanwhile: the scene that failed would fail again.

#include "platform/scene/Stage.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::ui {
class Dialog;
class Skin;
} // namespace platform::ui

namespace tessaria6 {

class FatalScreen {
public:
    // Throws when the skin lacks what the dialog needs (the run then ends at once).
    FatalScreen(platform::gfx::SpriteBatch& batch, const platform::ui::Skin& skin, int surfaceWidth,
                int surfaceHeight, std::string_view title, std::string_view text, std::string_view button,
                std::function<void()> end);
    ~FatalScreen();

    void render(float delta);
    platform::scene::Stage& getStage() { return stage_; }
    platform::ui::Dialog& getDialog() const { return *dialog_; }
    const std::string& getText() const { return text_; }

private:
    platform::scene::Stage stage_;
    platform::ui::Dialog* dialog_ = nullptr;
    std::string text_;
};

} // namespace tessaria6
