// The world map over its baked stage: what every chapter and level shows for a table of profiles
// (locks, completion, star gauges, boss marks, royal badges, keys and doors), the grid, which
// chapter opens on entry and where the tracker stands, the resume point and the one save per
// entry, the developer refresh, and the launch of a level from its file.

#include "MapFixture.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperParticles.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/actors/ImagePartial.h"
#include "game/campaign/Level.h"
#include "game/campaign/Star.h"
#include "game/scenes/map/WorldMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using tessaria6::scenes::Level;
using tessaria6::scenes::Star;
using tessaria6::scenes::map::WorldMap;
using zoltra::app::users::TimeRecord;

// The constructor does not call setup(), unlike the gallery's fixture: a test first fills the
// profile and the arguments, then calls enter(). Tests with a table of profiles call setup() once
// and onRun() for each case.
struct MapTest : ::testing::Test, maptest::SceneStage {
    WorldMap map{host};
    MapTest() : SceneStage("worldmap") {}

    // The first entry of a run. A later entry is onRun() alone, so what the map remembers between
    // visits, such as the chapter last clicked, is kept.
    void enter() {
        map.setup();
        map.onRun();
    }
    // Chapters count from 1 and the list from 0: world(13) is entry 12. There is no range check,
    // so w has to be 1 to 13.
    WorldMap::LevelEntry& world(int w) { return *map.getLevelEntries()[static_cast<std::size_t>(w - 1)]; }
    // The same shift twice: level(3, 10) is entry 9 in the list of chapter entry 2.
    WorldMap::SublevelEntry& level(int w, int s) { return *world(w).sublevels[static_cast<std::size_t>(s - 1)]; }
    // A level won in play was visited first.
    void complete(int w, int s) {
        host.player.setLevelVisited(Level::get(w, s));
        host.player.setLevelCompleted(Level::get(w, s));
    }
    // Visited but not won: this opens the level itself and does not open the one after it.
    void visit(int w, int s) { host.player.setLevelVisited(Level::get(w, s)); }

    // What a chapter shows: locked, open, or complete.
    std::string look(const WorldMap::LevelEntry& e) const {
        // Exactly one of the three widgets may be visible. None or several give "mixed", which no
        // test expects, so a widget left over from an earlier state fails the comparison.
        if (e.imgLocked->isVisible() && !e.btnComplete->isVisible() && !e.btnNonComplete->isVisible()) return "locked";
        if (e.btnComplete->isVisible() && !e.btnNonComplete->isVisible() && !e.imgLocked->isVisible()) return "complete";
        if (e.btnNonComplete->isVisible() && !e.btnComplete->isVisible() && !e.imgLocked->isVisible()) return "open";
        return "mixed";
    }
    // The same rule for a level, whose entry is another type with the same three widgets.
    std::string look(const WorldMap::SublevelEntry& e) const {
        if (e.imgLocked->isVisible() && !e.btnComplete->isVisible() && !e.btnNonComplete->isVisible()) return "locked";
        if (e.btnComplete->isVisible() && !e.btnNonComplete->isVisible() && !e.imgLocked->isVisible()) return "complete";
        if (e.btnNonComplete->isVisible() && !e.btnComplete->isVisible() && !e.imgLocked->isVisible()) return "open";
        return "mixed";
    }
};

