// The front door played as a new player plays it, under Xvfb through the test driver: from an
// empty data folder the presentation leads to the main menu; the profiles scene creates two
// players from typed names (each creation goes on to the first scene of a new player, the story
// so far, from which the run goes back to the main menu), refuses a name that only differs in
// letter case, switches between the two and deletes one; the options change the music volume
// with a drag (written when the knob is let go, not while it is dragged) and the window mode;
// after a restart the profile file holds both changes and the menu greets the active player.
//
// A player far into the journey plays a board, and a new player comes: the new player's first
// board shows the new player's own journey and a skip gauge that has just begun.
//
// Players restored from the backup on a full disk, whose copy could not be written, are restored
// again at the next start, which says so, and listed by "Who is playing?".
//
// Screenshots of the main menu, the profiles scene and the options scene are saved in
// <build dir>/screenshots/ (front-*.png), the new player's first board as
// front-new-player-board.png.

#include "FailingFolders.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/widgets/SuperAnimation.h"
#include "framework/widgets/SuperGroup.h"
#include "framework/widgets/SuperLabel.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/SceneNames.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/campaign/Level.h"
#include "game/battle/FPUSystem.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/ui/hud/BoardUI.h"
#include "game/scenes/ui/hud/HudHost.h"
#include "game/scenes/ui/hud/level/ComponentControlButtons.h"
#include "game/scenes/ui/hud/level/ComponentTopBar.h"
#include "game/scenes/front/SceneOptions.h"
#include "game/scenes/front/ScenePlayers.h"
#include "game/scenes/front/ScenePresentation.h"
#include "game/scenes/map/SceneLevelSelection6.h"
#include "game/scenes/front/SceneQuit.h"
#include "platform/app/Keys.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/core/json/Json.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf8.h"

#include "SmokeDataFolder.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"
#include "SmokeLayout.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using platform::app::Key;
using platform::app::TestDriver;
using scenes::SceneMainMenu;
using scenes::SceneOptions;
using scenes::ScenePlayers;

namespace {

// Frames while nothing is looked at go by in larger steps.
// Scenes load on the loader thread, on the real clock: a wait for a scene may take this much real
// time on a busy machine before it counts as failed.

FileHandle screenshot(std::string_view name) {
    return FileHandle(smoke::SHOTS / ("front-" + std::string(name) + ".png"));
}

// The game over the data folder the test keeps, which outlives a run: the game started again
// finds what the one before saved.
struct GameRun {
    desktop::JynDesktopGame game{smoke::configOf(false)};
    std::unique_ptr<TestDriver> driver = smoke::openWindow(game);

    zoltra::app::GameHub& hub() { return game.getHub(); }
    zoltra::app::newscenes::SceneController& scenes() { return hub().getScenes(); }
    std::string top() { return smoke::runningName(game); }
    bool shown(std::string_view name) { return smoke::sceneShown(game, name); }
    bool waitFor(std::string_view name, float seconds = 20) {
        return driver->stepUntil([&] { return shown(name); }, static_cast<int>(seconds / smoke::FAST), smoke::FAST,
                                 smoke::LOADING_PATIENCE);
    }
    template <class S> S& scene() {
        auto* s = dynamic_cast<S*>(scenes().getRunningScene());
        if (!s) throw std::runtime_error("the running scene is " + top());
        return *s;
    }
    // The box the start shows over the presentation, once shown; null when none is.
    scenes::MessageBoxExt* startNotice() {
        if (!waitFor(SceneNames::PRESENTATION, 30)) return nullptr;
        scenes::MessageBoxExt* box = scene<scenes::ScenePresentation>().getMessageBox();
        if (box == nullptr || !driver->stepUntil([&] { return box->isShown(); }, 60, smoke::FRAME)) return nullptr;
        return box;
    }
    std::string activeName() {
        const auto* user = hub().getUsers()->getActiveUser();
        return user ? user->getName() : std::string();
    }

