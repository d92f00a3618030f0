// The campaign ledger: its text read back as written, bad lines refused by file and line, and the
// stored ledger of the campaign's solutions in step with the campaign tables and with the spare
// keys the solutions are played holding.

#include "CampaignFiles.h"

#include "game/levels/CampaignLedger.h"
#include "game/campaign/Key.h"
#include "game/campaign/LockedDoor.h"
#include "game/campaign/Star.h"
#include "platform/core/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using tessaria6::levels::CampaignLedger;
using tessaria6::levels::LedgerLine;
namespace scenes = tessaria6::scenes;

// Names the ledger with one full line per level. The ledger.txt read further down lies in the same
// folder but holds only spare key counts.
std::filesystem::path storedLedger() { return campaign::fixturesDir() / "campaign" / "profile-ledger.txt"; }

TEST(CampaignLedger, ItsTextReadsBackAsWritten) {
    CampaignLedger ledger;
    LedgerLine first;
    first.place = {2, 1};
    first.keys = 1;
    first.usedKeys = 1;
    first.doors = 1;
    first.completed = 11;
    first.tookKeys = {scenes::Key::_1};
    first.tookDoors = {scenes::LockedDoor::get(2, 1, 3, 9)};
    // Between them the two lines leave each kind of taken list empty once, so the text must carry
    // a line without stars, keys or doors as well as one with them.
    LedgerLine second;
    second.place = {12, 10};
    second.stars = 3;
    second.keys = 2;
    second.usedKeys = 1;
    second.doors = 1;
    second.chestCoins = 1200;
    second.completed = 121;
    second.tookStars = {scenes::Star::get(2, 5)};
    second.tookKeys = {scenes::Key::_2, scenes::Key::_3};
    ledger.lines = {first, second};

    const CampaignLedger back = CampaignLedger::parse(ledger.toText(), "ledger.txt");
    // Stops the test here on a wrong count, since the loop indexes back.lines up to 1.
    ASSERT_EQ(back.lines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const LedgerLine& a = ledger.lines[i];
        const LedgerLine& b = back.lines[i];
        EXPECT_EQ(b.levelName(), a.levelName());
        EXPECT_EQ(std::tuple(b.stars, b.keys, b.usedKeys, b.doors, b.chestCoins, b.completed),
                  std::tuple(a.stars, a.keys, a.usedKeys, a.doors, a.chestCoins, a.completed));
        EXPECT_EQ(b.tookStars, a.tookStars);
        EXPECT_EQ(b.tookKeys, a.tookKeys);
        EXPECT_EQ(b.tookDoors, a.tookDoors);
    }
    // Compares addresses: find hands out a pointer into the ledger's own lines, so it is good only
    // while that ledger lives and its lines stay put.
    EXPECT_EQ(back.find({12, 10}), &back.lines[1]);
    EXPECT_EQ(back.find({12, 9}), nullptr);
}

TEST(CampaignLedger, ALineThatCannotBeReadIsRefusedByFileAndLine) {
    struct Case {
        const char* line;
        const char* cause;
    };
    // Each case spoils one thing in the good line "2-1 0 1 1 1 0 11", whose counts run stars,
    // keys, usedKeys, doors, chestCoins, completed. So -1 in third place must be reported as
    // usedKeys, and "lots" in fifth as chestCoins.
    for (const Case& c : {Case{"2-1 0 1 1 1 0", "6 counts are due"}, Case{"2-1 0 1 -1 1 0 11", "usedKeys"},
                          Case{"2-1 0 1 1 1 lots 11", "chestCoins"}, Case{"2.1 0 1 1 1 0 11", "no level"},
                          Case{"2-1 0 1 1 1 0 11 key:_99", "key:_99"}, Case{"2-1 0 1 1 1 0 11 chest:_1", "chest:_1"},
                          Case{"2-1 0 1 1 1 0 11 star", "star"}}) {
        try {
            // The header and the blank line put the bad line third, so the reported number must
            // count skipped lines too.
            CampaignLedger::parse(std::string("# header\n\n") + c.line + "\n", "fixtures/ledger.txt");
            // Reached only when parse does not throw; the remaining cases still run.
            ADD_FAILURE() << c.line << " was read";
        } catch (const platform::Error& e) {
            const std::string what = e.what();
            EXPECT_THAT(what, ::testing::HasSubstr("fixtures/ledger.txt")) << what;
            EXPECT_THAT(what, ::testing::HasSubstr("line 3")) << what;
            EXPECT_THAT(what, ::testing::HasSubstr(c.cause)) << what;
        }
    }
}