TEST_F(MapTest, LocksAndCompletionFollowTheProfile) {
    struct Case {
        const char* name;
        std::function<void(MapTest&)> profile;
        std::vector<std::tuple<int, int, std::string>> levels; // (w, s, look)
        std::vector<std::pair<int, std::string>> worlds;
    };
    // A level is open when it was visited or when the level before it is won, across chapters too:
    // winning 1-10 opens 2-1. A chapter goes by its first level, so with 3-4 won, 3-5 is open
    // while chapter 3 still shows locked. Winning 1-10 alone leaves chapter 1 open; with its ten
    // levels won it shows complete.
    const std::vector<Case> cases = {
        {"a new profile", [](MapTest&) {},
         {{1, 1, "open"}, {1, 2, "locked"}, {2, 1, "locked"}, {13, 10, "locked"}},
         {{1, "open"}, {2, "locked"}, {13, "locked"}}},
        {"1-10 won", [](MapTest& t) { t.complete(1, 10); },
         {{2, 1, "open"}, {2, 2, "locked"}, {1, 10, "complete"}, {1, 1, "open"}},
         {{1, "open"}, {2, "open"}, {3, "locked"}}},
        {"2-1 only visited", [](MapTest& t) { t.visit(2, 1); },
         {{2, 1, "open"}, {2, 2, "locked"}, {1, 2, "locked"}},
         {{2, "open"}, {3, "locked"}}},
        {"3-4 won", [](MapTest& t) { t.complete(3, 4); },
         {{3, 5, "open"}, {3, 6, "locked"}, {3, 4, "complete"}},
         {{3, "locked"}}},
        {"3-4 won and 3-6 visited", [](MapTest& t) { t.complete(3, 4); t.visit(3, 6); },
         {{3, 5, "open"}, {3, 6, "open"}, {3, 7, "locked"}},
         {{3, "locked"}}},
        {"chapter 1 won whole", [](MapTest& t) { for (int s = 1; s <= 10; ++s) t.complete(1, s); },
         {{1, 5, "complete"}, {2, 1, "open"}},
         {{1, "complete"}, {2, "open"}}},
    };
    // The widgets are built once and shared by the cases, so onRun() has to set each mark anew.
    // One it only ever switched on would carry over into the next profile.
    map.setup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning in place clears the profile but keeps its address, the one getPlayer() hands
        // out.
        host.player = tessaria6::User();
        host.player.setName("Anna");
        c.profile(*this);
        map.onRun();
        for (const auto& [w, s, shown] : c.levels) EXPECT_EQ(look(level(w, s)), shown) << w << "-" << s;
        for (const auto& [w, shown] : c.worlds) EXPECT_EQ(look(world(w)), shown) << "chapter " << w;
    }
}

TEST_F(MapTest, TheStarGaugeStaysBelowFullUntilTheChaptersLastStar) {
    enter();
    const auto fill = [&](int w) { return world(w).starFill->getVerticalFillFactor(); };
    EXPECT_TRUE(world(2).starBase->isVisible());
    EXPECT_FLOAT_EQ(fill(2), 0.0f);
    // Chapter 2 has three stars, and each counts for 0.8 / 3 until the last: one gives 0.267, two
    // give 0.533. The third gives 1 rather than 0.8, so a nearly full gauge cannot be taken for a
    // full one.
    const float expected[] = {0.8f / 3, 1.6f / 3, 1.0f};
    for (int got = 1; got <= 3; ++got) {
        // 4 + got runs over 5, 6 and 7: the stars of 2-5, 2-6 and 2-7.
        host.player.setGotStar(Star::get(2, 4 + got));
        map.onRun();
        EXPECT_NEAR(fill(2), expected[got - 1], 1e-4) << got << " stars";
        EXPECT_TRUE(world(2).starFill->isVisible());
    }
    EXPECT_NEAR(0.8f / 3, 0.2667f, 1e-4);
    // These chapters have no gauge at all, which differs from a chapter with no star found yet:
    // chapter 2 showed its base with a fill of 0.
    for (int w : {1, 7, 11}) {
        EXPECT_FALSE(world(w).starBase->isVisible()) << w;
        EXPECT_FALSE(world(w).starFill->isVisible()) << w;
    }
}

TEST_F(MapTest, StarAndBossMarksShowOnLockedLevelsToo) {
    enter();
    // 1-5 and 1-10 are both locked for a new profile. A level shows one boss mark at most: the
    // plain one on 1-5, the max one on 1-10.
    EXPECT_TRUE(level(1, 5).imgBoss->isVisible());
    EXPECT_FALSE(level(1, 5).imgBossMax->isVisible());
    EXPECT_TRUE(level(1, 10).imgBossMax->isVisible());
    EXPECT_FALSE(level(1, 10).imgBoss->isVisible());
    for (auto* mark : {level(1, 1).imgBoss, level(1, 1).imgBossMax, level(1, 1).imgStarComplete, level(1, 1).imgStarNonComplete})
        EXPECT_FALSE(mark->isVisible());
    // 2-5 hides a star; it is locked for a new profile and still shows the missing star.
    EXPECT_EQ(look(level(2, 5)), "locked");
    EXPECT_TRUE(level(2, 5).imgStarNonComplete->isVisible());
    EXPECT_FALSE(level(2, 5).imgStarComplete->isVisible());
    // This is the star of 2-5. The two star marks change places on the next entry, not when the
    // profile changes.
    host.player.setGotStar(Star::_12);
    map.onRun();
    EXPECT_TRUE(level(2, 5).imgStarComplete->isVisible());
    EXPECT_FALSE(level(2, 5).imgStarNonComplete->isVisible());
    EXPECT_EQ(map.getStars().size(), 40u);
    EXPECT_EQ(map.getBosses().size(), 32u);
}