    // Window pixels (y down) of a point of an actor.
    std::pair<int, int> screenOf(platform::scene::Actor& actor, float x, float y) {
        const auto stage = actor.localToStageCoordinates({x, y});
        const auto screen = actor.getStage()->stageToScreenCoordinates(stage);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }
    void clickAt(platform::scene::Actor& actor, float x, float y) {
        const auto [sx, sy] = screenOf(actor, x, y);
        driver->click(sx, sy);
        driver->step(2);
    }
    void click(platform::scene::Actor& actor) { clickAt(actor, actor.getWidth() * 0.5f, actor.getHeight() * 0.5f); }
    void clickItem(platform::ui::List& list, int index) {
        const float fromTop = list.getItemHeight() * (static_cast<float>(index) + 0.5f);
        clickAt(list, list.getWidth() * 0.5f, list.getHeight() - fromTop);
    }
    // A new player's play reaches the story so far; the menu is asked for from there.
    void backToTheMenuFromTheStory() {
        ASSERT_TRUE(waitFor(SceneNames::STORY_SO_FAR)) << top();
        hub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU);
        ASSERT_TRUE(waitFor(SceneNames::MAIN_MENU)) << top();
    }
    // Replaces the name entry's text by typing, as a player does.
    void typeName(std::u32string_view text) {
        driver->keyDown(Key::ControlLeft);
        driver->tapKey(Key::A);
        driver->keyUp(Key::ControlLeft);
        driver->step();
        driver->type(text);
        driver->step(2);
    }
};

void createByTyping(GameRun& run, std::u32string_view typed, bool withEnter) {
    auto& players = run.scene<ScenePlayers>();
    run.typeName(typed);
    if (withEnter) run.driver->tapKey(Key::Enter);
    else run.click(players.w(ScenePlayers::NEW_PLAYER_OK_NAME));
    run.driver->step(2);
}

} // namespace

