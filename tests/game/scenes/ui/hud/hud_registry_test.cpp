// The board screen's interface: its registry (order, restart, one press fires once, callbacks set
// late), the easing curves, the top bar, the control buttons and the level counters, over the
// baked interface stage.

#include "HudBoardFixture.h"
#include "HudFixture.h"
#include "framework/widgets/SuperImageButton.h"
#include "game/scenes/TimeTracker.h"
#include "game/campaign/Key.h"
#include "game/campaign/Level.h"
#include "game/campaign/Star.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/ui/hud/Animation.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/level/ComponentControlButtons.h"
#include "game/scenes/ui/hud/level/ComponentCounters.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/scenes/board/SceneBoard.h"
#include "series/generators/GeneratorFlood.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;

// The HUD fixtures are mixed into the gtest fixture, so a TEST_F body uses host, stage, run and
// touch as its own names and each test starts from newly built ones. The second fixture also
// supplies a board.
struct HudTest : ::testing::Test, hudtest::Hud {};
struct HudOnABoard : ::testing::Test, hudtest::HudBoard {};

TEST(HudEasing, CurvesEndOnTheirTargetAndBackOvershoots) {
    // The arguments are elapsed time, start, change and duration, so the end is 10 + 4 = 14; the
    // third argument is not the target itself.
    EXPECT_FLOAT_EQ(Animation::easeOutBack(2, 10, 4, 2), 14);
    // Halfway through, the value is 14.15, already past the end value of 14: this is the
    // overshoot, from which the curve must come back.
    EXPECT_FLOAT_EQ(Animation::easeOutBack(1, 10, 4, 2), 10 + 4 * 1.0375f);
    // At the half the in-out curves take their second branch.
    EXPECT_FLOAT_EQ(Animation::easeInOutQuad(1, 10, 4, 2), 12);
    using F = float (*)(double, float, float, double);
    // The curves share one signature, so a table of function pointers holds them all to the same
    // two ends: start 3 at time 0, and 3 + 5 = 8 at the full 1.5.
    for (F curve : {&Animation::easeLinear, &Animation::easeInQuad, &Animation::easeOutQuad, &Animation::easeInOutQuad,
                    &Animation::easeInCubic, &Animation::easeOutCubic, &Animation::easeInOutCubic,
                    &Animation::easeInQuart, &Animation::easeOutQuart, &Animation::easeInOutQuart}) {
        EXPECT_NEAR(curve(0, 3, 5, 1.5), 3, 1e-5);
        EXPECT_NEAR(curve(1.5, 3, 5, 1.5), 8, 1e-5);
    }
    // A cubic curve at half time has covered 0.5 * 0.5 * 0.5 = 0.125 of its change, and 0.125 of 8
    // is 1.
    EXPECT_FLOAT_EQ(Animation::easeInCubic(0.5, 0, 8, 1), 1);
    // This goes through the choice by enum value. The quartic ease-out leaves 0.5 to the fourth,
    // 0.0625, of the way still to go, so 16 * 0.9375 = 15.
    EXPECT_FLOAT_EQ(Animation::ease(Animation::Type::EaseOutQuart, 0.5, 0, 16, 1), 15);
    EXPECT_FLOAT_EQ(Animation::ease(Animation::Type::Linear, 0.25, 0, 8, 1), 2);
}

TEST_F(HudTest, RegistersItsKindsInOrderAndFreshOnEveryRestart) {
    BoardUI ui(host);
    // The vectors are compared element by element, so two kinds that swap places fail the test
    // although the count stays the same.
    const std::vector<Type> order{Type::MESSAGE_BOX, Type::MESSAGE_EXCEPTION, Type::TOP_BAR, Type::FLOOD_COUNTER, Type::CONTROL_BUTTONS,
                                  Type::START_LEVEL, Type::WELL_DONE, Type::CONGRATULATIONS, Type::VICTORY,
                                  Type::TUTORIAL_BOX, Type::HEXAGON_TUTORIAL_BOX, Type::FREE_BOX,
                                  Type::INFO_BOX,
                                  Type::MULTI_BOX, Type::HERO_AVATAR, Type::FIRED_ARROW, Type::PLAYCHAIN_DESIGNER,
                                  Type::BOARD_ARROW_OVERFLOW, Type::ANNOUNCE_MISSION, Type::ENEMY_FLOATER,
                                  Type::FPU_ZAP, Type::FPU_BLADE, Type::FPU_PRESCIENCE, Type::FPU_TIME_WARP, Type::FPU_MYSTIC,
                                  Type::GRAVITY_SWITCH, Type::FIRED_ARROW_BOSS_QYR6, Type::ENEMY_ACTION_COUNTER,
                                  Type::FLOOD_MINION_COUNTER, Type::HERO_AVATAR_QYR6, Type::PIT_COUNTER};
    EXPECT_EQ(ui.getTypes(), order);
    // The pit bar is shown before the restarts so that they have a state to undo; without this the
    // visibility check further down would hold on a registry that kept its old components.
    ui.get<ComponentPitCounter>(Type::PIT_COUNTER).activate(5);
    // Restarting twice shows that the list is replaced rather than added to, and that a restart
    // works on what an earlier restart left.
    ui.restart();
    ui.restart();
    EXPECT_EQ(ui.getTypes(), order);
    // The interface's own 24, the cards' play-chain designer, the boss battle's hero portrait, the
    // enemy column's three and the two arrows in flight.
    EXPECT_EQ(ui.getTypes().size(), 31u);
    // New components over the same actors, back in their first state.
    EXPECT_FALSE(ui.get<ComponentPitCounter>(Type::PIT_COUNTER).getBar().isVisible());
    // The deck has a value in the enum but no component here, so code that walks the enum must ask
    // before it fetches.
    EXPECT_FALSE(ui.has(Type::HERO_POWER_DECK));
    EXPECT_EQ(BoardUI::name(Type::PIT_COUNTER), "PIT_COUNTER");
    // The enum value is not the place in the registry: this kind has the value 31 but index 30 in
    // the order above, and the gravity switch has 26 but index 25.
    EXPECT_EQ(static_cast<int>(Type::PIT_COUNTER), 31);
    EXPECT_EQ(static_cast<int>(Type::GRAVITY_SWITCH), 26);
}

