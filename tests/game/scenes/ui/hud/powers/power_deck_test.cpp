// The power deck: which cards make the row and where they stand, the ten rules that decide whether
// a card may be played now, a press on a card, and the clairvoyance paid once.

#include "CardsFixture.h"
#include "game/scenes/ui/hud/powers/ComponentHeroPowerDeck.h"

#include <gtest/gtest.h>

namespace {

using namespace cardstest;
using tessaria6::scenes::ui::BoardUI;
using tessaria6::scenes::ui::ComponentHeroPowerDeck;

// Which cards stand in the row is settled when the deck is built, so each test first sets the
// stock, the level and the play mode, and builds the deck last. From there moved, clicked and
// update drive the cards as the pointer and the frame would, while the recording power and host
// keep the hints, presciences and sounds that resulted. The interface is made before the deck,
// which is built on it.
struct PowerDeck : ::testing::Test, Cards {
    std::unique_ptr<BoardUI> ui;

    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    // The power gets a plain pointer and the caller the ownership, so the returned deck must be
    // kept alive for as long as the power may use it. Building again points the power at the newer
    // deck.
    std::unique_ptr<ComponentHeroPowerDeck> build() {
        auto deck = std::make_unique<ComponentHeroPowerDeck>(*ui, power);
        power.deck = deck.get();
        return deck;
    }
    // Adds to the count rather than setting it, so a negative number takes cards away.
    void stock(CardType card, int count) { host.player.accumCard(card, count); }
};

TEST_F(PowerDeck, TheRowHoldsTheCardsInStockSpacedByTheirNumber) {
    const std::vector<CardType> held{CardType::PRESCIENCE, CardType::SLAYER, CardType::CLAIRVOYANCE,
                                     CardType::RALENTIZE_MINIONS};
    for (CardType card : held) stock(card, 2);
    stock(CardType::GOLD_100, 3); // not a card of the deck
    auto deck = build();
    ASSERT_EQ(deck->getSlots().size(), held.size());
    // Each card short of sixteen widens the step by 7.5 over a base of 95. Four cards give 95 +
    // 7.5 x 12 = 185 and so stand at 0, 185, 370 and 555; a full row of sixteen falls back to 95.
    EXPECT_FLOAT_EQ(ComponentHeroPowerDeck::spacing(4), 95 + 7.5f * 12);
    EXPECT_FLOAT_EQ(ComponentHeroPowerDeck::spacing(16), 95);
    for (std::size_t i = 0; i < held.size(); ++i) {
        auto* card = deck->getSlots()[i];
        EXPECT_EQ(card->getCardType(), held[i]);
        EXPECT_FLOAT_EQ(card->getStoredX(), static_cast<float>(i) * ComponentHeroPowerDeck::spacing(4));
        // The lowered position, partly below the row's own origin; the checks that follow give the
        // matching lowered size and state.
        EXPECT_FLOAT_EQ(card->getStoredY(), -140);
        EXPECT_FLOAT_EQ(card->getGroup().getScaleX(), 0.7f);
        EXPECT_FALSE(card->isMaximized());
        EXPECT_EQ(card->getCardCountWidget().getText(), "2");
    }
    // The four cards in the row and these twelve make up the deck's sixteen kinds; the gold is in
    // neither list.
    EXPECT_EQ(deck->getNonAvailableCards().size(), 12u);
    auto& row = deck->getContainer();
    EXPECT_FLOAT_EQ(row.getX() + row.getWidth() / 2, 1100);
    // A stock entry of 0 still puts the card in the row.
    stock(CardType::SLAYER, -2);
    // Taking two from two leaves an entry of zero, and the slayer keeps its place in a newly built
    // row.
    EXPECT_EQ(build()->getSlots().size(), held.size());
}

TEST_F(PowerDeck, TheBarrierIsOfferedOnItsLevelAndTheBladeInClickModes) {
    struct Case {
        int chapter, sublevel;
        PlayMode mode;
        std::vector<CardType> row;
    };
    // The test puts nothing in stock, so the level and the mode alone bring these cards in. The
    // barrier needs chapter 8, sublevel 10, and the neighbouring 8-9 has none; the last case meets
    // both conditions and shows the blade standing before the barrier.
    for (const Case& c : {Case{8, 10, PlayMode::STANDARD, {CardType::BARRIER}},
                          Case{8, 9, PlayMode::STANDARD, {}},
                          Case{3, 2, PlayMode::SWAP, {CardType::BANDIT_BLADE}},
                          Case{8, 10, PlayMode::CHAIN_CLICK, {CardType::BANDIT_BLADE, CardType::BARRIER}}}) {
        host.chapter = c.chapter;
        host.sublevel = c.sublevel;
        power.playMode = c.mode;
        // A new deck for each case, because a deck already built would keep the row of the case
        // before.
        auto deck = build();
        std::vector<CardType> row;
        for (auto* card : deck->getSlots()) row.push_back(card->getCardType());
        EXPECT_EQ(row, c.row) << c.chapter << "-" << c.sublevel;
    }
}

TEST(PowerDeckRules, EachOfTheTenRulesDecidesInItsTurn) {
    // A case changes a fresh level just enough for the named rule to decide. The rules are tried
    // in order and the first that applies settles the answer, so a case may break a later rule and
    // still be accepted, as the first one does with powers switched off.
    struct Case {
        const char* rule;
        CardType card;
        std::function<void(Cards&, RecordingBattle&)> set;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"1 a click mode takes clairvoyance even where powers are off", CardType::CLAIRVOYANCE,
         [](Cards& l, RecordingBattle&) { l.power.playMode = PlayMode::SWAP; l.power.powersAllowed = false; }, true},
        {"2 the level allows no powers", CardType::SLAYER,
         [](Cards& l, RecordingBattle&) { l.power.powersAllowed = false; }, false},
        {"3 a battle card without a boss battle", CardType::HEALTH_50, [](Cards&, RecordingBattle&) {}, false},
        {"4 the boss battle refuses the card now", CardType::HEALTH_50,
         [](Cards& l, RecordingBattle& b) { b.refused = {CardType::HEALTH_50}; l.power.battle = &b; }, false},
        {"4 and takes it when it may", CardType::HEALTH_50,
         [](Cards& l, RecordingBattle& b) { l.power.battle = &b; }, true},
        {"5 the shaped chain's placeholder is locked", CardType::SLAYER,
         [](Cards& l, RecordingBattle&) { l.power.morphologyLocked = true; }, false},
        {"6 no prescience on shaped chains", CardType::PRESCIENCE,
         [](Cards& l, RecordingBattle&) { l.power.morphology = true; }, false},
        {"6 but the slayer", CardType::SLAYER, [](Cards& l, RecordingBattle&) { l.power.morphology = true; }, true},
        {"7 the goal panel is animating", CardType::SLAYER,
         [](Cards& l, RecordingBattle&) { l.power.targetAnimating = true; }, false},
        {"8 a scale of the chain is laid", CardType::SLAYER,
         [](Cards& l, RecordingBattle&) { l.chain->play(*l.board.getHexagon(4, 2)); }, false},
        {"9 the board takes clicks", CardType::SLAYER, [](Cards&, RecordingBattle&) {}, true},
        {"9 not while its touch is off", CardType::SLAYER,
         [](Cards& l, RecordingBattle&) { l.boardView.disableTouch(); }, false},
        {"10 a stalled board takes the blade", CardType::BANDIT_BLADE,
         [](Cards& l, RecordingBattle&) {
             // With clicks off, rule 9 can no longer accept the card, which leaves the decision to
             // the stalled board.
             l.boardView.setClickAllowed(false);
             l.board.setLostEvaluator([] { return tessaria::boards::Board::LostCondition::STALLED; });
             // The evaluator merely supplies the answer; the check has to run for the board to
             // take up the stalled state.
             l.board.checkForGameLost();
         },
         true},
        {"10 but not a prescience", CardType::PRESCIENCE,
         [](Cards& l, RecordingBattle&) {
             // The same stalled board as in the case before with nothing changed but the card, so
             // the exception is shown to hold for the blade and not for whatever card is asked
             // about.
             l.boardView.setClickAllowed(false);
             l.board.setLostEvaluator([] { return tessaria::boards::Board::LostCondition::STALLED; });
             l.board.checkForGameLost();
         },
         false},
    };
    for (const Case& c : cases) {
        // Level, battle and interface are made anew for each case, so a lock or a laid scale
        // cannot leak into the next rule.
        Cards level;
        RecordingBattle battle;
        BoardUI ui(level.host);
        c.set(level, battle);
        ComponentHeroPowerDeck deck(ui, level.power);
        // No case adds the card to the stock: this question is about the rules alone, and an empty
        // stock is dealt with when the card is pressed.
        EXPECT_EQ(deck.powerIsAcceptable(c.card), c.accepted) << c.rule;
    }
}