TEST(FrontDoorSmoke, ANewPlayerGoesThroughTheMenusAndFindsEverythingKept) {
    smoke::DataFolder data{"front"};
    float musicSet = 0;
    int windowWidth = 0, windowHeight = 0;
    {
        GameRun run;
        ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU, 30)) << run.top();
        // The logo draws itself in and the band sweeps across it, then the ambient life goes on.
        run.driver->step(240);
        auto& menu = run.scene<SceneMainMenu>();
        EXPECT_GE(menu.getLogoFill2(), 1.0f);
        EXPECT_FALSE(menu.w(SceneMainMenu::CHANGE_PLAYER_NAME).isVisible());
        run.driver->screenshot(screenshot("mainmenu-new"));

        // The pointer coming over a button jiggles it once; coming back during the jiggle does not
        // start it again, and the button ends where it was.
        platform::scene::Actor& play = menu.w(SceneMainMenu::PLAY_NAME);
        const float restY = play.getY();
        const auto [playX, playY] = run.screenOf(play, play.getWidth() * 0.5f, play.getHeight() * 0.5f);
        run.driver->moveTo(playX, playY);
        run.driver->step(2);
        EXPECT_TRUE(play.hasActions());
        run.driver->moveTo(5, 5);
        run.driver->step();
        run.driver->moveTo(playX, playY);
        run.driver->step(21); // 0.4 s after the first jiggle began: a second one would still run
        EXPECT_FALSE(play.hasActions());
        EXPECT_FLOAT_EQ(play.getY(), restY);

        // Play without a profile opens the profiles, with the new-player window and a default name.
        run.click(menu.w(SceneMainMenu::PLAY_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
        run.driver->step(40);
        auto& players = run.scene<ScenePlayers>();
        EXPECT_TRUE(players.w(ScenePlayers::NEW_PLAYER_NAME).isVisible());
        EXPECT_EQ(players.getNameField().getText(), "Hero");
        run.driver->screenshot(screenshot("players-new"));

        // Only letters and digits are taken: "An na_" is typed as "Anna". Enter creates it, and
        // the new player goes on to the first scene of a new player, the story so far; this walk
        // through the front door goes back to the menu from there.
        createByTyping(run, U"An na_", true);
        ASSERT_NO_FATAL_FAILURE(run.backToTheMenuFromTheStory());
        EXPECT_EQ(run.activeName(), "Anna");
        EXPECT_EQ(run.scene<SceneMainMenu>().w<zoltra::widgets::SuperLabel>(SceneMainMenu::WELCOME_NAME).getText(),
                  "Welcome back, Anna!");
        EXPECT_TRUE(run.scene<SceneMainMenu>().w(SceneMainMenu::CHANGE_PLAYER_NAME).isVisible());
        EXPECT_THAT(std::string(data.profileText()), ::testing::HasSubstr("Anna"));

        // A press on the welcome opens the profiles again: a second player through the OK button.
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::WELCOME_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
        EXPECT_TRUE(players.w(ScenePlayers::PLAYER_LIST_NAME).isVisible());
        run.click(players.w(ScenePlayers::NEW_PLAYER_BUTTON_NAME));
        run.driver->step(40);
        createByTyping(run, U"Bert", false);
        ASSERT_NO_FATAL_FAILURE(run.backToTheMenuFromTheStory());
        EXPECT_EQ(run.activeName(), "Bert");

        // A name that differs only in letter case is a duplicate: the window names the player
        // as written; the player goes back to the list without creating anything.
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::CHANGE_PLAYER_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
        run.click(players.w(ScenePlayers::NEW_PLAYER_BUTTON_NAME));
        run.driver->step(40);
        createByTyping(run, U"ANNA", true);
        run.driver->step(40);
        EXPECT_TRUE(players.w(ScenePlayers::DUPLICATE_PLAYER_NAME).isVisible());
        EXPECT_THAT(std::string(players.w<zoltra::widgets::SuperLabel>(ScenePlayers::DUPLICATE_LABEL_NAME).getText()),
                    ::testing::HasSubstr("Anna"));
        run.driver->screenshot(screenshot("players-duplicate"));
        run.click(players.w(ScenePlayers::DUPLICATE_BACK_NAME));
        run.driver->step(40);
        run.click(players.w(ScenePlayers::NEW_PLAYER_CANCEL_NAME));
        run.driver->step(10);
        ASSERT_TRUE(players.w(ScenePlayers::PLAYER_LIST_NAME).isVisible());
        EXPECT_EQ(run.hub().getUsers()->getSize(), 2);
        EXPECT_EQ(players.getList().getItems(), (std::vector<std::string>{"Anna", "Bert"}));
        // The duplicate window picked the existing player in the list.
        EXPECT_EQ(players.getList().getSelected(), "Anna");
        run.driver->step(20);
        run.driver->screenshot(screenshot("players-list"));

        // Switch to Anna: pick her in the list and play.
        run.clickItem(players.getList(), 1);
        EXPECT_EQ(players.getSelectedPlayer(), "Bert");
        run.clickItem(players.getList(), 0);
        EXPECT_EQ(players.getSelectedPlayer(), "Anna");
        run.click(players.w(ScenePlayers::PLAY_AS_USER_NAME));
        ASSERT_NO_FATAL_FAILURE(run.backToTheMenuFromTheStory());
        EXPECT_EQ(run.activeName(), "Anna");

        // Delete Bert: Anna stays the active player.
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::WELCOME_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
        run.clickItem(players.getList(), 1);
        run.click(players.w(ScenePlayers::DELETE_PLAYER_BUTTON_NAME));
        run.driver->step(40);
        ASSERT_TRUE(players.w(ScenePlayers::DELETE_PLAYER_NAME).isVisible());
        run.driver->screenshot(screenshot("players-delete"));
        run.click(players.w(ScenePlayers::DELETE_CONFIRM_NAME));
        EXPECT_EQ(players.getList().getItems(), (std::vector<std::string>{"Anna"}));
        EXPECT_EQ(run.activeName(), "Anna");
        EXPECT_THAT(std::string(data.profileText()), ::testing::Not(::testing::HasSubstr("Bert")));
        run.click(players.w(ScenePlayers::BACK_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU)) << run.top();

        // The options: the game starts full screen for a new player.
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::OPTIONS_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::OPTIONS)) << run.top();
        auto& options = run.scene<SceneOptions>();
        EXPECT_TRUE(options.getFullScreenCheckBox().isChecked());
        EXPECT_FALSE(options.getWindowCheckBox().isChecked());
        run.driver->step(20);
        run.driver->screenshot(screenshot("options"));

        // Drag the music knob down to about a quarter: heard at once, written on release only.
        platform::ui::Slider& music = options.getMusicSlider();
        const std::string before = data.profileText();
        const auto [fromX, fromY] = run.screenOf(music, music.getKnobPosition(), music.getHeight() * 0.5f);
        const auto [toX, toY] = run.screenOf(music, music.getWidth() * 0.25f, music.getHeight() * 0.5f);
        run.driver->press(fromX, fromY);
        run.driver->step();
        for (int i = 1; i <= 10; ++i) {
            run.driver->moveTo(fromX + (toX - fromX) * i / 10, fromY);
            run.driver->step();
        }
        EXPECT_TRUE(music.isDragging());
        musicSet = run.hub().getMusicVolume();
        EXPECT_LT(musicSet, 0.4f);
        EXPECT_FLOAT_EQ(run.hub().getMusicPlayer().getVolume(), musicSet);
        EXPECT_EQ(data.profileText(), before) << "the profile file was written during the drag";
        run.driver->release(toX, toY);
        run.driver->step(2);
        EXPECT_FALSE(music.isDragging());
        musicSet = run.hub().getMusicVolume();
        EXPECT_NEAR(data.profile("Anna").find("musicVolume")->asDouble(), musicSet, 1e-6);

        // To a window, then one step smaller with W.
        run.click(options.getWindowCheckBox());
        run.driver->step(10);
        EXPECT_TRUE(run.hub().isWindowedMode());
        EXPECT_TRUE(options.getWindowCheckBox().isChecked());
        EXPECT_FALSE(options.getFullScreenCheckBox().isChecked());
        EXPECT_TRUE(options.w(SceneOptions::WINDOW_SWITCH_NAME).isVisible());
        const int widthBefore = run.hub().getWindowWidth();
        run.driver->tapKey(Key::W);
        run.driver->step(10);
        windowWidth = run.hub().getWindowWidth();
        windowHeight = run.hub().getWindowHeight();
        EXPECT_LT(windowWidth, widthBefore);
        EXPECT_EQ(run.driver->graphics().getWindowWidth(), windowWidth);
        // A click on the box already checked changes nothing.
        run.click(options.getWindowCheckBox());
        EXPECT_TRUE(run.hub().isWindowedMode());
        EXPECT_TRUE(options.getWindowCheckBox().isChecked());
        run.driver->step(20);
        run.driver->screenshot(screenshot("options-window"));

        run.click(options.w(SceneOptions::CREDITS_NAME));
        run.driver->step(40);
        EXPECT_TRUE(options.w(SceneOptions::CREDITS_WINDOW_NAME).isVisible());
        run.driver->screenshot(screenshot("options-credits"));
        // Grown to its size, the credits window hides every word of the options a person could
        // still see wholly or not at all: none peeks out half covered at its edge.
        {
            const smoke::layout::Box credits = smoke::layout::stageBox(options.w(SceneOptions::CREDITS_WINDOW_NAME));
            for (platform::scene::Actor* child : options.w<zoltra::widgets::SuperGroup>(SceneOptions::OPTIONS_PANEL_NAME).getChildren()) {
                auto* label = dynamic_cast<platform::ui::Label*>(child);
                if (label == nullptr || label->getText().empty()) continue;
                bool seen = true;
                for (const platform::scene::Actor* a = label; a != nullptr; a = a->getParent()) seen = seen && a->isVisible();
                const smoke::layout::Box words = smoke::layout::textBox(*label);
                if (seen && !credits.contains(words)) {
                    EXPECT_FALSE(credits.intersects(words)) << label->getText() << " " << words << " at the edge of " << credits;
                }
            }
        }
        run.click(options.w(SceneOptions::CREDITS_CLOSE_NAME));
        EXPECT_FALSE(options.w(SceneOptions::CREDITS_WINDOW_NAME).isVisible());
        EXPECT_TRUE(options.w(SceneOptions::OPTIONS_PANEL_NAME).isVisible()) << "the options come back";

        run.click(options.w(SceneOptions::BACK_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU)) << run.top();
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::QUIT_NAME));
        run.driver->step(3);
        ASSERT_TRUE(run.scenes().isQuitShown());
        run.click(run.scene<scenes::SceneQuit>().w(scenes::SceneQuit::CONFIRM_NAME));
        run.driver->step(3);
        EXPECT_FALSE(run.driver->application().isRunning());
    }

    // The file holds both changes.
    const platform::json::Value anna = data.profile("Anna");
    EXPECT_NEAR(anna.find("musicVolume")->asDouble(), musicSet, 1e-6);
    const platform::json::Value* fullscreen = anna.find("fullscreen");
    EXPECT_TRUE(fullscreen == nullptr || !fullscreen->asBool());
    EXPECT_EQ(anna.find("winw")->asDouble(), windowWidth);
    EXPECT_EQ(anna.find("winh")->asDouble(), windowHeight);

    // A second start: windowed at that size, the volume back, and the menu greets Anna.
    GameRun second;
    EXPECT_EQ(second.activeName(), "Anna");
    EXPECT_FALSE(second.driver->graphics().isFullscreen());
    EXPECT_EQ(second.driver->graphics().getWindowWidth(), windowWidth);
    EXPECT_FLOAT_EQ(second.hub().getMusicPlayer().getVolume(), musicSet);
    ASSERT_TRUE(second.waitFor(SceneNames::MAIN_MENU, 30)) << second.top();
    second.driver->step(240);
    EXPECT_EQ(second.scene<SceneMainMenu>().w<zoltra::widgets::SuperLabel>(SceneMainMenu::WELCOME_NAME).getText(),
              "Welcome back, Anna!");
    second.driver->screenshot(screenshot("mainmenu-anna"));
    // Some time later the clouds have drifted, the flyers crossed and the dragonlings peeked in.
    second.driver->step(300, smoke::FAST);
    second.driver->screenshot(screenshot("mainmenu-later"));
    // Once every dragonling has come in, each rests whole on the screen (a frame is drawn at its
    // own size, whatever the widget's).
    second.driver->step(600, smoke::FAST);
    const smoke::layout::Box screen{0, 0, 1920, 1200};
    for (int i = 1; i <= 4; ++i) {
        auto& peeker = second.scene<SceneMainMenu>().w<zoltra::widgets::SuperAnimation>(
            fmt::format(fmt::runtime(SceneMainMenu::PEEKER_NAME_FORMAT), i));
        const auto a = peeker.localToStageCoordinates({0, 0});
        const auto b = peeker.localToStageCoordinates({peeker.getPrefWidth(), peeker.getPrefHeight()});
        const smoke::layout::Box drawn{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        EXPECT_TRUE(screen.contains(drawn)) << "dragonling " << i << " " << drawn << " is cut by the screen's edge";
    }
    second.driver->screenshot(screenshot("mainmenu-rested"));
    second.driver->application().requestClose();
    second.driver->step(2);
    second.driver->application().requestClose();
    second.driver->step(2);
    EXPECT_FALSE(second.driver->application().isRunning());
}

