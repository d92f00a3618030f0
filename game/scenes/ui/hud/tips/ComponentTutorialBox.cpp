/*
 * Shows tips over the board: one box that is filled with a text and raised at a point, and two
 * sequences of tips built on such boxes. A sequence gets its lists from setTips(), starts with
 * activate() and then steps an index through them, with -1 standing for no tip. The cell tutorial
 * steps on the cell handed to update(); the free boxes step when the host's count of plays has
 * grown or when a tip is closed. Lists that belong together are cut to one length when they are
 * set, and the later lookups by index rest on that.
 */
#include "game/scenes/ui/hud/tips/ComponentTutorialBox.h"

#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudBoard.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "platform/core/Log.h"
#include "platform/scene/Actions.h"
#include "series/boards/PlayChain.h"

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;
using tessaria::boards::Hexagon;

namespace {
const platform::Logger tutorialLog{"ComponentTutorialBox"};
} // namespace

// Boxes built without names of their own, the cell tutorial among them, look up this one set of
// widgets.
const ComponentTutorialBox::Names ComponentTutorialBox::DEFAULT_NAMES{
    hud::GROUP_TUTORIAL_BOX, hud::LBL_TUTORIAL_BOX, hud::IMG_TUTORIAL_BOX, hud::BTN_TUTORIAL_BOX_CLOSE};

// The group itself takes no touches, and neither do its text and picture, so a touch beside the
// close button is not caught by the box. The close button starts without listeners, and the box
// stays hidden until a show().
ComponentTutorialBox::ComponentTutorialBox(BoardUI& ui, const Names& names) : Component(ui), stage(&stageUI()) {
    group = &find<SuperGroup>(names.group);
    lblTutorialBox = &find<SuperLabel>(*group, names.label);
    imgTutorialBox = &find<SuperImage>(*group, names.image);
    btnClose = &find<SuperImageButton>(*group, names.close);
    group->setTouchable(Touchable::childrenOnly);
    lblTutorialBox->setWrap(true);
    lblTutorialBox->setTouchable(Touchable::disabled);
    imgTutorialBox->setTouchable(Touchable::disabled);
    btnClose->setTouchable(Touchable::enabled);
    UIListener::removeListeners(*btnClose);
    group->clearActions();
    group->setVisible(false);
}

void ComponentTutorialBox::hide() {
    group->setVisible(false);
    displayed = false;
}

// Fills the box in before raising it. Of the callbacks the first one counts; an empty list or an
// empty function leaves the close button without a listener.
void ComponentTutorialBox::show(const std::string& text, float x, float y, const std::vector<Callback>& onClose) {
    lblTutorialBox->setText(text);
    // Without this, the callbacks of earlier tips would pile up on the button and run along with
    // the new one.
    UIListener::removeListeners(*btnClose);
    if (!onClose.empty() && onClose.front()) HudTouchListener::attach(*btnClose, onClose.front());
    lblTutorialBox->setVisible(true);
    imgTutorialBox->setVisible(true);
    btnClose->setVisible(true);
    group->setPosition(x, y);
    group->toFront();
    group->setVisible(true);
    displayed = true;
}

void ComponentTutorialBox::show(const std::string& text, float x, float y, float delay, Callback onClose) {
    show(text, x, y, std::vector<Callback>{std::move(onClose)});
    const platform::scene::Actions a = actions();
    // The timer of an earlier timed tip may still be running; left in place, it would hide this
    // tip too soon.
    group->clearActions();
    group->addAction(a.sequence(a.delay(delay), a.run([this] { hide(); })));
}

// ---- the cell tutorial

void ComponentHexagonTutorialBox::setTips(std::vector<Hexagon*> cells, std::vector<std::string> keys,
                                          int dependenceValue) {
    hexagons = std::move(cells);
    messages = std::move(keys);
    // A tip without its text would show another tip's: the two lists go as far as both reach.
    const std::size_t both = std::min(hexagons.size(), messages.size());
    // Three cells with two keys leave two tips.
    hexagons.resize(both);
    messages.resize(both);
    dependence = dependenceValue;
}

