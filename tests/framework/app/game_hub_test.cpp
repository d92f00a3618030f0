// The hub: muting on focus loss, volumes with and without a profile, the control scheme, window
// sizes fitted to the monitor, playing as a chosen player and the orderly end.

#include "framework/app/AppFixture.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

using namespace apptest;

namespace {

// Every later member is initialised from run, and members are initialised in declaration order, so
// run has to stay first.
struct Hub : ::testing::Test {
    HeadlessRun run;
    GameHub& hub = *run.hub;
    FakeSound& loopSound = run.sounds["loop"];
    FakeMusic& tune = run.music["tune"];

    // Creating a profile does not activate it, hence the separate setActiveUser. The result of
    // createPlayer is dropped on purpose: on a second call with the same name the duplicate is
    // refused and the existing profile is activated and returned.
    users::BaseUser& activePlayer(const std::string& name = "Anna") {
        users::IUserManager& users = run.users();
        users.createPlayer(name);
        users.setActiveUser(name);
        return *users.getActiveUser();
    }
};

// The first profile of the file as written.
platform::json::Value savedProfile(const HeadlessRun& run) {
    // Read from disk rather than from the manager, so a check on the result proves that a save
    // really happened.
    const platform::FileHandle file(run.usersFile());
    platform::json::Value all = platform::json::parse(file.readText(), file.pathString());
    return all.asArray().at(0);
}

} // namespace

