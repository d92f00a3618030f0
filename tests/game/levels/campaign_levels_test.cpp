// The shipped campaign level files against the campaign tables and the rules every level keeps:
// each file builds, as first played and as replayed; its stars, keys and doors lie at their table
// cells on visible cells; key and door levels carry nothing that moves tokens; goals fit the
// chains; and the rules come one at a time, each introduced with its tip, as the plan says.

#include "CampaignFiles.h"

#include "game/levels/HeadlessLevel.h"
#include "game/levels/NeverWon.h"
#include "game/levels/OwnedTokens.h"
#include "game/campaign/Level.h"
#include "game/campaign/Star.h"
#include "game/battle/EnemyFloater.h"
#include "game/levels/LevelTags.h"
#include "series/boards/GoalGenericCollect.h"
#include "series/boards/Target.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using tessaria::boards::Trigger;
using tessaria6::LevelQyr;
using tessaria6::scenes::Key;
using tessaria6::scenes::Level;
using tessaria6::scenes::LevelKind;
using tessaria6::scenes::LockedDoor;
using tessaria6::scenes::Star;

using campaign::LEVEL_NON_COMPLETED;
// The chapters whose levels are shipped so far.
constexpr int LAST_CHAPTER = 13;
// The Normal levels of each chapter, as the campaign table has them.
const std::map<int, int> NORMAL_LEVELS{{1, 7}, {2, 7},  {3, 9},  {4, 5},  {5, 7},  {6, 6}, {7, 9},
                                       {8, 9}, {9, 9}, {10, 5}, {11, 9}, {12, 7}, {13, 9}};
// The enemy-column battles of each chapter.
const std::map<int, int> FLOATERS_LEVELS{{1, 3}, {2, 3},  {3, 1},  {4, 5},  {5, 3},  {6, 4}, {7, 1},
                                         {8, 1}, {9, 1}, {10, 5}, {11, 1}, {12, 3}, {13, 1}};

using Cells = std::set<std::pair<int, int>>;

Cells tokenCells(const LevelQyr& level, Trigger token) {
    Cells cells;
    for (const auto* set : {&level.triggers, &level.hiddenTriggers})
        for (const auto& triplet : *set)
            if (triplet.getTrigger() == token) cells.insert({triplet.row, triplet.col});
    return cells;
}

template <class T> Cells tableCells(int chapter, int sublevel) {
    Cells cells;
    for (const T& entry : T::get(chapter, sublevel)) cells.insert({entry.getRow(), entry.getCol()});
    return cells;
}

TEST(CampaignLevels, EveryNormalAndBattleLevelOfTheShippedChaptersHasItsFileAndNoOtherFileLies) {
    // A chapter still being authored elsewhere has no file yet: it is left out until its first
    // file comes, and from then on it must be whole.
    const auto shipped = campaign::shippedChapters();
    std::set<std::string> expected, found;
    std::map<int, int> normal, floaters;
    for (const Level& level : Level::values()) {
        if (level == Level::NONE || level.getLevel() > LAST_CHAPTER) continue;
        if (level.getKind() == LevelKind::Floaters) ++floaters[level.getLevel()];
        else if (level.getKind() == LevelKind::Normal) ++normal[level.getLevel()];
        else continue;
        if (shipped.count(level.getLevel()))
            expected.insert(std::to_string(level.getLevel()) + "-" + std::to_string(level.getSublevel()));
    }
    for (const auto& file : campaign::levelFiles()) found.insert(file.name);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(normal, NORMAL_LEVELS);
    EXPECT_EQ(floaters, FLOATERS_LEVELS);
    for (const int chapter : {1, 2, 3, 4, LAST_CHAPTER}) EXPECT_TRUE(shipped.count(chapter)) << "chapter " << chapter;
}

TEST(CampaignLevels, EveryFileBuildsAsFirstPlayedAndAsReplayed) {
    for (const auto& file : campaign::levelFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        EXPECT_EQ(level.kind, Level::get(file.place.chapter, file.place.sublevel).getKind());
        const auto owned = tessaria6::levels::OwnedTokens::of(level, file.place);
        for (const bool replayed : {false, true}) {
            tessaria6::levels::OwnedTokens none;
            const auto& collected = replayed ? owned : none;
            tessaria6::levels::HeadlessLevel played(level, file.path.string(), file.place, 1, collected.collected());
            auto& board = played.board();
            int stars = 0, keys = 0, doors = 0;
            for (const auto* cell : board.getAllHexagons()) {
                for (const Trigger t : {cell->getTrigger(), cell->getHiddenTrigger()}) {
                    stars += t == Trigger::STAR;
                    keys += t == Trigger::KEY;
                    doors += t == Trigger::LOCKED_DOOR;
                }
            }
            const int starsOfTable = Star::get(file.place.chapter, file.place.sublevel) == Star::NONE ? 0 : 1;
            EXPECT_EQ(stars, replayed ? 0 : starsOfTable);
            EXPECT_EQ(keys, replayed ? 0 : static_cast<int>(Key::get(file.place.chapter, file.place.sublevel).size()));
            EXPECT_EQ(doors, replayed ? 0 : static_cast<int>(LockedDoor::get(file.place.chapter, file.place.sublevel).size()));
            // A standard level without goals would be won before the first chain.
            if (level.victoryCondition == tessaria::boards::VictoryCondition::STANDARD)
                EXPECT_FALSE(played.models().target.getGoals().empty());
            else
                EXPECT_TRUE(played.models().description.getFeed().isFixed());
            EXPECT_FALSE(played.isOver());
        }
    }
}

TEST(CampaignLevels, StarsKeysAndDoorsLieAtTheirTableCellsOnVisibleCells) {
    for (const auto& file : campaign::levelFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        const int c = file.place.chapter, s = file.place.sublevel;
        const Cells stars = tokenCells(level, Trigger::STAR);
        EXPECT_EQ(stars.size(), Star::get(c, s) == Star::NONE ? 0u : 1u);
        EXPECT_EQ(tokenCells(level, Trigger::KEY), tableCells<Key>(c, s));
        EXPECT_EQ(tokenCells(level, Trigger::LOCKED_DOOR), tableCells<LockedDoor>(c, s));
        Cells campaignCells = stars;
        for (const auto& cell : tableCells<Key>(c, s)) campaignCells.insert(cell);
        for (const auto& cell : tableCells<LockedDoor>(c, s)) campaignCells.insert(cell);
        for (const auto& [row, col] : campaignCells) {
            EXPECT_TRUE(row >= 0 && row < level.rows && col >= 0 && col < level.cols && row % 2 == col % 2)
                << "(" << row << ", " << col << ") lies outside the " << level.rows << " x " << level.cols << " board";
            EXPECT_FALSE(level.hidden.contains(row, col)) << "(" << row << ", " << col << ") is hidden";
            EXPECT_FALSE(level.nonPlayable.contains(row, col)) << "(" << row << ", " << col << ") is closed";
        }
    }
}