// Answers true for dependence 1 alone. As activate() asks only above 0, a dependence of 0 starts
// freely and one of 2 is refused whatever the board holds.
bool ComponentHexagonTutorialBox::dependenceMet() const {
    return dependence == 1 && boardHasTrigger(host().getBoard(), tessaria::boards::Trigger::STAR);
}

void ComponentHexagonTutorialBox::activate() {
    if (activated) return;
    // A refusal leaves activated false, so a later call can try again once the board has its star.
    if (dependence > 0 && !dependenceMet()) return;
    activated = true;
    index = hexagons.empty() ? -1 : 0;
    show();
}

// Shows the tip at the index, passing over tips whose cell has no point on screen. The index grows
// on every such pass, so the loop ends at the latest behind the last tip, where the box is hidden.
// The close button hides the box but leaves the index alone: a click on the cell still moves on.
void ComponentHexagonTutorialBox::show() {
    for (;;) {
        if (index < 0 || index >= static_cast<int>(hexagons.size())) {
            hide();
            return;
        }
        const Hexagon* target = hexagons[static_cast<std::size_t>(index)];
        // A tip with no cell of the level waits for any click, as it stands.
        if (!Hexagon::isPresent(target)) return;
        if (const auto point = cellPoint(target, CELL_FX, CELL_FY)) {
            show(host().message(messages[static_cast<std::size_t>(index)]), point->x, point->y,
                 std::vector<Callback>{[this] { hide(); }});
            return;
        }
        tutorialLog.error("cell tip '{}' skipped: its cell is not shown", messages[static_cast<std::size_t>(index)]);
        ++index;
    }
}

// The same clicked cell arrives frame after frame, so it counts once, when it differs from the
// last one. With tips on cells A and B, a click on A moves the index from 0 to 1, further frames
// with A change nothing, and a click on B moves it to 2 and hides the box. The sequence stays
// activated then, so activate() does not start it over.
void ComponentHexagonTutorialBox::update(const Hexagon* clicked) {
    if (!activated) return;
    const tessaria::boards::PlayChain* chain = host().getPlayChain();
    // deactivate() sets the index to -1, so the next check ends this call.
    if (chain != nullptr && chain->getCancelCount() > 0) deactivate();
    if (index < 0 || index >= static_cast<int>(hexagons.size())) return;
    if (!Hexagon::isPresent(clicked) || clicked == lastClickedHexagon) return;
    const Hexagon* target = hexagons[static_cast<std::size_t>(index)];
    // A tip without a cell has nothing to compare with; the click on whatever cell moves it on.
    if (Hexagon::isPresent(target) && target != clicked) {
        deactivate();
        return;
    }
    lastClickedHexagon = clicked;
    ++index;
    show();
}

void ComponentHexagonTutorialBox::deactivate() {
    index = -1;
    activated = false;
    hide();
}

void ComponentHexagonTutorialBox::reset() {
    index = -1;
    activated = false;
}

// ---- the free boxes

std::unique_ptr<ComponentFreeBoxSingle> ComponentFreeBoxSingle::createPointingDown(BoardUI& ui,
                                                                                   const ComponentFreeBox& owner) {
    // The three boxes differ in their widget names alone; position and text come from the owner's
    // lists.
    return std::make_unique<ComponentFreeBoxSingle>(
        ui, Names{hud::GROUP_FREE_BOX_DOWN, hud::LBL_FREE_BOX_DOWN, hud::IMG_FREE_BOX_DOWN, hud::BTN_FREE_BOX_DOWN_CLOSE},
        owner);
}

std::unique_ptr<ComponentFreeBoxSingle> ComponentFreeBoxSingle::createPointingLeft(BoardUI& ui,
                                                                                   const ComponentFreeBox& owner) {
    return std::make_unique<ComponentFreeBoxSingle>(
        ui, Names{hud::GROUP_FREE_BOX_LEFT, hud::LBL_FREE_BOX_LEFT, hud::IMG_FREE_BOX_LEFT, hud::BTN_FREE_BOX_LEFT_CLOSE},
        owner);
}

std::unique_ptr<ComponentFreeBoxSingle> ComponentFreeBoxSingle::createPointingUp(BoardUI& ui,
                                                                                 const ComponentFreeBox& owner) {
    return std::make_unique<ComponentFreeBoxSingle>(
        ui, Names{hud::GROUP_FREE_BOX_UP, hud::LBL_FREE_BOX_UP, hud::IMG_FREE_BOX_UP, hud::BTN_FREE_BOX_UP_CLOSE}, owner);
}

