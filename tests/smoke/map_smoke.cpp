// The world map and the achievements gallery as a player meets them, under Xvfb through the test
// driver: a new player (chapter 1's prelude seen) sees the invitation and only chapter 1 open,
// clicks chapter 1 and level 1-1, and the board starts on 1-1; a player far into the journey
// meets a level without its file (the box names it), clicks chapter 3 and level 3-4, the board
// starts on 3-4, back on the map chapter 3 is open; the achievements button with two achievements
// pending shows the banner and the reveal, and the leave button returns to the map; with every
// achievement held the gallery's fires burn. The chapter's card names the chapter, the level
// frames hold what their levels show with no empty room, and a chapter's star gauge gives its
// count clear of its neighbours. Screens are saved in <build dir>/screenshots/map-*.png
// and gallery-*.png.
//
// The game runs over a resources folder of its own: the baked one, linked entry by entry, with
// level files from the test fixtures where the campaign has none yet.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/campaign/AchievementTracker.h"
#include "game/campaign/Key.h"
#include "game/campaign/Level.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/map/SceneAchievements.h"
#include "game/scenes/map/SceneLevelSelection6.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;

namespace {


// The baked resources, every entry linked, and a levels folder holding the campaign's files with
// fixtures for the levels this run plays that it lacks.
struct Resources {
    fs::path root = fs::temp_directory_path() / ("tessaria-map-resources-" + std::to_string(::getpid()));
    Resources() {
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        for (const auto& entry : fs::directory_iterator(smoke::RESOURCES))
            if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), root / entry.path().filename());
        if (fs::is_directory(smoke::RESOURCES / "levels"))
            for (const auto& entry : fs::directory_iterator(smoke::RESOURCES / "levels"))
                fs::copy_file(entry.path(), root / "levels" / entry.path().filename());
        for (const char* level : {"1-1", "3-4"})
            if (!fs::exists(root / "levels" / (std::string(level) + ".json")))
                fs::copy_file(smoke::FIXTURES / "levels" / "standard.json", root / "levels" / (std::string(level) + ".json"));
    }
    ~Resources() { fs::remove_all(root); }
};

// The run's own resources folder, made before the game that reads it.
struct OwnResources {
    Resources resources;
};

struct Game : OwnResources, smoke::Run {
    Game() : Run("map", smoke::configOf(false, resources.root)) {}

    void click(const platform::scene::Actor& actor) { Run::click(actor, 2); }
    // Clicks a level's button on the map and waits for the board to start on that level.
    void playFromMap(const zoltra::widgets::SuperTextButton& button, int world, int level, const std::string& shotName) {
        ASSERT_TRUE(button.isVisible());
        click(button);
        ASSERT_TRUE(waitFor(SceneNames::board(world)));
        EXPECT_EQ(game.getSceneArguments().board.level, world);
        EXPECT_EQ(game.getSceneArguments().board.sublevel, level);
        driver->step(60, smoke::FRAME);
        shot(shotName);
    }
};

using Entry = scenes::SceneLevelSelection6::LevelEntry;

std::string look(const Entry& e) {
    if (e.imgLocked->isVisible()) return "locked";
    return e.btnComplete->isVisible() ? "complete" : "open";
}

} // namespace

TEST(MapSmoke, ANewPlayerOpensChapterOneAndStartsItsFirstLevel) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    g.player("Zarya").setPreludeSeen(1);
    g.game.getHub().getScenes().getGraph().gotoScene(SceneNames::WORLD_MAP);
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
    auto& map = g.running<scenes::SceneLevelSelection6>().getMap();
    g.driver->step(60, smoke::FRAME);
    EXPECT_TRUE(g.game.getHub().getScenes().getRunningScene() != nullptr);
    auto& prompt = dynamic_cast<zoltra::widgets::SuperLabel&>(map.getLblClickWorld());
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_EQ(prompt.getText(), "Choose a chapter on the road to begin");
    EXPECT_EQ(look(*map.getLevelEntries()[0]), "open");
    for (std::size_t w = 1; w < 13; ++w) EXPECT_EQ(look(*map.getLevelEntries()[w]), "locked") << w + 1;
    g.shot("map-new");
    // Every chapter's caption, "Final" too, stands inside its locked medallion.
    for (const auto& entry : map.getLevelEntries()) {
        const auto medallion = smoke::layout::stageBox(*entry->imgLocked);
        const auto caption = smoke::layout::textBox(*entry->lblLockedCaption);
        EXPECT_TRUE(caption.left >= medallion.left && caption.right <= medallion.right)
            << entry->lblLockedCaption->getText() << " " << caption << " across " << medallion;
    }

    g.click(*map.getLevelEntries()[0]->btnNonComplete);
    g.driver->step(40, smoke::FRAME);
    auto& first = *map.getLevelEntries()[0]->sublevels[0];
    EXPECT_TRUE(map.getImgTrackerOver().isVisible());
    g.shot("map-new-chapter1");

    g.playFromMap(*first.btnNonComplete, 1, 1, "map-new-board-1-1");
}