TEST_F(MapTest, RoyalBadgesNeedRoyalModeAndATimeAboveZero) {
    // Royal times are indexed from 0 for both chapter and level: (0, 0) is 1-1 and (0, 9) is 1-10.
    // The times run from 1001 to 1010, so the ten levels of chapter 1 have one.
    for (int s = 1; s <= 10; ++s) host.player.setRoyalTime(0, s - 1, TimeRecord("Anna", 1000 + s));
    enter();
    EXPECT_FALSE(world(1).imgGotRoyal->isVisible()) << "outside royal mode";
    EXPECT_FALSE(level(1, 3).imgGotRoyal->isVisible());
    host.player.setRoyal();
    map.onRun();
    EXPECT_TRUE(world(1).imgGotRoyal->isVisible());
    EXPECT_TRUE(level(1, 3).imgGotRoyal->isVisible());
    EXPECT_FALSE(world(2).imgGotRoyal->isVisible());
    // A time of 0 is no royal time; one of 1 is.
    host.player.setRoyalTime(0, 6, TimeRecord("Anna", 0));
    // Index 7 is level 1-8, and index 6 in the line before is level 1-7.
    host.player.setRoyalTime(0, 7, TimeRecord("Anna", 1));
    map.onRun();
    // A chapter's badge needs a royal time on each of its ten levels, so the 0 on 1-7 takes it
    // away while 1-6 and 1-8 keep theirs.
    EXPECT_FALSE(world(1).imgGotRoyal->isVisible());
    EXPECT_FALSE(level(1, 7).imgGotRoyal->isVisible());
    EXPECT_TRUE(level(1, 6).imgGotRoyal->isVisible());
    EXPECT_TRUE(level(1, 8).imgGotRoyal->isVisible());
}

TEST_F(MapTest, KeysAndDoorsStillToFindAreCountedAndLaidOut) {
    // The position is compared only for a mark that is shown; hidden has zeros there as fillers.
    struct Place {
        bool shown;
        float x, y;
    };
    struct Case {
        int w, s;
        std::function<void(tessaria6::User&)> found;
        Place key, keyCount, door, doorCount;
        std::string keys, doors;
    };
    const Place hidden{false, 0, 0};
    // Keys take the upper row at y = -35 and doors the lower one at -75, with the counts 40 to the
    // right. With no key left to find, the door moves up by 40: from -75 to -35, and its count
    // from -70 to -30. Key _1 and door _1 are those of 2-1, so finding them empties its rows one
    // after the other.
    const std::vector<Case> cases = {
        {2, 1, [](tessaria6::User&) {}, {true, 0, -35}, {true, 40, -35}, {true, 0, -75}, {true, 40, -70}, "1", "1"},
        {2, 2, [](tessaria6::User&) {}, {true, 0, -35}, {true, 40, -35}, {true, 0, -75}, {true, 40, -70}, "2", "2"},
        {3, 7, [](tessaria6::User&) {}, {true, 0, -35}, {true, 40, -35}, hidden, hidden, "1", "0"},
        {3, 5, [](tessaria6::User&) {}, hidden, hidden, {true, 0, -35}, {true, 40, -30}, "0", "1"},
        {2, 1, [](tessaria6::User& u) { u.setGotKey(tessaria6::scenes::Key::_1); }, hidden, hidden, {true, 0, -35},
         {true, 40, -30}, "0", "1"},
        {2, 1, [](tessaria6::User& u) {
             u.setGotKey(tessaria6::scenes::Key::_1);
             u.setUnlockedDoor(tessaria6::scenes::LockedDoor::_1);
         }, hidden, hidden, hidden, hidden, "0", "0"},
        {1, 1, [](tessaria6::User&) {}, hidden, hidden, hidden, hidden, "0", "0"},
    };
    map.setup();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "-" + std::to_string(c.s));
        host.player = tessaria6::User();
        c.found(host.player);
        map.onRun();
        const WorldMap::SublevelEntry& e = level(c.w, c.s);
        const std::pair<const platform::scene::Actor*, Place> marks[] = {
            {e.imgKey, c.key}, {e.lblKey, c.keyCount}, {e.imgDoor, c.door}, {e.lblDoor, c.doorCount}};
        for (const auto& [actor, place] : marks) {
            EXPECT_EQ(actor->isVisible(), place.shown);
            if (!place.shown) continue;
            EXPECT_FLOAT_EQ(actor->getX(), place.x);
            EXPECT_FLOAT_EQ(actor->getY(), place.y);
        }
        // The count is written even while its label is hidden, so "0" is expected there and not
        // the text of the case before.
        EXPECT_EQ(std::string(e.lblKey->getText()), c.keys);
        EXPECT_EQ(std::string(e.lblDoor->getText()), c.doors);
    }
}

