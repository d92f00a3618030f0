// The level hub as a player (and a developer) meets it, under Xvfb through the test driver: a
// found lucky golden is celebrated over the board and its chests sparkle; a level whose file is
// missing opens its board with a box that names it, and no file is made; a first level that does
// not read is told after the chapter card the first time (hub-unreadable-first-level.png); levels of chapters
// without a board of their own play on the fixed board, built afresh for each chapter; the
// developer keys are there only in a build with cheats; a level file that does not parse or from
// which no board can be set up is named in its box (hub-level-does-not-parse.png,
// hub-level-cannot-be-set-up.png). Screenshots go to <build dir>/screenshots/hub-lucky-golden.png,
// hub-missing-level.png and hub-fixed-board.png.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/widgets/SuperLabel.h"
#include "game/GameSceneGraph.h"
#include "game/levelfile/LevelQyr.h"
#include "game/SceneNames.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/levels/LuckyGolden.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/board/AmbientDecorations.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/board/SpecialClickHint.h"
#include "game/scenes/board/BoardDevTools.h"
#include "game/scenes/board/BoardHub.h"
#include "game/scenes/board/BoardLevelHost.h"
#include "game/scenes/board/LuckyGoldenCelebration.h"
#include "series/views/BoardView.h"
#include "series/views/HexagonView.h"
#include "series/views/HoverHighlight.h"
#include "series/views/TargetView.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/level/ComponentStartLevel.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/HudNames.h"
#include "game/profile/User.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "series/boards/Trigger.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;

namespace {


// The game's resources as built, but for one level file, missing or holding `text`: a scratch
// tree of links in the temporary folder, so a test can play a level whose file is missing or
// broken however many levels the campaign ships. The tree goes when the test ends, passed or
// failed; one that a killed run left is replaced by the next run of the same process number.
struct ResourcesWithLevel {
    const fs::path root = fs::temp_directory_path() / ("tessaria-hub-resources-" + std::to_string(::getpid()));
    explicit ResourcesWithLevel(const std::string& level, const std::optional<std::string>& text = std::nullopt) {
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        for (const auto& entry : fs::directory_iterator(smoke::RESOURCES))
            if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(smoke::RESOURCES / "levels"))
            if (entry.path().filename() != level + ".json")
                fs::create_symlink(entry.path(), root / "levels" / entry.path().filename());
        if (text) std::ofstream(root / "levels" / (level + ".json")) << *text;
    }
    ResourcesWithLevel(const ResourcesWithLevel&) = delete;
    ResourcesWithLevel& operator=(const ResourcesWithLevel&) = delete;
    ~ResourcesWithLevel() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

struct Game : smoke::MenuRun {
    explicit Game(bool cheats = false, const fs::path& resources = smoke::RESOURCES)
        : MenuRun("hub", smoke::configOf(cheats, resources)) {}
    // The board scene of that context, once shown.
    scenes::SceneBoard& boardShown(std::string_view context) {
        EXPECT_TRUE(driver->stepUntil([&] { return shown(context); }, 600, smoke::FAST, smoke::LOADING_PATIENCE)) << context;
        return running<scenes::SceneBoard>();
    }
    void toMainMenu() {
        auto& hub = game.getHub();
        hub.getScenes().gotoScene(
            hub.getAssets().getID(SceneNames::fileOf(SceneNames::MAIN_MENU), zoltra::app::assets::AssetTypeCustom::SCENE));
        ASSERT_TRUE(driver->stepUntil([&] { return shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    }
};

int chests(const tessaria::boards::Board& board) {
    int count = 0;
    for (const auto* cell : board.getAllHexagons())
        if (cell->getTrigger() == tessaria::boards::Trigger::CHEST) ++count;
    return count;
}

} // namespace

TEST(HubSmoke, AFoundLuckyGoldenIsCelebratedOverTheBoard) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "2-6.json", 2, 6);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    g.driver->step(90, smoke::FRAME);
    const int before = chests(hub->board());
    ASSERT_NE(scene.getInterface(), nullptr);
    // The level's working copy of the profile, which the session writes back at a win.
    const User& working = scene.getInterface()->getHost().getPlayer();
    const int found = working.getFoundLuckyGoldenCount();

