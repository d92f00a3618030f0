// The game started as a player starts it, driven frame by frame under Xvfb: the splash pictures,
// the presentation, a switch through the fades and the loader, the quit confirmation and its
// confirming button ending the run, the profile file written in the data folder, and a second
// start putting the player's options back. A profile file that cannot be read, or a folder in its
// place, is told at the start; an atlas page that cannot be decoded ends the run after a last
// screen that names it (profiles-folder.png, fatal-broken-page.png).
//
// The run works on a copy of the baked resources folder in a folder whose name holds capital
// letters and a space, with its own per-user data folder, and is started from another working
// folder than the executable's.

#include "FailingFolders.h"
#include "SmokeGame.h"
#include "SmokeLayout.h"
#include "TestPaths.h"
#include "framework/app/GameHub.h"
#include "framework/app/users/UserManager.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/newscenes/SuperSceneLoader.h"
#include "framework/widgets/SuperTextButton.h"
#include "game/FatalScreen.h"
#include "game/desktop/JynGame.h"
#include "game/SceneNames.h"
#include "game/profile/User.h"
#include "game/desktop/DesktopConfig.h"
#include "game/desktop/JynDesktopGame.h"
#include "game/scenes/front/SceneLoader.h"
#include "game/scenes/front/ScenePresentation.h"
#include "game/scenes/front/SceneQuit.h"
#include "game/scenes/front/SceneSplash.h"
#include "game/scenes/SuperSceneQyr.h"
#include "platform/app/TestDriver.h"
#include "platform/core/Files.h"
#include "platform/core/json/Json.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tessaria6;
using platform::FileHandle;
using platform::app::TestDriver;

namespace {

// Scenes load on the loader thread, on the real clock: a wait for a scene may take this much real
// time on a busy machine before it counts as failed.

// A scene whose file is not loaded at start-up: entering it goes through the loader again.
class ProbeScene : public scenes::SuperSceneQyr {
public:
    using SuperSceneQyr::SuperSceneQyr;
    void onInit(const std::any& argument) override {
        setUpOnce();
        if (const auto* text = std::any_cast<std::string>(&argument)) arguments.push_back(*text);
    }
    void onRun() override { ++runs; }
    std::vector<std::string> arguments;
    int runs = 0;
};

fs::path screenshots() { return smoke::SHOTS; }

// A copy of the resources folder below a folder with capitals in its name, and a data folder.
struct Installation {
    fs::path root;
    fs::path resources;
    fs::path data;

    Installation() {
        root = fs::temp_directory_path() / ("tessaria-smoke-" + std::to_string(::getpid()));
        fs::remove_all(root);
        resources = root / "Game Files" / "resources";
        data = root / "data";
        fs::create_directories(resources.parent_path());
        fs::copy(smoke::RESOURCES, resources, fs::copy_options::recursive);
        // A splash picture that cannot be read is skipped; the one after it still shows.
        FileHandle(resources / "splash" / "splash-3.png").writeText("not a picture");
        fs::copy_file(resources / "splash" / "splash-1.png", resources / "splash" / "splash-4.png");
        // One whose header reads but whose pixels are cut off is listed, and skipped when its turn comes.
        const std::vector<unsigned char> whole = FileHandle(resources / "splash" / "splash-1.png").readBytes();
        FileHandle(resources / "splash" / "splash-5.png").writeBytes(whole.data(), 200);
        FileHandle(resources / "scenes" / "probe.json")
            .writeText("{ parents: [common.json], dependencies: { stage: [quit.json], music: [menu.ogg] } }");
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    ~Installation() { fs::remove_all(root); }

    fs::path profileFile() const { return data / "tessaria" / "1.0" / "tessaria_users.json"; }
};

// One run of the game over the installation, from a working folder that is not the game's.
struct GameRun {
    desktop::JynDesktopGame game;
    std::unique_ptr<TestDriver> driver;

    explicit GameRun(const Installation& installation)
        : game(smoke::configOf(false, installation.resources)), driver(smoke::openWindow(game, installation.root)) {
        // The shipped build logs nothing; a developer looking into a failure asks for the log.
        if (std::getenv("TESSARIA_SMOKE_LOG")) platform::Log::setLevel(platform::LogLevel::Info);
    }

