/*
 * Runs the window in which the player composes a play chain by clicking source cells that fill a
 * row of target cells. PlayChainDesign holds the state and decides what a click selects or places;
 * the code here mirrors its answers in cells, sounds, particles and the Done button. Each show
 * builds the cells anew for the current chain, and they are kept through hide until the next show
 * or the destructor releases them. Done and Close just run the caller's callbacks, so hiding the
 * window and calling loadPlayChain is up to the caller. The board takes no clicks from show until
 * hide.
 */
#include "game/scenes/ui/hud/powers/ComponentPlayChainDesigner.h"

#include "game/scenes/ui/hud/powers/CardsNames.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "platform/core/Log.h"
#include "platform/gfx/Align.h"
#include "platform/scene/InputEvent.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <stdexcept>

namespace tessaria6::scenes::ui {

using namespace zoltra::widgets;
using platform::scene::Touchable;
using tessaria::boards::Hexagon;
using tessaria::views::HexagonView;
using D = HexagonView::Dimensions;

namespace {
const platform::Logger designerLog("designer");
}

// One listener serves all source cells. It finds the cell's index by looking up the pressed actor
// in hexagonSourceViews, so that vector must keep the order of the design's sources.
class ComponentPlayChainDesigner::SourceListener final : public platform::scene::InputListener {
public:
    explicit SourceListener(ComponentPlayChainDesigner& owner) : owner(owner) {}
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        const auto& views = owner.hexagonSourceViews;
        const auto it = std::find(views.begin(), views.end(), event.getListenerActor());
        if (it != views.end()) owner.clickSource(static_cast<int>(it - views.begin()));
        event.stop();
        return true;
    }

private:
    ComponentPlayChainDesigner& owner;
};

ComponentPlayChainDesigner::ComponentPlayChainDesigner(BoardUI& ui)
    : Component(ui), stage(&stageUI()), sourceListener(std::make_unique<SourceListener>(*this)) {
    groupWindow = &find<SuperGroup>(cards::GROUP_DESIGNER_WINDOW);
    group = &find<SuperGroup>(cards::GROUP_DESIGNER);
    btnDonePlayChainDesigner = &find<SuperTextButton>(*groupWindow, cards::BTN_DESIGNER_DONE);
    btnClosePlayChainDesigner = &find<SuperTextButton>(*groupWindow, cards::BTN_DESIGNER_CLOSE);
    btnStartOverPlayChainDesigner = &find<SuperTextButton>(*groupWindow, cards::BTN_DESIGNER_START_OVER);
    partUltimateTargetLoad = &find<SuperParticles>(*groupWindow, cards::PART_DESIGNER_TARGET_LOAD);
    lblPlayChainDesigner = &find<SuperLabel>(*groupWindow, cards::LBL_DESIGNER);
    lblPlayChainDesigner->setWrap(true);
    partUltimateTargetLoad->setVisible(false);
    partUltimateTargetLoad->setTouchable(Touchable::disabled);
    groupWindow->setTouchable(Touchable::childrenOnly);
    group->setTouchable(Touchable::childrenOnly);
    // The cells are laid out in the group's own units and drawn at half size; clickSource has to
    // convert when it places the particles outside the group.
    group->setScale(0.5f);
    group->setPosition(290, 140);
    // Starts closed. hide copes with a missing power host, so the designer can be constructed
    // before there is a level.
    hide();
}

ComponentPlayChainDesigner::~ComponentPlayChainDesigner() { releaseCells(); }

// For the paths that cannot work without a level: it throws rather than return null. hide asks the
// host directly instead, because it must also work without one.
tessaria::powers::PowerHost& ComponentPlayChainDesigner::level() const {
    tessaria::powers::PowerHost* power = host().getPowerHost();
    if (power == nullptr) throw std::logic_error("the play-chain designer needs the level's board");
    return *power;
}

