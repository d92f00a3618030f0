/*
 * Exercises the scene graph through a live stage: finding actors under a point, converting
 * coordinates, drawing into a recording backend, changing the tree and laying out widgets. Small
 * actors defined here count calls, run hooks in the middle of a walk or raise a flag when
 * destroyed, so a test can see what happened to an actor without touching it afterwards. Much of
 * the code is about timing: actors removed, reordered or given actions during act, draw or
 * teardown must not upset the walk in progress. Ownership is the other thread, since a group
 * destroys the children handed to it as unique_ptr but only lets go of those passed by reference.
 */
#include "SceneFixture.h"

#include "platform/gfx/Align.h"
#include "platform/scene/Widget.h"
#include "platform/scene/WidgetGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using namespace scenetest;
using gfx::Vector2;

// An actor that counts its act calls and runs a hook in act and in draw.
class Probe : public Actor {
public:
    // Takes a region first, as Box does, but ignores it, since a Probe draws nothing.
    Probe(const gfx::TextureRegion* = nullptr, float w = 10, float h = 10) { setSize(w, h); }
    void act(float delta) override {
        // The count goes up before the hook runs, so a hook can test for acts == 1 to do something
        // in the first frame only. The hook comes last because it may remove this very actor.
        ++acts;
        Actor::act(delta);
        if (onAct) onAct();
    }
    void draw(gfx::SpriteBatch&, float) override {
        ++draws;
        if (onDraw) onDraw();
    }
    int acts = 0;
    int draws = 0;
    std::function<void()> onAct, onDraw;
};

// Reports its own destruction through a flag held by the test. The flag must outlive the actor,
// because the destructor writes to it.
struct Destroyed : Actor {
    explicit Destroyed(bool& flag) : flag_(flag) { setSize(10, 10); }
    ~Destroyed() override { flag_ = true; }
    bool& flag_;
};

// --- hit testing ---------------------------------------------------------------------------------

struct HitTest : SceneFixture, ::testing::Test {
    // scaled: at (100, 100), scale 2, 100 x 100, holding "inScaled" at (10, 10), 10 x 10.
    // turned: at (400, 200), rotated 90° about its lower-left corner, holding "inTurned" at (10, 0).
    // nested: inside scaled at (50, 50) with origin (10, 10), scale 0.5, holding "deep" at (10, 10).
    Group& scaled = addGroup(stage.getRoot(), "scaled", 100, 100, 100, 100);
    // Members are initialised in the order they are declared, so a group has to stay above the
    // boxes and groups that are added to it.
    Box& inScaled = add(scaled, "inScaled", 10, 10);
    Group& turned = addGroup(stage.getRoot(), "turned", 400, 200);
    Box& inTurned = add(turned, "inTurned", 10, 0);
    Group& nested = addGroup(scaled, "nested", 50, 50, 40, 40);
    Box& deep = add(nested, "deep", 10, 10);

    HitTest() {
        scaled.setScale(2);
        turned.setRotation(90);
        nested.setOrigin(10, 10);
        nested.setScale(0.5f);
    }
    // Turns a miss into "none", so that hits and misses can be compared as plain names.
    std::string hitName(float x, float y, bool touchable = true) {
        Actor* hit = stage.hit(x, y, touchable);
        return hit == nullptr ? "none" : hit->getName();
    }
};

