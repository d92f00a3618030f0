/*
 * Loads requested files one chain at a time and counts the references that keep them in `assets`.
 * A request waits in `queue` until update() turns it into the first entry of `tasks`, a stack
 * whose top entry alone is advanced. A dependency that is not loaded yet is pushed on top, and a
 * task whose object is made moves from the stack into `assets`, which lets the one below go on.
 * Steps run on the loader thread hand their result back in a JobOutcome, read once the job has
 * ended. A failure drops the whole stack, returns its references and leaves `queue` for the next
 * update().
 */
#include "platform/assets/AssetManager.h"

#include "platform/assets/LoaderThread.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <exception>
#include <map>
#include <set>
#include <unordered_set>

namespace platform::assets {
namespace {

using Deadline = std::optional<LoaderThread::Clock::time_point>;

// What one update() may take of a frame: a scene's files come in as fast as the loader thread
// reads them, while the frame that waits for them is still drawn in time. An asset costs two or
// three loader-thread steps, so one object a frame would make a loading screen of a few hundred
// assets last hundreds of frames.
constexpr std::chrono::milliseconds FRAME_SHARE{6};

// An entry exists only while `references` is at least 1. `dependencies` names the assets this one
// holds one reference each of, so removing the entry through release() must give each of them back
// once.
struct LoadedAsset {
    std::type_index type;
    std::shared_ptr<void> object;
    int references = 1;
    std::vector<std::string> dependencies;
};

// What a loader-thread job hands back to the frame thread.
struct JobOutcome {
    std::vector<AssetDescriptor> dependencies;
    std::shared_ptr<void> prepared;
    std::exception_ptr error;
};

// One asset on its way: the request being served, or a dependency of the task below it.
struct Task {
    // A synchronous loader goes Start, LoadingDependencies, Finish. An asynchronous one goes
    // through all five, with a job on the loader thread behind each of the two Awaiting stages. A
    // task with others above it is in LoadingDependencies, so only the top task can have a job
    // running.
    enum class Stage { Start, AwaitingDependencies, LoadingDependencies, AwaitingAsync, Finish };

    AssetDescriptor descriptor;
    std::shared_ptr<AssetLoader> loader;
    FileHandle file;
    Stage stage = Stage::Start;
    std::shared_ptr<JobOutcome> job;
    std::uint64_t jobId = 0;
    std::vector<AssetDescriptor> dependencies;
    // Index of the first dependency without a reference yet. It moves on together with `acquired`,
    // either when the dependency is found loaded or when the child task made for it finishes.
    std::size_t nextDependency = 0;
    std::vector<std::string> acquired; // dependencies this task holds a reference of
    std::shared_ptr<void> prepared;
};

// Continue means the next step can be taken at once, LoadedOne that an object was just stored, and
// Waiting that the deadline passed before the loader thread was done. Waiting changes nothing in
// the task, so the same stage is tried again at the next update().
enum class Step { Continue, LoadedOne, Waiting };

// Keeps the first descriptor of each file name, in order: a, b, a becomes a, b. A dependent must
// hold exactly one reference per dependency, or the counts in release() and unloadAbsolute() would
// not match. Type and parameters of a later repeat are dropped with it.
std::vector<AssetDescriptor> withoutRepeats(std::vector<AssetDescriptor> dependencies) {
    std::vector<AssetDescriptor> distinct;
    std::unordered_set<std::string> seen;
    for (AssetDescriptor& d : dependencies) {
        if (seen.insert(d.fileName).second) distinct.push_back(std::move(d));
    }
    return distinct;
}

std::string wrongType(std::type_index loadedAs, std::type_index asked) {
    return "is loaded as " + typeName(loadedAs) + ", not as " + typeName(asked);
}

} // namespace

struct AssetManager::Impl {
    explicit Impl(AssetManager& owner, std::unique_ptr<FileHandleResolver> resolver)
        : owner(owner), resolver(std::move(resolver)) {}

