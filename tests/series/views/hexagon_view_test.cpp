// The cell view: which textures a cell's state draws, in which layers, the hit test of the
// hexagon, stains, the under trails of a chain and the pool.

#include "ViewsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace viewstest;
using tessaria::boards::Hexagon;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One cell bound to one view. Both come from the context's pools, so the test holds plain pointers
// and deletes neither.
struct HexagonViewTest : ::testing::Test {
    ViewsWorld world;
    Hexagon* cell = nullptr;
    HexagonView* view = nullptr;

    void SetUp() override {
        world.fillCellSettings();
        cell = Hexagon::createHexagon(world.context.getCellPool());
        view = HexagonView::createHexagonView(world.context);
        // Binding works both ways: the view knows its cell and the cell its view.
        view->attach(cell);
    }
};

// One state of a cell and the textures it must draw, from the bottom layer up.
struct CellCase {
    const char* what;
    ScaleKind kind;
    Trigger token;
    ScaleKind restriction;
    bool playable;
    bool adjacent;
    std::vector<std::string> textures;
};

TEST_F(HexagonViewTest, EachCellStatePicksItsTextures) {
    // The rows fix which state wins. A scale's colour beats closed and restricted, closed beats
    // restricted and next placement, and restricted beats next placement. A captured or minion
    // token swaps the scale's texture, while other tokens add a glyph on top. A token with no
    // glyph in the settings, like LIGHT_BRINGER here, adds nothing.
    const std::vector<CellCase> cases{
        {"empty", ScaleKind::NONE, Trigger::DEFAULT, ScaleKind::NONE, true, false, {"empty"}},
        {"next placement", ScaleKind::NONE, Trigger::DEFAULT, ScaleKind::NONE, true, true, {"adjacent"}},
        {"closed", ScaleKind::NONE, Trigger::DEFAULT, ScaleKind::NONE, false, true, {"closed"}},
        {"restricted", ScaleKind::NONE, Trigger::DEFAULT, ScaleKind::GREEN, true, true, {"restricted-GREEN"}},
        {"restricted closed", ScaleKind::NONE, Trigger::DEFAULT, ScaleKind::GREEN, false, true, {"closed"}},
        {"restricted closed, not next", ScaleKind::NONE, Trigger::DEFAULT, ScaleKind::BLUE, false, false, {"closed"}},
        {"taken", ScaleKind::RED, Trigger::DEFAULT, ScaleKind::NONE, true, false, {"taken-RED"}},
        {"taken closed", ScaleKind::BLUE, Trigger::DEFAULT, ScaleKind::NONE, false, false, {"taken-BLUE"}},
        {"taken restricted", ScaleKind::PINK, Trigger::DEFAULT, ScaleKind::PINK, true, false, {"taken-PINK"}},
        {"captured", ScaleKind::ORANGE, Trigger::CAPTURE_GOAL, ScaleKind::NONE, true, false, {"cross-ORANGE"}},
        {"minion", ScaleKind::MAGENTA, Trigger::COLORED_MINION_GOAL, ScaleKind::NONE, true, false, {"minion-MAGENTA"}},
        {"cover", ScaleKind::NONE, Trigger::COVER_GOAL, ScaleKind::NONE, true, false, {"empty", "cover"}},
        {"flower", ScaleKind::NONE, Trigger::FLOWER_GOAL, ScaleKind::NONE, true, false, {"empty", "flower"}},
        {"key", ScaleKind::NONE, Trigger::KEY, ScaleKind::NONE, true, false, {"empty", "token-KEY"}},
        {"block on any", ScaleKind::ANY, Trigger::BLOCK, ScaleKind::NONE, true, false, {"taken-ANY", "token-BLOCK"}},
        {"unknown colour", ScaleKind::NONE, Trigger::LIGHT_BRINGER, ScaleKind::NONE, true, false, {"empty"}},
    };
    for (const CellCase& c : cases) {
        // The cell is shared by all rows, so what the row before left on it has to go first.
        cell->clear();
        cell->take(c.kind);
        cell->setTrigger(c.token);
        cell->setRestricted(c.restriction);
        cell->setPlayable(c.playable);
        cell->setAdjacent(c.adjacent);
        EXPECT_EQ(world.draw(*view), c.textures) << c.what;
    }
}