TEST_F(HitTest, FindsActorsThroughScaledAndRotatedGroups) {
    struct Case {
        float x, y;
        const char* expected;
    };
    const Case cases[] = {
        {125, 125, "inScaled"}, // local (12.5, 12.5)
        {139.9f, 139.9f, "inScaled"},
        {119, 119, "scaled"},   // local (9.5, 9.5): the group's own rectangle
        {300, 300, "none"},     // outside the scaled group's 100 x 100 local size
        {395, 215, "inTurned"}, // local (15, 5) turned a quarter
        {405, 215, "none"},
        // nested: local (x, y) -> scaled's (10 + (x - 10) / 2 + 50, ...), stage = 100 + 2 * that
        {100 + 2 * (50 + 10 + 7.5f * 0.5f), 100 + 2 * (50 + 10 + 7.5f * 0.5f), "deep"},
        {100 + 2 * 55, 100 + 2 * 55, "nested"},
    };
    // The turned row: stage (395, 215) is (-5, 15) from the group's corner, and turning back by
    // 90° gives local (15, 5), inside the box that spans 10 to 20 by 0 to 10. The last row: stage
    // 210 is 55 in scaled, and (55 - 60) / 0.5 + 10 = 0 in nested, so a point exactly on the
    // lower-left corner counts as inside.
    for (const Case& c : cases) EXPECT_EQ(hitName(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(HitTest, TouchableFlagsDecideWhatIsHit) {
    struct Case {
        Touchable group, child;
        bool childVisible;
        float x, y;
        const char* expected;
    };
    const Case cases[] = {
        {Touchable::enabled, Touchable::enabled, true, 125, 125, "inScaled"},
        {Touchable::enabled, Touchable::disabled, true, 125, 125, "scaled"},
        {Touchable::enabled, Touchable::childrenOnly, true, 125, 125, "scaled"},
        {Touchable::childrenOnly, Touchable::enabled, true, 125, 125, "inScaled"},
        {Touchable::childrenOnly, Touchable::enabled, true, 119, 119, "none"},
        {Touchable::disabled, Touchable::enabled, true, 125, 125, "none"},
        {Touchable::enabled, Touchable::enabled, false, 125, 125, "scaled"},
    };
    for (const Case& c : cases) {
        // Each row sets both flags and the visibility again, so no row depends on the one before
        // it.
        scaled.setTouchable(c.group);
        inScaled.setTouchable(c.child);
        inScaled.setVisible(c.childVisible);
        EXPECT_EQ(hitName(c.x, c.y), c.expected)
            << static_cast<int>(c.group) << "/" << static_cast<int>(c.child) << "/" << c.childVisible;
    }
    // Without asking for touchability the flags do not matter.
    scaled.setTouchable(Touchable::disabled);
    inScaled.setTouchable(Touchable::disabled);
    // The last row of the table left the child invisible, so it has to be shown again before this
    // check.
    inScaled.setVisible(true);
    EXPECT_EQ(hitName(125, 125, false), "inScaled");
}

TEST_F(HitTest, TheLastChildIsHitFirst) {
    Box& over = add(scaled, "over", 12, 12);
    // Stage 130 is local 15, which lies in both boxes: one starts at 10, the other at 12.
    EXPECT_EQ(hitName(130, 130), "over");
    inScaled.toFront();
    EXPECT_EQ(hitName(130, 130), "inScaled");
    // The children were inScaled, nested, over; moving inScaled to the end leaves over at index 1.
    EXPECT_EQ(over.getZIndex(), 1);
}

TEST_F(HitTest, CoordinatesConvertBothWays) {
    const Vector2 stagePoint = deep.localToStageCoordinates({5, 5});
    // Worked through: 5 in deep is 15 in nested, 50 + 10 + 5 * 0.5 = 62.5 in scaled and 100 + 2 *
    // 62.5 = 225 on the stage.
    EXPECT_NEAR(stagePoint.x, 100 + 2 * (50 + 10 + (10 + 5 - 10) * 0.5f), 1e-4f);
    const Vector2 back = deep.stageToLocalCoordinates(stagePoint);
    EXPECT_NEAR(back.x, 5, 1e-4f);
    EXPECT_NEAR(back.y, 5, 1e-4f);
    // The box sits at (10, 0) in a group turned by 90°, which carries that offset to (0, 10):
    // stage (400, 210).
    const Vector2 turnedPoint = inTurned.localToStageCoordinates({0, 0});
    EXPECT_NEAR(turnedPoint.x, 400, 1e-4f);
    EXPECT_NEAR(turnedPoint.y, 210, 1e-4f);
    // Going straight from one actor to another must agree with going by way of the stage, even
    // between a scaled and a rotated branch.
    const Vector2 toTurned = inScaled.localToActorCoordinates(inTurned, {0, 0});
    const Vector2 same = inTurned.stageToLocalCoordinates(inScaled.localToStageCoordinates({0, 0}));
    EXPECT_NEAR(toTurned.x, same.x, 1e-4f);
    EXPECT_NEAR(toTurned.y, same.y, 1e-4f);
    // Screen pixels are y down: stage (120, 120) is 480 pixels from the top of 600.
    const Vector2 screen = inScaled.localToScreenCoordinates({0, 0});
    EXPECT_NEAR(screen.x, 120, 1e-3f);
    EXPECT_NEAR(screen.y, 480, 1e-3f);
    const Vector2 fromScreen = inScaled.screenToLocalCoordinates(screen);
    EXPECT_NEAR(fromScreen.x, 0, 1e-3f);
    EXPECT_NEAR(fromScreen.y, 0, 1e-3f);
    const Vector2 desc = stage.getRoot().localToDescendantCoordinates(deep, stagePoint);
    EXPECT_NEAR(desc.x, 5, 1e-4f);
}

TEST_F(HitTest, GroupsThatAreNotTransformsOnlyMoveTheirChildren) {
    scaled.setTransform(false);
    // The group's scale no longer applies: local (12.5, 12.5) is at stage (112.5, 112.5).
    EXPECT_EQ(hitName(112.5f, 112.5f), "inScaled");
    // Without the scale this point is local (25, 25), past the box, so the group's own rectangle
    // takes the hit.
    EXPECT_EQ(hitName(125, 125), "scaled");
}

// --- drawing -------------------------------------------------------------------------------------

TEST_F(HitTest, DrawingAppliesGroupTransformsAndAlpha) {
    // Hiding the other two groups leaves inScaled as the only thing drawn, so the single quad must
    // be its own.
    turned.setVisible(false);
    nested.setVisible(false);
    scaled.setAlpha(0.5f);
    inScaled.setColor(1, 1, 1, 0.5f);
    stage.draw();
    const auto quads = backend.quads();
    ASSERT_EQ(quads.size(), 1u);
    const gfx::Rectangle b = quads[0].bounds();
    EXPECT_NEAR(b.x, 120, 1e-3f);
    EXPECT_NEAR(b.y, 120, 1e-3f);
    EXPECT_NEAR(b.width, 20, 1e-3f);
    EXPECT_NEAR(b.height, 20, 1e-3f);
    // Group and child alpha multiply: 0.5 * 0.5 = 0.25. The tolerance is one step of an 8-bit
    // colour channel.
    EXPECT_NEAR(quads[0].color().a, 0.25f, 1.0f / 255);
    EXPECT_TRUE(batch.getTransformMatrix().isIdentity()) << "a group leaves the batch as it found it";
}

TEST_F(HitTest, DrawingSkipsInvisibleActorsAndKeepsOrder) {
    inTurned.setVisible(false);
    Box& last = add(stage.getRoot(), "last", 0, 0);
    // The colour marks this quad, so the drawing order can be read from the recorded quads.
    last.setColor(gfx::Color::RED);
    stage.draw();
    const auto quads = backend.quads();
    ASSERT_EQ(quads.size(), 3u); // inScaled, deep, last
    EXPECT_EQ(quads.back().color(), gfx::Color::RED);
    EXPECT_LE(backend.draws().size(), 1u) << "one texture, one flush";
}

// --- tree and walks -------------------------------------------------------------------------------

struct TreeTest : SceneFixture, ::testing::Test {};

TEST_F(TreeTest, AnActorRemovedDuringActDoesNotBreakTheWalk) {
    Group& root = stage.getRoot();
    bool laterDestroyed = false;
    Probe& first = add<Probe>(root, "first", 0, 0);
    Probe& remover = add<Probe>(root, "remover", 0, 0);
    Destroyed& later = root.addActor(std::make_unique<Destroyed>(laterDestroyed));
    // Gives the actor an unfinished action, so that its destruction also has to hand a pooled
    // action back; the count of outstanding objects at the end checks this.
    later.addAction(a.moveBy(5, 0));
    Probe& last = add<Probe>(root, "last", 0, 0);
    remover.onAct = [&] {
        later.remove();   // not acted yet this frame
        first.remove();   // already acted
        remover.remove(); // itself, mid-act
        // This still reads remover after its own removal, and the running hook is itself a member
        // of remover. Both work only because destruction waits until the walk is over.
        if (remover.acts == 1) add<Probe>(root, "added", 0, 0);
    };
    stage.act(FRAME);
    EXPECT_TRUE(laterDestroyed) << "destroyed once the act was over";
    EXPECT_EQ(last.acts, 1);
    ASSERT_EQ(root.getChildCount(), 2);
    EXPECT_EQ(root.getChild(0)->getName(), "last");
    auto* added = dynamic_cast<Probe*>(root.getChild(1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->acts, 0) << "added during the walk: acted from the next frame";
    stage.act(FRAME);
    EXPECT_EQ(added->acts, 1);
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(TreeTest, ReorderingDuringActActsEveryChildOnce) {
    Group& root = stage.getRoot();
    Probe& p1 = add<Probe>(root, "p1", 0, 0);
    Probe& p2 = add<Probe>(root, "p2", 0, 0);
    Probe& p3 = add<Probe>(root, "p3", 0, 0);
    // The order goes p1 p2 p3, then p2 p3 p1, then p3 p2 p1, then p2 p3 p1. A walk by live index
    // would go on to p3 at 1 and p1 again at 2, and miss p2 altogether.
    p1.onAct = [&] {
        p1.toFront();
        p3.toBack();
        root.swapActor(p2, p3);
    };
    stage.act(FRAME);
    EXPECT_EQ(p1.acts, 1);
    EXPECT_EQ(p2.acts, 1);
    EXPECT_EQ(p3.acts, 1);
    EXPECT_EQ(root.getChild(2), &p1);
}

TEST_F(TreeTest, ActionsGivenToAnyActorDuringActStartInTheNextFrame) {
    Group& root = stage.getRoot();
    Probe& early = add<Probe>(root, "early", 0, 0);
    Probe& giver = add<Probe>(root, "giver", 0, 0);
    Probe& late = add<Probe>(root, "late", 0, 0);
    giver.onAct = [&] {
        // Hands out the actions in the first frame only; a second pair would blur the positions
        // checked below.
        if (giver.acts != 1) return;
        early.addAction(a.moveBy(1, 0));
        // This actor comes later in the same walk, so without a delay its action would already run
        // in this frame and it would move a frame ahead of early.
        late.addAction(a.moveBy(1, 0));
    };
    stage.act(FRAME);
    EXPECT_EQ(early.getX(), 0);
    EXPECT_EQ(late.getX(), 0) << "whether before or after the giver in the walk";
    stage.act(FRAME);
    EXPECT_EQ(early.getX(), 1);
    EXPECT_EQ(late.getX(), 1);
}

TEST_F(TreeTest, RemovingDuringDrawIsSafe) {
    Group& root = stage.getRoot();
    bool destroyed = false;
    Probe& drawer = add<Probe>(root, "drawer", 0, 0);
    root.addActor(std::make_unique<Destroyed>(destroyed));
    Actor* victim = root.getChild(1);
    // The victim comes after the drawer, so it is removed before the walk reaches it. It must be
    // destroyed by the time draw returns.
    drawer.onDraw = [&] { victim->remove(); };
    stage.draw();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(root.getChildCount(), 1);
}

TEST_F(TreeTest, OwnedChildrenDieWithTheirGroupBorrowedOnesDoNot) {
    bool ownedGone = false, borrowedGone = false;
    {
        // Declared outside the inner block so that it outlives the group. The group has to clear
        // the parent pointer as it dies, or the actor would be left pointing at a destroyed
        // parent.
        Destroyed borrowed(borrowedGone);
        {
            Group group;
            group.addActor(std::make_unique<Destroyed>(ownedGone));
            group.addActor(borrowed);
            EXPECT_EQ(borrowed.getParent(), &group);
            EXPECT_FALSE(borrowed.isOwnedByParent());
        }
        EXPECT_TRUE(ownedGone);
        EXPECT_FALSE(borrowedGone);
        EXPECT_EQ(borrowed.getParent(), nullptr);
    }
    EXPECT_TRUE(borrowedGone);
}

TEST_F(TreeTest, ABorrowedActorDestroyedByItsOwnerLeavesItsGroup) {
    Group& root = stage.getRoot();
    auto owned = std::make_unique<Box>(&region);
    root.addActor(*owned);
    EXPECT_EQ(owned->getStage(), &stage);
    // The actor is destroyed while still in the tree, so its destructor has to take it out of the
    // root; otherwise the root would keep a dangling child.
    owned.reset();
    EXPECT_EQ(root.getChildCount(), 0);
}

// As it leaves its stage (or a group that is being destroyed), takes another actor out of the
// tree and unhooks a listener from its old stage's root, as a widget takes its pop-up away.
class Leaver : public Actor {
public:
    explicit Leaver(int& left) : left_(left) { setSize(10, 10); }
    Actor* victim = nullptr;
    EventListener* hook = nullptr;

protected:
    void setStage(Stage* stage) override {
        // Read before the base call, which replaces the stage.
        Stage* old = getStage();
        Actor::setStage(stage);
        // Armed once it has a victim; it leaves once.
        if (stage != nullptr || victim == nullptr) return;
        ++left_;
        if (old != nullptr && hook != nullptr) old->getRoot().removeCaptureListener(*hook);
        // The victim is cleared before the removal, so if that leads back here the early return
        // above stops a second round.
        std::exchange(victim, nullptr)->remove();
    }

private:
    int& left_;
};

// Which sibling the leaver takes away: one the walk has passed, or one it has yet to reach.
class LeavingTeardown : public SceneFixture, public ::testing::TestWithParam<bool> {};

// The group is never on a stage, yet the leaver must still be told once that it leaves. Its victim
// goes while the group is tearing down its children, so the list shrinks on either side of the
// current one.
TEST_P(LeavingTeardown, ADestroyedGroupSurvivesAChildThatRemovesASiblingAsItLeaves) {
    const bool takesTheLaterOne = GetParam();
    bool beforeGone = false, afterGone = false, borrowedGone = false;
    int left = 0;
    Destroyed borrowed(borrowedGone);
    {
        Group group;
        Destroyed& before = group.addActor(std::make_unique<Destroyed>(beforeGone));
        Leaver& leaver = group.addActor(std::make_unique<Leaver>(left));
        Destroyed& after = group.addActor(std::make_unique<Destroyed>(afterGone));
        group.addActor(borrowed);
        leaver.victim = takesTheLaterOne ? static_cast<Actor*>(&after) : &before;
    }
    EXPECT_TRUE(beforeGone);
    EXPECT_TRUE(afterGone);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(borrowedGone);
    EXPECT_EQ(borrowed.getParent(), nullptr);
}

TEST_P(LeavingTeardown, AGroupLeavingTheStageSurvivesAChildThatRemovesASibling) {
    const bool takesTheLaterOne = GetParam();
    bool beforeGone = false, afterGone = false;
    int left = 0;
    Group& group = addGroup(stage.getRoot(), "group", 0, 0);
    Destroyed& before = group.addActor(std::make_unique<Destroyed>(beforeGone));
    Leaver& leaver = group.addActor(std::make_unique<Leaver>(left));
    Destroyed& after = group.addActor(std::make_unique<Destroyed>(afterGone));
    leaver.victim = takesTheLaterOne ? static_cast<Actor*>(&after) : &before;
    // The returned pointer keeps the group alive for the checks below. The victim belonged to the
    // group and is destroyed, which leaves the leaver and one sibling.
    const std::unique_ptr<Actor> kept = stage.getRoot().releaseActor(group);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(left, 1);
    EXPECT_NE(beforeGone, afterGone) << "exactly the victim went";
    ASSERT_EQ(group.getChildCount(), 2);
    for (Actor* child : group.getChildren()) EXPECT_EQ(child->getStage(), nullptr);
}

// Here the parameter sets whether the pop-up stands before or after the panel among the root's
// children.
TEST_P(LeavingTeardown, AStageSurvivesAChildThatTakesItsPopUpOffTheRoot) {
    const bool popUpFirst = GetParam();
    bool popUpGone = false;
    int left = 0;
    Destroyed popUp(popUpGone);
    InputListener hook;
    // A stage of its own, so the test can destroy it. The pop-up and the hook are declared earlier
    // because they are only borrowed and must outlive it.
    auto own = std::make_unique<Stage>(makeViewport(), batch, pools);
    if (popUpFirst) own->addActor(popUp);
    Group& panel = own->addActor(std::make_unique<Group>());
    Leaver& leaver = panel.addActor(std::make_unique<Leaver>(left));
    if (!popUpFirst) own->addActor(popUp);
    own->getRoot().addCaptureListener(hook);
    leaver.victim = &popUp;
    leaver.hook = &hook;
    // During this teardown the leaver still calls into the old stage's root, so the root and its
    // listeners must stay usable until the children have left.
    own.reset();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(popUpGone);
    EXPECT_EQ(popUp.getParent(), nullptr);
    EXPECT_EQ(popUp.getStage(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Victim, LeavingTeardown, ::testing::Bool());

TEST_F(TreeTest, MovingAnActorKeepsItsOwnership) {
    bool destroyed = false;
    Group& from = addGroup(stage.getRoot(), "from", 0, 0);
    Group& to = addGroup(stage.getRoot(), "to", 0, 0);
    Destroyed& moving = from.addActor(std::make_unique<Destroyed>(destroyed));
    // Passing a reference normally lends an actor, but this one is already owned by a parent, so
    // the ownership moves along to the new group.
    to.addActor(moving);
    EXPECT_EQ(moving.getParent(), &to);
    EXPECT_TRUE(moving.isOwnedByParent());
    // Destroys the old group. The moved actor must survive, which shows that no ownership stayed
    // behind.
    from.remove();
    EXPECT_FALSE(destroyed);
    std::unique_ptr<Actor> released = to.releaseActor(moving);
    ASSERT_EQ(released.get(), &moving);
    EXPECT_EQ(moving.getParent(), nullptr);
    EXPECT_EQ(moving.getStage(), nullptr);
    released.reset();
    EXPECT_TRUE(destroyed);
}

TEST_F(TreeTest, FindActorSearchesChildrenFirstThenDeeper) {
    Group& root = stage.getRoot();
    Group& g = addGroup(root, "g", 0, 0);
    Group& inner = addGroup(g, "inner", 0, 0);
    Box& deepName = add(inner, "name", 0, 0);
    EXPECT_EQ(root.findActor("name"), &deepName);
    Box& shallow = add(root, "name", 0, 0);
    // The direct child wins although the deeper match sits in a group that comes before it.
    EXPECT_EQ(root.findActor("name"), &shallow);
    EXPECT_EQ(root.findActor<Group>("inner"), &inner);
    // The name exists, but on a Box: a match of the wrong type gives null.
    EXPECT_EQ(root.findActor<Group>("name"), nullptr);
    EXPECT_EQ(root.findActor("missing"), nullptr);
}

TEST_F(TreeTest, ZIndexAndSiblingInsertion) {
    Group& root = stage.getRoot();
    Box& b0 = add(root, "b0", 0, 0);
    Box& b1 = add(root, "b1", 0, 0);
    Box& b2 = add(root, "b2", 0, 0);
    EXPECT_TRUE(b2.setZIndex(0));
    // Already at index 0, so nothing changes and the call returns false.
    EXPECT_FALSE(b2.setZIndex(0));
    EXPECT_EQ(root.getChild(0), &b2);
    b2.toFront();
    EXPECT_EQ(root.getChild(2), &b2);
    b1.toBack();
    EXPECT_EQ(root.getChild(0), &b1);
    Box& between = root.addActorAfter(b0, std::make_unique<Box>(&region));
    EXPECT_EQ(between.getZIndex(), 2);
    // The actor is already a child, so it is moved, not added twice: b1 b0 between b2 becomes
    // between b1 b0 b2, still four.
    root.addActorBefore(b1, between);
    EXPECT_EQ(root.getChild(0), &between);
    EXPECT_EQ(root.getChildCount(), 4);
}

TEST_F(TreeTest, PositionsBySizeAndAlignment) {
    Box& b = add(stage.getRoot(), "b", 0, 0, 40, 20);
    b.setPosition(100, 100, gfx::Align::center);
    // With a size of 40 x 20 the centre at (100, 100) puts the lower-left corner at 100 - 20 = 80
    // and 100 - 10 = 90.
    EXPECT_EQ(b.getX(), 80);
    EXPECT_EQ(b.getY(), 90);
    EXPECT_EQ(b.getX(gfx::Align::right), 120);
    EXPECT_EQ(b.getY(gfx::Align::top), 110);
    b.setPosition(0, 0, gfx::Align::topRight);
    EXPECT_EQ(b.getX(), -40);
    EXPECT_EQ(b.getY(), -20);
    b.setOrigin(gfx::Align::center);
    EXPECT_EQ(b.getOriginX(), 20);
    EXPECT_EQ(b.getOriginY(), 10);
    b.moveBy(1, 2);
    // The corner moved from (-40, -20) to (-39, -18), so the right edge is -39 + 40 = 1 and the
    // top is -18 + 20 = 2.
    EXPECT_EQ(b.getRight(), 1);
    EXPECT_EQ(b.getTop(), 2);
}

TEST_F(TreeTest, ClearRemovesChildrenActionsAndListeners) {
    Group& g = addGroup(stage.getRoot(), "g", 0, 0);
    add(g, "child", 0, 0);
    g.addAction(a.delay(1));
    std::vector<std::string> log;
    g.addListener(std::make_unique<Recorder>(log));
    g.clear();
    EXPECT_FALSE(g.hasChildren());
    EXPECT_FALSE(g.hasActions());
    EXPECT_TRUE(g.getListeners().empty());
    // The delay had not finished, so clearing must return it to its pool.
    EXPECT_EQ(pools.outstanding(), 0u);
}

TEST_F(TreeTest, UserObjectsAreKept) {
    Box& b = add(stage.getRoot(), "b", 0, 0);
    int card = 7;
    b.setUserObject(&card);
    // any_cast needs the exact stored type, here int*, and the pointer must come back unchanged.
    EXPECT_EQ(std::any_cast<int*>(b.getUserObject()), &card);
}

// --- layout -------------------------------------------------------------------------------------

class Column : public WidgetGroup {
public:
    int layouts = 0;
    // Stacks the children from y = 0 by their current heights without resizing them, so they must
    // have been packed beforehand.
    void layout() override {
        ++layouts;
        float y = 0;
        for (Actor* child : getChildren()) {
            child->setPosition(0, y);
            y += child->getHeight();
        }
    }
    float getPrefWidth() const override { return 30; }
    float getPrefHeight() const override {
        float h = 0;
        for (Actor* child : getChildren()) h += child->getHeight();
        return h;
    }
};

class Tile : public Widget {
public:
    // A plain field: changing it tells nobody, so a test must invalidate the layout itself.
    float pref = 10;
    int layouts = 0;
    void layout() override { ++layouts; }
    float getPrefWidth() const override { return pref; }
    float getPrefHeight() const override { return pref; }
};

TEST_F(TreeTest, LayoutValidatesOnDrawAndInvalidatesUpwards) {
    Column& column = stage.addActor(std::make_unique<Column>());
    Tile& t1 = column.addActor(std::make_unique<Tile>());
    Tile& t2 = column.addActor(std::make_unique<Tile>());
    t1.pack();
    t2.pack();
    // The tiles are packed first because the column adds up their actual heights: 10 + 10 = 20,
    // with the second tile at 10.
    column.pack();
    EXPECT_EQ(column.getHeight(), 20);
    EXPECT_EQ(t2.getY(), 10);
    const int before = column.layouts;
    stage.draw();
    EXPECT_EQ(column.layouts, before) << "nothing changed, nothing laid out";
    t1.pref = 25;
    t1.invalidateHierarchy();
    EXPECT_TRUE(column.needsLayout());
    // Gives the tile its new height of 25; the next draw then lays out the column and moves the
    // second tile up to 25.
    t1.pack();
    stage.draw();
    EXPECT_EQ(t2.getY(), 25);
    EXPECT_GT(column.layouts, before);
    // Column overrides only the preferred sizes, so the minimum has to follow from them.
    EXPECT_EQ(column.getMinHeight(), column.getPrefHeight());
    EXPECT_EQ(column.getMaxWidth(), 0);
}

TEST_F(TreeTest, FillParentTakesTheStageSize) {
    Column& column = stage.addActor(std::make_unique<Column>());
    column.setFillParent(true);
    column.validate();
    EXPECT_EQ(column.getWidth(), 800);
    EXPECT_EQ(column.getHeight(), 600);
    Tile& inside = column.addActor(std::make_unique<Tile>());
    inside.setFillParent(true);
    inside.validate();
    // The parent is the column, already stretched to 800, so filling it gives the same width.
    EXPECT_EQ(inside.getWidth(), 800);
}

TEST_F(TreeTest, DisabledLayoutStaysPut) {
    Column& column = stage.addActor(std::make_unique<Column>());
    Tile& tile = column.addActor(std::make_unique<Tile>());
    column.validate();
    // Taken after a first validation, so the count no longer includes the initial layout.
    const int layouts = column.layouts;
    column.setLayoutEnabled(false);
    column.invalidate();
    column.validate();
    EXPECT_EQ(column.layouts, layouts);
    // The switch reaches down to the children as well.
    EXPECT_FALSE(tile.isLayoutEnabled());
    column.setLayoutEnabled(true);
    column.validate();
    EXPECT_GT(column.layouts, layouts);
}

} // namespace
