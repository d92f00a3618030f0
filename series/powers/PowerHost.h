#pragma once
// What the cards and the hero-power button need of the level they play on: the player's card
// stock and coins, the board and its views, the play chain, the effect registry and the layers,
// the interface stage, texts and sounds, the turn controller's blade mode, victory check and
// suspend, the one-on-one battle's card hooks, the attack service, the click mode's hint cell and
// the power deck. The level hub implements it over its own parts; tests record what is asked.
//
// Holds: PowerHost (the level), CardBattle (the boss battle's card hooks, `NONE` without one),
// PowerDeck (the power deck as the activations reach it, `NONE` without one), ChainDesigner (the
// play-chain designer as the ultimate prescience opens it), HeroAttack (the attacks cards run).

#include "platform/core/Random.h"
#include "platform/scene/Stage.h"
#include "series/boards/Board.h"
#include "series/boards/Hexagon.h"
#include "series/boards/PlayChain.h"
#include "series/boards/PlayMode.h"
#include "series/decorations/Layer.h"
#include "series/powers/headless/CardType.h"
#include "series/views/BoardView.h"
#include "series/views/SFX.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessaria::views {
class ViewContext;
class PlayChainViewStandard;
} // namespace tessaria::views

namespace tessaria::powers {

using Callback = std::function<void()>;

// The hero's attacks that cards order from the attack service.
enum class HeroAttack { DESTROY_SLAYER, DESTROY_BERSERK, SCALE_STORM_HERO };

// The one-on-one battle as a card reaches it.
class CardBattle {
public:
    static CardBattle& NONE;
    bool isNone() const { return this == &NONE; }

    // The card would have an effect in the battle now.
    virtual bool canUseCard(CardType card) const = 0;
    virtual void hitEnemy(int damage) = 0;
    virtual bool isPlayerVictory() const = 0;
    virtual void silenceEnemy() = 0;
    virtual void recoverPlayerEnergy(int energy) = 0;
    virtual void setExtraArrowCount(int count) = 0;
    virtual void setHeroBarrier() = 0;
    virtual void ralentizeMinions() = 0;

protected:
    ~CardBattle() = default;
};

// The row of cards at the bottom of the screen, as the activations reach it.
class PowerDeck {
public:
    static PowerDeck& NONE;
    bool isNone() const { return this == &NONE; }

    // While a card's power runs, the row takes no touches.
    virtual void setTouchable(bool touchable) = 0;
    virtual void showCardUsedNoEffectMessage() = 0;

protected:
    ~PowerDeck() = default;
};

// The play-chain designer, as the ultimate prescience opens it.
class ChainDesigner {
public:
    virtual void show(Callback onDone, Callback onClose) = 0;
    // Writes the designed colours into the chain.
    virtual void loadPlayChain(boards::PlayChain& playChain) = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;

protected:
    ~ChainDesigner() = default;
};

class PowerHost {
public:
    virtual ~PowerHost() = default;

    // ---- the level's working profile
    virtual int getCardCount(CardType card) const = 0;
    // Adds a signed amount, kept within 0..999.
    virtual void accumCard(CardType card, int delta) = 0;
    // The stock has an entry for the kind, whatever its count.
    virtual bool hasCardAvailable(CardType card) const = 0;
    virtual void increaseCountCardUsed() = 0;
    virtual int getCoins() const = 0;
    // Adds a signed amount (a positive one also to the collected total) and refreshes the top bar.
    virtual void updatePlayerCoins(int delta) = 0;

    // ---- the level
    // Powers may be used on this level.
    virtual bool allowsPowers() const = 0;
    // The level played: chapter number and sublevel, both from 1.
    virtual int getChapter() const = 0;
    virtual int getSublevel() const = 0;
    // The dealt chain carries a shape.
    virtual bool hasMorphology() const = 0;
    // The play mode of the running special click mode, `STANDARD` without one.
    virtual boards::PlayMode getPlayMode() const = 0;
    bool inSpecialClickMode() const { return getPlayMode() != boards::PlayMode::STANDARD; }
    // The cell whose click yields the click mode's next combination, or `Hexagon::NONE`.
    virtual const boards::Hexagon& getSpecialClickCombinationHexagon() = 0;

    // ---- the board and its views
    virtual boards::Board& getBoard() = 0;
    boards::PlayChain& getPlayChain() { return getBoard().getPlayChain(); }
    virtual views::BoardView& getBoardView() = 0;
    virtual views::ViewContext& getViewContext() = 0;
    // The shaped chain's placeholder exists and is animating or shown.
    virtual bool isMorphologyHighlightLocked() const = 0;
    virtual void updateMorphologyHighlight() = 0;
    // The goal panel is animating.
    virtual bool isTargetAnimating() const = 0;
    virtual views::SFX& getSFX() = 0;
    // The board layers; index 1 holds the blade.
    virtual actors::Layer& getLayer(int index) = 0;
    // The interface stage and the file its layout comes from (named in layout errors).
    virtual platform::scene::Stage& getStageUI() = 0;
    virtual std::string_view getStageUIFile() const = 0;

    // ---- decorations, texts and sounds
    // The ring over the cell a clairvoyance found.
    virtual void showSingleClickHint(const boards::Hexagon& hexagon) = 0;
    // The prescience burst by the play chain, with its sound.
    virtual void showPrescience() = 0;
    virtual std::string message(std::string_view key) const = 0;
    virtual void playSound(std::string_view name) = 0;
    // The game's random source: every rule draw takes from it.
    virtual platform::Random& getRandom() = 0;

    // ---- the turn controller
    virtual void activateBanditBlade(Callback onDestroy, Callback onDone) = 0;
    virtual void cancelBanditBlade(bool skipPlayChainGeneration) = 0;
    virtual void afterPowerCheckVictory() = 0;
    virtual void forceSuspend() = 0;

    // ---- battles, attacks, the power deck and the designer
    virtual CardBattle& getBattle() = 0;
    // Runs the attack; each hit's damage goes to `onHit`, `onDone` runs once at the end.
    virtual void doAttack(HeroAttack attack, std::function<void(int)> onHit, Callback onDone) = 0;
    virtual PowerDeck& getPowerDeck() = 0;
    virtual ChainDesigner& getChainDesigner() = 0;
};

} // namespace tessaria::powers
