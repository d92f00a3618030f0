/*
 * Animates what happens to scales and cells: scales flying between the play chain and the board,
 * fading or breaking, with bursts, sounds and shakes. An effect that others wait for takes a lock
 * through `join`, captures it and releases it when its wait is over; the cleanup attached to the
 * lock then undoes the temporary state and, where there is one, calls `onDone`. Moving scales are
 * pooled copies made by `surrogate`, so the real views stay in their cells. What is drawn through
 * `act` is optional: without the effect, the locks and cleanups run the same way.
 */
#include "series/decorations/DecorationsAnimated.h"
#include "series/decorations/DecorationsAnimatedParts.h"

#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperParticles.h"
#include "platform/core/Random.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Image.h"
#include "series/decorations/headless/DecorationSounds.h"
#include "series/views/PlayChainView.h"
#include "series/views/SFXActions.h"
#include "series/views/ViewContext.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace tessaria::decorations {

using namespace parts;

// The effect objects receive this object while it is still being built, so their constructors may
// keep the reference but must not use members that are initialised after them.
DecorationsAnimated::DecorationsAnimated(views::ViewContext& context, Locks& locks)
    : context_(context),
      locks_(locks),
      coins_(*this),
      star_(*this, ID::TRIGGER_STAR, DecorationSounds::STAR),
      key_(*this, ID::TRIGGER_KEY, DecorationSounds::KEY),
      nonClickable_(*this, ID::CLICK_REJECT, DecorationSounds::REJECT),
      banditBlade_(*this, ID::BLADE_CLICKED, DecorationSounds::BLADE) {}

// Forgets the running shakes, so that an actor can shake again at once. The cleanup of a forgotten
// shake may still come later; it then finds nothing to erase.
void DecorationsAnimated::restart(const Views& views) {
    actorsShaking_.clear();
    swap_.runCancel(views);
}

// ---- the toolkit

namespace {

// Releases a lock once: when asked, or else when the last owner lets go of it.
class ReleaseOnce {
public:
    // `alive` tracks the lifetime of the decorations: once it has expired, a late release leaves
    // `locks` alone, since a discarded action can outlive them.
    ReleaseOnce(Locks& locks, std::int32_t lock, std::weak_ptr<int> alive)
        : locks_(locks), lock_(lock), alive_(std::move(alive)) {}
    // A copy would release the same lock a second time from its own destructor, so the object is
    // shared by pointer instead.
    ReleaseOnce(const ReleaseOnce&) = delete;
    ReleaseOnce& operator=(const ReleaseOnce&) = delete;
    ~ReleaseOnce() { release(); }

    void release() {
        // The flag is set before the lock is released, so neither a nested call nor the destructor
        // after a normal end releases twice.
        if (released_) return;
        released_ = true;
        if (!alive_.expired()) locks_.release(lock_);
    }

private:
    Locks& locks_;
    std::int32_t lock_;
    std::weak_ptr<int> alive_;
    bool released_ = false;
};

} // namespace

// Shakes the node with five random jolts, each followed by an untimed move back to the start, so
// it lasts about five times `duration`. A node already shaking is refused, because its displaced
// position would be taken for its home and it would end up there.
void DecorationsAnimated::shakeActor(Actor& node, float intensity, float duration, bool sound) {
    if (isShaking(node)) return;
    if (sound) playSound(DecorationSounds::SHAKE);
    const float x0 = node.getX();
    const float y0 = node.getY();
    // The cleanup uses only the node's address, to take it off the list; it never reads the node.
    const std::int32_t lock = join([this, &node] { std::erase(actorsShaking_, &node); });
    locks_.capture(lock);
    platform::Random& random = context_.getRandom();
    const Actions a = actions();
    auto shake = a.sequence();
    for (int i = 0; i < 5; ++i) {
        // Maps a draw in [0, 1) to an offset in [-intensity, intensity): with an intensity of 10,
        // a draw of 0.75 gives 0.75 * 20 - 10 = 5.
        const float dx = random.nextFloat() * 2 * intensity - intensity;
        const float dy = random.nextFloat() * 2 * intensity - intensity;
        shake->addAction(a.moveBy(dx, dy, duration));
        shake->addAction(a.moveTo(x0, y0));
    }
    // The node's owner may clear its actions mid-shake (a portrait put back in its column when an
    // enemy falls): the release then runs when the discarded action lets go of its step.
    auto release = std::make_shared<ReleaseOnce>(locks_, lock, alive_);
    shake->addAction(a.run([release] { release->release(); }));
    node.addAction(std::move(shake));
    actorsShaking_.push_back(&node);
}

