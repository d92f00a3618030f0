// The enemy column's views over the baked interface stage: a view per kind with a portrait, none
// for the placeholder, the energy bar's two fills about 30 %, touches that pick a still portrait
// and pass over a moving one, the talk box's seven seconds, the attack build-up's completion, the
// boss's entrance on the screen, the moves-left plate through the battle's turns, and every talk
// line in the message table.

#include "../HudFixture.h"
#include "game/battle/EnemyFloaterSystem.h"
#include "game/scenes/ui/hud/battle/ComponentEnemyFloater.h"
#include "game/scenes/ui/hud/HudNames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes;
using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;

struct FloaterViewsTest : ::testing::Test, hudtest::Hud {
    std::unique_ptr<BoardUI> ui;
    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    ComponentEnemyFloater& views() { return ui->get<ComponentEnemyFloater>(Type::ENEMY_FLOATER); }
};

TEST_F(FloaterViewsTest, EveryKindButThePlaceholderGetsAView) {
    for (int i = 0; i < 29; ++i) {
        const EnemyFloater kind = EnemyFloater::convert(i);
        const int view = views().createVisual(kind);
        EXPECT_EQ(view, i) << kind.name();
        EXPECT_FALSE(views().getVisual(view).imgAvatar->isVisible());
    }
    EXPECT_EQ(views().createVisual(EnemyFloater::NONE), -1);
    views().clear();
    EXPECT_EQ(views().getVisualCount(), 0);
}

TEST_F(FloaterViewsTest, TheBarTurnsRedAtThirtyPercent) {
    const int view = views().createVisual(EnemyFloater::SOLDIER);
    views().setPosition(view, 200, 400);
    views().showVisual(view);
    const auto& v = views().getVisual(view);
    views().setEnergy(view, 0.31f);
    EXPECT_TRUE(v.imgEnergyBarFill->isVisible());
    EXPECT_FALSE(v.imgEnergyBarFillRed->isVisible());
    EXPECT_FLOAT_EQ(v.imgEnergyBarFill->getVerticalFillFactor(), 0.31f);
    views().setEnergy(view, 0.3f);
    EXPECT_FALSE(v.imgEnergyBarFill->isVisible());
    EXPECT_TRUE(v.imgEnergyBarFillRed->isVisible());
    views().explode(view);
    EXPECT_FALSE(v.imgAvatar->isVisible());
    EXPECT_FALSE(v.imgEnergyBarFillRed->isVisible());
}

TEST_F(FloaterViewsTest, ATouchPicksAStillPortraitAndPassesOverAMovingOne) {
    int picked = -1;
    views().onTargetPicked = [&picked](int view) { picked = view; };
    const int first = views().createVisual(EnemyFloater::SOLDIER);
    const int second = views().createVisual(EnemyFloater::MAGE);
    views().setPosition(first, 800, 700);
    views().setPosition(second, 800, 300);
    views().showVisual(first);
    views().showVisual(second);
    views().target(first);
    int below = 0;
    stage.getRoot().addListener(std::make_unique<hudtest::TouchesBelow>(below));
    views().movePosition(second, 800, 350);
    touch(*views().getVisual(second).imgAvatar);
    EXPECT_EQ(picked, -1);
    EXPECT_EQ(views().getTargetVisual(), first);
    EXPECT_EQ(below, 1);
    run(0.5f);
    touch(*views().getVisual(second).imgAvatar);
    EXPECT_EQ(picked, second);
    EXPECT_EQ(views().getTargetVisual(), second);
    EXPECT_FALSE(views().getVisual(first).isTarget());
    EXPECT_EQ(below, 1);
}

