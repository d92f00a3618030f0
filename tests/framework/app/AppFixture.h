#pragma once
// A headless run of the application framework for tests: a resources folder in a temporary
// directory, a registry over it with test records bound to the data kinds, a hub over a
// recording render backend (no window), a loader scene that draws nothing, recording scenes, a
// graphics stand-in with a monitor of a chosen size, and audio stand-ins.

#include "framework/app/BuildConfig.h"
#include "framework/app/GameHub.h"
#include "framework/app/JynApplicationListener.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/BasicAssets.h"
#include "framework/app/assets/custom/LevelLoader.h"
#include "framework/app/assets/custom/SceneLoader.h"
#include "framework/app/assets/custom/StringsTableLoader.h"
#include "framework/app/audio/MusicPlayer.h"
#include "framework/app/audio/SoundPlayer.h"
#include "framework/app/newscenes/SceneController.h"
#include "framework/app/newscenes/SuperSceneLoader.h"
#include "framework/app/users/UserManager.h"
#include "platform/audio/Music.h"
#include "platform/audio/Sound.h"
#include "platform/core/Files.h"
#include "platform/gfx/RecordingRenderBackend.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

namespace fs = std::filesystem;
using namespace zoltra::app;
using assets::AssetTypeCustom;
using assets::AssetTypeEngine;

// A temporary folder, removed with the object.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name) {
        // The process id keeps apart test processes that run at once, and the counter keeps apart
        // folders made within one process, so two runs in process 4711 get names ending in -4711-0
        // and -4711-1.
        path = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        // Process ids are reused, so a folder left by a process that ended early may carry this
        // name; its files must not leak into the new run.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void write(const std::string& relative, const std::string& text) const {
        const platform::FileHandle file(path / relative);
        file.parent().mkdirs();
        file.writeText(text);
    }
    // A static inside a member function is one object for the whole program, even though several
    // test files include this header.
    static int& counter() {
        static int n = 0;
        return n;
    }
};

// A scene record of the tests: its parents only; it depends on nothing.
struct TestScene : assets::custom::Scene {
    static constexpr std::string_view jsonName = "apptest.TestScene";
    std::vector<std::string> parents;
    std::vector<std::string> levels;
    // Gives one entry, the LEVEL kind with the scene's levels, and an empty list when there are
    // none. Parents are not among the dependencies; they are told by getParents.
    assets::custom::Dependencies getDependencies() const override {
        return {{&AssetTypeCustom::LEVEL, levels}};
    }
    const std::vector<std::string>& getParents() const override { return parents; }
    // Takes nothing over, so a test scene keeps just its own values even when it names parents.
    void inherit(const assets::custom::Scene&) override {}
    template <class V> void fields(V& v) {
        v("parents", parents);
        v("levels", levels);
    }
};

// A strings table record of the tests.
struct TestTable : assets::custom::StringsTable {
    std::vector<std::pair<std::string, std::string>> entries;
    bool contains(std::string_view key) const override { return get(key) != nullptr; }
    void dump() const override {}
    // Searches from the front, so of two entries put under one key the first wins. The result
    // points into the vector and may dangle after the next put, which can move the entries.
    const std::string* get(std::string_view key) const override {
        for (const auto& [k, v] : entries)
            if (k == key) return &v;
        return nullptr;
    }
    const std::string* getKey(std::string_view) const override { return nullptr; }
    void put(std::string key, std::string text) override { entries.emplace_back(std::move(key), std::move(text)); }
};

// A level record of the tests.
struct TestLevel : assets::custom::Level {
    int rows = 0;
    template <class V> void fields(V& v) { v("rows", rows); }
};

