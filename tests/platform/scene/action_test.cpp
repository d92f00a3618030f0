/*
 * Steps actions on actors without a window and checks when they act, where they leave the actor
 * and whether they return to their pools. An action is taken from a pool through the factory,
 * handed to an actor by addAction and advanced by acting on the root group, which passes the frame
 * time to its children. A finished, cleared or dropped action goes back to the pool it came from,
 * so an outstanding count of 0 shows that nothing leaked. End values are compared exactly where
 * one action sets the property, and timing is checked in whole frames, with room for rounding of
 * the summed deltas.
 */
#include "SceneFixture.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace scenetest;

struct ActionTest : ::testing::Test {
    ActionPools pools;
    Actions a{pools};
    Group root; // actors outlive nothing of the pools: declared after them
    // Owned by root; the reference holds as long as root keeps the child.
    Actor& actor = root.addActor(std::make_unique<Actor>());

    // Steps until the actor has no action left (or maxFrames); returns the frames stepped.
    int runOut(Actor& who, int maxFrames = 10000, float delta = FRAME) {
        int n = 0;
        // The cap ends the loop for an action that never finishes. A result equal to maxFrames
        // therefore means the limit was reached. Acting on root also advances the actor's
        // siblings.
        while (who.hasActions() && n < maxFrames) {
            root.act(delta);
            ++n;
        }
        return n;
    }
};

