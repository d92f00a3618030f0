// Rewards flying to their counters, doors, bombs and blocks, and the small click effects.

#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsAnimatedParts.h"

#include "framework/widgets/SuperAnimationBase.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/app/Input.h"
#include "platform/scene/InputListener.h"
#include "series/decorations/headless/DecorationSounds.h"
#include "series/decorations/headless/DecorationsModel.h"
#include "series/views/PlayChainView.h"
#include "series/views/SFXActions.h"
#include "series/views/ViewContext.h"

#include <cassert>

namespace tessaria::decorations {

using namespace parts;

namespace {

// Where the rewards fly: the counters of the interface, in stage units of the design space.
constexpr Vector2 COINS_TARGET{551, 1154};
constexpr Vector2 STAR_TARGET{795, 1122};
constexpr Vector2 KEY_TARGET{920, 1122};

} // namespace

// A cell's stage position and scale, read once for the placements of one call.
struct DecorationsAnimated::CellPlace {
    // Position and scale are read here once, so a cell that moves later needs a new CellPlace. The
    // view is kept by reference and must outlive this object and its copies.
    explicit CellPlace(const HexagonView& view)
        : view(view), botLeft(DecorationsAnimated::stagePosition(view)), scale(DecorationsAnimated::stageScale(view)) {}
    const HexagonView& view;
    Vector2 botLeft;
    Vector2 scale;

