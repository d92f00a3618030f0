// The blade at the pointer: which cell it marks in gold, how its embers flare, where it stands,
// and that taking it away is safe at any time.

#include "platform/app/Input.h"
#include "platform/gfx/RecordingRenderBackend.h"
#include "platform/gfx/Viewport.h"
#include "platform/scene/Stage.h"
#include "series/boards/BoardFixture.h"
#include "series/powers/BanditBladeSFX.h"
#include "series/views/BoardView.h"
#include "series/views/SFX.h"
#include "series/views/ShaderActorDraw.h"
#include "series/views/PointerBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace viewstest;
using tessaria::boards::Board;
using tessaria::boards::Hexagon;
using tessaria::powers::BanditBladeSFX;
using tessaria::views::BoardView;
using tessaria::views::SFX;

// Puts a real blade on a small board and watches it through the cells' overlays, the layer's
// children and the positions of its two effects. A test moves the pointer, calls activateSFX once
// and then update for each frame it wants; marks and flare are read after an update, and cancelSFX
// ends the effect. The bases are built before the members, so the world is ready when the effects
// are created from it.
struct Blade : ::testing::Test, PointerBoard {
    SFX sfx{world.context};
    tessaria::actors::Layer layer;
    BanditBladeSFX blade;

    void SetUp() override {
        setUpBoard();
        stage.getRoot().addActor(layer);
        sfx.registerEffect(SFX::ID::BLADE, world.image("blade", 90, 180));
        sfx.registerEffect(SFX::ID::BLADE_ACTIVATED, world.burst("embers"));
        // Three cells in one column serve the tests: two plain scales to move between, and one
        // scale under a star that must not be marked.
        board.getHexagon(4, 2)->take(ScaleKind::RED);
        board.getHexagon(6, 2)->take(ScaleKind::BLUE);
        board.getHexagon(8, 2)->take(ScaleKind::GREEN);
        board.getHexagon(8, 2)->setTrigger(Trigger::STAR);
        blade.attach(layer);
        blade.attach(view);
        blade.attach(sfx);
    }
    // The layer is a member and dies before the stage in the base, so the stage lets go of it
    // first.
    void TearDown() override { stage.getRoot().clearChildren(); }

    // Both the draw and the colour must match. The draw is a shared instance, so comparing
    // addresses is enough.
    bool gold(const Hexagon* cell) {
        const HexagonView* v = HexagonView::of(cell);
        return &v->getOverlayDraw() == &tessaria::views::ShaderActorDrawSimple::INSTANCE &&
               v->getOverlayColor() == platform::gfx::Color::GOLD;
    }
    int goldCells() {
        int count = 0;
        for (const Hexagon* cell : board.getAllHexagons()) count += gold(cell) ? 1 : 0;
        return count;
    }
    // Valid only between activateSFX and cancelSFX, since the particles are null after a cancel.
    float particleScale() {
        return dynamic_cast<zoltra::widgets::SuperParticlesBase&>(blade.getBladeParticles()->actor()).getScaleFactor();
    }
};

TEST_F(Blade, OnlyACellWithAScaleAndNoTokenTurnsGoldAndTheEmbersFlareOverIt) {
    struct Case {
        const char* what;
        int row, col;
        bool onBoard, marked;
        float scale;
    };
    const std::vector<Case> cases{
        {"a scale without a token", 4, 2, true, true, BanditBladeSFX::PARTICLES_ON_TARGET},
        {"an empty cell", 2, 4, true, false, BanditBladeSFX::PARTICLES_IDLE},
        {"a scale under a token", 8, 2, true, false, BanditBladeSFX::PARTICLES_IDLE},
        {"off the board", 0, 0, false, false, BanditBladeSFX::PARTICLES_IDLE},
    };
    // Each case starts with the red scale marked. The later cases thus prove that the old mark
    // goes, and the first that a mark survives a second update on the same cell.
    for (const Case& c : cases) {
        pointAt(board.getHexagon(4, 2));
        blade.activateSFX();
        blade.update(); // a mark from before, to be cleared
        if (c.onBoard) pointAt(board.getHexagon(c.row, c.col));
        else pointAtScreen(1900, 10);
        blade.update();
        EXPECT_EQ(goldCells(), c.marked ? 1 : 0) << c.what;
        // Off the board, the row and column of the case are mere fillers, so only the total count
        // is checked.
        if (c.onBoard) {
            EXPECT_EQ(gold(board.getHexagon(c.row, c.col)), c.marked) << c.what;
        }
        EXPECT_FLOAT_EQ(particleScale(), c.scale) << c.what;
        blade.cancelSFX();
        // No update runs in between: the cancel itself has to clear the mark.
        EXPECT_EQ(goldCells(), 0) << c.what;
    }
}

