// The conquest: found groups and their periphery blink, and what counts for a goal flies to the
// goal panel.

#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsAnimatedParts.h"

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/SuperParticles.h"
#include "series/actions/MoveSpline.h"
#include "series/actions/MoveSplineLinked.h"
#include "series/decorations/headless/DecorationSounds.h"
#include "series/decorations/headless/DecorationsModel.h"
#include "series/views/BoardView.h"
#include "series/views/SFXActions.h"
#include "series/views/ShaderActorDraw.h"
#include "series/views/TargetView.h"
#include "series/views/ViewContext.h"

#include <cassert>
#include <limits>

namespace tessaria::decorations {

using namespace parts;
using boards::FindChainResults;

namespace {

// The surrogate blinks n times (fade t, wait w) and hides; then its lock is released.
ActionPtr blink(const Actions& a, int n, float t, float w, ActionPtr release) {
    // Show and full alpha come first because the surrogate is a pooled view that an earlier blink
    // left hidden. One round takes 2t + 2w seconds, so n = 3, t = 0.02 and w = 0.07 give 3 * 0.18
    // = 0.54 s.
    auto steps = a.sequence(a.alpha(1), a.show());
    for (int i = 0; i < n; ++i) {
        steps->addAction(a.alpha(0, t));
        steps->addAction(a.delay(w));
        steps->addAction(a.alpha(1, t));
        steps->addAction(a.delay(w));
    }
    steps->addAction(a.hide());
    // The release must stay the last step: it ends the wait for this animation, and the cleanup
    // behind the lock then hands the surrogate back to its pool.
    steps->addAction(std::move(release));
    return steps;
}

// An effect of a size (none: its own), centred at `anchor` on the cell.
SFX::Place onCell(Vector2 botLeft, Vector2 scale, const Actor& view, Vector2 size, Vector2 anchor,
                  std::function<void(SuperWidget&)> extra) {
    // The point, scale, size and anchor are captured by value, but the view by reference, so the
    // view must still exist whenever the returned function is called.
    return [=, &view, extra = std::move(extra)](SuperWidget& w) {
        Actor& e = w.actor();
        // The size is set before placeOnCell, which works out both the origin and the anchor shift
        // from it. Only x is tested, so a size with x = 0 keeps the widget's own size whatever y
        // holds.
        if (size.x > 0) e.setSize(size.x, size.y);
        DecorationsAnimated::placeOnCell(e, botLeft, scale, view, anchor);
        // Runs last, so that a ring, a tint or a particle start finds the effect already sized and
        // placed.
        if (extra) extra(w);
    };
}

// Its zero x makes onCell skip setSize.
constexpr Vector2 OWN_SIZE{0, 0};

void tint(SuperWidget& w, Color colour) { w.actor().setColor(colour); }

} // namespace

// ---- found groups

void DecorationsAnimated::AnimatedHighlightFound::run(const Views& v, boards::Board&,
                                                      const FindChainResults& results, Callback onDone) {
    Group& layer = *v.layer;
    owner.playSound(DecorationSounds::FOUND_GROUP);
    const Actions a = owner.actions();
    // Each found cell gets its own surrogate, lock and completion, so a group of four calls onDone
    // four times. With no cells nothing is locked and onDone is not called.
    for (Hexagon* h : results.getAllHexagons()) {
        HexagonView& view = viewOf(*h);
        HexagonView& s = owner.surrogate(views, layer, *h, view);
        // The copy wears the group's outline in its colour, over a burst.
        s.setOverlayDraw(views::ShaderActorDraw::NONE);
        assert(h->isTaken() && "a conquered cell holds a scale");
        // All six sides are set to 1 again for each cell before the array is passed on with the
        // overlay draw.
        sides.fill(1);
        s.setOverlayColor(colorOf(h->getScaleKind()));
        s.setOverlayDraw(views::ShaderActorDrawSimple::INSTANCE, sides);
        const Vector2 botLeft = stagePosition(view);
        const Vector2 scale = stageScale(view);
        const Color colour = colorOf(s.getHexagon()->getScaleKind());
        owner.act(v.sfx, ID::HEXAGON_COMBINED_2,
                  onCell(botLeft, scale, view, OWN_SIZE, {-0.49f, -0.5f}, [colour](SuperWidget& w) { tint(w, colour); }),
                  SFXActions::expansive, layer);
        view.cancelStain();
        // Read before conquer gets the live cell, so the capture smoke has the colour of the scale
        // that was there when the group was found. The surrogate and the burst colour are taken
        // above for the same reason.
        const Color scaleColour = colorOf(h->getScaleKind());
        const Trigger token = DecorationsModel::conquer(*h);
        // The cleanup keeps its own copy of onDone and runs in the lock pass, after this method
        // has returned. The surrogate goes back to the pool before onDone, so the completion
        // already finds it free.
        const std::int32_t lock = owner.join([this, &s, onDone] {
            views.release(&s);
            onDone();
        });
        owner.getLocks().capture(lock);
        // Three rounds of 0.18 s: the cell's lock is released after about 0.54 s.
        s.addAction(blink(a, 3, 0.02f, 0.07f, a.sequence(a.run([] {}), owner.releasing(lock))));
        // The token returned by conquer picks at most one extra effect. None of them touches the
        // blink's lock, so onDone comes at the same time with or without them.
        if (token == Trigger::FLOWER_GOAL) runFlower(v, layer, view);
        else if (token == Trigger::CAPTURE_GOAL) runCapture(v, layer, view, scaleColour);
        else if (token == Trigger::COVER_GOAL) runCover(v, layer, view);
    }
}

// A turning ring and a particle burst on one cell. The sound is requested once for each flower
// cell, not once for the group.
void DecorationsAnimated::AnimatedHighlightFound::runFlower(const Views& v, Group& layer, const HexagonView& view) {
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    owner.playSound(DecorationSounds::FLOWER);
    const Actions a = owner.actions();
    owner.act(v.sfx, ID::CIRCLE_HIGHLIGHT,
              onCell(botLeft, scale, view, OWN_SIZE, {-0.5f, -0.5f}, [a, scale](SuperWidget& w) { ring(a, w, scale); }),
              SFXActions::holdClean, layer);
    // The 1 by 1 size keeps the anchor's shift down to half a unit before scaling, so the
    // particles come from practically the cell's own point.
    owner.act(v.sfx, ID::TRIGGER_ACTIVATED,
              onCell(botLeft, scale, view, {1, 1}, {-0.5f, -0.5f}, [scale](SuperWidget& w) { startParticles(w, scale.x); }),
              SFXActions::hold, layer);
}

// Lays three smokes of the same id on the cell. They differ only in their action and in whether
// they start at once, which spreads one effect over time.
void DecorationsAnimated::AnimatedHighlightFound::runCapture(const Views& v, Group& layer, const HexagonView& view,
                                                             Color colour) {
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    const Vector2 size{scale.x, 1};
    // Matched to the loop index: entry 0 goes with the smoke started during placement, the other
    // two with smokes that are only rescaled there and left to their late-start actions.
    const SFX::ActionFactory makes[] = {SFXActions::hold, SFXActions::lateStartParticles3,
                                        SFXActions::lateStartParticles6};
    for (int i = 0; i < 3; ++i) {
        const bool start = i == 0;
        owner.act(v.sfx, ID::CROSS_SMOKE, onCell(botLeft, scale, view, size, {-0.5f, -0.49f}, [=](SuperWidget& w) {
                      startParticles(w, scale.x, start);
                      // The cast mirrors startParticles, which also ignores widgets of another
                      // kind, so an effect registered as something else is shown without the tint.
                      if (auto* particles = dynamic_cast<SuperParticles*>(&w)) particles->setColor(colour);
                  }),
                  makes[i], layer);
    }
}

// Only the first smoke starts with the call. The other two are placed unstarted with late-start
// actions, and COVER_OUT has its animation restarted at placement and a late-start action as well.
// Sizes are multiplied by the cell's stage scale: at 0.5 the 70 units become 35.
void DecorationsAnimated::AnimatedHighlightFound::runCover(const Views& v, Group& layer, const HexagonView& view) {
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    owner.act(v.sfx, ID::COVER_SMOKE_1,
              onCell(botLeft, scale, view, {70 * scale.x, 1}, {-0.5f, -0.49f},
                     [scale](SuperWidget& w) { startParticles(w, scale.x); }),
              SFXActions::hold, layer);
    owner.act(v.sfx, ID::COVER_SMOKE_2,
              onCell(botLeft, scale, view, {5 * scale.x, 15 * scale.y}, {0.45f, -0.5f},
                     [scale](SuperWidget& w) { startParticles(w, scale.x, false); }),
              SFXActions::lateStartParticles9, layer);
    owner.act(v.sfx, ID::COVER_SMOKE_3,
              onCell(botLeft, scale, view, {5 * scale.x, 5 * scale.y}, {0.5f, 0.5f},
                     [scale](SuperWidget& w) { startParticles(w, scale.x, false); }),
              SFXActions::lateStartParticles9, layer);
    owner.act(v.sfx, ID::COVER_OUT, onCell(botLeft, scale, view, {70 * scale.x, 40 * scale.y}, {-0.55f, -0.5f},
                                        restartAnimation),
              SFXActions::lateStart, layer);
    const Actions a = owner.actions();
    Actor* board = v.boardView;
    // The shake comes after the 0.54 s blink has released its lock, and takes a lock of its own
    // when it begins. Several covers in one group each schedule a shake for the same moment, but
    // shakeActor ignores a node that is already shaking, so the board shakes once.
    layer.addAction(a.sequence(a.delay(0.9f), a.run([this, board] {
                                   if (board != nullptr) owner.shakeActor(*board);
                               })));
}

// The short form of run: one surrogate, lock and completion for each cell, but no outline, no
// effects and no call to conquer, so the live cells keep their content here.
void DecorationsAnimated::AnimatedHighlightFound::runChainClick(const Views& v, boards::Board&,
                                                                const FindChainResults& results, Callback onDone) {
    Group& layer = *v.layer;
    owner.playSound(DecorationSounds::FOUND_GROUP);
    const Actions a = owner.actions();
    for (Hexagon* h : results.getAllHexagons()) {
        HexagonView& s = owner.surrogate(views, layer, *h, viewOf(*h));
        const std::int32_t lock = owner.join([this, &s, onDone] {
            views.release(&s);
            onDone();
        });
        owner.getLocks().capture(lock);
        // One round of 4 * 0.01 s, so each lock is released after about 0.04 s.
        s.addAction(blink(a, 1, 0.01f, 0.01f, a.sequence(a.run([] {}), owner.releasing(lock))));
    }
}

// Every periphery cell answers with exactly one onDone, whether it reacts or not, so a caller can
// count completions against the size of the list. With five cells of which two react, three calls
// come during this method and two after the blink.
void DecorationsAnimated::AnimatedHighlightPeriphery::run(const Views& v, const FindChainResults& results,
                                                          Callback onDone) {
    Group& layer = *v.layer;
    const Actions a = owner.actions();
    for (Hexagon* c : results.getPeriphery()) {
        if (!DecorationsModel::reacts(results, *c)) {
            onDone();
            continue;
        }
        HexagonView& view = viewOf(*c);
        // The surrogate is made before clearPeriphery gets the live cell, so that the blink shows
        // the token that is about to go.
        HexagonView& s = owner.surrogate(views, layer, *c, view);
        const Trigger token = DecorationsModel::clearPeriphery(*c);
        const std::int32_t lock = owner.join([this, &s, onDone] {
            // The flags are restored before the view returns to the pool. Otherwise its next use
            // would still draw the glyph alone.
            s.drawFlags = HexagonView::DrawFlags::all;
            views.release(&s);
            onDone();
        });
        owner.getLocks().capture(lock);
        // Only the glyph blinks, because the token goes while the cell around it stays.
        s.drawFlags = HexagonView::DrawFlags::glyph;
        s.addAction(blink(a, 3, 0.02f, 0.07f, owner.releasing(lock)));
        const Vector2 botLeft = stagePosition(view);
        const Vector2 scale = stageScale(view);
        // Rocks and coloured minions get effects of their own; any other token that reacts just
        // blinks.
        if (token == Trigger::ROCK_GOAL || token == Trigger::ROCK_NON_GOAL) {
            owner.act(v.sfx, ID::TILE_EXPLOSION,
                      onCell(botLeft, scale, view, {1, 1}, {-0.5f, -0.5f},
                             [scale](SuperWidget& w) { startParticles(w, scale.x); }),
                      SFXActions::hold, layer);
            // The tile explosion above goes with the plain hold action, while the debris has a
            // late-start one. The returned widget is kept because it carries the delayed sound; it
            // is null when the effect is not available.
            SuperWidget* debris = owner.act(v.sfx, ID::BLOCK_BREAK,
                                            onCell(botLeft, scale, view, {1, 1}, {-0.48f, -0.49f},
                                                   [scale](SuperWidget& w) { startParticles(w, scale.x); }),
                                            SFXActions::lateStartParticles6, layer);
            // The break is heard when the stone flies apart; a missing effect leaves the sound.
            Actor& carrier = debris != nullptr ? debris->actor() : static_cast<Actor&>(layer);
            carrier.addAction(a.sequence(a.delay(0.5f), a.run([this] { owner.playSound(DecorationSounds::ROCK); })));
        } else if (token == Trigger::COLORED_MINION_GOAL) {
            owner.playSound(DecorationSounds::MINION);
            owner.act(v.sfx, ID::CROSS_SMOKE,
                      onCell(botLeft, scale, view, {5 * scale.x, 5 * scale.y}, {0.5f, 0.5f},
                             [scale](SuperWidget& w) { startParticles(w, scale.x, false); }),
                      SFXActions::lateStartParticles3, layer);
            owner.act(v.sfx, ID::CIRCLE_HIGHLIGHT,
                      onCell(botLeft, scale, view, OWN_SIZE, {-0.5f, -0.5f},
                             [a, scale](SuperWidget& w) { ring(a, w, scale); }),
                      SFXActions::holdClean, layer);
        }
    }
}

// ---- flights to the goal panel

DecorationsAnimated::AnimatedFlyToTarget::AnimatedFlyToTarget(DecorationsAnimated& owner) : Part(owner) {}

DecorationsAnimated::AnimatedFlyToTarget::~AnimatedFlyToTarget() {
    // The layer was given only a reference to each trail, while this list owns them. They must
    // therefore leave the layer before the list destroys them, or the layer would keep a dangling
    // child.
    for (const auto& t : trails) t->actor().remove();
}

SuperParticles* DecorationsAnimated::AnimatedFlyToTarget::trail(Group& layer, float x, float y, float effectScale,
                                                                Color colour, bool start) {
    // Takes an idle trail if there is one and clones the prototype only when the pool is empty, so
    // the number of clones equals the most flights that ever overlapped. Answers null when a new
    // clone is needed but there is no prototype, or the clone is not a particle widget; callers
    // must check.
    SuperParticles* t = nullptr;
    if (!idleTrails.empty()) {
        t = idleTrails.back();
        idleTrails.pop_back();
    } else {
        const SuperParticles* prototype = settings.baseParticlesTrail;
        if (prototype == nullptr) return nullptr;
        std::unique_ptr<SuperWidget> clone = prototype->superClone();
        // The raw pointer is taken before ownership moves into the list, and stays valid when the
        // list grows, since only the owning pointers move. If the cast fails, the clone is
        // destroyed on return.
        t = dynamic_cast<SuperParticles*>(clone.get());
        if (t == nullptr) return nullptr;
        trails.push_back(std::move(clone));
    }
    layer.addActor(*t);
    // Asks for the front of the layer. In fly the copy is brought to the front afterwards, which
    // puts it above its own trail.
    t->setZIndex(std::numeric_limits<int>::max());
    t->setOrigin(platform::gfx::Align::center);
    t->setScaleEffect(effectScale);
    t->setPosition(x, y);
    t->setColor(colour);
    // Sets visibility both ways, because a reused trail may have ended its last flight with a hide
    // step. With start false it stays hidden and unstarted until the caller's action wakes it
    // after the delay.
    t->setVisible(start);
    if (start) t->start();
    return t;
}

// Called from the lock cleanups, once for each flight. Freeing the same trail twice would put it
// in the idle list twice, and two later flights would then share one widget. Null is accepted
// because a copy may have flown without a trail.
void DecorationsAnimated::AnimatedFlyToTarget::freeTrail(SuperParticles* t) {
    if (t == nullptr) return;
    t->clearActions();
    t->remove();
    t->setScaleEffect(1);
    t->reset();
    idleTrails.push_back(t);
}

Vector2 DecorationsAnimated::AnimatedFlyToTarget::endPoint(const views::TargetView& panel,
                                                            const boards::Goal& goal) const {
    // The panel's own x and y are used as they are, so the panel and the flying nodes must share
    // one coordinate space. A panel at (50, 900) with a goal coordinate of 300 gives 50 + 300 -
    // 101 = 249 and 900 - 12 = 888.
    return {panel.getX() + panel.getGoalCoordinate(&goal) - 101, panel.getY() - 12};
}

bool DecorationsAnimated::AnimatedFlyToTarget::fly(const Views& v, const FindChainResults& results,
                                                   const boards::Target& target, float duration, float delay,
                                                   bool periphery) {
    Group& layer = *v.layer;
    views::TargetView* panel = v.targetView;
    // The two lists run in parallel: copies[i] is the recorded content of live[i]. Goals and
    // tokens are read from the copy, as the live cell may have been conquered or cleared by now;
    // the live cell only tells where its view is.
    const auto& copies = periphery ? results.getPeripheryCloned() : results.getAllHexagonsCloned();
    const auto& live = periphery ? results.getPeriphery() : results.getAllHexagons();
    const Actions a = owner.actions();
    bool flies = false;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Hexagon& k = *copies[i];
        if (periphery && !k.isPeripherySensible()) continue;
        assert((periphery ? k.getTrigger() != Trigger::DEFAULT : k.isTaken()) && "a flying copy has its content");
        const boards::Goal* goal = target.getCompatibleTarget(k);
        // A copy that matches no goal stays behind without a lock, and without a panel nothing
        // flies at all.
        if (goal == nullptr || panel == nullptr) continue;
        // A coloured minion counts only when a chain of its own colour lies next to it.
        if (periphery && k.isColoredMinionGoal() && !results.hasSameColorChainAdjacentTo(&k)) continue;
        flies = true;
        HexagonView& s = owner.surrogate(views, layer, k, viewOf(*live[i]));
        const Trigger token = k.getTrigger();
        // For these tokens the surrogate flies as a plain cell. A flower is dropped only in the
        // periphery and stays on the copy in a found group. The goal was matched above from k, so
        // dropping the token does not affect it.
        const bool dropsToken = token == Trigger::COVER_GOAL || token == Trigger::CHEST || token == Trigger::STAR ||
                                token == Trigger::KEY || token == Trigger::LIGHT_BRINGER ||
                                (periphery && token == Trigger::FLOWER_GOAL);
        if (dropsToken) s.getHexagon()->setTrigger(Trigger::DEFAULT);
        if (periphery && token == Trigger::ROCK_GOAL) s.drawFlags = HexagonView::DrawFlags::glyph;
        const Trigger goalToken = goal->getTrigger();
        // The trail takes the goal token's colour only for a found group whose goal names a token
        // other than the capture one. Plain and capture goals, and the whole periphery, use the
        // colour of the copy's scale kind.
        const Color colour = !periphery && goalToken != Trigger::DEFAULT && goalToken != Trigger::CAPTURE_GOAL
                                 ? [&] {
                                       const boards::Color c = goalToken.getColor();
                                       return Color{c.r, c.g, c.b, c.a};
                                   }()
                                 : colorOf(s.getHexagon()->getScaleKind());
        constexpr float W = HexagonView::Dimensions::width;
        constexpr float H = HexagonView::Dimensions::height;
        // Starts at the middle of the scaled copy: with x = 100, a scale of 0.5 and a width of 80,
        // the trail begins at 100 + 20 = 120.
        SuperParticles* t = trail(layer, s.getX() + s.getScaleX() * W / 2, s.getY() + s.getScaleY() * H / 2,
                                  s.getScaleX(), colour, true);
        // Runs when the flight is over, long after this method has returned, so the panel, the
        // goal and the layer must outlive the flight. Without an effect registry the goal is not
        // highlighted, but the copy and the trail are still given back.
        const std::int32_t lock = owner.join([this, panel, goal, &s, t, sfx = v.sfx, &layer, periphery] {
            if (sfx != nullptr) panel->jumpHighlight(goal, 0, *sfx, layer);
            views.release(&s);
            if (periphery) s.drawFlags = HexagonView::DrawFlags::all;
            freeTrail(t);
        });
        owner.getLocks().capture(lock);
        const Vector2 end = endPoint(*panel, *goal);
        s.toFront();
        s.setVisible(true);
        // Tied to index 0 of the found group, so a group of many cells is heard arriving at most
        // once, and the periphery not at all.
        const bool first = i == 0 && !periphery;
        // With a trail the linked spline moves the copy and takes the trail along; without one the
        // copy flies alone, to the same end point with the same easing.
        ActionPtr move = t != nullptr
                             ? ActionPtr(actions::MoveSplineLinked::moveTo(
                                   a, owner.getContext().getRandom(), end.x, end.y, duration, Interpolation::pow2, *t,
                                   &actions::MoveSplineLinked::centerToHexagonPositioningMethod))
                             : ActionPtr(actions::MoveSpline::moveTo(a, owner.getContext().getRandom(), end.x, end.y,
                                                                     duration, Interpolation::pow2));
        // Shrinking and moving share one duration, so the copy reaches the goal at size zero. With
        // a delay of 0.2 and a duration of 0.8 the lock is released after about 1 s.
        s.addAction(a.sequence(a.delay(delay), a.parallel(a.scaleTo(0, 0, duration, Interpolation::circleIn), std::move(move)),
                               a.hide(), a.run([this, first] {
                                   if (first) owner.playSound(DecorationSounds::ARRIVAL);
                               }),
                               owner.releasing(lock)));
    }
    return flies;
}

