// The story around the levels played as a player plays it, under Xvfb through the test driver:
// a new player's Play goes through the story so far and chapter 1's card to board 1-1; a profile
// saved at board 1-2 plays story 1 (clicks before a line takes them do nothing, one click goes on)
// and, skipped, reaches board 1-2 with the story recorded; the mode selection saves itself on
// entry; a completed profile goes from the results page through the royal announcement, story 21
// and the closing page to the main menu, where Play opens the mode selection; a dialogue plays to
// its board and an ending dialogue is never recorded; a story the script cannot play (its scene
// missing, a line broken, the whole script missing, empty or noise) is told once a run, stays
// unseen and is due again at its level.
//
// The game reads a resources folder of its own, the baked one with the levels folder of the
// fixtures when the baked one has no levels yet. Screenshots in <build dir>/screenshots/:
// story-storysofar.png, story-chapter-1.png, story-chapter-13.png, story-narration.png,
// story-scene.png, story-strike.png, story-dragon.png, story-ending.png, story-royal.png,
// story-closing.png, story-modes.png, story-dialogue.png, story-dialogue-ice.png,
// story-launcher.png, story-narration-<n>.png, story-portrait-sad.png, story-unplayable-missing.png,
// story-unplayable-broken.png, story-unplayable-no-file.png, story-unplayable-empty.png,
// story-unplayable-noise.png.

#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperImage.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "framework/widgets/external/TypewriterLabel.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/campaign/Level.h"
#include "game/scenes/MessageBoxExt.h"
#include "game/scenes/story/SceneChapter.h"
#include "game/scenes/story/SceneCidi.h"
#include "game/scenes/story/SceneCidiTest.h"
#include "game/scenes/story/SceneCidiVN.h"
#include "game/scenes/story/StoryCast.h"
#include "game/scenes/story/SceneEnding.h"
#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/story/SceneMetaSelection.h"
#include "game/scenes/story/SceneStorySoFar.h"
#include "game/scenes/board/SceneBoard.h"
#include "platform/app/Keys.h"
#include "platform/app/TestDriver.h"
#include "platform/ui/List.h"
#include "platform/core/Files.h"
#include "platform/core/json/Json.h"
#include "platform/gfx/Align.h"
#include "platform/gfx/BitmapFont.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"
#include "SmokePixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;

