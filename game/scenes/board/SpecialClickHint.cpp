/*
 * Lays two stage labels over the whole screen, one as a plain cover and one as the message, and
 * gives each its own timed sequence. The touch comes back by one of two ways: at the end of the
 * backdrop's sequence, or at once when a label is missing.
 */
#include "game/scenes/board/SpecialClickHint.h"

#include "framework/widgets/SuperLabel.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"

namespace tessaria6::scenes {

namespace {

void cover(zoltra::widgets::SuperLabel& label, float width, float height) {
    label.setSize(width, height);
    label.setPosition(0, 0);
    // A hint asked for again during the fade must drop the old sequence, or its hide would cut the
    // new hint short.
    label.clearActions();
    // The message is covered after the backdrop, so it ends up in front of it.
    label.toFront();
    label.setAlpha(1);
    label.setVisible(true);
}

} // namespace

void SpecialClickHint::show(const platform::scene::Actions& a, std::string_view stageFile,
                            zoltra::widgets::SuperLabel* backdrop, zoltra::widgets::SuperLabel* message, float width,
                            float height, platform::ui::Drawable* background,
                            const std::function<void()>& giveTouchBack) {
    if (backdrop == nullptr || message == nullptr) {
        platform::Logger{"SpecialClickHint"}.error("{}: no label '{}' or '{}': no hint is shown", stageFile,
                                                   LBL_BACKDROP, LBL_MESSAGE);
        giveTouchBack();
        return;
    }
    backdrop->setText(BACKDROP_TEXT);
    cover(*backdrop, width, height);
    platform::ui::LabelStyle style = backdrop->getStyle();
    style.background = background;
    backdrop->setStyle(style);
    backdrop->setColor(platform::gfx::Color{0, 0, 0, 1});
    backdrop->addAction(a.sequence(a.delay(HOLD_SECONDS), a.alpha(0, FADE_SECONDS), a.hide(), a.run(giveTouchBack)));
    backdrop->setTouchable(platform::scene::Touchable::enabled);

    cover(*message, width, height);
    // Clicks on the message fall through to the backdrop.
    message->setTouchable(platform::scene::Touchable::disabled);
    message->addAction(a.sequence(a.delay(HOLD_SECONDS), a.alpha(0, FADE_SECONDS), a.hide()));
}

} // namespace tessaria6::scenes
