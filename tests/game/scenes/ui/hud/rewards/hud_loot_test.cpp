// The loot window over the baked interface stage: what a won card shows (its count, or none for a
// kind won once; its description with the number or the aim it names), where its title goes, the
// window's timing (title, card, OK button), the OK button's one callback, and the backdrop.

#include "../HudFixture.h"
#include "framework/widgets/actors/Overlay.h"
#include "game/battle/Arrow.h"
#include "game/scenes/ui/hud/rewards/ComponentLoot.h"
#include "series/powers/headless/CardType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes;
using namespace tessaria6::scenes::ui;
using tessaria::powers::CardType;

// Shows won cards through a ComponentLoot built on a BoardUI and reads the outcome back from the
// window's own widgets. The stage and the helpers that run it and touch its buttons come from
// hudtest::Hud. A test calls show() with a kind, a count and a list of callbacks, then either
// checks the widgets at once or steps the stage's clock first, since the title, card and OK button
// appear one after another. Several tests call show() repeatedly on one window, so they also check
// that nothing of the earlier card lingers.
struct LootTest : ::testing::Test, hudtest::Hud {
    // Declared before loot because members are destroyed in reverse order: the component goes
    // first, then the interface it was built from.
    std::unique_ptr<BoardUI> ui;
    std::unique_ptr<ComponentLoot> loot;
    void SetUp() override {
        ui = std::make_unique<BoardUI>(host);
        loot = std::make_unique<ComponentLoot>(*ui);
    }
    LootWindow& window() { return loot->getWindow(); }
    // Copies the text out of the label, so the result does not change when a later show() rewrites
    // it.
    std::string description(CardType kind) {
        return std::string(window().card(kind).getCardDescriptionWidget().getText());
    }
};

TEST_F(LootTest, DescriptionsNameTheirNumbers) {
    struct Row {
        CardType kind;
        int expansion;
    };
    // Every row goes through the same window. The number has to come out of the static lookup and
    // also reach the shown sentence, so a text that lost its number fails even when the lookup is
    // right.
    for (const Row& row : {Row{CardType::GOLD_100, 400}, Row{CardType::GOLD_500, 1000},
                           Row{CardType::ARROW_IRON_RELEASED, 15}, Row{CardType::ARROW_SILVER_RELEASED, 20},
                           Row{CardType::ARROW_GOLD_RELEASED, 35}, Row{CardType::ARROW_ETHER_RELEASED, 60},
                           Row{CardType::BOW_ELVEN_RELEASED, 10}, Row{CardType::BOW_LEGENDARY_RELEASED, 20},
                           Row{CardType::RING_RELEASED, 1}, Row{CardType::PENDANT_RELEASED, 500}}) {
        EXPECT_EQ(ComponentLoot::getCardDescriptionExpansion(row.kind), row.expansion) << row.kind.name();
        loot->show(row.kind, 1, {});
        EXPECT_THAT(description(row.kind), ::testing::HasSubstr(std::to_string(row.expansion)))
            << row.kind.name() << ": " << description(row.kind);
    }
    // A released arrow also says how it is aimed.
    const std::string aim = ComponentLoot::getArrowTargetExpansion(
        CardType::ARROW_ETHER_RELEASED, [this](std::string_view key) { return host.message(key); });
    EXPECT_EQ(aim, host.message(Arrow::ETHER.getTargetting().getDescription()));
    // Read without another show(): the ether arrow was the sixth row above, and its card keeps its
    // text after the four kinds shown since.
    EXPECT_THAT(std::string(description(CardType::ARROW_ETHER_RELEASED)), ::testing::HasSubstr(std::string(aim)));
    // A deck card's text stands as the deck shows it.
    loot->show(CardType::PRESCIENCE, 3, {});
    EXPECT_EQ(description(CardType::PRESCIENCE), host.message(CardType::PRESCIENCE.getTxtDescription()));
}

TEST_F(LootTest, GoldShowsItsCountAndKeepsTheCardsLayout) {
    loot->show(CardType::GOLD_500, 1, {});
    auto& card = window().card(CardType::GOLD_500);
    EXPECT_TRUE(card.getCardCountWidget().isVisible());
    EXPECT_TRUE(card.getCardCountImageWidget().isVisible());
    // Gold shows its badge even for a count of one, unlike the kinds won once, which hide it.
    EXPECT_EQ(std::string(card.getCardCountWidget().getText()), "x1");
    EXPECT_FLOAT_EQ(card.getCardTitleWidget().getX(), 28);
    EXPECT_FLOAT_EQ(card.getCardTitleWidget().getY(), 146);
    // This is 80 below the 477 expected for SLAYER further down, because gold leaves the badge
    // where the layout put it.
    EXPECT_FLOAT_EQ(card.getCardCountWidget().getY(), 397);
    EXPECT_TRUE(loot->isVisible());
    EXPECT_TRUE(window().getOverlay().isVisible());
    // No frame has run since show(), so the backdrop must have its full strength at once rather
    // than fade in.
    EXPECT_FLOAT_EQ(window().getOverlay().getColor().a, LootWindow::SHOWN_ALPHA);
    // Only the won card is in the window.
    EXPECT_FALSE(window().card(CardType::GOLD_100).getGroup().isVisible());
    loot->hide();
    EXPECT_FALSE(loot->isVisible());
    EXPECT_FALSE(window().getGroup().isVisible());
    // The backdrop is checked apart from the group, since hiding one need not hide the other.
    EXPECT_FALSE(window().getOverlay().isVisible());
}