namespace {


// The story script of a run's strings folder: the game's own, a text of the test's (even an empty
// one), or no file at all.
struct StoryFile {
    enum class Kind { OWN, TEXT, ABSENT };
    Kind kind = Kind::OWN;
    std::string_view text = {};
    StoryFile() = default;
    // Implicit, so that a script's text stands for its file.
    StoryFile(std::string_view script) : kind(Kind::TEXT), text(script) {}
    static StoryFile absent() {
        StoryFile file;
        file.kind = Kind::ABSENT;
        return file;
    }
};

// The baked resources with a levels folder: the baked one's, or levels 1-1, 1-2 and 1-9 of the fixtures.
// With a script of the test's, or none, the strings folder holds that in place of the game's.
struct Resources {
    fs::path root = fs::temp_directory_path() / ("tessaria-story-resources-" + std::to_string(::getpid()));
    explicit Resources(StoryFile script = {}) {
        const fs::path baked = smoke::RESOURCES;
        const bool own = script.kind == StoryFile::Kind::OWN;
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& entry : fs::directory_iterator(baked)) {
            if (!own && entry.path().filename() == "strings") continue;
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        if (!own) {
            fs::create_directories(root / "strings");
            for (const auto& entry : fs::directory_iterator(baked / "strings"))
                if (entry.path().filename() != "story.txt")
                    fs::create_symlink(entry.path(), root / "strings" / entry.path().filename());
            if (script.kind == StoryFile::Kind::TEXT)
                FileHandle(root / "strings" / "story.txt").writeText(std::string(script.text));
        }
        if (!fs::exists(root / "levels")) {
            fs::create_directories(root / "levels");
            fs::copy_file(smoke::FIXTURES / "levels" / "standard.json", root / "levels" / "1-1.json");
            fs::copy_file(smoke::FIXTURES / "levels" / "standard.json", root / "levels" / "1-2.json");
            fs::copy_file(smoke::FIXTURES / "levels" / "standard.json", root / "levels" / "1-9.json");
        }
    }
    ~Resources() { fs::remove_all(root); }
};

// The run's own resources folder, made before the game that reads it.
struct OwnResources {
    Resources resources;
    explicit OwnResources(StoryFile script) : resources(script) {}
};

struct Game : OwnResources, smoke::MenuRun {
    explicit Game(StoryFile script = {})
        : OwnResources(script), MenuRun("story", smoke::configOf(false, resources.root)) {}
    zoltra::app::GameHub& hub() { return game.getHub(); }
    std::string top() { return smoke::runningName(game); }
    bool waitFor(std::string_view name, float seconds = 20) {
        return driver->stepUntil([&] { return shown(name); }, static_cast<int>(seconds / smoke::FAST), smoke::FAST, smoke::LOADING_PATIENCE);
    }
    void wait(float seconds) { driver->step(static_cast<int>(seconds / smoke::FAST + 0.5f), smoke::FAST); }
    void click(platform::scene::Actor& actor) {
        const auto stage = actor.localToStageCoordinates({actor.getWidth() * 0.5f, actor.getHeight() * 0.6f});
        const auto screen = actor.getStage()->stageToScreenCoordinates(stage);
        driver->click(static_cast<int>(screen.x), static_cast<int>(screen.y));
        driver->step(2, smoke::FAST);
    }
    platform::gfx::Pixmap shot(std::string_view name) {
        return driver->screenshot(FileHandle(smoke::SHOTS / ("story-" + std::string(name) + ".png")), smoke::FAST);
    }
    void play() { click(running<scenes::SceneMainMenu>().w(scenes::SceneMainMenu::PLAY_NAME)); }
    bool stored(std::string_view player, std::string_view key, int number) {
        const platform::json::Value profile = data.profile(player);
        const platform::json::Value* list = profile.find(key);
        if (!list) return false;
        for (const platform::json::Value& v : list->asArray())
            if (v.asInt() == number) return true;
        return false;
    }
};

// The prompt to click, and its marks, stand inside the speech box's rim and above the line along
// its foot.
template <class Scene>
void expectPromptInsideTheBox(Scene& scene, std::initializer_list<std::string_view> marks = {}) {
    using smoke::layout::Box;
    auto& prompt = scene.template w<zoltra::widgets::SuperLabel>("lblClickToContinue");
    ASSERT_TRUE(prompt.isVisible());
    const Box box = smoke::layout::stageBox(scene.w("imgTextBox"));
    const float inset = scenes::SceneCidiVN::BOX_SIDE_INSET / 2;
    const Box inside{box.left + inset, box.bottom + scenes::SceneCidiVN::BOX_FOOT_LINE, box.right - inset, box.top - inset};
    const Box words = smoke::layout::textBox(prompt);
    EXPECT_TRUE(inside.contains(words)) << prompt.getText() << " " << words << " in " << inside;
    for (const std::string_view mark : marks) {
        const Box at = smoke::layout::stageBox(scene.w(mark));
        EXPECT_TRUE(inside.contains(at)) << mark << " " << at << " in " << inside;
        EXPECT_FALSE(at.intersects(words)) << mark << " " << at << " over the words " << words;
    }
}

TEST(StorySmoke, ANewPlayersPlayReadsTheStorySoFarSeesChapterOnesCardAndPlaysItsFirstLevel) {
    Game g;
    g.player("Ada");
    g.play();
    ASSERT_TRUE(g.waitFor(SceneNames::STORY_SO_FAR)) << g.top();
    auto& page = g.running<scenes::SceneStorySoFar>();
    auto& bg = page.w("imgBg");
    // Clicks during the first 3.3 s do nothing.
    g.wait(1.5f);
    g.click(bg);
    g.wait(1.0f);
    g.click(bg);
    EXPECT_FALSE(page.hasLeft());
    EXPECT_TRUE(g.shown(SceneNames::STORY_SO_FAR));
    g.wait(1.2f);
    EXPECT_TRUE(page.isClickAllowed());
    g.shot("storysofar");
    // The parchment behind the page keeps its rim at its baked size: a nine-patch, not a stretched picture.
    EXPECT_NE(page.w<zoltra::widgets::SuperImage>("imgStoryPanel").drawnPatch(), nullptr);
    g.click(bg);
    EXPECT_TRUE(page.hasLeft());

    ASSERT_TRUE(g.waitFor(SceneNames::CHAPTER)) << g.top();
    auto& card = g.running<scenes::SceneChapter>();
    EXPECT_EQ(card.getChapter(), 1);
    EXPECT_EQ(card.w<zoltra::widgets::SuperLabel>("lblChapterName").getTextAsString(), "The Wrenfield Meadow");
    g.wait(2.2f);
    g.shot("chapter-1");
    // The prelude is saved as the card starts.
    EXPECT_TRUE(g.stored("Ada", "preludesSeen", 1) || User::of(g.hub().getUsers()->getActiveUser())->isPreludeSeen(1));
    EXPECT_TRUE(User::of(g.hub().getUsers()->getActiveUser())->isPreludeSeen(1));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1), 10)) << g.top();
    EXPECT_EQ(card.getDestination(), "board1-1");
    EXPECT_EQ(g.game.getSceneArguments().board.level, 1);
    EXPECT_EQ(g.game.getSceneArguments().board.sublevel, 1);

    // Chapter 13's card has its own line and no title; it leads to the first level, which story 18
    // comes before.
    g.game.getSceneArguments().chapter.ID = 13;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::CHAPTER);
    ASSERT_TRUE(g.waitFor(SceneNames::CHAPTER)) << g.top();
    auto& last = g.running<scenes::SceneChapter>();
    EXPECT_EQ(last.w<zoltra::widgets::SuperLabel>("lblChapterID").getTextAsString(), "The Final Keep");
    g.wait(2.2f);
    EXPECT_FALSE(last.w("lblChapterName").isVisible());
    g.shot("chapter-13");
    EXPECT_TRUE(User::of(g.hub().getUsers()->getActiveUser())->isPreludeSeen(13));
    ASSERT_TRUE(g.waitFor(SceneNames::story(18), 10)) << g.top();
    EXPECT_EQ(last.getDestination(), "board13-1");
}