// Binds a kind to its loader, the record to make and the framework interface the record is handed
// out as. STAGE is left unbound, and the registry tests rely on that to see a request refused.
inline assets::CustomAssetClasses testClasses() {
    assets::CustomAssetClasses classes;
    classes.setAssetClass(AssetTypeCustom::SCENE,
                          assets::CustomAssetClass::of<assets::custom::SceneLoader, TestScene, assets::custom::Scene>());
    classes.setAssetClass(
        AssetTypeCustom::STRINGSTABLE,
        assets::CustomAssetClass::of<assets::custom::StringsTableLoader, TestTable, assets::custom::StringsTable>());
    classes.setAssetClass(AssetTypeCustom::LEVEL,
                          assets::CustomAssetClass::of<assets::custom::LevelLoader, TestLevel, assets::custom::Level>());
    return classes;
}

// The application object of a test: it only keeps the screen.
struct TestListener : JynApplicationListener {
    // Empty because HeadlessRun creates the hub itself.
    void create(platform::app::Application&) override {}
    std::vector<scenes::JynScreen*> screens;
    // Notes the screen and still passes it on, so the base class does its own work too. The list
    // does not own the screens and does not keep them alive.
    void setScreen(scenes::JynScreen* screen) override {
        screens.push_back(screen);
        JynApplicationListener::setScreen(screen);
    }
};

// Answers with constants, apart from the two fields. setUserClass does nothing here, so a test
// that wants another profile class assigns userClass directly, before HeadlessRun::users() first
// reads it.
struct TestConfig : BuildConfig {
    platform::FileHandle resources;
    users::UserClass userClass = users::UserClass::of<users::BaseUser>("base");
    // In the initialiser the moved name is the parameter, which hides the field of the same name.
    explicit TestConfig(platform::FileHandle resources) : resources(std::move(resources)) {}
    void configureApp(platform::app::WindowConfig&, JynApplicationListener&) override {}
    std::string getFirstSceneForNewPlayer() const override { return "storysofar"; }
    platform::LogLevel getLogLevel() const override { return platform::LogLevel::None; }
    std::optional<std::string> getMusicForNewPlayer() const override { return std::nullopt; }
    std::string getName() const override { return "TessariaTest"; }
    // HeadlessRun gives the hub this same size, and the one of getWindowResolution, as literals of
    // its own; change both places together.
    zoltra::types::Pair<int> getResolution() const override { return {1920, 1200}; }
    platform::FileHandle getResources() const override { return resources; }
    users::UserClass getUserClass() const override { return userClass; }
    zoltra::types::Pair<int> getWindowResolution() const override { return {1590, 994}; }
    bool hasCheats() const override { return false; }
    void locateResources() override {}
    void setUserClass(users::UserClass) override {}
    bool trapQuit() const override { return true; }
};

// A scene that writes down what it is told: "<name> onInit", "<name> onRun", "<name> show", ...
// Like the game's scenes it takes the input when it is shown.
struct RecordingScene : newscenes::SuperScene {
    RecordingScene(JynApplicationListener& listener, std::string name, std::vector<std::string>& log)
        : SuperScene(listener), name(std::move(name)), log(log) {}
    // The pointer form of any_cast gives null for an empty argument or another type, so just a
    // std::string is written: scene "quit" with the string "again" logs "quit onInit again". A
    // bare string literal stored in the any is a const char* and is left out.
    void onInit(const std::any& argument) override {
        std::string text = name + " onInit";
        if (const auto* s = std::any_cast<std::string>(&argument)) text += " " + *s;
        log.push_back(text);
    }
    void onRun() override {
        log.push_back(name + " onRun");
        // Blocks the calling thread for the whole time, after the line is already in the log.
        if (setUpSeconds > 0) std::this_thread::sleep_for(std::chrono::duration<float>(setUpSeconds));
    }
    void show() override {
        log.push_back(name + " show");
        // Each scene has its own processor, so its address tells which scene took the input last.
        // hide() does not give it back.
        getGameHub().setInputProcessor(&input);
    }
    void hide() override { log.push_back(name + " hide"); }
    // Counted rather than logged, so that the log does not depend on how many frames a test runs.
    void render(float) override { ++renders; }
    std::string name;
    std::vector<std::string>& log;
    int renders = 0;
    // How long onRun takes, as a scene building a heavy board does.
    float setUpSeconds = 0;
    platform::app::InputProcessor input;
};

