// The battle boards that share the levels folder with the campaign: the pit (100-1), the twenty
// colosseum boards (n-12) and the eight mission boards (n-13). The pit is played with a column
// drawn at build and must stay playable however many holes that punches; the colosseum and
// mission boards name a one-on-one battle, which the level builder refuses with a clear error.

#include "CampaignFiles.h"

#include "game/levels/HeadlessLevel.h"
#include "game/levels/HeroineLevel.h"
#include "game/levels/LevelRun.h"
#include "game/levels/LevelTags.h"
#include "platform/core/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using tessaria::boards::Trigger;
using tessaria6::LevelQyr;
using tessaria6::levels::LevelTags;
using tessaria6::scenes::LevelKind;

constexpr int PIT_CHAPTER = 100;
constexpr int PIT_HOLES_AT_MOST = 12;
// The pit is hardest from ten won pit battles on.
constexpr int PIT_WINS_HARDEST = 10;

std::filesystem::path levelFile(const std::string& name) { return campaign::levelsDir() / (name + ".json"); }

LevelQyr read(const std::string& name) { return LevelQyr::read(platform::FileHandle(levelFile(name))); }

// The tags of a level that a keyword decides, with their arguments.
std::vector<std::string> tagsOf(const LevelQyr& level, LevelTags::Kind kind) {
    std::vector<std::string> found;
    for (const std::string& tag : level.tags) {
        const auto* keyword = LevelTags::match(tag);
        if (keyword != nullptr && keyword->kind == kind) found.push_back(tag.substr(keyword->text.size()));
    }
    return found;
}

std::optional<int> bossBattleOf(const LevelQyr& level) {
    const auto tags = tagsOf(level, LevelTags::Kind::BOSS_BATTLE);
    if (tags.size() != 1) return std::nullopt;
    try {
        std::size_t used = 0;
        const int battle = std::stoi(tags[0], &used);
        if (used != tags[0].size()) return std::nullopt;
        return battle;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int campaignTokens(const LevelQyr& level) {
    int tokens = 0;
    for (const auto* set : {&level.triggers, &level.hiddenTriggers})
        for (const auto& triplet : *set) {
            const auto t = triplet.getTrigger();
            tokens += t && (*t == Trigger::STAR || *t == Trigger::KEY || *t == Trigger::LOCKED_DOOR);
        }
    return tokens;
}

// The message keys that have a text.
bool hasMessage(const std::string& key) {
    std::ifstream in(campaign::sourceDir() / "resources" / "strings" / "messages.txt");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key + "=") && line.size() > key.size() + 1) return true;
    return false;
}

// ---- the folder as a whole

TEST(BattleBoards, EveryFileOfTheFolderIsACampaignLevelThePitOrAColosseumOrMissionBoard) {
    std::set<std::string> expected{"100-1"};
    for (int n = 1; n <= LevelTags::COLOSSEUM_BOARDS; ++n) expected.insert(std::to_string(n) + "-12");
    for (const auto& mission : LevelTags::MISSION_BATTLES) expected.insert(std::to_string(mission.chapter) + "-13");
    EXPECT_EQ(expected.size(), 1u + 20u + 8u);
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(campaign::levelsDir())) {
        if (entry.path().extension() != ".json") continue;
        const auto place = tessaria6::levels::placeOfFile(entry.path().string());
        if (campaign::isCampaignLevel(place)) continue;
        found.insert(entry.path().stem().string());
    }
    EXPECT_EQ(found, expected);
}

TEST(BattleBoards, NoneCarriesAStarAKeyOrADoor) {
    std::vector<std::string> names{"100-1"};
    for (int n = 1; n <= LevelTags::COLOSSEUM_BOARDS; ++n) names.push_back(std::to_string(n) + "-12");
    for (const auto& mission : LevelTags::MISSION_BATTLES) names.push_back(std::to_string(mission.chapter) + "-13");
    for (const auto& name : names) EXPECT_EQ(campaignTokens(read(name)), 0) << name;
}

// ---- the pit

TEST(ThePit, NamesNoEnemyColumnNorBattleAndTipsItsFirstVisit) {
    const LevelQyr pit = read("100-1");
    // A tag of its own would replace the column drawn for the player's pit wins.
    EXPECT_TRUE(tagsOf(pit, LevelTags::Kind::ENEMY_COLUMN).empty());
    EXPECT_TRUE(tagsOf(pit, LevelTags::Kind::BOSS_BATTLE).empty());
    EXPECT_EQ(pit.kind, LevelKind::Normal);
    EXPECT_TRUE(pit.goals.empty()) << "the enemies are the goal";

    // One tip, shown while no pit battle is won (the interface reads its condition).
    tessaria6::levels::HeadlessLevel played(pit, levelFile("100-1").string(), {PIT_CHAPTER, 1}, 1);
    const auto& entries = played.models().tips.multiBoxEntries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].messageKey, "tip.pit");
    EXPECT_TRUE(hasMessage("tip.pit"));
}

