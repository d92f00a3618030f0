// The animated decorations on a board screen without a window, frame by frame as the board
// screen runs them (the layers act 1/60 s, then the lock pass): how long each lasts, how often it
// calls back, the model changes it makes, and the faults mended in them.
//
// A timed step of a sequence ends on the first frame at or past its length and the next step
// starts on the following frame, so a sequence of n steps ends at most n frames after the sum of
// its lengths: the bounds below allow exactly that.

#include "DecorationsWorld.h"

#include "framework/widgets/SuperImage.h"
#include "series/boards/GoalEnemies.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/decorations/ViewLocks.h"
#include "series/decorations/headless/DecorationSounds.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaria::decorations::testing {
namespace {

using Kind = ScreenWorld::Kind;
using views::HexagonView;

// Seconds from the call until `count` callbacks have been made.
float untilCallbacks(ScreenWorld& w, int count) {
    return w.until([&] { return w.callbacks >= count; });
}

void expectLength(float seconds, float nominal, int steps) {
    EXPECT_GE(seconds + 1e-4f, nominal);
    EXPECT_LE(seconds, nominal + static_cast<float>(steps + 1) * FRAME + 1e-4f);
}

TEST(DecorationsTimeline, APlacedScaleCallsBackInThePassOfTheFrameItsFlightEnds) {
    ScreenWorld w(Kind::ANIMATED);
    w.put(2, 0, ScaleKind::NONE, Trigger::CHEST);
    HexagonView& target = *HexagonView::of(&w.at(2, 0));
    bool inAct = false;
    bool calledInAct = false;
    w.decorations->flyFromPlayChainToBoard().run(w.screen, w.at(2, 0), 0.15f, 0, [&] {
        ++w.callbacks;
        calledInAct = inAct;
        // The token's glyph is back before the callback lays the scale.
        EXPECT_EQ(target.drawFlags, HexagonView::DrawFlags::all);
    });
    EXPECT_EQ(target.drawFlags, HexagonView::DrawFlags::base);
    EXPECT_EQ(w.extras(), 2); // the flying copy and its trail
    float seconds = 0;
    while (w.callbacks == 0 && w.frames < 120) {
        inAct = true;
        w.layer.act(FRAME);
        inAct = false;
        w.locks.process();
        ++w.frames;
        seconds += FRAME;
    }
    EXPECT_FALSE(calledInAct);
    EXPECT_EQ(w.callbacks, 1);
    // delay, flight, release: three steps.
    expectLength(seconds, 0.15f, 3);
    EXPECT_EQ(w.extras(), 1); // the copy is gone, the trail stays its 5 s
    w.frames_(300);
    EXPECT_EQ(w.extras(), 0);
    EXPECT_EQ(w.callbacks, 1);
}

TEST(DecorationsTimeline, TheKthCancelledCopyLeavesAtItsTurnAndEachCallsBackOnce) {
    ScreenWorld w(Kind::ANIMATED);
    const Hexagon* cells[] = {&w.at(0, 0), &w.at(2, 0), &w.at(4, 0)};
    for (const Hexagon* cell : cells) w.board.play(w.at(cell->getRow(), cell->getCol()));
    std::vector<HexagonView*> copies;
    std::vector<int> calledAt;
    for (int k = 2; k >= 0; --k) {
        const int before = w.layer.getChildCount();
        w.decorations->cancelScale().run(w.screen, *cells[k], 0.15f, 0.15f * (2 - k), [&w, &calledAt] {
            calledAt.push_back(w.frames);
        });
        copies.push_back(dynamic_cast<HexagonView*>(w.layer.getChild(before)));
        ASSERT_NE(copies.back(), nullptr);
        // The turn controller empties the cell and steps the chain back after each call.
        w.at(cells[k]->getRow(), cells[k]->getCol()).release();
        w.chain.cancel();
    }
    std::vector<float> startX;
    for (HexagonView* copy : copies) startX.push_back(copy->getX());
    std::vector<int> leftAt(3, -1);
    while (calledAt.size() < 3 && w.frames < 200) {
        w.frame();
        for (std::size_t k = 0; k < copies.size(); ++k)
            if (leftAt[k] < 0 && calledAt.size() <= k && copies[k]->getX() != startX[k]) leftAt[k] = w.frames;
    }
    ASSERT_EQ(calledAt.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Waiting 0.15 k s (a delay of 0 ends on the first frame), then moving.
        const float left = static_cast<float>(leftAt[k]) * FRAME;
        EXPECT_GE(left + 1e-4f, 0.15f * static_cast<float>(k));
        EXPECT_LE(left, 0.15f * static_cast<float>(k) + 3 * FRAME);
        expectLength(static_cast<float>(calledAt[k]) * FRAME, 0.15f * static_cast<float>(k + 1), 4);
    }
}

TEST(DecorationsTimeline, AFoundGroupCallsBackOncePerCellWhenTheBlinkEnds) {
    ScreenWorld w(Kind::ANIMATED);
    boards::FindChainResults results(w.views.board.getCellPool());
    for (const auto& [row, col] : {std::pair{0, 0}, {2, 0}, {1, 1}}) w.put(row, col, ScaleKind::RED);
    w.at(0, 0).setTrigger(Trigger::CAPTURE_GOAL);
    std::vector<Hexagon*> group{&w.at(0, 0), &w.at(2, 0), &w.at(1, 1)};
    results.addChain(group);
    w.decorations->highlightChainFoundOnBoard().run(w.screen, w.board, results, w.counted());
    // The conquest is in the model at once; the surrogates show what was there.
    for (const Hexagon* h : group) EXPECT_FALSE(h->isTaken());
    EXPECT_EQ(w.at(0, 0).getTrigger(), Trigger::DEFAULT);
    const float seconds = untilCallbacks(w, 3);
    EXPECT_EQ(w.callbacks, 3);
    // alpha, show, twelve blink steps, hide, the empty step, release.
    expectLength(seconds, 0.54f, 17);
    w.frames_(3);
    EXPECT_EQ(w.callbacks, 3);
}

// Seconds from the call until `count` callbacks, stepping the screen by `step` seconds, far finer
// than a frame, so that a length is read to the step rather than to the frame.
float untilCallbacksAt(ScreenWorld& w, int count, float step) {
    int steps = 0;
    while (w.callbacks < count && steps < 100000) {
        w.layer.act(step);
        w.ui.act(step);
        w.locks.process();
        ++steps;
    }
    return static_cast<float>(steps) * step;
}

TEST(DecorationsTimeline, BlinksLastTheirLengthToTheMillisecond) {
    constexpr float STEP = 0.001f;
    struct Case {
        const char* name;
        bool chainClick;
        float nominal;
        int steps; // timed and instant steps, each of which may end a step late
    };
    for (const Case& c : {Case{"found group: three blinks of 0.02 s fades and 0.07 s waits", false, 0.54f, 17},
                          Case{"chain-click flash: one blink of 0.01 s", true, 0.04f, 9}}) {
        SCOPED_TRACE(c.name);
        ScreenWorld w(Kind::ANIMATED);
        boards::FindChainResults results(w.views.board.getCellPool());
        for (const auto& [row, col] : {std::pair{0, 0}, {2, 0}, {1, 1}}) w.put(row, col, ScaleKind::RED);
        std::vector<Hexagon*> group{&w.at(0, 0), &w.at(2, 0), &w.at(1, 1)};
        results.addChain(group);
        auto& found = w.decorations->highlightChainFoundOnBoard();
        if (c.chainClick) found.runChainClick(w.screen, w.board, results, w.counted());
        else found.run(w.screen, w.board, results, w.counted());
        const float seconds = untilCallbacksAt(w, 3, STEP);
        EXPECT_EQ(w.callbacks, 3);
        EXPECT_GE(seconds + 1e-4f, c.nominal);
        EXPECT_LE(seconds, c.nominal + static_cast<float>(c.steps + 1) * STEP + 1e-4f);
    }
}

TEST(DecorationsTimeline, AScaleTakenBackShowsItsChainSlotAgainWhenItLands) {
    ScreenWorld w(Kind::ANIMATED);
    const auto& slots = w.chainView.getHexagonViews();
    ASSERT_EQ(slots.size(), 3u);
    // The dealt chain has slid in.
    w.frames_(60);
    w.board.play(w.at(0, 0));
    w.board.play(w.at(2, 0));
    ASSERT_FALSE(slots[1]->isVisible());
    w.decorations->cancelScale().run(w.screen, w.at(2, 0), 0.15f, 0, w.counted());
    // The turn controller empties the cell and steps the chain back after the call.
    w.at(2, 0).release();
    w.chain.cancel();
    EXPECT_FALSE(slots[1]->isVisible()) << "the slot waits for its scale";
    untilCallbacks(w, 1);
    ASSERT_EQ(w.callbacks, 1);
    EXPECT_FALSE(slots[0]->isVisible()) << "the first scale is still laid";
    EXPECT_TRUE(slots[1]->isVisible()) << "the scale is back in its slot";
    EXPECT_TRUE(slots[2]->isVisible());
}

TEST(DecorationsTimeline, CoinsCallBackAfterTheirRingHasTurnedEvenWithoutTheRing) {
    for (const bool ringRemoved : {false, true}) {
        SCOPED_TRACE(ringRemoved ? "ring taken away" : "ring kept");
        ScreenWorld w(Kind::ANIMATED);
        const int before = w.layer.getChildCount();
        w.decorations->gotCoins().run(w.screen, w.at(2, 0), w.counted());
        EXPECT_EQ(w.callbacks, 0);
        if (ringRemoved) {
            // The ring is the first effect the coins start.
            platform::scene::Actor* ring = w.layer.getChild(before);
            ASSERT_NE(ring, nullptr);
            ring->clearActions();
            ring->remove();
        }
        expectLength(untilCallbacks(w, 1), 1.5f, 2);
        w.frames_(10);
        EXPECT_EQ(w.callbacks, 1);
    }
}

TEST(DecorationsTimeline, AStarAndAKeyCallBackBeforeTheyReturn) {
    ScreenWorld w(Kind::ANIMATED);
    w.decorations->gotStar().run(w.screen, w.at(2, 0), w.counted());
    EXPECT_EQ(w.callbacks, 1);
    w.decorations->gotKey().run(w.screen, w.at(4, 0), w.counted());
    EXPECT_EQ(w.callbacks, 2);
    // The sprites still fly to the counters.
    EXPECT_GT(w.ui.getChildCount(), 0);
    w.frames_(60);
    EXPECT_EQ(w.callbacks, 2);
}

TEST(DecorationsTimeline, ABlockIsFreedAtTheCallAndBreaksAfterItsPulseAndBlinks) {
    ScreenWorld w(Kind::ANIMATED);
    w.put(2, 0, ScaleKind::NONE, Trigger::BLOCK);
    w.decorations->explodeBlock().run(w.screen, w.at(2, 0), 0.15f, 0, w.counted());
    EXPECT_EQ(contentOf(w.at(2, 0)), "NONE/DEFAULT/DEFAULT/NONE visible");
    // delay, two pulses, alpha, eight blinks, release.
    expectLength(untilCallbacks(w, 1), 2.7f, 12);
}

TEST(DecorationsTimeline, AFloodWarningCallsBackWhenTheAlertedColumnsHaveFlashed) {
    ScreenWorld w(Kind::ANIMATED);
    // Column 0 full to its top: the next wave would overflow it.
    for (int row = 0; row <= 6; row += 2) w.put(row, 0, ScaleKind::BLUE);
    w.put(1, 1, ScaleKind::GREEN);
    w.generators->flood().run(w.generatorViews, w.board, {}, 0.5f, 0, w.counted());
    EXPECT_EQ(w.callbacks, 0);
    // The wave (0.5 s), 0.05 s, then four red flashes of 0.3 s.
    expectLength(untilCallbacks(w, 1), 1.75f, 12);
    auto& generators = *w.animatedGenerators;
    EXPECT_EQ(generators.getAlerts(), std::vector<int>{0});
    // A wave without alerts calls back from the last rising cell.
    ScreenWorld calm(Kind::ANIMATED);
    calm.put(1, 1, ScaleKind::GREEN);
    calm.generators->flood().run(calm.generatorViews, calm.board, {}, 0.5f, 0, calm.counted());
    expectLength(untilCallbacks(calm, 1), 0.5f, 3);
}

// The trail under a laid cell is a particle effect; a prototype of another kind (the images this
// world registers) lays no trail, and its copy goes back to the pool rather than being lost.
TEST(DecorationsTimeline, AScaleOnBoardWithoutAParticlePrototypeKeepsItsPoolWhole) {
    ScreenWorld w(Kind::ANIMATED);
    w.put(0, 0, ScaleKind::RED);
    for (int i = 0; i < 3; ++i) w.decorations->scaleOnBoard().run(w.screen, w.at(0, 0));
    const views::SuperWidgetPool* pool = w.sfx.getPool(views::SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->idle(), pool->created());
    EXPECT_EQ(HexagonView::of(&w.at(0, 0))->getUnder(), nullptr);
}

// As every generator decoration, and as its headless twin, on the next frame, not inside the call.
TEST(DecorationsTimeline, AFloodWithNothingToRiseCallsBackOnTheNextFrame) {
    ScreenWorld w(Kind::ANIMATED, 2, 3);
    w.generators->flood().run(w.generatorViews, w.board, {}, 0.5f, 0, w.counted());
    EXPECT_EQ(w.callbacks, 0);
    EXPECT_LE(untilCallbacks(w, 1), FRAME + 1e-4f);
    EXPECT_EQ(w.callbacks, 1);
}

TEST(DecorationsTimeline, TheOverflowBlinksUntilTheLevelGoesAndThenReturnsToItsPool) {
    ScreenWorld w(Kind::ANIMATED);
    w.put(6, 0, ScaleKind::RED);
    Hexagon* lost = w.at(6, 0).makeClone(w.views.board.getCellPool());
    std::vector<Hexagon*> overflow{lost};
    const std::size_t idle = w.views.context.getViewPool().idle();
    const std::size_t created = w.views.context.getViewPool().created();
    w.generators->flood().runFlooded(w.generatorViews, w.board, overflow, 0.5f, 0);
    auto& generators = *w.animatedGenerators;
    EXPECT_EQ(generators.getFloodedCount(), 1u);
    EXPECT_EQ(HexagonView::of(&w.at(6, 0))->drawFlags, HexagonView::DrawFlags::none);
    w.frames_(600);
    EXPECT_EQ(generators.getFloodedCount(), 1u);
    w.generators->restart();
    EXPECT_EQ(generators.getFloodedCount(), 0u);
    // Every view the overflow took is back in the pool.
    EXPECT_EQ(w.views.context.getViewPool().idle(), idle + (w.views.context.getViewPool().created() - created));
    EXPECT_GT(w.views.context.getViewPool().idle(), 0u);
    EXPECT_EQ(HexagonView::of(&w.at(6, 0))->drawFlags, HexagonView::DrawFlags::all);
    Hexagon::free(w.views.board.getCellPool(), lost);
}

TEST(DecorationsTimeline, ConqueredCopiesThatCountFlyToTheirGoalAndAreGoneWhenTheyArrive) {
    ScreenWorld w(Kind::ANIMATED);
    boards::FindChainResults results(w.views.board.getCellPool());
    findRedGroupWithPeriphery(w.board, results);
    w.target.addGoal(std::make_unique<boards::GoalCollect>(ScaleKind::RED, 10));
    w.targetView.attach(w.target);
    std::vector<std::string> sounds;
    w.views.context.setSoundPlayer([&](std::string_view name) { sounds.emplace_back(name); });
    const int before = w.layer.getChildCount();
    w.decorations->flyFromBoardToTarget().runNormal(w.screen, results, w.target, 1.9f, 0);
    // A copy and a trail for each of the three red cells, and the flight sound once.
    EXPECT_EQ(w.layer.getChildCount() - before, 6);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(DecorationSounds::FLIGHT)), 1);
    const float seconds = w.until([&] { return w.layer.getChildCount() == before; });
    // delay, the shrinking flight, hide, the arrival step, release.
    expectLength(seconds, 1.9f, 5);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(DecorationSounds::ARRIVAL)), 1);
    // Nothing the goals do not count flies, and then nothing is heard.
    boards::Target blue;
    blue.addGoal(std::make_unique<boards::GoalCollect>(ScaleKind::BLUE, 10));
    sounds.clear();
    w.decorations->flyFromBoardToTarget().runNormal(w.screen, results, blue, 1.9f, 0);
    EXPECT_EQ(w.layer.getChildCount(), before);
    EXPECT_TRUE(sounds.empty());
}

