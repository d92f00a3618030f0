// The cards as a player sees them over the showcase board: the bandit blade standing on the
// pointer over a scale it would cut, the play-chain designer with two colours placed, the power
// deck with a card raised, and the card shop's dialog. Saved as <build>/screenshots/cards-blade.png,
// cards-designer.png, cards-deck.png and cards-shop.png to be looked at; the test checks the gold
// mark, the designer's slots, the goals standing in their panel, and that each window darkens or
// covers what lies under it.

#include "TestPaths.h"
#include "smoke/SmokeLayout.h"
#include "CardsFixture.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/ui/hud/powers/ComponentBuyCardWindow.h"
#include "game/scenes/ui/hud/powers/ComponentHeroPowerDeck.h"
#include "game/scenes/ui/hud/powers/ComponentPlayChainDesigner.h"
#include "platform/app/TestDriver.h"
#include "platform/gfx/Pixmap.h"
#include "series/powers/BanditBladeSFX.h"
#include "series/views/ShaderActorDraw.h"
#include "series/views/ShowcaseLevel.h"

#include <gtest/gtest.h>

namespace cards_screen_gltest {

using namespace viewstest;
using tessaria6::scenes::ui::BoardUI;
using tessaria6::scenes::ui::ComponentBuyCardWindow;
using tessaria6::scenes::ui::ComponentHeroPowerDeck;
using tessaria6::scenes::ui::ComponentPlayChainDesigner;
using tessaria::powers::CardType;

struct Screen : platform::app::ApplicationListener, ShowcaseScreen, hudtest::HudOverScene {
    std::unique_ptr<tessaria::views::SFX> sfx;
    tessaria::actors::Layer layer0, layer1;
    std::unique_ptr<cardstest::RecordingPowerHost> power;
    std::unique_ptr<BoardUI> ui;
    tessaria::powers::BanditBladeSFX blade;
    std::unique_ptr<ComponentHeroPowerDeck> deck;
    std::unique_ptr<ComponentBuyCardWindow> shop;

