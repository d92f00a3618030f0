// The interface's start-up for one build of a level: buttons held until the countdown ends, the
// gravity switch on request, the locked-door message, and the level's tips started from its tags
// and stepped every frame.

#include "../ui/hud/HudBoardFixture.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/LevelStartUp.h"
#include "game/scenes/board/PendingClairvoyance.h"
#include "game/scenes/board/SceneBoard.h"
#include "series/views/TargetView.h"
#include "game/scenes/ui/hud/level/ComponentControlButtons.h"
#include "game/scenes/ui/hud/level/ComponentGravitySwitch.h"
#include "game/scenes/ui/hud/tips/ComponentInfoBox.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/tips/ComponentTutorialBox.h"
#include "game/scenes/ui/hud/HudNames.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6;
using namespace tessaria6::scenes;
using Type = ui::BoardUI::ComponentType;
using platform::scene::Touchable;

levels::MultiBoxEntry entry(std::string_view text) {
    std::string cause;
    auto parsed = levels::MultiBoxEntry::parse(text, &cause);
    if (!parsed) throw std::runtime_error(cause);
    return *parsed;
}

struct LevelStartUpTest : ::testing::Test, hudtest::HudBoard {
    std::unique_ptr<ui::BoardUI> ui = std::make_unique<ui::BoardUI>(host);
    levels::LevelTips tips;

    template <class T> T& get(Type type) { return ui->get<T>(type); }
    // The buttons the start-up holds and wakes, as the player could touch them.
    std::vector<Touchable> buttons() {
        auto& controls = get<ui::ComponentControlButtons>(Type::CONTROL_BUTTONS);
        auto& gravity = get<ui::ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
        return {controls.getReset().getTouchable(), controls.getLevelSelect().getTouchable(),
                get<ui::ComponentTopBar>(Type::TOP_BAR).getExit().getTouchable(), gravity.getUp().getTouchable(),
                gravity.getDown().getTouchable(), gravity.getNeutral().getTouchable()};
    }
};

TEST_F(LevelStartUpTest, TheButtonsWaitForTheCountdownAndTheGravitySwitchShowsOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        ui->restart();
        auto& gravity = get<ui::ComponentGravitySwitch>(Type::GRAVITY_SWITCH);
        gravity.hide();
        LevelStartUp startUp(*ui, tips, asked);
        startUp.begin();
        EXPECT_EQ(gravity.getUp().isVisible(), asked);
        EXPECT_EQ(buttons(), std::vector<Touchable>(6, Touchable::disabled));
        EXPECT_FALSE(startUp.tipsStarted());
        startUp.startTips();
        EXPECT_TRUE(startUp.tipsStarted());
        EXPECT_EQ(buttons(), std::vector<Touchable>(6, Touchable::enabled));
    }
}

// A one-on-one battle wakes the buttons on its own turns: the countdown leaves them held.
TEST_F(LevelStartUpTest, TheCountdownCanLeaveTheButtonsHeld) {
    ui->restart();
    LevelStartUp startUp(*ui, tips, true);
    startUp.begin();
    startUp.startTips(true, false);
    EXPECT_TRUE(startUp.tipsStarted());
    EXPECT_EQ(buttons(), std::vector<Touchable>(6, Touchable::disabled));
    startUp.enableButtons();
    EXPECT_EQ(buttons(), std::vector<Touchable>(6, Touchable::enabled));
}