// A bubble that would cover what it must leave in sight goes down beside its portrait until it is
// clear; with nothing clear within its reach it stands where it first would.
TEST_F(FloaterViewsTest, ASpeechBubbleSlidesDownBesideItsPortraitOffWhatItMustLeaveInSight) {
    const int view = views().createVisual(EnemyFloater::ROCKBOY);
    views().setPosition(view, 200, 400);
    views().showVisual(view);
    const auto& v = views().getVisual(view);
    const auto boxOf = [](const platform::scene::Actor& actor) {
        const auto corner = actor.localToStageCoordinates({0, 0});
        return platform::gfx::Rectangle{corner.x, corner.y, actor.getWidth(), actor.getHeight()};
    };
    views().talk(view, "Rocks!");
    const platform::gfx::Rectangle first = boxOf(*v.imgMsgBox);
    const platform::gfx::Rectangle bar = boxOf(*v.imgEnergyBar);
    EXPECT_GE(first.x, bar.x + bar.width) << "the bubble stands past the portrait's bar";
    // A board reaching down to the bubble's middle.
    const platform::gfx::Rectangle board{first.x - 50, first.y + first.height / 2, 800, 800};
    views().keepSpeechClearOf({board});
    views().talk(view, "Rocks!");
    const platform::gfx::Rectangle slid = boxOf(*v.imgMsgBox);
    EXPECT_FALSE(slid.overlaps(board));
    EXPECT_EQ(slid.x, first.x);
    EXPECT_LT(slid.y, first.y);
    EXPECT_GT(slid.y + slid.height, board.y - ComponentEnemyFloater::SPEECH_STEP) << "no further down than it needs";
    EXPECT_EQ(v.lblMsgBox->getY(), v.imgMsgBox->getY() + 44);
    views().keepSpeechClearOf({{0, 0, 1920, 1200}});
    views().talk(view, "Rocks!");
    EXPECT_EQ(boxOf(*v.imgMsgBox), first);
}

TEST_F(FloaterViewsTest, ALineStaysSevenSecondsAndTheBuildUpCompletesAfterTwo) {
    const int view = views().createVisual(EnemyFloater::ROCKBOY);
    views().setPosition(view, 200, 400);
    views().showVisual(view);
    views().talk(view, "Rocks!");
    const auto& v = views().getVisual(view);
    EXPECT_TRUE(v.lblMsgBox->isVisible());
    EXPECT_EQ(v.lblMsgBox->getText(), "Rocks!");
    run(6.8f);
    EXPECT_TRUE(v.imgMsgBox->isVisible());
    run(0.4f);
    EXPECT_FALSE(v.imgMsgBox->isVisible());
    int done = 0;
    views().startAttack(view, [&done] { ++done; });
    run(1.8f);
    EXPECT_EQ(done, 0);
    run(0.4f);
    EXPECT_EQ(done, 1);
}

// The boss's entrance passes the screen's (1800, -600) and (500, 380), whatever the column's
// offset on the interface stage, and the enlarged portrait stays whole on the screen there.
TEST_F(FloaterViewsTest, TheBossEntranceStaysOnTheScreenAndSettlesInTheColumn) {
    const int view = views().createVisual(EnemyFloater::BOSS_1);
    views().setPosition(view, ComponentEnemyFloater::COLUMN_CENTER.x, ComponentEnemyFloater::COLUMN_CENTER.y);
    views().showVisual(view);
    views().target(view);
    const auto& v = views().getVisual(view);
    platform::scene::Actor& portrait = *v.imgAvatar;
    const float x = portrait.getX(), y = portrait.getY();
    const auto corner = [&portrait] {
        return portrait.getParent()->localToStageCoordinates({portrait.getX(), portrait.getY()});
    };
    ASSERT_LT(corner().x, 960) << "the column lies on the left half";
    int landed = 0;
    views().startShow(view, [&landed] { ++landed; });
    run(0.1f);
    EXPECT_NEAR(corner().x, 1800, 0.5f);
    EXPECT_NEAR(corner().y, -600, 0.5f);
    EXPECT_FALSE(portrait.isVisible());
    run(1.4f);
    EXPECT_NEAR(corner().x, 500, 0.5f);
    EXPECT_NEAR(corner().y, 380, 0.5f);
    EXPECT_FLOAT_EQ(portrait.getScaleX(), 2.5f);
    EXPECT_TRUE(portrait.isVisible());
    const auto low = portrait.localToStageCoordinates({0, 0});
    const auto high = portrait.localToStageCoordinates({portrait.getWidth(), portrait.getHeight()});
    EXPECT_GE(low.x, 0);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.x, 1920);
    EXPECT_LE(high.y, 1200);
    EXPECT_GT(high.x - low.x, 2 * portrait.getWidth()) << "enlarged";
    EXPECT_FALSE(v.isTarget());
    run(1.6f);
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(portrait.getX(), x);
    EXPECT_FLOAT_EQ(portrait.getY(), y);
    EXPECT_FLOAT_EQ(portrait.getScaleX(), 1);
    EXPECT_TRUE(v.isTarget());
}