// The level builder skips an entry that names no cell (it only logs it), so a token or scale
// placed off the board would vanish from the game without a word: an imp goal short of the imps
// its tip promises. Every level file of the folder, the pit and the arenas too.
TEST(LevelFiles, EveryTokenScaleAndRestrictionStandsOnAVisibleCellOfItsBoard) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(campaign::levelsDir())) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const LevelQyr level = LevelQyr::read(platform::FileHandle(entry.path()));
        const std::pair<const char*, const tessaria::boards::HexagonTripletSet*> lists[] = {
            {"token", &level.triggers},
            {"hidden token", &level.hiddenTriggers},
            {"initial scale", &level.initialScaleSet},
            {"restriction", &level.restriction}};
        for (const auto& [list, set] : lists)
            for (const auto& triplet : *set) {
                const int row = triplet.row, col = triplet.col;
                EXPECT_TRUE(row >= 0 && row < level.rows && col >= 0 && col < level.cols && row % 2 == col % 2)
                    << "the " << list << " at (" << row << ", " << col << ") names no cell of the " << level.rows
                    << " x " << level.cols << " board";
                EXPECT_FALSE(level.hidden.contains(row, col))
                    << "the " << list << " at (" << row << ", " << col << ") is on a hidden cell";
            }
    }
    EXPECT_GT(files, 130);
}

// A number out of range or a key without a text would show a tip other than the one meant.
TEST(LevelFiles, EveryMultiBoxTipNamesValuesOfItsEnumerationsAndAMessageWithAText) {
    using tessaria6::levels::LevelTags;
    using tessaria6::levels::MultiBoxEntry;
    int tips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(campaign::levelsDir())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const LevelQyr level = LevelQyr::read(platform::FileHandle(entry.path()));
        for (const std::string& tag : level.tags) {
            const LevelTags::Keyword* keyword = LevelTags::match(tag);
            if (keyword == nullptr || keyword->kind != LevelTags::Kind::MULTI_BOX) continue;
            for (std::string_view text : MultiBoxEntry::split(std::string_view(tag).substr(keyword->text.size()))) {
                const auto tip = MultiBoxEntry::parse(text);
                ASSERT_TRUE(tip) << text;
                ++tips;
                for (const auto& field : tip->outOfRange())
                    ADD_FAILURE() << text << ": the " << field.field << " " << field.value << " names no value";
                EXPECT_TRUE(campaign::messages().count(tip->messageKey)) << text << ": no text for " << tip->messageKey;
            }
        }
    }
    EXPECT_GT(tips, 50);
}

TEST(CampaignLevels, KeyAndDoorLevelsCarryNothingThatMovesTokens) {
    using tessaria::generators::GeneratorType;
    for (const auto& file : campaign::levelFiles()) {
        const LevelQyr level = read(file);
        if (tokenCells(level, Trigger::KEY).empty() && tokenCells(level, Trigger::LOCKED_DOOR).empty()) continue;
        SCOPED_TRACE(file.name);
        for (const auto& generator : level.generators) {
            EXPECT_NE(generator, GeneratorType::Flood);
            EXPECT_NE(generator, GeneratorType::FloodMinion);
            EXPECT_NE(generator, GeneratorType::CollectionLoop);
        }
        EXPECT_TRUE(tokenCells(level, Trigger::ARROW_UP).empty());
        EXPECT_TRUE(tokenCells(level, Trigger::ARROW_DOWN).empty());
    }
}

// The chains a level deals: its own, or the game's default.
tessaria::boards::PlayChainDescription::Type dealtChains(const LevelQyr& level) {
    return level.playChainDescription ? level.playChainDescription->getType()
                                      : tessaria::boards::PlayChainDescription::Type::PLAYCHAIN_3_FROM_4;
}

// The builder takes a level no play can win, and it would be played to the turn limit: a goal of
// a colour no scale has, more marks, cages or skulls than the board holds, skulls that never
// leave, bosses that outlast the arrows (NeverWon.h). Every level file of the folder.
TEST(LevelFiles, NoLevelFileHoldsAGoalNoPlayCanReach) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(campaign::levelsDir())) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const LevelQyr level = LevelQyr::read(platform::FileHandle(entry.path()));
        for (const auto& never : tessaria6::levels::neverWon(level, tessaria6::levels::placeOfFile(name)))
            ADD_FAILURE() << name << ": " << never.text();
    }
    EXPECT_GT(files, 130);
}

// A cage is a token on a scale laid at the start: a cage on an empty cell makes no goal, and a
// caged colour the chains never deal can never be captured, so its level is never won.
TEST(CampaignLevels, EveryCageHoldsAScaleOfAColourTheChainsDeal) {
    using tessaria::boards::Trigger;
    int cagedLevels = 0;
    for (const auto& file : campaign::levelFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        const auto type = dealtChains(level);
        const auto colours = type.getAvailableScaleKinds();
        bool caged = false;
        for (const auto& token : level.triggers) {
            if (token.getTrigger() != Trigger::CAPTURE_GOAL) continue;
            caged = true;
            const auto scale = std::find_if(level.initialScaleSet.begin(), level.initialScaleSet.end(),
                                            [&](const auto& s) { return s.row == token.row && s.col == token.col; });
            ASSERT_NE(scale, level.initialScaleSet.end()) << "the cage at " << token.row << "," << token.col << " holds no scale";
            ASSERT_TRUE(scale->getScaleKind().has_value());
            EXPECT_NE(std::find(colours.begin(), colours.end(), *scale->getScaleKind()), colours.end())
                << "the cage at " << token.row << "," << token.col << " holds " << scale->getScaleKind()->name()
                << ", which " << type.name() << " never deals";
        }
        cagedLevels += caged;
    }
    // Three levels teach cages and three cages that run: the check has something to check.
    EXPECT_GE(cagedLevels, 6);
}

// The first flood level and the two later ones that bring the flood or cages back stand on boards
// of their own and play with rules of their own.
TEST(CampaignLevels, TheFloodLevelsOfChaptersFourToSixAreNoCopiesOfEachOther) {
    const auto files = campaign::levelFiles();
    std::vector<std::pair<std::string, LevelQyr>> levels;
    for (const std::string name : {"4-6", "5-2", "6-4"}) {
        const auto at = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.name == name; });
        ASSERT_NE(at, files.end()) << name;
        levels.emplace_back(name, read(*at));
    }
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            const auto& [a, first] = levels[i];
            const auto& [b, second] = levels[j];
            const bool sameBoard = first.rows == second.rows && first.cols == second.cols && first.hidden == second.hidden;
            EXPECT_FALSE(sameBoard) << a << " and " << b << " stand on the same board";
            EXPECT_NE(campaign::elementsOf(first), campaign::elementsOf(second)) << a << " and " << b << " play the same rules";
        }
}

// A group's size is shown nowhere on the board: a level whose groups are not of three, or that
// brings groups of three back after other sizes, says its size in a tip while it is not won.
struct GroupsSeen {
    std::string name;
    int size = 3;
    std::vector<campaign::Tip> tips;
};

bool tellsGroupSize(const std::string& text, int size) {
    static const std::map<int, std::string> words{{3, "three"}, {4, "four"}, {5, "five"}, {6, "six"}};
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto word = words.find(size);
    if (word == words.end()) return false;
    for (const std::string_view phrase : {"group needs ", "groups of ", "group of "})
        if (lower.find(std::string(phrase) + word->second) != std::string::npos) return true;
    return false;
}

std::vector<std::string> untoldGroupSizes(const std::vector<GroupsSeen>& levels) {
    std::vector<std::string> problems;
    int before = 3;
    for (const auto& level : levels) {
        const bool changes = level.size != 3 || before != 3;
        before = level.size;
        if (!changes) continue;
        const bool told = std::any_of(level.tips.begin(), level.tips.end(), [&](const campaign::Tip& tip) {
            const auto text = campaign::messageTexts().find(tip.message);
            return tip.dependency == LEVEL_NON_COMPLETED && text != campaign::messageTexts().end() &&
                   tellsGroupSize(text->second, level.size);
        });
        if (!told) problems.push_back(level.name + ": groups of " + std::to_string(level.size) + " and no tip says so");
    }
    return problems;
}

