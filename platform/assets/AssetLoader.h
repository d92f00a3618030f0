#pragma once
// Loaders of the asset manager. Holds AssetLoader (the base the manager calls) and the two
// bases a loader derives from: SynchronousAssetLoader (every step on the frame thread) and
// AsynchronousAssetLoader (parsing on the loader thread, finishing on the frame thread).

#include "platform/assets/AssetDescriptor.h"
#include "platform/assets/FileHandleResolver.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform::assets {

class AssetManager;

// What the manager knows of a loader. At most one loader step runs at any moment, on either
// thread, so a loader needs no locks; steps that run on the loader thread must not touch the
// manager.
class AssetLoader {
public:
    // The resolver must outlive the loader (the manager's own resolver does).
    explicit AssetLoader(const FileHandleResolver& resolver) : resolver_(&resolver) {}
    virtual ~AssetLoader() = default;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    FileHandle resolve(std::string_view fileName) const { return resolver_->resolve(fileName); }
    const FileHandleResolver& resolver() const { return *resolver_; }

    // The type of the objects this loader makes.
    virtual std::type_index assetType() const = 0;
    virtual bool isAsynchronous() const = 0;

protected:
    // The parameters as the loader's own type; parameters of another type are refused.
    template <class P> static const P* parametersAs(const std::string& fileName, const LoaderParameters* parameters) {
        if (parameters == nullptr) return nullptr;
        const P* own = dynamic_cast<const P*>(parameters);
        if (own == nullptr) {
            throw Error(fileName, "its loader expects parameters of type " + typeName(typeid(P)) + ", not " +
                                      typeName(typeid(*parameters)));
        }
        return own;
    }

private:
    friend class AssetManager;
    // The type-erased steps the manager calls, in this order; the bases below implement them.
    virtual std::vector<AssetDescriptor> dependenciesStep(const std::string& fileName, const FileHandle& file,
                                                          const LoaderParameters* parameters) = 0;
    virtual std::shared_ptr<void> asyncStep(const std::string& fileName, const FileHandle& file,
                                            const LoaderParameters* parameters) = 0;
    virtual std::shared_ptr<void> syncStep(const AssetManager& manager, const std::string& fileName,
                                           const FileHandle& file, const LoaderParameters* parameters,
                                           std::shared_ptr<void> prepared) = 0;

    const FileHandleResolver* resolver_;
};

namespace detail {
template <class T> std::shared_ptr<void> made(std::unique_ptr<T> object, const std::string& fileName) {
    if (!object) throw Error(fileName, "its loader produced no object");
    return std::shared_ptr<T>(std::move(object));
}
} // namespace detail

// A loader whose steps all run on the frame thread, inside the manager's update().
template <class T, class P = LoaderParameters> class SynchronousAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;

    std::type_index assetType() const final { return typeid(T); }
    bool isAsynchronous() const final { return false; }

    // The assets this one needs; they are loaded, and counted, before load() runs.
    virtual std::vector<AssetDescriptor> getDependencies(const std::string& /*fileName*/, const FileHandle& /*file*/,
                                                         const P* /*parameters*/) {
        return {};
    }
    // `parameters` is null when the request carried none. Throws platform::Error on a bad file.
    virtual std::unique_ptr<T> load(const AssetManager& manager, const std::string& fileName, const FileHandle& file,
                                    const P* parameters) = 0;

private:
    std::vector<AssetDescriptor> dependenciesStep(const std::string& fileName, const FileHandle& file,
                                                  const LoaderParameters* parameters) final {
        return getDependencies(fileName, file, parametersAs<P>(fileName, parameters));
    }
    std::shared_ptr<void> asyncStep(const std::string&, const FileHandle&, const LoaderParameters*) final {
        return {};
    }
    std::shared_ptr<void> syncStep(const AssetManager& manager, const std::string& fileName, const FileHandle& file,
                                   const LoaderParameters* parameters, std::shared_ptr<void>) final {
        return detail::made(load(manager, fileName, file, parametersAs<P>(fileName, parameters)), fileName);
    }
};

// A loader that reads and parses on the loader thread and finishes on the frame thread (where
// GL and AL objects may be made). `Prepared` carries the work of loadAsync over to loadSync; it
// must be default-constructible and movable.
template <class T, class Prepared = std::monostate, class P = LoaderParameters>
class AsynchronousAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;

    std::type_index assetType() const final { return typeid(T); }
    bool isAsynchronous() const final { return true; }

    // Loader thread. The assets named here are loaded, and counted, before loadAsync runs.
    virtual std::vector<AssetDescriptor> getDependencies(const std::string& /*fileName*/, const FileHandle& /*file*/,
                                                         const P* /*parameters*/) {
        return {};
    }
    // Loader thread: read and parse; must not touch the manager.
    virtual Prepared loadAsync(const std::string& /*fileName*/, const FileHandle& /*file*/, const P* /*parameters*/) {
        return Prepared{};
    }
    // Frame thread: make the object; the dependencies can be fetched from `manager`.
    virtual std::unique_ptr<T> loadSync(const AssetManager& manager, const std::string& fileName,
                                        const FileHandle& file, const P* parameters, Prepared prepared) = 0;

private:
    std::vector<AssetDescriptor> dependenciesStep(const std::string& fileName, const FileHandle& file,
                                                  const LoaderParameters* parameters) final {
        return getDependencies(fileName, file, parametersAs<P>(fileName, parameters));
    }
    std::shared_ptr<void> asyncStep(const std::string& fileName, const FileHandle& file,
                                    const LoaderParameters* parameters) final {
        return std::make_shared<Prepared>(loadAsync(fileName, file, parametersAs<P>(fileName, parameters)));
    }
    std::shared_ptr<void> syncStep(const AssetManager& manager, const std::string& fileName, const FileHandle& file,
                                   const LoaderParameters* parameters, std::shared_ptr<void> prepared) final {
        Prepared work = std::move(*static_cast<Prepared*>(prepared.get()));
        return detail::made(loadSync(manager, fileName, file, parametersAs<P>(fileName, parameters), std::move(work)),
                            fileName);
    }
};

} // namespace platform::assets