bool DecorationsAnimated::isShaking(const Actor& node) const {
    return std::find(actorsShaking_.begin(), actorsShaking_.end(), &node) != actorsShaking_.end();
}

void DecorationsAnimated::playSound(std::string_view name) const { context_.playSound(name); }

namespace {

// One piece of a burst skull: an image of its own tile.
class SkullPiece final : public platform::ui::Image {
public:
    // The image points to the drawable held in the same object, so a piece must stay where it was
    // built. Stretching makes the tile fill whatever size the piece is given.
    explicit SkullPiece(const platform::gfx::TextureRegion& tile) : drawable_(tile) {
        setDrawable(&drawable_);
        setScaling(platform::gfx::Scaling::Stretch);
    }

private:
    platform::ui::TextureRegionDrawable drawable_;
};

} // namespace

// Cuts the skull's image into 17 by 11 tiles that wait out `delay`, rise, pulse, then fall while
// fading and remove themselves. It takes no lock, so nothing waits for the burst, and it leaves
// the skull itself as it is: hiding it is up to the caller.
void DecorationsAnimated::explodeSkull(Group& layer, zoltra::widgets::SuperImage& skull, float y, Vector2 scale,
                                       float delay) {
    constexpr int COLUMNS = 17;
    constexpr int ROWS = 11;
    const auto* drawable = dynamic_cast<const platform::ui::TextureRegionDrawable*>(skull.getDrawable());
    if (drawable == nullptr) return;
    const platform::gfx::TextureRegion& region = drawable->getRegion();
    const float w = skull.getWidth();
    const float h = skull.getHeight();
    // Tiles have whole sizes, measured on the widget but cut from the region in its own pixels. A
    // width of 350 gives tiles of 20, which cover 340; the last 10 are not drawn.
    const int tw = static_cast<int>(w) / COLUMNS;
    const int th = static_cast<int>(h) / ROWS;
    // Too small to cut into its pieces: the skull is left whole.
    if (tw <= 0 || th <= 0 || region.regionWidth() < tw * COLUMNS || region.regionHeight() < th * ROWS) return;
    const float cx = skull.getX() + w / 2;
    // Keeps the scaled burst centred on the skull. With x = 100, a width of 340 and a scale of
    // 0.5, the left edge is 270 - 170 + 85 = 185 and the tiles reach 355, again centred on 270.
    const float left = cx - w / 2 + w * (1 - scale.x) / 2;
    platform::Random& random = context_.getRandom();
    const Actions a = actions();
    float v = 2.04f;
    for (int r = 0; r < ROWS; ++r) {
        // The fade time falls row by row, from 1.87 s for the top row to 0.17 s for the bottom
        // one, so the burst dissolves from below. Another row would bring it to zero.
        v -= 0.17f;
        for (int c = 0; c < COLUMNS; ++c) {
            const platform::gfx::TextureRegion tile(region, c * tw, r * th, tw, th);
            auto& piece = layer.addActor(std::make_unique<SkullPiece>(tile));
            piece.setSize(static_cast<float>(tw), static_cast<float>(th));
            piece.setVisible(false);
            piece.setOrigin(tw / 2.0f, th / 2.0f);
            const float u = random.nextFloat();
            // Rows count down the image while y grows upwards, hence `10 - r`. The fall lasts `2 *
            // u + v` and the fade only `v`, so a piece is already invisible when its fall ends and
            // it is removed.
            piece.addAction(a.sequence(
                a.moveTo(left + c * tw * scale.x, y + (10 - r) * th * scale.y), a.delay(delay), a.show(),
                a.moveBy(0, 100 * scale.y, 0.5f, Interpolation::circleOut), a.scaleTo(2 * scale.x, 2 * scale.y, 0.2f),
                a.scaleTo(scale.x, scale.y, 0.2f), a.scaleTo(2.5f * scale.x, 2.5f * scale.y, 0.2f),
                a.parallel(a.moveBy(0, -120 * scale.y, 2 * u + v, Interpolation::pow2In), a.alpha(0, v)), a.hide(),
                a.removeActor()));
        }
    }
}

