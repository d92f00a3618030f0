#pragma once
// The asset manager: the one store of loaded files under the game's asset registry.
//
// Requests wait in a queue that update() works off a few milliseconds a frame, so that a loading
// screen keeps drawing; loaders are registered per object type (and optionally per file-name suffix).
// Synchronous loaders run on the frame thread inside update(); asynchronous loaders find their
// dependencies and parse on the manager's one loader thread and make their object on the frame
// thread. Every loaded asset has a reference count: each request adds one, each unload removes
// one, and an asset goes when none remain. The dependencies a loader names are loaded first and
// hold one reference per asset that needs them, released when that asset goes.
//
// All operations are for the frame thread. Objects are owned by the manager; a reference from
// get() stays valid until the asset is unloaded. A file that cannot be loaded makes update()
// (or finishUpdate()) throw platform::Error naming it; the manager then goes on with the rest
// of its queue at the next update().

#include "platform/assets/AssetDescriptor.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/FileHandleResolver.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform::assets {

class AssetManager {
public:
    // The resolver that the manager's own loaders (and the registry's) resolve names with.
    explicit AssetManager(std::unique_ptr<FileHandleResolver> resolver);
    // Disposes.
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    const FileHandleResolver& getFileHandleResolver() const;

    // Registers the loader of `type`; with a suffix, for the file names that end in it only (the
    // longest matching suffix wins, the loader without one takes the rest). Replaces a loader
    // registered for the same type and suffix. The loader must make objects of `type`.
    void setLoader(std::type_index type, std::string suffix, std::unique_ptr<AssetLoader> loader);
    template <class T> void setLoader(std::string suffix, std::unique_ptr<AssetLoader> loader) {
        setLoader(typeid(T), std::move(suffix), std::move(loader));
    }
    template <class T> void setLoader(std::unique_ptr<AssetLoader> loader) { setLoader<T>({}, std::move(loader)); }

    // Queues a load of `fileName` as `type`, or adds one reference at once when it is loaded.
    // Throws platform::Error naming the file when no loader is registered for it, when its name
    // is refused by the loader's resolver, or when it is loaded or queued as another type.
    void request(std::string_view fileName, std::type_index type, std::shared_ptr<const LoaderParameters> parameters = {});
    void request(const AssetDescriptor& descriptor) { request(descriptor.fileName, descriptor.type, descriptor.parameters); }
    template <class T> void request(std::string_view fileName, std::shared_ptr<const LoaderParameters> parameters = {}) {
        request(fileName, typeid(T), std::move(parameters));
    }

    // A frame's share of loading: it makes objects, and waits for the loader thread, for a few
    // milliseconds at most (one object that takes longer is still finished). True when every
    // queued request has loaded.
    bool update();
    // The same, but waits up to `maxWait` for the loader thread instead of returning at once.
    bool update(std::chrono::milliseconds maxWait);
    // Blocks until every queued request has loaded.
    void finishUpdate();
    // True when nothing is queued or loading.
    bool isUpdated() const;
    // Work of the frame thread's that can be done beside it (decoding an image ahead of its first
    // draw): `job` runs once on the loader thread, after what was submitted there before, and
    // must touch neither the manager nor what the frame thread changes; what it throws is
    // dropped. False, and nothing runs, once the manager is disposed.
    bool runOnLoaderThread(std::function<void()> job);
    // The fraction of the current loading run done, 0 to 1; it never goes back within a run,
    // and it is 1 when nothing is queued.
    float getProgress() const;

    bool isLoaded(std::string_view fileName) const;
    bool isLoaded(std::string_view fileName, std::type_index type) const;
    template <class T> bool isLoaded(std::string_view fileName) const { return isLoaded(fileName, typeid(T)); }

    // The loaded object; throws platform::Error when it is not loaded or loaded as another type.
    template <class T> T& get(std::string_view fileName) const { return *static_cast<T*>(object(fileName, typeid(T))); }
    template <class T> T* getIfLoaded(std::string_view fileName) const {
        return isLoaded<T>(fileName) ? &get<T>(fileName) : nullptr;
    }
    // Every loaded object of the type, in file-name order.
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> all;
        for (const std::string& name : getAssetNames(typeid(T))) all.push_back(&get<T>(name));
        return all;
    }
    // The names of every loaded asset of the type, in order.
    std::vector<std::string> getAssetNames(std::type_index type) const;
    // The name under which an object is loaded, if it is.
    std::optional<std::string> getAssetFileName(const void* object) const;
    template <class T> std::optional<std::string> getAssetFileName(const T& object) const {
        return getAssetFileName(static_cast<const void*>(&object));
    }

    // Reference counts of loaded assets; both throw platform::Error when the asset is not loaded.
    // A loaded asset always holds at least one reference: a count below 1 is refused.
    int getReferenceCount(std::string_view fileName) const;
    void setReferenceCount(std::string_view fileName, int count);
    // The assets this one holds a reference of, in the order its loader named them.
    std::vector<std::string> getDependencies(std::string_view fileName) const;

    // Takes back one request: a queued one first, else one reference of the loaded asset (which
    // goes, releasing its dependencies, when none remain); an asset being loaded goes as soon as
    // it has loaded. Throws platform::Error when the name is neither queued nor loaded.
    void unload(std::string_view fileName);
    // Takes back every request of a loaded asset whatever their count. The references that other
    // assets hold of it (loaded ones, and those still loading that have acquired it) stay: it goes
    // (releasing its dependencies once) unless one of them still depends on it, and then with the
    // last of them.
    void unloadAbsolute(std::string_view fileName);
    // Empties the queue and removes every asset, dependents before what they depend on.
    void clear();
    // clear(), then stops the loader thread. Nothing can be requested afterwards.
    void dispose();

    // One line per loaded asset: its name, type, reference count and dependencies.
    std::string getDiagnostics() const;
    std::size_t getLoadedCount() const;
    std::size_t getQueuedCount() const;

private:
    void* object(std::string_view fileName, std::type_index type) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::assets