// A profile file of the game's own place, written before the game starts.
void writeProfileFile(const smoke::DataFolder& data, std::string_view text) {
    fs::create_directories(data.profileFile().parent_path());
    FileHandle(data.profileFile()).writeText(text);
}

// A file edited by hand holds two players named Hero, the first active: the start says the later
// one is now "Hero (2)"; chosen by that name in the list and deleted, it is the one that goes.
TEST(FrontDoorSmoke, TwoPlayersOfOneNameAreToldApartAndTheOneChosenIsTheOneDeleted) {
    smoke::DataFolder data{"front-same-name"};
    const std::string text = "[{name: Hero, active: true, score: 450}, {name: Hero, score: 999}]";
    writeProfileFile(data, text);
    GameRun run;
    scenes::MessageBoxExt* box = run.startNotice();
    ASSERT_NE(box, nullptr) << "nothing was told; " << run.top();
    EXPECT_EQ(std::string(box->getTitle().getText()), "Players of the same name");
    EXPECT_THAT(box->getText().getTextAsString(), ::testing::HasSubstr("Hero is now Hero (2)"));
    run.driver->step(200);
    run.driver->screenshot(screenshot("players-renamed"));
    EXPECT_EQ(platform::backupOf(FileHandle(data.profileFile())).readText(), text) << "the file as it was is kept";
    EXPECT_EQ(data.storedInt("Hero (2)", "score"), 999);
    run.click(box->getOK());
    ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU)) << run.top();

    run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::WELCOME_NAME));
    ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
    auto& players = run.scene<ScenePlayers>();
    ASSERT_EQ(players.getList().getItems(), (std::vector<std::string>{"Hero", "Hero (2)"}));
    run.clickItem(players.getList(), 1);
    EXPECT_EQ(players.getSelectedPlayer(), "Hero (2)");
    run.driver->step(20);
    run.driver->screenshot(screenshot("players-same-name-list"));
    run.click(players.w(ScenePlayers::DELETE_PLAYER_BUTTON_NAME));
    run.driver->step(40);
    ASSERT_TRUE(players.w(ScenePlayers::DELETE_PLAYER_NAME).isVisible());
    run.click(players.w(ScenePlayers::DELETE_CONFIRM_NAME));
    EXPECT_EQ(players.getList().getItems(), (std::vector<std::string>{"Hero"}));
    EXPECT_EQ(run.activeName(), "Hero");
    EXPECT_EQ(data.storedInt("Hero", "score"), 450) << data.profileText();
    EXPECT_THAT(data.profileText(), ::testing::Not(::testing::HasSubstr("999")));
}