TEST_F(MapTest, TheChaptersAndLevelsStandOnTheirGrid) {
    enter();
    for (int w = 1; w <= 13; ++w) {
        // The chapters stand 115 apart, so chapter 13 is at 200 + 12 x 115 = 1580.
        EXPECT_FLOAT_EQ(world(w).root->getX(), 200.0f + 115.0f * static_cast<float>(w - 1)) << w;
        EXPECT_FLOAT_EQ(world(w).root->getY(), 880.0f) << w;
    }
    for (int s = 1; s <= 10; ++s) {
        const auto& local = *level(4, s).local;
        // Two rows of five: level 8 is in column 7 % 5 = 2, at x = 965 + 280 = 1245, in the lower
        // row at y = 330.
        EXPECT_FLOAT_EQ(local.getX(), 965.0f + 140.0f * static_cast<float>((s - 1) % 5)) << s;
        EXPECT_FLOAT_EQ(local.getY(), s <= 5 ? 590.0f : 330.0f) << s;
    }
    // The chapters' row is drawn above every level group.
    const auto& children = stage.getRoot().getChildren();
    // Children are drawn in order, so the last one lies on top.
    EXPECT_EQ(children.back(), &map.getWorldRow());
    // The texts are set whether or not the widget shows: chapter 13 and 3-10 are locked here. The
    // last chapter has a word in place of its number.
    EXPECT_EQ(std::string(world(13).btnComplete->getText()), "Final");
    EXPECT_EQ(std::string(world(12).lblLockedCaption->getText()), "12");
    EXPECT_EQ(std::string(level(3, 10).btnNonComplete->getText()), "10");
}

TEST_F(MapTest, TheFirstEntryOfARunOpensNoChapterAndFadesThePromptIn) {
    enter();
    auto& prompt = *host.findWidget("lblClickWorld");
    EXPECT_TRUE(prompt.isVisible());
    EXPECT_FLOAT_EQ(prompt.getColor().a, 0.0f);
    run(0.35f);
    // Half after 0.35 s means a fade of about 0.7 s. One frame changes the alpha by about 0.024,
    // which the tolerance covers.
    EXPECT_NEAR(prompt.getColor().a, 0.5f, 0.03f);
    run(0.4f);
    EXPECT_FLOAT_EQ(prompt.getColor().a, 1.0f);
    EXPECT_EQ(std::string(static_cast<zoltra::widgets::SuperLabel&>(prompt).getText()),
              "Choose a chapter on the road to begin");
    // No chapter was clicked and no level played, so there is nothing for the tracker to stand
    // over.
    EXPECT_FALSE(map.getImgTrackerOver().isVisible());
    for (int w = 1; w <= 13; ++w) EXPECT_FALSE(level(w, 1).root->isVisible()) << w;
}

