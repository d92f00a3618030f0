#pragma once
// The scene controller decides which scene runs.
//
// It keeps a table of scene contexts, one per scene identifier (the asset identifier of the
// scene's file), creates each scene on its first entry, and a stack of running contexts whose
// top is the current screen. A switch replaces the top with the new scene under a fade-out of
// the old one and a fade-in of the new one; when the new scene's file is not loaded yet, the
// loader scene stands in between the fades until it is. The quit scene is pushed on top of the
// running scene without fades and popped again when it is cancelled.
//
// Stack during a switch from A to a loaded B, from the bottom: B, fade-in, A, fade-out. The
// fade-out runs first; when it ends it pops itself and A, baring the fade-in; when that ends, B
// alone is left. On the first switch of the run the stack reads B, fade-in.
//
// What the controller guards against:
//   - a switch asked for while one is under way (a fade, the loader or the quit scene on top)
//     waits, and runs once the stack holds a plain scene again; a later request replaces it;
//   - a second close request while the quit scene is shown is ignored;
//   - an identifier that is not registered is logged and leads to the main menu (while no main
//     menu is registered, the running scene stays);
//   - a scene type that cannot be constructed is logged and the switch is dropped.
//
// Holds: SceneController::SceneContext (one registered scene), SceneController::SceneStack.

#include "framework/app/assets/IAssets.h"
#include "framework/app/newscenes/ISceneGraph.h"
#include "framework/app/newscenes/SuperScene.h"
#include "platform/assets/AssetDescriptor.h"
#include "platform/core/Log.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zoltra::app {
class GameHub;
class JynApplicationListener;
} // namespace zoltra::app

namespace zoltra::app::newscenes {

class SuperSceneLoader;

class SceneController {
public:
    // Makes a scene of a registered type with the application object as its only argument.
    using SceneFactory = std::function<std::unique_ptr<SuperScene>(JynApplicationListener&)>;

    // The identifiers of the two fades (they name no file).
    static constexpr std::string_view transitionInTag = "<fade-in>";
    static constexpr std::string_view transitionOutTag = "<fade-out>";

    class SceneContext {
    public:
        // A registered scene: made by `sceneClass` on first use, owned by the context.
        SceneContext(std::string assetID, std::string className, SceneFactory sceneClass);
        // A context around a scene that lives elsewhere (the loader's own context).
        SceneContext(std::string assetID, std::string className, SuperScene& instance);
        virtual ~SceneContext() = default;
        SceneContext(const SceneContext&) = delete;
        SceneContext& operator=(const SceneContext&) = delete;

        virtual const std::string& getAssetID() const { return assetID_; }
        virtual SuperScene* getInstance() const { return instance_; }
        virtual void setPersistent(bool persistent) { persistent_ = persistent; }
        virtual void setUnloader(bool unloader) { unloader_ = unloader; }
        bool isPersistent() const { return persistent_; }
        bool isUnloader() const { return unloader_; }
        // The scene type's name, for log lines.
        const std::string& getSceneClass() const { return className_; }

    private:
        friend class SceneController;

        std::string assetID_;
        std::string className_;
        SceneFactory sceneClass_;
        std::unique_ptr<SuperScene> owned_;
        SuperScene* instance_ = nullptr;
        bool unloader_ = false;
        bool persistent_ = false;
        // The round of drawing its scene last came in with; 0 before it first has.
        std::uint64_t shownInRound_ = 0;
    };

    class SceneStack {
    public:
        explicit SceneStack(assets::IAssets& assets) : assetManager_(assets) {}
        virtual ~SceneStack() = default;

        virtual SceneContext* peek() const { return stack_.empty() ? nullptr : stack_.back(); }
        virtual SceneContext* pop();
        // Pops until `context` is on top or the stack is empty.
        virtual void popAllUntil(const SceneContext& context);
        // The context must hold an instance, and be a fade or a loaded scene file.
        virtual void push(SceneContext& context);
        // push, then the instance's onInit(argument).
        virtual void pushInit(SceneContext& context, const std::any& argument);

        const std::vector<SceneContext*>& contexts() const { return stack_; }
        bool contains(const SceneContext& context) const;

    private:
        std::vector<SceneContext*> stack_;
        assets::IAssets& assetManager_;
    };