    AssetManager& owner;
    std::unique_ptr<FileHandleResolver> resolver;
    Logger log{"AssetManager"};
    std::map<std::type_index, std::map<std::string, std::shared_ptr<AssetLoader>>> loaders;
    // The transparent comparison lets a string_view be looked up without building a string, and
    // the map's order is what gives getAssetNames() its sorted result.
    std::map<std::string, LoadedAsset, std::less<>> assets;
    std::deque<AssetDescriptor> queue;
    std::vector<Task> tasks; // tasks.front() serves a request, each later one a dependency of the one before
    // Unloads asked for while the requested file was still loading, counted by name. finishTask()
    // applies them, and failTasks() forgets them together with the request.
    std::map<std::string, int, std::less<>> pendingUnloads;
    std::uint64_t progressTotal = 0;
    std::uint64_t progressDone = 0;
    // Highest fraction reported in this run. It is mutable because the const getProgress() raises
    // it.
    mutable float progressShown = 0;
    bool disposed = false;
    LoaderThread thread; // last: it stops before the tables its jobs might read go

    std::shared_ptr<AssetLoader> findLoader(std::string_view fileName, std::type_index type) const {
        const auto byType = loaders.find(type);
        if (byType == loaders.end()) return nullptr;
        const std::shared_ptr<AssetLoader>* best = nullptr;
        std::size_t bestLength = 0;
        for (const auto& [suffix, loader] : byType->second) {
            // An empty suffix matches every name with length 0, which is why `best == nullptr` is
            // tested apart from the length. For "ui.fnt.json" with "", ".json" and ".fnt.json"
            // registered, the lengths 0, 5 and 9 make ".fnt.json" win in whatever order they come.
            if (fileName.ends_with(suffix) && (best == nullptr || suffix.size() > bestLength)) {
                best = &loader;
                bestLength = suffix.size();
            }
        }
        return best ? *best : nullptr;
    }

    std::shared_ptr<AssetLoader> loaderFor(std::string_view fileName, std::type_index type) const {
        std::shared_ptr<AssetLoader> loader = findLoader(fileName, type);
        if (!loader) throw Error(std::string(fileName), "no loader is registered for " + typeName(type));
        return loader;
    }

    // The type under which a name is queued or loading, if it is.
    std::optional<std::type_index> pendingType(std::string_view fileName) const {
        for (const Task& t : tasks) {
            if (t.descriptor.fileName == fileName) return t.descriptor.type;
        }
        for (const AssetDescriptor& d : queue) {
            if (d.fileName == fileName) return d.type;
        }
        return std::nullopt;
    }

    bool isLoading(std::string_view fileName) const {
        return std::any_of(tasks.begin(), tasks.end(), [&](const Task& t) { return t.descriptor.fileName == fileName; });
    }

    LoadedAsset& loaded(std::string_view fileName) {
        const auto it = assets.find(fileName);
        if (it == assets.end()) throw Error(std::string(fileName), "is not loaded");
        return it->second;
    }

    // Finds the loader and resolves the file before anything is pushed, so a throw from here
    // leaves `tasks` as it was. The descriptor is moved in first, so the lines after it must read
    // `task.descriptor`.
    Task makeTask(AssetDescriptor descriptor) {
        Task task{std::move(descriptor), nullptr, {}, Task::Stage::Start, nullptr, 0, {}, 0, {}, nullptr};
        task.loader = loaderFor(task.descriptor.fileName, task.descriptor.type);
        task.file = task.loader->resolve(task.descriptor.fileName);
        return task;
    }

    // ---- the loading steps -------------------------------------------------------------------

    // With `goOn`, objects are made one after the other until the deadline has passed, instead
    // of one a call.
    bool update(Deadline deadline, bool goOn = false) {
        if (disposed) return true;
        for (;;) {
            if (tasks.empty()) {
                if (queue.empty()) return finishRun();
                startNextRequest();
                continue;
            }
            switch (stepTopTask(deadline)) {
            case Step::Continue: continue;
            case Step::Waiting: return false;
            case Step::LoadedOne:
                // Tested before the deadline, so that the call which makes the last object already
                // reports true and resets the progress.
                if (tasks.empty() && queue.empty()) return finishRun();
                if (goOn && deadline && LoaderThread::Clock::now() < *deadline) continue;
                return false;
            }
        }
    }

