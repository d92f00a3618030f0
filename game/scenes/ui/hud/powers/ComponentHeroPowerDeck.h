#pragma once
// The player's cards in a row at the bottom of the screen: a card rises under the pointer, and a
// press on a raised card plays it when its power may be used now (ten rules, the first that
// decides wins). Played cards announce themselves with a short message and the kind's glyph.
// The running game registers no power deck; it is built and tested on its own.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "game/scenes/ui/hud/Component.h"
#include "series/powers/CardDeck.h"
#include "series/powers/PowerHost.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentHeroPowerDeck : public Component, public tessaria::powers::PowerDeck {
public:
    using CardType = tessaria::powers::CardType;
    using Card = tessaria::powers::Card;

    static constexpr float offsetY = 140;
    static constexpr float baseY = -140;
    static constexpr float CARD_SCALE = 0.7f;
    static constexpr float CENTRE_X = 1100;
    static constexpr float messageYStandard = 530;
    static constexpr float messageYClairvoyance = 900;
    // The width of one character of the message font, for placing the glyph before the text.
    static constexpr double CHARACTER_WIDTH = 23.173913955688477;
    static constexpr float USED_HOLD = 0.7f, SPECIAL_USED_HOLD = 2;

    ComponentHeroPowerDeck(BoardUI& ui, tessaria::powers::PowerHost& power);
    ~ComponentHeroPowerDeck() override;

    // The space between two cards of a row of `count`.
    static float spacing(int count) { return 95 + 7.5f * static_cast<float>(16 - count); }
    static bool isBattleOnlyCard(CardType card);
    static bool powerIsAcceptableForStalled(CardType card);
    bool powerIsAcceptable(CardType card) const;

    virtual void disableButtons();
    virtual void enableButtons();
    // The card of a kind in the row, or none.
    virtual Card* getCard(CardType card) const;
    virtual Card* getCard(const platform::scene::Actor& group) const;
    virtual tessaria::powers::CardDeck& getCardDeck() const { return *deck; }
    virtual void lockPowers() {}
    virtual void showCardSpecialUsedMessage(const std::string& text, CardType card);
    virtual void showCardUsedMessage(const std::string& text, CardType card);
    void showCardUsedNoEffectMessage() override;
    virtual void update();
    void updateCardHabilitations();

    // The pointer came over a card's group; the pointer left the row; a press on a card.
    void moved(platform::scene::Actor& group);
    void lowerAll();
    void clicked(platform::scene::Actor& group);

    // ---- PowerDeck
    void setTouchable(bool touchable) override {
        if (touchable) enableButtons();
        else disableButtons();
    }

    const std::vector<Card*>& getSlots() const { return slots; }
    const std::vector<CardType>& getNonAvailableCards() const { return nonAvailableCards; }
    zoltra::widgets::SuperGroup& getContainer() const { return *container; }
    zoltra::widgets::SuperLabel& getCardUsedLabel() const { return *lblCardUsed; }
    zoltra::widgets::SuperImage& getGlyph(CardType card) const;
    zoltra::widgets::SuperImage& getNoEffectImage() const { return *imgCardUsedNoEffect; }
    zoltra::widgets::SuperLabel& getNoEffectLabel() const { return *lblCardUsedNoEffect; }
    // The text a played card announces itself with.
    std::string cardUsedText(CardType card) const;

private:
    bool usable(CardType card) const;
    void showCardMessage(const std::string& text, CardType card, float hold);
    void buildRow();

    tessaria::powers::PowerHost& power;
    platform::scene::Stage* stage;
    std::unique_ptr<tessaria::powers::CardDeck> deck;
    std::vector<Card*> slots;
    Card* lastPreview = nullptr;
    std::unique_ptr<zoltra::widgets::SuperGroup> container;
    zoltra::widgets::SuperLabel* lblCardUsed;
    zoltra::widgets::SuperParticles* partCardUsed;
    std::vector<std::pair<CardType, zoltra::widgets::SuperImage*>> usedCardGlyph;
    zoltra::widgets::SuperImage* imgCardUsedNoEffect;
    zoltra::widgets::SuperLabel* lblCardUsedNoEffect;
    std::vector<CardType> nonAvailableCards;
    platform::scene::Actor* lastGroup = nullptr;
};

} // namespace tessaria6::scenes::ui
