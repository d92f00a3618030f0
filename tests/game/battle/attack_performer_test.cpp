/*
 * Drives the attack performer on a small headless board and checks what an attack chooses, when
 * the board changes and how often its completion runs. A call makes its choice at once, readable
 * through placed() or chosen(), and starts a headless animation; the cells change later, when a
 * frame ticks the animation and processes the locks. Tests therefore read the choice before
 * settling and the cells afterwards. A placement or destruction that finds nothing returns false
 * and completes before returning. The next choice replaces the performer's list, so a test that
 * still needs the old one copies it first.
 */
#include "AttackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

using namespace attack_testing;

// ---- dispatch

TEST(AttackDispatch, NoneCompletesBeforeReturningWithoutAHit) {
    // One world serves both kinds because neither may leave anything behind: the decoration has to
    // be idle straight after the call, with no frame run in between.
    World w;
    for (Attack kind : {Attack::NONE, Attack::COMBINED_SCALE}) {
        Counter done;
        int hits = 0;
        w.performer.doAttack(kind, 3, nullptr, nullptr, [&](int) { ++hits; }, done.callback());
        EXPECT_EQ(done.runs, 1) << kind.name();
        EXPECT_EQ(hits, 0) << kind.name();
        EXPECT_TRUE(w.decoration.isIdle()) << kind.name();
    }
}

// Runs each attack kind that has an animation through doAttack, from the call to its single
// completion. NONE and COMBINED_SCALE are left out of the table, since the test before this one
// requires them to start nothing.
TEST(AttackDispatch, EveryKindReachesItsAnimation) {
    using K = AttackDecorationHeadless::Kind;
    struct Case {
        Attack attack;
        K kind;
    };
    // Several attacks share an animation: a non-accumulative kind uses that of its plain form, and
    // potions and rocks both travel as tokens. The two storms differ, the monster's being the
    // flipped one.
    const std::vector<Case> cases{
        {Attack::INVISIBLE, K::INVISIBLE},
        {Attack::INVISIBLE_NON_ACCUMULATIVE, K::INVISIBLE},
        {Attack::NONPLAYABLE, K::NON_PLAYABLE},
        {Attack::NONPLAYABLE_NON_ACCUMULATIVE, K::NON_PLAYABLE},
        {Attack::POTION, K::TOKEN},
        {Attack::ROCKS, K::TOKEN},
        {Attack::RANDOM_SCALE, K::SCALE_TO_BOARD},
        {Attack::DESTROY_SINGLE, K::DESTROY_SINGLE},
        {Attack::DESTROY_SLAYER, K::SLAYER},
        {Attack::DESTROY_BERSERK, K::BERSERK},
        {Attack::DIRECT_HIT_BOSS, K::DIRECT_HIT},
        {Attack::DIRECT_HIT_MINION, K::DIRECT_HIT},
        {Attack::SCALE_STORM_HERO, K::SCALE_STORM},
        {Attack::SCALE_STORM_MONSTER, K::SCALE_STORM_FLIP},
        {Attack::SILENCE, K::SILENCE},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the call counts, the hits and the cells of one attack
        // out of the next.
        World w;
        // Scales in one half of the board for the destructions, free cells in the other.
        w.forEach([](Hexagon& h) {
            if (h.getRow() < 4) h.take(ScaleKind::RED);
        });
        Counter done;
        std::vector<int> hits;
        w.performer.doAttack(c.attack, 2, nullptr, nullptr, [&](int damage) { hits.push_back(damage); },
                             done.callback());
        // Read before any frame has run, so the call itself must have started the animation. Only
        // a lower bound is set, which leaves open how many calls an attack with a count of 2
        // makes.
        EXPECT_GE(w.decoration.getCallCount(c.kind), 1) << c.attack.name();
        ASSERT_TRUE(w.settle()) << c.attack.name();
        EXPECT_EQ(done.runs, 1) << c.attack.name();
        // Direct hits and storms are aimed at a portrait, and these are the attacks that report
        // damage through the hit callback. The attacks on cells must leave that callback alone.
        const bool portrait = c.kind == K::DIRECT_HIT || c.kind == K::SCALE_STORM || c.kind == K::SCALE_STORM_FLIP;
        if (portrait) {
            // Has to stop the test on failure, because the next line reads hits[0].
            ASSERT_EQ(hits.size(), 1u) << c.attack.name();
            // The damage does not follow the count of 2 passed in: either direct hit reports 50
            // once, and either storm reports 250 once.
            EXPECT_EQ(hits[0], c.kind == K::DIRECT_HIT ? 50 : 250) << c.attack.name();
        } else {
            EXPECT_TRUE(hits.empty()) << c.attack.name();
        }
    }
}

