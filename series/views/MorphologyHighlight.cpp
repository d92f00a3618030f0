/*
 * Shows a copy of a chain's piece with one hexagon view per slot, first as plain shape layout and
 * then as a preview that follows the pointer over the board. Layout has two steps: arrange() walks
 * the links of the shape and writes a row and column into each view's cell, and adjust() turns
 * those into positions. In the preview, draw() drives everything: it passes a series of checks,
 * picks a target cell, arranges, starts glides and moves the particles along. The flags
 * updateRequested, waitUntilUpdate and heldBack carry state from update(), placedOnBoard() and
 * earlier frames into draw(). A chain has to be attached before the particles are created, because
 * those are made per view.
 */
#include "series/views/MorphologyHighlight.h"

#include "platform/app/Input.h"
#include "platform/app/Keys.h"
#include "platform/gfx/Align.h"
#include "platform/scene/Interpolation.h"
#include "series/boards/Utils.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <map>

namespace tessaria::views {

using boards::Hexagon;
using boards::PlayChainMorphology;
using platform::gfx::Vector2;
using platform::scene::Interpolation;
using zoltra::widgets::SuperWidget;
using D = HexagonView::Dimensions;

namespace {

// Inherits the whole layout behaviour and replaces only the drawing, so callers can attach and
// update it like another highlight without checking for null.
class EmptyHighlight final : public MorphologyHighlight {
public:
    using MorphologyHighlight::MorphologyHighlight;
    void draw(platform::gfx::SpriteBatch&, float) override {}
};

// Gives null both for a missing widget and for an actor that is not a particle effect, so one test
// at the caller covers both cases.
zoltra::widgets::SuperParticlesBase* particlesOf(SuperWidget* widget) {
    return widget != nullptr ? dynamic_cast<zoltra::widgets::SuperParticlesBase*>(&widget->actor()) : nullptr;
}

} // namespace

// ---- the base

MorphologyHighlight::~MorphologyHighlight() { MorphologyHighlight::free(); }

MorphologyHighlight& MorphologyHighlight::EMPTY(ViewContext& context) { return context.emptyMorphologyHighlight(); }

std::unique_ptr<MorphologyHighlight> MorphologyHighlight::createEmpty(ViewContext& context) {
    return std::make_unique<EmptyHighlight>(context);
}

// Builds one view per chain slot, and index i in hexagonViews stays slot i from here on. The call
// to free() is virtual, so in the preview it also gives up the locks of the effects made for the
// previous chain. Colours are not read here; update() takes them from the chain.
void MorphologyHighlight::attach(boards::PlayChain& chain) {
    free();
    playChain = &chain;
    for (int i = 0; i < chain.getChainSize(); ++i) {
        HexagonView* view = views.newEntry();
        // The copy lies over other actors, so it must not take touches meant for them.
        view->setTouchable(platform::scene::Touchable::disabled);
        hexagonViews.push_back(view);
        addActor(*view);
    }
    arrange();
    adjust();
}

void MorphologyHighlight::update() {
    if (playChain == nullptr) return;
    // The number of views stays as attach() made it; only what each cell shows is taken anew from
    // the chain.
    for (std::size_t i = 0; i < hexagonViews.size(); ++i)
        hexagonViews[i]->getHexagon()->take(playChain->getScaleKind(static_cast<int>(i)));
    arrange();
    adjust();
    setVisible(true);
}

void MorphologyHighlight::arrange() {
    if (playChain == nullptr) return;
    const PlayChainMorphology& m = playChain->getMorphology();
    // The default shape is recognised by its address, not by its contents. It gives a plain row
    // with columns two apart, so slots 0, 1 and 2 get columns 0, 2 and 4.
    if (&m != &PlayChainMorphology::DEFAULT) {
        arrange(m, 0, 0);
        return;
    }
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) {
        hexagonViews[i]->getHexagon()->setRow(0);
        hexagonViews[i]->getHexagon()->setCol(2 * static_cast<int>(i));
    }
}