// Gives views and models back, since the vectors hold plain pointers and free nothing themselves.
// The shared listener comes off each view first, as it belongs to this designer and must not stay
// on a cell that has been given back. Calling it with no cells does nothing.
void ComponentPlayChainDesigner::releaseCells() {
    for (auto* views : {&hexagonTargetViews, &hexagonSourceViews})
        for (HexagonView* view : *views) {
            view->removeListener(*sourceListener);
            view->free();
        }
    // The models return to the pool they came from, so cellContext must still be the one they were
    // created with. It is null until the first show, when there are no models either.
    if (cellContext != nullptr)
        for (auto* models : {&modelsForTargetViews, &modelsForSourceViews})
            for (Hexagon* model : *models) Hexagon::free(cellContext->getCellPool(), model);
    hexagonTargetViews.clear();
    hexagonSourceViews.clear();
    modelsForTargetViews.clear();
    modelsForSourceViews.clear();
}

// Adds one empty cell to the group. View and model are pushed together, so the same index finds
// both in their vectors; clickSource relies on this.
HexagonView& ComponentPlayChainDesigner::addCell(std::vector<HexagonView*>& views, std::vector<Hexagon*>& models,
                                                 float x, float y) {
    HexagonView* view = HexagonView::createHexagonView(*cellContext);
    Hexagon* model = Hexagon::createHexagon(cellContext->getCellPool());
    model->release();
    view->attach(model);
    group->addActor(*view);
    view->setPosition(x, y);
    views.push_back(view);
    models.push_back(model);
    return *view;
}

// Rows are built from x = 0 and then shifted as a whole. In a group 1000 wide, a row of 400 moves
// by 300; a row wider than the group moves left and sticks out equally on both sides.
void ComponentPlayChainDesigner::centreRow(const std::vector<HexagonView*>& views, float rowWidth) {
    const float shift = (group->getWidth() - rowWidth) / 2;
    for (HexagonView* view : views) view->moveBy(shift, 0);
}

void ComponentPlayChainDesigner::createTargetHexagons(const tessaria::boards::PlayChain& playChain) {
    const float gap = cellContext->playChainSettings().interHexagonGap;
    float x = 0;
    for (int i = 0; i < playChain.getChainSize(); ++i) {
        // Target cells take no presses: the design picks the slot that a source click fills.
        addCell(hexagonTargetViews, modelsForTargetViews, x, TARGET_Y).setTouchable(Touchable::disabled);
        x += D::width + gap;
    }
    // The loop adds a gap after the last cell too, which is not part of the row. With cells 100
    // wide and a gap of 10, three cells leave x at 330 and the row is 320 wide.
    centreRow(hexagonTargetViews, x - gap);
}

// Reads the sources from the design, so design.open must have run before.
void ComponentPlayChainDesigner::createSourceHexagons() {
    const float gap = cellContext->playChainSettings().interHexagonGap;
    float x = 0;
    for (int i = 0; i < design.getSourceCount(); ++i) {
        HexagonView& view = addCell(hexagonSourceViews, modelsForSourceViews, x, SOURCE_Y);
        // The model just added by addCell is the last in the vector.
        modelsForSourceViews.back()->take(design.getSource(i));
        view.addListener(*sourceListener);
        view.setTouchable(Touchable::enabled);
        x += D::width + gap;
    }
    centreRow(hexagonSourceViews, x - gap);
}

// Opens the designer on the level's chain, or calls onClose at once and shows nothing when the
// chain is past its first play. The caller thus gets its closing callback in that case too, and
// onDone is not called.
void ComponentPlayChainDesigner::show(tessaria::powers::Callback onDone, tessaria::powers::Callback onClose) {
    tessaria::powers::PowerHost& power = level();
    tessaria::boards::PlayChain& chain = power.getPlayChain();
    if (!chain.inFirstPlay()) {
        designerLog.error("the play chain cannot be designed once a scale of it is laid");
        if (onClose) onClose();
        return;
    }
    // Must precede the change of cellContext, because the old models go back to the pool of the
    // old context.
    releaseCells();
    cellContext = &power.getViewContext();
    design.open(chain);
    // Opening selects the first colour, as a click on it would.
    if (design.getSelected() != PlayChainDesign::NONE) playSound(cards::SOUND_DESIGNER_SELECT);
    createTargetHexagons(chain);
    createSourceHexagons();
    HudTouchListener::attach(*btnDonePlayChainDesigner, std::move(onDone));
    HudTouchListener::attach(*btnClosePlayChainDesigner, std::move(onClose));
    HudTouchListener::attach(*btnStartOverPlayChainDesigner, [this] { startOver(); });
    groupWindow->toFront();
    groupWindow->setPosition(960, 600, platform::gfx::Align::center);
    groupWindow->setVisible(true);
    // The cells have to exist by now; Done gets its first state here as well, from the freshly
    // opened design.
    refreshSources();
    refreshDone();
    displayed = true;
    power.getBoardView().setClickAllowed(false);
}