TEST(StorySmoke, AStoryPlaysBeforeItsLevelTakingClicksOnlyOnceALineAsksForThem) {
    Game g;
    User& user = g.player("Bo");
    user.setSavedWhere("board1-2");
    g.hub().getUsers()->saveAll();
    g.play();
    ASSERT_TRUE(g.waitFor(SceneNames::story(1))) << g.top();
    auto& story = g.running<scenes::SceneCidiVN>();
    ASSERT_NE(story.getCurrentScene(), nullptr);
    EXPECT_TRUE(story.getProblems().empty()) << story.getProblems().front();
    // bg, then the first narration waits.
    EXPECT_EQ(story.getCurrentScene()->getCurOpIndex(), 2);
    auto& bg = *story.getBackground();
    g.wait(0.5f);
    g.click(bg);
    EXPECT_EQ(story.getCurrentScene()->getCurOpIndex(), 2) << "a click before 1.5 s went on";
    g.wait(1.2f);
    EXPECT_TRUE(story.isClickAllowed());
    g.shot("narration");
    g.click(bg);
    EXPECT_EQ(story.getCurrentScene()->getCurOpIndex(), 3);
    // The click is taken once: a second at once does nothing.
    g.click(bg);
    EXPECT_EQ(story.getCurrentScene()->getCurOpIndex(), 3);
    EXPECT_TRUE(story.w("btnSkip").isVisible()) << "the background shows the skip button";
    // On to Maren's line, then Zarya's, with both on the meadow.
    for (int i = 0; i < 2; ++i) {
        g.wait(1.7f);
        g.click(bg);
    }
    EXPECT_EQ(story.getCurrentScene()->getCurOpIndex(), 7);
    EXPECT_TRUE(story.w("imgMarenNormal").isVisible());
    EXPECT_TRUE(story.w("imgZaryaHappy").isVisible());
    g.wait(3.0f);
    EXPECT_EQ(story.getTypewriter()->getText(), "It just fit, Elder. Like it wanted to go home.");
    g.shot("scene");
    expectPromptInsideTheBox(story);

    // Skipped, it leaves once to board 1-2, recorded in the profile file.
    g.click(story.w("btnSkip"));
    EXPECT_TRUE(story.isLeaving());
    g.click(story.w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    EXPECT_EQ(story.getDestination(), "board1-2");
    EXPECT_EQ(g.game.getSceneArguments().board.sublevel, 2);
    EXPECT_TRUE(g.stored("Bo", "cidisSeen", 1)) << g.data.profileText();

    // Story 7, launched with no level, plays its sounds and returns to the launcher.
    auto& input = g.game.getSceneArguments().story;
    input.ID = 7;
    input.AT_END_GOTO_LEVEL = -1;
    input.do_recompile = true;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::story(7));
    ASSERT_TRUE(g.waitFor(SceneNames::story(7))) << g.top();
    auto& seven = g.running<scenes::SceneCidiVN>();
    for (int i = 0; i < 60 && !seven.isLeaving(); ++i) {
        g.wait(1.6f);
        if (seven.getBackground()) g.click(*seven.getBackground());
    }
    EXPECT_TRUE(seven.isLeaving());
    EXPECT_TRUE(seven.getProblems().empty()) << seven.getProblems().front();
    EXPECT_FALSE(seven.getSoundsPlayed().empty());
    for (const std::string& s : seven.getSoundsPlayed()) EXPECT_TRUE(s.starts_with("story-")) << s;
    ASSERT_TRUE(g.waitFor(SceneNames::STORY_LAUNCHER)) << g.top();
    EXPECT_TRUE(g.stored("Bo", "cidisSeen", 7));

    // Story 10: Siniestra's strike on the third click, its sound and the blow's shake.
    input.ID = 10;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::story(10));
    ASSERT_TRUE(g.waitFor(SceneNames::story(10))) << g.top();
    auto& ten = g.running<scenes::SceneCidiVN>();
    for (int i = 0; i < 3; ++i) {
        g.wait(1.7f);
        g.click(*ten.getBackground());
    }
    EXPECT_EQ(ten.getSoundsPlayed(), (std::vector<std::string>{"story-thunder", "story-strike"}));
    EXPECT_TRUE(ten.w("imgZaryaSad").hasActions()) << "the blow shakes her";
    EXPECT_TRUE(ten.w("imgSiniestraAttack").isVisible());
    g.wait(0.25f);
    g.shot("strike");
    g.wait(3.0f);
    g.click(ten.w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::STORY_LAUNCHER)) << g.top();

    // The mode selection writes itself as the saved place on entry, even left at once.
    g.hub().getScenes().getGraph().gotoScene(SceneNames::MODE_SELECTION);
    ASSERT_TRUE(g.waitFor(SceneNames::MODE_SELECTION)) << g.top();
    auto& modes = g.running<scenes::SceneMetaSelection>();
    EXPECT_EQ(modes.getPitVictoriesText(), "0");
    EXPECT_EQ(g.data.storedString("Bo", "savedWhere"), SceneNames::MODE_SELECTION);
    g.wait(1.0f);
    g.shot("modes");
    // The pointer over a mode lights its hover effect and jiggles it; leaving puts the effect out;
    // coming back while the jiggle still runs does nothing new.
    {
        auto& royal = modes.w("btnRoyal");
        auto& hover = modes.w("partHover1");
        const auto over = royal.getStage()->stageToScreenCoordinates(
            royal.localToStageCoordinates({royal.getWidth() * 0.3f, royal.getHeight() * 0.5f}));
        const auto enter = [&] {
            g.driver->moveTo(static_cast<int>(over.x), static_cast<int>(over.y));
            g.driver->step(1, 0.01f);
        };
        const auto leave = [&] {
            g.driver->moveTo(5, 5);
            g.driver->step(1, 0.01f);
        };
        enter();
        EXPECT_TRUE(hover.isVisible());
        EXPECT_TRUE(royal.hasActions());
        leave();
        EXPECT_FALSE(hover.isVisible());
        enter();
        EXPECT_FALSE(hover.isVisible()) << "the jiggle still runs";
        EXPECT_EQ(royal.getActionCount(), 1);
        leave();
        g.wait(0.3f);
        EXPECT_FALSE(royal.hasActions());
        enter();
        EXPECT_TRUE(hover.isVisible());
        leave();
    }
    // The launcher's keys count only together, and only in a build that allows cheats.
    using platform::app::Key;
    EXPECT_FALSE(modes.launcherKeysHeld());
    g.driver->keyDown(Key::ShiftLeft);
    g.driver->keyDown(Key::D);
    g.driver->step(1, smoke::FAST);
    EXPECT_FALSE(modes.launcherKeysHeld()) << "a build without cheats";
    g.hub().allowsCheats = true;
    EXPECT_TRUE(modes.launcherKeysHeld());
    g.driver->keyUp(Key::D);
    g.driver->step(1, smoke::FAST);
    EXPECT_FALSE(modes.launcherKeysHeld()) << "Shift alone";
    g.driver->keyUp(Key::ShiftLeft);
    g.driver->keyDown(Key::D);
    g.driver->step(1, smoke::FAST);
    EXPECT_FALSE(modes.launcherKeysHeld()) << "D alone";
    g.driver->keyDown(Key::ShiftLeft);
    g.driver->step(1, smoke::FAST);
    g.click(modes.w("btnRoyal"));
    g.driver->keyUp(Key::ShiftLeft);
    g.driver->keyUp(Key::D);
    ASSERT_TRUE(g.waitFor(SceneNames::STORY_LAUNCHER)) << g.top();
    // The first story of the list plays with the script read afresh and comes back here.
    auto& launcher = g.running<scenes::SceneCidiTest>();
    ASSERT_EQ(launcher.getList()->getSelectedIndex(), 0);
    EXPECT_EQ(launcher.getList()->getItems().size(), 21u);
    g.shot("launcher");
    g.click(launcher.w("btnRun"));
    ASSERT_TRUE(g.waitFor(SceneNames::story(1))) << g.top();
    EXPECT_EQ(g.game.getSceneArguments().story.ID, 1);
    EXPECT_TRUE(g.game.getSceneArguments().story.do_recompile);
    g.wait(3.2f);
    g.click(g.running<scenes::SceneCidiVN>().w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::STORY_LAUNCHER)) << g.top();
    g.hub().allowsCheats = false;
    // Its back button leads to the world map, which is the main menu until the map exists.
    g.click(g.running<scenes::SceneCidiTest>().w("btnBack"));
    ASSERT_TRUE(g.driver->stepUntil([&] { return !g.shown(SceneNames::STORY_LAUNCHER); }, 400, smoke::FAST, smoke::LOADING_PATIENCE));
    g.hub().getScenes().getGraph().gotoScene(SceneNames::MODE_SELECTION);
    ASSERT_TRUE(g.waitFor(SceneNames::MODE_SELECTION)) << g.top();
    g.click(g.running<scenes::SceneMetaSelection>().w("btnBack"));
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU)) << g.top();
    g.play();
    ASSERT_TRUE(g.waitFor(SceneNames::MODE_SELECTION)) << g.top();
}