// The plate follows the battle through its turns: absent without a limit or when the enemies
// strike after every move; with a limit it counts down, shows 0 while the enemies strike, counts
// again from the full number with every later player turn, and goes only with the last enemy.
TEST_F(FloaterViewsTest, TheMovesLeftPlateStaysForTheWholeBattle) {
    auto& counter = ui->get<ComponentEnemyActionCounter>(Type::ENEMY_ACTION_COUNTER);
    auto& label = dynamic_cast<zoltra::widgets::SuperLabel&>(*stage.getRoot().findActor(hud::LBL_ENEMY_ACTION_COUNTER));
    auto& caption = dynamic_cast<zoltra::widgets::SuperLabel&>(*stage.getRoot().findActor(hud::LBL_ENEMY_ACTION_DESCRIPTION));
    platform::scene::Actor& plate = *stage.getRoot().findActor(hud::IMG_ENEMY_ACTION_BAR);
    const auto shown = [&] { return label.isVisible() && caption.isVisible() && plate.isVisible(); };
    platform::Random random(7);
    EnemyFloaterSystem battle(random);
    battle.add(EnemyFloater::SOLDIER.ordinal());
    battle.add(EnemyFloater::MAGE.ordinal());

    for (const int limit : {EnemyFloaterSystem::INFINITE_TURNS, 0}) {
        SCOPED_TRACE(limit);
        battle.setMaxPlayerTurns(limit);
        counter.activate(&battle);
        run(1.2f);
        EXPECT_FALSE(label.isVisible());
        EXPECT_FLOAT_EQ(counter.getEndX(), ComponentEnemyActionCounter::X + 100);
    }

    battle.setMaxPlayerTurns(3);
    counter.activate(&battle);
    run(1.2f);
    ASSERT_TRUE(shown());
    EXPECT_EQ(label.getText(), "3");
    // The caption under the plate says what the number counts.
    EXPECT_FALSE(caption.getText().empty());
    EXPECT_FLOAT_EQ(caption.getX(), ComponentEnemyActionCounter::X);
    EXPECT_FLOAT_EQ(caption.getY() + caption.getHeight(), ComponentEnemyActionCounter::Y);
    for (int strike = 1; strike <= 3; ++strike) {
        SCOPED_TRACE(strike);
        for (const char* left : {"2", "1", "0"}) {
            battle.countPlayerTurn();
            ui->refreshTopBar();
            EXPECT_TRUE(shown());
            EXPECT_EQ(label.getText(), left);
        }
        ASSERT_TRUE(battle.isRequestingEnemyTurn());
        // The enemies strike; then the player holds the turn again.
        battle.enterPlayerTurn();
        ui->refreshTopBar();
        EXPECT_TRUE(shown());
        EXPECT_EQ(label.getText(), "3");
    }

    // One enemy down, one to go: the count goes on.
    battle.getFloaters()[0].energy = 0;
    battle.countPlayerTurn();
    ui->refreshTopBar();
    EXPECT_TRUE(shown());
    EXPECT_EQ(label.getText(), "2");
    // Nothing left to strike: the plate goes, rather than show a count restarted in full.
    battle.getFloaters()[1].energy = 0;
    ui->refreshTopBar();
    EXPECT_FALSE(label.isVisible());
    EXPECT_FALSE(caption.isVisible());
    EXPECT_FALSE(plate.isVisible());
}

TEST_F(FloaterViewsTest, EveryTalkLineIsInTheMessageTable) {
    for (int a = 0; a < FloaterAttackSet::ATTACKS; ++a) {
        const auto attack = static_cast<FloaterAttack>(a);
        for (int n = 1; n <= EnemyFloaterSystem::talkCount(attack); ++n) {
            const std::string key = EnemyFloaterSystem::talkKey(attack, n);
            EXPECT_NE(host.message(key), key) << key;
        }
    }
    for (const auto& special : EnemyFloaterSystem::SPECIAL_TALKS)
        for (int n = 1; n <= special.lines; ++n) {
            const std::string key = fmt::format("floater.talk.level{}-{}.{}", special.level, special.sublevel, n);
            EXPECT_NE(host.message(key), key) << key;
        }
}

} // namespace
