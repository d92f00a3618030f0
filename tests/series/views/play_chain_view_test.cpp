// The play-chain views: the standard row through a deal and its plays, the strip of coming
// chains of a fixed feed, each miniature in its place through the deals and its views freed before
// its cells, and the column of pieces.

#include "ViewsFixture.h"
#include "series/boards/BoardFixture.h"
#include "series/boards/PlayChainGenerator.h"
#include "series/views/PlayChainViewMorphology.h"
#include "series/views/PlayChainViewStandard.h"
#include "series/views/PlayChainViewStandardPreview.h"
#include "series/views/ViewNames.h"

#include <gtest/gtest.h>

namespace {

using namespace viewstest;
using tessaria::boards::PlayChain;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::PlayChainGenerator;
using tessaria::views::PlayChainViewStandard;
using tessaria::views::PlayChainViewStandardPreview;
using D = HexagonView::Dimensions;

// A chain dealt from the FCL_7 feed in threes, shown by a preview view with its strip.
struct FeedStrip {
    PlayChain chain;
    platform::scene::Group root;
    PlayChainViewStandardPreview view;
    explicit FeedStrip(ViewsWorld& world)
        : chain(PlayChainGenerator::create(
              PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, PlayChainDescription::Feed::FCL_7),
              world.board)),
          view(world.context, placeholder(root)) {
        view.attach(chain);
    }
    static platform::scene::Group& placeholder(platform::scene::Group& root) {
        root.addActor(std::make_unique<platform::scene::Group>()).setName(std::string(tessaria::views::names::FEED_STRIP));
        return root;
    }
};

struct PlayChainViewTest : ::testing::Test {
    ViewsWorld world;
    std::vector<std::string> sounds;

    void SetUp() override {
        world.fillCellSettings();
        world.context.setSoundPlayer([this](std::string_view name) { sounds.emplace_back(name); });
    }
    void run(platform::scene::Actor& actor, float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) actor.act(0.01f);
    }
};

TEST_F(PlayChainViewTest, TheSlotsFollowTheChainThroughADealAndItsPlays) {
    auto chain = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN},
                                                       {Trigger::DEFAULT, Trigger::STAR});
    PlayChainViewStandard view(world.context);
    view.attach(*chain);
    ASSERT_EQ(view.getHexagonViews().size(), 3u);
    // Cells stand 172 apart, and the area covers them with 10 to spare.
    EXPECT_NEAR(view.getHexagonAreaWidth(), 3 * (D::width + 40) + 10, 1e-3f);
    EXPECT_FLOAT_EQ(view.getHexagonAreaHeight(), D::height + 10);
    EXPECT_EQ(view.getModelsForViews()[1]->getScaleKind(), ScaleKind::BLUE);
    run(view, 1);
    EXPECT_NEAR(view.getHexagonX(1), D::width + 40, 1e-3f);
    EXPECT_EQ(view.getNextScaleView(), view.getHexagonViews()[0]);
    EXPECT_EQ(view.getCancelScaleView(), nullptr);
    EXPECT_NEAR(view.getHexagonViews()[0]->getScaleX(), 1.4f, 1e-4f);

    // A deal writes kinds and tokens into the models.
    chain->nextChain();
    EXPECT_EQ(view.getModelsForViews()[1]->getTrigger(), Trigger::STAR);
    run(view, 1);

    chain->play(*world.board.getCellPool().obtain());
    EXPECT_FALSE(view.getHexagonViews()[0]->isVisible());
    EXPECT_TRUE(view.getHexagonViews()[1]->isVisible());
    EXPECT_EQ(view.getNextScaleView(), view.getHexagonViews()[1]);
    EXPECT_EQ(view.getCancelScaleView(), view.getHexagonViews()[0]);
    run(view, 1);
    EXPECT_NEAR(view.getHexagonViews()[1]->getScaleX(), 1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(view.getHexagonViews()[0]->getScaleX(), 1);

    // A cancel changes nothing: the cancel decoration shows the cell again.
    chain->cancel();
    EXPECT_FALSE(view.getHexagonViews()[0]->isVisible());
}