// A broken profile file beside a good backup, on a full disk: the first start restores the players
// but cannot write them back, so the folder holds the backup and the file set aside. The next
// start restores them again and says so, and "Who is playing?" lists them. Screenshots:
// front-full-restored-again.png and front-full-restored-players.png.
TEST(FrontDoorSmoke, PlayersRestoredOnAFullDiskAreRestoredAgainAtTheNextStart) {
    smoke::DataFolder data{"front-full-restore"};
    const FileHandle file(data.profileFile());
    const FileHandle backup = platform::backupOf(file);
    const std::string good = "[{name: Anna, active: true, fullscreen: true, score: 450}, {name: Boris, score: 999}]";
    fs::create_directories(data.profileFile().parent_path());
    testfolders::MountedFolder mounted(data.profileFile().parent_path(), testfolders::MountedFolder::Kind::FULL, [&] {
        backup.writeText(good);
        file.writeText(good.substr(0, 30));
    });
    if (!mounted.refused().empty()) GTEST_SKIP() << mounted.refused();
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "the next start" : "the first start");
        GameRun run;
        scenes::MessageBoxExt* box = run.startNotice();
        ASSERT_NE(box, nullptr) << "nothing was told; " << run.top();
        EXPECT_EQ(std::string(box->getTitle().getText()), "The players' profiles were restored");
        const std::string told = box->getText().getTextAsString();
        EXPECT_THAT(told, ::testing::HasSubstr(backup.pathString()));
        EXPECT_THAT(told, ::testing::HasSubstr(again ? "The profile file was missing" : "was broken"));
        EXPECT_FALSE(file.exists()) << "the disk is full";
        EXPECT_EQ(backup.readText(), good);
        if (!again) {
            run.click(box->getOK());
            continue;
        }
        run.driver->step(200);
        run.driver->screenshot(screenshot("full-restored-again"));
        run.click(box->getOK());
        ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU)) << run.top();
        EXPECT_EQ(run.activeName(), "Anna");
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::WELCOME_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
        auto& players = run.scene<ScenePlayers>();
        EXPECT_EQ(players.getList().getItems(), (std::vector<std::string>{"Anna", "Boris"}));
        // The scene's save is told as failed, the disk being full still; once closed, the list shows.
        scenes::MessageBoxExt* notSaved = players.noticeBox();
        ASSERT_NE(notSaved, nullptr);
        ASSERT_TRUE(run.driver->stepUntil([&] { return notSaved->isShown(); }, 60, smoke::FRAME));
        EXPECT_THAT(notSaved->getText().getTextAsString(), ::testing::HasSubstr("No space left on device"));
        run.click(notSaved->getOK());
        run.driver->step(40);
        EXPECT_FALSE(notSaved->isShown());
        run.driver->screenshot(screenshot("full-restored-players"));
    }
}