    // Ends a run: the counters start from zero, so the files of the next run are measured on their
    // own and not against those loaded before.
    bool finishRun() {
        progressTotal = progressDone = 0;
        progressShown = 0;
        return true;
    }

    void startNextRequest() {
        AssetDescriptor request = std::move(queue.front());
        queue.pop_front();
        // The file may have been loaded since it was queued, by an earlier request of the same
        // name or as a dependency. The request then costs one reference and no reading, and its
        // parameters have no effect.
        const auto it = assets.find(request.fileName);
        if (it != assets.end()) {
            ++progressDone;
            // request() compares types only with what was loaded or pending at that time. A
            // dependency loaded in between can have brought the same name in under another type,
            // so the check is needed again here.
            if (it->second.type != request.type) throw Error(request.fileName, wrongType(it->second.type, request.type));
            ++it->second.references;
            return;
        }
        try {
            tasks.push_back(makeTask(std::move(request)));
        } catch (...) {
            // The request has already left `queue` and no task stands for it, so it is counted as
            // done here; otherwise the progress of the run would stay short of 1.
            ++progressDone;
            throw;
        }
    }

    Step stepTopTask(Deadline deadline) {
        try {
            return advance(tasks.size() - 1, deadline);
        } catch (...) {
            // failTasks() does not return: it empties the stack and throws the Error that update()
            // passes on.
            failTasks(std::current_exception());
        }
    }

    Step advance(std::size_t index, Deadline deadline) {
        Task& task = tasks[index];
        switch (task.stage) {
        case Task::Stage::Start:
            if (task.loader->isAsynchronous()) {
                submit(task, [](AssetLoader& loader, const std::string& fileName, const FileHandle& file,
                                 const LoaderParameters* parameters, JobOutcome& out) {
                    out.dependencies = loader.dependenciesStep(fileName, file, parameters);
                });
                task.stage = Task::Stage::AwaitingDependencies;
            } else {
                task.dependencies = withoutRepeats(
                    task.loader->dependenciesStep(task.descriptor.fileName, task.file, task.descriptor.parameters.get()));
                task.stage = Task::Stage::LoadingDependencies;
            }
            return Step::Continue;

        case Task::Stage::AwaitingDependencies:
            if (!jobDone(task, deadline)) return Step::Waiting;
            task.dependencies = withoutRepeats(std::move(task.job->dependencies));
            task.job.reset();
            task.stage = Task::Stage::LoadingDependencies;
            return Step::Continue;

        case Task::Stage::LoadingDependencies:
            return loadNextDependency(index);

        case Task::Stage::AwaitingAsync:
            if (!jobDone(task, deadline)) return Step::Waiting;
            task.prepared = std::move(task.job->prepared);
            task.job.reset();
            task.stage = Task::Stage::Finish;
            return Step::Continue;

        case Task::Stage::Finish:
            // syncStep() runs before finishTask() is entered, so if it throws, the task is still
            // on the stack and failTasks() can name it and release what it acquired.
            finishTask(task.loader->syncStep(owner, task.descriptor.fileName, task.file, task.descriptor.parameters.get(),
                                             std::move(task.prepared)));
            return Step::LoadedOne;
        }
        return Step::Continue;
    }