TEST_F(MapTest, AfterALevelOfChapterFourTheMapOpensChapterFourUnderTheTracker) {
    // In the arguments, level is the chapter and sublevel the level within it: this is 4-2. They
    // have to be set before the entry, which chooses the chapter to open.
    host.arguments.board.level = 4;
    host.arguments.board.sublevel = 2;
    enter();
    EXPECT_TRUE(level(4, 1).root->isVisible());
    EXPECT_EQ(map.activeSublevelGroup, level(4, 1).root);
    for (int w : {1, 3, 5}) EXPECT_FALSE(level(w, 1).root->isVisible()) << w;
    EXPECT_FALSE(host.findWidget("lblClickWorld")->isVisible());
    EXPECT_TRUE(map.getImgTrackerOver().isVisible());
    // The tracker stands 16 to the right of its chapter and 20 above: chapter 4 is at 200 + 3 x
    // 115 = 545, which gives 561, and 880 + 20 gives 900.
    EXPECT_FLOAT_EQ(map.getImgTrackerOver().getX(), 561.0f);
    EXPECT_FLOAT_EQ(map.getImgTrackerOver().getY(), 900.0f);
    EXPECT_TRUE(map.getGroupPreview().findActor(WorldMap::previewPictureName(4))->isVisible());
    EXPECT_FALSE(map.getGroupPreview().findActor(WorldMap::previewPictureName(3))->isVisible());
}

TEST_F(MapTest, AChapterClickedEarlierWinsOverTheLastLevelPlayedUntilAnotherPlayerComes) {
    enter();
    run(0.8f);
    // A locked chapter can be clicked as well: it opens its group of levels, though the levels in
    // it stay locked.
    touch(*world(2).imgLocked);
    EXPECT_EQ(map.getLastClickedWorld(), 2);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"click"});
    EXPECT_TRUE(level(2, 1).root->isVisible());
    EXPECT_FALSE(host.findWidget("lblClickWorld")->isVisible());
    run(0.5f);
    // Two chapters now compete: 2 from the click and 3 from the last level played. The click wins
    // as long as the player's name stays the same; a new name sets the clicked chapter back to -1,
    // and the last level played decides.
    host.arguments.board.level = 3;
    map.onRun();
    EXPECT_TRUE(level(2, 1).root->isVisible());
    EXPECT_FALSE(level(3, 1).root->isVisible());
    // Another profile starts from its own progress.
    host.player.setName("Boris");
    map.onRun();
    EXPECT_EQ(map.getLastClickedWorld(), -1);
    EXPECT_TRUE(level(3, 1).root->isVisible());
    EXPECT_FALSE(level(2, 1).root->isVisible());
}

TEST_F(MapTest, TheTrackerJumpsThenGlidesAndShakesOnItsOwnChapter) {
    enter();
    touch(*world(1).btnNonComplete);
    auto& tracker = map.getImgTrackerOver();
    EXPECT_TRUE(tracker.isVisible());
    EXPECT_FLOAT_EQ(tracker.getX(), 216.0f) << "placed at once the first time";
    run(0.3f);
    touch(*world(5).imgLocked);
    // A tenth of a second in, the tracker is under way between chapter 1 at 216 and chapter 5 at
    // 216 + 4 x 115 = 676. The next 0.3 s bring it there.
    run(0.1f);
    EXPECT_GT(tracker.getX(), 216.0f);
    EXPECT_LT(tracker.getX(), 676.0f);
    run(0.3f);
    EXPECT_FLOAT_EQ(tracker.getX(), 676.0f);
    touch(*world(5).imgLocked);
    // Two frames, short enough to catch the shake to the right before it swings back. It has to
    // end exactly at 676, or repeated clicks would push the tracker along the road.
    run(0.03f);
    EXPECT_GT(tracker.getX(), 676.0f) << "pressed where it stands";
    run(0.3f);
    EXPECT_FLOAT_EQ(tracker.getX(), 676.0f);
    EXPECT_FLOAT_EQ(tracker.getY(), 900.0f);
    // The preview hops and comes home.
    EXPECT_FLOAT_EQ(map.getGroupPreview().getX(), 300.0f);
    EXPECT_FLOAT_EQ(map.getGroupPreview().getY(), 240.0f);
    EXPECT_TRUE(map.getPartWorldPreview().isVisible());
}