// Players named in Greek, Cyrillic, Chinese and Armenian, each twice: the renaming box, the main
// menu's welcome and the players list draw the Greek and Cyrillic names letter for letter, and
// each letter of the scripts the fonts do not carry as the replacement glyph, never as nothing.
TEST(FrontDoorSmoke, NamesOfEveryScriptAreDrawnInTheRenamingBoxTheWelcomeAndTheList) {
    smoke::DataFolder data{"front-scripts"};
    writeProfileFile(data, "[{name: \"ΣΟΦΙΑ\", active: true}, {name: \"σοφια\"}, {name: \"Иван\"}, {name: \"иван\"}, "
                           "{name: \"李明\"}, {name: \"李明\"}, {name: \"Արամ\"}, {name: \"Արամ\"}]");
    GameRun run;
    scenes::MessageBoxExt* box = run.startNotice();
    ASSERT_NE(box, nullptr) << "nothing was told; " << run.top();
    const std::string told = box->getText().getTextAsString();
    for (const char* line : {"σοφια is now σοφια (2)", "иван is now иван (2)", "李明 is now 李明 (2)", "Արամ is now Արամ (2)"})
        EXPECT_THAT(told, ::testing::HasSubstr(line));
    // Every letter stands as a glyph: the Greek and Cyrillic ones as themselves, the two Chinese
    // and the four Armenian letters of each name, twice a line, as the replacement glyph.
    const auto& drawn = box->getText().getGlyphLayout().glyphs();
    std::u32string shown;
    for (const auto& g : drawn) shown += g.glyph->id;
    const std::u32string text = platform::ui::utf8::decode(told);
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char32_t c) {
                                return c != U' ' && c != U'\n';
                            })));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), platform::gfx::BitmapFontData::REPLACEMENT_CHARACTER), 12);
    for (char32_t c : std::u32string_view(U"σοφιαиван")) EXPECT_NE(shown.find(c), std::u32string::npos) << static_cast<unsigned>(c);
    run.driver->step(200);
    run.driver->screenshot(screenshot("names-renamed"));
    run.click(box->getOK());
    ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU)) << run.top();

    auto& welcome = run.scene<SceneMainMenu>().w<zoltra::widgets::SuperLabel>(SceneMainMenu::WELCOME_NAME);
    EXPECT_EQ(std::string(welcome.getText()), "Welcome back, ΣΟΦΙΑ!");
    std::u32string greeting;
    for (const auto& g : welcome.getGlyphLayout().glyphs()) greeting += g.glyph->id;
    EXPECT_EQ(greeting, U"Welcomeback,ΣΟΦΙΑ!");
    run.driver->step(240);
    run.driver->screenshot(screenshot("names-menu"));

    run.click(welcome);
    ASSERT_TRUE(run.waitFor(SceneNames::PLAYERS)) << run.top();
    auto& players = run.scene<ScenePlayers>();
    EXPECT_EQ(players.getList().getItems(), (std::vector<std::string>{"ΣΟΦΙΑ", "σοφια (2)", "Иван", "иван (2)", "Արամ",
                                                                      "Արամ (2)", "李明", "李明 (2)"}));
    run.driver->step(40);
    run.driver->screenshot(screenshot("names-list"));
}

