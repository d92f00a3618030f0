// The level's models from its record: sizes and cell lists, campaign tokens, implied goals, the
// play chain by feed and shape, and the refusals that name the level file.

#include "LevelFixtures.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LuckyGolden.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "series/boards/GoalGenericCollect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using tessaria::boards::Goal;
using tessaria::boards::Hexagon;
using tessaria::boards::PlayChainDescription;
using tessaria::boards::ScaleKind;
using tessaria::boards::Trigger;
using tessaria6::levels::HeadlessLevel;
using tessaria6::levels::LuckyGolden;

namespace {

// One fixed seed keeps each board the same from run to run. A test that needs several boards, or
// compares two built alike, passes seeds of its own.
constexpr std::uint64_t BUILDER_SEED = 9;

// The error's text, or empty when the level builds.
std::string refusal(const tessaria6::LevelQyr& record, tessaria6::levels::LevelPlace place = {}) {
    // Building the level is the whole check, since the constructor runs the builder and throws on
    // a record it refuses. Only platform::Error counts as a refusal; an exception of another kind
    // escapes and fails the calling test. The file name passed here is the one the tests look for
    // in the message.
    try {
        HeadlessLevel level(record, "levels/broken.json", place, BUILDER_SEED);
    } catch (const platform::Error& error) {
        return error.what();
    }
    // Reached only when nothing was thrown, so comparing the result with "" asserts that the
    // record builds.
    return {};
}

} // namespace

TEST(LevelBuilder, RefusesBoardsOutOfBoundsNamingTheFile) {
    // The sizes cover zero, a negative and one past the limit, mostly with the other side valid,
    // so that rows and columns are each seen to be checked. The first pair is spelled out because
    // the list's element type is deduced from it; the bare braces after it convert to that type.
    for (const auto& [rows, cols] : {std::pair{0, 0}, {0, 5}, {5, 0}, {-3, 4}, {65, 4}, {4, 65}}) {
        const std::string error = refusal(fixtures::emptyLevel(rows, cols));
        EXPECT_THAT(error, ::testing::HasSubstr("levels/broken.json")) << rows << " x " << cols;
        EXPECT_THAT(error, ::testing::HasSubstr("rows")) << error;
    }
    // The largest size allowed: 64 passes where 65 was refused on either side.
    EXPECT_EQ(refusal(fixtures::emptyLevel(64, 64)), "");
}

// Cells stand on every other place of a row: hiding all but a place between them leaves a board
// with nothing to play or to show.
TEST(LevelBuilder, ABoardWithEveryCellHiddenIsRefusedNamingTheFile) {
    // A 2 by 2 board has just two cells, (0, 0) and (1, 1), because a cell's row and column are
    // both even or both odd. Hiding these two hides everything.
    tessaria6::LevelQyr record = fixtures::emptyLevel(2, 2);
    record.hidden.add(0, 0);
    record.hidden.add(1, 1);
    const std::string error = refusal(record);
    EXPECT_THAT(error, ::testing::HasSubstr("levels/broken.json: every cell of the board is hidden")) << error;
    // With the list emptied and only (1, 1) hidden again, (0, 0) stays in view and the level
    // builds: one visible cell is enough.
    record.hidden = {};
    record.hidden.add(1, 1);
    EXPECT_EQ(refusal(record), "");
}

TEST(LevelBuilder, CampaignTokensWithoutATableEntryAreABrokenLevelFile) {
    tessaria6::LevelQyr star = fixtures::emptyLevel();
    star.triggers.add(2, 2, Trigger::STAR);
    // Chapter 1 level 1 hides no star.
    EXPECT_THAT(std::string(refusal(star, {1, 1})), ::testing::HasSubstr("star"));
    // The same record builds as chapter 2 level 5, so it is the level's place that decides whether
    // its star has a table entry.
    EXPECT_EQ(refusal(star, {2, 5}), "");

    tessaria6::LevelQyr key = fixtures::emptyLevel();
    key.hiddenTriggers.add(3, 1, Trigger::KEY);
    EXPECT_THAT(std::string(refusal(key, {2, 1})), ::testing::HasSubstr("key"));
    // The level stays the same and only the key's cell moves, from (3, 1) to (5, 1). One is
    // refused and the other builds, so a key must match the table by its cell as well as by its
    // level.
    key.hiddenTriggers = {};
    key.hiddenTriggers.add(5, 1, Trigger::KEY);
    EXPECT_EQ(refusal(key, {2, 1}), "");

    tessaria6::LevelQyr door = fixtures::emptyLevel();
    door.triggers.add(0, 0, Trigger::LOCKED_DOOR);
    EXPECT_THAT(std::string(refusal(door, {1, 1})), ::testing::HasSubstr("locked door"));
}

