/*
 * Plays what board generators bring in: tokens and rocks dropping from above, contents running
 * round a loop or jumping to another cell, and floods that push the rows up. The moving runs work
 * on surrogates: a surrogate travels, and a lock's callback hands it back, puts the real cell in
 * order and, where that lock carries it, calls onDone. The flood keeps state between calls. Its
 * run fills alerts, which runAlmostFlooded then reads, and runFlooded stores surrogates that stay
 * on show until restart or the destructor takes them back through clearFlooded.
 */
#include "series/decorations/DecorationsGeneratorsAnimated.h"
#include "series/decorations/DecorationsAnimatedParts.h"

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/SuperParticles.h"
#include "series/decorations/headless/DecorationSounds.h"
#include "series/views/BoardView.h"
#include "series/views/SFXActions.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <cassert>

namespace tessaria::decorations {

using namespace parts;
using DA = DecorationsAnimated;

namespace {

// The dust of a landing on a cell: a flat strip across the cell's lower middle.
void landing(Actor& e, const HexagonView& view, float widgetScale) {
    // The strip follows the cell's scale in size and place, while widgetScale is the caller's
    // choice and comes on top. For a cell 60 by 100 at scale 0.5 the strip is 30 by 7.5 and is
    // moved 30 right and 25 up from the corner.
    const Vector2 botLeft = DA::stagePosition(view);
    const Vector2 scale = DA::stageScale(view);
    e.setSize(60 * scale.x, 15 * scale.y);
    e.setPosition(botLeft.x, botLeft.y);
    e.toFront();
    e.setScale(widgetScale);
    e.setTouchable(Touchable::disabled);
    e.moveBy(view.getWidth() * scale.x, view.getHeight() * 0.5f * scale.y);
}

// The small trail behind a moving content: a white stream keeping a fixed offset from it.
void trail(const DA& toolkit, SFX* sfx, ID id, Group& layer, HexagonView& moving, Vector2 from, Vector2 to,
           float delay, float duration, float factor, bool scaled, Vector2 scale) {
    const Actions a = toolkit.actions();
    toolkit.act(sfx, id, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        e.setOrigin(0.5f, 0.5f);
        e.toFront();
        // Raising the content after the stream keeps the stream behind it.
        moving.toFront();
        if (scaled) e.setScale(scale.x);
        e.setTouchable(Touchable::disabled);
        const float dx = moving.getWidth() * 0.5f * scale.x;
        e.setPosition(from.x + dx, from.y + 60 * scale.y);
        // Delay, duration and interpolation match those of a content moving straight from `from`
        // to `to`. Changing one of them in only one place would pull the two apart.
        e.addAction(a.sequence(a.delay(delay),
                               a.moveTo(to.x + dx, to.y + 60 * scale.y, duration, Interpolation::pow2In)));
        DA::startParticles(w, factor * scale.x, false);
        e.setVisible(true);
        // Only a particle widget can be coloured this way; another kind of widget keeps its own
        // look.
        if (auto* particles = dynamic_cast<SuperParticles*>(&w)) {
            particles->setColor(Color::WHITE);
            particles->colorize(Color::WHITE);
        }
        DA::startParticles(w, factor * scale.x);
    }, SFXActions::hold, layer);
}

// A copy of the cell showing only the falling token, over the cell, and where it lands.
struct Drop {
    // A reference to a borrowed surrogate: it is good until the lock's callback releases it.
    HexagonView& copy;
    Vector2 land;
};

// The token is set on the surrogate's own hexagon, not on the board's cell, which gets it only
// when the drop lands. The landing point is read here, while the copy still lies over its cell.
Drop tokenCopy(const DA& toolkit, views::SurrogateHexagonViews& views, Group& layer, const Hexagon& hexagon,
               Trigger trigger) {
    HexagonView& copy = toolkit.surrogate(views, layer, hexagon, DA::viewOf(hexagon));
    copy.getHexagon()->setTrigger(trigger);
    copy.drawFlags = HexagonView::DrawFlags::glyph;
    return {copy, {copy.getX(), copy.getY()}};
}

// The copy falls from above the board into its cell; then `lock` is released.
void dropIn(const DA& toolkit, const Drop& drop, const views::BoardView* boardView, float duration, float delay,
            std::int32_t lock) {
    // Without a board view the copy starts at its landing point. It then does not visibly fall,
    // but the delay and duration still pass and the lock is released. The caller must have
    // captured that lock already.
    const float startY =
        boardView != nullptr ? DecorationsGeneratorsAnimated::computeStartY(*boardView) : drop.land.y;
    drop.copy.setPosition(drop.land.x, startY);
    drop.copy.toFront();
    const Actions a = toolkit.actions();
    drop.copy.addAction(a.sequence(a.delay(delay), a.moveTo(drop.land.x, drop.land.y, duration, Interpolation::pow2In),
                                   toolkit.releasing(lock)));
}

} // namespace