TEST_F(LootTest, KindsWonOnceShowNoCountAndCentreTheirTitle) {
    struct Row {
        CardType kind;
        float titleY;
    };
    // The arrow's title sits 10 lower than the ring's, so a single height for all the unique kinds
    // would fail one of the rows.
    for (const Row& row : {Row{CardType::RING_RELEASED, 146}, Row{CardType::ARROW_GOLD_RELEASED, 136}}) {
        loot->show(row.kind, 1, {});
        auto& card = window().card(row.kind);
        EXPECT_TRUE(ComponentLoot::isUniqueCard(row.kind));
        EXPECT_FALSE(card.getCardCountWidget().isVisible()) << row.kind.name();
        EXPECT_FALSE(card.getCardCountImageWidget().isVisible()) << row.kind.name();
        EXPECT_FLOAT_EQ(card.getCardTitleWidget().getY(), row.titleY) << row.kind.name();
        const float width = window().getGroup().getWidth();
        // Half of the room left over: a window 600 wide with a title 200 wide would put the title
        // at x = 200.
        EXPECT_FLOAT_EQ(card.getCardTitleWidget().getX(), (width - card.getCardTitleWidget().getWidth()) / 2);
    }
    // Another card with a count: its badge moves up with the title.
    loot->show(CardType::SLAYER, 2, {});
    EXPECT_FALSE(ComponentLoot::isUniqueCard(CardType::SLAYER));
    EXPECT_FLOAT_EQ(window().card(CardType::SLAYER).getCardCountWidget().getY(), 477);
}

TEST_F(LootTest, TheTitleDropsInRestsAndRisesAndTheButtonComesLast) {
    loot->show(CardType::BERSERK, 1, {});
    auto& title = window().getTitle();
    const float height = window().getGroup().getHeight();
    auto& cardGroup = window().card(CardType::BERSERK).getGroup();
    float clock = 0;
    // At the game's frame rate, up to `t` seconds after the show.
    const auto until = [&](float t) {
        // The clock is shared by the calls, so each time counts from show() and not from the
        // previous call: until(2.3f) after until(0.76f) runs about 1.54 s more.
        for (; clock < t; clock += 1.0f / 60) stage.act(1.0f / 60);
    };
    until(0.76f);
    // The title pauses at half the window's height while still fading in; the tolerance of 1
    // allows for stepping in whole frames.
    EXPECT_NEAR(title.getY(), height / 2, 1.0f);
    EXPECT_LT(title.getColor().a, 1.0f);
    EXPECT_FALSE(window().getOK().isVisible());
    EXPECT_FALSE(cardGroup.isVisible());
    until(2.3f);
    EXPECT_FLOAT_EQ(title.getColor().a, 1.0f);
    EXPECT_NEAR(title.getY(), height + 50, 1.0f);
    EXPECT_TRUE(cardGroup.isVisible());
    // The card is already visible here but still growing to its full size.
    EXPECT_LT(cardGroup.getScaleX(), 1.0f);
    until(2.75f);
    // Together with the check at 2.9 s this pins the button's arrival to a span of about nine
    // frames.
    EXPECT_FALSE(window().getOK().isVisible());
    until(2.9f);
    EXPECT_TRUE(window().getOK().isVisible());
    EXPECT_FLOAT_EQ(cardGroup.getScaleX(), 1.0f);
}

TEST_F(LootTest, OKRunsTheFirstCallbackOnceAndNothingWithoutOne) {
    int taken = 0;
    loot->show(CardType::GOLD_100, 2, {[&taken] { ++taken; }});
    // The button shows by 2.9 s, so three seconds are enough for it to take the touch.
    run(3.0f);
    touch(window().getOK());
    EXPECT_EQ(taken, 1);
    // Shown again without a callback, the button does nothing, not even the earlier one.
    loot->show(CardType::GOLD_100, 2, {});
    run(3.0f);
    touch(window().getOK());
    // A list holding one empty callback, as opposed to the empty list before it; both have to
    // leave the button without effect.
    loot->show(CardType::GOLD_100, 2, {LootWindow::Callback{}});
    run(3.0f);
    touch(window().getOK());
    EXPECT_EQ(taken, 1);
}

TEST_F(LootTest, ASecondWindowOverTheSameStageHoldsOneCardPerKindAndTheSameBackdrop) {
    const auto* overlay = &window().getOverlay();
    const auto cardsIn = [](const platform::scene::Group& group) {
        int cards = 0;
        // A match at position 0 means the name starts with the prefix, so the group's other
        // children are not counted.
        for (const platform::scene::Actor* child : group.getChildren())
            if (child->getName().rfind("loot-", 0) == 0) ++cards;
        return cards;
    };
    const int cards = cardsIn(window().getGroup());
    // One kind of CardType has no card in the window, hence one less than the number of values.
    EXPECT_EQ(cards, static_cast<int>(CardType::values().size()) - 1);
    ComponentLoot again(*ui);
    // An unchanged count shows that the second component took over the cards already on the stage
    // instead of adding its own set.
    EXPECT_EQ(cardsIn(again.getWindow().getGroup()), cards);
    EXPECT_EQ(&again.getWindow().getOverlay(), overlay);
    again.show(CardType::HEALTH_20, 4, {});
    run(2.5f);
    EXPECT_TRUE(again.getWindow().card(CardType::HEALTH_20).getGroup().isVisible());
}

} // namespace
