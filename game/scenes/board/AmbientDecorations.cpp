/*
 * Gives the widgets of a chapter's stage sequences of timed actions, chosen by chapter number.
 * setupPreambles keeps the stage pointer that find relies on, then hands point sets to
 * decorateButterflies or calls the bird and barrel set-ups. The time tables at the top drive the
 * sequences, which then run on the widgets themselves. One touch listener, shared by the
 * butterflies, replaces a running sequence with a flight to an exit. The destructor takes actions
 * and listener off again, so the stage must still exist when this object goes.
 */
#include "game/scenes/board/AmbientDecorations.h"

#include "framework/widgets/SuperAnimation.h"
#include "game/SceneNames.h"
#include "game/scenes/ui/UIListener.h"
#include "platform/scene/Actions.h"

namespace tessaria6::scenes {

using platform::fx::PlayMode;
using platform::scene::Actions;
using platform::scene::Actor;
using platform::scene::Interpolation;
using platform::scene::Touchable;
using zoltra::widgets::SuperAnimation;

namespace {

// Switches a frame animation's play and, for a restart, its clock back to 0.
platform::scene::ActionPtr play(const Actions& a, SuperAnimation& animation, PlayMode mode, bool restart) {
    // The change happens when the sequence reaches this action, not while the sequence is being
    // built. The widget is captured by reference, so it must outlive the action.
    return a.run([&animation, mode, restart] {
        animation.setPlayMode(mode);
        if (restart) animation.reset();
    });
}

// The flip is fixed when the sequence is built and applied when its turn comes. Callers pass
// whether the departure x is greater than the target x: from 470 to an exit at -100 gives true,
// from 470 to 2200 gives false.
platform::scene::ActionPtr mirror(const Actions& a, SuperAnimation& animation, bool flip) {
    return a.run([&animation, flip] { animation.setFlipX(flip); });
}

// Times are in seconds. A zero in pause or cycle means that no delay action is added for it.
struct Butterfly {
    float takeOff;
    float flightNear; // to a perch right of FAR_PERCH_X
    float flightFar;
    float pause;      // after landing
    std::array<float, 2> cycle; // the wait before each flutter, as waits in turn
};
// Rows match BUTTERFLIES by index. The third butterfly spends 7 + 14 + 1.5 = 22.5 s on one flutter
// round, so ten rounds keep it perched for 225 s after its pause of 8 s.
constexpr std::array<Butterfly, 3> BUTTERFLY_TIMES{{
    {5, 15, 25, 0, {15, 0}},
    {9, 22, 25, 0, {24, 0}},
    {14, 20, 25, 8, {7, 14}},
}};
constexpr float FLUTTER_SECONDS = 1.5f;
constexpr float EXIT_SECONDS = 20;
constexpr float FLEE_SECONDS = 15;

// A start position, a factor on the shared base time, and a scale.
struct Bird {
    float x, y, time, scale;
};
constexpr std::array<Bird, 3> BIRD_PATHS{{{-100, 930, 1.0f, 0.15f}, {-130, 970, 0.9f, 0.13f}, {-230, 820, 1.1f, 0.12f}}};

} // namespace

// A touched butterfly flees to an exit and is gone for the rest of the level.
class AmbientDecorations::ButterflyTouchListener final : public ui::UIListener {
public:
    ButterflyTouchListener(AmbientDecorations& owner, const Points& exits) : owner_(owner), exits_(exits) {}
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        auto* butterfly = dynamic_cast<SuperAnimation*>(event.getListenerActor());
        if (butterfly == nullptr || exits_.empty()) return true;
        // Drops what is left of the fly-in and flutter sequence, which would otherwise keep moving
        // the butterfly against its flight.
        butterfly->clearActions();
        const auto& [x, y] = exits_[owner_.random_.nextInt(static_cast<int>(exits_.size()))];
        const Actions a(owner_.pools_);
        butterfly->addAction(a.sequence(mirror(a, *butterfly, butterfly->getX() > x),
                                        play(a, *butterfly, PlayMode::LOOP_REVERSED, true), a.moveTo(x, y, FLEE_SECONDS),
                                        a.hide()));
        // Another touch during the flight would pick a new exit and start the 15 s again. The next
        // set-up enables touch and shows the widget once more.
        butterfly->setTouchable(Touchable::disabled);
        return true;
    }

private:
    AmbientDecorations& owner_;
    const Points& exits_;
};

AmbientDecorations::AmbientDecorations(platform::scene::ActionPools& pools, platform::Random& random)
    : pools_(pools), random_(random) {}