    // As the turn controller hands over the cell the lucky golden flew from.
    tessaria::boards::Hexagon* source = nullptr;
    for (auto* cell : hub->board().getAllHexagons())
        if (levels::LuckyGolden::isFree(cell)) source = cell;
    ASSERT_NE(source, nullptr);
    const auto bags = levels::LuckyGolden::addBags(hub->board(), *source, g.game.getRandom().game);
    hub->getLevelHost().foundLuckyGolden(bags);
    EXPECT_EQ(hub->getLevelHost().getLuckyGoldens(), 1);
    EXPECT_EQ(working.getFoundLuckyGoldenCount(), found + 1);
    EXPECT_EQ(chests(hub->board()), before + static_cast<int>(bags.size()));
    EXPECT_EQ(bags.size(), 7u);
    EXPECT_TRUE(hub->locks().isEmpty()) << "the celebration holds nothing up";

    g.driver->step(24, smoke::FRAME);
    const auto* caption = dynamic_cast<zoltra::widgets::SuperLabel*>(
        scene.getStages().find(scenes::SceneBoard::HUD_STAGE)->getRoot().findActor(scenes::LuckyGoldenCelebration::CAPTION));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-lucky-golden.png"), smoke::FRAME);
    // The caption has gone after its two seconds; the chests stay.
    g.driver->step(120, smoke::FRAME);
    EXPECT_FALSE(caption->isVisible());
    EXPECT_EQ(chests(hub->board()), before + 7);
}

TEST(HubSmoke, ChapterOneIsDressedWithItsAmbientParticlesAndButterflies) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "generators.json", 1, 2);
    ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
    platform::scene::Stage* ambient = scene.getStages().find("board-ambient1.json");
    ASSERT_NE(ambient, nullptr);
    auto* motes = ambient->getRoot().findActor("partAmbient1");
    ASSERT_NE(motes, nullptr);
    EXPECT_TRUE(motes->isVisible());
    platform::scene::Stage* creatures = scene.getStages().find("board-creatures1.json");
    ASSERT_NE(creatures, nullptr);
    std::vector<platform::scene::Actor*> butterflies;
    for (const auto name : scenes::AmbientDecorations::BUTTERFLIES) {
        butterflies.push_back(creatures->getRoot().findActor(name));
        ASSERT_NE(butterflies.back(), nullptr) << name;
        EXPECT_TRUE(butterflies.back()->isVisible());
        EXPECT_TRUE(butterflies.back()->hasActions());
    }
    // Half a minute on, the three have flown in from beyond the right edge.
    const float startX = butterflies[0]->getX();
    g.driver->step(600, smoke::FAST);
    EXPECT_NE(butterflies[0]->getX(), startX);
    int onScreen = 0;
    for (auto* b : butterflies)
        if (b->getX() > 0 && b->getX() < 1920 && b->getY() > -60 && b->getY() < 1200) ++onScreen;
    EXPECT_EQ(onScreen, 3);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-ambient.png"), smoke::FRAME);
    // A touched butterfly flees and is no longer touchable.
    auto* first = butterflies[0];
    const auto centre = first->localToStageCoordinates({first->getWidth() / 2, first->getHeight() / 2});
    const auto screen = first->getStage()->stageToScreenCoordinates(centre);
    g.driver->click(static_cast<int>(screen.x), static_cast<int>(screen.y));
    g.driver->step(2, smoke::FRAME);
    EXPECT_FALSE(first->isTouchable());
}

