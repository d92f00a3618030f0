// The battle boards of the levels folder against the game's own tables: the colosseum boards name
// the picker's battles, the mission boards lie where the missions are played, the pit's tip waits
// for its first win.

#include "TestPaths.h"
#include "game/levelfile/LevelQyr.h"
#include "game/levels/LevelTags.h"
#include "game/levels/MultiBoxTag.h"
#include "game/scenes/board/LevelMusic.h"
#include "game/scenes/colosseum/ColosseumPicker.h"
#include "game/scenes/ui/hud/tips/ComponentMultiBox.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using tessaria6::levels::LevelTags;
using tessaria6::scenes::ColosseumPicker;

const std::filesystem::path LEVELS = std::filesystem::path(testpaths::sourceDir()) / "resources" / "levels";

TEST(BattleBoardTables, ColosseumBoardNIsThePickersBattleNAndTheFileItOpens) {
    // The two constants are declared separately, and the loop below runs to only one of them, so a
    // mismatch has to stop the test first.
    ASSERT_EQ(LevelTags::COLOSSEUM_BOARDS, ColosseumPicker::BATTLES);
    ASSERT_EQ(LevelTags::COLOSSEUM_SUBLEVEL, ColosseumPicker::SUBLEVEL);
    for (int n = 1; n <= ColosseumPicker::BATTLES; ++n) {
        SCOPED_TRACE("battle " + std::to_string(n));
        EXPECT_EQ(LevelTags::colosseumBattle(n), ColosseumPicker::battleOf(n).ordinal());
        // Going from number to battle and back must return the same number, which also rules out
        // two numbers sharing one battle.
        EXPECT_EQ(ColosseumPicker::numberOf(ColosseumPicker::battleOf(n)), n);
        EXPECT_EQ(ColosseumPicker::boardLevel(n), "board" + std::to_string(n) + "-12");
        // Board 3, for example, is named "board3-12" and needs the file 3-12.json.
        EXPECT_TRUE(std::filesystem::exists(LEVELS / (std::to_string(n) + "-12.json")));
    }
    EXPECT_GE(LevelTags::colosseumBattle(ColosseumPicker::BATTLES), LevelTags::FIRST_BATTLE);
    EXPECT_LE(LevelTags::colosseumBattle(ColosseumPicker::BATTLES), LevelTags::LAST_BATTLE);
}

TEST(BattleBoardTables, EveryMissionWithAPlaceHasItsBoardThere) {
    const auto& places = tessaria6::scenes::LevelMusic::missionLevels();
    // The loop pairs both lists by index, so unequal sizes would read past the end of the shorter
    // one. Their order must match too: entry i on each side has to be the same mission.
    ASSERT_EQ(places.size(), LevelTags::MISSION_BATTLES.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& [mission, place] = places[i];
        SCOPED_TRACE(std::string(mission.name()));
        EXPECT_EQ(place.first, LevelTags::MISSION_BATTLES[i].chapter);
        EXPECT_EQ(place.second, LevelTags::MISSION_SUBLEVEL);
        EXPECT_TRUE(std::filesystem::exists(LEVELS / (std::to_string(place.first) + "-13.json")));
    }
}

TEST(BattleBoardTables, ThePitsTipIsShownWhileNoPitBattleIsWon) {
    // Reads the shipped pit level itself, so editing its tags can break this test without any code
    // change.
    const auto pit = tessaria6::LevelQyr::read(platform::FileHandle(LEVELS / "100-1.json"));
    int tips = 0;
    for (const std::string& tag : pit.tags) {
        const auto* keyword = LevelTags::match(tag);
        // Tags that match no keyword give null and are skipped, as are keywords of other kinds.
        if (keyword == nullptr || keyword->kind != LevelTags::Kind::MULTI_BOX) continue;
        // What follows the keyword may hold several entries, each parsed and counted on its own.
        // The view points into tag, which stays alive in pit.tags throughout the loop.
        for (const auto text : tessaria6::levels::MultiBoxEntry::split(std::string_view(tag).substr(keyword->text.size()))) {
            const auto entry = tessaria6::levels::MultiBoxEntry::parse(text);
            ASSERT_TRUE(entry.has_value()) << text;
            EXPECT_EQ(entry->dependency,
                      static_cast<int>(tessaria6::scenes::ui::ComponentMultiBox::Dependency::ZERO_PIT_VICTORIES));
            ++tips;
        }
    }
    // Exactly one entry is expected. Without this count, a level that had lost its tip would pass,
    // because the checks inside the loop would never run.
    EXPECT_EQ(tips, 1);
}

} // namespace