TEST_F(Hub, MutesEverySoundAndTheMusicOnceAndRestoresThem) {
    hub.setSoundVolume(0.8f);
    hub.setMusicVolume(0.6f);
    hub.getMusicPlayer().play("tune");
    const auto loop = hub.getSoundPlayer().playLoop("loop");
    ASSERT_EQ(loopSound.playing.size(), 1u);

    hub.pauseAudio();
    // The second pause must not take the muted volumes as the ones to restore: it would then
    // remember 0, and the resume below would not bring back 0.8 and 0.6.
    hub.pauseAudio();
    EXPECT_TRUE(loopSound.playing.empty()) << "a playing loop must not stay audible";
    EXPECT_FLOAT_EQ(tune.volume, 0.0f);
    EXPECT_TRUE(tune.playing) << "the music keeps playing, silently";

    hub.resumeAudio();
    EXPECT_FLOAT_EQ(hub.getSoundPlayer().getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(tune.volume, 0.6f);
    ASSERT_EQ(loopSound.playing.size(), 1u);
    EXPECT_FLOAT_EQ(loopSound.playing.begin()->second.volume, 0.8f);
    // The loop goes on under the number its caller was given.
    hub.getSoundPlayer().stopSound("loop", loop);
    EXPECT_TRUE(loopSound.playing.empty());
}

TEST_F(Hub, ResumingWithoutAPauseChangesNothing) {
    hub.setMusicVolume(0.4f);
    // No volume was put aside by a pause, so resuming has nothing to restore and must leave the
    // 0.4 alone.
    hub.resumeAudio();
    EXPECT_FLOAT_EQ(hub.getMusicPlayer().getVolume(), 0.4f);
    EXPECT_FALSE(hub.isAudioPaused());
}

TEST_F(Hub, VolumesGoToTheActiveProfileWithoutWritingIt) {
    // With no profile to hold it, the volume still has to be readable from the hub.
    hub.setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(hub.getMusicVolume(), 0.25f);
    users::BaseUser& anna = activePlayer();
    // Taken after the activation, because applying a profile's options can itself save the file.
    const auto written = fs::last_write_time(run.usersFile());
    hub.setMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(anna.getMusicVolume(), 0.7f);
    EXPECT_EQ(fs::last_write_time(run.usersFile()), written);
    // While muted the player plays at 0, the profile keeps its volume.
    hub.pauseAudio();
    EXPECT_FLOAT_EQ(hub.getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(hub.getMusicPlayer().getVolume(), 0.0f);
}

TEST_F(Hub, TouchControlNeedsAnActiveProfile) {
    hub.enterTouchScreenControl();
    EXPECT_FALSE(hub.isTouchScreenControl());
    activePlayer();
    hub.enterTouchScreenControl();
    EXPECT_TRUE(hub.isTouchScreenControl());
}

TEST_F(Hub, FitsASavedWindowThatIsLargerThanTheMonitor) {
    // The saved 2560x1600 exceeds this monitor both ways. The fitted size keeps its 1.6 ratio to
    // the pixel (994 * 1.6 = 1590.4) and is centred: (1920 - 1590) / 2 = 165 and (1080 - 994) / 2
    // = 43.
    run.graphics.monitor = {1920, 1080, 60, 24};
    hub.setWindowSize(2560, 1600);
    hub.enterWindowedMode();
    EXPECT_EQ(run.graphics.calls.back(), "windowed 1590x994");
    EXPECT_EQ(run.graphics.x, 165);
    EXPECT_EQ(run.graphics.y, 43);
    // A size that fits stays as it is, centred.
    hub.setWindowSize(1200, 750);
    hub.enterWindowedMode();
    EXPECT_EQ(run.graphics.calls.back(), "windowed 1200x750");
    // Centring alone: (1920 - 1200) / 2 = 360 across and (1080 - 750) / 2 = 165 down.
    EXPECT_EQ(run.graphics.x, 360);
    EXPECT_EQ(run.graphics.y, 165);
}

TEST_F(Hub, ScreenModesAreKeptInTheActiveProfileAndSaved) {
    users::BaseUser& anna = activePlayer();
    hub.enterWindowedMode();
    EXPECT_FALSE(anna.isFullscreen());
    hub.setWindowSize(1000, 625);
    hub.saveWindowSize();
    hub.enterFullscreenMode();
    EXPECT_TRUE(run.graphics.fullscreen);
    // The test never calls saveAll, so the values found in the file were written by the hub's own
    // calls.
    const platform::json::Value saved = savedProfile(run);
    EXPECT_EQ(saved.find("winw")->asInt(), 1000);
    EXPECT_TRUE(saved.find("fullscreen")->asBool());
}

TEST_F(Hub, PlaysAsAPlayerWhereTheProfileLeftOff) {
    run.controller();
    // The graph decides where a saved place leads (trimmed, refused, unreachable): the hub hands
    // it the place as the profile stores it.
    for (const std::string savedWhere : {"", "  board1-2 \n", "../../etc/passwd"}) {
        SCOPED_TRACE(savedWhere);
        activePlayer().setSavedWhere(savedWhere);
        // Cleared once the profile is prepared, so that the comparison sees just what playAsUser
        // causes, and a second call to the graph would fail it too.
        run.graph->calls.clear();
        hub.playAsUser("Anna");
        EXPECT_EQ(run.graph->calls, std::vector<std::string>{"resume " + savedWhere});
    }
}

TEST_F(Hub, TerminatesAfterSavingEveryProfile) {
    users::BaseUser& anna = activePlayer();
    anna.setSavedWhere("board1-2");
    // The place was set in memory only; finding it in the file afterwards shows that terminate
    // saved before ending the run.
    hub.terminate();
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(savedProfile(run).find("savedWhere")->asString(), "board1-2");
    EXPECT_TRUE(hub.trappingQuit);
    // terminate leaves trappingQuit set; it is terminateNow that clears it.
    hub.terminateNow();
    EXPECT_FALSE(hub.trappingQuit);
}

TEST_F(Hub, AppliesTheDefaultScreenModeWithoutAProfile) {
    // Called for its effect: the first request for the users reads the profiles and applies the
    // options, here the default mode as there is no active profile.
    run.users();
    EXPECT_TRUE(run.graphics.fullscreen);
}

TEST(HubWithoutWindow, SkipsDisplayChangesButKeepsTheProfile) {
    HeadlessRun run(false);
    users::IUserManager& users = run.users();
    users.createPlayer("Bea");
    users.setActiveUser("Bea");
    run.hub->enterWindowedMode();
    EXPECT_FALSE(users.getActiveUser()->isFullscreen());
    // Neither activating the profile nor the switch to windowed mode may reach the graphics,
    // though the profile above did record the choice.
    EXPECT_TRUE(run.graphics.calls.empty());
}

// What a start leaves of the profile file's backup: the start applies the active profile's
// options, each of which saves.
TEST(HubStart, AStartWithAnActiveProfileLeavesTheBackupAsItWas) {
    HeadlessRun run;
    const platform::FileHandle file(run.usersFile());
    const platform::FileHandle backup = platform::backupOf(file);
    {
        // Two saves of an earlier run: the file and the backup differ.
        users::UserManager earlier(*run.hub, file, run.config.getUserClass());
        earlier.createPlayer("Anna");
        // The flag is set directly; setActiveUser would also apply the profile's options through
        // the hub.
        earlier.getUser(0)->setActive(true);
        earlier.getUser(0)->setFullscreen(true);
        ASSERT_TRUE(earlier.saveAll());
        earlier.getUser(0)->setSavedWhere("board1-2");
        ASSERT_TRUE(earlier.saveAll());
    }
    // The second save moved the first one's text to the backup, so current holds board1-2 and
    // previous does not.
    const std::string current = file.readText();
    const std::string previous = backup.readText();
    ASSERT_NE(current, previous);

    users::IUserManager& users = run.users();
    ASSERT_NE(users.getActiveUser(), nullptr);
    EXPECT_TRUE(run.graphics.fullscreen);
    // The options saved at the start equal what the file holds, and a save without changes writes
    // nothing. Were it to write, the backup would become a copy of current and the older state
    // would be lost.
    EXPECT_EQ(backup.readText(), previous);
    EXPECT_EQ(file.readText(), current);

    // The first change: the backup takes the file the start found.
    users.getActiveUser()->setSavedWhere("board1-3");
    ASSERT_TRUE(users.saveAll());
    EXPECT_EQ(backup.readText(), current);
}

TEST(HubStart, TheBackupARunWasRestoredFromSurvivesTheStartAndOneSave) {
    HeadlessRun run;
    const platform::FileHandle file(run.usersFile());
    const platform::FileHandle backup = platform::backupOf(file);
    file.parent().mkdirs();
    const std::string good = "[{name:Anna,active:true,fullscreen:true,savedWhere:board1-2}]";
    backup.writeText(good);
    // The first 20 characters end in "active:t", inside an unclosed list, so the file cannot be
    // parsed and the start has to turn to the backup.
    file.writeText(good.substr(0, 20));

    users::IUserManager& users = run.users();
    ASSERT_TRUE(users.getReadFailure());
    EXPECT_EQ(users.getReadFailure()->restoredFrom, backup.pathString());
    ASSERT_NE(users.getActiveUser(), nullptr);
    EXPECT_EQ(users.getActiveUser()->getSavedWhere(), "board1-2");
    users.getActiveUser()->setSavedWhere("board1-3");
    // The start has already put the restored text in the file's place, so this save passes that
    // text on to the backup, not the broken one.
    ASSERT_TRUE(users.saveAll());

    // Opens the backup as a profile file in its own right, which proves that it still parses and
    // holds the place from before the change.
    users::UserManager fromBackup(*run.hub, backup, run.config.getUserClass());
    fromBackup.readAll();
    EXPECT_FALSE(fromBackup.getReadFailure());
    ASSERT_EQ(fromBackup.getSize(), 1);
    EXPECT_EQ(fromBackup.getUser(0)->getSavedWhere(), "board1-2");
}
