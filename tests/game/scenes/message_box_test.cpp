// The message box: its button sets, captions, callbacks, layout, and the clicks it holds back;
// the notice of a failed save told in it.

#include "framework/widgets/SuperWidgetBuilder.h"
#include "framework/widgets/WidgetFixture.h"
#include "game/strings/MessageBase.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SaveNotice.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

using tessaria6::scenes::MessageBoxExt;

namespace {

// Drives a real message box, and the notice that reports failed saves through it, on a stage built
// from the panel text below. Touches enter through the stage's input, so a check sees both which
// callback ran and whether the box let a touch pass. For the notice, a test changes a failure
// record by hand and calls update() where a running scene would do so again and again. What the
// notice still owes is kept in the notice, not in the box, which lets one notice be followed
// through a takeover, a closed scene and a second stage.
constexpr const char* PANEL =
    "{ class: zoltra.widgets.SuperGroup, x: 100, y: 100, width: 1000, height: 520, children: ["
    "  { class: zoltra.widgets.SuperLabel, name: lblMsgBoxTitle, x: 60, y: 410, width: 880, height: 70 },"
    "  { class: zoltra.widgets.SuperLabel, name: lblMsgBoxText, x: 80, y: 170, width: 840, height: 220 },"
    "  { class: zoltra.widgets.SuperTextButton, name: btnMsgBoxOK, x: 0, y: 50, width: 220, height: 84 },"
    "  { class: zoltra.widgets.SuperTextButton, name: btnMsgBoxCancel, x: 0, y: 50, width: 200, height: 84 } ] }";

// The order of the members matters: they are destroyed in reverse, so the box goes before the
// messages and the stage it was built on, and the stage before the world whose batch it was given.
struct Box : ::testing::Test {
    widgettest::World world;
    platform::scene::Stage stage{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    tessaria6::StringsTableQyr texts;
    tessaria6::MessageBase messages;
    std::unique_ptr<MessageBoxExt> box;
    std::vector<bool> clicksAllowed;

    void SetUp() override {
        // Only the first entry spells out std::pair: the list's element type is deduced from it,
        // and the bare braces after it convert to that type.
        for (const auto& [key, text] : {std::pair{"msgbox.ok", "OK"}, {"msgbox.yes", "Yes"}, {"msgbox.no", "No"},
                                        {"msgbox.cancel", "Cancel"}, {"msgbox.spare", "-"}})
            texts.put(key, text);
        messages.init(&texts, "messages");
        // The screen gets the viewport's own size, so one stage unit is one pixel and the casts to
        // int in touch() lose less than a pixel.
        stage.getViewport().update(1920, 1200, true);
        auto panel = zoltra::widgets::SuperWidgetBuilder::build(PANEL, world.ctx());
        // The panel text names the labels and buttons but not the group itself. The box is handed
        // nothing but the stage, so the group must have its name and stand on the stage before the
        // box is made.
        panel->actor().setName("groupMsgBox");
        stage.addActor(zoltra::widgets::SuperWidget::toActor(std::move(panel)));
        box = std::make_unique<MessageBoxExt>(stage, messages, true);
        // Keeps each report in order, so a test can check both the values and that there were no
        // extra ones.
        box->setClicksAllowed([this](bool allowed) { clicksAllowed.push_back(allowed); });
    }
    // A touch in the middle of a button, through its stage's input.
    static void touch(platform::scene::Actor& button) {
        // Asked of the button, not taken from the fixture, so the helper also works for a box on
        // another stage, such as NextScene's.
        platform::scene::Stage& on = *button.getStage();
        const auto centre = button.localToStageCoordinates({button.getWidth() * 0.5f, button.getHeight() * 0.5f});
        // The stage's input takes screen pixels, so the button's middle, (110, 42) in a button of
        // 220 by 84, goes through stage coordinates to the screen.
        const auto screen = on.stageToScreenCoordinates(centre);
        on.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
        on.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
    }
};

TEST_F(Box, StartsHiddenWithItsOverlayMade) {
    EXPECT_FALSE(box->isShown());
    EXPECT_FALSE(box->getOverlay().isVisible());
    EXPECT_EQ(box->getOverlay().getName(), MessageBoxExt::OVERLAY_NAME);
}

TEST_F(Box, WithoutButtonsOnlyHideClosesIt) {
    box->show("Title", "Text", MessageBoxExt::Buttons::NONE);
    EXPECT_TRUE(box->isShown());
    EXPECT_TRUE(box->getOverlay().isVisible());
    EXPECT_FALSE(box->getOK().isVisible());
    EXPECT_FALSE(box->getCancel().isVisible());
    EXPECT_EQ(box->getTitle().getText(), "Title");
    EXPECT_TRUE(box->getText().getWrap());
    box->hide();
    EXPECT_FALSE(box->isShown());
    // One report from show() and one from hide(). Comparing the whole list also fails if either of
    // them reports twice.
    EXPECT_EQ(clicksAllowed, (std::vector<bool>{false, true}));
}

TEST_F(Box, OneButtonIsCentredAndMayDoNothing) {
    box->show("Title", "Text", MessageBoxExt::Buttons::OK);
    EXPECT_TRUE(box->getOK().isVisible());
    EXPECT_FALSE(box->getCancel().isVisible());
    EXPECT_EQ(box->getOK().getText(), "OK");
    // The panel text puts both buttons at x 0, so the 390 expected here can only come from show().
    EXPECT_FLOAT_EQ(box->getOK().getX(), (1000 - 220) * 0.5f);
    // The panel is centred on the stage, and a one-word text gets a box much lower than the
    // stage file's: the buttons at its foot, the title under its head, the text between.
    const auto& panel = box->getPanel();
    EXPECT_FLOAT_EQ(panel.getX(), (1920 - 1000) * 0.5f);
    EXPECT_FLOAT_EQ(panel.getY(), (1200 - panel.getHeight()) * 0.5f);
    EXPECT_LT(panel.getHeight(), 400);
    EXPECT_FLOAT_EQ(box->getOK().getY(), MessageBoxExt::FOOT);
    // Heights count upwards from the panel's foot, so "at or above the top of" reads as greater or
    // equal: button, then text, then title.
    EXPECT_GE(box->getText().getY(), box->getOK().getTop());
    EXPECT_GE(box->getTitle().getY(), box->getText().getTop());
    EXPECT_FLOAT_EQ(box->getTitle().getTop() + MessageBoxExt::HEAD, panel.getHeight());
    // No callbacks were given to show(), so this also checks that a touch on a button with an
    // empty callback is harmless.
    touch(box->getOK());
    EXPECT_TRUE(box->isShown()) << "touching a button only runs its callback";
}

TEST_F(Box, YesAndNoRunTheirOwnCallbacks) {
    std::vector<std::string> ran;
    box->show("Leave?", "Sure?", MessageBoxExt::Buttons::YES_NO,
              {[&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); }});
    EXPECT_EQ(box->getOK().getText(), "Yes");
    EXPECT_EQ(box->getCancel().getText(), "No");
    // Side by side about the middle, whatever their widths.
    EXPECT_FLOAT_EQ(box->getOK().getX() + 220 + MessageBoxExt::BUTTON_GAP, box->getCancel().getX());
    // The middle of the gap stands at 500, half the panel's width, not the middle of the pair: OK
    // reaches 220 to the left of the gap and Cancel 200 to the right.
    EXPECT_FLOAT_EQ(box->getOK().getX() + 220 + MessageBoxExt::BUTTON_GAP * 0.5f, 500);
    // The first touch leaves the box open, which is why the second button can still be touched
    // without another show().
    touch(box->getOK());
    touch(box->getCancel());
    EXPECT_EQ(ran, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(Box, ShowingAgainReplacesTheCallbacks) {
    std::vector<std::string> ran;
    // The cancel callback is left out here and given in the second call, which comes without a
    // hide() between them. The final list then shows that neither the old callback nor the old gap
    // survives.
    box->show("1", "1", MessageBoxExt::Buttons::OK_CANCEL, {[&] { ran.push_back("first ok"); }});
    box->show("2", "2", MessageBoxExt::Buttons::OK_CANCEL,
              {[&] { ran.push_back("second ok"); }, [&] { ran.push_back("second cancel"); }});
    EXPECT_EQ(box->getCancel().getText(), "Cancel");
    touch(box->getOK());
    touch(box->getCancel());
    EXPECT_EQ(ran, (std::vector<std::string>{"second ok", "second cancel"}));
}

TEST_F(Box, WhileShownItTakesTheTouchesThatMissItsButtons) {
    // A touch on the overlay and one on the panel beside the buttons: taken, so that no stage
    // under the box sees them; with the box hidden, neither is.
    const std::vector<std::pair<float, float>> points{{20, 20}, {960, 800}};
    box->show("Title", "Text", MessageBoxExt::Buttons::OK);
    for (auto [x, y] : points) {
        // What touchDown() returns is the point of the test: true when something on the stage took
        // the touch, false when it is free for a stage below. The touchUp() after it ends the
        // touch before the next point is tried.
        const auto screen = stage.stageToScreenCoordinates({x, y});
        EXPECT_TRUE(stage.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0)) << x << ", " << y;
        stage.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
    }
    box->hide();
    for (auto [x, y] : points) {
        const auto screen = stage.stageToScreenCoordinates({x, y});
        EXPECT_FALSE(stage.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0)) << x << ", " << y;
        stage.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
    }
}

TEST_F(Box, AStageWithoutTheBoxsWidgetsIsRefused) {
    platform::scene::Stage empty{std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch};
    // A missing widget is reported when the box is made, not at the first show().
    EXPECT_THROW(MessageBoxExt(empty, messages, true), platform::Error);
}

} // namespace

