// The game's routing: level names through interludes, chapter cards and level files, the other
// routing names, the menus' `next` tables, and the names a profile may continue at.

#include "framework/app/AppFixture.h"
#include "game/GameSceneGraph.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace apptest;
namespace fs = std::filesystem;
using tessaria6::GameSceneGraph;
using tessaria6::SceneArguments;
using tessaria6::SceneNames;

namespace {

struct Routing : ::testing::Test {
    HeadlessRun run;
    SceneArguments arguments;
    GameSceneGraph* graph = nullptr;
    tessaria6::User* anna = nullptr;

    void SetUp() override {
        run.config.userClass = tessaria6::User::userClass();
        auto owned = std::make_unique<GameSceneGraph>(run.listener, arguments);
        graph = owned.get();
        run.controllerWith(std::move(owned));
        for (const std::string name :
             {"mainmenu", "options", "players", "worldmap", "modeselection", "chapter", "colosseum2", "ending3",
              "storysofar", "boardeditor", "board1", "board2", "board5", "board7", "board14", "board100", "board",
              "story1", "story6", "story21"}) {
            run.write("scenes/" + name + ".json", "{}");
            run.registerScene(name);
            run.loadScene(name);
        }
        run.write("levels/1-2.json", "{ rows: 12 }");
        run.write("levels/2-1.json", "{ rows: 21 }");
        run.write("levels/5-1.json", "{ rows: 51 }");
        graph->setDefault(SceneNames::STORY_SO_FAR);
        run.users().createPlayer("Anna");
        run.users().setActiveUser("Anna");
        anna = tessaria6::User::of(run.users().getActiveUser());
    }
    // Routes a name and lets the switch finish; the name of the scene shown.
    std::string route(std::string_view name) {
        run.log.clear();
        graph->gotoScene(name);
        return settle();
    }
    std::string next(int code) {
        run.log.clear();
        graph->next(code);
        return settle();
    }
    std::string settle() {
        for (int i = 0; i < 600 && run.hub->getScenes().isSwitching(); ++i) run.frame();
        return run.stack().empty() ? "" : SceneNames::nameOf(run.stack().back());
    }
    bool entered(const std::string& name) const {
        return std::find(run.log.begin(), run.log.end(), name + " onInit") != run.log.end();
    }
};

} // namespace

TEST_F(Routing, ALevelWithAnUnseenInterludeOpensTheStoryFirst) {
    EXPECT_EQ(route("board1-2"), "story1");
    EXPECT_EQ(arguments.story.ID, 1);
    EXPECT_EQ(arguments.story.AT_END_GOTO_LEVEL, 1);
    EXPECT_EQ(arguments.story.AT_END_GOTO_SUBLEVEL, 2);
    EXPECT_FALSE(arguments.story.do_recompile);
    anna->setCidiSeen(1);
    EXPECT_EQ(route("board1-2"), "board1");
    EXPECT_EQ(arguments.board.level, 1);
    EXPECT_EQ(arguments.board.sublevel, 2);
    EXPECT_EQ(arguments.board.data.rows, 12);
}

// A story the story player skipped, unseen, as one the script cannot play: the routing to its
// level that follows lets the board through this once, and the story is due at the next entry.
TEST_F(Routing, AStorySkippedUnseenIsPassedOverOnceOnTheWayToItsLevel) {
    arguments.story.passedOver = 1;
    EXPECT_EQ(route("board1-2"), "board1");
    EXPECT_EQ(arguments.board.sublevel, 2);
    EXPECT_EQ(arguments.story.passedOver, 0);
    EXPECT_EQ(route("board1-2"), "story1") << "the story is due again at the level's next entry";
    // Another story passed over lets no other through.
    arguments.story.passedOver = 2;
    EXPECT_EQ(route("board1-2"), "story1");
    EXPECT_EQ(arguments.story.passedOver, 0);
}

TEST_F(Routing, TheFirstLevelOfAChapterShowsItsCardUntilThePreludeIsSeen) {
    EXPECT_EQ(route("board2-1"), "chapter");
    EXPECT_EQ(arguments.chapter.ID, 2);
    EXPECT_EQ(arguments.board.data.rows, 0) << "no level file is read for the card";
    anna->setPreludeSeen(2);
    EXPECT_EQ(route("board2-1"), "board2");
    EXPECT_EQ(arguments.board.data.rows, 21);
}

