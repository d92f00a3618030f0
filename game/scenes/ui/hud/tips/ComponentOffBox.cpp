/*
 * Runs two HUD pieces: a message that slides in over a backdrop and holds the board's clicks until
 * it is dismissed, and a panel of buttons that stand in for board actions under a touch scheme.
 * Both look up their widgets once in the constructor, start hidden, and are then driven through
 * show and hide. The message blocks clicks in show and gives them back in hide, so each show needs
 * a hide to follow. The panel's listeners are attached once and call whatever callbacks the latest
 * show stored.
 */
#include "game/scenes/ui/hud/tips/ComponentOffBox.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"
#include "series/views/BoardView.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

ComponentOffBox::ComponentOffBox(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(hud::GROUP_OFF_BOX);
    lblOffBox = &find<SuperLabel>(*group, hud::LBL_OFF_BOX);
    lblClickToContinue = &find<SuperLabel>(*group, hud::LBL_CLICK_TO_CONTINUE);
    imgOffBox = &find<SuperImage>(*group, hud::IMG_OFF_BOX);
    lblOffBox->setTouchable(Touchable::disabled);
    lblClickToContinue->setTouchable(Touchable::disabled);
    imgOffBox->setTouchable(Touchable::enabled);
    // The image accepts touches, but the group around it does not, so a tap reaches the image only
    // after show has switched the group to childrenOnly.
    group->setTouchable(Touchable::disabled);
    HudTouchListener::attach(*imgOffBox, [this] { hideFancy(); });
    lblOffBox->setText(host().message(hud::MSG_OFF_BOX_PRESET));
    lblOffBox->setWrap(true);
    lblOffBox->setVisible(false);
    lblClickToContinue->setVisible(false);
    overlay = &stageOverlay(hud::OVERLAY_OFF_BOX);
    group->clearActions();
    group->setVisible(false);
}

void ComponentOffBox::setClickAllowed(bool allowed) {
    // Without a board view there is nothing to block, and the call does nothing.
    if (tessaria::views::BoardView* view = host().getBoardView()) view->setClickAllowed(allowed);
}

void ComponentOffBox::show(const std::string& text) {
    const platform::scene::Actions a = actions();
    displayed = true;
    setClickAllowed(false);
    lblOffBox->setText(text);
    lblOffBox->setVisible(true);
    lblClickToContinue->setVisible(true);
    // The backdrop is raised first and the group at the end of this method, which leaves the
    // message above the backdrop.
    overlay->toFront();
    // Only alpha is replaced; the backdrop keeps its own colour.
    platform::gfx::Color color = overlay->getColor();
    color.a = OVERLAY_ALPHA;
    overlay->setColor(color);
    overlay->setVisible(true);
    group->setTouchable(Touchable::disabled);
    group->clearActions();
    // The move is relative, so the start must be exactly -SLIDE for the group to stop at x 0, also
    // when shown again. Vertically it is centred in a height of 1200: a group 400 high gets y 400.
    group->setPosition(-SLIDE, (1200 - group->getHeight()) / 2);
    // Touch opens after the 0.5 slide and the 0.7 delay, 1.2 in all, so an early tap cannot
    // dismiss the text.
    group->addAction(a.sequence(a.moveBy(SLIDE, 0, 0.5f, Interpolation::smoother), a.delay(0.7f),
                                a.touchable(Touchable::childrenOnly)));
    group->toFront();
    group->setVisible(true);
}

void ComponentOffBox::hideFancy() {
    const platform::scene::Actions a = actions();
    group->clearActions();
    // From rest at x 0 the group leaves to x SLIDE. Calling hide last keeps the backdrop and the
    // click block in place until the slide has ended.
    group->addAction(a.sequence(a.moveBy(SLIDE, 0, 0.3f, Interpolation::pow2Out), a.run([this] { hide(); })));
}

void ComponentOffBox::hide() {
    displayed = false;
    group->setVisible(false);
    lblOffBox->setVisible(false);
    lblClickToContinue->setVisible(false);
    overlay->setVisible(false);
    setClickAllowed(true);
}

