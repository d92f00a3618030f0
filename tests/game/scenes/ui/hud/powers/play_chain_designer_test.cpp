// The play-chain designer: its rules alone (slots, selection, greying, done, start-over, load and
// what it refuses), and the window that shows them over a level.

#include "CardsFixture.h"
#include "game/scenes/ui/hud/powers/ComponentPlayChainDesigner.h"
#include "game/scenes/ui/hud/powers/PlayChainDesign.h"
#include "series/powers/CardDeck.h"

#include <gtest/gtest.h>

namespace {

using namespace cardstest;
using tessaria::boards::ScaleKind;
using tessaria6::scenes::ui::BoardUI;
using tessaria6::scenes::ui::ComponentPlayChainDesigner;
using tessaria6::scenes::ui::PlayChainDesign;
using Type = BoardUI::ComponentType;

// The tests name colours by their index here: 0 blue, 1 red, 2 green, 3 pink, 4 orange. Five
// colours for four slots leave one over, which is what tells a used colour from a chain with no
// room. The first tests drive the design's rules alone; the later ones go through the window,
// whose views, sounds and buttons follow that design, and end with the colours written into the
// level's chain.
const std::vector<ScaleKind> FIVE{ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK, ScaleKind::ORANGE};

TEST(Design, FourOfFiveColoursCompleteTheChainAndTheFifthPlacesNothing) {
    PlayChainDesign design;
    design.open(4, FIVE);
    EXPECT_EQ(design.getSelected(), 0) << "the first colour is selected as it opens";
    EXPECT_FALSE(design.isComplete());
    // The slots fill from the left whatever the source index, giving green, blue, orange, red.
    // Completeness is asked before each click, so it may turn true only after the fourth.
    for (int source : {2, 0, 4, 1}) {
        EXPECT_FALSE(design.isComplete());
        EXPECT_NE(design.clickSource(source).placedSlot, PlayChainDesign::NONE);
    }
    EXPECT_TRUE(design.isComplete());
    // Pink was never placed, so it is not greyed; the click below fails for want of a slot, a
    // different reason from a colour already used.
    EXPECT_FALSE(design.isGreyed(3));
    EXPECT_EQ(design.clickSource(3).placedSlot, PlayChainDesign::NONE) << "no empty slot left";
    EXPECT_EQ(design.getSlot(0), ScaleKind::GREEN);
    EXPECT_EQ(design.getSlot(3), ScaleKind::RED);
}

TEST(Design, AColourAlreadyUsedIsGreyedAndPlacesNothing) {
    PlayChainDesign design;
    design.open(4, FIVE);
    EXPECT_EQ(design.clickSource(1).placedSlot, 0);
    EXPECT_TRUE(design.isGreyed(1));
    const PlayChainDesign::Click again = design.clickSource(1);
    EXPECT_FALSE(again.newlySelected);
    EXPECT_EQ(again.placedSlot, PlayChainDesign::NONE);
    // A refused click must not move the target on, or slot 1 would be skipped and the chain could
    // never be completed.
    EXPECT_EQ(design.getCurrentTarget(), 1);
    EXPECT_EQ(design.getSlot(1), ScaleKind::NONE);
}

TEST(Design, StartingOverEmptiesTheSlotsAndFreesTheColours) {
    PlayChainDesign design;
    design.open(4, FIVE);
    design.clickSource(0);
    design.clickSource(3);
    ASSERT_TRUE(design.isGreyed(0));
    design.startOver();
    // Two colours were placed, so the target has to come back from slot 2 to slot 0.
    EXPECT_EQ(design.getCurrentTarget(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(design.getSlot(i), ScaleKind::NONE);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(design.isGreyed(i));
    EXPECT_FALSE(design.isComplete());
    EXPECT_EQ(design.clickSource(0).placedSlot, 0) << "a freed colour can be placed again";
}

TEST(Design, LoadingWritesTheColoursInTheOrderPlacedAndRefusesWhatDoesNotFit) {
    // The chain starts all blue, so the pink and the red checked after loading can only have come
    // from the design.
    auto chain = tessaria::boards::testing::fixedChain({ScaleKind::BLUE, ScaleKind::BLUE, ScaleKind::BLUE});
    PlayChainDesign design;
    design.open(3, std::vector<ScaleKind>{ScaleKind::BLUE, ScaleKind::RED, ScaleKind::GREEN, ScaleKind::PINK});
    design.clickSource(3);
    // One of three slots is filled here. The refusal leaves the design usable: the two clicks that
    // follow complete it with pink, red, blue.
    EXPECT_THROW(design.load(*chain), std::logic_error) << "an empty slot";
    design.clickSource(1);
    design.clickSource(0);
    design.load(*chain);
    EXPECT_EQ(chain->getScaleKind(0), ScaleKind::PINK);
    EXPECT_EQ(chain->getScaleKind(1), ScaleKind::RED);
    EXPECT_EQ(chain->getScaleKind(2), ScaleKind::BLUE);
    auto longer = tessaria::boards::testing::fixedChain({ScaleKind::RED, ScaleKind::RED, ScaleKind::RED, ScaleKind::RED});
    EXPECT_THROW(design.load(*longer), std::logic_error);
    // The length is checked before anything is written. Slot 0 of the design holds pink, so a
    // partial load would have changed this red.
    EXPECT_EQ(longer->getScaleKind(0), ScaleKind::RED);
    // An empty kind among the colours is refused on opening. std::invalid_argument derives from
    // std::logic_error, so asking for it here is stricter than the checks above.
    EXPECT_THROW(design.open(3, std::vector<ScaleKind>{ScaleKind::BLUE, ScaleKind::NONE}), std::invalid_argument);
}

TEST(Design, AChainWithAScaleLaidCannotBeDesigned) {
    Cards level;
    // Playing a cell lays the chain's first scale; a chain in that state may no longer be
    // redesigned.
    level.chain->play(*level.board.getHexagon(4, 2));
    PlayChainDesign design;
    EXPECT_THROW(design.open(*level.chain), std::logic_error);
}

// The interface owns the designer, so the tests fetch it through designer() and keep no pointer of
// their own. The two counters record which callback ran, and how often, since the window was first
// shown.
struct Designer : ::testing::Test, Cards {
    std::unique_ptr<BoardUI> ui;
    int done = 0, closed = 0;

    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    ComponentPlayChainDesigner& designer() { return ui->get<ComponentPlayChainDesigner>(Type::PLAYCHAIN_DESIGNER); }
    void open() {
        designer().show([this] { ++done; }, [this] { ++closed; });
    }
};

TEST_F(Designer, OpensWithAnEmptySlotPerScaleAndACellPerColourAndHoldsTheBoard) {
    // Fetching the designer must not show it; the window waits for show().
    EXPECT_FALSE(designer().getWindow().isVisible());
    open();
    EXPECT_TRUE(designer().isVisible());
    EXPECT_TRUE(designer().getWindow().isVisible());
    EXPECT_EQ(designer().getTargetViews().size(), 4u);
    EXPECT_EQ(designer().getSourceViews().size(), 5u);
    // While the designer is up the board under it takes no clicks, and hiding it must give them
    // back or the level could not be played on.
    EXPECT_FALSE(boardView.isClickAllowed());
    EXPECT_FLOAT_EQ(designer().getDone().getColor().a, 0.3f);
    EXPECT_EQ(designer().getDone().getTouchable(), platform::scene::Touchable::disabled);
    for (auto* view : designer().getTargetViews()) EXPECT_FALSE(view->getHexagon()->isTaken());
    // Both rows centred in the group.
    const auto& targets = designer().getTargetViews();
    // getX is a view's left edge, so the width of the last view is added to reach the right end of
    // the row before taking the middle.
    const float left = targets.front()->getX(), right = targets.back()->getX() + tessaria::views::HexagonView::Dimensions::width;
    EXPECT_NEAR((left + right) / 2, designer().getGroup().getWidth() / 2, 0.5);
    designer().hide();
    EXPECT_TRUE(boardView.isClickAllowed());
}

TEST_F(Designer, ClicksPlaceColoursGreyThemAndEnableDone) {
    open();
    // Source 3 is left out on purpose, so that one colour stays at full strength beside the four
    // faded ones.
    for (int source : {4, 1, 0, 2}) designer().clickSource(source);
    const auto& targets = designer().getTargetViews();
    EXPECT_EQ(targets[0]->getHexagon()->getScaleKind(), designer().getDesign().getSource(4));
    EXPECT_EQ(targets[3]->getHexagon()->getScaleKind(), designer().getDesign().getSource(2));
    EXPECT_FLOAT_EQ(designer().getSourceViews()[4]->getColor().a, 0.3f);
    EXPECT_FLOAT_EQ(designer().getSourceViews()[3]->getColor().a, 1.0f);
    EXPECT_FLOAT_EQ(designer().getDone().getColor().a, 1.0f);
    EXPECT_EQ(designer().getDone().getTouchable(), platform::scene::Touchable::enabled);
    EXPECT_TRUE(designer().getParticles().isVisible());
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "designer-place"), 4);
    // The first colour selected as it opened, then each colour a new selection.
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "designer-select"), 1 + 4);
    designer().startOver();
    for (auto* view : targets) EXPECT_FALSE(view->getHexagon()->isTaken());
    EXPECT_FLOAT_EQ(designer().getDone().getColor().a, 0.3f);
    for (auto* view : designer().getSourceViews()) EXPECT_FLOAT_EQ(view->getColor().a, 1.0f);
}