    // The loader's scene file must be loaded; the controller keeps the loader and the graph.
    static std::unique_ptr<SceneController> create(JynApplicationListener& listener, assets::IAssets& assets,
                                                   std::unique_ptr<SuperSceneLoader> loader,
                                                   std::unique_ptr<ISceneGraph> graph);
    SceneController(JynApplicationListener& listener, assets::IAssets& assets,
                    std::unique_ptr<SuperSceneLoader> loader, std::unique_ptr<ISceneGraph> graph);
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    // Registers a scene type under an identifier; an identifier registered before keeps its
    // place in the table and takes the new context. Nothing is made or loaded.
    virtual SceneContext& addPrototype(std::string assetID, std::string className, SceneFactory sceneClass);
    template <class Scene> SceneContext& addPrototype(std::string assetID) {
        return addPrototype(std::move(assetID), platform::assets::typeName(typeid(Scene)),
                            [](JynApplicationListener& listener) -> std::unique_ptr<SuperScene> {
                                return std::make_unique<Scene>(listener);
                            });
    }

    virtual void callQuitScene();
    // Writes the stack, top first, to the standard output.
    virtual void dumpStack() const;
    virtual void endQuit();
    virtual void endTransitionIn();
    virtual void endTransitionOut();
    virtual SceneContext* getRunningContext() const { return stack_.peek(); }
    virtual SuperScene* getRunningScene() const;
    virtual void gotoScene(std::string_view assetID);
    virtual void gotoScene(std::string_view assetID, const std::any& argument);
    // Gives the hub to the loader scene and the fades.
    virtual void setGameHub(GameHub& hub);
    // The identifier must be registered.
    virtual void setQuitScene(std::string_view assetID);
    // Where a switch to an identifier that is not registered leads.
    void setMainMenuScene(std::string_view assetID) { mainMenu_ = std::string(assetID); }

    ISceneGraph& getGraph() const { return *graph_; }
    SuperSceneLoader& getLoader() const { return *loaderScene_; }
    const SceneStack& getStack() const { return stack_; }
    const SceneContext* findContext(std::string_view assetID) const;
    // The registered identifiers, in table order.
    std::vector<std::string> getRegisteredIDs() const;
    bool isQuitShown() const { return quit_ && stack_.contains(*quit_); }
    // True while a switch is under way (a fade, the loader or the quit scene on top).
    bool isSwitching() const;

    // Loads a registered scene's file, with all it needs, while the running scenes go on, so that
    // a later switch to it needs no loading screen; a switch that comes before it has loaded shows
    // the loading screen for what is left. The loading starts once no loading screen stands, so
    // that it never holds up the one shown. Nothing for a file loaded already.
    void prepareScene(std::string_view assetID);
    // Each frame, before anything is drawn: one step of the preparation, while no loading screen
    // steps the registry itself; and, in the first frame of a switch, the images the scene coming
    // in will draw first decoded ahead on the loader thread while the old scene fades out.
    void stepPreparation();
    // Whether a scene's file waits to be prepared or is being prepared.
    bool isPreparing(std::string_view assetID) const;

private:
    SceneContext* find(std::string_view assetID) const;
    bool isTransition(const SceneContext& context) const;
    // Makes the context's scene when it has none; false (logged) when it cannot be made.
    bool createInstance(SceneContext& context);
    void callScene(SceneContext& context);
    void runSceneOnTop();
    void unloadAll(const SceneContext& keep);
    void switchToLoaded(SceneContext& target, const std::any& argument);
    void switchThroughLoader(SceneContext& target, const std::any& argument);
    void finishLoading(SceneContext& target, const std::any& argument);
    // Leaves the running scene under a fade-out (nothing on an empty stack).
    void fadeOutOf(SceneContext* previous);
    void runPendingSwitch();
    void gotoUnregistered(std::string_view assetID);
    // Draws the scene coming in under a probe and has the images it draws that are not on the
    // GPU yet decoded on the loader thread.
    void decodeAheadFor(SceneContext& incoming);

    JynApplicationListener& applicationListener_;
    assets::IAssets& assetManager_;
    std::unique_ptr<ISceneGraph> graph_;
    std::unique_ptr<SuperSceneLoader> loaderScene_;
    SceneContext* loader_ = nullptr;
    std::unique_ptr<SceneContext> transitionIn_;
    std::unique_ptr<SceneContext> transitionOut_;
    SceneContext* quit_ = nullptr;
    std::vector<std::pair<std::string, SceneContext*>> table_;
    std::vector<std::unique_ptr<SceneContext>> contexts_;
    SceneStack stack_;
    GameHub* hub_ = nullptr;
    std::optional<std::string> mainMenu_;
    struct PendingSwitch {
        std::string assetID;
        std::any argument;
    };
    std::optional<PendingSwitch> pending_;
    // Scene files to prepare, in order; the first is requested once no loading screen stands.
    std::vector<std::string> preparing_;
    bool preparationRequested_ = false;
    // The round of drawing that the scene coming in started, until its fade-in has ended.
    std::optional<std::uint64_t> roundOfIncoming_;
    // The scene whose images are to be decoded ahead at the next frame's start.
    SceneContext* decodeAhead_ = nullptr;
    platform::Logger log_{"SceneController"};
};

} // namespace zoltra::app::newscenes