// Where the token's glyph lies: in the middle of the cell at its own size on a bare cell, beside
// the scale at half its size on a cell that holds one; the cover mark is a carpet the scale lies
// on, drawn whole either way. In the cell's pixels (the cell is 132 x 114, its middle at 66, 57).
TEST_F(HexagonViewTest, ATokenLiesBesideTheScaleOfItsCell) {
    struct Case {
        const char* what;
        ScaleKind kind;
        Trigger token;
        std::string glyph;
        platform::gfx::Rectangle bounds;
    };
    // A bare star of 90 x 90 is centred: (132 - 90) / 2 = 21 and (114 - 90) / 2 = 12. Beside a
    // scale it is 45 x 45 with its middle at (90, 41), as 67.5 + 22.5 = 90 and 18.5 + 22.5 = 41.
    // The flower's 40 x 40 shares that middle, since 70 + 20 = 90 and 21 + 20 = 41.
    const std::vector<Case> cases{
        {"a star alone", ScaleKind::NONE, Trigger::STAR, "token-STAR", {21, 12, 90, 90}},
        {"a star under a red scale", ScaleKind::RED, Trigger::STAR, "token-STAR", {67.5f, 18.5f, 45, 45}},
        {"a chest under a grey scale", ScaleKind::ANY, Trigger::CHEST, "token-CHEST", {67.5f, 18.5f, 45, 45}},
        {"a flower under a blue scale", ScaleKind::BLUE, Trigger::FLOWER_GOAL, "flower", {70, 21, 40, 40}},
        {"a key under an orange scale", ScaleKind::ORANGE, Trigger::KEY, "token-KEY", {67.5f, 18.5f, 45, 45}},
        {"a bare cover mark", ScaleKind::NONE, Trigger::COVER_GOAL, "cover", {0, 0, 132, 114}},
        {"a cover mark under a green scale", ScaleKind::GREEN, Trigger::COVER_GOAL, "cover", {0, 0, 132, 114}},
    };
    for (const Case& c : cases) {
        cell->clear();
        cell->take(c.kind);
        cell->setTrigger(c.token);
        // Drawn by hand because the world's draw() returns only texture names and clears the
        // recorded quads, whose bounds are needed here.
        world.widgets.backend.reset();
        world.widgets.batch.begin();
        view->draw(world.widgets.batch, 1);
        world.widgets.batch.end();
        bool found = false;
        for (const auto& quad : world.widgets.backend.quads()) {
            // The cell's base texture is recorded too; only the token's own quad is measured.
            if (quad.texture->name() != c.glyph) continue;
            found = true;
            const platform::gfx::Rectangle at = quad.bounds();
            EXPECT_NEAR(at.x, c.bounds.x, 0.01f) << c.what;
            EXPECT_NEAR(at.y, c.bounds.y, 0.01f) << c.what;
            EXPECT_NEAR(at.width, c.bounds.width, 0.01f) << c.what;
            EXPECT_NEAR(at.height, c.bounds.height, 0.01f) << c.what;
        }
        // Without this a glyph that wasn't drawn at all would pass, as the loop would have nothing
        // to compare.
        EXPECT_TRUE(found) << c.what;
    }
}

TEST_F(HexagonViewTest, AMissingColourFallsBackToTheBaseTexture) {
    world.context.hexagonSettings().takenHexagon.erase(ScaleKind::GREEN);
    cell->take(ScaleKind::GREEN);
    // With the cell marked as next placement the fallback has to be "adjacent", which shows that
    // it follows the cell's state and isn't simply the empty texture.
    cell->setAdjacent(true);
    EXPECT_THAT(world.draw(*view), ElementsAre("adjacent"));
}

