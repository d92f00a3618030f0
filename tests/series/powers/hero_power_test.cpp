// The hero-power button: shown while its power may be used, sparkles under the pointer, a press
// runs the power, one listener however often it is built over the same button; and the blade
// power's button, which brings the blade out with its sound.

#include "platform/scene/InputEvent.h"
#include "series/powers/HeroPower.h"
#include "series/views/PointerBoard.h"
#include "series/views/SFX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace viewstest;
using tessaria::powers::HeroPower;
using tessaria::powers::HeroPowerBanditBlade;

// PointerBoard is a base, so its world exists before these members are set up from it.
struct Power : ::testing::Test, PointerBoard {
    zoltra::widgets::SuperImage& button = world.image("button", 80, 80);
    zoltra::widgets::SuperImage& disabled = world.image("disabled", 80, 80);
    zoltra::widgets::SuperParticles& hover = world.burst("hover");
    zoltra::widgets::SuperParticles& click = world.burst("click");
    // The tests hand the power a function that reads this flag, so changing it here shows on the
    // buttons at the next update().
    bool active = true;
    int clicks = 0;

    void SetUp() override {
        setUpBoard();
        // The button covers 100 to 180 across and 900 to 980 up, which puts its middle at (140,
        // 940), the point press() uses. Moving it means changing that point too.
        button.setPosition(100, 900);
        stage.getRoot().addActor(button);
        stage.getRoot().addActor(disabled);
    }
    // The board view is declared after the stage in PointerBoard and so is destroyed before it.
    // Emptying the root first keeps the stage from still listing it at that moment.
    void TearDown() override { stage.getRoot().clearChildren(); }
    // The pointer moved to a stage point, as the stage hears of it.
    void moveTo(float x, float y) {
        // The stage takes its input in screen coordinates, so the stage point is converted first.
        const auto screen = stage.stageToScreenCoordinates({x, y});
        stage.mouseMoved(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // A step of zero seconds lets the stage act on the new pointer position without moving
        // time on.
        stage.act(0);
    }
    void press() {
        const auto screen = stage.stageToScreenCoordinates({140, 940});
        stage.touchDown(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
        stage.touchUp(static_cast<int>(screen.x), static_cast<int>(screen.y), 0, 0);
    }
};

TEST_F(Power, TheButtonShowsWhileThePowerMayBeUsed) {
    HeroPower power(button, disabled, hover, click, 300, [this] { return active; }, [this] { ++clicks; });
    EXPECT_FALSE(hover.isVisible());
    EXPECT_FALSE(click.isVisible());
    power.update();
    EXPECT_TRUE(button.isVisible());
    EXPECT_FALSE(disabled.isVisible());
    active = false;
    power.update();
    EXPECT_FALSE(button.isVisible());
    EXPECT_TRUE(disabled.isVisible());
}

TEST_F(Power, APressRunsThePowerOnceThoughTheButtonWasBuiltOverTwice) {
    {
        // This power adds 100 where the later one adds 1, so a listener left behind by it would
        // show in the total: one press would give 101 and not 1.
        HeroPower earlier(button, disabled, hover, click, 300, [] { return true; }, [this] { clicks += 100; });
    }
    HeroPower power(button, disabled, hover, click, 300, [] { return true; }, [this] { ++clicks; });
    moveTo(140, 940);
    EXPECT_TRUE(hover.isVisible()) << "the pointer came over the button";
    press();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(click.isVisible());
    // The press puts the hover sparkles out while the pointer is still over the button.
    EXPECT_FALSE(hover.isVisible());
    moveTo(1500, 600);
    EXPECT_FALSE(hover.isVisible());
}

TEST_F(Power, ThePriceCanChangeAndComeBack) {
    HeroPower power(button, disabled, hover, click, 300, [] { return true; }, [] {});
    power.setCost(150);
    EXPECT_EQ(power.getCost(), 150);
    // The price given to the constructor is kept apart from the current one, so after 300 and then
    // 150 it comes back as 300.
    power.restoreCost();
    EXPECT_EQ(power.getCost(), 300);
}

TEST_F(Power, TheBladeButtonBringsTheBladeOutWithItsSound) {
    // Both blade effects are registered before the blade is given this SFX and activated, so they
    // can be found by their ID when it comes out.
    tessaria::views::SFX sfx{world.context};
    sfx.registerEffect(tessaria::views::SFX::ID::BLADE, world.image("blade", 90, 180));
    sfx.registerEffect(tessaria::views::SFX::ID::BLADE_ACTIVATED, world.burst("embers"));
    tessaria::actors::Layer layer;
    stage.getRoot().addActor(layer);
    std::vector<std::string> sounds;
    HeroPowerBanditBlade blade(button, disabled, hover, click, 900, [this] { return active; }, [] {},
                               [&](std::string_view name) { sounds.emplace_back(name); });
    blade.attach(layer);
    blade.attach(view);
    blade.attach(sfx);
    // The pointed cell holds a scale, and the pointer is placed on it before the blade is
    // activated.
    board.getHexagon(4, 2)->take(ScaleKind::RED);
    pointAt(board.getHexagon(4, 2));
    blade.activateSFX();
    EXPECT_EQ(sounds, std::vector<std::string>{"blade"});
    // One update() has to do two things: swap the button for its disabled image, now that the
    // power may not be used, and follow the pointer to the cell under it.
    active = false;
    blade.update();
    EXPECT_TRUE(disabled.isVisible()) << "the button's own update runs";
    EXPECT_EQ(&blade.getLastHoverHexagon(), board.getHexagon(4, 2)) << "and the blade's";
    blade.cancelSFX();
    // Cancelling takes everything the blade had put on the layer off again.
    EXPECT_TRUE(layer.getChildren().empty());
}

} // namespace