TEST(HubSmoke, ALevelBuiltIsWhereTheProfileContinuesOutsideThePit) {
    Game g;
    g.player("Tester");
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "standard.json", 2, 4);
    ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
    const auto savedWhere = [&] {
        const platform::json::Value profile = g.data.profile("Tester");
        const platform::json::Value* where = profile.find("savedWhere");
        return where != nullptr ? where->asString() : std::string();
    };
    EXPECT_EQ(savedWhere(), "board2-4");
    // The level-start banner names the level.
    auto* banner = scene.getInterface();
    ASSERT_NE(banner, nullptr);
    auto& start = banner->get<scenes::ui::ComponentStartLevel>(scenes::ui::BoardUI::ComponentType::START_LEVEL);
    EXPECT_EQ(start.getCaption().getText(), "Level 2-4");
    g.driver->step(50, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-start-banner.png"), smoke::FRAME);
    // The blade is the profile's from the first level on, and offered here.
    EXPECT_TRUE(scene.getBoardHub()->getPowersAvailable()[0]);
    EXPECT_THAT(g.data.profileText(), ::testing::HasSubstr("BLADE")) << g.data.profileText();
    scenes::SceneBoard& pit = g.play(smoke::FIXTURES / "levels" / "standard.json", SceneNames::PIT_CHAPTER, 1);
    ASSERT_NE(pit.getBoardHub(), nullptr) << pit.getProblem();
    EXPECT_EQ(savedWhere(), "board2-4") << "the pit changes nothing in the profile";
}

TEST(HubSmoke, ThePitIsDressedAsChapterThirteen) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "standard.json", SceneNames::PIT_CHAPTER, 1);
    ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
    platform::scene::Stage* ambient = scene.getStages().find("board-ambient13.json");
    ASSERT_NE(ambient, nullptr);
    for (const char* name : {"partAmbient1", "partAmbient2"}) {
        auto* motes = ambient->getRoot().findActor(name);
        ASSERT_NE(motes, nullptr) << name;
        EXPECT_TRUE(motes->isVisible()) << name;
    }
    // Three quarters of a minute on, every butterfly has landed on one of chapter 13's perches.
    g.driver->step(900, smoke::FAST);
    const auto& perches = scene.getBoardHub()->getAmbientDecorations().bf_ends_13;
    platform::scene::Stage* creatures = scene.getStages().find("board-creatures13.json");
    ASSERT_NE(creatures, nullptr);
    for (const auto name : scenes::AmbientDecorations::BUTTERFLIES) {
        auto* butterfly = creatures->getRoot().findActor(name);
        ASSERT_NE(butterfly, nullptr);
        const bool perched = std::any_of(perches.begin(), perches.end(), [&](const auto& p) {
            return std::abs(butterfly->getX() - p.first) < 1 && std::abs(butterfly->getY() - p.second) < 1;
        });
        EXPECT_TRUE(perched) << name << " at " << butterfly->getX() << ", " << butterfly->getY();
    }
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-pit.png"), smoke::FRAME);
}

TEST(HubSmoke, TheInterfaceCountsTheTurnsOfARisingFloodAfterEveryBuild) {
    Game g;
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "flood.json", 2, 4);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    auto& hud = scene.getStages().find(scenes::SceneBoard::HUD_STAGE)->getRoot();
    auto* bar = hud.findActor("imgFloodBar");
    ASSERT_NE(bar, nullptr);
    g.driver->step(60, smoke::FRAME);
    EXPECT_TRUE(bar->isVisible());
    // A rebuild makes the interface anew over the new level's flood.
    hub->restart();
    g.driver->step(60, smoke::FRAME);
    EXPECT_TRUE(bar->isVisible());
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-flood.png"), smoke::FRAME);
    // A level without a flood shows no counter.
    scenes::SceneBoard& plain = g.play(smoke::FIXTURES / "levels" / "standard.json", 2, 5);
    ASSERT_NE(plain.getBoardHub(), nullptr) << plain.getProblem();
    g.driver->step(3, smoke::FRAME);
    EXPECT_FALSE(bar->isVisible());
}

