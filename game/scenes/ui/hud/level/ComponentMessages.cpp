/*
 * Shows the player modal messages and the panel of a lost level. The message box component passes
 * its calls on to the box it owns and records whether it is displayed. The exception component
 * binds its actors hidden when it is made; activate then fills in the texts, lays the panel out
 * against a reference bar and starts the fade and the blinking, and hide stops them. The restart
 * callback is kept apart from showing, so it can be set before or after activate.
 */
#include "game/scenes/ui/hud/level/ComponentMessages.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"

#include <algorithm>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;

// Takes over the box, which must not be null: show and hide use it without a check.
ComponentMsgBox::ComponentMsgBox(BoardUI& ui, std::unique_ptr<MessageBoxExt> box)
    : Component(ui), messageBox(std::move(box)) {}

void ComponentMsgBox::show(std::string_view title, std::string_view text, const MessageBoxExt::Buttons& buttons,
                           const std::vector<MessageBoxExt::Callback>& callbacks) {
    messageBox->show(title, text, buttons, callbacks);
    displayed = true;
}

void ComponentMsgBox::hide() {
    messageBox->hide();
    displayed = false;
}

// The reference bar is kept by pointer and its position is read at each activate, so it must
// outlive this component, and the panel follows wherever it stands by then.
ComponentException::ComponentException(BoardUI& ui, platform::scene::Actor& referenceBar)
    : Component(ui), stage(&stageUI()), underlyingReferenceBar(&referenceBar) {
    imgUIGoalBaseBar = &find<SuperImage>(hud::IMG_EXCEPTION_BASE_BAR);
    lblExceptionTitle = &find<SuperLabel>(hud::LBL_EXCEPTION_TITLE);
    lblExceptionText = &find<SuperLabel>(hud::LBL_EXCEPTION_TEXT);
    partExceptionTitle = &find<SuperParticles>(hud::PART_EXCEPTION_TITLE);
    btnRestartFromException = &find<SuperTextButton>(hud::BTN_RESTART_FROM_EXCEPTION);
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgUIGoalBaseBar, lblExceptionTitle, lblExceptionText, partExceptionTitle, btnRestartFromException})
        actor->setVisible(false);
    // The callback is looked up at the press, so one attached later still takes effect, and an
    // empty one is skipped.
    HudTouchListener::attach(*btnRestartFromException, [this] {
        if (onReset) onReset();
    });

    overlay = &stageOverlay(OVERLAY_NAME);
}

void ComponentException::activate(std::string_view titleKey, std::string_view textKey) {
    platform::scene::Actions a = actions();
    overlay->clearActions();
    // The order of the toFront calls matters: the backdrop is raised first and the panel's parts
    // after it, so that they are drawn over the dimming.
    overlay->toFront();
    platform::gfx::Color color = overlay->getColor();
    // The backdrop may be left partly opaque by an earlier showing; starting from zero makes it
    // fade in afresh, to half over three seconds, with its tint kept.
    color.a = 0;
    overlay->setColor(color);
    overlay->setVisible(true);
    overlay->setTouchable(Touchable::disabled);
    overlay->addAction(a.alpha(BACKDROP_ALPHA, BACKDROP_FADE));

    lblExceptionTitle->setText(host().message(titleKey));
    lblExceptionText->setText(host().message(textKey));
    partExceptionTitle->toFront();
    imgUIGoalBaseBar->toFront();
    imgUIGoalBaseBar->setPosition(underlyingReferenceBar->getX(), underlyingReferenceBar->getY());
    const float centreX = imgUIGoalBaseBar->getX() + imgUIGoalBaseBar->getWidth() / 2;
    const float top = imgUIGoalBaseBar->getY() + imgUIGoalBaseBar->getHeight();

    lblExceptionTitle->toFront();
    // The width is fitted to the new text before placing, since centring goes by the label's
    // width.
    lblExceptionTitle->setWidth(lblExceptionTitle->getPrefWidth());
    lblExceptionTitle->setPosition(centreX, imgUIGoalBaseBar->getY() + imgUIGoalBaseBar->getHeight() / 2,
                                   platform::gfx::Align::center);
    lblExceptionText->toFront();
    lblExceptionText->setWidth(lblExceptionText->getPrefWidth());
    // The y given is the label's centre. With a bar top at 160 and a text 30 high the centre is at
    // 200, so the text's lower edge stands 25 above the bar.
    lblExceptionText->setPosition(centreX, top + lblExceptionText->getHeight() + 10, platform::gfx::Align::center);
    imgUIGoalBaseBar->setVisible(true);
    lblExceptionTitle->setVisible(true);
    lblExceptionText->setVisible(true);

    const float titleCentreY = lblExceptionTitle->getY() + lblExceptionTitle->getHeight() / 2;
    partExceptionTitle->setPosition(450, titleCentreY + 40, platform::gfx::Align::center);
    // Reset before start, so that a second activation plays the effect from its beginning.
    partExceptionTitle->reset();
    partExceptionTitle->start();
    partExceptionTitle->setVisible(true);

    lblExceptionTitle->clearActions();
    // Five blinks of 0.2 seconds take one second, then the title rests for four, so the cycle
    // lasts five seconds and repeats until hide clears it.
    lblExceptionTitle->addAction(a.forever(a.sequence(
        a.repeat(5, a.sequence(a.alpha(0, 0.1f), a.alpha(1, 0.1f))), a.delay(4))));

    // Beside the title: placed by the text's width, the button would cover a title longer than
    // the text.
    btnRestartFromException->setPosition(
        lblExceptionTitle->getX() + std::max(lblExceptionTitle->getWidth(), lblExceptionText->getWidth()) + 20,
        imgUIGoalBaseBar->getY() + 15);
    btnRestartFromException->toFront();
    btnRestartFromException->setVisible(true);
    displayed = true;
}

void ComponentException::hide() {
    // The blinking has no end of its own, so it must be taken off here.
    lblExceptionTitle->clearActions();
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgUIGoalBaseBar, lblExceptionTitle, lblExceptionText, btnRestartFromException, partExceptionTitle})
        actor->setVisible(false);
    // The backdrop goes with the panel: left up, it would dim the restarted level.
    overlay->clearActions();
    overlay->setVisible(false);
    displayed = false;
}

} // namespace tessaria6::scenes::ui