// The body runs before the members are destroyed, so the listener is taken off the widgets while
// it still exists.
AmbientDecorations::~AmbientDecorations() {
    // The widgets outlive the level: nothing of it may stay on them.
    if (stage_ == nullptr) return;
    for (auto names : {std::span<const std::string_view>(BUTTERFLIES), std::span<const std::string_view>(BIRDS)})
        for (std::string_view name : names)
            if (Actor* actor = find(name)) {
                actor->clearActions();
                if (touchListener_) actor->removeListener(*touchListener_);
            }
    // The backdrop is not visited because decorateBarrel gives it no actions.
    for (std::string_view name : {BARREL, BARREL_DRIFT})
        if (Actor* actor = find(name)) actor->clearActions();
}

Actor* AmbientDecorations::find(std::string_view name) const {
    return stage_ != nullptr ? stage_->findActor(name) : nullptr;
}

// The index must be 0 to 2. A perch at exactly 300 counts as far. For butterfly 0, a perch at x
// 470 takes 15 s and one at x 156 takes 25 s.
float AmbientDecorations::flightIn(int butterfly, float perchX) {
    const Butterfly& b = BUTTERFLY_TIMES[static_cast<std::size_t>(butterfly)];
    return perchX > FAR_PERCH_X ? b.flightNear : b.flightFar;
}

void AmbientDecorations::setupPreambles(platform::scene::Group* stage, int chapter) {
    // Stored even when null: find then answers null for any name and the destructor has nothing to
    // undo.
    stage_ = stage;
    if (stage_ == nullptr) return;
    switch (chapter) {
    case 1: decorateButterflies(bf_starts_1, bf_ends_1, bf_exits_1); break;
    case 5: decorateButterflies(bf_starts_1, bf_ends_5, bf_exits_1); break;
    case 11: decorateButterflies(bf_starts_1, bf_ends_11, bf_exits_1); break;
    case 13:
    case SceneNames::PIT_CHAPTER: decorateButterflies(bf_starts_1, bf_ends_13, bf_exits_1); break;
    default: break;
    }
    if (chapter == 8) {
        decorateBirds(3);
        decorateBarrel();
    } else if (chapter == 10) {
        decorateBirds(1);
    }
}

// After the shuffles butterfly k takes entry k of each set, so no two butterflies share an entry;
// with five perches, two stay unused in a run.
void AmbientDecorations::decorateButterflies(Points& starts, Points& ends, Points& exits) {
    random_.shuffle(starts);
    random_.shuffle(ends);
    random_.shuffle(exits);
    const Actions a(pools_);
    std::array<SuperAnimation*, 3> butterflies{};
    for (std::size_t k = 0; k < BUTTERFLIES.size(); ++k) {
        butterflies[k] = dynamic_cast<SuperAnimation*>(find(BUTTERFLIES[k]));
        // All three widgets and their points are checked before any widget is changed, so a stage
        // lacking one butterfly gets none of them set up.
        if (butterflies[k] == nullptr || k >= starts.size() || k >= ends.size() || k >= exits.size()) return;
    }
    for (std::size_t k = 0; k < butterflies.size(); ++k) {
        SuperAnimation& b = *butterflies[k];
        const Butterfly& times = BUTTERFLY_TIMES[k];
        const auto [sx, sy] = starts[k];
        const auto [px, py] = ends[k];
        const auto [ex, ey] = exits[k];
        b.clearActions();
        auto flutters = a.sequence();
        for (float wait : times.cycle)
            if (wait > 0) flutters->addAction(a.delay(wait));
        flutters->addAction(play(a, b, PlayMode::LOOP_REVERSED, true));
        flutters->addAction(a.delay(FLUTTER_SECONDS));
        flutters->addAction(play(a, b, PlayMode::NORMAL, false));
        // The moveTo without a duration places the butterfly at its start at once, and it waits
        // there until take-off.
        auto sequence = a.sequence(play(a, b, PlayMode::NORMAL, false), a.moveTo(sx, sy), a.delay(times.takeOff),
                                   mirror(a, b, sx > px), play(a, b, PlayMode::LOOP_REVERSED, true),
                                   a.moveTo(px, py, flightIn(static_cast<int>(k), px), Interpolation::smoother),
                                   play(a, b, PlayMode::NORMAL, false));
        if (times.pause > 0) sequence->addAction(a.delay(times.pause));
        sequence->addAction(a.repeat(FLUTTERS, std::move(flutters)));
        // The exit may lie on the other side from the start, so the flip is worked out again from
        // perch to exit.
        sequence->addAction(mirror(a, b, px > ex));
        sequence->addAction(play(a, b, PlayMode::LOOP_REVERSED, true));
        sequence->addAction(a.moveTo(ex, ey, EXIT_SECONDS, Interpolation::smoother));
        b.addAction(std::move(sequence));
    }
    // Made once and kept for later set-ups. It holds a reference to bf_exits_1, whichever set was
    // passed as exits.
    if (!touchListener_) touchListener_ = std::make_unique<ButterflyTouchListener>(*this, bf_exits_1);
    for (SuperAnimation* b : butterflies) {
        b->setVisible(true);
        b->setTouchable(Touchable::enabled);
        // Taken off first so that a repeated set-up does not register the same listener twice.
        b->removeListener(*touchListener_);
        b->addListener(*touchListener_);
    }
}

