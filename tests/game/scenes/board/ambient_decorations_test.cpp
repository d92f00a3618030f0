// The chapters' ambient decorations as tables: particles per chapter, the pit dressed as chapter
// 13, and the butterflies' flight times in.
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/DecoratorSceneBoard.h"

#include <gtest/gtest.h>

using tessaria6::scenes::AmbientDecorations;
using tessaria6::scenes::DecoratorSceneBoard;

TEST(DecoratorSceneBoard, ParticlesPerChapterWithThePitAsChapterThirteen) {
    const std::vector<std::pair<int, int>> cases{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 1}, {6, 1}, {7, 5}, {8, 1},
                                                 {9, 1}, {10, 1}, {11, 3}, {12, 3}, {13, 2}};
    for (const auto& [chapter, count] : cases) EXPECT_EQ(DecoratorSceneBoard::particleCount(chapter), count) << chapter;
    // The pit's number has to go through decorationChapter before it is used for a lookup; 100
    // becomes 13, which has 2 particles.
    EXPECT_EQ(DecoratorSceneBoard::decorationChapter(100), 13);
    EXPECT_EQ(DecoratorSceneBoard::particleCount(DecoratorSceneBoard::decorationChapter(100)), 2);
    // Other numbers pass through unchanged, and their count is -1 instead of 0, which keeps an
    // unknown chapter distinct from one without particles.
    for (int outside : {0, 14, 15, 20, 99, 101, -1}) {
        EXPECT_EQ(DecoratorSceneBoard::decorationChapter(outside), outside);
        EXPECT_EQ(DecoratorSceneBoard::particleCount(outside), -1) << outside;
    }
    EXPECT_EQ(DecoratorSceneBoard::stageName(13), "board-ambient13.json");
    EXPECT_EQ(DecoratorSceneBoard::particleName(5), "partAmbient5");
}

TEST(AmbientDecorations, AButterflyFliesInFastOnlyToAPerchRightOfTheLimit) {
    // The limit itself still gives the slow time: 300 takes 25, and only a position beyond it,
    // such as 300.5, takes 15. The fast time depends on the first argument (15, 22 or 20), while
    // the slow one is 25 for all three.
    EXPECT_EQ(AmbientDecorations::flightIn(0, 300), 25);
    EXPECT_EQ(AmbientDecorations::flightIn(0, 300.5f), 15);
    EXPECT_EQ(AmbientDecorations::flightIn(1, 301), 22);
    EXPECT_EQ(AmbientDecorations::flightIn(1, 299), 25);
    EXPECT_EQ(AmbientDecorations::flightIn(2, 1700), 20);
    EXPECT_EQ(AmbientDecorations::flightIn(2, 0), 25);
}
