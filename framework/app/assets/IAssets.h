#pragma once
// The asset registry: the game's one store of loaded files, by identifier and kind, over the
// platform's asset manager. One registry lives for the whole run (its implementation belongs to
// the application framework); everything else reaches fonts, atlases, effects and data records
// through this interface.
//
// Identifiers. getID(name, kind) = the registry's global prefix (the resources root and a
// slash) + the kind's directory + the name, where the name is the file's path below the
// kind's directory, extension included. The registry lower-cases what follows the root before
// it reaches the manager, so names that differ only in case name one asset.
//
// Typed access. get<T>(id, kind) hands the object out as T: the kind's platform type for the
// engine kinds, the framework interface for the data kinds (see AssetTypeEngine.h and
// AssetTypeCustom.h). Asking for another type is refused like a missing asset.
//
// Failures: `get` of an asset that is not loaded (or not as that type) throws platform::Error
// naming it; getIfLoaded never throws; getForceLoad loads first and throws the loader's error
// for a file that cannot be loaded.
//
// Reference counts: each request adds one reference (queued or loaded), each unload removes one,
// and an asset goes, releasing one reference of each of its dependencies, when none remain.
// unloadAbsolute removes an asset whatever its count. All operations are for the frame thread.

#include "framework/app/assets/IAssetType.h"
#include "platform/assets/AssetDescriptor.h"
#include "platform/assets/AssetLoader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace zoltra::app::assets {

class IAssets {
public:
    using LoaderParameters = platform::assets::LoaderParameters;

    virtual ~IAssets() = default;

    // The resources root prefix that begins every identifier (the root and a slash).
    virtual const std::string& getGlobalPrefix() const = 0;
    std::string getID(std::string_view name, const IAssetType& kind) const {
        std::string id = getGlobalPrefix();
        id.append(kind.getDefaultDirectory()).append(name);
        return id;
    }

    virtual bool isLoaded(std::string_view id) const = 0;
    virtual bool isLoaded(std::string_view id, const IAssetType& kind) const = 0;
    // Queues a load of the id as the kind's object type.
    virtual void request(std::string_view id, const IAssetType& kind,
                         std::shared_ptr<const LoaderParameters> parameters = {}) = 0;
    // Blocks until every queued request has loaded; throws the first load failure.
    virtual void finishUpdate() = 0;

    // The type the kind's assets are loaded as: the platform type of a media kind, the record
    // type the game bound to a data kind. Throws platform::Error for a data kind without one.
    virtual std::type_index getAssetClass(const IAssetType& kind) const = 0;
    virtual bool hasAssetClass(const IAssetType& kind) const = 0;

    // Unloads everything and empties the queue.
    virtual void clear() = 0;
    // The loaded identifiers with their reference counts, as one line, written to the error
    // stream (and returned).
    virtual std::string diagnostics() const = 0;
    // Releases every object and stops the loading thread; nothing can be requested afterwards.
    virtual void dispose() = 0;
    // The identifier under which the object is loaded, if it is.
    virtual std::optional<std::string> getAssetFileName(const void* object) const = 0;
    virtual const platform::assets::FileHandleResolver& getFileHandleResolver() const = 0;
    // The fraction of the current loading run done, 0 to 1; 1 with nothing queued.
    virtual float getProgress() const = 0;
    // Throws platform::Error when the asset is not loaded.
    virtual int getReferenceCount(std::string_view id) const = 0;
    // True when nothing is queued or loading.
    virtual bool isUpdated() const = 0;
    // Runs `job` on the loader thread, beside the frames (AssetManager::runOnLoaderThread); false,
    // and nothing runs, for a registry without one.
    virtual bool runOnLoaderThread(std::function<void()> /*job*/) { return false; }
    // Registers a loader for an object type (and, with a suffix, for the names ending in it).
    virtual void setLoader(std::type_index type, std::string suffix,
                           std::unique_ptr<platform::assets::AssetLoader> loader) = 0;
    // Throws platform::Error when the asset is not loaded or the count is below 1.
    virtual void setReferenceCount(std::string_view id, int count) = 0;
    // Takes back one request (a queued one first); throws platform::Error for an id neither
    // queued nor loaded.
    virtual void unload(std::string_view id) = 0;
    virtual void unloadAbsolute(std::string_view id) = 0;
    // One step of loading, never blocking; true when every queued request has loaded.
    virtual bool update() = 0;

    template <class T> T& get(std::string_view id, const IAssetType& kind) const {
        return *static_cast<T*>(getObject(id, kind, typeid(T)));
    }
    // None when the asset is not loaded.
    template <class T> T* getIfLoaded(std::string_view id, const IAssetType& kind) const {
        return isLoaded(id, kind) ? &get<T>(id, kind) : nullptr;
    }
    // Loads the asset now when it is not loaded yet (without adding a reference when it is).
    template <class T>
    T& getForceLoad(std::string_view id, const IAssetType& kind, std::shared_ptr<const LoaderParameters> parameters = {}) {
        if (!isLoaded(id, kind)) {
            request(id, kind, std::move(parameters));
            finishUpdate();
        }
        return get<T>(id, kind);
    }

    // Every loaded object of the kind, as T, in identifier order.
    template <class T> std::vector<T*> getAll(const IAssetType& kind) const {
        std::vector<T*> all;
        for (void* object : getObjects(kind, typeid(T))) all.push_back(static_cast<T*>(object));
        return all;
    }

protected:
    // The object loaded under the id, as `type`; throws platform::Error naming the id when it is
    // not loaded as the kind or cannot be handed out as that type.
    virtual void* getObject(std::string_view id, const IAssetType& kind, std::type_index type) const = 0;
    virtual std::vector<void*> getObjects(const IAssetType& kind, std::type_index type) const = 0;
};

} // namespace zoltra::app::assets