TEST(MapSmoke, APlayerFarIntoTheJourneyPlaysAChapterThreeLevelAndSeesTheGallery) {
    using scenes::Level;
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& user = g.player("Maren");
    for (int w = 1; w <= 8; ++w)
        for (int s = 1; s <= 10; ++s) {
            user.setLevelVisited(Level::get(w, s));
            user.setLevelCompleted(Level::get(w, s));
        }
    for (int w = 1; w <= 8; ++w) user.setPreludeSeen(w);
    for (int cidi = 1; cidi <= 15; ++cidi) user.setCidiSeen(cidi);
    for (auto star : {scenes::Star::_12, scenes::Star::_13, scenes::Star::_15, scenes::Star::_18, scenes::Star::_19,
                      scenes::Star::_28, scenes::Star::_29})
        user.setGotStar(star);
    user.setGotKey(scenes::Key::_1);
    user.setGotKey(scenes::Key::_12);
    user.setUnlockedDoor(scenes::LockedDoor::_12);
    user.setRoyal();
    for (int s = 0; s < 10; ++s) user.setRoyalTime(0, s, zoltra::app::users::TimeRecord("Maren", 40000 + 1000 * s));
    using Achievement = scenes::AchievementTracker::Achievement;
    for (Achievement a : {Achievement::BOSS_1, Achievement::BOSS_7, Achievement::SCALE_HOARDER})
        user.setGotAchievement(a);
    for (Achievement a : {Achievement::BOSS_7, Achievement::SCALE_HOARDER}) user.setPendingAchievement(a);

    auto& graph = g.game.getHub().getScenes().getGraph();
    graph.gotoScene(SceneNames::WORLD_MAP);
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
    auto& map = g.running<scenes::SceneLevelSelection6>().getMap();
    g.driver->step(60, smoke::FRAME);
    for (std::size_t w = 0; w < 8; ++w) EXPECT_EQ(look(*map.getLevelEntries()[w]), "complete") << w + 1;
    EXPECT_EQ(look(*map.getLevelEntries()[8]), "open");
    EXPECT_EQ(look(*map.getLevelEntries()[9]), "locked");
    EXPECT_TRUE(map.getLevelEntries()[0]->imgGotRoyal->isVisible());
    g.shot("map-progress");

    // Chapter 9 is open, but its first level has no file here: the box says so, and nothing switches.
    if (!fs::exists(g.resources.root / "levels" / "9-1.json")) {
        g.click(*map.getLevelEntries()[8]->btnNonComplete);
        g.driver->step(30, smoke::FRAME);
        g.click(*map.getLevelEntries()[8]->sublevels[0]->btnNonComplete);
        g.driver->step(30, smoke::FRAME);
        EXPECT_TRUE(g.shown(SceneNames::WORLD_MAP));
        const auto* box = g.running<scenes::SceneLevelSelection6>().getHost().getMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isShown());
        EXPECT_THAT(box->getText().getText(), ::testing::HasSubstr("9-1")) << box->getText().getText();
        g.shot("map-unplayable");
        g.click(box->getOK());
        EXPECT_FALSE(box->isShown());
    }

    g.click(*map.getLevelEntries()[2]->btnComplete);
    g.driver->step(40, smoke::FRAME);
    g.shot("map-progress-chapter3");
    {
        // The chapter's card names it, both lines inside the card's picture frame.
        auto& card = map.getGroupPreview();
        auto& title = *card.findActor<zoltra::widgets::SuperLabel>(scenes::map::WorldMap::PREVIEW_TITLE_NAME);
        auto& subtitle = *card.findActor<zoltra::widgets::SuperLabel>(scenes::map::WorldMap::PREVIEW_SUBTITLE_NAME);
        EXPECT_EQ(subtitle.getText(), "Chapter 3");
        EXPECT_EQ(title.getText(), "The Whispering Woods");
        const auto frame = smoke::layout::stageBox(card).inset(20, 20);
        for (auto* line : {&title, &subtitle})
            EXPECT_TRUE(frame.contains(smoke::layout::textBox(*line))) << line->getText() << " leaves the card " << frame;
        EXPECT_FALSE(smoke::layout::textBox(title).intersects(smoke::layout::textBox(subtitle)));
        // The levels' frames are as tall as what the chapter's fullest level holds (its mark, its
        // button, its key and door rows, under one top line), with no empty half; each holds its own.
        const auto& levels = map.getLevelEntries()[2]->sublevels;
        for (std::size_t row = 0; row < levels.size(); row += 5) {
            float lowest = 1e9f;
            for (std::size_t k = row; k < row + 5; ++k) {
                const auto* level = levels[k];
                const auto frameBox = smoke::layout::stageBox(*level->imgFrame);
                for (const platform::scene::Actor* part : {static_cast<const platform::scene::Actor*>(level->btnComplete),
                                                           static_cast<const platform::scene::Actor*>(level->imgKey),
                                                           static_cast<const platform::scene::Actor*>(level->imgDoor)}) {
                    if (!part->isVisible()) continue;
                    const auto partBox = smoke::layout::stageBox(*part);
                    EXPECT_TRUE(frameBox.contains(partBox)) << "level " << level->index << " " << partBox << " out of " << frameBox;
                    lowest = std::min(lowest, partBox.bottom);
                }
            }
            for (std::size_t k = row; k < row + 5; ++k) {
                const auto frameBox = smoke::layout::stageBox(*levels[k]->imgFrame);
                EXPECT_LE(lowest - frameBox.bottom, 20) << "level " << levels[k]->index << "'s frame runs on below what the row holds";
            }
        }
    }
    // A chapter's star gauge says its count, beside the gauge and clear of the next chapter's.
    for (std::size_t w = 0; w + 1 < map.getLevelEntries().size(); ++w) {
        const auto& entry = *map.getLevelEntries()[w];
        if (!entry.starBase->isVisible()) continue;
        ASSERT_TRUE(entry.lblStarCount->isVisible()) << w + 1;
        EXPECT_THAT(std::string(entry.lblStarCount->getText()), ::testing::HasSubstr("/"));
        const auto count = smoke::layout::textBox(*entry.lblStarCount);
        EXPECT_FALSE(count.intersects(smoke::layout::stageBox(*entry.starBase))) << w + 1;
        EXPECT_FALSE(count.intersects(smoke::layout::stageBox(*map.getLevelEntries()[w + 1]->starBase))) << w + 1;
    }
    g.playFromMap(*map.getLevelEntries()[2]->sublevels[3]->btnComplete, 3, 4, "map-progress-board-3-4");

    graph.gotoScene(SceneNames::WORLD_MAP);
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
    g.driver->step(30, smoke::FRAME);
    EXPECT_TRUE(map.getLevelEntries()[2]->sublevels[0]->root->isVisible());
    EXPECT_EQ(map.activeSublevelGroup, map.getLevelEntries()[2]->sublevels[0]->root);
    g.shot("map-progress-back");

    g.click(g.running<scenes::SceneLevelSelection6>().w(scenes::map::WorldMap::ACHIEVEMENTS_NAME));
    ASSERT_TRUE(g.waitFor(SceneNames::ACHIEVEMENTS));
    auto& gallery = g.running<scenes::SceneAchievements>().getGallery();
    EXPECT_EQ(gallery.getNewAchievements(), (std::vector<int>{1, 13}));
    g.driver->step(60 * 3, smoke::FRAME);
    EXPECT_TRUE(gallery.getBanner().isVisible());
    g.shot("gallery-banner");
    g.driver->step(60 * 3 + 10, smoke::FRAME);
    g.shot("gallery-reveal");
    EXPECT_TRUE(user.getPendingAchievements().empty());
    g.driver->step(60 * 3, smoke::FRAME);
    EXPECT_TRUE(gallery.getAchievementPicture(13).isVisible());
    EXPECT_FALSE(gallery.getPartial(13).isVisible());
    g.click(gallery.getAchievementPicture(13));
    g.driver->step(10, smoke::FRAME);
    EXPECT_TRUE(gallery.getDescriptionPanel().isVisible());
    g.shot("gallery-done");
    const auto& leave = g.running<scenes::SceneAchievements>().w(scenes::map::AchievementsGallery::LEAVE_TEXT_BUTTON_NAME);
    g.click(leave);
    ASSERT_TRUE(g.waitFor(SceneNames::WORLD_MAP));
}

TEST(MapSmoke, EveryAchievementHeldLightsTheGallerysFires) {
    Game g;
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    User& user = g.player("Lio");
    for (const auto& a : scenes::AchievementTracker::Achievement::values()) user.setGotAchievement(a);
    g.game.getSceneArguments().achievements.nextScene = std::string(SceneNames::MAIN_MENU);
    g.game.getHub().getScenes().getGraph().gotoScene(SceneNames::ACHIEVEMENTS);
    ASSERT_TRUE(g.waitFor(SceneNames::ACHIEVEMENTS));
    auto& gallery = g.running<scenes::SceneAchievements>().getGallery();
    g.driver->step(90, smoke::FRAME);
    EXPECT_TRUE(gallery.getNewAchievements().empty());
    EXPECT_TRUE(gallery.getFire(0).isVisible());
    EXPECT_TRUE(gallery.getAllDone().isVisible());
    for (int slot = 0; slot < 16; ++slot) EXPECT_TRUE(gallery.getAchievementPicture(slot).isVisible()) << slot;
    g.shot("gallery-all");
    g.click(g.running<scenes::SceneAchievements>().w(scenes::map::AchievementsGallery::LEAVE_IMAGE_BUTTON_NAME));
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
}
