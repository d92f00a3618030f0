/*
 * Builds the game's services in the order in which they depend on each other, registers the scenes
 * and drives the frames. create runs initialize and then configureScenes; most start-up steps use
 * what an earlier one left behind, above all hub_, which takes over the asset registry and is then
 * the way to reach it. After that renderTopScene serves each frame: it advances the shared clock
 * and the audio, then renders the running scene. Once a load failure has set fatal_, that last
 * screen is rendered instead until the run ends.
 */
#include "game/desktop/JynGame.h"

#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/AssetTypeEngine.h"
#include "framework/app/assets/BasicAssets.h"
#include "framework/app/audio/MusicPlayer.h"
#include "framework/app/audio/SoundPlayer.h"
#include "framework/app/users/UserManager.h"
#include "framework/widgets/WidgetContext.h"
#include "game/GameSceneGraph.h"
#include "game/RecordTypes.h"
#include "game/SceneNames.h"
#include "game/strings/StringsTableQyr.h"
#include "game/profile/User.h"
#include "game/scenes/tavern/SceneTavern.h"
#include "game/scenes/story/SceneChapter.h"
#include "game/scenes/colosseum/SceneColosseum.h"
#include "game/scenes/story/SceneCidi.h"
#include "game/scenes/story/SceneCidiTest.h"
#include "game/scenes/story/SceneCidiVN.h"
#include "game/scenes/story/SceneEnding.h"
#include "game/scenes/story/SceneMetaSelection.h"
#include "game/scenes/story/SceneStorySoFar.h"
#include "game/scenes/front/SceneLoader.h"
#include "game/scenes/front/SceneMainMenu.h"
#include "game/scenes/front/SceneOptions.h"
#include "game/scenes/front/ScenePlayers.h"
#include "game/scenes/board/SceneBoard.h"
#include "game/scenes/front/ScenePresentation.h"
#include "game/scenes/front/SceneQuit.h"
#include "game/scenes/front/SceneSplash.h"
#include "game/scenes/lab/SceneTurk.h"
#include "game/scenes/editor/SceneBoardEdit.h"
#include "game/scenes/SuperSceneQyr.h"
#include "game/scenes/ui/hud/HudPatterns.h"
#include "game/scenes/map/SceneAchievements.h"
#include "game/scenes/map/SceneLevelSelection6.h"
#include "game/scenes/village/SceneVillage.h"
#include "platform/ui/Skin.h"

#include <cassert>
#include <iostream>