// The rule for a failed save, told in the scene's own box.
struct Notice : Box {
    // Made before SetUp() has run, when messages has no table yet, so the notice can look its
    // texts up only later, when it has something to tell.
    tessaria6::scenes::SaveNotice notice{messages};
    zoltra::app::users::IUserManager::SaveFailures failures;

    // Hides the fixture's own SetUp(), so it has to call it, or there would be no stage and no
    // box.
    void SetUp() override {
        texts.put(std::string(tessaria6::scenes::SaveNotice::KEY_TITLE), "Not saved");
        texts.put(std::string(tessaria6::scenes::SaveNotice::KEY_TEXT), "Not saved in %s: %s.");
        Box::SetUp();
    }
    void fail(std::string cause) {
        // The count is what sets two failures apart: folder and cause are overwritten, and a disk
        // that stays full gives the same words twice.
        ++failures.count;
        failures.folder = "/data/tessaria/1.0";
        failures.cause = std::move(cause);
    }
    // Empty while the box is hidden, so a comparison with a message also proves that the box is
    // open.
    std::string shown() const { return box->isShown() ? std::string(box->getText().getText()) : std::string(); }
    // What the stage draws last, in words: the notice box, the window the scene opened, or the
    // name of whatever else stands there.
    std::string onTop(const platform::scene::Actor* window = nullptr) const {
        // Children are drawn in their order, so the last one lies on top.
        const auto& children = stage.getRoot().getChildren();
        if (children.empty()) return "nothing";
        const platform::scene::Actor* top = children.back();
        if (top == &box->getPanel()) return "the notice box";
        if (window != nullptr && top == window) return "the scene's window";
        return "'" + std::string(top->getName()) + "'";
    }
};