TEST(LevelBuilder, CollectedStarsKeysAndDoorsAreNotPlaced) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.triggers.add(2, 2, Trigger::STAR);
    record.hiddenTriggers.add(4, 2, Trigger::STAR);
    // The star of this very level, handed over below as already collected. The braces there give
    // the stars, keys and doors in that order; the last two are left empty.
    const std::vector<tessaria6::scenes::Star> stars{tessaria6::scenes::Star::get(2, 5)};
    HeadlessLevel level(record, "fixture", {2, 5}, BUILDER_SEED, {stars, {}, {}});
    // A collected star leaves a plain cell behind, whether it lay in view at (2, 2) or hidden at
    // (4, 2).
    EXPECT_EQ(level.board().getHexagon(2, 2)->getTrigger(), Trigger::DEFAULT);
    EXPECT_EQ(level.board().getHexagon(4, 2)->getHiddenTrigger(), Trigger::DEFAULT);
    // The control: the same record and seed with nothing collected places both stars, so their
    // absence above comes from the collected list alone.
    HeadlessLevel fresh(record, "fixture", {2, 5}, BUILDER_SEED);
    EXPECT_EQ(fresh.board().getHexagon(2, 2)->getTrigger(), Trigger::STAR);
    EXPECT_EQ(fresh.board().getHexagon(4, 2)->getHiddenTrigger(), Trigger::STAR);
}

TEST(LevelBuilder, CellListsOfTheWrongKindAreRefusedAndPositionsWithoutACellSkipped) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // A trigger in a list that should hold scale kinds is an error in the file, and the whole
    // level is refused for it.
    record.initialScaleSet.add(0, 0, Trigger::BOMB);
    EXPECT_THAT(std::string(refusal(record)), ::testing::HasSubstr("initial scale"));

    tessaria6::LevelQyr skipped = fixtures::emptyLevel();
    // Two positions have no cell: (1, 0) mixes an odd row with an even column, and (40, 2) lies
    // past the last row. They are passed over without an error, and the entry after them is still
    // placed.
    skipped.initialScaleSet.add(1, 0, ScaleKind::RED).add(40, 2, ScaleKind::RED).add(2, 2, ScaleKind::BLUE);
    HeadlessLevel level(skipped, "fixture", {}, BUILDER_SEED);
    EXPECT_EQ(level.board().getHexagon(2, 2)->getScaleKind(), ScaleKind::BLUE);
}