    // Moves the actor to the front of its group as well, so among effects placed one after another
    // the last one lies on top. Callers that set a size do so before this call.
    void centre(Actor& e, Vector2 anchor = {-0.5f, -0.5f}) const {
        DecorationsAnimated::placeOnCell(e, botLeft, scale, view, anchor);
        e.toFront();
    }
    // The returned setup holds its own copy of the place, so it stays usable after the CellPlace
    // is gone, though the view must still exist. The raise follows the cell's scale: 50 at a scale
    // of 0.8 lifts the burst by 40 units.
    SFX::Place burst(float raise = 0) const {
        return [*this, raise](SuperWidget& w) {
            w.actor().setSize(1, 1);
            centre(w.actor());
            w.actor().moveBy(0, raise * scale.y);
            DecorationsAnimated::startParticles(w, scale.x);
        };
    }
};

namespace {

// The sprite of a star or key: it swells, blinks and flies to its counter.
void flyingSprite(const Actions& a, Actor& e, Vector2 scale, Vector2 target) {
    // The flight below ends transparent and hidden, so a sprite used again would stay unseen
    // without these two resets.
    e.setVisible(true);
    e.setAlpha(1);
    const float k = 2.5f * scale.x;
    auto steps = a.sequence(a.scaleTo(k, k, 0.2f, Interpolation::circleIn));
    // Six fades of 0.1 s alternate between 0 and 1. The last, i = 5, goes to 1, so the sprite is
    // visible when it sets off.
    for (int i = 0; i < 6; ++i) steps->addAction(a.alpha(i % 2 == 0 ? 0.0f : 1.0f, 0.1f));
    steps->addAction(a.delay(0.3f));
    // The move and the shrinking take 0.5 s while the fade takes 1.25 s, so the sprite reaches its
    // counter still partly visible and fades out there. The flight starts 0.2 + 0.6 + 0.3 = 1.1 s
    // after the call.
    steps->addAction(a.parallel(a.moveTo(target.x - 50, target.y, 0.5f), a.scaleTo(0.3f, 0.3f, 0.5f),
                                a.rotateTo(360, 1), a.alpha(0, 1.25f)));
    steps->addAction(a.hide());
    e.addAction(std::move(steps));
}

} // namespace

// ---- rewards

void DecorationsAnimated::burstRingAndFlash(SFX* sfx, Group& layer, const CellPlace& cell) const {
    // The order of the three effects sets their stacking: the flash is placed last and so lies
    // over the ring and the explosion.
    const Actions a = actions();
    act(sfx, ID::TILE_EXPLOSION, cell.burst(), SFXActions::hold, layer);
    act(sfx, ID::CIRCLE_HIGHLIGHT, [&](SuperWidget& w) {
        cell.centre(w.actor());
        ring(a, w, cell.scale);
    }, SFXActions::holdClean, layer);
    act(sfx, ID::TRIGGER_ACTIVATED, cell.burst(), SFXActions::hold, layer);
}

// The part both coin rewards share. The closing callback is not called here but handed to the
// lock, which is released 1.5 s later. The layer must be set, and the cell must already be emptied
// of its trigger.
void DecorationsAnimated::AnimatedCoins::celebrate(const Views& v, const Hexagon& hexagon, ID sprite,
                                                   Callback closing) {
    assert(!hexagon.isTaken() && hexagon.getTrigger() == Trigger::DEFAULT && "the reward is off its cell");
    Group& layer = *v.layer;
    const DecorationsAnimated::CellPlace cell(viewOf(hexagon));
    owner.shakeActor(layer);
    const Actions a = owner.actions();
    owner.act(v.sfx, ID::CIRCLE_HIGHLIGHT, [&](SuperWidget& w) {
        cell.centre(w.actor());
        ring(a, w, cell.scale);
    }, SFXActions::holdClean, layer);
    // The completion keeps its own time on the lock table, whatever becomes of the ring.
    const std::int32_t lock = owner.join(std::move(closing));
    owner.getLocks().capture(lock);
    // The wait runs on the layer, so a missing or recycled effect cannot hold up the completion.
    // It outlasts the sprite below, which takes 1.3 + 0.1 = 1.4 s.
    layer.addAction(a.sequence(a.delay(1.5f), owner.releasing(lock)));
    owner.act(v.sfx, ID::TRIGGER_ACTIVATED, cell.burst(), SFXActions::hold, layer);
    owner.act(v.sfx, sprite, [&](SuperWidget& w) {
        Actor& e = w.actor();
        cell.centre(e);
        e.setVisible(true);
        e.setAlpha(1);
        e.addAction(a.sequence(a.moveBy(0, 30 * cell.scale.y, 1.3f, Interpolation::elasticOut), a.alpha(0, 0.1f)));
    }, SFXActions::holdClean, layer);
    owner.act(v.sfx, ID::TRIGGER_COINS_DROP, cell.burst(50), SFXActions::hold, layer);
}

void DecorationsAnimated::AnimatedCoins::run(const Views& v, const Hexagon& hexagon, Callback onDone) {
    owner.playSound(DecorationSounds::COINS);
    celebrate(v, hexagon, ID::TRIGGER_GOLD, std::move(onDone));
    // The completion is already scheduled by now, so without an interface group just the trail and
    // the shower at the counter are left out.
    if (v.ui == nullptr) return;
    const DecorationsAnimated::CellPlace cell(viewOf(hexagon));
    const Actions a = owner.actions();
    owner.act(v.sfx, ID::TRIGGER_COINS_TRAIL, [&](SuperWidget& w) {
        // The burst setup is called directly to put the trail on the cell, which gives the flight
        // added next its starting point.
        cell.burst(50)(w);
        w.actor().addAction(a.moveTo(COINS_TARGET.x, COINS_TARGET.y, 1));
    }, SFXActions::hold, *v.ui);
    owner.act(v.sfx, ID::TRIGGER_COINS_DROP, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        e.setOrigin(0.5f, 0.5f);
        e.toFront();
        // This shower belongs to the counter and not to the cell, so it keeps scale 1 whatever
        // size the board's cells have.
        e.setScale(1);
        e.setTouchable(Touchable::disabled);
        e.setPosition(COINS_TARGET.x, COINS_TARGET.y);
        startParticles(w, 1, false);
    }, SFXActions::lateStartParticles9, *v.ui);
}

void DecorationsAnimated::AnimatedCoins::runLuckyGolden(const Views& v, const Hexagon& hexagon, Callback onDone) {
    owner.playSound(DecorationSounds::LUCKY_GOLDEN);
    // The callback captures this object and runs when the lock is released, so the object must
    // live at least that long. The closing sound comes before the caller's continuation.
    celebrate(v, hexagon, ID::TRIGGER_LUCKY_GOLDEN, [this, onDone = std::move(onDone)] {
        owner.playSound(DecorationSounds::LUCKY_GOLDEN_END);
        onDone();
    });
}

