/*
 * Keeps a card for each dockable kind and a table of activations, both filled by the constructor;
 * the caller looks an activation up by kind and runs it. Activations reach the board, chain,
 * battle and effects through the host, which must outlive the deck. Powers that wait for the
 * player lock the power deck or the board first and release it in a callback. For the blade that
 * release is cancelPowerRunnable, shared by cancelPower, the cancel button and the host.
 */
#include "series/powers/CardDeck.h"

#include "platform/scene/InputEvent.h"
#include "platform/scene/InputListener.h"
#include "series/powers/BorrowedGenerator.h"
#include "series/powers/LayoutFind.h"
#include "series/powers/PowerNames.h"

#include <stdexcept>
#include <string>

namespace tessaria::powers {

using boards::PlayMode;
using boards::ScaleKind;
using platform::scene::Touchable;

namespace {
class CancelListener final : public platform::scene::InputListener {
public:
    explicit CancelListener(CardDeck& deck) : deck(deck) {}
    bool touchDown(platform::scene::InputEvent& event, float, float, int, int) override {
        deck.cancelPressed();
        // Ends the event here, so the press on the button is not also handled further along as a
        // click on something else.
        event.stop();
        return true;
    }

private:
    CardDeck& deck;
};
} // namespace

CardDeck::CardDeck(PowerHost& host) : host(host) {
    cancelPowerRunnable = [this] {
        // The button's visibility doubles as the sign that a blade is waiting. A repeated call
        // therefore returns at once, with no second sound and no unlocking of a power deck that
        // something else has locked.
        if (!btnCancelPower->isVisible()) return;
        btnCancelPower->setVisible(false);
        lblPowerUseDescription->setVisible(false);
        partBanditBladeMsg->setVisible(false);
        this->host.playSound(names::SOUND_CANCEL);
        banditBladeSFX.cancelSFX();
        this->host.getPowerDeck().setTouchable(true);
    };
    setupActivation();
    // The slots follow the order of CardType::values(). These cards have no widgets until their
    // createWidgets is called.
    for (const CardType& card : CardType::values())
        if (card.isDockable()) slots.emplace_back(card, std::make_unique<Card>(card));
    bindWidgets();
}

// Ends the blade at the pointer if the deck goes while one is still waiting.
CardDeck::~CardDeck() { banditBladeSFX.cancelSFX(); }

void CardDeck::bindWidgets() {
    const auto& root = host.getStageUI().getRoot();
    const std::string_view file = host.getStageUIFile();
    lblPowerUseDescription = &findIn<zoltra::widgets::SuperLabel>(root, file, names::LBL_POWER_USE_DESCRIPTION);
    partBanditBladeMsg = &findIn<zoltra::widgets::SuperParticles>(root, file, names::PART_BANDIT_BLADE_MSG);
    btnCancelPower = &findIn<zoltra::widgets::SuperTextButton>(root, file, names::BTN_CANCEL_POWER);
    auto& label = *lblPowerUseDescription;
    label.setTouchable(Touchable::disabled);
    label.setVisible(false);
    // Positions name the lower left corner, so half the size is taken off to centre the label: a
    // width of 400 gives x 960 − 200 = 760, and the cancel button then starts at 1160.
    label.setPosition(DESCRIPTION_X - label.getWidth() / 2, DESCRIPTION_Y - label.getHeight() / 2);
    partBanditBladeMsg->setTouchable(Touchable::disabled);
    partBanditBladeMsg->setVisible(false);
    partBanditBladeMsg->setPosition(MESSAGE_PARTICLES_X - partBanditBladeMsg->getWidth() / 2,
                                    DESCRIPTION_Y - 10 - partBanditBladeMsg->getHeight() / 2);
    btnCancelPower->setTouchable(Touchable::enabled);
    btnCancelPower->setVisible(false);
    btnCancelPower->setPosition(label.getX() + label.getWidth(), label.getY());
    // The button belongs to the stage and may still carry the listener of an earlier deck.
    btnCancelPower->removeListeners<CancelListener>();
    btnCancelPower->addListener(std::make_unique<CancelListener>(*this));
}

// The first entry of a kind wins, so adding a kind twice would leave the later activation
// unreachable. The pointer leads into the vector and would dangle if entries were added
// afterwards.
const CardDeck::Activation* CardDeck::getActivation(CardType card) const {
    for (const auto& [kind, activation] : activations)
        if (kind == card) return &activation;
    return nullptr;
}

Card* CardDeck::getCard(CardType card) const {
    for (const auto& [kind, widget] : slots)
        if (kind == card) return widget.get();
    return nullptr;
}

std::vector<CardType> CardDeck::getActivationKinds() const {
    std::vector<CardType> kinds;
    for (const auto& entry : activations) kinds.push_back(entry.first);
    return kinds;
}

void CardDeck::setupActivation() {
    add(CardType::PRESCIENCE, [this] { prescience(); });
    add(CardType::ULTIMATE_PRESCIENCE, [this] { ultimatePrescience(); });
    add(CardType::SLAYER, [this] { heroAttack(HeroAttack::DESTROY_SLAYER); });
    add(CardType::BERSERK, [this] { heroAttack(HeroAttack::DESTROY_BERSERK); });
    add(CardType::FURY_STORM, [this] { furyStorm(); });
    // Kinds with nothing to do still get an empty activation, so null from getActivation means the
    // kind was not registered at all.
    add(CardType::GOLD_100, [] {});
    add(CardType::GOLD_500, [] {});
    add(CardType::SILENCE, [this] { inBattle([](CardBattle& battle) { battle.silenceEnemy(); }); });
    add(CardType::BANDIT_BLADE, [this] { banditBlade(); });
    add(CardType::CLAIRVOYANCE, [this] { clairvoyance(); });
    for (const auto& [card, energy] : {std::pair{CardType::HEALTH_20, 20}, std::pair{CardType::HEALTH_50, 50},
                                       std::pair{CardType::HEALTH_100, 100}})
        add(card, [this, energy = energy] {
            inBattle([energy](CardBattle& battle) { battle.recoverPlayerEnergy(energy); });
        });
    for (const auto& [card, count] : {std::pair{CardType::ARROW_EXTRA_COUNT_1, 1},
                                      std::pair{CardType::ARROW_EXTRA_COUNT_2, 2},
                                      std::pair{CardType::ARROW_EXTRA_COUNT_3, 3}})
        add(card, [this, count = count] { inBattle([count](CardBattle& battle) { battle.setExtraArrowCount(count); }); });
    add(CardType::BARRIER, [this] { inBattle([](CardBattle& battle) { battle.setHeroBarrier(); }); });
    add(CardType::RALENTIZE_MINIONS, [this] { inBattle([](CardBattle& battle) { battle.ralentizeMinions(); }); });
    add(CardType::NONE, [] {});
}

void CardDeck::inBattle(const std::function<void(CardBattle&)>& effect) {
    CardBattle& battle = host.getBattle();
    // The host returns a battle object even when there is none, so absence is tested with isNone;
    // the activation then ends without effect or sound.
    if (battle.isNone()) return;
    effect(battle);
    host.playSound(names::SOUND_CARD);
}

// Shuffles the available colours and gives the chain the first ones, so no entry is used twice:
// with five colours and a chain of three, the last two of the shuffled list are left out.
void CardDeck::prescience() {
    boards::PlayChain& chain = host.getPlayChain();
    const auto available = chain.getGenerator().getType().getAvailableScaleKinds();
    std::vector<ScaleKind> colours(available.begin(), available.end());
    const int length = chain.getChainSize();
    // Checked before anything changes, so a failure leaves the chain as it was. Without it the
    // loop below would read past the end of the colours.
    if (static_cast<int>(colours.size()) < length)
        throw std::logic_error("a chain of " + std::to_string(length) + " cannot be redrawn from " +
                               std::to_string(colours.size()) + " colours");
    host.getRandom().shuffle(colours);
    boards::PlayChain redrawn(BorrowedGenerator::of(chain.getGenerator()));
    for (int i = 0; i < length; ++i) redrawn.getScales()[static_cast<std::size_t>(i)].set(colours[static_cast<std::size_t>(i)]);
    // Called while the real chain still holds its old colours; the new ones are copied in only
    // afterwards.
    host.showPrescience();
    for (int i = 0; i < length; ++i) chain.setScale(i, redrawn.getScaleKind(i));
}

void CardDeck::ultimatePrescience() {
    PowerDeck& deck = host.getPowerDeck();
    // The power deck stays locked while the designer is open. Both callbacks unlock it, so any
    // further way of closing the designer has to do the same.
    deck.setTouchable(false);
    host.playSound(names::SOUND_CARD);
    ChainDesigner& designer = host.getChainDesigner();
    designer.show(
        [this, &designer] {
            designer.loadPlayChain(host.getPlayChain());
            designer.hide();
            host.getPowerDeck().setTouchable(true);
        },
        [this, &designer] {
            designer.hide();
            host.getPowerDeck().setTouchable(true);
            // Leaving without a chain puts the card back in the stock, and the label is refreshed
            // because it does not follow the stock by itself.
            host.accumCard(CardType::ULTIMATE_PRESCIENCE, 1);
            if (Card* card = getCard(CardType::ULTIMATE_PRESCIENCE)) card->updateCardCount();
        });
}

// The board takes no touches until the host calls the last callback, which also makes the victory
// check wait for the attack to end. The damage figure is ignored here.
void CardDeck::heroAttack(HeroAttack attack) {
    host.getBoardView().disableTouch();
    host.playSound(names::SOUND_CARD);
    host.doAttack(attack, [](int) {},
                  [this] {
                      host.getBoardView().enableTouch();
                      host.afterPowerCheckVictory();
                  });
}

void CardDeck::furyStorm() {
    CardBattle& battle = host.getBattle();
    // Tested before the board is locked, since returning later would leave it without touches.
    if (battle.isNone()) return;
    host.playSound(names::SOUND_CARD);
    host.getBoardView().disableTouch();
    host.doAttack(
        HeroAttack::SCALE_STORM_HERO,
        [this, &battle](int damage) {
            battle.hitEnemy(damage);
            // Without a victory a hit only lowers the enemy. The hit that wins also has the board
            // check its victory, suspends the game and turns clicks off.
            if (!battle.isPlayerVictory()) return;
            host.getBoard().checkForGameVictory();
            host.forceSuspend();
            host.getBoardView().setClickAllowed(false);
        },
        [this] { host.getBoardView().enableTouch(); });
}

void CardDeck::banditBlade() {
    partBanditBladeMsg->reset();
    partBanditBladeMsg->start();
    partBanditBladeMsg->setVisible(true);
    partBanditBladeMsg->toFront();
    lblPowerUseDescription->setText(host.message(names::MSG_BLADE_INSTRUCTION));
    lblPowerUseDescription->setVisible(true);
    lblPowerUseDescription->toFront();
    // Has to be visible before the host receives cancelPowerRunnable, which does nothing while the
    // button is hidden.
    btnCancelPower->setVisible(true);
    btnCancelPower->toFront();
    // The effect is given its board view, effect registry and layer before it is activated.
    banditBladeSFX.attach(host.getBoardView());
    banditBladeSFX.attach(host.getSFX());
    banditBladeSFX.attach(host.getLayer(1));
    banditBladeSFX.activateSFX();
    host.getPowerDeck().setTouchable(false);
    host.activateBanditBlade([] {}, cancelPowerRunnable);
}

void CardDeck::clairvoyance() {
    const PlayMode mode = host.getPlayMode();
    // In these three modes the hint comes from the host's special cell, and the search through
    // hidden triggers below is skipped.
    if (mode == PlayMode::BANDIT_BLADE || mode == PlayMode::SWAP || mode == PlayMode::CHAIN_CLICK) {
        const boards::Hexagon& cell = host.getSpecialClickCombinationHexagon();
        if (cell.isNone()) return;
        host.playSound(names::SOUND_HINT);
        host.showSingleClickHint(cell);
        return;
    }
    // Only the first cell with a hidden trigger is hinted: if the third cell is the first that is
    // not DEFAULT, the later ones are never looked at.
    for (const boards::Hexagon* cell : host.getBoard().getAllHexagons()) {
        if (cell->getHiddenTrigger() == boards::Trigger::DEFAULT) continue;
        host.playSound(names::SOUND_HINT);
        host.showSingleClickHint(*cell);
        return;
    }
    host.getPowerDeck().showCardUsedNoEffectMessage();
}

// Unlike cancelPower, the button's press also calls off the blade in the host and may return the
// card to the stock.
void CardDeck::cancelPressed() {
    host.updateMorphologyHighlight();
    cancelPowerRunnable();
    host.cancelBanditBlade(false);
    if (restoreBanditBladeCountIfCancelled) {
        host.accumCard(CardType::BANDIT_BLADE, 1);
        if (Card* card = getCard(CardType::BANDIT_BLADE)) card->updateCardCount();
    }
    // The setting holds for one press: after setRestoreBanditBladeCountIfCancelled(false) the next
    // cancel keeps the card spent, and the one after gives it back again.
    restoreBanditBladeCountIfCancelled = true;
}

} // namespace tessaria::powers
