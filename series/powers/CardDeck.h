#pragma once
// The cards of one level: a card widget per dockable kind, and what each kind does when played:
// powers on the board (the hero's attacks, the blade, clairvoyance, prescience), effects handed
// to the one-on-one battle, nothing for the coin kinds. It also owns the blade's instruction,
// its cancel button and the blade at the pointer while a blade card waits for its cell.
//
// A clairvoyance is paid when its card is pressed (one card from the stock); its activation
// charges nothing more.

#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "series/powers/BanditBladeSFX.h"
#include "series/powers/Card.h"
#include "series/powers/headless/CardType.h"
#include "series/powers/PowerHost.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessaria::powers {

class CardDeck {
public:
    using Activation = std::function<void()>;
    using Slots = std::vector<std::pair<CardType, std::unique_ptr<Card>>>;

    // The instruction stands centred at (960, 300).
    static constexpr float DESCRIPTION_X = 960, DESCRIPTION_Y = 300;
    static constexpr float MESSAGE_PARTICLES_X = 450;

    explicit CardDeck(PowerHost& host);
    virtual ~CardDeck();
    CardDeck(const CardDeck&) = delete;
    CardDeck& operator=(const CardDeck&) = delete;

    // The kind's activation, or none for a kind without one.
    virtual const Activation* getActivation(CardType card) const;
    virtual Slots& getSlots() { return slots; }
    // The kind's card, or none for a kind that is not dockable.
    Card* getCard(CardType card) const;
    // Whether cancelling a waiting blade gives its card back.
    virtual void setRestoreBanditBladeCountIfCancelled(bool restore) { restoreBanditBladeCountIfCancelled = restore; }
    bool getRestoreBanditBladeCountIfCancelled() const { return restoreBanditBladeCountIfCancelled; }
    // Once a frame: the blade follows the pointer.
    virtual void update() { banditBladeSFX.update(); }
    void updatePlayerCoins(int delta) { host.updatePlayerCoins(delta); }

    // The cancel step: the blade's instruction and the blade go, the power deck takes touches again.
    void cancelPower() { cancelPowerRunnable(); }
    // The cancel button's press.
    void cancelPressed();

    BanditBladeSFX& getBanditBladeSFX() { return banditBladeSFX; }
    zoltra::widgets::SuperLabel& getPowerUseDescription() const { return *lblPowerUseDescription; }
    zoltra::widgets::SuperTextButton& getCancelButton() const { return *btnCancelPower; }
    zoltra::widgets::SuperParticles& getBanditBladeMessage() const { return *partBanditBladeMsg; }
    // The kinds with an activation, in registration order.
    std::vector<CardType> getActivationKinds() const;

private:
    void setupActivation();
    void add(CardType card, Activation activation) { activations.emplace_back(card, std::move(activation)); }
    void prescience();
    void ultimatePrescience();
    void heroAttack(HeroAttack attack);
    void furyStorm();
    void banditBlade();
    void clairvoyance();
    // Runs only in a boss battle, with the card sound after it.
    void inBattle(const std::function<void(CardBattle&)>& effect);
    void bindWidgets();

    PowerHost& host;
    std::function<void()> cancelPowerRunnable;
    Slots slots;
    std::vector<std::pair<CardType, Activation>> activations;
    zoltra::widgets::SuperLabel* lblPowerUseDescription = nullptr;
    zoltra::widgets::SuperTextButton* btnCancelPower = nullptr;
    BanditBladeSFX banditBladeSFX;
    zoltra::widgets::SuperParticles* partBanditBladeMsg = nullptr;
    bool restoreBanditBladeCountIfCancelled = true;
};

} // namespace tessaria::powers
