/*
 * Lays out the board's control buttons and runs the timed gauge that unlocks skipping. The
 * constructor does most of the work: it places the buttons, derives the captions, panel and wait
 * note from them, attaches the callbacks and queues two actions on the partial fill image. The
 * first calls fillStep() at each interval, the second calls activateSkipButton() once the filling
 * is over. From then on skipActivated tells enableButtons() whether the skip button may be
 * touched. Where the host does not allow skipping, the constructor ends by stopping the gauge and
 * hiding what belongs to it.
 */
#include "game/scenes/ui/hud/level/ComponentControlButtons.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

ComponentControlButtons::ComponentControlButtons(BoardUI& ui, Callback onReset, Callback onLevelSelect,
                                                 Callback onSkip, Callback /*onMissions*/)
    : Component(ui), stage(&stageUI()) {
    lblButtonHover = &find<SuperLabel>(hud::LBL_BUTTON_HOVER);
    imgButtonHover = &find<SuperImage>(hud::IMG_BUTTON_HOVER);
    // Neither part of the hover note takes touches, so it cannot come between the pointer and the
    // button it describes.
    for (platform::scene::Actor* hover : {static_cast<platform::scene::Actor*>(lblButtonHover),
                                          static_cast<platform::scene::Actor*>(imgButtonHover)}) {
        hover->setTouchable(Touchable::disabled);
        hover->setVisible(false);
    }

    btnReset = &find<SuperTextButton>(hud::BTN_RESET);
    btnSkipLevel = &find<SuperTextButton>(hud::BTN_SKIP_LEVEL);
    btnLevelSelect = &find<SuperTextButton>(hud::BTN_LEVEL_SELECT);
    btnReset->setPosition(20, 70);
    btnReset->setVisible(true);
    btnSkipLevel->setPosition(140, 70);
    btnSkipLevel->setVisible(true);
    // Skipping stays shut until activateSkipButton() opens it.
    btnSkipLevel->setTouchable(Touchable::disabled);
    // The resting place is kept because activateSkipButton() puts the button back there before its
    // bounce, and the particles are placed from it: (140 + 55, 70 + 60) = (195, 130).
    btnSkipX = btnSkipLevel->getX();
    btnSkipY = btnSkipLevel->getY();
    btnLevelSelect->setPosition(260, 70);
    btnLevelSelect->setVisible(true);

    lblResetCaption = &find<SuperLabel>(hud::LBL_RESET_CAPTION);
    lblSkipCaption = &find<SuperLabel>(hud::LBL_SKIP_CAPTION);
    lblLevelSelectCaption = &find<SuperLabel>(hud::LBL_LEVEL_SELECT_CAPTION);
    const std::pair<SuperTextButton*, SuperLabel*> captions[] = {
        {btnReset, lblResetCaption}, {btnSkipLevel, lblSkipCaption}, {btnLevelSelect, lblLevelSelectCaption}};
    for (auto [button, caption] : captions) {
        // With the buttons at y = 70 the captions stand at y = 40. They read the buttons'
        // positions, so the buttons must be placed first.
        caption->setPosition(button->getX(), button->getY() - 30);
        caption->setWidth(button->getWidth());
        caption->setVisible(true);
    }

    find<SuperImage>(hud::IMG_CONTROL_SPARE).setVisible(false);
    imgPanel = &find<SuperImage>(hud::IMG_CONTROL_PANEL);
    // The backdrop's frame stands whole on the screen, a margin past the last button.
    imgPanel->setPosition(PANEL_X, lblResetCaption->getY());
    // A level button 100 wide gives 260 + 100 + 30 - 0 = 390.
    imgPanel->setWidth(btnLevelSelect->getX() + btnLevelSelect->getWidth() + PANEL_MARGIN - PANEL_X);
    imgPanel->setVisible(true);
    imgPanel->toFront();
    // The panel was just brought to the front and would cover the buttons and captions, so they
    // are raised after it.
    for (auto [button, caption] : captions) {
        button->toFront();
        caption->toFront();
    }

    HudTouchListener::attach(*btnReset, std::move(onReset));
    HudTouchListener::attach(*btnLevelSelect, std::move(onLevelSelect));
    HudTouchListener::attach(*btnSkipLevel, std::move(onSkip));

    lblSkipLevelWait = &find<SuperLabel>(hud::LBL_SKIP_LEVEL_WAIT);
    lblSkipLevelWait->setAlignment(platform::gfx::Align::center);
    lblSkipLevelWait->setWrap(true);
    lblSkipLevelWait->setPosition(btnSkipLevel->getX() + btnSkipLevel->getWidth() / 2,
                                  btnSkipLevel->getY() + btnSkipLevel->getHeight() / 2 + 65, platform::gfx::Align::center);
    lblSkipLevelWait->setTouchable(Touchable::disabled);
    lblSkipLevelWait->setVisible(true);
    lblSkipCaption->setText(host().message(hud::MSG_SKIP_CAPTION));
    // The frame reaches from below the captions to above the wait note, both inside its rims.
    imgPanel->setY(lblResetCaption->getY() - PANEL_RIM);
    // The reset caption at y = 40 puts the panel's bottom at 40 - 24 = 16. If the wait note's top
    // is at 230, the height is 230 + 24 - 16 = 238, which leaves one rim above the note.
    imgPanel->setHeight(lblSkipLevelWait->getY() + lblSkipLevelWait->getHeight() + PANEL_RIM - imgPanel->getY());

    btnSkipLevelFill = &find<SuperImage>(hud::IMG_SKIP_LEVEL_FILL);
    btnSkipLevelFill->setVisible(false);
    btnSkipLevelFillBg = &find<SuperImage>(hud::IMG_SKIP_LEVEL_FILL_BG);
    btnSkipLevelFillBg->setPosition(btnSkipLevel->getX(), btnSkipLevel->getY());
    btnSkipLevelFillBg->toFront();
    btnSkipLevelFillBg->setVisible(true);

    // The partial image is made once, by the first component, and stays on the stage for the
    // components of later restarts.
    partialSkipLevelFill = stage->getRoot().findActor<zoltra::actors::ImagePartial2>(hud::PARTIAL_SKIP_LEVEL_FILL);
    if (partialSkipLevelFill == nullptr) {
        auto made = std::make_unique<zoltra::actors::ImagePartial2>(*btnSkipLevelFill);
        made->setName(std::string(hud::PARTIAL_SKIP_LEVEL_FILL));
        // The plain pointer is taken before the move, which hands ownership to the stage and
        // empties `made`.
        partialSkipLevelFill = made.get();
        stage->addActor(std::move(made));
    }
    // A reused image may still carry the actions of an earlier component, whose lambdas hold that
    // component's `this`; they must go before new ones are queued.
    partialSkipLevelFill->clearActions();
    partialSkipLevelFill->setPosition(btnSkipLevelFillBg->getX(), btnSkipLevelFillBg->getY() - 2);
    partialSkipLevelFill->toFront();
    partialSkipLevelFill->setVisible(true);
    btnSkipLevelFill->setPosition(partialSkipLevelFill->getX(), partialSkipLevelFill->getY());
    pct = 0;
    partialSkipLevelFill->setVerticalFillFactor(0);

    platform::scene::Actions a = actions();
    // 100 steps of 1.8 seconds make 180 seconds, and the repeat count is what keeps pct from
    // passing FILL_STEPS.
    partialSkipLevelFill->addAction(
        a.repeat(FILL_STEPS, a.delay(FILL_STEP, a.run([this] { fillStep(); }))));
    // This must be added after the repeat: after() waits for the actions already on the image, so
    // the button wakes when the last step is done.
    partialSkipLevelFill->addAction(a.after(a.run([this] { activateSkipButton(); })));

    // The gauge's images were raised above the note, so the note is raised once more.
    lblSkipLevelWait->toFront();
    partSkipActivated = &find<SuperParticles>(hud::PART_SKIP_ACTIVATED);
    partSkipActivated->setVisible(false);
    partSkipActivated->setPosition(btnSkipX + 55, btnSkipY + 60);

    // This comes last because it undoes the set-up above. Clearing the actions drops both the
    // filling and the activation behind it, so the queue never sets skipActivated and
    // enableButtons() leaves the skip button shut.
    if (!host().isSkipAllowed()) {
        partialSkipLevelFill->clearActions();
        partialSkipLevelFill->setVisible(false);
        for (platform::scene::Actor* gone :
             std::initializer_list<platform::scene::Actor*>{lblSkipLevelWait, partSkipActivated, btnSkipLevelFillBg,
                                                            btnSkipLevel, lblSkipCaption, btnLevelSelect,
                                                            lblLevelSelectCaption})
            gone->setVisible(false);
        // Reset is the one button left, so the panel ends a margin past it: for a button 100 wide,
        // 20 + 100 + 30 = 150.
        imgPanel->setWidth(btnReset->getX() + btnReset->getWidth() + PANEL_MARGIN - PANEL_X);
    }
}

