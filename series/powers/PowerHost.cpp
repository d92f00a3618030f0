#include "series/powers/PowerHost.h"

namespace tessaria::powers {

namespace {
// Without a boss battle no card has a battle effect, and none is refused on its account.
class NoBattle final : public CardBattle {
public:
    bool canUseCard(CardType) const override { return true; }
    void hitEnemy(int) override {}
    bool isPlayerVictory() const override { return false; }
    void silenceEnemy() override {}
    void recoverPlayerEnergy(int) override {}
    void setExtraArrowCount(int) override {}
    void setHeroBarrier() override {}
    void ralentizeMinions() override {}
};

class NoDeck final : public PowerDeck {
public:
    void setTouchable(bool) override {}
    void showCardUsedNoEffectMessage() override {}
};

NoBattle noBattle;
NoDeck noDeck;
} // namespace

CardBattle& CardBattle::NONE = noBattle;
PowerDeck& PowerDeck::NONE = noDeck;

} // namespace tessaria::powers
