#pragma once
// The card shop: a window with one row per card kind that can be bought, each with the card, its
// price and a buy button, and a dialog that asks how many (1 to 10) and what they cost together.
// A kind the player has never held shows as not yet available; with too few coins the buy button
// is disabled. The running game opens no shop; it is built and tested on its own.
//
// The stock holds at most 999 of a kind: the dialog offers no more than the stock has room for,
// and a purchase the coins do not cover, or one the stock could not hold, is refused.

#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/Overlay.h"
#include "game/scenes/ui/hud/Component.h"
#include "series/powers/headless/CardType.h"
#include "series/powers/PowerHost.h"

#include <memory>
#include <utility>
#include <vector>

namespace tessaria6::scenes::ui {

class ComponentHeroPowerDeck;

class ComponentBuyCardWindow : public Component {
public:
    using CardType = tessaria::powers::CardType;

    static constexpr int MAX_COUNT = 10;
    static constexpr int MAX_STOCK = 999;
    static constexpr float ROW_X = 30, ROW_Y = 400, ROW_STEP_X = 150, ROW_STEP_Y = 300;
    static constexpr int ROWS_PER_LINE = 8;

    // One buy row.
    struct CardBuy {
        zoltra::widgets::SuperGroup* group = nullptr;
        zoltra::widgets::SuperTextButton* btnBuy = nullptr;
        zoltra::widgets::SuperTextButton* btnBuyDisabled = nullptr;
        zoltra::widgets::SuperLabel* lblDisabled = nullptr;
        zoltra::widgets::SuperLabel* lblCost = nullptr;
        zoltra::widgets::SuperLabel* lblCaption = nullptr;
        zoltra::widgets::SuperImage* imgCard = nullptr;
        zoltra::widgets::SuperImage* imgCostBase = nullptr;
        zoltra::widgets::SuperImage* imgCardUnavailable = nullptr;
    };

    // The dialog that confirms a purchase.
    struct CardBuyConfirm {
        zoltra::widgets::SuperGroup* group = nullptr;
        zoltra::widgets::SuperImage* imgCard = nullptr;
        zoltra::widgets::SuperTextButton* btnBuy = nullptr;
        zoltra::widgets::SuperTextButton* btnDisabled = nullptr;
        zoltra::widgets::SuperTextButton* btnCancel = nullptr;
        zoltra::widgets::SuperLabel* lblCost = nullptr;
        zoltra::widgets::SuperLabel* lblCount = nullptr;
        zoltra::widgets::SuperLabel* lblDescription = nullptr;
        zoltra::widgets::SuperLabel* lblTitle = nullptr;
        zoltra::widgets::SuperLabel* lblHowMany = nullptr;
        zoltra::widgets::SuperLabel* lblWarning = nullptr;
        zoltra::widgets::SuperTextButton* btnMore = nullptr;
        zoltra::widgets::SuperTextButton* btnLess = nullptr;
        // The card's own title and description on its picture's plates, as the deck shows them.
        zoltra::widgets::SuperLabel* lblCardTitle = nullptr;
        zoltra::widgets::SuperLabel* lblCardDescription = nullptr;
    };

    ComponentBuyCardWindow(BoardUI& ui, tessaria::powers::PowerHost& power);
    ~ComponentBuyCardWindow() override;

    // The deck whose cards show the new counts, when there is one.
    void attach(ComponentHeroPowerDeck& deck) { this->deck = &deck; }

    void show() override;
    void hide() override;
    // Every row as the stock and the coins stand now.
    void updatePurchasingCapabilities();
    void makeCardAvailable() { updatePurchasingCapabilities(); }
    // The dialog for the row's kind, at one card.
    void buyConfirm(CardType card);
    void more();
    void less();
    // The count and the total in the dialog.
    void updateCCCost();
    // Buys the dialog's cards; false (nothing changes) when refused.
    bool buy();
    bool buy(CardType card);
    void cancel();
    void updateCardCount(CardType card);

    // The most cards of the kind one purchase may bring: up to 10, no more than the stock has room for.
    int maxCount(CardType card) const;
    int getTotal() const { return cardReadyToBuy.getCost() * cc_count; }
    CardType getCardReadyToBuy() const { return cardReadyToBuy; }
    int getCount() const { return cc_count; }
    const std::vector<std::pair<CardType, CardBuy>>& getRows() const { return cards; }
    const CardBuy& getRow(CardType card) const;
    const CardBuyConfirm& getConfirm() const { return cardBuyConfirm; }
    zoltra::widgets::SuperGroup& getWindow() const { return *group; }
    zoltra::actors::Overlay& getOverlay() const { return *overlay; }

private:
    void addBuyCard(CardType card);
    void positionBuyCard();
    void bindConfirm();
    void showRows(bool show);

    tessaria::powers::PowerHost& power;
    platform::scene::Stage* stage;
    ComponentHeroPowerDeck* deck = nullptr;
    zoltra::widgets::SuperGroup* group;
    zoltra::widgets::SuperTextButton* btnClose;
    zoltra::widgets::SuperTextButton* btnBuyBase;
    zoltra::widgets::SuperTextButton* btnBuyDisabledBase;
    zoltra::widgets::SuperLabel* lblDisabledBase;
    zoltra::widgets::SuperLabel* lblCountBase;
    zoltra::widgets::SuperLabel* lblCostBase;
    zoltra::widgets::SuperLabel* lblCaptionBase;
    zoltra::widgets::SuperImage* imgCostBase;
    zoltra::widgets::SuperImage* imgStoreCardUnavailable;
    CardBuyConfirm cardBuyConfirm;
    CardType cardReadyToBuy = CardType::NONE;
    int cc_count = 1;
    // The rows and the backdrop belong to this window, not to every window at once.
    std::vector<std::pair<CardType, CardBuy>> cards;
    std::unique_ptr<zoltra::actors::Overlay> overlay;
};

} // namespace tessaria6::scenes::ui
