// The multi-box tips: the enumerations' numbers, reading the level's entries, the sequence with
// its conditions, every per-frame rule, the display styles, where a box and its arrow stand, the
// locked-door message, and a box for a cell the board does not show.

#include "../HudBoardFixture.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;
using MB = ComponentMultiBox;
using tessaria::boards::Hexagon;
using tessaria::boards::Trigger;
using zoltra::widgets::SuperImage;

// The fixture's base supplies the host, the board, the chain and the stage, and it is built before
// the members here. Each test then fills `box` with tips, starts it with `activate`, changes the
// host or clicks a cell, runs `update` for a frame, and reads the index. An index of -1 means that
// no sequence is running.
struct HudMultiBox : ::testing::Test, hudtest::HudBoard {
    // Must stay declared before `box`, which is a reference to a component that this object holds.
    BoardUI ui{host};
    MB& box = ui.get<MB>(Type::MULTI_BOX);

    // Two different cells: most tests place a tip at `a()` and use `b()` for a click that lands
    // elsewhere.
    Hexagon& a() { return nth(3); }
    Hexagon& b() { return nth(9); }

    // A plain box waiting for `update`, at a free point or at a cell.
    MB& add(MB::UpdateStyle update, MB::Dependency dependency = MB::Dependency::NONE,
            MB::CloseAction close = MB::CloseAction::HIDE) {
        return box.addBox(MB::BoxStyle::NORMAL, MB::BoxSize::S1, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL,
                          update, "tip", MB::LocationStyle::FREE, 300, 400, MB::CloseButtonStyle::TOPRIGHT, close,
                          dependency);
    }
    // With the HEXAGON location the two place numbers are the cell's row and column, where a FREE
    // box takes them as a point.
    MB& addAt(Hexagon& cell, MB::UpdateStyle update, MB::BoxStyle style = MB::BoxStyle::NORMAL) {
        return box.addBox(style, MB::BoxSize::S1, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL, update, "tip",
                          MB::LocationStyle::HEXAGON, cell.getRow(), cell.getCol(), MB::CloseButtonStyle::TOPRIGHT,
                          MB::CloseAction::HIDE, MB::Dependency::NONE);
    }
};

// Level data carries these enumerations as plain numbers, so `convert` has to give a value for any
// number. BOX_STYLES runs from 0 to 6: 6 still gives its last value, while 7 and -1 both fall back
// to the first one, NORMAL.
TEST(HudMultiBoxTables, ANumberOutOfRangeStandsForTheFirstValue) {
    EXPECT_EQ(MB::BOX_STYLES.convert(-1), MB::BoxStyle::NORMAL);
    EXPECT_EQ(MB::BOX_STYLES.convert(7), MB::BoxStyle::NORMAL);
    EXPECT_EQ(MB::BOX_STYLES.convert(6), MB::BoxStyle::POINTING_RIGHT);
    EXPECT_EQ(MB::BOX_SIZES.convert(4), MB::BoxSize::S1);
    EXPECT_EQ(MB::EMBEDDED_IMAGES.convert(6), MB::EmbeddedImage::I6);
    EXPECT_EQ(MB::DISPLAY_STYLES.convert(5), MB::DisplayStyle::NORMAL);
    EXPECT_EQ(MB::UPDATE_STYLES.convert(8), MB::UpdateStyle::BY_PLAY_AND_WAIT);
    EXPECT_EQ(MB::LOCATION_STYLES.convert(-3), MB::LocationStyle::FREE);
    EXPECT_EQ(MB::CLOSE_BUTTON_STYLES.convert(2), MB::CloseButtonStyle::TOPRIGHT_AND_CENTER);
    EXPECT_EQ(MB::CLOSE_ACTIONS.convert(2), MB::CloseAction::HIDE);
    EXPECT_EQ(MB::DEPENDENCIES.convert(5), MB::Dependency::AT_LEAST_ONE_DOOR);
    EXPECT_EQ(MB::BOX_STYLES.valueOf("POINTING_TOP"), MB::BoxStyle::POINTING_TOP);
    // A lookup by name has no such fallback: an unknown name gives an empty optional, and the
    // caller has to check for it.
    EXPECT_FALSE(MB::BOX_STYLES.valueOf("SIDEWAYS").has_value());
    EXPECT_EQ(MB::BOX_STYLES.values().back(), MB::BoxStyle::POINTING_RIGHT);
}