// The goal panel comes in beside the flood counter: at every frame of its entry the goal's count
// stands inside its bar once it shows, the bars inside the panel's frame, and the counter's box
// clear of the panel. Frames of the entry are saved in hub-flood-entry-*.png.
TEST(HubSmoke, TheGoalPanelComesInClearOfTheFloodCounterWithItsCountsOnTheirBars) {
    using smoke::layout::Box;
    Game g;
    g.player("Tester");
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "flood-goals.json", 2, 4);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    auto& hud = scene.getStages().find(scenes::SceneBoard::HUD_STAGE)->getRoot();
    auto* counter = hud.findActor("imgFloodBar");
    ASSERT_NE(counter, nullptr);
    const platform::scene::Actor* panel = nullptr;
    for (std::size_t i = 0; i < scene.getStages().size() && panel == nullptr; ++i)
        panel = scene.getStages().at(i).getRoot().findActor(scenes::ui::hud::IMG_GOAL_REFERENCE_BAR);
    ASSERT_NE(panel, nullptr);
    const auto& goals = hub->target().getGoals();
    ASSERT_EQ(goals.size(), 3u);
    const auto& view = hub->targetView();
    ASSERT_TRUE(g.driver->stepUntil([&] { return view.isDoingAnimation(); }, 1200, smoke::FRAME, smoke::LOADING_PATIENCE))
        << "the goal panel never came in";
    int shown = 0, frames = 0, overrun = 0;
    // The entry takes under three seconds; the counts come in at its end.
    while (frames < 3 * 60 && overrun == 0) {
        g.driver->step(1, smoke::FRAME);
        ++frames;
        for (const auto& goal : goals) {
            auto* label = view.getLabel(goal.get());
            const auto* bar = view.getBackground(goal.get());
            ASSERT_NE(label, nullptr);
            ASSERT_NE(bar, nullptr);
            if (!label->isVisible() || label->getColor().a <= 0 || label->getText().empty()) continue;
            if (shown++ == 0) g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-flood-entry-count.png"), smoke::FRAME);
            const Box ink = smoke::layout::textBox(*label);
            const Box onBar = smoke::layout::stageBox(*bar);
            if (ink.left >= onBar.left && ink.right <= onBar.right) continue;
            ++overrun;
            ADD_FAILURE() << "frame " << frames << ": " << label->getText() << " " << ink << " over the bar " << onBar;
        }
    }
    ASSERT_GT(shown, 0) << "no goal count showed in " << frames << " frames";
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-flood-entry-done.png"), smoke::FRAME);
    const Box frame = smoke::layout::stageBox(*panel);
    for (const auto& goal : goals) {
        const Box bar = smoke::layout::stageBox(*view.getBackground(goal.get()));
        EXPECT_TRUE(frame.contains(bar)) << "a bar " << bar << " runs past the panel " << frame;
    }
    ASSERT_TRUE(counter->isVisible());
    EXPECT_FALSE(smoke::layout::stageBox(*counter).intersects(frame))
        << "the flood counter " << smoke::layout::stageBox(*counter) << " covers the goal panel " << frame;
}

TEST(HubSmoke, AMissingLevelFileOpensItsBoardWithABoxNamingItAndNothingIsWritten) {
    const ResourcesWithLevel scratch("7-3");
    const fs::path& resources = scratch.root;
    Game g(false, resources);
    g.player("Tester");
    const fs::path file = resources / "levels" / "7-3.json";
    ASSERT_FALSE(fs::exists(file)) << "the test needs a level that has no file";
    g.game.getHub().getScenes().getGraph().gotoScene("board7-3");
    scenes::SceneBoard& scene = g.boardShown("board7");
    EXPECT_EQ(scene.getBoardHub(), nullptr);
    const scenes::MessageBoxExt* box = scene.getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("Level 7-3 ")) << text;
    g.driver->step(30, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-missing-level.png"), smoke::FRAME);
    EXPECT_FALSE(fs::exists(file)) << "reading a level never writes one";
}