TEST_F(PlayChainViewTest, OnlyTheChainsAfterTheFirstPlayTheDealtSound) {
    auto chain = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    PlayChainViewStandard view(world.context);
    view.attach(*chain);
    run(view, 1);
    EXPECT_TRUE(sounds.empty());
    chain->nextChain();
    run(view, 0.45f);
    EXPECT_TRUE(sounds.empty());
    run(view, 0.2f);
    EXPECT_EQ(sounds, std::vector<std::string>{"deal"});
}

TEST_F(PlayChainViewTest, ReattachingReturnsEveryCellAndModel) {
    auto chain = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::BLUE, ScaleKind::GREEN});
    PlayChainViewStandard view(world.context);
    view.attach(*chain);
    const std::size_t idleViews = world.context.getViewPool().idle();
    const std::size_t idleCells = world.context.getCellPool().idle();
    view.attach(*chain);
    EXPECT_EQ(world.context.getViewPool().idle(), idleViews);
    EXPECT_EQ(world.context.getCellPool().idle(), idleCells);
    view.dispose();
    EXPECT_EQ(world.context.getViewPool().idle(), idleViews + 3);
}

TEST_F(PlayChainViewTest, TheFeedStripLosesItsLeftmostChainAtEveryDealAndGivesItsCellsBack) {
    // The chain outlives the view that shows it, as the level keeps them.
    PlayChain chain(PlayChainGenerator::create(
        PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_3_FROM_4, PlayChainDescription::Feed::FCL_7),
        world.board));
    platform::scene::Group root;
    auto& placeholder = root.addActor(std::make_unique<platform::scene::Group>());
    placeholder.setName(std::string(tessaria::views::names::FEED_STRIP));
    PlayChainViewStandardPreview view(world.context, root);
    EXPECT_EQ(root.findActor(tessaria::views::names::FEED_STRIP), &view.getViewFeed());

    const int chains = PlayChainDescription::Feed::FCL_7.getLength() / 3;
    view.attach(chain);
    ASSERT_EQ(static_cast<int>(view.getViewFeed().getMiniViews().size()), chains);
    const std::size_t idle = world.context.getViewPool().idle();
    chain.nextChain();
    EXPECT_EQ(static_cast<int>(view.getViewFeed().getMiniViews().size()), chains - 1);
    EXPECT_EQ(world.context.getViewPool().idle(), idle + 3);
    const float secondX = view.getViewFeed().getMiniViews().front()->getX();
    run(view.getViewFeed(), 0.8f);
    EXPECT_FLOAT_EQ(view.getViewFeed().getMiniViews().front()->getX(), 0);
    EXPECT_GT(secondX, 0);
}

// Every miniature of the strip stands one miniature and a gap of 50 after the one before it,
// showing its own chain of the feed, when the strip is made and once each deal has scrolled it.
TEST_F(PlayChainViewTest, EveryMiniatureOfTheStripStandsInItsPlaceWithItsChainThroughTheDeals) {
    FeedStrip strip(world);
    PlayChain& chain = strip.chain;
    PlayChainViewStandardPreview& view = strip.view;
    const auto feed = PlayChainDescription::Feed::FCL_7.getAvailableScaleKinds();
    const int chains = static_cast<int>(feed.size()) / 3;
    ASSERT_GE(chains, 3);
    const float width = 3 * D::width + 2 * 12;
    for (int deals = 0; deals < chains; ++deals) {
        SCOPED_TRACE("after " + std::to_string(deals) + " deals");
        const auto& minis = view.getViewFeed().getMiniViews();
        ASSERT_EQ(static_cast<int>(minis.size()), chains - deals);
        for (std::size_t k = 0; k < minis.size(); ++k) {
            EXPECT_FLOAT_EQ(minis[k]->getX(), static_cast<float>(k) * (width + 50)) << "miniature " << k;
            EXPECT_FLOAT_EQ(minis[k]->getY(), 0) << "miniature " << k;
            EXPECT_FLOAT_EQ(minis[k]->getWidth(), width) << "miniature " << k;
            std::vector<std::string_view> shown, dealt;
            for (const auto* actor : minis[k]->getChildren())
                if (const auto* cell = dynamic_cast<const HexagonView*>(actor)) shown.push_back(cell->getHexagon()->getScaleKind().name());
            for (int i = 0; i < 3; ++i) dealt.push_back(feed[(static_cast<std::size_t>(deals) + k) * 3 + static_cast<std::size_t>(i)].name());
            EXPECT_EQ(shown, dealt) << "miniature " << k;
        }
        chain.nextChain();
        run(view.getViewFeed(), 0.8f);
    }
    EXPECT_TRUE(view.getViewFeed().getMiniViews().empty());
}