void DecorationsAnimated::AnimatedFlyToTarget::runNormal(const Views& v, const FindChainResults& results,
                                                         const boards::Target& target, float duration, float delay) {
    // The take-off sound is played once for the whole group, and only if at least one copy flies.
    if (fly(v, results, target, duration, delay, false)) owner.playSound(DecorationSounds::FLIGHT);
}

void DecorationsAnimated::AnimatedFlyToTarget::runPeriphery(const Views& v, const FindChainResults& results,
                                                            const boards::Target& target, float duration,
                                                            float delay) {
    // The answer is ignored on purpose: periphery flights have no take-off sound.
    fly(v, results, target, duration, delay, true);
}

// Tokens that dropped off the board fly as trails alone, with no surrogate. Each trail is
// therefore the node that carries the actions, and a token without a trail has no flight.
void DecorationsAnimated::AnimatedFlyToTarget::runFFB(const Views& v,
                                                      const boards::Stabilizer::GravityStabilizer& stabilizer,
                                                      const boards::Target& target, float duration, float delay) {
    Group& layer = *v.layer;
    views::TargetView* panel = v.targetView;
    const views::BoardView* board = v.boardView;
    if (panel == nullptr || board == nullptr) return;
    const auto& copies = stabilizer.getFallFromBoardRecordCloned();
    const auto& live = stabilizer.getFallFromBoardRecord();
    const Actions a = owner.actions();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Hexagon& k = *copies[i];
        assert(k.getTrigger() != Trigger::DEFAULT && "a token dropped off the board");
        const boards::Goal* goal = target.getCompatibleTarget(k);
        if (goal == nullptr) continue;
        const HexagonView& view = viewOf(*live[i]);
        const Vector2 botLeft = stagePosition(view);
        const Vector2 scale = stageScale(view);
        const float x = botLeft.x + scale.x * HexagonView::Dimensions::width / 2;
        // The middle term is how far the bottom edge rises when the area is scaled about its
        // middle; the last one goes below it by the cell's height plus 100, scaled. With board y
        // 200, area height 1000, scale 0.8 and cell height 60: 200 + 100 - 128 = 172.
        const float y = board->getY() + board->getHexagonAreaHeight() * (1 - board->getScaleY()) / 2 -
                        board->getScaleY() * (view.getHeight() + 100);
        const boards::Color c = k.getTrigger().getColor();
        SuperParticles* t = trail(layer, x, y, view.getScaleX(), Color{c.r, c.g, c.b, c.a}, false);
        // Skipped before any lock is taken, so the turn does not wait for this token.
        if (t == nullptr) continue;
        const std::int32_t lock = owner.join([this, panel, goal, t, sfx = v.sfx, &layer] {
            if (sfx != nullptr) panel->jumpHighlight(goal, 0, *sfx, layer);
            // The cleanup runs in the lock pass, after the stages have advanced their actions, so
            // freeTrail does not clear the trail's actions while one of them is running.
            freeTrail(t);
        });
        owner.getLocks().capture(lock);
        const Vector2 end = endPoint(*panel, *goal);
        // The trail was set up hidden and unstarted, so nothing shows at the start point during
        // the delay.
        t->addAction(a.sequence(a.delay(delay), a.run([t] {
                                    t->start();
                                    t->setVisible(true);
                                }),
                                actions::MoveSpline::moveTo(a, owner.getContext().getRandom(), end.x, end.y, duration,
                                                            Interpolation::pow2),
                                a.hide(), owner.releasing(lock)));
    }
}