TEST(CampaignLevels, TheGroupSizeIsToldWhereItIsNotThreeAndWhereThreeComesBack) {
    std::vector<GroupsSeen> levels;
    for (const auto& file : campaign::levelFiles()) {
        const LevelQyr level = read(file);
        levels.push_back({file.name, level.combination.length, campaign::tipsOf(level)});
    }
    for (const auto& problem : untoldGroupSizes(levels)) ADD_FAILURE() << problem;
}

TEST(CampaignLevels, TheGroupSizeCheckCatchesASizeLeftUntold) {
    const campaign::Tip four{"tip.groupsOfFour", LEVEL_NON_COMPLETED};
    const campaign::Tip threeAgain{"tip.groupsOfThreeAgain", LEVEL_NON_COMPLETED};
    const campaign::Tip basics{"tip.basics", LEVEL_NON_COMPLETED};
    // Threes need no word until another size has come; after it, three is told again.
    EXPECT_TRUE(untoldGroupSizes({{"1-1", 3, {basics}}, {"1-2", 3, {}}, {"1-3", 4, {four}}, {"1-4", 3, {threeAgain}}}).empty());
    // Fours with no tip, with a tip about something else, with a tip naming another size, or with
    // their tip shown even once won; threes coming back unsaid.
    EXPECT_EQ(untoldGroupSizes({{"1-1", 3, {}}, {"1-2", 4, {}}}), std::vector<std::string>{"1-2: groups of 4 and no tip says so"});
    EXPECT_EQ(untoldGroupSizes({{"1-2", 4, {basics}}}).size(), 1u);
    EXPECT_EQ(untoldGroupSizes({{"1-2", 4, {threeAgain}}}).size(), 1u);
    EXPECT_EQ(untoldGroupSizes({{"1-2", 4, {{"tip.groupsOfFour", 0}}}}).size(), 1u);
    EXPECT_EQ(untoldGroupSizes({{"1-2", 4, {four}}, {"1-3", 3, {basics}}}).size(), 1u);
    EXPECT_TRUE(tellsGroupSize("On this board a group needs five scales", 5));
    EXPECT_FALSE(tellsGroupSize("Your chains now have four scales, in five colours.", 4));
}

// A page that only hides when closed keeps the sequence standing on it: the pages after it would
// never be shown. Every page of a level's tips but its last leads on to the next.
TEST(CampaignLevels, EveryTipPageButTheLastLeadsOnToTheNext) {
    int levelsWithPages = 0;
    for (const auto& file : campaign::levelFiles()) {
        SCOPED_TRACE(file.name);
        const auto tips = campaign::tipsOf(read(file));
        levelsWithPages += tips.size() > 1;
        for (std::size_t i = 0; i + 1 < tips.size(); ++i)
            EXPECT_EQ(tips[i].closeAction, campaign::CLOSE_AND_SHOW_NEXT) << tips[i].message << " hides " << tips[i + 1].message;
    }
    EXPECT_GE(levelsWithPages, 2);
}

TEST(CampaignLevels, TheKeyLedgerNeverGoesBelowNothingAndTheSolutionsHoldItsSpareKeys) {
    const auto ledger = campaign::tableLedger();
    const auto stored = campaign::storedLedger();
    const auto shipped = campaign::shippedChapters();
    for (const auto& [place, spare] : ledger) {
        SCOPED_TRACE(std::to_string(place.first) + "-" + std::to_string(place.second));
        EXPECT_GE(spare, 0);
        if (place.first > LAST_CHAPTER || !shipped.count(place.first)) continue;
        const std::string name = std::to_string(place.first) + "-" + std::to_string(place.second);
        EXPECT_EQ(stored.count(name) ? stored.at(name) : 0, spare);
    }
    // The levels that open with no spare key, so a key of their own must come first.
    for (const auto& level : {std::pair(2, 1), {2, 2}, {2, 3}, {2, 6}, {2, 9}, {3, 2}, {3, 6}, {5, 5}, {5, 8}})
        EXPECT_EQ(ledger.at(level), 0);
}

// The time warp is given on 5-1, which cannot flood (it has a door), and works only on a flood or
// in a battle: the level's tip sends the player on to the flood of the level after it.
TEST(CampaignLevels, TheTimeWarpLevelHasNoFloodAndTipsTheFloodOfTheNextLevel) {
    using tessaria::generators::GeneratorType;
    const auto files = campaign::levelFiles();
    const auto at = std::find_if(files.begin(), files.end(), [](const auto& file) { return file.name == "5-1"; });
    ASSERT_NE(at, files.end()) << "5-1 is not among the shipped levels";
    const LevelQyr level = read(*at);
    EXPECT_EQ(std::count(level.generators.begin(), level.generators.end(), GeneratorType::Flood), 0);
    const auto tips = campaign::tipsOf(level);
    EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [](const campaign::Tip& tip) {
        return tip.message == "tip.timeWarp" && tip.dependency == LEVEL_NON_COMPLETED;
    }));
    EXPECT_TRUE(campaign::messages().count("tip.timeWarp"));
    ASSERT_NE(std::next(at), files.end());
    const LevelQyr next = read(*std::next(at));
    EXPECT_EQ(std::count(next.generators.begin(), next.generators.end(), GeneratorType::Flood), 1) << std::next(at)->name;
}

// ---- tips that say what the level does

// Every tip a level shows is held to what it says of the level. A tip that names what wins must
// name every goal of each level showing it, and no other, with the counts it gives: a tip naming
// the marks alone leaves a player who cleared them puzzling over a collect goal still open. A tip
// that names a rule (scales falling, a drifting row or column, a flood, the colours that hurt the
// enemies) must match the level's rule. The table holds what each tip says, by its key.
using Goal = tessaria::boards::Goal;
using tessaria::boards::ScaleKind;

struct Promise {
    Goal::Kind kind;
    int count = 0; // 0: no count ("every mark", as many as the board holds)
    ScaleKind colour = ScaleKind::ANY;
};

enum class Rule {
    NONE,
    GRAVITY,        // scales fall
    GROUP_GRAVITY,  // touching scales fall together
    DRIFTING_ROW,   // everything on a row drifts along it
    DRIFTING_COLUMN,
    FLOOD,          // the water pushes the columns up and no group takes a skull away
    COLOURED_AND_PLAIN_ENEMIES // some enemies are hurt by one colour, some by any group
};

struct TipClaim {
    std::optional<std::vector<Promise>> goals; // none: the tip names no goal
    Rule rule = Rule::NONE;
};

