/*
 * Runs the arrow row of the boss battle: the model holds the counts, the released kinds and the
 * selection, and the widgets are redrawn from it. A press is first checked against the board, the
 * tips box and the play chain, then either raises the notice or moves the selection. Selecting
 * clears the chain's token marks and gives a laid arrow token back to its count. Random grants and
 * count updates both end in one shared step that redraws the counts, bounces the button and plays
 * the sound.
 */
#include "game/scenes/ui/hud/battle/ComponentArrowSelector.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Log.h"
#include "series/views/BoardView.h"
#include "series/views/PlayChainViewStandard.h"

#include <initializer_list>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using tessaria::powers::CardType;

namespace {

const platform::Logger selectorLog("arrow-selector");

// An arrow button's pointer: hovering names the kind, a press chooses it.
class ArrowButtonListener final : public UIListener {
public:
    ArrowButtonListener(std::function<void()> hover, std::function<void()> press)
        : hover_(std::move(hover)), press_(std::move(press)) {}
    void enter(platform::scene::InputEvent&, float, float, int, platform::scene::Actor*) override { hover_(); }
    // The kind is chosen on touch down, without waiting for the release. Stopping the event keeps
    // the same press from being handled further along.
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        press_();
        event.stop();
        return true;
    }

private:
    std::function<void()> hover_, press_;
};

// Leaving the row names the selected kind again.
class SelectorExitListener final : public UIListener {
public:
    explicit SelectorExitListener(std::function<void()> leave) : leave_(std::move(leave)) {}
    void exit(platform::scene::InputEvent&, float, float, int, platform::scene::Actor*) override { leave_(); }

private:
    std::function<void()> leave_;
};

// Indexed by kind. The first kind has no release card, so NONE only fills its slot: releasedKinds
// starts at 1 and does not look it up.
constexpr std::array<CardType, ArrowSelectorModel::KINDS> RELEASE_CARDS{
    CardType::NONE, CardType::ARROW_IRON_RELEASED, CardType::ARROW_SILVER_RELEASED,
    CardType::ARROW_GOLD_RELEASED, CardType::ARROW_ETHER_RELEASED};

// Entry 0 stays false whatever the player owns, and how the first kind is treated is left to the
// model. The other entries are true from one card upwards.
std::array<bool, ArrowSelectorModel::KINDS> releasedKinds(const User& player) {
    std::array<bool, ArrowSelectorModel::KINDS> released{};
    for (std::size_t kind = 1; kind < released.size(); ++kind) released[kind] = player.getCardCount(RELEASE_CARDS[kind]) > 0;
    return released;
}

// The third chapter's tenth level hands out the first iron arrow to a player who has it.
bool startsWithIron(HudHost& host) {
    return host.getChapter() == 3 && host.getSublevel() == 10 &&
           host.getPlayer().getCardCount(CardType::ARROW_IRON_RELEASED) > 0;
}

} // namespace

// The widgets are looked up first, because the calls at the end work through the stored pointers.
// The closing hide has to follow selectArrow, which makes the marker and the name texts visible;
// inside the hidden group they stay unseen until show.
ComponentArrowSelector::ComponentArrowSelector(BoardUI& ui, tessaria::views::PlayChainViewStandard* view)
    : Component(ui), chainView(view), model(releasedKinds(host().getPlayer()), startsWithIron(host())) {
    group = &find<SuperGroup>(GROUP);
    group->setWidth(WIDTH);
    for (std::size_t kind = 0; kind < KINDS; ++kind) {
        btnArrows[kind] = &find<SuperImageButton>(*group, BTN_ARROWS[kind]);
        imgGoldBase[kind] = &find<SuperImage>(*group, IMG_PLATES[kind]);
        lblCost[kind] = &find<SuperLabel>(*group, LBL_COUNTS[kind]);
    }
    imgArrowSelected = &find<SuperImage>(*group, IMG_SELECTED);
    lblNotEnoughCoins = &find<SuperLabel>(*group, LBL_NOT_ENOUGH);
    imgNotEnoughCoins = &find<SuperImage>(*group, IMG_NOT_ENOUGH);
    imgArrowNameBase = &find<SuperImage>(*group, IMG_NAME_BASE);
    lblArrowName = &find<SuperLabel>(*group, LBL_NAME);
    lblArrowDescription = &find<SuperLabel>(*group, LBL_DESCRIPTION);
    imgArrowDescriptionBase = &find<SuperImage>(*group, IMG_DESCRIPTION_BASE);
    partLoadedArrow = &find<SuperParticles>(*group, PART_LOADED);
    partArrowInUse = &find<SuperParticles>(*group, PART_IN_USE);
    lblArrowDescription->setWrap(true);
    // Display only: with touch disabled, a press goes to the button and not to a label or particle
    // lying over it.
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgArrowSelected, lblNotEnoughCoins, imgNotEnoughCoins, imgArrowNameBase, lblArrowName,
             lblArrowDescription, imgArrowDescriptionBase, partLoadedArrow, partArrowInUse}) {
        actor->setTouchable(Touchable::disabled);
        actor->setVisible(false);
    }
    for (std::size_t kind = 0; kind < KINDS; ++kind) {
        imgGoldBase[kind]->setTouchable(Touchable::disabled);
        lblCost[kind]->setTouchable(Touchable::disabled);
        const Arrow arrow = Arrow::values()[kind];
        // The buttons are looked up, not created here, so they can still carry listeners from an
        // earlier selector. Left in place, those would handle the same press a second time.
        UIListener::removeListeners(*btnArrows[kind]);
        btnArrows[kind]->addListener(std::make_unique<ArrowButtonListener>([this, arrow] { showName(arrow); },
                                                                           [this, arrow] { press(arrow); }));
    }
    updateArrowEnabled();
    refreshCounts();
    selectArrow(Arrow::WOOD);
    hide();
    group->setTouchable(Touchable::enabled);
    UIListener::removeListeners(*group);
    group->addListener(std::make_unique<SelectorExitListener>([this] { showName(getSelectedArrow()); }));
}

