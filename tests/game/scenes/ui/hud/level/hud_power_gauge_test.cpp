// The hero power gauges over the baked interface stage: filling to full, the press that uses a
// full gauge, the hint box's two heights (counted in characters), the level badge, the cheat
// keys that work only in a build with cheats, and a restart that keeps one copy of each part.

#include "../HudFixture.h"
#include "game/scenes/ui/hud/level/ComponentFillablePowerUp.h"
#include "game/scenes/ui/hud/HudNames.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;
using platform::app::Key;

// The HUD base is constructed before ui and destroyed after it, so the interface never outlives
// the host it was built on. Tests reach a gauge through gauge() or shown(), which ask ui afresh on
// each call; after a restart the gauge is fetched again instead of being reused.
struct GaugeTest : ::testing::Test, hudtest::Hud {
    std::unique_ptr<BoardUI> ui;
    // Runs of the action that shown() installs. It tells a press that spent a charge from one that
    // was ignored.
    int used = 0;

    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    ComponentFillablePowerUp& gauge(Type type = Type::FPU_ZAP) { return ui->get<ComponentFillablePowerUp>(type); }
    // Installs the counting action, then shows the gauge at (1700, 600) with level 2. The first
    // test checks these coordinates on the group.
    ComponentFillablePowerUp& shown(Type type = Type::FPU_ZAP) {
        auto& g = gauge(type);
        g.setAction([this] { ++used; });
        g.show(1700, 600, 2);
        return g;
    }
};

TEST_F(GaugeTest, EveryPowerHasItsGaugeHiddenUntilShown) {
    for (Type type : {Type::FPU_ZAP, Type::FPU_BLADE, Type::FPU_PRESCIENCE, Type::FPU_TIME_WARP, Type::FPU_MYSTIC}) {
        SCOPED_TRACE(BoardUI::name(type));
        EXPECT_FALSE(gauge(type).getGroup().isVisible());
        EXPECT_FALSE(gauge(type).isVisible());
        EXPECT_EQ(gauge(type).getFill(), 0);
    }
    auto& g = shown(Type::FPU_BLADE);
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(g.getGroup().isVisible());
    EXPECT_FLOAT_EQ(g.getGroup().getX(), 1700);
    EXPECT_FLOAT_EQ(g.getGroup().getY(), 600);
    // Shown empty: the avatar asleep under its dimmed picture, an empty bar.
    EXPECT_FALSE(g.getAvatar().isVisible());
    EXPECT_TRUE(g.getDisabled().isVisible());
    ASSERT_NE(g.getFillImage(), nullptr);
    EXPECT_FLOAT_EQ(g.getFillImage()->getHorizontalFillFactor(), 0);
    EXPECT_FALSE(g.getHintImage().isVisible());
    g.hide();
    EXPECT_FALSE(g.getGroup().isVisible());
    EXPECT_FALSE(g.isVisible());
}

// The bar's factor is the fill divided by FULL: 990 reads 0.99, so full is 1000. Adding 72 would
// make 1062, and the gauge must stop at 1000.
TEST_F(GaugeTest, ItFillsToExactlyFullAndTakesNoMore) {
    auto& g = shown();
    g.updateFill(990, false);
    EXPECT_FALSE(g.isChargedUp());
    EXPECT_FLOAT_EQ(g.getFillImage()->getHorizontalFillFactor(), 0.99f);
    // Taken after the first update, so only the sound of the update that completes the charge is
    // counted. The later 300 on a full gauge must leave the count at one more than this.
    const std::size_t sounds = host.sounds.size();
    g.updateFill(72);
    EXPECT_TRUE(g.isChargedUp());
    EXPECT_EQ(g.getFill(), ComponentFillablePowerUp::FULL);
    EXPECT_FLOAT_EQ(g.getFillImage()->getHorizontalFillFactor(), 1);
    EXPECT_TRUE(g.getAvatar().isVisible());
    EXPECT_FALSE(g.getDisabled().isVisible());
    // Either effect will do: the test does not fix which of the two is showing right after the
    // charge.
    EXPECT_TRUE(g.getPartJustCharged().isVisible() || g.getPartBorder().isVisible());
    EXPECT_EQ(host.sounds.size(), sounds + 1);
    EXPECT_EQ(host.sounds.back(), hud::SOUND_FPU_CHARGED);
    g.updateFill(300);
    EXPECT_EQ(g.getFill(), ComponentFillablePowerUp::FULL);
    EXPECT_EQ(host.sounds.size(), sounds + 1);
}