// A new player meets chapter 1's first level, whose file does not read, right after the chapter's
// card: its board opens with the box that names it, the first time as every time, and the empty
// interface behind the box is whole.
TEST(HubSmoke, AFirstLevelThatDoesNotReadIsToldInItsBoxTheFirstTimeItIsMet) {
    const ResourcesWithLevel resources("1-1", "{ rows: 7, cols: 7, triggers: { hexagons: [");
    Game g(false, resources.root);
    g.player("Tester");
    platform::Log::setLevel(platform::LogLevel::Error);
    testing::internal::CaptureStderr();
    g.game.getHub().getScenes().getGraph().gotoScene(SceneNames::level(1, 1));
    ASSERT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::CHAPTER); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
    scenes::SceneBoard& scene = g.boardShown("board1");
    const std::string log = testing::internal::GetCapturedStderr();
    platform::Log::setLevel(platform::LogLevel::None);
    EXPECT_EQ(scene.getBoardHub(), nullptr);
    const scenes::MessageBoxExt* box = scene.getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    const std::string text(box->getText().getText());
    EXPECT_THAT(text, ::testing::HasSubstr("Level 1-1 ")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("1-1.json")) << text;
    EXPECT_NE(scene.getInterface(), nullptr);
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("imgGoalPanel"))) << log;
    g.driver->step(30, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-unreadable-first-level.png"), smoke::FRAME);
    smoke::click(*g.driver, box->getOK());
    EXPECT_TRUE(g.driver->stepUntil([&] { return g.shown(SceneNames::MAIN_MENU); }, 600, smoke::FAST, smoke::LOADING_PATIENCE));
}

// A level file the scene graph reads but cannot play, whether it does not parse or the board
// cannot be set up from it (a capture token on a cell where no scale opens), opens its board with
// the box that names the level and its file, and why.
TEST(HubSmoke, ALevelFileThatCannotBePlayedIsNamedInItsBox) {
    struct Case {
        const char* name;
        std::string text;
        std::string cause;
    };
    const std::string captureWithoutScale =
        FileHandle(smoke::FIXTURES / "levels" / "faults" / "9-6-capture-without-scale.json").readText();
    fs::path scratch;
    for (const Case& c :
         {Case{"does-not-parse", "{ rows: 7, cols: 7, triggers: { hexagons: [", "line 1, column "},
          Case{"cannot-be-set-up", captureWithoutScale,
               "the capture token at row 8, column 2 lies on a cell without an opening scale"}}) {
        SCOPED_TRACE(c.name);
        const ResourcesWithLevel resources("7-3", c.text);
        scratch = resources.root;
        Game g(false, resources.root);
        g.player("Tester");
        g.game.getHub().getScenes().getGraph().gotoScene("board7-3");
        scenes::SceneBoard& scene = g.boardShown("board7");
        EXPECT_EQ(scene.getBoardHub(), nullptr);
        const scenes::MessageBoxExt* box = scene.getMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isShown());
        const std::string text(box->getText().getText());
        const std::string file = (resources.root / "levels" / "7-3.json").string();
        EXPECT_THAT(text, ::testing::HasSubstr("Level 7-3 could not be set up: " + file + ": " + c.cause)) << text;
        g.driver->step(30, smoke::FRAME);
        g.driver->screenshot(FileHandle(smoke::SHOTS / ("hub-level-" + std::string(c.name) + ".png")), smoke::FRAME);
    }
    // The scratch tree of links goes with the game that read it.
    EXPECT_FALSE(fs::exists(scratch)) << scratch;
}