    Step loadNextDependency(std::size_t index) {
        Task& task = tasks[index];
        while (task.nextDependency < task.dependencies.size()) {
            const AssetDescriptor& dependency = task.dependencies[task.nextDependency];
            const auto it = assets.find(dependency.fileName);
            if (it != assets.end()) {
                if (it->second.type != dependency.type) {
                    throw Error(dependency.fileName, wrongType(it->second.type, dependency.type));
                }
                // The reference is recorded in `acquired` at once. If a later dependency fails,
                // that list is what tells failTasks() which references to give back.
                ++it->second.references;
                task.acquired.push_back(dependency.fileName);
                ++task.nextDependency;
                continue;
            }
            // Only one chain is loading at a time, so a name found in `tasks` is this task or one
            // that waits for it. With a needing b and b needing a, the stack is a, b when b asks
            // for a, and waiting would never end.
            if (isLoading(dependency.fileName)) {
                throw Error(task.descriptor.fileName, "depends on itself through " + dependency.fileName);
            }
            Task child = makeTask(dependency); // `task` stays valid until the push below
            tasks.push_back(std::move(child));
            ++progressTotal;
            // `nextDependency` is left alone here; finishTask() of the child moves it on. This
            // task is looked at again only when it is back on top of the stack.
            return Step::Continue;
        }
        if (task.loader->isAsynchronous()) {
            submit(task, [](AssetLoader& loader, const std::string& fileName, const FileHandle& file,
                            const LoaderParameters* parameters, JobOutcome& out) {
                out.prepared = loader.asyncStep(fileName, file, parameters);
            });
            task.stage = Task::Stage::AwaitingAsync;
        } else {
            task.stage = Task::Stage::Finish;
        }
        return Step::Continue;
    }

    // Hands a loader step to the loader thread. The job sees copies of the names and plain
    // pointers to the loader and the parameters: the task keeps both alive until its job has
    // run (clear() waits for that), so the job owns nothing that the frame thread lets go of.
    template <class Work> void submit(Task& task, Work work) {
        // Shared by the task and the job. The job writes into it and the frame thread reads it
        // only after jobDone() has seen the job end.
        auto outcome = std::make_shared<JobOutcome>();
        task.job = outcome;
        task.jobId = thread.submit([outcome, work, loader = task.loader.get(), fileName = task.descriptor.fileName,
                                    file = task.file, parameters = task.descriptor.parameters.get()] {
            try {
                work(*loader, fileName, file, parameters, *outcome);
            } catch (...) {
                // Kept rather than thrown on the loader thread; jobDone() throws it again on the
                // frame thread, where failTasks() handles it like a failure of a synchronous step.
                outcome->error = std::current_exception();
            }
        });
    }

    bool jobDone(Task& task, Deadline deadline) {
        if (!thread.waitUntil(task.jobId, deadline)) return false;
        if (task.job->error) std::rethrow_exception(task.job->error);
        return true;
    }

    // Moves the top task into `assets` with a count of 1. That one reference belongs to the task
    // below, or to the request when the stack is now empty.
    void finishTask(std::shared_ptr<void> object) {
        Task done = std::move(tasks.back());
        tasks.pop_back();
        ++progressDone;
        const std::string name = done.descriptor.fileName;
        // The references in `acquired` pass from the task to the asset here, without any count
        // changing.
        assets.insert_or_assign(name, LoadedAsset{done.descriptor.type, std::move(object), 1, std::move(done.acquired)});
        if (!tasks.empty()) {
            tasks.back().acquired.push_back(name);
            ++tasks.back().nextDependency;
            return;
        }
        // Reached only for the file of a request, since unload() records nothing for a dependency.
        // One request and one unload during loading give a count of 1 and one release, so the
        // asset goes at once. With more unloads than references the loop ends when the asset is
        // gone.
        const auto pending = pendingUnloads.find(name);
        if (pending == pendingUnloads.end()) return;
        int count = pending->second;
        pendingUnloads.erase(pending);
        while (count-- > 0 && assets.contains(name)) release(name);
    }

