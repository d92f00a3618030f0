// The board actions: the spline flight and its linked twin, the scale tween, the blink, the
// Bezier move, and the Catmull-Rom sampling under them.

#include "platform/scene/Actor.h"
#include "series/actions/ActionScaleTo.h"
#include "series/actions/CatmullRomSpline.h"
#include "series/actions/MetaAction.h"
#include "series/actions/MoveSpline.h"
#include "series/actions/MoveSplineLinked.h"
#include "series/actions/MoveToActionSplineNoPerturbation.h"

#include <gtest/gtest.h>

#include <array>

namespace tessaria::actions {
namespace {

using platform::scene::Actor;
using platform::scene::Interpolation;

// The order of the members matters. The actions factory is built on the pools, and destruction
// runs in reverse, so the actor goes, with whatever actions it still holds, before the pools they
// came from. The fixed seed makes the random flights repeat from run to run.
class BoardActionsTest : public ::testing::Test {
protected:
    platform::scene::ActionPools pools;
    platform::scene::Actions actions{pools};
    platform::Random display{99};
    Actor actor;

    // Steps the actor until it has no action left; the number of frames it took.
    int runOut(float delta, int limit = 10000) {
        int frames = 0;
        // The limit keeps an action that never ends from hanging the test. An actor without
        // actions returns 0 and is not stepped at all.
        while (actor.hasActions() && frames < limit) {
            actor.act(delta);
            ++frames;
        }
        return frames;
    }
};

// Only x and y are compared; z is ignored.
void expectAt(const Vector3& point, float x, float y) {
    EXPECT_FLOAT_EQ(point.x, x);
    EXPECT_FLOAT_EQ(point.y, y);
}

TEST_F(BoardActionsTest, AFlightRisesToTwoRandomHighPointsAndLandsExactlyOnItsDestination) {
    actor.setPosition(100, 100);
    // Drawing from the copy leaves display itself where it was. The copy must be taken before the
    // flight starts, or the two would no longer be in step.
    platform::Random replay = display; // the same four draws the flight will take
    // Declarators are evaluated from left to right, so the order of the draws is fixed: first the
    // height, then the drop, then the x of each high point.
    const float r1 = replay.nextFloat(), r2 = replay.nextFloat(), r3 = replay.nextFloat(), r4 = replay.nextFloat();
    const float high = 800 + 220 * r1;
    // The second high point lies below the first by this drop. Draws of 0.5 and 0.25, for example,
    // give a height of 910 and a drop of 200, so the second point is at y 710.
    const float drop = 100 + 400 * r2;

    auto owned = MoveSpline::moveTo(actions, display, 500, 200, 1.0f);
    // Moving the owning pointer leaves the action where it is, so this reference stays good while
    // the flight runs. Once the flight has ended and gone back to its pool, neither it nor its
    // path may be read.
    const MoveSpline& flight = *owned;
    bool completed = false;
    actor.addAction(actions.sequence(std::move(owned), actions.run([&] { completed = true; })));

    // A step of zero time starts the flight without moving the actor from its starting place.
    actor.act(0);
    EXPECT_EQ(actor.getX(), 100);
    EXPECT_EQ(actor.getY(), 100);
    actor.act(0.5f);
    const auto& path = flight.getPath();
    // Six path steps lie between neighbouring control points, so indices 0, 6, 12 and 18 are the
    // start, the two high points and the destination.
    expectAt(path[0], 100, 100);
    expectAt(path[6], 100 + 1720 * r3, high);
    expectAt(path[12], 100 + 1720 * r4, high - drop);
    expectAt(path[18], 500, 200);
    const auto& points = flight.getSpline().getControlPoints();
    // The first and last control points are not on the path. They only shape the curve where it
    // leaves the start and where it reaches the destination.
    expectAt(points[0], 500, -100);
    expectAt(points[5], 300, 700);
    // Half way is exactly the middle point of the path.
    EXPECT_FLOAT_EQ(actor.getX(), path[9].x);
    EXPECT_FLOAT_EQ(actor.getY(), path[9].y);
    EXPECT_GT(path[6].y, 799);
    EXPECT_FALSE(completed);

    // A step of 0.013 does not divide the remaining half second evenly, so the last step runs past
    // the end. The landing must still be exact, hence the comparisons without tolerance.
    runOut(0.013f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(actor.getX(), 500);
    EXPECT_EQ(actor.getY(), 200);
    // The sequence, the flight and the callback must all have been returned once they are done.
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(BoardActionsTest, BetweenTwoPathPointsTheFlightGoesStraight) {
    actor.setPosition(0, 0);
    // The path has 18 steps, so 36 seconds make each of them 2 seconds long, and 19 seconds amount
    // to 9.5 steps.
    auto owned = MoveSpline::moveTo(actions, display, 400, 0, 36.0f);
    const MoveSpline& flight = *owned;
    actor.addAction(std::move(owned));
    actor.act(19.0f); // 19/36 of the way: half way from point 9 to point 10
    const auto& path = flight.getPath();
    EXPECT_NEAR(actor.getX(), (path[9].x + path[10].x) / 2, 1e-2);
    EXPECT_NEAR(actor.getY(), (path[9].y + path[10].y) / 2, 1e-2);
}

TEST_F(BoardActionsTest, EveryFlightTakesItsOwnWayFromTheDisplaySource) {
    std::array<float, 2> firstHigh{};
    for (float& high : firstHigh) {
        actor.setPosition(0, 0);
        auto owned = MoveSpline::moveTo(actions, display, 10, 10, 1.0f);
        const MoveSpline& flight = *owned;
        actor.addAction(std::move(owned));
        actor.act(0.1f);
        // This keeps the x of the first high point, not its height. It has to be read before the
        // actions are cleared, since the flight belongs to the actor.
        high = flight.getPath()[6].x;
        // The flight has run only a tenth of its time. Without this it would still be moving the
        // actor when the second flight is added.
        actor.clearActions();
    }
    EXPECT_NE(firstHigh[0], firstHigh[1]);
}

TEST_F(BoardActionsTest, ALinkedActorFollowsCentredOnACellSizedBox) {
    Actor linked;
    linked.setSize(20, 10);
    actor.setPosition(0, 0);
    MoveSplineLinked::centerToHexagonPositioningMethod(actor, linked);
    // Half the linked actor's size, 10 by 5, is added to get from its corner to its centre, which
    // must fall on the centre of the cell.
    EXPECT_FLOAT_EQ(linked.getX() + 10, MoveSplineLinked::CELL_WIDTH / 2);
    EXPECT_FLOAT_EQ(linked.getY() + 5, MoveSplineLinked::CELL_HEIGHT / 2);
    actor.setScale(0.5f);
    MoveSplineLinked::centerToHexagonPositioningMethod(actor, linked);
    // At a scale of 0.5 the cell box is half as large, so its centre moves from a half to a
    // quarter of the full cell size.
    EXPECT_FLOAT_EQ(linked.getX() + 10, MoveSplineLinked::CELL_WIDTH / 4);
    EXPECT_FLOAT_EQ(linked.getY() + 5, MoveSplineLinked::CELL_HEIGHT / 4);

    // The scale goes back to 1 because the end position checked below is worked out with the full
    // cell size.
    actor.setScale(1);
    actor.addAction(MoveSplineLinked::moveTo(actions, display, 300, 40, 1.0f, Interpolation::pow2, linked,
                                             &MoveSplineLinked::centerToHexagonPositioningMethod));
    runOut(0.05f);
    EXPECT_FLOAT_EQ(linked.getX(), 300 + MoveSplineLinked::CELL_WIDTH / 2 - 10);
    EXPECT_FLOAT_EQ(linked.getY(), 40 + MoveSplineLinked::CELL_HEIGHT / 2 - 5);

    // The flight just ended went back to its pool; taken again without a method, it glues the
    // corners together as a new one does.
    actor.setPosition(0, 0);
    actor.addAction(MoveSplineLinked::moveTo(actions, display, 70, 80, 0.5f, linked));
    // The linked actor is a local of this test, so each flight is run to its end before that actor
    // goes out of scope.
    runOut(0.05f);
    EXPECT_FLOAT_EQ(linked.getX(), 70);
    EXPECT_FLOAT_EQ(linked.getY(), 80);
}

TEST_F(BoardActionsTest, AScaleTweenGoesFromTheScaleItFindsToItsEnd) {
    actor.setScale(1);
    actor.addAction(ActionScaleTo::scaleTo(actions, 1.9f, 1.9f, 0.4f));
    actor.act(0.2f);
    // Half of the 0.4 seconds has passed, so the scale is 1 + 0.9 * 0.5 = 1.45.
    EXPECT_FLOAT_EQ(actor.getScaleX(), 1.45f);
    EXPECT_FLOAT_EQ(actor.getScaleY(), 1.45f);
    runOut(0.07f);
    EXPECT_EQ(actor.getScaleX(), 1.9f);
    // Without a duration the two numbers are the x and y targets, which here differ, so a mix-up
    // of the axes would show.
    actor.addAction(ActionScaleTo::scaleTo(actions, 1, 0.5f));
    runOut(0.01f);
    EXPECT_EQ(actor.getScaleX(), 1);
    EXPECT_EQ(actor.getScaleY(), 0.5f);
}

TEST_F(BoardActionsTest, ABlinkFadesOutAndInItsCountOfTimesAndEndsOpaque) {
    for (const int count : {1, 3, 6}) {
        // A starting alpha other than 1 shows that the blink ends opaque whatever it began with.
        actor.setAlpha(0.4f);
        actor.addAction(MetaAction::blink(actions, 0.3f, count));
        int blinks = 0;
        bool dark = false;
        float elapsed = 0;
        // The 2000 frames allow 20 seconds, far more than the 1.8 seconds of six blinks, and only
        // serve to stop a blink that never ends.
        for (int frame = 0; frame < 2000 && actor.hasActions(); ++frame) {
            actor.act(0.01f);
            elapsed += 0.01f;
            const float alpha = actor.getColor().a;
            // A blink counts once, when alpha drops under 0.01, and the next can count only after
            // alpha has risen above 0.99. Frames spent near either end therefore cannot be counted
            // twice.
            if (!dark && alpha < 0.01f) {
                dark = true;
                ++blinks;
            } else if (dark && alpha > 0.99f) {
                dark = false;
            }
        }
        EXPECT_EQ(blinks, count);
        EXPECT_FALSE(dark);
        EXPECT_EQ(actor.getColor().a, 1);
        // The duration given to blink is for one blink and not for the whole series: three blinks
        // take at least 0.9 seconds.
        EXPECT_GE(elapsed, 0.3f * static_cast<float>(count));
    }
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(BoardActionsTest, ABezierMoveJumpsFromVertexToVertexAndWithoutASplineGoesStraight) {
    // These are four x, y pairs. The move ends at x 100, the second pair, so the start and the end
    // come first and the two control points follow.
    const std::array<float, 8> points{0, 0, 100, 0, 30, 60, 70, 60};
    auto owned = MoveToActionSplineNoPerturbation::moveToSpline(actions, points, 1.0f);
    // The vertices are fetched now because the action is about to be handed over to the actor.
    const auto vertices = owned->getSpline()->getVertices();
    ASSERT_GT(vertices.size(), 2u);
    actor.addAction(std::move(owned));
    actor.act(0.5f);
    // Integer division rounds down, so 11 vertices and 12 vertices both give index 5. The actor
    // must sit exactly on that vertex, with no blending towards the next.
    const auto& middle = vertices[(vertices.size() - 1) / 2];
    EXPECT_EQ(actor.getX(), middle->x);
    EXPECT_EQ(actor.getY(), middle->y);
    runOut(0.1f);
    EXPECT_EQ(actor.getX(), vertices.back()->x);
    EXPECT_EQ(actor.getY(), vertices.back()->y);
    EXPECT_FLOAT_EQ(actor.getX(), 100);

    // Taken again from the pool, without a spline: a straight line.
    actor.setPosition(10, 10);
    auto straight = actions.timed<MoveToActionSplineNoPerturbation>(1.0f);
    straight->setPosition(30, 50);
    actor.addAction(std::move(straight));
    // A quarter of the way from 10, 10 to 30, 50 adds 5 to x and 10 to y.
    actor.act(0.25f);
    EXPECT_FLOAT_EQ(actor.getX(), 15);
    EXPECT_FLOAT_EQ(actor.getY(), 20);
}

TEST_F(BoardActionsTest, ABezierMoveEasedBelowZeroOrAboveOneStaysOnItsEndVertices) {
    // A swing pulls back below 0 before it starts, an elastic ease overshoots 1 at its end: the
    // move holds on the first and the last vertex rather than leaving its polygon.
    const std::array<float, 8> points{0, 0, 100, 0, 30, 60, 70, 60};
    for (const Interpolation& ease : {Interpolation::swingIn, Interpolation::elasticOut}) {
        auto owned = MoveToActionSplineNoPerturbation::moveToSpline(actions, points, 1.0f, ease);
        const auto vertices = owned->getSpline()->getVertices();
        // With more than ten vertices, an overshoot of a tenth already amounts to a whole vertex,
        // so a move that failed to hold at its ends would have somewhere wrong to go.
        ASSERT_GT(vertices.size(), 10u);
        actor.addAction(std::move(owned));
        for (int frame = 0; frame < 20 && actor.hasActions(); ++frame) {
            // This is the eased progress at the time the coming step reaches, which decides the
            // vertex to expect. Frames where it lies between 0 and 1 are not checked here.
            const float before = ease.apply(static_cast<float>(frame + 1) * 0.05f);
            actor.act(0.05f);
            if (before < 0) {
                EXPECT_EQ(actor.getX(), vertices.front()->x) << "frame " << frame;
                EXPECT_EQ(actor.getY(), vertices.front()->y) << "frame " << frame;
            } else if (before > 1) {
                EXPECT_EQ(actor.getX(), vertices.back()->x) << "frame " << frame;
                EXPECT_EQ(actor.getY(), vertices.back()->y) << "frame " << frame;
            }
        }
        // Twenty steps of 0.05 add up to the full second only within float rounding, so any
        // remainder is run off here. The actor is then free for the next easing.
        runOut(0.05f);
        EXPECT_EQ(actor.getX(), vertices.back()->x);
    }
}

TEST(CatmullRomSplineTest, ThePathRunsThroughTheInnerPointsWithUnitTangents) {
    CatmullRomSpline spline;
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{10, 0, 0}, Vector3{20, 10, 0}, Vector3{30, 10, 0},
                            Vector3{40, 0, 0}, Vector3{50, 0, 0}})
        spline.add(p);
    const auto path = spline.getPath(5);
    // Six control points leave four inner ones and so three segments. Five samples between the
    // ends of each make 3 * 6 + 1 = 19 points.
    ASSERT_EQ(path.size(), 19u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(path[6 * i], spline.getControlPoints()[i + 1]);
    const auto tangents = spline.getTangents(5);
    ASSERT_EQ(tangents.size(), 19u);
    for (const Vector3& t : tangents) EXPECT_NEAR(t.len(), 1, 1e-5);
    EXPECT_NEAR(tangents[6].x, (Vector3{10, 5, 0}.nor().x), 1e-6); // half of p3 - p1, at p2
    const auto normals = spline.getTangentNormals2D(5);
    // The 2D normal is the tangent turned a quarter clockwise: x, y becomes y, -x.
    EXPECT_FLOAT_EQ(normals[6].x, tangents[6].y);
    EXPECT_FLOAT_EQ(normals[6].y, -tangents[6].x);
    // The cross product of a flat tangent with the z axis gives that same vector, so both ways
    // must agree.
    const auto crossed = spline.getTangentNormals(5, Vector3{0, 0, 1});
    EXPECT_NEAR(crossed[6].x, normals[6].x, 1e-6);
    EXPECT_NEAR(crossed[6].y, normals[6].y, 1e-6);

    // Three control points have a single inner point and therefore no segment to sample, so the
    // result is empty.
    CatmullRomSpline three;
    for (int i = 0; i < 3; ++i) three.add({static_cast<float>(i), 0, 0});
    EXPECT_TRUE(three.getPath(5).empty());
    EXPECT_TRUE(three.getTangents(5).empty());
}

} // namespace
} // namespace tessaria::actions