// Over a real board every kind of the registry but the cards' deck has its one component, named
// by its own name, and a refresh reaches the bar and the three counters once each, and no other.
TEST_F(HudOnABoard, EveryKindIsBuiltOnceAndEachRefreshReachesTheCountersOnce) {
    // These are the kinds whose refresh count must grow; for the other registered kinds the count
    // must stay at 0.
    const std::set<Type> refreshed{Type::TOP_BAR, Type::FLOOD_COUNTER, Type::FLOOD_MINION_COUNTER,
                                   Type::ENEMY_ACTION_COUNTER};
    // The coins are set before the interface is built, so the first figure on the label comes from
    // the refresh made during the build.
    host.player.setCoins(12);
    BoardUI ui(host);
    const std::vector<Type> types = ui.getTypes();
    std::set<std::string_view> names;
    // The whole enum is checked on each call, so a refresh that reaches one component too many
    // fails as surely as one that is missed. The deck is skipped because it has no component whose
    // refreshes could be counted.
    const auto expectRefreshes = [&](int times) {
        for (int i = 0; i < BoardUI::COMPONENT_TYPE_COUNT; ++i) {
            const auto type = static_cast<Type>(i);
            if (type == Type::HERO_POWER_DECK) continue;
            EXPECT_EQ(ui.getRefreshes(type), refreshed.contains(type) ? times : 0) << BoardUI::name(type);
        }
    };
    // The loop walks the enum and not the registry's own list, so a kind that was left out counts
    // 0 and one registered twice counts 2; walking the list alone would miss the first case.
    for (int i = 0; i < BoardUI::COMPONENT_TYPE_COUNT; ++i) {
        const auto type = static_cast<Type>(i);
        names.insert(BoardUI::name(type));
        EXPECT_EQ(std::count(types.begin(), types.end(), type), type == Type::HERO_POWER_DECK ? 0 : 1)
            << BoardUI::name(type);
    }
    // A set drops duplicates, so its size equals the number of kinds just when no two kinds share
    // a name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(BoardUI::COMPONENT_TYPE_COUNT)) << "each kind has a name of its own";
    EXPECT_EQ(BoardUI::name(Type::FLOOD_MINION_COUNTER), "FLOOD_MINION_COUNTER");
    expectRefreshes(1); // the build's own
    auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
    EXPECT_EQ(bar.getCoins().getText(), "12");
    host.player.setCoins(77);
    ui.refreshTopBar();
    ui.refreshTopBar();
    // One refresh from the build and two from the calls above make three.
    expectRefreshes(3);
    EXPECT_EQ(bar.getCoins().getText(), "77");
    ui.restart();
    // The counts belong to the components, which restart builds anew: they show the single refresh
    // of the new build, not 3 + 1.
    expectRefreshes(1);
}

TEST_F(HudTest, APressAfterTwoRestartsFiresOnceAndLateCallbacksApply) {
    BoardUI ui(host);
    auto& exit = ui.get<ComponentTopBar>(Type::TOP_BAR).getExit();
    touch(exit); // nothing set yet: consumed, no effect
    int exits = 0, resets = 0;
    // The callback is set after the buttons were built, so they have to look it up when pressed
    // rather than keep what was there at construction.
    ui.setOnExit([&] { ++exits; });
    touch(exit);
    EXPECT_EQ(exits, 1);
    // The components are rebuilt over the same actors. A listener left behind by an earlier build
    // would make the next press count more than once, and exits would pass 2.
    ui.restart();
    ui.restart();
    // The exit callback is not set again while the reset callback is set for the first time, so
    // the two presses below check both that callbacks outlive a restart and that new ones reach
    // rebuilt components.
    ui.setOnReset([&] { ++resets; });
    // The bar is looked up again because restart replaces the components; the reference taken at
    // the top is not used past that point.
    touch(ui.get<ComponentTopBar>(Type::TOP_BAR).getExit());
    touch(ui.get<ComponentControlButtons>(Type::CONTROL_BUTTONS).getReset());
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(resets, 1);
}

