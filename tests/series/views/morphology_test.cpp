// Pieces: the column of queued pieces in the chain view, the pattern a piece is laid out in, and
// the placement preview's particles held on locks.

#include "ViewsFixture.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/views/MorphologyHighlight.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/SFX.h"

#include <gtest/gtest.h>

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
    std::map<int, int> counts;
    std::map<int, std::function<void()>> continuations;
    std::map<int, int> releases;
    int next = 0;
    int obtain() override {
        counts[next] = 0;
        return next++;
    }
    void attach(int id, std::function<void()> c) override { continuations[id] = std::move(c); }
    void capture(int id) override { ++counts[id]; }
    void release(int id) override {
        --counts[id];
        ++releases[id];
    }
    void process() {
        for (auto it = counts.begin(); it != counts.end();) {
            if (it->second <= 0) {
                if (continuations[it->first]) continuations[it->first]();
                it = counts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

struct PiecesTest : ::testing::Test {
    ViewsWorld world;
    std::unique_ptr<PlayChain> chain;

    void SetUp() override {
        world.fillCellSettings();
        chain = std::make_unique<PlayChain>(PlayChainGenerator::create(
            PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_4_FROM_5, PlayChainDescription::Feed::RANDOM,
                                 PlayChainDescription::Morphology::FULL_PREALLOC_4),
            world.board));
    }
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
    EXPECT_FLOAT_EQ(entries[1]->getY(), -(entries[1]->getHeight() + 30));
    EXPECT_FLOAT_EQ(entries[2]->getY(), entries[1]->getY() - (entries[2]->getHeight() + 30));
    auto& piece = view.getCurrentPlayChainPlaceholder();
    EXPECT_FLOAT_EQ(piece.getY(), entries[0]->getHeight());
    EXPECT_EQ(view.getCancelScaleView(), nullptr);

    chain->nextChain();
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
    const PlayChainMorphology shape(std::vector<int>{0, 1, 3});
    entry.attach(shape, 4, [](int) { return ScaleKind::RED; });
    const auto& v = entry.getHexagonViews();
    // (0, 0) → (2, 0) → (3, 1) → (2, 2), shifted so that the smallest corner is (0, 0).
    EXPECT_FLOAT_EQ(v[0]->getX(), 0);
    EXPECT_FLOAT_EQ(v[0]->getY(), 0);
    EXPECT_FLOAT_EQ(v[1]->getY(), 2 * D::boxHeightDiv2);
    EXPECT_FLOAT_EQ(v[2]->getX(), D::boxWidth + D::tw);
    EXPECT_FLOAT_EQ(v[3]->getX(), 2 * (D::boxWidth + D::tw));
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
    EXPECT_EQ(locks.counts.size(), 9u);
    EXPECT_FALSE(preview.getPartAxis()->actor().isVisible());

    // While a re-sync is pending, a rotation plays nothing.
    preview.update();
    EXPECT_TRUE(preview.isUpdateRequested());
    preview.showRotationParticles(sfx, layer);
    EXPECT_EQ(locks.counts.size(), 9u);

    preview.free();
    preview.free();
    for (const auto& [id, released] : locks.releases) EXPECT_EQ(released, 1) << id;
    EXPECT_EQ(locks.releases.size(), 9u);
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
    for (auto* below : preview.getPartBelow()) below->actor().setVisible(true);
    preview.placedOnBoard();
    for (auto* below : preview.getPartBelow()) EXPECT_FALSE(below->actor().isVisible());
    for (auto* placed : preview.getPartPlaced()) EXPECT_TRUE(placed->actor().isVisible());
    EXPECT_FALSE(preview.getPartAxis()->actor().isVisible());
}

} // namespace