// Unlike the coins, this takes no lock: the caller's continuation runs before the method returns,
// while the sprite and its trail are still to fly.
void DecorationsAnimated::AnimatedGotItem::run(const Views& v, const Hexagon& hexagon, Callback onDone) {
    assert(!hexagon.isTaken() && hexagon.getTrigger() == Trigger::DEFAULT && "the reward is off its cell");
    Group& layer = *v.layer;
    const DecorationsAnimated::CellPlace cell(viewOf(hexagon));
    owner.shakeActor(layer);
    owner.playSound(sound);
    const Actions a = owner.actions();
    // The key has its own counter; any other sprite given to this object goes to the star's.
    const Vector2 target = sprite == ID::TRIGGER_KEY ? KEY_TARGET : STAR_TARGET;
    owner.burstRingAndFlash(v.sfx, layer, cell);
    if (v.ui != nullptr) {
        owner.act(v.sfx, sprite, [&](SuperWidget& w) {
            cell.centre(w.actor());
            flyingSprite(a, w.actor(), cell.scale, target);
        }, SFXActions::holdClean, *v.ui);
        owner.act(v.sfx, ID::TRIGGER_COINS_TRAIL, [&](SuperWidget& w) {
            Actor& e = w.actor();
            e.setSize(1, 1);
            cell.centre(e);
            e.moveBy(0, 50 * cell.scale.y);
            startParticles(w, cell.scale.x, false);
            // The trail leaves at 1.2 s, 0.1 s after the sprite sets off, and also travels for 0.5
            // s, so it follows just behind. For a star it ends at (779, 1152), the sprite at (745,
            // 1122).
            e.addAction(a.sequence(a.delay(1.2f), a.moveTo(target.x - 16, target.y + 30, 0.5f)));
        }, SFXActions::lateStartParticles12, *v.ui);
    }
    onDone();
}

void DecorationsAnimated::AnimatedDoor::run(const Views& v, Hexagon& hexagon, Callback onDone) {
    assert(!hexagon.isTaken() && "a door holds no scale");
    Group& layer = *v.layer;
    const DecorationsAnimated::CellPlace cell(viewOf(hexagon));
    owner.shakeActor(layer);
    owner.playSound(DecorationSounds::DOOR);
    // The model changes at once, so the cell has no door by the time the continuation runs; the
    // fading door below is just an effect.
    hexagon.setTrigger(Trigger::DEFAULT);
    const Actions a = owner.actions();
    owner.burstRingAndFlash(v.sfx, layer, cell);
    owner.act(v.sfx, ID::TRIGGER_DOOR, [&](SuperWidget& w) {
        Actor& e = w.actor();
        cell.centre(e);
        e.setVisible(true);
        e.setAlpha(1);
        const float k = 2.5f * cell.scale.x;
        auto steps = a.sequence(a.scaleTo(k, k, 0.2f, Interpolation::circleIn));
        // Five fades, not six as for the flying sprite: the last, i = 4, goes to 0, so the door
        // has faded out when it is hidden, 0.2 + 0.5 = 0.7 s after the start.
        for (int i = 0; i < 5; ++i) steps->addAction(a.alpha(i % 2 == 0 ? 0.0f : 1.0f, 0.1f));
        steps->addAction(a.hide());
        e.addAction(std::move(steps));
    }, SFXActions::holdClean, layer);
    owner.act(v.sfx, ID::DOOR_OUT, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(70 * cell.scale.x, 70 * cell.scale.y);
        cell.centre(e, {-0.55f, -0.5f});
        // A reused animation may stand on a later frame, so it is rewound before it is shown.
        restartAnimation(w);
        e.addAction(a.moveBy(0, 40, 1.5f));
    }, SFXActions::lateStart, layer);
    onDone();
}