TEST_F(MapTest, EveryEntrySavesTheProfilesOnceAtTheMap) {
    enter();
    EXPECT_EQ(host.saves, 1);
    // The host notes the saved place inside saveAll(), so this holds only if the map sets it
    // before it saves. Set afterwards, the file would still name the place before.
    EXPECT_EQ(host.savedWhereAtSave.back(), "worldmap");
    map.onRun();
    map.onRun();
    EXPECT_EQ(host.saves, 3);
    EXPECT_EQ(host.music, (std::vector<std::string>{"menu", "menu", "menu"}));
}

TEST_F(MapTest, TheBackButtonLeadsToTheMenuOrInRoyalModeToTheModes) {
    enter();
    auto& back = *host.findWidget(WorldMap::BACK_NAME);
    EXPECT_FLOAT_EQ(back.getX(), 960 - back.getWidth() / 2);
    touch(back);
    // The mode changes without a new entry, so the button has to look at the profile when it is
    // pressed and not when the map opens.
    host.player.setRoyal();
    touch(back);
    EXPECT_EQ(host.switches, (std::vector<std::string>{"mainmenu", "modeselection"}));
    touch(*host.findWidget(WorldMap::ACHIEVEMENTS_NAME));
    EXPECT_EQ(host.switches.back(), "achievements");
    // The gallery leaves for the scene named here, so its buttons lead back to the map.
    EXPECT_EQ(host.arguments.achievements.nextScene, "worldmap");
    EXPECT_FALSE(host.arguments.achievements.nextSceneInLevels);
}

TEST_F(MapTest, TheDeveloperRefreshNeedsTheCheatFlagAndBothKeys) {
    using platform::app::Key;
    enter();
    // The keys are held only during the touch, since the click is what looks at them. The 0.3 s
    // let the movement it starts come to rest before the next click.
    const auto clickWithKeys = [&](std::set<Key> keys) {
        host.held = std::move(keys);
        touch(*world(3).imgLocked);
        host.held.clear();
        run(0.3f);
    };
    clickWithKeys({Key::ControlLeft, Key::ShiftRight, Key::U, Key::L});
    EXPECT_EQ(look(world(5)), "locked") << "a shipped build ignores the developer keys";
    EXPECT_EQ(look(level(3, 2)), "locked");
    // From here on the flag is set, so the next two clicks fail to open anything because of their
    // keys alone.
    host.cheats = true;
    clickWithKeys({Key::ControlLeft, Key::ShiftRight, Key::U});
    EXPECT_EQ(look(world(5)), "locked") << "one developer key only refreshes";
    clickWithKeys({Key::ControlLeft, Key::U, Key::L});
    EXPECT_EQ(look(world(5)), "locked") << "without Shift the click is a plain click";
    // Control and Shift count on either side of the keyboard: this pair is the mirror of the
    // first.
    clickWithKeys({Key::ControlRight, Key::ShiftLeft, Key::U, Key::L});
    for (int w = 1; w <= 13; ++w) EXPECT_EQ(look(world(w)), "complete") << w;
    EXPECT_EQ(look(level(3, 2)), "complete");
    // The refresh shows the levels as won but does not hand out stars: the one of 3-2 is still
    // shown as missing.
    EXPECT_TRUE(level(3, 2).imgStarNonComplete->isVisible());
    // The one save is that of enter(). The completion is only on display, and the profile still
    // has 3-2 as not won.
    EXPECT_EQ(host.saves, 1) << "the profile is not written";
    EXPECT_FALSE(host.player.isLevelCompleted(Level::_3_2));
}

// --- launch ----------------------------------------------------------------------------------------

