// Pieces: the column of queued pieces in the chain view, the pattern a piece is laid out in, and
// the placement preview's particles held on locks.

#include "PointerBoard.h"
#include "ViewsFixture.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/views/MorphologyHighlight.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/SFX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace viewstest;
using tessaria::boards::PlayChain;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::PlayChainMorphology;
using tessaria::views::MorphologyHighlightOnBoard;
using tessaria::views::PlayChainViewMorphology;
using tessaria::views::SFX;
using tessaria::boards::PlayChainGenerator;
using D = HexagonView::Dimensions;

// A lock table that counts, runs continuations when asked, and tells what was released.
struct CountingLocks final : tessaria::views::LockTable {
    // Holds per lock. An id leaves this map once process() has finished with it.
    std::map<int, int> counts;
    std::map<int, std::function<void()>> continuations;
    // Releases are tallied apart from the counts and stay after process() erases a lock, so a test
    // can still ask how often each one was released.
    std::map<int, int> releases;
    int next = 0;
    // Ids run 0, 1, 2 and are not reused. A new lock starts at zero holds, so it must be captured
    // before the next process(), which would otherwise end it at once.
    int obtain() override {
        counts[next] = 0;
        return next++;
    }
    void attach(int id, std::function<void()> c) override { continuations[id] = std::move(c); }
    void capture(int id) override { ++counts[id]; }
    // Releasing only counts; the continuation waits for process(). Nothing stops the count at
    // zero, so a second release shows up as -1 here and as 2 in releases.
    void release(int id) override {
        --counts[id];
        ++releases[id];
    }
    void process() {
        for (auto it = counts.begin(); it != counts.end();) {
            if (it->second <= 0) {
                // Indexing adds an empty function for a lock that was given no continuation, and
                // an empty function tests false, so such a lock is simply dropped.
                if (continuations[it->first]) continuations[it->first]();
                // The continuation has run before its lock is erased. erase returns the following
                // entry, which is why only the other branch advances the iterator.
                it = counts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// The fixture deals pieces of four cells from a random feed, so the tests on it compare positions
// and counts with the entries themselves and not with fixed shapes.
struct PiecesTest : ::testing::Test {
    ViewsWorld world;
    // The chain is made in SetUp, once the cell settings are filled in. Declared after world, it
    // is destroyed before it.
    std::unique_ptr<PlayChain> chain;

    void SetUp() override {
        world.fillCellSettings();
        chain = std::make_unique<PlayChain>(PlayChainGenerator::create(
            PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_4_FROM_5, PlayChainDescription::Feed::RANDOM,
                                 PlayChainDescription::Morphology::FULL_PREALLOC_4),
            world.board));
    }
    // Time passes in steps of 0.01 and not in one jump, so 0.4 seconds makes about forty calls.
    // Rounding in the float sum can add or drop a step, so checks should not sit exactly on the
    // end of a movement.
    void run(platform::scene::Actor& actor, float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) actor.act(0.01f);
    }
};

TEST_F(PiecesTest, TheQueuedPiecesStandInAColumnAndMoveUpAtADeal) {
    PlayChainViewMorphology view(world.context);
    view.attach(*chain);
    const auto& entries = view.getEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FLOAT_EQ(entries[0]->getY(), 0);
    // The column runs downwards: each entry stands its own height and a gap of 30 below the one
    // before. With entries 100 high the places would be 0, -130 and -260.
    EXPECT_FLOAT_EQ(entries[1]->getY(), -(entries[1]->getHeight() + 30));
    EXPECT_FLOAT_EQ(entries[2]->getY(), entries[1]->getY() - (entries[2]->getHeight() + 30));
    auto& piece = view.getCurrentPlayChainPlaceholder();
    // Before the first deal the current piece sits directly on the first entry, without the gap of
    // 30 that it has after a deal.
    EXPECT_FLOAT_EQ(piece.getY(), entries[0]->getHeight());
    EXPECT_EQ(view.getCancelScaleView(), nullptr);

    chain->nextChain();
    // At 0.4 seconds the current piece stands at 0, the first entry's place. By 0.9 it has risen
    // above that entry, gap included, and the first entry is at 0 again.
    run(view, 0.4f);
    EXPECT_FLOAT_EQ(piece.getY(), 0);
    run(view, 0.5f);
    EXPECT_FLOAT_EQ(piece.getY(), entries[0]->getHeight() + 30);
    EXPECT_FLOAT_EQ(entries[0]->getY(), 0);
    // Every cell of the current piece shows the chain's colour for its slot.
    for (std::size_t i = 0; i < piece.getHexagonViews().size(); ++i)
        EXPECT_EQ(piece.getHexagonViews()[i]->getHexagon()->getScaleKind(), chain->getScaleKind(static_cast<int>(i)));
    EXPECT_EQ(view.getNextScaleView(), entries[0]->getHexagonViews()[0]);
}

TEST_F(PiecesTest, APieceIsLaidOutAlongItsLinksFromTheSmallestCorner) {
    tessaria::views::PlayChainViewMorphologyEntry entry(world.context);
    // Three links join four cells. Link 0 adds (2, 0), link 1 adds (1, 1) and link 3 adds (-1, 1).
    const PlayChainMorphology shape(std::vector<int>{0, 1, 3});
    entry.attach(shape, 4, [](int) { return ScaleKind::RED; });
    const auto& v = entry.getHexagonViews();
    // (0, 0) → (2, 0) → (3, 1) → (2, 2), shifted so that the smallest corner is (0, 0).
    EXPECT_FLOAT_EQ(v[0]->getX(), 0);
    EXPECT_FLOAT_EQ(v[0]->getY(), 0);
    // The first number of each pair counts half heights along y and the second counts columns
    // along x. The second cell, (2, 0), is thus two half heights up in column 0, and the third,
    // (3, 1), is in column 1.
    EXPECT_FLOAT_EQ(v[1]->getY(), 2 * D::boxHeightDiv2);
    EXPECT_FLOAT_EQ(v[2]->getX(), D::boxWidth + D::tw);
    EXPECT_FLOAT_EQ(v[3]->getX(), 2 * (D::boxWidth + D::tw));
    // The size reaches from the smallest corner to the far edge of the farthest cell on each axis:
    // column 2 comes from the last cell, half height 3 from the third, and one full cell is added
    // to each.
    EXPECT_FLOAT_EQ(entry.getWidth(), 2 * (D::boxWidth + D::tw) + D::width);
    EXPECT_FLOAT_EQ(entry.getHeight(), 3 * D::boxHeightDiv2 + D::height);
}

TEST_F(PiecesTest, ThePreviewsParticlesLiveOnLocksThatAreReleasedOnce) {
    chain->nextChain();
    CountingLocks locks;
    SFX sfx(world.context);
    for (SFX::ID id : {SFX::ID::MORPHOLOGY_AXIS, SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH,
                       SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH_PLACED, SFX::ID::MORPHOLOGY_ROTATION})
        sfx.registerEffect(id, world.particles(std::string(SFX::name(id))));
    platform::scene::Group layer;
    MorphologyHighlightOnBoard preview(world.context, locks);
    preview.attach(*chain);
    preview.createAxisParticles(sfx, layer);
    preview.createBelowParticles(sfx, layer);
    ASSERT_EQ(preview.getPartBelow().size(), 4u);
    ASSERT_EQ(preview.getPartPlaced().size(), 4u);
    // Nine locks are four for the under particles, four for the placed bursts and one for the
    // axis.
    EXPECT_EQ(locks.counts.size(), 9u);
    EXPECT_FALSE(preview.getPartAxis()->actor().isVisible());

    // While a re-sync is pending, a rotation plays nothing.
    preview.update();
    // Nothing is drawn in this test, so the update stays a request. The rotation asked for
    // meanwhile must not obtain a tenth lock.
    EXPECT_TRUE(preview.isUpdateRequested());
    preview.showRotationParticles(sfx, layer);
    EXPECT_EQ(locks.counts.size(), 9u);

    preview.free();
    // The second free must find nothing left to release; otherwise some lock would show two
    // releases below.
    preview.free();
    for (const auto& [id, released] : locks.releases) EXPECT_EQ(released, 1) << id;
    EXPECT_EQ(locks.releases.size(), 9u);
    // The releases alone do not empty the layer: the continuations that give the widgets back run
    // here, so the layer and the pool are checked afterwards.
    locks.process();
    // Every widget went back to the registry.
    EXPECT_FALSE(layer.hasChildren());
    EXPECT_EQ(sfx.getPool(SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH)->idle(), 4u);
}

TEST_F(PiecesTest, PlacingThePieceHidesTheUnderParticlesAndBurstsOncePerCell) {
    chain->nextChain();
    CountingLocks locks;
    SFX sfx(world.context);
    for (SFX::ID id : {SFX::ID::MORPHOLOGY_AXIS, SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH,
                       SFX::ID::HEXAGON_INCHAIN_UNDER_PARTICLES_MORPH_PLACED})
        sfx.registerEffect(id, world.particles(std::string(SFX::name(id))));
    platform::scene::Group layer;
    MorphologyHighlightOnBoard preview(world.context, locks);
    preview.attach(*chain);
    preview.createAxisParticles(sfx, layer);
    preview.createBelowParticles(sfx, layer);
    // The under particles are shown by hand first, so that finding them hidden later is the work
    // of placedOnBoard() and not their starting state.
    for (auto* below : preview.getPartBelow()) below->actor().setVisible(true);
    preview.placedOnBoard();
    for (auto* below : preview.getPartBelow()) EXPECT_FALSE(below->actor().isVisible());
    for (auto* placed : preview.getPartPlaced()) EXPECT_TRUE(placed->actor().isVisible());
    EXPECT_FALSE(preview.getPartAxis()->actor().isVisible());
}

// The preview over the board: each cell of the piece comes to rest over the board cell it would
// be laid on from the hovered cell, and a new shape given to the chain (the player's turn) moves
// them onto the turned pattern at once, without a new deal.
struct PreviewOnBoard : ::testing::Test, PointerBoard {
    // The locks are declared before the preview because the preview is built with them; they also
    // outlive it, as members are destroyed in reverse order.
    CountingLocks locks;
    MorphologyHighlightOnBoard preview{world.context, locks};

    void SetUp() override {
        setUpBoard();
        // The full set has to be formed before shape() searches it, and the chain gets its shape
        // before the preview is attached to it.
        world.board.getFullSet().form(3);
        chain->setMorphology(shape({0, 0}));
        stage.getRoot().addActor(preview);
        preview.attach(board);
        preview.attach(view);
        preview.setShowPermission([] { return true; });
        preview.attach(*chain);
        preview.update();
    }
    void TearDown() override { stage.getRoot().clearChildren(); }

    // The result of find is dereferenced unchecked, so links may only name a shape that the formed
    // set holds.
    const PlayChainMorphology& shape(std::vector<int> links) { return *world.board.getFullSet().find(links); }
    // Frames drawn for a while, then the glides left to end.
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            stage.act(0.05f);
            world.draw(preview);
        }
        // These steps act without drawing. A call with 0.5 thus gives about ten drawn frames and
        // then about eight undrawn ones.
        for (float t = 0; t < 0.4f; t += 0.05f) stage.act(0.05f);
    }
    // Centres are compared and not corners: a slot and a cell drawn at different scales over the
    // same spot share a centre but not a corner.
    static platform::gfx::Vector2 centre(const HexagonView& v) {
        return v.localToStageCoordinates({D::width / 2, D::height / 2});
    }
    // The board cells the piece's slots cover.
    std::vector<const tessaria::boards::Hexagon*> covered() {
        // The result has one entry per slot, in slot order, and null for a slot that rests over no
        // present cell, so comparing it also checks which slot lies where.
        std::vector<const tessaria::boards::Hexagon*> cells;
        for (const HexagonView* slot : preview.getHexagonViews()) {
            const platform::gfx::Vector2 c = centre(*slot);
            const tessaria::boards::Hexagon* under = nullptr;
            for (const tessaria::boards::Hexagon* cell : board.getAllHexagons()) {
                if (!tessaria::boards::Hexagon::isPresent(cell)) continue;
                const platform::gfx::Vector2 b = centre(*HexagonView::of(cell));
                // Half a stage unit on each axis allows for rounding at the end of a glide.
                if (std::abs(b.x - c.x) < 0.5f && std::abs(b.y - c.y) < 0.5f) under = cell;
            }
            cells.push_back(under);
        }
        return cells;
    }
};