    // Drops the whole chain of tasks, from the failed one down to the request it served, gives
    // back the references they held, and reports the failure with the file it concerns.
    [[noreturn]] void failTasks(std::exception_ptr failure) {
        std::string file;
        std::string cause;
        try {
            std::rethrow_exception(failure);
        } catch (const Error& e) {
            // An Error names its own file, which can differ from the top task's, for instance when
            // makeTask() refuses a dependency before a task for it exists. Other exceptions name
            // none, so the top task's file is used.
            file = e.file();
            cause = e.cause();
        } catch (const std::exception& e) {
            cause = e.what();
        } catch (...) {
            cause = "unknown failure";
        }
        const std::string& failed = tasks.back().descriptor.fileName;
        if (file.empty()) file = failed;
        std::string context;
        const auto add = [&](std::string_view what, const std::string& name) {
            context += context.empty() ? " (" : ", ";
            context += what;
            context += name;
        };
        // If a.fnt needs b.png and b.png fails to parse, the context is " (needed by a.fnt)". If
        // b.png has no loader, it never became a task and the context is " (while loading a.fnt)".
        // A file named by its resolved path counts as the same file and adds nothing.
        if (failed != file && tasks.back().file.pathString() != file) add("while loading ", failed);
        // Starts at the task below the top and ends at index 0. Testing before the decrement keeps
        // the unsigned index from wrapping when there is only one task.
        for (std::size_t i = tasks.size() - 1; i-- > 0;) add("needed by ", tasks[i].descriptor.fileName);
        if (!context.empty()) context += ")";

        // The stack is emptied before any reference is released or anything thrown, so the manager
        // is ready for the next request when the caller sees the Error.
        std::vector<Task> dropped = std::move(tasks);
        tasks.clear();
        // Each dropped task was counted once in `progressTotal`, as a request or as a dependency,
        // so all of them are counted as done.
        progressDone += dropped.size();
        pendingUnloads.erase(dropped.front().descriptor.fileName);
        for (auto task = dropped.rbegin(); task != dropped.rend(); ++task) {
            for (const std::string& name : task->acquired) release(name);
        }
        log.error("cannot load {}: {}{}", file, cause, context);
        throw Error(file, cause + context);
    }

    // ---- references --------------------------------------------------------------------------

    // Removes one reference; the asset goes when none remain, and then releases what it needed.
    void release(const std::string& fileName) {
        const auto it = assets.find(fileName);
        if (it == assets.end()) {
            // Removed before by unloadAbsolute while something still depended on it.
            log.debug("{} was already unloaded", fileName);
            return;
        }
        if (--it->second.references > 0) return;
        // Both are moved out first, because erasing the entry would destroy them while the
        // dependencies still have to be released afterwards.
        std::vector<std::string> dependencies = std::move(it->second.dependencies);
        std::shared_ptr<void> object = std::move(it->second.object);
        assets.erase(it);
        object.reset(); // a dependent goes before what it depends on
        // Goes down the whole tree: a dependency shared with another asset only loses one
        // reference, while one that nothing else holds goes too and releases its own.
        for (const std::string& dependency : dependencies) release(dependency);
    }

    // Works in rounds and ignores the counts. Each round removes the assets that no remaining
    // asset names as a dependency, so an atlas goes in the first round and its texture in the
    // second.
    void removeAll() {
        while (!assets.empty()) {
            std::set<std::string, std::less<>> needed;
            for (const auto& [name, asset] : assets) needed.insert(asset.dependencies.begin(), asset.dependencies.end());
            std::vector<std::string> unneeded;
            for (const auto& [name, asset] : assets) {
                if (!needed.contains(name)) unneeded.push_back(name);
            }
            if (unneeded.empty()) { // cannot happen: loading refuses cycles
                assets.clear();
                return;
            }
            for (const std::string& name : unneeded) assets.erase(name);
        }
    }