TEST_F(HudMultiBox, TheLevelsEntriesBecomeBoxesAndBrokenOnesAreLeftOut) {
    // Entries are parted by `|` and their fields by `;`. The fields are looks, display style,
    // update style, message key, location style, two place numbers, close button, close action and
    // dependency. The looks may be a single number or style, size and picture parted by commas, so
    // `5,0,2` is POINTING_BOTTOM, S1 and I2. The entry `broken` is dropped without stopping the
    // one after it, and the result counts the boxes that were added.
    EXPECT_EQ(box.addBoxes("0;0;0;hud.tip.close;0;-1;-1;0;0;0|broken|5,0,2;0;2;hud.skip;0;10;20;1;1;0"), 2);
    ASSERT_EQ(box.getBoxCount(), 2);
    // The box holds the translated text and not the key it was read from.
    EXPECT_EQ(box.getBox(0)->message, "Got it");
    EXPECT_EQ(box.getBox(1)->message, "Skip");
    EXPECT_EQ(box.getBox(1)->location.first, 10);
    // An index past the end or below zero gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(box.getBox(2), nullptr);
    EXPECT_EQ(box.getBox(-1), nullptr);
    EXPECT_EQ(box.getBox(1)->style, MB::BoxStyle::POINTING_BOTTOM);
    EXPECT_EQ(box.getBox(1)->image, MB::EmbeddedImage::I2);
    EXPECT_EQ(box.getBox(1)->closeButtonStyle, MB::CloseButtonStyle::CENTER);
    EXPECT_EQ(box.getBox(1)->closeAction, MB::CloseAction::NEXT_AND_SHOW);
}

// The same fallback as in the tables, this time through a whole entry. The update style 9 lies
// just past BY_PLAY_AND_WAIT, which is 8, and the dependency 6 just past AT_LEAST_ONE_DOOR, which
// is 5. The box is still added, with the first value in place of each bad number.
TEST_F(HudMultiBox, AnEntrysNumbersOutOfRangeStandForTheFirstValues) {
    tessaria6::levels::MultiBoxEntry entry;
    entry.looks = {9, -1, 7};
    entry.displayStyle = 5;
    entry.updateStyle = 9;
    entry.messageKey = "hud.skip";
    entry.locationStyle = 5;
    entry.closeButtonStyle = 3;
    entry.closeAction = -2;
    entry.dependency = 6;
    box.addBox(entry);
    const MB::Box& added = *box.getBox(0);
    EXPECT_EQ(added.style, MB::BoxStyle::NORMAL);
    EXPECT_EQ(added.size, MB::BoxSize::S1);
    EXPECT_EQ(added.image, MB::EmbeddedImage::NONE);
    EXPECT_EQ(added.displayStyle, MB::DisplayStyle::NORMAL);
    EXPECT_EQ(added.updateStyle, MB::UpdateStyle::NONE);
    EXPECT_EQ(added.locationStyle, MB::LocationStyle::FREE);
    EXPECT_EQ(added.closeButtonStyle, MB::CloseButtonStyle::TOPRIGHT);
    EXPECT_EQ(added.closeAction, MB::CloseAction::HIDE);
    EXPECT_EQ(added.dependency, MB::Dependency::NONE);
    EXPECT_EQ(added.message, "Skip");
}

TEST_F(HudMultiBox, ActivatingStartsOnceAndAFailingFirstBoxEndsAtOnce) {
    // With no boxes there is nothing to start: the index stays at -1 and the group stays hidden.
    box.activate();
    EXPECT_EQ(box.getIndex(), -1);
    EXPECT_FALSE(box.getGroup().isVisible());

    add(MB::UpdateStyle::NONE);
    box.activate();
    EXPECT_EQ(box.getIndex(), 0);
    EXPECT_TRUE(box.getGroup().isVisible());
    EXPECT_TRUE(box.isVisible());
    // A second call while a box is current changes nothing. A test that wants a new run therefore
    // has to call `reset` first.
    box.activate();
    EXPECT_EQ(box.getIndex(), 0);

    box.hide();
    box.reset();
    box.clearBoxes();
    add(MB::UpdateStyle::NONE, MB::Dependency::STAR);
    // Clicks are switched off beforehand, so the last check can only hold if the failed start
    // switches them on again.
    boardView.setClickAllowed(false);
    box.activate();
    EXPECT_EQ(box.getIndex(), -1);
    EXPECT_FALSE(box.getGroup().isVisible());
    EXPECT_TRUE(boardView.isClickAllowed());
}