// A miniature dealt away frees its views before it gives their cells back: a view's reset still
// reads its cell, and with the cell pool's idle list full a cell given back is deleted at once
// (the sanitizer tree reports the read of a deleted cell).
TEST_F(PlayChainViewTest, AMiniatureDealtAwayFreesItsViewsBeforeItsCellsAreDeleted) {
    FeedStrip strip(world);
    PlayChain& chain = strip.chain;
    PlayChainViewStandardPreview& view = strip.view;
    ASSERT_FALSE(view.getViewFeed().getMiniViews().empty());
    std::vector<const HexagonView*> leaving;
    for (const auto* actor : view.getViewFeed().getMiniViews().front()->getChildren())
        if (const auto* cell = dynamic_cast<const HexagonView*>(actor)) leaving.push_back(cell);
    ASSERT_EQ(leaving.size(), 3u);
    auto& cells = world.context.getCellPool();
    cells.fill(cells.max() - cells.idle());
    ASSERT_EQ(cells.idle(), cells.max());
    const std::size_t idleViews = world.context.getViewPool().idle();
    chain.nextChain();
    EXPECT_EQ(cells.idle(), cells.max());
    EXPECT_EQ(world.context.getViewPool().idle(), idleViews + 3);
    for (const auto* cell : leaving) EXPECT_EQ(cell->getHexagon(), nullptr);
}

// The same order seen without a sanitizer: each view of the pool notes, as it is reset, whether
// its cell still names it. A cell given back first has been reset already and names no view.
TEST_F(PlayChainViewTest, AMiniaturesViewsAreResetWhileTheirCellsStillNameThem) {
    struct Watching : HexagonView {
        using HexagonView::HexagonView;
        bool reset_ = false, cellNamedIt = false;
        void reset() override {
            if (getHexagon() != nullptr) {
                reset_ = true;
                cellNamedIt = getHexagon()->getView() == this;
            }
            HexagonView::reset();
        }
    };
    // Views of the test's own, handed to the pool so that the strip takes them; they outlive it.
    std::vector<std::unique_ptr<Watching>> views;
    for (int i = 0; i < 64; ++i) {
        views.push_back(std::make_unique<Watching>(world.context));
        world.context.getViewPool().free(views.back().get());
    }
    FeedStrip strip(world);
    PlayChain& chain = strip.chain;
    PlayChainViewStandardPreview& view = strip.view;
    ASSERT_FALSE(view.getViewFeed().getMiniViews().empty());
    std::vector<const Watching*> leaving;
    for (const auto* actor : view.getViewFeed().getMiniViews().front()->getChildren())
        if (const auto* cell = dynamic_cast<const Watching*>(actor)) leaving.push_back(cell);
    ASSERT_EQ(leaving.size(), 3u) << "the strip took views of its own";
    chain.nextChain();
    for (const Watching* cell : leaving) {
        EXPECT_TRUE(cell->reset_) << "a view of the miniature dealt away stays out of the pool";
        EXPECT_TRUE(cell->cellNamedIt) << "a view is reset after its cell was given back";
    }
}

} // namespace
