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

// Each test sets the player's coins and stock through the host that Cards supplies, then opens the
// window or its purchase dialog and reads back widgets, stock and coins. The interface is declared
// before the shop because the shop is built on it, and members are destroyed in reverse order, so
// the shop goes first. Tests may call buyConfirm without show; show matters where the state of the
// rows is read.
struct Shop : ::testing::Test, Cards {
    std::unique_ptr<BoardUI> ui;
    std::unique_ptr<ComponentBuyCardWindow> shop;

    // The shop is built here, before a test has set coins or stock, so what the tests then see has
    // to be worked out when the window or the dialog is opened.
    void SetUp() override {
        ui = std::make_unique<BoardUI>(host);
        shop = std::make_unique<ComponentBuyCardWindow>(*ui, power);
    }
};

TEST_F(Shop, EveryCardForSaleHasARowEightToALine) {
    const auto& rows = shop->getRows();
    ASSERT_EQ(rows.size(), 16u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first row has ordinal 1, so ordinal 0 has no row.
        EXPECT_EQ(rows[i].first.ordinal(), static_cast<int>(i) + 1) << "in the order of the kinds";
        const auto& group = *rows[i].second.group;
        EXPECT_FLOAT_EQ(group.getX(), 30 + static_cast<float>(i % 8) * 150) << i;
        // The division must stay in integers before the cast, or each card would stand a little
        // lower than the last. Row 7 stands at x 1080, y 400; row 8 starts the second line at x
        // 30, y 100.
        EXPECT_FLOAT_EQ(group.getY(), 400 - static_cast<float>(i / 8) * 300) << i;
        EXPECT_EQ(rows[i].second.lblCost->getText(), std::to_string(rows[i].first.getCost()));
    }
}

TEST_F(Shop, ARowShowsWhatTheStockAndTheCoinsAllow) {
    host.player.setCoins(950);
    host.player.accumCard(CardType::BANDIT_BLADE, 1);   // 900: affordable
    // Adding zero cards still makes the kind known, so this row fails on its price and not for
    // want of a stock entry.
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
    // This kind was never added to the stock, not even with a count of zero, so its picture gives
    // way to the unavailable one.
    const auto& unknown = shop->getRow(CardType::SILENCE);
    EXPECT_FALSE(unknown.imgCard->isVisible());
    EXPECT_TRUE(unknown.imgCardUnavailable->isVisible());
    EXPECT_TRUE(unknown.lblDisabled->isVisible());
    EXPECT_FALSE(unknown.btnBuy->isVisible());
    shop->hide();
    EXPECT_FALSE(shop->getOverlay().isVisible());
}

// Coins exactly at the price buy; one coin short does not. Held on the row's button, on the
// dialog's for one card and for two, and on the purchase itself.
TEST_F(Shop, CoinsEqualToThePriceBuyAndOneShortDoNot) {
    constexpr int PRICE = 900; // the bandit's blade
    // Pins the price first, so that a changed price fails here and not as a puzzling refusal in
    // the loops below.
    ASSERT_EQ(CardType::BANDIT_BLADE.getCost(), PRICE);
    host.player.accumCard(CardType::BANDIT_BLADE, 1);
    for (const int cards : {1, 2}) {
        // With two cards the three passes hold 1799, 1800 and 1801 coins against a total of 1800;
        // the first is refused and the others leave 0 and 1.
        for (const int spare : {-1, 0, 1}) {
            const int coins = cards * PRICE + spare;
            SCOPED_TRACE(std::to_string(cards) + " cards for " + std::to_string(coins) + " coins");
            const bool affordable = spare >= 0;
            host.player.setCoins(coins);
            shop->show();
            // A row's button answers for a single card: 1799 coins are short for two cards but
            // plenty for one, so the row is checked in the one-card passes alone.
            if (cards == 1) {
                EXPECT_EQ(shop->getRow(CardType::BANDIT_BLADE).btnBuy->isVisible(), affordable);
                EXPECT_EQ(shop->getRow(CardType::BANDIT_BLADE).btnBuyDisabled->isVisible(), !affordable);
            }
            shop->buyConfirm(CardType::BANDIT_BLADE);
            // The dialog opens at one card, so it takes one press fewer than the cards wanted.
            for (int i = 1; i < cards; ++i) shop->more();
            ASSERT_EQ(shop->getTotal(), cards * PRICE);
            EXPECT_EQ(shop->getConfirm().btnBuy->isVisible(), affordable);
            EXPECT_EQ(shop->getConfirm().lblWarning->isVisible(), !affordable);
            // Read afresh on each pass because earlier passes have bought: the stock goes from 1
            // to 3 over the one-card passes and to 7 over the two-card ones.
            const int held = host.player.getCardCount(CardType::BANDIT_BLADE);
            EXPECT_EQ(shop->buy(), affordable);
            EXPECT_EQ(host.player.getCoins(), affordable ? spare : coins);
            EXPECT_EQ(host.player.getCardCount(CardType::BANDIT_BLADE), held + (affordable ? cards : 0));
            shop->cancel();
        }
    }
}