// Conditions are tested as the sequence reaches a box. From box 0, `next` passes over box 1, as
// the board has no star, and box 2, as the level is completed, and stops at box 3 because there is
// a door.
TEST_F(HudMultiBox, NextPassesOverBoxesWhoseConditionFails) {
    add(MB::UpdateStyle::NONE);
    add(MB::UpdateStyle::NONE, MB::Dependency::STAR);
    add(MB::UpdateStyle::NONE, MB::Dependency::LEVEL_NON_COMPLETED);
    add(MB::UpdateStyle::NONE, MB::Dependency::AT_LEAST_ONE_DOOR);
    host.levelCompleted = true;
    box.activate();
    host.door = true;
    box.next();
    EXPECT_EQ(box.getIndex(), 3);

    box.reset();
    // Without the door box 3 fails as well, although it passed in the run before. `next` then runs
    // off the end and leaves the index at 4, the number of boxes, with the group hidden. The index
    // goes back to -1 only when `show` finds no box there.
    host.door = false;
    box.activate();
    box.next();
    EXPECT_EQ(box.getIndex(), 4);
    EXPECT_FALSE(box.getGroup().isVisible());
    box.show();
    EXPECT_EQ(box.getIndex(), -1);

    // The conditions that read the board and the profile.
    box.clearBoxes();
    add(MB::UpdateStyle::NONE, MB::Dependency::STAR);
    add(MB::UpdateStyle::NONE, MB::Dependency::ZERO_PIT_VICTORIES);
    add(MB::UpdateStyle::NONE, MB::Dependency::AT_LEAST_ONE_CARD_RELEASED);
    // A star that is still hidden in its cell is enough for the STAR condition.
    b().setHiddenTrigger(Trigger::STAR);
    host.levelCompleted = false;
    box.activate();
    EXPECT_EQ(box.getIndex(), 0);
    box.next();
    EXPECT_EQ(box.getIndex(), 1);
    // Set only after box 1 is current, so the third condition is met just before `next` asks for
    // it.
    host.cardReleased = true;
    box.next();
    EXPECT_EQ(box.getIndex(), 2);
}

// A close with NEXT_AND_SHOW goes all the way to the end of the sequence: after the second box the
// index is -1 and not 2, since the step past the end is followed by the show that ends the run.
TEST_F(HudMultiBox, ClosingTheLastBoxWithNextEndsTheSequence) {
    add(MB::UpdateStyle::NONE, MB::Dependency::NONE, MB::CloseAction::NEXT_AND_SHOW);
    add(MB::UpdateStyle::NONE, MB::Dependency::NONE, MB::CloseAction::NEXT_AND_SHOW);
    box.activate();
    touch(box.getClose());
    EXPECT_EQ(box.getIndex(), 1);
    EXPECT_TRUE(box.getGroup().isVisible());
    // Forbidden by hand, so that the check at the end proves that ending the sequence allows
    // clicks again.
    boardView.setClickAllowed(false);
    touch(box.getClose());
    EXPECT_EQ(box.getIndex(), -1);
    EXPECT_FALSE(box.getGroup().isVisible());
    EXPECT_TRUE(boardView.isClickAllowed());
}

// HIDE only takes the box off the screen. The index stays at 0, so `update` goes on testing the
// rule of the hidden box, and the next play brings up box 1.
TEST_F(HudMultiBox, AHideCloseKeepsTheBoxCurrentAndItsRuleRunning) {
    add(MB::UpdateStyle::BY_PLAY);
    add(MB::UpdateStyle::NONE);
    box.activate();
    touch(box.getClose());
    EXPECT_FALSE(box.getGroup().isVisible());
    EXPECT_EQ(box.getIndex(), 0);
    ++host.plays;
    box.update(0.1f);
    EXPECT_EQ(box.getIndex(), 1);
    EXPECT_TRUE(box.getGroup().isVisible());
}

