#include "framework/app/users/UserManager.h"

#include "FailingFolders.h"
#include "platform/core/json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using platform::FileHandle;
using zoltra::app::users::BaseUser;
using zoltra::app::users::IProfileHost;
using zoltra::app::users::UserClass;
using zoltra::app::users::UserManager;
using ProfileError = UserManager::ProfileError;

namespace {

// A profile type of the framework's own, with the one game field the manager reads.
class TestUser : public BaseUser {
public:
    int scheme = 0;
    int getControlScheme() const override { return scheme; }
    template <class V> void fields(V& v) {
        BaseUser::fields(v);
        v("scheme", scheme);
    }
};

// Records what the manager asks of the hub.
class FakeHost : public IProfileHost {
public:
    std::vector<std::string> calls;
    bool windowed = false;
    float soundPlayer = 0.8f;
    float musicPlayer = 0.7f;

    void setMusicVolume(float v) override { calls.push_back("music " + std::to_string(v)); }
    void setSoundVolume(float v) override { calls.push_back("sound " + std::to_string(v)); }
    void enterFullscreenMode() override { calls.push_back("fullscreen"); }
    void enterWindowedMode() override { calls.push_back("windowed"); }
    bool isWindowedMode() const override { return windowed; }
    void setWindowSize(int w, int h) override { calls.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
    int getDefaultWindowWidth() const override { return 1600; }
    int getDefaultWindowHeight() const override { return 1000; }
    void enterNormalControl() override { calls.push_back("normal"); }
    void enterTouchScreenControl() override { calls.push_back("touch"); }
    float getSoundPlayerVolume() const override { return soundPlayer; }
    float getMusicPlayerVolume() const override { return musicPlayer; }
    void setPlayerVolumes(float sound, float music) override {
        soundPlayer = sound;
        musicPlayer = music;
    }
};

class Profiles : public testing::Test {
protected:
    void SetUp() override {
        folder = FileHandle(fs::temp_directory_path() /
                            ("tessaria-profiles-" + std::to_string(::getpid()) + "-" +
                             testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder.path());
        file = folder.child("game").child(UserManager::fileName("tessaria"));
    }
    void TearDown() override { fs::remove_all(folder.path()); }

    UserManager manager() { return UserManager(host, file, UserClass::of<TestUser>("TestUser")); }
    void writeFile(std::string_view text) {
        file.parent().mkdirs();
        file.writeText(text);
    }
    static std::vector<std::string> names(const UserManager& users) {
        std::vector<std::string> out;
        for (const auto& p : users.getAllProfiles()) out.push_back(p->getName() + (p->isActive() ? "*" : ""));
        return out;
    }
    // The files of the profile folder besides the profile file itself.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (const auto& f : file.parent().list())
            if (f.name().find(UserManager::UNREADABLE_SUFFIX) != std::string::npos) out.push_back(f.name());
        return out;
    }

    FakeHost host;
    FileHandle folder;
    FileHandle file;
};

TEST_F(Profiles, MissingFileLeavesNoProfilesAndTheDefaultModeApplies) {
    UserManager users = manager();
    users.readAll();
    EXPECT_EQ(users.getSize(), 0);
    EXPECT_FALSE(users.getReadFailure());
    users.applyActiveUserOptions();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"fullscreen"}));

    host.calls.clear();
    users.setDefaultScreenMode(UserManager::DefaultScreenMode::WINDOWED);
    users.applyActiveUserOptions();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"windowed"}));
}

// A failed check of a profile operation names its result.
TEST(ProfileErrors, PrintAsTheirNames) {
    for (const auto& [error, name] : {std::pair{ProfileError::NONE, "NONE"}, {ProfileError::DUPLICATED_USER, "DUPLICATED_USER"},
                                      {ProfileError::USER_NOT_FOUND, "USER_NOT_FOUND"},
                                      {ProfileError::INVALID_USER_CLASS, "INVALID_USER_CLASS"}})
        EXPECT_EQ(::testing::PrintToString(error), name);
}