TEST(StorySmoke, ACompletedGameEndsInTheResultsTheRoyalNewsTheLastStoryAndTheClosingPage) {
    Game g;
    User& user = g.player("Cy");
    for (int chapter = 1; chapter <= 14; ++chapter)
        for (int level = 1; level <= 10; ++level)
            if (const auto l = scenes::Level::get(chapter, level); l != scenes::Level::NONE) user.setLevelCompleted(l);
    ASSERT_EQ(user.getCompletedLevelsCount(), scenes::SceneEnding::levelCount());
    g.hub().getScenes().getGraph().gotoScene(SceneNames::ENDING);
    ASSERT_TRUE(g.waitFor(SceneNames::ENDING)) << g.top();
    auto& results = g.running<scenes::SceneEnding>();
    g.wait(3.5f);
    EXPECT_FALSE(results.statsShown());
    EXPECT_FALSE(results.w("btnNext").isVisible());
    g.wait(1.5f);
    EXPECT_TRUE(results.statsShown());
    EXPECT_FALSE(results.w("lblBombs").isVisible());
    EXPECT_EQ(results.w<zoltra::widgets::SuperLabel>("lblCongratulationsSub2").getTextAsString(),
              "130 of 130 levels completed");
    g.wait(1.0f);
    g.shot("ending");
    EXPECT_NE(results.w<zoltra::widgets::SuperImage>("imgStatsPanel").drawnPatch(), nullptr);
    g.click(results.w("btnNext"));
    ASSERT_TRUE(g.waitFor(SceneNames::ENDING_2)) << g.top();
    EXPECT_TRUE(user.inRoyal());
    EXPECT_EQ(g.data.storedString("Cy", "savedWhere"), SceneNames::MODE_SELECTION);
    g.wait(4.0f);
    g.shot("royal");
    g.click(g.running<scenes::SceneEnding2>().w("btnNext"));
    ASSERT_TRUE(g.waitFor(SceneNames::story(21))) << g.top();
    auto& last = g.running<scenes::SceneCidiVN>();
    g.wait(1.7f);
    g.click(*last.getBackground());
    EXPECT_TRUE(last.w("imgDragonAttack").isVisible());
    EXPECT_FALSE(last.w("imgIceDragonNormal").isVisible() && last.w("imgIceDragonNormal").getColor().a > 0.5f);
    g.wait(1.2f);
    g.shot("dragon");
    g.click(last.w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::ENDING_4)) << g.top();
    EXPECT_FALSE(user.isCidiSeen(21));
    g.wait(5.5f);
    const platform::gfx::Pixmap closing = g.shot("closing");
    // "The End" reads against the sky: its gold stands three times as bright as what lies just
    // above and below its letters.
    {
        auto& end = g.running<scenes::SceneEnding4>().w<zoltra::widgets::SuperLabel>("lblTheEnd");
        const smoke::layout::Box ink = smoke::layout::textBox(end);
        const auto& stage = *end.getStage();
        std::vector<float> around = smoke::pixels::luminances(closing, stage, {ink.left, ink.top + 4, ink.right, ink.top + 16});
        for (float l : smoke::pixels::luminances(closing, stage, {ink.left, ink.bottom - 16, ink.right, ink.bottom - 4}))
            around.push_back(l);
        const float letters = smoke::pixels::luminance(end.getColor());
        const float behind = smoke::pixels::mean(around);
        EXPECT_GT((letters + 0.05f) / (behind + 0.05f), 3.0f) << "gold " << letters << " over " << behind << " " << ink;
        EXPECT_GT(ink.top - ink.bottom, 40) << "the closing words as large as a title " << ink;
    }
    g.click(g.running<scenes::SceneEnding4>().w("btnNext"));
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU)) << g.top();
    g.play();
    ASSERT_TRUE(g.waitFor(SceneNames::MODE_SELECTION)) << g.top();
}