DecorationsGeneratorsAnimated::DecorationsGeneratorsAnimated(DecorationsAnimated& toolkit)
    : fall_(toolkit), fallAggressive_(toolkit), collectionLoop_(toolkit), flood_(toolkit), movement_(toolkit) {}

// The board's own views may be gone by now: only the surrogates go back.
DecorationsGeneratorsAnimated::~DecorationsGeneratorsAnimated() { flood_.clearFlooded(false); }

// On a restart the board's views still exist, so the cells hidden under the overflow are shown
// again, which the destructor leaves out.
void DecorationsGeneratorsAnimated::restart() { flood_.clearFlooded(true); }

float DecorationsGeneratorsAnimated::computeStartY(const views::BoardView& boardView) {
    // The visible top edge of a board scaled about its middle, plus a fixed margin. With y 200,
    // area height 800 and scale 0.5 the edge is at 200 + 800 * 1.5 * 0.5 = 800; at scale 1 it is
    // at 1000.
    return boardView.getY() + boardView.getHexagonAreaHeight() * (boardView.getScaleY() + 1) * 0.5f + BoardTopOffset;
}

// ---- falls

void DecorationsGeneratorsAnimated::AnimatedFall::run(const Views& v, Hexagon& hexagon, Trigger trigger,
                                                      float duration, float delay, Callback onDone) {
    // The cell receives its token in the lock's callback, not here, so until the landing the model
    // still shows a cell without one. The dust and its sound belong to the same callback, and
    // onDone comes after them, once per call.
    Group& layer = *v.layer;
    HexagonView& view = DA::viewOf(hexagon);
    assert(hexagon.getTrigger() == Trigger::DEFAULT && "a token falls only into a cell without one");
    const Drop drop = tokenCopy(toolkit, views, layer, hexagon, trigger);
    HexagonView& s = drop.copy;
    view.drawFlags = HexagonView::DrawFlags::base;
    // The callback outlives this call, so it takes the effects pointer by value instead of
    // reaching through v later.
    SFX* sfx = v.sfx;
    const std::int32_t lock = toolkit.join([this, &s, &view, &hexagon, trigger, sfx, &layer, onDone = std::move(onDone)] {
        views.release(&s);
        view.drawFlags = HexagonView::DrawFlags::all;
        hexagon.setTrigger(trigger);
        toolkit.act(sfx, ID::SKULL_LANDING, [&](SuperWidget& w) {
            landing(w.actor(), view, 1);
            DA::startParticles(w, DA::stageScale(view).x);
            w.actor().setVisible(true);
            toolkit.playSound(DecorationSounds::LANDING);
        }, SFXActions::holdClean, layer);
        onDone();
    });
    toolkit.getLocks().capture(lock);
    dropIn(toolkit, drop, v.boardView, duration, delay, lock);
}