TEST_F(PowerDeck, APressRaisesALoweredCardAndPlaysARaisedOne) {
    stock(CardType::PRESCIENCE, 1);
    auto deck = build();
    auto* card = deck->getCard(CardType::PRESCIENCE);
    ASSERT_NE(card, nullptr);
    // The first press on a lowered card spends nothing; it takes a second one to play it.
    deck->clicked(card->getGroup());
    EXPECT_TRUE(card->isMaximized());
    EXPECT_EQ(power.presciences, 0);
    deck->clicked(card->getGroup());
    EXPECT_EQ(power.presciences, 1);
    EXPECT_EQ(host.player.getCardCount(CardType::PRESCIENCE), 0);
    EXPECT_EQ(card->getCardCountWidget().getText(), "0");
    EXPECT_EQ(deck->getCardUsedLabel().getText(), "Prescience!");
    // None left: refused with its sound, nothing played.
    deck->clicked(card->getGroup());
    // The count still stands at one from the second press, so the third was stopped before the
    // power was asked for anything.
    EXPECT_EQ(power.presciences, 1);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "card-refused"), 1);
}

TEST_F(PowerDeck, AClairvoyanceIsPaidOnce) {
    stock(CardType::CLAIRVOYANCE, 3);
    host.player.setCoins(5000);
    // Hides a key under a cell so that the clairvoyance has something to point at.
    board.getHexagon(6, 2)->setHiddenTrigger(tessaria::boards::Trigger::KEY);
    auto deck = build();
    auto* card = deck->getCard(CardType::CLAIRVOYANCE);
    // Moving the pointer over the card raises it, so the single press that follows plays it at
    // once.
    deck->moved(card->getGroup());
    deck->clicked(card->getGroup());
    EXPECT_EQ(power.hints.size(), 1u);
    EXPECT_EQ(host.player.getCardCount(CardType::CLAIRVOYANCE), 2);
    EXPECT_EQ(host.player.getPendingClairvoyance(), 0) << "nothing more to charge when the level ends";
    // The price was one card, 3 down to 2; the coins must stay untouched, or the same clairvoyance
    // would be paid twice.
    EXPECT_EQ(host.player.getCoins(), 5000);
}