TEST_F(HexagonViewTest, AnInvisibleOrUnboundCellDrawsNothingNotEvenItsOverlay) {
    // The simple overlay draws the white border, so a "border" in the result would show that the
    // overlay had slipped through.
    view->setOverlayDraw(tessaria::views::ShaderActorDrawSimple::INSTANCE);
    cell->setVisible(false);
    EXPECT_THAT(world.draw(*view), IsEmpty());
    // Taken from the pool and never attached, so it has no cell to draw.
    HexagonView* unbound = HexagonView::createHexagonView(world.context);
    unbound->setOverlayDraw(tessaria::views::ShaderActorDrawSimple::INSTANCE);
    EXPECT_THAT(world.draw(*unbound), IsEmpty());
}

TEST_F(HexagonViewTest, DrawFlagsSwitchTheLayersButNotTheOverlay) {
    cell->setTrigger(Trigger::STAR);
    view->setOverlayDraw(tessaria::views::ShaderActorDrawSimple::INSTANCE);
    view->drawFlags = HexagonView::DrawFlags::base;
    // The border comes last, over the cell's layers, whichever flags are set. The star's particles
    // from the settings hold no effect and add no quad.
    EXPECT_THAT(world.draw(*view), ElementsAre("empty", "border"));
    view->drawFlags = HexagonView::DrawFlags::glyph;
    EXPECT_THAT(world.draw(*view), ElementsAre("token-STAR", "border"));
    view->drawFlags = HexagonView::DrawFlags::none;
    EXPECT_THAT(world.draw(*view), ElementsAre("border"));
}

TEST_F(HexagonViewTest, AStainShowsOnlyOnABarePlayableCell) {
    // Stains are counted from 0 but the fixture names them from 1, so index 3 draws "stain-4".
    view->setStain(3);
    EXPECT_THAT(world.draw(*view), ElementsAre("empty", "stain-4"));
    cell->take(ScaleKind::RED);
    EXPECT_THAT(world.draw(*view), ElementsAre("taken-RED"));
    // Each cause is undone before the next is set, so every check sees a single reason for the
    // stain to be hidden.
    cell->release();
    cell->setRestricted(ScaleKind::BLUE);
    EXPECT_THAT(world.draw(*view), ElementsAre("restricted-BLUE"));
    cell->setRestricted(ScaleKind::NONE);
    cell->setPlayable(false);
    EXPECT_THAT(world.draw(*view), ElementsAre("closed"));
    cell->setPlayable(true);
    // The stain was only hidden: the view kept its index through all the changes and shows it
    // again.
    EXPECT_THAT(world.draw(*view), ElementsAre("empty", "stain-4"));
}

TEST(HexagonViewStains, ARandomStainIsNeverTheFirstAndNeedsTwo) {
    ViewsWorld two;
    // With two stains and the first one left out, index 1 is the only possible pick. Twenty tries
    // make a stray 0 very likely to show up.
    two.fillCellSettings(2);
    HexagonView* view = HexagonView::createHexagonView(two.context);
    for (int i = 0; i < 20; ++i) {
        view->setStain();
        EXPECT_EQ(view->getStain(), 1);
    }
    ViewsWorld one;
    one.fillCellSettings(1);
    HexagonView* lone = HexagonView::createHexagonView(one.context);
    lone->setStain();
    // With a single stain there is nothing left to pick from, so the view keeps -1, which stands
    // for no stain.
    EXPECT_EQ(lone->getStain(), -1);
    // A stain given by number is checked against the list: with one stain only index 0 exists.
    EXPECT_THROW(lone->setStain(1), std::out_of_range);
}