TEST_F(ActionTest, DelayedEasedMoveLandsExactlyAndCallsBackOnce) {
    // Values with no exact binary form, so a move that merely summed its steps would be likely to
    // miss x0 + dx by a rounding error.
    const float x0 = 0.1f, y0 = 3.3f, dx = 0.7f, dy = -12.9f;
    actor.setPosition(x0, y0);
    int calls = 0;
    int callFrame = -1;
    int frame = 0;
    actor.addAction(a.sequence(a.delay(0.2f), a.moveBy(dx, dy, 0.5f, Interpolation::pow2Out), a.run([&] {
        ++calls;
        callFrame = frame;
    })));

    int firstMoveFrame = -1, landFrame = -1;
    // 120 frames are 2 s, well past the 0.7 s needed, so a second callback would be counted too.
    for (frame = 1; frame <= 120; ++frame) {
        root.act(FRAME);
        if (firstMoveFrame < 0 && actor.getX() != x0) firstMoveFrame = frame;
        if (landFrame < 0 && actor.getX() == x0 + dx) landFrame = frame;
        if (firstMoveFrame > 0 && landFrame < 0) {
            // Between: the eased curve of the time the move has run.
            const float t = static_cast<float>(frame - firstMoveFrame + 1) * FRAME / 0.5f;
            // The first moving frame already counts one delta: t = (1/60) / 0.5 = 1/30.
            EXPECT_NEAR(actor.getX(), x0 + dx * Interpolation::pow2Out.apply(t), 1e-4f) << frame;
        }
    }
    // The delay holds the actor for 0.2 s, the move takes 0.5 s more.
    EXPECT_GE(firstMoveFrame, 13);
    // 0.2 s is 12 frames, so the move first shows in frame 13, or in 14 if rounding leaves the
    // delay just short after 12.
    EXPECT_LE(firstMoveFrame, 14);
    EXPECT_GE(landFrame - firstMoveFrame + 1, 30);
    // 0.5 s is 30 frames, counting both the first and the landing frame, with one spare for
    // rounding.
    EXPECT_LE(landFrame - firstMoveFrame + 1, 31);
    EXPECT_EQ(actor.getX(), x0 + dx);
    EXPECT_EQ(actor.getY(), y0 + dy);
    EXPECT_EQ(calls, 1);
    // A sequence starts its next step in the frame after the previous one ended.
    EXPECT_EQ(callFrame, landFrame + 1);
    EXPECT_FALSE(actor.hasActions());
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(ActionTest, EndValuesAreExactWhateverTheFrameDeltas) {
    // A fixed seed makes a failing run repeatable.
    platform::Random random(7);
    for (int run = 0; run < 20; ++run) {
        // Each run leaves the actor on the end values, so the start values are set again.
        actor.setPosition(0.3f, -7.1f);
        actor.setScale(1, 1);
        actor.setColor(0.2f, 0.4f, 0.6f, 0.8f);
        actor.setRotation(12.5f);
        const float duration = 0.1f + random.nextFloat();
        actor.addAction(a.parallel(a.moveTo(123.4f, -0.7f, duration, Interpolation::elasticOut),
                                   a.scaleTo(1.9f, 0.3f, duration, Interpolation::swing),
                                   a.color(gfx::Color{0.9f, 0.1f, 0.33f, 0.07f}, duration, Interpolation::bounce),
                                   a.rotateBy(-33.3f, duration, Interpolation::sineOut)));
        while (actor.hasActions()) root.act(random.nextFloat() * 0.05f);
        // The curves overshoot or bounce on the way and the last delta rarely fits the duration,
        // yet the result must equal the literals bit for bit.
        EXPECT_EQ(actor.getX(), 123.4f);
        EXPECT_EQ(actor.getY(), -0.7f);
        EXPECT_EQ(actor.getScaleX(), 1.9f);
        EXPECT_EQ(actor.getScaleY(), 0.3f);
        EXPECT_EQ(actor.getColor(), (gfx::Color{0.9f, 0.1f, 0.33f, 0.07f}));
        // rotateBy is relative, so the expected value is the same float sum: 12.5 - 33.3 = -20.8.
        EXPECT_EQ(actor.getRotation(), 12.5f + -33.3f);
    }
}

TEST_F(ActionTest, ReversedActionEndsOnItsStart) {
    actor.setPosition(5, 5);
    auto move = a.moveTo(50, 80, 0.3f, Interpolation::pow3Out);
    // Has to be set while the handle is still held, as the next line moves it into the actor.
    move->setReverse(true);
    actor.addAction(std::move(move));
    root.act(FRAME);
    // One frame is 1/18 of the 0.3 s, so a reversed move is still close to 50, while a forward one
    // would be close to 5.
    EXPECT_GT(actor.getX(), 40); // starts near the far end
    runOut(actor);
    EXPECT_EQ(actor.getX(), 5);
    EXPECT_EQ(actor.getY(), 5);
}

TEST_F(ActionTest, AfterWaitsForTheOtherActions) {
    int fired = 0;
    double firedAt = 0, time = 0;
    actor.addAction(a.moveBy(10, 0, 0.5f));
    actor.addAction(a.fadeOut(0.3f));
    // Waits for the two actions added before it; the longer one, 0.5 s, decides when it fires.
    actor.addAction(a.after(a.run([&] {
        ++fired;
        firedAt = time;
    })));
    // Added after the after: not waited for.
    actor.addAction(a.delay(5));
    // These 2 s end well before the 5 s delay does, so firing within them shows that the later
    // action was not waited for.
    for (int i = 0; i < 120; ++i) {
        time += FRAME;
        root.act(FRAME);
        // time is a sum of rounded frame lengths, hence the small slack.
        if (time < 0.5 - 1e-6) {
            EXPECT_EQ(fired, 0) << time;
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAt, 0.5 - 1e-6);
    // Leaves room for the move to end a frame late by rounding and for the after to notice it a
    // frame later.
    EXPECT_LE(firedAt, 0.5 + 2.5 * FRAME);
    EXPECT_EQ(actor.getX(), 10);
    EXPECT_EQ(actor.getColor().a, 0);
}

TEST_F(ActionTest, AfterInsideASequenceDoesNotWaitForItsOwnSequence) {
    int fired = 0;
    actor.addAction(a.moveBy(0, 10, 0.25f));
    actor.addAction(a.sequence(a.delay(0.05f), a.after(a.run([&] { ++fired; }))));
    const int frames = runOut(actor, 200);
    EXPECT_EQ(fired, 1);
    // Had the after waited for the sequence that holds it, neither could end and the run would
    // stop at the cap of 200.
    EXPECT_LT(frames, 200);
    EXPECT_EQ(actor.getY(), 10);
}

TEST_F(ActionTest, AfterIsNotFooledByAPooledActionReusedOnTheSameActor) {
    int fired = 0;
    actor.addAction(a.delay(0.05f));
    // The after sits behind a long delay, so it does not see the first delay end...
    actor.addAction(a.sequence(a.delay(0.2f), a.after(a.run([&] { ++fired; }))));
    // 0.1 s ends the 0.05 s delay but leaves the sequence in its 0.2 s one, so only the sequence
    // remains.
    root.act(0.1f);
    EXPECT_EQ(actor.getActionCount(), 1);
    // ...which goes back to its pool and comes out again as a new, long delay.
    auto reused = a.delay(10);
    // Kept because the handle is empty once it has been moved into the actor.
    Action* reusedPtr = reused.get();
    actor.addAction(std::move(reused));
    // Brings the total to 0.25 s, past the long delay; the sequence then reaches the after in the
    // next act, where it must fire at once.
    root.act(0.15f);
    root.act(FRAME);
    EXPECT_EQ(fired, 1) << "the after waited for a reused pooled action";
    // The 10 s delay is still running, so the after fired beside it and not because it had ended.
    EXPECT_TRUE(actor.hasAction(*reusedPtr));
}

TEST_F(ActionTest, PooledActionsAreReusedAndReset) {
    // Amounts, duration, curve and reverse all differ from their defaults, so the checks below can
    // tell a reset action from a stale one.
    auto first = a.moveBy(3, 4, 0.25f, Interpolation::bounceOut);
    first->setReverse(true);
    Action* firstPtr = first.get();
    const std::uint32_t firstSerial = first->getSerial();
    actor.addAction(std::move(first));
    runOut(actor);
    ActionPool<MoveByAction>& pool = pools.pool<MoveByAction>();
    EXPECT_EQ(pool.outstanding(), 0u);
    EXPECT_EQ(pool.idle(), 1u);

    // Takes a bare action without setting anything on it, so the getters show what the reset left.
    auto again = a.action<MoveByAction>();
    EXPECT_EQ(again.get(), firstPtr);
    // The address is the same, so only the serial tells this use of the object from the earlier
    // one.
    EXPECT_NE(again->getSerial(), firstSerial);
    EXPECT_EQ(again->getDuration(), 0);
    EXPECT_EQ(again->getTime(), 0);
    EXPECT_EQ(again->getInterpolation(), Interpolation::linear);
    EXPECT_FALSE(again->isReverse());
    EXPECT_FALSE(again->isComplete());
    EXPECT_EQ(again->getAmountX(), 0);
    EXPECT_EQ(again->getActor(), nullptr);
    EXPECT_EQ(again->getTarget(), nullptr);
    // One object served both uses; a second allocation would make this 2.
    EXPECT_EQ(pool.created(), 1u);
}

TEST_F(ActionTest, CompositesGiveTheirChildrenBack) {
    actor.addAction(a.sequence(a.delay(0.01f), a.parallel(a.moveBy(1, 1, 0.02f), a.fadeIn(0.01f)), a.show(),
                               a.repeat(2, a.rotateBy(1, 0.01f))));
    // Containers count too: sequence, delay, parallel, moveBy, fadeIn, show, repeat and rotateBy
    // make 8.
    EXPECT_EQ(pools.outstanding(), 8u);
    runOut(actor);
    EXPECT_EQ(pools.outstanding(), 0u);
    EXPECT_EQ(actor.getRotation(), 2);
    // A dropped handle returns its action too.
    { auto dropped = a.sequence(a.delay(1), a.delay(2)); }
    EXPECT_EQ(pools.outstanding(), 0u);
    // The dropped sequence reused the delay returned earlier and needed one more, so two are idle
    // now.
    EXPECT_EQ(pools.pool<DelayAction>().idle(), 2u);
}

TEST_F(ActionTest, PoolsKeepAtMostTheirMaximumIdle) {
    ActionPools small(2);
    {
        // The inner scope drops the three handles at its end. The pool keeps two of them idle, and
        // the third still counts as given back.
        Actions s(small);
        auto d1 = s.delay(1), d2 = s.delay(1), d3 = s.delay(1);
        EXPECT_EQ(small.outstanding(), 3u);
    }
    EXPECT_EQ(small.pool<DelayAction>().idle(), 2u);
    EXPECT_EQ(small.outstanding(), 0u);
}

TEST_F(ActionTest, ActionsAddedDuringActRunFromTheNextFrame) {
    // A moveBy without a duration does its whole move in one step, so x shows exactly in which
    // frame it first ran.
    actor.addAction(a.run([&] { actor.addAction(a.moveBy(5, 0)); }));
    root.act(FRAME);
    EXPECT_EQ(actor.getX(), 0);
    // The run has left the actor and the move it added has taken its place.
    EXPECT_EQ(actor.getActionCount(), 1);
    root.act(FRAME);
    EXPECT_EQ(actor.getX(), 5);
    EXPECT_FALSE(actor.hasActions());
}

TEST_F(ActionTest, ClearingActionsFromACallbackIsSafe) {
    Actor& other = root.addActor(std::make_unique<Actor>());
    int after = 0;
    // The first callback drops the very parallel that is running it, so the parallel has to notice
    // this before it steps its second child.
    actor.addAction(a.parallel(a.run([&] { actor.clearActions(); }), a.run([&] { ++after; })));
    // Cleared before its turn in the same walk, so x stays 0.
    actor.addAction(a.moveBy(100, 0, 1));
    // Removing another actor's action from a callback, and one's own caller.
    other.addAction(a.moveBy(0, 100, 1));
    other.addAction(a.run([&] {
        // Removes an action while both the actor's act and this loop are walking the list.
        other.forEachAction([&](Action& x) {
            if (dynamic_cast<MoveByAction*>(&x) != nullptr) other.removeAction(x);
        });
    }));
    root.act(FRAME);
    EXPECT_FALSE(actor.hasActions());
    EXPECT_EQ(after, 0) << "a parallel stops once its actor dropped it";
    EXPECT_EQ(actor.getX(), 0);
    EXPECT_FALSE(other.hasActions());
    // The pools are checked after one more frame, so actions dropped in mid-walk may be given back
    // as late as that.
    root.act(FRAME);
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(ActionTest, RepeatCountsAndForeverKeepsGoing) {
    // moveBy is relative, so each of the three rounds has to start afresh and add 1.
    actor.addAction(a.repeat(3, a.sequence(a.moveBy(1, 0, 0.05f), a.delay(0.05f))));
    runOut(actor);
    EXPECT_EQ(actor.getX(), 3);

    Actor& spinner = root.addActor(std::make_unique<Actor>());
    spinner.addAction(a.forever(a.rotateBy(90, 0.25f)));
    for (int i = 0; i < 240; ++i) root.act(FRAME);
    EXPECT_TRUE(spinner.hasActions());
    // 240 frames are 4 s, or 16 quarter turns of 0.25 s; asking for more than 14 allows for frames
    // lost where one round hands over to the next.
    EXPECT_GT(spinner.getRotation(), 90 * 14);
}

TEST_F(ActionTest, RelativeMovesAddUpWhenTheyRunTogether) {
    actor.addAction(a.moveBy(10, 0, 0.5f));
    actor.addAction(a.moveBy(20, 0, 1.0f, Interpolation::smooth));
    actor.addAction(a.moveBy(0, 50, 0.75f, Interpolation::bounceOut));
    runOut(actor);
    // Three moves add to the same position in turn, so rounding may differ from a single sum and
    // an exact match is not asked for.
    EXPECT_NEAR(actor.getX(), 30, 1e-4f);
    EXPECT_NEAR(actor.getY(), 50, 1e-4f);
}

TEST_F(ActionTest, InstantStepsTakeOneFrameEach) {
    actor.setScale(0.5f);
    actor.setColor(1, 1, 1, 0);
    actor.addAction(a.sequence(a.alpha(1), a.scaleTo(1, 1), a.scaleTo(1.5f, 1.5f, 0.2f, Interpolation::bounce),
                               a.alpha(0, 0.3f)));
    root.act(FRAME);
    EXPECT_EQ(actor.getColor().a, 1);
    // The scale step is due one frame after the alpha step, so the starting scale still holds.
    EXPECT_EQ(actor.getScaleX(), 0.5f);
    root.act(FRAME);
    EXPECT_EQ(actor.getScaleX(), 1);
    runOut(actor);
    EXPECT_EQ(actor.getScaleX(), 1.5f);
    EXPECT_EQ(actor.getColor().a, 0);
    // Fading to alpha 0 does not hide the actor; visibility is a separate property.
    EXPECT_TRUE(actor.isVisible());
}

TEST_F(ActionTest, OneShotActionsSetTheirProperty) {
    actor.addAction(a.sequence(a.hide(), a.touchable(Touchable::disabled)));
    runOut(actor);
    EXPECT_FALSE(actor.isVisible());
    EXPECT_EQ(actor.getTouchable(), Touchable::disabled);
}

TEST_F(ActionTest, RotateToCanTakeTheShortWayRound) {
    actor.setRotation(350);
    actor.addAction(a.rotateTo(10, 1, Interpolation::linear, true));
    root.act(0.5f);
    // The short way from 350 to 10 is 20 degrees up through 360, so halfway is 360; the long way
    // down would be at 180.
    EXPECT_NEAR(actor.getRotation(), 360, 1e-4f);
    runOut(actor);
    // The end is the angle asked for, 10, and not the 370 the turn arrives at.
    EXPECT_EQ(actor.getRotation(), 10);
}

TEST_F(ActionTest, MoveToAlignedPlacesThatPointOfTheActor) {
    actor.setSize(40, 20);
    actor.addAction(a.moveToAligned(100, 100, gfx::Align::center, 0.1f));
    runOut(actor);
    // With the centre of a 40 x 20 actor at (100, 100), its corner lies at 100 - 20 = 80 and 100 -
    // 10 = 90.
    EXPECT_EQ(actor.getX(), 80);
    EXPECT_EQ(actor.getY(), 90);
}

TEST_F(ActionTest, RemoveActorTakesTheActorOffAfterTheWalk) {
    struct Watched : Actor {
        bool* destroyed;
        explicit Watched(bool* d) : destroyed(d) {}
        ~Watched() override { *destroyed = true; }
    };
    bool destroyed = false;
    Watched& w = root.addActor(std::make_unique<Watched>(&destroyed));
    // Comes after the removed actor among the children, so it would be the one to suffer if the
    // list shifted during the walk.
    Actor& next = root.addActor(std::make_unique<Actor>());
    next.addAction(a.moveBy(1, 0));
    w.addAction(a.sequence(a.delay(0.01f), a.removeActor()));
    root.act(FRAME);
    // The first frame ends the 0.01 s delay, the second runs the removal. From here w dangles, and
    // only the flag may be read.
    root.act(FRAME);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(root.getChildCount(), 2); // actor and next
    EXPECT_EQ(next.getX(), 1);
    // The sequence that removed its own actor must be given back as well.
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(ActionTest, StagesShareTheRunsPoolsOrKeepTheirOwn) {
    gfx::RecordingRenderBackend backend;
    gfx::SpriteBatch batch(backend, 100);
    Stage shared(SceneFixture::makeViewport(), batch, pools);
    EXPECT_EQ(&shared.getActionPools(), &pools);
    // Given no pools, so this stage makes its own.
    Stage alone(SceneFixture::makeViewport(), batch);
    EXPECT_NE(&alone.getActionPools(), &pools);
    Actor& onAlone = alone.addActor(std::make_unique<Actor>());
    onAlone.addAction(alone.actions().moveBy(1, 1, 0.1f));
    EXPECT_EQ(alone.getActionPools().outstanding(), 1u);
    EXPECT_EQ(pools.outstanding(), 0u);
    // An action may move to an actor of another stage: it goes back to the pool it came from.
    Actor& onShared = shared.addActor(std::make_unique<Actor>());
    onShared.addAction(alone.actions().delay(0.01f));
    shared.act(FRAME);
    // Only the unfinished move is left: the finished delay came back here although it ran on the
    // other stage.
    EXPECT_EQ(alone.getActionPools().outstanding(), 1u);
    // Destroys the actor behind onAlone, and its half-run move has to return to the pool with it.
    alone.clear();
    EXPECT_EQ(alone.getActionPools().outstanding(), 0u);
}

TEST_F(ActionTest, CustomTemporalActionsComeFromTheirOwnPool) {
    struct Widen : TemporalAction {
        float start = 0, end = 0;
        void begin() override { start = getTarget()->getWidth(); }
        void update(float p) override { getTarget()->setWidth(lerpExact(start, end, p)); }
        // Calls the base reset first and then clears its own fields; otherwise a reused Widen
        // would start with the last user's end width.
        void reset() override {
            TemporalAction::reset();
            start = end = 0;
        }
    };
    auto widen = a.timed<Widen>(0.2f, Interpolation::pow2In);
    // The typed handle gives access to the extra field, which has to be set before the action is
    // moved away.
    widen->end = 77;
    actor.addAction(std::move(widen));
    runOut(actor);
    EXPECT_EQ(actor.getWidth(), 77);
    EXPECT_EQ(pools.pool<Widen>().idle(), 1u);
}

} // namespace
