/*
 * Keeps one pooled cell view per present board cell, both as a child of the group and in
 * hexagonViews, and turns clicks into one remembered cell. attach builds the views from the board;
 * the row and column methods add or free views at the edge and keep rows and cols in step, since
 * the fit scale is computed from those counts. The cell views share one click listener, which a
 * bypass listener replaces on each of them until it is cancelled.
 */
#include "series/views/BoardView.h"

#include "platform/app/Input.h"
#include "platform/app/Keys.h"
#include "platform/scene/InputEvent.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <stdexcept>

namespace tessaria::views {

using boards::Hexagon;
using D = HexagonView::Dimensions;

BoardView::BoardView(ViewContext& context) : context(context) {}

BoardView::~BoardView() { releaseViews(); }

// Returning true while clicks are off claims the touch without recording it; a recorded click
// returns false and so is not claimed.
bool BoardView::ClickListener::touchDown(platform::scene::InputEvent& event, float, float, int, int button) {
    if (!owner.context.isClickAllowed()) return true;
    if (button != platform::app::Buttons::LEFT) return false;
    // The listener is shared by the cell views, so the actor it was called for tells which cell
    // was clicked.
    auto* view = dynamic_cast<HexagonView*>(event.getListenerActor());
    if (view != nullptr && view->getHexagon() != nullptr) owner.lastClickedHexagon = view->getHexagon();
    return false;
}

bool BoardView::isClickAllowed() const { return context.isClickAllowed(); }
void BoardView::setClickAllowed(bool allowed) { context.setClickAllowed(allowed); }

// One row step is only half a box height. With the offset at zero, the cell at row 2, column 1
// stands at x = 96.99899, y = 113.99154.
void BoardView::place(HexagonView& view, const Hexagon& hexagon) const {
    view.setPosition(hexagonOffset.x + static_cast<float>(hexagon.getCol()) * (D::boxWidth + D::tw),
                     hexagonOffset.y + static_cast<float>(hexagon.getRow()) * D::boxHeightDiv2);
}

void BoardView::addView(Hexagon& hexagon, platform::scene::EventListener& listener) {
    HexagonView* view = HexagonView::createHexagonView(context);
    hexagonViews.push_back(view);
    addActor(*view);
    view->attach(&hexagon);
    place(*view, hexagon);
    view->addListener(listener);
}

void BoardView::releaseViews() {
    for (HexagonView* view : hexagonViews) view->free();
    hexagonViews.clear();
}

void BoardView::attach(boards::Board& board) {
    releaseViews();
    clear();
    rows = board.getRows();
    cols = board.getCols();
    hexagonViews.reserve(board.getAllHexagons().size());
    for (Hexagon* hexagon : board.getAllHexagons())
        if (Hexagon::isPresent(hexagon)) addView(*hexagon, hexagonInputListener);
}

void BoardView::addRowTop(boards::Board& board) {
    // While a click mode runs, new cells must get its listener too, because
    // cancelBypassInputListener later swaps that listener out on every view.
    platform::scene::EventListener& listener =
        bypassedHexagonInputListener != nullptr ? *bypassedHexagonInputListener : hexagonInputListener;
    // The board has already grown here, so its last row is the new one.
    for (int j = 0; j < board.getCols(); ++j)
        if (Hexagon* h = board.getHexagon(board.getRows() - 1, j); Hexagon::isPresent(h)) addView(*h, listener);
    ++rows;
}

void BoardView::addColumnRight(boards::Board& board) {
    platform::scene::EventListener& listener =
        bypassedHexagonInputListener != nullptr ? *bypassedHexagonInputListener : hexagonInputListener;
    for (int i = 0; i < board.getRows(); ++i)
        if (Hexagon* h = board.getHexagon(i, board.getCols() - 1); Hexagon::isPresent(h)) addView(*h, listener);
    ++cols;
}

void BoardView::removeView(Hexagon* hexagon) {
    if (!Hexagon::isPresent(hexagon)) return;
    HexagonView* view = HexagonView::of(hexagon);
    const auto it = std::find(hexagonViews.begin(), hexagonViews.end(), view);
    // Only views in this board view's own list are freed; a view bound to the cell by another
    // owner is left alone.
    if (view == nullptr || it == hexagonViews.end()) return;
    hexagonViews.erase(it);
    view->free();
}

void BoardView::removeRowTop(boards::Board& board) {
    // The board must still hold the row at this point, as the views are found through its cells.
    for (int j = 0; j < board.getCols(); ++j) removeView(board.getHexagon(board.getRows() - 1, j));
    --rows;
}

void BoardView::removeColumnRight(boards::Board& board) {
    for (int i = 0; i < board.getRows(); ++i) removeView(board.getHexagon(i, board.getCols() - 1));
    --cols;
}

float BoardView::getHexagonAreaWidth() const {
    // Each column takes a box and one tw, and a last tw closes the right edge: 3 columns make 3
    // boxes and 4 tw.
    return static_cast<float>(cols) * D::boxWidth + static_cast<float>(cols + 1) * D::tw;
}

// Successive rows are half a height apart: 9 rows reach 10 halves, or 5 full heights.
float BoardView::getHexagonAreaHeight() const { return static_cast<float>(rows + 1) * 0.5f * D::height; }

float BoardView::fitScale(float maxHeight) const {
    // The default infinite width limit gives an infinite ratio and drops out. An area 1100 high
    // fitted to 550 gives 0.5; one 400 high would give 1.375 and is held at 1.
    return std::min({maxHeight / getHexagonAreaHeight(), widthLimit / getHexagonAreaWidth(), 1.0f});
}

void BoardView::autoScale(float maxHeight) {
    const float scale = fitScale(maxHeight);
    setScale(scale, scale);
}

void BoardView::autoScaleSmooth(bool compact) {
    setOrigin(getWidth() / 2, getHeight() / 2);
    // Worked out now, not when the animation starts, so rows or columns added in between do not
    // change the target.
    const float scale = fitScale(compact ? COMPACT_HEIGHT : FULL_HEIGHT);
    const platform::scene::Actions a = context.actions();
    addAction(a.after(a.sequence(a.delay(0.1f), a.scaleTo(scale, scale, 0.5f))));
}

Hexagon* BoardView::getHoveredHexagon() {
    const platform::app::Input* input = context.getInput();
    if (input == nullptr || getStage() == nullptr) return nullptr;
    localV = screenToLocalCoordinates({static_cast<float>(input->getX()), static_cast<float>(input->getY())});
    // The first view hit in list order wins. The hit test is asked with touchable set, so views
    // with touch switched off are not found.
    for (HexagonView* view : hexagonViews) {
        descendantV = view->parentToLocalCoordinates(localV);
        if (view->hit(descendantV.x, descendantV.y, true) != nullptr) return view->getHexagon();
    }
    return nullptr;
}

void BoardView::bypassInputListener(platform::scene::EventListener& listener) {
    // Checked before any view is changed, so a refused call leaves the listeners as they were.
    if (bypassedHexagonInputListener != nullptr)
        throw std::logic_error("a click mode's listener is already in place of the cell clicks");
    bypassedHexagonInputListener = &listener;
    for (HexagonView* view : hexagonViews) {
        view->removeListener(hexagonInputListener);
        view->addListener(listener);
    }
}

void BoardView::cancelBypassInputListener() {
    if (bypassedHexagonInputListener == nullptr)
        throw std::logic_error("no click mode's listener is in place of the cell clicks");
    for (HexagonView* view : hexagonViews) {
        view->removeListener(*bypassedHexagonInputListener);
        view->addListener(hexagonInputListener);
    }
    // Cleared last, since the loop above removes the listener through this pointer.
    bypassedHexagonInputListener = nullptr;
}

void BoardView::free() {
    releaseViews();
    clear();
}

void BoardView::dispose() {
    free();
    remove();
}

} // namespace tessaria::views
