// The goal panel: the groups it builds, its entry layout, one checkmark per reached goal, the
// boss goal without a bar, the tint of the symbol smokes, and the fill its entry animation is read
// from.

#include "ViewsFixture.h"
#include "series/boards/GoalBoss.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/Target.h"
#include "series/views/SFX.h"
#include "series/views/TargetView.h"
#include "series/views/ViewNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace viewstest;
using tessaria::boards::GoalCollect;
using tessaria::boards::GoalCover;
using tessaria::boards::Hexagon;
using tessaria::boards::Target;
using tessaria::views::SFX;
using tessaria::views::TargetView;

// Feeds a goal panel from hand-made settings and steps it through simulated time, reading its
// widgets back by goal pointer. A test attaches a target and then conquers cells on the target,
// and the panel follows through the target's notifications. The set-up order matters: the settings
// are filled first, the pools are created from them, and the panel is built last. The panel is
// declared after the world so that it is destroyed while the context and the pooled widgets still
// exist.
struct TargetViewTest : ::testing::Test {
    ViewsWorld world;
    std::vector<std::string> sounds;
    std::unique_ptr<TargetView> panel;

    void SetUp() override {
        world.fillCellSettings();
        auto& s = world.context.targetSettings();
        s.baseForLabelValue = &world.label("value");
        s.baseForLabelDescription = &world.label("description");
        auto checkmark = std::make_unique<zoltra::widgets::SuperAnimation>(world.widgets.ctx());
        // The settings get a plain pointer; the world takes ownership just below, which keeps the
        // animation alive for the whole test.
        s.baseForCheckmarkAnimation = checkmark.get();
        world.widgetsKept.push_back(std::move(checkmark));
        s.baseForCheckmarkParticles = &world.particles("burst");
        // Each colour gets its own symbol and its own bar fill, so a collect goal of any of these
        // colours can be built.
        for (ScaleKind kind : COLOURS) {
            s.baseForGoalCollect[kind] = &world.image("collect-" + std::string(kind.name()), 64, 64);
            s.shaderFillForegroundTextureRegion[kind] = world.region("bar-" + std::string(kind.name()), 200, 30);
        }
        s.baseForGoalCover = &world.image("goal-cover", 64, 64);
        s.shaderFillBackgroundTextureRegion = world.region("bar-back", 200, 30);
        s.shaderForegroundGoalCoverTextureRegion = world.region("bar-cover", 200, 30);
        TargetView::createPools(world.context);
        // Sounds are recorded by name instead of played, so a test can count them.
        world.context.setSoundPlayer([this](std::string_view name) { sounds.emplace_back(name); });
        panel = std::make_unique<TargetView>(world.context);
    }
    void run(platform::scene::Actor& actor, float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) actor.act(0.01f);
    }
    Hexagon& red() {
        // Each call takes another cell from the pool, so repeated calls stand for different
        // conquered cells.
        Hexagon& h = *world.context.getCellPool().obtain();
        h.take(ScaleKind::RED);
        return h;
    }
};

// A failed check of an effect names it.
TEST(SFXNames, AnEffectPrintsAsItsName) {
    EXPECT_EQ(::testing::PrintToString(SFX::ID::BOMB_EXPLOSION), "BOMB_EXPLOSION");
}

TEST_F(TargetViewTest, TheEntryLayoutSpacesTheGroupsByTheGoalCount) {
    struct Case {
        int goals;
        float spacing;
    };
    // One and two goals share the widest bar; from three on the bars shrink.
    for (const Case& c : {Case{1, 500}, Case{2, 500}, Case{3, 410}, Case{5, 210}}) {
        Target target;
        for (int i = 0; i < c.goals; ++i) target.addGoal(std::make_unique<GoalCollect>(ScaleKind::BLUE, 10));
        panel->attach(target);
        int done = 0;
        panel->resetGroups([&] { ++done; });
        // The panel is inactive from the reset until its entry has ended; the callback then runs
        // once and the panel is active again.
        EXPECT_FALSE(panel->isActive());
        run(*panel, 3);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(panel->isActive());
        const auto& goals = target.getGoals();
        for (int i = 0; i < c.goals; ++i) {
            // Each group starts one bar and a gap of 90 after the one before. Three goals start at
            // 0, 500 and 1000, five at 0, 300 and so on to 1200; with bars of 410 and 210 both
            // rows span 1410.
            EXPECT_NEAR(panel->getBaseActor(goals[static_cast<std::size_t>(i)].get())->getX(), i * (c.spacing + 90), 1e-3f)
                << c.goals;
            EXPECT_NEAR(panel->getBackground(goals[static_cast<std::size_t>(i)].get())->getWidth(), c.spacing, 1e-3f);
        }
        // The reach the frame is fitted to: the last bar's end, and its check mark, within it.
        const auto* last = goals.back().get();
        const float barEnd = panel->getBaseActor(last)->getX() + panel->getBackground(last)->getX() +
                             panel->getBackground(last)->getWidth();
        EXPECT_NEAR(panel->layoutRight(), barEnd + TargetView::CHECK_REACH, 1e-3f) << c.goals;
        const auto* check = panel->getCheckmark(last);
        ASSERT_NE(check, nullptr);
        EXPECT_LE(panel->getBaseActor(last)->getX() + check->getX(), panel->layoutRight()) << c.goals;
        // The target dies at the end of this pass, so the panel lets go of its goals before the
        // next one is attached.
        panel->free();
    }
}