TEST_F(Profiles, CreateAndRenameCompareNamesWithoutLetterCase) {
    UserManager users = manager();
    EXPECT_EQ(users.createPlayer("anna"), ProfileError::NONE);
    EXPECT_EQ(users.createPlayer("Anna"), ProfileError::DUPLICATED_USER);
    EXPECT_EQ(users.createPlayer("Élodie"), ProfileError::NONE);
    EXPECT_EQ(users.createPlayer("ÉLODIE"), ProfileError::DUPLICATED_USER);
    EXPECT_EQ(users.createPlayer("Дима"), ProfileError::NONE);
    EXPECT_EQ(users.findUser("ДИМА"), 2);

    EXPECT_EQ(users.renameUser("anna", "ANNA"), ProfileError::DUPLICATED_USER);
    EXPECT_EQ(users.renameUser("nobody", "Bo"), ProfileError::USER_NOT_FOUND);
    EXPECT_EQ(users.renameUser("anna", "Elodie"), ProfileError::NONE); // "Elodie" is not "Élodie"
    EXPECT_EQ(names(users), (std::vector<std::string>{"Elodie", "Élodie", "Дима"}));
    EXPECT_EQ(users.getUser(3), nullptr);
    EXPECT_EQ(users.getUser(-1), nullptr);
    EXPECT_FALSE(file.exists()); // nothing is saved by these
}

