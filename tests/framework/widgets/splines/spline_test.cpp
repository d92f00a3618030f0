// Curved paths: refining a Bézier spline into a polygon, and walking it with an action.

#include "framework/widgets/actors/MoveToActionSpline.h"
#include "framework/widgets/splines/AffineTransformation.h"
#include "framework/widgets/splines/Coordinate.h"
#include "framework/widgets/splines/Spline.h"
#include "framework/widgets/splines/Vec2.h"
#include "platform/scene/Actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

using namespace zoltra::splines;

// Two knots from (0, 0) to (100, 0) with the given outgoing and incoming handles.
Spline arc(float c1x, float c1y, float c2x, float c2y) {
    Spline s;
    // A knot's six numbers are its incoming handle, the knot itself and its outgoing handle. The
    // two outer handles sit on their own knots, as no curve lies beyond them.
    s.addPoint(SplineVertex(0, 0, 0, 0, c1x, c1y));
    s.addPoint(SplineVertex(c2x, c2y, 100, 0, 100, 0));
    return s;
}

// With the handles at one and two thirds of the chord, the curve's middle is at x = (0 + 3*33.3 +
// 3*66.7 + 100) / 8 = 50. That is the chord's own midpoint, so the deviation is 0 and no split
// follows.
TEST(Spline, AStraightSplineGainsNoPoints) {
    Spline s = arc(100.0f / 3, 0, 200.0f / 3, 0);
    s.refine(0.1f);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.getPolygon().front()->x, 0);
    EXPECT_EQ(s.getPolygon().back()->x, 100);
}

TEST(Spline, RefinesUntilEveryMidpointLiesNearItsChord) {
    Spline s = arc(0, 80, 100, 80);
    // Held from before refining, so that the comparison below is between vertex objects and not
    // just equal coordinates.
    const VertexRef start = s.getFirst().p;
    s.refine(0.1f);
    const std::vector<VertexRef> points = s.getVertices();
    ASSERT_GT(points.size(), 8u);
    // The end points stay the very vertices the spline was built with.
    EXPECT_EQ(points.front(), start);
    EXPECT_EQ(points.back()->x, 100);
    EXPECT_EQ(points.back()->y, 0);
    // The curve's top: (0 + 3*80 + 3*80 + 0) / 8 = 60 at its middle.
    float top = 0;
    // The exact top is found only if the curve's middle is itself one of the points, as it is when
    // segments are halved.
    for (const VertexRef& p : points) top = std::max(top, p->y);
    EXPECT_FLOAT_EQ(top, 60);
    // A symmetric arc refines symmetrically.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Pairs each point with the one equally far from the other end: the first pair is (0, 0)
        // and (100, 0), where 0 = 100 - 100.
        const VertexRef& a = points[i];
        const VertexRef& b = points[points.size() - 1 - i];
        EXPECT_NEAR(a->x, 100 - b->x, 1e-3f) << i;
        EXPECT_NEAR(a->y, b->y, 1e-3f) << i;
    }
    // A finer tolerance gives more points; tolerance 0 stands for 0.01.
    Spline fine = arc(0, 80, 100, 80);
    fine.refine(0.01f);
    Spline zero = arc(0, 80, 100, 80);
    // The middle of a curved piece hardly ever falls exactly on its chord, so a literal tolerance
    // of 0 would give splitting no natural end.
    zero.refine(0);
    EXPECT_GT(fine.size(), points.size());
    EXPECT_EQ(zero.size(), fine.size());
}

TEST(Spline, ASegmentExactlyAtTheToleranceIsNotSplit) {
    // Handles straight up by 4/3: the curve's midpoint lies 1 above the chord's, squared 1.
    Spline exact = arc(0, 4.0f / 3, 100, 4.0f / 3);
    // The middle's height is (3*4/3 + 3*4/3) / 8 = 1. Only a deviation greater than the tolerance
    // splits, so 1 against 1 leaves two points, while 0.999 below forces a split.
    exact.refine(1.0f);
    EXPECT_EQ(exact.size(), 2u);
    Spline over = arc(0, 4.0f / 3, 100, 4.0f / 3);
    over.refine(0.999f);
    EXPECT_GT(over.size(), 2u);
}

