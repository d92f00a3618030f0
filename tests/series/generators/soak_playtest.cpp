// A seeded soak: random boards carrying one generator of every kind, turn after turn, the
// generators acting from the last to the first as the turn controller makes them. After every
// generator step the board must still be whole: no cell outside the grid, no token overwritten,
// the counts of tokens and scales changed exactly as the generator's kind allows. The debug trees
// take a couple of thousand steps, the play tree five hundred times more (scripts/soak more still).

#include "GeneratorFixture.h"
#include "PlayCount.h"
#include "series/generators/GeneratorCollectionLoop.h"
#include "series/generators/GeneratorFall.h"
#include "series/generators/GeneratorFlood.h"
#include "series/generators/GeneratorPlayChain6.h"
#include "series/generators/GeneratorType.h"

#include <algorithm>
#include <array>
#include <map>

namespace tessaria::generators {
namespace {

using namespace testing;
using Type = boards::PlayChainDescription::Type;

// A level is thrown away after this many turns, so the step budget is spread over many random
// boards instead of wearing one down.
constexpr int TURNS_PER_BOARD = 10;

// Tokens that may lie on a cell with or without a scale. CAPTURE_GOAL is missing because
// expectWhole demands a scale under it; randomLevel hands it out separately, to taken cells only.
constexpr std::array<Trigger, 9> LOOSE_TOKENS{Trigger::KEY,        Trigger::BLOCK,      Trigger::CHEST,
                                              Trigger::COVER_GOAL, Trigger::SKULL_GOAL, Trigger::ROCK_NON_GOAL,
                                              Trigger::FLOWER_GOAL, Trigger::STAR,      Trigger::COLORED_MINION_GOAL};

// What the board holds, counted.
struct Census {
    int cells = 0;
    int scales = 0;
    // Maps are compared whole, and an entry of zero is not equal to a missing one. Entries are
    // therefore created only by counting a token, never for a token that is absent.
    std::map<int, int> tokens; // by token ordinal, DEFAULT left out

    static Census of(const Board& board) {
        Census census;
        for (const Hexagon* h : board.getAllHexagons()) census.add(*h);
        return census;
    }
    // Takes a single cell so that copies kept outside the board can be added to a census too, as
    // the flood check does.
    void add(const Hexagon& h) {
        ++cells;
        scales += h.isTaken() ? 1 : 0;
        if (h.getTrigger() != Trigger::DEFAULT) ++tokens[h.getTrigger().ordinal()];
    }
    int count(Trigger token) const {
        const auto it = tokens.find(token.ordinal());
        return it == tokens.end() ? 0 : it->second;
    }
};

class SoakTest : public GeneratorTest {
protected:
    // The seed is fixed, so an added, removed or reordered draw changes the boards that follow it.
    platform::Random dice{20240611};

    // Generators and types run in parallel: index i in both is the same generator. The board and
    // the chain are handed out by reference, and holding them by pointer keeps their addresses
    // when a Level is returned. Members die in reverse order, so the generators go before the
    // chain and the board they were attached to.
    struct Level {
        std::unique_ptr<Board> board;
        std::unique_ptr<boards::PlayChain> chain;
        std::vector<std::unique_ptr<Generator>> generators;
        std::vector<GeneratorType> types;
    };

