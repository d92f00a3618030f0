#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST_F(Files, ReadingAMissingFileNamesIt) {
    const FileHandle missing = root.child("nothing.json");
    try {
        missing.readText();
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.file(), missing.pathString());
        EXPECT_EQ(e.cause(), "file not found");
    }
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