TEST(LevelBuilder, TokensImplyTheirGoalsAfterTheRecordsInTableOrder) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // Three capture tokens over one red and two blue scales give two goals, one for each colour,
    // with the number of its cells as the required count: blue 2, red 1.
    record.triggers.add(0, 0, Trigger::CAPTURE_GOAL).add(2, 0, Trigger::CAPTURE_GOAL).add(4, 0, Trigger::CAPTURE_GOAL);
    record.initialScaleSet.add(0, 0, ScaleKind::RED).add(2, 0, ScaleKind::BLUE).add(4, 0, ScaleKind::BLUE);
    // Added as rock, cover, minion, yet the goals come out as cover, rock, the captures, then
    // minion. The order of the goals therefore does not follow the order of the tokens in the
    // record.
    record.triggers.add(1, 1, Trigger::ROCK_GOAL).add(3, 1, Trigger::COVER_GOAL).add(5, 1, Trigger::COLORED_MINION_GOAL);
    HeadlessLevel level(record, "fixture", {}, BUILDER_SEED);
    const auto& goals = level.models().target.getGoals();
    // The fixture's own collect goal, one each for cover, rock and minion, and two for the
    // captures: 1 + 3 + 2 = 6. The size is asserted first because the lines below index into the
    // list.
    ASSERT_EQ(goals.size(), 6u);
    EXPECT_EQ(goals[0]->getKind(), Goal::Kind::COLLECT);
    EXPECT_EQ(goals[1]->getKind(), Goal::Kind::COVER);
    EXPECT_EQ(goals[2]->getKind(), Goal::Kind::ROCK);
    EXPECT_EQ(goals[3]->getKind(), Goal::Kind::CAPTURE);
    EXPECT_EQ(goals[3]->getScaleKind(), ScaleKind::BLUE);
    EXPECT_EQ(goals[3]->getRequiredScaleCount(), 2);
    EXPECT_EQ(goals[4]->getScaleKind(), ScaleKind::RED);
    EXPECT_EQ(goals[5]->getKind(), Goal::Kind::COLORED_MINION);
    // The rock and minion cells react to what happens beside them, while the cover cell does not.
    EXPECT_TRUE(level.board().getHexagon(1, 1)->isPeripherySensible());
    EXPECT_TRUE(level.board().getHexagon(5, 1)->isPeripherySensible());
    EXPECT_FALSE(level.board().getHexagon(3, 1)->isPeripherySensible());
}

TEST(LevelBuilder, ACaptureTokenWithoutAnOpeningScaleUnderItIsRefusedNamingItsCell) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // Only the token at (4, 2) lacks a scale. The one at (0, 0) has its red, and the message must
    // not name it.
    record.triggers.add(0, 0, Trigger::CAPTURE_GOAL).add(4, 2, Trigger::CAPTURE_GOAL);
    record.initialScaleSet.add(0, 0, ScaleKind::RED);
    const std::string error = refusal(record);
    EXPECT_THAT(error, ::testing::HasSubstr("levels/broken.json")) << error;
    EXPECT_THAT(error, ::testing::HasSubstr("capture token at row 4, column 2")) << error;
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("row 0, column 0"))) << error;
    // With its scale it builds, and a token at a position without a cell is skipped as before.
    record.initialScaleSet.add(4, 2, ScaleKind::BLUE);
    record.triggers.add(40, 2, Trigger::CAPTURE_GOAL);
    EXPECT_EQ(refusal(record), "");
}

TEST(LevelBuilder, ANegativeRequiredCountIsRefusedNamingTheFileAndTheField) {
    // At the boundary and on both sides of it: -1 is refused, 0 and 1 build.
    for (const int required : {-5, -1, 0, 1}) {
        SCOPED_TRACE(required);
        tessaria6::LevelQyr record = fixtures::emptyLevel();
        // The fixture already holds one goal and the message counts from one, so the goal added
        // here is reported as goal 2. A fresh record in each round keeps that number the same.
        record.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::RED, required));
        const std::string error = refusal(record);
        if (required >= 0) {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_THAT(error, ::testing::HasSubstr("levels/broken.json"));
        EXPECT_THAT(error, ::testing::HasSubstr("goal 2 has the requiredCount " + std::to_string(required)));
    }
    // A goal without fields asks for no cell: it is reached at once.
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>());
    HeadlessLevel level(record, "fixture", {}, BUILDER_SEED);
    const auto& goals = level.models().target.getGoals();
    // The added goal stands second, after the fixture's own, hence index 1 below.
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[1]->getRequiredScaleCount(), 0);
    EXPECT_TRUE(goals[1]->reached());
}

TEST(LevelBuilder, ARecordWithoutAChainDescriptionDealsRandomChainsOfThree) {
    // The defaults that a record gets when it says nothing about its chain; other tests here rely
    // on them by leaving the description out.
    HeadlessLevel level(fixtures::emptyLevel(), "fixture", {}, BUILDER_SEED);
    EXPECT_EQ(level.playChain().getChainSize(), 3);
    EXPECT_EQ(level.models().description.getFeed(), PlayChainDescription::Feed::RANDOM);
    EXPECT_FALSE(level.models().hasMorphology());
}

