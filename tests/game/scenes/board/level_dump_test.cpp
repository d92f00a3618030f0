// The campaign dump: the tables regenerated from a folder of level files, which the dump only
// reads.
#include "game/scenes/board/LevelDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using tessaria6::scenes::LevelDump;

namespace {

// Builds one entry of a level's hexagon list: trigger(1, 1, "STAR") gives {row: 1, col: 1, value:
// {class: tessaria.boards.Trigger, value: STAR}}.
std::string trigger(int row, int col, const char* name) {
    return "{row: " + std::to_string(row) + ", col: " + std::to_string(col) +
           ", value: {class: tessaria.boards.Trigger, value: " + name + "}}";
}

// A scratch folder of level files. The process id in its name keeps test programs running side by
// side apart; within one process the path is the same each time, so two of these must not be alive
// at once.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("level-dump-" + std::to_string(::getpid()));
    Folder() {
        // An earlier run that ended without its destructor may have left files under the same
        // process id, and they would enter the dump.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the dump reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    // Every entry with its content and time.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot() const {
        // Keyed by name, because the directory iterator gives its entries in no set order and two
        // snapshots must compare equal when nothing changed.
        std::map<std::string, std::pair<std::string, fs::file_time_type>> entries;
        for (const auto& entry : fs::directory_iterator(path)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The time is kept beside the text to catch a file rewritten with the same content.
            entries[entry.path().filename().string()] = {text.str(), fs::last_write_time(entry.path())};
        }
        return entries;
    }
};

} // namespace

TEST(LevelDump, RegeneratesTheTablesFromTheLevelFilesAndWritesNone) {
    Folder folder;
    // Two stars, one a token and one hidden; a plain kind turned into a battle by its enemy tag.
    folder.write("1-1.json", "{ triggers: {hexagons: [" + trigger(1, 1, "STAR") + "]}, hiddenTriggers: {hexagons: [" +
                                 trigger(2, 2, "STAR") + "]}, tags: [\"enemies:1\"] }");
    // No star here, so the level's row ends in Star::NONE; the chest has no table and must not
    // turn up in the text.
    folder.write("1-2.json", "{ triggers: {hexagons: [" + trigger(3, 4, "KEY") + "," + trigger(5, 6, "LOCKED_DOOR") + "," +
                                 trigger(7, 0, "CHEST") + "]}, hiddenTriggers: {hexagons: [" +
                                 trigger(0, 1, "LUCKY_GOLDEN") + "]} }");
    // Holds the third star and the second key: the numbers run on from level to level and do not
    // restart with a chapter.
    folder.write("2-1.json", "{ kind: Battle, triggers: {hexagons: [" + trigger(0, 0, "STAR") + "," +
                                 trigger(1, 0, "KEY") + "]} }");
    // Left out: a colosseum and a mission battle, a name that is no level's, a broken file.
    folder.write("2-12.json", "{ triggers: {hexagons: [" + trigger(0, 0, "STAR") + "]} }");
    // Like 2-12, this file holds a star, so reading it by mistake would raise the star total above
    // 3.
    folder.write("2-13.json", "{ triggers: {hexagons: [" + trigger(0, 0, "STAR") + "]} }");
    folder.write("notes.json", "{}");
    folder.write("1-2-3.json", "{}");
    folder.write("3-x.json", "{}");
    folder.write("4-1.json", "{ rows: ");
    // Taken after the last write, so that any difference later comes from the dump.
    const auto before = folder.snapshot();

    std::ostringstream errors;
    const std::string text = LevelDump::dump(platform::FileHandle(folder.path), errors);

    // Star rows give the number, chapter and level; key and door rows add the row and column, so
    // {"_2", 2, 1, 1, 0} is the key of 2-1 at row 1, column 0. Level 1-1 lists both its stars, the
    // hidden one included, and becomes Floaters through its enemies tag. Of the nine files
    // written, three count as read.
    const std::string expected = "// Stars (Star.h)\n"
                                 "        {\"_1\", 1, 1},\n"
                                 "        {\"_2\", 1, 1},\n"
                                 "        {\"_3\", 2, 1},\n"
                                 "// 3 stars\n\n"
                                 "// Keys (Key.h)\n"
                                 "        {\"_1\", 1, 2, 3, 4},\n"
                                 "        {\"_2\", 2, 1, 1, 0},\n\n"
                                 "// Locked doors (LockedDoor.h)\n"
                                 "        {\"_1\", 1, 2, 5, 6},\n\n"
                                 "// Lucky golden bags\n"
                                 "        {1, 2},\n"
                                 "// 1 bags\n\n"
                                 "// Levels (Level.h)\n"
                                 "\n"
                                 "        {\"_1_1\", 1, 1, LevelKind::Floaters, Star::_1,_2},\n"
                                 "        {\"_1_2\", 1, 2, LevelKind::Normal, Star::NONE},\n"
                                 "\n"
                                 "        {\"_2_1\", 2, 1, LevelKind::Battle, Star::_3},\n"
                                 "\n// 3 level files read\n";
    EXPECT_EQ(text, expected);
    // The file's name must appear among the errors, while the wording round it stays free.
    EXPECT_THAT(errors.str(), ::testing::HasSubstr("3-x.json")) << errors.str();
    EXPECT_THAT(errors.str(), ::testing::HasSubstr("4-1.json")) << errors.str();
    EXPECT_EQ(folder.snapshot(), before) << "the dump changed, created or removed a file";
}

TEST(LevelDump, EveryDumpCountsFromOneAgain) {
    Folder folder;
    folder.write("5-3.json", "{ triggers: {hexagons: [" + trigger(0, 0, "STAR") + "," + trigger(1, 1, "KEY") + "]} }");
    std::ostringstream errors;
    const std::string first = LevelDump::dump(platform::FileHandle(folder.path), errors);
    // The same folder dumped again in the same process must give the same text, which fails if the
    // star or key numbers live on between calls.
    EXPECT_EQ(LevelDump::dump(platform::FileHandle(folder.path), errors), first);
    EXPECT_THAT(first, ::testing::HasSubstr("{\"_1\", 5, 3, 1, 1}")) << first;
    // Both dumps wrote to this stream, so neither may have complained.
    EXPECT_TRUE(errors.str().empty()) << errors.str();
}
