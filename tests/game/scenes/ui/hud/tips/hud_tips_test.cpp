// The start-level opening, the gravity switch, the cell and free tips, the tutorial box, the
// mission banner, the arrow-overflow notice, the off box and the control scheme panel.

#include "../HudBoardFixture.h"
#include "game/scenes/ui/hud/level/ComponentAnnouncements.h"
#include "game/scenes/ui/hud/level/ComponentGravitySwitch.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/ui/hud/tips/ComponentOffBox.h"
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/tips/ComponentTutorialBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;
using Rule = tessaria::boards::Stabilizer::Type;
using tessaria::boards::Hexagon;
using tessaria::boards::Trigger;

// Checks the HUD's tips, banners and level widgets by showing them, pressing their actors and
// stepping the stage clock, then reading back the actors and what the host recorded. The board,
// chain, stage and host come from the base class, which is constructed before `ui` and destroyed
// after it, so the host outlives the BoardUI that refers to it. Successive `frames` calls in a
// test add up on one clock, so changing one wait shifts each later check. After `ui->restart()`
// components are fetched again, because a restart rebuilds them while the actors on the stage
// carry over.
struct HudTips : ::testing::Test, hudtest::HudBoard {
    std::unique_ptr<BoardUI> ui = std::make_unique<BoardUI>(host);

    template <class T> T& get(Type type) { return ui->get<T>(type); }
    // Frames of a 60 Hz display for `seconds`: a sequence takes one frame for each of its steps
    // that has no duration, as on a real screen.
    void frames(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame instead of cutting off. For example, 0.3 s
        // gives 18.5, which is truncated to 18 frames, and a float product that falls just short
        // of 18 still gives 18.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) stage.act(1.0f / 60);
    }
    int uiListeners(platform::scene::Actor& actor) {
        int n = 0;
        // An actor may carry listeners of other kinds, so the cast picks out the UIListener ones;
        // each match adds 1 and a failed cast adds 0.
        for (auto* listener : actor.getListeners()) n += dynamic_cast<UIListener*>(listener) != nullptr;
        return n;
    }
};

// ---- the start-level window

TEST_F(HudTips, TheOpeningShowsTheCaptionAndRunsTheContinuationOnceAfterTheSwap) {
    auto& start = get<ComponentStartLevel>(Type::START_LEVEL);
    int continued = 0;
    start.activate("Level 3-2", [&] { ++continued; }, 0.2f);
    // Text and position are already set before any frame has run, while the caption itself stays
    // hidden until the sequence reaches it.
    auto& caption = start.getCaption();
    EXPECT_EQ(caption.getText(), "Level 3-2");
    // The caption is centred by its preferred text width, so its x depends on the text: a 400 wide
    // caption would stand at 760, since 760 + 200 = 960.
    EXPECT_NEAR(caption.getX() + caption.getPrefWidth() / 2, 960, 0.5f);
    EXPECT_FLOAT_EQ(caption.getY(), 648 - 37);
    EXPECT_FALSE(caption.isVisible());
    frames(0.3f);
    EXPECT_TRUE(caption.isVisible());
    EXPECT_TRUE(start.getFirstHead().isVisible());
    frames(0.2f);
    EXPECT_NEAR(start.getFirstHead().getX(), -4, 1e-3);
    // The caption warms to gold and stays light enough to read over the grey board.
    frames(1.0f);
    const platform::gfx::Color tint = caption.getColor();
    EXPECT_NEAR(tint.r, ComponentStartLevel::CAPTION_TINT.r, 0.02f);
    EXPECT_NEAR(tint.g, ComponentStartLevel::CAPTION_TINT.g, 0.02f);
    EXPECT_NEAR(tint.b, ComponentStartLevel::CAPTION_TINT.b, 0.02f);
    // These are the usual luma weights, with green counting most. A tint of (1, 0.8, 0.3) gives
    // 0.3 + 0.472 + 0.033 = 0.805 and passes, while pure red gives only 0.3 and fails.
    EXPECT_GT(0.3f * tint.r + 0.59f * tint.g + 0.11f * tint.b, 0.7f);
    // Comparing the whole list, 1.5 s in, also proves that the sound was played once and that no
    // other sound came with it.
    EXPECT_EQ(host.sounds, std::vector<std::string>{"level-start"});
    frames(1.0f); // 2.5 s: the heads swapped at 2.4 s
    EXPECT_FALSE(start.getFirstHead().isVisible());
    EXPECT_TRUE(start.getSecondHead().isVisible());
    EXPECT_EQ(continued, 0);
    frames(0.3f); // 2.8 s: the continuation ran at 2.6 s
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(caption.isVisible());
    // The extra second would expose a continuation that runs again, and gives the second head time
    // to leave.
    frames(1.0f);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(start.getSecondHead().isVisible());
}