TEST_F(HexagonViewTest, TheHitTestFollowsTheHexagonNotItsBox) {
    const float tw = HexagonView::Dimensions::tw, h = view->getHeight();
    // The middle part of the hexagon is 62 wide and lies between two tips of width tw. At half
    // height the tips reach out to the full width, so points halfway into either are hits. Near
    // the bottom corners, at (1, 1) and its mirror, a point is inside the box but beyond the
    // slanted side.
    EXPECT_EQ(view->hit(tw, h / 2, true), view);
    EXPECT_EQ(view->hit(1, 1, true), nullptr);
    EXPECT_EQ(view->hit(tw / 2, h / 2, true), view);
    EXPECT_EQ(view->hit(tw + 62 + tw / 2, h / 2, true), view);
    EXPECT_EQ(view->hit(tw + 62 + tw - 1, 1, true), nullptr);
    view->setTouchable(platform::scene::Touchable::disabled);
    // The last argument asks for touchable actors only. A disabled view is missed with true and
    // still found with false.
    EXPECT_EQ(view->hit(tw + 10, h / 2, true), nullptr);
    EXPECT_EQ(view->hit(tw + 10, h / 2, false), view);
}

TEST_F(HexagonViewTest, AnAutoCounterOfSixIsNotDrawnAnyOtherIs) {
    // A counter of 6 draws no number, so this drawing is the baseline for the number of quads.
    cell->setUseAutoCounter(true, 6);
    const auto plain = world.draw(*view);
    // Zero, a negative number and a number of two digits must all appear; each adds at least one
    // quad to the baseline.
    for (int counter : {0, -2, 5, 12}) {
        cell->setAutoCounter(counter);
        EXPECT_GT(world.draw(*view).size(), plain.size()) << counter;
    }
    // With all layers off the counter is the only thing left to draw, so the draw flags don't
    // govern it.
    view->drawFlags = HexagonView::DrawFlags::none;
    cell->setAutoCounter(3);
    EXPECT_FALSE(world.draw(*view).empty());
}

TEST_F(HexagonViewTest, TokenDecorationsAreClonedOnceAndDroppedWithTheToken) {
    cell->setTrigger(Trigger::STAR);
    world.draw(*view);
    const auto* first = view->getTriggerUnder().glyph.getParticles();
    ASSERT_NE(first, nullptr);
    // The view must hold a clone of its own. The prototype in the settings is shared, so two cells
    // with a star would otherwise drive the same effect.
    EXPECT_NE(first, world.context.hexagonSettings().triggerUnder.at(Trigger::STAR)->getParticles());
    world.draw(*view);
    // The same pointer after a second draw means the clone is kept and not made anew each frame.
    EXPECT_EQ(view->getTriggerUnder().glyph.getParticles(), first);
    cell->setTrigger(Trigger::DEFAULT);
    // Drawn once more with the token gone, so that the view can bring its decoration up to date
    // before it is looked at.
    world.draw(*view);
    EXPECT_FALSE(view->getTriggerUnder().show);
    EXPECT_EQ(view->getTriggerUnder().glyph.getParticles(), nullptr);
}

TEST_F(HexagonViewTest, ResetGivesTheUnderTrailBackAndLeavesAFreshView) {
    zoltra::widgets::SuperParticles& trail = world.particles("trail");
    int givenBack = 0;
    // The callback hands the trail back to whoever lent it. The view must call it exactly once,
    // with the very widget it was given.
    view->setUnder(&trail, [&](zoltra::widgets::SuperParticles& p) {
        EXPECT_EQ(&p, &trail);
        ++givenBack;
    });
    // Setting a trail also puts the view on the context's chain stack, which decides who draws the
    // bodies of the chain.
    EXPECT_EQ(world.context.inChainStack().back(), view);
    view->setStain(2);
    view->setHoveredPlayable(true);
    view->drawFlags = 0;
    // Freeing has to undo all of this: return the trail, leave the stack, unbind the cell and
    // restore the defaults.
    view->free();
    EXPECT_EQ(givenBack, 1);
    EXPECT_TRUE(world.context.inChainStack().empty());
    EXPECT_EQ(cell->getView(), nullptr);
    HexagonView* again = HexagonView::createHexagonView(world.context);
    // The pool hands out the same object again, so the checks below look at reused state and not
    // at a newly built view.
    EXPECT_EQ(again, view);
    EXPECT_EQ(again->getHexagon(), nullptr);
    EXPECT_EQ(again->getStain(), -1);
    EXPECT_FALSE(again->isHoveredPlayable());
    EXPECT_EQ(again->drawFlags, HexagonView::DrawFlags::all);
    EXPECT_EQ(again->getUnder(), nullptr);
}