void ComponentControlButtons::fillStep() {
    ++pct;
    // The cast keeps the division from being a whole-number one, which would give 0 until the last
    // step. At pct = 25, f is 0.25 and the alpha below is 0.1 + 0.9 * 0.25 = 0.325.
    const float f = static_cast<float>(pct) / FILL_STEPS;
    platform::gfx::Color color = btnSkipLevelFill->getColor();
    color.a = 0.1f + 0.9f * f;
    btnSkipLevelFill->setColor(color);
    partialSkipLevelFill->setVerticalFillFactor(f);
}

void ComponentControlButtons::activateSkipButton() {
    btnSkipLevelFillBg->setVisible(false);
    partialSkipLevelFill->setVisible(false);
    // A bounce cut short would leave the button off its place, so its actions are dropped and the
    // saved position restored. The two moves queued next, 10 up and 10 down, cancel out.
    btnSkipLevel->clearActions();
    btnSkipLevel->setPosition(btnSkipX, btnSkipY);
    platform::scene::Actions a = actions();
    btnSkipLevel->addAction(
        a.sequence(a.moveBy(0, 10, 0.1f, Interpolation::bounceIn), a.moveBy(0, -10, 0.1f, Interpolation::bounceOut)));
    btnSkipLevel->setTouchable(Touchable::enabled);
    lblSkipLevelWait->setVisible(false);
    partSkipActivated->clearActions();
    partSkipActivated->reset();
    partSkipActivated->start();
    partSkipActivated->addAction(a.sequence(a.show(), a.delay(5), a.hide()));
    playSound(hud::SOUND_SKIP_READY);
    // Without this flag the next enableButtons() would shut the skip button again.
    skipActivated = true;
}