TEST(StorySmoke, ADialoguePlaysToItsBoardAndTheEndingDialogueIsNeverRecorded) {
    Game g;
    User& user = g.player("Di");
    user.setPreludeSeen(1);
    auto& input = g.game.getSceneArguments().dialogue;
    input.ID = 1;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::DIALOGUE_3);
    ASSERT_TRUE(g.waitFor(SceneNames::DIALOGUE_3)) << g.top();
    auto& dialogue = g.running<scenes::SceneCidi>();
    ASSERT_NE(dialogue.getBackground(), nullptr);
    EXPECT_EQ(dialogue.getCurrentDialogIndex(), 1);
    g.click(*dialogue.getBackground());
    EXPECT_EQ(dialogue.getCurrentDialogIndex(), 1) << "a click before 2.5 s went on";
    EXPECT_FALSE(dialogue.w("btnSkip").isVisible());
    g.wait(3.0f);
    EXPECT_TRUE(dialogue.w("btnSkip").isVisible());
    g.shot("dialogue");
    expectPromptInsideTheBox(dialogue, {"imgClickToContinueTop", "imgClickToContinueBot"});
    for (int line = 2; line <= 4; ++line) {
        g.click(*dialogue.getBackground());
        g.wait(2.6f);
    }
    EXPECT_TRUE(dialogue.isLeaving());
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    EXPECT_EQ(dialogue.getDestination(), "board1-1");
    EXPECT_TRUE(g.stored("Di", "cidisSeen", 1));

    // A number with no dialogue ends at once, recording nothing.
    input.ID = 17;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::DIALOGUE_2);
    ASSERT_TRUE(g.driver->stepUntil(
        [&] {
            auto* d = dynamic_cast<scenes::SceneCidi*>(g.hub().getScenes().getRunningScene());
            return d && d->isLeaving();
        },
        400, smoke::FAST, smoke::LOADING_PATIENCE))
        << g.top();
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    EXPECT_FALSE(user.isCidiSeen(17));

    // The last dialogue: no skip button, the ice shattered, not recorded, the royal news after.
    input.ID = 29;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::DIALOGUE_1);
    ASSERT_TRUE(g.waitFor(SceneNames::DIALOGUE_1)) << g.top();
    auto& ending = g.running<scenes::SceneCidi>();
    for (int line = 2; line <= 4; ++line) {
        g.wait(2.6f);
        g.click(*ending.getBackground());
    }
    EXPECT_EQ(ending.getPieces()->getChildCount(), 1600);
    g.wait(2.3f);
    g.shot("dialogue-ice");
    EXPECT_EQ(ending.getSoundsPlayed().front(), "dialogue-ice");
    for (int line = 5; line <= 20 && !ending.isLeaving(); ++line) {
        g.wait(2.6f);
        EXPECT_FALSE(ending.w("btnSkip").isVisible());
        g.click(*ending.getBackground());
    }
    EXPECT_TRUE(ending.isLeaving());
    ASSERT_TRUE(g.waitFor(SceneNames::ENDING_2)) << g.top();
    EXPECT_FALSE(user.isCidiSeen(29));
}

// The player stepped through a script of our own: its events, sounds and faults, and a delay
// that outlives a skipped visit.
constexpr std::string_view FIXTURE_SCRIPT = R"(# the player's own checks
scene story-1
bg meadow
show Zarya hurt left
show Zarya left
show Zarya happy left
sound thunder
sound story-zap
sound
sound nosuch
show_particles partNowhere 10 20
shake screen
move Maren 300 100
Zarya "The last line, and no end after it."
scene story-2
bg alt
text "One."
end
text "Never shown."
end
scene story-4
bg meadow
delay 2000
Zarya "After the wait."
end
)";

scenes::SceneCidiVN* enterStory(Game& g, int number, int level, int sublevel) {
    auto& input = g.game.getSceneArguments().story;
    input.ID = number;
    input.AT_END_GOTO_LEVEL = level;
    input.AT_END_GOTO_SUBLEVEL = sublevel;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::story(number));
    scenes::SceneCidiVN* story = nullptr;
    g.driver->stepUntil(
        [&] {
            story = dynamic_cast<scenes::SceneCidiVN*>(g.hub().getScenes().getRunningScene());
            return story && (story->getCurrentScene() != nullptr || story->isLeaving());
        },
        400, smoke::FAST, smoke::LOADING_PATIENCE);
    return story;
}