TEST(AttackDispatch, SilenceCompletesBeforeReturning) {
    World w;
    Counter done;
    // No frame follows this call. Silence does start an animation, as the table above requires,
    // but its completion does not wait for it.
    w.performer.doAttack(Attack::SILENCE, 1, nullptr, nullptr, [](int) {}, done.callback());
    EXPECT_EQ(done.runs, 1);
}

TEST(AttackDispatch, InvisibleAlwaysTakesOneCell) {
    // The count given to doAttack has no effect for this kind: 0, 1 and 5 each hide one cell.
    // Calling invisible() directly does obey a count of 0, as the count tests below show.
    for (int count : {0, 1, 5}) {
        World w;
        Counter done;
        w.performer.doAttack(Attack::INVISIBLE, count, nullptr, nullptr, [](int) {}, done.callback());
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isVisible(); }).size(), 1u) << count;
        EXPECT_EQ(done.runs, 1);
    }
}

// ---- counts

TEST(AttackCounts, ZeroNegativeAndMoreThanTheBoardHolds) {
    // Gives the placement methods one signature, so that the same checks run on all of them;
    // randomScale needs the wrapper most, as it takes an extra first argument.
    struct Case {
        const char* name;
        std::function<bool(World&, int, AttackPerformer::Callback)> run;
        // Cells taken by a negative count.
        std::size_t negative;
    };
    // The last column records a difference callers can run into: with a negative count the first
    // four methods still take one cell, while rocks and potion take none.
    const std::vector<Case> cases{
        {"invisible", [](World& w, int n, auto cb) { return w.performer.invisible(n, cb); }, 1},
        {"nonPlayable", [](World& w, int n, auto cb) { return w.performer.nonPlayable(n, cb); }, 1},
        {"nonPlayableNonAccumulative", [](World& w, int n, auto cb) { return w.performer.nonPlayableNonAccumulative(n, cb); }, 1},
        {"randomScale", [](World& w, int n, auto cb) { return w.performer.randomScale(nullptr, n, cb); }, 1},
        {"rocks", [](World& w, int n, auto cb) { return w.performer.rocks(n, cb); }, 0},
        {"potion", [](World& w, int n, auto cb) { return w.performer.potion(n, cb); }, 0},
    };
    for (const Case& c : cases) {
        for (int count : {0, -3}) {
            World w;
            Counter done;
            const bool result = c.run(w, count, done.callback());
            // For a count of -3, invisible expects 1 cell, a true result and a completion after
            // the animation; rocks expects 0 cells, a false result and a completion before
            // returning. A count of 0 gives the second outcome for all six.
            const std::size_t expected = count == 0 ? 0 : c.negative;
            EXPECT_EQ(w.placed().size(), expected) << c.name << " " << count;
            EXPECT_EQ(result, expected > 0) << c.name << " " << count;
            if (expected == 0) {
                EXPECT_EQ(done.runs, 1) << c.name << " completes before returning";
            }
            ASSERT_TRUE(w.settle());
            // Checked again after settling, so that a completion which already ran inside the call
            // is not run a second time by a later frame.
            EXPECT_EQ(done.runs, 1) << c.name << " " << count;
        }
        // More than the board holds: every eligible cell, one completion.
        World w;
        Counter done;
        std::size_t eligible = 0;
        // The board is new and empty, so every present cell counts as eligible for a token or a
        // block.
        w.forEach([&](Hexagon&) { ++eligible; });
        EXPECT_TRUE(c.run(w, 1000, done.callback())) << c.name;
        // c.name is a plain character pointer, so it is wrapped in a string to compare the text
        // and not the addresses. For the two kinds named here the test asks only that something
        // was placed, which the true result above already says.
        if (std::string(c.name) != "invisible" && std::string(c.name) != "randomScale") {
            EXPECT_EQ(w.placed().size(), eligible) << c.name;
        }
        EXPECT_EQ(done.runs, 0) << c.name << " waits for its animation";
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(done.runs, 1) << c.name;
    }
}

