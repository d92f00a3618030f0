#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::FileHandle;

namespace {

class Files : public testing::Test {
protected:
    void SetUp() override {
        root = FileHandle(fs::temp_directory_path() /
                          ("tessaria-files-" + std::to_string(::getpid()) + "-" +
                           testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root.path());
        root.mkdirs();
    }
    void TearDown() override { fs::remove_all(root.path()); }
    FileHandle root;
};

TEST_F(Files, HandleReadsWritesAndLists) {
    const FileHandle a = root.child("a.json");
    a.writeText("one\r\ntwo\nthree");
    root.child("b.txt").writeText("x");
    root.child("sub").mkdirs();

    EXPECT_TRUE(a.exists());
    EXPECT_FALSE(a.isDirectory());
    EXPECT_EQ(a.extension(), "json");
    EXPECT_EQ(a.nameWithoutExtension(), "a");
    EXPECT_EQ(a.readLines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(a.sibling("b.txt").readText(), "x");

    std::vector<std::string> names;
    for (const auto& f : root.list()) names.push_back(f.name());
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.txt", "sub"}));
    ASSERT_EQ(root.list(".json").size(), 1u);
    EXPECT_TRUE(root.child("b.txt").remove());
    EXPECT_FALSE(root.child("b.txt").exists());
}

// What cannot be read as a file is refused naming it, at once: a named pipe with no writer would
// keep an open that waits for one from ever returning.
TEST_F(Files, ReadingWhatIsNoFileNamesItAndWhyWithoutWaiting) {
    const FileHandle folder = root.child("folder.json");
    folder.mkdirs();
    const FileHandle pipe = root.child("pipe.json");
    ASSERT_EQ(::mkfifo(pipe.path().c_str(), 0600), 0);
    const struct {
        FileHandle file;
        const char* cause;
    } cases[] = {{root.child("nothing.json"), "file not found"},
                 {root.child("nothing").child("deeper.json"), "file not found"},
                 {folder, "is a folder, not a file"},
                 {pipe, "is a named pipe, not a file"},
                 {FileHandle("/dev/zero"), "is a device, not a file"}};
    // A read that waits ends the run (SIGALRM) rather than hang it.
    ::alarm(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.pathString());
        try {
            c.file.readText();
            ADD_FAILURE() << "read";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.file(), c.file.pathString());
            EXPECT_EQ(e.cause(), c.cause);
        }
    }
    ::alarm(0);
}

TEST_F(Files, AtomicWriteReplacesAndKeepsTheOldAsBackup) {
    const FileHandle target = root.child("profiles.json");
    platform::writeAtomically(target, "first");
    EXPECT_EQ(target.readText(), "first");
    EXPECT_FALSE(platform::backupOf(target).exists());

    platform::writeAtomically(target, "second");
    EXPECT_EQ(target.readText(), "second");
    EXPECT_EQ(platform::backupOf(target).readText(), "first");
}

TEST_F(Files, AtomicWriteFailingMidwayLeavesTheOldFileWhole) {
    const FileHandle target = root.child("profiles.json");
    platform::writeAtomically(target, "the whole old file");

    const std::string big(10000, 'n');
    EXPECT_THROW(platform::writeAtomically(target, big, {.keepBackup = true, .failAfterBytes = 4096}),
                 platform::Error);

    EXPECT_EQ(target.readText(), "the whole old file");
    // No temporary is left behind, and nothing but the target itself is in the folder.
    ASSERT_EQ(root.list().size(), 1u);
    EXPECT_EQ(root.list()[0].name(), "profiles.json");
}

std::vector<std::string> names(const FileHandle& folder) {
    std::vector<std::string> out;
    for (const auto& f : folder.list()) out.push_back(f.name());
    return out;
}

// A write killed at any point leaves the target whole and a backup in place once there was one;
// what it leaves behind is recognised as ours and only that is removed.
TEST_F(Files, AWriteKilledAnywhereLeavesTargetAndBackupWholeAndItsTemporariesAreRemovedAfter) {
    const FileHandle target = root.child("profiles.json");
    for (int step = 0; step <= 3; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        fs::remove_all(root.path());
        root.mkdirs();
        platform::writeAtomically(target, "one");
        platform::writeAtomically(target, "two");
        // Not ours: another file's temporary, a name one letter longer, the backup, a plain file.
        for (const char* other : {".scores.json.Ab12Cd", ".profiles.json.Ab12Cde", "notes.txt"})
            root.child(other).writeText("keep");
        EXPECT_THROW(platform::writeAtomically(target, "three", {.abandonAtStep = step}), platform::AbandonedWrite);

        EXPECT_EQ(target.readText(), "two");
        ASSERT_TRUE(platform::backupOf(target).exists());
        const std::string backup = platform::backupOf(target).readText();
        EXPECT_TRUE(backup == "one" || backup == "two") << backup;

        const int left = static_cast<int>(root.list().size()) - 5;
        EXPECT_GE(left, 1);
        EXPECT_EQ(platform::removeStaleTemporaries(target), left);
        EXPECT_EQ(names(root), (std::vector<std::string>{".profiles.json.Ab12Cde", ".scores.json.Ab12Cd", "notes.txt",
                                                         "profiles.json", "profiles.json.bak"}));
        // The next write goes on as if nothing had happened.
        platform::writeAtomically(target, "four");
        EXPECT_EQ(target.readText(), "four");
        EXPECT_EQ(platform::backupOf(target).readText(), "two");
    }
}

// A profile kept elsewhere through a link is written where the link leads; the link stays.
TEST_F(Files, AWriteThroughASymbolicLinkReplacesTheFileItLeadsTo) {
    const FileHandle elsewhere = root.child("elsewhere");
    const FileHandle here = root.child("here");
    elsewhere.mkdirs();
    here.mkdirs();
    const FileHandle real = elsewhere.child("mine.json");
    real.writeText("old");
    fs::create_symlink("../elsewhere/mine.json", here.child("step.json").path());
    const FileHandle link = here.child("profiles.json");
    fs::create_symlink("step.json", link.path()); // a chain of two relative links

    EXPECT_EQ(platform::resolveLinks(link), FileHandle(here.path() / "../elsewhere/mine.json"));
    platform::writeAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link.path()));
    EXPECT_EQ(real.readText(), "new");
    EXPECT_EQ(link.readText(), "new");
    EXPECT_EQ(platform::backupOf(real).readText(), "old");
    EXPECT_EQ(names(elsewhere), (std::vector<std::string>{"mine.json", "mine.json.bak"}));
    EXPECT_EQ(names(here), (std::vector<std::string>{"profiles.json", "step.json"}));

    // A link that leads to no file yet makes that file; a loop of links is refused naming the file.
    fs::create_symlink("../elsewhere/later.json", here.child("later.json").path());
    platform::writeAtomically(here.child("later.json"), "made");
    EXPECT_EQ(elsewhere.child("later.json").readText(), "made");
    fs::create_symlink("loop-b", here.child("loop-a").path());
    fs::create_symlink("loop-a", here.child("loop-b").path());
    try {
        platform::writeAtomically(here.child("loop-a"), "x");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), here.child("loop-a").pathString());
        EXPECT_EQ(e.cause(), "too many symbolic links");
    }
}