TEST_F(HudTips, AnOpeningStartedAgainDropsTheEarlierContinuation) {
    auto& start = get<ComponentStartLevel>(Type::START_LEVEL);
    int first = 0, second = 0;
    start.activate("Level 1-1", [&] { ++first; }, 0.2f);
    frames(1.0f);
    // One second in, the first continuation is still pending, as it would run at 2.6 s. The 4 s
    // that follow cover both due times, 1.6 s and 2.6 s from here, so a count of 0 for the first
    // means it was dropped and not merely late.
    start.activate("Level 1-1", [&] { ++second; }, 0.2f);
    frames(4.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HudTips, ARestartCutsTheOpeningShortAndItsContinuationNeverRuns) {
    int continued = 0;
    get<ComponentStartLevel>(Type::START_LEVEL).activate("Level 1-1", [&] { ++continued; }, 0.2f);
    frames(1.0f);
    ui->restart();
    auto& start = get<ComponentStartLevel>(Type::START_LEVEL);
    EXPECT_FALSE(start.getFirstHead().isVisible());
    EXPECT_FALSE(start.getCaption().isVisible());
    frames(4.0f);
    EXPECT_EQ(continued, 0);
    // The sequence itself must be gone from the head. Checking the counter alone would miss an
    // opening that goes on animating without its callback.
    EXPECT_FALSE(start.getFirstHead().hasActions());
}

TEST_F(HudTips, TheGoalPanelShowsTheBoardsGoalObjectsCentred) {
    auto& start = get<ComponentStartLevel>(Type::START_LEVEL);
    start.activate("Level 1-1", [] {}, 0.2f);
    frames(3.0f);
    // A board without goal objects gives an empty list, and the panel stays hidden even after the
    // 3 s in which it would have shown.
    EXPECT_TRUE(start.getVisibleImages().empty());
    EXPECT_FALSE(start.getInfo().isVisible());

    nth(2).setTrigger(Trigger::KEY);
    // The door is set as a hidden trigger and the key as a plain one, so the count of 2 below
    // shows that both kinds are listed as goals.
    nth(5).setHiddenTrigger(Trigger::LOCKED_DOOR);
    start.activate("Level 1-1", [] {}, 0.2f);
    // This has to be an ASSERT, because the next lines index the list and would read past its end
    // if an image were absent.
    ASSERT_EQ(start.getVisibleImages().size(), 2u);
    auto* key = start.getVisibleImages()[0];
    auto* door = start.getVisibleImages()[1];
    EXPECT_FLOAT_EQ(key->getY() - door->getY(), 8);
    const float left = key->getX(), right = door->getX() + door->getWidth();
    EXPECT_FLOAT_EQ(door->getX() - (key->getX() + key->getWidth()), 30);
    // Equal margins on both sides mean the pair is centred as one block. With images 60 and 80
    // wide and the gap of 30, the block is 170; in a panel 400 wide it runs from 115 to 285, and
    // 400 - 285 is 115 again.
    EXPECT_NEAR(left, start.getInfo().getWidth() - right, 1e-3);
    EXPECT_NEAR(start.getInfo().getX() + start.getInfo().getWidth() / 2, 960, 1e-3);
    // The panel has its own window within the opening: hidden at 0.6 s, shown at 0.8 s and gone
    // again by 3.0 s.
    frames(0.6f);
    EXPECT_FALSE(start.getInfo().isVisible());
    frames(0.2f);
    EXPECT_TRUE(start.getInfo().isVisible());
    frames(2.2f);
    EXPECT_FALSE(start.getInfo().isVisible());
}

TEST_F(HudTips, AWideCaptionStaysCentredOnTheStage) {
    auto& start = get<ComponentStartLevel>(Type::START_LEVEL);
    start.activate(std::string(120, 'W'), [] {}, 0.2f);
    auto& caption = start.getCaption();
    // A text wider than the stage must run over both edges equally. A width of 2400 puts x at 960
    // - 1200 = -240; clamping x to 0 would push the caption off centre.
    EXPECT_LT(caption.getX(), 0);
    EXPECT_NEAR(caption.getX() + caption.getPrefWidth() / 2, 960, 0.5f);
}

// ---- the gravity switch

TEST_F(HudTips, TheColumnStandsLowerLeftButOnLevelNineTen) {
    struct Case {
        int chapter, sublevel;
        float x, y;
    };
    // Level 9-9 is here to show that chapter 9 alone does not move the column; it takes chapter
    // and sublevel together.
    for (const Case c : {Case{9, 10, 50, 630}, Case{3, 2, 100, 530}, Case{9, 9, 100, 530}}) {
        host.chapter = c.chapter;
        host.sublevel = c.sublevel;
        // The level is changed on the host first and the restart follows, so the column is laid
        // out for the new level.
        ui->restart();
        auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
        EXPECT_FLOAT_EQ(gravity.getDown().getX(), c.x);
        EXPECT_FLOAT_EQ(gravity.getDown().getY(), c.y);
        // The buttons stand 70 apart, upwards from the down button. On 3-2 that gives 530, 600 and
        // 670, with the base at x 95; on 9-10 it gives 630, 700 and 770, with the base at x 45.
        EXPECT_FLOAT_EQ(gravity.getNeutral().getY(), c.y + 70);
        EXPECT_FLOAT_EQ(gravity.getUp().getY(), c.y + 140);
        EXPECT_FLOAT_EQ(gravity.getBase().getX(), c.x - 5);
        EXPECT_FALSE(gravity.getUp().isVisible());
    }
}

TEST_F(HudTips, SwitchingIsAllowedOnlyBeforeTheFirstScaleWhileNothingHoldsTheBoard) {
    auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
    EXPECT_TRUE(gravity.canSwitch());
    struct Case {
        const char* what;
        std::function<void()> hold, release;
    };
    // Each row sets one obstacle and then takes exactly that one away, so a refusal can be traced
    // to a single cause. The last row leaves the host with a null board view, which has to give a
    // plain refusal and not a dereference.
    const Case cases[] = {
        {"morphology locked", [&] { host.morphologyLocked = true; }, [&] { host.morphologyLocked = false; }},
        {"bandit blade", [&] { host.bladeArmed = true; }, [&] { host.bladeArmed = false; }},
        {"goals animating", [&] { host.targetAnimating = true; }, [&] { host.targetAnimating = false; }},
        {"a scale laid", [&] { chain.play(nth(1)); }, [&] { chain.cancel(); }},
        {"board clicks refused", [&] { boardView.setClickAllowed(false); }, [&] { boardView.setClickAllowed(true); }},
        {"board untouchable", [&] { boardView.disableTouch(); }, [&] { boardView.enableTouch(); }},
        {"no board", [&] { host.boardView = nullptr; }, [&] { host.boardView = &boardView; }},
    };
    for (const Case& c : cases) {
        c.hold();
        EXPECT_FALSE(gravity.canSwitch()) << c.what;
        c.release();
        // Asking again after the release shows that the answer is worked out afresh and not
        // latched, and that the next row starts from a board free to switch.
        EXPECT_TRUE(gravity.canSwitch()) << c.what;
    }
}

TEST_F(HudTips, APressSwitchesTheRuleMovesTheGlowAndTheTopBarFollows) {
    auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
    auto& bar = get<ComponentTopBar>(Type::TOP_BAR);
    gravity.show();
    EXPECT_TRUE(gravity.isVisible());
    auto& over = gravity.getOver();
    EXPECT_FLOAT_EQ(over.getX(), gravity.getNeutral().getX() + 8);
    EXPECT_FLOAT_EQ(over.getY(), gravity.getNeutral().getY() + 5);
    touch(gravity.getUp());
    EXPECT_EQ(host.switches, std::vector<Rule>{Rule::GRAVITY_UP});
    // The top bar follows at once, before any frame has run; only the glow takes time to get
    // there.
    EXPECT_TRUE(bar.getGravityUp().isVisible());
    frames(0.1f);
    // At 0.1 s the glow must be strictly between the two buttons, which proves that it slides and
    // does not jump. It has 70 to cover and has arrived by 0.25 s.
    EXPECT_GT(over.getY(), gravity.getNeutral().getY() + 5);
    EXPECT_LT(over.getY(), gravity.getUp().getY() + 5);
    frames(0.15f);
    EXPECT_FLOAT_EQ(over.getY(), gravity.getUp().getY() + 5);
    // The rule in force again: nothing changes, nothing moves.
    touch(gravity.getUp());
    EXPECT_EQ(host.switches.size(), 1u);
    EXPECT_FALSE(over.hasActions());
}

TEST_F(HudTips, APressRefusedIsTakenAndChangesNothing) {
    auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
    gravity.show();
    // A scale laid on the board makes `canSwitch` false, which is what refuses the next press.
    chain.play(nth(1));
    int reachedBelow = 0;
    // The counter sits on the root, beneath the buttons, so it tells whether a press was stopped
    // at the button or went on down.
    stage.getRoot().addListener(std::make_unique<hudtest::TouchesBelow>(reachedBelow));
    touch(gravity.getDown());
    EXPECT_TRUE(host.switches.empty());
    // A refused press is still swallowed by the button, so it cannot act on whatever lies below.
    // The accepted press further down does travel on and brings the count to 1.
    EXPECT_EQ(reachedBelow, 0);
    chain.cancel();
    touch(gravity.getDown());
    EXPECT_EQ(host.switches, std::vector<Rule>{Rule::GRAVITY_DOWN});
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(HudTips, UnderGroupGravityTheSwitchShowsAndKeepsTheGroupDirection) {
    host.gravity = Rule::GRAVITY_GROUP_DOWN;
    // The host's rule is set before the restart so that the switch is built with group gravity in
    // force.
    ui->restart();
    auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
    gravity.show();
    EXPECT_FLOAT_EQ(gravity.getOver().getY(), gravity.getDown().getY() + 5);
    touch(gravity.getUp());
    touch(gravity.getNeutral());
    touch(gravity.getDown());
    // The neutral press puts CLASSIC in force, yet the down press after it still gives the group
    // rule. The switch therefore has to remember the group kind and cannot derive it from the rule
    // in force at the time of the press.
    EXPECT_EQ(host.switches, (std::vector<Rule>{Rule::GRAVITY_GROUP_UP, Rule::CLASSIC, Rule::GRAVITY_GROUP_DOWN}));
    frames(0.3f);
    EXPECT_FLOAT_EQ(gravity.getOver().getY(), gravity.getDown().getY() + 5);
}

TEST_F(HudTips, EveryButtonOfTheSwitchCarriesOneListenerAfterRestarts) {
    // The buttons outlive each rebuild, so a build that added its listener without removing the
    // previous one would leave several on each button by now.
    for (int i = 0; i < 3; ++i) ui->restart();
    auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
    for (auto* button : {&gravity.getUp(), &gravity.getDown(), &gravity.getNeutral()})
        EXPECT_EQ(uiListeners(*button), 1);
    gravity.show();
    touch(gravity.getDown());
    EXPECT_EQ(host.switches.size(), 1u);
}

TEST_F(HudTips, DisabledButtonsTakeNoTouch) {
    auto& gravity = get<ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
    gravity.show();
    gravity.disableButtons();
    touch(gravity.getUp());
    EXPECT_TRUE(host.switches.empty());
    // Enabling must bring the touch back on the same component, without a restart.
    gravity.enableButtons();
    touch(gravity.getUp());
    EXPECT_EQ(host.switches.size(), 1u);
}

// ---- the cell tutorial

TEST_F(HudTips, ACellTipMovesOnAtItsCellAndEndsElsewhere) {
    auto& tips = get<ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX);
    for (const bool onTarget : {true, false}) {
        // The first pass leaves the tips active at index 1, so the second needs a reset to begin
        // from a clean state.
        tips.reset();
        // Cells and text keys are parallel lists: entry i of one belongs to entry i of the other.
        // The final 0 asks for no star on the board.
        tips.setTips({&nth(1), &nth(4), &nth(6)}, {"hud.showcase.cellTip", "hud.skip", "hud.tip.close"}, 0);
        tips.activate();
        EXPECT_EQ(tips.getIndex(), 0);
        EXPECT_TRUE(tips.getGroup().isVisible());
        EXPECT_TRUE(tips.isVisible());
        const auto corner = cellPoint(nth(1), 1.5f, 0.7f);
        EXPECT_NEAR(tips.getGroup().getX(), corner.x, 1e-3);
        EXPECT_NEAR(tips.getGroup().getY(), corner.y, 1e-3);
        tips.update(onTarget ? &nth(1) : &nth(2));
        if (onTarget) {
            EXPECT_EQ(tips.getIndex(), 1);
            // "Skip" is the text of the second key, so the label has moved on together with the
            // index.
            EXPECT_EQ(tips.getLabel().getText(), "Skip");
            // The same click seen again does not count twice.
            tips.update(&nth(1));
            EXPECT_EQ(tips.getIndex(), 1);
        } else {
            // An index of -1 stands for no current tip; a click on another cell ends the whole
            // series and does not just hide one tip.
            EXPECT_EQ(tips.getIndex(), -1);
            EXPECT_FALSE(tips.isActivated());
            EXPECT_FALSE(tips.getGroup().isVisible());
        }
    }
}

TEST_F(HudTips, TakingAScaleBackEndsTheCellTips) {
    auto& tips = get<ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX);
    tips.setTips({&nth(1), &nth(4)}, {"hud.skip", "hud.skip"}, 0);
    tips.activate();
    chain.play(nth(1));
    chain.cancel();
    // After the cancel there is no cell to report, so `update` gets null and must end the series
    // without touching the pointer.
    tips.update(nullptr);
    EXPECT_FALSE(tips.isActivated());
    EXPECT_FALSE(tips.getGroup().isVisible());
}

