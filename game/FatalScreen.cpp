#include "game/FatalScreen.h"

#include "platform/app/Keys.h"
#include "platform/gfx/Viewport.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/Skin.h"

#include <memory>

namespace tessaria6 {

namespace {
// The design resolution of every stage of the game.
constexpr float WIDTH = 1920, HEIGHT = 1200;
// Wide enough for a file's full path on one or two lines.
constexpr float TEXT_WIDTH = 1200;
} // namespace

FatalScreen::FatalScreen(platform::gfx::SpriteBatch& batch, const platform::ui::Skin& skin, int surfaceWidth,
                         int surfaceHeight, std::string_view title, std::string_view text, std::string_view button,
                         std::function<void()> end)
    : stage_(std::make_unique<platform::gfx::FitViewport>(WIDTH, HEIGHT), batch), text_(text) {
    stage_.getViewport().update(surfaceWidth, surfaceHeight, true);
    auto& dialog = stage_.addActor(std::make_unique<platform::ui::Dialog>(title, skin));
    dialog_ = &dialog;
    auto label = std::make_unique<platform::ui::Label>(text_, skin.get<platform::ui::LabelStyle>());
    label->setWrap(true);
    // A wrapped label is as tall as its text laid out at its own width: at the width it was
    // made with (the text on one line) a long cause would measure a line or two, the dialog
    // would be packed that short, and the lines laid out at the cell's width would climb over
    // the title.
    label->setWidth(TEXT_WIDTH);
    dialog.getContentTable().add(std::move(label)).width(TEXT_WIDTH).pad(20);
    dialog.button(button, true).key(platform::app::Key::Enter, true).key(platform::app::Key::Escape, true);
    dialog.setResultListener([end = std::move(end)](const std::any&) { end(); });
    dialog.show(stage_, nullptr);
}

FatalScreen::~FatalScreen() = default;

void FatalScreen::render(float delta) {
    stage_.act(delta);
    stage_.draw();
}

} // namespace tessaria6