// At every pit difficulty and for many seeds the pit builds with its drawn column and its holes,
// never more than twelve, none on a token and none touching another, and is ready for the first
// chain: a board that cannot take the first chain would be lost before the player moves.
TEST(ThePit, StaysPlayableWithEveryColumnAndEveryHoleTheDifficultyDraws) {
    const LevelQyr pit = read("100-1");
    int mostHoles = 0;
    for (int wins = 0; wins <= PIT_WINS_HARDEST; ++wins) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("wins " + std::to_string(wins) + ", seed " + std::to_string(seed));
            tessaria6::levels::Collected collected;
            collected.completedPitBattles = wins;
            tessaria6::levels::HeadlessLevel played(pit, levelFile("100-1").string(), {PIT_CHAPTER, 1}, seed, collected);
            ASSERT_NE(played.enemyFloaterSystem(), nullptr);
            const int enemies = played.enemyFloaterSystem()->getTotalCount();
            EXPECT_GE(enemies, 2);
            EXPECT_LE(enemies, 4);
            int holes = 0;
            for (const auto* cell : played.board().getAllHexagons()) {
                const bool designed = pit.hidden.contains(cell->getRow(), cell->getCol());
                if (cell->isVisible() || designed) continue;
                ++holes;
                EXPECT_EQ(cell->getTrigger(), Trigger::DEFAULT);
            }
            EXPECT_LE(holes, PIT_HOLES_AT_MOST);
            if (wins <= 2) {
                EXPECT_EQ(holes, 0);
            }
            mostHoles = std::max(mostHoles, holes);
            ASSERT_TRUE(played.settle());
            EXPECT_FALSE(played.isOver());
            EXPECT_TRUE(played.isIdle());
        }
    }
    // The hardest pits do punch holes: the check above saw some.
    EXPECT_GE(mostHoles, 6);
}

// The pit's stored rates (scripts/campaign-levels pit-rates): a win at every difficulty up to nine
// pit wins with the heroine's power at level 4, so the ten wins the achievement asks for can be had.
TEST(ThePit, TheStoredRatesWinAtEveryDifficultyBelowTheHardestWithTheStrongestHeroine) {
    std::map<std::pair<int, int>, std::pair<int, int>> rates;
    for (const auto& fields : campaign::fixtureLines(campaign::fixturesDir() / "campaign" / "pit-rates.txt"))
        rates[{std::stoi(fields.at(0)), std::stoi(fields.at(1))}] = {std::stoi(fields.at(2)), std::stoi(fields.at(3))};
    for (int wins = 0; wins <= PIT_WINS_HARDEST; ++wins) {
        for (const int heroine : {tessaria6::levels::HeroineLevel::FIRST, tessaria6::levels::HeroineLevel::LAST}) {
            SCOPED_TRACE("wins " + std::to_string(wins) + ", heroine " + std::to_string(heroine));
            ASSERT_TRUE(rates.count({wins, heroine}));
            const auto [won, games] = rates.at({wins, heroine});
            EXPECT_EQ(games, 200);
            EXPECT_LE(won, games);
            if (wins < PIT_WINS_HARDEST && heroine == tessaria6::levels::HeroineLevel::LAST) {
                EXPECT_GT(won, 0);
            }
        }
        // A stronger heroine never does worse by much than a weaker one.
        EXPECT_GE(rates.at({wins, 4}).first + 10, rates.at({wins, 1}).first) << "wins " << wins;
    }
}

// The heroine's level is what the run hits with: a stronger heroine fells the same column sooner.
TEST(ThePit, TheHeroinesLevelSetsTheDamageOfTheHeadlessRun) {
    EXPECT_EQ(tessaria6::levels::HeroineLevel::singleScaleDamage(1), 10);
    EXPECT_EQ(tessaria6::levels::HeroineLevel::singleScaleDamage(4), 25);
    EXPECT_EQ(tessaria6::levels::HeroineLevel::singleScaleDamage(9), 25);
    const LevelQyr pit = read("100-1");
    std::map<int, int> turnsToWin;
    for (const int heroine : {1, 4}) {
        int total = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            tessaria6::levels::HeadlessLevel level(pit, levelFile("100-1").string(), {PIT_CHAPTER, 1}, seed);
            level.floaterBattle().singleScaleDamage = tessaria6::levels::HeroineLevel::singleScaleDamage(heroine);
            level.floaterBattle().criticalProb = 0.0f;
            tessaria6::levels::TurkPlayer turk(level, seed);
            const auto outcome = tessaria6::levels::runLevel(level, turk, 300);
            ASSERT_EQ(outcome.end, tessaria6::levels::RunOutcome::End::WIN) << "seed " << seed << "\n" << outcome.describe();
            total += outcome.turns;
        }
        turnsToWin[heroine] = total;
    }
    EXPECT_LT(turnsToWin[4], turnsToWin[1]);
}

