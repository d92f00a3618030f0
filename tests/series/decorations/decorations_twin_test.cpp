// Every decoration of the seam, animated on a windowless board screen and headless, applied to
// copies of one board: both end with equal boards and the same number of callbacks; each call
// calls back as often on both, in the same order, and finds the same board each time; and the
// animated one, with plain images or particle effects for its effects, gives back everything it
// borrowed and leaves the views as it found them.

#include "DecorationsWorld.h"

#include "series/boards/GoalEnemies.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/GravityGroupStabilizer.h"
#include "series/boards/GravityStabilizer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

namespace tessaria::decorations::testing {
namespace {

using Kind = ScreenWorld::Kind;
using boards::FindChainResults;
using boards::Stabilizer;

// What a scenario sets up beside the board.
struct Extras {
    // The goals a scenario adds through target land in the world's own Target, since the member is
    // a reference. The results and the clones draw on the pool of the same world, so an Extras has
    // to be declared after its ScreenWorld and go before it, as each user below does.
    explicit Extras(ScreenWorld& w)
        : results(w.views.board.getCellPool()), pool(w.views.board.getCellPool()), target(w.target) {}
    // Hands the clones back to the pool they came from. This runs at the end of the Extras' scope,
    // after the frames have been played, so a decoration may still read a clone while it animates;
    // the balance test closes that scope before it counts cells.
    ~Extras() {
        for (Hexagon* clone : clones) Hexagon::free(pool, clone);
    }
    // Copies a cell into the pool and notes it for the destructor, so a scenario can pass the copy
    // to a decoration and forget it.
    Hexagon* clone(const Hexagon& h) {
        clones.push_back(h.makeClone(pool));
        return clones.back();
    }
    FindChainResults results;
    boards::HexagonPool& pool;
    // The level's goals, shown by the goal panel.
    boards::Target& target;
    // Stays without goals. The destroyed enemy scenario passes it as the second target, to take
    // the path where there is no enemies goal to fly to.
    boards::Target withoutEnemies;
    // Lives as long as the Extras, so it outlasts the frames played after a scenario has returned,
    // which a vector local to the scenario would not.
    std::vector<Hexagon*> cells;
    std::vector<Hexagon*> clones;
};

// The run function only starts the decorations on a fresh world. The tests play the frames
// themselves, because some of them look at the world before the first one.
struct Scenario {
    const char* name;
    std::function<void(ScreenWorld&, Extras&)> run;
};

// The three tokens go to (0,0), (2,0) and (1,1) in this order, so one group holds two tokens that
// a conquest spends and a chest that it leaves. The goals for red scales, skulls and rocks give
// the flights something to head for.
void redGroup(ScreenWorld& w, Extras& e) {
    findRedGroupWithPeriphery(w.board, e.results, {Trigger::CAPTURE_GOAL, Trigger::CHEST, Trigger::COVER_GOAL});
    e.cells = e.results.getAllHexagons();
    e.target.addGoal(std::make_unique<boards::GoalCollect>(ScaleKind::RED, 10));
    e.target.addGoal(std::make_unique<boards::GoalSkull>(5));
    e.target.addGoal(std::make_unique<boards::GoalRock>(5));
}

// Settles the model before any decoration is asked for: the decorations replay what the stabilizer
// recorded. The stabilizer has to be set first, since stabilize works with the one the board
// holds. The scenarios cast it to the class that belongs to the type passed here, so the two must
// agree. The two orange scales one above the other give the group rules a group of more than one
// cell.
void gravity(ScreenWorld& w, Stabilizer::Type type) {
    w.board.set(w.views.board.getStabilizer(type));
    w.put(0, 0, ScaleKind::NONE, Trigger::SKULL_GOAL);
    w.put(6, 0, ScaleKind::BLUE);
    w.put(4, 2, ScaleKind::ORANGE);
    w.put(6, 2, ScaleKind::ORANGE);
    w.board.stabilize();
}

const std::vector<Scenario>& scenarios() {
    // Built once and shared by all the tests. That works because the scenarios keep nothing
    // between runs: all they touch comes in through the world and the Extras of that run.
    static const std::vector<Scenario> all{
        {"placing", [](ScreenWorld& w, Extras&) {
             w.put(2, 0, ScaleKind::NONE, Trigger::CHEST);
             // As the turn controller does, the scale is laid when it lands.
             w.decorations->flyFromPlayChainToBoard().run(w.screen, w.at(2, 0), 0.15f, 0,
                                                          [&w, done = w.counted()] {
                                                              // The scale is laid before done is called, so the
                                                              // board seen by the counted callback already holds
                                                              // it. The counted callback itself was made in the
                                                              // capture, at the time of the call and not at the
                                                              // landing.
                                                              w.board.play(w.at(2, 0));
                                                              done();
                                                          });
         }},
        {"immediate placing", [](ScreenWorld& w, Extras&) {
             w.decorations->flyFromPlayChainToBoard().runImmediate(w.screen, w.board, w.at(4, 0), 0.15f, 0,
                                                                   w.counted());
         }},
        {"click highlight", [](ScreenWorld& w, Extras&) { w.decorations->clickHighlight().run(w.screen, w.at(2, 0)); }},
        {"cancel", [](ScreenWorld& w, Extras&) {
             w.at(0, 0).setTrigger(Trigger::STAR);
             w.board.play(w.at(0, 0));
             w.decorations->cancelScale().run(w.screen, w.at(0, 0), 0.15f, 0, w.counted());
             // As the turn controller does after the call.
             w.at(0, 0).release();
             w.chain.cancel();
         }},
        {"expiry", [](ScreenWorld& w, Extras&) {
             w.put(2, 0, ScaleKind::GREEN, Trigger::GRAYBLOCK);
             w.at(2, 0).cancelAutoCounter();
             w.decorations->cancelScale().runExpired(w.screen, w.at(2, 0), 0.15f, 0, w.counted());
         }},
        {"destruction", [](ScreenWorld& w, Extras&) {
             w.put(2, 0, ScaleKind::PINK, Trigger::STAR);
             w.decorations->destroyScale().run(w.screen, w.at(2, 0), w.counted());
         }},
        {"fireball", [](ScreenWorld& w, Extras&) {
             // Takes no callback, so both twins have to report none and leave the board alike.
             w.decorations->destroyScale().runFireball(w.screen, w.at(2, 0), 300, 900);
         }},
        {"found group", [](ScreenWorld& w, Extras& e) {
             redGroup(w, e);
             w.decorations->highlightChainFoundOnBoard().run(w.screen, w.board, e.results, w.counted());
         }},
        {"chain-click flash", [](ScreenWorld& w, Extras& e) {
             redGroup(w, e);
             w.decorations->highlightChainFoundOnBoard().runChainClick(w.screen, w.board, e.results, w.counted());
         }},
        {"periphery", [](ScreenWorld& w, Extras& e) {
             redGroup(w, e);
             w.decorations->highlightPeriphery().run(w.screen, e.results, w.counted());
         }},
        {"flights to the goals", [](ScreenWorld& w, Extras& e) {
             redGroup(w, e);
             // Attached once redGroup has added its goals, so that the panel is given a complete
             // target before the flights start.
             w.targetView.attach(e.target);
             // Leaves the fall records that runFFB is given below. It also puts a skull on (0,0),
             // a cell of the group found just before; the results list cells and not copies of
             // them.
             gravity(w, Stabilizer::Type::GRAVITY_DOWN);
             auto& stabilizer = static_cast<Stabilizer::GravityStabilizer&>(
                 w.views.board.getStabilizer(Stabilizer::Type::GRAVITY_DOWN));
             w.decorations->flyFromBoardToTarget().runNormal(w.screen, e.results, e.target, 1.9f, 0);
             w.decorations->flyFromBoardToTarget().runPeriphery(w.screen, e.results, e.target, 1.9f, 0);
             w.decorations->flyFromBoardToTarget().runFFB(w.screen, stabilizer, e.target, 0.95f, 0.6f);
         }},
        {"destroyed enemy", [](ScreenWorld& w, Extras& e) {
             e.target.addGoal(std::make_unique<boards::GoalEnemies>());
             w.targetView.attach(e.target);
             // Takes both paths, first with an enemies goal and then without one. The completion
             // comes through the lock and not as an argument, so the counted callback is attached
             // to the lock, and each pass owes one.
             for (const boards::Target* target : {&e.target, &e.withoutEnemies}) {
                 const std::int32_t lock = w.locks.obtain();
                 w.locks.attach(lock, w.counted());
                 // Captured before the call, because the release can come during it: without an
                 // enemies goal the headless decoration lets go of the lock at once.
                 w.locks.capture(lock);
                 w.decorations->flyFromBoardToTarget().runEnemyDestroyed(w.screen, lock, *target, 300, 900, 1.9f, 0);
             }
         }},
        {"settling fall", [](ScreenWorld& w, Extras&) {
             gravity(w, Stabilizer::Type::GRAVITY_DOWN);
             // The cast holds because gravity has just set this type of stabilizer on the board.
             // Its fall record is still that of this settling, which is what the decoration
             // replays.
             w.decorations->stabilizeFall().run(
                 w.screen, static_cast<Stabilizer::GravityStabilizer&>(w.board.getStabilizer()), 0.3f, 0,
                 w.counted());
         }},
        {"group fall", [](ScreenWorld& w, Extras&) {
             gravity(w, Stabilizer::Type::GRAVITY_GROUP_DOWN);
             w.decorations->stabilizeFallGroup().run(
                 w.screen, static_cast<Stabilizer::GravityGroupStabilizer&>(w.board.getStabilizer()), w.board, 0.3f,
                 0, w.counted());
         }},
        {"column shifts", [](ScreenWorld& w, Extras& e) {
             w.put(2, 0, ScaleKind::RED);
             // One cell in the middle of the column is hidden, so the shifts meet a hidden cell
             // among visible ones.
             w.at(4, 0).setVisible(false);
             std::vector<Hexagon*> column;
             // The vector is gone when the scenario returns, while the clones live on in the
             // Extras. A decoration may hold on to the cell pointers for its animation, but not to
             // a reference to this list.
             for (int row = 0; row <= 6; row += 2) column.push_back(e.clone(w.at(row, 0)));
             w.decorations->moveColumnUp().run(w.screen, column, w.board, 0.3f, 0, w.counted());
             // Starts on the same copies before a single frame of the upward shift has been
             // played, so the two shifts overlap on the animated twin.
             w.decorations->moveColumnDown().run(w.screen, column, w.board, 0.3f, 0, w.counted());
             w.decorations->moveColumnGhostArrow().run(w.screen, w.at(2, 0), Trigger::ARROW_DOWN);
         }},
        {"swap", [](ScreenWorld& w, Extras&) {
             w.put(0, 0, ScaleKind::RED, Trigger::STAR);
             w.put(2, 0, ScaleKind::BLUE);
             w.decorations->swapScale().runStart(w.screen, w.at(0, 0));
             w.decorations->swapScale().runCancel(w.screen);
             // A second cancel with no start in between: cancelling when no swap is pending has to
             // be harmless on both twins.
             w.decorations->swapScale().runCancel(w.screen);
             // The swap gives each cell its own content back and leaves the exchange to its
             // caller. The callback here only counts, so the board should end with red at (0,0)
             // and blue at (2,0), as it began.
             w.decorations->swapScale().run(w.screen, w.at(0, 0), w.at(2, 0), 0.3f, 0, w.counted());
         }},
        {"refills", [](ScreenWorld& w, Extras& e) {
             w.put(0, 0, ScaleKind::RED);
             w.put(6, 2, ScaleKind::GREEN, Trigger::CHEST);
             e.cells = {&w.at(0, 0), &w.at(6, 2)};
             w.decorations->fallSingleClickMode().run(w.screen, w.board, true, e.cells, 0.3f, 0, w.counted());
             // A refill without cells still has a callback to make, because a refill calls back
             // once as a whole and not once per cell.
             w.decorations->fallSingleClickMode().run(w.screen, w.board, false, {}, 0.3f, 0, w.counted());
         }},
        {"clearing the board", [](ScreenWorld& w, Extras& e) {
             w.put(0, 0, ScaleKind::RED);
             w.put(1, 1, ScaleKind::GREEN, Trigger::CHEST);
             e.cells = {&w.at(0, 0), &w.at(1, 1)};
             w.decorations->fallSingleClickMode().runClearBoard(w.screen, e.cells, 1.8f, 0, w.counted());
         }},
        {"rewards", [](ScreenWorld& w, Extras&) {
             // Four rewards start in the same frame on four cells. Their callbacks may interleave
             // differently on the twins, which is why the tests below compare sequences call by
             // call.
             w.decorations->gotCoins().run(w.screen, w.at(0, 0), w.counted());
             w.decorations->gotCoins().runLuckyGolden(w.screen, w.at(2, 0), w.counted());
             w.decorations->gotStar().run(w.screen, w.at(4, 0), w.counted());
             w.decorations->gotKey().run(w.screen, w.at(6, 0), w.counted());
         }},
        {"door, bomb and block", [](ScreenWorld& w, Extras&) {
             w.put(0, 0, ScaleKind::NONE, Trigger::LOCKED_DOOR);
             w.put(4, 0, ScaleKind::NONE, Trigger::BLOCK);
             w.put(2, 2, ScaleKind::BLUE);
             w.decorations->unlockDoor().run(w.screen, w.at(0, 0), w.counted());
             w.decorations->explodeBomb().run(w.screen, w.board, w.at(2, 0), w.counted());
             // The headless block calls back on the next tick, while the door and the bomb above
             // call back during the call, so this scenario mixes both timings.
             w.decorations->explodeBlock().run(w.screen, w.at(4, 0), 0.15f, 0, w.counted());
         }},
        {"clicks and powers", [](ScreenWorld& w, Extras&) {
             w.decorations->singleClickHint().run(w.screen, &w.at(2, 0), w.counted());
             // The hint without a cell is a case of its own: there is nothing to animate, yet the
             // caller still waits for its callback.
             w.decorations->singleClickHint().run(w.screen, nullptr, w.counted());
             w.decorations->nonClickable().run(w.screen, w.at(0, 0), w.counted());
             w.decorations->banditBlade().run(w.screen, w.at(2, 0), w.counted());
             w.decorations->prescience().run(w.screen, w.counted());
             // Lays a scale, so that scaleOnBoard has one to animate. Neither of its two calls
             // takes a callback.
             w.board.play(w.at(4, 0));
             w.decorations->scaleOnBoard().run(w.screen, w.at(4, 0));
             w.decorations->scaleOnBoard().runCancelAll(w.screen, w.board);
             w.decorations->arrowForBossQyr6().run(w.screen, w.board, w.at(6, 0), w.counted());
         }},
        {"generator falls", [](ScreenWorld& w, Extras&) {
             w.put(2, 0, ScaleKind::BLUE);
             w.put(4, 0, ScaleKind::RED);
             w.generators->fall().run(w.generatorViews, w.at(2, 0), Trigger::CHEST, 0.5f, 0, w.counted());
             // One rock falls on a cell holding a red scale, the next on a cell where the scenario
             // has put nothing.
             w.generators->fallAggressive().runRock(w.generatorViews, w.at(4, 0), Trigger::ROCK_NON_GOAL, 0.5f, 0,
                                                    w.counted());
             w.generators->fallAggressive().runRock(w.generatorViews, w.at(6, 0), Trigger::ROCK_NON_GOAL, 0.5f, 0,
                                                    w.counted());
         }},
        {"ring and fleeing scale", [](ScreenWorld& w, Extras& e) {
             w.put(0, 0, ScaleKind::RED);
             w.put(2, 0, ScaleKind::BLUE);
             w.put(1, 1, ScaleKind::GREEN, Trigger::CAPTURE_GOAL);
             e.cells = {&w.at(0, 0), &w.at(2, 0)};
             // The model is changed first and the decoration called afterwards, here and for the
             // fleeing scale below. The generator decorations show a move that the board has
             // already made.
             w.at(0, 0).swapContent(w.at(2, 0));
             w.generators->collectionLoop().run(w.generatorViews, e.cells, 0.5f, 0, w.counted());
             w.at(1, 1).swapContent(w.at(5, 1));
             w.generators->movement().run(w.generatorViews, w.at(1, 1), w.at(5, 1), 0.5f, 0, w.counted());
         }},
        {"flood with a warning", [](ScreenWorld& w, Extras&) {
             // Fills column 0 from its bottom row 0 to its top row 6, leaving no free cell above,
             // while column 1 gets a single scale.
             for (int row = 0; row <= 6; row += 2) w.put(row, 0, ScaleKind::BLUE);
             w.put(1, 1, ScaleKind::GREEN);
             w.generators->flood().run(w.generatorViews, w.board, {}, 0.5f, 0, w.counted());
         }},
        {"flood that overflows", [](ScreenWorld& w, Extras& e) {
             w.put(6, 0, ScaleKind::RED);
             // The overflowing scale is passed as a copy, so it can be shown apart from the cell
             // on the board. runFlooded takes no callback; the flood that follows has one.
             e.cells = {e.clone(w.at(6, 0))};
             w.generators->flood().runFlooded(w.generatorViews, w.board, e.cells, 0.5f, 0);
             w.generators->flood().run(w.generatorViews, w.board, e.cells, 0.5f, 0, w.counted());
         }},
    };
    return all;
}

struct Outcome {
    std::string board;
    int callbacks = 0;
};

// Gives every run a world of its own, so nothing carries over between scenarios or twins. The
// outcome is read while the Extras are still alive.
Outcome play(Kind kind, const Scenario& scenario) {
    ScreenWorld w(kind);
    Extras extras(w);
    scenario.run(w, extras);
    // Has to outlast the longest animation of a scenario. If a decoration were still running here,
    // its callback would be missing from the count and its cells might not be filled again yet.
    w.frames_(480);
    return {contentOf(w.board), w.callbacks};
}

TEST(DecorationsTwins, AnimatedAndHeadlessEndWithEqualBoardsAndEqualCallbacks) {
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.name);
        const Outcome animated = play(Kind::ANIMATED, scenario);
        const Outcome headless = play(Kind::HEADLESS, scenario);
        EXPECT_EQ(animated.board, headless.board);
        EXPECT_EQ(animated.callbacks, headless.callbacks);
    }
}