// ---- geometry and joins

Vector2 DecorationsAnimated::stagePosition(const Actor& node) { return node.localToStageCoordinates({0, 0}); }

// Multiplies the scales of the node and all its ancestors: 0.5 inside a parent at 0.8 gives 0.4.
// Effects live on another layer and don't inherit the cell's scale, so they need this value.
Vector2 DecorationsAnimated::stageScale(const Actor& node) {
    Vector2 scale{1, 1};
    for (const Actor* a = &node; a != nullptr; a = a->getParent()) {
        scale.x *= a->getScaleX();
        scale.y *= a->getScaleY();
    }
    return scale;
}

// `anchor` counts in widget sizes, the final shift in scaled cell sizes. For a 100 by 100 widget
// with anchor (-0.49, -0.5), `botLeft` (200, 300) and a 40 by 60 cell at scale 0.5, x is 200 - 49
// + 20 = 171 and y is 300 - 50 + 15 = 265. The origin is the widget's centre, so scaling doesn't
// move that point. Touch is disabled so that the effect doesn't take clicks meant for the cell.
void DecorationsAnimated::placeOnCell(Actor& widget, Vector2 botLeft, Vector2 scale, const Actor& view,
                                      Vector2 anchor) {
    widget.setOrigin(widget.getWidth() / 2, widget.getHeight() / 2);
    widget.setPosition(botLeft.x + anchor.x * widget.getWidth(), botLeft.y + anchor.y * widget.getHeight());
    widget.setScale(scale.x);
    widget.setTouchable(Touchable::disabled);
    widget.moveBy(view.getWidth() * scale.x, view.getHeight() * scale.y / 2);
}

// Does nothing for a widget that isn't a particle effect, so callers needn't know which kind they
// were given. With `start` false it only sets the scale.
void DecorationsAnimated::startParticles(SuperWidget& widget, float factor, bool start) {
    auto* particles = dynamic_cast<SuperParticles*>(&widget);
    if (particles == nullptr) return;
    particles->setScaleEffect(factor);
    if (!start) return;
    particles->reset();
    particles->start();
}

Color DecorationsAnimated::colorOf(boards::ScaleKind kind) {
    const boards::Color c = kind.getColor();
    return Color{c.r, c.g, c.b, c.a};
}

// Precondition: the cell has a view. Only the assertion checks it, so call this for cells that are
// on display.
HexagonView& DecorationsAnimated::viewOf(const Hexagon& hexagon) {
    HexagonView* view = HexagonView::of(&hexagon);
    assert(view != nullptr && "a decorated cell has its view");
    return *view;
}

// Attaches the cleanup before anyone can release the lock. The caller must still capture the lock
// and see that it is released exactly once, or the cleanup won't run at the right time.
std::int32_t DecorationsAnimated::join(Locks::Runnable cleanup) {
    const std::int32_t lock = locks_.obtain();
    locks_.attach(lock, std::move(cleanup));
    return lock;
}