TEST_F(TargetViewTest, GoalsWithoutAGroupAreSkippedAndTheCallbackRunsAtOnce) {
    Target target;
    // The panel builds no group for this kind of goal, so the target leaves it empty.
    target.addGoal(std::make_unique<tessaria::boards::GoalOnToken<tessaria::boards::Goal::Kind::COVER_BOARD, 0>>(3));
    panel->attach(target);
    EXPECT_FALSE(panel->hasChildren());
    int done = 0;
    panel->resetGroups([&] { ++done; });
    // No step was run: with nothing to animate the callback comes from inside the call, so code
    // waiting for the entry is not left hanging.
    EXPECT_EQ(done, 1);
    // A goal without a group has the coordinate -1, which callers must tell apart from a real
    // position.
    EXPECT_EQ(panel->getGoalCoordinate(target.getGoals()[0].get()), -1);
}

TEST_F(TargetViewTest, AReachedGoalShowsOneCheckmarkAndOneSound) {
    Target target;
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 2));
    panel->attach(target);
    // Spreads the update over half a second, so that all three notifications below arrive before
    // the first is shown.
    panel->setUpdateDelay(0.5f);
    const auto* goal = target.getGoals()[0].get();
    target.hexagonConquered(red());
    // The second red cell reaches the goal of 2.
    target.hexagonConquered(red());
    // A burst of notifications within the delay: still one checkmark.
    target.hexagonConquered(red());
    // Six seconds leave time for the delay, the checkmark and the burst to finish.
    run(*panel, 6);
    EXPECT_TRUE(panel->getCheckmark(goal)->isVisible());
    EXPECT_EQ(sounds, std::vector<std::string>{"goal"});
    // A further cell for a goal already reached must not sound again, so the count stays at one.
    target.hexagonConquered(red());
    run(*panel, 6);
    EXPECT_EQ(sounds.size(), 1u);
    // Four cells were conquered for a goal of two, yet the fill ends level with the bar's
    // background.
    EXPECT_NEAR(panel->getForeground(goal)->getWidth(), panel->getBackground(goal)->getWidth(), 1e-3f);
    EXPECT_EQ(panel->getLabel(goal)->getText(), goal->getFormatedProgress());
    // The burst went home: every pooled widget out is one the panel still shows.
    EXPECT_EQ(world.context.targetPools().find(world.context.targetSettings().baseForCheckmarkParticles)->idle(), 1u);
}

TEST_F(TargetViewTest, NotificationsWhileInactiveChangeNothing) {
    Target target;
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 4));
    panel->attach(target);
    panel->deactivate();
    target.hexagonConquered(red());
    run(*panel, 2);
    // The fill is still empty after two seconds, so the notification was not merely postponed.
    EXPECT_FLOAT_EQ(panel->getForeground(target.getGoals()[0].get())->getWidth(), 0);
}

TEST_F(TargetViewTest, ABossGoalHasNoBarAndItsLabelTakesTheProgress) {
    Target target;
    target.addGoal(std::make_unique<tessaria::boards::GoalBoss>());
    panel->attach(target);
    const auto* goal = target.getGoals()[0].get();
    // There is no background to return, so code that reads a goal's bar has to allow for null.
    EXPECT_EQ(panel->getBackground(goal), nullptr);
    EXPECT_EQ(panel->getLabel(goal)->getText(), std::string(tessaria::views::names::MESSAGE_BOSS_GOAL));
    // Noted before the text changes, to show that the new progress text does not shift the label.
    const float x = panel->getLabel(goal)->getX();
    target.hexagonConquered(red());
    run(*panel, 1);
    EXPECT_EQ(panel->getLabel(goal)->getText(), goal->getFormatedProgress());
    EXPECT_FLOAT_EQ(panel->getLabel(goal)->getX(), x);
    EXPECT_EQ(panel->getCheckmark(goal), nullptr);
}

