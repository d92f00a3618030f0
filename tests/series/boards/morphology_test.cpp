// Chain shapes: link codes, rotation, the full set of shapes and what a shape allows on the board.

#include "BoardFixture.h"

namespace tessaria::boards {
namespace {

using testing::BoardTest;
using testing::fixedChain;
using RowCol = PlayChainMorphology::RowCol;

TEST(Morphology, EachCodeStepsToItsNeighbourAndNonStepsStayPut) {
    struct Case {
        int code;
        int row;
        int col;
    };
    // From (4, 2), code 0 adds two rows and code 4 takes two away, while the odd codes move one
    // row and one column, so 1 gives (5, 3). Codes 2 and 6, like the out-of-range 8 and -1, leave
    // the pair as it was and do not throw.
    for (const Case c : {Case{0, 6, 2}, Case{1, 5, 3}, Case{2, 4, 2}, Case{3, 3, 3}, Case{4, 2, 2}, Case{5, 3, 1},
                         Case{6, 4, 2}, Case{7, 5, 1}, Case{8, 4, 2}, Case{-1, 4, 2}}) {
        RowCol at(4, 2);
        PlayChainMorphology::transformRowCol(c.code, at);
        EXPECT_EQ(at, RowCol(c.row, c.col)) << "code " << c.code;
    }
}

TEST(Morphology, ReverseAndRotatedLinks) {
    const int links[] = {1, 3};
    const PlayChainMorphology shape(links);
    EXPECT_EQ(shape.getLeftLink(0, 1), 1);
    // The right link is the same step seen from the far slot: code 1 goes (+1, +1), so its reverse
    // is 5, (-1, -1).
    EXPECT_EQ(shape.getRightLink(0, 1), 5);
    const int straight[] = {0, 0};
    // Rotation turns every link to the next code that really steps, and 7 wraps round to 0.
    EXPECT_EQ(PlayChainMorphology(straight).getRotated(), (std::vector<int>{1, 1}));
    const int last[] = {7};
    EXPECT_EQ(PlayChainMorphology(last).getRotated(), (std::vector<int>{0}));
    EXPECT_EQ(shape.toString(), "[1, 3]");
}

TEST(Morphology, BadCodesIndexesAndSizesAreRefusedAlways) {
    // Three slots are joined by two links, 0 and 1, so link 2 is already out of range. A link can
    // be asked for only between adjacent slots: 0 and 2 both exist, yet the pair is an invalid
    // argument.
    PlayChainMorphology shape(3);
    EXPECT_THROW(shape.set(2, 0), std::out_of_range);
    EXPECT_THROW(shape.set(0, 8), std::out_of_range);
    EXPECT_THROW(shape.getLeftLink(0, 2), std::invalid_argument);
    EXPECT_THROW(shape.getLeftLink(2, 3), std::out_of_range);
    EXPECT_THROW(PlayChainMorphology(1), std::length_error);
    EXPECT_TRUE(PlayChainMorphology::createLinearHorizontal(4).isCompatible(std::vector<int>{2, 2, 2}));
}

TEST(Morphology, DefaultIsRecognisedByIdentityNotByItsLinks) {
    const int zero[] = {0};
    const PlayChainMorphology lookalike(zero);
    EXPECT_TRUE(lookalike.isCompatible(PlayChainMorphology::DEFAULT.getLinks()));
    // Equal links do not make a shape the default one. Code that needs to know compares addresses,
    // so a copy of DEFAULT would be treated as an ordinary shape.
    EXPECT_NE(&lookalike, &PlayChainMorphology::DEFAULT);
}

TEST(FullSet, HoldsEverySelfAvoidingShapeInCodeOrder) {
    PlayChainMorphology::FullSet set;
    set.form(3);
    const auto& shapes = set.get();
    // Six stepping codes, each followed by any but its reverse, give 6 * 5 = 30. A third link
    // gives 30 * 5 = 150, less the 12 that close a triangle, which leaves 138.
    ASSERT_EQ(shapes.size(), 30u);
    const std::vector<std::vector<int>> first{{0, 0}, {0, 1}, {0, 3}, {0, 5}, {0, 7}, {1, 0}};
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(shapes[i].isCompatible(first[i])) << i;
    EXPECT_TRUE(shapes.back().isCompatible(std::vector<int>{7, 7}));
    set.form(4);
    EXPECT_EQ(set.get().size(), 138u);
    set.form(5);
    EXPECT_EQ(set.get().size(), 618u);
}

TEST(FullSet, RotatingAShapeSixTimesGivesItBack) {
    PlayChainMorphology::FullSet set;
    set.form(4);
    for (const PlayChainMorphology& shape : set.get()) {
        const PlayChainMorphology* current = &shape;
        for (int turn = 0; turn < 6; ++turn) {
            // find answers with the set's own object, or null, so the last check can compare
            // addresses. The null check must be fatal because the next turn dereferences the
            // result.
            current = set.find(current->getRotated());
            ASSERT_NE(current, nullptr) << shape.toString();
        }
        EXPECT_EQ(current, &shape);
    }
    EXPECT_EQ(set.find(std::vector<int>{0, 4, 0}), nullptr); // steps straight back: no shape
}

class ShapeOnBoardTest : public BoardTest {};

TEST_F(ShapeOnBoardTest, AStraightShapeAcceptsOnlyTheCellsAlongIt) {
    const int upward[] = {0, 0};
    const PlayChainMorphology straightUp(upward);
    Board board(context, 7, 3);
    auto chain = fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN}, {}, &straightUp);
    board.set(*chain);
    board.play(cell(board, 0, 0));
    // Link 0 leads from (0, 0) to (2, 0) alone; (1, 1) is a neighbour too, but it lies off the
    // shape.
    EXPECT_TRUE(board.canPlayOn(&cell(board, 2, 0)));
    EXPECT_FALSE(board.canPlayOn(&cell(board, 1, 1)));
    board.play(cell(board, 2, 0));
    EXPECT_TRUE(board.canPlayOn(&cell(board, 4, 0)));
    EXPECT_FALSE(board.canPlayOn(&cell(board, 3, 1)));
    EXPECT_EQ(board.getAdjacentHexagons().size(), 1u);
}

} // namespace
} // namespace tessaria::boards