TEST(LevelBuilder, SpecialPlayModesNeedSixColoursAndGetTheirRules) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.playMode = tessaria::boards::PlayMode::SWAP;
    // The default chain does not draw from six colours, so the swap mode is refused until the
    // record names one that does.
    EXPECT_THAT(std::string(refusal(record)), ::testing::HasSubstr("six colours"));
    record.playChainDescription =
        PlayChainDescription(PlayChainDescription::Type::PLAYCHAIN_4_FROM_6, PlayChainDescription::Feed::RANDOM);
    record.tags.push_back("fill:80;3;3;skull;force");
    HeadlessLevel level(record, "fixture", {}, BUILDER_SEED);
    // Asserted rather than expected, because the lines below go through this pointer.
    ASSERT_NE(level.models().specialClickMode, nullptr);
    // The controller must use the same object that the models hold, not a second one, so the
    // addresses are compared.
    EXPECT_EQ(level.mainVM().getSpecialClickMode(), level.models().specialClickMode.get());
    EXPECT_EQ(level.models().specialClickMode->getKind(), tessaria::controllers::SpecialClickMode::Kind::SWAP);
    EXPECT_TRUE(level.host().playChainHidden);
    // The fill tag filled the board, put three skulls on it with their goal, and left a swap to make.
    EXPECT_GE(level.models().specialClickMode->getFillPercentage(), 0.7f);
    EXPECT_EQ(tessaria::boards::GoalGenericCollect::getGoalCount(level.board(), Trigger::SKULL_GOAL), 3);
    // The tag's goal is appended after the goals the record already had, which is why it is looked
    // for at the back.
    EXPECT_EQ(level.models().target.getGoals().back()->getKind(), Goal::Kind::SKULL);
    EXPECT_TRUE(level.models().specialClickMode->allowsSpecialClickCombination(level.board()));
}

TEST(LevelBuilder, TheSameLevelAndSeedBuildTheSameBoard) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.hiddenTriggers.add(0, 0, Trigger::LUCKY_GOLDEN);
    // The golden is put on a cell drawn from the level's random source. The two levels have
    // separate boards, so their cells are compared by text and not by pointer.
    HeadlessLevel a(record, "fixture", {}, 3), b(record, "fixture", {}, 3);
    EXPECT_EQ(LuckyGolden::find(a.board())->toString(), LuckyGolden::find(b.board())->toString());
}

// ---- lucky golden

TEST(LuckyGolden, TheShuffleHidesItOnAFreeCellAndTheBagsTakeOnlyFreeCells) {
    // The eight cells are (0, 0), (0, 2), (1, 1), (1, 3), (2, 0), (2, 2), (3, 1) and (3, 3). The
    // shuffle may pick from four of them: (0, 2), (1, 3), (2, 2) and (3, 3).
    tessaria6::LevelQyr record = fixtures::emptyLevel(4, 4);
    // Eight cells; the golden lies visible on one, three others are taken, hold a token or are hidden.
    record.triggers.add(0, 0, Trigger::LUCKY_GOLDEN).add(2, 0, Trigger::BLOCK);
    record.initialScaleSet.add(1, 1, ScaleKind::RED);
    record.hidden.add(3, 1);
    std::set<std::string> places;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        HeadlessLevel level(record, "fixture", {}, seed);
        Hexagon* golden = LuckyGolden::find(level.board());
        ASSERT_NE(golden, nullptr);
        // The shuffle moves the golden from the visible trigger to the hidden one, so the cell
        // looks plain. It also never stays on the cell where the record put it.
        EXPECT_EQ(golden->getHiddenTrigger(), Trigger::LUCKY_GOLDEN);
        EXPECT_EQ(golden->getTrigger(), Trigger::DEFAULT);
        EXPECT_TRUE(golden != level.board().getHexagon(0, 0));
        EXPECT_FALSE(golden->isTaken());
        EXPECT_TRUE(golden->isVisible());
        // Kept as text because the cell belongs to a level that is gone at the end of the round.
        places.insert(golden->toString());
        // This changes the board by setting chests on it, so the golden's own checks come first
        // and each round builds a new level.
        const auto bags = LuckyGolden::addBags(level.board(), *golden, level.random());
        // Eight cells less the golden, the block, the red and the hidden one; (0, 0) is free again.
        EXPECT_EQ(bags.size(), 4u);
        for (const Hexagon* bag : bags) {
            EXPECT_EQ(bag->getTrigger(), Trigger::CHEST);
            EXPECT_NE(bag, golden);
        }
        EXPECT_EQ(level.board().getHexagon(2, 0)->getTrigger(), Trigger::BLOCK);
        EXPECT_EQ(level.board().getHexagon(1, 1)->getTrigger(), Trigger::DEFAULT);
    }
    // Twenty seeds must give at least two different places; a golden that ignored the seed would
    // give one.
    EXPECT_GT(places.size(), 1u);
}