// The twins also agree on what each call leaves at once, before any frame.
TEST(DecorationsTwins, AnimatedAndHeadlessAgreeRightAfterTheCall) {
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.name);
        Outcome now[2];
        for (const Kind kind : {Kind::ANIMATED, Kind::HEADLESS}) {
            ScreenWorld w(kind);
            Extras extras(w);
            scenario.run(w, extras);
            now[kind == Kind::ANIMATED ? 0 : 1] = {contentOf(w.board), w.callbacks};
        }
        EXPECT_EQ(now[0].board, now[1].board);
        EXPECT_EQ(now[0].callbacks, now[1].callbacks);
    }
}

// The callbacks of each call, in their order, with the board each found. Calls complete at
// different frames on the twins (the headless one on the next tick), so only each call's own
// sequence is compared; the turn controller waits for one call at a time.
using PerCall = std::map<int, std::vector<std::string>>;

// The world's list is in the order of the callbacks, so appending keeps that order within each
// call. A call that has not called back gets no entry at all, which is why the test also compares
// the number of entries.
PerCall perCall(const ScreenWorld& w) {
    PerCall calls;
    for (const auto& back : w.calledBack) calls[back.call].push_back(back.board);
    return calls;
}

TEST(DecorationsTwins, EachCallCallsBackAsOftenOnBothAndFindsTheSameBoardEachTime) {
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.name);
        PerCall calls[2];
        std::map<int, int> atOnce[2];
        for (const Kind kind : {Kind::ANIMATED, Kind::HEADLESS}) {
            const int twin = kind == Kind::ANIMATED ? 0 : 1;
            ScreenWorld w(kind);
            Extras extras(w);
            scenario.run(w, extras);
            // Counts before the first frame, so only callbacks made during the calls are in it.
            for (const auto& back : w.calledBack) ++atOnce[twin][back.call];
            w.frames_(480);
            calls[twin] = perCall(w);
        }
        EXPECT_EQ(atOnce[0], atOnce[1]) << "callbacks made before the call returned, per call";
        // Equal sizes, with every call of the first twin found in the second, mean that both have
        // the same calls. The assertions stop before the indexing below could insert an empty
        // entry or read past the end.
        ASSERT_EQ(calls[0].size(), calls[1].size()) << "calls that called back";
        for (const auto& [call, boards] : calls[0]) {
            SCOPED_TRACE("call " + std::to_string(call));
            ASSERT_TRUE(calls[1].contains(call));
            ASSERT_EQ(boards.size(), calls[1][call].size());
            for (std::size_t i = 0; i < boards.size(); ++i) EXPECT_EQ(boards[i], calls[1][call][i]) << "callback " << i;
        }
    }
}