TEST(AttackCounts, SingleDestructionCounts) {
    // Unlike most of the placements, a destruction treats a negative count just like zero: nothing
    // breaks, the result is false and the completion has run by the time the call returns.
    for (int count : {0, -2}) {
        World w;
        w.fill(ScaleKind::BLUE);
        Counter done;
        EXPECT_FALSE(w.performer.destroySingle(nullptr, count, done.callback()));
        EXPECT_EQ(done.runs, 1);
        ASSERT_TRUE(w.settle());
        EXPECT_TRUE(w.cellsWhere([](const Hexagon& h) { return !h.isTaken(); }).empty()) << count;
    }
    World w;
    w.at(0, 0).take(ScaleKind::RED);
    w.at(4, 2).take(ScaleKind::GREEN);
    Counter done;
    // Three are asked for and only two scales exist, so both are shot and the rest of the count is
    // dropped. The call still succeeds, with one completion and one sound for the two.
    EXPECT_TRUE(w.performer.destroySingle(nullptr, 3, done.callback()));
    EXPECT_TRUE(w.at(0, 0).isTaken()) << "the break waits for the projectile";
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(w.at(0, 0).isTaken());
    EXPECT_FALSE(w.at(4, 2).isTaken());
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(w.decoration.getSoundCount(), 1);
}

// ---- cells out of play

TEST(AttackCellStates, Eligibility) {
    // Puts one cell into each state that can matter to a choice: taken, holding a token,
    // non-playable and invisible. The other cells stay free.
    World w;
    w.at(0, 0).take(ScaleKind::RED);
    w.at(2, 0).setTrigger(Trigger::ROCK_NON_GOAL);
    w.at(4, 0).setPlayable(false);
    w.at(6, 2).setVisible(false);
    // Neighbours of the invisible cell (6, 2).
    std::set<Cell> nextToInvisible;
    {
        // Filled as parallel arrays, with rows[i] and cols[i] naming one neighbour. A position may
        // hold no cell, hence the presence check before it is recorded.
        Board::Coordinates rows{}, cols{};
        Board::loadAdjacentCoordinates(w.at(6, 2), rows, cols);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (Hexagon::isPresent(w.board().getHexagon(rows[i], cols[i]))) nextToInvisible.insert({rows[i], cols[i]});
    }
    // Keeps the rest meaningful: with an empty set the erase loop would remove nothing, and the
    // last expectation would dereference an end iterator.
    ASSERT_FALSE(nextToInvisible.empty());
    const auto free = [](const Hexagon& h) {
        return h.isVisible() && !h.isTaken() && h.getTrigger() == Trigger::DEFAULT;
    };

    // Asking for far more cells than exist takes the chance out of the result: the choice must
    // then equal the whole eligible set. The call only chooses, so the cells can still be examined
    // in their old state afterwards.
    w.performer.placeRandomInvisible(w.board(), 1000);
    std::set<Cell> expected = w.cellsWhere(free);
    for (const Cell& c : nextToInvisible) expected.erase(c);
    EXPECT_EQ(w.placed(), expected) << "invisible: free, visible, no token, no invisible neighbour";
    EXPECT_TRUE(expected.contains(Cell{4, 0})) << "a non-playable cell may vanish";

    w.performer.placeRandomNonPlayable(w.board(), 1000);
    // Here an invisible neighbour is no obstacle, but a cell that is already non-playable is. So
    // (4, 0), accepted by the choice above, drops out, and the cells around (6, 2) come back in.
    expected = w.cellsWhere([&](const Hexagon& h) { return free(h) && h.isPlayable(); });
    EXPECT_EQ(w.placed(), expected) << "non-playable: free, visible, no token, playable";
    EXPECT_TRUE(expected.contains(*nextToInvisible.begin()));
}