// A profile saved at a level the game does not have: Play goes on from the world map, which says
// so once; the map is the place saved from then on.
TEST(FrontDoorSmoke, APlayerSavedAtALevelTheGameDoesNotHaveGoesOnFromTheWorldMap) {
    smoke::DataFolder data{"front-unreachable"};
    writeProfileFile(data, "[{name: Ada, active: true, savedWhere: board99-99, completedLevels: [_1_1], "
                           "visitedLevels: [_1_1], farthestLevel: _1_1, preludesSeen: [1]}]");
    GameRun run;
    ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU, 30)) << run.top();
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE("play " + std::to_string(play));
        run.click(run.scene<SceneMainMenu>().w(SceneMainMenu::PLAY_NAME));
        ASSERT_TRUE(run.waitFor(SceneNames::WORLD_MAP)) << run.top();
        run.driver->step(60);
        const scenes::MessageBoxExt* box = run.scene<scenes::SceneLevelSelection6>().getHost().getMessageBox();
        if (play == 2) {
            EXPECT_FALSE(box != nullptr && box->isShown()) << "told again";
            break;
        }
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isShown()) << "nothing was told";
        EXPECT_EQ(std::string(box->getTitle().getText()), "Where you left off cannot be reached");
        EXPECT_THAT(box->getText().getTextAsString(), ::testing::HasSubstr("level 99-99"));
        run.driver->step(60);
        run.driver->screenshot(screenshot("unreachable-place"));
        run.click(box->getOK());
        EXPECT_FALSE(box->isShown());
        EXPECT_EQ(data.storedString("Ada", "savedWhere"), SceneNames::WORLD_MAP);
        run.hub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU);
        ASSERT_TRUE(run.waitFor(SceneNames::MAIN_MENU)) << run.top();
    }
}