ComponentControlScheme::ComponentControlScheme(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(hud::GROUP_CONTROL_SCHEME);
    lblSchemeHelp = &find<SuperLabel>(*group, hud::LBL_SCHEME_HELP);
    btnSchemeHelp = &find<SuperTextButton>(*group, hud::BTN_SCHEME_HELP);
    btnScheme1 = &find<SuperTextButton>(*group, hud::BTN_SCHEME_1);
    btnScheme2 = &find<SuperTextButton>(*group, hud::BTN_SCHEME_2);
    btnPlaceScales = &find<SuperTextButton>(*group, hud::BTN_PLACE_SCALES);
    btnRotateScales = &find<SuperTextButton>(*group, hud::BTN_ROTATE_SCALES);
    btnFireArrow = &find<SuperTextButton>(*group, hud::BTN_FIRE_ARROW);
    btnPlaceScales->setText(host().message(hud::MSG_PLACE_SCALES));
    btnRotateScales->setText(host().message(hud::MSG_ROTATE_SCALES));
    btnFireArrow->setText(host().message(hud::MSG_FIRE_ARROW));
    group->setVisible(false);
    group->setTouchable(Touchable::childrenOnly);
    for (SuperTextButton* button : {btnSchemeHelp, btnScheme1, btnScheme2, btnPlaceScales, btnRotateScales, btnFireArrow})
        UIListener::removeListeners(*button);
    // The lambdas read the callback members at the moment of the click, so show can replace the
    // callbacks without attaching listeners again.
    HudTouchListener::attach(*btnPlaceScales, [this] { onPlaceScales(); });
    HudTouchListener::attach(*btnRotateScales, [this] { onRotateScales(); });
    HudTouchListener::attach(*btnFireArrow, [this] { onFireArrow(); });
    lblSchemeHelp->setText(host().message(hud::MSG_SCHEME_INITIAL));
    lblSchemeHelp->setVisible(false);
    lblSchemeHelp->setWrap(true);
    for (SuperTextButton* button : {btnPlaceScales, btnRotateScales, btnFireArrow}) button->setVisible(false);
}

void ComponentControlScheme::show(ControlScheme scheme, Callback onPlace, Callback onRotate, Callback onFire) {
    displayed = true;
    onPlaceScales = std::move(onPlace);
    onRotateScales = std::move(onRotate);
    onFireArrow = std::move(onFire);
    for (SuperTextButton* button : {btnScheme1, btnScheme2, btnSchemeHelp, btnPlaceScales, btnRotateScales, btnFireArrow})
        button->setVisible(false);
    // With NORMAL no button shows, though the group itself does. Otherwise a battle offers only
    // the fire button, and a board without one offers placing and rotating.
    const bool touch = scheme != ControlScheme::NORMAL;
    if (host().hasBattle()) {
        btnFireArrow->setVisible(touch);
    } else {
        btnPlaceScales->setVisible(touch);
        btnRotateScales->setVisible(touch);
    }
    btnPlaceScales->setPosition(280, 145.5f);
    btnRotateScales->setPosition(280, 19);
    btnFireArrow->setPosition(45, 110);
    group->setPosition(X_POS, Y_POS);
    group->toFront();
    group->setVisible(true);
}

void ComponentControlScheme::hide() {
    displayed = false;
    group->setVisible(false);
}

void ComponentControlScheme::switchScheme() {
    if (btnScheme1->isChecked()) onSchemeNormal();
    else onSchemeTouch();
    // The check state is read after the scheme handler has run, so a change it makes there decides
    // the visibility.
    btnPlaceScales->setVisible(btnScheme2->isChecked());
    btnRotateScales->setVisible(btnScheme2->isChecked());
}

void ComponentControlScheme::updateHelp() {
    std::string_view key = hud::MSG_SCHEME_HELP;
    if (btnScheme1->isChecked()) key = hud::MSG_SCHEME_NORMAL;
    else if (btnScheme2->isChecked()) key = hud::MSG_SCHEME_TOUCH;
    else btnSchemeHelp->setChecked(true);
    lblSchemeHelp->setText(host().message(key));
}

} // namespace tessaria6::scenes::ui