TEST(DecorationsTimeline, ADestroyedEnemyWithoutAnEnemiesGoalLetsTheTurnGoOn) {
    ScreenWorld w(Kind::ANIMATED);
    boards::Target target;
    target.addGoal(std::make_unique<boards::GoalCollect>(ScaleKind::RED, 10));
    bool resumed = false;
    const std::int32_t lock = w.locks.obtain();
    w.locks.attach(lock, [&] { resumed = true; });
    w.locks.capture(lock);
    w.decorations->flyFromBoardToTarget().runEnemyDestroyed(w.screen, lock, target, 300, 900, 1.9f, 0);
    w.frame();
    EXPECT_TRUE(resumed);
}

TEST(DecorationsTimeline, AHintWithoutACellCallsBackAtOnceAndOneWithACellAfterItsTurn) {
    ScreenWorld w(Kind::ANIMATED);
    w.decorations->singleClickHint().run(w.screen, nullptr, w.counted());
    w.decorations->singleClickHint().run(w.screen, &Hexagon::NONE, w.counted());
    EXPECT_EQ(w.callbacks, 2);
    w.decorations->singleClickHint().run(w.screen, &w.at(2, 0), w.counted());
    EXPECT_EQ(w.callbacks, 2);
    expectLength(untilCallbacks(w, 3), 1.5f, 2);
}