TEST(Spline, KnotsShareTheirVertices) {
    const VertexRef v = Vertex::make(1, 2);
    // Built from one vertex, the knot uses that same object as its point and as both handles, so
    // the later change through `v` shows in all three.
    SplineVertex knot(v);
    v->set(5, 6);
    EXPECT_EQ(knot.cp1->x, 5);
    EXPECT_EQ(knot.cp2->y, 6);
    // The moved knot keeps this sharing: its handle and its point are one vertex, now at x = 5 + 1
    // = 6.
    const SplineVertex moved = knot.add(1, 1);
    EXPECT_EQ(moved.cp1, moved.p);
    EXPECT_EQ(moved.p->x, 6);
    // A closed path lists its start once.
    Spline closed;
    // The path starts and ends on the same vertex `v`. getVertices lists all three stops, while
    // getPolygon leaves out the repeated end.
    closed.addPoint(SplineVertex(v));
    closed.addPoint(SplineVertex(9, 9));
    closed.addPoint(SplineVertex(v));
    EXPECT_EQ(closed.getVertices().size(), 3u);
    EXPECT_EQ(closed.getPolygon().size(), 2u);
    Spline single;
    single.addPoint(SplineVertex(1, 1));
    single.refine(0.1f);
    EXPECT_EQ(single.size(), 0u) << "one knot is no segment";
    // The distance is given per axis, |1 - 4| = 3 and |5 - 1| = 4, not as the single length 5.
    const auto d = Vertex(1.0f, 5.0f).distance(Vertex(4.0f, 1.0f));
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
}

TEST(Spline, TransformsAndVectors) {
    const AffineTransformation turn = AffineTransformation::rotationInstance(std::numbers::pi / 2);
    Coordinate out;
    // A quarter turn takes the x axis onto the y axis. The cosine of the rounded angle is not
    // exactly 0, hence the small tolerance.
    turn.transform(Coordinate(1, 0), out);
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    AffineTransformation t = AffineTransformation::translationInstance(2, 3);
    // The order matters: (1 + 2) * 2 = 6 and (1 + 3) * 2 = 8. Scaling first would give 4 and 5.
    t.scale(2, 2); // translate, then scale
    t.transform(Coordinate(1, 1), out);
    EXPECT_DOUBLE_EQ(out.x, 6);
    EXPECT_DOUBLE_EQ(out.y, 8);
    // The four numbers are two points on the mirror line. A point 3 above y = 1 lands 3 below it,
    // so 4 becomes -2.
    AffineTransformation mirror = AffineTransformation::reflectionInstance(0, 1, 1, 1); // about y = 1
    mirror.transform(Coordinate(3, 4), out);
    EXPECT_NEAR(out.x, 3, 1e-12);
    EXPECT_NEAR(out.y, -2, 1e-12);
    // Three source points come first, then their images. They give x' = 2x + 5 and y' = 3y + 5, so
    // (1, 1) goes to (7, 8).
    const AffineTransformation solved(Coordinate(0, 0), Coordinate(1, 0), Coordinate(0, 1), Coordinate(5, 5),
                                      Coordinate(7, 5), Coordinate(5, 8));
    solved.transform(Coordinate(1, 1), out);
    EXPECT_NEAR(out.x, 7, 1e-9);
    EXPECT_NEAR(out.y, 8, 1e-9);
    // The sources all lie on y = x and so determine no single transformation, whatever their
    // images are.
    EXPECT_THROW(AffineTransformation(Coordinate(0, 0), Coordinate(1, 1), Coordinate(2, 2), Coordinate(), Coordinate(),
                                      Coordinate()),
                 std::invalid_argument);

    Vec2 v(3, 4);
    // normalize returns the length from before the change. A vector too short to scale, like
    // `tiny` below, returns 0 and keeps its values.
    EXPECT_FLOAT_EQ(v.normalize(), 5);
    EXPECT_FLOAT_EQ(v.length(), 1);
    Vec2 tiny(1e-8f, 0);
    EXPECT_EQ(tiny.normalize(), 0);
    EXPECT_EQ(tiny.x, 1e-8f);
    EXPECT_FLOAT_EQ(Vec2::cross(Vec2(1, 0), Vec2(0, 1)), 1);

    EXPECT_TRUE(Coordinate(1, 2, Coordinate::NULL_ORDINATE).equals3D(Coordinate(1, 2)));
    // NaN is ordered before every number here; plain < and > would both be false.
    EXPECT_EQ(Coordinate::DimensionalComparator::compare(std::nan(""), 0.0), -1);
    EXPECT_EQ(Coordinate::DimensionalComparator(3).compare(Coordinate(1, 1, 2), Coordinate(1, 1, 3)), -1);
    EXPECT_THROW(Coordinate::DimensionalComparator(4), std::invalid_argument);
}