using Goals = std::vector<Promise>;
const std::map<std::string, TipClaim> TIP_CLAIMS{
    {"tip.basics", {Goals{{Goal::Kind::COLLECT, 12}}}},
    {"tip.collectColour", {Goals{{Goal::Kind::COLLECT, 9, ScaleKind::RED}, {Goal::Kind::COLLECT, 12}}}},
    {"tip.cover", {Goals{{Goal::Kind::COLLECT, 12}, {Goal::Kind::COVER}}}},
    {"tip.chest", {}},
    {"tip.skulls", {}},
    {"tip.gravity", {{}, Rule::GRAVITY}},
    {"tip.keysAndDoors", {}},
    {"tip.block", {}},
    {"tip.coins", {}},
    {"tip.star", {}},
    {"tip.hidden", {}},
    {"tip.groupsOfFour", {}},
    {"tip.restriction", {}},
    {"tip.bomb", {}},
    {"tip.chainOfFour", {}},
    {"tip.groupGravity", {{}, Rule::GROUP_GRAVITY}},
    {"tip.closed", {}},
    {"tip.rocksFall", {}},
    {"tip.chainShapes", {}},
    {"tip.luckyGolden", {}},
    {"tip.flood", {Goals{{Goal::Kind::COLLECT, 24}}, Rule::FLOOD}},
    {"tip.sixColours", {}},
    {"tip.arrowUp", {}},
    {"tip.initialScales", {}},
    {"tip.timeWarp", {}},
    {"tip.capture", {Goals{{Goal::Kind::COLLECT, 29}, {Goal::Kind::CAPTURE}}}},
    {"tip.rockGoal", {Goals{{Goal::Kind::COLLECT, 16}, {Goal::Kind::ROCK}}}},
    {"tip.skullGoal", {Goals{{Goal::Kind::COLLECT, 18}, {Goal::Kind::SKULL}}, Rule::GRAVITY}},
    {"tip.gravitySwitch", {}},
    {"tip.arrowDown", {}},
    {"tip.collectionLoop", {{}, Rule::DRIFTING_COLUMN}},
    {"tip.skullGoalFalling", {Goals{{Goal::Kind::COLLECT, 20}, {Goal::Kind::SKULL, 4}}, Rule::GRAVITY}},
    {"tip.chainsOfFive", {}},
    {"tip.groupsOfFive", {}},
    {"tip.flowersInChains", {}},
    {"tip.flowerGoal", {Goals{{Goal::Kind::COLLECT, 30}, {Goal::Kind::COVER, 4}, {Goal::Kind::FLOWER, 10}}}},
    {"tip.flowersOnBoard", {}},
    {"tip.captureFlee", {}},
    {"tip.grayBlock", {}},
    {"tip.enemies", {}},
    {"tip.bossArrows", {}},
    {"tip.enemyColours", {{}, Rule::COLOURED_AND_PLAIN_ENEMIES}},
    {"tip.enemyRocks", {}},
    {"tip.enemyHeal", {}},
    {"tip.enemyStoneChain", {}},
    {"tip.enemySlayer", {}},
    {"tip.enemyGreyChain", {}},
    {"tip.enemyHealAll", {}},
    {"tip.enemyClosedCells", {}},
    {"tip.enemyBerserk", {}},
    {"tip.enemyReinforcements", {}},
    {"tip.groupsOfThreeAgain", {}},
    {"tip.groupsOfFourHere", {}},
    {"tip.groupsOfFiveHere", {}},
    {"tip.zap", {}},
    {"tip.mystic", {}},
    {"tip.coverPuzzle", {Goals{}}},
    {"tip.clearPuzzle", {}},
    {"tip.coverPuzzleHoles", {}},
    {"tip.clearPuzzleCount", {}},
    {"tip.coverPuzzleEdge", {}},
    {"tip.clearPuzzleWait", {}},
    {"tip.coloredMinion", {Goals{{Goal::Kind::COLLECT, 22}, {Goal::Kind::COLORED_MINION}}}},
    {"tip.floodMinion", {Goals{{Goal::Kind::COLLECT, 30}, {Goal::Kind::COLORED_MINION}}}},
    {"tip.zapToken", {}},
    {"tip.potion", {}},
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// How a tip says a count: "12 scales", "9 red scales", "4 marks".
std::string countWords(const Promise& promise) {
    std::string noun;
    switch (promise.kind) {
    case Goal::Kind::COLLECT:
        noun = promise.colour == ScaleKind::ANY ? "scales" : lowered(std::string(promise.colour.name())) + " scales";
        break;
    case Goal::Kind::COVER: noun = "marks"; break;
    case Goal::Kind::SKULL: noun = "skulls"; break;
    case Goal::Kind::FLOWER: noun = "flowers"; break;
    default: noun = lowered(std::string(platform::json::enumName(promise.kind))); break;
    }
    return std::to_string(promise.count) + " " + noun;
}

// What is wrong with a level's goals against a tip's promise; empty when nothing is.
std::vector<std::string> brokenPromises(const std::vector<Promise>& promised, const tessaria::boards::Target& target) {
    std::vector<std::string> problems;
    // Each collect goal is a goal of its own; tokens may be a goal each (one per cage), which a tip
    // names at once ("every cage").
    std::multiset<Goal::Kind> kinds, wanted;
    const auto add = [](std::multiset<Goal::Kind>& to, Goal::Kind kind) {
        if (kind == Goal::Kind::COLLECT || !to.count(kind)) to.insert(kind);
    };
    for (const auto& goal : target.getGoals()) add(kinds, goal->getKind());
    for (const auto& promise : promised) add(wanted, promise.kind);
    if (kinds != wanted) {
        std::string have, want;
        for (const auto kind : kinds) have += " " + std::string(platform::json::enumName(kind));
        for (const auto kind : wanted) want += " " + std::string(platform::json::enumName(kind));
        problems.push_back("the level's goals are" + have + ", the tip names" + (want.empty() ? " none" : want));
    }
    for (const auto& promise : promised) {
        if (promise.count == 0) continue;
        const bool kept = std::any_of(target.getGoals().begin(), target.getGoals().end(), [&](const auto& goal) {
            return goal->getKind() == promise.kind && goal->getRequiredScaleCount() == promise.count &&
                   (promise.kind != Goal::Kind::COLLECT || goal->getScaleKind() == promise.colour);
        });
        if (!kept) problems.push_back("the tip names " + countWords(promise) + ", which no goal of the level asks for");
    }
    return problems;
}

// The rows (or columns) a level's drifting paths run along: a path of "loop:i;row;*" is a row.
std::pair<int, int> driftingRowsAndColumns(const LevelQyr& level) {
    int rows = 0, columns = 0;
    for (const std::string& tag : level.tags) {
        if (!tag.starts_with("loop:")) continue;
        const auto fields = tessaria6::levels::LevelTags::split(std::string_view(tag).substr(5), ";");
        if (fields.size() != 3) continue;
        rows += fields[2] == "*";
        columns += fields[1] == "*";
    }
    return {rows, columns};
}

// The enemies of a level's column by what hurts them: one colour, or any group.
std::pair<int, int> colouredAndPlainEnemies(const LevelQyr& level) {
    using tessaria6::scenes::EnemyFloater;
    int coloured = 0, plain = 0;
    for (const std::string& tag : level.tags) {
        if (!tag.starts_with("enemies:")) continue;
        const auto column = tessaria6::levels::LevelTags::parseEnemyColumn(std::string_view(tag).substr(8));
        if (!std::holds_alternative<tessaria6::levels::LevelTags::EnemyColumn>(column)) continue;
        for (const int enemy : std::get<tessaria6::levels::LevelTags::EnemyColumn>(column).enemies) {
            const EnemyFloater kind = EnemyFloater::convert(enemy);
            if (kind.isBoss() || !kind.isScalesSensible()) continue;
            ++(kind.getScaleSensibility() == ScaleKind::ANY ? plain : coloured);
        }
    }
    return {coloured, plain};
}

bool says(const std::string& text, const std::string& words) { return lowered(text).find(words) != std::string::npos; }

// What is wrong with a tip's rule against the level and against its own words; empty when nothing is.
std::vector<std::string> brokenRule(Rule rule, const LevelQyr& level, const std::string& text) {
    std::vector<std::string> problems;
    const auto elements = campaign::elementsOf(level);
    auto expect = [&](bool kept, const std::string& problem) {
        if (!kept) problems.push_back(problem);
    };
    switch (rule) {
    case Rule::NONE: break;
    case Rule::GRAVITY:
    case Rule::GROUP_GRAVITY:
        expect(elements.count(rule == Rule::GRAVITY ? "gravity" : "group-gravity"), "the tip says scales fall; they do not here");
        expect(says(text, "fall"), "the tip does not say that scales fall");
        break;
    case Rule::DRIFTING_ROW:
    case Rule::DRIFTING_COLUMN: {
        const auto [rows, columns] = driftingRowsAndColumns(level);
        const bool row = rule == Rule::DRIFTING_ROW;
        expect((row ? rows : columns) > 0 && (row ? columns : rows) == 0,
               std::string("the tip speaks of a drifting ") + (row ? "row" : "column") + "; the level drifts " +
                   std::to_string(rows) + " rows and " + std::to_string(columns) + " columns");
        expect(says(text, row ? "row" : "column") && !says(text, row ? "column" : "row"),
               std::string("the tip does not say a ") + (row ? "row" : "column") + " drifts: " + text);
        break;
    }
    case Rule::FLOOD:
        expect(elements.count("generator:Flood"), "the tip speaks of a flood; the level has none");
        // Without scales falling a skull never leaves the board: nothing but the waves moves it.
        expect(!elements.count("gravity") && !elements.count("group-gravity"), "scales fall here: a skull can leave");
        expect(!says(text, "conquer the skull"), "the tip promises a way to take the skulls away: " + text);
        break;
    case Rule::COLOURED_AND_PLAIN_ENEMIES: {
        const auto [coloured, plain] = colouredAndPlainEnemies(level);
        expect(coloured > 0 && plain > 0, "the column holds " + std::to_string(coloured) + " enemies of a colour and " +
                                              std::to_string(plain) + " hurt by any group");
        expect(says(text, "any group"), "the tip does not say which enemy any group hurts: " + text);
        break;
    }
    }
    return problems;
}

TEST(CampaignTips, EveryTipSaysWhatEachLevelShowingItWantsAndDoes) {
    std::set<std::string> shown;
    for (const auto& file : campaign::levelFiles()) {
        const LevelQyr level = read(file);
        for (const auto& tip : campaign::tipsOf(level)) {
            SCOPED_TRACE(file.name + " shows " + tip.message);
            shown.insert(tip.message);
            const auto claim = TIP_CLAIMS.find(tip.message);
            if (claim == TIP_CLAIMS.end()) {
                ADD_FAILURE() << "no entry says what the tip claims";
                continue;
            }
            const auto text = campaign::messageTexts().find(tip.message);
            ASSERT_NE(text, campaign::messageTexts().end());
            if (claim->second.goals) {
                tessaria6::levels::HeadlessLevel played(level, file.path.string(), file.place, 1, {});
                for (const auto& problem : brokenPromises(*claim->second.goals, played.models().target))
                    ADD_FAILURE() << problem;
                // The counts it names are those the text gives.
                for (const auto& goal : *claim->second.goals)
                    if (goal.count > 0) EXPECT_TRUE(says(text->second, countWords(goal))) << countWords(goal) << ": " << text->second;
            }
            for (const auto& problem : brokenRule(claim->second.rule, level, text->second)) ADD_FAILURE() << problem;
        }
    }
    for (const auto& [tip, claim] : TIP_CLAIMS) EXPECT_TRUE(shown.count(tip)) << tip << ": no level shows it";
}

TEST(CampaignTips, TheChecksCatchAGoalLeftOutAWrongCountAndAWrongRule) {
    tessaria::boards::Target target;
    target.addGoal(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::ANY, 12))
        .addGoal(std::make_unique<tessaria::boards::GoalCover>(6));
    EXPECT_TRUE(brokenPromises({{Goal::Kind::COLLECT, 12}, {Goal::Kind::COVER}}, target).empty());
    // "Clear every mark to win!" on a level that also wants 12 scales.
    EXPECT_FALSE(brokenPromises({{Goal::Kind::COVER}}, target).empty());
    EXPECT_FALSE(brokenPromises({{Goal::Kind::COLLECT, 16}, {Goal::Kind::COVER}}, target).empty());
    EXPECT_FALSE(brokenPromises({{Goal::Kind::COLLECT, 12, ScaleKind::RED}, {Goal::Kind::COVER}}, target).empty());
    EXPECT_FALSE(brokenPromises({{Goal::Kind::COLLECT, 12}, {Goal::Kind::COVER}, {Goal::Kind::ROCK}}, target).empty());
    EXPECT_FALSE(brokenPromises({}, target).empty());
    EXPECT_EQ(countWords({Goal::Kind::COLLECT, 9, ScaleKind::RED}), "9 red scales");
    EXPECT_EQ(countWords({Goal::Kind::COVER, 4}), "4 marks");

    LevelQyr level;
    level.tags = {"loop:0;*;4"};
    EXPECT_TRUE(brokenRule(Rule::DRIFTING_COLUMN, level, "Everything in the middle column drifts.").empty());
    EXPECT_FALSE(brokenRule(Rule::DRIFTING_COLUMN, level, "Everything on the middle row drifts.").empty());
    EXPECT_FALSE(brokenRule(Rule::DRIFTING_ROW, level, "Everything on the middle row drifts.").empty());
    level.tags = {"enemies:5turns;0;2;3"};
    EXPECT_TRUE(brokenRule(Rule::COLOURED_AND_PLAIN_ENEMIES, level, "The plain one is hurt by any group.").empty());
    EXPECT_FALSE(brokenRule(Rule::COLOURED_AND_PLAIN_ENEMIES, level, "Each is hurt only by its own colour.").empty());
    level.tags = {"enemies:5turns;2;3"};
    EXPECT_FALSE(brokenRule(Rule::COLOURED_AND_PLAIN_ENEMIES, level, "The plain one is hurt by any group.").empty());
    level.tags = {};
    level.generators = {tessaria::generators::GeneratorType::Skulls, tessaria::generators::GeneratorType::Flood};
    EXPECT_TRUE(brokenRule(Rule::FLOOD, level, "Win before a wave pushes anything over the top.").empty());
    EXPECT_FALSE(brokenRule(Rule::FLOOD, level, "So conquer the skulls quickly!").empty());
    EXPECT_FALSE(brokenRule(Rule::GRAVITY, level, "Scales fall here.").empty());
}

