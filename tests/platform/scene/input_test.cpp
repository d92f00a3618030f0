/*
 * Drives a Stage with made-up touches, mouse moves, scrolls and keys and checks which listeners
 * hear them, in what order, and what focus is left behind. Each test starts from one small tree, a
 * box inside a group under the root, and hangs listeners on it that write to a log, count calls or
 * run a hook. Input enters through the stage's own methods, or through fire() on an actor, and the
 * tests then compare the log, the returned handled flag and the stage's touch, keyboard, scroll
 * and mouse-over state. Several hooks remove or destroy actors and listeners in the middle of a
 * notification.
 */
#include "SceneFixture.h"

#include "platform/app/InputProcessor.h"
#include "platform/scene/ChangeListener.h"
#include "platform/scene/ClickListener.h"
#include "platform/scene/FocusListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using namespace scenetest;
using platform::app::Key;
using Log = std::vector<std::string>;

// SceneFixture is the first base, so the stage exists before the members below add their actors to
// it. The group must stay declared before the box, whose initialiser uses it.
struct InputTest : SceneFixture, ::testing::Test {
    Group& group = addGroup(stage.getRoot(), "group", 100, 100, 200, 200);
    Box& box = add(group, "box", 50, 50, 40, 40); // stage (150, 150) to (190, 190)
    Log log;

    InputTest() { stage.getRoot().setName("root"); }

    // Puts one capture and one bubble recorder on each of the three actors, so an event that runs
    // the whole path to the box leaves six log entries. With the flag set, the box's bubble
    // recorder is the one that answers true and so takes the touch.
    void recordEverywhere(bool boxHandlesTouchDown = false) {
        // The casts give the list elements one common type, which the braced list needs for its
        // type to be deduced.
        for (Actor* actor : {static_cast<Actor*>(&stage.getRoot()), static_cast<Actor*>(&group), static_cast<Actor*>(&box)}) {
            actor->addCaptureListener(std::make_unique<Recorder>(log));
            actor->addListener(std::make_unique<Recorder>(log, actor == &box && boxHandlesTouchDown));
        }
    }
};

class Clicks : public ClickListener {
public:
    explicit Clicks(std::function<void(Clicks&)> onClick = {}) : onClick_(std::move(onClick)) {}
    // The count goes up before the hook runs, and the hook is the last thing done here, because it
    // may remove this very listener from its actor.
    void clicked(InputEvent&, float, float) override {
        ++count;
        if (onClick_) onClick_(*this);
    }
    int count = 0;

private:
    std::function<void(Clicks&)> onClick_;
};

// A listener that answers every event with a fixed answer and may stop it.
class Answer : public EventListener {
public:
    // The log is borrowed and has to outlive the listener's last event; with a null log the
    // listener just answers.
    Answer(bool handled, bool stop, Log* log = nullptr, std::string name = {})
        : handled_(handled), stop_(stop), log_(log), name_(std::move(name)) {}
    bool handle(Event& event) override {
        if (log_ != nullptr) log_->push_back(name_);
        if (stop_) event.stop();
        return handled_;
    }

private:
    bool handled_, stop_;
    Log* log_;
    std::string name_;
};

// --- propagation ---------------------------------------------------------------------------------

TEST_F(InputTest, CaptureRunsRootToTargetBeforeTheBubbleBack) {
    // No recorder handles anything here, so the event runs its full course: three captures going
    // down, three bubbles coming back.
    recordEverywhere();
    stage.touchDown(sx(160), sy(160), 0, 0);
    const Log expected = {"root:capture:touchDown", "group:capture:touchDown", "box:capture:touchDown",
                          "box:bubble:touchDown",   "group:bubble:touchDown",  "root:bubble:touchDown"};
    EXPECT_EQ(log, expected);
}

TEST_F(InputTest, StopEndsPropagationAfterTheCurrentActor) {
    Log order;
    // The stop comes from the group's first capture listener. The second one on the same actor
    // still runs, but the box and the root's bubble listener, which would both have answered true,
    // are not reached, so touchDown returns false.
    group.addCaptureListener(std::make_unique<Answer>(false, true, &order, "group-capture"));
    group.addCaptureListener(std::make_unique<Answer>(false, false, &order, "group-capture-2"));
    box.addListener(std::make_unique<Answer>(true, false, &order, "box"));
    stage.getRoot().addListener(std::make_unique<Answer>(true, false, &order, "root"));
    const bool handled = stage.touchDown(sx(160), sy(160), 0, 0);
    EXPECT_EQ(order, (Log{"group-capture", "group-capture-2"}));
    EXPECT_FALSE(handled);
}