TEST(LuckyGolden, SevenBagsAtMostAndTheGoldenStaysWhenNoCellIsFree) {
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    record.hiddenTriggers.add(0, 0, Trigger::LUCKY_GOLDEN);
    HeadlessLevel level(record, "fixture", {}, BUILDER_SEED);
    Hexagon* golden = LuckyGolden::find(level.board());
    // The board has more free cells than bags, so the count shows the upper limit and not a lack
    // of room.
    EXPECT_EQ(LuckyGolden::addBags(level.board(), *golden, level.random()).size(), 7u);

    // Of the two cells one holds the golden and the other a red scale. With nowhere to go, the
    // golden stays visible at (0, 0) and is not lost.
    tessaria6::LevelQyr alone = fixtures::emptyLevel(2, 2);
    alone.triggers.add(0, 0, Trigger::LUCKY_GOLDEN);
    alone.initialScaleSet.add(1, 1, ScaleKind::RED);
    HeadlessLevel single(alone, "fixture", {}, BUILDER_SEED);
    EXPECT_EQ(single.board().getHexagon(0, 0)->getTrigger(), Trigger::LUCKY_GOLDEN);
}

// ---- the board editor's level

namespace {

// Builds the models without a game around them. The order of the members matters: the context is
// made from the random source and the models from the context, so they must be declared in this
// order, which also destroys the models first.
struct EditionLevel {
    platform::Random random{BUILDER_SEED};
    tessaria::boards::BoardContext context{random};
    std::unique_ptr<tessaria6::levels::LevelModels> models;
    explicit EditionLevel(const tessaria6::LevelQyr& record, tessaria6::levels::LevelPlace place = {1, 1}) {
        models = tessaria6::levels::LevelBuilder::buildForEdition(record, "levels/1-1.json", place, context);
    }
};

} // namespace