// The loader scene of a test: it draws nothing.
struct TestLoader : newscenes::SuperSceneLoader {
    TestLoader(JynApplicationListener& listener, assets::IAssets& assets, std::string id)
        : SuperSceneLoader(listener, assets, std::move(id)) {}
    void renderUI() override { ++uis; }
    int uis = 0;
};

// A scene graph that writes down what it is asked.
struct RecordingGraph : newscenes::ISceneGraph {
    std::vector<std::string> calls;
    void gotoScene(std::string_view name) override { calls.push_back("goto " + std::string(name)); }
    // Writes the same line as the overload without an argument; the argument itself is not
    // recorded.
    void gotoScene(std::string_view name, const std::any&) override { calls.push_back("goto " + std::string(name)); }
    void next(int code) override { calls.push_back("next " + std::to_string(code)); }
    void nextNewPlayer() override { calls.push_back("new player"); }
    void setDefault(std::string_view) override {}
    void setQuit(std::string_view) override {}
    void start(std::string_view name) override { calls.push_back("start " + std::string(name)); }
    void resume(std::string_view savedWhere) override { calls.push_back("resume " + std::string(savedWhere)); }
};

// A monitor and a window without a display.
struct FakeGraphics : platform::app::Graphics {
    // HeadlessRun hands this backend to the hub even when it passes no graphics.
    platform::gfx::RecordingRenderBackend backend;
    // Also the single entry of getDisplayModes, so a test changes both answers by assigning this
    // field.
    platform::app::VideoMode monitor{1920, 1080, 60, 24};
    bool fullscreen = false;
    int width = 1590, height = 994;
    // Stay at -1 until a position is set, which shows whether the window was ever moved.
    int x = -1, y = -1;
    std::vector<std::string> calls;

    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getWindowWidth() const override { return width; }
    int getWindowHeight() const override { return height; }
    float getDeltaTime() const override { return 1.0f / 60; }
    long long getFrameId() const override { return 0; }
    int getFramesPerSecond() const override { return 60; }
    bool isFullscreen() const override { return fullscreen; }
    bool supportsDisplayModeChange() const override { return true; }
    platform::app::VideoMode getDisplayMode() const override { return monitor; }
    std::vector<platform::app::VideoMode> getDisplayModes() const override { return {monitor}; }
    // Leaves width and height alone: after a 1920x1080 request on a new object, getWidth still
    // answers 1590. It reports success whatever the mode.
    bool setFullscreenMode(const platform::app::VideoMode& mode) override {
        calls.push_back("fullscreen " + std::to_string(mode.width) + "x" + std::to_string(mode.height));
        fullscreen = true;
        return true;
    }
    bool setWindowedMode(int w, int h) override {
        calls.push_back("windowed " + std::to_string(w) + "x" + std::to_string(h));
        fullscreen = false;
        width = w;
        height = h;
        return true;
    }
    void setWindowPosition(int px, int py) override {
        x = px;
        y = py;
    }
    int getWindowX() const override { return x; }
    int getWindowY() const override { return y; }
    void setTitle(const std::string&) override {}
    void setVSync(bool) override {}
    platform::gfx::RenderBackend& renderBackend() override { return backend; }
    platform::gfx::Pixmap screenshot() const override { return {}; }
};

// A sound that keeps track of its instances.
struct FakeSound : platform::audio::Sound {
    struct Instance {
        float volume;
        bool looping;
    };
    // Holds the instances that were started and not stopped. Nothing runs out by itself, whatever
    // getDuration says, so even a one-shot sound stays here until a stop call removes it.
    std::map<InstanceId, Instance> playing;
    // Instance numbers never repeat across the sounds of one output.
    static InstanceId nextInstance() {
        static InstanceId next = 1;
        return next++;
    }
    InstanceId play(float volume, float, float) override {
        const InstanceId id = nextInstance();
        playing[id] = {volume, false};
        return id;
    }
    InstanceId loop(float volume, float, float) override {
        const InstanceId id = nextInstance();
        playing[id] = {volume, true};
        return id;
    }
    void stop() override { playing.clear(); }
    // Erasing an unknown number does nothing, so stopping twice, or stopping another sound's
    // instance, is harmless here.
    void stop(InstanceId id) override { playing.erase(id); }
    bool isPlaying(InstanceId id) const override { return playing.contains(id); }
    float getDuration() const override { return 0.1f; }
};