// ---- the plan: rules one at a time

struct PlannedLevel {
    std::string name;
    std::set<std::string> elements;
    std::string introduces; // empty: nothing new
    std::string tip;
};

// What the basics of the first level stand for.
const std::set<std::string> BASICS{"chains", "groups-of-three", "goal-collect"};

std::vector<PlannedLevel> readPlan() {
    std::vector<PlannedLevel> plan;
    for (const auto& fields : campaign::fixtureLines(campaign::fixturesDir() / "campaign" / "plan.txt")) {
        PlannedLevel level{fields.at(0), {}, {}, {}};
        std::size_t i = 1;
        for (; i < fields.size() && fields[i] != "new"; ++i) level.elements.insert(fields[i]);
        if (i < fields.size()) {
            level.introduces = fields.at(i + 1);
            level.tip = fields.at(i + 2);
        }
        plan.push_back(level);
    }
    return plan;
}

struct LevelSeen {
    std::string name;
    std::set<std::string> elements;
    std::vector<campaign::Tip> tips;
};

// What is wrong with levels (in campaign order) against their plan; empty when nothing is.
std::vector<std::string> planProblems(const std::vector<LevelSeen>& levels, const std::vector<PlannedLevel>& plan) {
    std::vector<std::string> problems;
    std::map<std::string, const PlannedLevel*> planned;
    for (const auto& level : plan) planned[level.name] = &level;
    std::set<std::string> known;
    for (const auto& level : levels) {
        const auto it = planned.find(level.name);
        if (it == planned.end()) {
            problems.push_back(level.name + ": not in the plan");
            continue;
        }
        const PlannedLevel& want = *it->second;
        if (want.elements != level.elements) problems.push_back(level.name + ": the file's elements differ from the plan's");
        std::set<std::string> fresh;
        for (const auto& element : level.elements)
            if (!known.count(element)) fresh.insert(element);
        std::set<std::string> introduced;
        if (want.introduces == "basics") introduced = BASICS;
        else if (!want.introduces.empty()) introduced = {want.introduces};
        for (const auto& element : fresh)
            if (!introduced.count(element)) problems.push_back(level.name + ": uses " + element + " before it is introduced");
        for (const auto& element : introduced)
            if (!fresh.count(element)) problems.push_back(level.name + ": introduces " + element + ", which it does not use for the first time");
        if (!introduced.empty()) {
            const bool tipped = std::any_of(level.tips.begin(), level.tips.end(), [&](const campaign::Tip& tip) {
                return tip.message == want.tip && tip.dependency == LEVEL_NON_COMPLETED;
            });
            if (!tipped) problems.push_back(level.name + ": introduces " + want.introduces + " without its tip " + want.tip);
            else if (!campaign::messages().count(want.tip)) problems.push_back(level.name + ": the tip " + want.tip + " has no text");
        }
        known.insert(level.elements.begin(), level.elements.end());
    }
    return problems;
}