TEST_F(GaugeTest, AnEmptyUpdateLeavesAnEmptyBarAndNoParticles) {
    auto& g = shown();
    run(1.0f);
    // Hidden by hand, so that if it is visible at the end, the empty update below must have shown
    // it.
    g.getPartJustCharged().setVisible(false);
    g.updateFill(0);
    EXPECT_FALSE(g.isChargedUp());
    EXPECT_FLOAT_EQ(g.getFillImage()->getHorizontalFillFactor(), 0);
    EXPECT_TRUE(g.getFillImage()->isVisible());
    EXPECT_FALSE(g.getPartJustCharged().isVisible());
    EXPECT_FALSE(g.getPartBorder().isVisible());
}

TEST_F(GaugeTest, APressUsesOnlyAFullGauge) {
    auto& g = shown();
    g.updateFill(500);
    g.getAvatar().setVisible(true); // even where it can be pointed at
    touch(g.getAvatar());
    EXPECT_EQ(used, 0);
    EXPECT_EQ(g.getFill(), 500);

    // The same touch now meets a full gauge: it runs the action once, empties the fill and puts
    // the dimmed picture back in place of the avatar.
    g.restoreFill();
    EXPECT_TRUE(g.isChargedUp());
    touch(g.getAvatar());
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(g.isChargedUp());
    EXPECT_EQ(g.getFill(), 0);
    EXPECT_FALSE(g.getAvatar().isVisible());
    EXPECT_TRUE(g.getDisabled().isVisible());
    EXPECT_TRUE(g.getPartActivated().isVisible());
    // Calls the press directly, with no touch to be stopped by the hidden avatar. The count stays
    // at 1, so an empty gauge refuses by its fill.
    g.press();
    EXPECT_EQ(used, 1);
}

TEST_F(GaugeTest, DisablingLocksTheAvatarButKeepsTheCharge) {
    auto& g = shown();
    g.restoreFill();
    // Locking acts on the avatar's touchability, not on the fill. The touch below therefore does
    // nothing, and the same touch after unlocking spends the charge that was kept.
    g.enableButtons(false);
    EXPECT_TRUE(g.getLocked().isVisible());
    EXPECT_EQ(g.getAvatar().getTouchable(), platform::scene::Touchable::disabled);
    EXPECT_TRUE(g.isChargedUp());
    touch(g.getAvatar());
    EXPECT_EQ(used, 0);
    g.enableButtons(true);
    EXPECT_FALSE(g.getLocked().isVisible());
    touch(g.getAvatar());
    EXPECT_EQ(used, 1);
}

// One hint text and the box height it must give. The label inside is expected to be 25 lower than
// the box.
struct HintCase {
    const char* what;
    std::string text;
    float height;
};

TEST_F(GaugeTest, TheHintBoxIsTallFromFortyCharactersOn) {
    const std::vector<HintCase> cases{
        {"39 letters", std::string(39, 'a'), ComponentFillablePowerUp::SHORT_HINT_HEIGHT},
        {"40 letters", std::string(40, 'a'), ComponentFillablePowerUp::LONG_HINT_HEIGHT},
        // 39 characters in 78 bytes: still short.
        {"39 accented letters", [] {
             std::string text;
             // Each letter is one UTF-8 character of two bytes. A height chosen by byte count
             // would make this text tall.
             for (int i = 0; i < 39; ++i) text += "\xc3\xa9";
             return text;
         }(), ComponentFillablePowerUp::SHORT_HINT_HEIGHT},
        {"40 accented letters", [] {
             std::string text;
             for (int i = 0; i < 40; ++i) text += "\xc3\xa9";
             return text;
         }(), ComponentFillablePowerUp::LONG_HINT_HEIGHT},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is stored before the gauge is shown, because showing it is what sets the label
        // and the height. The same gauge is shown again for each case, so between the second and
        // third it must also shrink from tall to short.
        texts.put(std::string(hud::MSG_FPU_HINT_ZAP), c.text);
        auto& g = shown();
        EXPECT_FLOAT_EQ(g.getHintImage().getHeight(), c.height);
        EXPECT_FLOAT_EQ(g.getHintLabel().getHeight(), c.height - 25);
        EXPECT_EQ(g.getHintLabel().getText(), c.text);
    }
}