// Reads the owner's lists at the moment of showing. A point at (100, 200) puts the group's corner
// at (130, 230).
void ComponentFreeBoxSingle::show(int i, Callback onClose) {
    const auto& locations = owner.getLocations();
    if (i < 0 || i >= static_cast<int>(locations.size())) {
        hide();
        return;
    }
    const auto [x, y] = locations[static_cast<std::size_t>(i)];
    show(host().message(owner.getMessages()[static_cast<std::size_t>(i)]), static_cast<float>(x) + OFFSET,
         static_cast<float>(y) + OFFSET, std::vector<Callback>{std::move(onClose)});
}

// The three boxes keep a reference to this object, which owns them; activeBox merely points at one
// of them.
ComponentFreeBox::ComponentFreeBox(BoardUI& ui) : Component(ui), lastPlayCount(ui.getHost().getPlays()) {
    freeBox = ComponentFreeBoxSingle::createPointingDown(ui, *this);
    freeBoxLeft = ComponentFreeBoxSingle::createPointingLeft(ui, *this);
    freeBoxUp = ComponentFreeBoxSingle::createPointingUp(ui, *this);
    activeBox = freeBox.get();
}

void ComponentFreeBox::setTips(std::vector<std::pair<int, int>> points, std::vector<std::string> keys,
                               std::vector<int> kinds) {
    locations = std::move(points);
    messages = std::move(keys);
    styles = std::move(kinds);
    const std::size_t all = std::min({locations.size(), messages.size(), styles.size()});
    locations.resize(all);
    messages.resize(all);
    styles.resize(all);
}

ComponentFreeBoxSingle& ComponentFreeBox::getBox(int style) const {
    return style == 0 ? *freeBox : style == 1 ? *freeBoxLeft : *freeBoxUp;
}

// Has to follow each change of the index. The old box is hidden first, since the next tip may use
// another one: going from style 0 to style 1 would otherwise leave two boxes on screen.
void ComponentFreeBox::chooseActiveBox() {
    if (activeBox != nullptr) activeBox->hide();
    activeBox = validIndex() ? &getBox(styles[static_cast<std::size_t>(index)]) : nullptr;
}

void ComponentFreeBox::activate() {
    if (activated) return;
    // Plays made before the start must not move the first tip on.
    lastPlayCount = host().getPlays();
    activated = true;
    index = locations.empty() ? -1 : 0;
    chooseActiveBox();
    show();
}

void ComponentFreeBox::show() {
    if (validIndex()) {
        if (activeBox != nullptr) activeBox->show(index, [this] { next(); });
        displayed = true;
        return;
    }
    // Behind the last tip, or with no tips at all, the sequence goes back to idle, and activate()
    // may start it again.
    activated = false;
    index = -1;
    if (activeBox != nullptr) activeBox->hide();
    displayed = false;
}

void ComponentFreeBox::hide() {
    if (activeBox != nullptr) activeBox->hide();
    displayed = false;
}

// Runs from the close button of a tip raised by show(). The tip it raises in turn is merely hidden
// by its own close button; the next play then moves on through update().
void ComponentFreeBox::next() {
    if (!activated || !validIndex()) return;
    ++index;
    if (index == static_cast<int>(locations.size()) && activeBox != nullptr) activeBox->hide();
    chooseActiveBox();
    if (activeBox != nullptr)
        activeBox->show(index, [this] {
            if (activeBox != nullptr) activeBox->hide();
        });
    displayed = activeBox != nullptr;
}

// Moves one tip on however many plays were added since the last look: a count going from 4 to 6
// between two calls is one step.
void ComponentFreeBox::update() {
    if (!activated || !validIndex() || lastPlayCount >= host().getPlays()) return;
    lastPlayCount = host().getPlays();
    ++index;
    chooseActiveBox();
    show();
}

void ComponentFreeBox::reset() {
    activated = false;
    // With the index at -1, chooseActiveBox() hides the box on screen and leaves none active.
    index = -1;
    chooseActiveBox();
    lastPlayCount = host().getPlays();
    displayed = false;
}

} // namespace tessaria6::scenes::ui
