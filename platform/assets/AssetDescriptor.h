#pragma once
// What a load request names: the asset's file name, the type of object it becomes and the
// parameters its loader gets. Holds LoaderParameters, AssetDescriptor and typeName.

#include "platform/core/Files.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace platform::assets {

// The base of every loader's parameter type. A loader receives the parameters of the first
// request that loads an asset; later requests of a loaded asset only add references.
struct LoaderParameters {
    virtual ~LoaderParameters() = default;
};

// One request: a loader's dependencies are described with these too.
struct AssetDescriptor {
    AssetDescriptor(std::string fileName, std::type_index type, std::shared_ptr<const LoaderParameters> parameters = {})
        : fileName(std::move(fileName)), type(type), parameters(std::move(parameters)) {}
    // Names the file by its path, which is how a loader names the dependencies it resolved.
    AssetDescriptor(const FileHandle& file, std::type_index type, std::shared_ptr<const LoaderParameters> parameters = {})
        : AssetDescriptor(file.pathString(), type, std::move(parameters)) {}

    template <class T>
    static AssetDescriptor of(std::string fileName, std::shared_ptr<const LoaderParameters> parameters = {}) {
        return AssetDescriptor(std::move(fileName), typeid(T), std::move(parameters));
    }

    std::string fileName;
    std::type_index type;
    std::shared_ptr<const LoaderParameters> parameters;
};

// A readable name of a type for messages ("platform::audio::Sound").
std::string typeName(std::type_index type);

} // namespace platform::assets