TEST_F(LevelStartUpTest, TheLevelsTipsStartFromItsTagsAndFollowTheClicks) {
    tips.tutorialHexagons = {&nth(1), &nth(4)};
    tips.tutorialMessages = {"hud.showcase.cellTip", "hud.skip"};
    tips.freeLocations = {{300, 400}, {500, 600}};
    tips.freeMessages = {"hud.skip", "hud.tip.close"};
    tips.freeStyles = {1, 0};
    tips.infoMessages = {"hud.skip"};
    tips.multiBoxEntries = {entry("0,1;0;0;hud.skip;0;0;0;0;0;0"), entry("0,1;0;0;hud.tip.close;0;0;0;0;0;0")};
    LevelStartUp startUp(*ui, tips, false);
    startUp.begin();
    auto& cells = get<ui::ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX);
    auto& free = get<ui::ComponentFreeBox>(Type::FREE_BOX);
    auto& info = get<ui::ComponentInfoBox>(Type::INFO_BOX);
    auto& boxes = get<ui::ComponentMultiBox>(Type::MULTI_BOX);
    // Nothing shows before the countdown has run out.
    EXPECT_FALSE(cells.isActivated());
    EXPECT_FALSE(free.isActivated());
    EXPECT_FALSE(info.getGroup().isVisible());
    EXPECT_EQ(boxes.getBoxCount(), 0);

    startUp.startTips();
    EXPECT_TRUE(cells.isActivated());
    EXPECT_EQ(cells.getIndex(), 0);
    EXPECT_TRUE(cells.getGroup().isVisible());
    const auto corner = cellPoint(nth(1), ui::ComponentHexagonTutorialBox::CELL_FX, ui::ComponentHexagonTutorialBox::CELL_FY);
    EXPECT_NEAR(cells.getGroup().getX(), corner.x, 1e-3);
    EXPECT_TRUE(free.isActivated());
    ASSERT_NE(free.getActiveBox(), nullptr);
    EXPECT_EQ(free.getActiveBox(), &free.getBox(1));
    EXPECT_TRUE(info.getGroup().isVisible());
    EXPECT_EQ(info.getLabel().getText(), host.message("hud.skip"));
    EXPECT_EQ(startUp.getMultiBox(), &boxes);
    EXPECT_EQ(boxes.getBoxCount(), 2);
    EXPECT_EQ(boxes.getIndex(), 0);
    EXPECT_TRUE(boxes.getGroup().isVisible());
    EXPECT_EQ(boxes.getText().getText(), host.message("hud.skip"));

    // A click on the tip's cell moves the cell tips on; a play moves the free tips on.
    click(nth(1));
    startUp.update(boardView.getLastClickedHexagon(), 1.0f / 60);
    EXPECT_EQ(cells.getIndex(), 1);
    host.plays = 1;
    startUp.update(nullptr, 1.0f / 60);
    EXPECT_EQ(free.getIndex(), 1);
    EXPECT_EQ(free.getActiveBox(), &free.getBox(0));

    // Started again over the same components: the same tips from the start, not twice over.
    startUp.startTips();
    EXPECT_EQ(boxes.getBoxCount(), 2);
    EXPECT_EQ(boxes.getIndex(), 0);
    EXPECT_EQ(cells.getIndex(), 0);
    EXPECT_EQ(free.getIndex(), 0);
}

// Against a boss of the enemy column the scripted tip waits for the boss's opening: 3.5 s on the
// board stage, the board's clicks held as the opening left them; elsewhere it shows at once.
TEST_F(LevelStartUpTest, ABossOfTheColumnHoldsTheScriptedTipForItsOpening) {
    tips.multiBoxEntries = {entry("0,1;0;0;hud.skip;0;0;0;0;0;0")};
    const auto runBoard = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) boardStage.act(0.1f);
    };
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        ui->restart();
        auto& boxes = get<ui::ComponentMultiBox>(Type::MULTI_BOX);
        boardView.setClickAllowed(false);
        LevelStartUp startUp(*ui, tips, false, boss);
        startUp.begin();
        startUp.startTips();
        EXPECT_EQ(boxes.getIndex(), boss ? -1 : 0);
        EXPECT_EQ(boxes.getGroup().isVisible(), !boss);
        if (boss) {
            EXPECT_FALSE(boardView.isClickAllowed()) << "the opening's hold on the board is kept";
        }
        runBoard(3.4f);
        EXPECT_EQ(boxes.getGroup().isVisible(), !boss);
        // The delay ends on the frame at or past 3.5 s; the activation runs on the next.
        runBoard(0.3f);
        EXPECT_TRUE(boxes.getGroup().isVisible());
        EXPECT_EQ(boxes.getIndex(), 0);
        EXPECT_EQ(boxes.getText().getText(), host.message("hud.skip"));
    }
    // A start-up gone before its delay has run shows nothing of its own.
    ui->restart();
    auto& boxes = get<ui::ComponentMultiBox>(Type::MULTI_BOX);
    {
        LevelStartUp startUp(*ui, tips, false, true);
        startUp.begin();
        startUp.startTips();
    }
    boxes.hide();
    runBoard(4.0f);
    EXPECT_FALSE(boxes.getGroup().isVisible());
}

TEST_F(LevelStartUpTest, TheBoardEditorPlaysWithoutCellTipsAndALevelWithoutTipsShowsNone) {
    tips.tutorialHexagons = {&nth(1)};
    tips.tutorialMessages = {"hud.skip"};
    LevelStartUp startUp(*ui, tips, false);
    startUp.begin();
    startUp.startTips(false);
    EXPECT_FALSE(get<ui::ComponentHexagonTutorialBox>(Type::HEXAGON_TUTORIAL_BOX).isActivated());

    levels::LevelTips none;
    LevelStartUp plain(*ui, none, false);
    plain.begin();
    plain.startTips();
    EXPECT_EQ(plain.getMultiBox(), nullptr);
    EXPECT_FALSE(get<ui::ComponentMultiBox>(Type::MULTI_BOX).getGroup().isVisible());
    EXPECT_FALSE(get<ui::ComponentFreeBox>(Type::FREE_BOX).isActivated());
    EXPECT_FALSE(get<ui::ComponentInfoBox>(Type::INFO_BOX).getGroup().isVisible());
}