TEST_F(PreviewOnBoard, ThePieceRestsOnTheCellsItWouldCoverAndATurnMovesItOntoTheTurnedShape) {
    pointAt(board.getHexagon(4, 2));
    frames(0.8f);
    EXPECT_EQ(covered(), (std::vector<const tessaria::boards::Hexagon*>{board.getHexagon(4, 2), board.getHexagon(6, 2),
                                                                          board.getHexagon(8, 2)}));
    for (const HexagonView* slot : preview.getHexagonViews())
        EXPECT_EQ(slot->getOverlayColor(), MorphologyHighlightOnBoard::COLOR_OK);
    // Turned one step, [0, 0] becomes [1, 1]: up the diagonal from the same cell.
    chain->setMorphology(shape(PlayChainMorphology(std::vector<int>{0, 0}).getRotated()));
    // The pointer stays on (4, 2) and no chain is dealt, so the new shape alone must move the
    // slots: link 1 adds (1, 1) twice, giving (5, 3) and (6, 4).
    frames(0.5f);
    EXPECT_EQ(covered(), (std::vector<const tessaria::boards::Hexagon*>{board.getHexagon(4, 2), board.getHexagon(5, 3),
                                                                          board.getHexagon(6, 4)}));
    // Turned again where the shape leaves the board: outlined as a misfit.
    chain->setMorphology(shape({3, 3}));
    // From (8, 4), link 3 adds (-1, 1) twice and asks for (7, 5) and (6, 6). One missing cell
    // spoils the whole piece: every slot takes the mismatch colour, even the one over the hovered
    // cell.
    pointAt(board.getHexagon(8, 4));
    frames(0.5f);
    for (const HexagonView* slot : preview.getHexagonViews())
        EXPECT_EQ(slot->getOverlayColor(), MorphologyHighlightOnBoard::COLOR_MISMATCH);
}

} // namespace