// Each slot is placed relative to the one before it: rowCol starts at the given cell and is
// carried through the links in slot order, so the loop cannot be reordered or started in the
// middle.
void MorphologyHighlight::arrange(const PlayChainMorphology& m, int row, int col) {
    rowCol = {row, col};
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) {
        const int slot = static_cast<int>(i);
        // Slot 0 has no link leading to it. When the shape has fewer links than the piece needs,
        // rowCol stops changing and the remaining cells share the last place: with one link and
        // three views, slot 2 lands on slot 1.
        if (slot > 0 && slot - 1 < m.getLinkCount())
            PlayChainMorphology::transformRowCol(m.getLeftLink(slot - 1, slot), rowCol);
        hexagonViews[i]->getHexagon()->setRow(rowCol.getFirst());
        hexagonViews[i]->getHexagon()->setCol(rowCol.getSecond());
    }
}

// Converts rows and columns to positions, then shifts the piece so that its least x and least y
// become 0. For example, columns 0 and -1 first give x of 0 and minus one column step, and end as
// one step and 0. The starting minimum of 2000 has to be larger than the least coordinate of a
// piece for this to hold.
void MorphologyHighlight::adjust() {
    float minX = 2000, minY = 2000;
    for (HexagonView* view : hexagonViews) {
        const Hexagon* cell = view->getHexagon();
        view->setPosition(static_cast<float>(cell->getCol()) * (D::boxWidth + D::tw),
                          static_cast<float>(cell->getRow()) * D::boxHeightDiv2);
        minX = std::min(minX, view->getX());
        minY = std::min(minY, view->getY());
    }
    for (HexagonView* view : hexagonViews) view->moveBy(-minX, -minY);
}

// Views are handed back before the list forgets them, and the group is emptied last. Both attach()
// and the destructor come through here, so it has to cope with an empty list, where the loop
// simply does nothing.
void MorphologyHighlight::free() {
    for (HexagonView* view : hexagonViews) views.release(view);
    hexagonViews.clear();
    views.free();
    clear();
}

// ---- the preview

MorphologyHighlightOnBoard::MorphologyHighlightOnBoard(ViewContext& context, LockTable& locks)
    : MorphologyHighlight(context), context(context), locks(locks) {}

// The locks are given up while this class's own lists still exist; the base destructor then runs
// its own free() on a list that is already empty. The lock table is held by reference and has to
// outlive the preview.
MorphologyHighlightOnBoard::~MorphologyHighlightOnBoard() { MorphologyHighlightOnBoard::free(); }

void MorphologyHighlightOnBoard::attach(boards::PlayChain& chain) {
    MorphologyHighlight::attach(chain);
    // One empty entry per slot, filled by showRotationParticles() and read by glide().
    rotationParticles.assign(hexagonViews.size(), nullptr);
    waitUntilUpdate = false;
    heldBack = false;
}

// Unlike the base, this does not lay the piece out. It takes the new colours and leaves the
// placing to draw(), which first waits out the delay and then calls resync(). Each call starts the
// delay afresh.
void MorphologyHighlightOnBoard::update() {
    if (playChain == nullptr) return;
    for (std::size_t i = 0; i < hexagonViews.size(); ++i)
        hexagonViews[i]->getHexagon()->take(playChain->getScaleKind(static_cast<int>(i)));
    setVisible(true);
    delayForUpdate = RESYNC_DELAY;
    updateRequested = true;
}

// Hides the piece, the axis marker and the particles under the cells, and asks for a new resync.
// The effects are shown again by resync(), but the group itself becomes visible only through
// update().
void MorphologyHighlightOnBoard::clearLastHighlight() {
    setVisible(false);
    delayForUpdate = RESYNC_DELAY;
    updateRequested = true;
    if (partAxis != nullptr) partAxis->actor().setVisible(false);
    for (SuperWidget* below : partBelow)
        if (below != nullptr) below->actor().setVisible(false);
}