TEST_F(GaugeTest, TheHintShowsWhileThePointerIsOverTheInfoButton) {
    auto& g = shown();
    // mouseMoved takes screen coordinates, so the button's centre goes from its own space to the
    // stage and then to the screen.
    const auto centre = g.getInfo().localToStageCoordinates({g.getInfo().getWidth() / 2, g.getInfo().getHeight() / 2});
    const auto screen = stage.stageToScreenCoordinates(centre);
    stage.mouseMoved(static_cast<int>(screen.x), static_cast<int>(screen.y));
    stage.act(1.0f / 60);
    EXPECT_TRUE(g.getHintImage().isVisible());
    EXPECT_TRUE(g.getHintLabel().isVisible());
    stage.mouseMoved(5, 5);
    stage.act(1.0f / 60);
    EXPECT_FALSE(g.getHintImage().isVisible());
}

TEST_F(GaugeTest, TheBadgeShowsTheLevelUpToTheTopOne) {
    auto& g = gauge();
    // Level 3 is the last one shown by number; 4 and 5 share one text. The gauge is shown again
    // each round without being hidden, so the label must be rewritten every time.
    for (const auto& [level, text] : std::vector<std::pair<int, std::string>>{
             {1, "Level 1"}, {3, "Level 3"}, {4, "Top level"}, {5, "Top level"}}) {
        g.show(100, 100, level);
        EXPECT_EQ(g.getLevelLabel().getText(), text);
        EXPECT_EQ(g.getLevelLabel().getColor(), platform::gfx::Color::BLACK);
    }
}

TEST_F(GaugeTest, ShiftAndCFillAGaugeOnlyInABuildWithCheats) {
    auto& g = shown();
    // Both keys are held but cheats are off, so the update adds its plain 10.
    host.held = {Key::ShiftLeft, Key::C};
    g.updateFill(10);
    EXPECT_EQ(g.getFill(), 10);
    EXPECT_FALSE(g.isChargedUp());

    host.cheats = true;
    g.updateFill(10);
    EXPECT_TRUE(g.isChargedUp());
    // Either key alone is no shortcut.
    host.held = {Key::C};
    // Empties the gauge the shortcut has just filled. The next update then starts from 0, and 10
    // shows that nothing but the update was added.
    g.press();
    g.updateFill(10);
    EXPECT_EQ(g.getFill(), 10);
}

TEST_F(GaugeTest, ARestartKeepsOneCopyOfEachPartInTheGaugesGroup) {
    shown();
    ui->restart();
    ui->restart();
    // Built again, a gauge keeps none of the listeners its predecessor gave its buttons.
    const auto ours = [](const platform::scene::Actor& actor) {
        // Counts only listeners of the interface's own type, so a listener of another kind on the
        // button does not disturb the check.
        int count = 0;
        for (auto* listener : actor.getListeners()) count += dynamic_cast<UIListener*>(listener) != nullptr;
        return count;
    };
    // Zero here and one after shown() means the avatar's listener comes with showing the gauge,
    // not with building it.
    EXPECT_EQ(ours(gauge().getAvatar()), 0);
    EXPECT_EQ(ours(gauge().getInfo()), 0);
    auto& g = shown();
    EXPECT_EQ(ours(g.getAvatar()), 1);
    int fills = 0, borders = 0;
    // Parts are counted by name among the group's children. If a restart added parts without
    // removing the old ones, two restarts would leave three of each.
    for (const platform::scene::Actor* child : g.getGroup().getChildren()) {
        if (child->getName() == std::string(hud::FPU_ZAP_NAME) + std::string(hud::FPU_FILL_SUFFIX)) ++fills;
        if (child->getName() == hud::PART_FPU_BORDER) ++borders;
    }
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(borders, 1);
    // A touch after two restarts runs the action once.
    g.restoreFill();
    touch(g.getAvatar());
    EXPECT_EQ(used, 1);
}

} // namespace