// Entering a chapter with its story and its card both unseen: the story first, then the card,
// then the board, as each is seen in turn. Chapters 10 to 12 open with no story.
TEST_F(Routing, AChaptersFirstLevelShowsItsStoryThenItsCardThenItsBoard) {
    const std::vector<std::pair<int, int>> openings{{3, 4}, {4, 6},   {5, 11},  {6, 12},  {7, 14}, {8, 15},
                                                    {9, 16}, {10, -1}, {11, -1}, {12, -1}, {13, 18}};
    for (const auto& [chapter, story] : openings) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const std::string board = "board" + std::to_string(chapter);
        const std::string level = board + "-1";
        for (const std::string& scene : {board, "story" + std::to_string(story)}) {
            if (scene == "story-1") continue;
            run.write("scenes/" + scene + ".json", "{}");
            run.registerScene(scene);
            run.loadScene(scene);
        }
        run.write("levels/" + std::to_string(chapter) + "-1.json", "{ rows: " + std::to_string(chapter) + " }");
        if (story > 0) {
            EXPECT_EQ(route(level), "story" + std::to_string(story));
            EXPECT_EQ(arguments.story.ID, story);
            EXPECT_EQ(arguments.story.AT_END_GOTO_LEVEL, chapter);
            EXPECT_EQ(arguments.story.AT_END_GOTO_SUBLEVEL, 1);
            anna->setCidiSeen(story);
        }
        EXPECT_EQ(route(level), "chapter") << "the card comes once the story is seen";
        EXPECT_EQ(arguments.chapter.ID, chapter);
        anna->setPreludeSeen(chapter);
        EXPECT_EQ(route(level), board);
        EXPECT_EQ(arguments.board.level, chapter);
        EXPECT_EQ(arguments.board.data.rows, chapter);
    }
}

TEST_F(Routing, UnreadableNumbersMeanTheFirstLevel) {
    for (const char* name : {"board1-x", "board1-", "boardx-2", "board#1-1"}) {
        SCOPED_TRACE(name);
        arguments.chapter.ID = 0;
        EXPECT_EQ(route(name), "chapter");
        EXPECT_EQ(arguments.chapter.ID, 1);
    }
}

TEST_F(Routing, ALevelNameIsReadFromItsFirstTwoParts) {
    anna->setCidiSeen(1);
    EXPECT_EQ(route("board1-2-9"), "board1");
    EXPECT_EQ(arguments.board.level, 1);
    EXPECT_EQ(arguments.board.sublevel, 2);
}

TEST_F(Routing, AChapterNameWithoutALevelOpensItsBoardOnLevelOne) {
    EXPECT_EQ(route("board5"), "board5");
    EXPECT_EQ(arguments.board.level, 5);
    EXPECT_EQ(arguments.board.sublevel, 1);
    EXPECT_EQ(arguments.board.data.rows, 51);
}

TEST_F(Routing, AMissingLevelFileOpensTheBoardWhichSaysWhyAndNothingIsWritten) {
    route("options");
    anna->setPreludeSeen(7);
    arguments.board.data.rows = 99;
    EXPECT_EQ(route("board7-3"), "board7");
    EXPECT_EQ(arguments.board.level, 7);
    EXPECT_EQ(arguments.board.sublevel, 3);
    EXPECT_EQ(arguments.board.data.toText(), tessaria6::LevelQyr::NONE.toText()) << "nothing of an earlier level is left to play";
    EXPECT_THAT(arguments.board.problem, ::testing::HasSubstr("7-3")) << arguments.board.problem;
    EXPECT_FALSE(fs::exists(run.resources / "levels" / "7-3.json")) << "reading a level never writes one";
    EXPECT_FALSE(fs::exists(run.resources / "levels" / "7-3.json.tmp"));
    // A level that can be read clears the cause again.
    anna->setCidiSeen(1);
    EXPECT_EQ(route("board1-2"), "board1");
    EXPECT_TRUE(arguments.board.problem.empty());
    EXPECT_EQ(arguments.board.data.rows, 12);
}

TEST_F(Routing, ABrokenLevelFileIsNamedAndKeptAsItIs) {
    run.write("levels/5-2.json", "{ rows: ");
    EXPECT_EQ(route("board5-2"), "board5");
    EXPECT_THAT(arguments.board.problem, ::testing::HasSubstr("5-2")) << arguments.board.problem;
    EXPECT_EQ(platform::FileHandle(run.resources / "levels" / "5-2.json").readText(), "{ rows: ");
}

TEST_F(Routing, EveryChapterPlaysOnItsOwnBoardOrOnTheFixedOne) {
    // Chapters 1 to 14 and the pit have boards of their own; chapter 0 and 15 to 20 (colosseum
    // boards, missions) play on the fixed board.
    const std::vector<std::pair<int, std::string>> cases{
        {0, "board"},    {1, "board1"},  {13, "board13"}, {14, "board14"}, {15, "board"},
        {20, "board"},   {100, "board100"}, {99, "board"}, {101, "board"}, {-1, "board"}};
    for (const auto& [chapter, context] : cases) EXPECT_EQ(SceneNames::boardContext(chapter), context) << chapter;
    run.write("levels/15-13.json", "{ rows: 15 }");
    run.write("levels/0-12.json", "{ rows: 3 }");
    run.write("levels/14-2.json", "{ rows: 14 }");
    EXPECT_EQ(route("board15-13"), "board");
    EXPECT_EQ(arguments.board.level, 15);
    EXPECT_EQ(arguments.board.data.rows, 15);
    EXPECT_EQ(route("board0-12"), "board");
    EXPECT_EQ(arguments.board.level, 0);
    EXPECT_EQ(arguments.board.data.rows, 3);
    EXPECT_EQ(route("board14-2"), "board14");
    EXPECT_EQ(arguments.board.data.rows, 14);
}