TEST(DecorationsTimeline, ARefillOfNoCellCallsBackOnceAtOnceAndOfThreeCellsOnce) {
    ScreenWorld w(Kind::ANIMATED);
    w.decorations->fallSingleClickMode().run(w.screen, w.board, true, {}, 0.3f, 0, w.counted());
    EXPECT_EQ(w.callbacks, 1);
    w.put(0, 0, ScaleKind::RED);
    w.put(2, 0, ScaleKind::BLUE);
    w.put(4, 0, ScaleKind::GREEN);
    std::vector<Hexagon*> cells{&w.at(0, 0), &w.at(2, 0), &w.at(4, 0)};
    const std::string refilled = contentOf(w.board);
    w.decorations->fallSingleClickMode().run(w.screen, w.board, true, cells, 0.3f, 0, w.counted());
    EXPECT_FALSE(w.at(0, 0).isTaken());
    expectLength(untilCallbacks(w, 2), 0.3f, 3);
    w.frames_(30);
    EXPECT_EQ(w.callbacks, 2);
    EXPECT_EQ(contentOf(w.board), refilled);
}

TEST(DecorationsTimeline, EffectsThatWereNeverRegisteredAreSkippedWithoutChangingTheTiming) {
    ScreenWorld w(Kind::ANIMATED);
    views::SFX empty(w.views.context);
    Decorations::Views screen = w.screen;
    screen.sfx = &empty;
    w.put(2, 0, ScaleKind::NONE, Trigger::BLOCK);
    w.decorations->flyFromPlayChainToBoard().run(screen, w.at(4, 0), 0.15f, 0, w.counted());
    w.decorations->explodeBlock().run(screen, w.at(2, 0), 0.15f, 0, w.counted());
    expectLength(untilCallbacks(w, 1), 0.15f, 3);
    expectLength(0.15f + 4 * FRAME + untilCallbacks(w, 2), 2.7f, 16);
}