TEST(AttackCellStates, NoModelChangeBeforeTheEffectsFirstFrame) {
    World w;
    Counter done;
    // A text snapshot of the scale, trigger, visibility, playability and periphery flag of each
    // present cell, so a change to any of these shows up and not just the one this attack makes.
    const std::string before = contentOf(w.board());
    ASSERT_TRUE(w.performer.nonPlayable(3, done.callback()));
    EXPECT_EQ(contentOf(w.board()), before);
    w.frame();
    // One frame is enough for the whole attack: the three cells are blocked, the completion has
    // run, and a single sound covers them all.
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isPlayable(); }), w.placed());
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(w.decoration.getSoundCount(), 1);
}

TEST(AttackCellStates, NonAccumulativeGivesBackItsPreviousCells) {
    World w(11);
    Counter done;
    // The same counter is passed to all three uses in this test, so its total at the end also
    // covers the use that finds nothing.
    ASSERT_TRUE(w.performer.invisibleNonAccumulative(2, done.callback()));
    ASSERT_TRUE(w.settle());
    const std::set<Cell> first = w.placed();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isVisible(); }), first);

    // This second call chooses two new cells, which may not overlap the first two, and makes the
    // first two visible again. The new ones vanish only in a later frame, so for a moment no cell
    // is invisible.
    ASSERT_TRUE(w.performer.invisibleNonAccumulative(2, done.callback()));
    const std::set<Cell> second = w.placed();
    for (const Cell& c : second) {
        EXPECT_FALSE(first.contains(c));
        EXPECT_FALSE(w.performer.adjacentHasInvisible(w.board(), w.at(c.first, c.second)))
            << "the choice ran while the first cells were still out";
    }
    // Given back at the call, before the new cells disappear.
    EXPECT_TRUE(w.cellsWhere([](const Hexagon& h) { return !h.isVisible(); }).empty());
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isVisible(); }), second);

    // A use that finds nothing keeps the previous cells out.
    w.fill(ScaleKind::BLUE);
    // Every cell, the two invisible ones included, now holds a scale, so none is eligible. The
    // call must then leave the remembered cells alone: giving them back without a replacement
    // would undo the earlier attack.
    EXPECT_FALSE(w.performer.invisibleNonAccumulative(2, done.callback()));
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isVisible(); }), second);
    // Two successful uses and the failed one: a caller waiting for the completion gets it in
    // either case.
    EXPECT_EQ(done.runs, 3);
}

TEST(AttackCellStates, BindingAgainForgetsTheRememberedCells) {
    World w;
    // Each non-accumulative kind remembers its cells in its own list. Both lists are filled here,
    // so that the binding below has two of them to clear.
    ASSERT_TRUE(w.performer.nonPlayableNonAccumulative(2, [] {}));
    ASSERT_TRUE(w.performer.invisibleNonAccumulative(2, [] {}));
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.performer.getNonPlayableNonAccum().size(), 2u);
    // Binds the same host, and therefore the same board. Only the performer's memory is reset; the
    // cells already blocked or hidden keep their state.
    w.performer.init(w.host);
    EXPECT_TRUE(w.performer.getNonPlayableNonAccum().empty());
    EXPECT_TRUE(w.performer.getInvisibleNonAccum().empty());
    // The next use gives nothing back: the old cells stay as the old level left them.
    const auto out = w.cellsWhere([](const Hexagon& h) { return !h.isPlayable(); });
    // With nothing remembered, this use only adds a cell. Had the list survived init, the cells in
    // out would be playable again by the next line.
    ASSERT_TRUE(w.performer.nonPlayableNonAccumulative(1, [] {}));
    for (const Cell& c : out) EXPECT_FALSE(w.at(c.first, c.second).isPlayable());
}

TEST(AttackCellStates, ATakenItemLeavesWithItsCell) {
    World w;
    w.fill(ScaleKind::RED);
    Hexagon& cell = w.at(2, 0);
    // Called directly on the cell, with no lock or animation, so the effect can be read at once.
    AttackPerformer::takeOutOfPlay(cell, true);
    EXPECT_FALSE(cell.isTaken());
    EXPECT_FALSE(cell.isVisible());
}

// ---- scale drops

