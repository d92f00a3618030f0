// The goals no play can reach, told from the level record: shipped levels with one change each,
// those that can never be won and those that come near and still can.

#include "CampaignFiles.h"

#include "game/levels/HeadlessLevel.h"
#include "game/levels/NeverWon.h"
#include "series/boards/GoalGenericCollect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using tessaria::boards::ScaleKind;
using tessaria::boards::Stabilizer;
using tessaria::boards::Trigger;
using tessaria6::LevelQyr;
using tessaria6::levels::neverWon;
using tessaria6::levels::placeOfFile;

// Reads the file anew on each call, so the change one case makes to its record does not carry over
// to the next.
LevelQyr shipped(const std::string& name) {
    return LevelQyr::read(platform::FileHandle(campaign::levelsDir() / (name + ".json")));
}

// A visible cell of the board with no token and no scale.
std::pair<int, int> freeCell(const LevelQyr& level) {
    // Cells exist where row and column are both even or both odd: row 0 is searched at columns 0,
    // 2, 4 and row 1 at 1, 3, 5. The search returns the first match, so the same record gives the
    // same cell until something is placed there.
    for (int row = 0; row < level.rows; ++row)
        for (int col = row % 2; col < level.cols; col += 2)
            if (!level.hidden.contains(row, col) && !level.triggers.contains(row, col) &&
                !level.hiddenTriggers.contains(row, col) && !level.initialScaleSet.contains(row, col))
                return {row, col};
    // Marks the test as failed but does not stop it; the caller goes on with cell 0, 0.
    ADD_FAILURE() << "the board has no free cell";
    return {0, 0};
}

void addSkull(LevelQyr& level) {
    const auto [row, col] = freeCell(level);
    level.triggers.add(row, col, Trigger::SKULL_GOAL);
}

void addEnemy(LevelQyr& level, const std::string& enemy) {
    // Extends the level's own enemy tag, for example by ";26". A record without such a tag is left
    // unchanged, so this suits battle levels alone.
    for (std::string& tag : level.tags)
        if (tag.starts_with("enemies:")) tag += ";" + enemy;
}

struct Case {
    const char* what;
    const char* level;
    // Edits the record in place, after the test has checked that the shipped level gives no
    // report.
    std::function<void(LevelQyr&)> change;
    // What the report says; empty for a level some play may still win.
    const char* told;
};