void DecorationsAnimated::AnimatedBomb::run(const Views& v, const boards::Board& board, const Hexagon& hexagon,
                                            Callback onDone) {
    assert(!hexagon.isTaken() && hexagon.getTrigger() == Trigger::DEFAULT && "the bomb is off its cell");
    Group& layer = *v.layer;
    owner.shakeActor(layer);
    owner.playSound(DecorationSounds::BOMB);
    HexagonView& bombView = viewOf(hexagon);
    const CellPlace bomb(bombView);
    owner.act(v.sfx, ID::BOMB_EXPLOSION, [&](SuperWidget& w) {
        w.actor().setSize(1, 1);
        bomb.centre(w.actor(), {-0.48f, -0.49f});
        startParticles(w, bomb.scale.x);
    }, SFXActions::hold, layer);
    // A board stage without stains shows the blast without them.
    if (!owner.getContext().hexagonSettings().stains.empty()) bombView.setStain(0);
    // Marks one cell of the blast. Absent cells, cells holding a scale and the bomb's own cell are
    // passed over. The remnant takes the bomb's scale but the position of the struck cell.
    const auto blast = [&](const Hexagon* c) {
        if (!Hexagon::isPresent(c) || c == &hexagon || c->isTaken()) return;
        HexagonView& view = viewOf(*c);
        const Vector2 botLeft = stagePosition(view);
        owner.act(v.sfx, ID::BOMB_EXPLOSION_REMNANT, [&](SuperWidget& w) {
            Actor& e = w.actor();
            e.setSize(40 * bomb.scale.x, 15 * bomb.scale.y);
            placeOnCell(e, botLeft, bomb.scale, view, {-0.5f, -0.49f});
            e.toFront();
            startParticles(w, bomb.scale.x);
        }, SFXActions::hold, layer);
        view.setStain();
    };
    // The first loop walks the bomb's column, the second its row. Both meet the bomb's cell, which
    // the lambda skips, so a 5 by 5 board has at most 4 + 4 = 8 cells marked.
    for (int r = 0; r < board.getRows(); ++r) blast(board.getHexagon(r, hexagon.getCol()));
    for (int k = 0; k < board.getCols(); ++k) blast(board.getHexagon(hexagon.getRow(), k));
    onDone();
}

void DecorationsAnimated::AnimatedBlock::run(const Views& v, Hexagon& hexagon, float duration, float delay,
                                             Callback onDone) {
    assert(hexagon.getTrigger() == Trigger::BLOCK && "only a block breaks");
    Group& layer = *v.layer;
    HexagonView& view = viewOf(hexagon);
    // The surrogate is obtained while the cell still has its block, because the model is cleared
    // two lines below and the animation plays on the surrogate.
    HexagonView& s = owner.surrogate(views, layer, hexagon, view);
    s.drawFlags = HexagonView::DrawFlags::glyph;
    DecorationsModel::clearForGood(hexagon);
    // The completion runs after this call has returned, when the caller's Views may be gone, so it
    // works on a copy. What the copied pointers lead to must still exist then.
    const Views copy = v;
    const std::int32_t lock = owner.join([this, &s, &view, copy, onDone = std::move(onDone)] {
        views.release(&s);
        // The place is read from the real cell at the moment of breaking, not when the animation
        // began.
        const DecorationsAnimated::CellPlace cell(view);
        owner.act(copy.sfx, ID::BLOCK_BREAK, [&](SuperWidget& w) {
            w.actor().setSize(1, 1);
            cell.centre(w.actor(), {-0.48f, -0.49f});
            startParticles(w, cell.scale.x);
        }, SFXActions::hold, *copy.layer);
        // Heard even when the burst has no effect to show.
        owner.playSound(DecorationSounds::BLOCK_BREAK);
        onDone();
    });
    owner.getLocks().capture(lock);
    // The swelling is relative to the surrogate's present scale: from 0.8 it grows to 1.04 and
    // returns to 0.8.
    const float sx = s.getScaleX();
    const float sy = s.getScaleY();
    const Actions a = owner.actions();
    auto steps = a.sequence(a.delay(delay), a.scaleTo(1.3f * sx, 1.3f * sy, duration, Interpolation::pow2In),
                            a.scaleTo(sx, sy, duration, Interpolation::pow2Out), a.alpha(1));
    // Four blinks of 0.6 s, each ending opaque. With a delay of 0 and a duration of 0.5 the block
    // breaks after 0.5 + 0.5 + 2.4 = 3.4 s.
    for (int i = 0; i < 4; ++i) {
        steps->addAction(a.alpha(0, 0.3f));
        steps->addAction(a.alpha(1, 0.3f));
    }
    // The release must stay the last step: its completion gives the surrogate back, and clearing
    // the surrogate's actions earlier would leave the lock held.
    steps->addAction(owner.releasing(lock));
    s.addAction(std::move(steps));
}