TEST_F(HudTips, CellTipsThatNeedAStarWaitForOne) {
    auto& tips = get<ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX);
    // On a board without a star both dependence values keep the tips from starting. `activate`
    // then leaves them inactive, which is the only sign the caller gets.
    for (const int dependence : {1, 2}) {
        tips.setTips({&nth(1)}, {"hud.skip"}, dependence);
        tips.activate();
        EXPECT_FALSE(tips.isActivated()) << dependence;
    }
    nth(3).setTrigger(Trigger::STAR);
    // One star satisfies dependence 1 but not 2, so the two values cannot be swapped for each
    // other.
    tips.setTips({&nth(1)}, {"hud.skip"}, 2);
    tips.activate();
    EXPECT_FALSE(tips.isActivated());
    tips.setTips({&nth(1)}, {"hud.skip"}, 1);
    tips.activate();
    EXPECT_TRUE(tips.isActivated());
}

TEST_F(HudTips, ACellTipForACellWithoutAViewIsPassedOver) {
    auto& tips = get<ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX);
    // The view is kept aside and put back at the end, so the cell leaves the test as it was found.
    auto* shown = nth(1).getView();
    nth(1).setView(nullptr);
    tips.setTips({&nth(1), &nth(4)}, {"hud.skip", "hud.tip.close"}, 0);
    tips.activate();
    // The series opens directly on its second entry; the cell without a view is skipped and does
    // not end the series.
    EXPECT_EQ(tips.getIndex(), 1);
    EXPECT_EQ(tips.getLabel().getText(), "Got it");
    nth(1).setView(shown);
}