// Locked while the column's piece is still moving, or still on show there because the preview has
// not taken over yet. Both adjust() overloads that place the preview hide that piece, which is
// what ends the second case.
bool MorphologyHighlightOnBoard::isLocked() const {
    if (playChainView == nullptr) return false;
    const PlayChainViewMorphologyEntry& piece = playChainView->getCurrentPlayChainPlaceholder();
    // A piece held back in the column is in sight there: a click lays it where the pointer is.
    return piece.hasActions() || (piece.isVisible() && !heldBack);
}

// Serves only to tell whether the pointer has moved since heldAt was stored, so the raw window
// coordinates need no conversion.
std::optional<platform::gfx::Vector2> MorphologyHighlightOnBoard::pointer() const {
    const platform::app::Input* input = context.getInput();
    if (input == nullptr) return std::nullopt;
    return platform::gfx::Vector2{static_cast<float>(input->getX()), static_cast<float>(input->getY())};
}

// Moves the effects away instead of hiding them, so their visibility, which resync() switches on
// with a delay, is left alone. The next centre() call brings them back.
void MorphologyHighlightOnBoard::parkParticles() {
    if (partAxis != nullptr) partAxis->actor().setPosition(-500, -500);
    for (SuperWidget* below : partBelow)
        if (below != nullptr) below->actor().setPosition(-500, -500);
}

// Half the size is multiplied by the scale: a view at x 200, 100 wide and scaled by 0.5, has its
// centre at 200 + 50 * 0.5 = 225. The view's own coordinates are used unconverted, so the effect
// layer must share them with the preview group.
void MorphologyHighlightOnBoard::centre(SuperWidget& widget, const HexagonView& view) {
    widget.actor().setPosition(view.getX() + view.getWidth() / 2 * view.getScaleX(),
                               view.getY() + view.getHeight() / 2 * view.getScaleY());
}

void MorphologyHighlightOnBoard::placedOnBoard() {
    // Laid while held back, the piece was never over its cells here: no bursts where it is not.
    const bool shown = !heldBack;
    // The value of shown had to be read before this, since heldBack is about to change. Without a
    // pointer there is no position to compare later, so nothing is held back.
    if (const auto at = pointer()) {
        heldBack = true;
        heldAt = *at;
    }
    for (SuperWidget* below : partBelow)
        if (below != nullptr) below->actor().setVisible(false);
    if (!shown) return;
    // Bursts go to the leading cells only, up to the first hidden view or the first missing
    // effect.
    for (std::size_t i = 0; i < hexagonViews.size() && hexagonViews[i]->isVisible(); ++i) {
        if (i >= partPlaced.size() || partPlaced[i] == nullptr) break;
        centre(*partPlaced[i], *hexagonViews[i]);
        if (auto* particles = particlesOf(partPlaced[i])) {
            // The burst widgets are kept and reused for later pieces, so each is rewound before it
            // starts.
            particles->reset();
            particles->start();
        }
        partPlaced[i]->actor().setVisible(true);
    }
}

void MorphologyHighlightOnBoard::free() {
    MorphologyHighlight::free();
    // Releasing a lock runs the callback that playHeld() attached, which returns the widget to the
    // effect registry, so the widget pointers are dropped along with the locks. The value -1 means
    // no axis marker exists and lets createAxisParticles() make one again.
    if (lockAxis != -1) locks.release(lockAxis);
    lockAxis = -1;
    for (int id : partBelowLock) locks.release(id);
    partBelowLock.clear();
    partBelow.clear();
    for (int id : partPlacedLock) locks.release(id);
    partPlaced.clear();
    partPlacedLock.clear();
    partAxis = nullptr;
}

// ---- particles