TEST_F(PowerDeck, ACardUsedPatternThatDoesNotFitShowsTheTitleAlone) {
    auto deck = build();
    EXPECT_EQ(deck->cardUsedText(CardType::SLAYER), "Slayer!");
    // The pattern is replaced after the deck was built and still takes effect, so it is read at
    // each call. It asks for a number where the title is given, and the text falls back to the
    // bare title without the exclamation mark.
    texts.put("cards.used", "%d cards of %s");
    EXPECT_EQ(deck->cardUsedText(CardType::SLAYER), "Slayer");
}

// A played card's message stands in the middle of the screen; the clairvoyance's stands higher, out
// of the way of the cell it marks.
TEST_F(PowerDeck, APlayedCardsMessageStandsAtItsKindsHeight) {
    using platform::gfx::Align;
    struct Case {
        CardType card;
        // The height the message is placed from; the centre of the label lies 30 below it, so 530
        // puts it at 500 and 900 at 870.
        float base;
    };
    // One deck with nothing added to its stock serves all the cases: a message and its glyph do
    // not depend on the card standing in the row.
    auto deck = build();
    for (const Case& c : {Case{CardType::PRESCIENCE, 530}, Case{CardType::CLAIRVOYANCE, 900},
                          Case{CardType::SLAYER, 530}, Case{CardType::BARRIER, 530}}) {
        SCOPED_TRACE(std::string(c.card.name()));
        const std::string text = deck->cardUsedText(c.card);
        deck->showCardUsedMessage(text, c.card);
        const auto& label = deck->getCardUsedLabel();
        EXPECT_EQ(label.getText(), text);
        EXPECT_FLOAT_EQ(label.getX(Align::center), 960);
        EXPECT_FLOAT_EQ(label.getY(Align::center), c.base - 30);
        const auto& glyph = deck->getGlyph(c.card);
        EXPECT_TRUE(glyph.isVisible());
        EXPECT_FLOAT_EQ(glyph.getY(Align::center), c.base - 30);
        // The glyph stands left of the text by half the text's estimated width, a fixed width per
        // character, plus 155. For "Slayer!", seven characters, that is 960 - 81.1 - 155, about
        // 723.9.
        EXPECT_NEAR(glyph.getX(Align::center), 960 - text.size() * 23.173913955688477 / 2 - 155, 1e-3);
        // The special message of the same kind stands at the same place.
        deck->showCardSpecialUsedMessage(text, c.card);
        EXPECT_FLOAT_EQ(label.getY(Align::center), c.base - 30);
    }
}

TEST_F(PowerDeck, TheCardUnderThePointerRisesAndTheOthersLower) {
    stock(CardType::PRESCIENCE, 1);
    stock(CardType::SLAYER, 1);
    auto deck = build();
    auto* a = deck->getCard(CardType::PRESCIENCE);
    auto* b = deck->getCard(CardType::SLAYER);
    deck->moved(a->getGroup());
    EXPECT_TRUE(a->isMaximized());
    deck->moved(b->getGroup());
    // At most one card is up at a time: raising the second has to lower the first without a
    // separate call.
    EXPECT_FALSE(a->isMaximized());
    EXPECT_TRUE(b->isMaximized());
    deck->lowerAll();
    EXPECT_FALSE(b->isMaximized());
}

TEST_F(PowerDeck, CardsThatCannotBePlayedNowAreVeiled) {
    stock(CardType::SLAYER, 1);
    stock(CardType::HEALTH_20, 1);
    auto deck = build();
    // The veils are brought up to date by update(), which applies the same rules as a press.
    deck->update();
    EXPECT_FALSE(deck->getCard(CardType::SLAYER)->getDisabledWidget().isVisible());
    // In stock but a battle card, and this level has no boss battle, so it stays in the row under
    // its veil.
    EXPECT_TRUE(deck->getCard(CardType::HEALTH_20)->getDisabledWidget().isVisible());
}

} // namespace