// Plain state without any playback. starts goes up on each play(), even while playing, which shows
// whether a player restarted a piece or left it running; pause() and stop() have the same effect
// and cannot be told apart.
struct FakeMusic : platform::audio::Music {
    bool playing = false;
    bool looping = false;
    float volume = 1;
    int starts = 0;
    void play() override {
        playing = true;
        ++starts;
    }
    void pause() override { playing = false; }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    void setVolume(float v) override { volume = v; }
    float getVolume() const override { return volume; }
    void setLooping(bool l) override { looping = l; }
    bool isLooping() const override { return looping; }
    float getPosition() const override { return 0; }
};

// The framework of one headless run: registry, hub, input, players; a controller on demand.
struct HeadlessRun {
    // Stays the first member: resources and config are built from it in declaration order, and it
    // is destroyed last, after the hub and all else that may use its files.
    TempFolder folder{"tessaria-app"};
    // The space and the capitals put the registry to work on such a path; the test of a root with
    // capital letters needs them.
    fs::path resources = folder.path / "Res Folder" / "resources";
    TestConfig config{platform::FileHandle(resources)};
    TestListener listener;
    FakeGraphics graphics;
    platform::app::Input input;
    bool exited = false;
    std::unique_ptr<GameHub> hub;
    // Not owned: the hub holds the registry, and this pointer is good only as long as it does.
    assets::BasicAssets* assets = nullptr;
    // The transparent comparison lets a string_view be looked up without building a string. Map
    // entries keep their address when others are added, so pointers handed to the player stay
    // valid.
    std::map<std::string, FakeSound, std::less<>> sounds;
    std::map<std::string, FakeMusic, std::less<>> music;
    std::vector<std::string> log;
    // Set by controller() when it builds the graph itself; it stays null when the test brought its
    // own through controllerWith().
    RecordingGraph* graph = nullptr;
    TestLoader* loader = nullptr;

    // `withGraphics`: a monitor and a window (else display-mode changes are skipped).
    explicit HeadlessRun(bool withGraphics = true) {
        fs::create_directories(resources);
        // The file behind the loader scene that controllerWith() names; an empty object will do.
        write("scenes/loader.json", "{}");
        // The exit callback, like the callbacks below, captures this, so the run must stay at the
        // address where it was built. Exiting sets a flag instead of ending the test process.
        hub = GameHub::create(listener, config,
                              {graphics.backend, withGraphics ? &graphics : nullptr, &input, [this] { exited = true; }, true});
        auto registry = assets::BasicAssetsBuilder::createWithExternalResolver(resources, testClasses());
        // Taken before the move below, which leaves the local pointer empty.
        assets = registry.get();
        hub->set(std::move(registry));
        hub->setResolution(1920, 1200);
        hub->setWindowSize(1590, 994);
        hub->setDefaultWindowSize(1590, 994);
        hub->setCenterWindowMethod([this](int x, int y) { graphics.setWindowPosition(x, y); });
        hub->set(std::unique_ptr<audio::ISoundPlayer>(std::make_unique<audio::SoundPlayer>(
            [this](std::string_view id) -> platform::audio::Sound* {
                // A sound exists only once the test has added it to the map; null is how the
                // player learns that it is missing.
                const auto it = sounds.find(id);
                return it == sounds.end() ? nullptr : &it->second;
            },
            "test-sound")));
        // The music lookup must return a reference, so unlike the sound lookup it creates a piece
        // on first use and never reports one as missing.
        hub->set(std::unique_ptr<audio::IMusicPlayer>(std::make_unique<audio::MusicPlayer>(
            [this](std::string_view id) -> platform::audio::Music& { return music[std::string(id)]; }, std::nullopt)));
    }