// Belongs at the end of a sequence, and releases only if the sequence gets that far. Where someone
// else may clear the node's actions, use `ReleaseOnce` as `shakeActor` does.
ActionPtr DecorationsAnimated::releasing(std::int32_t lock) const {
    return actions().run([&locks = locks_, lock] { locks.release(lock); });
}

Actions DecorationsAnimated::actions() const { return context_.actions(); }

// Places the copy over `over`, which need not be the view of `hexagon`: the flights use this to
// measure their destination. The caller must give the copy back to the same pool in its cleanup.
HexagonView& DecorationsAnimated::surrogate(views::SurrogateHexagonViews& pool, Group& layer, const Hexagon& hexagon,
                                            const Actor& over) const {
    HexagonView* copy = pool.newEntry(hexagon);
    layer.addActor(*copy);
    pool.mimicInStage(*copy, over);
    return *copy;
}

// Returns null when there are no effects or this one isn't registered; `place` is then not run, so
// it must hold nothing the game depends on. Callers' `place` functions refer to their local
// variables and must not be kept beyond the call.
SuperWidget* DecorationsAnimated::act(SFX* sfx, ID id, const SFX::Place& place, const SFX::ActionFactory& action,
                                      Group& layer) const {
    if (sfx == nullptr || !sfx->isRegistered(id)) return nullptr;
    return sfx->act(id, place, action, layer);
}

// Visibility and alpha are set first because the animation ends at alpha 0. Growing, shrinking and
// fading take 1.3 s, so the ring is gone before its 1.5 s turn ends.
void DecorationsAnimated::ring(const Actions& a, SuperWidget& widget, Vector2 scale) {
    Actor& node = widget.actor();
    node.setVisible(true);
    node.setAlpha(1);
    node.addAction(a.parallel(a.rotateTo(360, 1.5f, Interpolation::sineOut),
                              a.sequence(a.scaleTo(1.5f * scale.x, 1.5f * scale.y, 0.5f),
                                         a.scaleTo(scale.x, scale.y, 0.5f), a.alpha(0, 0.3f))));
}

// ---- laying a scale