// The eight numbers are start, end, then the two handles, an order unlike that of SplineVertex.
// They describe the same arc as in the refining tests.
TEST(MoveToActionSpline, WalksThePolygonByProgress) {
    platform::scene::ActionPools pools;
    const platform::scene::Actions actions(pools);
    platform::scene::Actor actor;
    auto action =
        zoltra::actors::MoveToActionSplineNoPerturbation::moveToSpline(actions, {0, 0, 100, 0, 0, 80, 100, 80}, 1.0f);
    // Read before the action is moved into the actor, after which `action` must not be used.
    const std::vector<VertexRef> points = action->getSpline()->getVertices();
    actor.addAction(std::move(action));
    actor.act(0.5f);
    // Progress counts points, not length: half the time selects the middle index, and the actor
    // stands exactly on that vertex.
    const VertexRef& middle = points[(points.size() - 1) / 2];
    EXPECT_EQ(actor.getX(), middle->x);
    EXPECT_EQ(actor.getY(), middle->y);
    // The total of 1.1 runs past the duration of 1, and the actor still stops at the last point.
    actor.act(0.6f);
    EXPECT_EQ(actor.getX(), 100);
    EXPECT_EQ(actor.getY(), 0);

    // The fixed seed makes the shaken walk repeatable. Its end is only expected within 5 of the
    // true end on each axis.
    platform::Random random(3);
    platform::scene::Actor shaken;
    shaken.addAction(
        zoltra::actors::MoveToActionSpline::moveToSpline(actions, {0, 0, 100, 0, 0, 80, 100, 80}, 1.0f, random));
    shaken.act(1.0f);
    EXPECT_NEAR(shaken.getX(), 100, 5);
    EXPECT_NEAR(shaken.getY(), 0, 5);
}

TEST(MoveToActionSpline, AnEasingBeyondZeroToOneHoldsTheEndPoints) {
    platform::scene::ActionPools pools;
    const platform::scene::Actions actions(pools);
    const struct {
        platform::scene::Interpolation easing;
        float time, x, y;
    } cases[] = {
        {platform::scene::Interpolation::swingIn, 0.44f, 0, 0},    // swings back below 0 first
        {platform::scene::Interpolation::swingOut, 0.5f, 100, 0}, // overshoots 1 before it settles
    };
    for (const auto& c : cases) {
        platform::scene::Actor actor;
        actor.addAction(zoltra::actors::MoveToActionSplineNoPerturbation::moveToSpline(
            actions, {0, 0, 100, 0, 0, 80, 100, 80}, 1.0f, c.easing));
        // At these times the eased progress lies below 0 or above 1, which matches no place in the
        // list of points, so the walk has to hold the nearest end.
        actor.act(c.time);
        EXPECT_EQ(actor.getX(), c.x) << c.time;
        EXPECT_EQ(actor.getY(), c.y) << c.time;
    }
}

} // namespace