TEST_F(HudMultiBox, ScaleRulesMoveOnAtTheirCellAndEndElsewhere) {
    struct Case {
        MB::UpdateStyle style;
        int cancels, powers;
        bool clickTarget;
        int index; // after one frame: 1 moved on, -1 ended, 0 waiting
    };
    using U = MB::UpdateStyle;
    // BY_SCALE wants a click on its own cell with no cancel and no power use; anything else ends
    // the sequence. BY_SCALE_IN_PLAY looks at the cell alone, so the same cancel and power use do
    // no harm. CANCELLED_SCALE moves on after a cancel even when the click is elsewhere, and also
    // at a plain click on its cell, but ends when a power was used. The last two styles do not
    // react to a click, so the index stays at 0.
    for (const Case c : {Case{U::BY_SCALE, 0, 0, true, 1}, Case{U::BY_SCALE, 0, 0, false, -1},
                         Case{U::BY_SCALE, 1, 0, true, -1}, Case{U::BY_SCALE, 0, 1, true, -1},
                         Case{U::BY_SCALE_IN_PLAY, 1, 1, true, 1}, Case{U::BY_SCALE_IN_PLAY, 0, 0, false, -1},
                         Case{U::CANCELLED_SCALE, 1, 0, false, 1}, Case{U::CANCELLED_SCALE, 0, 1, true, -1},
                         Case{U::CANCELLED_SCALE, 0, 0, true, 1}, Case{U::NONE, 1, 1, false, 0},
                         Case{U::BY_IRON_ARROW_SELECTED, 0, 0, true, 0}}) {
        box.hide();
        box.reset();
        box.clearBoxes();
        // Each case gets its own chain, so a cancel made in one case cannot be seen by the next.
        tessaria::boards::PlayChain fresh{std::make_unique<tessaria::boards::testing::FixedChainGenerator>(
            std::vector<tessaria::boards::ScaleKind>{tessaria::boards::ScaleKind::RED, tessaria::boards::ScaleKind::BLUE})};
        fresh.nextChain();
        host.chain = &fresh;
        addAt(a(), c.style);
        add(U::NONE);
        box.activate();
        // The cancels and power uses come after `activate`, so they happen while the box is
        // current, as they would in a level.
        for (int i = 0; i < c.cancels; ++i) {
            fresh.play(b());
            fresh.cancel();
        }
        host.powerUses = c.powers;
        click(c.clickTarget ? a() : b());
        box.update(0.1f);
        EXPECT_EQ(box.getIndex(), c.index) << MB::UPDATE_STYLES.name(c.style) << " " << c.cancels << c.powers;
        // The click has to be cleared, or the next case would start with it still pending.
        boardView.clearLastClickedHexagon();
        // `fresh` dies at the end of this pass. The host must point back to the fixture's chain
        // before then, or it would keep a dangling pointer.
        host.chain = &chain;
    }
}

TEST_F(HudMultiBox, AClickOnTheCellMovesOnAndABoxWithoutACellMovesOnAtAnyClick) {
    addAt(a(), MB::UpdateStyle::BY_SCALE_IN_PLAY);
    box.addBox(MB::BoxStyle::NORMAL, MB::BoxSize::S1, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL,
               MB::UpdateStyle::BY_SCALE_IN_PLAY, "far", MB::LocationStyle::FREE, 99, 99, MB::CloseButtonStyle::TOPRIGHT,
               MB::CloseAction::HIDE, MB::Dependency::NONE);
    add(MB::UpdateStyle::NONE);
    box.activate();
    // One click takes one step: it moves the index from 0 to 1 and does not also carry box 1 along
    // in the same frame.
    click(a());
    box.update(0.1f);
    EXPECT_EQ(box.getIndex(), 1);
    // The turn controller takes the click in the same frame. The second box's place names no cell
    // of the board: any new click moves on.
    boardView.clearLastClickedHexagon();
    box.update(0.1f);
    EXPECT_EQ(box.getIndex(), 1);
    click(b());
    box.update(0.1f);
    EXPECT_EQ(box.getIndex(), 2);
}