TEST(LevelBuilder, TheEditionLevelHoldsTheRecordsCellsAloneAndSettlesByNothing) {
    using tessaria::boards::Stabilizer;
    // The record gathers things that play would refuse or act on: tokens without a table entry,
    // generators, tags, a gravity stabilizer and a special mode. The editor must still open it and
    // show its cells as written.
    tessaria6::LevelQyr record = fixtures::emptyLevel(8, 6);
    record.triggers.add(3, 3, Trigger::LUCKY_GOLDEN);
    record.triggers.add(2, 2, Trigger::STAR);          // no star of chapter 1 level 1 there
    record.hiddenTriggers.add(5, 1, Trigger::KEY);     // nor a key
    record.initialScaleSet.add(1, 1, ScaleKind::RED);
    record.restriction.add(4, 4, ScaleKind::BLUE);
    record.hidden.add(0, 0);
    record.nonPlayable.add(6, 4);
    record.generators = {tessaria::generators::GeneratorType::Coins, tessaria::generators::GeneratorType::Flood};
    record.tags = {"enemies:1;2", "gravity"};
    record.stabilizer = Stabilizer::Type::GRAVITY_UP;
    record.playMode = tessaria::boards::PlayMode::SWAP; // with a chain of four colours: no game, yet editable
    // A second place, with another chapter, must give the same result, so the edition level does
    // not depend on where it stands in the campaign.
    for (const tessaria6::levels::LevelPlace place : {tessaria6::levels::LevelPlace{1, 1}, {100, 1}}) {
        EditionLevel level(record, place);
        tessaria::boards::Board& board = *level.models->board;
        // A multiset, so that a token placed twice with the same text would still raise the count.
        // Three are expected, the golden, the star and the key: nothing dropped and nothing added.
        std::multiset<std::string> tokens;
        for (const Hexagon* cell : board.getAllHexagons()) {
            if (cell->getTrigger() != Trigger::DEFAULT) tokens.insert(cell->toString());
            if (cell->getHiddenTrigger() != Trigger::DEFAULT) tokens.insert("hidden " + cell->toString());
        }
        EXPECT_EQ(tokens.size(), 3u) << place.chapter;
        // The golden stays where the file puts it.
        EXPECT_EQ(board.getHexagon(3, 3)->getTrigger(), Trigger::LUCKY_GOLDEN);
        EXPECT_EQ(board.getHexagon(2, 2)->getTrigger(), Trigger::STAR);
        EXPECT_EQ(board.getHexagon(5, 1)->getHiddenTrigger(), Trigger::KEY);
        EXPECT_EQ(board.getHexagon(1, 1)->getScaleKind(), ScaleKind::RED);
        EXPECT_EQ(board.getHexagon(4, 4)->getRestriction(), ScaleKind::BLUE);
        EXPECT_FALSE(board.getHexagon(0, 0)->isVisible());
        EXPECT_FALSE(board.getHexagon(6, 4)->isPlayable());
        // The record lists two generators, yet neither the board nor the models receive any.
        EXPECT_TRUE(board.getGenerators().empty());
        EXPECT_TRUE(level.models->generators.empty());
        EXPECT_EQ(level.models->enemyFloaterSystem, nullptr) << place.chapter;
        EXPECT_EQ(level.models->specialClickMode, nullptr);
        EXPECT_FALSE(level.models->showGravitySwitch);
        // The record asks for gravity upwards, but the board gets the classic stabilizer. The
        // addresses are compared because the board refers to the context's own object.
        EXPECT_EQ(&board.getStabilizer(), &level.context.getStabilizer(Stabilizer::Type::CLASSIC));
    }
}

TEST(LevelBuilder, TheEditionLevelRefusesOnlyABadSizeAndDealsTheDefaultChainForOneItCannotDeal) {
    // A board that cannot be laid out is refused in the editor too. Reaching the line after the
    // constructor means nothing was thrown, and that is reported as a failure.
    for (const auto& [rows, cols] : {std::pair{0, 4}, {65, 4}, {4, 65}}) {
        try {
            EditionLevel level(fixtures::emptyLevel(rows, cols));
            ADD_FAILURE() << rows << " x " << cols << " was built";
        } catch (const platform::Error& error) {
            EXPECT_THAT(std::string(error.what()), ::testing::HasSubstr("levels/1-1.json")) << error.what();
        }
    }
    // The loops below keep the first pair of type and feed that reports a problem; once the record
    // has a description, later pairs are passed over.
    tessaria6::LevelQyr record = fixtures::emptyLevel();
    // A feed that does not divide into chains of the type's length.
    for (const auto type : PlayChainDescription::Type::values())
        for (const auto feed : PlayChainDescription::Feed::values())
            if (PlayChainDescription(type, feed).problem() && !record.playChainDescription)
                record.playChainDescription = PlayChainDescription(type, feed);
    // Without such a pair the rest of the test would prove nothing, so it stops here.
    ASSERT_TRUE(record.playChainDescription.has_value());
    {
        EditionLevel level(record);
        // The editor replaces the feed that cannot be dealt with a random one, while the same
        // record is still refused for play.
        EXPECT_EQ(level.models->description.getFeed(), PlayChainDescription::Feed::RANDOM);
        EXPECT_EQ(refusal(record).empty(), false);
    }
    // Back to the default chain, so that only the goals are tested from here on. The record now
    // has two goals, the fixture's and the green one, and the cover token implies a third: 2 + 1 =
    // 3.
    record.playChainDescription.reset();
    record.goals.push_back(std::make_unique<tessaria::boards::GoalCollect>(ScaleKind::GREEN, 7));
    record.triggers.add(1, 1, Trigger::COVER_GOAL);
    EditionLevel level(record);
    // The goal panel shows the record's goals and those its tokens imply, as in play.
    EXPECT_EQ(level.models->target.getGoals().size(), record.goals.size() + 1);
}