TEST(DecorationsTimeline, AShakeIgnoresANodeStillShakingAndEndsWhereItBegan) {
    ScreenWorld w(Kind::ANIMATED);
    DecorationsAnimated& animated = *w.animated;
    std::vector<std::string> sounds;
    w.views.context.setSoundPlayer([&](std::string_view name) { sounds.emplace_back(name); });
    w.layer.setPosition(10, 20);
    animated.shakeActor(w.layer);
    animated.shakeActor(w.layer);
    EXPECT_EQ(sounds, std::vector<std::string>{std::string(DecorationSounds::SHAKE)});
    w.frames_(40);
    EXPECT_FALSE(animated.isShaking(w.layer));
    EXPECT_FLOAT_EQ(w.layer.getX(), 10);
    EXPECT_FLOAT_EQ(w.layer.getY(), 20);
    animated.shakeActor(w.layer, 12, 0.07f, false);
    EXPECT_EQ(sounds.size(), 1u);
    // A restart lets the node shake again at once.
    w.decorations->restart(w.screen);
    EXPECT_FALSE(animated.isShaking(w.layer));
}

// A node's owner may clear its actions while it shakes (an enemy's portrait put back in its
// column when another enemy falls, or the portraits all dropped): the shake's lock goes back all
// the same, or the board would never wait for the next click.
TEST(DecorationsTimeline, AShakeCutShortByItsNodeStillGivesBackItsLock) {
    struct Cut {
        const char* name;
        std::function<void(platform::scene::Group& parent, std::unique_ptr<platform::scene::Group>& node)> cut;
    };
    const Cut cuts[] = {
        {"actions cleared", [](platform::scene::Group&, std::unique_ptr<platform::scene::Group>& node) {
             node->clearActions();
         }},
        {"node dropped", [](platform::scene::Group& parent, std::unique_ptr<platform::scene::Group>& node) {
             parent.removeActor(*node);
             node.reset();
         }},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        ScreenWorld w(Kind::ANIMATED);
        DecorationsAnimated& animated = *w.animated;
        auto node = std::make_unique<platform::scene::Group>();
        w.ui.addActor(*node);
        animated.shakeActor(*node, 12, 0.07f, false);
        w.frames_(3);
        ASSERT_TRUE(animated.isShaking(*node));
        ASSERT_FALSE(w.locks.isEmpty());
        cut.cut(w.ui, node);
        w.frames_(2);
        EXPECT_TRUE(w.locks.isEmpty()) << "the shake's lock is still held";
        if (node == nullptr) continue;
        EXPECT_FALSE(animated.isShaking(*node));
        // The node shakes again, to its end, and lets go once.
        animated.shakeActor(*node, 12, 0.07f, false);
        w.frames_(40);
        EXPECT_TRUE(w.locks.isEmpty());
        EXPECT_FALSE(animated.isShaking(*node));
    }
}