// BY_PLAY moves on in the frame that sees a new play. BY_PLAY_AND_WAIT hides its box in that frame
// and starts a timer, and the next box comes up only once the timer is above 1.5 seconds.
TEST_F(HudMultiBox, APlayMovesOnAndAPlayThenWaitShowsTheNextAfterMoreThanOneAndAHalfSeconds) {
    add(MB::UpdateStyle::BY_PLAY);
    add(MB::UpdateStyle::BY_PLAY_AND_WAIT);
    add(MB::UpdateStyle::NONE);
    box.activate();
    box.update(0.1f);
    EXPECT_EQ(box.getIndex(), 0);
    ++host.plays;
    box.update(0.1f);
    EXPECT_EQ(box.getIndex(), 1);

    // Box 1 needs a play of its own; the one that ended box 0 does not count for it.
    ++host.plays;
    box.update(0.5f);
    EXPECT_FALSE(box.getGroup().isVisible());
    // The frame that notices the play already adds its own time, so the timer reads 0.5 and not 0.
    // The next frame brings it to 1.5, which still waits, and the last one to 1.51, which moves
    // on.
    EXPECT_FLOAT_EQ(box.getDependencyDelay(), 0.5f);
    box.update(1.0f);
    EXPECT_EQ(box.getIndex(), 1); // 1.5 s exactly is not enough
    box.update(0.01f);
    EXPECT_EQ(box.getIndex(), 2);
    EXPECT_TRUE(box.getGroup().isVisible());
    // -1 marks a timer that is not running, so zero or more means that a wait has begun.
    EXPECT_FLOAT_EQ(box.getDependencyDelay(), -1);
}

TEST_F(HudMultiBox, AWaitCutShortIsForgottenByResetAndByActivate) {
    add(MB::UpdateStyle::BY_PLAY_AND_WAIT);
    add(MB::UpdateStyle::NONE);
    box.activate();
    ++host.plays;
    box.update(1.0f);
    // Makes sure that a wait is really under way; otherwise the checks after the reset would prove
    // nothing.
    ASSERT_GE(box.getDependencyDelay(), 0);
    box.reset();
    EXPECT_FLOAT_EQ(box.getDependencyDelay(), -1);
    box.activate();
    // The new run waits for a play of its own before its time starts.
    box.update(1.0f);
    // Had the old second been kept, this frame would bring the timer to 2.0 and show the next box.
    // The play made before the reset does not count either, so the box stays up.
    EXPECT_FLOAT_EQ(box.getDependencyDelay(), -1);
    EXPECT_EQ(box.getIndex(), 0);
    EXPECT_TRUE(box.getGroup().isVisible());
}

// A scale counts as loaded once its trigger is no longer DEFAULT. In slot 0 this moves the index
// to 1; in slot 2 it ends the sequence.
TEST_F(HudMultiBox, ALoadedArrowMovesOnInTheFirstSlotAndEndsInALaterOne) {
    for (const int slot : {0, 2}) {
        box.hide();
        box.reset();
        box.clearBoxes();
        add(MB::UpdateStyle::BY_ARROW_LOADED);
        add(MB::UpdateStyle::NONE);
        // The chain is shared by both passes, so the trigger set in the first one has to be
        // cleared before `activate`.
        for (auto& scale : chain.getScales()) scale.setTrigger(Trigger::DEFAULT);
        box.activate();
        box.update(0.1f);
        EXPECT_EQ(box.getIndex(), 0);
        chain.getScales()[static_cast<std::size_t>(slot)].setTrigger(Trigger::STAR);
        box.update(0.1f);
        EXPECT_EQ(box.getIndex(), slot == 0 ? 1 : -1);
    }
}

// A shot that misses moves from box 0 to box 1. A shot that hits goes straight to box 2, so box 1
// is the tip for a miss and box 2 the one that follows a hit.
TEST_F(HudMultiBox, TheFirstHitOnTheEnemySkipsOneBox) {
    host.battle = true;
    for (const int hits : {0, 1}) {
        box.hide();
        box.reset();
        box.clearBoxes();
        // The count goes back to zero before `activate`, so that setting it to 1 later is seen as
        // a new shot.
        host.fired = 0;
        add(MB::UpdateStyle::ENEMY_FIRST_HIT);
        add(MB::UpdateStyle::NONE);
        add(MB::UpdateStyle::NONE);
        box.activate();
        box.update(0.1f);
        EXPECT_EQ(box.getIndex(), 0);
        host.fired = 1;
        host.hits = hits;
        box.update(0.1f);
        EXPECT_EQ(box.getIndex(), hits == 0 ? 1 : 2);
    }
}