TEST_F(Designer, CloseKeepsTheChainAndDoneWritesTheDesign) {
    const auto before = chainKinds();
    open();
    designer().clickSource(3);
    touch(designer().getClose());
    EXPECT_EQ(closed, 1);
    // One colour had been placed when the window closed; the design is a separate copy, so the
    // chain does not show it.
    EXPECT_EQ(chainKinds(), before);
    open();
    EXPECT_FALSE(designer().getTargetViews()[0]->getHexagon()->isTaken()) << "every opening starts empty";
    for (int source : {3, 2, 1, 0}) designer().clickSource(source);
    touch(designer().getDone());
    EXPECT_EQ(done, 1);
    // The fixture's done callback does nothing but count, so the test has to call the load itself
    // for the design to reach the chain.
    designer().loadPlayChain(*chain);
    std::vector<ScaleKind> expected;
    for (int source : {3, 2, 1, 0}) expected.push_back(designer().getDesign().getSource(source));
    EXPECT_EQ(chainKinds(), expected);
    // Counted after both the press on done and the load: the two together play one prescience, not
    // two.
    EXPECT_EQ(power.presciences, 1);
}

TEST_F(Designer, AChainAlreadyBegunClosesTheDesignerAtOnce) {
    chain->play(*board.getHexagon(4, 2));
    open();
    // The closed callback runs inside show(), before it returns, so a caller must be ready for it
    // at once. The board is never blocked in this case.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(designer().isVisible());
    EXPECT_TRUE(boardView.isClickAllowed());
}