TEST(HubSmoke, ChaptersWithoutABoardOfTheirOwnPlayOnTheFixedBoardBuiltForEachChapter) {
    Game g;
    scenes::SceneBoard& first = g.play(smoke::FIXTURES / "levels" / "standard.json", 0, 12);
    scenes::BoardHub* colosseum = first.getBoardHub();
    ASSERT_NE(colosseum, nullptr) << first.getProblem();
    g.driver->step(60, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-fixed-board.png"), smoke::FRAME);
    // Another level of the same chapter reuses the hub; a level of another chapter gets a new one.
    g.toMainMenu();
    scenes::SceneBoard& again = g.play(smoke::FIXTURES / "levels" / "chains.json", 0, 12);
    EXPECT_EQ(&again, &first) << "one scene instance serves the fixed board";
    EXPECT_EQ(again.getBoardHub(), colosseum);
    EXPECT_EQ(colosseum->getBuilds(), 2);
    g.toMainMenu();
    scenes::SceneBoard& mission = g.play(smoke::FIXTURES / "levels" / "standard.json", 15, 13);
    ASSERT_NE(mission.getBoardHub(), nullptr) << mission.getProblem();
    EXPECT_EQ(mission.getBoardHub()->getBuilds(), 1) << "a new chapter builds its board afresh";
}

TEST(HubSmoke, TheLabsSolutionIsReplayedFromTheLevelsStart) {
    Game g(true);
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "standard.json", 1, 4);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    g.driver->step(60, smoke::FRAME);
    scenes::BoardDevTools* tools = hub->getDevTools();
    ASSERT_NE(tools, nullptr) << "a build with cheats has the developer tools";
    // Without a solution nothing changes.
    EXPECT_FALSE(tools->runTurkSolution(FileHandle(smoke::FIXTURES / "solutions" / "no-such-sol.json")));
    EXPECT_EQ(hub->getBuilds(), 1);

    ASSERT_TRUE(tools->runTurkSolution(FileHandle(smoke::FIXTURES / "solutions" / "standard-sol.json")));
    EXPECT_EQ(hub->getBuilds(), 2) << "the replay starts from the level's start";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hub->playChain().getScaleKind(i), tessaria::boards::ScaleKind::RED) << i;
    EXPECT_TRUE(tools->isReplaying());
    ASSERT_TRUE(g.driver->stepUntil([&] { return !tools->isReplaying(); }, 2400, smoke::FRAME));
    // The last click is taken on the next frame; then the turn plays out.
    g.driver->step(3, smoke::FRAME);
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME));
    EXPECT_EQ(hub->getPlays(), 2) << "both recorded chains were laid";
}

TEST(HubSmoke, TheDeveloperKeysAreThereOnlyInABuildWithCheats) {
    {
        Game shipped(false);
        scenes::SceneBoard& scene = shipped.play(smoke::FIXTURES / "levels" / "standard.json", 1, 2);
        ASSERT_NE(scene.getBoardHub(), nullptr) << scene.getProblem();
        EXPECT_EQ(scene.getBoardHub()->getDevTools(), nullptr);
        shipped.driver->step(60, smoke::FRAME);
        shipped.pressWithControl(platform::app::Key::R);
        EXPECT_EQ(scene.getBoardHub()->getBuilds(), 1) << "no key restarts a shipped game's level";
    }
    Game developer(true);
    scenes::SceneBoard& scene = developer.play(smoke::FIXTURES / "levels" / "standard.json", 1, 2);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    ASSERT_NE(hub->getDevTools(), nullptr);
    developer.driver->step(60, smoke::FRAME);
    developer.pressWithControl(platform::app::Key::R);
    EXPECT_EQ(hub->getBuilds(), 2) << "Control+R restarts the level";
    // The celebration on its key holds up nothing.
    developer.pressWithControl(platform::app::Key::J);
    EXPECT_TRUE(hub->locks().isEmpty());
}

// In a swap level the developer's H proposes the first cell of a swap that makes a group: the
// hint's ring stands on it and holds the board for its while.
TEST(HubSmoke, TheDeveloperHintKeyProposesASwapsFirstCell) {
    Game developer(true);
    developer.player("Tester");
    scenes::SceneBoard& scene = developer.play(smoke::FIXTURES / "levels" / "swap.json", 2, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    ASSERT_NE(hub->getDevTools(), nullptr);
    ASSERT_TRUE(developer.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME,
                                            smoke::LOADING_PATIENCE));
    ASSERT_TRUE(hub->locks().isEmpty());
    developer.pressWithControl(platform::app::Key::H);
    EXPECT_FALSE(hub->locks().isEmpty()) << "no cell was proposed";
    developer.driver->screenshot(FileHandle(smoke::SHOTS / "hub-swap-hint.png"), smoke::FRAME);
    ASSERT_TRUE(developer.driver->stepUntil([&] { return hub->locks().isEmpty(); }, 4 * 60, smoke::FRAME))
        << "the hint never let the board go";
}