// A saved place the player could not go on at is told at the map's next entry, once: a level the
// game does not have by its number, any other place in general words.
TEST_F(MapTest, ASavedPlaceThePlayerCouldNotGoOnAtIsToldOnceAtTheNextEntry) {
    map.setup();
    struct Case {
        const char* place;
        const char* says;
    };
    // The first place reads as a level number, though there is no such level, so the text can name
    // it. The other two do not: "quit" is no level at all, and "board3-x" begins like one but has
    // a letter for its second number.
    for (const Case& c : {Case{"board99-99", "saved at level 99-99,"}, Case{"quit", "a place the game cannot go to"},
                          Case{"board3-x", "a place the game cannot go to"}}) {
        SCOPED_TRACE(c.place);
        host.boxes.clear();
        host.arguments.worldMap.unreachablePlace = c.place;
        map.onRun();
        ASSERT_EQ(host.boxes.size(), 1u);
        // The fake host joins title and text with " | ", so this covers the whole title.
        EXPECT_THAT(host.boxes[0], ::testing::StartsWith("Where you left off cannot be reached | "));
        EXPECT_THAT(host.boxes[0], ::testing::HasSubstr(c.says));
        EXPECT_THAT(host.boxes[0], ::testing::HasSubstr("goes on from the world map"));
        // Clearing the argument is what makes the message appear once; the second entry finds it
        // empty and stays silent.
        EXPECT_TRUE(host.arguments.worldMap.unreachablePlace.empty());
        map.onRun();
        EXPECT_EQ(host.boxes.size(), 1u) << "told again";
    }
}

// The scratch folder is made before the constructor's body runs, so its root can be handed to the
// host there. getLevelFile() then looks for levels/<chapter>-<level>.json inside it, and a test
// writes just the files it wants to exist.
struct LaunchTest : MapTest {
    maptest::ScratchFolder folder{"launch"};
    LaunchTest() { host.resources = folder.root; }
};

TEST_F(LaunchTest, APresentLevelFileIsReadAndItsLevelAskedFor) {
    folder.write("levels/4-7.json", "{ rows: 47 }");
    enter();
    map.playLevel(4, 7);
    EXPECT_EQ(host.switches, std::vector<std::string>{"board4-7"});
    EXPECT_EQ(host.arguments.board.level, 4);
    EXPECT_EQ(host.arguments.board.sublevel, 7);
    // The number of rows repeats the level's own number, which shows that the data came from the
    // file of 4-7.
    EXPECT_EQ(host.arguments.board.data.rows, 47);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(host.saves, 1) << "the launch leaves the profile alone";
}

TEST_F(LaunchTest, AMissingOrBrokenFileShowsWhyAndSwitchesNothing) {
    folder.write("levels/4-8.json", "{ rows: ");
    enter();
    // Values of another level, set after the entry. They have to survive the failed launch, so the
    // map may write the arguments only once the file has been read.
    host.arguments.board.level = 2;
    host.arguments.board.sublevel = 3;
    // 4-7 has no file and 4-8 breaks off in the middle; both end in one box that names the level.
    for (int s : {7, 8}) {
        SCOPED_TRACE(s);
        host.boxes.clear();
        map.playLevel(4, s);
        EXPECT_TRUE(host.switches.empty());
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_THAT(host.boxes[0], ::testing::HasSubstr("4-" + std::to_string(s))) << host.boxes[0];
        EXPECT_EQ(host.arguments.board.level, 2);
        EXPECT_EQ(host.arguments.board.sublevel, 3);
    }
}

TEST_F(LaunchTest, ALevelButtonLaunchesItsOwnLevelAndALockedOneNothing) {
    folder.write("levels/13-10.json", "{ rows: 130 }");
    folder.write("levels/1-1.json", "{ rows: 11 }");
    // Visiting 13-10 opens it while 13-9 stays locked, which gives one level of each kind side by
    // side.
    visit(13, 10);
    enter();
    // The chapter has to be opened first, since its level buttons are hidden until then.
    touch(*world(13).imgLocked);
    EXPECT_EQ(look(level(13, 10)), "open");
    touch(*level(13, 10).btnNonComplete);
    EXPECT_EQ(host.switches, std::vector<std::string>{"board13-10"});
    // The file of 1-1 has 11 rows, so 130 shows that the button read the file of its own level and
    // not of the first one.
    EXPECT_EQ(host.arguments.board.data.rows, 130);
    // A locked level shows no button to press.
    touch(*level(13, 9).imgLocked);
    EXPECT_EQ(host.switches.size(), 1u);
    // Called directly with null as its first argument, the launch does nothing either: no switch
    // is added to the one from 13-10.
    map.playLevel(nullptr, level(13, 9).local);
    EXPECT_EQ(host.switches.size(), 1u);
}

} // namespace