TEST_F(HudTest, ComponentsStartNotDisplayed) {
    BoardUI ui(host);
    // A component's visibility is separate from that of its actors: the top bar reports false here
    // although its gravity image is already visible after the build, as the top bar test shows.
    for (Type type : ui.getTypes()) EXPECT_FALSE(ui.getComponent(type).isVisible()) << BoardUI::name(type);
}

TEST_F(HudTest, AMissingActorIsALayoutErrorNamingTheFile) {
    // The actor is renamed, not removed, so the rest of the stage is intact and the lookup by name
    // is the one thing that fails.
    stage.getRoot().findActor("lblCoins")->setName("lblSomethingElse");
    try {
        BoardUI ui(host);
        // This is reached when the constructor does not throw. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "built without its coin counter";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.file(), "board-hud.json");
        EXPECT_THAT(std::string(error.cause()), ::testing::HasSubstr("lblCoins"));
    }
}

TEST_F(HudTest, AnActorOfAnotherKindIsALayoutError) {
    // The real label gives up its name first, so that the name then belongs to the top bar's
    // picture alone: the lookup finds an actor, and it is the kind of actor that has to be
    // refused.
    stage.getRoot().findActor("lblLevel")->setName("spare");
    stage.getRoot().findActor("imgTopBar")->setName("lblLevel");
    EXPECT_THROW(BoardUI ui(host), platform::Error);
}

TEST_F(HudTest, TopBarShowsTheLevelAndItsNumbers) {
    host.player.setCoins(1234);
    host.player.setScore(560);
    BoardUI ui(host);
    auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
    // The fixture's host stands at chapter 3, sublevel 2, which other tests here also count on.
    EXPECT_EQ(bar.getLevel().getText(), "Level 3-2");
    EXPECT_EQ(bar.getCoins().getText(), "1234");
    EXPECT_EQ(bar.getScore().getText(), "Score 560");
    EXPECT_EQ(bar.getStars().getText(), "0");
    EXPECT_EQ(bar.getKeys().getText(), "0");
    EXPECT_TRUE(bar.getGravityNeutral().isVisible());
    // The player is not royal and chapter 3 is not the pit, so neither of the two side panels has
    // a reason to show.
    EXPECT_FALSE(bar.getRoyalQuest().isVisible());
    EXPECT_FALSE(bar.getPitVictories().isVisible());
}

// The journey's share is the profile's the bar shows now: on a refresh after another player's
// profile came in (a new player's first board), or after a win was recorded, not the one it was
// built with.
TEST_F(HudTest, TopBarProgressFollowsTheProfileShown) {
    // The thirteen wins fill chapter 1 (i from 0 to 9 gives sublevels 1 to 10) and the first three
    // sublevels of chapter 2. The label shows a share and not a count: thirteen wins read 10% and
    // a single one reads 1%.
    for (int i = 0; i < 13; ++i) host.player.setLevelCompleted(tessaria6::scenes::Level::get(1 + i / 10, 1 + i % 10));
    BoardUI ui(host);
    auto& progress = ui.get<ComponentTopBar>(Type::TOP_BAR).getProgressValue();
    EXPECT_EQ(progress.getText(), "10%");
    tessaria6::User newcomer;
    // The blank profile is copied over the host's player in place. The object stays the same while
    // its contents change, so the bar must work out the share again on refresh.
    newcomer.copyValuesTo(host.player);
    ui.refreshTopBar();
    EXPECT_EQ(progress.getText(), "0%");
    host.player.setLevelCompleted(tessaria6::scenes::Level::get(1, 1));
    ui.refreshTopBar();
    EXPECT_EQ(progress.getText(), "1%");
}

TEST_F(HudTest, TopBarNamesLateChaptersByTheirTextAndThePitByItsName) {
    struct Case {
        int chapter;
        std::string shown;
    };
    // The cases stand on both sides of the change of pattern: chapter 12 still shows both numbers,
    // chapter 13 shows a text with the sublevel alone, and chapter 100 shows a name without
    // figures.
    for (const Case& c : {Case{12, "Level 12-2"}, Case{13, "Epilogue 2"}, Case{100, "The Pit"}}) {
        // The chapter is set before the build because the label is filled then; no refresh is
        // asked for here.
        host.chapter = c.chapter;
        BoardUI ui(host);
        EXPECT_EQ(ui.get<ComponentTopBar>(Type::TOP_BAR).getLevel().getText(), c.shown) << c.chapter;
    }
}