void ComponentControlButtons::disableButtons() {
    for (platform::scene::Actor* button : {btnReset, btnLevelSelect, btnSkipLevel})
        button->setTouchable(Touchable::disabled);
}

void ComponentControlButtons::enableButtons() {
    btnReset->setTouchable(Touchable::enabled);
    btnLevelSelect->setTouchable(Touchable::enabled);
    // A disable and enable while the gauge is still filling must not open skipping early, so this
    // button depends on the flag and the other two do not.
    btnSkipLevel->setTouchable(skipActivated ? Touchable::enabled : Touchable::disabled);
}

void ComponentControlButtons::cancelButtonHover() {
    imgButtonHover->setVisible(false);
    lblButtonHover->setVisible(false);
}

void ComponentControlButtons::showButtonHover(platform::scene::Actor& actor, std::string_view text) {
    // For an actor at (20, 70) and 100 wide the image goes to (120, 82) and the label to (140,
    // 103). The label is placed from the image, so the image moves first.
    imgButtonHover->setPosition(actor.getX() + actor.getWidth(), actor.getY() + 12);
    lblButtonHover->setPosition(imgButtonHover->getX() + 20, imgButtonHover->getY() + 21);
    lblButtonHover->setText(text);
    // The image is raised before the label, which keeps the text on top of it.
    imgButtonHover->toFront();
    lblButtonHover->toFront();
    imgButtonHover->setVisible(true);
    lblButtonHover->setVisible(true);
}

} // namespace tessaria6::scenes::ui