TEST_F(Routing, LevelsWithoutAnActivePlayerGoToThePlayerSelection) {
    run.users().setNoActiveUser();
    EXPECT_EQ(route("board1-2"), "players");
}

TEST_F(Routing, OtherRoutingNames) {
    EXPECT_EQ(route("boardeditor"), "boardeditor");
    EXPECT_EQ(route("worldmap-chapter-3"), "worldmap");
    EXPECT_EQ(route("finalstory"), "story21");
    EXPECT_EQ(arguments.story.ID, SceneArguments::Story::FINAL_CIDI);
    EXPECT_EQ(arguments.story.AT_END_GOTO_LEVEL, 1);
    // The pit board needs its level file; without it the world map is shown instead.
    route("options");
    EXPECT_EQ(route("pit"), "worldmap");
    run.write("levels/100-1.json", "{ rows: 100 }");
    EXPECT_EQ(route("pit"), "board100");
    EXPECT_EQ(arguments.board.level, SceneNames::PIT_CHAPTER);
    EXPECT_EQ(route("options"), "options");
}

TEST_F(Routing, TheInterludeTable) {
    EXPECT_EQ(graph->getNextCidi(4, 1), 6);
    anna->setCidiSeen(6);
    EXPECT_EQ(graph->getNextCidi(4, 1), -1);
    EXPECT_EQ(graph->getNextCidi(4, 2), -1);
    ASSERT_TRUE(graph->getCidiLocation(6).has_value());
    EXPECT_EQ(graph->getCidiLocation(6)->first, 4);
    EXPECT_EQ(graph->getCidiLocation(6)->second, 1);
    EXPECT_FALSE(graph->getCidiLocation(99).has_value());
    EXPECT_EQ(graph->getCidis().size(), 20u);
}

TEST_F(Routing, TheMenusGoOnByTheirCodes) {
    struct Case {
        const char* from;
        int code;
        const char* to;
    };
    const Case cases[] = {
        {"mainmenu", 1, "options"},     {"mainmenu", 2, "players"},       {"mainmenu", 3, "modeselection"},
        {"mainmenu", -1, "mainmenu"},   {"mainmenu", 7, "mainmenu"},      {"mainmenu", 0, "chapter"},
        {"players", -1, "mainmenu"},    {"options", -1, "mainmenu"},      {"worldmap", -1, "modeselection"},
        {"modeselection", 5, "worldmap"}, {"modeselection", -1, "mainmenu"}, {"colosseum2", -1, "modeselection"},
        {"ending3", 4, "mainmenu"},     {"storysofar", 0, "storysofar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.code));
        route(c.from);
        EXPECT_EQ(next(c.code), c.to);
    }
}

TEST_F(Routing, AProfileContinuesOnlyAtNamesTheGameSavesThere) {
    EXPECT_TRUE(graph->acceptsSavedScene("board3-7"));
    EXPECT_TRUE(graph->acceptsSavedScene("modeselection"));
    // The world map and the endings save the world map as the place to go on from.
    EXPECT_TRUE(graph->acceptsSavedScene("worldmap"));
    EXPECT_FALSE(graph->acceptsSavedScene("board3"));
    EXPECT_FALSE(graph->acceptsSavedScene("board#3-7"));
    EXPECT_FALSE(graph->acceptsSavedScene("board3-x"));
    EXPECT_FALSE(graph->acceptsSavedScene("options"));
    EXPECT_FALSE(graph->acceptsSavedScene("../../x"));
}

// Where a profile goes on: the trimmed saved place when the game can go there; a profile without
// one starts as a new player; a place the game cannot go to (a name it never saves there, a level
// it does not have) opens the world map, which is asked to tell it.
TEST_F(Routing, AProfileGoesOnAtItsSavedPlaceOrFromTheWorldMap) {
    anna->setCidiSeen(1);
    struct Case {
        std::string savedWhere;
        std::string scene;
        std::string told;
    };
    const Case cases[] = {
        {"", "storysofar", ""},
        {" \t\r\n", "storysofar", ""},
        {"  board1-2 \n", "board1", ""},
        {"modeselection", "modeselection", ""},
        {"worldmap", "worldmap", ""},
        {"board99-99", "worldmap", "board99-99"}, // no such level file
        {" board99-99 ", "worldmap", "board99-99"},
        {"board1-3", "worldmap", "board1-3"},
        {"quit", "worldmap", "quit"},              // a name the game never saves there
        {"../levels/1-1", "worldmap", "../levels/1-1"},
        {"board3", "worldmap", "board3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedWhere);
        route("mainmenu");
        arguments.worldMap.unreachablePlace.clear();
        run.log.clear();
        graph->resume(c.savedWhere);
        EXPECT_EQ(settle(), c.scene);
        EXPECT_EQ(arguments.worldMap.unreachablePlace, c.told);
    }
}

TEST_F(Routing, ANewPlayerStartsAtTheStorySoFar) {
    graph->nextNewPlayer();
    EXPECT_EQ(settle(), "storysofar");
}