// The hover feedback follows the profile's option, and a special click mode, which lays no chain,
// gets the mode's own feedback.
TEST(HubSmoke, TheHoverFeedbackFollowsTheProfileAndThePlayMode) {
    struct Case {
        const char* level;
        bool option;
        bool special;
    };
    for (const Case& c : {Case{"standard.json", true, false}, Case{"standard.json", false, false}, Case{"swap.json", true, true}}) {
        SCOPED_TRACE(std::string(c.level) + (c.option ? " shown" : " hidden"));
        Game g;
        g.player("Tester").setShowHoverHighlight(c.option);
        scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / c.level, 2, 1);
        scenes::BoardHub* hub = scene.getBoardHub();
        ASSERT_NE(hub, nullptr) << scene.getProblem();
        const auto& hover = hub->getHoverHighlight();
        EXPECT_EQ(hover.isVisible(), c.option);
        EXPECT_EQ(dynamic_cast<const tessaria::views::HoverHighlightSpecialClickMode*>(&hover) != nullptr, c.special);
    }
}

// Refused clicks of a special click mode that come too fast cover the board with the hint for
// 3.3 s; then the board takes clicks again. The hint is saved in hub-special-click-hint.png.
TEST(HubSmoke, FourFastRefusedClicksShowTheHintAndTheBoardTakesClicksAgain) {
    Game g;
    g.player("Tester");
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "single.json", 2, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME, smoke::LOADING_PATIENCE));
    // An empty cell above the scales: a click there makes no group and is refused.
    tessaria::boards::Hexagon* empty = nullptr;
    for (tessaria::boards::Hexagon* cell : hub->board().getAllHexagons())
        if (tessaria::boards::Hexagon::isPresent(cell) && !cell->isTaken() && tessaria::views::HexagonView::of(cell))
            empty = cell;
    ASSERT_NE(empty, nullptr);
    const auto* view = tessaria::views::HexagonView::of(empty);
    const auto centre = view->localToStageCoordinates(
        {tessaria::views::HexagonView::Dimensions::width / 2, tessaria::views::HexagonView::Dimensions::height / 2});
    const auto screen = view->getStage()->stageToScreenCoordinates(centre);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 60, smoke::FRAME)) << "refused click " << i;
        g.driver->click(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
        g.driver->step(3, smoke::FRAME);
    }
    platform::scene::Group& ui = scene.getStages().find(scenes::SceneBoard::HUD_STAGE)->getRoot();
    auto* backdrop = ui.findActor(scenes::SpecialClickHint::LBL_BACKDROP);
    auto* message = ui.findActor<zoltra::widgets::SuperLabel>(scenes::SpecialClickHint::LBL_MESSAGE);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_TRUE(message->isVisible());
    EXPECT_FALSE(message->getTextAsString().empty());
    EXPECT_FALSE(hub->isWaitingForClick()) << "the hint holds the board while it shows";
    g.driver->step(30, smoke::FRAME);
    g.driver->screenshot(FileHandle(smoke::SHOTS / "hub-special-click-hint.png"), smoke::FRAME);
    // 3.3 s after the hint came, it has gone and the board waits for a click again.
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 4 * 60, smoke::FRAME))
        << "the board never took clicks again";
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_FALSE(message->isVisible());
}

// A board whose chains come at random fits the compact height once it has come in; only a fixed
// feed's board may stand taller.
TEST(HubSmoke, ABoardOfRandomChainsFitsTheCompactHeight) {
    Game g;
    g.player("Tester");
    scenes::SceneBoard& scene = g.play(smoke::FIXTURES / "levels" / "generators.json", 2, 1);
    scenes::BoardHub* hub = scene.getBoardHub();
    ASSERT_NE(hub, nullptr) << scene.getProblem();
    ASSERT_FALSE(hub->models().description.getFeed().isFixed());
    ASSERT_TRUE(g.driver->stepUntil([&] { return hub->isWaitingForClick(); }, 1200, smoke::FRAME, smoke::LOADING_PATIENCE));
    const auto& view = hub->boardView();
    const float expected = std::min(tessaria::views::BoardView::COMPACT_HEIGHT / view.getHexagonAreaHeight(), 1.0f);
    ASSERT_LT(expected, 1.0f) << "the fixture's board is too small to tell the heights apart";
    EXPECT_NEAR(view.getScaleX(), expected, 1e-4f);
    EXPECT_NEAR(view.getScaleY(), expected, 1e-4f);
}