TEST_F(HudMultiBox, EachDisplayStyleSetsTheBackdropTheBoardAndTheChain) {
    struct Case {
        MB::DisplayStyle style;
        bool overlay, clicks, chainTouchable;
    };
    using D = MB::DisplayStyle;
    // For the three styles with NO_OVERLAY in their names, `overlay` is true only because the
    // backdrop was raised beforehand and they leave it alone. NORMAL is the style that takes it
    // down.
    for (const Case c : {Case{D::NORMAL, false, true, true}, Case{D::MODAL, true, false, true},
                         Case{D::MODAL_NO_OVERLAY, true, false, true},
                         Case{D::MODAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK, true, false, false},
                         Case{D::NORMAL_NO_OVERLAY_NO_PLAYCHAIN_CLICK, false, true, false}}) {
        box.hide();
        box.reset();
        box.clearBoxes();
        // The backdrop is up before, so that the styles that leave it show it still up.
        box.getOverlay().setVisible(true);
        // Both flags start as the opposite of what the case expects, so a style that forgot to set
        // one of them would fail.
        boardView.setClickAllowed(!c.clicks);
        host.chainTouchable = !c.chainTouchable;
        box.addBox(MB::BoxStyle::NORMAL, MB::BoxSize::S2, MB::EmbeddedImage::NONE, c.style, MB::UpdateStyle::NONE, "tip",
                   MB::LocationStyle::FREE, -1, -1, MB::CloseButtonStyle::TOPRIGHT, MB::CloseAction::HIDE,
                   MB::Dependency::NONE);
        box.activate();
        const char* name = MB::DISPLAY_STYLES.name(c.style).data();
        EXPECT_EQ(box.getOverlay().isVisible(), c.overlay) << name;
        EXPECT_EQ(boardView.isClickAllowed(), c.clicks) << name;
        EXPECT_EQ(host.chainTouchable, c.chainTouchable) << name;
        // Closing gives the board and the chain back, and takes the backdrop down.
        touch(box.getClose());
        EXPECT_FALSE(box.getOverlay().isVisible()) << name;
        EXPECT_TRUE(host.chainTouchable) << name;
        EXPECT_TRUE(boardView.isClickAllowed()) << name;
    }
}

TEST_F(HudMultiBox, AFreeBoxStandsAtItsPointOrInTheMiddle) {
    struct Case {
        int x, y;
        float gx, gy;
    };
    // The place given here is never shown; each case sets its own with `setLocation` before it
    // activates the box.
    box.addBox(MB::BoxStyle::NORMAL, MB::BoxSize::S1, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL,
               MB::UpdateStyle::NONE, "tip", MB::LocationStyle::FREE, 0, 0, MB::CloseButtonStyle::TOPRIGHT,
               MB::CloseAction::HIDE, MB::Dependency::NONE);
    const float bw = box.getBg(*box.getBox(0)).getWidth(), bh = box.getBg(*box.getBox(0)).getHeight();
    // Only -1 for both numbers means the middle of the 1920 by 1200 stage. In the second case x
    // alone is -1 and is taken as it stands, so the box is placed at -1, 500.
    for (const Case c : {Case{-1, -1, (1920 - bw) / 2, (1200 - bh) / 2}, Case{-1, 500, -1, 500}, Case{300, 420, 300, 420}}) {
        box.hide();
        box.reset();
        box.getBox(0)->setLocation(c.x, c.y);
        box.activate();
        EXPECT_FLOAT_EQ(box.getGroup().getX(), c.gx) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(box.getGroup().getY(), c.gy) << c.x << "," << c.y;
    }
}