// The board scene lives on between levels, and the last level's working profile with it: the new
// player's first board must still be built from the new player's profile.
TEST(FrontDoorSmoke, ANewPlayersFirstBoardShowsTheirOwnJourney) {
    using tessaria6::scenes::SceneBoard;
    using Type = tessaria6::scenes::ui::BoardUI::ComponentType;
    smoke::MenuRun g("front-new-player");
    tessaria6::User& mira = g.player("Mira");
    for (int i = 0; i < 13; ++i) mira.setLevelCompleted(tessaria6::scenes::Level::get(1 + i / 10, 1 + i % 10));
    // A power Mira was granted later on; a new player has only the blade.
    mira.setFPUAvailable(tessaria6::User::FPU::ZAP);
    // Mira plays the royal quest: her boards show its clock panel, a new player's do not.
    mira.setRoyal();
    const auto royalPanel = [&g] {
        tessaria6::scenes::ui::BoardUI* hud = g.running<SceneBoard>().getInterface();
        return hud->get<tessaria6::scenes::ui::ComponentTopBar>(Type::TOP_BAR).getRoyalQuest().isVisible();
    };
    const auto journey = [&g] {
        tessaria6::scenes::ui::BoardUI* hud = g.running<SceneBoard>().getInterface();
        return std::string(hud->get<tessaria6::scenes::ui::ComponentTopBar>(Type::TOP_BAR).getProgressValue().getText());
    };
    g.playFirstLevel();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(journey(), "10%");
    EXPECT_TRUE(royalPanel());
    EXPECT_TRUE(g.running<SceneBoard>().getBoardHub()->getFPUSystem().isAvailable(tessaria6::User::FPU::ZAP));
    // Mira waits a while on her board: her skip gauge fills.
    g.driver->step(900, smoke::FAST);
    EXPECT_GT(g.running<SceneBoard>().getInterface()->get<tessaria6::scenes::ui::ComponentControlButtons>(Type::CONTROL_BUTTONS).getFillSteps(), 20);

    g.game.getHub().getScenes().getGraph().gotoScene(SceneNames::MAIN_MENU);
    ASSERT_TRUE(g.waitFor(SceneNames::MAIN_MENU));
    g.player("Bram");
    g.playFirstLevel();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    SceneBoard& board = g.running<SceneBoard>();
    tessaria6::scenes::ui::BoardUI& hud = *board.getInterface();
    EXPECT_EQ(journey(), "0%");
    EXPECT_FALSE(royalPanel());
    EXPECT_EQ(hud.getHost().getPlayer().getName(), "Bram");
    EXPECT_LT(hud.get<tessaria6::scenes::ui::ComponentControlButtons>(Type::CONTROL_BUTTONS).getFillSteps(), 20);
    // The level's powers are set up from Bram's profile too: his gauges, not Mira's.
    EXPECT_FALSE(board.getBoardHub()->getFPUSystem().isAvailable(tessaria6::User::FPU::ZAP));
    EXPECT_TRUE(board.getBoardHub()->getFPUSystem().isAvailable(tessaria6::User::FPU::BLADE));
    g.shot("front-new-player-board");
}
