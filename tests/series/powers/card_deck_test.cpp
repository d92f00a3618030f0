// The card deck's activations, through a power host that records what they ask of the level:
// prescience with the game's seeded source, clairvoyance's cell, the blade and its cancel button,
// the hero's attacks, the battle cards and the designed chain.

#include "game/scenes/ui/hud/powers/CardsFixture.h"
#include "series/powers/CardDeck.h"
#include "series/powers/PowerNames.h"

#include <gtest/gtest.h>

namespace {

using namespace cardstest;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria::powers::CardDeck;
namespace names = tessaria::powers::names;

// Each test gets a fresh CardDeck over the fixture's recording power host. The tests start a card
// through play() and then read what the host, the recording deck and the widgets were left with.
struct Deck : ::testing::Test, Cards {
    RecordingDeck powerDeck;
    std::unique_ptr<CardDeck> deck;

    void SetUp() override {
        // The recording deck is set on the host before the CardDeck is built over that host, so it
        // is already in place while the constructor runs.
        power.deck = &powerDeck;
        deck = std::make_unique<CardDeck>(power);
    }
    // Runs the activation directly, with no press on a slot, so the card's stock is untouched by
    // the call itself. The ASSERT returns from this helper only: when a card has no activation the
    // failure is recorded and the calling test goes on.
    void play(CardType card) {
        const CardDeck::Activation* activation = deck->getActivation(card);
        ASSERT_NE(activation, nullptr) << card.name();
        (*activation)();
    }
};

TEST_F(Deck, OneCardPerDockableKindAndTheActivationsInTheirOrder) {
    std::vector<CardType> docked;
    for (const auto& [kind, card] : deck->getSlots()) {
        docked.push_back(kind);
        EXPECT_EQ(card->getCardType(), kind);
    }
    // Sixteen kinds have a slot while the list below names nineteen with an activation, so an
    // activation doesn't imply a slot.
    ASSERT_EQ(docked.size(), 16u);
    EXPECT_EQ(docked.front(), CardType::PRESCIENCE);
    EXPECT_EQ(docked.back(), CardType::RALENTIZE_MINIONS);
    const std::vector<CardType> order{
        CardType::PRESCIENCE, CardType::ULTIMATE_PRESCIENCE, CardType::SLAYER, CardType::BERSERK,
        CardType::FURY_STORM, CardType::GOLD_100, CardType::GOLD_500, CardType::SILENCE, CardType::BANDIT_BLADE,
        CardType::CLAIRVOYANCE, CardType::HEALTH_20, CardType::HEALTH_50, CardType::HEALTH_100,
        CardType::ARROW_EXTRA_COUNT_1, CardType::ARROW_EXTRA_COUNT_2, CardType::ARROW_EXTRA_COUNT_3,
        CardType::BARRIER, CardType::RALENTIZE_MINIONS, CardType::NONE};
    EXPECT_EQ(deck->getActivationKinds(), order);
    // A kind without an activation gives a null pointer, not an empty function; play() relies on
    // this for its check.
    EXPECT_EQ(deck->getActivation(CardType::RING_RELEASED), nullptr);
}

TEST_F(Deck, PrescienceRedrawsTheChainFromTheSeededSourceInDifferentColours) {
    // This must be a copy taken before the card is played. Shuffling the copy leaves the game's
    // source where it was, and a copy taken after the play would already have moved on and predict
    // another chain.
    platform::Random expected = views.gameRandom; // the state the card will draw from
    const auto set = chain->getGenerator().getType().getAvailableScaleKinds();
    // The colours have to start in the set's own order, because a shuffle moves positions: the
    // same random state over another starting order gives another chain.
    std::vector<ScaleKind> colours(set.begin(), set.end());
    expected.shuffle(colours);
    // Only the first colours of the shuffled set are dealt. A chain of 3 over 4 colours would keep
    // the first three and drop the last.
    colours.resize(static_cast<std::size_t>(chain->getChainSize()));
    int changes = 0;
    chain->operationCallback = zoltra::types::SimpleCallback([&](const std::any&) { ++changes; });
    play(CardType::PRESCIENCE);
    EXPECT_EQ(chainKinds(), colours);
    EXPECT_EQ(power.presciences, 1);
    EXPECT_EQ(changes, chain->getChainSize()) << "the view hears of every slot";
    std::vector<ScaleKind> sorted = chainKinds();
    // Sorting brings equal colours next to each other, which is what adjacent_find needs to see a
    // repeat anywhere in the chain.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "pairwise different";
}

TEST_F(Deck, ClairvoyanceMarksTheFirstHiddenTokenInBoardOrder) {
    std::vector<Hexagon*> hiding;
    for (Hexagon* cell : board.getAllHexagons())
        if (hiding.size() < 2 && cell->getRow() > 3) hiding.push_back(cell);
    // Two tokens are hidden so that the choice matters; with one, a search in any order would
    // pass.
    for (Hexagon* cell : hiding) cell->setHiddenTrigger(Trigger::STAR);
    play(CardType::CLAIRVOYANCE);
    ASSERT_EQ(power.hints.size(), 1u);
    EXPECT_EQ(power.hints.front(), hiding.front());
    EXPECT_EQ(power.soundCount(names::SOUND_HINT), 1);
    EXPECT_EQ(powerDeck.noEffect, 0);
    // The card was paid when pressed: nothing is left to charge later.
    EXPECT_EQ(host.player.getPendingClairvoyance(), 0);
}

TEST_F(Deck, ClairvoyanceInAClickModeMarksTheModesCellOrNothing) {
    const Hexagon* cell = board.getHexagon(4, 2);
    for (PlayMode mode : {PlayMode::BANDIT_BLADE, PlayMode::SWAP, PlayMode::CHAIN_CLICK}) {
        // The hints add up in the host across modes, so they are cleared for the size checks below
        // to count one mode at a time.
        power.hints.clear();
        power.playMode = mode;
        power.clickModeCell = cell;
        board.getHexagon(6, 2)->setHiddenTrigger(Trigger::STAR); // not what the mode asks for
        play(CardType::CLAIRVOYANCE);
        ASSERT_EQ(power.hints.size(), 1u);
        EXPECT_EQ(power.hints.front(), cell);
        // With no cell for the mode the count stays at 1, although a token is still hidden at (6,
        // 2): the card doesn't fall back to searching the board.
        power.clickModeCell = &Hexagon::NONE;
        play(CardType::CLAIRVOYANCE);
        EXPECT_EQ(power.hints.size(), 1u);
    }
}

TEST_F(Deck, ClairvoyanceWithNothingHiddenSaysSo) {
    play(CardType::CLAIRVOYANCE);
    EXPECT_TRUE(power.hints.empty());
    EXPECT_EQ(powerDeck.noEffect, 1);
    EXPECT_EQ(power.soundCount(names::SOUND_HINT), 0);
}

TEST_F(Deck, TheBladeWaitsWithItsInstructionAndItsCancelGivesTheCardBack) {
    struct Case {
        bool restore;
        int stockAfter;
    };
    // Both rounds start with a stock of 2. With the flag on, cancelling gives a card back and
    // leaves 3; with it off the stock stays at 2.
    for (const Case& c : {Case{true, 3}, Case{false, 2}}) {
        // Adding the difference sets the stock to exactly 2 whatever the round before left. The
        // first round ends with 3, so the second one adds 2 - 3 = -1.
        host.player.accumCard(CardType::BANDIT_BLADE, 2 - host.player.getCardCount(CardType::BANDIT_BLADE));
        deck->setRestoreBanditBladeCountIfCancelled(c.restore);
        play(CardType::BANDIT_BLADE);
        // The host's counters run on through both rounds, so the expected value is 1 in the first
        // and 2 in the second; the cancel sound below is counted the same way.
        EXPECT_EQ(power.bladeActivations, c.restore ? 1 : 2);
        EXPECT_TRUE(deck->getBanditBladeSFX().isActive());
        EXPECT_EQ(layer1.getChildren().size(), 2u) << "the blade and its embers, on the second layer";
        EXPECT_TRUE(deck->getCancelButton().isVisible());
        EXPECT_TRUE(deck->getPowerUseDescription().isVisible());
        EXPECT_EQ(deck->getPowerUseDescription().getText(), host.message(names::MSG_BLADE_INSTRUCTION));
        EXPECT_FALSE(powerDeck.touchable);
        touch(deck->getCancelButton());
        EXPECT_EQ(power.bladeCancels.back(), false) << "taken back before any cut";
        EXPECT_FALSE(deck->getCancelButton().isVisible());
        EXPECT_FALSE(deck->getPowerUseDescription().isVisible());
        EXPECT_FALSE(deck->getBanditBladeSFX().isActive());
        EXPECT_TRUE(powerDeck.touchable);
        EXPECT_EQ(host.player.getCardCount(CardType::BANDIT_BLADE), c.stockAfter);
        // Turning the flag off holds for one blade only: after the cancel it reads true even in
        // the round that had set it to false.
        EXPECT_TRUE(deck->getRestoreBanditBladeCountIfCancelled()) << "the flag is set again";
        EXPECT_EQ(power.soundCount(names::SOUND_CANCEL), c.restore ? 1 : 2) << "the cancel step runs once";
    }
    EXPECT_EQ(power.morphologyUpdates, 2);
}

TEST_F(Deck, TheHerosAttacksHoldTheBoardUntilTheyEnd) {
    for (const auto& [card, attack] : {std::pair{CardType::SLAYER, HeroAttack::DESTROY_SLAYER},
                                       std::pair{CardType::BERSERK, HeroAttack::DESTROY_BERSERK}}) {
        play(card);
        EXPECT_EQ(power.attacks.back(), attack);
        EXPECT_EQ(boardView.getTouchable(), platform::scene::Touchable::disabled);
        // The count is taken after the card is played and before the attack ends, so the extra
        // check can come only from attackDone().
        const int checks = power.victoryChecks;
        power.attackDone();
        EXPECT_EQ(boardView.getTouchable(), platform::scene::Touchable::childrenOnly);
        EXPECT_EQ(power.victoryChecks, checks + 1);
    }
}

TEST_F(Deck, BattleCardsDoNothingWithoutABossBattle) {
    const std::vector<CardType> battleCards{
        CardType::FURY_STORM, CardType::SILENCE, CardType::HEALTH_20, CardType::HEALTH_50, CardType::HEALTH_100,
        CardType::ARROW_EXTRA_COUNT_1, CardType::ARROW_EXTRA_COUNT_2, CardType::ARROW_EXTRA_COUNT_3,
        CardType::BARRIER, CardType::RALENTIZE_MINIONS};
    // With no battle set on the host all ten cards must still have an activation, or play() would
    // fail, but running it leaves no sound and no attack.
    for (CardType card : battleCards) play(card);
    EXPECT_TRUE(power.sounds.empty());
    EXPECT_TRUE(power.attacks.empty());

    RecordingBattle battle;
    power.battle = &battle;
    for (CardType card : battleCards) play(card);
    // Ten cards give nine calls here, because the fury storm reaches the host as a hero attack and
    // not the battle as a call. All ten play the card sound.
    EXPECT_EQ(battle.calls, (std::vector<std::string>{"silence", "energy 20", "energy 50", "energy 100", "arrows 1",
                                                      "arrows 2", "arrows 3", "barrier", "slow"}));
    EXPECT_EQ(power.soundCount(names::SOUND_CARD), 10);
    ASSERT_EQ(power.attacks.size(), 1u);
    EXPECT_EQ(power.attacks.front(), HeroAttack::SCALE_STORM_HERO);
}

TEST_F(Deck, AFuryStormThatBeatsTheBossStopsTheTurns) {
    RecordingBattle battle;
    power.battle = &battle;
    play(CardType::FURY_STORM);
    power.attackHit(40);
    EXPECT_EQ(power.suspends, 0);
    EXPECT_TRUE(boardView.isClickAllowed());
    // The win is set between the two hits, which shows that the battle is asked again at each hit:
    // the first 40 leave the turns running, the next 60 bring the damage to 100 and suspend them.
    battle.victory = true;
    power.attackHit(60);
    EXPECT_EQ(battle.damage, 100);
    EXPECT_EQ(power.suspends, 1);
    EXPECT_FALSE(boardView.isClickAllowed());
    EXPECT_EQ(boardView.getTouchable(), platform::scene::Touchable::disabled);
    power.attackDone();
    // Touches come back when the attack ends even though the boss is beaten, so the touch state
    // alone doesn't tell whether turns are still running.
    EXPECT_EQ(boardView.getTouchable(), platform::scene::Touchable::childrenOnly);
}

TEST_F(Deck, GoldCardsDoNothing) {
    play(CardType::GOLD_100);
    play(CardType::GOLD_500);
    // NONE has an activation as well, so it can be played like the others without a null check
    // failing.
    play(CardType::NONE);
    EXPECT_TRUE(power.sounds.empty());
    EXPECT_EQ(power.presciences, 0);
}

} // namespace
