// Cells that move: settling falls, column shifts, swaps and the single-click refills.

#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsAnimatedParts.h"

#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "series/decorations/headless/DecorationSounds.h"
#include "series/decorations/headless/DecorationsModel.h"
#include "series/views/BoardView.h"
#include "series/views/SFXActions.h"
#include "series/views/ViewContext.h"

#include <cassert>

namespace tessaria::decorations {

using namespace parts;

namespace {

// A widget of a size, centred, in front, untouchable, at a uniform scale.
void prepare(Actor& e, float width, float height, float scale) {
    e.setSize(width, height);
    e.setOrigin(width / 2, height / 2);
    e.toFront();
    e.setScale(scale);
    e.setTouchable(Touchable::disabled);
}

// The trail of a falling content and the puff where it lands. The trail runs 0.3 s whatever the
// fall's duration; the puff shows when it arrives, at the lower edge of the destination (at its
// upper edge for a content going up).
void fallParticles(const DecorationsAnimated& owner, const Decorations::Views& v, Group& layer, Color colour,
                   Vector2 from, Vector2 to, const HexagonView& surrogate, Vector2 scale, bool inverted,
                   bool puffAtTop) {
    const Actions a = owner.actions();
    owner.act(v.sfx, inverted ? ID::FALLING_TILE_INVERTED : ID::FALLING_TILE, [&](SuperWidget& w) {
        Actor& e = w.actor();
        prepare(e, 1, 1, scale.x);
        // The offset of 30 across and 60 up is in unscaled cell units, so it shrinks with the
        // board: at scale 0.5 the trail runs 15 and 30 from the content's corner. The move below
        // uses the same offset, which keeps the trail parallel to the fall.
        e.setPosition(from.x + 30 * scale.x, from.y + 60 * scale.y);
        e.addAction(a.moveTo(to.x + 30 * scale.x, to.y + 60 * scale.y, 0.3f, Interpolation::pow2In));
        DecorationsAnimated::startParticles(w, scale.x, false);
        e.setVisible(true);
        e.setColor(colour);
        DecorationsAnimated::startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    // The puff sits at half the cell's width and 5 scaled units above its lower edge. With scale
    // 1, height 100 and to.y 200, y is 205, or 305 with puffAtTop.
    const float x = to.x + surrogate.getWidth() * scale.x / 2;
    const float y = to.y + 5 * scale.y + (puffAtTop ? surrogate.getHeight() * scale.y : 0);
    owner.act(v.sfx, ID::FALLING_TILE_LANDED, [&](SuperWidget& w) {
        Actor& e = w.actor();
        prepare(e, 1, 1, scale.x);
        e.setPosition(x, y);
        DecorationsAnimated::startParticles(w, scale.x, false);
        e.setColor(Color::WHITE);
        e.setVisible(false);
        // The widget already stands at x, y, so this move shifts nothing and serves as a 0.3 s
        // wait, the time the trail takes. Only then is the hidden puff started and shown. The
        // closing delay keeps the sequence running for two more seconds.
        e.addAction(a.sequence(a.moveTo(x, y, 0.3f, Interpolation::pow2In), a.run([&w] {
                                   DecorationsAnimated::startParticles(w, w.actor().getScaleX());
                                   w.actor().setVisible(true);
                               }),
                               a.delay(2)));
    }, SFXActions::holdClean, layer);
}

} // namespace

// ---- settling falls

void DecorationsAnimated::AnimatedFall::run(const Views& v, const boards::Stabilizer::GravityStabilizer& stabilizer,
                                            float duration, float delay, Callback onDone) {
    // The stabilizer has already moved the contents in the model, so each fall is played backwards
    // from the result: the destination's content is saved, a surrogate carries it from the
    // source's place, and the cell stays empty until the surrogate lands. onDone goes into every
    // lock made here, so it runs once per recorded fall and once per dropped token, and not at all
    // when both records are empty. A caller that waits for the whole settling must count with
    // that.
    Group& layer = *v.layer;
    const Actions a = owner.actions();
    boards::HexagonPool& pool = owner.getContext().getCellPool();
    if (!stabilizer.getFallRecord().empty()) owner.playSound(DecorationSounds::SETTLE);
    for (const auto& fall : stabilizer.getFallRecord()) {
        Hexagon& to = *fall.second;
        // The saved copy comes from the cell pool and belongs to this fall until the lock's
        // callback copies it back and frees it into the same pool.
        Hexagon* saved = saveContent(pool, to);
        HexagonView& toView = viewOf(to);
        HexagonView& s = owner.surrogate(views, layer, to, toView);
        // The surrogate is created over the destination, so its position is read now as the
        // target. mimicInStage then puts it over the source, and the second reading is the start.
        // Swapping these steps would lose one of the two points.
        const Vector2 target{s.getX(), s.getY()};
        views.mimicInStage(s, viewOf(*fall.first));
        const Vector2 start{s.getX(), s.getY()};
        // This must follow saveContent and surrogate, which both still need the content. The real
        // cell then shows just its base while the content is in the air.
        to.release();
        toView.drawFlags = HexagonView::DrawFlags::base;
        // With no scale in the copy, what falls is a token alone, so only the glyph is drawn and
        // no second cell seems to travel along.
        if (!s.getHexagon()->isTaken()) s.drawFlags = HexagonView::DrawFlags::glyph;
        const std::int32_t lock = owner.join([this, &s, &to, &toView, saved, &pool, onDone] {
            // The surrogate gets its full drawing back before it is handed in, and the cell gets
            // its content before its view shows everything again. onDone comes last, so the caller
            // finds the cell restored.
            s.drawFlags = HexagonView::DrawFlags::all;
            views.release(&s);
            to.copy(*saved);
            toView.drawFlags = HexagonView::DrawFlags::all;
            Hexagon::free(pool, saved);
            onDone();
        });
        owner.getLocks().capture(lock);
        s.addAction(a.sequence(a.delay(delay), a.moveTo(target.x, target.y, duration, Interpolation::pow2In),
                               owner.releasing(lock)));
        const Vector2 scale = stageScale(toView);
        // Stage y grows upwards: a start at 300 and a target at 100 is a fall down, which takes
        // the normal trail and a puff at the lower edge. Anything else takes the inverted trail
        // and a puff at the upper edge.
        const bool down = target.y < start.y;
        fallParticles(owner, v, layer, colorOf(s.getHexagon()->getScaleKind()), start, target, s, scale, !down, !down);
    }
    // The two records are read in parallel by index: the cell gives the place and the look, its
    // clone gives the token that fell off. The loop is bounded by the clones, so there must be at
    // least as many cells as clones.
    const auto& dropped = stabilizer.getFallFromBoardRecord();
    const auto& copies = stabilizer.getFallFromBoardRecordCloned();
    const views::BoardView* board = v.boardView;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        HexagonView& s = owner.surrogate(views, layer, *dropped[i], viewOf(*dropped[i]));
        // The end lies under the visible lower edge of a board that is scaled about its middle.
        // With board y 200, area height 800, scale 0.5 and a cell 100 high: 200 + 800 * 0.5 * 0.5
        // - 0.5 * 200 = 300. Without a board view the token stays where it is, but the sequence
        // still takes its time and releases the lock.
        const float endY = board == nullptr ? s.getY()
                                            : board->getY() + board->getHexagonAreaHeight() * (1 - board->getScaleY()) * 0.5f -
                                                  board->getScaleY() * (s.getHeight() + 100);
        assert(copies[i]->getTrigger() != Trigger::DEFAULT && "a dropped-off token is a token");
        s.getHexagon()->setTrigger(copies[i]->getTrigger());
        s.drawFlags = HexagonView::DrawFlags::glyph;
        // The callback fires after run has returned, so it keeps the layer's address and its own
        // copy of the views instead of the reference v.
        Group* layerPointer = &layer;
        const Views copy = v;
        const std::int32_t lock = owner.join([this, &s, layerPointer, copy, onDone] {
            Group& l = *layerPointer;
            // Place and scale are read from the surrogate when it arrives, so the splash and the
            // skull appear where the token ended. This has to happen before the surrogate is
            // released below.
            const Vector2 botLeft = stagePosition(s);
            const Vector2 scale = stageScale(s);
            const float w = s.getWidth() * scale.x / 2;
            const float h = s.getHeight() * scale.y / 2;
            owner.act(copy.sfx, ID::LAVA_SPLASH, [&](SuperWidget& widget) {
                Actor& e = widget.actor();
                prepare(e, 1, 1, scale.x);
                e.setPosition(botLeft.x, botLeft.y);
                e.moveBy(w, h);
                startParticles(widget, scale.x);
            }, SFXActions::hold, l);
            owner.act(copy.sfx, ID::TRIGGER_SKULL, [&](SuperWidget& widget) {
                Actor& e = widget.actor();
                e.setOrigin(e.getWidth() / 2, e.getHeight() / 2);
                // The skull keeps its own size. Taking off half of it here and adding half the
                // cell with moveBy centres it: a skull 40 wide in a cell 60 wide at scale 1 starts
                // 10 to the right of the cell's left edge.
                e.setPosition(botLeft.x - e.getWidth() / 2, botLeft.y - e.getHeight() / 2);
                e.toFront();
                e.setScale(scale.x);
                e.setTouchable(Touchable::disabled);
                e.setVisible(false);
                e.moveBy(w, h);
                if (auto* skull = dynamic_cast<zoltra::widgets::SuperImage*>(&widget))
                    owner.explodeSkull(l, *skull, e.getY(), scale, 0);
                owner.playSound(DecorationSounds::SKULL_BURST);
            }, [](const Actions& actions, Actor&) { return ActionPtr(actions.delay(5)); }, l);
            owner.shakeActor(l);
            s.drawFlags = HexagonView::DrawFlags::all;
            views.release(&s);
            onDone();
        });
        owner.getLocks().capture(lock);
        s.addAction(a.sequence(a.delay(delay), a.moveTo(s.getX(), endY, duration, Interpolation::pow2In),
                               owner.releasing(lock)));
    }
}

// Plays groups that sank as a whole, each cell with its own surrogate and lock, in the same save,
// empty, move and restore order as the single falls. onDone runs once for every cell of a moving
// group and once for every group that did not move.
void DecorationsAnimated::AnimatedFallGroup::run(const Views& v,
                                                 const boards::Stabilizer::GravityGroupStabilizer& stabilizer,
                                                 boards::Board& board, float duration, float delay, Callback onDone) {
    Group& layer = *v.layer;
    const Actions a = owner.actions();
    boards::HexagonPool& pool = owner.getContext().getCellPool();
    bool sounded = false;
    for (const auto& group : stabilizer.getGroups()) {
        if (group.getDescendCount() == 0) {
            // A group that stayed put has no lock to wait for, so the layer itself carries the
            // delay and the call. onDone thus still comes from an action and not from inside run.
            layer.addAction(a.sequence(a.delay(delay), a.run(onDone)));
            continue;
        }
        // The sound plays once, with the first group that really descends, however many groups
        // follow.
        if (!sounded) owner.playSound(DecorationSounds::GROUP_FALL);
        sounded = true;
        for (Hexagon* h : group.getGroup()) {
            // The content now in h came from the cell getDescendCount() places above it in the
            // same column, so that is where the surrogate starts.
            const Hexagon* start =
                board.getHexagon(boards::Cells::above(h->getRow(), group.getDescendCount()), h->getCol());
            Hexagon* saved = saveContent(pool, *h);
            HexagonView& view = viewOf(*h);
            HexagonView& s = owner.surrogate(views, layer, *h, view);
            const Vector2 target{s.getX(), s.getY()};
            // If there is no such cell, the surrogate keeps its place over the target. Its move
            // then covers no distance but still lasts the full duration, so the lock is released
            // on time.
            if (Hexagon::isPresent(start)) views.mimicInStage(s, viewOf(*start));
            h->release();
            view.drawFlags = HexagonView::DrawFlags::base;
            const std::int32_t lock = owner.join([this, &s, h, &view, saved, &pool, onDone] {
                views.release(&s);
                h->copy(*saved);
                view.drawFlags = HexagonView::DrawFlags::all;
                Hexagon::free(pool, saved);
                onDone();
            });
            owner.getLocks().capture(lock);
            s.addAction(a.sequence(a.delay(delay), a.moveTo(target.x, target.y, duration, Interpolation::pow2In),
                                   owner.releasing(lock)));
        }
    }
}

// ---- column shifts

void DecorationsAnimated::AnimatedMoveColumn::run(const Views& v, std::span<Hexagon* const> column,
                                                  const boards::Board& board, float duration, float delay,
                                                  Callback onDone) {
    // The sign of rowStep gives the direction, here for the sound and below for the destination
    // row. The look of each moving cell comes from the column's entry h, its start and end from
    // the board's cells. onDone runs once for each entry that slides.
    Group& layer = *v.layer;
    const Actions a = owner.actions();
    owner.playSound(rowStep > 0 ? DecorationSounds::SHIFT_UP : DecorationSounds::SHIFT_DOWN);
    for (const Hexagon* h : column) {
        // Entries whose step would leave the board are skipped before any lock is made, so they
        // neither move nor call onDone. The assert below relies on this filter.
        if (!DecorationsModel::slidesOnBoard(h->getRow(), rowStep, board.getRows())) continue;
        const Hexagon* from = board.getHexagon(h->getRow(), h->getCol());
        Hexagon* to = board.getHexagon(h->getRow() + rowStep, h->getCol());
        assert(Hexagon::isPresent(to) && Hexagon::isPresent(from) && "a column slides between cells");
        HexagonView& toView = viewOf(*to);
        HexagonView& s = owner.surrogate(views, layer, *h, toView);
        const Vector2 target{s.getX(), s.getY()};
        views.mimicInStage(s, viewOf(*from));
        // The destination's view is hidden completely, not cut down to its base, because the
        // surrogate brings a whole cell with it. The callback turns the view on again in the same
        // step that returns the surrogate.
        toView.drawFlags = HexagonView::DrawFlags::none;
        const std::int32_t lock = owner.join([this, &s, &toView, onDone] {
            views.release(&s);
            toView.drawFlags = HexagonView::DrawFlags::all;
            onDone();
        });
        owner.getLocks().capture(lock);
        s.addAction(a.sequence(a.delay(delay), a.moveTo(target.x, target.y, duration), owner.releasing(lock)));
        // An invisible cell still slides and releases its lock, it just gets no flash. The check
        // therefore has to stay after the action with the lock.
        if (!h->isVisible()) continue;
        owner.act(v.sfx, ID::HEXAGON_BASE, [&](SuperWidget& w) {
            Actor& e = w.actor();
            e.setSize(s.getWidth(), s.getHeight());
            e.setPosition(s.getX(), s.getY());
            e.toFront();
            e.setScale(s.getScaleX());
            e.setTouchable(Touchable::disabled);
            e.setVisible(true);
            e.setAlpha(1);
            // The flash travels to the same target as the cell while it flickers: 1, 0 and 1 again
            // in steps of 0.05 s, then a fade of 0.5 s, 0.65 s in all.
            e.addAction(a.parallel(a.moveTo(target.x, target.y, duration),
                                   a.sequence(a.alpha(1, 0.05f), a.alpha(0, 0.05f), a.alpha(1, 0.05f),
                                              a.alpha(0, 0.5f))));
        }, [](const Actions& actions, Actor&) { return ActionPtr(actions.delay(5)); }, layer);
    }
}

// Plays an arrow that leaves its cell by one cell height while it fades, with a burst moving
// beside it. It takes no lock and has no callback, so nothing waits for it. The surrogate is never
// animated: it supplies place, scale and size and goes back at the end.
void DecorationsAnimated::AnimatedGhostArrow::run(const Views& v, const Hexagon& hexagon, Trigger arrow) {
    Group& layer = *v.layer;
    const HexagonView& view = viewOf(hexagon);
    HexagonView& s = owner.surrogate(views, layer, hexagon, view);
    const Vector2 botLeft = stagePosition(s);
    const Vector2 scale = stageScale(s);
    const float h = s.getHeight() * scale.y;
    // Any trigger other than ARROW_DOWN counts as up. For a cell 100 high at scale 0.5, h * dir is
    // -50 for a down arrow and 50 otherwise.
    const float dir = arrow == Trigger::ARROW_DOWN ? -1.0f : 1.0f;
    const Actions a = owner.actions();
    SuperWidget* burst = owner.act(v.sfx, ID::TRIGGER_ACTIVATED, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        placeOnCell(e, botLeft, scale, view);
        startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    const float sw = s.getWidth();
    const float sh = s.getHeight();
    owner.act(v.sfx, arrow == Trigger::ARROW_DOWN ? ID::TRIGGER_ARROW_DOWN : ID::TRIGGER_ARROW_UP, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.toFront();
        e.setScale(scale.x);
        e.setTouchable(Touchable::disabled);
        const float x0 = botLeft.x + (sw - e.getWidth()) / 2 * scale.x;
        const float y0 = botLeft.y + (sh - e.getHeight()) / 2 * scale.y;
        e.setPosition(x0, y0);
        e.addAction(a.sequence(a.alpha(1), a.parallel(a.moveTo(x0, y0 + h * dir, 0.3f), a.alpha(0, 0.3f))));
    }, SFXActions::hold, layer);
    // act can return null, so the burst is checked before it is sent the same way and for the same
    // 0.3 s as the arrow.
    if (burst != nullptr) burst->actor().addAction(a.moveBy(0, h * dir, 0.3f));
    views.release(&s);
}

// ---- swaps

void DecorationsAnimated::AnimatedSwap::runStart(const Views& v, const Hexagon& hexagon) {
    // The mark, its lasting glow and the effects set they came from stay in members until
    // runCancel. Where asserts are compiled out, the next line takes an old mark down first, so
    // its surrogate is not lost when the pointer is overwritten.
    assert(highlightHexagon == nullptr && "one swap mark at a time");
    if (highlightHexagon != nullptr) runCancel(v);
    Group& layer = *v.layer;
    owner.playSound(DecorationSounds::SWAP_PICK);
    const HexagonView& view = viewOf(hexagon);
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    HexagonView& mark = owner.surrogate(views, layer, hexagon, view);
    mark.toFront();
    placeOnCell(mark, botLeft, scale, view, {-0.49f, -0.5f});
    mark.setScale(1.1f * scale.x);
    highlightHexagon = &mark;
    // Both glows below share this placing step. It holds references to locals, so it is valid only
    // during this call. The mark is raised after each glow, which keeps the picked cell on top.
    const auto place = [&](SuperWidget& w) {
        Actor& e = w.actor();
        placeOnCell(e, botLeft, scale, view, {-0.49f, -0.5f});
        e.toFront();
        mark.toFront();
    };
    expansive = owner.act(v.sfx, ID::HEXAGON_BASE, place, [](const Actions& actions, Actor& node) {
        node.setVisible(true);
        // The end size is worked out while the sequence is built, before scaleTo(1, 1) has run, so
        // it is based on the placed scale: 0.5 gives 0.65. The endless delay keeps this glow
        // standing until runCancel clears its actions.
        const float to = 1.3f * node.getScaleX();
        return ActionPtr(actions.sequence(actions.alpha(1), actions.scaleTo(1, 1),
                                          actions.scaleTo(to, to, 0.2f, Interpolation::bounce),
                                          actions.forever(actions.delay(1))));
    }, layer);
    // runCancel ignores the views it is given, so the set that lent the glow is remembered here to
    // take it back.
    expansiveSfx = v.sfx;
    // The second glow is a single pulse, 0.2 s of growth and 0.3 s of fading. It ends by itself,
    // so no pointer to it is kept.
    owner.act(v.sfx, ID::HEXAGON_BASE, place, [](const Actions& actions, Actor& node) {
        node.setVisible(true);
        const float to = 1.5f * node.getScaleX();
        return ActionPtr(actions.sequence(actions.alpha(1), actions.scaleTo(to, to, 0.2f, Interpolation::bounce),
                                          actions.alpha(0, 0.3f)));
    }, layer);
}

// Without a mark this does nothing and makes no sound. Otherwise the glow's endless action is
// cleared before the widget goes back, and both pointers are reset, which is what lets the next
// runStart pass its assert.
void DecorationsAnimated::AnimatedSwap::runCancel(const Views&) {
    if (highlightHexagon == nullptr) return;
    owner.playSound(DecorationSounds::SWAP_CANCEL);
    if (expansive != nullptr) {
        expansive->actor().clearActions();
        if (expansiveSfx != nullptr) expansiveSfx->free(ID::HEXAGON_BASE, *expansive);
        expansive = nullptr;
    }
    highlightHexagon->clearActions();
    views.release(highlightHexagon);
    highlightHexagon = nullptr;
}

// Slides two surrogates into each other's place while both real cells are empty. When both have
// arrived, each cell takes back the kind it had before, so the exchange in the model is not made
// here. The delay argument is not used.
void DecorationsAnimated::AnimatedSwap::run(const Views& v, Hexagon& first, Hexagon& second, float duration, float,
                                            Callback onDone) {
    Group& layer = *v.layer;
    const HexagonView& bView = viewOf(second);
    const Vector2 botLeft = stagePosition(bView);
    const Vector2 scale = stageScale(bView);
    HexagonView& sa = owner.surrogate(views, layer, first, viewOf(first));
    HexagonView& sb = owner.surrogate(views, layer, second, bView);
    // The kinds are read before release empties the cells, since the callback needs them to fill
    // the cells again.
    const boards::ScaleKind kindA = first.getScaleKind();
    const boards::ScaleKind kindB = second.getScaleKind();
    first.release();
    second.release();
    const std::int32_t lock = owner.join([this, &first, &second, kindA, kindB, &sa, &sb, onDone = std::move(onDone)] {
        first.take(kindA);
        second.take(kindB);
        views.release(&sa);
        views.release(&sb);
        onDone();
    });
    // One lock serves two moves, so it is captured twice, once for each releasing action below.
    // With a single capture the first arrival would finish the swap while the other surrogate is
    // still to land.
    owner.getLocks().capture(lock);
    owner.getLocks().capture(lock);
    owner.act(v.sfx, ID::TILE_EXPLOSION, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        e.setOrigin(0.5f, 0.5f);
        e.setPosition(botLeft.x - 0.5f, botLeft.y - 0.5f);
        e.toFront();
        sb.toFront();
        e.setScale(scale.x);
        e.setTouchable(Touchable::disabled);
        // From the lower left corner this goes one full cell width right and half a height up, so
        // the explosion sits at the middle of the second cell's right edge.
        e.moveBy(bView.getWidth() * scale.x, bView.getHeight() * scale.y / 2);
        startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    const Actions a = owner.actions();
    // Both end points are read while the sequences are built, before either surrogate has moved,
    // so the two really trade places.
    sa.addAction(a.sequence(a.moveTo(sb.getX(), sb.getY(), duration, Interpolation::pow2In), owner.releasing(lock)));
    sb.addAction(a.sequence(a.moveTo(sa.getX(), sa.getY(), duration, Interpolation::pow2In), owner.releasing(lock)));
}

// ---- the single-click mode

void DecorationsAnimated::AnimatedSingleClickFall::run(const Views& v, boards::Board& board, bool goingDown,
                                                       std::span<Hexagon* const> cells, float duration, float delay,
                                                       Callback onDone) {
    // Nothing to refill: the turn goes on.
    if (cells.empty()) {
        onDone();
        return;
    }
    Group& layer = *v.layer;
    const Actions a = owner.actions();
    boards::HexagonPool& pool = owner.getContext().getCellPool();
    owner.playSound(DecorationSounds::REFILL);
    // The walk away from the edge the fall goes to.
    const int step = boards::Cells::columnStep(!goingDown);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Hexagon& h = *cells[i];
        Hexagon* saved = saveContent(pool, h);
        HexagonView& view = viewOf(h);
        HexagonView& s = owner.surrogate(views, layer, h, view);
        const Vector2 target{s.getX(), s.getY()};
        int empty = 0;
        // The walk counts free cells between h and the edge the content enters from, and stops at
        // a missing cell, a scale or a token. With 8 rows, a fall down to row 5 and rows 6 and 7
        // free, empty is 2 and the start lies 3 cells up, just beyond the top row. Earlier cells
        // of the list are already released and count as free if they hold no token, so the order
        // of the list affects the starts.
        for (int row = h.getRow() + step; goingDown ? row < board.getRows() : row >= 0; row += step) {
            const Hexagon* beyond = board.getHexagon(row, h.getCol());
            if (!Hexagon::isPresent(beyond) || beyond->isTaken() || beyond->getTrigger() != Trigger::DEFAULT) break;
            ++empty;
        }
        s.moveBy(0, (goingDown ? 1.0f : -1.0f) * s.getScaleY() * s.getHeight() * static_cast<float>(empty + 1));
        const Vector2 start{s.getX(), s.getY()};
        h.release();
        view.drawFlags = HexagonView::DrawFlags::base;
        if (!s.getHexagon()->isTaken()) s.drawFlags = HexagonView::DrawFlags::glyph;
        // Once, with the last cell of the list (by place, so a cell listed twice calls once).
        const bool last = i + 1 == cells.size();
        // Every cell restores itself under its own lock. All of them share the same delay and
        // duration, so the one call of onDone belongs to the end of the whole refill.
        const std::int32_t lock = owner.join([this, &s, &h, &view, saved, &pool, last, onDone] {
            s.drawFlags = HexagonView::DrawFlags::all;
            views.release(&s);
            h.copy(*saved);
            view.drawFlags = HexagonView::DrawFlags::all;
            Hexagon::free(pool, saved);
            if (last) onDone();
        });
        owner.getLocks().capture(lock);
        s.addAction(a.sequence(a.delay(delay), a.moveTo(target.x, target.y, duration, Interpolation::pow2In),
                               owner.releasing(lock)));
        fallParticles(owner, v, layer, colorOf(s.getHexagon()->getScaleKind()), start, target, s, stageScale(view),
                      false, false);
    }
}

// Lets the given contents drop out of the picture for good: nothing is saved, and the callback
// brings back just the view of the emptied cell. onDone runs once per cell, so an empty list gives
// neither a sound nor a call.
void DecorationsAnimated::AnimatedSingleClickFall::runClearBoard(const Views& v, std::span<Hexagon* const> cells,
                                                                 float duration, float delay, Callback onDone) {
    Group& layer = *v.layer;
    const Actions a = owner.actions();
    if (!cells.empty()) owner.playSound(DecorationSounds::REFILL);
    for (Hexagon* h : cells) {
        HexagonView& view = viewOf(*h);
        HexagonView& s = owner.surrogate(views, layer, *h, view);
        const Vector2 start{s.getX(), s.getY()};
        // The drop is a fixed 1200 stage units, whatever the scale of the board.
        const Vector2 end{start.x, start.y - 1200};
        // The surrogate already holds its own copy of the content, so the cell can be cleared here
        // and the surrogate still has something to show.
        DecorationsModel::clearForGood(*h);
        view.drawFlags = HexagonView::DrawFlags::base;
        if (!s.getHexagon()->isTaken()) s.drawFlags = HexagonView::DrawFlags::glyph;
        const std::int32_t lock = owner.join([this, &s, &view, onDone] {
            s.drawFlags = HexagonView::DrawFlags::all;
            views.release(&s);
            view.drawFlags = HexagonView::DrawFlags::all;
            onDone();
        });
        owner.getLocks().capture(lock);
        s.addAction(a.sequence(a.delay(delay), a.moveTo(end.x, end.y, duration, Interpolation::pow2Out),
                               owner.releasing(lock)));
        fallParticles(owner, v, layer, colorOf(s.getHexagon()->getScaleKind()), start, end, s, stageScale(view), false,
                      false);
    }
}

} // namespace tessaria::decorations