TEST_F(Notice, EachFailedSaveIsToldOnceAndTheNextFailureAgain) {
    notice.update(failures, box.get());
    EXPECT_FALSE(box->isShown()) << "no failure, no box";
    fail("write failed: No space left on device");
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed: No space left on device.");
    EXPECT_EQ(std::string(box->getTitle().getText()), "Not saved");
    touch(box->getOK());
    EXPECT_FALSE(box->isShown());
    // The record has not changed since the box was closed, so the same count must not open it
    // again.
    notice.update(failures, box.get());
    EXPECT_FALSE(box->isShown()) << "told once";
    // Two more saves fail in one frame: one box, with the last cause.
    fail("a");
    fail("cannot create a temporary file beside it: Read-only file system");
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "Not saved in /data/tessaria/1.0: cannot create a temporary file beside it: Read-only file system.");
    // Opening the box does not settle the failure. Only closing it does, so a notice that is
    // covered or replaced before it was read is not lost.
    EXPECT_TRUE(notice.isOwed(failures)) << "told only once the box is closed";
    touch(box->getOK());
    EXPECT_FALSE(notice.isOwed(failures));
}

TEST_F(Notice, ABoxShowingTheScenesOwnMessageIsNotTakenOver) {
    bool sceneCallbackRan = false;
    // This callback closes the box itself, since the box leaves that to its callbacks.
    box->show("Level", "This level cannot be played", MessageBoxExt::Buttons::OK, {[&] {
                  sceneCallbackRan = true;
                  box->hide();
              }});
    fail("write failed");
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "This level cannot be played");
    EXPECT_TRUE(notice.isOwed(failures));
    touch(box->getOK());
    EXPECT_TRUE(sceneCallbackRan);
    // The box is free now, and the failure that waited is told without a new one having happened.
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed.");
    // Without a box (a scene that has none) it waits for the next one.
    fail("again");
    notice.update(failures, nullptr);
    EXPECT_TRUE(notice.isOwed(failures));
}

TEST_F(Notice, WhatWasTakenBackIsToldWithTheFailureThatCausedIt) {
    fail("write failed");
    // Added under the message on a line of its own, and used up with this failure: the second one
    // has the same cause but is told without these words.
    notice.takenBack("So the purchase was not made.");
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed.\nSo the purchase was not made.");
    touch(box->getOK());
    fail("write failed");
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed.");
}