// The second free must be ignored. Otherwise the pool would hold the view twice and hand one
// object to two cells, and a and b would be the same.
TEST_F(HexagonViewTest, FreeingTwiceHandsTheViewOutOnce) {
    view->free();
    view->free();
    HexagonView* a = HexagonView::createHexagonView(world.context);
    HexagonView* b = HexagonView::createHexagonView(world.context);
    EXPECT_NE(a, b);
}

TEST_F(HexagonViewTest, TheLastStackedViewDrawsEveryBodyAfterEveryTrail) {
    // Three cells of a chain, each with a trail; their bodies come after all three trails.
    std::vector<HexagonView*> views{view};
    std::vector<zoltra::widgets::SuperParticles*> trails;
    // Two more cells with views join the fixture's own, which makes a chain of three.
    for (int i = 0; i < 2; ++i) {
        Hexagon* other = Hexagon::createHexagon(world.context.getCellPool());
        HexagonView* v = HexagonView::createHexagonView(world.context);
        v->attach(other);
        views.push_back(v);
    }
    // A taken cell without a token draws one quad, so the number of quads equals the number of
    // bodies.
    for (HexagonView* v : views) v->getHexagon()->take(ScaleKind::RED);
    // The order of these calls is the order on the stack, so the third view ends up last. No
    // callback is given here; it is optional.
    for (HexagonView* v : views) v->setUnder(&world.particles("trail"));
    world.widgets.backend.reset();
    world.widgets.batch.begin();
    std::vector<std::size_t> bodies;
    // All three are drawn in one batch and the counts add up. If each view drew its own body they
    // would be 1, 2 and 3 instead of 0, 0 and 3.
    for (HexagonView* v : views) {
        v->draw(world.widgets.batch, 1);
        // Quads wait in the batch until it is flushed, so without this the backend's count would
        // lag behind the view just drawn.
        world.widgets.batch.flush();
        bodies.push_back(world.widgets.backend.quads().size());
    }
    world.widgets.batch.end();
    // An empty effect draws no quad: the first two views draw only their (empty) trails.
    EXPECT_EQ(bodies[0], 0u);
    EXPECT_EQ(bodies[1], 0u);
    EXPECT_EQ(bodies[2], 3u);
    // Cancelling takes only this view off the stack; the other two stay in the chain.
    views[2]->cancelUnder();
    EXPECT_EQ(world.context.inChainStack().size(), 2u);
}

TEST_F(HexagonViewTest, ATrailShownOutsideTheStackStillDrawsItsBody) {
    // A trail switched on by hand, with no view of a chain stacked: the cell is drawn all the same.
    view->setShowUnder(true);
    // An empty stack has no last view to draw the bodies for the others, so this view has to draw
    // its own.
    ASSERT_TRUE(world.context.inChainStack().empty());
    EXPECT_EQ(world.draw(*view), std::vector<std::string>{"empty"});
}

// A null cell throws at once, so a view can't pass for bound when it has no cell.
TEST_F(HexagonViewTest, BindingToNoCellIsRefused) { EXPECT_THROW(view->attach(nullptr), std::invalid_argument); }

} // namespace