std::array<bool, ComponentArrowSelector::KINDS> ComponentArrowSelector::released() const {
    return releasedKinds(host().getPlayer());
}

// Reads the player's cards again at each call, so a kind released since the last showing appears.
// Button, count and plate are switched together; a count left visible would float without its
// button.
void ComponentArrowSelector::updateArrowEnabled() {
    model.updateArrowEnabled(released());
    for (std::size_t kind = 0; kind < KINDS; ++kind) {
        const bool enabled = model.isEnabled(static_cast<int>(kind));
        btnArrows[kind]->setVisible(enabled);
        lblCost[kind]->setVisible(enabled);
        imgGoldBase[kind]->setVisible(enabled);
    }
}

// Only the alpha changes, so the button keeps its tint: a count of 0 gives 0.3, a count of 1 or
// more gives 1. A greyed button stays touchable, since a press on it has to bring up the notice.
void ComponentArrowSelector::refreshCounts() {
    for (std::size_t kind = 0; kind < KINDS; ++kind) {
        const int count = model.getCount(static_cast<int>(kind));
        lblCost[kind]->setText(std::to_string(count));
        platform::gfx::Color color = btnArrows[kind]->getColor();
        color.a = count > 0 ? 1.0f : GREYED;
        btnArrows[kind]->setColor(color);
    }
}

// Each showing starts over with wood selected; the kind chosen last time is not kept. The releases
// and counts are redrawn before the selection marks a button.
void ComponentArrowSelector::show() {
    Component::show();
    model.resetTries();
    updateArrowEnabled();
    refreshCounts();
    selectArrow(Arrow::WOOD);
    group->setPosition(X, Y);
    group->setVisible(true);
}

void ComponentArrowSelector::hide() {
    Component::hide();
    group->setVisible(false);
}

// The marker's position is relative to the group, so the group's own is added. For a button at
// BUTTON_Y the marker stands at 35 - 4 = 31, and with the group at 920 the result is y 951.
platform::gfx::Vector2 ComponentArrowSelector::getSelectedArrowPosition() {
    selPos = {group->getX() + imgArrowSelected->getX(), group->getY() + imgArrowSelected->getY()};
    return selPos;
}

// Clearing the actions and resetting the scale to 1 lets a pulse begin cleanly while another is
// still running. The centred origin makes the marker grow evenly to all sides.
void ComponentArrowSelector::highlightSelector() {
    auto a = actions();
    imgArrowSelected->clearActions();
    imgArrowSelected->setOrigin(imgArrowSelected->getWidth() / 2, imgArrowSelected->getHeight() / 2);
    imgArrowSelected->setScale(1);
    imgArrowSelected->addAction(a.sequence(a.scaleTo(1.3f, 1.3f, 0.15f), a.scaleTo(1, 1, 0.08f)));
}

// Collected anew for each press, because the board and the tips box change between presses.
// Without a board view clicks count as not allowed, and the tips box is asked for its visibility
// only once the HUD is known to have it.
ArrowSelectorModel::PressContext ComponentArrowSelector::pressContext() const {
    ArrowSelectorModel::PressContext context;
    const tessaria::views::BoardView* view = host().getBoardView();
    context.boardClicks = view != nullptr && view->isClickAllowed();
    context.tipsShown = ui.has(BoardUI::ComponentType::MULTI_BOX) &&
                        ui.getComponent(BoardUI::ComponentType::MULTI_BOX).isVisible();
    context.chain = host().getPlayChain();
    return context;
}

// A press that is not accepted returns before the count is looked at, so it raises no notice
// either. A successful press cuts short a notice still on screen. Pressing the selected kind again
// is no special case: it runs selectArrow and clears the chain's token too.
ArrowSelectorModel::Press ComponentArrowSelector::press(Arrow kind) {
    const ArrowSelectorModel::PressContext context = pressContext();
    if (!ArrowSelectorModel::acceptsPress(context)) return ArrowSelectorModel::Press::IGNORED;
    if (!model.isArrowAvailable(kind.ordinal())) {
        showNotEnoughCoins();
        return ArrowSelectorModel::Press::NOT_ENOUGH;
    }
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{imgNotEnoughCoins, lblNotEnoughCoins}) {
        actor->clearActions();
        actor->setVisible(false);
    }
    selectArrow(kind);
    return ArrowSelectorModel::Press::SELECTED;
}