// ---- the free tips and the tutorial box

TEST_F(HudTips, FreeTipsTakeTheBoxOfTheirStyleAndMoveOnWithEachPlay) {
    auto& free = get<ComponentFreeBox>(Type::FREE_BOX);
    // The three lists run in parallel: position, text key and box style for each tip.
    free.setTips({{100, 200}, {300, 400}, {500, 600}}, {"hud.skip", "hud.tip.close", "hud.showcase.freeTip"}, {0, 1, 5});
    free.activate();
    EXPECT_EQ(free.getActiveBox(), &free.getBox(0));
    EXPECT_TRUE(free.getBox(0).getGroup().isVisible());
    // The box is placed 30 right of and 30 above the given point, so (100, 200) becomes (130,
    // 230).
    EXPECT_FLOAT_EQ(free.getBox(0).getGroup().getX(), 130);
    EXPECT_FLOAT_EQ(free.getBox(0).getGroup().getY(), 230);
    // Closing the first tip shows the second at once; closing the second only hides it.
    touch(free.getBox(0).getClose());
    EXPECT_EQ(free.getActiveBox(), &free.getBox(1));
    EXPECT_FALSE(free.getBox(0).getGroup().isVisible());
    EXPECT_TRUE(free.getBox(1).getGroup().isVisible());
    EXPECT_FLOAT_EQ(free.getBox(1).getGroup().getX(), 330);
    touch(free.getBox(1).getClose());
    EXPECT_FALSE(free.getBox(1).getGroup().isVisible());
    // Without a new play, `update` must leave the index alone, even though the tip's box has been
    // closed.
    free.update();
    EXPECT_EQ(free.getIndex(), 1);
    ++host.plays;
    free.update();
    // For style 5 the active box is number 7, while the group and label that show the tip are
    // those of box 5. The style number cannot be taken for the active box's number.
    EXPECT_EQ(free.getActiveBox(), &free.getBox(7));
    EXPECT_TRUE(free.getBox(5).getGroup().isVisible());
    EXPECT_EQ(free.getBox(5).getLabel().getText(), "Your coins, stars and keys are counted up here.");
    ++host.plays;
    free.update();
    EXPECT_FALSE(free.isActivated());
    // A play after the last tip ends the series and puts the index back to -1.
    EXPECT_EQ(free.getIndex(), -1);
    EXPECT_FALSE(free.getBox(5).getGroup().isVisible());
}