// A save keeps who may read the file: the replaced file's permission bits, through a link or not;
// a file the write makes is private, whatever the umask. A file made for every user of a tree
// gets what the umask gives a new file, over a private one too.
TEST_F(Files, AtomicWriteKeepsTheReplacedFilesPermissionsOrGivesTheUmasks) {
    using P = fs::perms;
    using platform::FilePermissions;
    constexpr P PRIVATE = P::owner_read | P::owner_write;
    struct Case {
        std::string name;
        bool throughLink;
        bool existing;
        P mode; // of the file replaced, when there is one
        FilePermissions permissions;
        mode_t umask;
        P expected;
    };
    const FilePermissions keep = FilePermissions::keepOrPrivate, made = FilePermissions::asNewFile;
    const P all = P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read | P::others_write;
    const std::vector<Case> cases{
        {"linked-0644", true, true, PRIVATE | P::group_read | P::others_read, keep, 022,
         PRIVATE | P::group_read | P::others_read},
        {"plain-0640", false, true, PRIVATE | P::group_read, keep, 022, PRIVATE | P::group_read},
        {"plain-0604", false, true, PRIVATE | P::others_read, keep, 022, PRIVATE | P::others_read},
        {"new-linked", true, false, P::none, keep, 022, PRIVATE},
        {"new-plain", false, false, P::none, keep, 022, PRIVATE},
        {"made-over-0600-022", false, true, PRIVATE, made, 022, all & ~P(022)},
        {"made-over-0600-027", false, true, PRIVATE, made, 027, all & ~P(027)},
        {"made-linked-over-0600-002", true, true, PRIVATE, made, 002, all & ~P(002)},
        {"made-over-0644-077", false, true, PRIVATE | P::group_read | P::others_read, made, 077, PRIVATE},
        {"made-new-022", false, false, P::none, made, 022, all & ~P(022)},
    };
    const mode_t before = ::umask(022);
    for (const Case& c : cases) {
        const FileHandle target = root.child(c.name + ".json");
        if (c.existing) {
            target.writeText("old");
            fs::permissions(target.path(), c.mode);
        }
        const FileHandle link = root.child(c.name + "-link.json");
        if (c.throughLink) fs::create_symlink(target.path().filename(), link.path());
        ::umask(c.umask);
        platform::writeAtomically(c.throughLink ? link : target, "new", {.permissions = c.permissions});
        ::umask(022);
        EXPECT_EQ(target.readText(), "new") << c.name;
        const auto octal = [](P mode) { return (std::ostringstream() << std::oct << static_cast<unsigned>(mode)).str(); };
        EXPECT_EQ(octal(fs::status(target.path()).permissions()), octal(c.expected)) << c.name;
        if (c.throughLink) EXPECT_TRUE(fs::is_symlink(link.path())) << c.name;
    }
    ::umask(before);
}

TEST_F(Files, AtomicWriteIntoAMissingFolderFailsWithItsName) {
    const FileHandle target = root.child("no/such/folder/profiles.json");
    try {
        platform::writeAtomically(target, "x");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), target.pathString());
    }
}

// Environment changes are undone whatever the test does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(platform::userDataFolder().path(), fs::path("/data/xdg"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        ScopedEnv home("HOME", "/home/p");
        EXPECT_EQ(platform::userDataFolder().path(), fs::path("/home/p/.local/share"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_THROW(platform::userDataFolder(), platform::Error);
    }
}

} // namespace