// ---- clicks, hints and powers

namespace {

// A touch on the hint hides it and goes on to the real cell, which sees the click as its own.
class HintListener final : public platform::scene::InputListener {
public:
    HintListener(Actor& surrogate, SuperWidget* circle, SuperWidget* burst, Actor& real)
        : surrogate_(surrogate), circle_(circle), burst_(burst), real_(real) {}

    // Hiding does not end the hint: the lock keeps its own time, and the surrogate is given back
    // when that runs out. Returning false leaves the touch unclaimed here.
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        surrogate_.setVisible(false);
        if (circle_ != nullptr) circle_->actor().setVisible(false);
        if (burst_ != nullptr) burst_->actor().setVisible(false);
        real_.fire(event);
        return false;
    }

private:
    Actor& surrogate_;
    // Either effect may be null, when there was none to show; the surrogate and the real cell must
    // exist for as long as the listener is attached.
    SuperWidget* circle_;
    SuperWidget* burst_;
    Actor& real_;
};

} // namespace

void DecorationsAnimated::AnimatedHint::run(const Views& v, const Hexagon* hexagon, Callback onDone) {
    HexagonView* view = Hexagon::isPresent(hexagon) ? HexagonView::of(hexagon) : nullptr;
    // No cell to show: the caller goes on.
    if (view == nullptr || v.layer == nullptr) {
        onDone();
        return;
    }
    Group& layer = *v.layer;
    const DecorationsAnimated::CellPlace cell(*view);
    HexagonView& s = owner.surrogate(views, layer, *hexagon, *view);
    const std::int32_t lock = owner.join([this, &s, onDone = std::move(onDone)] {
        // The listener goes before the surrogate is released, or the next user of the pooled view
        // would inherit it and pass touches to this cell.
        s.clearListeners();
        views.release(&s);
        onDone();
    });
    owner.getLocks().capture(lock);
    const Actions a = owner.actions();
    SuperWidget* circle = owner.act(v.sfx, ID::CIRCLE_HIGHLIGHT, [&](SuperWidget& w) {
        cell.centre(w.actor());
        // Placing the ring brought it to the front, so the surrogate is raised over it again; the
        // burst below needs the same.
        s.toFront();
        ring(a, w, cell.scale);
    }, SFXActions::holdClean, layer);
    SuperWidget* burst = owner.act(v.sfx, ID::TRIGGER_ACTIVATED, [&](SuperWidget& w) {
        cell.burst()(w);
        s.toFront();
    }, SFXActions::hold, layer);
    s.addAction(a.sequence(a.delay(1.5f), owner.releasing(lock)));
    // Added last because the listener needs the widgets that the two calls above return.
    s.addListener(std::make_unique<HintListener>(s, circle, burst, *view));
}

void DecorationsAnimated::AnimatedPointerEffect::run(const Views& v, const Hexagon& hexagon, Callback onDone) {
    const HexagonView& view = viewOf(hexagon);
    // Without an input the effect falls back to the middle of the cell: a view of 100 by 80 gives
    // the local point (50, 40).
    Vector2 pointer{view.getWidth() / 2, view.getHeight() / 2};
    if (const platform::app::Input* input = owner.getContext().getInput())
        pointer = view.screenToLocalCoordinates(
            {static_cast<float>(input->getX()), static_cast<float>(input->getY())});
    const Vector2 botLeft = view.localToStageCoordinates(pointer);
    const Vector2 scale = stageScale(view);
    owner.playSound(sound);
    if (v.layer != nullptr)
        owner.act(v.sfx, effect, [&](SuperWidget& w) {
            Actor& e = w.actor();
            e.setSize(1, 1);
            e.setOrigin(0.5f, 0.5f);
            // Half the 1 by 1 size is taken off so that the actor's middle, also its origin for
            // scaling, lies on the pointer: (300, 200) gives (299.5, 199.5).
            e.setPosition(botLeft.x - 0.5f, botLeft.y - 0.5f);
            e.toFront();
            e.setScale(scale.x);
            e.setTouchable(Touchable::disabled);
            startParticles(w, scale.x);
        }, SFXActions::hold, *v.layer);
    onDone();
}