TEST(AttackScaleDrops, ColoursStayAwayFromTheirOwnKind) {
    // The choice is random, so the rule is tried on twenty seeds, each with a board of its own.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        World w(seed);
        // A few scales, one of them on an invisible cell.
        w.at(0, 0).take(ScaleKind::RED);
        w.at(5, 1).take(ScaleKind::BLUE);
        w.at(8, 4).take(ScaleKind::GREEN);
        // The neighbour check below does not ask whether a neighbour is visible, so this hidden
        // scale still bars green from the cells around it.
        w.at(8, 4).setVisible(false);
        w.at(3, 3).setTrigger(Trigger::ROCK_NON_GOAL);
        w.at(7, 3).setPlayable(false);
        const std::string before = contentOf(w.board());
        w.performer.placeRandomScale(w.board(), 6);
        EXPECT_EQ(contentOf(w.board()), before) << "the choice leaves the board as it was";
        const auto& placements = w.performer.getRandomHexagonPlacements();
        // Stops the test unless the full count was placed; a shorter list could pass the colour
        // checks without showing much.
        ASSERT_EQ(placements.size(), 6u);
        // Put them on, and check no two neighbours share a colour.
        for (const auto& [h, kind] : placements) {
            EXPECT_TRUE(h->isVisible());
            EXPECT_FALSE(h->isTaken());
            const std::vector<ScaleKind> chain{ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK};
            EXPECT_NE(std::find(chain.begin(), chain.end(), kind), chain.end()) << kind.name();
        }
        // All the scales go on before any is checked. In this way two new neighbours are compared
        // with each other, and not only with the scales that were there before.
        for (const auto& [h, kind] : placements) h->take(kind);
        for (const auto& [h, kind] : placements) {
            Board::Coordinates rows{}, cols{};
            Board::loadAdjacentCoordinates(*h, rows, cols);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // A cell at the edge has neighbour positions with nothing in them, which the
                // presence check passes over.
                const Hexagon* n = w.board().getHexagon(rows[i], cols[i]);
                if (Hexagon::isPresent(n)) {
                    EXPECT_NE(n->getScaleKind(), kind) << "seed " << seed;
                }
            }
        }
    }
}

TEST(AttackScaleDrops, TokensAndBlockedCellsMayReceiveAScale) {
    // Column 0 only: rows 0, 2 and 4; the middle one holds a scale of no colour of the chain,
    // the two others carry something that does not stop a drop.
    World w(3, 6, 1);
    // A token would rule this cell out for rocks, potions or vanishing, and the non-playable state
    // of (4, 0) would rule that one out for a block. A falling scale minds neither.
    w.at(0, 0).setTrigger(Trigger::ROCK_NON_GOAL);
    w.at(2, 0).take(ScaleKind::ORANGE);
    w.at(4, 0).setPlayable(false);
    // Five scales are asked for and two cells can take one, so both must be chosen whatever the
    // seed.
    w.performer.placeRandomScale(w.board(), 5);
    EXPECT_EQ(w.placed(), (std::set<Cell>{{0, 0}, {4, 0}}));
}

TEST(AttackScaleDrops, LandInChoiceOrderWithOneCompletion) {
    World w;
    Counter done;
    ASSERT_TRUE(w.performer.randomScale(nullptr, 3, done.callback()));
    // Copied by value, so the cells and their colours can be compared after the frame without
    // relying on the performer's own list.
    const auto placements = w.performer.getRandomHexagonPlacements();
    ASSERT_EQ(placements.size(), 3u);
    // One lock for each falling scale. Taken before the test adds its own lock below, which would
    // make it four.
    EXPECT_EQ(w.level.locks().size(), 3u);
    for (const auto& [h, kind] : placements) EXPECT_FALSE(h->isTaken());
    // The first frame's tick releases the locks; the lock pass lands them, the last one completes.
    int landedBeforeDone = 0;
    // A fourth lock, made after those of the drops. Its callback runs in the same pass and notes
    // whether the last scale is already on its cell; the value 1 expected below shows both that it
    // ran and that it ran after the landing.
    w.level.locks().attach(w.level.locks().obtain(), [&] { landedBeforeDone = placements.back().first->isTaken(); });
    w.frame();
    for (const auto& [h, kind] : placements) EXPECT_EQ(h->getScaleKind(), kind);
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(landedBeforeDone, 1);
    EXPECT_TRUE(w.level.locks().isEmpty());
    EXPECT_EQ(w.decoration.getSoundCount(), 1);
}