void DecorationsAnimated::AnimatedFlyToBoard::run(const Views& v, Hexagon& target, float duration, float delay,
                                                  Callback onDone) {
    Group& layer = *v.layer;
    HexagonView& t = viewOf(target);
    assert(v.playChainView->getNextScaleView() != nullptr && "a scale is laid only while the chain has one to lay");
    HexagonView& s = *v.playChainView->getNextScaleView();
    // The copy is first laid over the target, only to read the end position and scale in the
    // layer's own coordinates; it is then moved over the chain's scale, where the flight starts.
    HexagonView& copy = owner.surrogate(views, layer, *s.getHexagon(), t);
    const Vector2 to{copy.getX(), copy.getY()};
    const Vector2 toScale{copy.getScaleX(), copy.getScaleY()};
    views.mimicInStage(copy, s);
    const bool token = target.getTrigger() != boards::Trigger::DEFAULT;
    // The cell shows only its base during the flight; the cleanup gives it back its full drawing.
    if (token) t.drawFlags = HexagonView::DrawFlags::base;
    const Actions a = owner.actions();
    // The target gives under the copy as it lands.
    t.clearActions();
    // The cleared actions may have stopped halfway through a press, so the scale is put back to 1
    // before the new one.
    t.setOrigin(t.getWidth() / 2, t.getHeight() / 2);
    t.setScale(1);
    t.addAction(a.sequence(a.scaleTo(0.8f, 0.8f, duration / 2, Interpolation::pow2In),
                           a.scaleTo(1, 1, duration / 2, Interpolation::pow2Out)));
    // The copy goes back to its pool and the cell is restored before `onDone`, so the caller's
    // continuation finds the views settled. The target must outlive the flight.
    const std::int32_t lock = owner.join([this, &copy, &target, &t, onDone = std::move(onDone)] {
        views.release(&copy);
        if (target.getTrigger() != boards::Trigger::DEFAULT) t.drawFlags = HexagonView::DrawFlags::all;
        onDone();
    });
    owner.getLocks().capture(lock);
    // Read after the copy has moved to its start, so the trail sets out from the chain and not
    // from the target.
    const Vector2 botLeft = stagePosition(copy);
    const Vector2 scale = stageScale(t);
    const Color colour = colorOf(copy.getHexagon()->getScaleKind());
    SuperWidget* trail = owner.act(v.sfx, ID::HEXAGON_FLY_TO_BOARD, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        e.setOrigin(0.5f, 0.5f);
        e.setPosition(botLeft.x - 0.49f, botLeft.y - 0.5f);
        e.setScale(scale.x);
        e.setTouchable(Touchable::disabled);
        e.moveBy(t.getWidth() * scale.x, t.getHeight() * scale.y / 2);
        e.setColor(colour);
        startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    // The trail keeps pace with the copy; without its effect the flight is the same.
    if (trail != nullptr)
        trail->actor().addAction(
            a.moveTo(to.x + t.getWidth() * scale.x, to.y + t.getHeight() * scale.y / 2, duration));
    // Hidden only once the copy covers it. The slot stays hidden after the landing;
    // `AnimatedCancel::run` shows it again when the scale is taken back.
    s.setVisible(false);
    copy.addAction(a.sequence(a.delay(delay), a.run([&copy] { copy.toFront(); }),
                              a.parallel(a.moveTo(to.x, to.y, duration), a.scaleTo(toScale.x, toScale.y, duration)),
                              owner.releasing(lock)));
}

// Lays the scale on the board during the call and delays only `onDone`. No copy flies, so the
// duration is ignored.
void DecorationsAnimated::AnimatedFlyToBoard::runImmediate(const Views& v, boards::Board& board, Hexagon& hexagon,
                                                           float, float delay, Callback onDone) {
    const std::int32_t lock = owner.join(std::move(onDone));
    owner.getLocks().capture(lock);
    board.play(hexagon);
    const Actions a = owner.actions();
    v.layer->addAction(a.sequence(a.delay(delay), owner.releasing(lock)));
}

void DecorationsAnimated::AnimatedClickHighlight::run(const Views& v, const Hexagon& hexagon) {
    const HexagonView& view = viewOf(hexagon);
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    owner.act(v.sfx, ID::HEXAGON_BASE, [&](SuperWidget& w) {
        placeOnCell(w.actor(), botLeft, scale, view, {-0.49f, -0.5f});
    }, SFXActions::expansive, *v.layer);
}

// ---- scales leaving a cell

HexagonView* DecorationsAnimated::AnimatedCancel::tokenCopy(Group& layer, const Hexagon& hexagon) {
    // Splits a cell with a token in two: the copy draws the glyph while the view keeps the base,
    // so the scale can leave from between them. A caller that gets a copy must release it and set
    // the view's flags back to `all`; null means there is nothing to undo.
    if (hexagon.getTrigger() == boards::Trigger::DEFAULT) return nullptr;
    HexagonView& view = viewOf(hexagon);
    HexagonView& copy = owner.surrogate(views, layer, hexagon, view);
    copy.drawFlags = HexagonView::DrawFlags::glyph;
    view.drawFlags = HexagonView::DrawFlags::base;
    return &copy;
}

void DecorationsAnimated::AnimatedCancel::burst(const Views& v, const Hexagon& hexagon) {
    const HexagonView& view = viewOf(hexagon);
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    const Color colour = colorOf(hexagon.getScaleKind());
    owner.act(v.sfx, ID::HEXAGON_CANCEL, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        placeOnCell(e, botLeft, scale, view, {-0.49f, -0.5f});
        e.setColor(colour);
        startParticles(w, scale.x);
    }, SFXActions::hold, *v.layer);
}