void AmbientDecorations::decorateBirds(int count) {
    // One base time for all the birds of a level: they drift apart by their own factors.
    const float base = 50 + 10 * random_.nextFloat();
    if (count <= 0) return;
    const Actions a(pools_);
    // A count above three is cut to the three known birds, and a missing bird is skipped without
    // stopping the others.
    for (int i = 0; i < std::min<int>(count, static_cast<int>(BIRDS.size())); ++i) {
        Actor* bird = find(BIRDS[static_cast<std::size_t>(i)]);
        if (bird == nullptr) continue;
        const Bird& path = BIRD_PATHS[static_cast<std::size_t>(i)];
        bird->setVisible(true);
        bird->clearActions();
        // Each round starts by putting the bird back at its start, since moveBy is relative. With
        // a base of 55 the second bird crosses in 55 * 0.9 = 49.5 s, from x -130 to 2070.
        bird->addAction(a.forever(a.sequence(a.moveTo(path.x, path.y),
                                             a.moveBy(2200, 100, base * path.time, Interpolation::pow2In))));
        bird->setScale(path.scale);
    }
}

void AmbientDecorations::decorateBarrel() {
    Actor* barrel = find(BARREL);
    Actor* backdrop = find(BARREL_BACKDROP);
    Actor* drift = find(BARREL_DRIFT);
    if (barrel == nullptr || backdrop == nullptr || drift == nullptr) return;
    const Actions a(pools_);
    // The toFront calls run barrel, backdrop, drift, so the drift ends up on top and the backdrop
    // over the barrel.
    barrel->toFront();
    barrel->clearActions();
    // The bobbing is relative, so a sequence cut off midway leaves an offset; the fixed position
    // removes it before the new one starts.
    barrel->setPosition(1526, 0);
    barrel->setTouchable(Touchable::disabled);
    barrel->setVisible(true);
    backdrop->toFront();
    backdrop->setPosition(0, 0);
    backdrop->setTouchable(Touchable::disabled);
    backdrop->setVisible(true);
    drift->toFront();
    drift->clearActions();
    drift->setPosition(1480, 68);
    // The origin is put at the centre so that scaling and rotation turn about the middle of the
    // image.
    drift->setOrigin(drift->getWidth() / 2, drift->getHeight() / 2);
    drift->setRotation(0);
    drift->setScale(1);
    drift->setTouchable(Touchable::disabled);
    drift->setVisible(true);

    const auto bob = [&](float dy, float seconds) { return a.moveBy(0, dy, seconds, Interpolation::pow2); };
    // The steps add up to zero (-12 + 12 - 20 + 12 - 8 + 16 - 2 + 2), so the barrel never wanders
    // however often the 24 s round repeats. A changed step needs another to balance it.
    barrel->addAction(a.forever(a.sequence(bob(-12, 3), bob(12, 3), bob(-20, 4), bob(12, 3), bob(-8, 3), bob(16, 4),
                                           bob(-2, 2), bob(2, 2))));
    // The relative tracks cancel out here too: 3, 7 against -3, -7, and 2 - 4 + 2 degrees. The
    // scale goes to absolute values, so it cannot build up.
    drift->addAction(a.forever(a.parallel(a.sequence(a.scaleTo(1.05f, 1.05f, 5), a.scaleTo(0.95f, 0.95f, 5)),
                                          a.sequence(a.moveBy(3, 7, 5), a.moveBy(-3, -7, 5)),
                                          a.sequence(a.rotateBy(2, 5), a.rotateBy(-4, 5), a.rotateBy(2, 5)))));
}

} // namespace tessaria6::scenes