void ComponentPlayChainDesigner::hide() {
    displayed = false;
    groupWindow->setVisible(false);
    // Gives the board back the clicks that show took away. There may be no level yet, as when the
    // constructor calls this.
    if (tessaria::powers::PowerHost* power = host().getPowerHost()) power->getBoardView().setClickAllowed(true);
}

// One click can select a colour, place it, or do both, and then both sounds are played. A source
// without a colour is ignored, and without a placement the targets, particles and Done stay as
// they are.
void ComponentPlayChainDesigner::clickSource(int index) {
    if (design.getSource(index) == tessaria::boards::ScaleKind::NONE) return;
    const PlayChainDesign::Click click = design.clickSource(index);
    if (click.newlySelected) playSound(cards::SOUND_DESIGNER_SELECT);
    if (click.placedSlot == PlayChainDesign::NONE) return;
    const auto slot = static_cast<std::size_t>(click.placedSlot);
    modelsForTargetViews[slot]->take(design.getSlot(click.placedSlot));
    playSound(cards::SOUND_DESIGNER_PLACE);
    HexagonView& target = *hexagonTargetViews[slot];
    // The target's position is in the scaled group's units and is turned into those of the group's
    // parent. With no rotation and the origin at the corner, a cell at (200, 100) becomes (290 +
    // 100, 140 + 50) = (390, 190), and the effect goes to (420, 220).
    const platform::gfx::Vector2 at = group->localToParentCoordinates({target.getX(), target.getY()});
    partUltimateTargetLoad->setPosition(at.x + 30, at.y + 30);
    partUltimateTargetLoad->reset();
    partUltimateTargetLoad->start();
    partUltimateTargetLoad->setVisible(true);
    refreshSources();
    refreshDone();
}

// Empties the design first and then the target cells, since both refreshes read the design. The
// sources keep their cells and just get their look back.
void ComponentPlayChainDesigner::startOver() {
    design.startOver();
    for (Hexagon* model : modelsForTargetViews) model->release();
    refreshSources();
    refreshDone();
}

void ComponentPlayChainDesigner::refreshSources() {
    for (std::size_t i = 0; i < hexagonSourceViews.size(); ++i) {
        HexagonView& view = *hexagonSourceViews[i];
        const bool greyed = design.isGreyed(static_cast<int>(i));
        // Greying changes the look alone. The cell still takes presses, and the design decides
        // what such a click does.
        view.setAlpha(greyed ? GREYED_ALPHA : 1);
        view.setScale(1);
    }
}

// Done is dimmed and also closed to touch until the design is complete, so the button cannot run
// onDone with slots still open.
void ComponentPlayChainDesigner::refreshDone() {
    const bool complete = design.isComplete();
    btnDonePlayChainDesigner->setAlpha(complete ? 1 : GREYED_ALPHA);
    btnDonePlayChainDesigner->setTouchable(complete ? Touchable::enabled : Touchable::disabled);
}

// The design deals with the chain before showPrescience is called, so the display follows the
// designed chain. Completeness is not checked here; the Done button's state sees to that.
void ComponentPlayChainDesigner::loadPlayChain(tessaria::boards::PlayChain& playChain) {
    design.load(playChain);
    level().showPrescience();
}

} // namespace tessaria6::scenes::ui