std::vector<LevelSeen> shippedLevels() {
    std::vector<LevelSeen> levels;
    for (const auto& file : campaign::levelFiles()) {
        const LevelQyr level = read(file);
        levels.push_back({file.name, campaign::elementsOf(level), campaign::tipsOf(level)});
    }
    return levels;
}

TEST(CampaignPlan, TheShippedLevelsKeepThePlan) {
    const auto problems = planProblems(shippedLevels(), readPlan());
    for (const auto& problem : problems) ADD_FAILURE() << problem;
}

TEST(CampaignPlan, EveryLevelIntroducesAtMostOneElementAndTipsItWhileNotWon) {
    for (const auto& level : readPlan()) {
        SCOPED_TRACE(level.name);
        if (level.introduces.empty()) continue;
        EXPECT_TRUE(level.introduces == "basics" ? level.name == "1-1" : level.elements.count(level.introduces) == 1);
        EXPECT_TRUE(campaign::messages().count(level.tip)) << level.tip;
    }
}

TEST(CampaignPlan, TheCheckCatchesARuleUsedEarlyTwoNewRulesAndAnIntroductionWithoutItsTip) {
    const std::vector<PlannedLevel> plan{
        {"1-1", BASICS, "basics", "tip.basics"},
        {"1-2", {"chains", "groups-of-three", "goal-collect", "gravity"}, "gravity", "tip.gravity"},
    };
    const std::vector<campaign::Tip> basicsTip{{"tip.basics", LEVEL_NON_COMPLETED}};
    const std::vector<campaign::Tip> gravityTip{{"tip.gravity", LEVEL_NON_COMPLETED}};
    // As planned: no problem.
    EXPECT_TRUE(planProblems({{"1-1", BASICS, basicsTip}, {"1-2", plan[1].elements, gravityTip}}, plan).empty());

    // Gravity on 1-1 already: used before its introduction (and 1-2 no longer introduces it).
    auto early = BASICS;
    early.insert("gravity");
    auto earlyPlan = plan;
    earlyPlan[0].elements = early;
    EXPECT_FALSE(planProblems({{"1-1", early, basicsTip}, {"1-2", plan[1].elements, gravityTip}}, earlyPlan).empty());

    // 1-2 brings gravity and chests at once.
    auto two = plan[1].elements;
    two.insert("token:CHEST");
    auto twoPlan = plan;
    twoPlan[1].elements = two;
    EXPECT_FALSE(planProblems({{"1-1", BASICS, basicsTip}, {"1-2", two, gravityTip}}, twoPlan).empty());

    // 1-2 introduces gravity with no tip, or with a tip shown even once the level is won.
    EXPECT_FALSE(planProblems({{"1-1", BASICS, basicsTip}, {"1-2", plan[1].elements, {}}}, plan).empty());
    EXPECT_FALSE(planProblems({{"1-1", BASICS, basicsTip}, {"1-2", plan[1].elements, {{"tip.gravity", 0}}}}, plan).empty());

    // A file whose elements are not the plan's.
    EXPECT_FALSE(planProblems({{"1-1", BASICS, basicsTip}, {"1-2", BASICS, gravityTip}}, plan).empty());
}

TEST(CampaignPlan, ElementsAreReadFromTheFile) {
    const LevelQyr level = LevelQyr::parse(R"({
        rows: 9, cols: 7, combination: {length: 4}, stabilizer: GRAVITY_GROUP_DOWN,
        goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: RED, requiredCount: 9}],
        hiddenTriggers: {hexagons: [{row: 4, col: 2, value: {class: tessaria.boards.Trigger, value: CHEST}}]},
        generators: [Coins],
        tags: ["gravity", "enemies:4turns;0;2"]
    })",
                                           "elements.json");
    EXPECT_EQ(campaign::elementsOf(level),
              (std::set<std::string>{"chains", "groups-of-four", "goal-colour", "hidden-tokens", "token:CHEST",
                                     "generator:Coins", "group-gravity", "gravity-switch", "enemy-column"}));
}

} // namespace