    void clear() {
        // A job still running belongs to the top task; let it end before its task goes.
        thread.waitIdle();
        queue.clear();
        tasks.clear();
        pendingUnloads.clear();
        removeAll();
        finishRun();
    }
};

AssetManager::AssetManager(std::unique_ptr<FileHandleResolver> resolver)
    : impl_(std::make_unique<Impl>(*this, std::move(resolver))) {
    assert(impl_->resolver);
}

AssetManager::~AssetManager() { dispose(); }

const FileHandleResolver& AssetManager::getFileHandleResolver() const { return *impl_->resolver; }

void AssetManager::setLoader(std::type_index type, std::string suffix, std::unique_ptr<AssetLoader> loader) {
    if (!loader) throw Error("", "no loader given for " + typeName(type));
    if (loader->assetType() != type) {
        throw Error("", "a loader of " + typeName(loader->assetType()) + " cannot load " + typeName(type));
    }
    // A task under way shares ownership of its loader and finishes with the one it started with. A
    // request still in `queue` looks its loader up when it starts, so it gets the new one.
    impl_->loaders[type][std::move(suffix)] = std::move(loader);
}

void AssetManager::request(std::string_view fileName, std::type_index type,
                           std::shared_ptr<const LoaderParameters> parameters) {
    Impl& m = *impl_;
    const std::string name(fileName);
    if (m.disposed) throw Error(name, "cannot be requested: the asset manager is disposed");
    m.loaderFor(name, type)->resolve(name); // refuses a bad name now, where the caller can see it
    const auto it = m.assets.find(name);
    if (it != m.assets.end()) {
        if (it->second.type != type) throw Error(name, wrongType(it->second.type, type));
        // Counted at once and without touching the queue, so isUpdated() can stay true after a
        // request, and the given parameters are not used.
        ++it->second.references;
        return;
    }
    // The same name under the same type may be queued several times. The first loads the file and
    // each later one adds a reference when its turn comes, so every request is matched by one
    // unload.
    if (const auto pending = m.pendingType(name); pending && *pending != type) {
        throw Error(name, "is already requested as " + typeName(*pending) + ", not as " + typeName(type));
    }
    m.queue.emplace_back(name, type, std::move(parameters));
    ++m.progressTotal;
}

bool AssetManager::update() { return impl_->update(LoaderThread::Clock::now() + FRAME_SHARE, true); }

bool AssetManager::update(std::chrono::milliseconds maxWait) {
    return impl_->update(LoaderThread::Clock::now() + maxWait);
}

void AssetManager::finishUpdate() {
    // With no deadline a call returns false only after making an object, so the loop does not
    // spin. An Error leaves the loop, with the remaining requests still queued.
    while (!impl_->update(std::nullopt)) {
    }
}

bool AssetManager::runOnLoaderThread(std::function<void()> job) {
    if (impl_->disposed || !job) return false;
    // The catch keeps an exception from leaving the job on the loader thread, where nothing of
    // this manager could receive it.
    impl_->thread.submit([job = std::move(job)] {
        try {
            job();
        } catch (...) {
            // Its owner finds the work undone and does it itself.
        }
    });
    return true;
}

bool AssetManager::isUpdated() const { return impl_->queue.empty() && impl_->tasks.empty(); }

float AssetManager::getProgress() const {
    const Impl& m = *impl_;
    // Also covers a run that has ended, and keeps the division below from having a zero divisor.
    if (isUpdated() || m.progressTotal == 0) return 1.0f;
    const float now = static_cast<float>(m.progressDone) / static_cast<float>(m.progressTotal);
    // Dependencies are added to the total as they are found, so the plain fraction can fall: 3 of
    // 4 is 0.75, and one new dependency makes it 3 of 5, or 0.6. The maximum keeps showing 0.75
    // until the fraction passes it.
    m.progressShown = std::min(1.0f, std::max(m.progressShown, now));
    return m.progressShown;
}

bool AssetManager::isLoaded(std::string_view fileName) const { return impl_->assets.contains(fileName); }

bool AssetManager::isLoaded(std::string_view fileName, std::type_index type) const {
    const auto it = impl_->assets.find(fileName);
    return it != impl_->assets.end() && it->second.type == type;
}

void* AssetManager::object(std::string_view fileName, std::type_index type) const {
    const LoadedAsset& asset = impl_->loaded(fileName);
    // get() casts the returned pointer to its T without a check of its own, so the types must be
    // compared here.
    if (asset.type != type) throw Error(std::string(fileName), wrongType(asset.type, type));
    return asset.object.get();
}

std::vector<std::string> AssetManager::getAssetNames(std::type_index type) const {
    std::vector<std::string> names;
    for (const auto& [name, asset] : impl_->assets) {
        if (asset.type == type) names.push_back(name);
    }
    return names;
}

std::optional<std::string> AssetManager::getAssetFileName(const void* object) const {
    for (const auto& [name, asset] : impl_->assets) {
        if (asset.object.get() == object) return name;
    }
    return std::nullopt;
}

int AssetManager::getReferenceCount(std::string_view fileName) const { return impl_->loaded(fileName).references; }

void AssetManager::setReferenceCount(std::string_view fileName, int count) {
    LoadedAsset& asset = impl_->loaded(fileName);
    // A count of 0 would leave an entry that no release had removed, and the next release would
    // take it below zero.
    if (count < 1) {
        throw Error(std::string(fileName), "a reference count of " + std::to_string(count) +
                                               " is refused: a loaded asset holds at least one (unload releases it)");
    }
    asset.references = count;
}

std::vector<std::string> AssetManager::getDependencies(std::string_view fileName) const {
    return impl_->loaded(fileName).dependencies;
}

void AssetManager::unload(std::string_view fileName) {
    Impl& m = *impl_;
    // Searched from the back, so the latest queued request is the one taken back and earlier ones
    // keep their place. This comes before the loaded asset, whose references then stay as they
    // are.
    const auto queued = std::find_if(m.queue.rbegin(), m.queue.rend(),
                                     [&](const AssetDescriptor& d) { return d.fileName == fileName; });
    if (queued != m.queue.rend()) {
        // A reverse iterator's base() is the element after the one it refers to, so it is advanced
        // by one first to erase the match itself.
        m.queue.erase(std::next(queued).base());
        ++m.progressDone;
        return;
    }
    if (m.assets.contains(fileName)) {
        m.release(std::string(fileName));
        return;
    }
    // Only the request at the bottom of the stack can be taken back while loading. A dependency on
    // its way belongs to the task that needs it, so its name ends in the Error below.
    if (!m.tasks.empty() && m.tasks.front().descriptor.fileName == fileName) {
        ++m.pendingUnloads[std::string(fileName)];
        return;
    }
    throw Error(std::string(fileName), "cannot be unloaded: it is neither loaded nor queued");
}

void AssetManager::unloadAbsolute(std::string_view fileName) {
    Impl& m = *impl_;
    LoadedAsset& asset = m.loaded(fileName);
    // Every request is taken back, but the references of the assets that depend on it stay
    // theirs: they point into it (a font into its page, an atlas into its texture), so it goes
    // with the last of them. An asset still loading holds the references it has acquired so far
    // the same way: its loader reads them when it finishes.
    int heldByDependents = 0;
    for (const auto& [name, other] : m.assets)
        heldByDependents += static_cast<int>(std::count(other.dependencies.begin(), other.dependencies.end(), fileName));
    for (const Task& task : m.tasks)
        heldByDependents += static_cast<int>(std::count(task.acquired.begin(), task.acquired.end(), fileName));
    // The extra one is what release() takes off next. With 5 references of which 2 are held by
    // dependents, the count becomes 3 and then 2; with no dependents it becomes 1 and then 0, and
    // the asset goes.
    asset.references = heldByDependents + 1;
    m.release(std::string(fileName));
}

void AssetManager::clear() { impl_->clear(); }

void AssetManager::dispose() {
    Impl& m = *impl_;
    // Makes a second call harmless, as happens when the owner disposes first and the destructor
    // calls this again.
    if (m.disposed) return;
    m.clear();
    m.thread.stop();
    // Comes after the thread has stopped, because jobs use loaders through plain pointers.
    m.loaders.clear();
    m.disposed = true;
}

std::string AssetManager::getDiagnostics() const {
    std::string text;
    for (const auto& [name, asset] : impl_->assets) {
        text += name + " (" + typeName(asset.type) + "), references: " + std::to_string(asset.references);
        if (!asset.dependencies.empty()) {
            text += ", dependencies:";
            for (const std::string& dependency : asset.dependencies) text += " " + dependency;
        }
        text += "\n";
    }
    return text;
}

std::size_t AssetManager::getLoadedCount() const { return impl_->assets.size(); }

// Counts the whole stack, so dependencies being loaded are included, and the number can rise
// during update() without a new request.
std::size_t AssetManager::getQueuedCount() const { return impl_->queue.size() + impl_->tasks.size(); }

} // namespace platform::assets