TEST_F(HudMultiBox, EveryArrowEndsOnTheAnchor) {
    struct Case {
        MB::BoxStyle style;
        float fx, fy; // the point of the arrow that lies on the anchor, as shares of its size
    };
    using S = MB::BoxStyle;
    // Shares are measured from the arrow's lower left corner: 0, 0.5 is the middle of its left
    // edge and 1, 0.5 the middle of its right one. NORMAL is not in the list because a plain box
    // shows no arrow.
    for (const Case c : {Case{S::POINTING_LEFT, 0, 0.5f}, Case{S::POINTING_TOP, 0, 1}, Case{S::POINTING_LEFT_BOTTOM, 0, 0},
                         Case{S::POINTING_LEFT_TOP, 0, 1}, Case{S::POINTING_BOTTOM, 0, 0}, Case{S::POINTING_RIGHT, 1, 0.5f}}) {
        box.hide();
        box.reset();
        box.clearBoxes();
        box.addBox(c.style, MB::BoxSize::S2, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL, MB::UpdateStyle::NONE,
                   "tip", MB::LocationStyle::FREE, 400, 300, MB::CloseButtonStyle::CENTER, MB::CloseAction::HIDE,
                   MB::Dependency::NONE);
        box.activate();
        SuperImage* arrow = box.getArrow(c.style);
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->isVisible());
        // The tip is compared in stage coordinates, since the arrow's own position is relative to
        // its parent.
        const auto tip = arrow->localToStageCoordinates({c.fx * arrow->getWidth(), c.fy * arrow->getHeight()});
        const char* name = MB::BOX_STYLES.name(c.style).data();
        EXPECT_NEAR(tip.x, 400, 1e-3) << name;
        EXPECT_NEAR(tip.y, 300, 1e-3) << name;
    }
    // The corner arrow moves its group by (100, 50).
    box.hide();
    box.reset();
    box.clearBoxes();
    box.addBox(S::POINTING_LEFT_BOTTOM, MB::BoxSize::S1, MB::EmbeddedImage::NONE, MB::DisplayStyle::NORMAL,
               MB::UpdateStyle::NONE, "tip", MB::LocationStyle::FREE, 400, 300, MB::CloseButtonStyle::TOPRIGHT,
               MB::CloseAction::HIDE, MB::Dependency::NONE);
    box.activate();
    // The anchor is at 400, 300, so the group lands at 400 + 100 and 300 + 50.
    EXPECT_FLOAT_EQ(box.getGroup().getX(), 500);
    EXPECT_FLOAT_EQ(box.getGroup().getY(), 350);
}

TEST_F(HudMultiBox, APlainBoxAtACellStandsBesideItWithoutAnArrow) {
    addAt(a(), MB::UpdateStyle::NONE);
    box.activate();
    const auto expected = cellPoint(a(), 1.5f, 0.5f);
    EXPECT_NEAR(box.getGroup().getX(), expected.x, 1e-3);
    EXPECT_NEAR(box.getGroup().getY(), expected.y, 1e-3);
    // `getArrow` may give null for a style, so only arrows that exist are checked.
    for (const auto style : MB::BOX_STYLES.values())
        if (SuperImage* arrow = box.getArrow(style)) {
            EXPECT_FALSE(arrow->isVisible());
        }
}