    zoltra::app::GameHub& hub() { return game.getHub(); }
    zoltra::app::newscenes::SceneController& scenes() { return hub().getScenes(); }
    std::string top() { return smoke::runningName(game); }
    bool topIs(std::string_view name) { return smoke::sceneShown(game, name); }
    std::string id(std::string_view name) {
        return hub().getAssets().getID(SceneNames::fileOf(name), zoltra::app::assets::AssetTypeCustom::SCENE);
    }
    // Steps until the scene is the current one, at most `seconds` of frames.
    bool stepUntilShown(std::string_view name, float seconds) {
        return driver->stepUntil([&] { return topIs(name); }, static_cast<int>(seconds * 60),
                                 platform::app::TestDriver::DEFAULT_DELTA, smoke::LOADING_PATIENCE);
    }
    void clickOn(platform::scene::Actor& actor) {
        platform::scene::Stage& stage = *actor.getStage();
        const auto centre = actor.localToStageCoordinates({actor.getWidth() * 0.5f, actor.getHeight() * 0.5f});
        const auto screen = stage.stageToScreenCoordinates(centre);
        driver->click(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

// The presentation card once it is shown (it comes first without the splash folder), or none.
scenes::ScenePresentation* shownPresentation(GameRun& run) {
    if (!run.stepUntilShown(SceneNames::PRESENTATION, 2)) return nullptr;
    return dynamic_cast<scenes::ScenePresentation*>(run.scenes().getRunningScene());
}

// The text of the box the presentation card shows once it is shown; empty when it shows none.
std::string presentationBoxText(GameRun& run) {
    const scenes::ScenePresentation* presentation = shownPresentation(run);
    if (presentation == nullptr || presentation->getMessageBox() == nullptr || !presentation->getMessageBox()->isShown())
        return {};
    return presentation->getMessageBox()->getText().getTextAsString();
}

// An installation without the splash folder, its profile file (and backup, when given) written.
void writeProfiles(Installation& installation, const std::string& text, const std::string& backup = "") {
    fs::remove_all(installation.resources / "splash");
    const FileHandle profiles(installation.profileFile());
    profiles.parent().mkdirs();
    if (!backup.empty()) platform::backupOf(profiles).writeText(backup);
    profiles.writeText(text);
}

} // namespace

TEST(GameSmoke, StartsSwitchesQuitsAndComesBackWithTheOptions) {
    Installation installation;
    {
        GameRun run(installation);
        // The splash folder exists: the splash pictures come first, read beside the executable's
        // data even though the working folder is another one.
        ASSERT_TRUE(run.stepUntilShown(SceneNames::SPLASH, 2));
        auto* splash = dynamic_cast<scenes::SceneSplash*>(run.scenes().getRunningScene());
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(splash->getSplashes().size(), 4u);
        // Only the picture on screen is held in memory.
        auto loaded = [&] {
            std::vector<bool> states;
            for (const auto& picture : splash->getSplashes()) states.push_back(picture->isLoaded());
            return states;
        };
        EXPECT_EQ(loaded(), (std::vector<bool>{true, false, false, false}));
        run.driver->step(90);
        run.driver->screenshot(FileHandle(screenshots() / "splash.png"));
        ASSERT_TRUE(run.driver->stepUntil([&] { return splash->getCurrentSplashIndex() == 1; }, 600));
        EXPECT_EQ(loaded(), (std::vector<bool>{false, true, false, false}));
        run.driver->step(90);
        run.driver->screenshot(FileHandle(screenshots() / "splash-2.png"));

        ASSERT_TRUE(run.stepUntilShown(SceneNames::PRESENTATION, 15));
        auto* presentation = dynamic_cast<scenes::ScenePresentation*>(run.scenes().getRunningScene());
        ASSERT_NE(presentation, nullptr);
        run.driver->step(120);
        run.driver->screenshot(FileHandle(screenshots() / "presentation.png"));
        // The card ends: a close request is trapped from now on, and the main menu, whose file is
        // not loaded yet, follows through the fades and the loader.
        std::vector<std::string> tops;
        bool loaderShot = false;
        ASSERT_TRUE(run.driver->stepUntil(
            [&] {
                const auto* context = run.scenes().getRunningContext();
                const std::string name = context ? context->getAssetID() : "";
                if (presentation->hasCardEnded() && (tops.empty() || tops.back() != name)) tops.push_back(name);
                if (name == run.id(SceneNames::LOADER) && !loaderShot) {
                    loaderShot = true;
                    run.driver->screenshot(FileHandle(screenshots() / "loader.png"));
                }
                return run.topIs(SceneNames::MAIN_MENU);
            },
            900, platform::app::TestDriver::DEFAULT_DELTA, smoke::LOADING_PATIENCE));
        EXPECT_TRUE(run.hub().trappingQuit);
        const std::string fadeIn(zoltra::app::newscenes::SceneController::transitionInTag);
        const std::string fadeOut(zoltra::app::newscenes::SceneController::transitionOutTag);
        const std::vector<std::string> expected{fadeOut, fadeIn, run.id(SceneNames::LOADER), fadeOut, fadeIn,
                                                run.id(SceneNames::MAIN_MENU)};
        EXPECT_EQ(tops, expected);

        // A player with options of her own.
        auto* users = run.hub().getUsers();
        ASSERT_EQ(users->createPlayer("Anna"), zoltra::app::users::IUserManager::ProfileError::NONE);
        users->setActiveUser("Anna");
        run.hub().setWindowSize(1200, 750);
        run.hub().enterWindowedMode();
        run.hub().saveWindowSize();
        run.hub().setMusicVolume(0.3f);
        run.hub().setSoundVolume(0.4f);
        run.driver->step(5);

        // The second loading of the run shows the logo cut into strips.
        run.scenes().addPrototype<ProbeScene>(run.id("probe"));
        run.scenes().gotoScene(run.id("probe"), std::string("from the menu"));
        auto& loaderScene = dynamic_cast<scenes::SceneLoader&>(run.scenes().getLoader());
        ASSERT_TRUE(run.driver->stepUntil([&] { return run.top() == SceneNames::LOADER; }, 120,
                                          platform::app::TestDriver::DEFAULT_DELTA, smoke::LOADING_PATIENCE));
        EXPECT_EQ(loaderScene.getLogoPieces().size(), static_cast<std::size_t>(scenes::SceneLoader::LOGO_PIECES));
        run.driver->screenshot(FileHandle(screenshots() / "loader-again.png"));
        ASSERT_TRUE(run.stepUntilShown("probe", 10));
        auto* probe = dynamic_cast<ProbeScene*>(run.scenes().getRunningScene());
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->arguments, (std::vector<std::string>{"from the menu"}));
        EXPECT_EQ(probe->runs, 1);

        // A close request opens the quit confirmation over the running scene.
        run.driver->application().requestClose();
        run.driver->step(2);
        ASSERT_TRUE(run.scenes().isQuitShown());
        EXPECT_TRUE(run.driver->application().isRunning());
        auto* quit = dynamic_cast<scenes::SceneQuit*>(run.scenes().getRunningScene());
        ASSERT_NE(quit, nullptr);
        run.driver->screenshot(FileHandle(screenshots() / "quit.png"));

        run.clickOn(quit->w<zoltra::widgets::SuperTextButton>(scenes::SceneQuit::CONFIRM_NAME));
        run.driver->step(3);
        EXPECT_FALSE(run.driver->application().isRunning());
    }
    // Confirming saved every profile in the data folder.
    ASSERT_TRUE(fs::exists(installation.profileFile()));

    GameRun second(installation);
    zoltra::app::users::BaseUser* anna = second.hub().getUsers()->getActiveUser();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->getName(), "Anna");
    EXPECT_FALSE(second.driver->graphics().isFullscreen());
    EXPECT_EQ(second.driver->graphics().getWindowWidth(), 1200);
    EXPECT_EQ(second.driver->graphics().getWindowHeight(), 750);
    EXPECT_FLOAT_EQ(second.hub().getMusicPlayer().getVolume(), 0.3f);
    EXPECT_FLOAT_EQ(second.hub().getSoundPlayer().getVolume(), 0.4f);
    second.driver->application().requestClose();
    second.driver->step(2);
    EXPECT_TRUE(second.scenes().isQuitShown());
    // A second close request while the confirmation is shown closes the window.
    second.driver->application().requestClose();
    second.driver->step(2);
    EXPECT_FALSE(second.driver->application().isRunning());
}

TEST(GameSmoke, FindsTheResourcesBesideTheExecutableFromAnotherFolder) {
    const fs::path data = fs::temp_directory_path() / ("tessaria-smoke-data-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    fs::current_path(fs::temp_directory_path());
    {
        desktop::JynDesktopGame game(std::make_unique<desktop::ReleaseConfig>());
        EXPECT_EQ(game.getConfig().getResources().path(),
                  (smoke::RESOURCES).lexically_normal());
        platform::app::WindowConfig window;
        game.getConfig().configureApp(window, game);
        TestDriver driver(game, window);
        driver.step(3);
        ASSERT_TRUE(game.getHub().hasScenes());
        EXPECT_NE(game.getHub().getScenes().getRunningContext(), nullptr);
        // Before the presentation has ended, a close request is trapped too.
        driver.application().requestClose();
        driver.step(2);
        EXPECT_TRUE(game.getHub().getScenes().isQuitShown());
        driver.application().requestClose();
        driver.step(2);
        EXPECT_FALSE(driver.application().isRunning());
    }
    fs::remove_all(data);
}

TEST(GameSmoke, TellsThePlayerWhenTheProfileFileCouldNotBeRead) {
    Installation installation;
    writeProfiles(installation, "[ { name: Anna, coins: lots } ]");
    const FileHandle profiles(installation.profileFile());
    GameRun run(installation);
    // Without the splash folder the presentation comes first.
    auto* presentation = shownPresentation(run);
    ASSERT_NE(presentation, nullptr);
    ASSERT_NE(presentation->getMessageBox(), nullptr);
    EXPECT_TRUE(presentation->getMessageBox()->isShown());
    EXPECT_FALSE(profiles.exists()) << "the unreadable file is moved aside, not left to be written over";
    run.driver->step(200);
    run.driver->screenshot(FileHandle(screenshots() / "profiles-unreadable.png"));
    EXPECT_TRUE(presentation->hasCardEnded());
    run.clickOn(presentation->getMessageBox()->getOK());
    run.driver->step(2);
    EXPECT_FALSE(presentation->getMessageBox()->isShown());
    EXPECT_FALSE(run.hub().getUsers()->getReadFailure().has_value());
}

// A broken profile file in a folder that cannot be written cannot be moved aside: the box says
// so and names the file where it still is, untouched; the profiles come from the backup.
TEST(GameSmoke, TellsThePlayerABrokenProfileFileThatCannotBeMovedStaysWhereItIs) {
    Installation installation;
    const std::string broken = "[ { name: Anna, active: true, fullsc";
    writeProfiles(installation, broken, "[ { name: Anna, active: true, fullscreen: true, coins: 40 } ]");
    const FileHandle profiles(installation.profileFile());
    const testfolders::MountedFolder readOnly(profiles.parent().path(), testfolders::MountedFolder::Kind::READ_ONLY);
    if (!readOnly.refused().empty()) GTEST_SKIP() << readOnly.refused();
    GameRun run(installation);
    const std::string shown = presentationBoxText(run);
    ASSERT_FALSE(shown.empty()) << "nothing was told";
    EXPECT_THAT(shown, ::testing::HasSubstr("could not be moved aside"));
    EXPECT_THAT(shown, ::testing::HasSubstr(profiles.pathString() + "\n"));
    EXPECT_THAT(shown,
                ::testing::Not(::testing::HasSubstr(std::string(zoltra::app::users::UserManager::UNREADABLE_SUFFIX))));
    EXPECT_THAT(shown, ::testing::HasSubstr(platform::backupOf(profiles).pathString()));
    EXPECT_EQ(profiles.readText(), broken) << "the file stays as it was";
    ASSERT_NE(run.hub().getUsers()->getActiveUser(), nullptr);
    EXPECT_EQ(run.hub().getUsers()->getActiveUser()->getName(), "Anna");
    run.driver->step(200);
    run.driver->screenshot(FileHandle(screenshots() / "profiles-unmoved.png"));
}

TEST(GameSmoke, TellsThePlayerThatAFolderStandsWhereTheProfileFileBelongs) {
    Installation installation;
    fs::remove_all(installation.resources / "splash");
    const FileHandle profiles(installation.profileFile());
    profiles.child("notes.txt").parent().mkdirs();
    profiles.child("notes.txt").writeText("kept");
    GameRun run(installation);
    const std::string shown = presentationBoxText(run);
    ASSERT_FALSE(shown.empty()) << "nothing was told";
    EXPECT_THAT(shown, ::testing::HasSubstr("A folder stands where the profile file belongs")) << shown;
    EXPECT_THAT(shown, ::testing::Not(::testing::HasSubstr("broken"))) << shown;
    const auto& failure = run.hub().getUsers()->getReadFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(shown, ::testing::HasSubstr(failure->movedTo)) << shown;
    EXPECT_EQ(FileHandle(failure->movedTo).child("notes.txt").readText(), "kept");
    run.driver->step(200);
    run.driver->screenshot(FileHandle(screenshots() / "profiles-folder.png"));
}

// An atlas page whose header reads but whose image data is broken ends the run at its first draw:
// a last screen says which file and why, and its button ends the run.
TEST(GameSmoke, AnAtlasPageThatCannotBeDecodedIsShownOnALastScreenBeforeTheRunEnds) {
    Installation installation;
    fs::remove_all(installation.resources / "splash");
    const FileHandle page(installation.resources / "images" / "scenes" / "scenes-1.png");
    std::vector<unsigned char> bytes = page.readBytes();
    const std::string_view idat("IDAT");
    const auto at = std::search(bytes.begin(), bytes.end(), idat.begin(), idat.end());
    ASSERT_NE(at, bytes.end());
    at[40] ^= 0x5a;
    page.writeBytes(bytes.data(), bytes.size());
    GameRun run(installation);
    // The page is decoded when it is first drawn.
    run.driver->setUnseenFramesDrawn(true);
    ASSERT_TRUE(run.driver->stepUntil([&] { return run.game.getFatalScreen() != nullptr; }, 1200,
                                      platform::app::TestDriver::DEFAULT_DELTA, smoke::LOADING_PATIENCE));
    run.driver->step(30);
    EXPECT_TRUE(run.driver->application().isRunning());
    const std::string text = run.game.getFatalScreen()->getText();
    EXPECT_THAT(text, ::testing::HasSubstr("scenes-1.png")) << text;
    EXPECT_THAT(text, ::testing::HasSubstr("cannot decode image")) << text;
    run.driver->screenshot(FileHandle(screenshots() / "fatal-broken-page.png"));
    run.driver->tapKey(platform::app::Key::Enter);
    run.driver->step(2);
    EXPECT_FALSE(run.driver->application().isRunning());
}

// A picture missing from a board's atlas: the cause names four files, one inside the next, on
// several lines; the last screen's title stands above the whole of it, and the dialog on the
// screen.
TEST(GameSmoke, TheLastScreenKeepsItsTitleClearOfALongCause) {
    Installation installation;
    fs::remove_all(installation.resources / "splash");
    fs::remove(installation.resources / "images" / "board" / "board-1.png");
    GameRun run(installation);
    ASSERT_TRUE(run.stepUntilShown(SceneNames::MAIN_MENU, 30)) << run.top();
    smoke::activePlayer(run.game, "Ada");
    run.driver->setUnseenFramesDrawn(true);
    // The level's board picture is missing: the run ends on the last screen instead of the board.
    smoke::askForLevel(run.game, smoke::LEVELS / "1-1.json", 1, 1);
    ASSERT_TRUE(run.driver->stepUntil([&] { return run.game.getFatalScreen() != nullptr; }, 1200,
                                      platform::app::TestDriver::DEFAULT_DELTA, smoke::LOADING_PATIENCE));
    run.driver->step(30);
    tessaria6::FatalScreen& fatal = *run.game.getFatalScreen();
    EXPECT_THAT(fatal.getText(), ::testing::HasSubstr("board-1.png")) << fatal.getText();
    platform::ui::Dialog& dialog = fatal.getDialog();
    platform::ui::Label* cause = nullptr;
    for (platform::scene::Actor* cell : dialog.getContentTable().getChildren())
        if (auto* label = dynamic_cast<platform::ui::Label*>(cell)) cause = label;
    ASSERT_NE(cause, nullptr);
    const smoke::layout::Box title = smoke::layout::textBox(dialog.getTitleLabel());
    const smoke::layout::Box text = smoke::layout::textBox(*cause);
    EXPECT_GT(text.top - text.bottom, 2.5f * (title.top - title.bottom)) << "a cause of several lines " << text;
    EXPECT_LT(text.top, title.bottom) << "the cause " << text << " climbs over the title " << title;
    const smoke::layout::Box panel = smoke::layout::stageBox(dialog);
    EXPECT_TRUE(panel.contains(text)) << "the cause " << text << " out of its dialog " << panel;
    EXPECT_TRUE(panel.contains(title)) << "the title " << title << " out of its dialog " << panel;
    EXPECT_TRUE(smoke::layout::box(0, 0, 1920, 1200).contains(panel)) << "the dialog " << panel << " off the screen";
    run.driver->screenshot(FileHandle(screenshots() / "fatal-long-cause.png"));
}

TEST(GameSmoke, RestoresTheProfilesFromTheBackupAndSaysSo) {
    Installation installation;
    writeProfiles(installation, "[ { name: Anna, active: true, fullsc",
                  "[ { name: Anna, active: true, fullscreen: true, coins: 40 } ]");
    const FileHandle profiles(installation.profileFile());
    const FileHandle backup = platform::backupOf(profiles);
    GameRun run(installation);
    auto* presentation = shownPresentation(run);
    ASSERT_NE(presentation, nullptr);
    ASSERT_NE(presentation->getMessageBox(), nullptr);
    EXPECT_TRUE(presentation->getMessageBox()->isShown());
    const std::string shown = presentation->getMessageBox()->getText().getTextAsString();
    EXPECT_THAT(shown, ::testing::HasSubstr(backup.pathString())) << shown;
    EXPECT_THAT(shown, ::testing::HasSubstr("restored")) << shown;
    auto* users = run.hub().getUsers();
    ASSERT_NE(users->getActiveUser(), nullptr);
    EXPECT_EQ(users->getActiveUser()->getName(), "Anna");
    EXPECT_TRUE(profiles.exists()) << "the restored profiles are the profile file again";
    run.driver->step(200);
    run.driver->screenshot(FileHandle(screenshots() / "profiles-restored.png"));
    run.clickOn(presentation->getMessageBox()->getOK());
    run.driver->step(2);
    EXPECT_FALSE(presentation->getMessageBox()->isShown());

    // The backup outlives the start and the first save that changes something: it still holds
    // the restored profile, and the file the change.
    const auto firstProfile = [](const FileHandle& file) {
        return platform::json::parse(file.readText(), file.pathString()).asArray().at(0);
    };
    ASSERT_TRUE(run.stepUntilShown(SceneNames::MAIN_MENU, 10));
    users->getActiveUser()->setSavedWhere("board1-2");
    ASSERT_TRUE(users->saveAll());
    const platform::json::Value kept = firstProfile(backup);
    EXPECT_EQ(kept.find("name")->asString(), "Anna");
    EXPECT_EQ(kept.find("coins")->asInt(), 40);
    EXPECT_EQ(kept.find("savedWhere"), nullptr);
    EXPECT_EQ(firstProfile(profiles).find("savedWhere")->asString(), "board1-2");
}

TEST(GameSmoke, WithoutTheFocusNothingIsDrawnAndTheSoundIsMutedOnceAndRestoredOnce) {
    Installation installation;
    fs::remove_all(installation.resources / "splash");
    GameRun run(installation);
    auto* presentation = shownPresentation(run);
    ASSERT_NE(presentation, nullptr);
    zoltra::app::GameHub& hub = run.hub();
    hub.setMusicVolume(0.6f);
    hub.setSoundVolume(0.8f);

    // A second loss while it is lost changes nothing.
    run.driver->application().simulateFocus(false);
    run.driver->application().simulateFocus(false);
    run.driver->step(1);
    EXPECT_FLOAT_EQ(hub.getMusicPlayer().getVolume(), 0.0f);
    EXPECT_FLOAT_EQ(hub.getSoundPlayer().getVolume(), 0.0f);
    // The card lasts three seconds; five unfocused seconds do not move it on.
    run.driver->step(300);
    EXPECT_FALSE(presentation->hasCardEnded()) << "a scene went on drawing without the focus";
    EXPECT_EQ(run.scenes().getRunningScene(), presentation);
    EXPECT_FLOAT_EQ(hub.getMusicPlayer().getVolume(), 0.0f);

    run.driver->application().simulateFocus(true);
    run.driver->step(1);
    EXPECT_FLOAT_EQ(hub.getMusicPlayer().getVolume(), 0.6f) << "muted twice, the silence would come back";
    EXPECT_FLOAT_EQ(hub.getSoundPlayer().getVolume(), 0.8f);
    // Restored once: a volume set afterwards stays.
    hub.setMusicVolume(0.3f);
    run.driver->step(5);
    EXPECT_FLOAT_EQ(hub.getMusicPlayer().getVolume(), 0.3f);
    // And the card goes on from where it stood.
    EXPECT_TRUE(run.driver->stepUntil([&] { return presentation->hasCardEnded(); }, 240));
}