// The flight to the board in reverse: a copy travels from the cell to the chain slot the scale
// came from, while a token stays behind on the cell.
void DecorationsAnimated::AnimatedCancel::run(const Views& v, const Hexagon& hexagon, float duration, float delay,
                                              Callback onDone) {
    Group& layer = *v.layer;
    views::PlayChainView& chain = *v.playChainView;
    HexagonView& view = viewOf(hexagon);
    assert(chain.getCancelScaleView() != nullptr && "a scale is taken back only while one is laid");
    HexagonView& slot = *chain.getCancelScaleView();
    HexagonView& copy = owner.surrogate(views, layer, hexagon, slot);
    const Vector2 to{copy.getX(), copy.getY()};
    const Vector2 toScale{copy.getScaleX(), copy.getScaleY()};
    views.mimicInStage(copy, view);
    if (HexagonView* next = chain.getNextScaleView()) next->setScale(1);
    HexagonView* token = tokenCopy(layer, hexagon);
    // The travelling copy loses the token, which `tokenCopy` already shows on the cell; otherwise
    // it would be seen twice.
    copy.getHexagon()->setTrigger(boards::Trigger::DEFAULT);
    // The slot reappears in the same step in which the copy disappears, so the scale doesn't
    // flicker. The chain's highlighter is updated before `onDone` runs.
    const std::int32_t lock = owner.join([this, &copy, token, &view, &slot, &chain, onDone = std::move(onDone)] {
        slot.setVisible(true);
        views.release(&copy);
        if (token != nullptr) {
            views.release(token);
            view.drawFlags = HexagonView::DrawFlags::all;
        }
        chain.updateHighlighter();
        onDone();
    });
    owner.getLocks().capture(lock);
    // The trail under a cell of the chain goes with the scale, back to its pool.
    if (view.getUnder() != nullptr) view.cancelUnder();
    burst(v, hexagon);
    const Actions a = owner.actions();
    // The token is raised after the copy, so it is drawn above the departing scale.
    copy.addAction(a.sequence(a.delay(delay), a.run([&copy, token] {
                                  copy.toFront();
                                  if (token != nullptr) token->toFront();
                              }),
                              a.parallel(a.moveTo(to.x, to.y, duration), a.scaleTo(toScale.x, toScale.y, duration)),
                              owner.releasing(lock)));
}

// Fades the scale where it is instead of flying it back, so no chain slot is touched.
void DecorationsAnimated::AnimatedCancel::runExpired(const Views& v, const Hexagon& hexagon, float duration,
                                                     float delay, Callback onDone) {
    Group& layer = *v.layer;
    HexagonView& view = viewOf(hexagon);
    HexagonView& copy = owner.surrogate(views, layer, hexagon, view);
    HexagonView* token = tokenCopy(layer, hexagon);
    copy.getHexagon()->setTrigger(boards::Trigger::DEFAULT);
    const std::int32_t lock = owner.join([this, &copy, token, &view, onDone = std::move(onDone)] {
        views.release(&copy);
        if (token != nullptr) {
            views.release(token);
            view.drawFlags = HexagonView::DrawFlags::all;
        }
        onDone();
    });
    owner.getLocks().capture(lock);
    burst(v, hexagon);
    const Actions a = owner.actions();
    // A token (which no caller leaves on an expired cell) stays until the cleanup.
    copy.addAction(a.sequence(a.delay(delay), a.run([&copy, token] {
                                  copy.toFront();
                                  if (token != nullptr) token->toFront();
                              }),
                              a.alpha(0, duration), owner.releasing(lock)));
}

