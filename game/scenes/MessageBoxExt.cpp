/*
 * Binds a modal box to named widgets that already stand in a stage, then captions, sizes and
 * centres them anew for each message. The constructor looks the widgets up once and keeps bare
 * pointers, so they must stay in the stage for as long as the box is used. show() fills in the
 * texts, rebuilds the button listeners through prepareButton() and only then calls layOut(), which
 * measures the new text. The overlay and the panel are shown, hidden and raised as a pair.
 */
#include "game/scenes/MessageBoxExt.h"

#include "game/strings/MessageBase.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace tessaria6::scenes {

// show() reads a key only when the flag beside it is set. A lone button uses the OK slot, so it
// runs the first callback.
const MessageBoxExt::Buttons MessageBoxExt::Buttons::NONE{KEY_SPARE, KEY_SPARE, false, false};
const MessageBoxExt::Buttons MessageBoxExt::Buttons::OK{KEY_OK, KEY_SPARE, true, false};
const MessageBoxExt::Buttons MessageBoxExt::Buttons::YES_NO{KEY_YES, KEY_NO, true, true};
const MessageBoxExt::Buttons MessageBoxExt::Buttons::OK_CANCEL{KEY_OK, KEY_CANCEL, true, true};

bool MessageBoxExt::ButtonListener::touchDown(platform::scene::InputEvent&, float, float, int, int) {
    if (callback_) callback_();
    return true;
}

namespace {

// What keeps a touch on the overlay from falling through to the stages under the box.
class TouchTaker : public platform::scene::InputListener {
public:
    bool touchDown(platform::scene::InputEvent&, float, float, int, int) override { return true; }
};

} // namespace

// The cast yields null both for a name that is not found and for a widget of another type, so both
// end in the same exception.
template <class T> T& MessageBoxExt::part(platform::scene::Group& parent, std::string_view name) const {
    T* found = dynamic_cast<T*>(parent.findActor(name));
    if (!found) throw platform::Error("", "a message box needs its widget '" + std::string(name) + "'");
    return *found;
}

MessageBoxExt::MessageBoxExt(platform::scene::Stage& stage, const MessageBase& messages, bool detached)
    : stage_(stage), messages_(messages) {
    group_ = &part<zoltra::widgets::SuperGroup>(stage.getRoot(), PANEL_NAME);
    lblTitle_ = &part<zoltra::widgets::SuperLabel>(*group_, TITLE_NAME);
    lblText_ = &part<zoltra::widgets::SuperLabel>(*group_, TEXT_NAME);
    btnOK_ = &part<zoltra::widgets::SuperTextButton>(*group_, OK_NAME);
    btnCancel_ = &part<zoltra::widgets::SuperTextButton>(*group_, CANCEL_NAME);
    // With wrapping on, the preferred height follows the label's width; layOut() sizes the panel
    // from it.
    lblText_->setWrap(true);
    // May be null; layOut() tests it before use.
    panelImage_ = group_->findActor(PANEL_IMAGE_NAME);
    overlay_ = stage.getRoot().findActor(OVERLAY_NAME);
    if (!overlay_) {
        auto overlay = std::make_unique<zoltra::actors::Overlay>(stage.getWidth(), stage.getHeight(),
                                                                 platform::gfx::Color{0, 0, 0, 0}, detached);
        overlay->setName(std::string(OVERLAY_NAME));
        overlay_ = &stage.addActor(std::move(overlay));
    }
    // The widgets of a stage are taken up by every box built over it again (a board's restart).
    for (platform::scene::Actor* taker : {static_cast<platform::scene::Actor*>(group_), overlay_}) {
        taker->removeListeners<TouchTaker>();
        taker->addListener(std::make_unique<TouchTaker>());
    }
    overlay_->setAlpha(0.85f);
    overlay_->setVisible(false);
    group_->setVisible(false);
}

void MessageBoxExt::prepareButton(zoltra::widgets::SuperTextButton& button, std::string_view key,
                                  const Callback* callback) {
    // The old listener goes even when no new callback comes, or the button would still run the
    // previous message's.
    button.removeListeners<ButtonListener>();
    button.setText(messages_.get(key));
    if (callback && *callback) button.addListener(std::make_unique<ButtonListener>(*callback));
    button.setVisible(true);
}

void MessageBoxExt::layOut(bool withCancel) {
    const float panelWidth = group_->getWidth();
    const float middle = panelWidth * 0.5f;
    // With a panel 800 wide and buttons 200 wide, OK starts at 170 and ends at 370, and Cancel
    // starts at 430. A lone OK starts at 300.
    if (withCancel) {
        btnOK_->setX(middle - BUTTON_GAP * 0.5f - btnOK_->getWidth());
        btnCancel_->setX(middle + BUTTON_GAP * 0.5f);
    } else {
        btnOK_->setX(middle - btnOK_->getWidth() * 0.5f);
    }
    // The text's height at its own width, the panel's from it; never taller than the stage.
    const float buttons = std::max(btnOK_->getHeight(), btnCancel_->getHeight());
    // With buttons 80 high and a title of 40 the frame is 274. On a stage 1200 high a text of 150
    // then gives a panel of 424, placed at y 388.
    const float frame = FOOT + buttons + ABOVE_BUTTONS + ABOVE_TEXT + lblTitle_->getHeight() + HEAD;
    // The inner max keeps the upper bound from falling below MIN_TEXT, which std::clamp does not
    // allow; on a very low stage the text keeps MIN_TEXT.
    const float text = std::clamp(lblText_->getPrefHeight(), MIN_TEXT, std::max(MIN_TEXT, stage_.getHeight() - frame));
    const float height = frame + text;
    btnOK_->setY(FOOT);
    btnCancel_->setY(FOOT);
    lblText_->setBounds(lblText_->getX(), FOOT + buttons + ABOVE_BUTTONS, lblText_->getWidth(), text);
    lblTitle_->setY(lblText_->getY() + text + ABOVE_TEXT);
    group_->setSize(panelWidth, height);
    if (panelImage_) panelImage_->setBounds(0, 0, panelWidth, height);
    group_->setPosition((stage_.getWidth() - panelWidth) * 0.5f, (stage_.getHeight() - height) * 0.5f);
}

void MessageBoxExt::show(std::string_view title, std::string_view text, const Buttons& buttons,
                         const std::vector<Callback>& callbacks) {
    lblTitle_->setText(title);
    lblText_->setText(text);
    btnOK_->setVisible(false);
    btnCancel_->setVisible(false);
    // The callback list may be shorter than the button set: a button without one is shown but does
    // nothing.
    if (buttons.showsOK) prepareButton(*btnOK_, buttons.keyOK, callbacks.size() > 0 ? &callbacks[0] : nullptr);
    if (buttons.showsCancel)
        prepareButton(*btnCancel_, buttons.keyCancel, callbacks.size() > 1 ? &callbacks[1] : nullptr);
    layOut(buttons.showsCancel);
    overlay_->setAlpha(0.65f);
    raise();
    overlay_->setVisible(true);
    group_->setVisible(true);
    // Steps even when a message replaces another without hide(); SaveNotice compares it to tell
    // its own message from a later one.
    ++shows_;
    if (setClicksAllowed_) setClicksAllowed_(false);
}

void MessageBoxExt::raise() {
    // The overlay goes first; the other way round it would cover the panel.
    overlay_->toFront();
    group_->toFront();
}

void MessageBoxExt::hide() {
    group_->setVisible(false);
    overlay_->setVisible(false);
    if (setClicksAllowed_) setClicksAllowed_(true);
}

} // namespace tessaria6::scenes