TEST_F(HudTips, TipCloseButtonsAnswerNoComponentOfAnEarlierBuild) {
    // Both tips are opened before the restart so that their close buttons have been put to use by
    // the earlier build.
    get<ComponentTutorialBox>(Type::TUTORIAL_BOX).show("A tip", 200, 300, std::vector<ComponentTutorialBox::Callback>{[] {}});
    auto& multi = get<ComponentMultiBox>(Type::MULTI_BOX);
    multi.addBox(ComponentMultiBox::BoxStyle::NORMAL, ComponentMultiBox::BoxSize::S1,
                 ComponentMultiBox::EmbeddedImage::NONE, ComponentMultiBox::DisplayStyle::NORMAL,
                 ComponentMultiBox::UpdateStyle::NONE, "tip", ComponentMultiBox::LocationStyle::FREE, 0, 0,
                 ComponentMultiBox::CloseButtonStyle::TOPRIGHT, ComponentMultiBox::CloseAction::HIDE,
                 ComponentMultiBox::Dependency::NONE);
    multi.activate();
    ui->restart();
    // The expected count is 0, not 1 as on the gravity switch: nothing has been shown since the
    // restart, so a listener found here would belong to the earlier build.
    EXPECT_EQ(uiListeners(get<ComponentTutorialBox>(Type::TUTORIAL_BOX).getClose()), 0);
    EXPECT_EQ(uiListeners(get<ComponentMultiBox>(Type::MULTI_BOX).getClose()), 0);
    EXPECT_EQ(uiListeners(get<ComponentMultiBox>(Type::MULTI_BOX).getOk()), 0);
    EXPECT_FALSE(get<ComponentMultiBox>(Type::MULTI_BOX).getGroup().isVisible());
}