TEST_F(Notice, AFailureIsToldOnlyOnceItsBoxWasClosedOnTopOfTheScene) {
    fail("write failed");
    notice.update(failures, box.get());
    ASSERT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed.");
    // The scene opens a window over it (a victory window): the box comes back in front.
    auto window = std::make_unique<platform::scene::Actor>();
    window->setSize(800, 600);
    // A newly added actor goes to the end of the stage's children, and so in front of the open
    // box.
    platform::scene::Actor& opened = stage.addActor(std::move(window));
    ASSERT_EQ(onTop(&opened), "the scene's window");
    notice.update(failures, box.get());
    EXPECT_EQ(onTop(&opened), "the notice box");
    EXPECT_TRUE(notice.isOwed(failures));
    // The scene takes the box over for a message of its own: the notice waits, and comes back.
    box->show("Level", "This level cannot be played", MessageBoxExt::Buttons::OK, {[&] { box->hide(); }});
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "This level cannot be played");
    EXPECT_TRUE(notice.isOwed(failures));
    touch(box->getOK());
    notice.update(failures, box.get());
    EXPECT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed.");
}

// A second scene's box, on a stage of its own.
struct NextScene {
    platform::scene::Stage stage;
    std::unique_ptr<MessageBoxExt> box;
    NextScene(widgettest::World& world, const tessaria6::MessageBase& messages)
        : stage(std::make_unique<platform::gfx::StretchViewport>(1920, 1200), world.batch) {
        stage.getViewport().update(1920, 1200, true);
        auto panel = zoltra::widgets::SuperWidgetBuilder::build(PANEL, world.ctx());
        panel->actor().setName("groupMsgBox");
        stage.addActor(zoltra::widgets::SuperWidget::toActor(std::move(panel)));
        box = std::make_unique<MessageBoxExt>(stage, messages, true);
    }
};

TEST_F(Notice, ANoticeLeftOpenWithItsSceneIsToldInTheNextWithoutTheScenesWords) {
    bool left = false;
    texts.put("tavern.leave", "Leave");
    fail("write failed");
    // The action belongs to the scene that offers it, here by capturing a local variable, so it
    // must not be offered once that scene is gone.
    notice.takenBack("So the payout was taken back.", {"tavern.leave", [&] { left = true; }});
    notice.update(failures, box.get());
    ASSERT_EQ(shown(), "Not saved in /data/tessaria/1.0: write failed.\nSo the payout was taken back.");
    ASSERT_TRUE(box->getCancel().isVisible());
    // Closes the box without settling the failure, unlike a touch on OK.
    notice.withdraw(box.get());
    EXPECT_FALSE(box->isShown());
    EXPECT_TRUE(notice.isOwed(failures));
    NextScene next(world, messages);
    // The same record with the same count: it is told again because it is still owed, not because
    // it is new.
    notice.update(failures, next.box.get());
    ASSERT_TRUE(next.box->isShown());
    EXPECT_EQ(std::string(next.box->getText().getText()), "Not saved in /data/tessaria/1.0: write failed.");
    EXPECT_FALSE(next.box->getCancel().isVisible());
    touch(next.box->getOK());
    EXPECT_FALSE(left);
    EXPECT_FALSE(notice.isOwed(failures));
    // Words a scene left before they were shown go with it too.
    fail("again");
    notice.takenBack("So the payout was taken back.", {"tavern.leave", [&] { left = true; }});
    // Works without a box: the words are dropped although no update() has shown them yet, while
    // the failure itself stays owed.
    notice.withdraw(nullptr);
    notice.update(failures, next.box.get());
    EXPECT_EQ(std::string(next.box->getText().getText()), "Not saved in /data/tessaria/1.0: again.");
    EXPECT_FALSE(next.box->getCancel().isVisible());
}

TEST_F(Notice, TheWayOutOfferedBesideOKClosesTheBoxAndRunsItsAction) {
    int left = 0;
    // Added after messages.init(), and still found when the caption is needed.
    texts.put("tavern.leave", "Leave");
    fail("write failed");
    notice.takenBack("So the payout was taken back.", {"tavern.leave", [&] {
                                                           ++left;
                                                           // With the box closed before the action runs, an
                                                           // action that opens it for a message of its own does
                                                           // not have that message closed behind it.
                                                           EXPECT_FALSE(box->isShown()) << "the box goes first";
                                                       }});
    notice.update(failures, box.get());
    ASSERT_TRUE(box->getCancel().isVisible());
    EXPECT_EQ(box->getCancel().getText(), "Leave");
    EXPECT_EQ(box->getOK().getText(), "OK");
    touch(box->getCancel());
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(box->isShown());
    // Taking the way out settles the failure just as OK does.
    EXPECT_FALSE(notice.isOwed(failures));
    // The next failure is told plainly: the way out went with the failure that offered it.
    fail("again");
    notice.update(failures, box.get());
    EXPECT_FALSE(box->getCancel().isVisible());
}