TEST_F(InputTest, HandleMarksTheEventButLetsItGoOn) {
    Log order;
    // Returning true from handle() marks the event as handled without stopping it: the group still
    // hears it after the box, and its false does not take the mark back.
    box.addListener(std::make_unique<Answer>(true, false, &order, "box"));
    group.addListener(std::make_unique<Answer>(false, false, &order, "group"));
    EXPECT_TRUE(stage.touchDown(sx(160), sy(160), 0, 0));
    EXPECT_EQ(order, (Log{"box", "group"}));
}

TEST_F(InputTest, AnEventThatDoesNotBubbleStopsAtItsTarget) {
    recordEverywhere();
    InputEvent event(InputEvent::Type::keyDown);
    // Without bubbling, the capture phase still runs from the root down and the target's own
    // listeners still run; the group's and the root's bubble listeners are left out.
    event.setBubbles(false);
    box.fire(event);
    const Log expected = {"root:capture:keyDown", "group:capture:keyDown", "box:capture:keyDown",
                          "box:bubble:keyDown"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(event.getTarget(), &box);
    EXPECT_EQ(event.getStage(), &stage);
}

TEST_F(InputTest, CancelStopsAndHandles) {
    struct Canceller : ChangeListener {
        // A single cancel() has to set both flags, handled and stopped, which the test reads
        // separately below.
        void changed(ChangeEvent& event, Actor&) override { event.cancel(); }
    };
    box.addListener(std::make_unique<Canceller>());
    ChangeEvent change;
    EXPECT_TRUE(box.fire(change));
    EXPECT_TRUE(change.isHandled());
    EXPECT_TRUE(change.isStopped());
}

// --- stages and the multiplexer --------------------------------------------------------------------

TEST_F(InputTest, AHandledEventDoesNotReachTheNextStage) {
    Stage lower(makeViewport(), batch, pools);
    // Fills an 800 by 600 area, so the lower stage has a target under both touch points used
    // below.
    Box& under = lower.addActor(std::make_unique<Box>(&region, 800, 600));
    under.setName("under");
    Log lowerLog;
    under.addListener(std::make_unique<Recorder>(lowerLog, true));
    box.addListener(std::make_unique<Recorder>(log, true));

    platform::app::InputMultiplexer multiplexer;
    multiplexer.addProcessor(stage); // the top-most stage first
    multiplexer.addProcessor(lower);

    EXPECT_TRUE(multiplexer.touchDown(sx(160), sy(160), 0, 0));
    EXPECT_EQ(log, (Log{"box:bubble:touchDown"}));
    EXPECT_TRUE(lowerLog.empty());
    // Ends the first touch, since the second press uses pointer 0 again.
    multiplexer.touchUp(sx(160), sy(160), 0, 0);

    // Where the upper stage handles nothing, the lower one gets the touch.
    EXPECT_TRUE(multiplexer.touchDown(sx(500), sy(500), 0, 0));
    EXPECT_EQ(lowerLog, (Log{"under:bubble:touchDown"}));
}

TEST_F(InputTest, PointerEventsOutsideTheViewportAreIgnored) {
    // The box would handle a touch that reached it, so false together with an empty log shows that
    // the events were dropped before any listener, the root's included.
    recordEverywhere(true);
    EXPECT_FALSE(stage.touchDown(900, 100, 0, 0));
    EXPECT_FALSE(stage.mouseMoved(-5, 100));
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, NothingHitAndAnUntouchableRootMeansNobodyHears) {
    recordEverywhere();
    // The point (700, 50) lies outside the group, so the root is the only candidate. With
    // childrenOnly it is no target itself and nobody hears the touch; once enabled, it is the
    // target and hears both phases.
    stage.getRoot().setTouchable(Touchable::childrenOnly);
    stage.touchDown(sx(700), sy(50), 0, 0);
    EXPECT_TRUE(log.empty());
    stage.getRoot().setTouchable(Touchable::enabled);
    stage.touchDown(sx(700), sy(50), 0, 0);
    EXPECT_EQ(log, (Log{"root:capture:touchDown", "root:bubble:touchDown"}));
}

// --- listeners ----------------------------------------------------------------------------------

class HudListener : public InputListener {};
// Derived from HudListener so that removal by kind has to match subclasses as well.
class OtherHudListener : public HudListener {};

TEST_F(InputTest, ListenersAreRemovedByKind) {
    // Borrowed by the box, not owned. The removal by ClickListener further down takes it off again
    // before it goes out of scope.
    Clicks clicks;
    box.addListener(clicks);
    box.addListener(std::make_unique<HudListener>());
    box.addCaptureListener(std::make_unique<OtherHudListener>());
    box.addListener(std::make_unique<Recorder>(log));
    // The two are the HudListener among the normal listeners and the OtherHudListener among the
    // capture listeners: one call searches both lists and counts subclasses.
    EXPECT_EQ(box.removeListeners<HudListener>(), 2);
    // An ASSERT, because the next line indexes into the list. The borrowed clicks and the recorder
    // are what remains, in the order they were added.
    ASSERT_EQ(box.getListeners().size(), 2u);
    EXPECT_EQ(box.getListeners()[0], &clicks);
    EXPECT_TRUE(box.getCaptureListeners().empty());
    EXPECT_EQ(box.removeListeners<HudListener>(), 0);
    EXPECT_EQ(box.removeListeners<ClickListener>(), 1);
    EXPECT_FALSE(box.hasListener(clicks));
}

TEST_F(InputTest, ListenersRemovedWhileNotifiedAreSafe) {
    // A click handler replaces the handlers of its own button (a message box shown again).
    int first = 0, second = 0;
    // The lambda goes on using its captures after it has removed the listener that holds it, so
    // the removed listener must live until the notification is over. The replacement must not hear
    // the release that created it: second stays 0 after the first click and becomes 1 with the
    // next.
    box.addListener(std::make_unique<Clicks>([&](Clicks&) {
        ++first;
        box.removeListeners<Clicks>();
        box.addListener(std::make_unique<Clicks>([&](Clicks&) { ++second; }));
    }));
    click(160, 160);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    click(160, 160);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(box.getListeners().size(), 1u);
}

TEST_F(InputTest, AButtonMayRemoveItsOwnWindowWhenClicked) {
    bool destroyed = false;
    // Reports its destruction through a flag that belongs to the test, so the flag can still be
    // read when the window is gone.
    struct Window : Group {
        bool& gone;
        explicit Window(bool& g) : gone(g) {}
        ~Window() override { gone = true; }
    };
    Window& window = stage.addActor(std::make_unique<Window>(destroyed));
    window.setBounds(400, 400, 100, 100);
    Box& close = window.addActor(std::make_unique<Box>(&region, 20, 20));
    close.addListener(std::make_unique<Clicks>([&](Clicks&) {
        EXPECT_FALSE(destroyed);
        window.remove();
        EXPECT_FALSE(destroyed) << "not while its listener runs";
    }));
    // The close box covers (400, 400) to (420, 420), so this hits it. The removed window may be
    // destroyed only after the handler has returned, but no later than the end of the click, and
    // its touch focus entry must go too.
    click(405, 405);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(stage.getTouchFocusCount(), 0);
}

// --- touch focus and clicks ------------------------------------------------------------------------

TEST_F(InputTest, TheListenerThatTookTheTouchGetsItsDragsAndRelease) {
    // Of the recorders only the box's bubble one takes the touch, hence a focus count of 1. The
    // drag and the release at (600, 500) are far off the box, yet go straight to that listener,
    // with no capture phase and no other recorder involved.
    recordEverywhere(true);
    stage.touchDown(sx(160), sy(160), 0, 0);
    EXPECT_EQ(stage.getTouchFocusCount(), 1);
    log.clear();
    stage.touchDragged(sx(600), sy(500), 0);
    stage.touchUp(sx(600), sy(500), 0, 0);
    EXPECT_EQ(log, (Log{"box:bubble:touchDragged", "box:bubble:touchUp"}));
    EXPECT_EQ(stage.getTouchFocusCount(), 0);
    log.clear();
    // The first release used up the focus, so a second one has nobody to go to.
    stage.touchUp(sx(600), sy(500), 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, ClickListenerClicksOnlyWhenReleasedOverTheActor) {
    // The box owns the listener; the returned reference stays good as long as the listener is on
    // the box.
    Clicks& clicks = box.addListener(std::make_unique<Clicks>());
    click(160, 160);
    EXPECT_EQ(clicks.count, 1);
    stage.touchDown(sx(160), sy(160), 0, 0);
    EXPECT_TRUE(clicks.isPressed());
    // Leaving the box, which ends at (190, 190), clears the pressed state, and the release out
    // there adds no click.
    stage.touchDragged(sx(400), sy(400), 0);
    EXPECT_FALSE(clicks.isPressed());
    stage.touchUp(sx(400), sy(400), 0, 0);
    EXPECT_EQ(clicks.count, 1);
    // Another button does not press it.
    EXPECT_FALSE(stage.touchDown(sx(160), sy(160), 0, platform::app::Buttons::RIGHT));
    stage.touchUp(sx(160), sy(160), 0, platform::app::Buttons::RIGHT);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(InputTest, QuickClicksCountUpSlowOnesStartAgain) {
    Clicks& clicks = box.addListener(std::make_unique<Clicks>());
    click(160, 160);
    // Six frames are a tenth of a second, by the same measure as the half second below. That is
    // short enough for the second click, two units away, to count as a double tap; after thirty
    // frames the count starts again at 1.
    frames(6);
    click(162, 161);
    EXPECT_EQ(clicks.getTapCount(), 2);
    frames(30); // half a second
    click(160, 160);
    EXPECT_EQ(clicks.getTapCount(), 1);
}

TEST_F(InputTest, ADragBeyondTheTapSquareIsNoTap) {
    Clicks& clicks = box.addListener(std::make_unique<Clicks>());
    click(155, 155);
    // Pressed again quickly, but dragged far across the box before the release: a click, no tap.
    stage.touchDown(sx(155), sy(155), 0, 0);
    // Moves 30 units on both axes, from 155 to 185. That is still inside the box, which ends at
    // 190, but outside the tap square, so the release raises count to 2 and leaves the tap count
    // at 1.
    stage.touchDragged(sx(185), sy(185), 0);
    EXPECT_TRUE(clicks.isPressed()) << "still over the box";
    EXPECT_FALSE(clicks.inTapSquare());
    stage.touchUp(sx(185), sy(185), 0, 0);
    EXPECT_EQ(clicks.count, 2);
    EXPECT_EQ(clicks.getTapCount(), 1);
    // A little jitter within the square still counts up.
    stage.touchDown(sx(160), sy(160), 0, 0);
    // Moves 5 and 3 units from the press, which stays within the square, so the tap count goes
    // from 1 to 2.
    stage.touchDragged(sx(165), sy(163), 0);
    stage.touchUp(sx(165), sy(163), 0, 0);
    EXPECT_EQ(clicks.count, 3);
    EXPECT_EQ(clicks.getTapCount(), 2);
}

// Ends a touch on its cancel by running a hook.
class OnCancel : public InputListener {
public:
    explicit OnCancel(std::function<void()> hook = {}) : hook_(std::move(hook)) {}
    bool touchDown(InputEvent&, float, float, int, int) override { return true; }
    // Runs for a real release as well as for a cancel; only cancels are counted.
    void touchUp(InputEvent& event, float, float, int, int) override {
        if (event.isTouchFocusCancel()) ++cancels;
        // Emptying the member first makes the hook run at most once, even if it leads back here.
        // The function is then held by a temporary, so it survives if the hook destroys this
        // listener.
        if (hook_) std::exchange(hook_, nullptr)();
    }
    int cancels = 0;

private:
    std::function<void()> hook_;
};

TEST_F(InputTest, ACancelThatDestroysAnotherTouchedActorSendsItNoCancel) {
    // The test owns this actor and the stage only borrows it, so the hook can destroy it at a
    // chosen moment.
    auto other = std::make_unique<Box>(&region, 40, 40);
    other->setPosition(400, 400);
    stage.addActor(*other);
    other->addListener(std::make_unique<OnCancel>());
    box.addListener(std::make_unique<OnCancel>([&] { other.reset(); }));
    stage.touchDown(sx(160), sy(160), 0, 0);
    // A second pointer, so that both actors hold a touch at once.
    stage.touchDown(sx(410), sy(410), 1, 0);
    ASSERT_EQ(stage.getTouchFocusCount(), 2);
    // While this works through the two touches, the box's hook destroys the other actor. The entry
    // of the destroyed actor has to be dropped without calling its listener, and no entry may
    // remain.
    stage.cancelTouchFocus();
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(stage.getTouchFocusCount(), 0);
}

// Runs a hook when its actor loses the keyboard focus.
class OnFocusLost : public FocusListener {
public:
    explicit OnFocusLost(std::function<void()> hook) : hook_(std::move(hook)) {}
    void keyboardFocusChanged(FocusEvent&, Actor&, bool focused) override {
        // Reacts to a loss only, and empties the member before the call, so the hook runs once.
        if (!focused && hook_) std::exchange(hook_, nullptr)();
    }

private:
    std::function<void()> hook_;
};

TEST_F(InputTest, TheFocusGoesNowhereWhenItsNewActorIsRemovedAsTheOldOneLosesIt) {
    Box& next = add(stage.getRoot(), "next", 400, 400);
    box.addListener(std::make_unique<OnFocusLost>([&] { next.remove(); }));
    ASSERT_TRUE(stage.setKeyboardFocus(&box));
    // The box is told of its loss before the new actor gets the focus, and its hook removes that
    // new actor. The stage has to notice this after the notification: it returns false and ends
    // with no focus instead of pointing at a removed actor.
    EXPECT_FALSE(stage.setKeyboardFocus(&next));
    EXPECT_EQ(stage.getKeyboardFocus(), nullptr) << "the old one lost it, the new one is gone";
    EXPECT_FALSE(stage.keyDown(Key::A));
}

TEST_F(InputTest, CancellingTheTouchFocusCancelsTheClick) {
    Clicks& clicks = box.addListener(std::make_unique<Clicks>());
    stage.touchDown(sx(160), sy(160), 0, 0);
    stage.cancelTouchFocus();
    EXPECT_FALSE(clicks.isPressed());
    // The cancel has already ended the touch, so this late release must not turn into a click.
    stage.touchUp(sx(160), sy(160), 0, 0);
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(stage.getTouchFocusCount(), 0);
}

TEST_F(InputTest, TheMouseEntersAndLeavesActorsAlsoWhenTheyMove) {
    Clicks& clicks = box.addListener(std::make_unique<Clicks>());
    box.addListener(std::make_unique<Recorder>(log));
    stage.mouseMoved(sx(160), sy(160));
    frames(1);
    EXPECT_TRUE(clicks.isOver());
    EXPECT_EQ(stage.getMouseOverActor(), &box);
    // The box moves away from a still pointer.
    box.moveBy(200, 0);
    // No mouse event was sent, so the frame itself has to find out what is under the pointer now.
    // The box has moved to x 350, and at (160, 160) the group is left.
    frames(1);
    EXPECT_FALSE(clicks.isOver());
    EXPECT_EQ(stage.getMouseOverActor(), &group);
    EXPECT_NE(std::find(log.begin(), log.end(), "box:bubble:exit"), log.end());
    // An exit with no event, as a scene sends to reset a button's look.
    box.moveBy(-200, 0);
    frames(1);
    EXPECT_TRUE(clicks.isOver());
    InputEvent none;
    // Called on the listener directly, past the stage, so it must cope with a null actor and clear
    // its own state.
    clicks.exit(none, -1, -1, -1, nullptr);
    EXPECT_FALSE(clicks.isOver());
}

TEST_F(InputTest, RemovingTheHoveredActorForgetsIt) {
    stage.mouseMoved(sx(160), sy(160));
    frames(1);
    ASSERT_EQ(stage.getMouseOverActor(), &box);
    box.remove();
    // Checked before another frame runs: the removal itself must clear the pointer to the actor,
    // and the next frame then finds the group in its place.
    EXPECT_EQ(stage.getMouseOverActor(), nullptr);
    frames(1);
    EXPECT_EQ(stage.getMouseOverActor(), &group);
}

TEST_F(InputTest, RemovingATouchedActorEndsTheTouchOfListenersAboveIt) {
    struct Drag : InputListener {
        bool down = false;
        int cancels = 0;
        // Assigns and returns true at once; the true is what takes the touch.
        bool touchDown(InputEvent&, float, float, int, int) override { return down = true; }
        void touchUp(InputEvent& event, float, float, int, int) override {
            down = false;
            if (event.isTouchFocusCancel()) ++cancels;
        }
    };
    Drag& drag = group.addListener(std::make_unique<Drag>());
    stage.touchDown(sx(160), sy(160), 0, 0); // on the box, handled by the group's listener
    ASSERT_TRUE(drag.down);
    // The touch belongs to the group's listener, but its target was the box. Removing the target
    // cancels the touch although the group stays on the stage, and the real release afterwards is
    // not delivered.
    box.remove();
    EXPECT_FALSE(drag.down);
    EXPECT_EQ(drag.cancels, 1);
    EXPECT_EQ(stage.getTouchFocusCount(), 0);
    stage.touchUp(sx(160), sy(160), 0, 0);
    EXPECT_EQ(drag.cancels, 1);
}

TEST_F(InputTest, ActorsOffAnyStageStillFireTheirEvents) {
    Group loose;
    Box& child = loose.addActor(std::make_unique<Box>(&region));
    child.setName("child");
    loose.setName("loose");
    // One listener per actor and in different phases, so the log shows that the path through the
    // parents works without a stage.
    loose.addCaptureListener(std::make_unique<Recorder>(log));
    child.addListener(std::make_unique<Recorder>(log));
    InputEvent event(InputEvent::Type::keyUp);
    child.fire(event);
    EXPECT_EQ(log, (Log{"loose:capture:keyUp", "child:bubble:keyUp"}));
    EXPECT_EQ(event.getStage(), nullptr);
}

// --- keyboard and scroll focus ---------------------------------------------------------------------

TEST_F(InputTest, KeysGoToTheKeyboardFocusOrTheRoot) {
    recordEverywhere();
    stage.keyDown(Key::A);
    // With no keyboard focus the root itself is the target, which gives two entries.
    EXPECT_EQ(log, (Log{"root:capture:keyDown", "root:bubble:keyDown"}));
    log.clear();
    ASSERT_TRUE(stage.setKeyboardFocus(&box));
    stage.keyTyped(U'x');
    EXPECT_EQ(log.size(), 6u);
    // Three captures come first, at indices 0 to 2, so index 3 is the first bubble entry, the
    // box's own.
    EXPECT_EQ(log[3], "box:bubble:keyTyped");
    EXPECT_TRUE(stage.setKeyboardFocus(nullptr));
    EXPECT_EQ(stage.getKeyboardFocus(), nullptr);
}

TEST_F(InputTest, FocusChangesAreAnnouncedAndCanBeRefused) {
    struct Watch : FocusListener {
        Log& log;
        bool refuseLoss = false;
        explicit Watch(Log& l) : log(l) {}
        void keyboardFocusChanged(FocusEvent& event, Actor& actor, bool focused) override {
            log.push_back(actor.getName() + (focused ? " gained" : " lost"));
            // Cancelling the event for a loss refuses the whole change, so the old actor keeps the
            // focus.
            if (!focused && refuseLoss) event.cancel();
        }
    };
    Box& other = add(stage.getRoot(), "other", 0, 0);
    Watch& watch = box.addListener(std::make_unique<Watch>(log));
    other.addListener(std::make_unique<Watch>(log));
    stage.setKeyboardFocus(&box);
    stage.setKeyboardFocus(&other);
    // The first change has no old actor to tell, so it logs a gain alone; in the second the loss
    // comes before the gain.
    EXPECT_EQ(log, (Log{"box gained", "box lost", "other gained"}));
    stage.setKeyboardFocus(&box);
    watch.refuseLoss = true;
    // Only the box's watcher refuses, and it is asked first, so the call returns false and the
    // focus does not move.
    EXPECT_FALSE(stage.setKeyboardFocus(&other));
    EXPECT_EQ(stage.getKeyboardFocus(), &box);
}

TEST_F(InputTest, RemovingTheFocusedActorClearsItsFocus) {
    stage.setKeyboardFocus(&box);
    stage.setScrollFocus(&box);
    // Neither focus points at the group itself, so the removal has to look at the actors below it
    // too.
    group.remove(); // the box goes with its group
    EXPECT_EQ(stage.getKeyboardFocus(), nullptr);
    EXPECT_EQ(stage.getScrollFocus(), nullptr);
    EXPECT_FALSE(stage.keyDown(Key::Enter));
}

TEST_F(InputTest, ScrollGoesToTheScrollFocusAtThePointer) {
    struct Wheel : InputListener {
        float amount = 0, atX = -1;
        bool scrolled(InputEvent&, float x, float, float, float amountY) override {
            amount += amountY;
            atX = x;
            return true;
        }
    };
    Wheel& wheel = box.addListener(std::make_unique<Wheel>());
    stage.mouseMoved(sx(170), sy(170));
    // Adds nothing to the wheel's amount, which is why the total below is 2 and not 3.
    EXPECT_FALSE(stage.scrolled(0, 1)) << "no scroll focus: the root gets it";
    stage.setScrollFocus(&box);
    EXPECT_TRUE(stage.scrolled(0, 2));
    EXPECT_EQ(wheel.amount, 2);
    // The pointer is at stage x 170 and the box begins at 150, which gives 20.
    EXPECT_NEAR(wheel.atX, 20, 1e-3f) << "in the box's own coordinates";
}

} // namespace
