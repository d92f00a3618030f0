// The level's message box and the flood-loss panel: shown state, the panel over the goal bar,
// its backdrop's fade, its blinking title, one backdrop per stage however often the level
// restarts, and the backdrop gone with the panel.

#include "../HudFixture.h"
#include "game/scenes/ui/hud/level/ComponentMessages.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/ui/hud/HudNames.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;

struct HudMessages : ::testing::Test, hudtest::Hud {
    int overlays() const {
        int count = 0;
        for (platform::scene::Actor* actor : stage.getRoot().getChildren())
            count += actor->getName() == ComponentException::OVERLAY_NAME;
        return count;
    }
};

TEST_F(HudMessages, MessageBoxCountsAsShownWhileUp) {
    BoardUI ui(host);
    auto& box = ui.get<ComponentMsgBox>(Type::MESSAGE_BOX);
    int ok = 0;
    box.show("Leave?", "The level is lost.", tessaria6::scenes::MessageBoxExt::Buttons::YES_NO, {[&] { ++ok; }});
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.getMessageBox().isShown());
    touch(box.getMessageBox().getOK());
    EXPECT_EQ(ok, 1);
    box.hide();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.getMessageBox().isShown());
}

TEST_F(HudMessages, FloodLossShowsOverTheGoalBarAndItsBackdropFadesIn) {
    BoardUI ui(host);
    auto& panel = ui.get<ComponentException>(Type::MESSAGE_EXCEPTION);
    EXPECT_FALSE(panel.getOverlay().isVisible());
    panel.activate(tessaria6::scenes::ui::hud::MSG_FLOOD_LOST_TITLE, tessaria6::scenes::ui::hud::MSG_FLOOD_LOST_TEXT);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getTitle().getText(), "The flood has risen!");
    EXPECT_FLOAT_EQ(panel.getBaseBar().getX(), 40);
    EXPECT_FLOAT_EQ(panel.getBaseBar().getY(), 975);
    EXPECT_TRUE(panel.getRestart().isVisible());
    // The restart button stands clear of the title, whose text is longer than the line under it.
    EXPECT_GE(panel.getRestart().getX(), panel.getTitle().getX() + panel.getTitle().getWidth());
    // The title blinks five times in one second, then rests four.
    run(0.1f);
    EXPECT_LT(panel.getTitle().getColor().a, 0.5f);
    run(2.9f);
    EXPECT_FLOAT_EQ(panel.getTitle().getColor().a, 1.0f);
    EXPECT_NEAR(panel.getOverlay().getColor().a, 0.5f, 1e-4);
    // After its rest the title blinks again.
    run(1.9f);
    bool blinkedAgain = false;
    for (int frame = 0; frame < 15 && !blinkedAgain; ++frame) {
        run(0.1f);
        blinkedAgain = panel.getTitle().getColor().a < 0.5f;
    }
    EXPECT_TRUE(blinkedAgain);
}

TEST_F(HudMessages, HidingThePanelTakesItsBackdropAway) {
    BoardUI ui(host);
    auto& panel = ui.get<ComponentException>(Type::MESSAGE_EXCEPTION);
    panel.activate(tessaria6::scenes::ui::hud::MSG_FLOOD_LOST_TITLE, tessaria6::scenes::ui::hud::MSG_FLOOD_LOST_TEXT);
    run(1.0f);
    panel.hide();
    EXPECT_FALSE(panel.getOverlay().isVisible());
    EXPECT_FALSE(panel.getTitle().isVisible());
    EXPECT_FALSE(panel.isVisible());
    run(3.0f);
    EXPECT_FALSE(panel.getOverlay().isVisible());
}

TEST_F(HudMessages, TenRestartsLeaveOneBackdropOnTheStage) {
    BoardUI ui(host);
    for (int i = 0; i < 10; ++i) ui.restart();
    EXPECT_EQ(overlays(), 1);
}

TEST_F(HudMessages, EachStageKeepsItsOwnBackdrop) {
    BoardUI ui(host);
    hudtest::Hud other;
    BoardUI second(other.host);
    ui.restart();
    EXPECT_EQ(overlays(), 1);
    EXPECT_NE(&ui.get<ComponentException>(Type::MESSAGE_EXCEPTION).getOverlay(),
              &second.get<ComponentException>(Type::MESSAGE_EXCEPTION).getOverlay());
    // The other stage's backdrop is still whole and its own.
    EXPECT_EQ(second.get<ComponentException>(Type::MESSAGE_EXCEPTION).getOverlay().getStage(), &other.stage);
}

TEST_F(HudMessages, RestartBeforeTheSessionAttachesHidesAllThenResets) {
    BoardUI ui(host);
    auto& panel = ui.get<ComponentException>(Type::MESSAGE_EXCEPTION);
    bool hiddenFirst = false;
    int resets = 0;
    ui.setOnReset([&] {
        ++resets;
        hiddenFirst = !panel.isVisible() && !panel.getOverlay().isVisible() && !panel.getTitle().isVisible();
    });
    panel.activate(tessaria6::scenes::ui::hud::MSG_FLOOD_LOST_TITLE, tessaria6::scenes::ui::hud::MSG_FLOOD_LOST_TEXT);
    touch(panel.getRestart());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(hiddenFirst);
}

TEST_F(HudMessages, ABoardStageWithoutTheGoalBarIsALayoutError) {
    goalPanel.setName("other");
    try {
        BoardUI ui(host);
        FAIL() << "built without the goal bar";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.file(), "board.json");
    }
}

} // namespace