TEST(DecorationsTimeline, ABombMarksItsCellAndTheEmptyCellsOfItsCrossWithStains) {
    ScreenWorld w(Kind::ANIMATED);
    w.put(2, 2, ScaleKind::BLUE);
    w.decorations->explodeBomb().run(w.screen, w.board, w.at(2, 0), w.counted());
    EXPECT_EQ(w.callbacks, 1);
    EXPECT_EQ(HexagonView::of(&w.at(2, 0))->getStain(), 0);
    EXPECT_GE(HexagonView::of(&w.at(6, 0))->getStain(), 1);
    // A cell holding a scale is spared; one off the cross too.
    EXPECT_EQ(HexagonView::of(&w.at(2, 2))->getStain(), -1);
    EXPECT_EQ(HexagonView::of(&w.at(1, 1))->getStain(), -1);
    // Without stains on the board stage the blast still goes off.
    w.views.context.hexagonSettings().stains.clear();
    w.decorations->explodeBomb().run(w.screen, w.board, w.at(4, 0), w.counted());
    EXPECT_EQ(w.callbacks, 2);
}

// The other decorations with a length: from the call to their last callback, and how many.
struct LengthCase {
    const char* name;
    // Fills the list with pooled copies it makes, which are given back at the end (board cells
    // it lists are taken out of it again).
    std::function<void(ScreenWorld&, std::vector<Hexagon*>&)> call;
    float length;
    // The steps of its longest sequence (the bound of its frames beyond the length).
    int steps;
    int callbacks;
    // Of them, called before the call returns.
    int atOnce = 0;
};