// Hides the cell's view, starts the explosion and ends its own wait at once: the cleanup comes
// with the next processing of the locks, while the effects play on. The cell itself is released
// only in that cleanup.
void DecorationsAnimated::AnimatedDestroy::run(const Views& v, Hexagon& hexagon, Callback onDone) {
    Group& layer = *v.layer;
    HexagonView& view = viewOf(hexagon);
    const Vector2 botLeft = stagePosition(view);
    const Vector2 scale = stageScale(view);
    HexagonView& copy = owner.surrogate(views, layer, hexagon, view);
    view.drawFlags = HexagonView::DrawFlags::none;
    copy.getHexagon()->release();
    const std::int32_t lock = owner.join([this, &copy, &hexagon, &view, onDone = std::move(onDone)] {
        views.release(&copy);
        hexagon.release();
        view.drawFlags = HexagonView::DrawFlags::all;
        onDone();
    });
    owner.getLocks().capture(lock);
    owner.act(v.sfx, ID::TILE_EXPLOSION, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        copy.toFront();
        placeOnCell(e, botLeft, scale, view);
        startParticles(w, scale.x);
    }, SFXActions::hold, layer);
    // The colour comes from the real cell, which still has its scale here; the copy's hexagon has
    // already been released.
    parts::breakScale(owner, v.sfx, layer, botLeft, scale, colorOf(hexagon.getScaleKind()));
    owner.getLocks().release(lock);
}

// Takes the position from the caller and only the size from the cell. Several fireballs together
// shake the layer once, as `shakeActor` refuses a node that is already shaking.
void DecorationsAnimated::AnimatedDestroy::runFireball(const Views& v, const Hexagon& hexagon, float x, float y) {
    const HexagonView& view = viewOf(hexagon);
    const Vector2 scale = stageScale(view);
    owner.shakeActor(*v.layer);
    owner.act(v.sfx, ID::FPU_FIREBALL, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(1, 1);
        e.setOrigin(0.5f, 0.5f);
        e.setPosition(x, y + 50);
        e.setVisible(true);
        e.setScale(scale.x);
        e.setTouchable(Touchable::disabled);
        e.moveBy(view.getWidth() * scale.x, view.getHeight() * scale.y / 2);
        startParticles(w, scale.x);
    }, SFXActions::hold, *v.layer);
}

void DecorationsAnimated::breakEffects(SFX* sfx, Group& layer, Vector2 botLeft, Vector2 scale, Color colour) const {
    const DecorationsAnimated& toolkit = *this;
    const Actions a = toolkit.actions();
    // In front, at the cell's scale, in the scale's colour, from its first frame.
    const auto show = [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.toFront();
        e.setScale(scale.x);
        e.setTouchable(Touchable::disabled);
        e.setColor(colour);
        e.setVisible(true);
        restartAnimation(w);
    };
    // Offsets are shares of the effect's size: at scale 0.5 it starts 0.25 * 249 * 0.5, about 31,
    // to the left and 36 below. The broken scale comes second and is raised last, so it covers
    // this flash, which hides after 0.2 s.
    toolkit.act(sfx, ID::TINY_EXPLOSION, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(249, 288);
        e.setOrigin(249 / 2.0f, 288 / 2.0f);
        e.setPosition(botLeft.x - 0.25f * 249 * scale.x, botLeft.y - 0.25f * 288 * scale.y);
        show(w);
        e.addAction(a.sequence(a.delay(0.2f), a.hide()));
    }, SFXActions::holdClean, layer);
    toolkit.act(sfx, ID::BROKEN_SCALE, [&](SuperWidget& w) {
        Actor& e = w.actor();
        e.setSize(464, 322);
        e.setPosition(botLeft.x - 0.25f * 464 * scale.x, botLeft.y - 0.45f * 322 * scale.y);
        show(w);
    }, SFXActions::holdClean, layer);
}

// Pairs the visuals with their sound, which plays even when the effects are missing.
void parts::breakScale(const DecorationsAnimated& toolkit, SFX* sfx, Group& layer, Vector2 botLeft, Vector2 scale,
                       Color colour) {
    toolkit.breakEffects(sfx, layer, botLeft, scale, colour);
    toolkit.playSound(DecorationSounds::BROKEN_SCALE);
}

} // namespace tessaria::decorations
