// A save of the profiles that fails, as the player meets it, under Xvfb through the test driver:
// the running scene's box says at once which folder could not be written and why, and says it
// again at the next save that fails once it was closed, in a scene with a box of its own or not;
// what was done meanwhile stays in memory, and the first save that works writes it. The write
// fails three ways: an injected failure (on every machine), and, where the run may mount, a
// read-only bind mount of the data folder and a small file system filled to the last byte
// (skipped with the reason otherwise). Screenshots: <build dir>/screenshots/save-failed-map.png,
// save-failed-chapter.png, save-read-only.png and save-disk-full.png.

#include "FailingFolders.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/users/UserManager.h"
#include "framework/widgets/SuperLabel.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/SuperSceneQyr.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace tessaria6;

namespace {

struct Game : smoke::MenuRun {
    Game() : MenuRun("save") {}
    zoltra::app::users::UserManager& users() {
        auto* manager = dynamic_cast<zoltra::app::users::UserManager*>(game.getHub().getUsers());
        if (manager == nullptr) throw std::runtime_error("the game's profiles are not a UserManager");
        return *manager;
    }
    // The scene reached by the scene graph, once shown.
    scenes::SuperSceneQyr& enter(std::string_view name) {
        game.getHub().getScenes().getGraph().gotoScene(name);
        EXPECT_TRUE(waitFor(name)) << name;
        return running<scenes::SuperSceneQyr>();
    }
    // The box of the running scene, shown and saying that nothing was saved in the data folder.
    scenes::MessageBoxExt& toldBox(scenes::SuperSceneQyr& scene, std::string_view cause) {
        scenes::MessageBoxExt* box = scene.noticeBox();
        if (box == nullptr) throw std::runtime_error("the scene has no box");
        EXPECT_TRUE(box->isShown());
        EXPECT_EQ(std::string(box->getTitle().getText()), "Not saved");
        const std::string text(box->getText().getText());
        EXPECT_THAT(text, ::testing::HasSubstr(data.profileFile().parent_path().string())) << text;
        EXPECT_THAT(text, ::testing::HasSubstr(cause)) << text;
        return *box;
    }
};

TEST(SaveSmoke, AFailedSaveIsToldAtOnceAndAgainAtTheNextFailureAndTheNextGoodSaveWritesTheProgress) {
    Game g;
    User& ivy = smoke::activePlayer(g.game, "Ivy");
    ASSERT_TRUE(g.users().saveAll());
    g.users().setWriteOptions({.keepBackup = true, .failAfterBytes = 10});
    // What the player wins while nothing can be saved.
    ivy.setCoins(1234);

    // The world map saves as it opens: its own box tells it.
    scenes::SuperSceneQyr& map = g.enter(SceneNames::WORLD_MAP);
    scenes::MessageBoxExt& mapBox = g.toldBox(map, "write failed");
    g.driver->step(30, smoke::FRAME);
    g.shot("save-failed-map");
    smoke::click(*g.driver, mapBox.getOK());
    EXPECT_FALSE(mapBox.isShown());
    g.driver->step(10, smoke::FRAME);
    EXPECT_FALSE(mapBox.isShown()) << "a failure once told is not told again";

    // The chapter card saves the prelude as seen: told again, in the card's box.
    g.game.getSceneArguments().chapter.ID = 2;
    scenes::SuperSceneQyr& card = g.enter(SceneNames::CHAPTER);
    EXPECT_TRUE(ivy.isPreludeSeen(2));
    scenes::MessageBoxExt& cardBox = g.toldBox(card, "write failed");
    g.driver->step(30, smoke::FRAME);
    g.shot("save-failed-chapter");
    smoke::click(*g.driver, cardBox.getOK());
    EXPECT_FALSE(cardBox.isShown());
    EXPECT_EQ(g.data.profile("Ivy").find("coins"), nullptr) << "nothing reached the file";

    // The next save that works writes all that was kept.
    g.users().setWriteOptions({});
    scenes::SuperSceneQyr& again = g.enter(SceneNames::WORLD_MAP);
    const platform::json::Value stored = g.data.profile("Ivy");
    ASSERT_NE(stored.find("coins"), nullptr);
    EXPECT_EQ(stored.find("coins")->asInt(), 1234);
    ASSERT_NE(stored.find("preludesSeen"), nullptr);
    EXPECT_FALSE(again.noticeBox() != nullptr && again.noticeBox()->isShown());
}

// The data folder as the player's machine may leave it: read-only, or on a full disk.
TEST(SaveSmoke, AReadOnlyDataFolderAndAFullDiskAreToldWithTheirCause) {
    struct Case {
        testfolders::MountedFolder::Kind kind;
        std::string cause;
        std::string shot;
    };
    for (const Case& c : {Case{testfolders::MountedFolder::Kind::READ_ONLY, "Read-only file system", "save-read-only"},
                          Case{testfolders::MountedFolder::Kind::FULL, "No space left on device", "save-disk-full"}}) {
        SCOPED_TRACE(c.shot);
        Game g;
        User& ivy = smoke::activePlayer(g.game, "Ivy");
        ASSERT_TRUE(g.users().saveAll());
        const std::string before = g.data.profileText();
        testfolders::MountedFolder mounted(g.data.profileFile().parent_path(), c.kind);
        if (!mounted.refused().empty()) GTEST_SKIP() << mounted.refused();
        ivy.setCoins(1234);
        scenes::SuperSceneQyr& map = g.enter(SceneNames::WORLD_MAP);
        scenes::MessageBoxExt& box = g.toldBox(map, c.cause);
        g.driver->step(30, smoke::FRAME);
        g.shot(c.shot);
        smoke::click(*g.driver, box.getOK());
        EXPECT_FALSE(box.isShown());
        EXPECT_EQ(ivy.getCoins(), 1234) << "the progress stays in memory";
        if (c.kind == testfolders::MountedFolder::Kind::READ_ONLY) {
            EXPECT_EQ(g.data.profileText(), before);
        }
    }
}

} // namespace