TEST(DecorationsTimeline, EveryOtherDecorationLastsItsLengthAndCallsBackAsOftenAsItSays) {
    using L = std::vector<Hexagon*>;
    const LengthCase cases[] = {
        {"expiry", [](ScreenWorld& w, L&) {
             w.decorations->cancelScale().runExpired(w.screen, w.at(2, 0), 0.15f, 0, w.counted());
         }, 0.15f, 4, 1},
        {"destruction, in the first pass", [](ScreenWorld& w, L&) {
             w.put(2, 0, ScaleKind::RED);
             w.decorations->destroyScale().run(w.screen, w.at(2, 0), w.counted());
         }, 0, 0, 1},
        {"chain-click flash", [](ScreenWorld& w, L&) {
             auto results = std::make_shared<boards::FindChainResults>(w.views.board.getCellPool());
             findRedGroupWithPeriphery(w.board, *results);
             w.decorations->highlightChainFoundOnBoard().runChainClick(w.screen, w.board, *results, w.counted());
             w.keep = results;
         }, 0.04f, 8, 3},
        {"periphery: the rock and the red minion blink, the others call back at once", [](ScreenWorld& w, L&) {
             auto results = std::make_shared<boards::FindChainResults>(w.views.board.getCellPool());
             findRedGroupWithPeriphery(w.board, *results);
             w.decorations->highlightPeriphery().run(w.screen, *results, w.counted());
             w.keep = results;
         }, 0.54f, 16, 4, 2},
        {"settling fall", [](ScreenWorld& w, L&) {
             w.board.set(w.views.board.getStabilizer(boards::Stabilizer::Type::GRAVITY_DOWN));
             w.put(6, 0, ScaleKind::BLUE);
             w.put(7, 1, ScaleKind::RED);
             w.board.stabilize();
             w.decorations->stabilizeFall().run(
                 w.screen, static_cast<boards::Stabilizer::GravityStabilizer&>(w.board.getStabilizer()), 0.3f, 0,
                 w.counted());
         }, 0.3f, 3, 2},
        {"group fall", [](ScreenWorld& w, L&) {
             w.board.set(w.views.board.getStabilizer(boards::Stabilizer::Type::GRAVITY_GROUP_DOWN));
             w.put(4, 0, ScaleKind::BLUE);
             w.put(6, 0, ScaleKind::BLUE);
             w.board.stabilize();
             w.decorations->stabilizeFallGroup().run(
                 w.screen, static_cast<boards::Stabilizer::GravityGroupStabilizer&>(w.board.getStabilizer()),
                 w.board, 0.3f, 0, w.counted());
         }, 0.3f, 3, 2},
        {"column shift up", [](ScreenWorld& w, L& copies) {
             for (int row = 1; row <= 7; row += 2) copies.push_back(w.at(row, 1).makeClone(w.views.board.getCellPool()));
             w.decorations->moveColumnUp().run(w.screen, copies, w.board, 0.3f, 0, w.counted());
         }, 0.3f, 3, 3},
        {"swap", [](ScreenWorld& w, L&) {
             w.put(0, 0, ScaleKind::RED);
             w.put(2, 0, ScaleKind::BLUE);
             w.decorations->swapScale().run(w.screen, w.at(0, 0), w.at(2, 0), 0.3f, 1, w.counted());
         }, 0.3f, 2, 1},
        {"clearing the board", [](ScreenWorld& w, L& cells) {
             w.put(0, 0, ScaleKind::RED);
             cells = {&w.at(0, 0), &w.at(2, 0)};
             w.decorations->fallSingleClickMode().runClearBoard(w.screen, cells, 1.8f, 0, w.counted());
             cells.clear();
         }, 1.8f, 3, 2},
        {"lucky golden", [](ScreenWorld& w, L&) {
             w.decorations->gotCoins().runLuckyGolden(w.screen, w.at(2, 0), w.counted());
         }, 1.5f, 2, 1},
        {"chest falling", [](ScreenWorld& w, L&) {
             w.generators->fall().run(w.generatorViews, w.at(2, 0), Trigger::CHEST, 0.5f, 0, w.counted());
         }, 0.5f, 3, 1},
        {"rock falling", [](ScreenWorld& w, L&) {
             w.put(2, 0, ScaleKind::RED);
             w.generators->fallAggressive().runRock(w.generatorViews, w.at(2, 0), Trigger::ROCK_NON_GOAL, 0.5f, 0,
                                                    w.counted());
         }, 0.5f, 3, 1},
        {"ring of three", [](ScreenWorld& w, L& cells) {
             cells = {&w.at(0, 0), &w.at(2, 0), &w.at(4, 0)};
             w.generators->collectionLoop().run(w.generatorViews, cells, 0.5f, 0, w.counted());
             cells.clear();
         }, 0.5f, 5, 1},
        {"fleeing capture scale", [](ScreenWorld& w, L&) {
             w.put(5, 1, ScaleKind::GREEN, Trigger::CAPTURE_GOAL);
             w.generators->movement().run(w.generatorViews, w.at(1, 1), w.at(5, 1), 0.5f, 0, w.counted());
         }, 0.5f, 3, 1},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWorld w(Kind::ANIMATED);
        std::vector<Hexagon*> copies;
        c.call(w, copies);
        EXPECT_EQ(w.callbacks, c.atOnce);
        expectLength(untilCallbacks(w, c.callbacks), c.length, c.steps);
        w.frames_(60);
        EXPECT_EQ(w.callbacks, c.callbacks);
        for (Hexagon* copy : copies) Hexagon::free(w.views.board.getCellPool(), copy);
    }
}