TEST(AttackScaleDrops, GravityLooksAtTheCellUnderneath) {
    // Column 0 holds rows 0, 2, 4, 6, 8, all holding orange (no colour of the chain) but (4, 0)
    // and the cell the row offset examines, which the table sets up. One scale is asked for, so
    // (4, 0) is chosen only where its examined cell lets it pass; where that cell is free, it is
    // the one chosen.
    struct Case {
        // rowOffset is where the examined cell lies from (4, 0): -2 is the next row down in the
        // same column, +2 the next row up. The flags visible and taken describe that cell.
        const char* name;
        int rowOffset;
        bool visible;
        bool taken;
        bool chosen;
    };
    const std::vector<Case> cases{
        {"free underneath", -2, true, false, false},
        {"a scale underneath", -2, true, true, true},
        {"invisible underneath", -2, false, false, true},
        {"free above, upward", +2, true, false, false},
        {"a scale above, upward", +2, true, true, true},
    };
    for (const Case& c : cases) {
        World w(5, 10, 1);
        w.fill(ScaleKind::ORANGE);
        w.at(4, 0).release();
        Hexagon& examined = w.at(4 + c.rowOffset, 0);
        // Left alone, the examined cell keeps its orange scale from the fill, so only the free
        // cases need a release.
        if (!c.taken) examined.release();
        examined.setVisible(c.visible);
        w.performer.placeRandomScaleGravity(w.board(), 1, c.rowOffset);
        // With a free cell underneath, (4, 0) would hang over a gap and is refused; (2, 0) rests
        // on the orange at (0, 0) and is chosen, as 4 - 2 = 2. With +2 the same happens at (6, 0),
        // held by (8, 0). An invisible cell supports (4, 0) but cannot itself be chosen.
        const Cell expected = c.chosen ? Cell{4, 0} : Cell{4 + c.rowOffset, 0};
        EXPECT_EQ(w.placed(), std::set<Cell>{expected}) << c.name;
    }
    // The bottom row passes: nothing lies beneath it.
    World w(5, 10, 1);
    // The column is empty here, so (0, 0) is the one cell that passes without help. Only its
    // presence is checked, since the cells above it depend on what was accepted before them.
    w.performer.placeRandomScaleGravity(w.board(), 10, -2);
    EXPECT_TRUE(w.placed().contains(Cell{0, 0}));
}

TEST(AttackScaleDrops, ACellChosenEarlierHoldsTheNextOne) {
    // Column 0 of rows 0 and 2: the bottom cell is always a candidate; once accepted it holds
    // the cell over it, so both are chosen whatever the order.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        World w(seed, 4, 1);
        w.performer.placeRandomScaleGravity(w.board(), 2, -2);
        const auto& p = w.performer.getRandomHexagonPlacements();
        // Either size is accepted. The upper cell may follow only once the lower one has been
        // chosen, so a list of two must start with row 0, and a list of one must be row 0 alone.
        if (p.size() == 2u) {
            EXPECT_EQ(p[0].first->getRow(), 0) << "the bottom cell is accepted first";
        } else {
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].first->getRow(), 0);
        }
    }
}

// ---- rocks and potions

TEST(AttackTokens, RocksMakeTheirCellsReactAndPotionsDoNot) {
    for (Trigger token : {Trigger::ROCK_NON_GOAL, Trigger::POTION}) {
        World w;
        // These three cells must be passed over by both tokens: one holds a scale, one already has
        // a trigger, and one is invisible.
        w.at(0, 0).take(ScaleKind::RED);
        w.at(2, 0).setTrigger(Trigger::CAPTURE_GOAL);
        w.at(4, 0).setVisible(false);
        Counter done;
        const bool rock = token == Trigger::ROCK_NON_GOAL;
        ASSERT_TRUE(rock ? w.performer.rocks(3, done.callback()) : w.performer.potion(3, done.callback()));
        const auto placements = w.performer.getRandomHexagonPlacements();
        for (const auto& [h, kind] : placements) {
            EXPECT_EQ(h->getTrigger(), Trigger::DEFAULT) << "nothing lands before the lock pass";
            // Compares addresses, which works because the placements point at the board's own
            // cells.
            EXPECT_FALSE(h == &w.at(0, 0) || h == &w.at(2, 0) || h == &w.at(4, 0));
        }
        EXPECT_EQ(w.level.locks().size(), 3u);
        w.frame();
        for (const auto& [h, kind] : placements) {
            EXPECT_EQ(h->getTrigger(), token);
            // The flag is set for a rock and stays off for a potion; apart from it and the token
            // itself, both attacks go through the same steps.
            EXPECT_EQ(h->isPeripherySensible(), rock);
        }
        EXPECT_EQ(done.runs, 1);
        EXPECT_EQ(w.decoration.getSoundCount(), 1);
    }
}

