// The hero's portrait beside the enemy column, over the baked interface stage: the entry's
// timings, the opening line's four seconds, a place left of the middle (hidden, but the caller
// goes on), the attack pose with and without an armed portrait, the turn marker and the speech
// box's two placements.

#include "../HudFixture.h"
#include "game/scenes/ui/hud/battle/ComponentHeroAvatarQyr6.h"

#include <gtest/gtest.h>

namespace {

using namespace tessaria6::scenes::ui;
using Type = BoardUI::ComponentType;
using Avatar = ComponentHeroAvatarQyr6;

struct HeroAvatarTest : ::testing::Test, hudtest::Hud {
    std::unique_ptr<BoardUI> ui;
    float clock = 0;

    void SetUp() override { ui = std::make_unique<BoardUI>(host); }
    Avatar& avatar() { return ui->get<Avatar>(Type::HERO_AVATAR_QYR6); }
    // Frames of a 60 Hz display up to that time since the show.
    void until(float seconds) {
        while (clock < seconds - 1e-4f) {
            stage.act(1.0f / 60);
            clock += 1.0f / 60;
        }
    }
};

TEST_F(HeroAvatarTest, ItStartsHiddenAndUntouchable) {
    Avatar& a = avatar();
    EXPECT_FALSE(a.getGroup().isVisible());
    EXPECT_FALSE(a.getImgAvatar().isVisible());
    EXPECT_FALSE(a.getTalk().isVisible());
    EXPECT_FALSE(a.getTurnMarker().isVisible());
    EXPECT_EQ(a.getGroup().getTouchable(), platform::scene::Touchable::disabled);
    EXPECT_FALSE(a.isVisible());
}

TEST_F(HeroAvatarTest, TheEntryKeepsItsTimesAndTheOpeningLineFourSeconds) {
    Avatar& a = avatar();
    int settled = 0;
    a.show("Zarya", 1500, 488, [&settled] { ++settled; });
    const float standX = Avatar::STAND_RIGHT - a.getGroup().getWidth();
    until(0.85f);
    EXPECT_FALSE(a.getGroup().isVisible());
    until(0.95f);
    // Shown, but still below the right of the screen.
    EXPECT_TRUE(a.getGroup().isVisible());
    EXPECT_TRUE(a.getImgAvatar().isVisible());
    EXPECT_GT(a.getGroup().getX(), 1920 - a.getGroup().getWidth());
    EXPECT_LT(a.getGroup().getY(), 0);
    until(1.3f);
    EXPECT_FLOAT_EQ(a.getGroup().getX(), standX);
    EXPECT_FLOAT_EQ(a.getGroup().getY(), 100);
    EXPECT_FLOAT_EQ(a.getImgAvatar().getScaleX(), 1);
    until(2.35f);
    EXPECT_FLOAT_EQ(a.getGroup().getX(), standX);
    EXPECT_FALSE(a.getName().isVisible());
    EXPECT_EQ(settled, 0);
    until(2.55f);
    EXPECT_GT(a.getGroup().getX(), standX);
    EXPECT_LT(a.getImgAvatar().getScaleX(), 1);
    until(2.8f);
    EXPECT_FLOAT_EQ(a.getGroup().getX(), 1500);
    EXPECT_FLOAT_EQ(a.getGroup().getY(), 488);
    EXPECT_FLOAT_EQ(a.getImgAvatar().getScaleX(), Avatar::AVATAR_SCALE);
    EXPECT_FLOAT_EQ(a.getImgAvatar().getX(), Avatar::AVATAR_X);
    EXPECT_TRUE(a.getName().isVisible());
    EXPECT_EQ(a.getName().getText(), "Zarya");
    EXPECT_TRUE(a.getNamePlate().isVisible());
    EXPECT_EQ(settled, 1);
    // The opening line, in the box above and left of the portrait.
    EXPECT_TRUE(a.getTalk().isVisible());
    EXPECT_EQ(a.getTalk().getText(), host.messages.get(Avatar::MSG_START_TALK));
    EXPECT_NE(a.getTalk().getText(), std::string(Avatar::MSG_START_TALK));
    EXPECT_FLOAT_EQ(a.getTalkBox().getX(), 1500 - 112);
    EXPECT_FLOAT_EQ(a.getTalkBox().getY(), 488 + 270);
    EXPECT_FLOAT_EQ(a.getTalk().getX(), a.getTalkBox().getX() + 21);
    until(6.6f);
    EXPECT_TRUE(a.getTalk().isVisible());
    until(6.85f);
    EXPECT_FALSE(a.getTalk().isVisible());
    EXPECT_FALSE(a.getTalkBox().isVisible());
    EXPECT_EQ(settled, 1);
}

TEST_F(HeroAvatarTest, APlaceLeftOfTheMiddleShowsNothingButTheCallerGoesOn) {
    Avatar& a = avatar();
    int settled = 0;
    a.show("Zarya", 960, 488, [&settled] { ++settled; });
    EXPECT_EQ(settled, 1);
    until(3.0f);
    EXPECT_FALSE(a.getGroup().isVisible());
    EXPECT_EQ(settled, 1);
}

TEST_F(HeroAvatarTest, TheAttackPoseSwapsThePortraitsAndNeedsAnArmedOne) {
    Avatar& a = avatar();
    a.show("Zarya", 1500, 488, [] {});
    until(2.8f);
    ASSERT_NE(a.getImgAvatarArmed(), nullptr);
    a.showAttackPose();
    EXPECT_FALSE(a.getImgAvatar().isVisible());
    EXPECT_TRUE(a.getImgAvatarArmed()->isVisible());
    EXPECT_FLOAT_EQ(a.getImgAvatarArmed()->getScaleX(), Avatar::AVATAR_SCALE);
    EXPECT_FLOAT_EQ(a.getImgAvatarArmed()->getX(), a.getImgAvatar().getX());
    a.cancelAttackPose();
    EXPECT_TRUE(a.getImgAvatar().isVisible());
    EXPECT_FALSE(a.getImgAvatarArmed()->isVisible());
    EXPECT_FLOAT_EQ(a.getImgAvatarArmed()->getScaleX(), Avatar::AVATAR_SCALE);

    // Re-bound to a group without an armed portrait of that name, the pose changes nothing.
    int settled = 0;
    a.show("Zarya", std::string(Avatar::AVATAR), "imgNoSuchPortrait", 1500, 488, [&settled] { ++settled; });
    clock = 0;
    until(2.8f);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(a.getImgAvatarArmed(), nullptr);
    a.showAttackPose();
    EXPECT_TRUE(a.getImgAvatar().isVisible());
    a.cancelAttackPose();
    EXPECT_TRUE(a.getImgAvatar().isVisible());
}

TEST_F(HeroAvatarTest, TheTurnMarkerShowsOnceAndSpeaksOnlyOnTheRight) {
    Avatar& a = avatar();
    a.show("Zarya", 1500, 488, [] {});
    until(7.0f);
    a.gotTurn();
    EXPECT_TRUE(a.getTurnMarker().isVisible());
    EXPECT_EQ(a.getTalk().getText(), host.messages.get(Avatar::MSG_GOT_TURN_TALK));
    a.showTalk("something else");
    a.gotTurn();
    EXPECT_EQ(a.getTalk().getText(), "something else");
    a.lostTurn();
    EXPECT_FALSE(a.getTurnMarker().isVisible());
    // Left of the middle the marker shows without a word, and the box sits lower.
    a.getGroup().setPosition(700, 300);
    a.showTalk("quiet");
    a.gotTurn(true);
    EXPECT_TRUE(a.getTurnMarker().isVisible());
    EXPECT_EQ(a.getTalk().getText(), "quiet");
    EXPECT_FLOAT_EQ(a.getTalkBox().getX(), 600);
    EXPECT_FLOAT_EQ(a.getTalkBox().getY(), 560);
    a.hide();
    EXPECT_FALSE(a.getGroup().isVisible());
    EXPECT_FALSE(a.getTurnMarker().isVisible());
    EXPECT_FALSE(a.getTalk().isVisible());
}

TEST_F(HeroAvatarTest, ANoSoundLinePlaysNothing) {
    Avatar& a = avatar();
    a.playTalk(Avatar::NO_SOUND);
    EXPECT_TRUE(host.sounds.empty());
    a.playTalk("floater-attack");
    ASSERT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(host.sounds[0], "floater-attack");
}

} // namespace