TEST_F(Designer, TheUltimatePrescienceOpensItAndItsCloseGivesTheCardBack) {
    RecordingDeck deck;
    // The power has to know its deck and designer before the card is activated, as the activation
    // reaches both through it.
    power.deck = &deck;
    power.designer = &designer();
    tessaria::powers::CardDeck cards(power);
    host.player.accumCard(CardType::ULTIMATE_PRESCIENCE, 1);
    (*cards.getActivation(CardType::ULTIMATE_PRESCIENCE))();
    EXPECT_TRUE(designer().isVisible());
    EXPECT_FALSE(deck.touchable);
    touch(designer().getClose());
    EXPECT_FALSE(designer().isVisible());
    EXPECT_TRUE(deck.touchable);
    // Calling the activation directly takes nothing from the stock, so the card given back on
    // closing raises the count from 1 to 2. In normal play it would make up for the card spent.
    EXPECT_EQ(host.player.getCardCount(CardType::ULTIMATE_PRESCIENCE), 2);
    (*cards.getActivation(CardType::ULTIMATE_PRESCIENCE))();
    for (int source : {0, 1, 2, 3}) designer().clickSource(source);
    touch(designer().getDone());
    EXPECT_FALSE(designer().isVisible());
    EXPECT_EQ(chain->getScaleKind(0), designer().getDesign().getSource(0));
    // Finishing the design gives no card back, so the count stays at 2.
    EXPECT_EQ(host.player.getCardCount(CardType::ULTIMATE_PRESCIENCE), 2);
    // The opening that was closed played nothing; this one comes from the finished design.
    EXPECT_EQ(power.presciences, 1);
}

} // namespace