    void create(platform::app::Application& app) override {
        // The goals and their panel stand where the level's screen puts them, the panel fitted
        // to the goals it holds.
        ShowcaseScreen::build(app, {960, 560, tessaria6::scenes::SceneBoard::PANEL_X, 962, 1240,
                                    tessaria6::scenes::BOARD_LAYOUT.goalsX, 1012, 100});
        goalPanel->setWidth(tessaria6::scenes::SceneBoard::goalPanelWidth(goals->layoutRight()));
        goalPanel->setName("imgGoalPanel");
        goals->resetGroups([] {});
        HudOverScene::build(*scene, *batch, world.widgets, world.actionPools);
        host->player.setCoins(2600);
        sfx = std::make_unique<tessaria::views::SFX>(world.context);
        auto find = stage->finder(tessaria::views::names::BOARD_STAGE);
        sfx->registerEffect(tessaria::views::SFX::ID::BLADE, *find("sfxBLADE"));
        sfx->registerEffect(tessaria::views::SFX::ID::BLADE_ACTIVATED, *find("sfxBLADE_ACTIVATED"));
        scene->getRoot().addActor(layer0);
        scene->getRoot().addActor(layer1);
        power = std::make_unique<cardstest::RecordingPowerHost>(*host, world, *level->board, *boardView, *sfx,
                                                                std::vector<tessaria::actors::Layer*>{&layer0, &layer1});
        host->power = power.get();
        ui = std::make_unique<BoardUI>(*host);
        blade.attach(layer1);
        blade.attach(*boardView);
        blade.attach(*sfx);
    }
    void resize(int width, int height) override {
        resizeBoth(*scene, width, height);
    }
    void render(float delta) override {
        world.widgets.clock.tick(delta);
        blade.update();
        frame(*scene, *batch, delta);
    }
    void dispose() override {
        blade.cancelSFX();
        shop.reset();
        deck.reset();
        ui.reset();
        scene->getRoot().clearChildren();
    }
    ComponentPlayChainDesigner& designer() { return ui->get<ComponentPlayChainDesigner>(BoardUI::ComponentType::PLAYCHAIN_DESIGNER); }
};

platform::FileHandle shotFile(const std::string& name) {
    return platform::FileHandle(std::string(testpaths::buildDir()) + "/screenshots/" + name);
}
float brightness(const platform::gfx::Pixmap& shot, int x, int y) {
    const platform::gfx::Color c = shot.getColor(x, 1200 - y);
    return c.r + c.g + c.b;
}

TEST(CardsScreen, TheBladeTheDesignerThePowerDeckAndTheShop) {
    if (!platform::app::Application::hasDisplay()) GTEST_SKIP() << "no display";
    Screen screen;
    platform::app::TestDriver driver(screen, boardWindow());
    // The goals fly in from the right at the level's start: the blade is taken once they stand
    // in their panel.
    driver.step(2);
    ASSERT_TRUE(driver.stepUntil([&screen] { return screen.goals->isActive(); }, 240));
    const auto panelLow = screen.goalPanel->localToStageCoordinates({0, 0});
    const auto panelHigh =
        screen.goalPanel->localToStageCoordinates({screen.goalPanel->getWidth(), screen.goalPanel->getHeight()});
    ASSERT_FALSE(screen.level->target.getGoals().empty());
    for (const auto& goal : screen.level->target.getGoals()) {
        const platform::scene::Group* group = screen.goals->getBaseActor(goal.get());
        ASSERT_NE(group, nullptr);
        const auto at = group->localToStageCoordinates({0, 0});
        EXPECT_GT(at.x, panelLow.x);
        EXPECT_LT(at.x, panelHigh.x);
        EXPECT_GT(at.y, panelLow.y - 20);
        EXPECT_LT(at.y, panelHigh.y);
    }
    EXPECT_LE(screen.goals->getX() + screen.goals->layoutRight(), panelHigh.x) << "the last goal inside its panel";

    // The blade over a scale without a token.
    const Hexagon* target = nullptr;
    for (const Hexagon* cell : screen.level->board->getAllHexagons())
        if (cell->isTaken() && cell->getTrigger() == tessaria::boards::Trigger::DEFAULT && cell->isVisible()) target = cell;
    ASSERT_NE(target, nullptr);
    const auto* view = tessaria::views::HexagonView::of(target);
    const platform::gfx::Vector2 centre = view->localToStageCoordinates(
        {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2});
    driver.moveTo(static_cast<int>(centre.x), 1200 - static_cast<int>(centre.y));
    driver.step();
    screen.blade.activateSFX();
    driver.step(40);
    driver.screenshot(shotFile("cards-blade.png"));
    EXPECT_EQ(&view->getOverlayDraw(), &tessaria::views::ShaderActorDrawSimple::INSTANCE);
    EXPECT_EQ(view->getOverlayColor(), platform::gfx::Color::GOLD);
    screen.blade.cancelSFX();

    // The designer with two colours placed.
    screen.designer().show([] {}, [] {});
    screen.designer().clickSource(2);
    screen.designer().clickSource(0);
    driver.step(30);
    const platform::gfx::Pixmap designed = driver.screenshot(shotFile("cards-designer.png"));
    EXPECT_EQ(screen.designer().getDesign().getCurrentTarget(), 2);
    screen.designer().hide();

    // The power deck with a card raised under the pointer.
    for (CardType card : {CardType::PRESCIENCE, CardType::ULTIMATE_PRESCIENCE, CardType::SLAYER, CardType::BERSERK,
                          CardType::BANDIT_BLADE, CardType::CLAIRVOYANCE, CardType::HEALTH_50})
        screen.host->player.accumCard(card, 3);
    screen.deck = std::make_unique<ComponentHeroPowerDeck>(*screen.ui, *screen.power);
    screen.power->deck = screen.deck.get();
    screen.deck->update();
    screen.deck->moved(screen.deck->getCard(CardType::SLAYER)->getGroup());
    driver.step(30);
    const platform::gfx::Pixmap raised = driver.screenshot(shotFile("cards-deck.png"));
    EXPECT_TRUE(screen.deck->getCard(CardType::SLAYER)->isMaximized());

    // The shop's dialog for three cards.
    screen.deck->lowerAll();
    screen.shop = std::make_unique<ComponentBuyCardWindow>(*screen.ui, *screen.power);
    screen.shop->attach(*screen.deck);
    screen.shop->show();
    screen.shop->buyConfirm(CardType::SLAYER);
    screen.shop->more();
    screen.shop->more();
    driver.step(20);
    const platform::gfx::Pixmap dialog = driver.screenshot(shotFile("cards-shop.png"));
    EXPECT_EQ(screen.shop->getTotal(), 1500);
    // The card's picture carries its own title and description on its plates, inside the picture.
    {
        const auto& confirm = screen.shop->getConfirm();
        const auto picture = smoke::layout::stageBox(*confirm.imgCard);
        for (platform::ui::Label* plate : {static_cast<platform::ui::Label*>(confirm.lblCardTitle),
                                           static_cast<platform::ui::Label*>(confirm.lblCardDescription)}) {
            ASSERT_NE(plate, nullptr);
            EXPECT_TRUE(plate->isVisible());
            EXPECT_FALSE(plate->getText().empty());
            const auto text = smoke::layout::textBox(*plate);
            EXPECT_TRUE(picture.inset(8, 8).contains(text)) << plate->getText() << " " << text << " beyond " << picture;
            EXPECT_TRUE(smoke::layout::stageBox(*plate).contains(text)) << plate->getText() << " runs over its plate";
        }
        EXPECT_FALSE(smoke::layout::textBox(*confirm.lblCardTitle).intersects(smoke::layout::textBox(*confirm.lblCardDescription)));
    }
    // The backdrop darkens the board beside the dialog.
    EXPECT_LT(brightness(dialog, 200, 900), brightness(designed, 200, 900));
    const float lowered = screen.deck->getCard(CardType::PRESCIENCE)->getGroup().localToStageCoordinates({125, 250}).x;
    EXPECT_LT(brightness(dialog, static_cast<int>(lowered), 60), 0.6f * brightness(raised, static_cast<int>(lowered), 60))
        << "the row lies under the backdrop too";
}

} // namespace cards_screen_gltest