// What the chain view should show: the slots from the next one to lay.
std::string slotsOf(ScreenWorld& w) {
    std::string slots;
    for (std::size_t i = 0; i < w.chainView.getHexagonViews().size(); ++i)
        slots += static_cast<int>(i) >= w.chain.getNext() ? '1' : '0';
    return slots;
}

// Cell models the headless twin keeps after the scenario (the settling rules keep what fell off
// the board until the next settling): the animated one may keep those too, and no more.
std::size_t cellsKept(const Scenario& scenario) {
    ScreenWorld w(Kind::HEADLESS);
    const std::size_t before = w.balance().cells;
    {
        Extras extras(w);
        scenario.run(w, extras);
        w.frames_(480);
    }
    return w.balance().cells - before;
}

TEST(DecorationsTwins, AnimatedDecorationsGiveBackAllTheyBorrowAndLeaveTheViewsAsTheyFoundThem) {
    for (const auto effects : {ScreenWorld::Effects::IMAGES, ScreenWorld::Effects::PARTICLES}) {
        SCOPED_TRACE(effects == ScreenWorld::Effects::IMAGES ? "image effects" : "particle effects");
        for (const Scenario& scenario : scenarios()) {
            SCOPED_TRACE(scenario.name);
            ScreenWorld w(Kind::ANIMATED, 8, 3, effects);
            // The chain's slots have slid in.
            w.frames_(60);
            // Taken before the scenario as the state to return to. Only the two entries that a
            // scenario may rightly change, the cells and the slots, are adjusted below; everything
            // else has to match as it was.
            Balance expected = w.balance();
            {
                Extras extras(w);
                scenario.run(w, extras);
                w.frames_(480);
            }
            // The overflow of a flood blinks on purpose until the level goes.
            if (std::string_view(scenario.name) == "flood that overflows") w.generators->restart();
            expected.cells += cellsKept(scenario);
            // Worked out afresh, because laying or cancelling a scale moves the chain's next slot,
            // and the slots noted before the scenario may no longer be right.
            expected.slots = slotsOf(w);
            EXPECT_EQ(w.balance(), expected);
        }
    }
}

} // namespace
} // namespace tessaria::decorations::testing