TEST_F(HudTest, TopBarGravityImageFollowsTheRule) {
    using S = tessaria::boards::Stabilizer::Type;
    // Four rules share two pictures: the group variants show the same arrow as the plain ones.
    for (S rule : {S::GRAVITY_UP, S::GRAVITY_GROUP_UP, S::GRAVITY_DOWN, S::GRAVITY_GROUP_DOWN}) {
        host.gravity = rule;
        BoardUI ui(host);
        auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
        const bool up = rule == S::GRAVITY_UP || rule == S::GRAVITY_GROUP_UP;
        EXPECT_EQ(bar.getGravityUp().isVisible(), up);
        // Up and down must be opposites and neutral hidden, so exactly one of the three pictures
        // shows under each rule.
        EXPECT_EQ(bar.getGravityDown().isVisible(), !up);
        EXPECT_FALSE(bar.getGravityNeutral().isVisible());
    }
}

TEST_F(HudTest, StarsAndKeysChangeOnlyAfterTheirDelayWhichALaterGainRestarts) {
    BoardUI ui(host);
    auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
    host.player.setGotStar(tessaria6::scenes::Star::_1);
    // The refresh does not change the figure at once; it notices the gain and starts the wait
    // after which the new count is shown.
    ui.refreshTopBar();
    run(1.0f);
    EXPECT_EQ(bar.getStars().getText(), "0");
    // The second gain comes while the first is still waiting and starts the wait over. Without
    // that, the first gain would be due by the next check.
    host.player.setGotStar(tessaria6::scenes::Star::_2);
    ui.refreshTopBar();
    run(1.0f); // 2 s after the first gain, 1 s after the second
    EXPECT_EQ(bar.getStars().getText(), "0");
    run(1.0f);
    // Both stars arrive together, so the figure goes straight from 0 to 2.
    EXPECT_EQ(bar.getStars().getText(), "2");

    host.player.setGotKey(tessaria6::scenes::Key::_1);
    ui.refreshTopBar();
    // The two runs bracket the delay: nothing has changed after 1.7 s, and the key is there after
    // 1.9 s.
    run(1.7f);
    EXPECT_EQ(bar.getKeys().getText(), "0");
    run(0.2f);
    EXPECT_EQ(bar.getKeys().getText(), "1");
    // Spending more keys than owned shows none, after the same delay.
    host.player.setUsedKeys(3);
    // One key gained less three used is -2, a figure the label must not show.
    ui.refreshTopBar();
    run(1.9f);
    EXPECT_EQ(bar.getKeys().getText(), "0");
}

TEST_F(HudTest, RoyalPanelSlidesInAndFreezesWhilePaused) {
    host.player.setRoyal();
    BoardUI ui(host);
    auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
    EXPECT_TRUE(bar.getRoyalQuest().isVisible());
    // Right after the build the panel still stands at its starting place; it moves only as the
    // stage is run.
    EXPECT_FLOAT_EQ(bar.getRoyalQuest().getX(), ComponentTopBar::PANEL_FROM_X);
    run(2.6f);
    EXPECT_FLOAT_EQ(bar.getRoyalQuest().getX(), ComponentTopBar::PANEL_TO_X);
    tessaria6::scenes::TimeTracker tracker;
    // A tracker that was not started must give the text for zero. The expected text comes from the
    // same formatter, so the check does not depend on how the message table words a time.
    ui.updateTime(tracker); // not started: no time yet
    EXPECT_EQ(bar.getTimeCurrent().getText(), tessaria6::scenes::TimeTracker::format(host.messages, 0));
}

TEST_F(HudTest, NoPictureButtonOfTheInterfaceShowsTheMissingImageWhenPressedOrPointedAt) {
    // An image that cannot be found is replaced by this shared placeholder, so comparing pointers
    // is enough to spot one.
    const platform::ui::Drawable* missing = world.ctx().placeholder().get();
    int buttons = 0;
    // This is the work list for a walk through the whole stage tree, beginning with the root's
    // children.
    std::vector<platform::scene::Actor*> pending(stage.getRoot().getChildren().begin(), stage.getRoot().getChildren().end());
    // The list grows inside the loop, which may move its storage, so the loop goes by index and
    // reads the size again each time; iterators would become invalid.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Being a group does not end the step: an actor that is both a group and a button has its
        // children queued and is checked itself.
        if (auto* group = dynamic_cast<platform::scene::Group*>(pending[i]))
            pending.insert(pending.end(), group->getChildren().begin(), group->getChildren().end());
        const auto* button = dynamic_cast<const zoltra::widgets::SuperImageButton*>(pending[i]);
        if (button == nullptr) continue;
        ++buttons;
        EXPECT_NE(button->getActiveDrawable().get(), missing) << button->getName();
        EXPECT_NE(button->getOverDrawable().get(), missing) << button->getName();
    }
    // Without a lower bound the test would pass on a stage where the walk found no buttons.
    EXPECT_GE(buttons, 10);
}