// The caller passes in a lock that it already holds, and this method takes over its release: at
// once when nothing can fly, otherwise at the end of the flight. Any new early return must release
// it too, or the turn would wait forever.
void DecorationsAnimated::AnimatedFlyToTarget::runEnemyDestroyed(const Views& v, std::int32_t callerLock,
                                                                 const boards::Target& target, float x, float y,
                                                                 float duration, float delay) {
    Locks& locks = owner.getLocks();
    const boards::Goal* goal = DecorationsModel::enemiesGoal(target);
    views::TargetView* panel = v.targetView;
    // The goal and the panel are checked before a trail is asked for, so none is taken from the
    // pool without a flight to use it.
    SuperParticles* t = goal != nullptr && panel != nullptr
                            ? trail(*v.layer, x, y, 1, *Color::fromHex("8b4513ff"), false)
                            : nullptr;
    // Nothing to fly to: the turn must not wait for a flight that never starts.
    if (t == nullptr) {
        locks.release(callerLock);
        return;
    }
    // A second lock, apart from the caller's, because this one carries the cleanup that highlights
    // the goal and frees the trail.
    const std::int32_t lock = owner.join([this, panel, goal, t, sfx = v.sfx, layer = v.layer] {
        if (sfx != nullptr) panel->jumpHighlight(goal, 0, *sfx, *layer);
        freeTrail(t);
    });
    locks.capture(lock);
    const Vector2 end = endPoint(*panel, *goal);
    const Actions a = owner.actions();
    t->addAction(a.sequence(a.delay(delay), a.run([t] {
                                t->start();
                                t->setVisible(true);
                            }),
                            actions::MoveSpline::moveTo(a, owner.getContext().getRandom(), end.x, end.y, duration,
                                                        Interpolation::pow2),
                            a.hide(), a.run([&locks, lock, callerLock] {
                                // Both locks go in the same step, so the caller's wait ends with
                                // the arrival and not before it.
                                locks.release(lock);
                                locks.release(callerLock);
                            })));
}

} // namespace tessaria::decorations
