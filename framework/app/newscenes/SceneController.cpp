/*
 * Moves the running screen from one scene to another by editing a stack of context pointers and
 * then handing the instance on top to the application listener. gotoScene picks the route: a
 * loaded target is entered straight under the fades, while one still to be loaded waits behind the
 * loader, whose callback comes back through finishLoading. The rest depends on endTransitionOut
 * and then endTransitionIn being called in that order, each popping what has finished and showing
 * what it bares. A request made meanwhile is parked in pending_ and taken up when a fade-in or the
 * quit scene ends on a plain scene.
 */
#include "framework/app/newscenes/SceneController.h"

#include "framework/app/GameHub.h"
#include "framework/app/JynApplicationListener.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/newscenes/SuperSceneLoader.h"
#include "framework/app/newscenes/SuperSceneTransition.h"
#include "platform/core/LoadStages.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TextureMemory.h"

#include <algorithm>
#include <cassert>
#include <iostream>
#include <limits>

namespace zoltra::app::newscenes {

using assets::AssetTypeCustom;
using Context = SceneController::SceneContext;

// --- contexts and the stack ------------------------------------------------------------------

SceneController::SceneContext::SceneContext(std::string assetID, std::string className, SceneFactory sceneClass)
    : assetID_(std::move(assetID)), className_(std::move(className)), sceneClass_(std::move(sceneClass)) {}

// The scene is borrowed and sceneClass_ stays empty, so createInstance cannot remake it. It must
// outlive the context, unless owned_ is filled afterwards as the controller does for its fades.
SceneController::SceneContext::SceneContext(std::string assetID, std::string className, SuperScene& instance)
    : assetID_(std::move(assetID)), className_(std::move(className)), instance_(&instance) {}

// Null for an empty stack is an ordinary answer: on the first switch it becomes the previous
// scene, which fadeOutOf then skips.
Context* SceneController::SceneStack::pop() {
    if (stack_.empty()) return nullptr;
    Context* top = stack_.back();
    stack_.pop_back();
    return top;
}

void SceneController::SceneStack::popAllUntil(const Context& context) {
    while (!stack_.empty() && stack_.back() != &context) stack_.pop_back();
}

void SceneController::SceneStack::push(Context& context) {
    assert(context.getInstance() && "a scene pushed on the stack has its instance");
    // The fades are let through by their tags, since the registry has no file to report as loaded
    // for them.
    assert((context.getAssetID() == transitionInTag || context.getAssetID() == transitionOutTag ||
            assetManager_.isLoaded(context.getAssetID(), AssetTypeCustom::SCENE)) &&
           "a scene pushed on the stack has its file loaded");
    stack_.push_back(&context);
}

// The context is on the stack before onInit runs, so code called from there already finds this
// scene as the running one.
void SceneController::SceneStack::pushInit(Context& context, const std::any& argument) {
    push(context);
    const platform::LoadStageTimer timing(platform::LoadStage::SceneBuild);
    if (SuperScene* scene = context.getInstance()) scene->onInit(argument);
}

bool SceneController::SceneStack::contains(const Context& context) const {
    return std::find(stack_.begin(), stack_.end(), &context) != stack_.end();
}

// --- construction and registration -------------------------------------------------------------

std::unique_ptr<SceneController> SceneController::create(JynApplicationListener& listener, assets::IAssets& assets,
                                                         std::unique_ptr<SuperSceneLoader> loader,
                                                         std::unique_ptr<ISceneGraph> graph) {
    return std::make_unique<SceneController>(listener, assets, std::move(loader), std::move(graph));
}

SceneController::SceneController(JynApplicationListener& listener, assets::IAssets& assets,
                                 std::unique_ptr<SuperSceneLoader> loader, std::unique_ptr<ISceneGraph> graph)
    : applicationListener_(listener), assetManager_(assets), graph_(std::move(graph)),
      loaderScene_(std::move(loader)), stack_(assets) {
    assert(loaderScene_ && loaderScene_->getContext().getInstance() == loaderScene_.get());
    loader_ = &loaderScene_->getContext();
    assert(assets.isLoaded(loader_->getAssetID(), AssetTypeCustom::SCENE) && "the loader's scene file is loaded");
    // The loader joins the table like a registered scene, so find answers for its identifier too;
    // unloadAll recognises it by pointer and leaves it alone.
    table_.emplace_back(loader_->getAssetID(), loader_);

    auto fadeIn = std::make_unique<SuperSceneTransitionIn>(listener);
    transitionIn_ = std::make_unique<Context>(std::string(transitionInTag),
                                              platform::assets::typeName(typeid(SuperSceneTransitionIn)), *fadeIn);
    // Ownership moves in after the context has taken the reference. Moving the unique_ptr leaves
    // the scene at its address, so instance_ stays valid.
    transitionIn_->owned_ = std::move(fadeIn);
    auto fadeOut = std::make_unique<SuperSceneTransitionOut>(listener);
    transitionOut_ = std::make_unique<Context>(std::string(transitionOutTag),
                                               platform::assets::typeName(typeid(SuperSceneTransitionOut)), *fadeOut);
    transitionOut_->owned_ = std::move(fadeOut);
}

// Defined here because destroying loaderScene_ needs the complete SuperSceneLoader, which the
// header only declares forward.
SceneController::~SceneController() = default;

// Registering an identifier again redirects the table entry but leaves the earlier context in
// contexts_, so pointers to it on the stack or in quit_ stay valid. They go on naming the earlier
// context: call setQuitScene again after replacing the quit scene.
Context& SceneController::addPrototype(std::string assetID, std::string className, SceneFactory sceneClass) {
    contexts_.push_back(std::make_unique<Context>(assetID, std::move(className), std::move(sceneClass)));
    Context* context = contexts_.back().get();
    for (auto& [id, registered] : table_) {
        if (id == assetID) {
            registered = context;
            return *context;
        }
    }
    table_.emplace_back(std::move(assetID), context);
    return *context;
}

Context* SceneController::find(std::string_view assetID) const {
    for (const auto& [id, context] : table_)
        if (id == assetID) return context;
    return nullptr;
}

const Context* SceneController::findContext(std::string_view assetID) const { return find(assetID); }

std::vector<std::string> SceneController::getRegisteredIDs() const {
    std::vector<std::string> ids;
    for (const auto& [id, context] : table_) ids.push_back(id);
    return ids;
}

void SceneController::setGameHub(GameHub& hub) {
    hub_ = &hub;
    loaderScene_->setGameHub(hub);
    transitionIn_->getInstance()->setGameHub(hub);
    transitionOut_->getInstance()->setGameHub(hub);
}

void SceneController::setQuitScene(std::string_view assetID) {
    Context* context = find(assetID);
    assert(context && "the quit scene is registered");
    if (!context) log_.error("quit scene {} is not registered", assetID);
    quit_ = context;
}

// --- queries -------------------------------------------------------------------------------------

SuperScene* SceneController::getRunningScene() const {
    const Context* top = stack_.peek();
    return top ? top->getInstance() : nullptr;
}

bool SceneController::isTransition(const Context& context) const {
    return &context == transitionIn_.get() || &context == transitionOut_.get();
}

// The top alone decides. With B, fade-in, A, fade-out the answer is true, and it stays true with
// B, fade-in; once B stands alone it is false, unless B is the loader or the quit scene.
bool SceneController::isSwitching() const {
    const Context* top = stack_.peek();
    return top && (isTransition(*top) || top == loader_ || top == quit_);
}

void SceneController::dumpStack() const {
    constexpr std::string_view separator = "----------------------------------------";
    std::cout << separator << '\n' << "scene stack, top first" << '\n' << separator << '\n';
    const auto& contexts = stack_.contexts();
    for (auto it = contexts.rbegin(); it != contexts.rend(); ++it)
        std::cout << (*it)->getAssetID() << '\n' << separator << '\n';
    std::cout << separator << '\n';
}

// --- making and showing scenes ------------------------------------------------------------------

bool SceneController::createInstance(Context& context) {
    if (context.getInstance()) return true;
    if (!context.sceneClass_) return false;
    try {
        const platform::LoadStageTimer timing(platform::LoadStage::SceneBuild);
        // The factory runs once per lifetime of the instance: later entries reuse the object, with
        // its state, until unloadAll destroys it.
        context.owned_ = context.sceneClass_(applicationListener_);
        context.instance_ = context.owned_.get();
    } catch (const std::exception& e) {
        log_.error("cannot make the scene {} of {}: {}", context.getSceneClass(), context.getAssetID(), e.what());
        std::cerr << "cannot make the scene " << context.getSceneClass() << ": " << e.what() << '\n';
    }
    // After a caught failure instance_ is still null, so the next switch to this scene tries the
    // factory again.
    return context.getInstance() != nullptr;
}

void SceneController::runSceneOnTop() {
    Context* top = stack_.peek();
    assert(top && top->getInstance());
    if (!top || !top->getInstance()) return;
    applicationListener_.setScreen(top->getInstance());
    // The new screen is set first, so that a scene about to be destroyed is no longer the current
    // one. During a switch an unloader comes to the top only when its own fade-in has been popped,
    // by which time the scene it replaced has left the stack.
    if (top->isUnloader()) unloadAll(*top);
}

// Frees files and instances but keeps the contexts registered with their factories, so a later
// switch can load and build the scenes again. The fades are not in the table and so are untouched.
void SceneController::unloadAll(const Context& keep) {
    for (auto& [id, context] : table_) {
        if (context->isPersistent() || context == &keep || context == loader_) continue;
        if (assetManager_.isLoaded(id)) assetManager_.unload(id);
        if (context->owned_) {
            context->owned_->onDispose();
            context->owned_.reset();
            // createInstance tests this pointer; left set, it would pass a destroyed scene off as
            // ready.
            context->instance_ = nullptr;
        }
    }
}

void SceneController::callScene(Context& context) {
    stack_.pushInit(context, {});
    runSceneOnTop();
}

// --- switching -------------------------------------------------------------------------------------

void SceneController::gotoScene(std::string_view assetID) { gotoScene(assetID, {}); }

// A switch to the scene already running is carried out in full: with A on top the stack becomes A,
// fade-in, A, fade-out, and onInit runs again on the same instance.
void SceneController::gotoScene(std::string_view assetID, const std::any& argument) {
    if (isSwitching()) {
        if (pending_) log_.info("switch to {} replaced by a switch to {}", pending_->assetID, assetID);
        // Identifier and argument are copied, because the caller's view and reference need not
        // last until the switch is taken up.
        pending_ = PendingSwitch{std::string(assetID), argument};
        return;
    }
    Context* target = find(assetID);
    if (!target) {
        gotoUnregistered(assetID);
        return;
    }
    // Done before the stack is touched, so a scene that cannot be made leaves the running one in
    // place.
    if (!createInstance(*target)) return;
    if (assetManager_.isLoaded(assetID, AssetTypeCustom::SCENE)) switchToLoaded(*target, argument);
    else switchThroughLoader(*target, argument);
}

void SceneController::gotoUnregistered(std::string_view assetID) {
    log_.error("no scene is registered as {}", assetID);
    // These checks also end the recursion: gotoScene is called again only with an identifier that
    // find knows, so it cannot come back here for the main menu.
    if (!mainMenu_ || *mainMenu_ == assetID || !find(*mainMenu_)) return;
    gotoScene(*mainMenu_);
}

void SceneController::fadeOutOf(Context* previous) {
    if (!previous) return;
    // A plain push, without onInit: the scene was initialised when it was entered and is here only
    // to be faded out.
    stack_.push(*previous);
    stack_.pushInit(*transitionOut_, previous);
}

// The stack is built from the bottom up, in the reverse of the order in which its entries will
// run. The old scene is popped first so that the target can go beneath it.
void SceneController::switchToLoaded(Context& target, const std::any& argument) {
    Context* previous = stack_.pop();
    stack_.pushInit(target, argument);
    decodeAhead_ = &target;
    stack_.pushInit(*transitionIn_, &target);
    fadeOutOf(previous);
    runSceneOnTop();
}

void SceneController::switchThroughLoader(Context& target, const std::any& argument) {
    Context* previous = stack_.pop();
    // The callback outlives this call, so it copies the argument. The target can be held by
    // reference because contexts live on the heap and are not removed from contexts_ while the
    // controller exists.
    loaderScene_->load(target, zoltra::types::SimpleCallback([this, &target, argument](const std::any&) {
        finishLoading(target, argument);
    }));
    stack_.pushInit(*loader_, {});
    stack_.pushInit(*transitionIn_, loader_);
    fadeOutOf(previous);
    runSceneOnTop();
}

// Second half of a switch through the loader. The target's onInit has waited until now because its
// file was not loaded before; the loader takes the role of the old scene, giving target, fade-in,
// loader, fade-out.
void SceneController::finishLoading(Context& target, const std::any& argument) {
    assert(stack_.peek() == loader_ && "the loader is on top when its loading ends");
    stack_.pop();
    stack_.pushInit(target, argument);
    decodeAhead_ = &target;
    stack_.pushInit(*transitionIn_, &target);
    fadeOutOf(loader_);
    runSceneOnTop();
}

void SceneController::endTransitionOut() {
    stack_.pop();
    stack_.pop();
    // The scene left behind draws no more. Of its pages, those the scene coming in drew when it
    // was last on screen (or any scene since) stay up for it, the others go; on a first visit
    // all go. The one coming in is the scene under the fade-in, now on top.
    const auto& contexts = stack_.contexts();
    // With B, fade-in left, the size is 2 and index 0 is B. This may also be the loader, which
    // then gets a round of its own like any other scene.
    Context* incoming = contexts.size() >= 2 ? contexts[contexts.size() - 2] : nullptr;
    // With shownInRound_ at 5, for example, pages last drawn in round 5 or later stay. A first
    // visit has 0 there, and the largest value stands for a round that no page has reached.
    const std::uint64_t kept = incoming && incoming->shownInRound_ ? incoming->shownInRound_
                                                                    : std::numeric_limits<std::uint64_t>::max();
    if (const std::size_t freed = platform::gfx::releaseTextureUploadsNotDrawnSince(kept); freed > 0)
        log_.debug("{} KB of textures given back on a switch", freed / 1024);
    roundOfIncoming_ = platform::gfx::startTextureRound();
    // Overwrites the round that `kept` was read from, so the release above has to come first.
    if (incoming) incoming->shownInRound_ = *roundOfIncoming_;
    runSceneOnTop();
    // The scene coming in has run its start, which may show more than it showed when it was
    // entered: what it draws now and is still in its files is decoded beside the frame thread,
    // which at the scene's first draw takes over what the loader has not begun.
    if (incoming && incoming != loader_ && !isTransition(*incoming)) decodeAheadFor(*incoming);
}

void SceneController::endTransitionIn() {
    stack_.pop();
    // Unset on the first switch of the run: its stack is just the new scene and the fade-in, so no
    // fade-out has ended and started a round.
    if (roundOfIncoming_) {
        // The scene has drawn its screen under the fade-in: the pages kept for it that it did not
        // draw go too, and come back at their next draw; so do the images decoded ahead for it
        // that it did not draw.
        if (const std::size_t freed = platform::gfx::releaseTextureUploadsNotDrawnSince(*roundOfIncoming_); freed > 0)
            log_.debug("{} KB of textures given back once the scene came in", freed / 1024);
        if (const std::size_t dropped = platform::gfx::dropImagesDecodedAhead(); dropped > 0)
            log_.debug("{} images decoded ahead and not drawn dropped", dropped);
        roundOfIncoming_.reset();
    }
    runSceneOnTop();
    // If the fade-in led to the loader, isSwitching still holds and the request waits on until the
    // target's own fade-in has ended.
    runPendingSwitch();
}

// --- preparing scenes ahead ----------------------------------------------------------------------

void SceneController::prepareScene(std::string_view assetID) {
    if (!find(assetID)) {
        log_.error("no scene is registered as {}: nothing to prepare", assetID);
        return;
    }
    // Skipping identifiers already queued keeps each one in the list at most once, which lets
    // stepPreparation finish an entry by erasing the front.
    if (assetManager_.isLoaded(assetID, AssetTypeCustom::SCENE) || isPreparing(assetID)) return;
    preparing_.emplace_back(assetID);
}

bool SceneController::isPreparing(std::string_view assetID) const {
    return std::find(preparing_.begin(), preparing_.end(), assetID) != preparing_.end();
}

void SceneController::decodeAheadFor(Context& incoming) {
    SuperScene* scene = incoming.getInstance();
    // A batch already drawing belongs to someone else's frame, so the probe draw is skipped; the
    // images are then left to be decoded when drawn.
    if (!hub_ || !hub_->getGraphics() || !scene || hub_->batch().isDrawing()) return;
    // Each image that the scene draws now and that is still in its file: the first draw of the
    // scene, under its fade-in, then uploads it without decoding it.
    std::vector<const platform::gfx::Texture*> drawn;
    platform::gfx::RenderBackend& backend = hub_->batch().backend();
    // The probe refers to the local `drawn`, so it must be cleared on each way out, including the
    // exception path. The search keeps a texture drawn many times from being queued more than
    // once.
    backend.setProbe([&drawn](const platform::gfx::Texture* texture) {
        if (texture && std::find(drawn.begin(), drawn.end(), texture) == drawn.end()) drawn.push_back(texture);
    });
    try {
        scene->drawAsItStands();
    } catch (...) {
        backend.setProbe({});
        // The scene may have thrown between the batch's begin and end; left open, the batch would
        // make later calls return at the guard above.
        if (hub_->batch().isDrawing()) hub_->batch().end();
        throw;
    }
    backend.setProbe({});
    int queued = 0;
    for (const platform::gfx::Texture* texture : drawn)
        if (std::function<void()> job = texture->decodeAhead()) {
            // A job that the loader thread does not take will not run, so the texture is told to
            // give up the decoding it had prepared for.
            if (!assetManager_.runOnLoaderThread(std::move(job))) texture->dropDecodedAhead();
            else ++queued;
        }
    if (queued > 0) log_.debug("{} images of {} decoded ahead", queued, incoming.getAssetID());
}

void SceneController::stepPreparation() {
    // Emptied as it is read, so each switch gets one decoding pass from here; endTransitionOut
    // makes a further one after onRun.
    if (Context* incoming = std::exchange(decodeAhead_, nullptr)) {
        // Only while it is still coming in: a switch made since has taken its place.
        if (stack_.contains(*incoming)) decodeAheadFor(*incoming);
    }
    // The loading screen steps the registry itself, and finishes whatever was asked before it.
    if (preparing_.empty() || stack_.contains(*loader_)) return;
    // The flag makes the front entry be requested once, while update is called on each following
    // frame until it reports completion.
    if (!preparationRequested_) {
        // A switch may have loaded this file since it was queued; the entry is dropped and the
        // next one waits for the next frame.
        if (assetManager_.isLoaded(preparing_.front(), AssetTypeCustom::SCENE)) {
            preparing_.erase(preparing_.begin());
            return;
        }
        assetManager_.request(preparing_.front(), AssetTypeCustom::SCENE);
        preparationRequested_ = true;
    }
    if (!assetManager_.update()) return;
    preparationRequested_ = false;
    preparing_.erase(preparing_.begin());
}

void SceneController::runPendingSwitch() {
    if (!pending_ || isSwitching()) return;
    // Moved out and cleared first, because gotoScene may lead to a new request that fills
    // pending_; the view passed on refers to the local copy and is not disturbed.
    PendingSwitch next = std::move(*pending_);
    pending_.reset();
    gotoScene(next.assetID, next.argument);
}

// --- the quit scene ------------------------------------------------------------------------------

void SceneController::callQuitScene() {
    if (!quit_) return;
    // Searches the whole stack, since one context pushed twice would need two endQuit calls to
    // leave.
    if (stack_.contains(*quit_)) {
        log_.info("the quit scene is shown already");
        return;
    }
    // The quit scene does not go through the loader, so its file must have been loaded beforehand;
    // without it the request to close is still honoured by ending at once.
    if (!assetManager_.isLoaded(quit_->getAssetID(), AssetTypeCustom::SCENE)) {
        log_.error("the quit scene's file {} is not loaded: ending now", quit_->getAssetID());
        if (hub_) hub_->terminateNow();
        return;
    }
    if (!createInstance(*quit_)) {
        if (hub_) hub_->terminateNow();
        return;
    }
    callScene(*quit_);
}

// Cancels the quit scene and resumes whatever it covered, which may be a fade: B, fade-in, A,
// fade-out, quit goes back to the fade-out. A pending switch then keeps waiting until that fade
// sequence is over.
void SceneController::endQuit() {
    if (!quit_ || stack_.peek() != quit_) return;
    stack_.pop();
    runSceneOnTop();
    runPendingSwitch();
}

} // namespace zoltra::app::newscenes
