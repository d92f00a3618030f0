/*
 * Lets the player pick the settling rule of the coming play from a column of buttons and keeps a
 * highlight on the button of the rule in force. A press reaches a listener, which asks canSwitch
 * and, if allowed, hands its button's rule to setGravity; that changes the rule in the host,
 * refreshes the top bar and moves the highlight. The host alone holds the current rule, so the
 * highlight is worked out from it each time. The constructor binds, places and hides the actors,
 * and show must follow before they are seen.
 */
#include "game/scenes/ui/hud/level/ComponentGravitySwitch.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Interpolation.h"
#include "series/boards/PlayChain.h"
#include "series/views/BoardView.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;

namespace {
// The listener of one switch button.
class GravityListener final : public UIListener {
public:
    GravityListener(ComponentGravitySwitch& owner, std::function<ComponentGravitySwitch::Rule()> rule)
        : owner_(owner), rule_(std::move(rule)) {}

    // The check runs on every press, since the answer changes as the play goes on. The rule is
    // also worked out here, at the press, through the function the button was given.
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        if (!owner_.canSwitch()) {
            event.stop();
            return true;
        }
        owner_.setGravity(rule_());
        return false;
    }

private:
    ComponentGravitySwitch& owner_;
    std::function<ComponentGravitySwitch::Rule()> rule_;
};
} // namespace

ComponentGravitySwitch::ComponentGravitySwitch(BoardUI& ui) : Component(ui), stage(&stageUI()) {
    imgGravityBase = &find<SuperImage>(hud::IMG_GRAVITY_BASE);
    btnGravityUp = &find<SuperImageButton>(hud::BTN_GRAVITY_UP);
    btnGravityDown = &find<SuperImageButton>(hud::BTN_GRAVITY_DOWN);
    btnGravityNeutral = &find<SuperImageButton>(hud::BTN_GRAVITY_NEUTRAL);
    imgGravityOver = &find<SuperImage>(hud::IMG_GRAVITY_OVER);
    // Read before the listeners are attached and not updated later: ruleUp and ruleDown depend on
    // it for the component's whole life.
    const Rule rule = host().getGravity();
    groups = rule == Rule::GRAVITY_GROUP_DOWN || rule == Rule::GRAVITY_GROUP_UP;
    attach(*btnGravityUp, true, false);
    attach(*btnGravityDown, false, true);
    attach(*btnGravityNeutral, false, false);

    const bool lair = host().getChapter() == 9 && host().getSublevel() == 10;
    const float x = lair ? X_9_10 : X, y = lair ? Y_9_10 : Y;
    // Everything is stacked from the down button upwards. At the usual anchor (100, 530) the base
    // lies at (95, 520), neutral at y 600 and up at y 670; on level 9-10 the buttons stand at x 50
    // and y 630, 700 and 770.
    imgGravityBase->setPosition(x - 5, y - 10);
    btnGravityDown->setPosition(x, y);
    btnGravityNeutral->setPosition(x, btnGravityDown->getY() + BUTTON_STEP);
    btnGravityUp->setPosition(x, btnGravityNeutral->getY() + BUTTON_STEP);
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgGravityBase, btnGravityUp, btnGravityDown, btnGravityNeutral})
        actor->setVisible(false);
    // The highlight lies over a button, so it must not take the touches meant for the button
    // beneath it.
    imgGravityOver->setTouchable(Touchable::disabled);
    imgGravityOver->clearActions();
    imgGravityOver->setVisible(false);
}

void ComponentGravitySwitch::attach(SuperImageButton& button, bool up, bool down) {
    // A listener holds a plain reference to its component, so one left from an earlier component
    // would call into an object that may be gone.
    UIListener::removeListeners(button);
    button.addListener(std::make_unique<GravityListener>(*this, [this, up, down] {
        // Up is tested first, and neither flag means the neutral button, which gives CLASSIC on a
        // level of groups too.
        return up ? ruleUp() : down ? ruleDown() : Rule::CLASSIC;
    }));
}

void ComponentGravitySwitch::show() {
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgGravityBase, btnGravityUp, btnGravityDown, btnGravityNeutral})
        actor->setVisible(true);
    // Hiding the highlight first makes updateGravityOver put it straight on its button; otherwise
    // it would glide there from its last place.
    imgGravityOver->clearActions();
    imgGravityOver->setVisible(false);
    imgGravityOver->toFront();
    updateGravityOver();
    displayed = true;
}

void ComponentGravitySwitch::hide() {
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgGravityBase, btnGravityUp, btnGravityDown, btnGravityNeutral, imgGravityOver}) {
        actor->clearActions();
        actor->setVisible(false);
    }
    displayed = false;
}

// With no play chain or no board view the answer is false, and both are tested before they are
// used. Only the listener asks this: setGravity itself switches without the check, so a direct
// caller has to ask first.
bool ComponentGravitySwitch::canSwitch() const {
    HudHost& level = host();
    const tessaria::boards::PlayChain* chain = level.getPlayChain();
    const tessaria::views::BoardView* view = level.getBoardView();
    if (chain == nullptr || view == nullptr) return false;
    return !level.isMorphologyLocked() && !level.isBanditBladeActivated() && !level.isTargetAnimating() &&
           chain->inFirstPlay() && view->isClickAllowed() && view->getTouchable() != Touchable::disabled;
}

void ComponentGravitySwitch::setGravity(Rule rule) {
    // Pressing the button of the rule in force changes nothing, and the host is not told.
    if (rule == getGravity()) return;
    // The host must switch first, because updateGravityOver reads the new rule back from it.
    host().switchGravity(rule);
    ui.refreshTopBar();
    updateGravityOver();
}

ComponentGravitySwitch::Rule ComponentGravitySwitch::getGravity() const { return host().getGravity(); }

SuperImageButton& ComponentGravitySwitch::getGravityButton(Rule rule) const {
    switch (rule) {
    case Rule::GRAVITY_UP:
    case Rule::GRAVITY_GROUP_UP: return *btnGravityUp;
    case Rule::GRAVITY_DOWN:
    case Rule::GRAVITY_GROUP_DOWN: return *btnGravityDown;
    // CLASSIC, like any rule not named above, belongs to the neutral button, so a button is found
    // for every rule.
    default: return *btnGravityNeutral;
    }
}

void ComponentGravitySwitch::updateGravityOver() {
    const SuperImageButton& button = getGravityButton(getGravity());
    // For the neutral button at (100, 600) the highlight goes to (108, 605). Already visible, it
    // glides there in 0.2 seconds; hidden, it is placed at once and shown.
    const float x = button.getX() + OVER_DX, y = button.getY() + OVER_DY;
    if (imgGravityOver->isVisible()) {
        imgGravityOver->addAction(actions().moveTo(x, y, OVER_SECONDS, Interpolation::smoother));
    } else {
        imgGravityOver->setPosition(x, y);
        imgGravityOver->setVisible(true);
    }
}

// This changes only whether the buttons take touches; they stay visible, and canSwitch is not
// affected.
void ComponentGravitySwitch::disableButtons() {
    for (SuperImageButton* button : {btnGravityUp, btnGravityDown, btnGravityNeutral})
        button->setTouchable(Touchable::disabled);
}

void ComponentGravitySwitch::enableButtons() {
    for (SuperImageButton* button : {btnGravityUp, btnGravityDown, btnGravityNeutral})
        button->setTouchable(Touchable::enabled);
}

} // namespace tessaria6::scenes::ui