TEST_F(HudTest, TheRoyalPanelShowsTheTimeToBeatOrThatThereIsNoneYet) {
    host.player.setRoyal();
    {
        // The inner scope destroys this interface before the second one is built over the same
        // stage.
        BoardUI ui(host);
        // A level never won: no time of "0:-1", the panel says there is none.
        const std::string none(ui.get<ComponentTopBar>(Type::TOP_BAR).getTimeRecord().getText());
        EXPECT_EQ(none, host.message(hud::MSG_NO_TIME_RECORD));
        EXPECT_THAT(none, ::testing::Not(::testing::HasSubstr("-1"))) << none;
    }
    // The player's tables count from 0 while the host's chapter and sublevel count from 1, so
    // level 3-2 is stored at (2, 1).
    host.player.setFirstTime(host.chapter - 1, host.sublevel - 1, zoltra::app::users::TimeRecord("Mira", 83));
    BoardUI ui(host);
    EXPECT_EQ(ui.get<ComponentTopBar>(Type::TOP_BAR).getTimeRecord().getText(),
              tessaria6::scenes::TimeTracker::format(host.messages, 83));
}

// The time to beat is the level's own, read at its chapter and sublevel (3-2 here, never 2-3):
// its royal time with the crown when the player has one, else the time of its first win.
TEST_F(HudTest, TheRoyalPanelReadsTheTimesOfItsOwnChapterAndSublevel) {
    using zoltra::app::users::TimeRecord;
    // With equal numbers the swapped entries below would land in the level's own cell, and the
    // test could not tell the two orders apart.
    ASSERT_NE(host.chapter, host.sublevel);
    const int chapter = host.chapter - 1, sublevel = host.sublevel - 1;
    host.player.setRoyal();
    host.player.setFirstTime(chapter, sublevel, TimeRecord("Mira", 83));
    // These two times are decoys at the swapped place (1, 2). A bar that mixed up chapter and
    // sublevel would show 97 or 99 and not 83.
    host.player.setFirstTime(sublevel, chapter, TimeRecord("Mira", 97));
    host.player.setRoyalTime(sublevel, chapter, TimeRecord("Mira", 99));
    // The crown is looked up on each call, and an actor that is not found counts as not shown.
    const auto crownShown = [&] {
        const auto* crown = stage.getRoot().findActor(hud::IMG_TIME_CROWN);
        return crown != nullptr && crown->isVisible();
    };
    {
        BoardUI ui(host);
        EXPECT_EQ(ui.get<ComponentTopBar>(Type::TOP_BAR).getTimeRecord().getText(),
                  tessaria6::scenes::TimeTracker::format(host.messages, 83))
            << "no royal time of its own: the first win's";
        EXPECT_FALSE(crownShown());
    }
    // The first win's time of 83 stays recorded, so showing 61 means that the royal time takes
    // precedence, not that it is the only one left.
    host.player.setRoyalTime(chapter, sublevel, TimeRecord("Mira", 61));
    BoardUI ui(host);
    EXPECT_EQ(ui.get<ComponentTopBar>(Type::TOP_BAR).getTimeRecord().getText(),
              tessaria6::scenes::TimeTracker::format(host.messages, 61));
    EXPECT_TRUE(crownShown());
}

TEST_F(HudTest, TheRoyalAndPitPanelsStandClearOfTheGoalPanel) {
    // The lowest and highest stage heights the panel's boxes reach.
    const auto extent = [](const platform::scene::Group& panel) {
        // Children are placed relative to their panel, so the panel's own height is added to each.
        // The search starts from the panel's origin, and only a child with a negative Y brings it
        // lower.
        float lowest = panel.getY();
        for (const auto* child : panel.getChildren()) lowest = std::min(lowest, panel.getY() + child->getY());
        // The start lies far below any box, so the first child sets the value. A panel without
        // children would keep this meaningless start.
        float highest = panel.getY() - 1e9f;
        for (const auto* child : panel.getChildren())
            highest = std::max(highest, panel.getY() + child->getY() + child->getHeight());
        return std::pair(lowest, highest);
    };
    host.player.setRoyal();
    // The player is royal in both rounds; the chapter alone decides which of the two panels is
    // measured.
    for (const int chapter : {3, 100}) {
        host.chapter = chapter;
        BoardUI ui(host);
        auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
        // The panels move in after the build, so they are measured once they have come to rest.
        run(2.6f);
        const zoltra::widgets::SuperGroup& panel = chapter == 100 ? bar.getPitVictories() : bar.getRoyalQuest();
        ASSERT_TRUE(panel.isVisible()) << chapter;
        const auto [low, high] = extent(panel);
        if (chapter == 100) {
            // The pit's portraits fill the left side: its plate stands beside the frame, on its band.
            EXPECT_GE(panel.getX(), goalPanel.getX() + goalPanel.getWidth());
            // The middle of the plate's boxes has to meet the middle of the frame to within half a
            // unit.
            EXPECT_NEAR((low + high) / 2, goalPanel.getY() + goalPanel.getHeight() / 2, 0.5f);
        } else {
            // The royal panel has to fit between the bottom of the stage and the lower edge of the
            // goal panel.
            EXPECT_LT(high, tessaria6::scenes::SceneBoard::PANEL_Y) << chapter;
            EXPECT_GT(low, 0) << chapter;
        }
    }
}