TEST_F(HudTips, ADelayedTipClosesItself) {
    auto& box = get<ComponentTutorialBox>(Type::TUTORIAL_BOX);
    int closed = 0;
    box.show("A tip", 200, 300, 1.0f, [&] { ++closed; });
    EXPECT_TRUE(box.getGroup().isVisible());
    EXPECT_TRUE(box.isVisible());
    frames(0.9f);
    EXPECT_TRUE(box.getGroup().isVisible());
    frames(0.2f);
    EXPECT_FALSE(box.getGroup().isVisible());
    EXPECT_FALSE(box.isVisible());
    // Running out of time closes the box without calling the callback; that is kept for the
    // player's own press.
    EXPECT_EQ(closed, 0);
    box.show("A tip", 200, 300, std::vector<ComponentTutorialBox::Callback>{[&] { ++closed; }});
    touch(box.getClose());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(box.getGroup().isVisible()); // the callback decides
}

// ---- the banners

TEST_F(HudTips, TheMissionBannerComesInBlinksAndTakesThePlayerToTheMissions) {
    int asked = 0;
    ui->setOnMissions([&] { ++asked; });
    auto& banner = get<ComponentAnnounceMission>(Type::ANNOUNCE_MISSION);
    EXPECT_FALSE(banner.getGroup().isVisible());
    banner.show(tessaria6::scenes::Mission::YELA);
    // The component counts as visible as soon as it is shown, while its group stays hidden for
    // about two seconds more. Code that needs to know whether the player can see the banner has to
    // ask the group.
    EXPECT_TRUE(banner.isVisible());
    frames(1.9f);
    EXPECT_FALSE(banner.getGroup().isVisible());
    frames(0.3f);
    EXPECT_TRUE(banner.getGroup().isVisible());
    EXPECT_EQ(banner.getLabel().getText(), "A new mission awaits: Yela's Request! Touch here to see it.");
    EXPECT_EQ(host.sounds.back(), "mission");
    frames(0.5f);
    EXPECT_NEAR(banner.getGroup().getX(), 0, 1e-3);
    // The banner hangs 150 below the top of the 1200 high stage: a group 100 high would stand at y
    // 950.
    EXPECT_FLOAT_EQ(banner.getGroup().getY(), 1200 - banner.getGroup().getHeight() - 150);
    touch(banner.getGroup());
    touch(banner.getGroup());
    // A press neither closes the banner nor uses it up, so the second press asks for the missions
    // again.
    EXPECT_EQ(asked, 2);
    frames(11.0f);
    EXPECT_FALSE(banner.getGroup().isVisible());
}

