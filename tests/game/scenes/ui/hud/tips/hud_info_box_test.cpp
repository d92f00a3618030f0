// The level's note: none without a key, where it stands, and its close button, which takes the
// touch so that the cell under it is not played by the same click.

#include "../HudFixture.h"
#include "game/scenes/ui/hud/tips/ComponentInfoBox.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;

struct HudInfoBox : ::testing::Test, hudtest::Hud {
    // A touch in the middle of an actor of the board stage.
    bool touchBoard(platform::scene::Actor& actor) {
        const auto centre = actor.localToStageCoordinates({actor.getWidth() * 0.5f, actor.getHeight() * 0.5f});
        const auto screen = boardStage.stageToScreenCoordinates(centre);
        const bool handled = boardStage.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
        boardStage.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
        return handled;
    }
};

TEST_F(HudInfoBox, ALevelWithoutANoteOrWithABlankOneShowsNone) {
    BoardUI ui(host);
    auto& box = ui.get<ComponentInfoBox>(Type::INFO_BOX);
    for (const std::vector<std::string>& keys : {std::vector<std::string>{}, std::vector<std::string>{"  "}}) {
        box.setMessages(keys);
        box.show();
        EXPECT_FALSE(box.getGroup().isVisible());
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(HudInfoBox, TheNoteIsCentredAtItsHeightOrHigherWhenTheBoardIs) {
    struct Case {
        bool morphology, specialClick;
        float y;
    };
    for (const Case& c : {Case{false, false, 875}, Case{true, false, 940}, Case{false, true, 940}}) {
        host.morphology = c.morphology;
        host.specialClick = c.specialClick;
        BoardUI ui(host);
        auto& box = ui.get<ComponentInfoBox>(Type::INFO_BOX);
        box.setMessages({"hud.skip"});
        box.show();
        EXPECT_TRUE(box.getGroup().isVisible());
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.getLabel().getText(), "Skip");
        EXPECT_FLOAT_EQ(box.getGroup().getY(), c.y);
        EXPECT_FLOAT_EQ(box.getGroup().getX(), (1920 - box.getGroup().getWidth()) / 2);
        box.hide();
    }
}

TEST_F(HudInfoBox, ClosingTheNoteTakesTheTouch) {
    BoardUI ui(host);
    auto& box = ui.get<ComponentInfoBox>(Type::INFO_BOX);
    // What lies under the close button: a listener on the stage root sees every touch that is
    // not taken on the way.
    int reachedBelow = 0;
    struct Below final : platform::scene::InputListener {
        int& count;
        explicit Below(int& count) : count(count) {}
        bool touchDown(platform::scene::InputEvent&, float, float, int, int) override {
            ++count;
            return true;
        }
    };
    boardStage.getRoot().addListener(std::make_unique<Below>(reachedBelow));
    box.setMessages({"hud.skip"});
    box.show();
    box.show(); // shown twice, still one listener
    EXPECT_TRUE(touchBoard(box.getClose()));
    EXPECT_FALSE(box.getGroup().isVisible());
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(reachedBelow, 0);
}

} // namespace