// Room for one card more in the stock offers one; a full stock none; room for ten or more, ten.
TEST_F(Shop, TheDialogsLimitAtTheStocksEdge) {
    // Enough for ten cards at 100 each, so the limit seen below comes from the stock and not from
    // the coins.
    host.player.setCoins(100000);
    // The limit is the smaller of ten and the room left below 999: 988 leaves room for 11 and
    // gives 10, 990 gives 9, and 999 gives 0.
    for (const auto [held, most] : {std::pair{988, 10}, {989, 10}, {990, 9}, {998, 1}, {999, 0}}) {
        SCOPED_TRACE(held);
        // accumCard adds to the count, so the difference is passed to arrive at exactly the wanted
        // stock.
        host.player.accumCard(CardType::PRESCIENCE, held - host.player.getCardCount(CardType::PRESCIENCE));
        ASSERT_EQ(host.player.getCardCount(CardType::PRESCIENCE), held);
        EXPECT_EQ(shop->maxCount(CardType::PRESCIENCE), most);
        shop->buyConfirm(CardType::PRESCIENCE);
        for (int i = 0; i < 12; ++i) shop->more();
        // The count stays at one even when nothing can be bought; with a full stock it is the
        // hidden button that says so.
        EXPECT_EQ(shop->getCount(), std::max(most, 1));
        EXPECT_EQ(shop->getConfirm().btnBuy->isVisible(), most > 0);
        shop->cancel();
    }
}

// Each opening of the dialog starts at one card, whatever the last one was left at or bought.
TEST_F(Shop, TheDialogOpensAtOneCardEveryTime) {
    host.player.setCoins(100000);
    host.player.accumCard(CardType::SLAYER, 1);
    host.player.accumCard(CardType::BERSERK, 1);
    shop->buyConfirm(CardType::SLAYER);
    for (int i = 0; i < 3; ++i) shop->more();
    ASSERT_EQ(shop->getCount(), 4);
    ASSERT_TRUE(shop->buy());
    // The berserk follows a purchase of four, and the slayer follows a dialog cancelled at three,
    // so both ways of leaving the dialog are covered.
    for (const CardType card : {CardType::BERSERK, CardType::SLAYER}) {
        SCOPED_TRACE(std::string(card.name()));
        shop->buyConfirm(card);
        EXPECT_EQ(shop->getCount(), 1);
        EXPECT_EQ(shop->getTotal(), card.getCost());
        EXPECT_EQ(shop->getConfirm().lblCount->getText(), "1");
        EXPECT_EQ(shop->getConfirm().lblCost->getText(), std::to_string(card.getCost()));
        shop->more();
        shop->more();
        shop->cancel(); // left at three
    }
    shop->buyConfirm(CardType::BERSERK);
    EXPECT_EQ(shop->getCount(), 1) << "after a cancelled dialog left at three";
    ASSERT_TRUE(shop->buy());
    // One card at the start plus one bought: the two dialogs cancelled at three added nothing.
    EXPECT_EQ(host.player.getCardCount(CardType::BERSERK), 2);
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
    // Twelve presses from one would reach 13. The surplus is dropped and not remembered, so the
    // single press of less further down goes straight to nine.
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
    // 999 less the 995 held leaves four, although the dialog was pressed for more and the coins
    // would cover ten.
    EXPECT_EQ(shop->getCount(), 4);
    EXPECT_TRUE(shop->buy());
    EXPECT_EQ(host.player.getCardCount(CardType::PRESCIENCE), 999);
    EXPECT_EQ(host.player.getCoins(), 100000 - 4 * 100);
    // The sound belongs to the purchase, not to each of the four cards.
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "card-purchase"), 1);
    // A full stock: nothing more to buy.
    shop->buyConfirm(CardType::PRESCIENCE);
    EXPECT_EQ(shop->maxCount(CardType::PRESCIENCE), 0);
    // buy() is called directly, past the hidden button, to show that the purchase itself refuses
    // and takes no coins.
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
    // Stepping back must judge the price again: two cards cost 1300, which 1900 covers, leaving
    // 600.
    shop->less(); // 1300
    EXPECT_TRUE(shop->getConfirm().btnBuy->isVisible());
    EXPECT_TRUE(shop->buy());
    EXPECT_EQ(host.player.getCoins(), 600);
    EXPECT_EQ(host.player.getCardCount(CardType::BERSERK), 3);
}

TEST_F(Shop, ABoughtCardShowsItsNewCountInTheDeck) {
    host.player.setCoins(5000);
    // The card has to be in stock before the deck is built, since the deck makes its row from the
    // stock it finds then.
    host.player.accumCard(CardType::SLAYER, 1);
    tessaria6::scenes::ui::ComponentHeroPowerDeck deck(*ui, power);
    // Attaching the deck lets a purchase reach the count on its card; one card held and two bought
    // give 3.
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
    // Destroys the first shop while the interface they share lives on, so a row owned in common
    // would fail in the calls that follow.
    shop.reset();
    host.player.accumCard(CardType::SLAYER, 1);
    second.show(); // its rows outlive the first shop
    EXPECT_TRUE(second.getRow(CardType::SLAYER).imgCard->isVisible());
}

} // namespace