TEST_F(LevelStartUpTest, TheLockedDoorMessageStandsOverTheDoorUntilTheNextClick) {
    LevelStartUp startUp(*ui, tips, false);
    // No message before the build's start.
    startUp.showLockedDoor(nth(3));
    EXPECT_EQ(startUp.getLockedDoorMessage(), nullptr);
    startUp.begin();
    ui::ComponentMultiBox* door = startUp.getLockedDoorMessage();
    ASSERT_NE(door, nullptr);
    startUp.showLockedDoor(nth(3));
    EXPECT_EQ(door->getIndex(), 0);
    EXPECT_TRUE(door->getGroup().isVisible());
    EXPECT_EQ(door->getText().getText(), host.message(ui::hud::MSG_LOCKED_DOOR));
    EXPECT_EQ(door->getBox(0)->location.first, nth(3).getRow());
    EXPECT_EQ(door->getBox(0)->location.second, nth(3).getCol());
    startUp.update(nullptr, 0.1f);
    EXPECT_TRUE(door->getGroup().isVisible());
    click(nth(5));
    startUp.update(boardView.getLastClickedHexagon(), 0.1f);
    EXPECT_EQ(door->getIndex(), -1);
    EXPECT_FALSE(door->getGroup().isVisible());
}

TEST(GoalPanel, TheFrameFitsTheGoalsItHolds) {
    using tessaria::views::TargetView;
    float previous = 0;
    for (int goals = 1; goals <= 6; ++goals) {
        const float reach = TargetView::layoutRight(goals, goals);
        const float width = SceneBoard::goalPanelWidth(reach);
        // Every goal inside, a margin to spare, and clear of the power gauges on the right.
        EXPECT_GE(SceneBoard::PANEL_X + width, BOARD_LAYOUT.goalsX + reach + SceneBoard::PANEL_MARGIN - 1e-3f) << goals;
        EXPECT_LE(SceneBoard::PANEL_X + width, SceneBoard::PANEL_MAX_RIGHT) << goals;
        EXPECT_GE(width, previous) << goals;
        previous = width;
    }
    // One goal no longer sits at the left of a frame two thirds empty.
    EXPECT_LT(SceneBoard::goalPanelWidth(TargetView::layoutRight(1, 1)), 0.7f * SceneBoard::PANEL_WIDTH);
    EXPECT_FLOAT_EQ(SceneBoard::goalPanelWidth(0), SceneBoard::PANEL_MIN_WIDTH);
}

TEST(PitDifficulty, ATenthPerPitBattleWonUpToTen) {
    for (const auto& [won, difficulty] : {std::pair(0, 0.0f), {3, 0.3f}, {10, 1.0f}, {14, 1.0f}, {-2, 0.0f}})
        EXPECT_FLOAT_EQ(BoardHub::pitDifficulty(won), difficulty) << won;
}

TEST(PendingClairvoyance, CardsPayFirstThenCoinsAtTheCardsPrice) {
    using tessaria::powers::CardType;
    struct Case {
        int owed, cards, coins;
        int cardsAfter, coinsAfter;
    };
    // 3 owed with 1 card: the missing two cost 1800, more than the 1000 coins held.
    for (const Case& c : {Case{3, 1, 1000, 0, 0}, Case{3, 5, 1000, 2, 1000}, Case{2, 1, 1000, 0, 100},
                          Case{3, 3, 50, 0, 50}}) {
        User active, working;
        active.setPendingClairvoyance(c.owed);
        active.accumCard(CardType::CLAIRVOYANCE, c.cards);
        active.setCoins(c.coins);
        active.copyValuesTo(working);
        EXPECT_TRUE(settlePendingClairvoyance(working, active));
        for (const User* profile : {&working, &active}) {
            EXPECT_EQ(profile->getCardCount(CardType::CLAIRVOYANCE), c.cardsAfter) << c.owed << " " << c.cards;
            EXPECT_EQ(profile->getCoins(), c.coinsAfter) << c.owed << " " << c.cards;
            EXPECT_EQ(profile->getPendingClairvoyance(), 0);
        }
    }
    // Nothing owed: nothing changes and nothing is to be saved.
    User active, working;
    active.accumCard(CardType::CLAIRVOYANCE, 2);
    active.copyValuesTo(working);
    EXPECT_FALSE(settlePendingClairvoyance(working, active));
    EXPECT_EQ(working.getCardCount(CardType::CLAIRVOYANCE), 2);
}

} // namespace