TEST_F(HudTest, PitShowsItsVictoriesAndNoRoyalPanel) {
    host.chapter = 100;
    // Being royal would bring up the royal panel on an ordinary level; it is set here to show that
    // the pit overrules it.
    host.player.setRoyal();
    host.player.setGotCompletedPitBattle();
    BoardUI ui(host);
    auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
    EXPECT_FALSE(bar.getRoyalQuest().isVisible());
    EXPECT_TRUE(bar.getPitVictories().isVisible());
    EXPECT_EQ(bar.getVictoriesCount().getText(), "1");
    run(2.6f);
    // The resting place is worked out from the right edge of the goal panel plus a gap, so it
    // follows that panel and is not a fixed position.
    EXPECT_FLOAT_EQ(bar.getPitVictories().getX(), goalPanel.getX() + goalPanel.getWidth() + ComponentTopBar::PIT_GAP);
    EXPECT_NEAR(bar.getPitVictories().getColor().a, 1, 0.01f) << "the plate has faded in";
}

TEST_F(HudTest, SkipStaysAsleepAt179SecondsAndWakesAt180) {
    BoardUI ui(host);
    auto& buttons = ui.get<ComponentControlButtons>(Type::CONTROL_BUTTONS);
    int skips = 0;
    ui.setOnSkipLevel([&] { ++skips; });
    run(90.0f);
    // Ninety of 180 seconds is half the wait and gives 50 steps, one every 1.8 s; the partial fill
    // stands at one half too.
    EXPECT_EQ(buttons.getFillSteps(), 50);
    EXPECT_FLOAT_EQ(buttons.getPartialFill().getVerticalFillFactor(), 0.5f);
    EXPECT_NEAR(buttons.getFill().getColor().a, 0.55f, 1e-5);
    // Switching the buttons off and on in the middle of the wait must neither wake the skip button
    // nor start the wait over: 90 + 89 = 179 seconds is still too early.
    buttons.disableButtons();
    buttons.enableButtons();
    run(89.0f);
    EXPECT_FALSE(buttons.isSkipActivated());
    EXPECT_FALSE(buttons.getSkip().isTouchable());
    touch(buttons.getSkip());
    EXPECT_EQ(skips, 0);
    EXPECT_TRUE(host.sounds.empty());
    // This brings the total to 180.2 seconds, just past the limit. Had the off and on above reset
    // the wait, the button would still be asleep.
    run(1.2f);
    EXPECT_TRUE(buttons.isSkipActivated());
    EXPECT_TRUE(buttons.getSkip().isTouchable());
    EXPECT_TRUE(buttons.getSkipParticles().isVisible());
    EXPECT_EQ(host.sounds, std::vector<std::string>{"skip-ready"});
    run(0.5f); // the bounce is over
    touch(buttons.getSkip());
    EXPECT_EQ(skips, 1);
    // The particles go out by themselves within these five seconds, while the button stays usable.
    run(5.0f);
    EXPECT_FALSE(buttons.getSkipParticles().isVisible());
    buttons.disableButtons();
    buttons.enableButtons();
    // Enabling the buttons gives the skip button back because it has woken; during the wait the
    // same call left it untouchable.
    EXPECT_TRUE(buttons.getSkip().isTouchable());
}

TEST_F(HudTest, TheButtonPanelStandsWholeOnTheScreenBehindEveryButton) {
    BoardUI ui(host);
    auto& buttons = ui.get<ComponentControlButtons>(Type::CONTROL_BUTTONS);
    const auto& panel = buttons.getPanel();
    EXPECT_GE(panel.getX(), 0);
    for (const auto* button : {&buttons.getReset(), &buttons.getSkip(), &buttons.getLevelSelect()}) {
        // The comparisons are strict, so a button flush with an edge of the panel fails as well.
        EXPECT_GT(button->getX(), panel.getX());
        EXPECT_LT(button->getX() + button->getWidth(), panel.getX() + panel.getWidth());
    }
}