TEST_F(Blade, MovingFromOneScaleToAnotherClearsTheFirstMark) {
    const Hexagon* a = board.getHexagon(4, 2);
    const Hexagon* b = board.getHexagon(6, 2);
    pointAt(a);
    blade.activateSFX();
    blade.update();
    ASSERT_TRUE(gold(a));
    pointAt(b);
    blade.update();
    EXPECT_FALSE(gold(a));
    EXPECT_TRUE(gold(b));
    EXPECT_EQ(&blade.getLastHoverHexagon(), b);
    // The cell left behind returns to the neutral draw and to white; merely not being gold would
    // not be enough.
    EXPECT_EQ(&HexagonView::of(a)->getOverlayDraw(), &tessaria::views::ShaderActorDraw::NONE);
    EXPECT_EQ(HexagonView::of(a)->getOverlayColor(), platform::gfx::Color::WHITE);
}

TEST_F(Blade, TakingTheBladeAwayIsSafeBeforeAndTwiceAndLeavesNothingBehind) {
    blade.cancelSFX(); // never shown
    EXPECT_FALSE(blade.isActive());
    EXPECT_TRUE(layer.getChildren().empty());
    pointAt(board.getHexagon(4, 2));
    blade.activateSFX();
    blade.update();
    // One child is the blade's image, the other its embers.
    EXPECT_EQ(layer.getChildren().size(), 2u);
    blade.cancelSFX();
    blade.cancelSFX();
    EXPECT_FALSE(blade.isActive());
    EXPECT_EQ(blade.getBladeParticles(), nullptr);
    EXPECT_TRUE(layer.getChildren().empty()) << "both effects went back to their pools";
    EXPECT_EQ(goldCells(), 0);
    // The pointer still rests on the red scale, so an update that ignored the cancelled state
    // would mark it again.
    blade.update(); // after the cancel: nothing comes back
    EXPECT_TRUE(layer.getChildren().empty());
    EXPECT_EQ(goldCells(), 0);
}

TEST_F(Blade, TheBladeStandsCentredOnThePointerAndTheEmbersAtIt) {
    pointAtScreen(700, 500);
    blade.activateSFX();
    const platform::gfx::Vector2 at = stage.screenToStageCoordinates({700, 500});
    // The reference is kept across the later update, so the test also shows that the same actor is
    // moved, not replaced.
    platform::scene::Actor& image = blade.getBlade()->actor();
    // Across, the middle of the image sits on the pointer; upwards, its y does, without any
    // centring.
    EXPECT_FLOAT_EQ(image.getX() + image.getWidth() / 2, at.x);
    EXPECT_FLOAT_EQ(image.getY(), at.y);
    EXPECT_FLOAT_EQ(blade.getBladeParticles()->actor().getX(), at.x);
    EXPECT_FLOAT_EQ(blade.getBladeParticles()->actor().getY(), at.y);
    EXPECT_FLOAT_EQ(particleScale(), BanditBladeSFX::PARTICLES_IDLE);
    // The pointer moves on: the blade follows once a frame.
    pointAtScreen(900, 300);
    blade.update();
    const platform::gfx::Vector2 next = stage.screenToStageCoordinates({900, 300});
    EXPECT_FLOAT_EQ(image.getX() + image.getWidth() / 2, next.x);
    EXPECT_FLOAT_EQ(image.getY(), next.y);
    // Drawn, the blade is the image it was given.
    const std::vector<std::string> drawn = world.draw(layer);
    // The draw list names images as they were registered in SetUp, hence the search for "blade".
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "blade"), drawn.end());
}

} // namespace
