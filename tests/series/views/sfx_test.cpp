// The effect registry and the stock effect actions: pooling by id (the first prototype stays,
// the most recently freed widget comes back first, nothing is freed twice), the act sequence,
// the restoring of freed widgets, and the lengths and first steps of the stock actions.

#include "ViewsFixture.h"
#include "series/views/SFX.h"
#include "series/views/SFXActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace viewstest;
using platform::scene::Actor;
using tessaria::views::SFX;
using tessaria::views::SFXActions;
using zoltra::widgets::SuperWidget;

// Drives the effect registry by hand on a bare layer, then times the stock actions on single
// nodes. The usual path is register a prototype, obtain or act a widget, step the layer, and look
// at what came back to the pool. No clock runs here: time passes only when a test steps the layer
// or a node, so waits are counted in steps. The world comes before the registry in the fixture
// because the registry is built from the world's context and must be destroyed before it.
struct SFXTest : ::testing::Test {
    ViewsWorld world;
    SFX sfx{world.context};
    platform::scene::Group layer;
    // A placement that moves nothing, for the tests where the position does not matter.
    const SFX::Place nowhere = [](SuperWidget&) {};

    // Runs the layer's actions for `seconds` in steps of 1/60 s.
    void run(float seconds) {
        // The steps add up in floating point and may end a frame late, so the checks keep well
        // away from the exact end of an action.
        for (float t = 0; t < seconds; t += 1 / 60.0f) layer.act(1 / 60.0f);
    }
};

TEST(SFXIds, TheIdsKeepTheirOrderAndTheDebrisComeLast) {
    // The debris ids fill 87 to 101, which is 15 ids, so the count is 101 + 1 = 102.
    EXPECT_EQ(SFX::ID_COUNT, 102);
    EXPECT_EQ(static_cast<int>(SFX::ID::HEXAGON_BASE), 0);
    EXPECT_EQ(static_cast<int>(SFX::ID::BATTLE_DEBRIS_1), 87);
    EXPECT_EQ(static_cast<int>(SFX::ID::BATTLE_DEBRIS_15), 101);
    // Every id must survive the trip to its name and back, so two ids sharing a name would fail
    // here.
    for (SFX::ID id : SFX::values()) EXPECT_EQ(SFX::valueOf(SFX::name(id)), id);
    EXPECT_EQ(SFX::name(SFX::ID::CARD_HOVER), "CARD_HOVER");
    EXPECT_FALSE(SFX::valueOf("NO_SUCH_EFFECT"));
}

TEST_F(SFXTest, RegisteringTwiceKeepsTheFirstPrototype) {
    auto& first = world.image("first");
    auto& second = world.image("second");
    sfx.registerEffect(SFX::ID::CIRCLE_HIGHLIGHT, first);
    sfx.registerEffect(SFX::ID::CIRCLE_HIGHLIGHT, second);
    // Addresses are compared: the pool holds the very widget that was registered first, not an
    // equal one.
    EXPECT_EQ(&sfx.getPool(SFX::ID::CIRCLE_HIGHLIGHT)->getBaseActor(), &first);
    EXPECT_EQ(sfx.getRegistered(), std::vector<SFX::ID>{SFX::ID::CIRCLE_HIGHLIGHT});
}

TEST_F(SFXTest, TheMostRecentlyFreedWidgetIsReusedFirstAndNothingIsFreedTwice) {
    sfx.registerEffect(SFX::ID::TILE_EXPLOSION, world.particles("burst"));
    SuperWidget* a = sfx.obtain(SFX::ID::TILE_EXPLOSION);
    SuperWidget* b = sfx.obtain(SFX::ID::TILE_EXPLOSION);
    ASSERT_NE(a, nullptr);
    // The first widget is still out when the second is asked for, so the pool has to make another.
    EXPECT_NE(a, b);
    EXPECT_TRUE(sfx.free(SFX::ID::TILE_EXPLOSION, *a));
    EXPECT_TRUE(sfx.free(SFX::ID::TILE_EXPLOSION, *b));
    // This widget is already idle. Were it taken in again, the pool would hold it twice and could
    // hand it to two users at once.
    EXPECT_FALSE(sfx.free(SFX::ID::TILE_EXPLOSION, *b));
    EXPECT_EQ(sfx.getPool(SFX::ID::TILE_EXPLOSION)->idle(), 2u);
    // Freed in the order a, b, they come back b, a. The created count staying at 2 shows that
    // neither call made a new widget.
    EXPECT_EQ(sfx.obtain(SFX::ID::TILE_EXPLOSION), b);
    EXPECT_EQ(sfx.obtain(SFX::ID::TILE_EXPLOSION), a);
    EXPECT_EQ(sfx.getPool(SFX::ID::TILE_EXPLOSION)->created(), 2u);
}