namespace tessaria6 {

using namespace zoltra::app;
using namespace zoltra::app::assets;

namespace {

// Used for text in logs and reports. Requests and lookups keep the unchanged identifier, since
// both sides must use the same spelling to find an asset.
std::string forwardSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

} // namespace

JynGame::JynGame(std::unique_ptr<BuildConfig> config) : config_(std::move(config)) { assert(config_); }

// Defined here because the header merely declares WidgetContext, and destroying its unique_ptr
// needs the complete type.
JynGame::~JynGame() = default;

// The listener has to be a JynGame, since the cast result is dereferenced; the assert checks this
// where asserts are compiled in.
JynGame& JynGame::of(JynApplicationListener& listener) {
    auto* game = dynamic_cast<JynGame*>(&listener);
    assert(game && "the game's listener is its application object");
    return *game;
}

void JynGame::create(platform::app::Application& app) {
    setSurfaceSize(app.graphics().getWidth(), app.graphics().getHeight());
    // The graphics object travels as a pointer because a platform may have none:
    // createWidgetContext and showFatal test for null. The exit callback refers to app, which
    // therefore has to outlive the hub.
    create(GameHub::Platform{app.graphics().renderBackend(), &app.graphics(), &app.input(), [&app] { app.exit(); }});
}

void JynGame::create(GameHub::Platform platform) {
    // Must come first: configureScenes needs the scene controller and the assets that initialize
    // puts into the hub.
    initialize(std::move(platform));
    configureScenes();
}

// --- start-up -------------------------------------------------------------------------------------------

void JynGame::initialize(GameHub::Platform platform) {
    platform::Log::setLevel(config_->getLogLevel());
    // createRegistry passes the address of this device to the registry, so it has to exist before
    // that call and must not be emplaced again while the registry is in use.
    audio_.emplace();
    std::unique_ptr<BasicAssets> assets = createRegistry();
    requestStartAssets(*assets);
    // Completes the requested loads, because the next two steps fetch the message table and the
    // skin from the registry at once.
    assets->finishUpdate();
    initMessages(*assets);
    // Ownership of the registry moves to the hub here; the local pointer is empty afterwards and
    // later steps go through hub_->getAssets().
    createHub(std::move(platform), std::move(assets));
    createWidgetContext();
    createSceneMachinery();
    createPlayers();
    createUsers();
}

std::unique_ptr<BasicAssets> JynGame::createRegistry() {
    const platform::FileHandle resources = config_->getResources();
    log_.info("resources folder {}", forwardSlashes(resources.pathString()));
    return BasicAssetsBuilder::createWithExternalResolver(resources.path(), recordTypes(),
                                                          {&*audio_, &random_.display});
}

// For files that may be absent: the disk is asked first, so a missing file leaves a log line and
// no request that would fail later.
void JynGame::requestIfPresent(IAssets& assets, std::string_view name, const IAssetType& kind) {
    const std::string id = assets.getID(name, kind);
    const std::string path = forwardSlashes(id);
    if (!platform::FileHandle(id).exists()) {
        log_.info("not found, skipped: {}", path);
        return;
    }
    log_.info("loading {}", path);
    assets.request(id, kind);
}

void JynGame::requestStartAssets(IAssets& assets) {
    // The skin, the two sounds and the three scene files below are requested without a look at the
    // disk, unlike the two strings tables and the story script, so the resources folder has to
    // contain them.
    assets.request(assets.getID(fileName(DEFAULT_SKIN_NAME, SKIN_FOLDER), AssetTypeEngine::SKIN), AssetTypeEngine::SKIN);
    assets.request(soundID(DEFAULT_BUTTON_SOUND), AssetTypeEngine::SOUND);
    assets.request(soundID(DEFAULT_SOUNDTEST_SOUND), AssetTypeEngine::SOUND);
    requestIfPresent(assets, fileName(MessageBase::messagesStringsFileName, STRINGSTABLE_FOLDER),
                     AssetTypeCustom::STRINGSTABLE);
    requestIfPresent(assets, fileName(STAGE_TEXTS_TABLE, STRINGSTABLE_FOLDER), AssetTypeCustom::STRINGSTABLE);
    requestIfPresent(assets, fileName(STORY_SCRIPT, STRINGLIST_FOLDER), AssetTypeCustom::STRINGLIST);
    for (std::string_view scene : {SceneNames::QUIT, SceneNames::SPLASH, SceneNames::PRESENTATION})
        assets.request(assets.getID(SceneNames::fileOf(scene), AssetTypeCustom::SCENE), AssetTypeCustom::SCENE);
}

void JynGame::initMessages(IAssets& assets) {
    const std::string id =
        assets.getID(fileName(MessageBase::messagesStringsFileName, STRINGSTABLE_FOLDER), AssetTypeCustom::STRINGSTABLE);
    // The table may not have been requested at all if its file was missing, hence the lookup for
    // loaded assets; init also gets the identifier, so that it can name the file.
    messages_.init(assets.getIfLoaded<StringsTableQyr>(id, AssetTypeCustom::STRINGSTABLE), id);
    scenes::ui::hud::reportMessagePatterns(messages_, forwardSlashes(id));
}

// Works out the identifier from the resources folder alone, because requestStartAssets calls it
// before there is a hub. sceneID asks the hub's registry instead and works from createHub on.
std::string JynGame::soundID(std::string_view name) const {
    const platform::FileHandle resources = config_->getResources();
    return AssetConstants(resources.path()).getID(fileName(name, SOUND_FOLDER), AssetTypeEngine::SOUND);
}

std::string JynGame::sceneID(std::string_view name) const {
    return hub_->getAssets().getID(SceneNames::fileOf(name), AssetTypeCustom::SCENE);
}

void JynGame::createHub(GameHub::Platform platform, std::unique_ptr<BasicAssets> assets) {
    // Fetched while the registry is still at hand. The reference stays valid after the move at the
    // end, since moving a unique_ptr does not move the object it owns.
    platform::ui::Skin& skin = assets->get<platform::ui::Skin>(
        assets->getID(fileName(DEFAULT_SKIN_NAME, SKIN_FOLDER), AssetTypeEngine::SKIN), AssetTypeEngine::SKIN);
    hub_ = GameHub::create(*this, *config_, std::move(platform));
    hub_->provideDefaultSkin(skin);
    hub_->setResolution(config_->getResolution().first, config_->getResolution().second);
    // The current and the default window size start out equal. With a desktop configuration they
    // are the fitted size if configureApp has run, and 1920 by 1200 if it has not.
    hub_->setWindowSize(config_->getWindowResolution().first, config_->getWindowResolution().second);
    hub_->setDefaultWindowSize(config_->getWindowResolution().first, config_->getWindowResolution().second);
    // Calls through the member instead of copying the function, so a centerWindow assigned later
    // takes effect without telling the hub again.
    hub_->setCenterWindowMethod([this](int x, int y) { centerWindow(x, y); });
    hub_->set(std::move(assets));
}

void JynGame::createWidgetContext() {
    zoltra::widgets::WidgetContext::Options options;
    // A start without graphics, such as a headless one, gets a detached context. The hub must
    // already hold the assets and the default skin, as both are dereferenced here.
    options.detached = hub_->getGraphics() == nullptr;
    widgets_ = std::make_unique<zoltra::widgets::WidgetContext>(hub_->getAssets(), *hub_->getDefaultSkin(), clock_,
                                                                random_.display, options);
}

// The controller takes ownership of the loader and the graph, and the hub that of the controller,
// so all three depend on the hub's lifetime.
void JynGame::createSceneMachinery() {
    auto loader = std::make_unique<scenes::SceneLoader>(*this, hub_->getAssets());
    auto graph = GameSceneGraph::create(*this, arguments_);
    hub_->set(newscenes::SceneController::create(*this, hub_->getAssets(), std::move(loader), std::move(graph)));
}

// The two lookups differ: a sound is looked up among the loaded assets, while the music lookup
// returns a reference and so has no way to answer "none". Both lambdas refer to the hub's
// registry, which must live as long as the players use it. The desktop configuration names no
// music for a new player, so the last argument is then empty.
void JynGame::createPlayers() {
    IAssets& assets = hub_->getAssets();
    const std::string soundTest = soundID(DEFAULT_SOUNDTEST_SOUND);
    hub_->set(std::unique_ptr<audio::ISoundPlayer>(std::make_unique<audio::SoundPlayer>(
        [&assets](std::string_view id) { return assets.getIfLoaded<platform::audio::Sound>(id, AssetTypeEngine::SOUND); },
        soundTest)));
    hub_->set(std::unique_ptr<audio::IMusicPlayer>(std::make_unique<audio::MusicPlayer>(
        [&assets](std::string_view id) -> platform::audio::Music& {
            return assets.get<platform::audio::Music>(id, AssetTypeEngine::MUSIC);
        },
        config_->getMusicForNewPlayer())));
}

// Comes last in initialize because the manager applies the active profile's options, and by now
// the hub has its window callback, scenes and players.
void JynGame::createUsers() {
    const platform::FileHandle file = hub_->getUserDataDirectory().child(hub_->FILENAME_USER);
    auto users = std::make_unique<users::UserManager>(*hub_, file, config_->getUserClass());
    users->setDefaultScreenMode(users::IUserManager::DefaultScreenMode::FULLSCREEN);
    hub_->setControlSchemeWriter([](users::BaseUser& profile, int ordinal) {
        // When User::of gives null for the profile, the ordinal is dropped and nothing is written.
        if (User* user = User::of(&profile)) user->setMorphControlScheme(ordinal);
    });
    hub_->set(std::unique_ptr<users::IUserManager>(std::move(users)));
}

// --- scenes -------------------------------------------------------------------------------------------------

void JynGame::registerScenes() {
    // A prototype is registered under the identifier of a scene file, not under its class, so one
    // class can serve many files: SceneBoard stands for the numbered boards, the plain board and
    // the pit. A new scene file needs a line here before anything can lead to it.
    newscenes::SceneController& scenes = hub_->getScenes();
    IAssets& assets = hub_->getAssets();
    scenes.addPrototype<scenes::SceneQuit>(sceneID(SceneNames::QUIT));
    // requestStartAssets has already asked for this file; the request is repeated if the scene is
    // not loaded at this point.
    if (!assets.isLoaded(sceneID(SceneNames::QUIT), AssetTypeCustom::SCENE))
        assets.request(sceneID(SceneNames::QUIT), AssetTypeCustom::SCENE);
    scenes.addPrototype<scenes::SceneSplash>(sceneID(SceneNames::SPLASH));
    scenes.addPrototype<scenes::ScenePresentation>(sceneID(SceneNames::PRESENTATION));
    scenes.addPrototype<scenes::SceneMainMenu>(sceneID(SceneNames::MAIN_MENU));
    // The scenes of the menus, the boards, the story, the endings, the world map, the village,
    // the tavern, the colosseum and the level tools register here, in this order, as they come:
    // main menu; board 1 to 14, board, pit board (100); story 1 to 21; dialogue 1 to 3; story
    // launcher; endings 1 to 4; board editor; players; options; world map; mode selection;
    // chapter; colosseum; lab; tavern; village; story so far; achievements.
    for (int chapter = 1; chapter <= SceneNames::BOARD_CHAPTERS; ++chapter)
        scenes.addPrototype<scenes::SceneBoard>(sceneID(SceneNames::board(chapter)));
    scenes.addPrototype<scenes::SceneBoard>(sceneID(SceneNames::BOARD));
    // The pit's chapter number, 100, lies outside the loop over chapters 1 to 14, so it needs a
    // registration of its own.
    scenes.addPrototype<scenes::SceneBoard>(sceneID(SceneNames::board(SceneNames::PIT_CHAPTER)));
    for (int story = 1; story <= SceneNames::STORIES; ++story)
        scenes.addPrototype<scenes::SceneCidiVN>(sceneID(SceneNames::story(story)));
    for (std::string_view dialogue : {SceneNames::DIALOGUE_1, SceneNames::DIALOGUE_2, SceneNames::DIALOGUE_3})
        scenes.addPrototype<scenes::SceneCidi>(sceneID(dialogue));
    scenes.addPrototype<scenes::SceneCidiTest>(sceneID(SceneNames::STORY_LAUNCHER));
    scenes.addPrototype<scenes::SceneEnding>(sceneID(SceneNames::ENDING));
    scenes.addPrototype<scenes::SceneEnding2>(sceneID(SceneNames::ENDING_2));
    scenes.addPrototype<scenes::SceneEnding3>(sceneID(SceneNames::ENDING_3));
    scenes.addPrototype<scenes::SceneEnding4>(sceneID(SceneNames::ENDING_4));
    scenes.addPrototype<scenes::SceneBoardEdit>(sceneID(SceneNames::BOARD_EDITOR));
    scenes.addPrototype<scenes::ScenePlayers>(sceneID(SceneNames::PLAYERS));
    scenes.addPrototype<scenes::SceneOptions>(sceneID(SceneNames::OPTIONS));
    scenes.addPrototype<scenes::SceneLevelSelection6>(sceneID(SceneNames::WORLD_MAP));
    scenes.addPrototype<scenes::SceneMetaSelection>(sceneID(SceneNames::MODE_SELECTION));
    scenes.addPrototype<scenes::SceneChapter>(sceneID(SceneNames::CHAPTER));
    scenes.addPrototype<scenes::SceneColosseum>(sceneID(SceneNames::COLOSSEUM));
    scenes.addPrototype<scenes::SceneTurk>(sceneID(SceneNames::LAB));
    scenes.addPrototype<scenes::SceneTavern>(sceneID(SceneNames::TAVERN));
    scenes.addPrototype<scenes::SceneVillage>(sceneID(SceneNames::VILLAGE));
    scenes.addPrototype<scenes::SceneStorySoFar>(sceneID(SceneNames::STORY_SO_FAR));
    scenes.addPrototype<scenes::SceneAchievements>(sceneID(SceneNames::ACHIEVEMENTS));
}

// Registration comes before the graph starts, because the start leads to a scene that needs its
// prototype.
void JynGame::configureScenes() {
    registerScenes();
    newscenes::SceneController& scenes = hub_->getScenes();
    // The controller takes the scene file's identifier here, whereas the graph calls below take
    // the bare scene names; the two forms are not interchangeable.
    scenes.setMainMenuScene(sceneID(SceneNames::MAIN_MENU));
    newscenes::ISceneGraph& graph = scenes.getGraph();
    graph.setDefault(config_->getFirstSceneForNewPlayer());
    graph.setQuit(SceneNames::QUIT);
    // Stored before the start, so that the folder is already in the arguments when the splash
    // scene comes to need it.
    arguments_.splashDirectory = getSplashDirectory();
    graph.start(arguments_.splashDirectory.isDirectory() ? SceneNames::SPLASH : SceneNames::PRESENTATION);
}

platform::FileHandle JynGame::getSplashDirectory() const { return config_->getResources().child(SPLASH_DIRECTORY); }

// --- frames ---------------------------------------------------------------------------------------------------

void JynGame::renderTopScene(float delta) {
    // Clock and audio advance before the branch on fatal_, so they also run while the last screen
    // is shown.
    clock_.tick(delta);
    if (audio_) audio_->update();
    // From the moment fatal_ is set, scenes are no longer rendered. If the last screen itself
    // throws, nothing is left to show the player, so the run ends.
    if (fatal_) {
        try {
            hub_->clearScreen();
            fatal_->render(delta);
        } catch (const std::exception& e) {
            log_.error("the last screen cannot be drawn: {}", e.what());
            hub_->terminateNow();
        }
        return;
    }
    const auto* top = hub_->getScenes().getRunningContext();
    // A context can exist without a scene instance; both cases end the run instead of leaving a
    // window with nothing in it.
    if (!top || !top->getInstance()) {
        log_.error("no scene to render: ending");
        hub_->terminateNow();
        return;
    }
    try {
        // Preparation advances by one step per frame, ahead of the drawing and inside the try, so
        // a platform::Error thrown while preparing also leads to the last screen. Exceptions of
        // other types are not caught here and leave the frame. When rendering throws, the notice
        // about failed saves is skipped for that frame.
        hub_->getScenes().stepPreparation();
        top->getInstance()->render(delta);
        tellFailedSaves();
    } catch (const platform::Error& e) {
        // A file the running scene needs could not be loaded: the run cannot go on.
        std::cerr << "Tessaria cannot go on: " << e.what() << '\n';
        log_.error("cannot go on: {}", e.what());
        showFatal(e.what());
    }
}

void JynGame::showFatal(const std::string& cause) {
    platform::ui::Skin* skin = hub_->getDefaultSkin();
    // Without graphics or a skin no screen can be drawn, so the run ends at once; renderTopScene
    // has already logged the cause.
    if (hub_->getGraphics() == nullptr || skin == nullptr) {
        hub_->terminateNow();
        return;
    }
    try {
        // The failure may have come in the middle of a draw: what was drawn before it is finished.
        if (hub_->batch().isDrawing()) hub_->batch().end();
        // The texts come from the message table loaded at start-up, and only the cause varies. The
        // button ends the run through the hub.
        fatal_ = std::make_unique<FatalScreen>(hub_->batch(), *skin, getSurfaceWidth(), getSurfaceHeight(),
                                               messages_.get(KEY_FATAL_TITLE), cause, messages_.get(KEY_FATAL_BUTTON),
                                               [this] { hub_->terminateNow(); });
        // Without this handover the input would not reach the button of the last screen.
        hub_->setInputProcessor(&fatal_->getStage());
    } catch (const std::exception& e) {
        log_.error("the last screen cannot be shown: {}", e.what());
        // The screen may already exist when the handover of input throws; dropping it keeps a
        // screen that cannot be operated from being rendered.
        fatal_.reset();
        hub_->terminateNow();
    }
}

void JynGame::tellFailedSaves() {
    const users::IUserManager* users = hub_->getUsers();
    // Asked before the scene is looked up, so a frame with nothing to tell costs no cast.
    if (users == nullptr || !saveNotice_.isOwed(users->getSaveFailures())) return;
    const auto* top = hub_->getScenes().getRunningContext();
    // A running scene that is not a SuperSceneQyr has no notice box; update then receives null and
    // is still called with the current failures.
    auto* scene = top ? dynamic_cast<scenes::SuperSceneQyr*>(top->getInstance()) : nullptr;
    saveNotice_.update(users->getSaveFailures(), scene ? scene->noticeBox() : nullptr);
}

void JynGame::render(float delta) { renderTopScene(delta); }

void JynGame::dispose() {
    // The hub is missing if the start-up stopped before createHub or was not run.
    if (hub_) hub_->dispose();
}

} // namespace tessaria6