void MorphologyHighlightOnBoard::placeOn(SuperWidget& widget, const HexagonView& view) {
    // The widget lives in another layer than the view, so position and scale are taken from the
    // stage.
    botLeft = view.localToStageCoordinates({0, 0});
    boards::Utils::getActorScale(static_cast<const platform::scene::Actor*>(&view), scale);
    platform::scene::Actor& actor = widget.actor();
    actor.setWidth(1);
    actor.setOrigin(platform::gfx::Align::center);
    // Puts the middle of the widget on the middle of the scaled cell. With a left edge at 100, a
    // view 80 wide, scale 0.5 and widget width 1, x is 100 - 0.5 + 20 = 119.5, which centres the
    // widget on 120.
    actor.setPosition(botLeft.x - actor.getWidth() / 2 + view.getWidth() / 2 * scale.x,
                      botLeft.y - actor.getHeight() / 2 + view.getHeight() / 2 * scale.y);
    actor.setScale(scale.x);
    actor.setTouchable(platform::scene::Touchable::disabled);
    // Raises the preview group, not the widget, among its siblings.
    toFront();
    if (auto* particles = particlesOf(&widget)) {
        particles->setScaleEffect(scale.x);
        particles->reset();
        particles->start();
    }
}

// Starts an effect that stays until its lock is released. It is placed on the view but begins
// hidden, and whoever needs it shows it later. The lock is added to locksOut even when no widget
// came back, so each call adds exactly one entry.
SuperWidget* MorphologyHighlightOnBoard::playHeld(SFX& sfx, SFX::ID id, platform::scene::Group& layer,
                                                  const HexagonView& view, std::vector<int>& locksOut) {
    const int lock = locks.obtain();
    SuperWidget* widget = sfx.act(
        id,
        [&](SuperWidget& w) {
            placeOn(w, view);
            w.actor().setVisible(false);
        },
        [](const platform::scene::Actions& a, platform::scene::Actor&) -> platform::scene::ActionPtr {
            // This action never finishes, so the effect gets no end of its own; the lock decides
            // how long it lasts.
            return a.forever(a.delay(1));
        },
        layer);
    // The callback keeps a reference to the registry, which therefore has to live at least as long
    // as the lock.
    locks.attach(lock, [&sfx, id, widget] {
        if (widget != nullptr) sfx.free(id, *widget);
    });
    locks.capture(lock);
    locksOut.push_back(lock);
    return widget;
}

// Does nothing without views or when a marker already exists, so repeated calls make one marker
// only. The local list is there because playHeld() hands out locks through a list; it always holds
// one entry afterwards.
void MorphologyHighlightOnBoard::createAxisParticles(SFX& sfx, platform::scene::Group& layer) {
    HexagonView* first = getFirstView();
    if (first == nullptr || lockAxis != -1) return;
    std::vector<int> lock;
    partAxis = playHeld(sfx, SFX::ID::MORPHOLOGY_AXIS, layer, *first, lock);
    lockAxis = lock.front();
}

// Meant to run once per attached chain: entries are appended, and draw() and placedOnBoard() match
// entry i with view i.
void MorphologyHighlightOnBoard::createBelowParticles(SFX& sfx, platform::scene::Group& layer) {
    for (HexagonView* view : hexagonViews) {
        // A lock is kept with its widget even when the effect is missing, so that the two lists
        // stay slot for slot; the missing widget is a null entry nobody draws.
        partBelow.push_back(playHeld(sfx, SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH, layer, *view, partBelowLock));
        partPlaced.push_back(
            playHeld(sfx, SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH_PLACED, layer, *view, partPlacedLock));
    }
}

// Skipped while a resync is pending, because the views are not yet where the piece will appear.
// The loop starts at slot 1 since slot 0 is the pivot and stays in place, so a piece of two cells
// gets one burst and a single cell none.
void MorphologyHighlightOnBoard::showRotationParticles(SFX& sfx, platform::scene::Group& layer) {
    if (updateRequested || hexagonViews.size() < 2) return;
    for (std::size_t i = 1; i < hexagonViews.size(); ++i) {
        const HexagonView& view = *hexagonViews[i];
        const int lock = locks.obtain();
        SuperWidget* widget = sfx.act(
            SFX::ID::MORPHOLOGY_ROTATION,
            [&](SuperWidget& w) {
                placeOn(w, view);
                if (auto* particles = particlesOf(&w)) {
                    const boards::Color c = view.getHexagon()->getScaleKind().getColor();
                    particles->colorize(platform::gfx::Color{c.r, c.g, c.b, 1});
                }
                const platform::scene::Actions a = context.actions();
                LockTable* table = &locks;
                // After 0.1 s the lock is released, which here only clears the slot's entry in
                // rotationParticles, so that glide() stops steering the burst. The effect itself
                // runs on under its own five second action.
                w.actor().addAction(a.sequence(a.delay(0.1f), a.run([table, lock] { table->release(lock); })));
            },
            [](const platform::scene::Actions& a, platform::scene::Actor&) -> platform::scene::ActionPtr {
                return a.delay(5);
            },
            layer);
        locks.attach(lock, [this, i] {
            if (i < rotationParticles.size()) rotationParticles[i] = nullptr;
        });
        locks.capture(lock);
        if (i < rotationParticles.size()) rotationParticles[i] = widget;
        toFront();
    }
}

