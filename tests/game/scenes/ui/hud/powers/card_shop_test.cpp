// The card shop: one row per card for sale, eight to a line; what a row shows for the stock and
// the coins; the dialog's count and total; and the purchases it refuses.

#include "CardsFixture.h"
#include "game/scenes/ui/hud/powers/ComponentBuyCardWindow.h"
#include "game/scenes/ui/hud/powers/ComponentHeroPowerDeck.h"

#include <gtest/gtest.h>

namespace {

using namespace cardstest;
using tessaria6::scenes::ui::BoardUI;
using tessaria6::scenes::ui::ComponentBuyCardWindow;

struct Shop : ::testing::Test, Cards {
    std::unique_ptr<BoardUI> ui;
    std::unique_ptr<ComponentBuyCardWindow> shop;

    void SetUp() override {
        ui = std::make_unique<BoardUI>(host);
        shop = std::make_unique<ComponentBuyCardWindow>(*ui, power);
    }
};

TEST_F(Shop, EveryCardForSaleHasARowEightToALine) {
    const auto& rows = shop->getRows();
    ASSERT_EQ(rows.size(), 16u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first.ordinal(), static_cast<int>(i) + 1) << "in the order of the kinds";
        const auto& group = *rows[i].second.group;
        EXPECT_FLOAT_EQ(group.getX(), 30 + static_cast<float>(i % 8) * 150) << i;
        EXPECT_FLOAT_EQ(group.getY(), 400 - static_cast<float>(i / 8) * 300) << i;
        EXPECT_EQ(rows[i].second.lblCost->getText(), std::to_string(rows[i].first.getCost()));
    }
}

TEST_F(Shop, ARowShowsWhatTheStockAndTheCoinsAllow) {
    host.player.setCoins(950);
    host.player.accumCard(CardType::BANDIT_BLADE, 1);   // 900: affordable
    host.player.accumCard(CardType::FURY_STORM, 0);     // 2000: too dear, though known
    shop->show();
    EXPECT_TRUE(shop->getWindow().isVisible());
    EXPECT_TRUE(shop->getOverlay().isVisible());
    const auto& blade = shop->getRow(CardType::BANDIT_BLADE);
    EXPECT_TRUE(blade.btnBuy->isVisible());
    EXPECT_FALSE(blade.btnBuyDisabled->isVisible());
    EXPECT_TRUE(blade.imgCard->isVisible());
    const auto& storm = shop->getRow(CardType::FURY_STORM);
    EXPECT_FALSE(storm.btnBuy->isVisible());
    EXPECT_TRUE(storm.btnBuyDisabled->isVisible());
    const auto& unknown = shop->getRow(CardType::SILENCE);
    EXPECT_FALSE(unknown.imgCard->isVisible());
    EXPECT_TRUE(unknown.imgCardUnavailable->isVisible());
    EXPECT_TRUE(unknown.lblDisabled->isVisible());
    EXPECT_FALSE(unknown.btnBuy->isVisible());
    shop->hide();
    EXPECT_FALSE(shop->getOverlay().isVisible());
}

TEST_F(Shop, TheCountRunsFromOneToTenAndTheTotalFollows) {
    host.player.setCoins(100000);
    host.player.accumCard(CardType::SLAYER, 1);
    shop->buyConfirm(CardType::SLAYER);
    EXPECT_EQ(shop->getCount(), 1);
    EXPECT_TRUE(shop->getConfirm().group->isVisible());
    EXPECT_FALSE(shop->getRow(CardType::SLAYER).group->isVisible()) << "the rows give way to the dialog";
    shop->less();
    EXPECT_EQ(shop->getCount(), 1);
    for (int i = 0; i < 12; ++i) shop->more();
    EXPECT_EQ(shop->getCount(), 10);
    EXPECT_EQ(shop->getTotal(), 10 * 500);
    EXPECT_EQ(shop->getConfirm().lblCount->getText(), "10");
    EXPECT_EQ(shop->getConfirm().lblCost->getText(), "5000");
    shop->less();
    EXPECT_EQ(shop->getTotal(), 9 * 500);
    shop->cancel();
    EXPECT_FALSE(shop->getConfirm().group->isVisible());
    EXPECT_TRUE(shop->getRow(CardType::SLAYER).group->isVisible());
}

TEST_F(Shop, TheDialogOffersNoMoreThanTheStockHoldsAndABuyPaysForWhatItAdds) {
    host.player.setCoins(100000);
    host.player.accumCard(CardType::PRESCIENCE, 995);
    shop->buyConfirm(CardType::PRESCIENCE);
    for (int i = 0; i < 12; ++i) shop->more();
    EXPECT_EQ(shop->getCount(), 4);
    EXPECT_TRUE(shop->buy());
    EXPECT_EQ(host.player.getCardCount(CardType::PRESCIENCE), 999);
    EXPECT_EQ(host.player.getCoins(), 100000 - 4 * 100);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "card-purchase"), 1);
    // A full stock: nothing more to buy.
    shop->buyConfirm(CardType::PRESCIENCE);
    EXPECT_EQ(shop->maxCount(CardType::PRESCIENCE), 0);
    EXPECT_FALSE(shop->buy());
    EXPECT_FALSE(shop->getConfirm().btnBuy->isVisible());
    EXPECT_EQ(host.player.getCoins(), 100000 - 4 * 100);
}

TEST_F(Shop, APurchaseTheCoinsDoNotCoverIsRefused) {
    host.player.setCoins(1900);
    host.player.accumCard(CardType::BERSERK, 1);
    shop->buyConfirm(CardType::BERSERK);
    shop->more();
    shop->more(); // 3 x 650 = 1950
    EXPECT_FALSE(shop->getConfirm().btnBuy->isVisible());
    EXPECT_TRUE(shop->getConfirm().btnDisabled->isVisible());
    EXPECT_TRUE(shop->getConfirm().lblWarning->isVisible());
    EXPECT_FALSE(shop->buy());
    EXPECT_EQ(host.player.getCoins(), 1900);
    EXPECT_EQ(host.player.getCardCount(CardType::BERSERK), 1);
    shop->less(); // 1300
    EXPECT_TRUE(shop->getConfirm().btnBuy->isVisible());
    EXPECT_TRUE(shop->buy());
    EXPECT_EQ(host.player.getCoins(), 600);
    EXPECT_EQ(host.player.getCardCount(CardType::BERSERK), 3);
}

TEST_F(Shop, ABoughtCardShowsItsNewCountInTheDeck) {
    host.player.setCoins(5000);
    host.player.accumCard(CardType::SLAYER, 1);
    tessaria6::scenes::ui::ComponentHeroPowerDeck deck(*ui, power);
    shop->attach(deck);
    shop->buyConfirm(CardType::SLAYER);
    shop->more();
    ASSERT_TRUE(shop->buy());
    EXPECT_EQ(deck.getCard(CardType::SLAYER)->getCardCountWidget().getText(), "3");
}

TEST_F(Shop, TwoShopsKeepTheirOwnRows) {
    ComponentBuyCardWindow second(*ui, power);
    EXPECT_EQ(second.getRows().size(), 16u);
    EXPECT_NE(second.getRow(CardType::SLAYER).group, shop->getRow(CardType::SLAYER).group);
    shop.reset();
    host.player.accumCard(CardType::SLAYER, 1);
    second.show(); // its rows outlive the first shop
    EXPECT_TRUE(second.getRow(CardType::SLAYER).imgCard->isVisible());
}

} // namespace