    // The order of steps matters: the chain exists before the board and the generators are tied to
    // it, holes are cut before cells are filled, and scales are laid before tokens because the
    // choice of token depends on them.
    Level randomLevel() {
        Level level;
        const int rows = dice.nextInt(4, 16);
        const int cols = dice.nextInt(2, 10);
        level.board = std::make_unique<Board>(context, rows, cols);
        level.chain = chainOf(Type::VALUES[static_cast<std::size_t>(dice.nextInt(Type::SIZE))]);
        Board& board = *level.board;
        board.set(*level.chain);
        // About one column in seven is removed whole, which gives the generators gaps to cope
        // with. A lookup there yields null, hence the null checks further down.
        for (int col = 0; col < cols; ++col)
            if (dice.nextInt(7) == 0)
                for (int row = 0; row < rows; ++row) board.getCells().deleteHexagon(row, col);
        const auto colours = level.chain->getGenerator().getType().getAvailableScaleKinds();
        for (Hexagon* h : board.getAllHexagons()) {
            // A hidden cell stays on the board and can still receive a scale and a token below;
            // only the flood check treats it differently.
            if (dice.nextInt(12) == 0) h->setVisible(false);
            if (dice.nextInt(2) == 0)
                h->take(colours[static_cast<std::size_t>(dice.nextInt(static_cast<int>(colours.size())))]);
            // One cell in six gets a token. Half the cells are taken, and half of those choose a
            // capture token, so about 1 in 24 cells carries a capture token and 1 in 8 a loose
            // one.
            if (dice.nextInt(6) == 0)
                h->setTrigger(h->isTaken() && dice.nextInt(2) == 0
                                  ? Trigger::CAPTURE_GOAL
                                  : LOOSE_TOKENS[static_cast<std::size_t>(dice.nextInt(LOOSE_TOKENS.size()))]);
        }
        // The shuffled order is the order of adding, and the test runs it backwards, so each level
        // lets the kinds act on each other's results in a different sequence.
        std::vector<GeneratorType> kinds(GeneratorType::VALUES.begin(), GeneratorType::VALUES.end());
        dice.shuffle(kinds);
        for (const GeneratorType type : kinds) addGenerator(level, type);
        return level;
    }

    void addGenerator(Level& level, GeneratorType type) {
        Board& board = *level.board;
        std::unique_ptr<Generator> generator = type.create(decorations);
        board.addGenerator(*generator);
        constexpr std::array<float, 4> chances{0.0f, 0.3f, 0.7f, 1.0f};
        // Chances of 0 and 1 are among the four so that both extremes are played. Braced values
        // are evaluated left to right, which keeps the order of the draws fixed.
        generator->getSettings() = {dice.nextInt(0, 6), chances[static_cast<std::size_t>(dice.nextInt(4))],
                                    dice.nextInt(0, 4), false};
        // A loop works on cells it is given. The three single cells may repeat ones from the row
        // or column, or be null where the board has no cell.
        if (auto* loop = dynamic_cast<GeneratorCollectionLoop*>(generator.get())) {
            loop->addRow(dice.nextInt(board.getRows()));
            loop->addColumn(dice.nextInt(board.getCols()));
            for (int i = 0; i < 3; ++i) loop->add(board.getHexagon(dice.nextInt(board.getRows()), dice.nextInt(board.getCols())));
        }
        if (auto* flood = dynamic_cast<GeneratorFlood*>(generator.get())) flood->attach(*level.chain);
        if (auto* flowers = dynamic_cast<GeneratorPlayChain6*>(generator.get())) flowers->attach(*level.chain);
        // Only the owning pointer moves; the generator the board was given above stays at its
        // address.
        level.generators.push_back(std::move(generator));
        level.types.push_back(type);
    }

    // What a player's turn does to the board between two generator steps: some scales are
    // conquered (with the capture tokens on them), some tokens go, and the next chain is dealt.
    void play(Level& level) {
        for (Hexagon* h : level.board->getAllHexagons()) {
            if (h->isTaken() && dice.nextInt(8) == 0) {
                // The capture token goes before its scale is released, since a capture token on an
                // empty cell would fail expectWhole at the next step. For the same reason the
                // random removal below passes capture tokens over.
                if (h->getTrigger() == Trigger::CAPTURE_GOAL) h->removeTrigger();
                h->release();
            }
            if (h->getTrigger() != Trigger::DEFAULT && h->getTrigger() != Trigger::CAPTURE_GOAL && dice.nextInt(10) == 0)
                h->removeTrigger();
        }
        // The rest of the chain is played into a throwaway cell, so finishing it leaves the board
        // as it is.
        Hexagon somewhere;
        while (!level.chain->isPlayCompleted()) level.chain->play(somewhere);
        // A flower asked for by a generator is looked for in the chain dealt here, which is why
        // the test counts flowers only after play.
        level.chain->nextChain();
    }