TEST_F(HudTips, ASecondBannerWaitsForTheFirst) {
    auto& banner = get<ComponentAnnounceMission>(Type::ANNOUNCE_MISSION);
    banner.show(tessaria6::scenes::Mission::YELA);
    frames(3.0f);
    // The second request comes at 3.0 s, while the first banner is on screen, and must neither
    // replace its text nor be lost.
    banner.show(tessaria6::scenes::Mission::FEAR);
    frames(9.0f); // the first ends at 12.7 s
    EXPECT_THAT(std::string(banner.getLabel().getText()), ::testing::HasSubstr("Yela"));
    // This reaches 15.0 s, 2.3 s after the first banner ends, which leaves room for the wait of
    // about two seconds before a banner appears.
    frames(3.0f);
    EXPECT_THAT(std::string(banner.getLabel().getText()), ::testing::HasSubstr("Fear"));
}

TEST_F(HudTips, TheArrowNoticeDropsInHoldsAndRestartsFromTheTop) {
    auto& notice = get<ComponentBoardArrowOverflow>(Type::BOARD_ARROW_OVERFLOW);
    notice.show("Too many arrows!");
    EXPECT_FLOAT_EQ(notice.getGroup().getY(), 940);
    EXPECT_FLOAT_EQ(notice.getGroup().getColor().a, 0);
    frames(0.6f);
    EXPECT_NEAR(notice.getGroup().getY(), 890, 1e-3);
    EXPECT_NEAR(notice.getGroup().getColor().a, 1, 1e-4);
    // Unlike the mission banner, this notice does not queue: a new text replaces the old one at
    // once and the drop from 940 to 890 starts over.
    notice.show("Again");
    EXPECT_FLOAT_EQ(notice.getGroup().getY(), 940);
    EXPECT_EQ(notice.getLabel().getText(), "Again");
    frames(2.7f);
    EXPECT_FALSE(notice.getGroup().isVisible());
    EXPECT_FALSE(notice.isVisible());
}