TEST_F(SFXTest, AnUnregisteredIdGivesNothing) {
    EXPECT_EQ(sfx.obtain(SFX::ID::ZAP), nullptr);
    // The result is null and the layer stays empty, so a caller that uses the widget afterwards
    // has to check for null.
    EXPECT_EQ(sfx.act(SFX::ID::ZAP, nowhere, SFXActions::hold, layer), nullptr);
    EXPECT_FALSE(layer.hasChildren());
    EXPECT_FALSE(sfx.free(SFX::ID::ZAP, world.image("stray")));
}

TEST_F(SFXTest, AnEffectPlaysInItsLayerAndGoesHomeWhenItsActionEnds) {
    sfx.registerEffect(SFX::ID::CIRCLE_HIGHLIGHT, world.image("ring", 40, 30));
    SuperWidget* w = sfx.act(
        SFX::ID::CIRCLE_HIGHLIGHT, [](SuperWidget& widget) { widget.actor().setPosition(100, 200); },
        SFXActions::hold, layer);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->actor().getParent(), &layer);
    EXPECT_FLOAT_EQ(w->actor().getX(), 100);
    // Scale and size are upset in mid-play so that the checks after the end show them being
    // restored.
    w->actor().setScale(3);
    w->actor().setSize(200, 200);
    // The hold lasts 5 s. At 4.9 s the widget is still playing; another 0.3 s makes 5.2 s, which
    // leaves about twelve frames for the sequence's own steps.
    run(4.9f);
    EXPECT_EQ(w->actor().getParent(), &layer);
    run(0.3f);
    EXPECT_EQ(w->actor().getParent(), nullptr);
    EXPECT_EQ(sfx.getPool(SFX::ID::CIRCLE_HIGHLIGHT)->idle(), 1u);
    // Back at its preferred size, scale 1, where it last was.
    EXPECT_FLOAT_EQ(w->actor().getScaleX(), 1);
    EXPECT_FLOAT_EQ(w->actor().getWidth(), 40);
    // The position is not restored, so the next use has to place the widget itself.
    EXPECT_FLOAT_EQ(w->actor().getX(), 100);
}

TEST_F(SFXTest, AnEffectFreedEarlyIsNotFreedAgainByItsOwnSequence) {
    sfx.registerEffect(SFX::ID::TRIGGER_COINS_DROP, world.particles("coins"));
    SuperWidget* w = sfx.act(SFX::ID::TRIGGER_COINS_DROP, nowhere, SFXActions::hold, layer);
    ASSERT_NE(w, nullptr);
    // Freed while its first hold is still running; the next act gets the same widget back because
    // it was freed last.
    EXPECT_TRUE(sfx.free(SFX::ID::TRIGGER_COINS_DROP, *w));
    SuperWidget* again = sfx.act(SFX::ID::TRIGGER_COINS_DROP, nowhere, SFXActions::holdClean, layer);
    EXPECT_EQ(again, w);
    // Six seconds outlast the 5 s of the second action, and one idle widget means it went home
    // once.
    run(6);
    EXPECT_EQ(sfx.getPool(SFX::ID::TRIGGER_COINS_DROP)->idle(), 1u);
}