// Unlike the plain fall, this one may hit an occupied cell. The real view keeps its full drawing
// during the fall, so a scale stays visible until the rock lands and breaks it. The rock then
// takes the place of both the scale and any token there.
void DecorationsGeneratorsAnimated::AnimatedFallAggressive::runRock(const Views& v, Hexagon& hexagon, Trigger trigger,
                                                                    float duration, float delay, Callback onDone) {
    Group& layer = *v.layer;
    HexagonView& view = DA::viewOf(hexagon);
    const Drop drop = tokenCopy(toolkit, views, layer, hexagon, trigger);
    HexagonView& s = drop.copy;
    SFX* sfx = v.sfx;
    const std::int32_t lock = toolkit.join([this, &s, &view, &hexagon, trigger, sfx, &layer, onDone = std::move(onDone)] {
        views.release(&s);
        // Whether there was a scale, and its colour, must be read before release empties the cell.
        // An empty cell shows no breaking.
        const bool broken = hexagon.isTaken();
        const Color colour = broken ? DA::colorOf(hexagon.getScaleKind()) : Color::WHITE;
        hexagon.release();
        hexagon.setTrigger(trigger);
        hexagon.setPeripherySensible(true);
        if (broken) {
            const Vector2 botLeft = DA::stagePosition(view);
            const Vector2 scale = DA::stageScale(view);
            breakScale(toolkit, sfx, layer, botLeft, scale, colour);
        }
        onDone();
    });
    toolkit.getLocks().capture(lock);
    dropIn(toolkit, drop, v.boardView, duration, delay, lock);
    const Vector2 scale = DA::stageScale(view);
    toolkit.playSound(DecorationSounds::ROCK_FALL);
    // These effects are created when the fall starts, not by the lock's callback. The second one
    // is set up invisible, and showing it is left to its late-start action.
    toolkit.act(v.sfx, ID::ROCK_FALL, [&](SuperWidget& w) {
        landing(w.actor(), view, scale.x);
        DA::startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    toolkit.act(v.sfx, ID::SKULL_LANDING, [&](SuperWidget& w) {
        landing(w.actor(), view, 1);
        DA::startParticles(w, scale.x, false);
        w.actor().setVisible(false);
    }, SFXActions::lateStartParticles6, layer);
}

// ---- the ring and the fleeing scale

void DecorationsGeneratorsAnimated::AnimatedCollectionLoop::run(const Views& v, std::span<Hexagon* const> cells,
                                                                float duration, float delay, Callback onDone) {
    // The cells already hold the contents after the turn of the loop, so each piece is drawn from
    // its own cell but starts over the cell before it. With four cells the moves are 3 to 0, 0 to
    // 1, 1 to 2 and 2 to 3. An empty list plays no sound and never calls onDone.
    Group& layer = *v.layer;
    const std::size_t n = cells.size();
    if (n > 0) toolkit.playSound(DecorationSounds::LOOP);
    const Actions a = toolkit.actions();
    for (std::size_t i = 0; i < n; ++i) {
        Hexagon& cur = *cells[i];
        const Hexagon& prev = *cells[i == 0 ? n - 1 : i - 1];
        HexagonView& curView = DA::viewOf(cur);
        // Created over the previous cell, the piece gives the start point; placed over its own
        // cell, it gives the end. It is put back at the start further down, once both are known.
        HexagonView& piece = toolkit.surrogate(views, layer, cur, DA::viewOf(prev));
        const Vector2 from{piece.getX(), piece.getY()};
        views.mimicInStage(piece, curView);
        const Vector2 to{piece.getX(), piece.getY()};
        curView.drawFlags = HexagonView::DrawFlags::none;
        const bool last = i + 1 == n;
        const std::int32_t lock = toolkit.join([this, &piece, &curView, last, onDone] {
            views.release(&piece);
            curView.drawFlags = HexagonView::DrawFlags::all;
            // Each piece restores its own cell, and only the one for the last list entry reports
            // the end. All pieces take the same total time, so one call is enough.
            if (last) onDone();
        });
        toolkit.getLocks().capture(lock);
        piece.setPosition(from.x, from.y);
        piece.toFront();
        const Vector2 scale = DA::stageScale(curView);
        if (i > 0) {
            piece.addAction(a.sequence(a.delay(delay), a.moveTo(to.x, to.y, duration, Interpolation::pow2In),
                                       toolkit.releasing(lock)));
        } else {
            // The content that wraps round leaves sideways, rises or sinks, and comes in from the side.
            const float d = curView.getWidth() * scale.x * 1.7f;
            // Three legs of a third of the duration add up to the time of the straight moves. A
            // cell 60 wide at scale 0.5 gives a side step of 51. In a loop of one cell, start and
            // end are equal, so the piece goes out, waits and returns.
            piece.addAction(a.sequence(a.delay(delay), a.moveTo(from.x + d, from.y, duration / 3, Interpolation::pow2In),
                                       a.moveTo(from.x + d, to.y, duration / 3, Interpolation::pow2In),
                                       a.moveTo(to.x, to.y, duration / 3, Interpolation::pow2In),
                                       toolkit.releasing(lock)));
        }
        trail(toolkit, v.sfx, ID::COLLECTION_LOOP, layer, piece, from, to, delay, duration, 0.35f, false, scale);
    }
}

// Shows a content that the model has already moved from one cell to the other. Both real views are
// hidden, an emptied copy stands in for each, and a third surrogate travels above them. One lock
// returns all three surrogates and shows the cells again.
void DecorationsGeneratorsAnimated::AnimatedMovement::run(const Views& v, Hexagon& from, Hexagon& to, float duration,
                                                          float delay, Callback onDone) {
    Group& layer = *v.layer;
    HexagonView& fromView = DA::viewOf(from);
    HexagonView& toView = DA::viewOf(to);
    HexagonView& moving = toolkit.surrogate(views, layer, from, toView);
    const Vector2 end{moving.getX(), moving.getY()};
    views.mimicInStage(moving, fromView);
    const Vector2 start{moving.getX(), moving.getY()};
    // Makes a copy of a cell without scale or token, so the place looks vacant while the content
    // is on its way. Only the copy's hexagon is changed, so the board's cell keeps its content.
    const auto emptied = [&](const Hexagon& cell, const HexagonView& over) -> HexagonView& {
        HexagonView& copy = toolkit.surrogate(views, layer, cell, over);
        copy.getHexagon()->setTrigger(Trigger::DEFAULT);
        copy.getHexagon()->release();
        return copy;
    };
    HexagonView& emptyTo = emptied(to, toView);
    HexagonView& emptyFrom = emptied(from, fromView);
    // The traveller was copied from the source, which no longer has the content, so it takes its
    // token and scale from the destination.
    moving.getHexagon()->setTrigger(to.getTrigger());
    moving.getHexagon()->take(to.getScaleKind());
    moving.drawFlags = HexagonView::DrawFlags::all;
    fromView.drawFlags = HexagonView::DrawFlags::none;
    toView.drawFlags = HexagonView::DrawFlags::none;
    const std::int32_t lock = toolkit.join([this, &moving, &emptyTo, &emptyFrom, &fromView, &toView, onDone = std::move(onDone)] {
        views.release(&moving);
        views.release(&emptyTo);
        views.release(&emptyFrom);
        fromView.drawFlags = HexagonView::DrawFlags::all;
        toView.drawFlags = HexagonView::DrawFlags::all;
        onDone();
    });
    toolkit.getLocks().capture(lock);
    moving.setPosition(start.x, start.y);
    // The emptied copies were made after the traveller, so it is raised again to pass over them.
    moving.toFront();
    const Actions a = toolkit.actions();
    moving.addAction(a.sequence(a.delay(delay), a.moveTo(end.x, end.y, duration, Interpolation::pow2In),
                                toolkit.releasing(lock)));
    const Vector2 scale = DA::stageScale(toView);
    toolkit.act(v.sfx, ID::SKULL_LANDING, [&](SuperWidget& w) {
        landing(w.actor(), toView, 1);
        DA::startParticles(w, scale.x, false);
        w.actor().setVisible(false);
        // The dust waits on its own clock for the moment of arrival: a delay of 0.2 and a duration
        // of 0.5 make it appear, with its sound, after 0.7 s. It is not tied to the lock.
        w.actor().addAction(a.sequence(a.delay(delay + duration), a.run([this, &w, scale] {
                                           DA::startParticles(w, scale.x);
                                           w.actor().setVisible(true);
                                           toolkit.playSound(DecorationSounds::LANDING);
                                       })));
    }, SFXActions::holdClean, layer);
    trail(toolkit, v.sfx, ID::RIVAL_ATTACK, layer, moving, start, end, delay, duration, 1, true, scale);
}

// ---- floods

void DecorationsGeneratorsAnimated::AnimatedFlood::computeAlerts(const boards::Board& board) {
    // Collects the columns that are full to the top. Each column is scanned downwards and its
    // first visible cell decides: a scale or token there adds the column, an empty one does not,
    // whatever lies below. The break ends the scan, so a column is listed at most once.
    alerts.clear();
    for (int c = 0; c < board.getCols(); ++c) {
        for (int r = board.getRows(); r >= 0; --r) {
            const Hexagon* h = board.getHexagon(r, c);
            if (!Hexagon::isPresent(h) || !h->isVisible()) continue;
            if (h->isTaken() || h->getTrigger() != Trigger::DEFAULT) alerts.push_back(c);
            break;
        }
    }
}

// Shows a rise that the model has already made: each cell's content starts over the cell below and
// moves up into its own place. Exactly one path reports the end: the last rising cell, or the
// warning if one follows.
void DecorationsGeneratorsAnimated::AnimatedFlood::run(const Views& v, boards::Board& board,
                                                       std::span<Hexagon* const> overflow, float speed, float delay,
                                                       Callback onDone) {
    // Returns the cell that h's content rose from, or null if h is invisible, lies in the bottom
    // row, or has no visible cell under it. Both the search for the last cell and the rise itself
    // use it, so they agree on which cells move.
    const auto shifting = [&board](const Hexagon& h) -> const Hexagon* {
        if (!h.isVisible() || boards::Cells::below(h.getRow()) < 0) return nullptr;
        const Hexagon* low = board.getHexagon(boards::Cells::below(h.getRow()), h.getCol());
        return Hexagon::isPresent(low) && low->isVisible() ? low : nullptr;
    };
    const Hexagon* last = nullptr;
    for (const Hexagon* h : board.getAllHexagons())
        if (shifting(*h) != nullptr) last = h;
    Group& layer = *v.layer;
    // Nothing rises: the wave has nothing to show. Its completion still comes on a later frame,
    // as every generator decoration's does (and as the headless twin's does), never from inside
    // the call.
    if (last == nullptr) {
        const Actions a = toolkit.actions();
        layer.addAction(a.run([onDone] { onDone(); }));
        return;
    }
    // The alerts are refreshed before the rise, because the callbacks below need to know whether a
    // warning will take over onDone.
    computeAlerts(board);
    // Columns at the top give a warning only while nothing has overflowed. With overflow present,
    // the last rising cell calls onDone.
    const bool alertsPending = !alerts.empty() && overflow.empty();
    const Actions a = toolkit.actions();
    for (Hexagon* h : board.getAllHexagons()) {
        const Hexagon* low = shifting(*h);
        if (low == nullptr) continue;
        HexagonView& view = DA::viewOf(*h);
        HexagonView& lowView = DA::viewOf(*low);
        HexagonView& s = toolkit.surrogate(views, layer, *h, view);
        const Vector2 target{s.getX(), s.getY()};
        views.mimicInStage(s, lowView);
        // Both views are hidden, since a surrogate leaves one and enters the other. Inside a
        // column a cell plays both parts in turn, so it is hidden twice and later shown by either
        // callback.
        lowView.drawFlags = HexagonView::DrawFlags::none;
        view.drawFlags = HexagonView::DrawFlags::none;
        const bool isLast = h == last;
        const int lowRow = low->getRow();
        const std::int32_t lock = toolkit.join([this, &s, &view, &lowView, lowRow, isLast, alertsPending, onDone] {
            views.release(&s);
            // A bottom cell comes back with its own dust.
            if (lowRow >= 2) lowView.drawFlags = HexagonView::DrawFlags::all;
            view.drawFlags = HexagonView::DrawFlags::all;
            if (isLast && !alertsPending) onDone();
        });
        toolkit.getLocks().capture(lock);
        s.addAction(a.sequence(a.delay(delay), a.moveTo(target.x, target.y, speed, Interpolation::pow2In),
                               toolkit.releasing(lock)));
    }
    toolkit.playSound(DecorationSounds::FLOOD);
    // Rows 0 and 1 are where the new contents come in. Their surrogates stay undrawn until the
    // dust appears, and only then are the cells shown. These locks carry no onDone, so the turn
    // does not depend on them.
    for (Hexagon* h : board.getAllHexagons()) {
        if (!h->isVisible() || h->getRow() > 1) continue;
        HexagonView& view = DA::viewOf(*h);
        HexagonView& s = toolkit.surrogate(views, layer, *h, view);
        view.drawFlags = HexagonView::DrawFlags::none;
        s.drawFlags = HexagonView::DrawFlags::none;
        const std::int32_t lock = toolkit.join([this, &s, &view] {
            views.release(&s);
            view.drawFlags = HexagonView::DrawFlags::all;
        });
        toolkit.getLocks().capture(lock);
        const Vector2 scale = DA::stageScale(view);
        SuperWidget* dust = toolkit.act(v.sfx, ID::SKULL_LANDING, [&](SuperWidget& w) {
            landing(w.actor(), view, 1);
            DA::startParticles(w, scale.x, false);
            w.actor().setVisible(false);
            // The surrogate is made visible together with the dust, and the releasing step that
            // follows at once swaps it for the real view.
            w.actor().addAction(a.sequence(a.delay(speed), a.run([&w, &s, scale] {
                                               DA::startParticles(w, scale.x);
                                               w.actor().setVisible(true);
                                               s.drawFlags = HexagonView::DrawFlags::all;
                                           }),
                                           toolkit.releasing(lock)));
        }, SFXActions::holdClean, layer);
        // Without its dust the bottom cell still shows after the same time.
        if (dust == nullptr)
            s.addAction(a.sequence(a.delay(speed), a.run([&s] { s.drawFlags = HexagonView::DrawFlags::all; }),
                                   toolkit.releasing(lock)));
    }
    if (alertsPending) {
        // The warning starts from a later action, so the views are copied. The board is held by
        // reference and must live until then. At a speed of 0.5 the warning begins after 0.55 s.
        const Views copy = v;
        layer.addAction(a.sequence(a.delay(speed + 0.05f), a.run([this, copy, &board, speed, delay, onDone] {
                                       runAlmostFlooded(copy, board, speed, delay, onDone);
                                   })));
    }
}

// Flashes the columns in alerts red, using the real views instead of surrogates. alerts must have
// been filled by computeAlerts, which run does before it schedules this.
void DecorationsGeneratorsAnimated::AnimatedFlood::runAlmostFlooded(const Views&, boards::Board& board, float, float,
                                                                    Callback onDone) {
    assert(!alerts.empty() && "a warning names its columns");
    HexagonView* lastView = nullptr;
    const Actions a = toolkit.actions();
    for (const int c : alerts) {
        for (int r = 0; r < board.getRows(); ++r) {
            const Hexagon* h = board.getHexagon(r, c);
            if (!Hexagon::isPresent(h)) continue;
            HexagonView* view = HexagonView::of(h);
            if (view == nullptr) continue;
            // Actions still running on the view would mix with the flashes, so they are dropped
            // first. The sequence ends at alpha 1 and white, which leaves the view as a normal
            // cell.
            view->clearActions();
            auto flashes = a.sequence(a.alpha(1), a.color(Color::RED));
            for (int i = 0; i < 4; ++i) {
                flashes->addAction(a.alpha(0, 0.15f));
                flashes->addAction(a.alpha(1, 0.15f));
            }
            flashes->addAction(a.color(Color::WHITE));
            view->addAction(std::move(flashes));
            lastView = view;
        }
    }
    // The turn waits for the flashes, through the lock table like every other completion.
    const std::int32_t lock = toolkit.join(std::move(onDone));
    toolkit.getLocks().capture(lock);
    // Four flashes of 0.15 s out and 0.15 s in last 1.2 s, the same as this delay. It is added
    // after the loop, so no clearActions there can remove it. If no view was found the lock is
    // released at once, so onDone still comes.
    if (lastView != nullptr) lastView->addAction(a.sequence(a.delay(1.2f), toolkit.releasing(lock)));
    else toolkit.getLocks().release(lock);
    toolkit.playSound(DecorationSounds::FLOOD_WARNING);
}

// Shows a lost level: the overflow rises out of the board and blinks without end. There is no lock
// and no completion, and only clearFlooded stops it. New entries are added to flooded, so earlier
// ones stay listed until that call.
void DecorationsGeneratorsAnimated::AnimatedFlood::runFlooded(const Views& v, boards::Board& board,
                                                              std::span<Hexagon* const> overflow, float, float) {
    Group& layer = *v.layer;
    toolkit.playSound(DecorationSounds::FLOOD_OVERFLOW);
    toolkit.playSound(DecorationSounds::FLOOD_LOST);
    blinkingColumns.clear();
    const Actions a = toolkit.actions();
    for (const Hexagon* o : overflow) {
        // The overflow hexagons come from a separate list, so the board's cell at the same row and
        // column supplies the view to cover. Without a view, the entry is skipped and its column
        // does not blink on its account.
        const Hexagon* real = board.getHexagon(o->getRow(), o->getCol());
        HexagonView* realView = HexagonView::of(real);
        if (realView == nullptr) continue;
        HexagonView& s = toolkit.surrogate(views, layer, *o, *realView);
        if (std::find(blinkingColumns.begin(), blinkingColumns.end(), o->getCol()) == blinkingColumns.end())
            blinkingColumns.push_back(o->getCol());
        realView->drawFlags = HexagonView::DrawFlags::none;
        const Vector2 scale = DA::stageScale(*realView);
        toolkit.act(v.sfx, ID::SKULL_LANDING, [&](SuperWidget& w) {
            landing(w.actor(), *realView, 1);
            DA::startParticles(w, scale.x);
            w.actor().setVisible(true);
        }, SFXActions::holdClean, layer);
        s.toFront();
        // A rise of 0.7 s and a rest of 2.7 s put the first blink 3.4 s after the start. The rise
        // is 50 units times the cell's scale.
        s.addAction(a.sequence(a.moveTo(s.getX(), s.getY() + 50 * scale.y, 0.7f), a.delay(2.7f),
                               a.forever(a.sequence(a.alpha(0, 0.7f), a.alpha(1, 0.7f)))));
        // Kept: the overflow blinks as the level's loss until the level goes.
        flooded.emplace_back(&s, realView);
    }
    // The rest of each affected column blinks a fixed eight times, 0.6 s each or 4.8 s in all, and
    // ends fully visible, while the overflow goes on. A column is listed once, so its cells do not
    // get the blinks twice.
    for (const int c : blinkingColumns) {
        for (int r = 0; r < board.getRows(); ++r) {
            HexagonView* view = HexagonView::of(board.getHexagon(r, c));
            if (view == nullptr) continue;
            auto blinks = a.sequence();
            for (int i = 0; i < 8; ++i) {
                blinks->addAction(a.alpha(0, 0.3f));
                blinks->addAction(a.alpha(1, 0.3f));
            }
            view->addAction(std::move(blinks));
        }
    }
}

// The endless blinking is cleared before a surrogate goes back, or it would carry on in a view
// that is no longer ours. The hidden cell's pointer is used only with showCells, so the caller
// must pass false once the board's views may be gone. Emptying the list makes a second call do
// nothing, as when the destructor follows a restart.
void DecorationsGeneratorsAnimated::AnimatedFlood::clearFlooded(bool showCells) {
    for (auto [surrogate, hidden] : flooded) {
        surrogate->clearActions();
        views.release(surrogate);
        if (showCells) hidden->drawFlags = HexagonView::DrawFlags::all;
    }
    flooded.clear();
}

} // namespace tessaria::decorations