// ---- drawing

void MorphologyHighlightOnBoard::act(float delta) {
    frameDelta = delta;
    MorphologyHighlight::act(delta);
}

void MorphologyHighlightOnBoard::tintBelow(const platform::gfx::Color& color) {
    // A null entry, left by a missing effect, is skipped through particlesOf().
    for (SuperWidget* below : partBelow)
        if (auto* particles = particlesOf(below)) particles->setColor(color);
}

void MorphologyHighlightOnBoard::outline(const platform::gfx::Color& color) {
    for (HexagonView* view : hexagonViews) {
        view->setOverlayColor(color);
        view->setOverlayDraw(ShaderActorDrawSimple::INSTANCE, sides);
    }
}

// Puts each view where the matching cell of the column's piece stands on the stage, so that the
// preview sets out from there when it glides to the board. If the two differ in length, only the
// slots they share are copied.
void MorphologyHighlightOnBoard::resync() {
    updateRequested = false;
    if (playChainView == nullptr) return;
    const auto& piece = playChainView->getCurrentPlayChainPlaceholder().getHexagonViews();
    for (std::size_t i = 0; i < hexagonViews.size() && i < piece.size(); ++i) {
        views.mimicInStage(*hexagonViews[i], *piece[i]);
        hexagonViews[i]->toFront();
    }
    outline(COLOR_OK);
    tintBelow(platform::gfx::Color{0, 1, 0, 1});
    const platform::scene::Actions a = context.actions();
    // The marker and the particles appear after 0.5 s, longer than the 0.3 s a glide takes, so
    // they do not show up while the piece is on its first way across.
    if (partAxis != nullptr) partAxis->actor().addAction(a.sequence(a.delay(0.5f), a.show()));
    for (SuperWidget* below : partBelow)
        if (below != nullptr) below->actor().addAction(a.sequence(a.delay(0.5f), a.show()));
}

// A cell counts only if it also has a view. Callers rely on this and use the view of the result
// without a further check.
const Hexagon* MorphologyHighlightOnBoard::anchorCell() const {
    if (board == nullptr) return nullptr;
    if (const Hexagon* origin = board->getHexagon(0, 0); Hexagon::isPresent(origin) && HexagonView::of(origin))
        return origin;
    for (const Hexagon* cell : board->getAllHexagons())
        if (Hexagon::isPresent(cell) && HexagonView::of(cell) != nullptr) return cell;
    return nullptr;
}

// Moves and scales the view over 0.3 s. A rotation burst still listed for the slot gets a move
// with the same duration and easing, so it travels along with its cell.
void MorphologyHighlightOnBoard::glide(HexagonView& view, std::size_t slot, Vector2 target, Vector2 targetScale) {
    const platform::scene::Actions a = context.actions();
    view.addAction(a.parallel(a.moveTo(target.x, target.y, 0.3f, Interpolation::pow2Out),
                              a.scaleTo(targetScale.x, targetScale.y, 0.3f)));
    if (slot < rotationParticles.size() && rotationParticles[slot] != nullptr)
        rotationParticles[slot]->actor().addAction(a.moveTo(target.x + view.getWidth() / 2,
                                                            target.y + view.getHeight() / 2, 0.3f,
                                                            Interpolation::pow2Out));
}

