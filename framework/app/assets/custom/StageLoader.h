#pragma once
// The asset manager's loader of stage layout files. Finding the dependencies builds the record
// (with its parents) on the loader thread and asks it for the fonts, atlases and particle effects
// its widgets name; the record the registry keeps is built again on the frame thread. Fonts are
// loaded with linear filtering.

#include "framework/app/assets/AssetConstants.h"
#include "framework/app/assets/AssetTypeCustom.h"
#include "framework/app/assets/EngineLoaders.h"
#include "framework/app/assets/custom/ParentFiles.h"
#include "framework/app/assets/custom/SceneLoader.h"
#include "framework/app/assets/custom/Stage.h"

#include <type_traits>

namespace zoltra::app::assets::custom {

// Stage files take no loading parameters.
struct StageParameter : platform::assets::LoaderParameters {};

template <class Record>
class StageLoader final : public platform::assets::AsynchronousAssetLoader<Record, std::monostate, StageParameter> {
    static_assert(std::is_base_of_v<Stage, Record>, "a stage record implements Stage");
    using Base = platform::assets::AsynchronousAssetLoader<Record, std::monostate, StageParameter>;

public:
    StageLoader(const platform::assets::FileHandleResolver& resolver, const AssetConstants& constants,
                const CustomAssetClasses& classes)
        : Base(resolver), constants_(constants), classes_(classes), fontParameter_(linearFont()) {}

    std::vector<platform::assets::AssetDescriptor> getDependencies(const std::string&, const platform::FileHandle& file,
                                                                   const StageParameter*) override {
        const Record record = ParentFiles::build<Record>(file, log_);
        return describeDependencies(
            dependenciesOf(record, file), constants_,
            [this](const IAssetType& kind) { return classes_.assetClassOf(kind); },
            [this](const std::string& name) {
                return name.ends_with(AssetConstants::defaultFontExtension) ? fontParameter_
                                                                            : Parameters();
            });
    }

    std::unique_ptr<Record> loadSync(const platform::assets::AssetManager&, const std::string&,
                                     const platform::FileHandle& file, const StageParameter*,
                                     std::monostate) override {
        return std::make_unique<Record>(ParentFiles::build<Record>(file, log_));
    }

private:
    using Parameters = std::shared_ptr<const platform::assets::LoaderParameters>;

    // A widget description that is no widget description makes the stage file bad.
    static Dependencies dependenciesOf(const Record& record, const platform::FileHandle& file) {
        try {
            return record.getDependencies();
        } catch (const platform::Error& e) {
            throw platform::Error(file.pathString(), e.what());
        }
    }

    static Parameters linearFont() {
        auto parameter = std::make_shared<TextureParameter>();
        parameter->params = platform::gfx::TextureParams::linear();
        return parameter;
    }

    const AssetConstants& constants_;
    const CustomAssetClasses& classes_;
    Parameters fontParameter_;
    platform::Logger log_{"StageLoader"};
};

} // namespace zoltra::app::assets::custom