TEST(CampaignLedger, TheStoredLedgerAddsUpToTheCampaignTables) {
    const CampaignLedger ledger = CampaignLedger::read(platform::FileHandle(storedLedger()));
    const auto files = campaign::levelFiles();
    // The loop below pairs ledger lines with level files by index, so unequal sizes must end the
    // test.
    ASSERT_EQ(ledger.lines.size(), files.size());
    // The spare keys each solution is played holding (a level not listed holds none).
    std::map<std::string, int> spare;
    std::ifstream keysFile(campaign::fixturesDir() / "campaign" / "ledger.txt");
    for (std::string line; std::getline(keysFile, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string level;
        int keys = 0;
        fields >> level >> keys;
        spare[level] = keys;
    }
    // Stands for the player before the first level, with nothing taken yet.
    LedgerLine before;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LedgerLine& line = ledger.lines[i];
        SCOPED_TRACE(line.levelName());
        EXPECT_EQ(line.levelName(), files[i].name) << "campaign order";
        // Spare keys come from the line before, as the level opens with them. After 3-10, with 19
        // keys and 16 used, the next level must be listed with 3.
        EXPECT_EQ(before.keys - before.usedKeys, spare.count(line.levelName()) ? spare[line.levelName()] : 0);
        // Counts are running totals that include this level, while the took lists hold this
        // level's takings alone.
        EXPECT_EQ(line.stars, before.stars + static_cast<int>(line.tookStars.size()));
        EXPECT_EQ(line.keys, before.keys + static_cast<int>(line.tookKeys.size()));
        EXPECT_EQ(line.doors, before.doors + static_cast<int>(line.tookDoors.size()));
        // Each door opened costs one key.
        EXPECT_EQ(line.usedKeys, line.doors);
        EXPECT_GE(line.keys, line.usedKeys);
        // No list names the coins taken, so only their growth and their step of 100 can be
        // checked.
        EXPECT_GE(line.chestCoins, before.chestCoins);
        EXPECT_EQ(line.chestCoins % 100, 0);
        EXPECT_EQ(line.completed, static_cast<int>(i) + 1);
        // What a level takes is what the tables place there.
        for (const auto& star : line.tookStars) EXPECT_EQ(star, scenes::Star::get(line.place.chapter, line.place.sublevel));
        // A level can hold several keys or doors, so only their level is compared, not their
        // cells.
        for (const auto& key : line.tookKeys)
            EXPECT_EQ(std::pair(key.getLevel(), key.getSublevel()), std::pair(line.place.chapter, line.place.sublevel));
        for (const auto& door : line.tookDoors)
            EXPECT_EQ(std::pair(door.getLevel(), door.getSublevel()), std::pair(line.place.chapter, line.place.sublevel));
        before = line;
    }
    // The last line's totals must use up the whole tables.
    EXPECT_EQ(before.stars, scenes::Star::getCount());
    EXPECT_EQ(before.keys, scenes::Key::getCount());
    EXPECT_EQ(before.doors, scenes::LockedDoor::getCount());
    const LedgerLine* chapter3 = ledger.find({3, 10});
    ASSERT_NE(chapter3, nullptr);
    // Fixed figures, so a change made to tables and ledger alike still shows here.
    EXPECT_EQ(std::tuple(chapter3->stars, chapter3->keys, chapter3->doors), std::tuple(6, 19, 16));
}

} // namespace