namespace {

// ---- the difficulty curve, as the stored tables of how the automatic players' games end

// How the games of a level ended for one player, each played to a win or a loss or a cap of
// turns generous enough that a level's length does not pass for its danger.
struct Rates {
    int games = 0;
    int cap = 0;
    int won = 0;
    int lost = 0;
    int open = 0;
    // Turns to the middle win; -1 without a win.
    int medianWin = -1;
    // Games still open after LATE_TURNS turns, won or lost after them or never.
    int late = 0;
};
constexpr int RATE_GAMES = 1000;
constexpr int LEAST_CAP = 500;
constexpr int LATE_TURNS = 200;
const std::array<std::string, 2> PLAYERS{"turk", "random"};
// The levels are tuned on the first table's seeds; the second's seeds no tuning has seen, so a
// curve that holds on both holds for the levels, not for the seeds they were tuned on.
const std::array<std::string, 2> RATE_TABLES{"rates.txt", "rates-check.txt"};

using RateTable = std::map<std::pair<std::string, std::string>, Rates>;

// A stored table by level name and player; every shipped level has both rows, and a table
// recorded under a short cap or with counts that do not add up fails here.
RateTable storedRates(const std::string& table) {
    RateTable rows;
    for (const auto& fields : campaign::fixtureLines(campaign::fixturesDir() / "campaign" / table)) {
        const std::string where = table + ": " + fields.at(0) + " (" + fields.at(1) + ")";
        EXPECT_EQ(fields.size(), 9u) << where;
        if (fields.size() != 9u) continue;
        Rates rates;
        rates.games = std::stoi(fields[2]);
        rates.cap = std::stoi(fields[3]);
        rates.won = std::stoi(fields[4]);
        rates.lost = std::stoi(fields[5]);
        rates.open = std::stoi(fields[6]);
        rates.medianWin = fields[7] == "-" ? -1 : std::stoi(fields[7]);
        rates.late = std::stoi(fields[8]);
        EXPECT_EQ(rates.games, RATE_GAMES) << where;
        EXPECT_GE(rates.cap, LEAST_CAP) << where << " was played to too short a cap";
        EXPECT_EQ(rates.won + rates.lost + rates.open, rates.games) << where;
        EXPECT_EQ(rates.medianWin < 0, rates.won == 0) << where;
        EXPECT_GE(rates.late, rates.open) << where << ": a game open at the cap is open after " << LATE_TURNS;
        EXPECT_LE(rates.late, rates.games) << where;
        EXPECT_TRUE(rows.emplace(std::pair(fields[0], fields[1]), rates).second) << where << " appears twice";
    }
    for (const auto& file : campaign::levelFiles())
        for (const std::string& player : PLAYERS)
            EXPECT_TRUE(rows.count({file.name, player})) << table << ": " << file.name << " has no rates for the " << player;
    return rows;
}

// ---- sampling noise
//
// A stored rate is a count out of a few hundred or thousand games, so it differs from the level's
// true rate by sampling noise; a bound checked on the bare figure holds on one set of seeds and
// fails on the next. Every curve check therefore compares a figure (a rate, a mean of rates or a
// difference of them) with its bound and allows a margin: the check fails only when the figure
// passes its bound by more than
//
//     margin = z * standard error of the figure.
//
// The standard error of one rate of k in n games is sqrt(p (1 - p) / n), with p = (k + 1) / (n + 2)
// so that a rate of 0 or 1 still has a noise of about 1/n; a mean of m rates has the variance
// sum(variances) / m^2, and a difference of two independent figures the sum of their variances.
// z is widened for the number of comparisons one check makes on one table (Bonferroni): with
// N comparisons each is made one-sided at FAMILY_ALPHA / N, so a level that sits on every one of
// its bounds fails a check by chance at most FAMILY_ALPHA of the time. A claim that must hold by
// more than the noise (the final battle is lost most) is the same with the sign turned: the figure
// must pass its bound by more than the margin.
constexpr double FAMILY_ALPHA = 0.05;

struct Estimate {
    double value = 0;
    double variance = 0;

    double standardError() const { return std::sqrt(variance); }
};

Estimate rateOf(int count, int games) {
    const double smoothed = (count + 1.0) / (games + 2.0);
    return {static_cast<double>(count) / games, smoothed * (1 - smoothed) / games};
}

Estimate meanOf(const std::vector<Estimate>& rates) {
    Estimate mean;
    for (const auto& rate : rates) {
        mean.value += rate.value;
        mean.variance += rate.variance;
    }
    const double m = static_cast<double>(rates.size());
    return {mean.value / m, mean.variance / (m * m)};
}

Estimate difference(const Estimate& a, const Estimate& b) { return {a.value - b.value, a.variance + b.variance}; }

Estimate magnitude(const Estimate& e) { return {std::abs(e.value), e.variance}; }

// The z of the standard normal law with P(Z > z) = FAMILY_ALPHA / comparisons, by bisection on erfc.
double bonferroniZ(int comparisons) {
    const double tail = FAMILY_ALPHA / std::max(comparisons, 1);
    double low = 0, high = 40;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (0.5 * std::erfc(mid / std::sqrt(2.0)) > tail ? low : high) = mid;
    }
    return (low + high) / 2;
}

// One family of comparisons made on one table; its problems once all are known, since the
// margin depends on how many there are.
class NoiseChecks {
public:
    // The figure may pass its bound upward by no more than the margin.
    void atMost(std::string what, Estimate figure, double bound) { checks_.push_back({std::move(what), figure, bound, Way::AtMost}); }
    // The figure may pass its bound downward by no more than the margin.
    void atLeast(std::string what, Estimate figure, double bound) { checks_.push_back({std::move(what), figure, bound, Way::AtLeast}); }
    // The figure must lie above its bound by more than the margin.
    void clearlyAbove(std::string what, Estimate figure, double bound) {
        checks_.push_back({std::move(what), figure, bound, Way::ClearlyAbove});
    }

    int comparisons() const { return static_cast<int>(checks_.size()); }

    std::vector<std::string> problems() const {
        const double z = bonferroniZ(comparisons());
        std::vector<std::string> found;
        for (const auto& check : checks_) {
            const double margin = z * check.figure.standardError();
            const double past = check.way == Way::AtLeast ? check.bound - check.figure.value : check.figure.value - check.bound;
            const bool broken = check.way == Way::ClearlyAbove ? past <= margin : past > margin;
            if (!broken) continue;
            std::ostringstream text;
            text.precision(4);
            text << check.what << ": " << check.figure.value
                 << (check.way == Way::AtMost        ? " passes its bound of at most "
                     : check.way == Way::AtLeast     ? " passes its bound of at least "
                                                     : " is not above its bound of ")
                 << check.bound << " by more than the margin " << margin << " (z " << z << " for " << comparisons() << " comparisons x standard error "
                 << check.figure.standardError() << ")";
            found.push_back(text.str());
        }
        return found;
    }

private:
    enum class Way { AtMost, AtLeast, ClearlyAbove };
    struct Check {
        std::string what;
        Estimate figure;
        double bound;
        Way way;
    };
    std::vector<Check> checks_;
};

void expectNoProblems(const NoiseChecks& checks) {
    for (const auto& problem : checks.problems()) ADD_FAILURE() << problem;
}

TEST(CampaignCurveNoise, TheMarginGrowsWithTheNoiseAndTheNumberOfComparisons) {
    // One comparison: the one-sided 5 % point of the normal law; a hundred: the 0.05 % point.
    EXPECT_NEAR(bonferroniZ(1), 1.6449, 1e-3);
    EXPECT_NEAR(bonferroniZ(100), 3.2905, 1e-3);
    // 800 of 1000 against 1000 of 1000: the difference's standard error is that of the two rates.
    const Estimate step = difference(rateOf(1000, 1000), rateOf(800, 1000));
    EXPECT_NEAR(step.value, 0.2, 1e-12);
    EXPECT_NEAR(step.standardError(), std::sqrt(0.8 * 0.2 / 1000 + (1.0 / 1002) * (1001.0 / 1002) / 1000), 1e-4);
    // A mean of four equal rates has half the standard error of one.
    EXPECT_NEAR(meanOf({rateOf(500, 1000), rateOf(500, 1000), rateOf(500, 1000), rateOf(500, 1000)}).standardError(),
                rateOf(500, 1000).standardError() / 2, 1e-12);
}

TEST(CampaignCurveNoise, ABoundIsBrokenOnlyByMoreThanTheMarginAndTheMessageSaysBy) {
    const Estimate rate = rateOf(500, 1000); // standard error about 0.0158
    const double z = bonferroniZ(1);
    struct Case {
        double bound;
        bool atMostBroken, atLeastBroken, clearlyAboveBroken;
    };
    const Case cases[] = {
        {0.5, false, false, true},                                  // on the bound: within the noise
        {0.5 - 0.9 * z * rate.standardError(), false, false, true}, // just inside the margin
        {0.5 - 1.1 * z * rate.standardError(), true, false, false}, // past it
        {0.5 + 1.1 * z * rate.standardError(), false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        NoiseChecks most, least, above;
        most.atMost("rate", rate, c.bound);
        least.atLeast("rate", rate, c.bound);
        above.clearlyAbove("rate", rate, c.bound);
        EXPECT_EQ(!most.problems().empty(), c.atMostBroken);
        EXPECT_EQ(!least.problems().empty(), c.atLeastBroken);
        EXPECT_EQ(!above.problems().empty(), c.clearlyAboveBroken);
    }
    // The same figure among twenty comparisons is allowed a wider margin.
    NoiseChecks many;
    for (int i = 0; i < 20; ++i) many.atMost("rate " + std::to_string(i), rate, 0.5 - 1.1 * z * rate.standardError());
    EXPECT_TRUE(many.problems().empty());
    // The message gives the figure, the bound and the margin.
    NoiseChecks one;
    one.atMost("5-2 after 5-1", rateOf(300, 1000), 0.2);
    const auto problems = one.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr("5-2 after 5-1: 0.3 passes its bound of at most 0.2 by more than the margin 0.02"))
        << problems[0];
}