    // Paths start at the resources folder, not at the temporary root as in TempFolder::write.
    void write(const std::string& relative, const std::string& text) const {
        const platform::FileHandle file(resources / relative);
        file.parent().mkdirs();
        file.writeText(text);
    }
    std::string sceneID(const std::string& name) const { return assets->getID(name + ".json", AssetTypeCustom::SCENE); }

    // The scene controller, with a recording graph and a loader whose file is scenes/loader.json.
    newscenes::SceneController& controller() {
        // A controller that already exists is returned as it is, whichever of the two methods made
        // it.
        if (!hub->hasScenes()) {
            auto recording = std::make_unique<RecordingGraph>();
            graph = recording.get();
            controllerWith(std::move(recording));
        }
        return hub->getScenes();
    }
    // The scene controller over a graph of the test's.
    newscenes::SceneController& controllerWith(std::unique_ptr<newscenes::ISceneGraph> sceneGraph) {
        auto testLoader = std::make_unique<TestLoader>(listener, *assets, sceneID("loader"));
        // The plain pointer is kept for the test before ownership goes to the controller. A
        // further call builds a new loader and controller and points this at the new loader.
        loader = testLoader.get();
        hub->set(newscenes::SceneController::create(listener, *assets, std::move(testLoader), std::move(sceneGraph)));
        return hub->getScenes();
    }
    // Registers a recording scene under the identifier of scenes/<name>.json.
    void registerScene(const std::string& name) {
        // Goes through controller(), so it builds one with a RecordingGraph if there is none yet;
        // a test with its own graph calls controllerWith() first. The name is captured by value
        // because the factory outlives this call.
        controller().addPrototype(sceneID(name), "RecordingScene", [this, name](JynApplicationListener& l) {
            return std::unique_ptr<newscenes::SuperScene>(std::make_unique<RecordingScene>(l, name, log));
        });
    }
    // Makes a scene file loaded now.
    void loadScene(const std::string& name) {
        // The request alone just queues the file, and finishUpdate() completes the load. Each
        // request counts as a reference.
        assets->request(sceneID(name), AssetTypeCustom::SCENE);
        assets->finishUpdate();
    }
    // One frame: the scene on top renders.
    // A frame as the game's loop runs it: the preparation's step, then the scene on top.
    void frame(float delta = 1.0f / 60) {
        hub->getScenes().stepPreparation();
        // Looked up after the step, so a scene that the step brings up is rendered in this same
        // frame. With no running scene nothing is drawn.
        if (auto* scene = hub->getScenes().getRunningScene()) scene->render(delta);
    }
    std::vector<std::string> stack() const {
        std::vector<std::string> ids;
        for (const auto* context : hub->getScenes().getStack().contexts()) {
            const std::string& id = context->getAssetID();
            // Keeps what follows the last slash: "/r/scenes/quit.json" gives "quit.json". Without
            // a slash rfind returns npos, and adding 1 wraps to 0, which keeps the whole
            // identifier.
            ids.push_back(id.substr(id.rfind('/') + 1));
        }
        return ids;
    }
    // The profile manager over a file in the temporary folder.
    users::IUserManager& users() {
        // Made once, with the user class the config holds at that moment; changing
        // config.userClass afterwards has no effect on it.
        if (!hub->getUsers()) {
            hub->set(std::unique_ptr<users::IUserManager>(std::make_unique<users::UserManager>(
                *hub, platform::FileHandle(folder.path / "data" / "users.json"), config.getUserClass())));
        }
        return *hub->getUsers();
    }
    // Repeats the path given to the manager in users(), so the two must change together. It lies
    // outside the resources folder.
    fs::path usersFile() const { return folder.path / "data" / "users.json"; }
};

} // namespace apptest