namespace {

using namespace viewstest;
using tessaria::boards::Hexagon;
using tessaria::views::ShaderHexagonViewLine;
using D = HexagonView::Dimensions;

// The line overlay draws with a shader of its own, so the test reads the uniforms that the shader
// was given as well as the textures drawn.
TEST(OverlayStrategies, TheLineMarksTakenCellsWithTheirOnScreenSizeAndSides) {
    ViewsWorld world;
    world.fillCellSettings();
    platform::scene::Group board;
    // The parent's scale of 0.5 must show up in the size uniform: a cell 132 wide is 66 on screen.
    board.setScale(0.5f);
    Hexagon* cell = Hexagon::createHexagon(world.context.getCellPool());
    HexagonView* view = HexagonView::createHexagonView(world.context);
    view->attach(cell);
    board.addActor(*view);
    // Six flags, one for each side of the hexagon. Sides 0, 2 and 5 are on.
    view->setOverlayDraw(Hexagon::View::Overlay::LINE, {1, 0, 1, 0, 0, 1});
    // An empty cell draws no line.
    EXPECT_EQ(world.draw(*view), std::vector<std::string>{"empty"});
    cell->take(ScaleKind::ORANGE);
    // Drawn by hand because the checks need the recorded draws with their shaders, which the
    // world's draw() would have cleared.
    world.widgets.backend.reset();
    world.widgets.batch.begin();
    view->draw(world.widgets.batch, 1);
    world.widgets.batch.end();
    const auto& draws = world.widgets.backend.draws();
    // The change of shader splits the batch: first the cell's body with the batch's own shader,
    // then the line with the overlay's.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].shader, nullptr);
    ASSERT_NE(draws[1].shader, nullptr);
    const platform::gfx::ShaderProgram& program = *draws[1].shader;
    EXPECT_FLOAT_EQ(program.uniformValue(tessaria::views::HexagonLineUniforms::SIZE)[0], D::width * 0.5f);
    EXPECT_FLOAT_EQ(program.uniformValue(tessaria::views::HexagonLineUniforms::SIZE)[1], D::height * 0.5f);
    // The sides travel in pairs, so side 0 is the first value of the first pair and side 5 the
    // second value of the last.
    EXPECT_FLOAT_EQ(program.uniformValue(tessaria::views::HexagonLineUniforms::SIDES_01)[0], 1);
    EXPECT_FLOAT_EQ(program.uniformValue(tessaria::views::HexagonLineUniforms::SIDES_45)[1], 1);
    // The batch is back on its own shader afterwards.
    EXPECT_EQ(world.widgets.batch.getShader(), nullptr);
    // NONE takes the overlay off again, and the taken cell draws its body alone.
    view->setOverlayDraw(Hexagon::View::Overlay::NONE);
    EXPECT_EQ(world.draw(*view), std::vector<std::string>{"taken-ORANGE"});
    // The view belongs to the world's pool and outlives this local group, so it is taken off
    // before the group goes.
    board.removeActor(*view);
}

// The overlay shares the batch with whatever is drawn next, so a tint left behind would colour the
// following actors.
TEST(OverlayStrategies, TheSimpleOutlineLeavesTheBatchTintAsItWas) {
    ViewsWorld world;
    world.fillCellSettings();
    Hexagon* cell = Hexagon::createHexagon(world.context.getCellPool());
    HexagonView* view = HexagonView::createHexagonView(world.context);
    view->attach(cell);
    view->setOverlayColor(platform::gfx::Color{1, 0.4f, 0.7f, 1});
    view->setOverlayDraw(tessaria::views::ShaderActorDrawSimple::INSTANCE);
    world.widgets.batch.begin();
    // A tint that differs from the overlay's colour in every channel but alpha, so that the two
    // can't be confused below.
    world.widgets.batch.setColor(0.2f, 0.3f, 0.4f, 1);
    // The strategy is called directly, without the view's own drawing, so the batch receives the
    // outline and nothing else.
    tessaria::views::ShaderActorDrawSimple::INSTANCE.draw(world.widgets.batch, *view);
    EXPECT_EQ(world.widgets.batch.getColor(), (platform::gfx::Color{0.2f, 0.3f, 0.4f, 1}));
    world.widgets.batch.end();
    const auto quads = world.widgets.backend.quads();
    ASSERT_EQ(quads.size(), 1u);
    // The quad carries the overlay's green of 0.4 and not the batch's 0.3, so the outline did use
    // its own colour before the tint was put back.
    EXPECT_NEAR(quads[0].color().g, 0.4f, 0.01f);
}

} // namespace