TEST_F(HudTest, APitHasNoSkipNorLevelChoice) {
    host.chapter = 100;
    BoardUI ui(host);
    auto& buttons = ui.get<ComponentControlButtons>(Type::CONTROL_BUTTONS);
    EXPECT_TRUE(buttons.getReset().isVisible());
    EXPECT_FALSE(buttons.getSkip().isVisible());
    EXPECT_FALSE(buttons.getLevelSelect().isVisible());
    // The panel shrinks round the reset button and stays whole on the screen.
    const auto& panel = buttons.getPanel();
    EXPECT_GE(panel.getX(), 0);
    EXPECT_GT(panel.getX() + panel.getWidth(), buttons.getReset().getX() + buttons.getReset().getWidth());
    // The hidden skip button keeps its place and serves as a ruler: the panel must end to the left
    // of that button's middle.
    EXPECT_LT(panel.getX() + panel.getWidth(), buttons.getSkip().getX() + buttons.getSkip().getWidth() / 2);
    // This is past the 180 seconds at which an ordinary level plays its ready sound.
    run(181.0f);
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(HudTest, ARestartStartsTheSkipWaitOverWithOneFillImage) {
    BoardUI ui(host);
    run(100.0f);
    ui.restart();
    auto& buttons = ui.get<ComponentControlButtons>(Type::CONTROL_BUTTONS);
    EXPECT_EQ(buttons.getFillSteps(), 0);
    // The two runs add up to 200 seconds, enough to wake the button if the restart had kept the
    // time already waited.
    run(100.0f);
    EXPECT_FALSE(buttons.isSkipActivated());
    int partials = 0;
    // The partial fill is an actor of its own on the stage, so a restart that did not take the old
    // one away would leave two. Each comparison adds 0 or 1 to the sum.
    for (platform::scene::Actor* actor : stage.getRoot().getChildren())
        partials += actor->getName() == "partialSkipLevelFill";
    EXPECT_EQ(partials, 1);
}

TEST_F(HudTest, FloodCountersShowOnlyWithTheirGenerator) {
    BoardUI ui(host);
    auto& flood = ui.get<ComponentFloodCounter>(Type::FLOOD_COUNTER);
    EXPECT_FALSE(flood.getBar().isVisible());
    // A refresh without an activated generator must leave the counter hidden.
    ui.refreshTopBar();
    EXPECT_FALSE(flood.getCounter().isVisible());
    // The end point is known even while the counter is hidden.
    EXPECT_FLOAT_EQ(flood.getEndX(), 1683) << "time flies to the left end of a two-digit figure";
    EXPECT_FLOAT_EQ(flood.getEndY(), 975);
    auto& minion = ui.get<ComponentFloodMinionCounter>(Type::FLOOD_MINION_COUNTER);
    EXPECT_FLOAT_EQ(minion.getBar().getX(), 1260);
    EXPECT_FALSE(minion.getBar().isVisible());
}

// Each figure shown, held against the turns until the event it counts down to ('x' in `events`,
// one letter a turn), the event's own turn counted: 1 on the turn it comes.
void expectCountsDownTo(const std::vector<int>& shown, const std::string& events) {
    for (std::size_t turn = 0; turn < shown.size(); ++turn) {
        // The search starts at the turn itself, so an event on that turn gives 0 + 1 = 1. For
        // "..x..x." the expected figures are 3, 2, 1, 3, 2, 1.
        const std::size_t event = events.find('x', turn);
        // After the last event there is nothing to count down to, so the remaining figures are not
        // checked.
        if (event == std::string::npos) break;
        EXPECT_EQ(shown[turn], static_cast<int>(event - turn) + 1) << "turn " << turn << " of " << events;
    }
}

// The counter wired to a real flood over a real board, refreshed as the board screen refreshes it
// after every turn: the figure it shows is the number of turns until the wave, the turn of the
// wave counted, so it says 1 on the turn the wave comes.
TEST_F(HudOnABoard, TheFloodCounterSaysInHowManyTurnsTheNextWaveComes) {
    using tessaria::generators::Generator;
    // The callback ignores its hexagon and reports done at once, so no generation is left pending
    // between turns.
    tessaria::generators::GeneratorFlood flood(
        [](tessaria::boards::Hexagon*, Generator::Callback done, const Generator::DecoratorArgs&) { done(); });
    // Two turns may pass without a wave, so the third brings one.
    flood.getSettings().maxTurnsWithoutGeneration = 2;
    board.getHexagon(0, 0)->setTrigger(tessaria::boards::Trigger::SKULL_GOAL);
    flood.attach(board);
    BoardUI ui(host);
    auto& counter = ui.get<ComponentFloodCounter>(Type::FLOOD_COUNTER);
    // The flood is declared before the interface and so outlives it, as the counter is tied to it
    // from here on.
    counter.activate(flood);
    std::vector<int> shown;
    std::string waves;
    for (int turn = 0; turn < 7; ++turn) {
        // The figure is read before the turn is played, which is why the wave's own turn is
        // counted in it.
        ui.refreshTopBar();
        shown.push_back(std::stoi(counter.getCounter().getTextAsString()));
        waves += flood.generate([] {}, {}) ? 'x' : '.';
    }
    // The pattern is asserted first: with no wave in the string, the helper would stop at once and
    // pass without checking a figure.
    ASSERT_EQ(waves, "..x..x.");
    expectCountsDownTo(shown, waves);
}

// The same for the enemies' counter over a real column of enemies: it says 1 on the move after
// which they strike.
TEST_F(HudOnABoard, TheEnemyCounterSaysInHowManyMovesTheEnemiesStrike) {
    // A fixed seed makes each run of the test draw the same numbers.
    platform::Random random(1);
    tessaria6::scenes::EnemyFloaterSystem battle(random);
    battle.add(tessaria6::scenes::EnemyFloater::SOLDIER.ordinal());
    battle.setMaxPlayerTurns(3);
    BoardUI ui(host);
    auto& counter = ui.get<ComponentEnemyActionCounter>(Type::ENEMY_ACTION_COUNTER);
    counter.activate(&battle);
    // The counter needs a moment of stage time after activation before its figure is read.
    run(1.2f);
    const auto& figure = *stage.getRoot().findActor<zoltra::widgets::SuperLabel>(hud::LBL_ENEMY_ACTION_COUNTER);
    ASSERT_TRUE(figure.isVisible());
    std::vector<int> shown;
    std::string strikes;
    for (int move = 0; move < 7; ++move) {
        ui.refreshTopBar();
        shown.push_back(std::stoi(figure.getTextAsString()));
        // The move is counted after the figure is read, so the figure includes the move about to
        // be made.
        battle.countPlayerTurn();
        const bool strike = battle.isRequestingEnemyTurn();
        strikes += strike ? 'x' : '.';
        // The enemies' turn hands straight back to the player, so that the count towards the next
        // strike can begin. The setting of 3 strikes on the third move, while the flood's 2 also
        // gives every third turn.
        if (strike) battle.enterEnemyTurn([&battle] { battle.enterPlayerTurn(); });
    }
    ASSERT_EQ(strikes, "..x..x.");
    expectCountsDownTo(shown, strikes);
}

// A flood counter stands beside the goal panel's frame, and under its right end when the frame
// is wide enough to reach its place.
TEST_F(HudTest, AFloodCounterStandsClearOfTheGoalPanelsFrame) {
    BoardUI ui(host);
    auto& flood = ui.get<ComponentFloodCounter>(Type::FLOOD_COUNTER);
    // The height is noted before the counter is first moved, as the mark of its usual place.
    const float besideY = flood.getBar().getY();
    for (const float width : {1240.0f, 1690.0f}) {
        goalPanel.setWidth(width);
        flood.standClearOf(goalPanel);
        const auto& bar = flood.getBar();
        const bool beside = bar.getX() >= goalPanel.getX() + width;
        const bool under = bar.getY() + bar.getHeight() <= goalPanel.getY();
        EXPECT_TRUE(beside || under) << width;
        // The two truths must agree: the counter keeps its height exactly when it stands beside
        // the frame. Comparing floats for equality works because a counter that stays put keeps
        // the same value.
        EXPECT_EQ(bar.getY() == besideY, beside) << "the counter leaves its place only for a wide frame: " << width;
        // The number sits 975 - 940 = 35 above the bottom of its box, and the distance must be the
        // same in either place.
        EXPECT_FLOAT_EQ(flood.getCounter().getY() - bar.getY(), 975 - 940) << "the number moves with its box";
    }
}

TEST_F(HudTest, PitCounterTurnsRedAtThree) {
    BoardUI ui(host);
    auto& pit = ui.get<ComponentPitCounter>(Type::PIT_COUNTER);
    EXPECT_FALSE(pit.getBar().isVisible());
    pit.activate(4);
    EXPECT_TRUE(pit.getBar().isVisible());
    EXPECT_EQ(pit.getCounter().getText(), "4");
    EXPECT_EQ(pit.getCounter().getColor(), ComponentPitCounter::normalColor);
    // Three is the first red figure, since four was still in the normal colour, and zero checks
    // that the alert lasts to the end.
    for (int left : {3, 0}) {
        pit.refresh(left);
        EXPECT_EQ(pit.getCounter().getColor(), ComponentPitCounter::alertColor) << left;
    }
}

TEST_F(HudTest, RewardCountersSitWhereTheRewardsFly) {
    BoardUI ui(host);
    auto& bar = ui.get<ComponentTopBar>(Type::TOP_BAR);
    // Coins fly to (551, 1154), stars to (795, 1122), keys to (920, 1122).
    const auto inside = [](const platform::scene::Actor& label, float x, float y) {
        // The label may sit inside groups, so its corner is converted to stage coordinates, in
        // which the flight targets are given.
        const auto at = label.localToStageCoordinates({0, 0});
        // The target may lie up to 60 left of the label and 30 above or below it, but not past its
        // right end.
        return x >= at.x - 60 && x <= at.x + label.getWidth() && y >= at.y - 30 && y <= at.y + label.getHeight() + 30;
    };
    EXPECT_TRUE(inside(bar.getCoins(), 551, 1154));
    EXPECT_TRUE(inside(bar.getStars(), 795, 1122));
    EXPECT_TRUE(inside(bar.getKeys(), 920, 1122));
}

} // namespace