// ---- the off box and the control scheme panel

TEST_F(HudTips, TheOffBoxTakesItsClickOnlyOnceItHasSettled) {
    ComponentOffBox off(*ui);
    off.show("Rest a moment");
    EXPECT_FALSE(boardView.isClickAllowed());
    EXPECT_TRUE(off.getOverlay().isVisible());
    frames(1.0f);
    touch(off.getPicture());
    // An accepted press closes the box within 0.4 s, as the end of the test shows. The same wait
    // here therefore proves that the press at 1.0 s was ignored and is not just slow to take
    // effect.
    frames(0.4f);
    EXPECT_TRUE(off.getGroup().isVisible());
    frames(0.2f);
    // By now 1.6 s have passed and the box takes the press. Closing it must also give the board
    // its clicks back, which `show` had taken away.
    touch(off.getPicture());
    frames(0.4f);
    EXPECT_FALSE(off.getGroup().isVisible());
    EXPECT_FALSE(off.getOverlay().isVisible());
    EXPECT_TRUE(boardView.isClickAllowed());
    // With an overlay of its own, hiding the off box cannot darken or clear the screen for a multi
    // box.
    EXPECT_NE(&off.getOverlay(), &ui->get<ComponentMultiBox>(Type::MULTI_BOX).getOverlay());
}

TEST_F(HudTips, TheTouchSchemeOffersItsButtons) {
    ComponentControlScheme scheme(*ui);
    int placed = 0;
    // The first of the three callbacks belongs to the button that places scales; the other two are
    // left empty, so only that pairing is counted.
    scheme.show(ComponentControlScheme::ControlScheme::TOUCH, [&] { ++placed; }, [] {}, [] {});
    EXPECT_TRUE(scheme.getGroup().isVisible());
    EXPECT_FLOAT_EQ(scheme.getGroup().getX(), 1400);
    auto* place = scheme.getGroup().findActor("btnPlaceScales");
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->isVisible());
    EXPECT_FALSE(scheme.getGroup().findActor("btnFireArrow")->isVisible());
    touch(*place);
    EXPECT_EQ(placed, 1);
    scheme.show(ComponentControlScheme::ControlScheme::NORMAL, [] {}, [] {}, [] {});
    // Showing the other scheme reuses the same panel, so the pointer found earlier still refers to
    // the live button, now hidden.
    EXPECT_FALSE(place->isVisible());
}

} // namespace
