#pragma once
// The asset manager's loader of scene files. Finding the dependencies builds the record (with
// its parents) on the loader thread; the record the registry keeps is built again, from scratch,
// on the frame thread. Everything the scene lists (levels, stages, music, sounds) is loaded,
// and counted, before the scene file itself completes.

#include "framework/app/assets/AssetConstants.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/custom/ParentFiles.h"
#include "framework/app/assets/custom/Scene.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/AssetManager.h"

#include <type_traits>

namespace zoltra::app::assets::custom {

// Scene files take no loading parameters.
struct SceneParameter : platform::assets::LoaderParameters {};

// The descriptors of a data file's dependencies, named by the run's identifiers. `typeOf` gives
// each kind's object type; `parameterOf` the parameters of a name (or none).
template <class TypeOf, class ParameterOf>
std::vector<platform::assets::AssetDescriptor> describeDependencies(const Dependencies& dependencies,
                                                                    const AssetConstants& constants,
                                                                    TypeOf typeOf, ParameterOf parameterOf) {
    std::vector<platform::assets::AssetDescriptor> descriptors;
    for (const KindDependencies& entry : dependencies)
        for (const std::string& name : entry.names)
            descriptors.emplace_back(constants.normalise(constants.getID(name, *entry.kind)), typeOf(*entry.kind),
                                     parameterOf(name));
    return descriptors;
}

template <class Record>
class SceneLoader final : public platform::assets::AsynchronousAssetLoader<Record, std::monostate, SceneParameter> {
    static_assert(std::is_base_of_v<Scene, Record>, "a scene record implements Scene");
    using Base = platform::assets::AsynchronousAssetLoader<Record, std::monostate, SceneParameter>;

public:
    SceneLoader(const platform::assets::FileHandleResolver& resolver, const AssetConstants& constants,
                const CustomAssetClasses& classes)
        : Base(resolver), constants_(constants), classes_(classes) {}

    std::vector<platform::assets::AssetDescriptor> getDependencies(const std::string&, const platform::FileHandle& file,
                                                                   const SceneParameter*) override {
        const Record record = ParentFiles::build<Record>(file, log_);
        return describeDependencies(
            record.getDependencies(), constants_,
            [this](const IAssetType& kind) { return classes_.assetClassOf(kind); },
            [](const std::string&) { return std::shared_ptr<const platform::assets::LoaderParameters>(); });
    }

    std::unique_ptr<Record> loadSync(const platform::assets::AssetManager&, const std::string&,
                                     const platform::FileHandle& file, const SceneParameter*,
                                     std::monostate) override {
        return std::make_unique<Record>(ParentFiles::build<Record>(file, log_));
    }

private:
    const AssetConstants& constants_;
    const CustomAssetClasses& classes_;
    platform::Logger log_{"SceneLoader"};
};

} // namespace zoltra::app::assets::custom