TEST_F(TargetViewTest, ASmokeForAWhiteGoalLosesTheTintOfItsLastUse) {
    SFX sfx(world.context);
    sfx.registerEffect(SFX::ID::TARGET_SYMBOL_SMOKE, world.burst("smoke", "808080"));
    sfx.registerEffect(SFX::ID::TARGET_SYMBOL_SMOKE_2, world.burst("smoke2", "808080"));
    world.context.targetSettings().baseForGoalEnemies = &world.image("enemies", 64, 64);
    // The pools were created in the set-up, before the enemies symbol was set, so they are created
    // again to include it.
    TargetView::createPools(world.context);
    Target target;
    target.addGoal(std::make_unique<GoalCollect>(ScaleKind::RED, 4));
    target.addGoal(std::make_unique<tessaria::boards::GoalOnToken<tessaria::boards::Goal::Kind::ENEMIES, 0>>(3));
    panel->attach(target);
    // Finds the smoke by its place among the group's children, second from the end. The cast gives
    // null when something else is there, so a change in the order of adding shows up in the check
    // for null below.
    const auto smokeOf = [&](const tessaria::boards::Goal* goal) {
        auto* group = panel->getBaseActor(goal);
        return dynamic_cast<zoltra::widgets::SuperParticles*>(group->getChildren()[group->getChildCount() - 2]);
    };
    panel->jumpHighlight(target.getGoals()[0].get(), 0, sfx, *panel);
    auto* redSmoke = smokeOf(target.getGoals()[0].get());
    ASSERT_NE(redSmoke, nullptr);
    EXPECT_NEAR(ViewsWorld::tintOf(*redSmoke).r, ScaleKind::RED.getColor().r, 1e-4f);
    // Long enough for the smoke to end and return to its pool, which lets the next jump pick it up
    // again.
    run(*panel, 6);
    // The same pooled smoke, for a goal whose colour is white: the prototype's grey again.
    panel->jumpHighlight(target.getGoals()[1].get(), 0, sfx, *panel);
    auto* whiteSmoke = smokeOf(target.getGoals()[1].get());
    // The smoke must be the same widget, or its grey would say nothing about a tint left from the
    // red goal.
    EXPECT_EQ(whiteSmoke, redSmoke);
    // The prototype's tint is 808080, and hex 80 is 128, so each channel is 128 / 255, about
    // 0.502.
    EXPECT_NEAR(ViewsWorld::tintOf(*whiteSmoke).r, 128 / 255.0f, 1e-3f);
    EXPECT_NEAR(ViewsWorld::tintOf(*whiteSmoke).g, 128 / 255.0f, 1e-3f);
}

// Whether the panel is still animating is read from the fill of the goal laid out first, whatever
// the order of the goals in memory: the first goal laid out here is the one at the higher address.
TEST_F(TargetViewTest, TheEntryAnimationIsReadFromTheFirstGoalLaidOut) {
    auto blue = std::make_unique<GoalCollect>(ScaleKind::BLUE, 10);
    auto red = std::make_unique<GoalCollect>(ScaleKind::RED, 10);
    // Puts the higher address in the goal added first; after a swap the variable names no longer
    // match the colours. std::less orders unrelated pointers reliably, which a plain comparison
    // does not promise.
    if (std::less<>{}(blue.get(), red.get())) std::swap(blue, red);
    // Taken before the moves below, which empty the owning pointers but leave the goals where they
    // are in memory.
    const tessaria::boards::Goal* first = blue.get();
    const tessaria::boards::Goal* second = red.get();
    ASSERT_TRUE(std::less<>{}(second, first));
    Target target;
    target.addGoal(std::move(blue));
    target.addGoal(std::move(red));
    panel->attach(target);
    panel->resetGroups([] {});
    ASSERT_TRUE(panel->isDoingAnimation());
    // The second fill done early changes nothing; the first one done ends the animation.
    panel->getBackground(second)->clearActions();
    EXPECT_TRUE(panel->isDoingAnimation());
    panel->getBackground(first)->clearActions();
    EXPECT_FALSE(panel->isDoingAnimation());
    panel->free();
}

} // namespace