TEST(DecorationsTimeline, ASkullBurstsIntoPiecesThatRiseFadeAndGo) {
    ScreenWorld w(Kind::ANIMATED);
    zoltra::widgets::SuperImage& skull = w.views.image("skull", 170, 110);
    skull.setPosition(400, 300);
    const int before = w.layer.getChildCount();
    w.animated->explodeSkull(w.layer, skull, 300, {1, 1}, 0);
    ASSERT_EQ(w.layer.getChildCount() - before, 11 * 17);
    const platform::scene::Actor& topLeft = *w.layer.getChild(before);
    const platform::scene::Actor& bottomLeft = *w.layer.getChild(before + 10 * 17);
    EXPECT_FALSE(topLeft.isVisible());
    w.frames_(3);
    // Laid out from the bottom row at y upwards, shown at once with no delay.
    EXPECT_TRUE(topLeft.isVisible());
    EXPECT_NEAR(bottomLeft.getY(), 300, 1);
    EXPECT_NEAR(topLeft.getY(), 300 + 10 * 10, 1);
    EXPECT_LT(bottomLeft.getX() + 1, w.layer.getChild(before + 10 * 17 + 16)->getX());
    // The image itself is left to its caller; the pieces remove themselves.
    w.until([&] { return w.layer.getChildCount() == before; }, 60 * 8);
    EXPECT_EQ(w.layer.getChildCount(), before);
    // An image too small to cut is left whole.
    zoltra::widgets::SuperImage& tiny = w.views.image("tiny", 10, 10);
    w.animated->explodeSkull(w.layer, tiny, 300, {1, 1}, 0);
    EXPECT_EQ(w.layer.getChildCount(), before);
}

TEST(DecorationsTimeline, TheViewsReachTheLevelsLockTable) {
    Locks locks;
    ViewLocks table(locks);
    views::LockTable& seen = table;
    bool ran = false;
    const int id = seen.obtain();
    seen.attach(id, [&] { ran = true; });
    seen.capture(id);
    EXPECT_EQ(locks.getCount(id), 1);
    seen.release(id);
    locks.process();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace tessaria::decorations::testing