TEST_F(SFXTest, AnEndlessEffectStaysUntilItsUserFreesIt) {
    sfx.registerEffect(SFX::ID::MORPHOLOGY_AXIS, world.particles("axis"));
    SuperWidget* w = sfx.act(SFX::ID::MORPHOLOGY_AXIS, nowhere, SFXActions::forever, layer);
    run(20);
    EXPECT_EQ(w->actor().getParent(), &layer);
    // The endless action never reaches its end, so this call is what takes the widget out of the
    // layer.
    sfx.free(SFX::ID::MORPHOLOGY_AXIS, *w);
    EXPECT_EQ(w->actor().getParent(), nullptr);
}

TEST_F(SFXTest, AParticleEffectKeepsItsColourAndSizeForItsNextUse) {
    sfx.registerEffect(SFX::ID::CROSS_SMOKE, world.particles("smoke"));
    SuperWidget* w = sfx.obtain(SFX::ID::CROSS_SMOKE);
    // Freeing puts only the alpha back to 1; the red and the 7 by 9 size stay, unlike the image
    // above, which returned to its preferred size. The next user of a pooled particle effect must
    // set its own tint.
    w->actor().setColor(platform::gfx::Color{1, 0, 0, 0.2f});
    w->actor().setSize(7, 9);
    sfx.free(SFX::ID::CROSS_SMOKE, *w);
    EXPECT_EQ(w->actor().getColor(), (platform::gfx::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(w->actor().getWidth(), 7);
}

// ---- stock actions

// The seconds an action takes to end on a node (capped at 30).
float lengthOf(ViewsWorld& world, const std::function<platform::scene::ActionPtr(const platform::scene::Actions&, Actor&)>& factory) {
    zoltra::widgets::SuperParticles& node = world.particles("node");
    // The loop below ends when the node has no actions left, so nothing but the measured action
    // may be on it.
    node.clearActions();
    node.addAction(factory(world.context.actions(), node));
    const float step = 1 / 100.0f;
    float t = 0;
    // An action that never ends stops at the cap, so a result of 30 reads as endless.
    while (node.hasActions() && t < 30) {
        node.act(step);
        t += step;
    }
    return t;
}

TEST(SFXActionsTest, EachStockActionLastsItsLength) {
    ViewsWorld world;
    using F = std::function<platform::scene::ActionPtr(const platform::scene::Actions&, Actor&)>;
    struct Case {
        const char* name;
        F factory;
        float seconds;
    };
    // The lambdas supply the arguments some factories take beyond the node. Delays add to the
    // length: showBouncing takes 1 s, and 1.5 s with a delay of 0.5. The entries of 30 are the
    // endless actions running into the cap of lengthOf.
    const std::vector<Case> cases{
        {"expansive", SFXActions::expansive, 0.7f},
        {"expansive2", SFXActions::expansive2, 0.7f},
        {"expansiveFast", SFXActions::expansiveFast, 0.5f},
        {"expansiveScale", [](const auto& a, Actor& n) { return SFXActions::expansiveScale(a, n, 3, 0.6f); }, 0.9f},
        {"hold", SFXActions::hold, 5},
        {"holdClean", SFXActions::holdClean, 5},
        {"lateStart", SFXActions::lateStart, 5.9f},
        {"lateStartParticles3", SFXActions::lateStartParticles3, 5.3f},
        {"lateStartParticles6", SFXActions::lateStartParticles6, 5.6f},
        {"lateStartParticles9", SFXActions::lateStartParticles9, 5.9f},
        {"lateStartParticles12", SFXActions::lateStartParticles12, 6.2f},
        {"showBouncing", [](const auto& a, Actor& n) { return SFXActions::showBouncing(a, n); }, 1},
        {"showBouncing delayed", [](const auto& a, Actor& n) { return SFXActions::showBouncing(a, n, 0.5f); }, 1.5f},
        {"showSmoothZoom", SFXActions::showSmoothZoom, 0.4f},
        {"jump", [](const auto& a, Actor& n) { return SFXActions::jump(a, n, true); }, 0.11f},
        {"press", [](const auto& a, Actor& n) { return SFXActions::press(a, n, false); }, 0.11f},
        {"tinyExpand", [](const auto& a, Actor& n) { return SFXActions::tinyExpand(a, n, true); }, 0.11f},
        {"forever", SFXActions::forever, 30},
        {"expandAndKeep", SFXActions::expandAndKeep, 30},
        {"expansiveFastForever", SFXActions::expansiveFastForever, 30},
    };
    // Every step of a sequence takes at least one frame: a few steps of slack.
    for (const Case& c : cases) EXPECT_NEAR(lengthOf(world, c.factory), c.seconds, 0.08f) << c.name;
}

TEST(SFXActionsTest, TheTargetScaleComesFromTheXScaleAtCallTime) {
    ViewsWorld world;
    auto& node = world.image("node");
    // The two axes start apart on purpose: both must end at 3, so the y scale of 1 plays no part
    // in the target.
    node.setScale(2, 1);
    node.addAction(SFXActions::expansive(world.context.actions(), node));
    for (int i = 0; i < 45; ++i) node.act(0.01f);
    EXPECT_NEAR(node.getScaleX(), 3, 1e-4f);
    EXPECT_NEAR(node.getScaleY(), 3, 1e-4f);
    // 45 and 40 steps make 0.85 s, past the action's 0.7 s. It fades out through the alpha alone
    // and leaves the node visible.
    for (int i = 0; i < 40; ++i) node.act(0.01f);
    EXPECT_NEAR(node.getColor().a, 0, 1e-4f);
    EXPECT_TRUE(node.isVisible());

    auto& small = world.image("small");
    small.setScale(0.5f);
    small.addAction(SFXActions::expandAndKeep(world.context.actions(), small));
    for (int i = 0; i < 40; ++i) small.act(0.01f);
    EXPECT_NEAR(small.getScaleX(), 0.65f, 1e-4f);
}

TEST(SFXActionsTest, LateStartsHideAtOnceAndShowAfterTheirDelay) {
    ViewsWorld world;
    auto& node = world.particles("late");
    node.setVisible(true);
    node.addAction(SFXActions::lateStartParticles6(world.context.actions(), node));
    // Nothing has been stepped yet: the hiding happens while the action is being built, so not
    // even one frame shows the node.
    EXPECT_FALSE(node.isVisible());
    // Still hidden at 0.55 s and shown by 0.65 s, either side of the delay.
    for (int i = 0; i < 55; ++i) node.act(0.01f);
    EXPECT_FALSE(node.isVisible());
    for (int i = 0; i < 10; ++i) node.act(0.01f);
    EXPECT_TRUE(node.isVisible());

    auto& shown = world.image("shown");
    shown.setVisible(false);
    (void)SFXActions::hold(world.context.actions(), shown);
    // The action was built and thrown away, so the call itself made the node visible. The clean
    // variant below leaves the visibility as it was.
    EXPECT_TRUE(shown.isVisible());
    auto& clean = world.image("clean");
    clean.setVisible(false);
    (void)SFXActions::holdClean(world.context.actions(), clean);
    EXPECT_FALSE(clean.isVisible());
}

TEST(SFXActionsTest, PressAndJumpEndWhereTheyStartedUntouchableMeanwhile) {
    ViewsWorld world;
    auto& button = world.image("button");
    button.setPosition(10, 20);
    button.addAction(SFXActions::press(world.context.actions(), button, true));
    // Two steps are enough to get past the start of the sequence, yet well within its 0.11 s.
    button.act(0.01f);
    button.act(0.01f);
    EXPECT_EQ(button.getTouchable(), platform::scene::Touchable::disabled);
    // 0.3 s more outlasts the action; position and touch must both be back, or a pressed button
    // would drift or stay dead.
    for (int i = 0; i < 30; ++i) button.act(0.01f);
    EXPECT_FLOAT_EQ(button.getX(), 10);
    EXPECT_FLOAT_EQ(button.getY(), 20);
    EXPECT_EQ(button.getTouchable(), platform::scene::Touchable::enabled);
}

} // namespace