bool hasProblem(const scenes::SceneCidiVN& story, std::string_view text) {
    for (const std::string& p : story.getProblems())
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// The story player's message box once the running story player shows it (none if it never
// does); `story` becomes that story player.
scenes::MessageBoxExt* storyBox(Game& g, scenes::SceneCidiVN*& story) {
    scenes::MessageBoxExt* box = nullptr;
    g.driver->stepUntil(
        [&] {
            story = dynamic_cast<scenes::SceneCidiVN*>(g.hub().getScenes().getRunningScene());
            box = story ? story->noticeBox() : nullptr;
            return box && box->isShown();
        },
        400, smoke::FAST, smoke::LOADING_PATIENCE);
    return box && box->isShown() ? box : nullptr;
}

TEST(StorySmoke, ThePlayerStepsThroughAScriptWithItsEventsSoundsAndFaults) {
    Game g(FIXTURE_SCRIPT);
    User& user = g.player("Ed");
    user.setPreludeSeen(1);
    scenes::SceneCidiVN* story = enterStory(g, 1, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    // A last line without an end leaves as soon as it is shown.
    EXPECT_TRUE(story->isLeaving());
    EXPECT_EQ(story->getDestination(), "board1-2");
    // A state the character lacks shows nothing; the next show fades in; a switch does not fade.
    EXPECT_FALSE(story->w("imgZaryaNormal").isVisible());
    EXPECT_TRUE(story->w("imgZaryaHappy").isVisible());
    EXPECT_FLOAT_EQ(story->w("imgZaryaHappy").getColor().a, 1.0f);
    EXPECT_EQ(story->findCharacter("Zarya")->getLastStateTypeShown(), scenes::StoryScript::CharacterStateType::HAPPY);
    // The prefix is put before a bare sound name only; an empty name plays nothing; a missing
    // sound and particle widget are each logged with their line and skipped.
    EXPECT_EQ(story->getSoundsPlayed(), (std::vector<std::string>{"story-thunder", "story-zap"}));
    EXPECT_TRUE(hasProblem(*story, "story.txt:10: no sound 'story-nosuch'"));
    EXPECT_TRUE(hasProblem(*story, "story.txt:11: no particle widget 'partNowhere'"));
    EXPECT_EQ(story->getProblems().size(), 2u);
    // The shake on a word that is no character shakes the place.
    EXPECT_TRUE(story->w(0, "imgBg").hasActions());
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    EXPECT_TRUE(User::of(g.hub().getUsers()->getActiveUser())->isCidiSeen(1));

    // The alternate place; an end in the middle of a scene ends it.
    story = enterStory(g, 2, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    EXPECT_TRUE(story->w(1, "imgBgAlt").isVisible());
    EXPECT_FALSE(story->isLeaving());
    g.wait(1.7f);
    g.click(*story->getBackground());
    EXPECT_TRUE(story->isLeaving());
    EXPECT_EQ(story->getTypewriter()->getText(), "");
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();

    // A delay left running by a skipped visit does not hurry the next visit's.
    story = enterStory(g, 4, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    g.wait(0.5f);
    g.click(story->w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    story = enterStory(g, 4, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    EXPECT_EQ(story->getCurrentScene()->getCurOpIndex(), 2);
    g.wait(1.7f);
    EXPECT_EQ(story->getCurrentScene()->getCurOpIndex(), 2) << "the earlier visit's delay went on";
    g.wait(0.6f);
    EXPECT_EQ(story->getCurrentScene()->getCurOpIndex(), 3);
    g.click(story->w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();

    // A story the script lacks is told, as the run's first story the script cannot play, and skipped.
    auto& input = g.game.getSceneArguments().story;
    input.ID = 3;
    input.AT_END_GOTO_LEVEL = 1;
    input.AT_END_GOTO_SUBLEVEL = 2;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::story(3));
    scenes::MessageBoxExt* box = storyBox(g, story);
    ASSERT_NE(box, nullptr) << g.top();
    EXPECT_TRUE(hasProblem(*story, "no scene 'story-3'"));
    EXPECT_THAT(box->getText().getTextAsString(), ::testing::HasSubstr("story.txt: there is no scene 'story-3'"))
        << box->getText().getTextAsString();
    g.click(box->getOK());
    EXPECT_TRUE(story->isLeaving());
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    EXPECT_FALSE(User::of(g.hub().getUsers()->getActiveUser())->isCidiSeen(3));
}

// One speech of story 2 lost its opening quote, and story 4 names no character: each costs its
// own story only: story 1 plays; the first broken one is told in the scene's box naming the
// file and line; the second is skipped without a box, as the script's faults were told already.
// Mended and read again in the same run, story 2 plays and is marked seen.
constexpr std::string_view BROKEN_SCRIPT = R"(scene story-1
bg meadow
Zarya "A whole story."
end
scene story-2
bg meadow
Maren Zarya, child. You set the first scale back."
end
scene story-4
show Nobody happy
end
)";

TEST(StorySmoke, ABrokenStoryIsSkippedAndToldOnceWhileTheOthersPlay) {
    Game g(BROKEN_SCRIPT);
    g.player("Ed").setPreludeSeen(1);
    scenes::SceneCidiVN* story = enterStory(g, 1, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    EXPECT_NE(story->getCurrentScene(), nullptr);
    EXPECT_FALSE(story->noticeBox() && story->noticeBox()->isShown());
    g.click(story->w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();

    auto& input = g.game.getSceneArguments().story;
    input.ID = 2;
    input.AT_END_GOTO_LEVEL = 1;
    input.AT_END_GOTO_SUBLEVEL = 2;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::story(2));
    story = nullptr;
    scenes::MessageBoxExt* box = storyBox(g, story);
    ASSERT_NE(box, nullptr) << g.top();
    EXPECT_EQ(story->getCurrentScene(), nullptr);
    const std::string fault = "story.txt:7: a speech needs white space and a double quote between the speaker and the text";
    EXPECT_THAT(box->getText().getTextAsString(), ::testing::HasSubstr(fault)) << box->getText().getTextAsString();
    EXPECT_EQ(box->getTitle().getTextAsString(), g.game.getMessages().get(scenes::SceneCidiVN::KEY_BROKEN_TITLE));
    // The box fits its words: the text inside the panel between the title and the button, and
    // hardly more room around them than the title and the button take.
    g.driver->step(2, smoke::FAST);
    {
        const smoke::layout::Box panel = smoke::layout::stageBox(box->getPanel());
        const smoke::layout::Box text = smoke::layout::textBox(box->getText());
        const smoke::layout::Box title = smoke::layout::textBox(box->getTitle());
        const smoke::layout::Box ok = smoke::layout::stageBox(box->getOK());
        EXPECT_TRUE(panel.contains(text)) << text << " in " << panel;
        EXPECT_LT(text.top, title.bottom) << text << " under the title " << title;
        EXPECT_GT(text.bottom, ok.top) << text << " over the button " << ok;
        EXPECT_LT((panel.top - panel.bottom) - (text.top - text.bottom), 360) << "a panel " << panel << " mostly empty around " << text;
    }
    g.shot("broken-box");
    EXPECT_TRUE(hasProblem(*story, "scene 'story-2' cannot be played"));
    g.click(box->getOK());
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();

    story = enterStory(g, 4, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    EXPECT_TRUE(story->isLeaving());
    EXPECT_FALSE(story->noticeBox() && story->noticeBox()->isShown());
    EXPECT_TRUE(hasProblem(*story, "story.txt:10: a show line names \"Nobody\", who is no character"))
        << testing::PrintToString(story->getProblems());
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();

    // Story 2's scene mended and the script read again, the same story scene, visited a second
    // time in the run, plays as on a first visit and is marked seen; story 4 stays unseen.
    std::string mended(BROKEN_SCRIPT);
    mended.replace(mended.find("Maren Zarya"), 11, "Maren \"Zarya");
    FileHandle(g.resources.root / "strings" / "story.txt").writeText(mended);
    g.game.getSceneArguments().story.do_recompile = true;
    story = enterStory(g, 2, 1, 2);
    ASSERT_NE(story, nullptr) << g.top();
    EXPECT_NE(story->getCurrentScene(), nullptr) << testing::PrintToString(story->getProblems());
    EXPECT_FALSE(story->isLeaving());
    g.click(story->w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    const User& user = *User::of(g.hub().getUsers()->getActiveUser());
    for (const auto& [number, seen] : {std::pair{1, true}, {2, true}, {4, false}}) {
        EXPECT_EQ(user.isCidiSeen(number), seen) << "story " << number;
        EXPECT_EQ(g.stored("Ed", "cidisSeen", number), seen) << "story " << number;
    }
}

// Story 2's scene line mistyped: the script ignores the line, as every stray line, and has no
// scene for story 2.
constexpr std::string_view MISTYPED_SCENE_SCRIPT = R"(scene story-1
bg meadow
Zarya "A whole story."
end
scen story-2
bg meadow
Maren "Never told."
end
)";

// Four kilobytes of noise where the script should be.
std::string noise() {
    std::mt19937 random(2026);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A story the script cannot play, its scene missing or a line of it broken, or the whole script
// missing, empty or noise, met at its level's entry as a player meets it (story 2 before board
// 1-9): its box tells it, naming the script and the cause, and OK opens the board. The story is
// not marked seen, so that a mended script plays it: it is due again at the level's next entry,
// where it is skipped without a box, the script's faults told once a run.
TEST(StorySmoke, AStoryTheScriptCannotPlayIsToldOnceStaysUnseenAndIsDueAgainAtItsLevel) {
    struct Case {
        std::string name;
        StoryFile script;
        std::string text;
        std::string fault;
    };
    const std::string noisy = noise();
    const std::string noScript = "The story script is missing, empty or unreadable, so this story is skipped";
    for (const Case& c :
         {Case{"missing", MISTYPED_SCENE_SCRIPT, "The story script holds no scene for this story, so it is skipped",
               "story.txt: there is no scene 'story-2'"},
          Case{"broken", BROKEN_SCRIPT, "A line of the story script is broken, so this story is skipped",
               "story.txt:7: a speech needs white space and a double quote between the speaker and the text"},
          Case{"no-file", StoryFile::absent(), noScript, "/strings/story.txt: there is no such file"},
          Case{"empty", StoryFile(""), noScript, "/strings/story.txt: the file is empty"},
          Case{"noise", StoryFile(noisy), noScript,
               "/strings/story.txt: none of its lines opens a scene: it is no story script"}}) {
        SCOPED_TRACE(c.name);
        Game g(c.script);
        User& user = g.player("Ed");
        user.setPreludeSeen(1);
        user.setCidiSeen(1);
        ASSERT_TRUE(g.hub().getUsers()->saveAll());
        for (int entry = 1; entry <= 2; ++entry) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            g.hub().getScenes().getGraph().gotoScene(SceneNames::level(1, 9));
            scenes::SceneCidiVN* story = nullptr;
            if (entry == 1) {
                scenes::MessageBoxExt* box = storyBox(g, story);
                ASSERT_NE(box, nullptr) << g.top();
                EXPECT_TRUE(g.shown(SceneNames::story(2))) << g.top();
                EXPECT_EQ(box->getTitle().getTextAsString(), g.game.getMessages().get(scenes::SceneCidiVN::KEY_BROKEN_TITLE));
                const std::string text = box->getText().getTextAsString();
                EXPECT_THAT(text, ::testing::HasSubstr(c.text)) << text;
                EXPECT_THAT(text, ::testing::HasSubstr(c.fault)) << text;
                g.driver->step(10, smoke::FAST);
                g.shot("unplayable-" + c.name);
                g.click(box->getOK());
            } else {
                ASSERT_TRUE(g.waitFor(SceneNames::story(2))) << "story 2 is not due again: " << g.top();
                story = &g.running<scenes::SceneCidiVN>();
                EXPECT_FALSE(story->noticeBox() && story->noticeBox()->isShown()) << "told twice in a run";
            }
            EXPECT_TRUE(story->isLeaving());
            EXPECT_EQ(story->getDestination(), SceneNames::level(1, 9));
            ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
            EXPECT_EQ(g.game.getSceneArguments().board.sublevel, 9);
            EXPECT_FALSE(User::of(g.hub().getUsers()->getActiveUser())->isCidiSeen(2));
            EXPECT_FALSE(g.stored("Ed", "cidisSeen", 2));
            EXPECT_TRUE(g.stored("Ed", "cidisSeen", 1));
        }
    }
}

// The stage's figures, and the widgets of the portraits, of the story's cast.
std::vector<std::string> castPictures() {
    std::vector<std::string> out;
    for (const auto& c : scenes::StoryCast::STORY_CAST)
        for (int i = 0; i < c.stateCount; ++i) out.emplace_back(c.states[static_cast<std::size_t>(i)].imageID);
    return out;
}

// The portrait that crops a figure's picture: "story/zarya-sad" is cropped as
// "story/zarya-sad-portrait", a normal state's "story/zarya-normal" as "story/zarya-portrait".
std::string portraitOf(std::string figure) {
    if (figure.ends_with("-normal")) figure.resize(figure.size() - std::string_view("-normal").size());
    return figure + "-portrait";
}

// What a person sees of one line of a story, checked while it waits for its click: a narration
// hangs clear of every figure on the stage; a speech's portrait stands wholly on the screen,
// its rim above the screen's foot, and shows the face the speaker's figure shows on the stage.
void expectLineLaidOutWell(scenes::SceneCidiVN& story) {
    using smoke::layout::Box;
    const Box screen = smoke::layout::box(0, 0, 1920, 1200);
    auto& typewriter = *story.getTypewriter();
    if (!typewriter.isVisible() || typewriter.getText().empty()) return;
    if (!story.w("imgTextBox").isVisible()) {
        platform::gfx::GlyphLayout laid;
        laid.setText(*typewriter.getFont(), typewriter.getText(), platform::gfx::Color::WHITE, typewriter.getWidth(),
                     platform::gfx::Align::left, true);
        const Box words{typewriter.getX(), typewriter.getY() - laid.height, typewriter.getX() + laid.width, typewriter.getY()};
        EXPECT_TRUE(screen.contains(words)) << typewriter.getText() << " " << words;
        for (const std::string& name : castPictures()) {
            const auto& picture = story.w(name);
            if (!picture.isVisible()) continue;
            EXPECT_FALSE(smoke::layout::stageBox(picture).intersects(words))
                << "\"" << typewriter.getText() << "\" " << words << " over " << name << " "
                << smoke::layout::stageBox(picture);
        }
        return;
    }
    std::set<std::string_view> portraits;
    for (const auto& c : scenes::StoryCast::STORY_CAST)
        for (int i = 0; i < c.stateCount; ++i) {
            const auto& state = c.states[static_cast<std::size_t>(i)];
            auto& portrait = story.w<zoltra::widgets::SuperImage>(state.iconID);
            if (!portrait.isVisible()) continue;
            portraits.insert(state.iconID);
            const Box at = smoke::layout::stageBox(portrait);
            EXPECT_TRUE(screen.inset(0, 16).contains(at)) << state.iconID << " " << at << " at the screen's edge";
            // The speaker on the stage, in one of its states: the box shows that state's face.
            if (c.stateCount < 2) continue;
            for (int k = 0; k < c.stateCount; ++k) {
                const auto& shown = story.w<zoltra::widgets::SuperImage>(c.states[static_cast<std::size_t>(k)].imageID);
                if (shown.isVisible() && shown.getColor().a > 0.5f) {
                    EXPECT_EQ(portrait.getImageName(), portraitOf(shown.getImageName()))
                        << c.name << " shows " << shown.getImageName() << " on the stage";
                }
            }
        }
    EXPECT_LE(portraits.size(), 1u);
}

// Clicks a story through, checking each line as it waits, the screen of its first narration
// saved as story-narration-<number>.png.
struct Walked {
    int lines = 0, narrations = 0;
};
Walked walkStory(Game& g, int number) {
    Walked walked;
    scenes::SceneCidiVN* story = enterStory(g, number, 1, 2);
    if (story == nullptr) return walked;
    for (int i = 0; i < 80 && !story->isLeaving(); ++i) {
        g.wait(1.6f);
        if (!story->isClickAllowed()) continue;
        ++walked.lines;
        expectLineLaidOutWell(*story);
        if (!story->w("imgTextBox").isVisible() && walked.narrations++ == 0) g.shot("narration-" + std::to_string(number));
        g.click(*story->getBackground());
    }
    EXPECT_TRUE(story->isLeaving()) << "story " << number;
    EXPECT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    return walked;
}

// The words of a text, lower case, without their punctuation.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') out.back() += static_cast<char>(std::tolower(c));
        else if (!out.back().empty()) out.emplace_back();
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// Whether two texts share a run of `n` words.
bool shareWords(std::string_view a, std::string_view b, std::size_t n) {
    const auto x = wordsOf(a), y = wordsOf(b);
    for (std::size_t i = 0; i + n <= x.size(); ++i)
        for (std::size_t j = 0; j + n <= y.size(); ++j)
            if (std::equal(x.begin() + static_cast<std::ptrdiff_t>(i), x.begin() + static_cast<std::ptrdiff_t>(i + n),
                           y.begin() + static_cast<std::ptrdiff_t>(j)))
                return true;
    return false;
}

TEST(StorySmoke, NarrationClearsTheFiguresAndTheSpeakersFaceIsTheFiguresOwn) {
    Game g;
    g.player("Fen").setPreludeSeen(1);
    // Story 1 opens where the story so far ends, not with its sentences again.
    std::string sofar;
    for (const std::string& line : platform::FileHandle(smoke::RESOURCES / "strings" / "stage-texts.txt").readLines())
        if (line.starts_with("storysofar.text=")) sofar = line;
    ASSERT_FALSE(sofar.empty());
    scenes::SceneCidiVN* first = enterStory(g, 1, 1, 2);
    ASSERT_NE(first, nullptr) << g.top();
    for (const auto& op : first->getCurrentScene()->getScript().operations) {
        if (const auto* text = std::get_if<scenes::StoryScript::OpText>(&op)) {
            EXPECT_FALSE(shareWords(text->text, sofar, 5)) << "story 1 tells again: " << text->text;
        }
    }
    g.click(first->w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
    // Story 1 whole, speech over a weeping Zarya in story 2, the narrations of chapters 3 and 6
    // (stories 4 and 12).
    for (const auto& [number, narrations] : {std::pair(1, 2), {2, 0}, {4, 1}, {12, 1}}) {
        SCOPED_TRACE("story " + std::to_string(number));
        const Walked walked = walkStory(g, number);
        EXPECT_GT(walked.lines, 3);
        EXPECT_EQ(walked.narrations, narrations);
    }
    auto& input = g.game.getSceneArguments().story;
    input.ID = 2;
    g.hub().getScenes().getGraph().gotoScene(SceneNames::story(2));
    ASSERT_TRUE(g.waitFor(SceneNames::story(2))) << g.top();
    auto& two = g.running<scenes::SceneCidiVN>();
    g.wait(1.7f);
    ASSERT_TRUE(two.w("imgZaryaSad").isVisible());
    EXPECT_TRUE(two.w("icoZaryaSad").isVisible());
    EXPECT_FALSE(two.w("icoZarya").isVisible());
    g.shot("portrait-sad");
    g.click(two.w("btnSkip"));
    ASSERT_TRUE(g.waitFor(SceneNames::board(1))) << g.top();
}

} // namespace