TEST(AttackTokens, FullBoardCompletesAtOnce) {
    World w;
    w.forEach([](Hexagon& h) {
        // Rows 0, 4 and 8 get scales and the other rows get rocks. Either one keeps a new rock
        // out, so no cell is left to choose and no lock is taken.
        if (h.getRow() % 4 == 0) h.take(ScaleKind::RED);
        else h.setTrigger(Trigger::ROCK_NON_GOAL);
    });
    Counter done;
    EXPECT_FALSE(w.performer.rocks(3, done.callback()));
    EXPECT_EQ(done.runs, 1);
    EXPECT_TRUE(w.level.locks().isEmpty());
}

// ---- destructions

TEST(AttackDestructions, WhoMayBeBroken) {
    struct Case {
        const char* name;
        std::function<bool(World&)> run;
        bool breaksGoals;
    };
    // Only the single destruction takes a count, and 1000 is enough for all. The slayer needs none
    // here: at most four scales are on the board, below the five it can take.
    const std::vector<Case> cases{
        {"single", [](World& w) { return w.performer.destroySingle(nullptr, 1000, [] {}); }, true},
        {"slayer", [](World& w) { return w.performer.destroySlayer([] {}); }, false},
        {"berserk", [](World& w) { return w.performer.destroyBerserk([] {}); }, false},
    };
    for (const Case& c : cases) {
        World w;
        w.at(0, 0).take(ScaleKind::RED);
        w.at(0, 0).setTrigger(Trigger::CAPTURE_GOAL);
        w.at(2, 0).take(ScaleKind::RED);
        w.at(2, 0).setTrigger(Trigger::COLORED_MINION_GOAL);
        w.at(4, 0).take(ScaleKind::BLUE);
        w.at(4, 0).setVisible(false);
        w.at(6, 0).take(ScaleKind::GREEN);
        w.at(6, 0).setTrigger(Trigger::ROCK_NON_GOAL);
        ASSERT_TRUE(c.run(w)) << c.name;
        // Being invisible or sharing its cell with a rock does not protect a scale. A goal trigger
        // does, but only from the slayer and the berserk.
        std::set<Cell> expected{{4, 0}, {6, 0}};
        if (c.breaksGoals) expected.insert({{0, 0}, {2, 0}});
        EXPECT_EQ(w.chosen(), expected) << c.name;
        ASSERT_TRUE(w.settle());
        for (const Cell& cell : expected) EXPECT_FALSE(w.at(cell.first, cell.second).isTaken()) << c.name;
        EXPECT_EQ(w.at(6, 0).getTrigger(), Trigger::ROCK_NON_GOAL) << "a token stays";
    }
}

TEST(AttackDestructions, SlayerTakesFiveAndBerserkTakesAll) {
    World w;
    w.fill(ScaleKind::PINK);
    std::size_t all = 0;
    w.forEach([&](Hexagon&) { ++all; });
    Counter done;
    ASSERT_TRUE(w.performer.destroySlayer(done.callback()));
    // The choice is five cells, yet the board stays full until the frames have run; only then are
    // five cells found empty.
    EXPECT_EQ(w.chosen().size(), 5u);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isTaken(); }).size(), 5u);
    // Fills the five gaps again, so that the berserk has to choose every cell of the board and not
    // just those the slayer left.
    w.fill(ScaleKind::PINK);
    ASSERT_TRUE(w.performer.destroyBerserk(done.callback()));
    EXPECT_EQ(w.chosen().size(), all);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return h.isTaken(); }).size(), 0u);
    EXPECT_EQ(done.runs, 2);
}