// Expects arrange() to have run from this same cell, because offsets are differences between slot
// and cell. For a cell at row 4, column 6 and a slot at row 5, column 7, the offset is one column
// step and one half box height; slot 0 lies exactly on the cell.
void MorphologyHighlightOnBoard::adjust(const Hexagon& cell) {
    const HexagonView* cellView = HexagonView::of(&cell);
    if (cellView == nullptr) return;
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) {
        HexagonView& view = *hexagonViews[i];
        const Hexagon* slot = view.getHexagon();
        // The mimicking writes straight into the view, so the view serves as scratch space: its
        // place is saved, the target is read off, and the old place is put back. Without the last
        // step the view would jump to the target instead of gliding there.
        const Vector2 position{view.getX(), view.getY()}, oldScale{view.getScaleX(), view.getScaleY()};
        views.mimicInStage(view, *cellView, static_cast<float>(slot->getCol() - cell.getCol()) * (D::boxWidth + D::tw),
                           static_cast<float>(slot->getRow() - cell.getRow()) * D::boxHeightDiv2);
        const Vector2 p{view.getX(), view.getY()}, s{view.getScaleX(), view.getScaleY()};
        view.setPosition(position.x, position.y);
        view.setScale(oldScale.x, oldScale.y);
        glide(view, i, p, s);
    }
    // The preview now shows the piece, so the column's copy is hidden to avoid showing it twice.
    if (playChainView != nullptr) playChainView->getCurrentPlayChainPlaceholder().setVisible(false);
}

// Lets the piece follow a stage point instead of a cell. The anchor cell supplies only the scale
// and the geometry; the result is then shifted to the pointer.
void MorphologyHighlightOnBoard::adjust(float x, float y) {
    const Hexagon* anchorHexagon = anchorCell();
    HexagonView* first = getFirstView();
    if (anchorHexagon == nullptr || first == nullptr) return;
    const HexagonView& cv = *HexagonView::of(anchorHexagon);
    // The first cell is centred on the pointer in x and starts 15 % of its height below it. With a
    // cell of 100 by 100 at scale 1, the point (500, 600) gives (450, 585).
    const Vector2 anchor{x - D::width * first->getScaleX() / 2, y - D::height * first->getScaleY() * 0.15f};
    const Vector2 corner = cv.localToStageCoordinates({0, 0});
    const Hexagon* origin = first->getHexagon();
    for (std::size_t i = 0; i < hexagonViews.size(); ++i) {
        HexagonView& view = *hexagonViews[i];
        const Hexagon* slot = view.getHexagon();
        const Vector2 position{view.getX(), view.getY()}, oldScale{view.getScaleX(), view.getScaleY()};
        // Offsets are measured from the first slot, so it gets offset 0 and, after the shift from
        // corner to anchor, lands exactly on the anchor.
        views.mimicInStage(view, cv, static_cast<float>(slot->getCol() - origin->getCol()) * (D::boxWidth + D::tw),
                           static_cast<float>(slot->getRow() - origin->getRow()) * D::boxHeightDiv2);
        const Vector2 p{view.getX() - corner.x + anchor.x, view.getY() - corner.y + anchor.y};
        const Vector2 s{view.getScaleX(), view.getScaleY()};
        view.setPosition(position.x, position.y);
        view.setScale(oldScale.x, oldScale.y);
        glide(view, i, p, s);
    }
    if (playChainView != nullptr) playChainView->getCurrentPlayChainPlaceholder().setVisible(false);
}