    // Checks the grid and the flat list against each other. Equal counts alone would miss a cell
    // filed under the wrong position, so each listed cell is also looked up by its own row and
    // column.
    static void expectWhole(const Board& board, const std::string& where) {
        int present = 0;
        for (int row = 0; row < board.getRows(); ++row)
            for (int col = 0; col < board.getCols(); ++col) present += board.getHexagon(row, col) ? 1 : 0;
        EXPECT_EQ(present, static_cast<int>(board.getAllHexagons().size())) << where;
        for (const Hexagon* h : board.getAllHexagons()) {
            EXPECT_TRUE(h->getRow() >= 0 && h->getRow() < board.getRows() && h->getCol() >= 0 &&
                        h->getCol() < board.getCols() && boards::Cells::isCellPosition(h->getRow(), h->getCol()))
                << where << ": " << h->toString();
            EXPECT_EQ(board.getHexagon(h->getRow(), h->getCol()), h) << where;
            // A capture token marks a scale; a move would otherwise leave it behind.
            if (h->getTrigger() == Trigger::CAPTURE_GOAL) {
                EXPECT_TRUE(h->isTaken()) << where << ": " << h->toString();
            }
        }
    }

    // The census after one step, against the census before it and what the kind allows.
    static void expectChange(GeneratorType type, const Generator& generator, const Board& board, bool acted,
                             const Census& before, const std::string& where) {
        const Census after = Census::of(board);
        EXPECT_EQ(after.cells, before.cells) << where;
        if (!acted) {
            EXPECT_EQ(after.scales, before.scales) << where;
            EXPECT_EQ(after.tokens, before.tokens) << where;
            return;
        }
        if (type == GeneratorType::Coins || type == GeneratorType::Skulls || type == GeneratorType::RocksNonGoal) {
            const Trigger token = static_cast<const GeneratorFall&>(generator).getTrigger();
            Census expected = before;
            // Exactly one token more, of the generator's own sort: two become three, and a missing
            // entry starts at zero and becomes one. Comparing the whole map also shows any other
            // token lost on the way.
            ++expected.tokens[token.ordinal()];
            EXPECT_EQ(after.tokens, expected.tokens) << where;
            if (type == GeneratorType::RocksNonGoal) {
                // A rock may cost the board one scale; the other falling tokens must leave the
                // scales alone.
                EXPECT_TRUE(after.scales == before.scales || after.scales == before.scales - 1) << where;
            } else {
                EXPECT_EQ(after.scales, before.scales) << where;
            }
        } else if (type == GeneratorType::Flood || type == GeneratorType::FloodMinion) {
            // What left the board is kept in the overflow copies; each column with a visible cell
            // got one new scale.
            const auto& overflow = static_cast<const GeneratorFlood&>(generator).getOverflowHexagons();
            // Balances the flood's books. With 20 scales before, 6 columns with a visible cell and
            // 2 scales pushed out, the board holds 24 afterwards; the 2 copies bring it to 26,
            // which is 20 + 6. The copies raise the cell count as well, so only tokens and scales
            // are compared.
            Census kept = after;
            for (const Hexagon* copy : overflow) {
                kept.add(*copy);
                EXPECT_TRUE(board.getHexagon(copy->getRow(), copy->getCol())) << where << ": " << copy->toString();
            }
            int filled = 0;
            for (int col = 0; col < board.getCols(); ++col) {
                bool visible = false;
                for (int row = 0; row < board.getRows(); ++row) {
                    const Hexagon* h = board.getHexagon(row, col);
                    visible = visible || (h && h->isVisible());
                }
                filled += visible ? 1 : 0;
            }
            EXPECT_EQ(kept.tokens, before.tokens) << where;
            EXPECT_EQ(kept.scales, before.scales + filled) << where;
        } else {
            // Loops and movements only move content; flowers go into the chain.
            EXPECT_EQ(after.scales, before.scales) << where;
            EXPECT_EQ(after.tokens, before.tokens) << where;
        }
    }
};

TEST_F(SoakTest, GeneratorStepsTurnAfterTurnLeaveEveryBoardWhole) {
    const long long STEPS = playtests::count(2'000, 1'000'000);
    long long steps = 0;
    long long actedSteps = 0;
    std::map<int, int> actedByKind;
    // All three loops test the budget, so the run stops in mid-turn if need be and ends on exactly
    // STEPS.
    for (int levelNumber = 0; steps < STEPS; ++levelNumber) {
        Level level = randomLevel();
        Board& board = *level.board;
        for (int turnNumber = 0; turnNumber < TURNS_PER_BOARD && steps < STEPS; ++turnNumber) {
            bool flowerAsked = false;
            for (int i = static_cast<int>(level.generators.size()) - 1; i >= 0 && steps < STEPS; --i) {
                Generator& generator = *level.generators[static_cast<std::size_t>(i)];
                const GeneratorType type = level.types[static_cast<std::size_t>(i)];
                const std::string where = "level " + std::to_string(levelNumber) + " turn " +
                                          std::to_string(turnNumber) + " " + std::string(type.name());
                // Counted anew before each step, so a difference belongs to one generator alone.
                const Census before = Census::of(board);
                const Turn t = turn(generator);
                ++steps;
                EXPECT_EQ(t.completed, t.acted ? 1 : 0) << where;
                // Flowers report completion before the call returns; the other kinds do so only
                // afterwards.
                EXPECT_EQ(t.completedInCall, type == GeneratorType::Flowers ? t.completed : 0) << where;
                expectWhole(board, where);
                expectChange(type, generator, board, t.acted, before, where);
                if (t.acted) {
                    ++actedSteps;
                    ++actedByKind[type.ordinal()];
                    flowerAsked = flowerAsked || type == GeneratorType::Flowers;
                    board.checkForGameLost();
                    // One branch is a temporary, so the result is a copy of the list, which the
                    // reference keeps alive to the end of the block.
                    const auto& overflow = type == GeneratorType::Flood || type == GeneratorType::FloodMinion
                                               ? static_cast<GeneratorFlood&>(generator).getOverflowHexagons()
                                               : std::vector<Hexagon*>{};
                    if (!overflow.empty()) {
                        EXPECT_EQ(board.getLostCondition(), Board::LostCondition::FLOODED) << where;
                    }
                }
                // EXPECT does not stop a test. Leaving at the first bad step keeps later steps
                // from piling up failures caused by the same broken board.
                if (::testing::Test::HasFailure()) return;
            }
            play(level);
            if (flowerAsked) {
                int flowers = 0;
                for (int slot = 0; slot < level.chain->getChainSize(); ++slot)
                    flowers += level.chain->getTrigger(slot) == Trigger::FLOWER_GOAL ? 1 : 0;
                EXPECT_EQ(flowers, 1) << "level " << levelNumber << " turn " << turnNumber;
            }
        }
        board.dispose();
    }
    EXPECT_EQ(steps, STEPS);
    // Every kind that can act did, more than once.
    for (const GeneratorType type : GeneratorType::VALUES)
        if (type != GeneratorType::None) {
            // A kind that never acted has no entry; the lookup creates it as 0, and the check
            // fails with the kind's name.
            EXPECT_GT(actedByKind[type.ordinal()], 5) << type.name();
        }
    // Guards against a soak that mostly idles: of 2,000 steps, more than 400 must have acted.
    EXPECT_GT(actedSteps, STEPS / 5);
}

} // namespace
} // namespace tessaria::generators