bool isBattle(const std::string& name) {
    const auto place = tessaria6::levels::placeOfFile(name + ".json");
    return Level::get(place.chapter, place.sublevel).getKind() == LevelKind::Floaters;
}

std::string nameOf(const std::pair<int, int>& place) {
    return std::to_string(place.first) + "-" + std::to_string(place.second);
}

TEST(CampaignCurve, TheStoredWinRatesClimbGentlyWithChapterOneTheEasiest) {
    constexpr double LEAST_RATE = 0.05;
    constexpr double LARGEST_STEP = 0.2;
    for (const auto& table : RATE_TABLES) {
        SCOPED_TRACE(table);
        std::map<std::pair<int, int>, Estimate> rates;
        for (const auto& [key, row] : storedRates(table)) {
            if (key.second != "turk") continue;
            const auto place = tessaria6::levels::placeOfFile(key.first + ".json");
            // A battle is won against its column, not the board's goals: it has a curve of its
            // own, and this one is drawn through the board levels alone.
            if (!isBattle(key.first)) rates[{place.chapter, place.sublevel}] = rateOf(row.won, row.games);
        }
        ASSERT_FALSE(rates.empty());
        NoiseChecks floors, steps, easiest, climb;
        std::map<int, std::vector<Estimate>> chapters;
        const std::pair<const std::pair<int, int>, Estimate>* previous = nullptr;
        for (const auto& entry : rates) {
            const auto& [place, rate] = entry;
            floors.atLeast(nameOf(place) + "'s win rate", rate, LEAST_RATE);
            // Across chapters still being authored elsewhere the levels between are missing: no
            // step to measure there.
            if (previous && place.first - previous->first.first <= 1)
                steps.atMost("the step from " + nameOf(previous->first) + " to " + nameOf(place),
                             magnitude(difference(rate, previous->second)), LARGEST_STEP);
            previous = &entry;
            chapters[place.first].push_back(rate);
        }
        const Estimate first = meanOf(chapters.at(1));
        std::optional<std::pair<int, Estimate>> before;
        for (const auto& [chapter, levels] : chapters) {
            const Estimate mean = meanOf(levels);
            if (chapter != 1)
                easiest.atMost("chapter " + std::to_string(chapter) + "'s mean above chapter 1's", difference(mean, first), 0);
            // No chapter is easier on the whole than the one before it.
            if (before)
                climb.atMost("chapter " + std::to_string(chapter) + "'s mean above chapter " + std::to_string(before->first) + "'s",
                             difference(mean, before->second), 0);
            before = std::pair(chapter, mean);
        }
        for (const auto* checks : {&floors, &steps, &easiest, &climb}) expectNoProblems(*checks);
    }
}

// The battles draw a curve of their own: the first chapters' columns teach the battle and nearly
// always fall; from the desert on the board's hazards and harder columns press more chapter by
// chapter, and the last battles are lost more often than won, yet every battle is won at least
// three times in ten. No chapter's mean rises above the one before it. The final battle is the
// one the turk loses most often, by more than the noise.
TEST(CampaignCurve, TheStoredBattleRatesFallAlongTheCampaignYetStayWinnable) {
    constexpr double FLOOR = 0.3;
    const std::string FINAL = "13-10";
    for (const auto& table : RATE_TABLES) {
        SCOPED_TRACE(table);
        std::map<int, std::vector<Estimate>> chapters;
        std::map<std::string, Estimate> losses;
        NoiseChecks floors, fall, marks, hardest;
        for (const auto& [key, row] : storedRates(table)) {
            if (key.second != "turk" || !isBattle(key.first)) continue;
            const auto place = tessaria6::levels::placeOfFile(key.first + ".json");
            const Estimate won = rateOf(row.won, row.games);
            floors.atLeast(key.first + "'s win rate", won, FLOOR);
            chapters[place.chapter].push_back(won);
            losses[key.first] = rateOf(row.lost, row.games);
        }
        ASSERT_EQ(chapters.size(), 13u) << "every chapter has a battle";
        std::map<int, Estimate> mean;
        for (const auto& [chapter, rates] : chapters) mean[chapter] = meanOf(rates);
        for (auto it = std::next(mean.begin()); it != mean.end(); ++it)
            fall.atMost("chapter " + std::to_string(it->first) + "'s battle mean above chapter " +
                            std::to_string(std::prev(it)->first) + "'s",
                        difference(it->second, std::prev(it)->second), 0);
        marks.atLeast("chapter 1's battle mean (the first battles teach the column)", mean.at(1), 0.95);
        marks.atMost("chapter 5's battle mean (the desert presses harder than the first chapters)", mean.at(5), 0.95);
        marks.atMost("chapter 13's battle mean (the last battle is lost more often than won)", mean.at(13), 0.5);
        marks.atMost("chapter 13's battle mean less chapter 5's", difference(mean.at(13), mean.at(5)), -0.3);
        ASSERT_TRUE(losses.count(FINAL));
        for (const auto& [name, rate] : losses)
            if (name != FINAL)
                hardest.clearlyAbove(FINAL + "'s losses less " + name + "'s", difference(losses.at(FINAL), rate), 0);
        for (const auto* checks : {&floors, &fall, &marks, &hardest}) expectNoProblems(*checks);
    }
}

// Every level's games end: a board that neither player can finish or lose leaves its player
// grinding, so no more than one game in a hundred of either player is still open after 200 turns.
TEST(CampaignCurve, NearlyEveryStoredGameEndsWithinTwoHundredTurns) {
    constexpr double MOST_LATE = 0.01;
    for (const auto& table : RATE_TABLES) {
        SCOPED_TRACE(table);
        NoiseChecks late;
        for (const auto& [key, row] : storedRates(table))
            late.atMost(key.first + ": the " + key.second + "'s games still open after " + std::to_string(LATE_TURNS) +
                            " turns (" + std::to_string(row.late) + " of " + std::to_string(row.games) + ", " +
                            std::to_string(row.open) + " at the cap of " + std::to_string(row.cap) + ")",
                        rateOf(row.late, row.games), MOST_LATE);
        EXPECT_EQ(late.comparisons(), 2 * static_cast<int>(campaign::levelFiles().size()));
        expectNoProblems(late);
    }
}

// A game still open at the cap is one the board let go on for ever (a column left with a lone
// healer, a mark the player never came back to): no stored game of any level is.
TEST(CampaignCurve, NoStoredGameIsStillOpenAtTheTurnCap) {
    for (const auto& table : RATE_TABLES) {
        SCOPED_TRACE(table);
        for (const auto& [key, row] : storedRates(table))
            EXPECT_EQ(row.open, 0) << key.first << ": " << row.open << " of the " << key.second << "'s " << row.games
                                   << " games open at the cap of " << row.cap << " turns";
    }
}

} // namespace