void ComponentArrowSelector::selectArrow(Arrow kind) {
    const SuperImageButton& button = *btnArrows[index(kind)];
    imgArrowSelected->setPosition(button.getX() - 4, button.getY() - 4);
    imgArrowSelected->toFront();
    imgArrowSelected->setVisible(true);
    // The chain's token was laid with the kind selected before: a token of an arrow goes back to
    // its own count, any other token to none.
    const std::optional<int> back = ArrowSelectorModel::chainArrow(host().getPlayChain());
    if (chainView != nullptr) chainView->clearTriggers();
    // The model gets no arrow to return here. The return runs through updateArrowCount below,
    // which also redraws the count and bounces the button.
    model.selectArrow(kind.ordinal(), std::nullopt);
    // With an iron token in the chain (kind 1) and gold pressed, iron gains 1 and its button
    // bounces while the marker stands on gold.
    if (back) updateArrowCount(Arrow::values()[static_cast<std::size_t>(*back)], 1);
    showName(kind);
}

void ComponentArrowSelector::showName(Arrow kind) {
    lblArrowName->setText(host().message(kind.getName()));
    lblArrowDescription->setText(host().message(kind.getDescription()));
    for (platform::scene::Actor* actor : std::initializer_list<platform::scene::Actor*>{
             imgArrowNameBase, lblArrowName, imgArrowDescriptionBase, lblArrowDescription})
        actor->setVisible(true);
}

void ComponentArrowSelector::showNotEnoughCoins() {
    auto a = actions();
    lblNotEnoughCoins->setText(host().message(MSG_NOT_ENOUGH));
    const std::initializer_list<std::pair<platform::scene::Actor*, float>> notice{{imgNotEnoughCoins, -18.0f},
                                                                                {lblNotEnoughCoins, -15.0f}};
    // The resting heights come from the table and not from the actors, which may be caught halfway
    // up by a second press. The picture starts at -38 with alpha 0, rises to -18 in half a second,
    // stays for two seconds and hides.
    for (const auto& [actor, y] : notice) {
        actor->clearActions();
        actor->setY(y - 20.0f);
        actor->toFront();
        platform::gfx::Color color = actor->getColor();
        color.a = 0;
        actor->setColor(color);
        actor->setVisible(true);
        actor->addAction(a.sequence(a.parallel(a.moveTo(actor->getX(), y, 0.5f, Interpolation::swing), a.fadeIn(0.5f)),
                                    a.delay(2.0f), a.hide()));
    }
}

// A draw that grants nothing leaves the display alone. A grant goes straight to showCountChange
// and not through updateArrowCount, which would change the count once more.
void ComponentArrowSelector::tryNewArrowGeneration() {
    if (const std::optional<int> kind = model.tryNewArrowGeneration(host().getRandom()))
        showCountChange(Arrow::values()[static_cast<std::size_t>(*kind)]);
}

// Delta is negative when arrows are taken: -2 takes two, and the log turns the sign back. Redraw,
// bounce and sound follow in either direction, and after a refused change too.
void ComponentArrowSelector::updateArrowCount(Arrow kind, int delta) {
    // A count that would fall below 0 is a caller's error: it stays at 0.
    if (!model.updateArrowCount(kind.ordinal(), delta))
        selectorLog.error("{} {} arrows taken, more than the player held: the count stays at 0", -delta, kind.name());
    showCountChange(kind);
}

// The button is put back to its resting height before it bounces, because the moves are relative.
// A bounce cut off at 38 would otherwise make the next one end at 38 instead of 35.
void ComponentArrowSelector::showCountChange(Arrow kind) {
    refreshCounts();
    auto a = actions();
    SuperImageButton& button = *btnArrows[index(kind)];
    button.clearActions();
    button.setY(BUTTON_Y);
    button.addAction(a.sequence(a.moveBy(0, 5, 0.3f, Interpolation::pow2In), a.moveBy(0, -5, 0.1f, Interpolation::pow2Out)));
    partLoadedArrow->setPosition(button.getX() + 32, button.getY() - 20);
    partLoadedArrow->toFront();
    partLoadedArrow->reset();
    partLoadedArrow->start();
    partLoadedArrow->setVisible(true);
    playSound(SOUND_GRANT);
}

// One particle effect serves all kinds, so using another arrow moves it to that button. It is sent
// behind the other widgets and stays visible until useArrowFinished.
void ComponentArrowSelector::useArrow(Arrow kind) {
    const SuperImageButton& button = *btnArrows[index(kind)];
    partArrowInUse->setPosition(button.getX() + 32, button.getY() + 22);
    partArrowInUse->toBack();
    partArrowInUse->reset();
    partArrowInUse->start();
    partArrowInUse->setVisible(true);
}

void ComponentArrowSelector::useArrowFinished() { partArrowInUse->setVisible(false); }

} // namespace tessaria6::scenes::ui
