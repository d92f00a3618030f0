// The achievements gallery over its baked stage: the grid of held and empty medallions, the
// banner and the reveal of pending achievements (with one save when the reveal starts), the
// fires once all are held, the description under the pointer, and leaving only by its buttons.

#include "MapFixture.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/campaign/AchievementTracker.h"
#include "game/scenes/map/AchievementsGallery.h"

#include <gtest/gtest.h>

namespace {

using tessaria6::scenes::AchievementTracker;
using tessaria6::scenes::map::AchievementsGallery;

// The SceneStage base is built before the gallery member, so host is ready when the gallery takes
// it. setup() runs once, in the constructor; a test then fills the profile and calls onRun() for a
// visit, and again for the next one. Changes to the profile have to come before onRun(), which
// decides what the visit shows.
struct GalleryTest : ::testing::Test, maptest::SceneStage {
    AchievementsGallery gallery{host};
    GalleryTest() : SceneStage("achievements") { gallery.setup(); }

    // Won in play: held and pending.
    void win(int ordinal) {
        // When the lookup gives nothing for the ordinal, the profile stays as it was.
        const auto a = AchievementTracker::getByIndex(ordinal);
        if (a) host.player.setGotAchievement(*a);
        if (a) host.player.setPendingAchievement(*a);
    }
    void frames(int n) {
        // followSparks() runs before the stage acts, so after the last round the sparks stand
        // where the fill was one frame earlier. Sixty rounds make one second.
        for (int i = 0; i < n; ++i) {
            gallery.followSparks();
            stage.act(1.0f / 60);
        }
    }
};

TEST_F(GalleryTest, WithNothingPendingTheGridShowsHeldAndEmptySlots) {
    host.player.setGotAchievement(AchievementTracker::Achievement::BOSS_1);
    gallery.onRun();
    EXPECT_TRUE(gallery.getNewAchievements().empty());
    EXPECT_FALSE(gallery.getOverlay().isVisible());
    EXPECT_FALSE(gallery.getBanner().isVisible());
    for (int slot = 0; slot < 16; ++slot) {
        // Slots run in rows of four from the top. BOSS_1 belongs to slot 12: column 12 % 4 = 0 and
        // row 12 / 4 = 3, so x = 620 and y = 870 - 3 x 150 = 420.
        const bool held = slot == 12;
        EXPECT_EQ(gallery.getAchievementPicture(slot).isVisible(), held) << slot;
        EXPECT_EQ(gallery.getEmptyPicture(slot).isVisible(), !held) << slot;
        EXPECT_FLOAT_EQ(gallery.getAchievementPicture(slot).getX(), 620.0f + 170.0f * static_cast<float>(slot % 4));
        EXPECT_FLOAT_EQ(gallery.getEmptyPicture(slot).getY(), 870.0f - 150.0f * static_cast<float>(slot / 4));
    }
    // Without a reveal there is nothing to take off the pending list, so the visit does not save.
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(host.music, std::vector<std::string>{"achievements"});
}

TEST_F(GalleryTest, TwoPendingRevealTogetherAtFiveAndAHalfSecondsAndSaveOnce) {
    win(2);
    win(5);
    host.player.setPendingAchievement(AchievementTracker::Achievement::STARS_100_PCT);
    // The setter takes the enum, so a number without an achievement is written straight into the
    // list, over the entry just added. The gallery has to leave 99 out of the new ones and still
    // clear it with them.
    const_cast<std::vector<int>&>(host.player.getPendingAchievements()).back() = 99;
    gallery.onRun();
    EXPECT_EQ(gallery.getNewAchievements(), (std::vector<int>{2, 5}));
    EXPECT_EQ(gallery.getBanner().getText(), "New achievements are yours!");
    EXPECT_TRUE(gallery.getOverlay().isVisible());
    EXPECT_EQ(host.sounds, std::vector<std::string>{"achievements-banner"});
    // Under the opaque overlay, the new medallions still show their pictures.
    EXPECT_TRUE(gallery.getAchievementPicture(2).isVisible());

    frames(60 * 2 + 6);
    EXPECT_TRUE(gallery.getBanner().isVisible()) << "the line fades in from 2 s";
    EXPECT_EQ(host.sounds.back(), "achievements-sweep");
    frames(60 * 3 + 24 - 6 - 12);  // 5.4 s: still the banner
    EXPECT_EQ(host.saves, 0);
    // Nothing is taken off the list while the banner shows; the clearing and the save both belong
    // to the start of the reveal.
    EXPECT_EQ(host.player.getPendingAchievements().size(), 3u);
    frames(36);  // 5.8 s: the reveal has started (its sequence ends a few frames after 5.5 s)
    EXPECT_EQ(host.saves, 1);
    EXPECT_TRUE(host.player.getPendingAchievements().empty()) << "the values out of range go with the rest";
    EXPECT_EQ(host.sounds.back(), "achievements-reveal");
    // While a slot fills, it shows the partial picture together with the empty one. The full
    // picture, visible under the overlay until now, has to be hidden, or the medallion would be
    // seen whole before the fill is done.
    for (int slot : {2, 5}) {
        EXPECT_TRUE(gallery.getPartial(slot).isVisible()) << slot;
        EXPECT_TRUE(gallery.getEmptyPicture(slot).isVisible()) << slot;
        EXPECT_FALSE(gallery.getAchievementPicture(slot).isVisible()) << slot;
    }
    EXPECT_FALSE(gallery.getPartial(3).isVisible());
    frames(40);
    // Both fill at the same pace, the sparks at the fill front.
    EXPECT_EQ(gallery.getRevealStep(2), gallery.getRevealStep(5));
    // The bounds are wide because the reveal starts a few frames after 5.5 s, not on an exact
    // frame.
    EXPECT_GT(gallery.getRevealStep(2), 20);
    EXPECT_LT(gallery.getRevealStep(2), 80);
    const auto& partial = gallery.getPartial(2);
    EXPECT_TRUE(gallery.getSparks(2).isVisible());
    // The fill front is the left edge plus the filled share of the width; at a factor of 0.5 that
    // is the middle. The 2 % allow for the fill having moved on after the sparks were placed.
    EXPECT_NEAR(gallery.getSparks(2).getX(), partial.getX() + partial.getWidth() * partial.getHorizontalFillFactor(),
                partial.getWidth() * 0.02f);
    // 348 + 40 + 80 = 468 frames, 7.8 s after the entry: the fill is complete and the full picture
    // replaces the partial one.
    frames(80);
    for (int slot : {2, 5}) {
        EXPECT_EQ(gallery.getRevealStep(slot), 100);
        EXPECT_TRUE(gallery.getAchievementPicture(slot).isVisible()) << slot;
        EXPECT_FALSE(gallery.getPartial(slot).isVisible()) << slot;
        EXPECT_FALSE(gallery.getSparks(slot).isVisible()) << slot;
    }
    EXPECT_FALSE(gallery.getOverlay().isVisible());
    // Two medallions, one save: the end of the reveal adds none.
    EXPECT_EQ(host.saves, 1);
    // The next visit has nothing new.
    gallery.onRun();
    EXPECT_TRUE(gallery.getNewAchievements().empty());
    EXPECT_FALSE(gallery.getOverlay().isVisible());
}

TEST_F(GalleryTest, OnePendingGetsTheSingularBanner) {
    win(9);
    gallery.onRun();
    EXPECT_EQ(gallery.getBanner().getText(), "A new achievement is yours!");
    EXPECT_EQ(gallery.getCongratulation().getText(), "Congratulations!");
}

TEST_F(GalleryTest, AllSixteenLightTheFiresWithTheLastOnesBanner) {
    // setGotAchievement() alone makes these fifteen held but not pending. The fires go by what is
    // held: fifteen leave them dark, the sixteenth lights them.
    for (int i = 0; i < 15; ++i) host.player.setGotAchievement(*AchievementTracker::getByIndex(i));
    gallery.onRun();
    EXPECT_FALSE(gallery.getFire(0).isVisible());
    EXPECT_FALSE(gallery.getAllDone().isVisible());
    win(15);
    gallery.onRun();
    // No frame has run since onRun(), so the fires are already lit while the overlay is still up.
    EXPECT_TRUE(gallery.getOverlay().isVisible());
    EXPECT_TRUE(gallery.getFire(0).isVisible());
    EXPECT_TRUE(gallery.getFire(1).isVisible());
    EXPECT_TRUE(gallery.getAllDone().isVisible());
    EXPECT_FLOAT_EQ(gallery.getAllDone().getX(), 498.5f);
    EXPECT_FLOAT_EQ(gallery.getAllDone().getY(), 1000.0f);
}

TEST_F(GalleryTest, PointingAtASlotShowsItsDescriptionHeldOrNot) {
    host.player.setGotAchievement(AchievementTracker::Achievement::BOSS_1);
    gallery.onRun();
    // A slot is pointed at through the picture it shows: the empty one when not held, the
    // medallion when held. Both have to bring up the description.
    pointAt(gallery.getEmptyPicture(3));
    EXPECT_TRUE(gallery.getDescriptionPanel().isVisible());
    EXPECT_EQ(gallery.getDescriptionText().getText(), "Tavern Fortune: win 30000 coins at the tavern.");
    pointAt(gallery.getAchievementPicture(12));
    EXPECT_EQ(gallery.getDescriptionText().getText(), "First Guardian: defeat the boss of chapter 1.");
    // The panel is checked by its middle, since its left edge depends on its width; 960 is half
    // the stage's 1920.
    EXPECT_FLOAT_EQ(gallery.getDescriptionPanel().getX() + gallery.getDescriptionPanel().getWidth() / 2, 960.0f);
    EXPECT_FLOAT_EQ(gallery.getDescriptionPanel().getY() + gallery.getDescriptionPanel().getHeight() / 2, 250.0f);
    // This point is far left of the grid, whose first column starts at x = 620.
    stage.mouseMoved(5, 600);
    stage.act(0);
    EXPECT_FALSE(gallery.getDescriptionPanel().isVisible());
}

TEST_F(GalleryTest, OnlyTheLeaveButtonsLeaveAndTheOverlayCatchesTouches) {
    host.arguments.achievements.nextScene = "village";
    win(4);
    gallery.onRun();
    frames(60);
    touch(*host.findWidget(AchievementsGallery::LEAVE_TEXT_BUTTON_NAME));
    EXPECT_TRUE(host.switches.empty()) << "the overlay lies over the buttons during the banner";
    // 60 + 480 frames make 9 s, past the end of the reveal, so the overlay no longer covers the
    // buttons.
    frames(60 * 8);
    touch(gallery.getAchievementPicture(4));
    frames(60 * 30);
    EXPECT_TRUE(host.switches.empty()) << "the gallery waits for the player";
    touch(*host.findWidget(AchievementsGallery::LEAVE_TEXT_BUTTON_NAME));
    touch(*host.findWidget(AchievementsGallery::LEAVE_IMAGE_BUTTON_NAME));
    // The fake host only notes a request and the gallery stays on the stage, so the two touches
    // give one entry for each button.
    EXPECT_EQ(host.switches, (std::vector<std::string>{"village", "village"}));
}

TEST_F(GalleryTest, LeftWithNoSceneNamedItGoesToTheWorldMap) {
    gallery.onRun();
    touch(*host.findWidget(AchievementsGallery::LEAVE_IMAGE_BUTTON_NAME));
    EXPECT_EQ(host.switches, std::vector<std::string>{"worldmap"});
}

} // namespace