TEST_F(Profiles, NewProfileTakesThePlayersVolumesAndTheWindowState) {
    host.windowed = true;
    UserManager users = manager();
    ASSERT_EQ(users.createPlayer("A"), ProfileError::NONE);
    const BaseUser& a = *users.getUser(0);
    EXPECT_FLOAT_EQ(a.getSoundVolume(), 0.8f);
    EXPECT_FLOAT_EQ(a.getMusicVolume(), 0.7f);
    EXPECT_FALSE(a.isFullscreen());
    EXPECT_EQ(users.getActiveUser(), nullptr); // not made active by creating it

    users.setActiveUser("A");
    host.windowed = false;
    ASSERT_EQ(users.createPlayer("B"), ProfileError::NONE);
    const BaseUser& b = *users.getUser(1);
    EXPECT_FLOAT_EQ(b.getSoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(b.getMusicVolume(), 0.5f);
    EXPECT_TRUE(b.isFullscreen());
}

TEST_F(Profiles, ActivatingAProfileAppliesItsOptions) {
    struct Case {
        bool fullscreen;
        int winw, winh, scheme;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {true, 0, 0, 0, {"music 0.250000", "sound 0.750000", "fullscreen", "normal"}},
        {false, 0, 0, 1, {"music 0.250000", "sound 0.750000", "size 1600x1000", "windowed", "touch"}},
        {false, 1280, 800, 0, {"music 0.250000", "sound 0.750000", "size 1280x800", "windowed", "normal"}},
        {false, 1280, 0, 0, {"music 0.250000", "sound 0.750000", "size 1600x1000", "windowed", "normal"}},
    };
    for (const Case& c : cases) {
        UserManager users = manager();
        auto profile = std::make_unique<TestUser>();
        profile->setName("P");
        profile->setMusicVolume(0.25f);
        profile->setSoundVolume(0.75f);
        profile->setFullscreen(c.fullscreen);
        profile->setWindowDimensions(c.winw, c.winh);
        profile->scheme = c.scheme;
        users.add(std::move(profile));
        host.calls.clear();
        users.setActiveUser("p");
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(users.getUser(0)->isActive());
    }
}

TEST_F(Profiles, SetActiveUserWithAnUnknownNameChangesNothing) {
    UserManager users = manager();
    users.createPlayer("A");
    users.setActiveUser("A");
    host.calls.clear();
    users.setActiveUser("Z");
    EXPECT_EQ(users.getActiveUser(), users.getUser(0));
    EXPECT_TRUE(host.calls.empty());

    users.setNoActiveUser();
    EXPECT_EQ(users.getActiveUser(), nullptr);
    EXPECT_EQ(names(users), (std::vector<std::string>{"A"}));
}

TEST_F(Profiles, OnlyRemovingTheActiveProfileActivatesAnother) {
    struct Case {
        std::string active, removed;
        std::vector<std::string> after;
        std::string activeAfter; // empty: none
    };
    const std::vector<Case> cases{
        {"B", "B", {"A", "C*"}, "C"},  // the one that followed becomes active
        {"B", "C", {"A", "B*"}, "B"},  // removing another profile leaves the active one alone
        {"B", "A", {"B*", "C"}, "B"},
        {"C", "C", {"A", "B"}, ""},    // the last one: none is active
        {"B", "X", {"A", "B*", "C"}, "B"},
    };
    for (const Case& c : cases) {
        UserManager users = manager();
        for (const char* n : {"A", "B", "C"}) users.createPlayer(n);
        users.setActiveUser(c.active);
        users.remove(c.removed);
        EXPECT_EQ(names(users), c.after) << "removing " << c.removed;
        EXPECT_EQ(users.getActiveUser() ? users.getActiveUser()->getName() : "", c.activeAfter) << "removing " << c.removed;
    }
}

// A file edited by hand (the game itself never writes two such names): every later profile
// whose name an earlier one has, letter case aside, is renamed with a number no other profile's
// name has, the file written so at once (the text as it was kept as the backup) and the renames
// reported; each name then reaches its own profile.
TEST_F(Profiles, NamesEqualButForLetterCaseAreMadeUniqueWhenTheFileIsRead) {
    using Renamed = UserManager::RenamedProfile;
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::vector<Renamed> renamed;
    };
    const Case cases[] = {
        {"[{name: anna}, {name: Anna}, {name: ANNA}]",
         {"anna", "Anna (2)", "ANNA (3)"},
         {{"Anna", "Anna (2)"}, {"ANNA", "ANNA (3)"}}},
        {"[{name: Hero, active: true}, {name: Hero}]", {"Hero*", "Hero (2)"}, {{"Hero", "Hero (2)"}}},
        // A name the renaming would give is already taken, later in the file.
        {"[{name: Hero}, {name: hero}, {name: \"HERO (2)\"}]",
         {"Hero", "hero (3)", "HERO (2)"},
         {{"hero", "hero (3)"}}},
        {"[{name: Hero, active: true}, {name: hERO, active: true}]", {"Hero*", "hERO (2)"}, {{"hERO", "hERO (2)"}}},
        {"[{name: Hero}, {name: Bea}]", {"Hero", "Bea"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(folder.path());
        writeFile(c.text);
        UserManager users = manager();
        users.readAll();
        EXPECT_EQ(names(users), c.names);
        ASSERT_EQ(users.getRenamedProfiles().size(), c.renamed.size());
        for (std::size_t i = 0; i < c.renamed.size(); ++i) {
            EXPECT_EQ(users.getRenamedProfiles()[i].from, c.renamed[i].from);
            EXPECT_EQ(users.getRenamedProfiles()[i].to, c.renamed[i].to);
        }
        for (int i = 0; i < users.getSize(); ++i)
            EXPECT_EQ(users.findUser(users.getUser(i)->getName()), i) << users.getUser(i)->getName();
        // Nothing to tell, nothing written.
        if (c.renamed.empty()) {
            EXPECT_EQ(file.readText(), c.text);
            continue;
        }
        EXPECT_EQ(platform::backupOf(file).readText(), c.text);
        UserManager again = manager();
        again.readAll();
        EXPECT_EQ(names(again), c.names) << file.readText();
        EXPECT_TRUE(again.getRenamedProfiles().empty());
        users.clearRenamedProfiles();
        EXPECT_TRUE(users.getRenamedProfiles().empty());
    }
}

// A file edited by hand may hold "Hero" spelt with spaces or a tab at an end: every list shows
// them alike, so the read trims them as a new player's name is trimmed, and tells apart those
// that are then one name. A name alone is trimmed without a word; nothing else is renamed.
TEST_F(Profiles, NamesThatDifferOnlyInSpacesAtTheEndsAreTrimmedAndToldApartWhenRead) {
    struct Spelling {
        std::string name;
        std::string json;
    };
    const Spelling spellings[] = {
        {"Hero", "Hero"}, {"Hero ", "\"Hero \""}, {" Hero", "\" Hero\""}, {"Hero\t", "\"Hero\\t\""}};
    for (const Spelling& alone : spellings) {
        SCOPED_TRACE(alone.json);
        fs::remove_all(folder.path());
        writeFile("[{name: " + alone.json + ", active: true}]");
        UserManager users = manager();
        users.readAll();
        EXPECT_EQ(names(users), (std::vector<std::string>{"Hero*"}));
        EXPECT_TRUE(users.getRenamedProfiles().empty());
        EXPECT_EQ(users.findUser(alone.name), 0);
        EXPECT_EQ(users.createPlayer(alone.name), ProfileError::DUPLICATED_USER);
    }
    // All four in one file: the later three are renamed and told, by the names the file gave them.
    fs::remove_all(folder.path());
    std::string text = "[";
    for (const Spelling& s : spellings) text += (text.size() > 1 ? ", {name: " : "{name: ") + s.json + "}";
    text += ", {name: \"   \"}, {name: \"\"}]";
    writeFile(text);
    UserManager users = manager();
    users.readAll();
    const std::vector<std::string> read{"Hero", "Hero (2)", "Hero (3)", "Hero (4)", "", "(2)"};
    EXPECT_EQ(names(users), read);
    ASSERT_EQ(users.getRenamedProfiles().size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(users.getRenamedProfiles()[i - 1].from, spellings[i].name);
        EXPECT_EQ(users.getRenamedProfiles()[i - 1].to, read[i]);
    }
    EXPECT_EQ(users.getRenamedProfiles()[3].from, "");
    // Saved so at once; read again, the names stand as they are.
    EXPECT_EQ(platform::backupOf(file).readText(), text);
    UserManager again = manager();
    again.readAll();
    EXPECT_EQ(names(again), read) << file.readText();
    EXPECT_TRUE(again.getRenamedProfiles().empty());
}

// Two players of one name, the first active: the second, chosen by the name it now has, is the
// one deleted.
TEST_F(Profiles, DeletingTheLaterOfTwoSameNamedPlayersDeletesThatOne) {
    writeFile("[{name: Hero, active: true, soundVolume: 0.25}, {name: Hero, soundVolume: 0.75}]");
    UserManager users = manager();
    users.readAll();
    ASSERT_EQ(names(users), (std::vector<std::string>{"Hero*", "Hero (2)"}));
    users.remove("Hero (2)");
    ASSERT_EQ(users.getSize(), 1);
    EXPECT_FLOAT_EQ(users.getUser(0)->getSoundVolume(), 0.25f);
    EXPECT_EQ(users.getActiveUser(), users.getUser(0));
    EXPECT_EQ(users.renameUser("Hero", "hero (2)"), ProfileError::NONE);
}

TEST_F(Profiles, ClearAndReadAllLeaveNoStaleActiveProfile) {
    UserManager users = manager();
    users.createPlayer("A");
    users.setActiveUser("A");
    users.clear();
    EXPECT_EQ(users.getSize(), 0);
    EXPECT_EQ(users.getActiveUser(), nullptr);

    users.createPlayer("A");
    users.setActiveUser("A");
    writeFile("[{name: B}, {name: C}]");
    users.readAll();
    EXPECT_EQ(names(users), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(users.getActiveUser(), nullptr);

    users.dispose();
    EXPECT_EQ(users.getSize(), 0);
    EXPECT_EQ(users.getActiveUser(), nullptr);
}

TEST_F(Profiles, ReadingKeepsTheFirstActiveProfileAndTheSaveCorrectsTheOthers) {
    writeFile(R"([{"name": "A", "active": true, "scheme": 1}, {"name": "B", "active": true}])");
    {
        UserManager users = manager();
        users.readAll();
        ASSERT_NE(users.getActiveUser(), nullptr);
        EXPECT_EQ(users.getActiveUser()->getName(), "A");
        EXPECT_EQ(users.getActiveUser()->getControlScheme(), 1);
        EXPECT_TRUE(users.saveAll());
    }
    UserManager again = manager();
    again.readAll();
    EXPECT_EQ(names(again), (std::vector<std::string>{"A*", "B"}));
}

TEST_F(Profiles, AFileHoldingNullHoldsNoProfiles) {
    writeFile("null");
    UserManager users = manager();
    users.readAll();
    EXPECT_EQ(users.getSize(), 0);
    EXPECT_FALSE(users.getReadFailure());
    EXPECT_TRUE(file.exists());
}

TEST_F(Profiles, AProfileLikeANewOneIsWrittenWithItsNameAlone) {
    UserManager users = manager();
    auto profile = std::make_unique<TestUser>();
    profile->setName("Bo");
    users.add(std::move(profile));
    ASSERT_TRUE(users.saveAll());
    const auto json = platform::json::parse(file.readText(), file.pathString());
    ASSERT_EQ(json.size(), 1u);
    const auto& members = json.asArray()[0].asObject();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, "name");
    EXPECT_EQ(members[0].second.asString(), "Bo");
}

TEST_F(Profiles, ReadVolumesAreClampedToTheirRange) {
    writeFile("[{name: A, soundVolume: 3.5, musicVolume: -0.5}, {name: B, soundVolume: 0.3}]");
    UserManager users = manager();
    users.readAll();
    ASSERT_EQ(users.getSize(), 2);
    EXPECT_FLOAT_EQ(users.getUser(0)->getSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(users.getUser(0)->getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(users.getUser(1)->getSoundVolume(), 0.3f);
    EXPECT_FALSE(users.getReadFailure());
}

TEST_F(Profiles, AnUnreadableFileIsMovedAsideReportedAndNeverWrittenOver) {
    struct Case {
        std::string text;
        std::string causeMentions;
    };
    const std::vector<Case> cases{
        {"[{name: A,", "line"},
        {"[{name: A, colour: red}]", "colour"},
        {"[{name: A, winw: wide}]", "winw"},
        {"[{name: A, active: 1}]", "active"},
        {"{name: A}", "list of profiles"},
        {"[3]", "[0]"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.path());
        writeFile(c.text);
        UserManager users = manager();
        users.createPlayer("InMemory");
        users.readAll();

        ASSERT_TRUE(users.getReadFailure()) << c.text;
        const auto& failure = *users.getReadFailure();
        EXPECT_EQ(failure.file, file.pathString());
        EXPECT_THAT(failure.cause, ::testing::HasSubstr(c.causeMentions)) << failure.cause;
        ASSERT_FALSE(failure.movedTo.empty());
        EXPECT_EQ(FileHandle(failure.movedTo).readText(), c.text); // kept whole
        EXPECT_FALSE(file.exists());
        EXPECT_EQ(names(users), (std::vector<std::string>{"InMemory"})); // the list is left as it was
        EXPECT_EQ(users.getActiveUser(), nullptr);

        // The next save writes a new file and leaves the unreadable one where it was put.
        EXPECT_TRUE(users.saveAll());
        EXPECT_EQ(FileHandle(failure.movedTo).readText(), c.text);
        UserManager again = manager();
        again.readAll();
        EXPECT_EQ(names(again), (std::vector<std::string>{"InMemory"}));
        EXPECT_FALSE(again.getReadFailure());
    }
}

TEST_F(Profiles, AFolderInTheFilesPlaceIsReportedAsAFolderAndMovedAsideWhole) {
    file.mkdirs();
    file.child("keep.txt").writeText("mine");
    UserManager users = manager();
    users.readAll();
    ASSERT_TRUE(users.getReadFailure());
    const auto& failure = *users.getReadFailure();
    EXPECT_TRUE(failure.folder);
    EXPECT_THAT(failure.cause, ::testing::HasSubstr("is a folder, not a file")) << failure.cause;
    ASSERT_FALSE(failure.movedTo.empty());
    EXPECT_EQ(FileHandle(failure.movedTo).child("keep.txt").readText(), "mine");
    // The place is free for the next save.
    users.createPlayer("A");
    EXPECT_TRUE(users.saveAll());
    EXPECT_TRUE(file.exists() && !file.isDirectory());
}

TEST_F(Profiles, ABrokenFileIsNotReportedAsAFolder) {
    writeFile("[{name: A,");
    UserManager users = manager();
    users.readAll();
    ASSERT_TRUE(users.getReadFailure());
    EXPECT_FALSE(users.getReadFailure()->folder);
}

TEST_F(Profiles, ASecondUnreadableFileDoesNotReplaceTheFirstOneSetAside) {
    for (const char* text : {"[{name: first,", "[{name: second,"}) {
        writeFile(text);
        UserManager users = manager();
        users.readAll();
        ASSERT_TRUE(users.getReadFailure());
        users.clearReadFailure();
        EXPECT_FALSE(users.getReadFailure());
    }
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> texts;
    for (const auto& name : aside) texts.push_back(file.sibling(name).readText());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"[{name: first,", "[{name: second,"}));
}

TEST_F(Profiles, ASaveThatFailsMidwayLeavesThePreviousFileWithEveryProfile) {
    {
        UserManager users = manager();
        for (const char* n : {"A", "B", "C"}) users.createPlayer(n);
        users.setActiveUser("B");
        ASSERT_TRUE(users.saveAll());

        users.createPlayer("D");
        users.renameUser("A", "Alpha");
        users.setWriteOptions({.keepBackup = true, .failAfterBytes = 12});
        EXPECT_FALSE(users.saveAll());
        EXPECT_EQ(users.getSize(), 4); // memory untouched
    }
    UserManager again = manager();
    again.readAll();
    EXPECT_FALSE(again.getReadFailure());
    EXPECT_EQ(names(again), (std::vector<std::string>{"A", "B*", "C"}));
    // No temporary file is left beside it.
    for (const auto& f : file.parent().list()) EXPECT_EQ(f.name(), file.name());
}

TEST_F(Profiles, EachFailedSaveIsCountedWithTheFolderAndTheCauseAndTheNextGoodSaveWritesAll) {
    UserManager users = manager();
    users.createPlayer("A");
    ASSERT_TRUE(users.saveAll());
    EXPECT_EQ(users.getSaveFailures().count, 0);

    users.setWriteOptions({.keepBackup = true, .failAfterBytes = 5});
    users.createPlayer("B");
    EXPECT_FALSE(users.saveAll());
    EXPECT_EQ(users.getSaveFailures().count, 1);
    EXPECT_EQ(users.getSaveFailures().folder, file.parent().pathString());
    EXPECT_THAT(users.getSaveFailures().cause, ::testing::HasSubstr("write failed")) << users.getSaveFailures().cause;
    EXPECT_THAT(users.getSaveFailures().cause, ::testing::Not(::testing::HasSubstr(file.pathString()))) << "the folder is told apart";
    users.createPlayer("C");
    EXPECT_FALSE(users.saveAll());
    EXPECT_EQ(users.getSaveFailures().count, 2);

    // What was made while the saves failed is written by the first save that works.
    users.setWriteOptions({});
    EXPECT_TRUE(users.saveAll());
    EXPECT_EQ(users.getSaveFailures().count, 2);
    UserManager again = manager();
    again.readAll();
    EXPECT_EQ(names(again), (std::vector<std::string>{"A", "B", "C"}));
}

// The real conditions, where the machine lets the test mount: a read-only data folder and a full
// disk each fail the save with their own cause, and the file keeps its previous content.
TEST_F(Profiles, AReadOnlyFolderAndAFullDiskFailTheSaveWithTheirCause) {
    struct Case {
        testfolders::MountedFolder::Kind kind;
        std::string cause;
    };
    for (const Case& c : {Case{testfolders::MountedFolder::Kind::READ_ONLY, "Read-only file system"},
                          Case{testfolders::MountedFolder::Kind::FULL, "No space left on device"}}) {
        SCOPED_TRACE(c.cause);
        fs::remove_all(folder.path());
        file.parent().mkdirs();
        std::string before;
        if (c.kind == testfolders::MountedFolder::Kind::READ_ONLY) {
            UserManager first = manager();
            first.createPlayer("A");
            ASSERT_TRUE(first.saveAll());
            before = file.readText();
        }
        testfolders::MountedFolder mounted(file.parent().path(), c.kind);
        if (!mounted.refused().empty()) GTEST_SKIP() << mounted.refused();
        UserManager users = manager();
        users.readAll();
        users.createPlayer("B" + std::string(200, 'b'));
        EXPECT_FALSE(users.saveAll());
        EXPECT_EQ(users.getSaveFailures().count, 1);
        EXPECT_EQ(users.getSaveFailures().folder, file.parent().pathString());
        EXPECT_THAT(users.getSaveFailures().cause, ::testing::HasSubstr(c.cause)) << users.getSaveFailures().cause;
        EXPECT_EQ(file.exists() ? file.readText() : std::string(), before);
    }
}

TEST_F(Profiles, EverySaveKeepsThePreviousFileAsABackup) {
    UserManager users = manager();
    users.createPlayer("A");
    ASSERT_TRUE(users.saveAll());
    users.createPlayer("B");
    ASSERT_TRUE(users.saveAll());
    const FileHandle backup = platform::backupOf(file);
    ASSERT_TRUE(backup.exists());
    UserManager previous(host, backup, UserClass::of<TestUser>("TestUser"));
    previous.readAll();
    EXPECT_EQ(names(previous), (std::vector<std::string>{"A"}));

    // A save that changes nothing writes nothing: the backup still holds the previous different
    // content, not a copy of the file.
    const std::string before = backup.readText();
    const std::string current = file.readText();
    EXPECT_TRUE(users.saveAll());
    EXPECT_TRUE(users.saveAll());
    EXPECT_EQ(backup.readText(), before);
    EXPECT_EQ(file.readText(), current);
}

// Saves killed midway leave temporaries beside the profile; the next start removes them and only them.
TEST_F(Profiles, TheStartRemovesTheTemporariesOfSavesKilledMidway) {
    {
        UserManager users = manager();
        users.createPlayer("A");
        ASSERT_TRUE(users.saveAll());
        for (int step = 0; step <= 3; ++step) {
            users.createPlayer("B" + std::to_string(step));
            users.setWriteOptions({.abandonAtStep = step});
            EXPECT_THROW(users.saveAll(), platform::AbandonedWrite);
        }
    }
    file.sibling("notes.txt").writeText("mine");
    ASSERT_GT(file.parent().list().size(), 3u);

    UserManager users = manager();
    users.readAll();
    EXPECT_EQ(names(users), (std::vector<std::string>{"A"}));
    std::vector<std::string> left;
    for (const auto& f : file.parent().list()) left.push_back(f.name());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", file.name(), file.name() + ".bak"}));
}

// A profile kept elsewhere through a symbolic link is saved there, its backup beside it, and read
// back from there; the link stays a link.
TEST_F(Profiles, AProfileThatIsASymbolicLinkIsSavedWhereTheLinkLeads) {
    const FileHandle real = folder.child("synced").child("mine.json");
    real.parent().mkdirs();
    real.writeText(R"([{name: A, active: true}])");
    file.parent().mkdirs();
    fs::create_symlink(real.path(), file.path());

    UserManager users = manager();
    users.readAll();
    ASSERT_EQ(names(users), (std::vector<std::string>{"A*"}));
    users.createPlayer("B");
    ASSERT_TRUE(users.saveAll());
    EXPECT_TRUE(fs::is_symlink(file.path()));
    EXPECT_THAT(std::string(real.readText()), ::testing::HasSubstr("B"));
    EXPECT_EQ(platform::backupOf(real).readText(), R"([{name: A, active: true}])");

    // Broken where the link leads, the profiles come from the backup beside it.
    real.writeText("[{name: ");
    UserManager again = manager();
    again.readAll();
    ASSERT_TRUE(again.getReadFailure());
    EXPECT_EQ(again.getReadFailure()->restoredFrom, platform::backupOf(real).pathString());
    EXPECT_EQ(names(again), (std::vector<std::string>{"A*"}));
}

// A profile file as a crash or a full disk may leave it, beside the backup of the save before.
struct BrokenFile {
    std::string main;
    std::string backup; // empty: no backup
};

TEST_F(Profiles, AnUnreadableFileIsRestoredFromItsBackupWhenThatReads) {
    const std::string good = R"([{name: A}, {name: B, active: true}])";
    writeFile(good);
    const std::string truncated = good.substr(0, 17);
    const FileHandle backup = platform::backupOf(file);
    file.sibling(backup.name()).writeText(good);
    writeFile(truncated);

    UserManager users = manager();
    users.readAll();
    ASSERT_TRUE(users.getReadFailure());
    const auto& failure = *users.getReadFailure();
    EXPECT_EQ(failure.restoredFrom, backup.pathString());
    ASSERT_FALSE(failure.movedTo.empty());
    EXPECT_EQ(FileHandle(failure.movedTo).readText(), truncated); // the broken file is kept aside
    EXPECT_EQ(names(users), (std::vector<std::string>{"A", "B*"}));
    ASSERT_NE(users.getActiveUser(), nullptr);
    EXPECT_EQ(users.getActiveUser()->getName(), "B");
    // The profile file holds the restored profiles again, and the backup is left as it was.
    EXPECT_EQ(file.readText(), good);
    EXPECT_EQ(backup.readText(), good);

    // A start that saves nothing still finds them.
    UserManager again = manager();
    again.readAll();
    EXPECT_FALSE(again.getReadFailure());
    EXPECT_EQ(names(again), (std::vector<std::string>{"A", "B*"}));
}

TEST_F(Profiles, WithoutAReadableBackupTheGameStartsWithoutProfiles) {
    const std::vector<BrokenFile> cases{
        {"[{name: A,", ""},
        {"[{name: A,", "[{name: A"},
        {"[{name: A,", "[{name: A, colour: red}]"},
    };
    for (const BrokenFile& c : cases) {
        fs::remove_all(folder.path());
        writeFile(c.main);
        const FileHandle backup = platform::backupOf(file);
        if (!c.backup.empty()) backup.writeText(c.backup);
        UserManager users = manager();
        users.readAll();
        ASSERT_TRUE(users.getReadFailure()) << c.backup;
        EXPECT_TRUE(users.getReadFailure()->restoredFrom.empty()) << c.backup;
        EXPECT_EQ(users.getSize(), 0);
        EXPECT_EQ(users.getActiveUser(), nullptr);
        EXPECT_EQ(FileHandle(users.getReadFailure()->movedTo).readText(), c.main);
        EXPECT_FALSE(file.exists());
        if (!c.backup.empty()) {
            EXPECT_EQ(backup.readText(), c.backup); // not touched either
        }
    }
}

// What a restore leaves when its write fails or is cut short: no profile file, the broken one set
// aside, and the backup that holds the players.
class LostRestore : public Profiles {
protected:
    const std::string good = R"([{name: A}, {name: B, active: true}])";
    FileHandle backup;

    void SetUp() override {
        Profiles::SetUp();
        backup = platform::backupOf(file);
    }
    void writeBrokenFileAndGoodBackup() {
        writeFile(good.substr(0, 17));
        backup.writeText(good);
    }
    // The names a profile file (or backup) holds.
    std::vector<std::string> namesIn(const FileHandle& where) {
        UserManager reader(host, where, UserClass::of<TestUser>("TestUser"));
        reader.readAll();
        return names(reader);
    }
    // The next start: the profiles come from the backup and the player is told so.
    void expectRestoredAtTheNextStart(UserManager& users) {
        users.readAll();
        ASSERT_TRUE(users.getReadFailure());
        EXPECT_TRUE(users.getReadFailure()->missing);
        EXPECT_EQ(users.getReadFailure()->file, file.pathString());
        EXPECT_EQ(users.getReadFailure()->restoredFrom, backup.pathString());
        EXPECT_EQ(names(users), (std::vector<std::string>{"A", "B*"}));
    }
    // A new player is made and plays: every save after it keeps A and B in the file and the backup,
    // until the player deletes one of them.
    void expectSavesKeepTheRestoredPlayers(UserManager& users) {
        ASSERT_EQ(users.createPlayer("C"), ProfileError::NONE);
        ASSERT_TRUE(users.saveAll());
        users.setActiveUser("C");
        ASSERT_TRUE(users.saveAll());
        EXPECT_EQ(namesIn(file), (std::vector<std::string>{"A", "B", "C*"}));
        EXPECT_EQ(namesIn(backup), (std::vector<std::string>{"A", "B*", "C"}));
        users.remove("A");
        ASSERT_TRUE(users.saveAll());
        EXPECT_EQ(namesIn(file), (std::vector<std::string>{"B", "C*"}));
        EXPECT_EQ(namesIn(backup), (std::vector<std::string>{"A", "B", "C*"}));
    }
};

TEST_F(LostRestore, AMissingFileIsRestoredFromItsBackupWhenThatReads) {
    file.parent().mkdirs();
    backup.writeText(good);
    UserManager users = manager();
    expectRestoredAtTheNextStart(users);
    EXPECT_EQ(file.readText(), good); // written back at once
    EXPECT_EQ(backup.readText(), good);
    expectSavesKeepTheRestoredPlayers(users);

    // A backup that does not read either: a start as on a first run, the backup left as it was.
    fs::remove_all(folder.path());
    file.parent().mkdirs();
    backup.writeText("[{name: A");
    UserManager fresh = manager();
    fresh.readAll();
    EXPECT_FALSE(fresh.getReadFailure());
    EXPECT_EQ(fresh.getSize(), 0);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(backup.readText(), "[{name: A");
}

// A full disk: the broken file is set aside and the players are restored, but their copy cannot be
// written. The next start restores them again, and once the disk has room the saves keep them.
TEST_F(LostRestore, ARestoreAFullDiskCannotWriteIsRestoredAgainAtTheNextStart) {
    file.parent().mkdirs();
    testfolders::MountedFolder mounted(file.parent().path(), testfolders::MountedFolder::Kind::FULL,
                                       [this] { writeBrokenFileAndGoodBackup(); });
    if (!mounted.refused().empty()) GTEST_SKIP() << mounted.refused();
    {
        UserManager users = manager();
        users.readAll();
        ASSERT_TRUE(users.getReadFailure());
        EXPECT_FALSE(users.getReadFailure()->missing);
        EXPECT_EQ(users.getReadFailure()->restoredFrom, backup.pathString());
        EXPECT_EQ(names(users), (std::vector<std::string>{"A", "B*"}));
        ASSERT_FALSE(file.exists()); // the restored copy could not be written
    }
    UserManager users = manager();
    expectRestoredAtTheNextStart(users);
    EXPECT_FALSE(users.saveAll()); // still full
    EXPECT_EQ(backup.readText(), good);

    ASSERT_TRUE(file.sibling("filler").remove());
    expectSavesKeepTheRestoredPlayers(users);
}

// A kill after the broken file was set aside and before the restored copy was in place (before its
// temporary is written, or before that is renamed).
TEST_F(LostRestore, ARestoreCutShortByAKillIsRestoredAgainAtTheNextStart) {
    for (const int step : {0, 3}) {
        SCOPED_TRACE(step);
        fs::remove_all(folder.path());
        writeBrokenFileAndGoodBackup();
        {
            UserManager killed = manager();
            killed.setWriteOptions({.abandonAtStep = step});
            EXPECT_THROW(killed.readAll(), platform::AbandonedWrite);
        }
        ASSERT_FALSE(file.exists());
        ASSERT_EQ(asideFiles().size(), 1u);
        UserManager users = manager();
        expectRestoredAtTheNextStart(users);
        EXPECT_EQ(file.readText(), good);
        expectSavesKeepTheRestoredPlayers(users);
    }
}

TEST_F(Profiles, TheFileLiesInTheGamesVersionFolderOfTheDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", folder.pathString().c_str(), 1);
    EXPECT_EQ(UserManager::dataDirectory("tessaria", "1.0").path(), folder.path() / "tessaria" / "1.0");
    EXPECT_EQ(UserManager::fileName("tessaria"), "tessaria_users.json");
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

} // namespace