TEST_F(HudMultiBox, TheTextMakesRoomForTheButtonAndThePicture) {
    box.addBox(MB::BoxStyle::NORMAL, MB::BoxSize::S3, MB::EmbeddedImage::I2, MB::DisplayStyle::NORMAL,
               MB::UpdateStyle::NONE, "tip", MB::LocationStyle::FREE, 100, 100, MB::CloseButtonStyle::CENTER,
               MB::CloseAction::NEXT_AND_SHOW, MB::Dependency::NONE);
    add(MB::UpdateStyle::NONE);
    box.activate();
    const auto& bg = box.getBg(*box.getBox(0));
    EXPECT_TRUE(box.getOk().isVisible());
    EXPECT_FALSE(box.getClose().isVisible());
    EXPECT_EQ(box.getOk().getText(), "Got it");
    // With the button in the centre, the text starts 10 above the top of that button so that the
    // two do not overlap.
    EXPECT_FLOAT_EQ(box.getText().getY(), box.getOk().getY() + box.getOk().getHeight() + 10);
    EXPECT_FLOAT_EQ(box.getText().getX(), 300);
    // The text starts at 300 to clear the picture and keeps 20 free on the right, which makes 320
    // less than the background.
    EXPECT_FLOAT_EQ(box.getText().getWidth(), bg.getWidth() - 320);
    auto* copy = box.getGroup().findActor("imgMultiBoxPictureCopy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_FLOAT_EQ(copy->getX(), 50);
    // The next box has no picture: the copy goes, the text takes the width.
    touch(box.getOk());
    EXPECT_EQ(box.getIndex(), 1);
    // The copy is removed from the group and not just hidden. It is looked up by name again
    // because the earlier pointer may no longer be valid.
    EXPECT_EQ(box.getGroup().findActor("imgMultiBoxPictureCopy"), nullptr);
    EXPECT_FLOAT_EQ(box.getText().getX(), 20);
    EXPECT_FLOAT_EQ(box.getText().getY(), 20);
}

TEST_F(HudMultiBox, ABoxForACellTheBoardDoesNotShowIsPassedOver) {
    // The view is kept so that it can be put back at the end; without one the cell has no place on
    // the stage for a box to stand at.
    auto* shown = a().getView();
    a().setView(nullptr);
    addAt(a(), MB::UpdateStyle::NONE);
    add(MB::UpdateStyle::NONE);
    box.activate();
    EXPECT_EQ(box.getIndex(), 1);
    EXPECT_TRUE(box.getGroup().isVisible());

    // The only box of the locked-door message: nothing to show, the message ends.
    auto door = MB::createLockedDoorMessage(ui);
    // With its single box passed over, the sequence runs out at once and the index is -1.
    door->showLockedDoor(a());
    EXPECT_EQ(door->getIndex(), -1);
    a().setView(shown);
}

TEST_F(HudMultiBox, TheLockedDoorMessageEndsAtTheNextClick) {
    auto door = MB::createLockedDoorMessage(ui);
    // The same message object is used for both rounds, so this also shows that it can be shown
    // again after it has ended.
    for (const bool onDoor : {true, false}) {
        door->showLockedDoor(a());
        EXPECT_EQ(door->getIndex(), 0);
        EXPECT_TRUE(door->getGroup().isVisible());
        EXPECT_EQ(door->getBox(0)->location.first, a().getRow());
        // The local point 0, 0 is the tip of the POINTING_BOTTOM arrow, as in the table of arrows
        // above.
        const auto tip = door->getArrow(MB::BoxStyle::POINTING_BOTTOM)->localToStageCoordinates({0, 0});
        const auto expected = cellPoint(a(), 0.5f, 0.7f);
        EXPECT_NEAR(tip.x, expected.x, 1e-3);
        EXPECT_NEAR(tip.y, expected.y, 1e-3);
        // A frame without a click leaves the message up; after that a click on the door or on
        // another cell ends it.
        door->update(0.1f);
        EXPECT_EQ(door->getIndex(), 0);
        click(onDoor ? a() : b());
        door->update(0.1f);
        EXPECT_EQ(door->getIndex(), -1) << onDoor;
        EXPECT_FALSE(door->getGroup().isVisible());
        EXPECT_TRUE(boardView.isClickAllowed());
        // A click left over from the first round would end the second one at its first `update`.
        boardView.clearLastClickedHexagon();
    }
}

TEST_F(HudMultiBox, AClickOnACloseButtonGoesNoFurther) {
    add(MB::UpdateStyle::NONE);
    box.activate();
    // The listener sits on the stage root, so it counts any touch that the close button lets
    // through.
    int reachedBelow = 0;
    stage.getRoot().addListener(std::make_unique<hudtest::TouchesBelow>(reachedBelow));
    touch(box.getClose());
    EXPECT_FALSE(box.getGroup().isVisible());
    EXPECT_EQ(reachedBelow, 0);
}

// A restart must not leave an old backdrop on the stage, and two HUDs alive at once must not share
// one. After three restarts the first stage still has a single backdrop, and each component's
// backdrop belongs to its own stage.
TEST_F(HudMultiBox, EachStageKeepsItsOwnBackdropAcrossRestarts) {
    hudtest::Hud other;
    BoardUI otherUi(other.host);
    auto count = [](platform::scene::Stage& on) {
        int n = 0;
        for (platform::scene::Actor* actor : on.getRoot().getChildren()) n += actor->getName() == "overlayMultiBox";
        return n;
    };
    for (int i = 0; i < 3; ++i) ui.restart();
    otherUi.restart();
    EXPECT_EQ(count(stage), 1);
    EXPECT_EQ(count(other.stage), 1);
    // Fetched again through `ui` after the restarts, so that the check is made on the component
    // now in use.
    auto& mine = ui.get<MB>(Type::MULTI_BOX).getOverlay();
    auto& theirs = otherUi.get<MB>(Type::MULTI_BOX).getOverlay();
    EXPECT_NE(&mine, &theirs);
    EXPECT_EQ(mine.getStage(), &stage);
    EXPECT_EQ(theirs.getStage(), &other.stage);
}

} // namespace