// Goals are numbered from 1 in the reports, so an added goal is "goal 2" on a level that ships
// with one and "goal 3" on 2-5, which ships with two. The expected text is compared as a
// beginning, which lets a case leave out the end of a report, as the one on 6-10 does.
const Case CASES[] = {
    {"a colour the chains never deal", "9-2",
     [](LevelQyr& l) { l.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::MAGENTA, 1)); },
     "goal 2 (COLLECT MAGENTA 1) is never reached: no scale of the level is MAGENTA"},
    {"the colour NONE", "1-1",
     [](LevelQyr& l) { l.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::NONE, 1)); },
     "goal 2 (COLLECT NONE 1) is never reached: it counts cells holding a scale of colour NONE"},
    {"a cover mark on a removed cell", "8-8", [](LevelQyr& l) { l.hidden.add(2, 2); },
     "the cover goal of the board's cover marks is never reached: the cover mark at row 2, column 2 lies on a "
     "removed cell"},
    {"a cage goal without a cage", "1-1",
     [](LevelQyr& l) { l.goals.push_back(std::make_unique<tessaria::boards::GoalCapture>(ScaleKind::BLUE, 1)); },
     "goal 2 (CAPTURE BLUE 1) is never reached: it needs 1 and the board holds 0 cages within reach"},
    {"a skull goal without a skull", "2-5",
     [](LevelQyr& l) { l.goals.push_back(std::make_unique<tessaria::boards::GoalSkull>(1)); },
     "goal 3 (SKULL 1) is never reached: it needs 1 and the board holds 0 skulls"},
    {"a skull goal without its skull generator", "7-1", [](LevelQyr& l) { l.generators.clear(); },
     "goal 1 (SKULL 4) is never reached: it needs 4 and the board holds 0 skulls"},
    {"a skull on a board without gravity", "2-3", addSkull,
     "the skull goal of the board's skulls is never reached: the board has no gravity"},
    {"a cover goal without a cover mark", "1-1",
     [](LevelQyr& l) { l.goals.push_back(std::make_unique<tessaria::boards::GoalCover>(1)); },
     "goal 2 (COVER 1) is never reached: it needs 1 and the board holds 0 cover marks"},
    {"a second boss the arrows cannot fell", "11-10", [](LevelQyr& l) { addEnemy(l, "26"); },
     "the enemy column is never reached: its 2 bosses take 108 boss-arrow hits to fall, and the board holds 8"},
    {"a second boss in the other boss battle", "6-10", [](LevelQyr& l) { addEnemy(l, "21"); },
     "the enemy column is never reached: its 2 bosses take 108 boss-arrow hits"},
    // Near misses: each can still be won.
    {"the colour NONE in a battle, whose fallen enemies count as cells without a scale", "6-10",
     [](LevelQyr& l) { l.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::NONE, 1)); }, ""},
    {"a colour the chains never deal, on a starting scale", "9-2",
     [](LevelQyr& l) {
         const auto [row, col] = freeCell(l);
         // This scale is the difference from the first case: the chains still deal no MAGENTA, but
         // the board now starts with the one scale the goal asks for.
         l.initialScaleSet.add(row, col, ScaleKind::MAGENTA);
         l.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::MAGENTA, 1));
     },
     ""},
    {"a skull under column gravity", "2-3",
     [](LevelQyr& l) {
         addSkull(l);
         // The same skull on the same level is reported without this line, because the board then
         // has no gravity.
         l.stabilizer = Stabilizer::Type::GRAVITY_DOWN;
     },
     ""},
    {"a skull with the gravity switch", "2-3",
     [](LevelQyr& l) {
         addSkull(l);
         // The tag alone is enough here; the stabilizer stays as shipped.
         l.tags.push_back("gravity");
     },
     ""},
    {"a skull that may land where a rock stood, beside a chain", "2-3",
     [](LevelQyr& l) {
         addSkull(l);
         l.generators.push_back(tessaria::generators::GeneratorType::RocksNonGoal);
     },
     ""},
    {"a skull on a starting scale a chain can take", "2-3",
     [](LevelQyr& l) {
         // The cell is picked once and used for both the scale and the skull. A second search
         // after adding the scale would skip this cell and put the skull elsewhere.
         const auto [row, col] = freeCell(l);
         l.initialScaleSet.add(row, col, ScaleKind::BLUE);
         l.triggers.add(row, col, Trigger::SKULL_GOAL);
     },
     ""},
    {"a skull goal with the skulls generator under gravity", "2-5",
     [](LevelQyr& l) {
         l.goals.push_back(std::make_unique<tessaria::boards::GoalSkull>(1));
         // The goal has no skull on the board to count, so it relies on this generator for one,
         // and on the gravity set below to bring it down.
         l.generators.push_back(tessaria::generators::GeneratorType::Skulls);
         l.stabilizer = Stabilizer::Type::GRAVITY_DOWN;
     },
     ""},
    {"a cover mark on a removed cell of a board whose columns move", "8-8",
     [](LevelQyr& l) {
         // Removed before the search for a free cell, so that the arrow cannot be placed on the
         // very cell that is taken away.
         l.hidden.add(2, 2);
         const auto [row, col] = freeCell(l);
         l.triggers.add(row, col, Trigger::ARROW_UP);
     },
     ""},
    // Chains fell a soldier; the arrows are the bosses' alone.
    {"a soldier beside the boss", "11-10", [](LevelQyr& l) { addEnemy(l, "0"); }, ""},
};

TEST(NeverWon, EachCaseIsToldWithItsGoalAndWhyAndTheGameStillPlaysIt) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.level) + ": " + c.what);
        LevelQyr level = shipped(c.level);
        // The control for each case: the shipped level gives no report, so whatever is reported
        // below comes from the change.
        EXPECT_TRUE(neverWon(level, placeOfFile(std::string(c.level) + ".json")).empty()) << "as shipped";
        c.change(level);
        const auto told = neverWon(level, placeOfFile(std::string(c.level) + ".json"));
        // For a level that can still be won, any report is a failure, and its text is printed to
        // show which goal was wrongly given up.
        if (std::string(c.told).empty()) {
            for (const auto& n : told) ADD_FAILURE() << n.text();
            continue;
        }
        // Not an ASSERT, so that the remaining cases still run; the check below then keeps told[0]
        // from being read when there is no report.
        EXPECT_EQ(told.size(), 1u);
        if (told.empty()) continue;
        EXPECT_TRUE(told[0].text().starts_with(c.told)) << told[0].text();
        // A player may still start it, and restart it.
        EXPECT_NO_THROW(tessaria6::levels::HeadlessLevel(level, c.level, placeOfFile(std::string(c.level) + ".json"), 1));
    }
}

// A cover or clear level is won by its board, whatever its goals ask.
TEST(NeverWon, OnlyLevelsWonByTheirGoalsAreChecked) {
    LevelQyr level = shipped("9-2");
    level.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::MAGENTA, 1));
    // Shows that the goal is reported while the shipped victory condition stands. Without this,
    // the empty result below could not be put down to the change of condition.
    ASSERT_EQ(neverWon(level, placeOfFile("9-2.json")).size(), 1u);
    level.victoryCondition = tessaria::boards::VictoryCondition::COVER;
    EXPECT_TRUE(neverWon(level, placeOfFile("9-2.json")).empty());
}

} // namespace