// ---- the colosseum and the missions

struct BattleBoard {
    std::string name;
    int battle;
};

std::vector<BattleBoard> colosseumBoards() {
    std::vector<BattleBoard> boards;
    for (int n = 1; n <= LevelTags::COLOSSEUM_BOARDS; ++n)
        boards.push_back({std::to_string(n) + "-" + std::to_string(LevelTags::COLOSSEUM_SUBLEVEL), LevelTags::colosseumBattle(n)});
    return boards;
}

std::vector<BattleBoard> missionBoards() {
    std::vector<BattleBoard> boards;
    for (const auto& mission : LevelTags::MISSION_BATTLES)
        boards.push_back({std::to_string(mission.chapter) + "-" + std::to_string(LevelTags::MISSION_SUBLEVEL), mission.battle});
    return boards;
}

TEST(ColosseumBoards, EachNamesTheColosseumBattleOfItsNumber) {
    const auto boards = colosseumBoards();
    ASSERT_EQ(boards.size(), 20u);
    EXPECT_EQ(boards.front().battle, 24);
    EXPECT_EQ(boards.back().battle, 43);
    for (const auto& board : boards) {
        SCOPED_TRACE(board.name);
        const LevelQyr level = read(board.name);
        EXPECT_EQ(level.kind, LevelKind::Battle);
        EXPECT_EQ(bossBattleOf(level), board.battle);
        EXPECT_TRUE(tagsOf(level, LevelTags::Kind::ENEMY_COLUMN).empty());
    }
}

TEST(MissionBoards, TheEightMissionsEachNameOneBattleOfTheRoad) {
    // The missions that have a place, in the order of the mission table.
    const std::vector<int> chapters{2, 4, 5, 10, 12, 13, 14, 15};
    std::vector<int> listed;
    int previous = 0;
    for (const auto& mission : LevelTags::MISSION_BATTLES) {
        listed.push_back(mission.chapter);
        EXPECT_GE(mission.battle, 1);
        EXPECT_LE(mission.battle, 23) << "a mission fights a battle of the road, not of the colosseum";
        EXPECT_GT(mission.battle, previous) << "the battles grow along the road";
        previous = mission.battle;
    }
    EXPECT_EQ(listed, chapters);
    for (const auto& board : missionBoards()) {
        SCOPED_TRACE(board.name);
        const LevelQyr level = read(board.name);
        EXPECT_EQ(level.kind, LevelKind::Battle);
        EXPECT_EQ(bossBattleOf(level), board.battle);
        EXPECT_TRUE(tagsOf(level, LevelTags::Kind::ENEMY_COLUMN).empty());
    }
}

// Nothing in the game drives a one-on-one battle, so a board naming one cannot be played: the
// builder says so, naming the file and the tag, every time and whatever the player holds.
TEST(ColosseumAndMissionBoards, ReadButTheBuilderRefusesThemNamingTheFileAndTheBattle) {
    auto boards = colosseumBoards();
    const auto missions = missionBoards();
    boards.insert(boards.end(), missions.begin(), missions.end());
    for (const auto& board : boards) {
        SCOPED_TRACE(board.name);
        const LevelQyr level = read(board.name);
        const std::string path = levelFile(board.name).string();
        const auto place = tessaria6::levels::placeOfFile(path);
        for (std::uint64_t seed : {1u, 7u}) {
            tessaria6::levels::Collected collected;
            collected.completedPitBattles = static_cast<int>(seed);
            try {
                tessaria6::levels::HeadlessLevel played(level, path, place, seed, collected);
                ADD_FAILURE() << "the builder took a board with a one-on-one battle";
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.file(), path);
                EXPECT_THAT(e.cause(), ::testing::HasSubstr("boss:" + std::to_string(board.battle))) << e.cause();
                EXPECT_THAT(e.cause(), ::testing::HasSubstr("boss battle")) << e.cause();
            }
        }
    }
}

} // namespace