TEST(AttackDestructions, SlayerBreaksItsOwnCellsWhenAnotherChoiceRunsMeanwhile) {
    World w;
    w.fill(ScaleKind::PINK);
    ASSERT_TRUE(w.performer.destroySlayer([] {}));
    // Must be copied now, because the next destruction replaces the performer's list while the
    // slayer's break is still pending. The slayer has to keep cells of its own for that later
    // step.
    const std::set<Cell> slain = w.chosen();
    // Another destruction chooses before the slayer's lock is processed.
    Counter single;
    ASSERT_TRUE(w.performer.destroySingle(nullptr, 1, single.callback()));
    const std::set<Cell> shot = w.chosen();
    ASSERT_TRUE(w.settle());
    // A union and not a sum: the slain scales are still on the board when the single shot chooses,
    // so the shot may pick one of them, leaving five cells broken and not six.
    std::set<Cell> broken = slain;
    broken.insert(shot.begin(), shot.end());
    EXPECT_EQ(w.cellsWhere([](const Hexagon& h) { return !h.isTaken(); }), broken);
}

TEST(AttackDestructions, GravityKeepsScalesThatHoldOthers) {
    // Column 0 of rows 0 to 8, all holding scales: with d = -2 only the top scale (8, 0) carries
    // nothing; an invisible scale above does not hold.
    World w(5, 10, 1);
    w.fill(ScaleKind::RED);
    // A count of 100 would take the whole column if the rule allowed it. Each scale from row 0 to
    // row 6 has a visible one resting on it, so only the top is left.
    w.performer.destroySingleGravity(nullptr, 100, -2, [] {});
    EXPECT_EQ(w.chosen(), (std::set<Cell>{{8, 0}}));
    ASSERT_TRUE(w.settle());
    w.fill(ScaleKind::RED);
    // Hiding (4, 0) frees (2, 0), which now carries nothing that counts. (4, 0) itself still
    // carries the visible (6, 0) and stays, so the choice is rows 2 and 8.
    w.at(4, 0).setVisible(false);
    w.performer.destroySlayerGravity(-2, [] {});
    EXPECT_EQ(w.chosen(), (std::set<Cell>{{2, 0}, {8, 0}}));
    ASSERT_TRUE(w.settle());
    w.fill(ScaleKind::RED);
    w.at(4, 0).setVisible(true);
    // With the direction turned round, each scale hangs from the one above it, and the free end is
    // row 0.
    w.performer.destroySingleGravity(nullptr, 100, +2, [] {});
    EXPECT_EQ(w.chosen(), (std::set<Cell>{{0, 0}}));
}

TEST(AttackDestructions, ATakenItemGoesWithTheBrokenScale) {
    World w;
    Hexagon& cell = w.at(2, 0);
    cell.take(ScaleKind::RED);
    cell.takeItem(tessaria::boards::PlayChainItem::None);
    // Works on the cell directly, without a lock, so the scale is gone as soon as the call
    // returns.
    AttackPerformer::breakScale(cell);
    EXPECT_FALSE(cell.isTaken());
}

// ---- geometry

TEST(AttackGeometry, StartHeightAndColumns) {
    EXPECT_FLOAT_EQ(AttackPerformer::AttackDecoration::computeStartY(100, 400, 0.8f), 530);
    World w;
    tessaria::boards::HexagonSet set;
    // Two cells of the set lie in column 1. The one expected back, (1, 1), was both added first
    // and has the lower row.
    set.add(&w.at(1, 1));
    set.add(&w.at(0, 0));
    set.add(&w.at(3, 1));
    EXPECT_EQ(AttackPerformer::AttackDecoration::getHexInCol(1, set), &w.at(1, 1));
    EXPECT_EQ(AttackPerformer::AttackDecoration::getHexInCol(0, set), &w.at(0, 0));
    // A column without a cell gives a pointer to a none-object, not a null pointer, so the result
    // can be asked isNone() directly.
    EXPECT_TRUE(AttackPerformer::AttackDecoration::getHexInCol(4, set)->isNone());
}

} // namespace