// The checks below run in a fixed order, and each early return leaves the preview undrawn for that
// frame. The show permission refuses until one is set, so nothing appears before
// setShowPermission() is called.
void MorphologyHighlightOnBoard::draw(platform::gfx::SpriteBatch& batch, float parentAlpha) {
    if (playChain == nullptr || board == nullptr || boardView == nullptr) return;
    if (heldBack) {
        const auto at = pointer();
        // Exact comparison works here, since both sides come from whole window coordinates
        // converted in the same way.
        if (at && at->x == heldAt.x && at->y == heldAt.y) {
            // Shown again from the column, as after a suppression, once the pointer moves.
            waitUntilUpdate = true;
            parkParticles();
            return;
        }
        heldBack = false;
    }
    if (!canShowScales()) {
        waitUntilUpdate = true;
        parkParticles();
        return;
    }
    // Once a suppression ends, a single resync is requested. The delay is not reset here: if it
    // had already run out, the resync happens in this same frame, and if update() renewed it
    // meanwhile, the full wait applies.
    if (waitUntilUpdate) {
        updateRequested = true;
        waitUntilUpdate = false;
    }
    if (boardView->getTouchable() == platform::scene::Touchable::disabled) return;
    if (playChainView != nullptr && playChainView->getCurrentPlayChainPlaceholder().hasActions()) return;
    // Only frames that get past the checks above count towards the delay. With frames of 0.125 s
    // it goes from 0.3 to 0.175, 0.05 and -0.075, so the third frame resyncs.
    if (updateRequested) {
        delayForUpdate -= frameDelta;
        if (delayForUpdate >= 0) return;
        resync();
    }
    const platform::app::Input* input = context.getInput();
    Hexagon* target = boardView->getHoveredHexagon();
    // Over the discard area, or with the left shift key held, the piece stays at the last hovered
    // cell instead of following the current one.
    if (hoverHighlight != nullptr &&
        (hoverHighlight->mouseInDiscardArea() || (input != nullptr && input->isKeyPressed(platform::app::Key::ShiftLeft))))
        target = hoverHighlight->getLastHoveredHexagon();
    const PlayChainMorphology& morphology = playChain->getMorphology();
    if (Hexagon::isPresent(target)) {
        for (HexagonView* view : hexagonViews) {
            view->setColor(platform::gfx::Color::WHITE);
            view->getHexagon()->setVisible(true);
        }
        outline(COLOR_OK);
        tintBelow(platform::gfx::Color{0, 1, 0, 1});
        arrange(morphology, target->getRow(), target->getCol());
        adjust(*target);
        // The check decides the colours only; a piece that does not fit is still snapped to the
        // cell. The permitted colours were set first and are overwritten here.
        if (!HoverHighlight::canPlayOnHexagon(*board, target)) {
            outline(COLOR_MISMATCH);
            tintBelow(platform::gfx::Color{1, 0, 0, 1});
        }
    } else {
        // No cell is hovered, so the shape is laid out from the anchor cell and then carried to
        // the pointer in the mismatch colours. Without an input it keeps its place.
        const Hexagon* c = anchorCell();
        if (c == nullptr) return;
        arrange(morphology, c->getRow(), c->getCol());
        for (HexagonView* view : hexagonViews) view->setColor(platform::gfx::Color::WHITE);
        outline(COLOR_MISMATCH);
        tintBelow(platform::gfx::Color{1, 0, 0, 1});
        if (input != nullptr) {
            // The window position goes through local coordinates to reach stage coordinates, which
            // adjust(x, y) expects. The clamp then holds the piece in its band: a stage y of 100
            // is treated as 292.
            v = screenToLocalCoordinates({static_cast<float>(input->getX()), static_cast<float>(input->getY())});
            v = localToStageCoordinates(v);
            adjust(v.x, std::clamp(v.y, POINTER_MIN_Y, POINTER_MAX_Y));
        }
    }
    // The particles are set on the views' present positions, not on their targets, so they keep up
    // with the glide frame by frame.
    for (std::size_t i = 0; i < hexagonViews.size() && hexagonViews[i]->isVisible() && i < partBelow.size(); ++i)
        if (partBelow[i] != nullptr) centre(*partBelow[i], *hexagonViews[i]);
    toFront();
    if (partAxis != nullptr && getFirstView() != nullptr) {
        centre(*partAxis, *getFirstView());
        partAxis->actor().toFront();
    }
    Group::draw(batch, parentAlpha);
}

} // namespace tessaria::views