void DecorationsAnimated::AnimatedPrescience::run(const Views& v, Callback onDone) {
    owner.playSound(DecorationSounds::PRESCIENCE);
    if (v.layer != nullptr && v.playChainView != nullptr) {
        const Actor& anchor = *v.playChainView;
        owner.act(v.sfx, ID::PRESCIENCE_ACTIVATED, [&](SuperWidget& w) {
            Actor& e = w.actor();
            e.setSize(1, 1);
            e.setOrigin(0.5f, 0.5f);
            // The offset is counted from the chain view's own position: a view at (200, 100) puts
            // the effect at (130, 150).
            e.setPosition(anchor.getX() - 70, anchor.getY() + 50);
            e.toFront();
            e.setTouchable(Touchable::disabled);
            if (auto* particles = dynamic_cast<SuperParticles*>(&w)) {
                particles->reset();
                particles->start();
            }
        }, SFXActions::hold, *v.layer);
    }
    onDone();
}

void DecorationsAnimated::AnimatedScaleOnBoard::run(const Views& v, const Hexagon& hexagon) {
    if (v.sfx == nullptr) return;
    SFX& sfx = *v.sfx;
    if (!sfx.isRegistered(ID::HEXAGON_INCHAIN_UNDER_PARTICLES)) return;
    // Taken from the registry directly, because this effect has no end of its own: it lasts until
    // the view lets it go. Each path from here on must therefore free the widget or hand it over.
    SuperWidget* widget = sfx.obtain(ID::HEXAGON_INCHAIN_UNDER_PARTICLES);
    auto* particles = dynamic_cast<SuperParticles*>(widget);
    if (particles == nullptr) {
        // Only particles can trail under a cell: anything else the stage registered goes back.
        if (widget != nullptr) sfx.free(ID::HEXAGON_INCHAIN_UNDER_PARTICLES, *widget);
        return;
    }
    // The view gets the release step along with the particles. The step refers to the registry,
    // which must outlive the view's hold on the trail.
    viewOf(hexagon).setUnder(particles, [&sfx](SuperParticles& widget) {
        sfx.free(ID::HEXAGON_INCHAIN_UNDER_PARTICLES, widget);
    });
}

// Finds the trails through the board's current chain, so it must run while the chain still lists
// its cells; a trail under a cell outside the chain is left alone.
void DecorationsAnimated::AnimatedScaleOnBoard::runCancelAll(const Views&, const boards::Board& board) {
    for (const Hexagon* h : board.getCurrentChain()) {
        HexagonView* view = HexagonView::of(h);
        // The view gives its trail back to the registry as it lets it go.
        if (view != nullptr && view->getUnder() != nullptr) view->cancelUnder();
    }
}

void DecorationsAnimated::AnimatedArrowForBoss::run(const Views& v, const boards::Board&, const Hexagon& hexagon,
                                                    Callback onDone) {
    assert(!hexagon.isTaken() && hexagon.getTrigger() == Trigger::DEFAULT && "the arrow is off its cell");
    Group& layer = *v.layer;
    owner.shakeActor(layer);
    owner.playSound(DecorationSounds::BOSS_ARROW);
    const HexagonView& view = viewOf(hexagon);
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    owner.act(v.sfx, ID::COVER_SMOKE_3, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(5 * scale.x, 5 * scale.y);
        // The anchor is positive here, where the other cell effects use negative ones, and the
        // smoke is not brought to the front.
        DecorationsAnimated::placeOnCell(e, botLeft, scale, view, {0.5f, 0.5f});
        startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    onDone();
}

} // namespace tessaria::decorations
