/*
 * Collects labels, buttons and keys with their result values, then turns a change event or key
 * press into one answer. The button and key listeners look the value up and pass it to answer(),
 * which calls result() and then hide(). A third listener guards the keyboard focus. The hiding
 * flag ties these together: hide() sets it, show() clears it, and while it is set no answer is
 * given and the focus is let go.
 */
#include "platform/ui/Dialog.h"

#include "platform/core/Error.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextButton.h"

#include <cmath>

namespace platform::ui {

using scene::Actor;

Dialog::Dialog(std::string_view title, const WindowStyle& style) : Window(title, style) { build(); }

Dialog::Dialog(std::string_view title, const Skin& skin, std::string_view windowStyle)
    : Window(title, skin, windowStyle) {
    build();
}

// The listeners are members and are destroyed before the base class, which still holds the button
// table and the actors' listener lists, so they are taken off first.
Dialog::~Dialog() {
    buttons_->removeListener(buttonListener_);
    removeListener(keyListener_);
    removeListener(focusListener_);
}

// The dialog's own table owns both inner tables; content_ and buttons_ only point to them.
void Dialog::build() {
    setModal(true);
    content_ = add(std::make_unique<Table>(getSkin())).expand().fill().getActor<Table>();
    row();
    buttons_ = add(std::make_unique<Table>(getSkin())).padTop(Window::TITLE_GAP).getActor<Table>();
    buttons_->defaults().space(10);
    buttons_->addListener(buttonListener_);
    addListener(keyListener_);
    addListener(focusListener_);
}

Dialog& Dialog::text(std::string_view text) {
    if (getSkin() == nullptr) throw Error({}, "a dialog without a skin needs a label style for \"" + std::string(text) + "\"");
    return this->text(text, getSkin()->get<LabelStyle>());
}

Dialog& Dialog::text(std::string_view text, const LabelStyle& style) {
    content_->add(std::make_unique<Label>(text, style));
    return *this;
}

Dialog& Dialog::button(std::string_view text, std::any result) {
    if (getSkin() == nullptr) throw Error({}, "a dialog without a skin needs a button style for \"" + std::string(text) + "\"");
    return button(text, std::move(result), getSkin()->get<TextButtonStyle>());
}

Dialog& Dialog::button(std::string_view text, std::any result, const TextButtonStyle& style) {
    return button(std::make_unique<TextButton>(text, style), std::move(result));
}

Dialog& Dialog::button(std::unique_ptr<Button> button, std::any result) {
    Button& ref = *button;
    buttons_->add(std::move(button));
    setObject(ref, std::move(result));
    return *this;
}

// An actor has one result at most: setting it again replaces the earlier value.
void Dialog::setObject(Actor& actor, std::any result) {
    for (auto& [a, value] : values_)
        if (a == &actor) {
            value = std::move(result);
            return;
        }
    values_.emplace_back(&actor, std::move(result));
}

Dialog& Dialog::key(app::Key key, std::any result) {
    keys_.emplace_back(key, std::move(result));
    return *this;
}

void Dialog::result(const std::any& object) {
    if (resultListener_) resultListener_(object);
}

// A second click or key press during the fade out is ignored. Clearing cancelHide_ before result()
// makes a cancel() from outside this answer count for nothing.
void Dialog::answer(const std::any& object) {
    if (hiding_) return;
    cancelHide_ = false;
    result(object);
    if (!cancelHide_) hide();
    cancelHide_ = false;
}

// Results are kept per actor, so an event from deeper inside climbs to the direct child of the
// button table. An event fired by the table itself climbs past it to null and is dropped.
void Dialog::Buttons::changed(scene::ChangeEvent& event, Actor& actor) {
    // The button table's child the change came from.
    Actor* source = event.getTarget();
    while (source != nullptr && source->getParent() != &actor) source = source->getParent();
    if (source == nullptr) return;
    for (const auto& [a, value] : dialog_.values_)
        if (a == source) {
            const std::any copy = value; // the answer may change the dialog's buttons
            dialog_.answer(copy);
            return;
        }
}

bool Dialog::Keys::keyDown(scene::InputEvent&, app::Key key) {
    // When a key was added twice, the first entry answers.
    for (const auto& [k, value] : dialog_.keys_)
        if (k == key) {
            const std::any copy = value;
            dialog_.answer(copy);
            return true;
        }
    return false;
}

void Dialog::Focus::keyboardFocusChanged(scene::FocusEvent& event, Actor& actor, bool focused) {
    // While a modal dialog shows, the keyboard stays with it (a focus it gives up goes nowhere
    // else, though it may be cleared).
    if (focused || !dialog_.isModal() || dialog_.hiding_ || !actor.isDescendantOf(dialog_)) return;
    const Actor* next = event.getRelatedActor();
    if (next == nullptr || next->isDescendantOf(dialog_)) return;
    // Something shown above the dialog (another dialog, a drop-down list) may take it.
    const scene::Stage* stage = dialog_.getStage();
    if (stage != nullptr) {
        // Climbs to the ancestor directly under the stage's root, or null if there is none. Z
        // indices are only comparable between siblings, so both sides are brought to that level
        // first.
        const auto topLevel = [&](const Actor* a) {
            while (a != nullptr && a->getParent() != &stage->getRoot()) a = a->getParent();
            return a;
        };
        const Actor* theirs = topLevel(next);
        const Actor* ours = topLevel(&dialog_);
        if (theirs != nullptr && ours != nullptr && theirs->getZIndex() > ours->getZIndex()) return;
    }
    event.cancel();
}

void Dialog::show(scene::Stage& stage) {
    // Starts transparent so that the fade in has something to raise.
    setAlpha(0);
    show(stage, stage.actions().fadeIn(FADE_SECONDS, scene::Interpolation::fade));
}

void Dialog::show(scene::Stage& stage, scene::ActionPtr action) {
    // Showing again during a fade out must drop that sequence, or its last step would still remove
    // the dialog.
    clearActions();
    hiding_ = false;
    setTouchable(scene::Touchable::enabled);
    stage.cancelTouchFocus();
    if (getStage() != &stage) stage.addActor(*this);
    // Centring needs the final size, so packing comes first. Rounding keeps whole coordinates: a
    // 301 wide dialog on an 800 wide stage goes to 250, not 249.5.
    pack();
    setPosition(std::round((stage.getWidth() - getWidth()) / 2), std::round((stage.getHeight() - getHeight()) / 2));
    toFront();
    if (action) addAction(std::move(action));
    stage.setKeyboardFocus(this);
    stage.setScrollFocus(this);
}

void Dialog::hide() {
    scene::Stage* stage = getStage();
    if (stage == nullptr) return;
    const scene::Actions a = stage->actions();
    // The sequence holds back the removal until the fade has finished.
    hide(a.sequence(a.fadeOut(FADE_SECONDS, scene::Interpolation::fade), a.removeActor()));
}

// A given action has to remove the dialog itself, as the fade's sequence does; only without one is
// it removed at once. Off a stage this does nothing.
void Dialog::hide(scene::ActionPtr action) {
    scene::Stage* stage = getStage();
    if (stage == nullptr) return;
    // Set before the focus is cleared below, so the focus listener no longer holds on to it.
    hiding_ = true;
    // While it fades out, what lies below can be used again.
    setTouchable(scene::Touchable::disabled);
    // The focus leaves with the dialog.
    if (stage->getKeyboardFocus() != nullptr && stage->getKeyboardFocus()->isDescendantOf(*this))
        stage->setKeyboardFocus(nullptr);
    if (stage->getScrollFocus() != nullptr && stage->getScrollFocus()->isDescendantOf(*this)) stage->setScrollFocus(nullptr);
    clearActions();
    if (action) {
        addAction(std::move(action));
    } else {
        remove();
    }
}

} // namespace platform::ui
