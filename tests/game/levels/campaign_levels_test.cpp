// The shipped campaign level files against the campaign tables and the rules every level keeps:
// each file builds, as first played and as replayed; its stars, keys and doors lie at their table
// cells on visible cells; key and door levels carry nothing that moves tokens; goals fit the
// chains; and the rules come one at a time, each introduced with its tip, as the plan says.

#include "CampaignFiles.h"

#include "game/levels/HeadlessLevel.h"
#include "game/levels/OwnedTokens.h"
#include "game/campaign/Level.h"
#include "game/campaign/Star.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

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

TEST(CampaignLevels, ColourGoalsAskForColoursTheChainsDeal) {
    for (const auto& file : campaign::levelFiles()) {
        SCOPED_TRACE(file.name);
        const LevelQyr level = read(file);
        const auto type = dealtChains(level);
        const auto colours = type.getAvailableScaleKinds();
        for (const auto& goal : level.goals) {
            if (goal->getScaleKind() == tessaria::boards::ScaleKind::ANY) continue;
            EXPECT_NE(std::find(colours.begin(), colours.end(), goal->getScaleKind()), colours.end())
                << goal->getScaleKind().name() << " is not dealt by " << type.name();
        }
    }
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

// ---- the difficulty curve, as the stored table of how the automatic players' games end

// How 200 games of a level ended for one player, each played to a win or a loss or a cap of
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

    double winRate() const { return static_cast<double>(won) / games; }
    double lossRate() const { return static_cast<double>(lost) / games; }
};
constexpr int RATE_GAMES = 200;
constexpr int LEAST_CAP = 500;
constexpr int LATE_TURNS = 200;
const std::array<std::string, 2> PLAYERS{"turk", "random"};

// The stored table by level name and player; every shipped level has both rows, and a table
// recorded under a short cap or with counts that do not add up fails here.
std::map<std::pair<std::string, std::string>, Rates> storedRates() {
    std::map<std::pair<std::string, std::string>, Rates> table;
    for (const auto& fields : campaign::fixtureLines(campaign::fixturesDir() / "campaign" / "rates.txt")) {
        const std::string where = fields.at(0) + " (" + fields.at(1) + ")";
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
        EXPECT_TRUE(table.emplace(std::pair(fields[0], fields[1]), rates).second) << where << " appears twice";
    }
    for (const auto& file : campaign::levelFiles())
        for (const std::string& player : PLAYERS)
            EXPECT_TRUE(table.count({file.name, player})) << file.name << " has no rates for the " << player;
    return table;
}

bool isBattle(const std::string& name) {
    const auto place = tessaria6::levels::placeOfFile(name + ".json");
    return Level::get(place.chapter, place.sublevel).getKind() == LevelKind::Floaters;
}

TEST(CampaignCurve, TheStoredWinRatesClimbGentlyWithChapterOneTheEasiest) {
    std::map<std::pair<int, int>, double> rates;
    for (const auto& [key, row] : storedRates()) {
        if (key.second != "turk") continue;
        const auto place = tessaria6::levels::placeOfFile(key.first + ".json");
        // A battle is won against its column, not the board's goals: it has a curve of its own,
        // and this one is drawn through the board levels alone.
        if (!isBattle(key.first)) rates[{place.chapter, place.sublevel}] = row.winRate();
    }
    ASSERT_FALSE(rates.empty());
    std::map<int, std::pair<double, int>> chapters;
    const double* previous = nullptr;
    int previousChapter = 0;
    for (const auto& [place, rate] : rates) {
        const std::string name = std::to_string(place.first) + "-" + std::to_string(place.second);
        EXPECT_GE(rate, 0.05) << name << " is nearly never won";
        // Across chapters still being authored elsewhere the levels between are missing: no step
        // to measure there.
        if (previous && place.first - previousChapter <= 1) {
            EXPECT_LE(std::abs(rate - *previous), 0.2 + 1e-9)
                << name << " jumps from the level before it: " << *previous << " to " << rate;
        }
        previous = &rate;
        previousChapter = place.first;
        chapters[place.first].first += rate;
        ++chapters[place.first].second;
    }
    const double first = chapters.at(1).first / chapters.at(1).second;
    for (const auto& [chapter, sum] : chapters)
        EXPECT_GE(first, sum.first / sum.second) << "chapter " << chapter << " is easier than chapter 1";
    // No chapter is easier on the whole than the one before it.
    double before = first;
    for (const auto& [chapter, sum] : chapters) {
        const double mean = sum.first / sum.second;
        EXPECT_LE(mean, before + 1e-9) << "chapter " << chapter << " is easier than the chapter before it: " << before
                                       << " then " << mean;
        before = mean;
    }
}

// The battles draw a curve of their own: the first chapters' columns teach the battle and nearly
// always fall; from the desert on the board's hazards and harder columns press more chapter by
// chapter, and the last battles are lost more often than won, yet every battle is won at least
// three times in ten. A chapter's mean may rise above the one before it by no more than the
// table's sampling noise. The final battle is the one the turk loses most often.
TEST(CampaignCurve, TheStoredBattleRatesFallAlongTheCampaignYetStayWinnable) {
    constexpr double FLOOR = 0.3;
    constexpr double NOISE = 0.03;
    const std::string FINAL = "13-10";
    std::map<int, std::pair<double, int>> chapters;
    std::map<std::string, double> losses;
    for (const auto& [key, row] : storedRates()) {
        if (key.second != "turk" || !isBattle(key.first)) continue;
        const auto place = tessaria6::levels::placeOfFile(key.first + ".json");
        EXPECT_GE(row.winRate(), FLOOR) << key.first << " is won less than three times in ten";
        chapters[place.chapter].first += row.winRate();
        ++chapters[place.chapter].second;
        losses[key.first] = row.lossRate();
    }
    ASSERT_EQ(chapters.size(), 13u) << "every chapter has a battle";
    std::map<int, double> mean;
    for (const auto& [chapter, sum] : chapters) mean[chapter] = sum.first / sum.second;
    double before = mean.at(1);
    for (const auto& [chapter, rate] : mean) {
        EXPECT_LE(rate, before + NOISE) << "chapter " << chapter << "'s battles are easier than the chapter before: "
                                        << before << " then " << rate;
        before = rate;
    }
    EXPECT_GE(mean.at(1), 0.95) << "the first battles teach the column";
    EXPECT_LE(mean.at(5), 0.95) << "the desert's battles press harder than the first chapters'";
    EXPECT_LE(mean.at(13), 0.5) << "the last battle is lost more often than won";
    EXPECT_LE(mean.at(13), mean.at(5) - 0.3);
    ASSERT_TRUE(losses.count(FINAL));
    for (const auto& [name, rate] : losses)
        if (name != FINAL)
            EXPECT_GT(losses.at(FINAL), rate) << name << " is lost as often as the final battle or more: " << rate
                                              << " against " << losses.at(FINAL);
}

// Every level's games end: a board that neither player can finish or lose leaves its player
// grinding, so no more than one game in a hundred of either player is still open after 200 turns.
TEST(CampaignCurve, NearlyEveryStoredGameEndsWithinTwoHundredTurns) {
    constexpr double MOST_LATE = 0.01;
    for (const auto& [key, row] : storedRates()) {
        EXPECT_LE(static_cast<double>(row.late) / row.games, MOST_LATE + 1e-9)
            << key.first << ": " << row.late << " of the " << key.second << "'s " << row.games
            << " games are still open after " << LATE_TURNS << " turns (" << row.open << " at the cap of " << row.cap
            << ")";
    }
}

} // namespace
